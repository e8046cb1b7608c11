#pragma once

// A small stored network for the loading tests: written into a network file
// made from the empty template, and the scene's registries as text once it
// is loaded.

#include "VELK_WIN/loading/OpenFileWatcherWindow.h"

#include "VELK_DB/log/MessageSeam.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/config/SimulateConfiguration.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/tests/tst_RoadFixtures.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GBackgroundMap.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "platform/velksupport/JsonConfig.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

#include <memory>

namespace LoadingFixture {

inline const QString kLoadingTemplate = QStringLiteral(":/Resources/EmptyNet/EmptyNet/EmptyNet_V4.1_V2.1.1");
inline const QPointF kStoredCentre(60.5, 12.25);
constexpr double kStoredScale = 2.5;

inline QString lastStorageFailure()
{
    return DBTools::mlCallDbResult.isEmpty() ? QStringLiteral("(none)") : DBTools::mlCallDbResult.last().errorText;
}

inline void closeNetworkFile()
{
    gDB.close();
    gDB = QSqlDatabase();
    for (const QString& name : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(name);
}

// Rows of an accident zone and its lane (its scene item writes them; the
// storage layer only reads zones).
inline bool storeAccidentZone(long id, long linkId, int lane, int startTime, int duration)
{
    QSqlQuery zone(gDB);
    zone.prepare(QStringLiteral("insert into AccidentZone(accidentZoneId, name, location, zoneLength, roadId, "
                                "roadType, duration, startTime, limitedSpeed, controlLength) values(?, ?, 10.5, "
                                "20.25, ?, 'link', ?, ?, 12.5, 40.5)"));
    zone.addBindValue(qlonglong(id));
    zone.addBindValue(QStringLiteral("事故区"));
    zone.addBindValue(qlonglong(linkId));
    zone.addBindValue(duration);
    zone.addBindValue(startTime);
    if (!zone.exec())
        return false;
    QSqlQuery lanes(gDB);
    lanes.prepare(QStringLiteral("insert into AccidentZoneWithLane(accidentZoneId, laneNumber, toLaneNumber) "
                                 "values(?, ?, -1)"));
    lanes.addBindValue(qlonglong(id));
    lanes.addBindValue(lane);
    return lanes.exec();
}

// The stored network: links 1 (lanes 11, 12), 2 (lanes 21, 22) and 3 (lane
// 31); connector 4 joins 1 to 2 lane by lane, connector 5 lane 11 to lane 31.
// Decision point 8 on link 1 has routing 81 (1, 2; only the pair 11 -> 21
// stored), routing 82 (1, 3; nothing stored) and routing 83 (2, 3), which no
// connector joins. Detectors: collectors 33 (link 2), 34 (lane 3 of a link of
// two: dropped), 35 (connector 4, lanes 2 -> 2); queue counter 31; travel
// detector 32; vehicle detectors 30 and 36 (lane 5: dropped). Accident zone
// 60 starts after 30 s and has no interval stored. Reduced-speed area 40 lies
// on link 2, area 41 on a lane pair that connector 4 does not have (kept
// unplaced). Bus station 50 on link 1, bus line 51 over links 1 and 2.
inline bool writeNetworkFile(const QString& path, QString& failure)
{
    if (!QFile::copy(kLoadingTemplate, path)) {
        failure = QStringLiteral("cannot copy the template");
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    DBTools::mDbDriver = QStringLiteral("QSQLITE");
    if (!DBTools::openDatabase(gDB, path, false)) {
        failure = QStringLiteral("open: ") + lastStorageFailure();
        return false;
    }
    if (!DBTools::selectNetIdByName(gDB, QString())) {
        DBTools::insertNet(gDB, true);
        DBTools::selectNetById(gDB, 0);
    }
    const long netId = gNet.netId;

    std::unique_ptr<Link> first(RoadTest::makeLink(1, {QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5}, 11));
    std::unique_ptr<Link> second(RoadTest::makeLink(2, {QPointF(120, 0), QPointF(220, 0)}, {3.5, 3.5}, 21));
    std::unique_ptr<Link> third(RoadTest::makeLink(3, {QPointF(120, 30), QPointF(220, 80)}, {3.5}, 31));
    for (Link* link : {first.get(), second.get(), third.get()}) {
        link->linkType = QStringLiteral("城市主干道");
        link->laneColor = QStringLiteral("ffffff");
        link->desiredSpeed = 50;
        link->limitSpeed = 60;
        for (Lane* lane : qAsConst(link->mlLane)) {
            lane->actionType = QStringLiteral("机动车道");
            lane->expectTravelDirection = QStringLiteral("右侧");
        }
    }
    std::unique_ptr<Connector> straight(RoadTest::makeConnector(4, first.get(), second.get(), 2));
    std::unique_ptr<Connector> turn(RoadTest::makeConnector(5, first.get(), third.get(), 1));

    DecisionPoint point;
    point.deciPointID = 8;
    point.deciPointName = QStringLiteral("决策点");
    point.link = first.get();
    point.X = 20.0;
    point.Y = 0.0;
    Routing routings[3];
    const QList<qint64> paths[3] = {{1, 2}, {1, 3}, {2, 3}};
    for (int i = 0; i < 3; ++i) {
        routings[i].routingID = 81 + i;
        routings[i].routingName = QStringLiteral("路径 %1").arg(81 + i);
        routings[i].proportion = 1.0;
        routings[i].decisionPoint = &point;
        routings[i].linkSequences = {paths[i]};
        point.routings.append(&routings[i]);
    }

    DeparturePoint departure;
    departure.departurePointID = 10;
    departure.name = QStringLiteral("入口");
    departure.link = first.get();

    VehicleDrivInfoCollector collectors[3];
    const int collectorRoads[3] = {2, 1, 4};
    const int collectorLanes[3] = {1, 3, 2};
    for (int i = 0; i < 3; ++i) {
        collectors[i].collecterID = 33 + i;
        collectors[i].name = QStringLiteral("采集器 %1").arg(33 + i);
        collectors[i].roadID = collectorRoads[i];
        collectors[i].laneNumber = collectorLanes[i];
        collectors[i].distance = 44.5;
    }
    collectors[2].toLaneNumber = 2;

    VehicleQueueCounter queue;
    queue.queueCounterID = 31;
    queue.name = QStringLiteral("排队计数器");
    queue.roadID = 1;
    queue.laneNumber = 1;
    queue.distance = 88.5;
    VehicleTravelDetector travel;
    travel.detectorId = 32;
    travel.name = QStringLiteral("行程时间检测器");
    travel.startRoadId = 1;
    travel.start_laneNumber = 0; // on a link: no lane numbers
    travel.startDist = 10.5;
    travel.teminalRoadId = 2;
    travel.teminal_laneNumber = 0;
    travel.teminalDist = 90.25;
    VehicleDetector detectors[2];
    for (int i = 0; i < 2; ++i) {
        detectors[i].vehicleDetectorId = 30 + 6 * i;
        detectors[i].name = QStringLiteral("检测器");
        detectors[i].roadId = 1;
        detectors[i].laneNumber = i == 0 ? 2 : 5;
        detectors[i].distToTerminal = 35.5;
        detectors[i].length = 1.25;
    }

    ReduceSpeedArea slowAreas[2];
    for (int i = 0; i < 2; ++i) {
        slowAreas[i].reduceSpeedAreaID = 40 + i;
        slowAreas[i].name = QStringLiteral("减速区");
        slowAreas[i].location = 12.5;
        slowAreas[i].areaLength = 30.25;
        slowAreas[i].laneNumber = 1;
    }
    slowAreas[0].roadID = 2;
    slowAreas[1].roadID = 4;
    slowAreas[1].toLaneNumber = 2;
    BusStation station(first.get(), 1);
    station.busStationID = 50;
    station.name = QStringLiteral("公交站");
    station.x = 40.5;
    station.y = 1.75;
    station.length = 25.5;
    BusLine busLine;
    busLine.busLineID = 51;
    busLine.name = QStringLiteral("5路");
    busLine.length = 220.5;
    busLine.dischargeFreq = 300;
    busLine.links = {first.get(), second.get()};

    if (!gDB.transaction()) {
        failure = QStringLiteral("transaction");
        return false;
    }
    bool ok = true;
    for (Link* link : {first.get(), second.get(), third.get()}) {
        ok = DBTools::insertLink(gDB, netId, link, false) && ok;
        for (Lane* lane : qAsConst(link->mlLane)) {
            for (GuideArrow* arrow : qAsConst(lane->mlGuideArrow))
                ok = DBTools::insertGuideArrow(gDB, netId, arrow, false) && ok;
        }
    }
    ok = DBTools::insertConnector(gDB, netId, straight.get(), false) && ok;
    ok = DBTools::insertConnector(gDB, netId, turn.get(), false) && ok;
    ok = DBTools::insertDecisionPoint(gDB, netId, &point, false) && ok;
    ok = DBTools::insertRoutingLaneConnector(gDB, netId, 81, 4, 11, 21, false) && ok;
    ok = DBTools::insertDeparturePoint(gDB, netId, departure, false) && ok;
    for (const VehicleDrivInfoCollector& collector : collectors)
        ok = DBTools::insertDrivInfoCollector(gDB, netId, collector, false) && ok;
    ok = DBTools::insertVehicleQueueCounter(gDB, netId, &queue, false) && ok;
    ok = DBTools::insertVehicleTravelDetector(gDB, netId, &travel, false) && ok;
    for (VehicleDetector& detector : detectors)
        ok = DBTools::insertVehicleDetector(gDB, netId, &detector, false) && ok;
    ok = storeAccidentZone(60, 1, 2, 30, 600) && ok;
    for (ReduceSpeedArea& area : slowAreas)
        ok = DBTools::insertReduceSpeedArea(gDB, netId, &area, false) && ok;
    ok = DBTools::insertBusStation(gDB, netId, &station, false) && ok;
    ok = DBTools::insertBusLine(gDB, netId, &busLine, false) && ok;
    ok = DBTools::saveNetDisplayConfig(gDB, netId, QPointF(3, 4), kStoredCentre, kStoredScale, false) && ok;
    if (!ok || !gDB.commit()) {
        failure = QStringLiteral("store: ") + lastStorageFailure();
        gDB.rollback();
    }
    point.routings.clear();
    closeNetworkFile();
    return ok;
}

// What a loaded network looks like, registry by registry, in registry order.
inline QStringList registries()
{
    QStringList rows;
    QStringList links;
    for (GLink* link : gpScene->mlGLink.toList())
        links << QStringLiteral("%1:%2").arg(link->id()).arg(link->mlGLane.size());
    rows << QStringLiteral("links ") + links.join(QLatin1Char(' '));
    QStringList connectors;
    for (GConnector* connector : gpScene->mlGConnector.toList()) {
        QStringList pairs;
        for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector))
            pairs << QStringLiteral("%1>%2").arg(laneConnector->mpFromGLane->id()).arg(laneConnector->mpToGLane->id());
        connectors << QStringLiteral("%1[%2]").arg(connector->id()).arg(pairs.join(QLatin1Char(',')));
    }
    rows << QStringLiteral("connectors ") + connectors.join(QLatin1Char(' '));
    QStringList points;
    for (GDecisionPoint* point : gpScene->mlGDecisionPoint.toList())
        points << QString::number(point->id()) + (point->mpGLink && point->mpGLink->mpGDecisionPoint == point
                                                      ? QStringLiteral("@link")
                                                      : QStringLiteral("@none"));
    rows << QStringLiteral("decision points ") + points.join(QLatin1Char(' '));
    QStringList routings;
    for (GRouting* routing : gpScene->mlGRouting.toList()) {
        QStringList pairs;
        QReadLocker lock(&routing->mLCStructLock);
        QList<long> keys = routing->mhLCStruct.uniqueKeys();
        std::sort(keys.begin(), keys.end());
        for (long connectorId : keys) {
            QStringList lanes;
            for (LCStruct* pair : routing->mhLCStruct.values(connectorId))
                lanes << QStringLiteral("%1>%2").arg(pair->laneID1).arg(pair->laneID2);
            lanes.sort();
            pairs << QStringLiteral("%1:%2").arg(connectorId).arg(lanes.join(QLatin1Char(',')));
        }
        routings << QStringLiteral("%1{%2}").arg(routing->mId).arg(pairs.join(QLatin1Char(' ')));
    }
    rows << QStringLiteral("routings ") + routings.join(QLatin1Char(' '));
    QStringList departures;
    for (GDeparturePoint* point : qAsConst(gpScene->mlGDeparturePoint))
        departures << QString::number(point->id());
    rows << QStringLiteral("departure points ") + departures.join(QLatin1Char(' '));
    QStringList collectors;
    for (GVehicleDrivInfoCollector* collector : qAsConst(gpScene->mlGVehicleDrivInfoCollector))
        collectors << QString::number(collector->mpVehicleDrivInfoCollector->collecterID);
    rows << QStringLiteral("collectors ") + collectors.join(QLatin1Char(' '));
    QStringList counters;
    for (GVehicleQueueCounter* counter : qAsConst(gpScene->mlGVehicleQueueCounter))
        counters << QString::number(counter->mpVehicleQueueCounter->queueCounterID);
    rows << QStringLiteral("queue counters ") + counters.join(QLatin1Char(' '));
    QStringList travels;
    for (GVehicleTravelDetector* detector : qAsConst(gpScene->mlGVehicleTravelDetector))
        travels << QStringLiteral("%1%2").arg(detector->mpVehicleTravelDetector->detectorId)
                       .arg(detector->mbStartDetector ? QStringLiteral("s") : QStringLiteral("e"));
    rows << QStringLiteral("travel detectors ") + travels.join(QLatin1Char(' '));
    QStringList detectors;
    for (GVehicleDetector* detector : qAsConst(gpScene->mlGVehicleDetector))
        detectors << QString::number(detector->mpVehicleDetector->vehicleDetectorId);
    rows << QStringLiteral("vehicle detectors ") + detectors.join(QLatin1Char(' '));
    QStringList zones;
    for (CustomerGraphicsObject* item : qAsConst(gpScene->mlCustomerItem)) {
        if (item->type() != GAccidentZone::kType)
            continue;
        auto* zone = static_cast<GAccidentZone*>(item);
        QStringList intervals;
        for (AccidentZoneInterval* interval : qAsConst(zone->mpAccidentZone->intervals))
            intervals << QStringLiteral("%1-%2").arg(interval->mStartTime).arg(interval->mEndTime);
        zones << QStringLiteral("%1 opacity %2 [%3]").arg(zone->mpAccidentZone->accidentZoneId)
                     .arg(zone->opacity()).arg(intervals.join(QLatin1Char(',')));
    }
    rows << QStringLiteral("accident zones ") + zones.join(QLatin1Char(' '));
    rows << QStringLiteral("guide arrows %1").arg(gpScene->mlGGuideArrow.size());
    QStringList areas;
    for (GReduceSpeedArea* area : qAsConst(gpScene->mlGReduceSpeedArea))
        areas << QString::number(area->mpReduceSpeedArea->reduceSpeedAreaID);
    for (GReduceSpeedArea* area : qAsConst(gpScene->mlUnplacedGReduceSpeedArea))
        areas << QStringLiteral("%1 unplaced%2").arg(area->mpReduceSpeedArea->reduceSpeedAreaID)
                     .arg(area->scene() ? QStringLiteral(" shown") : QString());
    rows << QStringLiteral("reduced-speed areas ") + areas.join(QLatin1Char(','));
    QStringList stations;
    for (GBusStation* station : qAsConst(gpScene->mlGBusStation))
        stations << QString::number(station->mpBusStation->busStationID);
    QStringList lines;
    for (GBusLine* line : qAsConst(gpScene->mlGBusLine))
        lines << QString::number(line->id());
    rows << QStringLiteral("bus stations %1 lines %2").arg(stations.join(QLatin1Char(' ')), lines.join(QLatin1Char(' ')));
    return rows;
}

inline const QStringList kExpectedRegistries{
    QStringLiteral("links 1:2 2:2 3:1"),
    QStringLiteral("connectors 4[11>21,12>22] 5[11>31]"),
    QStringLiteral("decision points 8@link"),
    QStringLiteral("routings 81{4:11>21} 82{5:11>31}"),
    QStringLiteral("departure points 10"),
    QStringLiteral("collectors 33 35"),
    QStringLiteral("queue counters 31"),
    QStringLiteral("travel detectors 32s 32e"),
    QStringLiteral("vehicle detectors 30"),
    QStringLiteral("accident zones 60 opacity 0.5 [30-630]"),
    QStringLiteral("guide arrows 5"),
    QStringLiteral("reduced-speed areas 40,41 unplaced"),
    QStringLiteral("bus stations 50 lines 51"),
};

// The records of stations, reduced-speed areas and vehicle detectors, which
// their items do not own, taken from the live scene before it goes; freed
// with this object.
class SceneRecords
{
public:
    void take()
    {
        for (GBusStation* station : gpScene->mlGBusStation + gpScene->mlParkedGBusStation)
            mStations.insert(station->mpBusStation);
        for (GReduceSpeedArea* area :
             gpScene->mlGReduceSpeedArea + gpScene->mlParkedGReduceSpeedArea + gpScene->mlUnplacedGReduceSpeedArea)
            mAreas.insert(area->mpReduceSpeedArea);
        for (GVehicleDetector* detector : gpScene->mlGVehicleDetector + gpScene->mlParkedGVehicleDetector)
            mDetectors.insert(detector->mpVehicleDetector);
    }
    ~SceneRecords()
    {
        qDeleteAll(mStations);
        qDeleteAll(mAreas);
        qDeleteAll(mDetectors);
    }

private:
    QSet<BusStation*> mStations;
    QSet<ReduceSpeedArea*> mAreas;
    QSet<VehicleDetector*> mDetectors;
};

} // namespace LoadingFixture
