// The per-kind creators of the loading window: one stored record in, one
// scene item (or nothing) out. A record that ends in no item is released;
// records that the storage layer entered in gNet's indexes (links,
// connectors) stay with gNet, which frees them with the network.

#include "VELK_WIN/loading/OpenFileWatcherWindow.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_DB/records/zones/LimitedZone.h"
#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <QtCore/QMutex>
#include <QtCore/QReadLocker>
#include <QtCore/QWriteLocker>

#include <memory>
#include <stdexcept>

namespace {

// A plain creator repairs the scene's link index on a miss; a Safe one
// (pool threads) never writes to it.
GLink* loaderFindLink(long linkId, bool safe)
{
    return gpScene ? gpScene->findGLinkByLinkID(linkId, !safe) : nullptr;
}

int loaderLaneSerial(GLane* lane)
{
    return lane && lane->mpLane ? lane->mpLane->serialNumber : -1;
}

bool loaderLaneInRange(GLink* link, int laneNumber)
{
    return link && laneNumber >= 1 && laneNumber <= link->mlGLane.size();
}

// The first lane connector of the connector from lane `from` to lane `to`
// (serial numbers counted from 1); null when there is none.
GLaneConnector* loaderLaneConnector(GConnector* connector, int from, int to)
{
    if (!connector)
        return nullptr;
    for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector)) {
        if (laneConnector && loaderLaneSerial(laneConnector->mpFromGLane) == from
            && loaderLaneSerial(laneConnector->mpToGLane) == to)
            return laneConnector;
    }
    return nullptr;
}

// The first outgoing connector of `from` that ends on the link `toLinkId`
// (a copy of the registry is searched, so its locks are held only while copying).
GConnector* loaderConnectorTo(GLink* from, long toLinkId)
{
    if (!from)
        return nullptr;
    const ListHash<GConnector*> outgoing = from->mlToGConnector;
    for (GConnector* connector : outgoing) {
        if (connector && connector->mpToGLink && connector->mpToGLink->id() == toLinkId)
            return connector;
    }
    return nullptr;
}

void loaderAddToScene(QGraphicsItem* item, bool addToScene)
{
    if (addToScene && gpScene)
        gpScene->addItem(item);
}

// Routings whose consecutive links are not all joined by a connector leave
// the record (their first occurrence); equal neighbours are allowed.
void loaderPruneRoutings(DecisionPoint* record, bool safe)
{
    const QList<Routing*> routings = record->routings;
    for (Routing* routing : routings) {
        if (!routing)
            continue;
        bool reachable = true;
        for (const QList<qint64>& sequence : qAsConst(routing->linkSequences)) {
            for (int k = 0; reachable && k + 1 < sequence.size(); ++k) {
                const long a = long(sequence.at(k));
                const long b = long(sequence.at(k + 1));
                if (a != b && !loaderConnectorTo(loaderFindLink(a, safe), b))
                    reachable = false;
            }
            if (!reachable)
                break;
        }
        if (!reachable)
            record->routings.removeOne(routing);
    }
}

} // namespace

// ---- links --------------------------------------------------------------------

GLink* OpenFileWatcherWindow::createGLink(QSqlDatabase& db, long netId, long id, bool bAddToScene)
{
    if (!gpScene)
        return nullptr;
    if (GLink* existing = gpScene->findGLinkByLinkID(id, true))
        return existing;
    Link* record = DBTools::selectLinkByID(db, netId, id);
    if (!record)
        return nullptr;
    auto* link = new GLink(record, false);
    if (!gpScene->mlGLink.containsKey(record->linkID))
        gpScene->mlGLink.append(link);
    loaderAddToScene(link, bAddToScene);
    return link;
}

GLink* OpenFileWatcherWindow::createGLinkSafe(QSqlDatabase& db, long netId, long id)
{
    Link* record = DBTools::selectLinkByID(db, netId, id);
    return record ? new GLink(record, false) : nullptr;
}

// ---- connectors ------------------------------------------------------------------

namespace {

GConnector* loaderMakeConnector(QSqlDatabase& db, long netId, long id, bool safe, bool addToScene)
{
    if (!gpScene)
        return nullptr;
    if (!safe) {
        if (GConnector* existing = gpScene->findGConnectorByConnID(id))
            return existing;
    }
    Connector* record = DBTools::selectConnectorByID(db, netId, id);
    if (!record)
        return nullptr;
    GLink* from = record->mpFromLink ? loaderFindLink(record->mpFromLink->linkID, safe) : nullptr;
    GLink* to = record->mpToLink ? loaderFindLink(record->mpToLink->linkID, safe) : nullptr;
    // Without both links no item: the record stays in gNet's index, which frees it.
    if (!from || !to)
        return nullptr;
    auto* connector = new GConnector(record, from, to);
    connector->buildGLaneConnectors();
    // The item was just made: no registry holds it yet, so it is appended
    // without searching the registries for it (the scene's holds every
    // connector of the network).
    from->mlToGConnector.append(connector);
    to->mlFromGConnector.append(connector);
    connector->adjust();
    if (!safe) {
        gpScene->mlGConnector.append(connector);
        loaderAddToScene(connector, addToScene);
    }
    if (!from->mlGVertex.isEmpty() && from->mlGVertex.last()->mpVertex)
        connector->setZValue(from->mlGVertex.last()->mpVertex->z);
    return connector;
}

} // namespace

GConnector* OpenFileWatcherWindow::createGConnector(QSqlDatabase& db, long netId, long id, bool bAddToScene)
{
    return loaderMakeConnector(db, netId, id, false, bAddToScene);
}

GConnector* OpenFileWatcherWindow::createGConnectorSafe(QSqlDatabase& db, long netId, long id)
{
    return loaderMakeConnector(db, netId, id, true, false);
}

// ---- decision points --------------------------------------------------------------

namespace {

// Lane pairs of each routing per connector: the stored ones of the cache, or
// every lane connector of the connector when none is stored. lcLock guards
// the shared cache on pool threads (null on the GUI thread).
void loaderRelateLaneConnectors(GDecisionPoint* point, QMutex* lcLock)
{
    const QList<GRouting*> routings = point->mlGRouting;
    for (GRouting* routing : routings) {
        const QList<OneRouting> pieces = routing->mlOneRouting;
        for (const OneRouting& piece : pieces) {
            for (int k = 0; k + 1 < piece.mlGLink.size(); ++k) {
                GLink* from = piece.mlGLink.at(k);
                GLink* to = piece.mlGLink.at(k + 1);
                if (!from || !to)
                    continue;
                GConnector* connector = nullptr;
                const ListHash<GConnector*> outgoing = from->mlToGConnector;
                for (GConnector* candidate : outgoing) {
                    if (candidate && candidate->mpToGLink == to) {
                        connector = candidate;
                        break;
                    }
                }
                if (!connector)
                    continue;
                const long connectorId = connector->id();
                QList<LCStruct*> pairs;
                {
                    std::unique_ptr<QMutexLocker> lock(lcLock ? new QMutexLocker(lcLock) : nullptr);
                    pairs = DBTools::mhRoutingLC[routing->mId][connectorId];
                }
                if (pairs.isEmpty()) {
                    for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector)) {
                        if (laneConnector && laneConnector->mpFromGLane && laneConnector->mpToGLane)
                            pairs.append(new LCStruct(int(laneConnector->mpFromGLane->id()),
                                                      int(laneConnector->mpToGLane->id())));
                    }
                }
                QWriteLocker lock(&routing->mLCStructLock);
                for (LCStruct* pair : qAsConst(pairs)) {
                    if (!routing->mhLCStruct.contains(connectorId, pair))
                        routing->mhLCStruct.insert(connectorId, pair);
                }
            }
        }
    }
}

GDecisionPoint* loaderMakeDecisionPoint(QSqlDatabase& db, long netId, long id, bool safe, bool addToScene,
                                        QMutex* lcLock)
{
    if (!gpScene)
        return nullptr;
    DecisionPoint* record = DBTools::selectDecisionPointByID(db, netId, id);
    if (!record)
        return nullptr;
    loaderPruneRoutings(record, safe);
    auto* point = new GDecisionPoint(record, !safe);
    if (!point->mpDecisionPoint || !point->mpGLink) {
        // Not placed on its link: the item never took the record.
        const bool taken = point->mpDecisionPoint == record;
        delete point;
        if (!taken)
            delete record;
        return nullptr;
    }
    GLink* link = point->mpGLink;
    if (safe) {
        // The link's lock orders the visits of the points of one link.
        QWriteLocker linkLock(&link->mRoutingFlagLock);
        loaderRelateLaneConnectors(point, lcLock);
        link->mpGDecisionPoint = point;
        return point;
    }
    loaderRelateLaneConnectors(point, nullptr);
    link->mpGDecisionPoint = point;
    gpScene->mlGDecisionPoint.append(point);
    loaderAddToScene(point, addToScene);
    return point;
}

} // namespace

GDecisionPoint* OpenFileWatcherWindow::createGDecisionPoint(QSqlDatabase& db, long netId, long id, bool bAddToScene)
{
    return loaderMakeDecisionPoint(db, netId, id, false, bAddToScene, nullptr);
}

GDecisionPoint* OpenFileWatcherWindow::createGDecisionPointSafe(QSqlDatabase& db, long netId, long id)
{
    return loaderMakeDecisionPoint(db, netId, id, true, false, &mRoutingLCLock);
}

// ---- departure points, guide arrows, bus stations and lines ----------------------------

namespace {

GDeparturePoint* loaderMakeDeparturePoint(QSqlDatabase& db, long netId, long id, bool safe, bool addToScene)
{
    DeparturePoint* record = DBTools::selectDeparturePoint(db, netId, ghVehicleComposition, id);
    if (!record)
        return nullptr;
    GLink* link = record->link ? loaderFindLink(record->link->linkID, safe) : nullptr;
    if (!link) {
        delete record;
        return nullptr;
    }
    auto* point = new GDeparturePoint(link, record);
    if (!safe) {
        gpScene->mlGDeparturePoint.append(point);
        loaderAddToScene(point, addToScene);
    }
    return point;
}

GGuideArrow* loaderMakeGuideArrow(QSqlDatabase& db, long netId, long id, bool safe, bool addToScene)
{
    GuideArrow* record = DBTools::selectGuideArrowByID(db, netId, id);
    if (!record)
        return nullptr;
    GLane* lane = gpScene ? gpScene->findGLaneByLaneID(record->laneID) : nullptr;
    if (!lane) {
        delete record;
        return nullptr;
    }
    auto* arrow = new GGuideArrow(record, lane);
    if (!safe) {
        gpScene->mlGGuideArrow.append(arrow);
        loaderAddToScene(arrow, addToScene);
    }
    return arrow;
}

GBusStation* loaderMakeBusStation(QSqlDatabase& db, long netId, long id, bool safe, bool addToScene)
{
    BusStation* record = DBTools::selectBusStation(db, netId, id);
    if (!record)
        return nullptr;
    auto* station = new GBusStation(record);
    if (!station->mpGLink || !station->mpGLane) {
        delete station;
        delete record;
        return nullptr;
    }
    if (!safe) {
        gpScene->mlGBusStation.append(station);
        loaderAddToScene(station, addToScene);
    }
    return station;
}

GBusLine* loaderMakeBusLine(QSqlDatabase& db, long netId, long id, bool safe, bool addToScene)
{
    BusLine* record = DBTools::selectBusLine(db, netId, id);
    if (!record)
        return nullptr;
    auto* line = new GBusLine(record, nullptr);
    if (!safe) {
        gpScene->mlGBusLine.append(line);
        loaderAddToScene(line, addToScene);
    }
    return line;
}

} // namespace

GDeparturePoint* OpenFileWatcherWindow::createGDeparturePoint(QSqlDatabase& db, long netId, long id,
                                                              bool bAddToScene)
{
    return loaderMakeDeparturePoint(db, netId, id, false, bAddToScene);
}

GDeparturePoint* OpenFileWatcherWindow::createGDeparturePointSafe(QSqlDatabase& db, long netId, long id)
{
    return loaderMakeDeparturePoint(db, netId, id, true, false);
}

GGuideArrow* OpenFileWatcherWindow::createGGuideArrow(QSqlDatabase& db, long netId, long id, bool bAddToScene)
{
    return loaderMakeGuideArrow(db, netId, id, false, bAddToScene);
}

GGuideArrow* OpenFileWatcherWindow::createGGuideArrowSafe(QSqlDatabase& db, long netId, long id)
{
    return loaderMakeGuideArrow(db, netId, id, true, false);
}

GBusStation* OpenFileWatcherWindow::createGBusStation(QSqlDatabase& db, long netId, long id, bool bAddToScene)
{
    return loaderMakeBusStation(db, netId, id, false, bAddToScene);
}

GBusStation* OpenFileWatcherWindow::createGBusStationSafe(QSqlDatabase& db, long netId, long id)
{
    return loaderMakeBusStation(db, netId, id, true, false);
}

GBusLine* OpenFileWatcherWindow::createGBusLine(QSqlDatabase& db, long netId, long id, bool bAddToScene)
{
    return loaderMakeBusLine(db, netId, id, false, bAddToScene);
}

GBusLine* OpenFileWatcherWindow::createGBusLineSafe(QSqlDatabase& db, long netId, long id)
{
    return loaderMakeBusLine(db, netId, id, true, false);
}

// ---- detectors -------------------------------------------------------------------------

namespace {

GVehicleDrivInfoCollector* loaderMakeCollector(QSqlDatabase& db, long netId, long id, bool safe, bool addToScene)
{
    if (!gpScene)
        return nullptr;
    auto* record = new VehicleDrivInfoCollector(DBTools::selectVehicleDrivInfoCollector(db, netId, id));
    GLink* link = nullptr;
    GConnector* connector = nullptr;
    GLaneConnector* laneConnector = nullptr;
    if (record->isOnLink()) {
        link = loaderFindLink(record->roadID, safe);
        if (!loaderLaneInRange(link, record->laneNumber))
            link = nullptr;
    } else {
        connector = gpScene->findGConnectorByConnID(record->roadID);
        laneConnector = loaderLaneConnector(connector, record->laneNumber, record->toLaneNumber);
    }
    if (!link && !laneConnector) {
        delete record;
        return nullptr;
    }
    auto* collector = new GVehicleDrivInfoCollector(record);
    if (link) {
        collector->setZValue(link->zValue() + 0.01);
        collector->mpRoadItem = link;
        collector->mpGLane = link->mlGLane.at(record->laneNumber - 1);
    } else {
        collector->mpGLaneConnector = laneConnector;
        collector->setZValue(connector->zValue() + 0.01);
        collector->mpRoadItem = connector;
        collector->calcAngle();
    }
    if (!safe) {
        gpScene->mlGVehicleDrivInfoCollector.append(collector);
        loaderAddToScene(collector, addToScene);
    }
    collector->adjust();
    return collector;
}

GVehicleQueueCounter* loaderMakeQueueCounter(QSqlDatabase& db, long netId, long id, bool safe, bool addToScene)
{
    if (!gpScene)
        return nullptr;
    VehicleQueueCounter* record = DBTools::selectVehicleQueueCounter(db, netId, id);
    if (!record)
        return nullptr;
    bool valid = false;
    if (record->isOnLink()) {
        valid = loaderLaneInRange(loaderFindLink(record->roadID, safe), record->laneNumber);
    } else if (GConnector* connector = gpScene->findGConnectorByConnID(record->roadID)) {
        valid = loaderLaneInRange(connector->mpFromGLink, record->laneNumber)
                && loaderLaneInRange(connector->mpToGLink, record->toLaneNumber);
    }
    if (!valid) {
        delete record;
        return nullptr;
    }
    auto* counter = new GVehicleQueueCounter(record, nullptr);
    if (!safe) {
        gpScene->mlGVehicleQueueCounter.append(counter);
        loaderAddToScene(counter, addToScene);
    }
    counter->adjust();
    return counter;
}

GVehicleTravelDetector* loaderMakeTravelDetector(QSqlDatabase& db, long netId, long id, bool safe,
                                                 bool addToScene)
{
    VehicleTravelDetector* record = DBTools::selectVehicleTravelDetector(db, netId, id);
    if (!record)
        return nullptr;
    auto* start = new GVehicleTravelDetector(record, true, nullptr);
    auto* end = new GVehicleTravelDetector(record, false, nullptr);
    start->mpPartner = end;
    end->mpPartner = start;
    if (!start->mpRoadItem || !end->mpRoadItem) {
        // The two items share the record and own none of it.
        delete start;
        delete end;
        delete record;
        return nullptr;
    }
    if (safe) {
        start->adjust();
        end->adjust();
        return start;
    }
    gpScene->mlGVehicleTravelDetector.append(start);
    loaderAddToScene(start, addToScene);
    start->adjust();
    gpScene->mlGVehicleTravelDetector.append(end);
    loaderAddToScene(end, addToScene);
    end->adjust();
    return start;
}

// The area, or null when it cannot be built at all (a stored lane number
// outside its link's lanes); placed or not is the caller's business.
GReduceSpeedArea* loaderBuildReduceSpeedArea(ReduceSpeedArea* record)
{
    try {
        return new GReduceSpeedArea(record, nullptr);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

bool loaderIsPlaced(GReduceSpeedArea* area)
{
    return area->mpLaneObject && area->mpStartVertex && area->mpEndVertex;
}

} // namespace

GVehicleDrivInfoCollector* OpenFileWatcherWindow::createGVehicleDrivInfoCollecter(QSqlDatabase& db, long netId,
                                                                                 long id, bool bAddToScene)
{
    return loaderMakeCollector(db, netId, id, false, bAddToScene);
}

GVehicleDrivInfoCollector* OpenFileWatcherWindow::createGVehicleDrivInfoCollecterSafe(QSqlDatabase& db, long netId,
                                                                                     long id)
{
    return loaderMakeCollector(db, netId, id, true, false);
}

GVehicleQueueCounter* OpenFileWatcherWindow::createGVehicleQueueCounter(QSqlDatabase& db, long netId, long id,
                                                                        bool bAddToScene)
{
    return loaderMakeQueueCounter(db, netId, id, false, bAddToScene);
}

GVehicleQueueCounter* OpenFileWatcherWindow::createGVehicleQueueCounterSafe(QSqlDatabase& db, long netId, long id)
{
    return loaderMakeQueueCounter(db, netId, id, true, false);
}

GVehicleTravelDetector* OpenFileWatcherWindow::createGVehicleTravelDetector(QSqlDatabase& db, long netId, long id,
                                                                            bool bAddToScene)
{
    return loaderMakeTravelDetector(db, netId, id, false, bAddToScene);
}

GVehicleTravelDetector* OpenFileWatcherWindow::createGVehicleTravelDetectorSafe(QSqlDatabase& db, long netId,
                                                                                long id)
{
    return loaderMakeTravelDetector(db, netId, id, true, false);
}

GReduceSpeedArea* OpenFileWatcherWindow::createGReduceSpeedArea(QSqlDatabase& db, long netId, long id, bool)
{
    if (!gpScene)
        return nullptr;
    ReduceSpeedArea* record = DBTools::selectReduceSpeedArea(db, netId, id);
    if (!record)
        return nullptr;
    GReduceSpeedArea* area = loaderBuildReduceSpeedArea(record);
    if (!area) {
        delete record;
        return nullptr;
    }
    if (!loaderIsPlaced(area)) {
        // Kept, unshown, so that the stored area is not lost.
        area->setParentItem(nullptr);
        gpScene->removeItem(area);
        gpScene->mlUnplacedGReduceSpeedArea.append(area);
        return nullptr;
    }
    // A placed area is always shown.
    gpScene->mlGReduceSpeedArea.append(area);
    gpScene->addItem(area);
    return area;
}

GReduceSpeedArea* OpenFileWatcherWindow::createGReduceSpeedAreaSafe(QSqlDatabase& db, long netId, long id)
{
    ReduceSpeedArea* record = DBTools::selectReduceSpeedArea(db, netId, id);
    if (!record)
        return nullptr;
    GReduceSpeedArea* area = loaderBuildReduceSpeedArea(record);
    if (!area) {
        delete record;
        return nullptr;
    }
    // The caller detaches an unplaced area and files it with the unplaced
    // ones on the GUI thread: the Qt scene is not touched from here.
    return area;
}

void OpenFileWatcherWindow::createGVehicleDetector(QSqlDatabase& db, long netId, long id)
{
    if (!gpScene)
        return;
    VehicleDetector* record = DBTools::selectVehicleDetector(db, netId, id);
    if (!record)
        return;
    if (record->roadType == QLatin1String("L")
        && !loaderLaneInRange(gpScene->findGLinkByLinkID(record->roadId, true), record->laneNumber)) {
        delete record;
        return;
    }
    auto* detector = new GVehicleDetector(record, nullptr);
    gpScene->mlGVehicleDetector.append(detector);
    gpScene->addItem(detector);
    detector->adjust();
}

// ---- road-event zones ----------------------------------------------------------------------

void OpenFileWatcherWindow::createGAccidentZone(QSqlDatabase& db, long netId, long id)
{
    if (!gpScene)
        return;
    AccidentZone* record = DBTools::selectAccidentZone(db, netId, id);
    if (!record)
        return;
    auto* zone = new GAccidentZone(record, nullptr);
    if (!zone->road() || record->lanes.isEmpty()) {
        delete zone; // owns the record
        return;
    }
    gpScene->addCustomerItem(zone);
    if (record->startTime > 0)
        zone->setOpacity(0.5);
    if (record->intervals.isEmpty()) {
        long intervalId = 0;
        // No usable id: the zone stays without interval.
        if (DBTools::getIDByTableName(gDB, QStringLiteral("AccidentZoneInterval"), intervalId) && intervalId > 0) {
            auto* interval = new AccidentZoneInterval;
            interval->intervalID = int(intervalId);
            interval->accidentZoneID = record->accidentZoneId;
            interval->mStartTime = record->startTime;
            interval->mEndTime = int(record->startTime + record->duration());
            record->insertInterval(interval, true);
        }
    }
}

void OpenFileWatcherWindow::createGLimitedZone(QSqlDatabase& db, long netId, long id)
{
    if (!gpScene)
        return;
    LimitedZone* record = DBTools::selectLimitedZone(db, netId, id);
    if (!record)
        return;
    auto* zone = new GLimitedZone(record, nullptr);
    if (!zone->road() || record->lanes.isEmpty()) {
        delete zone; // owns the record
        return;
    }
    gpScene->addCustomerItem(zone);
}

void OpenFileWatcherWindow::createGRoadWorkZone(QSqlDatabase&, long, long id)
{
    if (!gpScene)
        return;
    RoadWorkZone* record = DBTools::selectRoadWorkZone(gDB, gNet.netId, id);
    if (!record)
        return;
    if (record->lanes.isEmpty()) {
        delete record;
        return;
    }
    auto* zone = new GRoadWorkZone(record, false, nullptr);
    if (!zone->road() || zone->polygon().isEmpty()) {
        delete zone; // owns the record
        return;
    }
    gpScene->addCustomerItem(zone);
    if (record->startTime > 0)
        zone->setOpacity(0.5);
}

void OpenFileWatcherWindow::createGReconstruction(QSqlDatabase&, long, long id)
{
    if (!gpScene)
        return;
    Reconstruction* record = DBTools::selectReconstruction(gDB, gNet.netId, id);
    if (!record)
        return;
    if (record->passagewayLanePoints.isEmpty() || !gpScene->findGRoadWorkZoneById(record->roadWorkZoneId)
        || !gpScene->findGLimitedZoneById(record->limitedZoneId)) {
        delete record;
        return;
    }
    auto* reconstruction = new GReconstruction(record, false, nullptr);
    if (!reconstruction->road() || reconstruction->polygon().isEmpty()) {
        GRoadWorkZone* work = reconstruction->mpGRoadWorkZone;
        if (work && work->mpReconstruction == reconstruction)
            work->mpReconstruction = nullptr;
        delete reconstruction; // owns the record
        return;
    }
    gpScene->addCustomerItem(reconstruction);
}
