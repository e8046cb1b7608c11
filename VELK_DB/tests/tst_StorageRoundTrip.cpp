// Whole-network round trip: a network is saved as the main window saves it
// (one transaction, every writer without its own) into a new network file
// made from the empty template, or into a server database of the same
// schema, then read back kind by kind and compared. A database that holds
// several networks gets two networks with the same object ids, which must
// never see or overwrite each other's rows.
#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/DepartureInterval.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_DB/records/config/LayerDbInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianComposition.h"
#include "VELK_DB/records/pedestrian/PedestrianCompositionDetail.h"
#include "VELK_DB/records/pedestrian/PedestrianDecisionPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianGateGroup.h"
#include "VELK_DB/records/pedestrian/PedestrianHeatmapParam.h"
#include "VELK_DB/records/pedestrian/PedestrianModelParam.h"
#include "VELK_DB/records/pedestrian/PedestrianPolygonArea.h"
#include "VELK_DB/records/pedestrian/PedestrianQueueRegion.h"
#include "VELK_DB/records/pedestrian/PedestrianRectArea.h"
#include "VELK_DB/records/pedestrian/PedestrianRegionEvaluationParam.h"
#include "VELK_DB/records/pedestrian/PedestrianSideWalk.h"
#include "VELK_DB/records/pedestrian/PedestrianTravelDetector.h"
#include "VELK_DB/records/pedestrian/PedestrianType.h"
#include "VELK_DB/records/road/ConnectorArea.h"
#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_DB/records/transit/PassengerArriving.h"
#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/ReduceSpeedInterval.h"
#include "VELK_DB/records/zones/ReduceSpeedVehiType.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/tests/tst_RoadFixtures.h"
#include "VELK_DB/tests/tst_StorageRoundTripServer.h"
#include "VelkInterfaces/VelkInterface.h"
#include "tests/common/PgTestServer.h"
#include "tests/common/QuorelTest.h"
#include "tst_LoadingCaches.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

#include <memory>
#include <utility>

namespace {

const QString kTemplate = QStringLiteral(":/Resources/EmptyNet/EmptyNet/EmptyNet_V4.1_V2.1.1");
const QString kMultiTemplate = QStringLiteral(":/Resources/EmptyNet/EmptyNet/EmptyNet_V4.1_V6.0.0");

class ConfigInterface : public VelkInterface
{
public:
    QJsonObject config() override { return mConfig; }
    QJsonObject mConfig;
};

QJsonObject pointList(const QList<QVector3D>& points)
{
    QJsonArray data;
    for (const QVector3D& p : points)
        data.append(QJsonObject{{QStringLiteral("x"), p.x()}, {QStringLiteral("y"), p.y()}, {QStringLiteral("z"), p.z()}});
    return QJsonObject{{QStringLiteral("data"), data}};
}

QString lastFailure()
{
    if (DBTools::mlCallDbResult.isEmpty())
        return QString();
    const CallDbResult& last = DBTools::mlCallDbResult.last();
    return last.errorText + QStringLiteral(" [") + last.sql + QLatin1Char(']');
}

// The network written by the test: records it owns, entered in gNet where
// the readers resolve references through it.
struct WrittenNetwork
{
    // suffix is appended to every name, so that networks that share ids
    // still differ in what they store.
    explicit WrittenNetwork(const QString& suffix = QString())
    {
        first = RoadTest::makeLink(1, {QPointF(0, 0), QPointF(50, 0), QPointF(100, 5)}, {3.5, 3.25}, 11);
        second = RoadTest::makeLink(2, {QPointF(120, 5), QPointF(220, 5)}, {3.5, 3.5}, 21);
        for (Link* link : {first, second}) {
            link->linkType = QStringLiteral("城市主干道");
            link->laneColor = QStringLiteral("ffffff");
            link->linkName += suffix;
            link->desiredSpeed = 50;
            link->limitSpeed = 60;
            link->minSpeed = 10;
            link->centerLinePointsJson = pointList({QVector3D(0, 0, 0), QVector3D(100, float(link->linkID), 0)});
            link->otherAttrsJson = QJsonObject{{QStringLiteral("tag"), QStringLiteral("道路 %1").arg(link->linkID)}};
            for (Lane* lane : qAsConst(link->mlLane)) {
                lane->actionType = QStringLiteral("机动车道");
                lane->expectTravelDirection = QStringLiteral("右侧");
                lane->centerLinePointsJson = pointList({QVector3D(1, 2, 3)});
            }
            RoadTest::indexLink(gNet, link);
        }
        connector = RoadTest::makeConnector(3, first, second, 2);
        connector->connName = QStringLiteral("连接段") + suffix;
        connector->desiredSpeed = 40;
        connector->limitSpeed = 45;
        connector->connAreaId = 5;
        gNet.insertConnector(connector);
        area.connAreaId = 5;
        area.name = QStringLiteral("交叉口") + suffix;
        area.mlConnector.append(connector);

        controller->TrafficLightId = 7;
        controller->setName(QStringLiteral("信号机") + suffix);
        plan = new SignalPlan(71, QStringLiteral("早高峰") + suffix, 90, 5, 0, 3600);
        plan->TrafficLightId = 7;
        controller->addPlan(plan);
        phase = new SignalPhase;
        phase->mId = 711;
        phase->name = QStringLiteral("东西直行") + suffix;
        phase->colorList = {Online::ColorInterval(QStringLiteral("绿"), 40), Online::ColorInterval(QStringLiteral("黄"), 3),
                            Online::ColorInterval(QStringLiteral("红"), 47)};
        phase->mSignalPlan = plan;
        plan->addPhase(phase);
        lamp.signalLampID = 72;
        lamp.name = QStringLiteral("灯") + suffix;
        lamp.laneID = 11;
        lamp.toLaneID = 21;
        lamp.TrafficLightId = 7;
        lamp.x = 99.5;
        lamp.y = 1.25;
        lamp.z = 0.5;
        lamp.phase = phase;

        point.deciPointID = 8;
        point.deciPointName = QStringLiteral("决策点") + suffix;
        point.link = first;
        point.X = 10.5;
        point.Y = 1.5;
        point.randomRatio = 0.25;
        routing.routingID = 81;
        routing.routingName = QStringLiteral("直行") + suffix;
        routing.proportion = 1.0;
        routing.decisionPoint = &point;
        routing.linkSequences = {{1, 2}};
        point.routings = {&routing};
        auto* ratio = new RoutingFLowRatio;
        ratio->RoutingFLowRatioID = 82;
        ratio->routingID = 81;
        ratio->ratio = 3.0;
        auto* interval = new RoutingFlowByInterval;
        interval->endTime = 1800;
        interval->ratios = {ratio};
        point.flowRatioIntervals = {interval};

        type.vehicleTypeCode = 20;
        type.vehicleTypeName = QStringLiteral("测试车型") + suffix;
        type.Length = 4.5;
        type.width = 1.75;
        type.avgSpeed = 48.5;
        type.maxSpeed = 90;
        type.avgAcce = 1.5;
        type.maxAcce = 3;
        type.avgDece = 2;
        type.maxDece = 6;
        composition.vehicleConsCode = 9;
        composition.name = QStringLiteral("组成") + suffix;
        VehicleConsDetail detail;
        detail.vehicleConsCode = 9;
        detail.vehicleTypeCode = 20;
        detail.proportion = 1.0;
        composition.details = {detail};

        departure.departurePointID = 10;
        departure.name = QStringLiteral("入口") + suffix;
        departure.link = first;
        DepartureInterval slot;
        slot.departureIntervalD = 101;
        slot.interval = 900;
        slot.vehiCount = 450;
        slot.vehiCons = composition;
        departure.intervals = {slot};

        detector.vehicleDetectorId = 30;
        detector.name = QStringLiteral("感应检测器") + suffix;
        detector.signalGroupID = 7;
        detector.phaseNumber = 1;
        detector.roadId = 1;
        detector.laneNumber = 2;
        detector.distToTerminal = 35.5;
        detector.length = 1.25;
        detector.type = QStringLiteral("脉冲检测器");
        detector.maxGreen = 90;
        detector.vehiTypes = {type};
        queue.queueCounterID = 31;
        queue.name = QStringLiteral("排队计数器") + suffix;
        queue.roadID = 1;
        queue.laneNumber = 1;
        queue.x = 60.5;
        queue.y = -2.25;
        queue.maxQueueLength = 400.5;
        queue.distance = 88.5;
        queue.dataInterval = 60;
        travel.detectorId = 32;
        travel.name = QStringLiteral("行程时间检测器") + suffix;
        travel.startRoadId = 1;
        travel.start_laneNumber = 1;
        travel.startDist = 10.5;
        travel.teminalRoadId = 2;
        travel.teminal_laneNumber = 2;
        travel.teminalDist = 90.25;
        travel.shortestDistance = 200.5;
        collector.collecterID = 33;
        collector.name = QStringLiteral("数据采集器") + suffix;
        collector.roadID = 2;
        collector.laneNumber = 1;
        collector.distance = 44.5;
        collector.dataInterval = 30;

        slowArea.reduceSpeedAreaID = 40;
        slowArea.name = QStringLiteral("减速区") + suffix;
        slowArea.location = 12.5;
        slowArea.areaLength = 30.25;
        slowArea.roadID = 2;
        slowArea.laneNumber = 1;
        auto* slowInterval = new ReduceSpeedInterval();
        slowInterval->intervalID = 41;
        slowInterval->reduceSpeedAreaID = 40;
        slowInterval->startTime = 0;
        slowInterval->endTime = 600;
        auto* slowType = new ReduceSpeedVehiType();
        slowType->reduceSpeedVehiTypeId = 42;
        slowType->reduceSpeedAreaID = 40;
        slowType->reduceSpeedIntervalId = 41;
        slowType->vehicleTypeCode = 20;
        slowType->avgSpeed = 30.0;
        slowType->speedSD = 2.5;
        slowInterval->vehiTypes = {slowType};
        slowArea.intervals = {slowInterval};

        station = std::make_unique<BusStation>(first, 1);
        station->busStationID = 50;
        station->name = QStringLiteral("公交站") + suffix;
        station->x = 40.5;
        station->y = 3.25;
        station->length = 25.5;
        busLine.busLineID = 51;
        busLine.name = QStringLiteral("5路") + suffix;
        busLine.length = 220.5;
        busLine.dischargeFreq = 300;
        busLine.dischargeStartTime = 25200;
        busLine.dischargeEndTime = 72000;
        busLine.desirSpeed = 11.5;
        busLine.links = {first, second};
        auto* stop = new BusStationLine;
        stop->stationLineID = 52;
        stop->busStationID = 50;
        stop->busLineID = 51;
        stop->parkingTime = 25;
        stop->passengerArrivings = {new PassengerArriving(53, 0, 600, 12)};
        busLine.stationLines = {stop};

        const PedestrianRegion region(0, 0, QPointF(12.5, 34.75), 1.5, 45.0, QStringLiteral("候车区") + suffix,
                                      QStringLiteral("#12ab34"), 1.25, false, true, false, true);
        pedestrianType = PedestrianType(70, 1, QStringLiteral("行人") + suffix, 0.3, 0.04, 1.4, 0.25, 72.5, 9.5);
        pedestrianComposition.compositionCode = 71;
        pedestrianComposition.compositionName = QStringLiteral("行人组成") + suffix;
        PedestrianCompositionDetail share;
        share.pedestrianTypeCode = 70;
        share.ratio = 100.0;
        pedestrianComposition.details = {share};
        rectArea = PedestrianRectArea(region, QRectF(1, 2, 30, 15.5));
        rectArea.id = 72;
        polygonArea = PedestrianPolygonArea(region, QPolygonF(QVector<QPointF>{{0, 0}, {5, 0}, {2, 4}}));
        polygonArea.id = 73;
        sideWalk = PedestrianSideWalk(region, QPolygonF(QVector<QPointF>{{0, 0}, {10, 0}, {20, 5}}),
                                      QPolygonF(QVector<QPointF>{{0, 1}, {10, 1}}),
                                      QPolygonF(QVector<QPointF>{{0, -1}, {10, -1}}), 3.5);
        sideWalk.id = 74;
    }

    ~WrittenNetwork()
    {
        // The point frees its intervals and their ratios; the routing is ours.
        point.routings.clear();
        for (SignalPlan* p : controller->getPlans()) {
            qDeleteAll(p->getPhases());
            delete p;
        }
        RoadTest::releaseAll(gNet);
    }

    Link* first = nullptr;
    Link* second = nullptr;
    Connector* connector = nullptr;
    ConnectorArea area;
    std::unique_ptr<SignalController> controller = std::make_unique<SignalController>();
    SignalPlan* plan = nullptr;
    SignalPhase* phase = nullptr;
    SignalLamp lamp;
    DecisionPoint point;
    Routing routing;
    VehicleType type;
    VehicleComposition composition;
    DeparturePoint departure;
    VehicleDetector detector;
    VehicleQueueCounter queue;
    VehicleTravelDetector travel;
    VehicleDrivInfoCollector collector;
    ReduceSpeedArea slowArea;
    std::unique_ptr<BusStation> station;
    BusLine busLine;
    PedestrianType pedestrianType;
    PedestrianComposition pedestrianComposition;
    PedestrianRectArea rectArea;
    PedestrianPolygonArea polygonArea;
    PedestrianSideWalk sideWalk;
};

// gNet's road tables hold the written records again when a check leaves
// early, so that what was read is freed by its owners and what was written
// by the network.
class RoadTables
{
public:
    explicit RoadTables(WrittenNetwork& net)
        : mNet(net)
    {
    }
    ~RoadTables() { restore(); }

    void restore()
    {
        gNet.mhConnector.clear();
        gNet.mhLane.clear();
        gNet.mhLink.clear();
        for (Link* written : {mNet.first, mNet.second})
            RoadTest::indexLink(gNet, written);
        gNet.insertConnector(mNet.connector);
    }

    // Readers enter what they read into gNet; the written records leave it first.
    static void empty()
    {
        gNet.mhConnector.clear();
        gNet.mhLane.clear();
        gNet.mhLink.clear();
    }

private:
    WrittenNetwork& mNet;
};

// Rows of an accident zone and one of its lanes, bound as the zone's scene
// item writes them (the storage layer only reads zones); in a database of
// several networks with the network id.
bool insertAccidentZone(QSqlDatabase& db, long netId)
{
    const bool multi = DBTools::dbVer() > 5;
    const QString netColumn = multi ? QStringLiteral("netId, ") : QString();
    const QString netValue = multi ? QStringLiteral(":netId, ") : QString();
    QSqlQuery zone(db);
    zone.prepare(QStringLiteral("insert into AccidentZone(%1accidentZoneId, name, location, zoneLength, roadId, "
                                "roadType, duration, startTime, limitedSpeed, controlLength) values(%2:id, :name, "
                                ":location, :zoneLength, :roadId, :roadType, :duration, :startTime, "
                                ":limitedSpeed, :controlLength)")
                     .arg(netColumn, netValue));
    if (multi)
        zone.bindValue(QStringLiteral(":netId"), qlonglong(netId));
    zone.bindValue(QStringLiteral(":id"), 60);
    zone.bindValue(QStringLiteral(":name"), QStringLiteral("事故区"));
    zone.bindValue(QStringLiteral(":location"), 10.5);
    zone.bindValue(QStringLiteral(":zoneLength"), 20.25);
    zone.bindValue(QStringLiteral(":roadId"), 1);
    zone.bindValue(QStringLiteral(":roadType"), QStringLiteral("link"));
    zone.bindValue(QStringLiteral(":duration"), 600);
    zone.bindValue(QStringLiteral(":startTime"), 30);
    zone.bindValue(QStringLiteral(":limitedSpeed"), 12.5);
    zone.bindValue(QStringLiteral(":controlLength"), 40.5);
    if (!zone.exec())
        return DBTools::validateQuery(zone);
    QSqlQuery lane(db);
    lane.prepare(QStringLiteral("insert into AccidentZoneWithLane(%1accidentZoneId, laneNumber, toLaneNumber) "
                                "values(%2:id, :laneNumber, :toLaneNumber)")
                     .arg(netColumn, netValue));
    if (multi)
        lane.bindValue(QStringLiteral(":netId"), qlonglong(netId));
    lane.bindValue(QStringLiteral(":id"), 60);
    lane.bindValue(QStringLiteral(":laneNumber"), 2);
    lane.bindValue(QStringLiteral(":toLaneNumber"), -1);
    lane.exec();
    return DBTools::validateQuery(lane);
}

// Kinds stored beside the whole-network save, each tried alone in a
// database of two networks.
enum class SharedIdKind {
    GateGroup,
    QueueRegion,
    PedestrianTravelDetector,
    Layer,
    PedestrianSettings,
    BusRouteOverOneRoadTwice,
    CrossWalkLamp,
    PedestrianDecisionPoint,
};

} // namespace

Q_DECLARE_METATYPE(SharedIdKind)

class TestStorageRoundTrip : public QObject
{
    Q_OBJECT

private:
    ConfigInterface mInterface;
    QTemporaryDir mDir;
    // One server for all rows of a table, a database of its own per row.
    std::unique_ptr<PgTestServer> mSharedServer;
    int mSharedDatabases = 0;

    // The save of the main window: empty the content, rewrite the network
    // record and settings, insert every object, all in one transaction.
    bool saveWholeNetwork(WrittenNetwork& net, QString& failure)
    {
        DBTools::mlCallDbResult.clear();
        const long netId = gNet.netId;
        if (!gDB.transaction() || !DBTools::validateDatabase(gDB)) {
            failure = QStringLiteral("transaction: ") + lastFailure();
            return false;
        }
        struct Step
        {
            const char* name;
            bool ok;
        };
        QList<Step> steps;
        steps.append({"removeNetData", DBTools::removeNetData(gDB, netId, false)});
        steps.append({"updateNet", DBTools::updateNet(gDB, netId, false)});
        steps.append({"saveConfiguration", DBTools::saveConfiguration(gDB, netId, false)});
        steps.append({"insertLink 1", DBTools::insertLink(gDB, netId, net.first, false)});
        steps.append({"insertLink 2", DBTools::insertLink(gDB, netId, net.second, false)});
        steps.append({"insertConnectorArea", DBTools::insertConnectorArea(gDB, netId, &net.area, false)});
        steps.append({"insertConnector", DBTools::insertConnector(gDB, netId, net.connector, false)});
        steps.append({"insertDecisionPoint", DBTools::insertDecisionPoint(gDB, netId, &net.point, false)});
        steps.append({"insertRoutingLaneConnector",
                      DBTools::insertRoutingLaneConnector(gDB, netId, 81, 3, 11, 21, false)});
        for (Link* link : {net.first, net.second}) {
            for (Lane* lane : qAsConst(link->mlLane)) {
                for (GuideArrow* arrow : qAsConst(lane->mlGuideArrow))
                    steps.append({"insertGuideArrow", DBTools::insertGuideArrow(gDB, netId, arrow, false)});
            }
        }
        steps.append({"insertTrafficLight", DBTools::insertTrafficLight(gDB, netId, net.controller.get(), false)});
        steps.append({"insertSignalLamp", DBTools::insertSignalLamp(gDB, netId, &net.lamp, false)});
        steps.append({"insertVehicleType", DBTools::insertVehicleType(gDB, netId, net.type, false)});
        steps.append({"insertVehicleConstitutent",
                      DBTools::insertVehicleConstitutent(gDB, netId, net.composition, false)});
        steps.append({"insertDeparturePoint", DBTools::insertDeparturePoint(gDB, netId, net.departure, false)});
        steps.append({"insertDrivInfoCollector", DBTools::insertDrivInfoCollector(gDB, netId, net.collector, false)});
        steps.append({"insertVehicleQueueCounter", DBTools::insertVehicleQueueCounter(gDB, netId, &net.queue, false)});
        steps.append(
            {"insertVehicleTravelDetector", DBTools::insertVehicleTravelDetector(gDB, netId, &net.travel, false)});
        steps.append({"insertVehicleDetector", DBTools::insertVehicleDetector(gDB, netId, &net.detector, false)});
        steps.append({"insertReduceSpeedArea", DBTools::insertReduceSpeedArea(gDB, netId, &net.slowArea, false)});
        steps.append({"insertBusStation", DBTools::insertBusStation(gDB, netId, net.station.get(), false)});
        steps.append({"insertBusLine", DBTools::insertBusLine(gDB, netId, &net.busLine, false)});
        steps.append({"accident zone", insertAccidentZone(gDB, netId)});
        steps.append({"insertPedestrianType", DBTools::insertPedestrianType(gDB, netId, net.pedestrianType, false)});
        steps.append({"insertPedestrianComposition",
                      DBTools::insertPedestrianComposition(gDB, netId, net.pedestrianComposition, false)});
        steps.append({"insertRectPedestrianArea", DBTools::insertRectPedestrianArea(gDB, netId, net.rectArea, false)});
        steps.append(
            {"insertPolygonPedestrianArea", DBTools::insertPolygonPedestrianArea(gDB, netId, net.polygonArea, false)});
        steps.append(
            {"insertSideWalkPedestrianArea", DBTools::insertSideWalkPedestrianArea(gDB, netId, net.sideWalk, false)});
        steps.append({"updateIds", DBTools::updateIds(gDB, false)});
        for (const Step& step : qAsConst(steps)) {
            if (!step.ok) {
                failure = QLatin1String(step.name) + QStringLiteral(": ") + lastFailure();
                gDB.rollback();
                return false;
            }
        }
        if (!gDB.commit()) {
            failure = QStringLiteral("commit");
            return false;
        }
        return true;
    }

    // gDB on a new network file or on a server database of the same schema.
    // A running server is reused; each call names a database of its own.
    bool openTarget(const QString& driver, PgTestServer& server, QString& failure,
                    const QString& emptyTemplate = kTemplate, const QString& dbName = QStringLiteral("roundtrip"))
    {
        const QString path = mDir.filePath(QStringLiteral("net-%1.db").arg(driver));
        QFile::remove(path);
        if (!QFile::copy(emptyTemplate, path)) {
            failure = QStringLiteral("template copy");
            return false;
        }
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // Opening upgrades the copy: the tables the upgrade adds are part of
        // every network file, and of the schema the server receives.
        mInterface.mConfig = QJsonObject();
        DBTools::mDbDriver = QStringLiteral("QSQLITE");
        const bool fileOpened = DBTools::openDatabase(gDB, path, false);
        failure = lastFailure();
        if (driver == QLatin1String("QSQLITE") || !fileOpened)
            return fileOpened;
        gDB.close();
        if ((!server.isRunning() && !server.start()) || !server.createDatabase(dbName)) {
            failure = server.errorString();
            return false;
        }
        bool copied = false;
        {
            // The upgraded file is the schema the server receives.
            QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rt-file"));
            file.setDatabaseName(path);
            QSqlDatabase target = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("rt-server"));
            target.setHostName(server.host());
            target.setPort(server.port());
            target.setUserName(server.user());
            target.setDatabaseName(dbName);
            if (file.open() && target.open())
                copied = StorageServerSchema::copyTemplate(file, target, failure);
            file.close();
            target.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("rt-file"));
        QSqlDatabase::removeDatabase(QStringLiteral("rt-server"));
        if (!copied)
            return false;
        mInterface.mConfig = QJsonObject{
            {QStringLiteral("__dbdriver"), QStringLiteral("QPSQL")}, {QStringLiteral("__dbhost"), server.host()},
            {QStringLiteral("__dbport"), server.port()},           {QStringLiteral("__dbname"), dbName},
            {QStringLiteral("__dbuser"), server.user()}};
        const bool opened = DBTools::openDatabase(gDB, QString(), false);
        failure = lastFailure();
        return opened;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        gpVelkInterface = &mInterface;
    }

    void cleanup()
    {
        gDB.close();
        DBTools::mDbDriver = QStringLiteral("QSQLITE");
        DBTools::setDbVersion(2);
        freeLoadingCaches();
    }

    void wholeNetwork_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::newRow("network file") << "QSQLITE";
        QTest::newRow("server database") << "QPSQL";
    }
    void wholeNetwork()
    {
        QFETCH(QString, driver);
        PgTestServer server;
        if (driver == QLatin1String("QPSQL") && PgTestServer::binDir().isEmpty())
            QUOREL_START_PG(server); // fails with the package to install
        QString failure;
        QVERIFY2(openTarget(driver, server, failure), qPrintable(failure));
        QVERIFY2(DBTools::dbVer() <= 5, "a template network is a single-network database");

        WrittenNetwork net;
        RoadTables roadTables(net);
        QVERIFY2(saveWholeNetwork(net, failure), qPrintable(failure));

        checkWholeNetwork(net);
        if (QTest::currentTestFailed())
            return;

        // A second save over the first leaves one copy of everything.
        roadTables.restore();
        QVERIFY2(saveWholeNetwork(net, failure), qPrintable(failure));
        checkOneCopy();
    }

    // Two networks of one database share every object id. Network 1 is
    // saved, then network 2 twice; network 1 reads back unchanged.
    void twoNetworksShareIds_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::newRow("network file") << "QSQLITE";
        QTest::newRow("server database") << "QPSQL";
    }
    void twoNetworksShareIds()
    {
        QFETCH(QString, driver);
        PgTestServer server;
        if (driver == QLatin1String("QPSQL") && PgTestServer::binDir().isEmpty())
            QUOREL_START_PG(server); // fails with the package to install
        QString failure;
        QVERIFY2(openTarget(driver, server, failure, kMultiTemplate), qPrintable(failure));
        QVERIFY2(DBTools::dbVer() > 5, "the template holds several networks");
        const long oldNetId = gNet.netId;
        struct NetIdBack
        {
            long id;
            ~NetIdBack() { gNet.netId = id; }
        } netIdBack{oldNetId};
        for (long netId : {1L, 2L}) {
            QVERIFY2(DBTools::insertNet(gDB, netId, QStringLiteral("路网 %1").arg(netId), QPointF(),
                                        QStringLiteral("file"), QString(), QString(), true),
                     qPrintable(lastFailure()));
        }

        const QString secondSuffix = QStringLiteral(" 二");
        {
            gNet.netId = 1;
            WrittenNetwork net;
            RoadTables roadTables(net);
            QVERIFY2(saveWholeNetwork(net, failure), qPrintable(failure));
        }
        {
            gNet.netId = 2;
            WrittenNetwork net(secondSuffix);
            RoadTables roadTables(net);
            QVERIFY2(saveWholeNetwork(net, failure), qPrintable(failure));
            checkWholeNetwork(net);
            if (QTest::currentTestFailed())
                return;
            roadTables.restore();
            QVERIFY2(saveWholeNetwork(net, failure), qPrintable(failure));
            checkOneCopy();
            if (QTest::currentTestFailed())
                return;
        }
        {
            gNet.netId = 1;
            WrittenNetwork net;
            RoadTables roadTables(net);
            checkWholeNetwork(net);
            if (QTest::currentTestFailed())
                return;
            checkOneCopy();
        }
        QCOMPARE(DBTools::selectNets(gDB).size(), 2);
    }

    // Each kind is written into both networks of one database under the same
    // ids with different contents and read back per network; wiping network 2
    // then leaves network 1's rows whole.
    void kindsOfTwoNetworks_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<SharedIdKind>("kind");
        const QList<QPair<const char*, SharedIdKind>> kinds = {
            {"gate group", SharedIdKind::GateGroup},
            {"queue region with its evaluation flag", SharedIdKind::QueueRegion},
            {"pedestrian travel detector", SharedIdKind::PedestrianTravelDetector},
            {"layer", SharedIdKind::Layer},
            {"pedestrian model, heat map and evaluation settings", SharedIdKind::PedestrianSettings},
            {"bus route over one road twice", SharedIdKind::BusRouteOverOneRoadTwice},
            {"cross-walk lamp whose phase is not loaded", SharedIdKind::CrossWalkLamp},
            {"pedestrian decision point", SharedIdKind::PedestrianDecisionPoint},
        };
        const QList<QPair<const char*, const char*>> drivers = {{"network file", "QSQLITE"},
                                                               {"server database", "QPSQL"}};
        for (const auto& driver : drivers) {
            for (const auto& kind : kinds) {
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(driver.first),
                                                                       QLatin1String(kind.first))))
                    << QString::fromLatin1(driver.second) << kind.second;
            }
        }
    }
    void kindsOfTwoNetworks()
    {
        QFETCH(QString, driver);
        QFETCH(SharedIdKind, kind);
        if (!mSharedServer)
            mSharedServer = std::make_unique<PgTestServer>();
        if (driver == QLatin1String("QPSQL") && !mSharedServer->isRunning())
            QUOREL_START_PG(*mSharedServer); // fails with the package to install
        QString failure;
        QVERIFY2(openTarget(driver, *mSharedServer, failure, kMultiTemplate,
                            QStringLiteral("kinds_%1").arg(++mSharedDatabases)),
                 qPrintable(failure));
        QVERIFY2(DBTools::dbVer() > 5, "the template holds several networks");
        for (long netId : {1L, 2L}) {
            QVERIFY2(DBTools::insertNet(gDB, netId, QStringLiteral("路网 %1").arg(netId), QPointF(),
                                        QStringLiteral("file"), QString(), QString(), true),
                     qPrintable(lastFailure()));
        }
        // Links for the bus route, entered in gNet where its reader finds them.
        WrittenNetwork net;
        RoadTables roadTables(net);

        DBTools::mlCallDbResult.clear();
        for (long netId : {1L, 2L})
            QVERIFY2(writeKind(kind, net, netId), qPrintable(lastFailure()));
        for (long netId : {1L, 2L}) {
            checkKind(kind, net, netId);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(DBTools::removeNetData(gDB, 2, true), qPrintable(lastFailure()));
        QCOMPARE(storedCount(kind, 2), 0);
        QCOMPARE(storedCount(kind, 1), 1);
        checkKind(kind, net, 1);
    }

private:

    // Writes the kind's object of one network; what differs between the
    // networks is derived from the network id.
    bool writeKind(SharedIdKind kind, WrittenNetwork& net, long netId)
    {
        const QString suffix = QStringLiteral(" %1").arg(netId);
        const double shift = double(netId);
        const PedestrianRegion region(95, int(netId), QPointF(10 + shift, 20), 1.5 * shift, 30.0 * shift,
                                      QStringLiteral("区域") + suffix, QStringLiteral("#00ff0%1").arg(netId), 1.0,
                                      false, false, false, netId == 1);
        switch (kind) {
        case SharedIdKind::GateGroup: {
            PedestrianGateGroup gates(region, QPointF(0, shift), QPointF(10, shift), 2.5 * shift, 0.75, 0.25,
                                      6.5 + shift, 2.0 * shift, 0.5, 3 + netId, netId == 2);
            return DBTools::insertPedestrianGateGroup(gDB, netId, gates, true);
        }
        case SharedIdKind::QueueRegion: {
            PedestrianQueueRegion stair(region, QPointF(shift, 0), QPointF(shift, 12), 3.5, 1.25 * shift, 2.0,
                                        netId, 10 + netId, 0.5 * shift, 2.5, 1.75, netId == 1);
            return DBTools::insertPedestrianQueueRegion(gDB, netId, stair, true);
        }
        case SharedIdKind::PedestrianTravelDetector: {
            PedestrianTravelDetector detector;
            detector.pedestrianTravelDetectorId = 96;
            detector.name = QStringLiteral("行人检测器") + suffix;
            detector.startRegionId = 10 + int(netId);
            detector.endRegionId = 20 + int(netId);
            detector.startRecordTime = 60 * int(netId);
            detector.endRecordTime = 1800 * int(netId);
            detector.dataInterval = 30 * int(netId);
            detector.startPos = QPointF(1.5, shift);
            detector.endPos = QPointF(-2.5, 4 * shift);
            return DBTools::insertPedestrianTravelDetector(gDB, netId, &detector, true);
        }
        case SharedIdKind::Layer: {
            LayerDbInfo layer;
            layer.id = 97;
            layer.name = QStringLiteral("二层") + suffix;
            layer.height = 4.5 * shift;
            layer.visible = netId == 2;
            layer.locked = netId == 1;
            return DBTools::insertLayerInfo(gDB, netId, layer, true);
        }
        case SharedIdKind::PedestrianSettings: {
            PedestrianModelParam model;
            model.maxSpeed = 2.5 * shift;
            model.meshSideLength = 0.25 * shift;
            model.densityTooHighStandard = 5 + int(netId);
            PedestrianRegionEvaluationParam evaluation;
            evaluation.startRecordTime = 100 * int(netId);
            evaluation.dataIntervalTime = 60 * int(netId);
            evaluation.recordTrafficDensity = netId == 2;
            evaluation.enableGlobalEvaluation = netId == 1;
            PedestrianHeatmapParam heatmap;
            heatmap.endRecordTime = 900 * int(netId);
            heatmap.enableHeatmap = netId == 1;
            heatmap.heatmapVisualizationType = int(netId);
            heatmap.densityHeatmapColorConfig = {{0.5 * shift, QColor(10 * int(netId), 20, 30)}};
            return DBTools::insertPedestrianModelParam(gDB, netId, model, true)
                   && DBTools::insertPedestrianRegionEvaluationParam(gDB, netId, evaluation, true)
                   && DBTools::insertPedestrianHeatmapParam(gDB, netId, heatmap, true);
        }
        case SharedIdKind::BusRouteOverOneRoadTwice: {
            net.station->name = QStringLiteral("公交站") + suffix;
            net.busLine.name = QStringLiteral("环线") + suffix;
            net.busLine.dischargeFreq = 300 * int(netId);
            net.busLine.links = {net.first, net.second, net.first};
            return DBTools::insertBusStation(gDB, netId, net.station.get(), true)
                   && DBTools::insertBusLine(gDB, netId, &net.busLine, true);
        }
        case SharedIdKind::CrossWalkLamp: {
            CrossWalkSignalLamp lamp;
            lamp.crossWalkTrafficLightId = 98;
            lamp.name = QStringLiteral("人行灯") + suffix;
            lamp.crossWalkId = 5 + int(netId);
            lamp.pos = QPointF(3.5, shift);
            lamp.direction = QVector2D(0, float(netId));
            // The phase's controller is never entered in gNet: not loaded.
            lamp.phase = net.phase;
            lamp.phases = {net.phase};
            lamp.trafficLightId = 7;
            return DBTools::insertCrossWalkTrafficLight(gDB, netId, &lamp, true);
        }
        case SharedIdKind::PedestrianDecisionPoint:
            return DBTools::insertPedestrianDecisionPoint(
                gDB, netId, PedestrianDecisionPoint(99, 10 + netId, QStringLiteral("分流点") + suffix, {shift, 2.5}),
                true);
        }
        return false;
    }

    void checkKind(SharedIdKind kind, WrittenNetwork& net, long netId)
    {
        const QString suffix = QStringLiteral(" %1").arg(netId);
        const double shift = double(netId);
        QList<long> ids;
        switch (kind) {
        case SharedIdKind::GateGroup: {
            QVERIFY(DBTools::selectPedestrianGateGroupIds(gDB, netId, ids));
            QCOMPARE(ids, QList<long>{95});
            std::unique_ptr<PedestrianGateGroup> gates(DBTools::selectPedestrianGateGroup(gDB, netId, 95));
            QVERIFY(gates);
            QCOMPARE(gates->name, QStringLiteral("区域") + suffix);
            QCOMPARE(gates->layerId, int(netId));
            QCOMPARE(gates->pos, QPointF(10 + shift, 20));
            QCOMPARE(gates->endPoint, QPointF(10, shift));
            QCOMPARE(gates->width, 2.5 * shift);
            QCOMPARE(gates->queueLength, 6.5 + shift);
            QCOMPARE(gates->serviceTime, 2.0 * shift);
            QCOMPARE(gates->gateNumber, 3 + int(netId));
            QCOMPARE(gates->hideIn3D, netId == 2);
            QCOMPARE(gates->rotation, 30.0 * shift);
            break;
        }
        case SharedIdKind::QueueRegion: {
            QVERIFY(DBTools::selectPedestrianQueueRegionIds(gDB, netId, ids));
            QCOMPARE(ids, QList<long>{95});
            std::unique_ptr<PedestrianQueueRegion> stair(DBTools::selectPedestrianQueueRegion(gDB, netId, 95));
            QVERIFY(stair);
            QCOMPARE(stair->name, QStringLiteral("区域") + suffix);
            QCOMPARE(stair->stairType, int(netId));
            QCOMPARE(stair->endLayerId, 10 + int(netId));
            QCOMPARE(stair->startPoint, QPointF(shift, 0));
            QCOMPARE(stair->startConnectionAreaLength, 1.25 * shift);
            QCOMPARE(stair->transmissionSpeed, 0.5 * shift);
            QCOMPARE(stair->showOnTop, netId == 1);
            QCOMPARE(stair->elevation, 1.5 * shift);
            // The file keeps the flag in a column of its own.
            QCOMPARE(stair->isEvaluationArea, netId == 1);
            break;
        }
        case SharedIdKind::PedestrianTravelDetector: {
            QVERIFY(DBTools::selectPedestrianTravelDetectorIds(gDB, netId, ids));
            QCOMPARE(ids, QList<long>{96});
            std::unique_ptr<PedestrianTravelDetector> detector(
                DBTools::selectPedestrianTravelDetector(gDB, netId, 96));
            QVERIFY(detector);
            QCOMPARE(detector->name, QStringLiteral("行人检测器") + suffix);
            QCOMPARE(detector->startRegionId, 10 + int(netId));
            QCOMPARE(detector->endRegionId, 20 + int(netId));
            QCOMPARE(detector->startRecordTime, 60 * int(netId));
            QCOMPARE(detector->endRecordTime, 1800 * int(netId));
            QCOMPARE(detector->dataInterval, 30 * int(netId));
            QCOMPARE(detector->startPos, QPointF(1.5, shift));
            QCOMPARE(detector->endPos, QPointF(-2.5, 4 * shift));
            break;
        }
        case SharedIdKind::Layer: {
            QVERIFY(DBTools::selectLayerConfigInfoIds(gDB, netId, ids));
            QCOMPARE(ids, QList<long>{97});
            std::unique_ptr<LayerDbInfo> layer(DBTools::selectLayerConfigInfo(gDB, netId, 97));
            QVERIFY(layer);
            QCOMPARE(layer->name, QStringLiteral("二层") + suffix);
            QCOMPARE(layer->height, 4.5 * shift);
            QCOMPARE(layer->visible, netId == 2);
            QCOMPARE(layer->locked, netId == 1);
            break;
        }
        case SharedIdKind::PedestrianSettings: {
            std::unique_ptr<PedestrianModelParam> model(DBTools::selectPedestrianModelParam(gDB, netId));
            QVERIFY(model);
            QCOMPARE(model->maxSpeed, 2.5 * shift);
            QCOMPARE(model->meshSideLength, 0.25 * shift);
            QCOMPARE(model->densityTooHighStandard, 5 + int(netId));
            std::unique_ptr<PedestrianRegionEvaluationParam> evaluation(
                DBTools::selectPedestrianRegionEvaluationParam(gDB, netId));
            QVERIFY(evaluation);
            QCOMPARE(evaluation->startRecordTime, 100 * int(netId));
            QCOMPARE(evaluation->dataIntervalTime, 60 * int(netId));
            QCOMPARE(evaluation->recordTrafficDensity, netId == 2);
            QCOMPARE(evaluation->enableGlobalEvaluation, netId == 1);
            std::unique_ptr<PedestrianHeatmapParam> heatmap(DBTools::selectPedestrianHeatmapParam(gDB, netId));
            QVERIFY(heatmap);
            QCOMPARE(heatmap->endRecordTime, 900 * int(netId));
            QCOMPARE(heatmap->enableHeatmap, netId == 1);
            QCOMPARE(heatmap->heatmapVisualizationType, int(netId));
            QCOMPARE(heatmap->densityHeatmapColorConfig,
                     (QMap<double, QColor>{{0.5 * shift, QColor(10 * int(netId), 20, 30)}}));
            break;
        }
        case SharedIdKind::BusRouteOverOneRoadTwice: {
            QVERIFY(DBTools::selectBusLineIds(gDB, netId, ids));
            QCOMPARE(ids, QList<long>{51});
            std::unique_ptr<BusLine> line(DBTools::selectBusLine(gDB, netId, 51));
            QVERIFY(line);
            QCOMPARE(line->name, QStringLiteral("环线") + suffix);
            QCOMPARE(line->dischargeFreq, 300 * int(netId));
            QCOMPARE(line->links, (QList<Link*>{net.first, net.second, net.first}));
            // The stop on the road passed twice comes once.
            QCOMPARE(line->stationLines.size(), 1);
            QCOMPARE(line->stationLines.first()->busStationID, 50);
            std::unique_ptr<BusStation> station(DBTools::selectBusStation(gDB, netId, 50));
            QVERIFY(station);
            QCOMPARE(station->name, QStringLiteral("公交站") + suffix);
            break;
        }
        case SharedIdKind::CrossWalkLamp: {
            QVERIFY(DBTools::selectCrossWalkTrafficLightIds(gDB, netId, ids));
            QCOMPARE(ids, QList<long>{98});
            std::unique_ptr<CrossWalkSignalLamp> lamp(DBTools::selectCrossWalkTrafficLight(gDB, netId, 98));
            QVERIFY2(lamp, "a lamp whose phase is not loaded is still read");
            QCOMPARE(lamp->name, QStringLiteral("人行灯") + suffix);
            QCOMPARE(lamp->crossWalkId, 5 + int(netId));
            QCOMPARE(lamp->pos, QPointF(3.5, shift));
            QCOMPARE(lamp->direction, QVector2D(0, float(netId)));
            QCOMPARE(lamp->trafficLightId, 7);
            QVERIFY(!lamp->phase);
            QVERIFY(lamp->phases.isEmpty());
            break;
        }
        case SharedIdKind::PedestrianDecisionPoint: {
            QVERIFY(DBTools::selectPedestrianDecisionPointIds(gDB, netId, ids));
            QCOMPARE(ids, QList<long>{99});
            std::unique_ptr<PedestrianDecisionPoint> point(DBTools::selectPedestrianDecisionPoint(gDB, netId, 99));
            QVERIFY(point);
            QCOMPARE(point->areaId, 10 + int(netId));
            QCOMPARE(point->name, QStringLiteral("分流点") + suffix);
            QCOMPARE(point->pos, QPointF(shift, 2.5));
            break;
        }
        }
    }

    // How many objects of the kind the network holds (settings: whether it
    // has its settings rows).
    int storedCount(SharedIdKind kind, long netId)
    {
        QList<long> ids;
        switch (kind) {
        case SharedIdKind::GateGroup:
            DBTools::selectPedestrianGateGroupIds(gDB, netId, ids);
            break;
        case SharedIdKind::QueueRegion:
            DBTools::selectPedestrianQueueRegionIds(gDB, netId, ids);
            break;
        case SharedIdKind::PedestrianTravelDetector:
            DBTools::selectPedestrianTravelDetectorIds(gDB, netId, ids);
            break;
        case SharedIdKind::Layer:
            DBTools::selectLayerConfigInfoIds(gDB, netId, ids);
            break;
        case SharedIdKind::PedestrianSettings: {
            std::unique_ptr<PedestrianModelParam> model(DBTools::selectPedestrianModelParam(gDB, netId));
            std::unique_ptr<PedestrianRegionEvaluationParam> evaluation(
                DBTools::selectPedestrianRegionEvaluationParam(gDB, netId));
            std::unique_ptr<PedestrianHeatmapParam> heatmap(DBTools::selectPedestrianHeatmapParam(gDB, netId));
            return (model && evaluation && heatmap) ? 1 : (model || evaluation || heatmap) ? -1 : 0;
        }
        case SharedIdKind::BusRouteOverOneRoadTwice:
            DBTools::selectBusLineIds(gDB, netId, ids);
            break;
        case SharedIdKind::CrossWalkLamp:
            DBTools::selectCrossWalkTrafficLightIds(gDB, netId, ids);
            break;
        case SharedIdKind::PedestrianDecisionPoint:
            DBTools::selectPedestrianDecisionPointIds(gDB, netId, ids);
            break;
        }
        return ids.size();
    }
    // Reads every kind back and compares it with what was written.
    void checkWholeNetwork(WrittenNetwork& net)
    {
        RoadTables::empty();
        std::unique_ptr<Link> link(DBTools::selectLinkByID(gDB, gNet.netId, 1));
        std::unique_ptr<Link> link2(DBTools::selectLinkByID(gDB, gNet.netId, 2));
        QVERIFY(link && link2);
        checkRoad(net, link.get(), link2.get());
        if (QTest::currentTestFailed())
            return;
        std::unique_ptr<Connector> connector(DBTools::selectConnectorByID(gDB, gNet.netId, 3));
        QVERIFY(connector);
        QCOMPARE(connector->connName, net.connector->connName);
        QCOMPARE(connector->desiredSpeed, 40.0);
        QCOMPARE(connector->limitSpeed, 45.0);
        // A database of several networks keeps no area id on its connectors.
        if (DBTools::dbVer() <= 5)
            QCOMPARE(connector->connAreaId, 5L);
        QCOMPARE(connector->mpFromLink, link.get());
        QCOMPARE(connector->mpToLink, link2.get());
        QCOMPARE(connector->mlLaneConnector.size(), 2);
        QCOMPARE(connector->mlLaneConnector.at(1)->mpFromLane, link->mlLane.at(1));
        QCOMPARE(connector->mlLaneConnector.at(1)->mpToLane, link2->mlLane.at(1));
        std::unique_ptr<ConnectorArea> area(DBTools::selectConnectorAreaByID(gDB, gNet.netId, 5));
        QVERIFY(area);
        QCOMPARE(area->name, net.area.name);

        checkSignalControl(net);
        if (QTest::currentTestFailed())
            return;
        checkRouteChoice(net, link.get());
        if (QTest::currentTestFailed())
            return;
        checkDemandAndDetectors(net, link.get());
        if (QTest::currentTestFailed())
            return;
        checkTransitAndZones(net, link.get(), link2.get());
        if (QTest::currentTestFailed())
            return;
        checkPedestrian(net);
        if (QTest::currentTestFailed())
            return;

    }

    // After a second save every list holds one copy.
    void checkOneCopy()
    {
        QList<long> ids;
        QVERIFY(DBTools::selectLinkIDs(gDB, gNet.netId, ids));
        QCOMPARE(ids, (QList<long>{1, 2}));
        ids.clear();
        QVERIFY(DBTools::selectGuideArrowIDs(gDB, gNet.netId, ids));
        QCOMPARE(ids, (QList<long>{110, 120, 210, 220}));
        ids.clear();
        QVERIFY(DBTools::selectVehicleDetectorIds(gDB, gNet.netId, ids));
        QCOMPARE(ids, QList<long>{30});
        ids.clear();
        QVERIFY(DBTools::selectBusLineIds(gDB, gNet.netId, ids));
        QCOMPARE(ids, QList<long>{51});
        ids.clear();
        QVERIFY(DBTools::selectPedestrianTypeIds(gDB, gNet.netId, ids));
        QCOMPARE(ids, QList<long>{70});
        }

    // Links with vertices and lanes, and the guide arrows of the lanes.
    void checkRoad(const WrittenNetwork& net, Link* link, Link* link2)
    {
        QList<long> ids;
        QVERIFY(DBTools::selectLinkIDs(gDB, gNet.netId, ids));
        QCOMPARE(ids, (QList<long>{1, 2}));
        QCOMPARE(link->linkName, net.first->linkName);
        QCOMPARE(link2->linkName, net.second->linkName);
        QCOMPARE(link->linkType, net.first->linkType);
        QCOMPARE(link->laneColor, net.first->laneColor);
        QCOMPARE(link->desiredSpeed, 50.0);
        QCOMPARE(link->limitSpeed, 60.0);
        QCOMPARE(link->minSpeed, 10.0);
        QCOMPARE(link->centerLinePointsJson, net.first->centerLinePointsJson);
        QCOMPARE(link->otherAttrsJson, net.first->otherAttrsJson);
        QCOMPARE(link->mlVertex.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(link->mlVertex.at(i)->vertexID, net.first->mlVertex.at(i)->vertexID);
            QCOMPARE(link->mlVertex.at(i)->x, net.first->mlVertex.at(i)->x);
            QCOMPARE(link->mlVertex.at(i)->y, net.first->mlVertex.at(i)->y);
        }
        QCOMPARE(link->mlLane.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const Lane* want = net.first->mlLane.at(i);
            const Lane* got = link->mlLane.at(i);
            QCOMPARE(got->laneID, want->laneID);
            QCOMPARE(got->serialNumber, want->serialNumber);
            QCOMPARE(got->width, want->width);
            QCOMPARE(got->actionType, want->actionType);
            QCOMPARE(got->expectTravelDirection, want->expectTravelDirection);
            QCOMPARE(got->centerLinePointsJson, want->centerLinePointsJson);
        }

        // Guide arrows are a kind of their own: listed and read by id.
        ids.clear();
        QVERIFY(DBTools::selectGuideArrowIDs(gDB, gNet.netId, ids));
        QCOMPARE(ids, (QList<long>{110, 120, 210, 220}));
        for (const Link* written : {net.first, net.second}) {
            for (const Lane* lane : written->mlLane) {
                const GuideArrow* want = lane->mlGuideArrow.first();
                std::unique_ptr<GuideArrow> got(DBTools::selectGuideArrowByID(gDB, gNet.netId, want->guideArrowID));
                QVERIFY(got);
                QCOMPARE(got->laneID, want->laneID);
                QCOMPARE(got->length, want->length);
                QCOMPARE(got->distToTerminal, want->distToTerminal);
                QCOMPARE(got->arrowType, want->arrowType);
            }
        }
    }

    void checkSignalControl(const WrittenNetwork& net)
    {
        // Registered in gNet, which frees it.
        SignalController* controller = DBTools::selectTrafficLightByID(gDB, gNet.netId, 7);
        QVERIFY(controller);
        QCOMPARE(controller->name(), net.controller->name());
        QCOMPARE(controller->getPlans().size(), 1);
        SignalPlan* plan = controller->getPlans().first();
        QCOMPARE(plan->name(), net.plan->name());
        QCOMPARE(plan->cycleTime(), 90);
        QCOMPARE(plan->phaseDifference(), 5);
        QCOMPARE(plan->getPhases().size(), 1);
        SignalPhase* phase = plan->getPhases().first();
        QCOMPARE(phase->phaseName(), net.phase->phaseName());
        QCOMPARE(phase->colorList.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(phase->colorList.at(i).color, net.phase->colorList.at(i).color);
            QCOMPARE(phase->colorList.at(i).interval, net.phase->colorList.at(i).interval);
        }
        std::unique_ptr<SignalLamp> lamp(DBTools::selectSignalLampByID(gDB, gNet.netId, 72));
        QVERIFY(lamp);
        QCOMPARE(lamp->name, net.lamp.name);
        QCOMPARE(lamp->laneID, 11);
        QCOMPARE(lamp->toLaneID, 21);
        QCOMPARE(lamp->x, 99.5);
        QCOMPARE(lamp->y, 1.25);
    }

    void checkRouteChoice(const WrittenNetwork& net, Link* link)
    {
        freeRoutingCaches();
        DBTools::selectRoutings(gDB, gNet.netId);
        DBTools::selectRoutingLCs(gDB, gNet.netId);
        std::unique_ptr<DecisionPoint> point(DBTools::selectDecisionPointByID(gDB, gNet.netId, 8));
        QVERIFY(point);
        // A database of several networks reads the point's routings anew, not
        // from the cache: they are the caller's.
        const auto freeRoutings = qScopeGuard([&point] {
            if (DBTools::dbVer() > 5)
                qDeleteAll(point->routings);
        });
        QCOMPARE(point->deciPointName, net.point.deciPointName);
        QCOMPARE(point->link, link);
        QCOMPARE(point->X, 10.5);
        // A database of several networks keeps no random share on its points.
        if (DBTools::dbVer() <= 5)
            QCOMPARE(point->randomRatio, 0.25);
        QCOMPARE(point->routings.size(), 1);
        QCOMPARE(point->routings.first()->routingName, net.routing.routingName);
        QCOMPARE(point->routings.first()->linkSequences, net.routing.linkSequences);
        QCOMPARE(point->flowRatioIntervals.size(), 1);
        QCOMPARE(point->flowRatioIntervals.first()->endTime, 1800);
        QCOMPARE(point->flowRatioIntervals.first()->ratios.first()->ratio, 3.0);
        const QList<LCStruct*> pairs = DBTools::selectRoutingLaneConnector(gDB, gNet.netId, 81, 3);
        const int pairCount = pairs.size();
        qDeleteAll(pairs);
        QCOMPARE(pairCount, 1);
    }

    void checkDemandAndDetectors(const WrittenNetwork& net, Link* link)
    {
        QHash<long, VehicleType> types;
        QVERIFY(DBTools::selectVehicleType(gDB, gNet.netId, types));
        QVERIFY(types.contains(20));
        QCOMPARE(types.value(20).vehicleTypeName, net.type.vehicleTypeName);
        QCOMPARE(types.value(20).Length, 4.5);
        QCOMPARE(types.value(20).avgSpeed, 48.5);
        QHash<long, VehicleComposition> compositions;
        QVERIFY(DBTools::selectVehicleConstitutent(gDB, gNet.netId, compositions));
        QVERIFY(compositions.contains(9));
        QCOMPARE(compositions.value(9).name, net.composition.name);
        QCOMPARE(compositions.value(9).details.size(), 1);
        QCOMPARE(compositions.value(9).details.first().vehicleTypeCode, 20);
        std::unique_ptr<DeparturePoint> departure(DBTools::selectDeparturePoint(gDB, gNet.netId, compositions, 10));
        QVERIFY(departure);
        QCOMPARE(departure->name, net.departure.name);
        QCOMPARE(departure->link, link);
        QCOMPARE(departure->intervals.size(), 1);
        QCOMPARE(departure->intervals.first().interval, 900);
        QCOMPARE(departure->intervals.first().vehiCount, 450);
        QCOMPARE(departure->intervals.first().vehiCons.vehicleConsCode, 9);

        // The detector reader finds its vehicle types among the loaded ones.
        const QHash<long, VehicleType> oldTypes = ghVehicleType;
        ghVehicleType = types;
        std::unique_ptr<VehicleDetector> detector(DBTools::selectVehicleDetector(gDB, gNet.netId, 30));
        ghVehicleType = oldTypes;
        QVERIFY(detector);
        QCOMPARE(detector->name, net.detector.name);
        QCOMPARE(detector->signalGroupID, 7);
        QCOMPARE(detector->phaseNumber, 1);
        QCOMPARE(detector->roadId, 1);
        QCOMPARE(detector->roadType, net.detector.roadType);
        QCOMPARE(detector->laneNumber, 2);
        QCOMPARE(detector->distToTerminal, 35.5);
        QCOMPARE(detector->length, 1.25);
        QCOMPARE(detector->type, net.detector.type);
        QCOMPARE(detector->maxGreen, 90);
        QCOMPARE(detector->vehiTypes.size(), 1);
        QCOMPARE(detector->vehiTypes.first().vehicleTypeCode, 20);
        QList<long> ids;
        QVERIFY(DBTools::selectVehicleQueueCounterIds(gDB, gNet.netId, ids));
        QCOMPARE(ids, QList<long>{31});
        std::unique_ptr<VehicleQueueCounter> queue(DBTools::selectVehicleQueueCounter(gDB, gNet.netId, 31));
        QVERIFY(queue);
        QCOMPARE(queue->name, net.queue.name);
        QCOMPARE(queue->roadID, 1);
        QCOMPARE(queue->x, 60.5);
        QCOMPARE(queue->y, -2.25);
        QCOMPARE(queue->maxQueueLength, 400.5);
        QCOMPARE(queue->distance, 88.5);
        QCOMPARE(queue->dataInterval, 60);
        ids.clear();
        QVERIFY(DBTools::selectVehicleTravelDetectorIds(gDB, gNet.netId, ids));
        QCOMPARE(ids, QList<long>{32});
        std::unique_ptr<VehicleTravelDetector> travel(DBTools::selectVehicleTravelDetector(gDB, gNet.netId, 32));
        QVERIFY(travel);
        QCOMPARE(travel->name, net.travel.name);
        QCOMPARE(travel->startRoadId, 1);
        QCOMPARE(travel->startDist, 10.5);
        QCOMPARE(travel->teminalRoadId, 2);
        QCOMPARE(travel->teminal_laneNumber, 2);
        QCOMPARE(travel->teminalDist, 90.25);
        QCOMPARE(travel->shortestDistance, 200.5);
        ids.clear();
        QVERIFY(DBTools::selectVehicleDrivInfoCollectorIds(gDB, gNet.netId, ids));
        QCOMPARE(ids, QList<long>{33});
        const VehicleDrivInfoCollector collector = DBTools::selectVehicleDrivInfoCollector(gDB, gNet.netId, 33);
        QCOMPARE(collector.collecterID, 33);
        QCOMPARE(collector.name, net.collector.name);
        QCOMPARE(collector.roadID, 2);
        QCOMPARE(collector.distance, 44.5);
        QCOMPARE(collector.dataInterval, 30);
    }

    void checkTransitAndZones(const WrittenNetwork& net, Link* link, Link* link2)
    {
        std::unique_ptr<BusStation> station(DBTools::selectBusStation(gDB, gNet.netId, 50));
        QVERIFY(station);
        QCOMPARE(station->name, net.station->name);
        QCOMPARE(station->link, link);
        QCOMPARE(station->laneNumber, 1);
        QCOMPARE(station->x, 40.5);
        QCOMPARE(station->y, 3.25);
        QCOMPARE(station->length, 25.5);
        QCOMPARE(station->type, net.station->type);
        std::unique_ptr<BusLine> line(DBTools::selectBusLine(gDB, gNet.netId, 51));
        QVERIFY(line);
        QCOMPARE(line->name, net.busLine.name);
        QCOMPARE(line->length, 220.5);
        QCOMPARE(line->dischargeFreq, 300);
        QCOMPARE(line->dischargeStartTime, 25200);
        QCOMPARE(line->dischargeEndTime, 72000);
        QCOMPARE(line->desirSpeed, 11.5);
        QCOMPARE(line->links.size(), 2);
        QCOMPARE(line->links.at(0), link);
        QCOMPARE(line->links.at(1), link2);
        QCOMPARE(line->stationLines.size(), 1);
        const BusStationLine* stop = line->stationLines.first();
        QCOMPARE(stop->stationLineID, 52);
        QCOMPARE(stop->busStationID, 50);
        QCOMPARE(stop->parkingTime, 25);
        QCOMPARE(stop->passengerArrivings.size(), 1);
        QCOMPARE(stop->passengerArrivings.first()->endTime, 600);

        std::unique_ptr<ReduceSpeedArea> slowArea(DBTools::selectReduceSpeedArea(gDB, gNet.netId, 40));
        QVERIFY(slowArea);
        QCOMPARE(slowArea->name, net.slowArea.name);
        QCOMPARE(slowArea->location, 12.5);
        QCOMPARE(slowArea->areaLength, 30.25);
        QCOMPARE(slowArea->roadID, 2);
        QCOMPARE(slowArea->intervals.size(), 1);
        QCOMPARE(slowArea->intervals.first()->endTime, 600);
        QCOMPARE(slowArea->intervals.first()->vehiTypes.size(), 1);
        QCOMPARE(slowArea->intervals.first()->vehiTypes.first()->vehicleTypeCode, 20);
        QCOMPARE(slowArea->intervals.first()->vehiTypes.first()->avgSpeed, 30.0);
        QCOMPARE(slowArea->intervals.first()->vehiTypes.first()->speedSD, 2.5);

        QList<long> ids;
        QVERIFY(DBTools::selectAccidentZoneIds(gDB, gNet.netId, ids));
        QCOMPARE(ids, QList<long>{60});
        std::unique_ptr<AccidentZone> zone(DBTools::selectAccidentZone(gDB, gNet.netId, 60));
        QVERIFY(zone);
        QCOMPARE(zone->name, QStringLiteral("事故区"));
        QCOMPARE(zone->roadId, 1);
        QCOMPARE(zone->mDuration, 600);
        QCOMPARE(zone->limitedSpeed, 12.5);
        QCOMPARE(zone->lanes.size(), 1);
        QCOMPARE(zone->lanes.first()->laneNumber, 2);
    }

    void checkPedestrian(const WrittenNetwork& net)
    {
        std::unique_ptr<PedestrianType> type(DBTools::selectPedestrianType(gDB, gNet.netId, 70));
        QVERIFY(type);
        QCOMPARE(type->pedestrianTypeName, net.pedestrianType.pedestrianTypeName);
        QCOMPARE(type->radius, 0.3);
        QCOMPARE(type->desiredSpeed, 1.4);
        QCOMPARE(type->weight, 72.5);
        std::unique_ptr<PedestrianComposition> composition(DBTools::selectPedestrianComposition(gDB, gNet.netId, 71));
        QVERIFY(composition);
        QCOMPARE(composition->compositionName, net.pedestrianComposition.compositionName);
        QCOMPARE(composition->details.size(), 1);
        QCOMPARE(composition->details.first().pedestrianTypeCode, 70);
        QCOMPARE(composition->details.first().ratio, 100.0);
        std::unique_ptr<PedestrianRectArea> rect(DBTools::selectPedestrianRectArea(gDB, gNet.netId, 72));
        QVERIFY(rect);
        QCOMPARE(rect->name, net.rectArea.name);
        QCOMPARE(rect->pos, net.rectArea.pos);
        QCOMPARE(rect->rotation, 45.0);
        QCOMPARE(rect->color, net.rectArea.color);
        QCOMPARE(rect->expectSpeedFactor, 1.25);
        QCOMPARE(rect->isObstacle, false);
        QCOMPARE(rect->isBoardingArea, true);
        QCOMPARE(rect->isEvaluationArea, true);
        QCOMPARE(rect->rect, net.rectArea.rect);
        std::unique_ptr<PedestrianPolygonArea> polygon(DBTools::selectPedestrianPolygonArea(gDB, gNet.netId, 73));
        QVERIFY(polygon);
        QCOMPARE(polygon->polygon, net.polygonArea.polygon);
        std::unique_ptr<PedestrianSideWalk> walk(DBTools::selectPedestrianSideWalk(gDB, gNet.netId, 74));
        QVERIFY(walk);
        QCOMPARE(walk->mainControlPoints, net.sideWalk.mainControlPoints);
        QCOMPARE(walk->leftControlPoints, net.sideWalk.leftControlPoints);
        QCOMPARE(walk->rightControlPoints, net.sideWalk.rightControlPoints);
        QCOMPARE(walk->width, 3.5);
    }
};

QUOREL_TEST_MAIN(TestStorageRoundTrip)
#include "tst_StorageRoundTrip.moc"
