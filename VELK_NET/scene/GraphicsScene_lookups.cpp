// GraphicsScene: look-ups by id, by key and by scene point, and the calls
// forwarded to the Qt scene. Look-ups only read; the one lasting change is the
// link index repair of findGLinkByLinkID.

#include "VELK_NET/scene/GraphicsScene.h"

#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/records/signal/TrafficLightMainline.h"
#include "VELK_NET/common/NetItemSeams.h"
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
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/vehicle/IVehicle.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"

namespace GraphicsSceneLookups {

// The first item of the list whose id is id; null when none.
template <typename T>
T* firstWithId(const QList<T*>& list, long id)
{
    for (T* item : list) {
        if (item && item->id() == id)
            return item;
    }
    return nullptr;
}

// Half the side of the probe square, scene units: 0.1 m.
double probeHalfSide()
{
    const double scale = gNet.config() ? gNet.config()->scale : 1.0;
    return 0.1 / (scale > 0.0 ? scale : 1.0);
}

QRectF probeSquare(const QPointF& p)
{
    const double d = probeHalfSide();
    return QRectF(p.x() - d, p.y() - d, 2.0 * d, 2.0 * d);
}

template <typename T>
T* castIfKind(QGraphicsItem* item)
{
    return item && item->type() == T::kType ? static_cast<T*>(item) : nullptr;
}

} // namespace GraphicsSceneLookups

using namespace GraphicsSceneLookups;

// --- by id --------------------------------------------------------------------------

GLink* GraphicsScene::findGLinkByLinkID(long id, bool bScan)
{
    if (GLink* link = mlGLink.value(id))
        return link;
    if (!bScan)
        return nullptr;
    const ListHash<GLink*> links = mlGLink;
    for (GLink* link : links) {
        if (link && link->id() == id) {
            // Filed under its id again; the list and the count stay.
            mlGLink.reindex(link);
            return link;
        }
    }
    return nullptr;
}

GLane* GraphicsScene::findGLaneByLaneID(long id)
{
    return mlGLane.value(id);
}

GConnector* GraphicsScene::findGConnectorByConnID(long id)
{
    // Connectors are filed under their section id.
    if (GConnector* connector = mlGConnector.value(id + kConnectorSectionIdOffset))
        return connector;
    const ListHash<GConnector*> connectors = mlGConnector;
    for (GConnector* connector : connectors) {
        if (connector && connector->id() == id)
            return connector;
    }
    return nullptr;
}

GConnector* GraphicsScene::findGConnectorByLinkIds(long fromLinkId, long toLinkId) const
{
    return mhGConnectorByLinkIds.value(qMakePair(fromLinkId, toLinkId), nullptr);
}

GConnector* GraphicsScene::findGConnectorByTwoGLink(GLink* pFrom, GLink* pTo) const
{
    if (!pFrom || !pTo)
        return nullptr;
    return findGConnectorByLinkIds(pFrom->id(), pTo->id());
}

GLaneConnector* GraphicsScene::findGLaneConnectorByID(long id)
{
    return firstWithId(mlGLaneConnector.toList(), id);
}

GLaneConnector* GraphicsScene::findGLaneConnectorByID(long fromLaneId, long toLaneId)
{
    const ListHash<GConnector*> connectors = mlGConnector;
    for (GConnector* connector : connectors) {
        if (!connector)
            continue;
        for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector)) {
            if (laneConnector && laneConnector->mpFromGLane && laneConnector->mpToGLane
                && laneConnector->mpFromGLane->id() == fromLaneId && laneConnector->mpToGLane->id() == toLaneId)
                return laneConnector;
        }
    }
    return nullptr;
}

QList<GLaneConnector*> GraphicsScene::findGLaneConnectorByFromGLaneAndToGLink(GLane* pLane, GLink* pLink)
{
    QList<GLaneConnector*> result;
    if (!pLane || !pLane->mpGLink || !pLink)
        return result;
    const ListHash<GConnector*> leaving = pLane->mpGLink->mlToGConnector;
    for (GConnector* connector : leaving) {
        if (!connector)
            continue;
        for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector)) {
            if (laneConnector && laneConnector->mpFromGLane == pLane && laneConnector->mpToGLane
                && laneConnector->mpToGLane->mpGLink == pLink)
                result.append(laneConnector);
        }
    }
    return result;
}

GDecisionPoint* GraphicsScene::findGDecisionPointByID(long id)
{
    return firstWithId(mlGDecisionPoint.toList(), id);
}

GRouting* GraphicsScene::findGRoutingByID(long id)
{
    return firstWithId(mlGRouting.toList(), id);
}

GDeparturePoint* GraphicsScene::findGDeparturePointByID(long id) const
{
    return firstWithId(mlGDeparturePoint, id);
}

GSignalLamp* GraphicsScene::findGSignalLampById(long id) const
{
    return firstWithId(mlGSignalLamp, id);
}

GVehicleDrivInfoCollector* GraphicsScene::findGVehicleDrivInfoCollectorByID(long id) const
{
    return firstWithId(mlGVehicleDrivInfoCollector, id);
}

GVehicleQueueCounter* GraphicsScene::findGVehicleQueueCounterByID(long id) const
{
    return firstWithId(mlGVehicleQueueCounter, id);
}

QList<GVehicleTravelDetector*> GraphicsScene::findGVehicleTravelDetectorById(long id) const
{
    QList<GVehicleTravelDetector*> result;
    for (GVehicleTravelDetector* detector : mlGVehicleTravelDetector) {
        if (detector && detector->id() == id)
            result.append(detector);
    }
    return result;
}

GReduceSpeedArea* GraphicsScene::findGReduceSpeedAreaByID(long id) const
{
    return firstWithId(mlGReduceSpeedArea, id);
}

GBusStation* GraphicsScene::findGBusStationByID(long id) const
{
    // A station without a record answers no id.
    for (GBusStation* station : mlGBusStation) {
        if (station && station->mpBusStation && station->id() == id)
            return station;
    }
    return nullptr;
}

GBusLine* GraphicsScene::findGBusLineByID(long id) const
{
    return firstWithId(mlGBusLine, id);
}

GGuideArrow* GraphicsScene::findGGuideArrowById(long id) const
{
    return firstWithId(mlGGuideArrow, id);
}

GConnectorArea* GraphicsScene::findGConnectorAreaById(long id) const
{
    return firstWithId(mlGConnectorArea, id);
}

CustomerGraphicsObject* GraphicsScene::findItemByTypeAndId(int type, long id) const
{
    for (CustomerGraphicsObject* item : mlCustomerItem) {
        if (item && item->type() == type && item->identification() == id)
            return item;
    }
    return nullptr;
}

SignalController* GraphicsScene::findTrafficLightById(int id) const
{
    SignalController* found = nullptr;
    for (SignalController* controller : mlSignalController) {
        if (controller && controller->id() == id)
            found = controller;
    }
    return found;
}

SignalController* GraphicsScene::findTrafficLightByName(const QString& name) const
{
    SignalController* found = nullptr;
    for (SignalController* controller : mlSignalController) {
        if (controller && controller->name() == name)
            found = controller;
    }
    return found;
}

TrafficLightMainline* GraphicsScene::findTrafficLightMainlineById(int id) const
{
    TrafficLightMainline* found = nullptr;
    for (TrafficLightMainline* mainline : mlTrafficLightMainline) {
        if (mainline && mainline->id() == id)
            found = mainline;
    }
    return found;
}

SignalPlan* GraphicsScene::findSignalPlanById(int id) const
{
    for (SignalController* controller : mlSignalController) {
        if (!controller)
            continue;
        for (SignalPlan* plan : controller->getPlans()) {
            if (plan && plan->id() == id)
                return plan;
        }
    }
    return nullptr;
}

SignalPlan* GraphicsScene::findSignalPlanByName(const QString& name) const
{
    SignalPlan* found = nullptr;
    for (SignalController* controller : mlSignalController) {
        if (!controller)
            continue;
        for (SignalPlan* plan : controller->getPlans()) {
            if (plan && plan->name() == name)
                found = plan;
        }
    }
    return found;
}

SignalPhase* GraphicsScene::findSignalPhaseById(long id) const
{
    // First within a plan; a match in a later plan replaces it.
    SignalPhase* found = nullptr;
    for (SignalController* controller : mlSignalController) {
        if (!controller)
            continue;
        for (SignalPlan* plan : controller->getPlans()) {
            if (!plan)
                continue;
            for (SignalPhase* phase : plan->getPhases()) {
                if (phase && phase->id() == id) {
                    found = phase;
                    break;
                }
            }
        }
    }
    return found;
}

QGraphicsItem* GraphicsScene::findGraphicsItemByIdAndType(long id, int type)
{
    switch (type) {
    case GLink::kType:
        return findGLinkByLinkID(id, true);
    case GLane::kType:
        return findGLaneByLaneID(id);
    case GConnector::kType:
        return findGConnectorByConnID(id);
    case GDecisionPoint::kType:
        return findGDecisionPointByID(id);
    case GDeparturePoint::kType:
        return findGDeparturePointByID(id);
    case GVehicleDrivInfoCollector::kType:
        return findGVehicleDrivInfoCollectorByID(id);
    case GVehicleQueueCounter::kType:
        return findGVehicleQueueCounterByID(id);
    case GReduceSpeedArea::kType:
        return findGReduceSpeedAreaByID(id);
    case GBusStation::kType:
        return findGBusStationByID(id);
    case GBusLine::kType:
        return findGBusLineByID(id);
    case GGuideArrow::kType:
        return findGGuideArrowById(id);
    case GConnectorArea::kType:
        return findGConnectorAreaById(id);
    case GRoadWorkZone::kType:
        return findGRoadWorkZoneById(id);
    case GAccidentZone::kType:
        return findGAccidentZoneById(id);
    default:
        return nullptr;
    }
}

// --- by point ----------------------------------------------------------------------------

QGraphicsItem* GraphicsScene::identifyItem(const QPointF& p, int type) const
{
    if (!mpScene)
        return nullptr;
    const QRectF square = probeSquare(p);
    const QList<QGraphicsItem*> candidates =
        mpScene->items(square, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
    QGraphicsItem* current = gpView ? gpView->currentItem() : nullptr;
    QGraphicsItem* found = nullptr;
    for (QGraphicsItem* item : candidates) {
        if (item->type() != type)
            continue;
        if (!found || item == current)
            found = item;
    }
    if (found || type != GLane::kType)
        return found;
    // A lane under a link drawn above its lanes.
    for (QGraphicsItem* item : candidates) {
        if (item->type() != GLink::kType)
            continue;
        const ListHash<GLane*> lanes = static_cast<GLink*>(item)->mlGLane;
        for (GLane* lane : lanes) {
            if (lane && !lane->lanePolygon().intersected(QPolygonF(square)).isEmpty())
                return lane;
        }
        break;
    }
    return nullptr;
}

GLane* GraphicsScene::identifyGLane(const QPointF& p) const
{
    return castIfKind<GLane>(identifyItem(p, GLane::kType));
}

GLaneConnector* GraphicsScene::identifyGLaneConnector(const QPointF& p) const
{
    return castIfKind<GLaneConnector>(identifyItem(p, GLaneConnector::kType));
}

GReduceSpeedArea* GraphicsScene::identifyGReduceSpeedArea(const QPointF& p) const
{
    return castIfKind<GReduceSpeedArea>(identifyItem(p, GReduceSpeedArea::kType));
}

GBusStation* GraphicsScene::identifyGBusStation(const QPointF& p) const
{
    return castIfKind<GBusStation>(identifyItem(p, GBusStation::kType));
}

GBusLine* GraphicsScene::identifyGBusLine(const QPointF& p) const
{
    return castIfKind<GBusLine>(identifyItem(p, GBusLine::kType));
}

GGuideArrow* GraphicsScene::identifyGGuideArrow(const QPointF& p) const
{
    return castIfKind<GGuideArrow>(identifyItem(p, GGuideArrow::kType));
}

GVehicleDrivInfoCollector* GraphicsScene::identifyGVehicleDrivInfoCollector(const QPointF& p) const
{
    return castIfKind<GVehicleDrivInfoCollector>(identifyItem(p, GVehicleDrivInfoCollector::kType));
}

GVehicleQueueCounter* GraphicsScene::identifyGVehicleQueueCounter(const QPointF& p) const
{
    return castIfKind<GVehicleQueueCounter>(identifyItem(p, GVehicleQueueCounter::kType));
}

GVehicleTravelDetector* GraphicsScene::identifyGVehicleTravelDetector(const QPointF& p) const
{
    return castIfKind<GVehicleTravelDetector>(identifyItem(p, GVehicleTravelDetector::kType));
}

GLink* GraphicsScene::identifyGLink(const QPointF& p) const
{
    if (!mpScene)
        return nullptr;
    QGraphicsItem* top = mpScene->itemAt(p, QTransform());
    if (!top)
        return nullptr;
    GLink* link = nullptr;
    switch (top->type()) {
    case GLink::kType:
        link = static_cast<GLink*>(top);
        break;
    case GLane::kType:
        link = static_cast<GLane*>(top)->mpGLink;
        break;
    case GVertex::kType:
        link = static_cast<GVertex*>(top)->mpGLink;
        break;
    case GDecisionPoint::kType:
        link = static_cast<GDecisionPoint*>(top)->mpGLink;
        break;
    default:
        break;
    }
    if (link)
        return link;
    const QList<QGraphicsItem*> candidates =
        mpScene->items(probeSquare(p), Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
    for (QGraphicsItem* item : candidates) {
        if (item->type() == GLink::kType)
            return static_cast<GLink*>(item);
    }
    return nullptr;
}

GConnector* GraphicsScene::identifyGConnector(const QPointF& p) const
{
    if (!mpScene)
        return nullptr;
    QGraphicsItem* top = mpScene->itemAt(p, QTransform());
    if (!top)
        return nullptr;
    if (top->type() == GConnector::kType)
        return static_cast<GConnector*>(top);
    if (top->type() == GLaneConnector::kType)
        return static_cast<GLaneConnector*>(top)->mpGConnector;
    return nullptr;
}

GSignalLamp* GraphicsScene::identifyGSignalLamp(const QPointF& p) const
{
    if (!mpScene)
        return nullptr;
    const QList<QGraphicsItem*> candidates =
        mpScene->items(probeSquare(p), Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
    for (QGraphicsItem* item : candidates) {
        if (item->type() == GSignalLamp::kType)
            return static_cast<GSignalLamp*>(item);
    }
    return nullptr;
}

IVehicle* GraphicsScene::identifyGVehicle(const QPointF& p) const
{
    if (!mpScene)
        return nullptr;
    const QList<QGraphicsItem*> candidates =
        mpScene->items(probeSquare(p), Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
    for (QGraphicsItem* item : candidates) {
        if (item->type() == NetItemType::GVehicleType)
            return dynamic_cast<IVehicle*>(item);
    }
    return nullptr;
}

// --- forwarded to the Qt scene ------------------------------------------------------------

QList<QGraphicsItem*> GraphicsScene::items() const
{
    return mpScene ? mpScene->items(Qt::DescendingOrder) : QList<QGraphicsItem*>();
}

QList<QGraphicsItem*> GraphicsScene::items(const QPointF& p) const
{
    return mpScene ? mpScene->items(p, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform())
                   : QList<QGraphicsItem*>();
}

QList<QGraphicsItem*> GraphicsScene::items(const QRectF& r) const
{
    return mpScene ? mpScene->items(r, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform())
                   : QList<QGraphicsItem*>();
}

QGraphicsItem* GraphicsScene::itemAt(const QPointF& p, const QTransform& t) const
{
    return mpScene ? mpScene->itemAt(p, t) : nullptr;
}

QList<QGraphicsItem*> GraphicsScene::selectedItems() const
{
    return mpScene ? mpScene->selectedItems() : QList<QGraphicsItem*>();
}
