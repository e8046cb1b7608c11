// The zone items write themselves into network files: single-network files
// (the empty template's zone tables, schema version 3) and multi-network
// files (schema version 6, rows carrying NetId), judged by the file written to.

#include "tst_zones_fixture.h"

#include "VELK_DB/records/zones/PassagewayLanePoint.h"
#include "VELK_DB/records/zones/Reconstruction.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <algorithm>

using namespace ZonesFixture;

namespace {

const QStringList kZoneTables{"AccidentZone",   "AccidentZoneInterval", "AccidentZoneWithLane",
                              "RoadWorkZone",   "RoadWorkZoneWithLane", "LimitedZone",
                              "LimitedZoneWithLane", "Reconstruction", "PassagewayLanePoint"};

// The zone tables as an empty network template creates them: single-network
// files (schema version 3) or multi-network files (schema version 6).
QStringList templateTables(int version)
{
    const QStringList files = version >= 6 ? QStringList{"v6/zones.sql", "v6/latest.sql"}
                                           : QStringList{"zonesped.sql"};
    QStringList statements;
    for (const QString& name : files) {
        QFile file(QFINDTESTDATA(QStringLiteral("../../VELK_DB/storage/templates/") + name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const QString& line) { return line.trimmed().startsWith(QLatin1String("--")); }),
                    lines.end());
        for (const QString& part : lines.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
            for (const QString& table : kZoneTables) {
                if (part.trimmed().startsWith(QStringLiteral("CREATE TABLE %1 (").arg(table)))
                    statements.append(part);
            }
        }
    }
    return statements;
}

// A temporary network file of one schema version with the zone tables.
class NetworkFile
{
public:
    NetworkFile(int version, const QStringList& skippedTables = {})
        : mName(QStringLiteral("zone-storage-%1").arg(version))
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
        db.setDatabaseName(mDir.filePath(QStringLiteral("net.velk")));
        db.open();
        QSqlQuery query(db);
        query.exec(QStringLiteral("CREATE TABLE DbVersion (versionId Bigint NOT NULL, appVersion Varchar(32),"
                                  " updateContent Varchar(1024), updateSql Text, updateDate Varchar(8))"));
        query.exec(QStringLiteral("INSERT INTO DbVersion VALUES (%1, 'test', '', '', '20260101')").arg(version));
        for (const QString& statement : templateTables(version)) {
            if (std::none_of(skippedTables.cbegin(), skippedTables.cend(), [&statement](const QString& table) {
                    return statement.contains(QStringLiteral("CREATE TABLE %1 (").arg(table));
                }))
                tablesMade += query.exec(statement) ? 1 : 0;
        }
    }
    ~NetworkFile()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(mName);
    }
    // The rows of a table, each as a record, ordered by the given columns.
    QList<QSqlRecord> rows(const QString& table, const QString& order) const
    {
        QSqlQuery query(db);
        query.exec(QStringLiteral("select * from %1 order by %2").arg(table, order));
        QList<QSqlRecord> result;
        while (query.next())
            result.append(query.record());
        return result;
    }

    QSqlDatabase db;
    int tablesMade = 0;

private:
    QTemporaryDir mDir;
    QString mName;
};

// The open network's id for one test.
struct NetworkId {
    long old = gNet.netId;
    explicit NetworkId(long id) { gNet.netId = id; }
    ~NetworkId() { gNet.netId = old; }
};

} // namespace

class TestZoneStorage : public QObject
{
    Q_OBJECT

private slots:
    void templateHasZoneTables_data();
    void templateHasZoneTables();
    void accidentZone_data();
    void accidentZone();
    void limitedZone_data();
    void limitedZone();
    void roadWorkZone_data();
    void roadWorkZone();
    void reconstruction_data();
    void reconstruction();
    void notWritten_data();
    void notWritten();
    void failedRows_data();
    void failedRows();
};

void TestZoneStorage::templateHasZoneTables_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("single network") << 3;
    QTest::newRow("multi-network") << 6;
}

void TestZoneStorage::templateHasZoneTables()
{
    QFETCH(int, version);
    QCOMPARE(templateTables(version).size(), kZoneTables.size());
}

void TestZoneStorage::accidentZone_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("single-network file") << 3;
    QTest::newRow("multi-network file") << 6;
}

void TestZoneStorage::accidentZone()
{
    QFETCH(int, version);
    NetworkFile file(version);
    NetworkId net(7);
    ZoneScene scene;
    AccidentZone* record = accidentRecord(12, 3, 10.5, 20.25, {0, 1});
    record->name.clear();
    record->startTime = 30;
    record->mDuration = 600;
    record->limitedSpeed = 4.5;
    record->controlLength = 55.5;
    auto* interval = new AccidentZoneInterval;
    interval->intervalID = 31;
    interval->accidentZoneID = 12;
    interval->mStartTime = 30;
    interval->mEndTime = 630;
    interval->param->zoneLength = 20.25f;
    interval->param->location = 10.5f;
    interval->param->limitedSpeed = 4.5;
    interval->param->controlLength = 55.5;
    interval->param->laneNumbers = {0, 1};
    record->intervals.append(interval);
    auto* zone = scene.add(new GAccidentZone(record));

    QVERIFY(zone->insertRecord(file.db));
    const QList<QSqlRecord> zones = file.rows("AccidentZone", "accidentZoneId");
    QCOMPARE(zones.size(), 1);
    const QSqlRecord& row = zones.first();
    // An empty name is written as the id.
    QCOMPARE(row.value("name").toString(), QStringLiteral("12"));
    QCOMPARE(row.value("location").toDouble(), 10.5);
    QCOMPARE(row.value("zoneLength").toDouble(), 20.25);
    QCOMPARE(row.value("roadId").toInt(), 3);
    QCOMPARE(row.value("roadType").toString(), QStringLiteral("link"));
    QCOMPARE(row.value("duration").toInt(), 600);
    QCOMPARE(row.value("startTime").toInt(), 30);
    QCOMPARE(row.value("limitedSpeed").toDouble(), 4.5);
    QCOMPARE(row.value("controlLength").toDouble(), 55.5);
    QCOMPARE(row.contains("NetId"), version >= 6);
    if (version >= 6)
        QCOMPARE(row.value("NetId").toInt(), 7);
    const QList<QSqlRecord> lanes = file.rows("AccidentZoneWithLane", "laneNumber");
    QCOMPARE(lanes.size(), 2);
    QCOMPARE(lanes.at(1).value("laneNumber").toInt(), 1);
    QCOMPARE(lanes.at(1).value("toLaneNumber").toInt(), -1);
    const QList<QSqlRecord> intervals = file.rows("AccidentZoneInterval", "intervalID");
    QCOMPARE(intervals.size(), 1);
    QCOMPARE(intervals.first().value("lAccidentZoneWithLaneNumber").toString(), QStringLiteral("[0,1]"));
    QCOMPARE(intervals.first().value("endTime").toInt(), 630);
    if (version >= 6)
        QCOMPARE(intervals.first().value("NetId").toInt(), 7);
}

void TestZoneStorage::limitedZone_data()
{
    accidentZone_data();
}

void TestZoneStorage::limitedZone()
{
    QFETCH(int, version);
    NetworkFile file(version);
    NetworkId net(7);
    ZoneScene scene;
    LimitedZone* record = limitedRecord(21, 4, 12.125, 30.5, {1, 2});
    auto* zone = scene.add(new GLimitedZone(record));

    QVERIFY(zone->insertRecord(file.db));
    const QList<QSqlRecord> zones = file.rows("LimitedZone", "limitedZoneId");
    QCOMPARE(zones.size(), 1);
    QCOMPARE(zones.first().value("name").toString(), QStringLiteral("L21"));
    QCOMPARE(zones.first().value("location").toDouble(), 12.125);
    QCOMPARE(zones.first().value("limitSpeed").toDouble(), 10.0);
    QCOMPARE(zones.first().value("roadType").toString(), QStringLiteral("link"));
    QCOMPARE(zones.first().contains("NetId"), version >= 6);
    const QList<QSqlRecord> lanes = file.rows("LimitedZoneWithLane", "laneNumber");
    QCOMPARE(lanes.size(), 2);
    QCOMPARE(lanes.first().value("laneNumber").toInt(), 1);
    if (version >= 6)
        QCOMPARE(lanes.first().value("NetId").toInt(), 7);
}

void TestZoneStorage::roadWorkZone_data()
{
    accidentZone_data();
}

void TestZoneStorage::roadWorkZone()
{
    QFETCH(int, version);
    NetworkFile file(version);
    NetworkId net(7);
    ZoneScene scene;
    RoadWorkZone* record = roadWorkRecord(41, 5, 50.0, 25.0, {0});
    record->name.clear();
    record->roadName = QStringLiteral("Main street");
    record->borrowed = true;
    record->upBufferLength = 12.5;
    record->dispBufferLogo = true;
    record->driveName = QStringLiteral("rightDrive_2");
    record->createCPUTime = 1234567890123LL;
    record->workZoneSceneType = 2;
    auto* zone = scene.add(new GRoadWorkZone(record, false));

    QVERIFY(zone->insertRecord(file.db));
    const QList<QSqlRecord> zones = file.rows("RoadWorkZone", "roadWorkZoneId");
    QCOMPARE(zones.size(), 1);
    const QSqlRecord& row = zones.first();
    QCOMPARE(row.value("name").toString(), QStringLiteral("41"));
    // The road's name column holds the road's id.
    QCOMPARE(row.value("roadName").toString(), QStringLiteral("5"));
    QCOMPARE(row.value("borrowed").toInt(), 1);
    QCOMPARE(row.value("upBufferLength").toDouble(), 12.5);
    QCOMPARE(row.value("dispBufferLogo").toInt(), 1);
    QCOMPARE(row.value("driveName").toString(), QStringLiteral("rightDrive_2"));
    QCOMPARE(row.value("createCPUTime").toLongLong(), 1234567890123LL);
    QCOMPARE(row.value("workZoneSceneType").toInt(), 2);
    QCOMPARE(row.value("duration").toInt(), 3600);
    if (version >= 6)
        QCOMPARE(row.value("netId").toInt(), 7);
    const QList<QSqlRecord> lanes = file.rows("RoadWorkZoneWithLane", "laneNumber");
    QCOMPARE(lanes.size(), 1);
    QCOMPARE(lanes.first().value("roadWorkZoneId").toInt(), 41);
}

void TestZoneStorage::reconstruction_data()
{
    accidentZone_data();
}

void TestZoneStorage::reconstruction()
{
    QFETCH(int, version);
    NetworkFile file(version);
    NetworkId net(7);
    ZoneScene scene;
    auto* record = new Reconstruction;
    record->reconstructionId = 51;
    record->roadWorkZoneId = 41;
    record->limitedZoneId = 21;
    record->passagewayLength = 60.5;
    record->R = 120.0;
    record->endDateTime = 1800;
    record->borrowedNum = 2;
    for (int i = 0; i < 3; ++i) {
        auto* point = new PassagewayLanePoint;
        point->passagewayLanePointId = 100 + i;
        point->reconstructionId = 51;
        point->laneId = 11;
        point->status = 1;
        point->x = i * 10.0;
        point->y = 2.5;
        point->z = 0.25;
        point->number = i;
        record->passagewayLanePoints.append(point);
    }
    auto* reconstruction = scene.add(new GReconstruction(record, true));

    QVERIFY(reconstruction->insertRecord(file.db));
    const QList<QSqlRecord> rows = file.rows("Reconstruction", "reconstructionId");
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value("passagewayLength").toDouble(), 60.5);
    QCOMPARE(rows.first().value("R").toDouble(), 120.0);
    QCOMPARE(rows.first().value("V").toDouble(), -1.0);
    QCOMPARE(rows.first().value("endDateTime").toInt(), 1800);
    QCOMPARE(rows.first().value("borrowedNum").toInt(), 2);
    const QList<QSqlRecord> points = file.rows("PassagewayLanePoint", "number");
    QCOMPARE(points.size(), 3);
    QCOMPARE(points.at(2).value("x").toDouble(), 20.0);
    QCOMPARE(points.at(2).value("z").toDouble(), 0.25);
    if (version >= 6)
        QCOMPARE(points.at(2).value("NetId").toInt(), 7);
}

void TestZoneStorage::notWritten_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("accident zone with id 0") << 0;
    QTest::newRow("limited zone with id 0") << 1;
    QTest::newRow("road work zone with id 0") << 2;
    QTest::newRow("reconstruction with id 0") << 3;
}

void TestZoneStorage::notWritten()
{
    QFETCH(int, kind);
    NetworkFile file(3);
    ZoneScene scene;
    CustomerGraphicsObject* item = nullptr;
    if (kind == 0)
        item = scene.add(new GAccidentZone(accidentRecord(0, 1, 1.0, 5.0, {0})));
    else if (kind == 1)
        item = scene.add(new GLimitedZone(limitedRecord(0, 1, 1.0, 5.0, {0})));
    else if (kind == 2)
        item = scene.add(new GRoadWorkZone(roadWorkRecord(0, 1, 1.0, 5.0, {0}), false));
    else
        item = scene.add(new GReconstruction(new Reconstruction, true));
    QVERIFY(!item->insertRecord(file.db));
    for (const QString& table : kZoneTables)
        QVERIFY2(file.rows(table, "1").isEmpty(), qPrintable(table));
}

void TestZoneStorage::failedRows_data()
{
    QTest::addColumn<QStringList>("missingTables");
    QTest::addColumn<QList<int>>("lanes");
    QTest::addColumn<int>("zoneRows");
    QTest::addColumn<int>("laneRows");

    QTest::newRow("no zone table: nothing written") << QStringList{"RoadWorkZone"} << QList<int>{0} << 0 << 0;
    QTest::newRow("no lane table: the zone row stays") << QStringList{"RoadWorkZoneWithLane"} << QList<int>{0} << 1
                                                       << 0;
    QTest::newRow("a failed lane row before a good one") << QStringList{} << QList<int>{0, 0, 1} << 1 << 2;
}

void TestZoneStorage::failedRows()
{
    QFETCH(QStringList, missingTables);
    QFETCH(QList<int>, lanes);
    QFETCH(int, zoneRows);
    QFETCH(int, laneRows);
    NetworkFile file(3, missingTables);
    ZoneScene scene;
    auto* zone = scene.add(new GRoadWorkZone(roadWorkRecord(41, 5, 50.0, 25.0, lanes), false));
    // Every failure is reported; rows already written stay.
    QVERIFY(!zone->insertRecord(file.db));
    if (!missingTables.contains("RoadWorkZone"))
        QCOMPARE(file.rows("RoadWorkZone", "1").size(), zoneRows);
    if (!missingTables.contains("RoadWorkZoneWithLane"))
        QCOMPARE(file.rows("RoadWorkZoneWithLane", "laneNumber").size(), laneRows);
}

QUOREL_TEST_MAIN(TestZoneStorage)
#include "tst_ZoneStorage.moc"
