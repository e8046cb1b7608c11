#include "tests/common/PgTestServer.h"
#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/storage/DBTools.h"

#include <QtCore/QVariant>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

const QString kConnection = QStringLiteral("ids_server");

// The server's tables and sequences as the server templates make them, with
// a few stored rows.
const QStringList kSchema = {
    QStringLiteral("create table dbversion (versionid bigint)"),
    QStringLiteral("insert into dbversion values (5)"),
    QStringLiteral("create table net (netid bigint primary key)"),
    QStringLiteral("create table link (linkid bigint primary key)"),
    QStringLiteral("create table lane (laneid bigint primary key)"),
    QStringLiteral("create table connector (connid bigint primary key)"),
    QStringLiteral("create table vertex (vertexid bigint primary key)"),
    QStringLiteral("create table decisionpoint (decipointid bigint primary key)"),
    QStringLiteral("insert into link values (40)"),
    QStringLiteral("insert into vertex values (70)"),
    QStringLiteral("insert into decisionpoint values (90)"),
    QStringLiteral("create sequence seq_net_id"),
    QStringLiteral("create sequence seq_link_id"),
    QStringLiteral("create sequence seq_lane_id"),
    QStringLiteral("create sequence seq_connector_id"),
    QStringLiteral("create sequence seq_vertex_id"),
    QStringLiteral("create sequence seq_table_id"),
};

} // namespace

class TestDBToolsIdsServer : public QObject
{
    Q_OBJECT

private:
    PgTestServer mServer;
    QString mOldDriver;

    qlonglong nextValue(const QString& sequence)
    {
        QSqlQuery query(gDB);
        if (!query.exec(QStringLiteral("select nextval('%1')").arg(sequence)) || !query.next())
            return -1;
        return query.value(0).toLongLong();
    }

private slots:
    void initTestCase()
    {
        QUOREL_START_PG(mServer);
        QVERIFY2(mServer.createDatabase(QStringLiteral("network")), qPrintable(mServer.errorString()));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kConnection);
        db.setHostName(mServer.host());
        db.setPort(mServer.port());
        db.setUserName(mServer.user());
        db.setDatabaseName(QStringLiteral("network"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        for (const QString& statement : kSchema) {
            QSqlQuery query(db);
            QVERIFY2(query.exec(statement), qPrintable(statement + query.lastError().text()));
        }
        gDB = db;
        mOldDriver = DBTools::mDbDriver;
        DBTools::mDbDriver = QStringLiteral("QPSQL");
    }

    void cleanupTestCase()
    {
        DBTools::mDbDriver = mOldDriver;
        gDB = QSqlDatabase();
        QSqlDatabase::database(kConnection, false).close();
        QSqlDatabase::removeDatabase(kConnection);
    }

    // A table with its own sequence draws from it; the others share one.
    void idsFromSequences()
    {
        long id = 0;
        QVERIFY(DBTools::getIDByTableName(gDB, QStringLiteral("Link"), id));
        const long first = id;
        QVERIFY(DBTools::getIDByTableName(gDB, QStringLiteral("Link"), id));
        QCOMPARE(id, first + 1);
        QVERIFY(DBTools::getIDByTableName(gDB, QStringLiteral("DecisionPoint"), id));
        const long shared = id;
        QVERIFY(DBTools::getID(gDB, id));
        QCOMPARE(id, shared + 1);
    }

    // Aligning the sequences puts every next id above the stored ones.
    void initSequenceAlignsWithTheData()
    {
        DBTools::mlCallDbResult.clear();
        QVERIFY(DBTools::initSequence(gDB, QString()));
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
        QCOMPARE(nextValue(QStringLiteral("seq_link_id")), 41LL);
        QCOMPARE(nextValue(QStringLiteral("seq_lane_id")), 1LL);
        QCOMPARE(nextValue(QStringLiteral("seq_vertex_id")), 71LL);
        long id = 0;
        QVERIFY(DBTools::getIDByTableName(gDB, QStringLiteral("DecisionPoint"), id));
        QVERIFY(id > 90);
        long highest = 0;
        QVERIFY(DBTools::getMaxIdByAllTables(gDB, highest, QStringLiteral("public")));
        QCOMPARE(highest, 90L);
        QVERIFY(!DBTools::getMaxIdByAllTables(gDB, highest, QStringLiteral("public; drop table link")));
    }

    void nonServerConnectionsNeedNoSequences()
    {
        QSqlDatabase file;
        QVERIFY(DBTools::initSequence(file, QString()));
        long highest = 5;
        QVERIFY(DBTools::getMaxIdByAllTables(file, highest, QString()));
        QCOMPARE(highest, 0L);
    }
};

QUOREL_TEST_MAIN(TestDBToolsIdsServer)
#include "tst_DBToolsIdsServer.moc"
