#include "tests/common/QuorelTest.h"
#include "tst_DBToolsZonespedFixture.h"

#include "VELK_DB/records/config/LayerDbInfo.h"
#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_DB/records/zones/AccidentZoneVariableParam.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_DB/records/zones/LimitedZone.h"
#include "VELK_DB/records/zones/LimitedZoneWithLane.h"
#include "VELK_DB/records/zones/PassagewayLanePoint.h"
#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/ReduceSpeedInterval.h"
#include "VELK_DB/records/zones/ReduceSpeedVehiType.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"

#include <memory>

using ZonespedTest::ZonespedFile;

namespace {

constexpr long kNet = 0;

ReduceSpeedVehiType* speedOf(int id, int area, int interval, int code, double avg, double sd)
{
    auto* type = new ReduceSpeedVehiType();
    type->reduceSpeedVehiTypeId = id;
    type->reduceSpeedAreaID = area;
    type->reduceSpeedIntervalId = interval;
    type->vehicleTypeCode = code;
    type->avgSpeed = avg;
    type->speedSD = sd;
    return type;
}

ReduceSpeedInterval* intervalOf(int id, int area, int start, int end)
{
    auto* interval = new ReduceSpeedInterval();
    interval->intervalID = id;
    interval->reduceSpeedAreaID = area;
    interval->startTime = start;
    interval->endTime = end;
    return interval;
}

// Area 1 with two intervals of two vehicle-type speeds each.
void fillArea(ReduceSpeedArea& area, const QString& name)
{
    area.reduceSpeedAreaID = 1;
    area.name = name;
    area.location = 12.5;
    area.areaLength = 30.25;
    area.roadID = 8;
    area.laneNumber = 2;
    area.toLaneNumber = 3;
    ReduceSpeedInterval* first = intervalOf(10, 1, 0, 600);
    first->vehiTypes = {speedOf(100, 1, 10, 1, 30.0, 2.5), speedOf(101, 1, 10, 4, 20.0, 1.5)};
    ReduceSpeedInterval* second = intervalOf(11, 1, 600, 3600);
    second->vehiTypes = {speedOf(102, 1, 11, 2, 40.0, 3.0), speedOf(103, 1, 11, 3, 15.5, 0.5)};
    area.intervals = {first, second};
}

} // namespace

class TestDBToolsZones : public QObject
{
    Q_OBJECT

private slots:
    void reduceSpeedAreaRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("typical") << QStringLiteral("RSA1");
        QTest::newRow("Chinese name") << QStringLiteral("学校门前减速区");
    }

    void reduceSpeedAreaRoundTrip()
    {
        QFETCH(QString, name);
        ZONESPED_FILE(file, 5);
        ReduceSpeedArea area;
        fillArea(area, name);
        QVERIFY(DBTools::insertReduceSpeedArea(file.db, kNet, &area, false));
        QList<long> ids;
        QVERIFY(DBTools::selectReduceSpeedAreaIds(file.db, kNet, ids));
        QCOMPARE(ids, QList<long>{1});

        std::unique_ptr<ReduceSpeedArea> read(DBTools::selectReduceSpeedArea(file.db, kNet, 1));
        QVERIFY(read);
        QCOMPARE(read->name, name);
        QCOMPARE(read->location, 12.5);
        QCOMPARE(read->areaLength, 30.25);
        QCOMPARE(read->roadID, 8);
        QCOMPARE(read->laneNumber, 2);
        QCOMPARE(read->toLaneNumber, 3);
        QCOMPARE(read->intervals.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const ReduceSpeedInterval* expected = area.intervals.at(i);
            const ReduceSpeedInterval* got = read->intervals.at(i);
            QCOMPARE(got->intervalID, expected->intervalID);
            QCOMPARE(got->reduceSpeedAreaID, 1);
            QCOMPARE(got->startTime, expected->startTime);
            QCOMPARE(got->endTime, expected->endTime);
            QCOMPARE(got->vehiTypes.size(), 2);
            for (int j = 0; j < 2; ++j) {
                const ReduceSpeedVehiType* e = expected->vehiTypes.at(j);
                const ReduceSpeedVehiType* g = got->vehiTypes.at(j);
                QCOMPARE(g->reduceSpeedVehiTypeId, e->reduceSpeedVehiTypeId);
                QCOMPARE(g->vehicleTypeCode, e->vehicleTypeCode);
                QCOMPARE(g->reduceSpeedAreaID, 1);
                QCOMPARE(g->reduceSpeedIntervalId, expected->intervalID);
                QCOMPARE(g->avgSpeed, e->avgSpeed);
                QCOMPARE(g->speedSD, e->speedSD);
            }
        }
    }

    // Interval and speed rows that already exist are replaced; a repeated
    // area row fails and is recorded, its children are still written; a speed
    // row of interval 0 belongs to no interval and is not read.
    void reduceSpeedAreaRewrite()
    {
        ZONESPED_FILE(file, 5);
        ReduceSpeedArea area;
        fillArea(area, QStringLiteral("a"));
        QVERIFY(DBTools::insertReduceSpeedArea(file.db, kNet, &area, true));
        QVERIFY(file.exec(QStringLiteral("delete from ReduceSpeedArea")));
        area.intervals.first()->endTime = 900;
        QVERIFY(DBTools::insertReduceSpeedArea(file.db, kNet, &area, true));
        QCOMPARE(file.count(QStringLiteral("ReduceSpeedInterval")), 2);
        QCOMPARE(file.value(QStringLiteral("select endTime from ReduceSpeedInterval where intervalID = 10")).toInt(), 900);
        QVERIFY(DBTools::mlCallDbResult.isEmpty());

        area.intervals.first()->endTime = 1000;
        QVERIFY(!DBTools::insertReduceSpeedArea(file.db, kNet, &area, false));
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);
        QCOMPARE(file.value(QStringLiteral("select endTime from ReduceSpeedInterval where intervalID = 10")).toInt(), 1000);

        QVERIFY(file.exec(QStringLiteral("insert into ReduceSpeedVehiType values(200, 5, 1, 10.0, 1.0, 0)")));
        std::unique_ptr<ReduceSpeedArea> read(DBTools::selectReduceSpeedArea(file.db, kNet, 1));
        QVERIFY(read);
        int speeds = 0;
        for (const ReduceSpeedInterval* interval : qAsConst(read->intervals))
            speeds += interval->vehiTypes.size();
        QCOMPARE(speeds, 4);
    }

    void accidentZoneIntervalLanes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("lanes");
        QTest::newRow("lanes 1 and 3") << QStringLiteral("[1,3]") << QList<int>{1, 3};
        QTest::newRow("empty array") << QStringLiteral("[]") << QList<int>{};
        QTest::newRow("empty text") << QString(QLatin1String("")) << QList<int>{};
        QTest::newRow("malformed") << QStringLiteral("[1,") << QList<int>{};
    }

    void accidentZoneIntervalLanes()
    {
        QFETCH(QString, stored);
        QFETCH(QList<int>, lanes);
        ZONESPED_FILE(file, 5);
        QVERIFY(file.exec(QStringLiteral("insert into AccidentZone values(4, '事故区', 10.5, 20.25, 7, 'link', 600, "
                                         "30, 12.5, 40.5)")));
        QSqlQuery insert(file.db);
        insert.prepare(QStringLiteral("insert into AccidentZoneInterval values(1, 4, 0, 60, 5.5, 6.5, 7.25, 8.25, :lanes)"));
        insert.bindValue(QStringLiteral(":lanes"), stored);
        QVERIFY(insert.exec());
        std::unique_ptr<AccidentZone> zone(DBTools::selectAccidentZone(file.db, kNet, 4));
        QVERIFY(zone);
        QCOMPARE(zone->intervals.size(), 1);
        QCOMPARE(zone->intervals.first()->param->laneNumbers, lanes);
    }

    // Every column of the zone and its children; intervals by start time,
    // lanes by lane number.
    void accidentZoneFields()
    {
        ZONESPED_FILE(file, 5);
        QVERIFY(file.exec(QStringLiteral("insert into AccidentZone values(4, '事故区', 10.5, 20.25, 7, 'connector', "
                                         "600, 30, 12.5, 40.5)")));
        QVERIFY(file.exec(QStringLiteral("insert into AccidentZoneWithLane values(4, 3, 1), (4, 1, 2), (5, 1, 1)")));
        QVERIFY(file.exec(QStringLiteral("insert into AccidentZoneInterval values"
                                         "(2, 4, 300, 600, 1.5, 2.5, 3.25, 4.25, '[2]'),"
                                         "(1, 4, 0, 300, 5.5, 6.5, 7.25, 8.25, '[1,3]')")));
        std::unique_ptr<AccidentZone> zone(DBTools::selectAccidentZone(file.db, kNet, 4));
        QVERIFY(zone);
        QCOMPARE(zone->accidentZoneId, 4);
        QCOMPARE(zone->name, QStringLiteral("事故区"));
        QCOMPARE(zone->location, 10.5f);
        QCOMPARE(zone->zoneLength, 20.25f);
        QCOMPARE(zone->roadId, 7);
        QCOMPARE(zone->roadType, QStringLiteral("connector"));
        QCOMPARE(zone->mDuration, 600);
        QCOMPARE(zone->startTime, 30);
        QCOMPARE(zone->limitedSpeed, 12.5);
        QCOMPARE(zone->controlLength, 40.5);
        QCOMPARE(zone->lanes.size(), 2);
        QCOMPARE(zone->lanes.at(0)->laneNumber, 1);
        QCOMPARE(zone->lanes.at(0)->toLaneNumber, 2);
        QCOMPARE(zone->lanes.at(1)->laneNumber, 3);
        QCOMPARE(zone->lanes.at(1)->accidentZoneId, 4);
        QCOMPARE(zone->intervals.size(), 2);
        const AccidentZoneInterval* first = zone->intervals.at(0);
        QCOMPARE(first->intervalID, 1);
        QCOMPARE(first->accidentZoneID, 4);
        QCOMPARE(first->mStartTime, 0);
        QCOMPARE(first->mEndTime, 300);
        QCOMPARE(first->param->zoneLength, 5.5f);
        QCOMPARE(first->param->location, 6.5f);
        QCOMPARE(first->param->limitedSpeed, 7.25);
        QCOMPARE(first->param->controlLength, 8.25);
        QCOMPARE(first->param->laneNumbers, (QList<int>{1, 3}));
        QVERIFY(first->applied);
        QCOMPARE(zone->intervals.at(1)->intervalID, 2);
    }

    void roadWorkZoneFields()
    {
        ZONESPED_FILE(file, 5);
        QVERIFY(file.exec(QStringLiteral(
            "insert into RoadWorkZone values(3, '施工区', 100.5, 200.25, 11.5, 9, NULL, 'link', 1, 10.5, 20.5, 30.5, "
            "40.5, 50.5, 1, 0, 1, 0, 1, 1800, 60, '开始', '合流', '限速', '行驶', '围挡', '结束', '解除', "
            "1700000000123, 2)")));
        QVERIFY(file.exec(QStringLiteral("insert into RoadWorkZoneWithLane values(3, 2, -1), (3, 1, -1)")));
        std::unique_ptr<RoadWorkZone> zone(DBTools::selectRoadWorkZone(file.db, kNet, 3));
        QVERIFY(zone);
        QCOMPARE(zone->roadWorkZoneId, 3);
        QCOMPARE(zone->name, QStringLiteral("施工区"));
        QCOMPARE(zone->location, 100.5);
        QCOMPARE(zone->zoneLength, 200.25);
        QCOMPARE(zone->limitSpeed, 11.5);
        QCOMPARE(zone->roadID, 9);
        QVERIFY(zone->roadName.isEmpty());
        QCOMPARE(zone->roadType, QStringLiteral("link"));
        QVERIFY(zone->borrowed);
        QCOMPARE(zone->upCautionLength, 10.5);
        QCOMPARE(zone->upTransitionLength, 20.5);
        QCOMPARE(zone->upBufferLength, 30.5);
        QCOMPARE(zone->downTransitionLength, 40.5);
        QCOMPARE(zone->downTerminationLength, 50.5);
        QVERIFY(zone->dispUpCautionLogo);
        QVERIFY(!zone->dispUpTransitionLogo);
        QVERIFY(zone->dispBufferLogo);
        QVERIFY(!zone->dispDownTransitionLogo);
        QVERIFY(zone->dispTerminationLogo);
        QCOMPARE(zone->duration, 1800);
        QCOMPARE(zone->startTime, 60);
        QCOMPARE(zone->roadWorkZoneStartName, QStringLiteral("开始"));
        QCOMPARE(zone->confluenceName, QStringLiteral("合流"));
        QCOMPARE(zone->limitedSpeedName, QStringLiteral("限速"));
        QCOMPARE(zone->driveName, QStringLiteral("行驶"));
        QCOMPARE(zone->fenceName, QStringLiteral("围挡"));
        QCOMPARE(zone->roadWorkZoneEndName, QStringLiteral("结束"));
        QCOMPARE(zone->removeLimitedSpeedName, QStringLiteral("解除"));
        QCOMPARE(zone->createCPUTime, Q_INT64_C(1700000000123));
        QCOMPARE(zone->workZoneSceneType, 2);
        QCOMPARE(zone->lanes.size(), 2);
        QCOMPARE(zone->lanes.at(0)->laneNumber, 1);
        QCOMPARE(zone->lanes.at(1)->laneNumber, 2);
        QCOMPARE(zone->lanes.at(1)->roadWorkZoneId, 3);
        QCOMPARE(zone->lanes.at(1)->toLaneNumber, -1);
    }

    void limitedZoneAndReconstruction()
    {
        ZONESPED_FILE(file, 5);
        QVERIFY(file.exec(QStringLiteral("insert into LimitedZone values(6, '借道区', 5.5, 60.5, 8.25, 12, 'connector')")));
        QVERIFY(file.exec(QStringLiteral("insert into LimitedZoneWithLane values(6, 2, 3), (6, 1, 2)")));
        QVERIFY(file.exec(QStringLiteral("insert into Reconstruction values(2, 3, 6, 45.5, 100.125, 60.5, 0.15, 0.02, "
                                         "1.5, 3.5, 2.5, 80.75, 100, 3700, 2)")));
        QVERIFY(file.exec(QStringLiteral("insert into PassagewayLanePoint values(21, 2, 7, 1, 1.5, 2.5, 3.5, 2),"
                                         "(20, 2, 7, 0, 4.5, 5.5, 6.5, 1), (22, 9, 7, 0, 0, 0, 0, 0)")));

        std::unique_ptr<LimitedZone> zone(DBTools::selectLimitedZone(file.db, kNet, 6));
        QVERIFY(zone);
        QCOMPARE(zone->limitedZoneId, 6);
        QCOMPARE(zone->name, QStringLiteral("借道区"));
        QCOMPARE(zone->location, 5.5);
        QCOMPARE(zone->zoneLength, 60.5);
        QCOMPARE(zone->limitSpeed, 8.25);
        QCOMPARE(zone->roadId, 12);
        QCOMPARE(zone->roadType, QStringLiteral("connector"));
        QCOMPARE(zone->lanes.size(), 2);
        QCOMPARE(zone->lanes.at(0)->laneNumber, 1);
        QCOMPARE(zone->lanes.at(0)->toLaneNumber, 2);
        QCOMPARE(zone->lanes.at(0)->limitedZoneId, 6);

        std::unique_ptr<Reconstruction> rec(DBTools::selectReconstruction(file.db, kNet, 2));
        QVERIFY(rec);
        QCOMPARE(rec->reconstructionId, 2);
        QCOMPARE(rec->roadWorkZoneId, 3);
        QCOMPARE(rec->limitedZoneId, 6);
        QCOMPARE(rec->passagewayLength, 45.5);
        QCOMPARE(rec->R, 100.125);
        QCOMPARE(rec->V, 60.5);
        QCOMPARE(rec->phih, 0.15);
        QCOMPARE(rec->ih, 0.02);
        QCOMPARE(rec->Da, 1.5);
        QCOMPARE(rec->Dn, 3.5);
        QCOMPARE(rec->Dc, 2.5);
        QCOMPARE(rec->length, 80.75);
        QCOMPARE(rec->startDateTime, 100);
        QCOMPARE(rec->endDateTime, 3700);
        QCOMPARE(rec->borrowedNum, 2);
        QCOMPARE(rec->passagewayLanePoints.size(), 2);
        const PassagewayLanePoint* first = rec->passagewayLanePoints.at(0);
        QCOMPARE(first->passagewayLanePointId, 20);
        QCOMPARE(first->reconstructionId, 2);
        QCOMPARE(first->laneId, 7);
        QCOMPARE(first->status, 0);
        QCOMPARE(first->x, 4.5);
        QCOMPARE(first->y, 5.5);
        QCOMPARE(first->z, 6.5);
        QCOMPARE(first->number, 1);
        QCOMPARE(rec->passagewayLanePoints.at(1)->number, 2);
    }

    void zoneIdsAndMissingRows()
    {
        ZONESPED_FILE(file, 5);
        QVERIFY(file.exec(QStringLiteral("insert into AccidentZone values(9, 'a', 1, 1, 1, 'link', 0, 0, 1, 1),"
                                         "(4, 'b', 1, 1, 1, 'link', 0, 0, 1, 1)")));
        QList<long> ids{1};
        QVERIFY(DBTools::selectAccidentZoneIds(file.db, kNet, ids));
        QCOMPARE(ids, (QList<long>{1, 4, 9}));
        ids.clear();
        QVERIFY(DBTools::selectRoadWorkZoneIds(file.db, kNet, ids));
        QVERIFY(DBTools::selectLimitedZoneIds(file.db, kNet, ids));
        QVERIFY(DBTools::selectReconstructionIds(file.db, kNet, ids));
        QVERIFY(ids.isEmpty());

        QVERIFY(!std::unique_ptr<AccidentZone>(DBTools::selectAccidentZone(file.db, kNet, 1)));
        QVERIFY(!std::unique_ptr<RoadWorkZone>(DBTools::selectRoadWorkZone(file.db, kNet, 1)));
        QVERIFY(!std::unique_ptr<LimitedZone>(DBTools::selectLimitedZone(file.db, kNet, 1)));
        QVERIFY(!std::unique_ptr<Reconstruction>(DBTools::selectReconstruction(file.db, kNet, 1)));
        QVERIFY(!std::unique_ptr<ReduceSpeedArea>(DBTools::selectReduceSpeedArea(file.db, kNet, 1)));
        QVERIFY(!std::unique_ptr<LayerDbInfo>(DBTools::selectLayerConfigInfo(file.db, kNet, 77)));
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
    }

    // A file without the zone or layer tables loads with no such objects and no error.
    void missingTablesGiveNoIds()
    {
        ZONESPED_FILE(file, 5);
        for (const char* table : {"AccidentZone", "RoadWorkZone", "LimitedZone", "Reconstruction", "LayerInfo"})
            QVERIFY(file.exec(QStringLiteral("drop table %1").arg(QLatin1String(table))));
        QList<long> ids{3};
        QVERIFY(DBTools::selectAccidentZoneIds(file.db, kNet, ids));
        QVERIFY(DBTools::selectRoadWorkZoneIds(file.db, kNet, ids));
        QVERIFY(DBTools::selectLimitedZoneIds(file.db, kNet, ids));
        QVERIFY(DBTools::selectReconstructionIds(file.db, kNet, ids));
        QVERIFY(DBTools::selectLayerConfigInfoIds(file.db, kNet, ids));
        QCOMPARE(ids, QList<long>{3});
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
    }

    void layersRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("locked");
        QTest::newRow("visible, unlocked") << QStringLiteral("L2") << 3.5 << true << false;
        QTest::newRow("hidden, locked, Chinese name") << QStringLiteral("地下一层") << -6.25 << false << true;
    }

    // Layers come back in insertion order, after the template's layer 1.
    void layersRoundTrip()
    {
        QFETCH(QString, name);
        QFETCH(double, height);
        QFETCH(bool, visible);
        QFETCH(bool, locked);
        ZONESPED_FILE(file, 5);
        LayerDbInfo info;
        info.id = 9;
        info.name = name;
        info.height = height;
        info.visible = visible;
        info.locked = locked;
        QVERIFY(DBTools::insertLayerInfo(file.db, kNet, info, true));
        info.id = 5;
        QVERIFY(DBTools::insertLayerInfo(file.db, kNet, info, false));
        QList<long> ids;
        QVERIFY(DBTools::selectLayerConfigInfoIds(file.db, kNet, ids));
        QCOMPARE(ids, (QList<long>{1, 9, 5}));

        std::unique_ptr<LayerDbInfo> read(DBTools::selectLayerConfigInfo(file.db, kNet, 9));
        QVERIFY(read);
        QCOMPARE(read->id, 9L);
        QCOMPARE(read->name, name);
        QCOMPARE(read->height, height);
        QCOMPARE(read->visible, visible);
        QCOMPARE(read->locked, locked);

        std::unique_ptr<LayerDbInfo> basic(DBTools::selectLayerConfigInfo(file.db, kNet, 1));
        QVERIFY(basic);
        QCOMPARE(basic->name, QStringLiteral("基础1"));
        QVERIFY(basic->visible);
        QVERIFY(!basic->locked);

        QVERIFY(!DBTools::insertLayerInfo(file.db, kNet, info, false));
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);
    }
};

QUOREL_TEST_MAIN(TestDBToolsZones)
#include "tst_DBToolsZones.moc"
