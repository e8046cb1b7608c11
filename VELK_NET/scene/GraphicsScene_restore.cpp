// GraphicsScene: undo restoration of parked items. A restored item is the
// same object, with its record and id, linked in again with its neighbours.

#include "VELK_NET/scene/GraphicsScene.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStationLine.h"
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
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"

#include <QtCore/QStringList>

namespace GraphicsSceneRestore {

// Index of the first parked item with the id, searching from the start or
// from the end; -1 when none.
template <typename T>
int findParked(const QList<T*>& parked, long id, bool fromEnd)
{
    const int n = parked.size();
    for (int k = 0; k < n; ++k) {
        const int i = fromEnd ? n - 1 - k : k;
        T* item = parked.at(i);
        if (item && item->id() == id)
            return i;
    }
    return -1;
}

// Records missing from a network record's indexes go back in.
void reindexLink(Net& net, Link* link)
{
    if (!link)
        return;
    if (!net.getLinkById(link->linkID))
        net.insertLink(link);
    for (Lane* lane : qAsConst(link->mlLane)) {
        if (lane && !net.getLaneById(lane->laneID))
            net.insertLane(lane);
    }
}

void reindexConnector(Net& net, Connector* connector)
{
    if (connector && !net.getConnectorById(connector->connID))
        net.insertConnector(connector);
}

} // namespace GraphicsSceneRestore

using namespace GraphicsSceneRestore;

namespace GraphicsSceneRestore {

// Takes the parked item out and shows it again in the Qt scene.
template <typename T>
T* unpark(GraphicsScene* scene, QList<T*>& parked, int index, QList<T*>& live)
{
    if (index < 0)
        return nullptr;
    T* item = parked.takeAt(index);
    live.append(item);
    scene->addItem(item);
    item->setVisible(true);
    return item;
}

} // namespace GraphicsSceneRestore

GLink* GraphicsScene::restoreGLink(long id)
{
    const QList<GLink*> parked = mlParkedGLink.toList();
    const int at = findParked(parked, id, false);
    if (at < 0)
        return nullptr;
    GLink* link = parked.at(at);
    mlParkedGLink.remove(link);
    mlGLink.append(link);
    addItem(link);
    link->setVisible(true);
    reindexLink(mNet, link->mpLink);
    reindexLink(gNet, link->mpLink);
    return link;
}

GConnector* GraphicsScene::restoreGConnector(long id)
{
    const QList<GConnector*> parked = mlParkedGConnector.toList();
    const int at = findParked(parked, id, false);
    if (at < 0)
        return nullptr;
    GConnector* connector = parked.at(at);
    // A connector comes back only between live links: one whose link is
    // removed would join a link that is not in the network.
    if (!connector->mpFromGLink || !connector->mpToGLink || !mlGLink.containsItem(connector->mpFromGLink)
        || !mlGLink.containsItem(connector->mpToGLink))
        return nullptr;
    mlParkedGConnector.remove(connector);
    mlGConnector.append(connector);
    addItem(connector);
    connector->setVisible(true);

    const QList<GLaneConnector*> laneConnectors = mlParkedGLaneConnector.toList();
    for (GLaneConnector* laneConnector : laneConnectors) {
        if (!laneConnector || laneConnector->mpGConnector != connector)
            continue;
        mlParkedGLaneConnector.remove(laneConnector);
        mlGLaneConnector.append(laneConnector);
        addItem(laneConnector);
        laneConnector->setVisible(true);
    }
    if (GLink* from = connector->mpFromGLink) {
        if (!from->mlToGConnector.containsItem(connector))
            from->mlToGConnector.append(connector);
    }
    if (GLink* to = connector->mpToGLink) {
        if (!to->mlFromGConnector.containsItem(connector))
            to->mlFromGConnector.append(connector);
    }
    connector->adjust();
    if (connector->mpFromGLink)
        connector->mpFromGLink->adjustToConnectorArea(false);
    if (connector->mpToGLink)
        connector->mpToGLink->adjustFromConnectorArea(true);
    reindexConnector(mNet, connector->mpConnector);
    reindexConnector(gNet, connector->mpConnector);
    return connector;
}

GDecisionPoint* GraphicsScene::restoreGDecisionPoint(long id)
{
    const int at = findParked(mlParkedGDecisionPoint, id, false);
    if (at < 0)
        return nullptr;
    GDecisionPoint* point = mlParkedGDecisionPoint.takeAt(at);
    mlGDecisionPoint.append(point);
    // Back on its link as the removal found it: the link's reference (which
    // the removal cleared) and the graphics parent (which leaving the Qt
    // scene dropped; the position stayed in the link's coordinates).
    if (GLink* link = point->mpGLink) {
        link->mpGDecisionPoint = point;
        if (point->parentItem() != link)
            point->setParentItem(link);
    }
    addItem(point);
    point->setVisible(true);
    for (GRouting* routing : QList<GRouting*>(point->mlGRouting)) {
        if (mlParkedGRouting.contains(routing))
            restoreGRouting(routing->mId);
    }
    return point;
}

GRouting* GraphicsScene::restoreGRouting(long id)
{
    GRouting* routing = nullptr;
    for (GRouting* candidate : qAsConst(mlParkedGRouting)) {
        if (candidate && candidate->mId == id) {
            routing = candidate;
            break;
        }
    }
    if (!routing)
        return nullptr;
    mlParkedGRouting.removeAll(routing);
    mlGRouting.append(routing);

    GDecisionPoint* point = routing->mpGDecisionPoint;
    if (!point)
        return routing;
    if (!point->mlGRouting.contains(routing))
        point->mlGRouting.append(routing);
    if (point->mpGLink)
        point->mpGLink->adjust(true);
    if (gpView)
        update(gpView->sceneRect());

    DecisionPoint* record = point->mpDecisionPoint;
    if (!record)
        return routing;
    bool stored = false;
    for (const Routing* candidate : qAsConst(record->routings)) {
        if (candidate && candidate->routingID == routing->mId) {
            stored = true;
            break;
        }
    }
    if (!stored)
        record->routings.append(routing->createRouting());
    // Its flow ratios come back from where the removal parked them.
    for (RoutingFlowByInterval* interval : qAsConst(record->flowRatioIntervals)) {
        if (!interval)
            continue;
        for (RoutingFLowRatio* ratio : QList<RoutingFLowRatio*>(interval->removedRatios)) {
            if (!ratio || ratio->routingID != routing->mId)
                continue;
            interval->removedRatios.removeAll(ratio);
            if (!interval->ratios.contains(ratio))
                interval->ratios.append(ratio);
        }
    }
    return routing;
}

GGuideArrow* GraphicsScene::restoreGGuideArrow(long id)
{
    return unpark(this, mlParkedGGuideArrow, findParked(mlParkedGGuideArrow, id, false), mlGGuideArrow);
}

GDeparturePoint* GraphicsScene::restoreGDeparturePoint(long id)
{
    return unpark(this, mlParkedGDeparturePoint, findParked(mlParkedGDeparturePoint, id, true), mlGDeparturePoint);
}

GSignalLamp* GraphicsScene::restoreGSignalLamp(long id)
{
    // Only a lamp whose controller is still there comes back.
    int at = -1;
    for (int i = mlParkedGSignalLamp.size() - 1; i >= 0; --i) {
        GSignalLamp* lamp = mlParkedGSignalLamp.at(i);
        if (lamp && lamp->id() == id && lamp->mpSignalLamp
            && findTrafficLightById(lamp->mpSignalLamp->TrafficLightId)) {
            at = i;
            break;
        }
    }
    GSignalLamp* lamp = unpark(this, mlParkedGSignalLamp, at, mlGSignalLamp);
    if (lamp)
        restoreLampOnPhases(lamp);
    return lamp;
}

void GraphicsScene::restoreLampOnPhases(GSignalLamp* lamp)
{
    SignalLamp* record = lamp->mpSignalLamp;
    SignalController* controller = record ? findTrafficLightById(record->TrafficLightId) : nullptr;
    if (!controller)
        return;
    const QString ownId = QString::number(record->signalLampID);
    for (SignalPlan* plan : controller->getPlans()) {
        for (SignalPhase* phase : plan ? plan->getPhases() : QList<SignalPhase*>()) {
            if (!phase || !record->phases.contains(phase))
                continue;
            // The phase's lamps derive from the lamps' phase lists; its id text is written here.
            const QStringList ids = phase->lsignalLampsId.split(QLatin1Char(','));
            if (ids.contains(ownId))
                continue;
            if (!phase->lsignalLampsId.isEmpty())
                phase->lsignalLampsId += QLatin1Char(',');
            phase->lsignalLampsId += ownId;
        }
    }
}

GVehicleDrivInfoCollector* GraphicsScene::restoreGVehiInfoCollector(long id)
{
    return unpark(this, mlParkedGVehicleDrivInfoCollector, findParked(mlParkedGVehicleDrivInfoCollector, id, true),
                  mlGVehicleDrivInfoCollector);
}

GVehicleQueueCounter* GraphicsScene::restoreGQueueCounter(long id)
{
    return unpark(this, mlParkedGVehicleQueueCounter, findParked(mlParkedGVehicleQueueCounter, id, true),
                  mlGVehicleQueueCounter);
}

GVehicleTravelDetector* GraphicsScene::restoreGTravelDetector(long id)
{
    GVehicleTravelDetector* last = nullptr;
    for (int at = findParked(mlParkedGVehicleTravelDetector, id, true); at >= 0;
         at = findParked(mlParkedGVehicleTravelDetector, id, true))
        last = unpark(this, mlParkedGVehicleTravelDetector, at, mlGVehicleTravelDetector);
    return last;
}

GReduceSpeedArea* GraphicsScene::restoreGReduceSpeedArea(long id)
{
    return unpark(this, mlParkedGReduceSpeedArea, findParked(mlParkedGReduceSpeedArea, id, true),
                  mlGReduceSpeedArea);
}

GBusStation* GraphicsScene::restoreGBusStation(long id)
{
    GBusStation* station =
        unpark(this, mlParkedGBusStation, findParked(mlParkedGBusStation, id, true), mlGBusStation);
    if (!station)
        return nullptr;
    for (GBusLine* line : qAsConst(mlGBusLine)) {
        BusLine* record = line ? line->mpBusLine : nullptr;
        if (!record)
            continue;
        for (BusStationLine* entry : QList<BusStationLine*>(record->removedStationLines)) {
            if (!entry || entry->stationId() != id)
                continue;
            record->removedStationLines.removeAll(entry);
            if (!record->stationLines.contains(entry))
                record->stationLines.append(entry);
        }
    }
    return station;
}

GBusLine* GraphicsScene::restoreGBusLine(long id)
{
    GBusLine* line = unpark(this, mlParkedGBusLine, findParked(mlParkedGBusLine, id, true), mlGBusLine);
    if (!line)
        return nullptr;
    if (BusLine* record = line->mpBusLine) {
        for (BusStationLine* entry : qAsConst(record->removedStationLines)) {
            if (entry && !record->stationLines.contains(entry))
                record->stationLines.append(entry);
        }
        record->removedStationLines.clear();
    }
    const ListHash<GConnector*> connectors = mlGConnector;
    for (GConnector* connector : connectors) {
        if (connector)
            connector->withGBusLine();
    }
    if (gpView)
        update(gpView->sceneRect());
    return line;
}

CustomerGraphicsObject* GraphicsScene::restoreCustomerItem(int type, long id)
{
    for (int i = 0; i < mlParkedCustomerItem.size(); ++i) {
        CustomerGraphicsObject* item = mlParkedCustomerItem.at(i);
        if (!item || item->type() != type || item->identification() != id)
            continue;
        mlParkedCustomerItem.removeAt(i);
        // The road index follows when the relations are built again.
        mlCustomerItem.append(item);
        addItem(item);
        item->setVisible(true);
        if (gpView)
            update(gpView->sceneRect());
        return item;
    }
    return nullptr;
}
