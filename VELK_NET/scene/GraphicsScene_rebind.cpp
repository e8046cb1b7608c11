// GraphicsScene: items standing on lanes or lane connectors bound again to the
// current lane items after a link or connector rebuilt them. One walk serves
// every kind; a small table per kind says how the kind records its lane and
// how it is moved or taken out.

#include "VELK_NET/scene/GraphicsScene.h"

#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GConnectorSeams.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/detector/DetectorPlacement.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"
#include "VelkInterfaces/views/ILaneConnector.h"
#include "VelkInterfaces/views/ILaneObject.h"

#include <QtCore/QDebug>
#include <QtCore/QSet>

#include <initializer_list>

using DetectorPlacement::serialOf;

namespace GraphicsSceneRebindKinds {

// A kind of item placed on a lane.
struct LaneKind
{
    int type;
    QList<void*> (*items)(GraphicsScene* scene);
    // Whether the item stands on a lane, and the id to look that lane up by.
    bool (*onLane)(void* item, long& laneId);
    // The lane number (1 = rightmost) the item goes to on the link of `found`,
    // the lane found by the item's lane id.
    int (*laneNumber)(void* item, GLane* found);
    // Puts the item on `lane`; `found` is the lane its record named.
    void (*attach)(void* item, GLane* found, GLane* lane);
    // Takes it out of the scene, kept for undo and not recorded.
    void (*takeOut)(GraphicsScene* scene, void* item);
};

GLane* asLane(ILaneObject* object)
{
    ILane* lane = object ? object->castToLane() : nullptr;
    return lane ? GLane::iToGLane(lane) : nullptr;
}

GLaneConnector* asLaneConnector(ILaneObject* object)
{
    ILaneConnector* laneConnector = object ? object->castToLaneConnector() : nullptr;
    return laneConnector ? GLaneConnector::iToGLaneConnector(laneConnector) : nullptr;
}

// The lane record lists the arrow's record and frees it: when the arrow moves
// onto a lane of another record its record moves along.
void moveArrowRecord(GuideArrow* record, Lane* from, Lane* to)
{
    if (!record || !to || from == to)
        return;
    if (from)
        from->mlGuideArrow.removeAll(record);
    if (!to->mlGuideArrow.contains(record))
        to->mlGuideArrow.append(record);
}

void attachArrow(GGuideArrow* arrow, GLane* found, GLane* lane)
{
    if (arrow->mpGLane != lane) {
        // The arrow forgets its lane when that lane dies: watch the new one instead.
        if (arrow->mpGLane)
            QObject::disconnect(arrow->mpGLane, &QObject::destroyed, arrow, nullptr);
        QObject::connect(lane, &QObject::destroyed, arrow, [arrow]() { arrow->mpGLane = nullptr; },
                         Qt::DirectConnection);
        arrow->mpGLane = lane;
    }
    if (GuideArrow* record = arrow->mpGuideArrow) {
        moveArrowRecord(record, found->mpLane, lane->mpLane);
        record->laneID = lane->id();
    }
}

const QList<LaneKind>& laneKinds()
{
    static const QList<LaneKind> kinds{
        {GSignalLamp::kType,
         [](GraphicsScene* scene) { return onLaneConnectorItems(scene->mlGSignalLamp); },
         [](void* item, long& laneId) {
             const SignalLamp* record = static_cast<GSignalLamp*>(item)->mpSignalLamp;
             // A lamp whose record names a target lane stands on a lane connector.
             if (!record || record->toLaneID >= 1)
                 return false;
             laneId = record->laneID;
             return true;
         },
         [](void*, GLane* found) { return serialOf(found); },
         [](void* item, GLane*, GLane* lane) {
             auto* lamp = static_cast<GSignalLamp*>(item);
             lamp->mpLaneObject = lane;
             lamp->mpSignalLamp->laneID = int(lane->id());
         },
         [](GraphicsScene* scene, void* item) {
             scene->removeGSignalLamp(static_cast<GSignalLamp*>(item), nullptr, false);
         }},
        {GVehicleDrivInfoCollector::kType,
         [](GraphicsScene* scene) { return onLaneConnectorItems(scene->mlGVehicleDrivInfoCollector); },
         [](void* item, long& laneId) {
             const auto* collector = static_cast<GVehicleDrivInfoCollector*>(item);
             if (!collector->mpVehicleDrivInfoCollector || !collector->mpGLane)
                 return false;
             laneId = collector->mpGLane->id();
             return true;
         },
         [](void* item, GLane*) {
             return static_cast<GVehicleDrivInfoCollector*>(item)->mpVehicleDrivInfoCollector->laneNumber;
         },
         [](void* item, GLane*, GLane* lane) {
             auto* collector = static_cast<GVehicleDrivInfoCollector*>(item);
             collector->mpGLane = lane;
             collector->mpRoadItem = lane->mpGLink;
         },
         [](GraphicsScene* scene, void* item) {
             scene->removeGCollector(static_cast<GVehicleDrivInfoCollector*>(item), nullptr, false);
         }},
        {GVehicleQueueCounter::kType,
         [](GraphicsScene* scene) { return onLaneConnectorItems(scene->mlGVehicleQueueCounter); },
         [](void* item, long& laneId) {
             const auto* counter = static_cast<GVehicleQueueCounter*>(item);
             if (!counter->mpVehicleQueueCounter || !counter->mpGLane)
                 return false;
             laneId = counter->mpGLane->id();
             return true;
         },
         [](void* item, GLane*) {
             return static_cast<GVehicleQueueCounter*>(item)->mpVehicleQueueCounter->laneNumber;
         },
         [](void* item, GLane*, GLane* lane) {
             auto* counter = static_cast<GVehicleQueueCounter*>(item);
             counter->mpGLane = lane;
             counter->mpRoadItem = lane->mpGLink;
         },
         [](GraphicsScene* scene, void* item) {
             scene->removeGQueueCounter(static_cast<GVehicleQueueCounter*>(item), nullptr, false);
         }},
        {GReduceSpeedArea::kType,
         [](GraphicsScene* scene) { return onLaneConnectorItems(scene->mlGReduceSpeedArea); },
         [](void* item, long& laneId) {
             const auto* area = static_cast<GReduceSpeedArea*>(item);
             GLane* lane = area->mpReduceSpeedArea ? asLane(area->mpLaneObject) : nullptr;
             if (!lane)
                 return false;
             laneId = lane->id();
             return true;
         },
         [](void* item, GLane*) { return static_cast<GReduceSpeedArea*>(item)->mpReduceSpeedArea->laneNumber; },
         [](void* item, GLane*, GLane* lane) { static_cast<GReduceSpeedArea*>(item)->mpLaneObject = lane; },
         [](GraphicsScene* scene, void* item) {
             scene->removeGReduceSpeedArea(static_cast<GReduceSpeedArea*>(item), nullptr, false);
         }},
        {GBusStation::kType,
         [](GraphicsScene* scene) { return onLaneConnectorItems(scene->mlGBusStation); },
         [](void* item, long& laneId) {
             const auto* station = static_cast<GBusStation*>(item);
             if (!station->mpBusStation || !station->mpGLane)
                 return false;
             laneId = station->laneId();
             return true;
         },
         [](void* item, GLane*) { return static_cast<GBusStation*>(item)->mpBusStation->laneNumber; },
         [](void* item, GLane*, GLane* lane) { static_cast<GBusStation*>(item)->setLane(lane); },
         [](GraphicsScene* scene, void* item) {
             scene->removeGBusStation(static_cast<GBusStation*>(item), nullptr, false);
         }},
        {GGuideArrow::kType,
         [](GraphicsScene* scene) { return onLaneConnectorItems(scene->mlGGuideArrow); },
         [](void* item, long& laneId) {
             const auto* arrow = static_cast<GGuideArrow*>(item);
             if (arrow->mpGuideArrow && arrow->mpGuideArrow->laneID != 0)
                 laneId = arrow->mpGuideArrow->laneID;
             else if (arrow->mpGLane)
                 laneId = arrow->mpGLane->id();
             else
                 return false;
             return true;
         },
         [](void*, GLane* found) { return serialOf(found); },
         [](void* item, GLane* found, GLane* lane) { attachArrow(static_cast<GGuideArrow*>(item), found, lane); },
         [](GraphicsScene* scene, void* item) {
             scene->removeGGuideArrow(static_cast<GGuideArrow*>(item), nullptr, false);
         }},
    };
    return kinds;
}

const LaneKind* laneKindOf(int type)
{
    for (const LaneKind& kind : laneKinds()) {
        if (kind.type == type)
            return &kind;
    }
    return nullptr;
}

// The lane with a record id: the one in use, else the parked one kept for undo.
GLane* laneById(GraphicsScene* scene, long laneId)
{
    if (GLane* lane = scene->mlGLane.value(laneId))
        return lane;
    return scene->removedLane(laneId);
}

// The first lane of the link with the number (1 = rightmost); null when none.
GLane* laneNumbered(GLink* link, int number)
{
    if (!link || number < 1)
        return nullptr;
    // A snapshot of the list alone: called per item of a kind on every rebind.
    const QList<GLane*> lanes = link->mlGLane.toList();
    for (GLane* lane : lanes) {
        if (lane && serialOf(lane) == number)
            return lane;
    }
    return nullptr;
}

} // namespace GraphicsSceneRebindKinds

using namespace GraphicsSceneRebindKinds;

void GraphicsScene::removeAndAdjustItemByGLane(int type, GLink* pLink)
{
    const LaneKind* kind = laneKindOf(type);
    if (!kind)
        return;
    const QList<void*> items = kind->items(this);
    for (void* item : items) {
        long laneId = 0;
        if (!item || !kind->onLane(item, laneId))
            continue;
        GLane* found = laneById(this, laneId);
        GLink* link = found ? found->mpGLink : nullptr;
        // An item whose lane is unknown stands on no link: only the walk over
        // every link takes it out.
        if (pLink && (!found || link != pLink))
            continue;
        GLane* current = found ? laneNumbered(link, kind->laneNumber(item, found)) : nullptr;
        if (current)
            kind->attach(item, found, current);
        else
            kind->takeOut(this, item);
    }
}

void GraphicsScene::rebindOnLaneConnectors(int type, const std::function<bool(GConnector*)>& onConnector,
                                           bool replace)
{
    const QHash<int, GConnectorSeams::OnLaneConnectorKind>& kinds = connectorSeams().onLaneConnector;
    const auto found = kinds.constFind(type);
    if (found == kinds.cend() || !found->items || !found->laneObject)
        return;
    const GConnectorSeams::OnLaneConnectorKind kind = *found;
    const QList<void*> items = kind.items(this);
    // The items still listed: a removal can take another item of the kind
    // along (the two ends of a travel detector).
    QSet<void*> listed(items.cbegin(), items.cend());
    for (void* item : items) {
        if (!item || !listed.contains(item))
            continue;
        GLaneConnector* old = asLaneConnector(kind.laneObject(item));
        GConnector* connector = old ? old->mpGConnector : nullptr;
        if (!connector || !onConnector(connector))
            continue;
        const int fromNumber = serialOf(old->mpFromGLane);
        const int toNumber = serialOf(old->mpToGLane);
        GLaneConnector* current = fromNumber >= 1 && toNumber >= 1
                                      ? DetectorPlacement::findLaneConnector(connector, fromNumber, toNumber)
                                      : nullptr;
        if (current == old)
            continue;
        if (current) {
            if (kind.reattach)
                kind.reattach(item, current);
            if (replace && kind.adjust)
                kind.adjust(item);
        } else if (kind.remove) {
            kind.remove(this, item);
            const QList<void*> left = kind.items(this);
            listed = QSet<void*>(left.cbegin(), left.cend());
        }
    }
}

void GraphicsScene::removeAndAdjustItemByGLaneConnector(int type, const QVector<long>& lConnectorId)
{
    if (lConnectorId.isEmpty())
        return;
    rebindOnLaneConnectors(
        type, [&lConnectorId](GConnector* connector) { return lConnectorId.contains(connector->id()); }, false);
}

namespace GraphicsSceneRebind {

void appendOnce(QList<GConnector*>& list, GConnector* connector)
{
    if (connector && !list.contains(connector))
        list.append(connector);
}

// Zones follow their road again: every customer item of the listed kinds.
void adjustCustomerItems(const QList<CustomerGraphicsObject*>& items, std::initializer_list<int> kinds)
{
    for (CustomerGraphicsObject* item : items) {
        if (!item)
            continue;
        for (int kind : kinds) {
            if (item->type() == kind) {
                item->adjust();
                break;
            }
        }
    }
}

} // namespace GraphicsSceneRebind

void GraphicsScene::removeItemsByGLane(GLink* link)
{
    using namespace GraphicsSceneRebind;
    if (!link)
        return;
    for (int type : {GSignalLamp::kType, GVehicleDrivInfoCollector::kType, GVehicleQueueCounter::kType,
                     GReduceSpeedArea::kType, GGuideArrow::kType, GBusStation::kType})
        removeAndAdjustItemByGLane(type, link);

    // Every object still standing on the link re-places itself.
    auto onLink = [link](GLane* lane) { return lane && lane->mpGLink == link; };
    for (GSignalLamp* lamp : QList<GSignalLamp*>(mlGSignalLamp)) {
        ILane* lane = lamp && lamp->mpLaneObject ? lamp->mpLaneObject->castToLane() : nullptr;
        if (lane && onLink(GLane::iToGLane(lane)))
            lamp->adjust();
    }
    for (GReduceSpeedArea* area : QList<GReduceSpeedArea*>(mlGReduceSpeedArea)) {
        ILane* lane = area && area->mpLaneObject ? area->mpLaneObject->castToLane() : nullptr;
        if (lane && onLink(GLane::iToGLane(lane)))
            area->adjust();
    }
    for (GVehicleDrivInfoCollector* collector : QList<GVehicleDrivInfoCollector*>(mlGVehicleDrivInfoCollector)) {
        if (collector && onLink(collector->mpGLane))
            collector->adjust();
    }
    for (GVehicleQueueCounter* counter : QList<GVehicleQueueCounter*>(mlGVehicleQueueCounter)) {
        if (counter && onLink(counter->mpGLane))
            counter->adjust();
    }
    for (GGuideArrow* arrow : QList<GGuideArrow*>(mlGGuideArrow)) {
        if (arrow && onLink(arrow->mpGLane))
            arrow->adjust();
    }
    for (GBusStation* station : QList<GBusStation*>(mlGBusStation)) {
        if (station && onLink(station->mpGLane))
            station->adjust();
    }

    for (int zone : {int(NetItemType::GRoadWorkZoneType), int(NetItemType::GAccidentZoneType),
                     int(NetItemType::GLimitedZoneType)}) {
        removeAndAdjustItemByGLane(zone, nullptr);
        if (zone == NetItemType::GAccidentZoneType) {
            for (CustomerGraphicsObject* item : qAsConst(mlCustomerItem)) {
                if (item && item->type() == zone)
                    qWarning().noquote() << "GraphicsScene::removeItemsByGLane(3048) , value: " << item;
            }
        }
        adjustCustomerItems(mlCustomerItem, {zone});
    }
    adjustCustomerItems(mlFutureCustomerItem,
                        {int(NetItemType::GRoadWorkZoneType), int(NetItemType::GAccidentZoneType)});
}

void GraphicsScene::removeItemsByGLaneConnector(GLink* pLink, GConnector* pConnector)
{
    using namespace GraphicsSceneRebind;
    QList<GConnector*> connectors;
    if (pLink) {
        const ListHash<GConnector*> entering = pLink->mlFromGConnector;
        for (GConnector* connector : entering)
            appendOnce(connectors, connector);
        const ListHash<GConnector*> leaving = pLink->mlToGConnector;
        for (GConnector* connector : leaving)
            appendOnce(connectors, connector);
    }
    appendOnce(connectors, pConnector);
    if (!connectors.isEmpty()) {
        auto concerned = [&connectors](GConnector* connector) { return connectors.contains(connector); };
        // The designed kinds in their order, then any other kind that stands
        // on lane connectors (the vehicle detectors, an extension's kinds).
        QList<int> types{GSignalLamp::kType, GVehicleDrivInfoCollector::kType, GVehicleQueueCounter::kType,
                         GVehicleTravelDetector::kType, GReduceSpeedArea::kType};
        for (int type : connectorSeams().onLaneConnector.keys()) {
            if (!types.contains(type))
                types.append(type);
        }
        for (int type : qAsConst(types))
            rebindOnLaneConnectors(type, concerned, true);
    }
    for (int zone : {int(NetItemType::GRoadWorkZoneType), int(NetItemType::GAccidentZoneType)})
        adjustCustomerItems(mlCustomerItem, {zone});
    adjustCustomerItems(mlFutureCustomerItem,
                        {int(NetItemType::GRoadWorkZoneType), int(NetItemType::GAccidentZoneType)});
}
