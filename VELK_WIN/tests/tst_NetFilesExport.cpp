#include "tst_NetFiles_fixture.h"

#include "VELK_WIN/common/UiTextTable.h"

#include "VELK_DB/tests/tst_StorageRoundTripServer.h"
#include "tests/common/PgTestServer.h"

#include <QtCore/QMutex>

using namespace NetFilesTest;

namespace {

// Every line Qt's log receives while it lives.
class LogLines
{
public:
    LogLines()
    {
        current() = this;
        mPrevious = qInstallMessageHandler(&LogLines::handler);
    }
    ~LogLines()
    {
        qInstallMessageHandler(mPrevious);
        current() = nullptr;
    }
    QString all() const { return lines.join(QLatin1Char('\n')); }
    QStringList lines;

private:
    static LogLines*& current()
    {
        static LogLines* capture = nullptr;
        return capture;
    }
    static void handler(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (LogLines* capture = current())
            capture->lines.append(message);
    }
    QtMessageHandler mPrevious = nullptr;
};

QString exampleHint(bool bWithNetId)
{
    QString hint = QStringLiteral(":\n\"__todbhost\":\"127.0.0.1\"\n\"__todbport\":5432\n\"__todbdriver\":\"QPSQL\""
                                  "\n\"__todbname\":\"xxx\"\n\"__todbuser\":\"xxx\"\n\"__todbpassword\":\"xxx\"");
    if (bWithNetId)
        hint += QStringLiteral("\n\"__netid\":xxx");
    return hint;
}

} // namespace

class TestNetFilesExport : public QObject
{
    Q_OBJECT

    PgTestServer mServer;
    int mnDatabases = 0;

    // A new server database with the multi-network schema of an empty file.
    QString newTarget()
    {
        const QString name = QStringLiteral("export%1").arg(++mnDatabases);
        if (!mServer.createDatabase(name))
            return QString();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("schema.velk"));
        bool bCopied = false;
        {
            Session schema;
            if (!schema.open(path, 6))
                return QString();
            closeStorage();
            QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("x-file"));
            file.setDatabaseName(path);
            QSqlDatabase server = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("x-server"));
            server.setHostName(mServer.host());
            server.setPort(mServer.port());
            server.setUserName(mServer.user());
            server.setDatabaseName(name);
            QString failure;
            bCopied = file.open() && server.open() && StorageServerSchema::copyTemplate(file, server, failure);
            if (!bCopied)
                qWarning().noquote() << failure;
            file.close();
            server.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("x-file"));
        QSqlDatabase::removeDatabase(QStringLiteral("x-server"));
        return bCopied ? name : QString();
    }

    QJsonObject targetConfig(const QString& database) const
    {
        return QJsonObject{{QStringLiteral("__todbdriver"), QStringLiteral("QPSQL")},
                           {QStringLiteral("__todbhost"), mServer.host()},
                           {QStringLiteral("__todbport"), mServer.port()},
                           {QStringLiteral("__todbname"), database},
                           {QStringLiteral("__todbuser"), mServer.user()},
                           {QStringLiteral("__todbpassword"), QStringLiteral("not-a-real-secret")}};
    }

    QList<QVariant> column(const QString& database, const QString& sql)
    {
        QList<QVariant> values;
        {
            QSqlDatabase server = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("x-read"));
            server.setHostName(mServer.host());
            server.setPort(mServer.port());
            server.setUserName(mServer.user());
            server.setDatabaseName(database);
            if (server.open()) {
                QSqlQuery query(server);
                query.exec(sql);
                while (query.next())
                    values << query.value(0);
            }
            server.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("x-read"));
        return values;
    }

private slots:
    void initTestCase() { QUOREL_START_PG(mServer); }

    void exportAddsTheNetworkUnderTheNextId()
    {
        const QString database = newTarget();
        QVERIFY(!database.isEmpty());
        QTemporaryDir dir;
        Session session;
        const QString path = dir.filePath(QStringLiteral("a.velk"));
        QVERIFY(session.open(path, 5));
        QVERIFY(session.addLink(QStringLiteral("exported"), 0));
        ShellTest::writeConfig(targetConfig(database));
        const QByteArray before = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        const long netIdBefore = gNet.netId;
        ShellTest::MessageRecorder boxes;
        LogLines log;

        session.window->expToPostgreSql();
        session.window->expToPostgreSql();

        // Into an empty network table first id 1, then the next.
        QCOMPARE(column(database, QStringLiteral("select NetId from Net order by NetId")),
                 (QList<QVariant>{1LL, 2LL}));
        QCOMPARE(column(database, QStringLiteral("select linkName from Link where NetId = 2")),
                 QList<QVariant>{QStringLiteral("exported")});
        QCOMPARE(boxes.texts(), (QStringList{uiTextTable()[539] + exampleHint(false),
                                             uiTextTable()[540] + exampleHint(true),
                                             uiTextTable()[539] + exampleHint(false),
                                             uiTextTable()[540] + exampleHint(true)}));
        // The open network is unchanged.
        QCOMPARE(gDB.databaseName(), path);
        QCOMPARE(gNet.netId, netIdBefore);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QVERIFY(!log.all().contains(QLatin1String("not-a-real-secret")));
    }

    void aTargetThatCannotBeOpenedExportsNothing_data()
    {
        QTest::addColumn<QString>("missingKey");
        QTest::addColumn<QString>("database");
        QTest::newRow("no driver configured") << "__todbdriver"
                                              << "";
        QTest::newRow("unknown database") << ""
                                          << "nosuchdatabase";
    }
    void aTargetThatCannotBeOpenedExportsNothing()
    {
        QFETCH(QString, missingKey);
        QFETCH(QString, database);
        const QString target = database.isEmpty() ? newTarget() : database;
        QVERIFY(!target.isEmpty());
        QTemporaryDir dir;
        Session session;
        QVERIFY(session.open(dir.filePath(QStringLiteral("a.velk")), 5));
        QVERIFY(session.addLink(QStringLiteral("x"), 0));
        QJsonObject config = targetConfig(target);
        config.remove(missingKey);
        // A user name equal to the password: the driver's error text repeats it.
        config.insert(QStringLiteral("__todbuser"), QStringLiteral("pw-secret-77"));
        config.insert(QStringLiteral("__todbpassword"), QStringLiteral("pw-secret-77"));
        ShellTest::writeConfig(config);
        ShellTest::MessageRecorder boxes;
        LogLines log;

        session.window->expToPostgreSql();

        QCOMPARE(boxes.texts(), QStringList{uiTextTable()[539] + exampleHint(false)});
        QVERIFY2(!log.all().contains(QLatin1String("pw-secret-77")), qPrintable(log.all()));
    }

    void anEmptySceneIsNotExported()
    {
        QTemporaryDir dir;
        Session session;
        QVERIFY(session.open(dir.filePath(QStringLiteral("a.velk")), 5));
        ShellTest::MessageRecorder boxes;
        session.window->expToPostgreSql();
        QCOMPARE(boxes.texts(), QStringList{uiTextTable()[538]});
    }
};

QUOREL_TEST_MAIN(TestNetFilesExport)
#include "tst_NetFilesExport.moc"
