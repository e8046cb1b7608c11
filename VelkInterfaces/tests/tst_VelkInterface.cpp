#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include "platform/velksupport/FileHelper.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QMainWindow>

namespace {

class ScaledNet : public NetInterface
{
public:
    explicit ScaledNet(double scale)
        : mScale(scale)
    {
    }
    double sceneScale() override { return mScale; }

private:
    double mScale;
};

// A root whose network interface is the one given (null keeps none).
class RootWithNet : public VelkInterface
{
public:
    explicit RootWithNet(NetInterface* pNet)
        : mpNet(pNet)
    {
    }
    NetInterface* netInterface() override { return mpNet; }

private:
    NetInterface* mpNet;
};

// Publishes a root for the life of one test and restores the previous one.
class PublishedRoot
{
public:
    explicit PublishedRoot(VelkInterface* pRoot)
        : mpPrevious(gpVelkInterface)
    {
        gpVelkInterface = pRoot;
    }
    ~PublishedRoot() { gpVelkInterface = mpPrevious; }

private:
    VelkInterface* mpPrevious;
};

enum class RootKind { None, NullNet, DefaultNet, Scaled };

} // namespace

Q_DECLARE_METATYPE(RootKind)

class TestVelkInterface : public QObject
{
    Q_OBJECT

private slots:
    void unitConversion_data()
    {
        QTest::addColumn<RootKind>("kind");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("metres");
        QTest::addColumn<double>("units");
        QTest::newRow("half a metre per unit") << RootKind::Scaled << 0.5 << 10.0 << 20.0;
        QTest::newRow("two metres per unit") << RootKind::Scaled << 2.0 << 10.0 << 5.0;
        QTest::newRow("default network scale") << RootKind::DefaultNet << 0.0 << 10.0 << 10.0;
        QTest::newRow("no root") << RootKind::None << 0.0 << 10.0 << 10.0;
        QTest::newRow("root without network interface") << RootKind::NullNet << 0.0 << 10.0 << 10.0;
        QTest::newRow("zero scale is not divided by") << RootKind::Scaled << 0.0 << 10.0 << 10.0;
    }

    void unitConversion()
    {
        QFETCH(RootKind, kind);
        QFETCH(double, scale);
        QFETCH(double, metres);
        QFETCH(double, units);

        ScaledNet scaledNet(scale);
        NetInterface defaultNet;
        RootWithNet root(kind == RootKind::Scaled ? &scaledNet
                         : kind == RootKind::DefaultNet ? &defaultNet
                                                        : nullptr);
        PublishedRoot published(kind == RootKind::None ? nullptr : &root);

        QUOREL_COMPARE_NEAR(m2p(metres), units, 1e-12);
        QUOREL_COMPARE_NEAR(p2m(units), metres, 1e-12);
    }

    void initDataTwiceChangesNothing()
    {
        VelkInterface root;
        PublishedRoot published(&root);
        root.initData();
        QVERIFY(!gpPubModel);
        root.initData();
        QVERIFY(!gpPubModel);
        QCOMPARE(gpVelkInterface, &root);
    }

    // The test program's own folder holds no user-interface library.
    void quorelWithoutLibraryReturnsNull()
    {
        const QString strBase = FileHelper::appDir();
        const QString strProgramDir = QCoreApplication::applicationDirPath();
        QVERIFY(!QFileInfo::exists(strProgramDir + QStringLiteral("/libVELK_WIN.so")));

        QCOMPARE(quorel(QString()), static_cast<QMainWindow*>(nullptr));
        QCOMPARE(quorel(1, nullptr, QString()), static_cast<QMainWindow*>(nullptr));
        QVERIFY(!gpVelkInterface);
        // The entry took the program folder as the base folder.
        QCOMPARE(FileHelper::appDir(), QDir(strProgramDir).absolutePath() + QLatin1Char('/'));
        FileHelper::setBaseDirPath(strBase);
    }
};

QUOREL_TEST_MAIN(TestVelkInterface)
#include "tst_VelkInterface.moc"
