#include "tests/common/QuorelTest.h"

#include "platform/velksupport/FileHelper.h"
#include "platform/velksupport/NativeLibrary.h"
#include "platform/velksupport/UserRegistry.h"
#include "platform/velksupport/VelkGlobal.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>

#include <cmath>
#include <limits>

// The small platform forms: library names, the registry and tolerant equality.
class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void libraryFileName_data()
    {
        QTest::addColumn<QString>("windowsName");
        QTest::addColumn<QString>("linuxName");
        QTest::newRow("user-interface library") << "VELK_WIN.dll" << "libVELK_WIN.so";
        QTest::newRow("upper-case suffix") << "VelkCluster.DLL" << "libVelkCluster.so";
        QTest::newRow("console runner") << "QUOREL_CONSOLE.dll" << "libQUOREL_CONSOLE.so";
        QTest::newRow("already a Linux name") << "libVELK_WIN.so" << "libVELK_WIN.so";
        QTest::newRow("no suffix") << "myplugin" << "libmyplugin.so";
        QTest::newRow("folder kept") << "velkplugins\\demo.dll" << "velkplugins/libdemo.so";
    }

    void libraryFileName()
    {
        QFETCH(QString, windowsName);
        QFETCH(QString, linuxName);
        QCOMPARE(NativeLibrary::fileName(windowsName), linuxName);
    }

    void libraryInProgramFolder()
    {
        FileHelper::setBaseDirPath("/opt/quorel");
        QCOMPARE(NativeLibrary::pathInAppDir("VELK_WIN.dll"), QStringLiteral("/opt/quorel/libVELK_WIN.so"));
        QCOMPARE(NativeLibrary::pathInFolder("/x/y", "a.dll"), QStringLiteral("/x/y/liba.so"));
        FileHelper::setBaseDirPath(QuorelTest::sandbox()->appDir());
    }

    void registryLivesInTheUserConfigFolder()
    {
        const QString expected = QuorelTest::sandbox()->configHome() + QStringLiteral("/QUOREL/QUOREL.ini");
        QCOMPARE(UserRegistry::filePath(), expected);
        {
            auto root = UserRegistry::open();
            root->setValue("monitorScale", 1.5);
            root->setValue("dbFilePath", QStringLiteral("/data/路网.velk"));
            auto simulation = UserRegistry::open("SIMULATION");
            simulation->setValue("poisson", true);
        }
        QVERIFY(QFile::exists(expected));
        auto root = UserRegistry::open();
        QCOMPARE(root->value("monitorScale").toDouble(), 1.5);
        QCOMPARE(root->value("dbFilePath").toString(), QStringLiteral("/data/路网.velk"));
        QCOMPARE(root->value("SIMULATION/poisson").toBool(), true);
        QCOMPARE(UserRegistry::open("SIMULATION")->value("poisson").toBool(), true);
        QVERIFY(!root->contains("poisson"));
    }

    void tolerantEquality_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<bool>("equal");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("same value") << 1.25 << 1.25 << true;
        QTest::newRow("rounding noise") << 0.1 + 0.2 << 0.3 << true;
        QTest::newRow("within tolerance") << 10.0 << 10.0000005 << true;
        QTest::newRow("a millimetre apart") << 10.0 << 10.001 << false;
        QTest::newRow("zero and tiny") << 0.0 << 1e-9 << true;
        QTest::newRow("large values relative") << 1e12 << 1e12 + 1e-3 << true;
        QTest::newRow("NaN equals nothing") << nan << nan << false;
        QTest::newRow("infinities") << inf << inf << true;
        QTest::newRow("opposite infinities") << inf << -inf << false;
    }

    void tolerantEquality()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(bool, equal);
        QCOMPARE(VELK_GLOBAL::isEqual(a, b), equal);
        QCOMPARE(VELK_GLOBAL::isEqual(b, a), equal);
    }
};

QUOREL_TEST_MAIN(TestPlatform)
#include "tst_platform.moc"
