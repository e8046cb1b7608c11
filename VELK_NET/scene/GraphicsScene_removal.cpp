// GraphicsScene: removal of network items into the parked lists with undo
// records. Nothing is deleted here: a removed item keeps its record and its
// links to other objects so that undo brings back the very same object.

#include "VELK_NET/scene/GraphicsScene.h"

#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/ConnectorArea.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_DB/log/MessageSeam.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/control/RoutingTools.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"

#include <QtCore/QDebug>
#include <QtCore/QStringList>

namespace GraphicsSceneRemoval {

// Rows of the network text table.
constexpr int kQuestionConnector = 17;   // "删除所选连接段吗？"
constexpr int kTitleHint = 18;           // "提示信息"
constexpr int kQuestionLink = 19;        // "删除所选路段吗？"
constexpr int kRemoveLink = 25;
constexpr int kRemoveConnector = 26;
constexpr int kRemoveGuideArrow = 27;
constexpr int kRemoveDecisionPoint = 28;
constexpr int kRemoveRouting = 29;
constexpr int kRemoveLamp = 30;
constexpr int kRemoveDeparturePoint = 31;
constexpr int kRemoveCollector = 32;
constexpr int kRemoveQueueCounter = 33;
constexpr int kRemoveTravelDetector = 34;
constexpr int kRemoveReduceSpeedArea = 35;
constexpr int kRemoveDetector = 36;
constexpr int kRemoveBusStation = 37;
constexpr int kRemoveBusLine = 38;
constexpr int kRemoveRoadWorkZone = 39;
constexpr int kRemoveAccidentZone = 40;
constexpr int kRemoveReconstruction = 47;

template <typename T>
void parkOnce(QList<T*>& parked, T* item)
{
    if (!parked.contains(item))
        parked.append(item);
}

template <typename T>
void parkOnce(ListHash<T*>& parked, T* item)
{
    if (!parked.containsItem(item))
        parked.append(item);
}

// The description row of a customer item's removal; -1 for kinds without one.
int customerDescription(int type)
{
    switch (type) {
    case NetItemType::GRoadWorkZoneType:
        return kRemoveRoadWorkZone;
    case NetItemType::GAccidentZoneType:
        return kRemoveAccidentZone;
    case NetItemType::GReconstructionType:
        return kRemoveReconstruction;
    default:
        return -1;
    }
}

// The record id of a road work zone, accident zone or reconstruction (their
// identification() is not their id); 0 for any other kind.
long zoneRecordId(CustomerGraphicsObject* item)
{
    // By class: a plug-in item may claim a zone's kind.
    switch (item->type()) {
    case GRoadWorkZone::kType:
        if (auto* zone = dynamic_cast<GRoadWorkZone*>(item))
            return zone->id();
        return 0;
    case GAccidentZone::kType:
        if (auto* zone = dynamic_cast<GAccidentZone*>(item))
            return zone->id();
        return 0;
    case GReconstruction::kType:
        if (auto* reconstruction = dynamic_cast<GReconstruction*>(item))
            return reconstruction->id();
        return 0;
    default:
        return 0;
    }
}

// The lane of a lane object, when it is one.
GLane* laneOf(ILaneObject* laneObject)
{
    ILane* lane = laneObject ? laneObject->castToLane() : nullptr;
    return lane ? GLane::iToGLane(lane) : nullptr;
}

GLaneConnector* laneConnectorOf(ILaneObject* laneObject)
{
    ILaneConnector* laneConnector = laneObject ? laneObject->castToLaneConnector() : nullptr;
    return laneConnector ? GLaneConnector::iToGLaneConnector(laneConnector) : nullptr;
}

bool onLaneOf(ILaneObject* laneObject, GLink* link)
{
    GLane* lane = laneOf(laneObject);
    return lane && lane->mpGLink == link;
}

bool onLaneConnectorOf(ILaneObject* laneObject, GConnector* connector)
{
    GLaneConnector* laneConnector = laneConnectorOf(laneObject);
    return laneConnector && laneConnector->mpGConnector == connector;
}

// Whether the list of links holds `from` immediately followed by `to`.
bool runsFromTo(const QList<GLink*>& links, GLink* from, GLink* to)
{
    if (!from || !to)
        return false;
    for (int i = 0; i + 1 < links.size(); ++i) {
        if (links.at(i) && links.at(i + 1) && links.at(i)->id() == from->id() && links.at(i + 1)->id() == to->id())
            return true;
    }
    return false;
}

// Takes every part equal to the lamp id out of the comma-separated text.
QString withoutLampId(const QString& text, long id)
{
    QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString own = QString::number(id);
    if (!parts.contains(own))
        return text;
    parts.removeAll(own);
    return parts.join(QLatin1Char(','));
}

} // namespace GraphicsSceneRemoval

using namespace GraphicsSceneRemoval;

OneOper* GraphicsScene::startRecord(OneOper* oper, bool bNewOper, int textRow)
{
    if (oper || !bNewOper || textRow < 0)
        return oper;
    oper = new OneOper(netTextTable()[textRow]);
    appendOper(oper);
    return oper;
}

void GraphicsScene::recordRemoved(OneOper* oper, int type, long id)
{
    if (oper)
        oper->mlModifiedItem.append(new ModifiedItem{nullptr, type, id, QPointF(), ModifiedItem::kRemoved});
}

void GraphicsScene::appendOper(OneOper* oper)
{
    if (oper)
        mlOneOper.append(oper);
}

bool GraphicsScene::confirmRemoval(OneOper* oper, bool bAsk, int questionRow)
{
    if (!MessageSeam::popupsAllowed() || !bAsk || oper)
        return true;
    if (!gpView)
        return false;
    MessageSeam::Message message;
    message.title = netTextTable()[kTitleHint];
    message.text = netTextTable()[questionRow];
    message.buttons = QMessageBox::Yes | QMessageBox::No;
    return MessageSeam::exec(message) == QMessageBox::Yes;
}

// --- links, connectors, lanes ---------------------------------------------------------

void GraphicsScene::removeGLink(GLink* link, OneOper* oper, bool bNewOper, bool bAsk)
{
    if (!link)
        return;
    oper = startRecord(oper, bNewOper, kRemoveLink);
    if (!confirmRemoval(oper, bAsk, kQuestionLink))
        return;
    const long linkId = link->id();
    qInfo().noquote() << QStringLiteral("remove link id: %1").arg(linkId);

    GDecisionPoint* point = link->withGDeciPoint();
    const QList<GRouting*> routings = link->withGRoutings();
    const QList<GBusLine*> busLines = link->withGBusLines();
    if (point)
        removeGDecisionPoint(point, oper, false);
    for (GRouting* routing : routings)
        removeGRouting(routing, oper, false);
    for (GBusLine* line : busLines)
        removeGBusLine(line, oper, false);
    for (GBusStation* station : QList<GBusStation*>(mlGBusStation)) {
        if (station && station->mpGLink == link)
            removeGBusStation(station, oper, false);
    }
    for (GGuideArrow* arrow : QList<GGuideArrow*>(mlGGuideArrow)) {
        if (arrow && arrow->mpGLane && arrow->mpGLane->mpGLink == link)
            removeGGuideArrow(arrow, oper, false);
    }
    for (GSignalLamp* lamp : QList<GSignalLamp*>(mlGSignalLamp)) {
        if (lamp && onLaneOf(lamp->mpLaneObject, link))
            removeGSignalLamp(lamp, oper, false);
    }
    for (GDeparturePoint* departure : QList<GDeparturePoint*>(mlGDeparturePoint)) {
        if (departure && departure->mpGLink == link)
            removeGDeparturePoint(departure, oper, false);
    }
    removeDetectorsOnSection(link, link, oper);
    for (GReduceSpeedArea* area : QList<GReduceSpeedArea*>(mlGReduceSpeedArea)) {
        if (area && onLaneOf(area->mpLaneObject, link)) {
            mlGReduceSpeedArea.removeAll(area);
            removeGReduceSpeedArea(area, oper, false);
        }
    }
    const long sectionId = link->sectionId();
    for (CustomerGraphicsObject* item : QList<CustomerGraphicsObject*>(mlCustomerItem)) {
        ISection* road = item ? item->road() : nullptr;
        if (road && road->sectionId() == sectionId)
            removeCustomerItem(item, oper, false);
    }
    for (CustomerGraphicsObject* item : QList<CustomerGraphicsObject*>(mlFutureCustomerItem)) {
        ISection* road = item ? item->road() : nullptr;
        if (road && road->sectionId() == sectionId)
            parkCustomerFromFuture(item);
    }
    // Each connector starts a record of its own when the link has none.
    const ListHash<GConnector*> entering = link->mlFromGConnector;
    for (GConnector* connector : entering)
        removeGConnector(connector, oper, true, false);
    const ListHash<GConnector*> leaving = link->mlToGConnector;
    for (GConnector* connector : leaving)
        removeGConnector(connector, oper, true, false);

    const QRectF area = link->sceneBoundingRect();
    link->setSelected(false);
    link->setVisible(false);
    removeItem(link);
    qInfo().noquote() << QStringLiteral("gpScene->mlGLink.size(): %1 before remove").arg(mlGLink.size());
    mlGLink.remove(link);
    qInfo().noquote() << QStringLiteral("gpScene->mlGLink.size(): %1 after remove").arg(mlGLink.size());
    parkOnce(mlParkedGLink, link);
    gRoutingTools.init();
    // Last entry of the cascade: undo restores the link before everything else.
    recordRemoved(oper, GLink::kType, linkId);
    update(area);
}

void GraphicsScene::removeGConnector(GConnector* connector, OneOper* oper, bool bNewOper, bool bAsk)
{
    if (!connector)
        return;
    oper = startRecord(oper, bNewOper, kRemoveConnector);
    if (!confirmRemoval(oper, bAsk, kQuestionConnector))
        return;
    GLink* from = connector->mpFromGLink;
    GLink* to = connector->mpToGLink;

    QList<GRouting*> routings;
    const ListHash<GDecisionPoint*> points = mlGDecisionPoint;
    for (GDecisionPoint* point : points) {
        if (!point)
            continue;
        for (GRouting* routing : qAsConst(point->mlGRouting)) {
            for (const OneRouting& piece : qAsConst(routing->mlOneRouting)) {
                if (runsFromTo(piece.mlGLink, from, to) && !routings.contains(routing)) {
                    routings.append(routing);
                    break;
                }
            }
        }
    }
    for (GRouting* routing : qAsConst(routings))
        removeGRouting(routing, oper, false);

    for (GBusLine* line : QList<GBusLine*>(mlGBusLine)) {
        if (line && runsFromTo(line->mlGLink, from, to))
            removeGBusLine(line, oper, false);
    }
    {
        const ListHash<GConnector*> connectors = mlGConnector;
        for (GConnector* other : connectors) {
            if (other)
                other->withGBusLine();
        }
    }
    if (gpView)
        update(gpView->sceneRect());

    // Lamps on this connector's lane connectors, and lamps joining the same lanes.
    for (GSignalLamp* lamp : QList<GSignalLamp*>(mlGSignalLamp)) {
        if (!lamp)
            continue;
        bool affected = onLaneConnectorOf(lamp->mpLaneObject, connector);
        if (!affected) {
            if (GLaneConnector* standing = laneConnectorOf(lamp->mpLaneObject)) {
                for (GLaneConnector* own : qAsConst(connector->mlGLaneConnector)) {
                    if (own && own->mpFromGLane && own->mpToGLane && standing->mpFromGLane && standing->mpToGLane
                        && own->mpFromGLane->id() == standing->mpFromGLane->id()
                        && own->mpToGLane->id() == standing->mpToGLane->id()) {
                        affected = true;
                        break;
                    }
                }
            }
        }
        if (affected)
            removeGSignalLamp(lamp, oper, false);
    }
    removeDetectorsOnSection(connector, connector, oper);
    for (GReduceSpeedArea* area : QList<GReduceSpeedArea*>(mlGReduceSpeedArea)) {
        if (area && onLaneConnectorOf(area->mpLaneObject, connector)) {
            mlGReduceSpeedArea.removeAll(area);
            removeGReduceSpeedArea(area, oper, false);
        }
    }

    if (from)
        from->mlToGConnector.remove(connector);
    if (to)
        to->mlFromGConnector.remove(connector);
    for (GConnectorArea* area : qAsConst(mlGConnectorArea)) {
        if (area && area->mlGConnector.contains(connector)) {
            area->mlGConnector.removeAll(connector);
            area->unitGConnectors();
        }
    }
    for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector)) {
        if (!laneConnector)
            continue;
        laneConnector->setSelected(false);
        removeItem(laneConnector);
        mlGLaneConnector.remove(laneConnector);
        parkOnce(mlParkedGLaneConnector, laneConnector);
    }
    connector->setSelected(false);
    removeItem(connector);
    if (GConnectorArea* area = connector->mpGConnectorArea) {
        area->mlGConnector.removeAll(connector);
        if (area->mpConnectorArea && connector->mpConnector)
            area->mpConnectorArea->mlConnector.removeAll(connector->mpConnector);
        if (connector->mpConnector)
            connector->mpConnector->connAreaId = 0;
    }
    mlGConnector.remove(connector);
    parkOnce(mlParkedGConnector, connector);
    gRoutingTools.init();
    recordRemoved(oper, GConnector::kType, connector->id());
}

void GraphicsScene::removeDetectorsOnSection(QGraphicsItem* roadItem, ISection* section, OneOper* oper)
{
    for (GVehicleDrivInfoCollector* collector : QList<GVehicleDrivInfoCollector*>(mlGVehicleDrivInfoCollector)) {
        if (collector && collector->mpRoadItem == roadItem)
            removeGCollector(collector, oper, false);
    }
    for (GVehicleQueueCounter* counter : QList<GVehicleQueueCounter*>(mlGVehicleQueueCounter)) {
        if (counter && counter->mpRoadItem == section)
            removeGQueueCounter(counter, oper, false);
    }
    // The partner of a removed travel detector has left the list with it.
    for (GVehicleTravelDetector* detector : QList<GVehicleTravelDetector*>(mlGVehicleTravelDetector)) {
        if (detector && detector->mpRoadItem == section && mlGVehicleTravelDetector.contains(detector))
            removeGTravelDetector(detector, oper, false);
    }
}

void GraphicsScene::removeGLane(GLane* lane)
{
    if (!lane || !lane->mpGLink)
        return;
    GLink* link = lane->mpGLink;
    const long laneId = lane->id();
    // Lane connectors ending on the lane, then those starting from it.
    for (bool entering : {true, false}) {
        const ListHash<GConnector*> connectors = entering ? link->mlFromGConnector : link->mlToGConnector;
        for (GConnector* connector : connectors) {
            if (!connector)
                continue;
            for (GLaneConnector* laneConnector : QList<GLaneConnector*>(connector->mlGLaneConnector)) {
                GLane* end = entering ? laneConnector->mpToGLane : laneConnector->mpFromGLane;
                if (!end || end->id() != laneId)
                    continue;
                laneConnector->setSelected(false);
                if (entering)
                    laneConnector->setParentItem(nullptr);
                removeItem(laneConnector);
                connector->mlGLaneConnector.removeAll(laneConnector);
                if (connector->mpConnector && laneConnector->mpLaneConnector)
                    connector->mpConnector->mlLaneConnector.removeAll(laneConnector->mpLaneConnector);
                mlGLaneConnector.remove(laneConnector);
                parkOnce(mlParkedGLaneConnector, laneConnector);
            }
            if (connector->mlGLaneConnector.isEmpty()) {
                link->mlToGConnector.remove(connector);
                removeGConnector(connector, nullptr, false, false);
            }
        }
    }
    lane->setParentItem(nullptr);
    lane->setVisible(false);
    lane->setSelected(false);
    removeItem(lane);
    // No undo record keeps the lane: its record retires to the link record,
    // which frees it with the others (the parked item still reads its id).
    if (link->mpLink && lane->mpLane)
        link->mpLink->retireLane(lane->mpLane);
    link->mlGLane.remove(lane);
    mlGLane.remove(lane);
    parkOnce(mlParkedGLane, lane);
}

// --- items on links and connectors -------------------------------------------------------

void GraphicsScene::removeGDecisionPoint(GDecisionPoint* point, OneOper* oper, bool bNewOper)
{
    if (!point)
        return;
    // Started first, so that its routings share it.
    oper = startRecord(oper, bNewOper, kRemoveDecisionPoint);
    for (GRouting* routing : QList<GRouting*>(point->mlGRouting))
        removeGRouting(routing, oper, bNewOper);
    point->setSelected(false);
    if (point->mpGLink && point->mpGLink->mpGDecisionPoint == point)
        point->mpGLink->mpGDecisionPoint = nullptr;
    removeItem(point);
    mlGDecisionPoint.remove(point);
    parkOnce(mlParkedGDecisionPoint, point);
    if (gpView)
        update(gpView->sceneRect());
    recordRemoved(oper, GDecisionPoint::kType, point->id());
}

void GraphicsScene::removeGRouting(GRouting* routing, OneOper* oper, bool bNewOper)
{
    if (!routing)
        return;
    // The routing keeps its decision point, for undo; it stays in the Qt scene.
    if (GDecisionPoint* point = routing->mpGDecisionPoint)
        point->removeGRouting(routing);
    routing->selectGLinkAndGConnector(false);
    routing->setSelected(false);
    mlGRouting.remove(routing);
    parkOnce(mlParkedGRouting, routing);
    recordRemoved(startRecord(oper, bNewOper, kRemoveRouting), GRouting::kUndoType, routing->mId);
    if (gpView)
        update(gpView->sceneRect());
}

void GraphicsScene::removeGSignalLamp(GSignalLamp* lamp, OneOper* oper, bool bNewOper)
{
    if (!lamp)
        return;
    lamp->setParent(nullptr);
    lamp->setSelected(false);
    removeItem(lamp);
    mlGSignalLamp.removeAll(lamp);
    parkOnce(mlParkedGSignalLamp, lamp);
    if (const SignalLamp* record = lamp->mpSignalLamp) {
        SignalController* controller = nullptr;
        for (SignalController* candidate : qAsConst(mlSignalController)) {
            if (candidate && candidate->id() == record->TrafficLightId) {
                controller = candidate;
                break;
            }
        }
        if (controller) {
            for (SignalPlan* plan : controller->getPlans()) {
                for (SignalPhase* phase : plan ? plan->getPhases() : QList<SignalPhase*>()) {
                    if (phase)
                        phase->lsignalLampsId = withoutLampId(phase->lsignalLampsId, record->signalLampID);
                }
            }
        }
    }
    recordRemoved(startRecord(oper, bNewOper, kRemoveLamp), GSignalLamp::kType, lamp->id());
}

void GraphicsScene::removeGDeparturePoint(GDeparturePoint* point, OneOper* oper, bool bNewOper)
{
    if (!point)
        return;
    point->setParent(nullptr);
    point->setSelected(false);
    removeItem(point);
    mlGDeparturePoint.removeAll(point);
    parkOnce(mlParkedGDeparturePoint, point);
    recordRemoved(startRecord(oper, bNewOper, kRemoveDeparturePoint), GDeparturePoint::kType, point->id());
}

void GraphicsScene::removeGCollector(GVehicleDrivInfoCollector* collector, OneOper* oper, bool bNewOper)
{
    if (!collector)
        return;
    collector->setParent(nullptr);
    collector->setSelected(false);
    removeItem(collector);
    mlGVehicleDrivInfoCollector.removeAll(collector);
    parkOnce(mlParkedGVehicleDrivInfoCollector, collector);
    recordRemoved(startRecord(oper, bNewOper, kRemoveCollector), GVehicleDrivInfoCollector::kType, collector->id());
}

void GraphicsScene::removeGQueueCounter(GVehicleQueueCounter* counter, OneOper* oper, bool bNewOper)
{
    if (!counter)
        return;
    counter->setParent(nullptr);
    counter->setSelected(false);
    removeItem(counter);
    mlGVehicleQueueCounter.removeAll(counter);
    parkOnce(mlParkedGVehicleQueueCounter, counter);
    recordRemoved(startRecord(oper, bNewOper, kRemoveQueueCounter), GVehicleQueueCounter::kType, counter->id());
}

void GraphicsScene::removeGTravelDetector(GVehicleTravelDetector* detector, OneOper* oper, bool bNewOper)
{
    if (!detector)
        return;
    // The start and the end item of a detector go together; one entry for both.
    const long id = detector->id();
    for (GVehicleTravelDetector* item : QList<GVehicleTravelDetector*>(mlGVehicleTravelDetector)) {
        if (!item || (item != detector && item->id() != id))
            continue;
        item->setSelected(false);
        removeItem(item);
        mlGVehicleTravelDetector.removeAll(item);
        parkOnce(mlParkedGVehicleTravelDetector, item);
    }
    parkOnce(mlParkedGVehicleTravelDetector, detector);
    recordRemoved(startRecord(oper, bNewOper, kRemoveTravelDetector), GVehicleTravelDetector::kType, id);
}

void GraphicsScene::removeGVehicleDetector(GVehicleDetector* detector, OneOper* oper, bool bNewOper)
{
    if (!detector)
        return;
    detector->setParent(nullptr);
    detector->setSelected(false);
    removeItem(detector);
    mlGVehicleDetector.removeAll(detector);
    parkOnce(mlParkedGVehicleDetector, detector);
    const long id = detector->mpVehicleDetector ? detector->mpVehicleDetector->vehicleDetectorId : 0;
    recordRemoved(startRecord(oper, bNewOper, kRemoveDetector), GVehicleDetector::kType, id);
}

void GraphicsScene::removeGReduceSpeedArea(GReduceSpeedArea* area, OneOper* oper, bool bNewOper)
{
    if (!area)
        return;
    area->setParentItem(nullptr);
    area->setSelected(false);
    removeItem(area);
    mlGReduceSpeedArea.removeAll(area);
    parkOnce(mlParkedGReduceSpeedArea, area);
    recordRemoved(startRecord(oper, bNewOper, kRemoveReduceSpeedArea), GReduceSpeedArea::kType, area->id());
}

void GraphicsScene::removeGBusStation(GBusStation* station, OneOper* oper, bool bNewOper)
{
    if (!station)
        return;
    // The lines' entries of the station wait in their parked entries.
    const long stationId = station->id();
    for (GBusLine* line : qAsConst(mlGBusLine)) {
        BusLine* record = line ? line->mpBusLine : nullptr;
        if (!record)
            continue;
        for (BusStationLine* entry : QList<BusStationLine*>(record->stationLines)) {
            if (!entry || entry->stationId() != stationId)
                continue;
            record->stationLines.removeAll(entry);
            if (!record->removedStationLines.contains(entry))
                record->removedStationLines.append(entry);
        }
    }
    station->setSelected(false);
    removeItem(station);
    mlGBusStation.removeAll(station);
    parkOnce(mlParkedGBusStation, station);
    recordRemoved(startRecord(oper, bNewOper, kRemoveBusStation), GBusStation::kType, stationId);
    if (gpView)
        update(gpView->sceneRect());
}

void GraphicsScene::removeGBusLine(GBusLine* line, OneOper* oper, bool bNewOper)
{
    if (!line)
        return;
    line->setSelected(false);
    removeItem(line);
    mlGBusLine.removeAll(line);
    parkOnce(mlParkedGBusLine, line);
    if (BusLine* record = line->mpBusLine) {
        for (BusStationLine* entry : qAsConst(record->stationLines)) {
            if (entry && !record->removedStationLines.contains(entry))
                record->removedStationLines.append(entry);
        }
        record->stationLines.clear();
        for (int linkId : qAsConst(record->roadIds)) {
            if (GLink* link = findGLinkByLinkID(linkId))
                link->withGBusLine();
        }
    }
    recordRemoved(startRecord(oper, bNewOper, kRemoveBusLine), GBusLine::kType, line->id());
}

void GraphicsScene::removeGGuideArrow(GGuideArrow* arrow, OneOper* oper, bool bNewOper)
{
    if (!arrow)
        return;
    arrow->setSelected(false);
    removeItem(arrow);
    mlGGuideArrow.removeAll(arrow);
    parkOnce(mlParkedGGuideArrow, arrow);
    recordRemoved(startRecord(oper, bNewOper, kRemoveGuideArrow), GGuideArrow::kType, arrow->id());
}

// --- customer items -------------------------------------------------------------------------

void GraphicsScene::removeCustomerItem(CustomerGraphicsObject* item, OneOper* oper, bool bNewOper)
{
    if (!item || !mlCustomerItem.contains(item))
        return;
    mlCustomerItem.removeAll(item);
    parkOnce(mlParkedCustomerItem, item);
    mhCustomerItemByRoad.remove(item->road(), item);
    // May run on the simulation's manager thread: the Qt side follows on ours.
    QPointer<CustomerGraphicsObject> guarded(item);
    onSceneThread([this, guarded] {
        if (!guarded)
            return;
        guarded->setVisible(false);
        guarded->setSelected(false);
        removeItem(guarded);
    });
    const int type = item->type();
    oper = startRecord(oper, bNewOper, customerDescription(type));
    recordRemoved(oper, type, GraphicsSceneRemoval::zoneRecordId(item));
}

void GraphicsScene::parkCustomerFromFuture(CustomerGraphicsObject* item)
{
    mlFutureCustomerItem.removeAll(item);
    parkOnce(mlParkedCustomerItem, item);
    mhCustomerItemByRoad.remove(item->road(), item);
    item->setVisible(false);
    item->setSelected(false);
    removeItem(item);
}

void GraphicsScene::removeFutureCustomerItem(CustomerGraphicsObject* item)
{
    if (item)
        mlFutureCustomerItem.removeAll(item);
}

void GraphicsScene::removeAllCustomerItem()
{
    for (CustomerGraphicsObject* item : mhCustomerItemByRoad)
        parkOnce(mlParkedCustomerItem, item);
    mhCustomerItemByRoad.clear();
}

// --- signal control -----------------------------------------------------------------------------

void GraphicsScene::removeTrafficLight(SignalController* controller)
{
    if (!controller)
        return;
    mlSignalController.removeAll(controller);
    mlParkedSignalController.append(controller);
    const long controllerId = controller->id();
    QList<GSignalLamp*> lamps;
    for (GSignalLamp* lamp : qAsConst(mlGSignalLamp)) {
        if (lamp && lamp->mpSignalLamp && lamp->mpSignalLamp->TrafficLightId == controllerId)
            lamps.append(lamp);
    }
    // A record per lamp; none for the controller itself.
    for (GSignalLamp* lamp : qAsConst(lamps))
        removeGSignalLamp(lamp, nullptr, true);
}

void GraphicsScene::removeTrafficLightMainline(TrafficLightMainline* mainline)
{
    if (mainline)
        mlTrafficLightMainline.removeAll(mainline);
}
