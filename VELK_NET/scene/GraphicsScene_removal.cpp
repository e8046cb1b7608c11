// GraphicsScene: soft removal of items, kept for undo, and the restoring of
// removed routings.

#include "VELK_NET/scene/GraphicsScene.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/items/signal/SignalItemUndo.h"
#include "VELK_NET/scene/GraphicsView.h"

namespace {

// Rows of the text table naming a removal.
constexpr int kRemoveGuideArrowText = 27;      // "移除导向箭头"
constexpr int kRemoveRoutingText = 29;         // "移除路径"
constexpr int kRemoveLampText = 30;            // "移除信号灯"
constexpr int kRemoveDeparturePointText = 31;  // "移除发车点"
constexpr int kRemoveCollectorText = 32;       // "移除采集器"
constexpr int kRemoveQueueCounterText = 33;    // "移除排队计数器"
constexpr int kRemoveTravelDetectorText = 34;  // "移除行程时间检测器"
constexpr int kRemoveReduceSpeedAreaText = 35; // "移除限速区"
constexpr int kRemoveDetectorText = 36;        // "移除检测器"
constexpr int kRemoveBusStationText = 37;      // "移除公交站点"

// Out of the Qt scene, unselected, and from the list of its kind into the
// removed list (once).
template <typename T>
void takeOut(GraphicsScene* scene, T* item, QList<T*>& list, QList<T*>& removed)
{
    scene->removeItem(item);
    item->setSelected(false);
    list.removeAll(item);
    if (!removed.contains(item))
        removed.append(item);
}

void recordRemoval(GraphicsScene* scene, OneOper* oper, bool bRecord, int textRow, int type, long id)
{
    if (!oper) {
        if (!bRecord)
            return;
        oper = new OneOper(netTextTable()[textRow]);
        scene->appendOper(oper);
    }
    oper->mlModifiedItem.append(new ModifiedItem{nullptr, type, id, QPointF(), ModifiedItem::kRemoved});
}

} // namespace

void GraphicsScene::removeGSignalLamp(GSignalLamp* lamp, OneOper* oper, bool bRecord)
{
    if (!lamp)
        return;
    takeOut(this, lamp, mlGSignalLamp, mlRemovedGSignalLamp);
    if (oper || gpScene == this)
        SignalItemUndo::recordRemoval(lamp, oper, bRecord);
    else
        // A scene other than the global one keeps its own undo stack.
        recordRemoval(this, nullptr, bRecord, kRemoveLampText, GSignalLamp::kType, lamp->id());
}

void GraphicsScene::removeGVehicleDetector(GVehicleDetector* detector, OneOper* oper, bool bRecord)
{
    if (!detector)
        return;
    takeOut(this, detector, mlGVehicleDetector, mlRemovedGVehicleDetector);
    if (oper || gpScene == this) {
        SignalItemUndo::recordRemoval(detector, oper, bRecord);
    } else {
        const long id = detector->mpVehicleDetector ? detector->mpVehicleDetector->vehicleDetectorId : 0;
        recordRemoval(this, nullptr, bRecord, kRemoveDetectorText, GVehicleDetector::kType, id);
    }
}

void GraphicsScene::removeGGuideArrow(GGuideArrow* arrow, OneOper* oper, bool bRecord)
{
    if (!arrow)
        return;
    takeOut(this, arrow, mlGGuideArrow, mlRemovedGGuideArrow);
    recordRemoval(this, oper, bRecord, kRemoveGuideArrowText, GGuideArrow::kType, arrow->id());
}

void GraphicsScene::removeGDeparturePoint(GDeparturePoint* departurePoint, OneOper* oper, bool bRecord)
{
    if (!departurePoint)
        return;
    takeOut(this, departurePoint, mlGDeparturePoint, mlRemovedGDeparturePoint);
    recordRemoval(this, oper, bRecord, kRemoveDeparturePointText, GDeparturePoint::kType, departurePoint->id());
}

void GraphicsScene::removeGCollector(GVehicleDrivInfoCollector* collector, OneOper* oper, bool bRecord)
{
    if (!collector)
        return;
    collector->setParent(nullptr);
    takeOut(this, collector, mlGVehicleDrivInfoCollector, mlRemovedGVehicleDrivInfoCollector);
    recordRemoval(this, oper, bRecord, kRemoveCollectorText, GVehicleDrivInfoCollector::kType, collector->id());
}

void GraphicsScene::removeGQueueCounter(GVehicleQueueCounter* counter, OneOper* oper, bool bRecord)
{
    if (!counter)
        return;
    counter->setParent(nullptr);
    takeOut(this, counter, mlGVehicleQueueCounter, mlRemovedGVehicleQueueCounter);
    recordRemoval(this, oper, bRecord, kRemoveQueueCounterText, GVehicleQueueCounter::kType, counter->id());
}

void GraphicsScene::removeGTravelDetector(GVehicleTravelDetector* detector, OneOper* oper, bool bRecord)
{
    if (!detector)
        return;
    // The start and the end item of a detector go together.
    const long id = detector->id();
    const QList<GVehicleTravelDetector*> detectors = mlGVehicleTravelDetector;
    for (GVehicleTravelDetector* item : detectors) {
        if (item && item != detector && item->id() == id)
            takeOut(this, item, mlGVehicleTravelDetector, mlRemovedGVehicleTravelDetector);
    }
    takeOut(this, detector, mlGVehicleTravelDetector, mlRemovedGVehicleTravelDetector);
    recordRemoval(this, oper, bRecord, kRemoveTravelDetectorText, GVehicleTravelDetector::kType, id);
}

void GraphicsScene::removeGReduceSpeedArea(GReduceSpeedArea* area, OneOper* oper, bool bRecord)
{
    if (!area)
        return;
    // Off its link or connector: deleting that must not take the kept area with it.
    area->setParentItem(nullptr);
    takeOut(this, area, mlGReduceSpeedArea, mlRemovedGReduceSpeedArea);
    recordRemoval(this, oper, bRecord, kRemoveReduceSpeedAreaText, GReduceSpeedArea::kType, area->id());
}

void GraphicsScene::removeGBusStation(GBusStation* station, OneOper* oper, bool bRecord)
{
    if (!station)
        return;
    takeOut(this, station, mlGBusStation, mlRemovedGBusStation);
    recordRemoval(this, oper, bRecord, kRemoveBusStationText, GBusStation::kType, station->id());
    if (gpView)
        update(sceneRect());
}

// --- routings -------------------------------------------------------------------

void GraphicsScene::removeGRouting(GRouting* routing, OneOper* oper, bool bRecord)
{
    if (!routing)
        return;
    // The routing keeps its decision point, for undo.
    if (GDecisionPoint* point = routing->mpGDecisionPoint)
        point->removeGRouting(routing);
    routing->selectGLinkAndGConnector(false);
    routing->setSelected(false);
    mlGRouting.remove(routing);
    if (!mlRemovedGRouting.contains(routing))
        mlRemovedGRouting.append(routing);
    recordRemoval(this, oper, bRecord, kRemoveRoutingText, GRouting::kUndoType, routing->mId);
    if (gpView)
        update(sceneRect());
}

GRouting* GraphicsScene::restoreGRouting(long id)
{
    GRouting* routing = nullptr;
    for (GRouting* candidate : qAsConst(mlRemovedGRouting)) {
        if (candidate && candidate->mId == id) {
            routing = candidate;
            break;
        }
    }
    if (!routing)
        return nullptr;
    mlRemovedGRouting.removeAll(routing);
    mlGRouting.append(routing);

    GDecisionPoint* point = routing->mpGDecisionPoint;
    if (!point)
        return routing;
    if (!point->mlGRouting.contains(routing))
        point->mlGRouting.append(routing);
    if (point->mpGLink)
        point->mpGLink->adjust(true);
    if (gpView)
        update(sceneRect());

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
    // Its flow ratios come back from where the removal kept them.
    for (RoutingFlowByInterval* interval : qAsConst(record->flowRatioIntervals)) {
        if (!interval)
            continue;
        const QList<RoutingFLowRatio*> removed = interval->removedRatios;
        for (RoutingFLowRatio* ratio : removed) {
            if (!ratio || ratio->routingID != routing->mId)
                continue;
            interval->removedRatios.removeAll(ratio);
            if (!interval->ratios.contains(ratio))
                interval->ratios.append(ratio);
        }
    }
    return routing;
}
