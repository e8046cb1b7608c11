#include "tests/common/QuorelTest.h"
#include "tst_RoadFixtures.h"

#include "VELK_DB/storage_v6/DBTools_V6.h"

using namespace RoadTest;

namespace {

const QStringList kSingleTables = {
    QStringLiteral("create table IDGenerater (TableName varchar(32) not null, ID bigint not null)"),
    QStringLiteral("create table Link (linkID bigint primary key)"),
};
const QStringList kMultiTables = {
    QStringLiteral("create table IDGenerater (NetId bigint not null, TableName varchar(64) not null,"
                   " ID bigint not null, primary key (NetId, TableName))"),
    QStringLiteral("create table Link (NetId bigint not null, linkID bigint not null, primary key (NetId, linkID))"),
};

class GNetId
{
public:
    explicit GNetId(long id) : mOld(gNet.netId) { gNet.netId = id; }
    ~GNetId() { gNet.netId = mOld; }

private:
    long mOld;
};

} // namespace

class TestDBToolsRoad : public QObject
{
    Q_OBJECT

private slots:
    // These cases draw one id at a time; blocks are tested with the generator.
    void initTestCase() { DBTools::setCachedId(false); }
    void cleanupTestCase() { DBTools::setCachedId(true); }

    // A name outside the network file's tables gives -1 and builds no statement at all.
    void tableNameOutsideTheFile_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("version");
        QTest::newRow("injection attempt") << QStringLiteral("Link; drop table Link") << 2;
        QTest::newRow("unknown table") << QStringLiteral("NoSuchTable") << 2;
        QTest::newRow("case differs") << QStringLiteral("link") << 2;
        QTest::newRow("multi-network") << QStringLiteral("NoSuchTable") << 6;
    }

    void tableNameOutsideTheFile()
    {
        QFETCH(QString, table);
        QFETCH(int, version);
        TempNetworkFile file(version);
        const int failuresBefore = DBTools::mlCallDbResult.size();
        long id = 77;
        QVERIFY(!DBTools::getIDByTableName(gDB, table, id));
        QCOMPARE(id, -1L);
        QCOMPARE(DBTools::mlCallDbResult.size(), failuresBefore);
        id = 77;
        QVERIFY(!DBTools_V6::getIDByTableName(gDB, 1, table, id));
        QCOMPARE(id, -1L);
        QCOMPARE(DBTools::mlCallDbResult.size(), failuresBefore);
    }

    void failedStatementIsRecorded()
    {
        TempNetworkFile file;   // no IDGenerater table
        const int failuresBefore = DBTools::mlCallDbResult.size();
        long id = 5;
        QVERIFY(!DBTools::getIDByTableName(gDB, QStringLiteral("Link"), id));
        QCOMPARE(id, 5L);
        QCOMPARE(DBTools::mlCallDbResult.size(), failuresBefore + 1);
        QVERIFY(!DBTools::mlCallDbResult.last().errorText.isEmpty());
    }

    void singleNetworkIds_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<long>("first");
        QTest::addColumn<long>("second");
        QTest::newRow("stored 10, table up to 12")
            << QStringList{QStringLiteral("insert into IDGenerater values ('Link', 10)"),
                           QStringLiteral("insert into Link values (12)")}
            << 13L << 14L;
        QTest::newRow("stored above the table")
            << QStringList{QStringLiteral("insert into IDGenerater values ('Link', 40)"),
                           QStringLiteral("insert into Link values (12)")}
            << 41L << 42L;
        QTest::newRow("no generator row") << QStringList() << 1L << 2L;
    }

    void singleNetworkIds()
    {
        QFETCH(QStringList, rows);
        QFETCH(long, first);
        QFETCH(long, second);
        TempNetworkFile file;
        QVERIFY(file.exec(kSingleTables + rows));
        long id = 0;
        QVERIFY(DBTools::getIDByTableName(gDB, QStringLiteral("Link"), id));
        QCOMPARE(id, first);
        QVERIFY(DBTools::getIDByTableName(gDB, QStringLiteral("Link"), id));
        QCOMPARE(id, second);
        QCOMPARE(file.scalar(QStringLiteral("select ID from IDGenerater where TableName = 'Link'")).toLongLong(),
                 qlonglong(second));
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from IDGenerater")).toInt(), 1);
    }

    void laneConnectorIdsFromCounter()
    {
        TempNetworkFile file;
        const long before = LaneConnector::generId;
        long id = 0;
        QVERIFY(DBTools::getIDByTableName(gDB, QStringLiteral("LaneConnector"), id));
        QCOMPARE(id, before + 1);
        QCOMPARE(LaneConnector::generId.load(), before + 1);
    }

    void otherDriverLeavesIdUnchanged()
    {
        TempNetworkFile file;
        DBTools::mDbDriver = QStringLiteral("QODBC");
        long id = 8;
        QVERIFY(DBTools::getIDByTableName(gDB, QStringLiteral("Link"), id));
        QCOMPARE(id, 8L);
    }

    // Each network of a multi-network file counts its own ids, a block of a
    // hundred at a time that starts after the highest id the network stores.
    void multiNetworkIdsPerNetwork()
    {
        TempNetworkFile file(6);
        QVERIFY(file.exec(kMultiTables + QStringList{
            QStringLiteral("insert into IDGenerater values (2, 'Link', 5)"),
            QStringLiteral("insert into Link values (2, 9)")}));
        long id = 0;
        {
            GNetId net(1);
            QVERIFY(DBTools::getIDByTableName(gDB, QStringLiteral("Link"), id));
            QCOMPARE(id, 1L);
        }
        {
            GNetId net(2);
            QVERIFY(DBTools::getIDByTableName(gDB, QStringLiteral("Link"), id));
            QCOMPARE(id, 10L);
        }
        QVERIFY(DBTools_V6::getIDByTableName(gDB, 1, QStringLiteral("Link"), id));
        QCOMPARE(id, 2L);
        const long before = LaneConnector::generId;
        QVERIFY(DBTools_V6::getIDByTableName(gDB, 1, QStringLiteral("LaneConnector"), id));
        QCOMPARE(id, 1L);
        QCOMPARE(LaneConnector::generId.load(), before);
        QCOMPARE(file.scalar(QStringLiteral("select ID from IDGenerater where NetId = 2 and TableName = 'Link'")).toInt(), 109);
    }

    void backgroundMapOfNetwork()
    {
        {
            TempNetworkFile file;
            QVERIFY(file.exec({QStringLiteral("create table Configuration (backgroundMap blob)")}));
            QVERIFY(DBTools::selectBackgroundMap(gDB, 0).isEmpty());
            QVERIFY(file.exec({QStringLiteral("insert into Configuration values (x'00FF10')")}));
            QCOMPARE(DBTools::selectBackgroundMap(gDB, 5), QByteArray::fromHex("00FF10"));
        }
        TempNetworkFile file(6);
        QVERIFY(file.exec({QStringLiteral("create table Configuration (NetId bigint, backgroundMap blob)"),
                           QStringLiteral("insert into Configuration values (1, x'01')"),
                           QStringLiteral("insert into Configuration values (2, x'0202')")}));
        QCOMPARE(DBTools::selectBackgroundMap(gDB, 2), QByteArray::fromHex("0202"));
        QCOMPARE(DBTools::selectBackgroundMap(gDB, 1), QByteArray::fromHex("01"));
        QVERIFY(DBTools::selectBackgroundMap(gDB, 3).isEmpty());
    }
};

QUOREL_TEST_MAIN(TestDBToolsRoad)
#include "tst_DBToolsRoad.moc"
