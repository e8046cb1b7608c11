#include "tests/common/QuorelTest.h"

#include "platform/velksupport/FileHelper.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

class TestFileHelper : public QObject
{
    Q_OBJECT

    QString mApp;

    void writeConfig(const QByteArray& content)
    {
        QFile file(mApp + QStringLiteral("config.json"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

private slots:
    void init()
    {
        mApp = QuorelTest::sandbox()->appDir();
        FileHelper::setBaseDirPath(mApp);
        QFile::remove(mApp + QStringLiteral("config.json"));
        gJsonConfig = QJsonObject();
    }

    void cleanup()
    {
        FileHelper::setBaseDirPath(QuorelTest::sandbox()->appDir());
    }

    void baseDirIsNormalised_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trailing slash kept") << "/opt/quorel/" << "/opt/quorel/";
        QTest::newRow("trailing slash added") << "/opt/quorel" << "/opt/quorel/";
        QTest::newRow("backslashes become slashes") << "C:\\Quorel\\bin" << "C:/Quorel/bin/";
    }

    void baseDirIsNormalised()
    {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        FileHelper::setBaseDirPath(given);
        QCOMPARE(FileHelper::appDir(), expected);
    }

    void namedFoldersLieBelowTheBase_data()
    {
        using Folder = QString (*)();
        QTest::addColumn<void*>("folderOf");
        QTest::newRow("data") << reinterpret_cast<void*>(Folder(&FileHelper::dataDir));
        QTest::newRow("doc") << reinterpret_cast<void*>(Folder(&FileHelper::docDir));
        QTest::newRow("temp") << reinterpret_cast<void*>(Folder(&FileHelper::tempDir));
        QTest::newRow("backup") << reinterpret_cast<void*>(Folder(&FileHelper::backupDir));
        QTest::newRow("chart") << reinterpret_cast<void*>(Folder(&FileHelper::chartDir));
        QTest::newRow("log") << reinterpret_cast<void*>(Folder(&FileHelper::logDir));
        QTest::newRow("3d models") << reinterpret_cast<void*>(Folder(&FileHelper::models3dDir));
        QTest::newRow("snapshots") << reinterpret_cast<void*>(Folder(static_cast<Folder>(&FileHelper::snapshotDir)));
    }

    void namedFoldersLieBelowTheBase()
    {
        using Folder = QString (*)();
        QFETCH(void*, folderOf);
        const QString folder = reinterpret_cast<Folder>(folderOf)();
        QVERIFY2(folder.startsWith(mApp), qPrintable(folder));
        QVERIFY2(!folder.endsWith(QLatin1Char('/')), qPrintable(folder));
        QVERIFY(QFileInfo(folder).isDir());
    }

    void runFoldersExistAndDiffer()
    {
        const QString a = FileHelper::simuReusltDir("20261216101010", "net.velk", QString());
        const QString b = FileHelper::simuReusltDir("20261216101011", "net.velk", QString());
        const QString c = FileHelper::simuReusltDir("20261216101010", "net.velk", "plugin");
        const QString d = FileHelper::simuReusltDir("20261216101010", "other.velk", QString());
        for (const QString& folder : {a, b, c, d})
            QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
        QCOMPARE(QSet<QString>({a, b, c, d}).size(), 4);
        QVERIFY(a.contains(QStringLiteral("net.velk")));
        QVERIFY(QFileInfo(FileHelper::snapshotDir("20261216101010", "net.velk", QString())).isDir());
        QVERIFY(QFileInfo(FileHelper::roadStructureDir(QString(), "net.velk")).isDir());
    }

    void networkNameCannotLeaveTheResultFolder()
    {
        const QString folder = FileHelper::simuReusltDir("..", "../../escape", "../x");
        QVERIFY2(QFileInfo(folder).canonicalFilePath().startsWith(QFileInfo(mApp).canonicalFilePath()),
                 qPrintable(folder));
    }

    void configFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("write");
        QTest::addColumn<QJsonObject>("expected");
        QTest::newRow("missing") << QByteArray() << false << QJsonObject();
        QTest::newRow("malformed") << QByteArray("{\"__language\": ") << true << QJsonObject();
        QTest::newRow("an array, not an object") << QByteArray("[1, 2]") << true << QJsonObject();
        QTest::newRow("empty file") << QByteArray() << true << QJsonObject();
        QTest::newRow("valid") << QByteArray("{\"__language\": \"zh_CN\", \"__threadcount\": 4}") << true
                               << QJsonObject{{"__language", "zh_CN"}, {"__threadcount", 4}};
        QTest::newRow("utf-8 text") << QByteArray("{\"__netfilepath\": \"路网.velk\"}") << true
                                    << QJsonObject{{"__netfilepath", QStringLiteral("路网.velk")}};
    }

    void configFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, write);
        QFETCH(QJsonObject, expected);
        if (write)
            writeConfig(content);
        if (expected.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("config\\.json.*empty configuration")));
        QCOMPARE(FileHelper::readConfigFile(), expected);
        gJsonConfig = QJsonObject{{"stale", true}};
        if (expected.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("config\\.json.*empty configuration")));
        FileHelper::loadConfigFile();
        QCOMPARE(gJsonConfig, expected);
    }

    void configIsReadAnewAtEachCall()
    {
        writeConfig("{\"__threadcount\": 2}");
        QCOMPARE(FileHelper::readConfigFile().value("__threadcount").toInt(), 2);
        writeConfig("{\"__threadcount\": 8}");
        QCOMPARE(FileHelper::readConfigFile().value("__threadcount").toInt(), 8);
    }
};

QUOREL_TEST_MAIN(TestFileHelper)
#include "tst_FileHelper.moc"
