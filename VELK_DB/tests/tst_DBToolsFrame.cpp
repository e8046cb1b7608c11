// Storage frame: opening, checks, failure capture, schema utilities, the
// empty-network templates, file-head scrambling and the server paths.
#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/storage/DBTools.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VELK_DB/tests/tst_StorageRoundTripServer.h"
#include "tests/common/PgTestServer.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

namespace {

const QString kTemplatePrefix = QStringLiteral(":/Resources/EmptyNet/EmptyNet/");

// The root interface's configuration, as a test sets it.
class ConfigInterface : public VelkInterface
{
public:
    QJsonObject config() override { return mConfig; }
    QJsonObject mConfig;
};

// Collects the Qt messages written while it lives.
class MessageCapture
{
public:
    MessageCapture()
    {
        sMessages.clear();
        sCriticals.clear();
        mPrevious = qInstallMessageHandler(&MessageCapture::handler);
    }
    ~MessageCapture() { qInstallMessageHandler(mPrevious); }
    QString all() const { return sMessages.join(QLatin1Char('\n')); }
    QStringList criticals() const { return sCriticals; }

private:
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        sMessages.append(text);
        if (type == QtCriticalMsg)
            sCriticals.append(text);
    }
    static QStringList sMessages;
    static QStringList sCriticals;
    QtMessageHandler mPrevious = nullptr;
};
QStringList MessageCapture::sMessages;
QStringList MessageCapture::sCriticals;

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class TestDBToolsFrame : public QObject
{
    Q_OBJECT

private:
    ConfigInterface mInterface;
    QTemporaryDir mDir;
    int mFileCount = 0;

    // A new network file made from a template, owner read-write.
    QString newNetworkFile(const QString& templateName = QStringLiteral("EmptyNet_V4.1_V2.1.1"))
    {
        const QString path = mDir.filePath(QStringLiteral("net%1.db").arg(++mFileCount));
        if (!QFile::copy(kTemplatePrefix + templateName, path))
            return QString();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    bool openSqlite(const QString& path)
    {
        mInterface.mConfig = QJsonObject();
        return DBTools::openDatabase(gDB, path, false);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        gpVelkInterface = &mInterface;
        // Read once, at the first scrambling: a configured key replaces its
        // default and gives its second form (the same prefix before it).
        const QString prefix = DBTools::encryptKey1_ver2.left(5);
        QCOMPARE(DBTools::encryptKey2_ver2.left(5), prefix);
        const QString key1 = QStringLiteral("configured-key-one-of-33-letters!");
        mInterface.mConfig = QJsonObject{{QStringLiteral("__encryptkey1"), key1},
                                         {QStringLiteral("__encryptkey2"), QStringLiteral("configured-key-two")}};
        const QString path = mDir.filePath(QStringLiteral("keys.bin"));
        QVERIFY(writeFile(path, "0123456789"));
        DBTools::encryptDecryptFile(gDB, path);
        QCOMPARE(DBTools::encryptKey1, key1);
        QCOMPARE(DBTools::encryptKey1_ver2, prefix + key1);
        QCOMPARE(DBTools::encryptKey1.size(), 33);
        QCOMPARE(DBTools::encryptKey1_ver2.size(), 38);
        QCOMPARE(DBTools::encryptKey2, QStringLiteral("configured-key-two"));
        QCOMPARE(DBTools::encryptKey2_ver2, prefix + QStringLiteral("configured-key-two"));
    }

    void cleanup()
    {
        gDB.close();
        DBTools::mDbDriver = QStringLiteral("QSQLITE");
        DBTools::mDbHost = QStringLiteral("localhost");
        DBTools::mDbPort = 5432;
        DBTools::mDbUser.clear();
        DBTools::mDbPassword.clear();
        DBTools::setDbVersion(2);
        gSpecialWords.setDbIsEnglish(false);
    }

    void templatesOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("english");
        QTest::newRow("current, Chinese words") << "EmptyNet_V4.1_V2.1.1" << 5 << false;
        QTest::newRow("current, English words") << "EmptyNet_V4.1_V3.0.0" << 3 << true;
        QTest::newRow("version 4, Chinese words") << "EmptyNet_V4_V2.1.1" << 5 << false;
        QTest::newRow("version 4, English words") << "EmptyNet_V4_V3.0.0" << 3 << true;
        QTest::newRow("other versions, Chinese words") << "EmptyNet_V2.1.1" << 5 << false;
        QTest::newRow("other versions, English words") << "EmptyNet_V3.0.0" << 3 << true;
    }
    void templatesOpen()
    {
        QFETCH(QString, name);
        QFETCH(int, version);
        QFETCH(bool, english);
        const QString path = newNetworkFile(name);
        QVERIFY2(!path.isEmpty(), qPrintable(name));
        QVERIFY2(openSqlite(path), qPrintable(DBTools::mlCallDbResult.isEmpty()
                                                   ? QString() : DBTools::mlCallDbResult.last().errorText));
        QCOMPARE(DBTools::dbVer(), version);
        QCOMPARE(gSpecialWords.mbDbIsEnglish, english);
        QCOMPARE(DBTools::mDbName, path);
        QVERIFY(DBTools::hasTable(gDB, QStringLiteral("IDGenerater")));
        QCOMPARE(DBTools::hasTable(gDB, QStringLiteral("LimitLaneChange")), !english);
        // The upgrade finds nothing it reports as failed on a fresh template.
        QVERIFY2(DBTools::mlCallDbResult.isEmpty(), qPrintable(DBTools::mlCallDbResult.isEmpty()
                                                                   ? QString() : DBTools::mlCallDbResult.first().errorText
                                                                   + DBTools::mlCallDbResult.first().sql));
    }

    void openFails_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("empty path") << "empty" << false;
        QTest::newRow("missing file") << "missing" << true;
        QTest::newRow("SQLite file that is no network file") << "foreign" << true;
    }
    void openFails()
    {
        QFETCH(QString, kind);
        QFETCH(bool, recorded);
        DBTools::setDbVersion(4);
        DBTools::mlCallDbResult.append(CallDbResult(QStringLiteral("old"), 0, QStringLiteral("old")));
        QString path;
        if (kind == QLatin1String("missing")) {
            path = mDir.filePath(QStringLiteral("missing.db"));
        } else if (kind == QLatin1String("foreign")) {
            path = mDir.filePath(QStringLiteral("foreign.db"));
            {
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
                other.setDatabaseName(path);
                QVERIFY(other.open());
                QSqlQuery(other).exec(QStringLiteral("create table Something (id integer)"));
                other.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        }
        QVERIFY(!openSqlite(path));
        QCOMPARE(DBTools::dbVer(), 4);
        QCOMPARE(DBTools::mlCallDbResult.size(), recorded ? 1 : 0);
        if (kind == QLatin1String("missing"))
            QVERIFY2(!QFile::exists(path), "opening must not create a network file");
    }

    void configurationSettings()
    {
        const QString path = newNetworkFile();
        mInterface.mConfig = QJsonObject{
            {QStringLiteral("__dbdriver"), QStringLiteral("QSQLITE")}, {QStringLiteral("__dbhost"), QJsonValue()},
            {QStringLiteral("__dbuser"), QStringLiteral("planner")}, {QStringLiteral("__dbport"), 6543},
            {QStringLiteral("__cacheid"), false}};
        QVERIFY(DBTools::openDatabase(gDB, path, false));
        QCOMPARE(DBTools::mDbHost, QStringLiteral("localhost")); // null keeps the value
        QCOMPARE(DBTools::mDbUser, QStringLiteral("planner"));
        QCOMPARE(DBTools::mDbPort, 6543);
        QCOMPARE(DBTools::mDbName, path);
        QCOMPARE(gDB.databaseName(), path);
    }

    void storedWordsLanguage()
    {
        const QString path = newNetworkFile();
        QVERIFY(openSqlite(path));
        QVERIFY(!gSpecialWords.mbDbIsEnglish);
        QSqlQuery(gDB).exec(QStringLiteral("delete from LinkType"));
        gDB.close();
        QVERIFY(openSqlite(path));
        QVERIFY(gSpecialWords.mbDbIsEnglish);
    }

    void versionWithoutRow()
    {
        const QString path = newNetworkFile();
        QVERIFY(openSqlite(path));
        QSqlQuery(gDB).exec(QStringLiteral("delete from DbVersion"));
        QCOMPARE(DBTools::selectDbVersion(gDB), 0L);
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
        QSqlQuery(gDB).exec(QStringLiteral("drop table DbVersion"));
        QCOMPARE(DBTools::selectDbVersion(gDB), 0L);
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);
    }

    void tableHasField_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("expected");
        QTest::newRow("exact name") << "IDGenerater" << "TableName" << true;
        QTest::newRow("part of a longer name") << "DbVersion" << "Version" << true;
        QTest::newRow("case differs") << "IDGenerater" << "tablename" << false;
        QTest::newRow("missing column") << "IDGenerater" << "nothing" << false;
        QTest::newRow("missing table") << "NoSuchTable" << "ID" << false;
        QTest::newRow("name that is no identifier") << "IDGenerater); drop table DbVersion; --" << "ID" << false;
    }
    void tableHasField()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(bool, expected);
        QVERIFY(openSqlite(newNetworkFile()));
        QCOMPARE(DBTools::tableHasField(gDB, table, field), expected);
        QVERIFY(DBTools::hasTable(gDB, QStringLiteral("DbVersion")));
        QVERIFY(!DBTools::tableHasFieldValue(gDB, QStringLiteral("IDGenerater"), QStringLiteral("ID"), 0));
    }

    void alterTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("defaults");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<int>("failures");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("adds missing, keeps present") << "RoadType" << QStringList{"RoadTypeName", "extra", "flag"}
                                                     << QStringList{"Varchar(32)", "Numeric(9, 2)", "Char(1)"}
                                                     << QStringList{"''", "0.5", "'F'"} << true << 0
                                                     << QStringList{"extra", "flag"};
        QTest::newRow("two names, one type") << "RoadType" << QStringList{"zz1", "zz2"} << QStringList{"Integer"}
                                             << QStringList{"0", "0"} << false << 0 << QStringList();
        QTest::newRow("fewer defaults than names") << "RoadType" << QStringList{"zz1", "zz2"}
                                                   << QStringList{"Integer", "Integer"} << QStringList{"0"} << false
                                                   << 1 << QStringList();
        QTest::newRow("missing table") << "NoSuchTable" << QStringList{"a"} << QStringList{"Integer"}
                                       << QStringList{"0"} << false << 1 << QStringList();
        QTest::newRow("default that is no literal") << "RoadType" << QStringList{"zz1", "zz2"}
                                                    << QStringList{"Integer", "Integer"}
                                                    << QStringList{"0); drop table DbVersion; --", "1"} << false << 1
                                                    << QStringList{"zz2"};
        QTest::newRow("type that is no type") << "RoadType" << QStringList{"zz1"} << QStringList{"Integer; drop"}
                                              << QStringList{"0"} << false << 1 << QStringList();
    }
    void alterTable()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, names);
        QFETCH(QStringList, types);
        QFETCH(QStringList, defaults);
        QFETCH(bool, expected);
        QFETCH(int, failures);
        QFETCH(QStringList, added);
        QVERIFY(openSqlite(newNetworkFile()));
        const int before = gDB.record(QStringLiteral("RoadType")).count();
        QCOMPARE(DBTools::alterTable(gDB, table, names, types, defaults), expected);
        QCOMPARE(DBTools::mlCallDbResult.size(), failures);
        const QSqlRecord after = gDB.record(QStringLiteral("RoadType"));
        QCOMPARE(after.count(), before + added.size());
        for (const QString& column : added)
            QVERIFY2(after.contains(column), qPrintable(column));
        QVERIFY(DBTools::hasTable(gDB, QStringLiteral("DbVersion")));
        if (!added.isEmpty()) {
            // The new NOT NULL columns take their defaults in an existing row.
            QSqlQuery(gDB).exec(QStringLiteral("insert into RoadType (RoadTypeCode, RoadTypeName) values ('x', 'y')"));
            QSqlQuery query(gDB);
            QVERIFY(query.exec(QStringLiteral("select %1 from RoadType").arg(added.last())));
            QVERIFY(query.next());
            QVERIFY(!query.value(0).isNull());
        }
    }

    void metadataPrimaryKeys()
    {
        QVERIFY(openSqlite(newNetworkFile()));
        DBTools::metadata(gDB);
        const QHash<QString, QString> keys = DBTools::tablePK();
        QCOMPARE(keys.value(QStringLiteral("DbVersion")), QStringLiteral("versionId"));
        QCOMPARE(keys.value(QStringLiteral("Rsu")), QStringLiteral("rsuID"));
        QVERIFY(!keys.contains(QStringLiteral("IDGenerater"))); // no key
        QVERIFY(!keys.contains(QStringLiteral("Net")));
    }

    void logErrorText()
    {
        const QString path = newNetworkFile();
        QVERIFY(openSqlite(path));
        {
            MessageCapture capture;
            DBTools::logError(gDB);
            QCOMPARE(capture.criticals(), QStringList{QStringLiteral("dbName=%1\n").arg(QFileInfo(path).completeBaseName())});
        }
        DBTools::mlCallDbResult.append(CallDbResult(QStringLiteral("insert into A"), 0, QStringLiteral("first error")));
        DBTools::mlCallDbResult.append(CallDbResult(QString(), 12, QStringLiteral("second error")));
        MessageCapture capture;
        DBTools::logError(gDB);
        QCOMPARE(capture.criticals().size(), 1);
        const QStringList lines = capture.criticals().first().split(QLatin1Char('\n'));
        const QString name = QFileInfo(path).completeBaseName();
        QCOMPARE(lines.at(0), QStringLiteral("dbName=%1").arg(name));
        QVERIFY(lines.at(1).startsWith(name + QStringLiteral("  ")));
        const QStringList rest = lines.mid(2);
        QCOMPARE(rest, (QStringList{"1", "\"insert into A\"", "first error", "2", "id:12", "second error"}));
        QCOMPARE(DBTools::mlCallDbResult.size(), 2); // not cleared
        gDB.close();
        MessageCapture closed;
        DBTools::logError(gDB);
        QVERIFY(closed.criticals().isEmpty());
    }

    void checkConstraintAndVacuum()
    {
        QVERIFY(openSqlite(newNetworkFile()));
        QVERIFY(DBTools::checkConstraint(gDB, QStringLiteral("select * from RoadType")));
        QVERIFY(!DBTools::checkConstraint(gDB, QStringLiteral("select * from DbVersion")));
        QVERIFY(!DBTools::checkConstraint(gDB, QStringLiteral("select * from NoSuchTable")));
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
        QVERIFY(DBTools::vacuumDb(gDB));
    }

    // File-head scrambling.
    void toggleRestores_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("longer than the key") << QByteArray(4096, 'a');
        QTest::newRow("10 bytes, shorter than the key") << QByteArray("0123456789");
        QTest::newRow("empty file") << QByteArray();
    }
    void toggleRestores()
    {
        QFETCH(QByteArray, content);
        const QString path = mDir.filePath(QStringLiteral("toggle.bin"));
        QVERIFY(writeFile(path, content));
        QFile::setPermissions(path, QFile::ReadOwner);
        QVERIFY(DBTools::encryptDecryptFile(gDB, path, DBTools::encryptKey1));
        const QByteArray scrambled = fileBytes(path);
        QCOMPARE(scrambled.size(), content.size());
        const int changed = std::min(content.size(), DBTools::encryptKey1.toUtf8().size());
        for (int i = 0; i < changed; ++i)
            QVERIFY(scrambled.at(i) != content.at(i));
        QCOMPARE(scrambled.mid(changed), content.mid(changed));
        QVERIFY(!(QFile::permissions(path) & QFile::WriteOther));
        QVERIFY(DBTools::encryptDecryptFile(gDB, path, DBTools::encryptKey1));
        QCOMPARE(fileBytes(path), content);
    }

    void toggleByVersion_data()
    {
        QTest::addColumn<int>("argument");
        QTest::addColumn<int>("storedVersion");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QString>("key");
        QTest::newRow("version 1") << 1 << 2 << true << "key1";
        QTest::newRow("version 2") << 2 << 1 << true << "key1_ver2";
        QTest::newRow("0 takes the stored version") << 0 << 2 << true << "key1_ver2";
        QTest::newRow("version 3 is refused") << 3 << 2 << false << "";
        QTest::newRow("0 with stored version 5") << 0 << 5 << false << "";
    }
    void toggleByVersion()
    {
        QFETCH(int, argument);
        QFETCH(int, storedVersion);
        QFETCH(bool, expected);
        QFETCH(QString, key);
        const QByteArray content(100, 'z');
        const QString path = mDir.filePath(QStringLiteral("byversion.bin"));
        QVERIFY(writeFile(path, content));
        DBTools::setDbVersion(storedVersion);
        QCOMPARE(DBTools::encryptDecryptFileByKey1(gDB, path, argument), expected);
        if (!expected) {
            QCOMPARE(fileBytes(path), content);
            return;
        }
        const QString keyText = key == QLatin1String("key1") ? DBTools::encryptKey1 : DBTools::encryptKey1_ver2;
        QVERIFY(DBTools::encryptDecryptFile(gDB, path, keyText));
        QCOMPARE(fileBytes(path), content);
    }

    void toggleMissingFile()
    {
        QVERIFY(!DBTools::encryptDecryptFile(gDB, mDir.filePath(QStringLiteral("absent.bin")), QStringLiteral("k")));
    }

    void scrambledNetworkFileOpensAfterRestore()
    {
        const QString path = newNetworkFile();
        QVERIFY(openSqlite(path));
        gDB.close();
        DBTools::setDbVersion(2);
        QVERIFY(DBTools::encryptDecryptFileByKey1(gDB, path, 0));
        QVERIFY(!fileBytes(path).startsWith("SQLite format 3"));
        QVERIFY(!openSqlite(path));
        gDB.close();
        DBTools::setDbVersion(2);
        QVERIFY(DBTools::encryptDecryptFileByKey1(gDB, path, 0));
        QVERIFY(openSqlite(path));
    }

    void encryptFileOnlyWhenReadable()
    {
        const QString path = newNetworkFile();
        QVERIFY(openSqlite(path));
        DBTools::setDbVersion(2);
        // A connection that fails the test statement: the file stays as it is.
        QSqlQuery(gDB).exec(QStringLiteral("alter table IDGenerater rename to IDGen2"));
        const QByteArray before = fileHash(path);
        QVERIFY(!DBTools::encryptFile(gDB, path));
        QCOMPARE(fileHash(path), before);
        QSqlQuery(gDB).exec(QStringLiteral("alter table IDGen2 rename to IDGenerater"));
        gDB.close();
        QVERIFY(openSqlite(path));
        DBTools::setDbVersion(2);
        QVERIFY(DBTools::encryptFile(gDB, path));
        const QByteArray scrambled = fileHash(path);
        QVERIFY(!fileBytes(path).startsWith("SQLite format 3"));
        // Already scrambled: the test statement fails and the file is left alone.
        QVERIFY(!DBTools::encryptFile(gDB, path));
        QCOMPARE(fileHash(path), scrambled);
        gDB.close();
        QVERIFY(DBTools::encryptDecryptFileByKey1(gDB, path, 0));
        QVERIFY(openSqlite(path));
    }

    // Callers close the file's connection before re-storing its head: the
    // readability test runs on the file, not on the closed connection. A file
    // noted as opened through toggles gets exactly those back.
    void encryptFileAfterClosing_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QList<int>>("noted");
        QTest::addColumn<int>("undoWith");   // 0: the file stays plain
        QTest::newRow("version 2, nothing noted: key of the version") << 2 << QList<int>() << 2;
        QTest::newRow("version 1, nothing noted") << 1 << QList<int>() << 1;
        QTest::newRow("version 5, nothing noted: stays plain") << 5 << QList<int>() << 0;
        QTest::newRow("version 5, opened with the second key: scrambled again") << 5 << QList<int>{2} << 2;
        QTest::newRow("version 2, opened with the first key") << 2 << QList<int>{1} << 1;
    }
    void encryptFileAfterClosing()
    {
        QFETCH(int, version);
        QFETCH(QList<int>, noted);
        QFETCH(int, undoWith);
        const QString path = newNetworkFile();
        QVERIFY(openSqlite(path));
        DBTools::noteScrambledAtRest(path, noted);
        gDB.close();
        DBTools::setDbVersion(version);
        QVERIFY(DBTools::encryptFile(gDB, path));
        QCOMPARE(fileBytes(path).startsWith("SQLite format 3"), undoWith == 0);
        // Noted toggles are used once.
        DBTools::setDbVersion(undoWith == 0 ? 2 : undoWith);
        if (undoWith != 0) {
            QVERIFY(!DBTools::encryptFile(gDB, path));   // scrambled already: left alone
            QVERIFY(DBTools::encryptDecryptFileByKey1(gDB, path, undoWith));
        }
        QVERIFY(openSqlite(path));
        gDB.close();
        // A removed connection (as after closing every connection) works the same.
        QSqlDatabase removed;
        DBTools::setDbVersion(2);
        QVERIFY(DBTools::encryptFile(removed, path));
        QVERIFY(!fileBytes(path).startsWith("SQLite format 3"));
        QVERIFY(DBTools::encryptDecryptFileByKey1(gDB, path, 2));
        // A missing file is not created.
        const QString missing = path + QStringLiteral(".missing");
        QVERIFY(!DBTools::encryptFile(removed, missing));
        QVERIFY(!QFile::exists(missing));
    }

    // The server paths.

    // A server database with the template's schema and rows: it opens as a
    // network database and hands out ids from its sequences.
    void serverNetworkDatabase()
    {
        PgTestServer server;
        QUOREL_START_PG(server);
        QVERIFY2(server.createDatabase(QStringLiteral("network")), qPrintable(server.errorString()));
        const QString path = newNetworkFile();
        {
            QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("template"));
            file.setDatabaseName(path);
            QVERIFY(file.open());
            QSqlDatabase target = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("target"));
            target.setHostName(server.host());
            target.setPort(server.port());
            target.setUserName(server.user());
            target.setDatabaseName(QStringLiteral("network"));
            QVERIFY(target.open());
            QString error;
            QVERIFY2(StorageServerSchema::copyTemplate(file, target, error), qPrintable(error));
            file.close();
            target.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("template"));
        QSqlDatabase::removeDatabase(QStringLiteral("target"));

        mInterface.mConfig = QJsonObject{
            {QStringLiteral("__dbdriver"), QStringLiteral("QPSQL")}, {QStringLiteral("__dbhost"), server.host()},
            {QStringLiteral("__dbport"), server.port()},           {QStringLiteral("__dbname"), QStringLiteral("network")},
            {QStringLiteral("__dbuser"), server.user()}};
        QVERIFY(DBTools::openDatabase(gDB, QString(), false));
        QVERIFY2(DBTools::mlCallDbResult.isEmpty(), qPrintable(DBTools::mlCallDbResult.isEmpty()
                                                                   ? QString() : DBTools::mlCallDbResult.first().errorText));
        QCOMPARE(DBTools::dbVer(), 5);
        QVERIFY(!gSpecialWords.mbDbIsEnglish);
        QVERIFY(DBTools::tableHasField(gDB, QStringLiteral("Link"), QStringLiteral("linkID")));

        // Links draw from their own sequence, other tables from the shared one.
        long first = 0;
        long second = 0;
        long other = 0;
        QVERIFY(DBTools::getIDByTableName(gDB, QStringLiteral("Link"), first));
        QVERIFY(DBTools::getIDByTableName(gDB, QStringLiteral("Link"), second));
        QVERIFY(DBTools::getIDByTableName(gDB, QStringLiteral("Routing"), other));
        QVERIFY(first > 0);
        QCOMPARE(second, first + 1);
        QCOMPARE(other, 1L);
        QVERIFY(!DBTools::getIDByTableName(gDB, QStringLiteral("NoSuchTable"), other));
    }

    // Export to a server: the settings come from the installation's config.json.
    void exportToServer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("expected");
        QTest::newRow("server from config.json") << "configured" << true;
        QTest::newRow("no export keys: the current settings") << "current" << true;
        QTest::newRow("unreachable server") << "unreachable" << false;
    }
    void exportToServer()
    {
        QFETCH(QString, kind);
        QFETCH(bool, expected);
        PgTestServer server;
        QUOREL_START_PG(server);
        const QString path = newNetworkFile();
        QVERIFY(openSqlite(path));
        const QByteArray before = fileHash(path);
        DBTools::setDbVersion(5);

        QJsonObject config;
        if (kind == QLatin1String("current")) {
            DBTools::mDbDriver = QStringLiteral("QPSQL");
            DBTools::mDbHost = server.host();
            DBTools::mDbPort = server.port();
            DBTools::mDbName = QStringLiteral("postgres");
            DBTools::mDbUser = server.user();
        } else {
            config = QJsonObject{{QStringLiteral("__todbdriver"), QStringLiteral("QPSQL")},
                                 {QStringLiteral("__todbhost"), server.host()},
                                 {QStringLiteral("__todbport"), kind == QLatin1String("unreachable") ? 1 : server.port()},
                                 {QStringLiteral("__todbname"), QStringLiteral("postgres")},
                                 {QStringLiteral("__todbuser"), server.user()},
                                 {QStringLiteral("__todbpassword"), QStringLiteral("export-secret")}};
        }
        QVERIFY(writeFile(QuorelTest::sandbox()->appDir() + QStringLiteral("config.json"),
                          QJsonDocument(config).toJson()));
        DBTools::mlCallDbResult.clear();
        QCOMPARE(DBTools::transToPostgreSql(gDB), expected);
        QCOMPARE(DBTools::dbVer(), 3);
        QCOMPARE(gDB.driverName(), QStringLiteral("QPSQL"));
        QCOMPARE(gDB.port(), kind == QLatin1String("unreachable") ? 1 : server.port());
        if (!expected)
            QVERIFY(!DBTools::mlCallDbResult.isEmpty());
        gDB.close();
        QCOMPARE(fileHash(path), before);
        QFile::remove(QuorelTest::sandbox()->appDir() + QStringLiteral("config.json"));
    }

    void exportNeedsFileConnection()
    {
        PgTestServer server;
        QUOREL_START_PG(server);
        mInterface.mConfig = QJsonObject{
            {QStringLiteral("__dbdriver"), QStringLiteral("QPSQL")}, {QStringLiteral("__dbhost"), server.host()},
            {QStringLiteral("__dbport"), server.port()},           {QStringLiteral("__dbname"), QStringLiteral("postgres")},
            {QStringLiteral("__dbuser"), server.user()}};
        DBTools::openDatabase(gDB, QString(), false);
        QCOMPARE(gDB.driverName(), QStringLiteral("QPSQL"));
        DBTools::setDbVersion(5);
        QVERIFY(!DBTools::transToPostgreSql(gDB));
        QCOMPARE(DBTools::dbVer(), 5);
        QVERIFY(gDB.isOpen());
    }
    void serverOpen()
    {
        PgTestServer server;
        QUOREL_START_PG(server);
        QVERIFY2(server.createDatabase(QStringLiteral("quorelnet")), qPrintable(server.errorString()));
        const QString secret = QStringLiteral("never-in-a-log-7f3a");
        mInterface.mConfig = QJsonObject{
            {QStringLiteral("__dbdriver"), QStringLiteral("QPSQL")}, {QStringLiteral("__dbhost"), server.host()},
            {QStringLiteral("__dbport"), server.port()},           {QStringLiteral("__dbname"), QStringLiteral("quorelnet")},
            {QStringLiteral("__dbuser"), server.user()},           {QStringLiteral("__dbpassword"), secret}};
        // Without the id generator's table the opening still passes on a server.
        QVERIFY2(DBTools::openDatabase(gDB, QString(), false),
                 qPrintable(DBTools::mlCallDbResult.isEmpty() ? QString() : DBTools::mlCallDbResult.last().errorText));
        QCOMPARE(gDB.driverName(), QStringLiteral("QPSQL"));
        QSqlQuery create(gDB);
        QVERIFY(create.exec(QStringLiteral("create table DbVersion (versionId bigint not null, appVersion varchar(32))")));
        QVERIFY(create.exec(QStringLiteral("insert into DbVersion values (3, '3')")));
        gDB.close();
        QVERIFY(DBTools::openDatabase(gDB, QString(), false));
        QCOMPARE(DBTools::dbVer(), 3);
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
        QVERIFY(DBTools::tableHasField(gDB, QStringLiteral("DbVersion"), QStringLiteral("versionId")));
        QVERIFY(!DBTools::tableHasField(gDB, QStringLiteral("DbVersion"), QStringLiteral("version")));
        QVERIFY(!DBTools::hasTable(gDB, QStringLiteral("DbVersion"))); // no SQLite catalogue
        // No schema upgrade ran on the server.
        QSqlQuery tables(gDB);
        QVERIFY(tables.exec(QStringLiteral("select count(*) from information_schema.tables where table_schema = 'public'")));
        QVERIFY(tables.next());
        QCOMPARE(tables.value(0).toInt(), 1);
        QVERIFY(DBTools::alterTable(gDB, QStringLiteral("DbVersion"), {QStringLiteral("updateDate")},
                                    {QStringLiteral("Varchar(8)")}, {QStringLiteral("''")}));
        QVERIFY(DBTools::tableHasField(gDB, QStringLiteral("DbVersion"), QStringLiteral("updateDate")));
        gDB.close();

        // A refused login is recorded; the password reaches no message.
        MessageCapture capture;
        mInterface.mConfig.insert(QStringLiteral("__dbname"), QStringLiteral("nosuchdatabase"));
        QVERIFY(!DBTools::openDatabase(gDB, QString(), false));
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);
        QVERIFY(!DBTools::mlCallDbResult.first().errorText.isEmpty());
        DBTools::logError(gDB);
        for (const CallDbResult& result : qAsConst(DBTools::mlCallDbResult))
            QVERIFY(!result.errorText.contains(secret));
        QVERIFY(!capture.all().contains(secret));
    }
};

QUOREL_TEST_MAIN(TestDBToolsFrame)
#include "tst_DBToolsFrame.moc"
