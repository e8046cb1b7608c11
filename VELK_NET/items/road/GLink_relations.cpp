// GLink: the items that stand on a link, found in the scene's lists.
//
// The link keeps no lists of its dependants: it walks the scene's list of each
// kind and asks the kind (through linkSeams(), filled by the item kinds of the
// later stages of the library) whether the item stands on this link and how it
// is re-placed. A kind whose entries are unset has nothing on the link.

#include "VELK_NET/items/road/GLink.h"

#include "VELK_DB/records/road/Link.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"
#include "VelkInterfaces/views/IConnector.h"

#include <QtCore/QSet>

#include <algorithm>
#include <cmath>

namespace {

// Items standing on a link lie this far above it (metres).
constexpr float kRaiseMetres = 0.01f;

template <typename T>
QList<void*> untyped(const QList<T*>& items)
{
    QList<void*> result;
    result.reserve(items.size());
    for (T* item : items)
        result.append(item);
    return result;
}

// The scene's list of one attached kind (a copy), empty without a scene.
QList<void*> sceneItemsOf(int type)
{
    if (!gpScene)
        return QList<void*>();
    switch (type) {
    case NetItemType::GDeparturePointType:
        return untyped(gpScene->mlGDeparturePoint);
    case NetItemType::GSignalLampType:
        return untyped(gpScene->mlGSignalLamp);
    case NetItemType::GVehicleDrivInfoCollecterType:
        return untyped(gpScene->mlGVehicleDrivInfoCollector);
    case NetItemType::GVehicleQueueCounterType:
        return untyped(gpScene->mlGVehicleQueueCounter);
    case NetItemType::GVehicleTravelDetectorType:
        return untyped(gpScene->mlGVehicleTravelDetector);
    case NetItemType::GReduceSpeedAreaType:
        return untyped(gpScene->mlGReduceSpeedArea);
    case NetItemType::GBusStationType:
        return untyped(gpScene->mlGBusStation);
    case NetItemType::GGuideArrowType:
        return untyped(gpScene->mlGGuideArrow);
    default:
        return QList<void*>();
    }
}

const GLinkSeams::AttachedKind* kindOf(int type)
{
    const auto& kinds = linkSeams().attached;
    const auto it = kinds.constFind(type);
    return it == kinds.constEnd() ? nullptr : &it.value();
}

// Items of the kind that stand on the link.
QList<void*> itemsOn(int type, GLink* link)
{
    QList<void*> result;
    const GLinkSeams::AttachedKind* kind = kindOf(type);
    if (!kind || !kind->standsOn)
        return result;
    for (void* item : sceneItemsOf(type)) {
        if (item && kind->standsOn(item, link))
            result.append(item);
    }
    return result;
}

void adjustItemsOn(int type, GLink* link)
{
    const GLinkSeams::AttachedKind* kind = kindOf(type);
    if (!kind || !kind->adjust)
        return;
    for (void* item : itemsOn(type, link))
        kind->adjust(item);
}

void setItemZ(int type, void* item, double z)
{
    const GLinkSeams::AttachedKind* kind = kindOf(type);
    if (kind && kind->graphicsItem) {
        if (QGraphicsItem* graphics = kind->graphicsItem(item))
            graphics->setZValue(z);
    }
}

// Customer and future customer items whose road is the section.
QList<CustomerGraphicsObject*> customerItemsOn(ISection* section)
{
    QList<CustomerGraphicsObject*> result;
    if (!gpScene)
        return result;
    const QList<CustomerGraphicsObject*> items = gpScene->mlCustomerItem + gpScene->mlFutureCustomerItem;
    for (CustomerGraphicsObject* item : items) {
        if (item && item->road() == section)
            result.append(item);
    }
    return result;
}

// Whether the item is the selected item or the one last pressed in the view.
bool selectedOrPressed(QGraphicsItem* item)
{
    return item && (item->isSelected() || (gpView && gpView->currentItem() == item));
}

QGraphicsItem* decisionPointItem(GDecisionPoint* point)
{
    QGraphicsItem* (*item)(GDecisionPoint*) = linkSeams().decisionPointItem;
    return point && item ? item(point) : nullptr;
}

GLink* decisionPointLink(GDecisionPoint* point)
{
    GLink* (*link)(GDecisionPoint*) = linkSeams().decisionPointLink;
    return point && link ? link(point) : nullptr;
}

QList<QList<GLink*>> routingPieces(GRouting* routing)
{
    QList<QList<GLink*>> (*pieces)(GRouting*) = linkSeams().routingPieces;
    return routing && pieces ? pieces(routing) : QList<QList<GLink*>>();
}

GDecisionPoint* routingDecisionPoint(GRouting* routing)
{
    GDecisionPoint* (*point)(GRouting*) = linkSeams().routingDecisionPoint;
    return routing && point ? point(routing) : nullptr;
}

} // namespace

GLinkSeams& linkSeams()
{
    static GLinkSeams seams;
    return seams;
}

void GLink::adjustDecisionPoint()
{
    void (*adjustPoint)(GDecisionPoint*) = linkSeams().adjustDecisionPoint;
    if (!gpScene || !adjustPoint)
        return;
    const ListHash<GDecisionPoint*> points = gpScene->mlGDecisionPoint;
    for (GDecisionPoint* point : points) {
        if (decisionPointLink(point) == this)
            adjustPoint(point);
    }
}

void GLink::adjustSignalLamp()
{
    adjustItemsOn(NetItemType::GSignalLampType, this);
}

void GLink::adjustDrivInfoCollecter()
{
    adjustItemsOn(NetItemType::GVehicleDrivInfoCollecterType, this);
}

void GLink::adjustQueueCounter()
{
    adjustItemsOn(NetItemType::GVehicleQueueCounterType, this);
}

void GLink::adjustTravelTetector()
{
    adjustItemsOn(NetItemType::GVehicleTravelDetectorType, this);
}

void GLink::adjustBusStation()
{
    adjustItemsOn(NetItemType::GBusStationType, this);
}

void GLink::adjustGudeArrow()
{
    adjustItemsOn(NetItemType::GGuideArrowType, this);
}

void GLink::adjustReduceSpeedArea()
{
    adjustItemsOn(NetItemType::GReduceSpeedAreaType, this);
}

void GLink::adjustCustObjects()
{
    const QList<CustomerGraphicsObject*> items = customerItemsOn(this);
    for (CustomerGraphicsObject* item : items)
        item->adjust();
}

// Reduced-speed areas, bus stations and zones: end handles first, then (when
// `full`) the item itself. Zones are all road work and limited zones of the
// scene, whatever road they stand on.
void GLink::recalcTerminalItems(bool full)
{
    auto terminals = [full](int type, void* item, bool adjustToo) {
        const GLinkSeams::AttachedKind* kind = kindOf(type);
        if (!kind)
            return;
        if (kind->calcTeminalVertex)
            kind->calcTeminalVertex(item);
        if (full && adjustToo && kind->adjust)
            kind->adjust(item);
    };
    const bool dragging = gpView && gpView->isDragging();
    for (void* area : itemsOn(NetItemType::GReduceSpeedAreaType, this))
        terminals(NetItemType::GReduceSpeedAreaType, area, !dragging);
    for (void* station : itemsOn(NetItemType::GBusStationType, this))
        terminals(NetItemType::GBusStationType, station, true);
    if (!gpScene)
        return;
    // On copies: a zone that re-places itself may add sign items to the list.
    const QList<CustomerGraphicsObject*> items = gpScene->mlCustomerItem;
    for (CustomerGraphicsObject* item : items) {
        const int type = item ? item->type() : 0;
        if (type == NetItemType::GRoadWorkZoneType || type == NetItemType::GLimitedZoneType)
            terminals(type, item, true);
    }
    const QList<CustomerGraphicsObject*> future = gpScene->mlFutureCustomerItem;
    for (CustomerGraphicsObject* item : future) {
        if (item && item->type() == NetItemType::GRoadWorkZoneType)
            terminals(NetItemType::GRoadWorkZoneType, item, true);
    }
}

void GLink::adjustForPosChanged(bool)
{
    GDecisionPoint* point = mpGDecisionPoint;
    const GLinkSeams& seams = linkSeams();
    if (!point || !gpScene || !gpScene->mlGDecisionPoint.contains(point) || !seams.decisionPointDistance
        || !seams.setDecisionPointVertices)
        return;
    QPointF foot;
    int index = -1;
    getPointAndIndexByDist(seams.decisionPointDistance(point), foot, index);
    const int handles = mlGVertex.size();
    if (index >= handles - 1)
        index = handles - 2;
    if (index >= 0)
        seams.setDecisionPointVertices(point, mlGVertex.at(index), mlGVertex.at(index + 1));
}

void GLink::adjustForZValueHasChanged()
{
    const double dz = double(float(RoadItemTools::m2p(kRaiseMetres)));
    const double Z = zValue();
    const double Zlast = mlGVertex.isEmpty() ? Z : mlGVertex.last()->zValue();

    for (int type : {NetItemType::GDeparturePointType, NetItemType::GVehicleDrivInfoCollecterType,
                     NetItemType::GVehicleQueueCounterType, NetItemType::GVehicleTravelDetectorType,
                     NetItemType::GBusStationType, NetItemType::GGuideArrowType}) {
        for (void* item : itemsOn(type, this))
            setItemZ(type, item, Z + dz);
    }
    if (gpScene) {
        const ListHash<GDecisionPoint*> points = gpScene->mlGDecisionPoint;
        for (GDecisionPoint* point : points) {
            if (decisionPointLink(point) == this) {
                if (QGraphicsItem* item = decisionPointItem(point))
                    item->setZValue(Z + dz);
            }
        }
    }
    if (const GLinkSeams::AttachedKind* lamps = kindOf(NetItemType::GSignalLampType)) {
        for (void* lamp : itemsOn(NetItemType::GSignalLampType, this)) {
            const bool onConnector = lamps->onLaneConnector && lamps->onLaneConnector(lamp);
            setItemZ(NetItemType::GSignalLampType, lamp, (onConnector ? Zlast : Z) + dz);
        }
    }
    // Detectors on the downstream connectors follow the link's end.
    const ListHash<GConnector*> downstream = mlToGConnector;
    for (int type : {NetItemType::GVehicleDrivInfoCollecterType, NetItemType::GVehicleTravelDetectorType}) {
        const GLinkSeams::AttachedKind* kind = kindOf(type);
        if (!kind || !kind->standsOnConnector)
            continue;
        for (void* item : sceneItemsOf(type)) {
            for (GConnector* connector : downstream) {
                if (kind->standsOnConnector(item, connector)) {
                    setItemZ(type, item, Zlast + dz);
                    break;
                }
            }
        }
    }
    const QList<CustomerGraphicsObject*> items = customerItemsOn(this);
    for (CustomerGraphicsObject* item : items)
        item->setZValue(Z + dz);
}

namespace {

// Area elevation tolerance and reach (metres), and how far an area lies below its connectors.
constexpr double kAreaZTolerance = 2.5;
constexpr double kAreaReach = 200.0;
constexpr double kAreaBelow = 0.1;

bool areaJoinReady()
{
    const GLinkSeams& seams = linkSeams();
    const GLinkSeams::AreaJoin& a = seams.areas;
    return seams.connectorItem && a.areaItem && a.areaCentre && a.areaPolygon && a.areaHasConnector
           && a.addConnector && a.unite && a.createArea && a.connectorEnds && a.connectorPolygon;
}

// The first area of the scene's list that the connector belongs to: close in
// height, within reach of one end of its centre line, overlapping it.
GConnectorArea* areaFor(GConnector* connector)
{
    const GLinkSeams& seams = linkSeams();
    const GLinkSeams::AreaJoin& a = seams.areas;
    QGraphicsItem* item = seams.connectorItem(connector);
    QPointF first;
    QPointF last;
    if (!gpScene || !item || !a.connectorEnds(connector, first, last))
        return nullptr;
    const double zTolerance = RoadItemTools::m2p(kAreaZTolerance);
    const double reach = RoadItemTools::m2p(kAreaReach);
    const QRectF rect = item->sceneBoundingRect();
    // Height and bounds: cheap, and most areas fail them.
    auto near = [&](GConnectorArea* area) {
        QGraphicsItem* areaItem = area ? a.areaItem(area) : nullptr;
        return areaItem && std::abs(areaItem->zValue() - item->zValue()) < zTolerance
               && areaItem->sceneBoundingRect().intersects(rect);
    };
    const QList<GConnectorArea*>& areas = gpScene->mlGConnectorArea;
    // The candidates in the list's order: with the index only the few areas
    // whose bounds can meet the connector's, found in the list by one walk.
    QVector<GConnectorArea*> candidates;
    if (a.areasMeeting) {
        candidates = a.areasMeeting(rect);
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [&](GConnectorArea* area) { return !near(area); }),
                         candidates.end());
        if (candidates.isEmpty())
            return nullptr;
        QSet<GConnectorArea*> left(candidates.cbegin(), candidates.cend());
        QVector<GConnectorArea*> ordered;
        ordered.reserve(left.size());
        for (GConnectorArea* area : areas) {
            // Once each: the list may hold an area twice.
            if (left.remove(area)) {
                ordered.append(area);
                if (left.isEmpty())
                    break;
            }
        }
        candidates = ordered;
    } else {
        for (GConnectorArea* area : areas) {
            if (near(area))
                candidates.append(area);
        }
    }
    const QPolygonF polygon = a.connectorPolygon(connector);
    for (GConnectorArea* area : qAsConst(candidates)) {
        // The centre walks every connector of the area; the clip is dearer still.
        const QPointF centre = a.areaCentre(area);
        if (gGeometryTools.distanceTwoPoint(centre, first) > reach
            && gGeometryTools.distanceTwoPoint(centre, last) > reach)
            continue;
        const bool meets = a.areaMeets ? a.areaMeets(area, connector, polygon)
                                       : !a.areaPolygon(area).intersected(polygon).isEmpty();
        if (meets)
            return area;
    }
    return nullptr;
}

// Joins the connector to the area and keeps the area just below it.
void joinArea(GConnectorArea* area, GConnector* connector)
{
    const GLinkSeams& seams = linkSeams();
    if (seams.areas.areaHasConnector(area, connector))
        return;
    seams.areas.addConnector(area, connector);
    QGraphicsItem* areaItem = seams.areas.areaItem(area);
    const double z = seams.connectorItem(connector)->zValue();
    if (areaItem->zValue() > z - kAreaBelow)
        areaItem->setZValue(z - kAreaBelow);
}

GLink* linkOf(ILink* link)
{
    return link ? GLink::iToGLink(link) : nullptr;
}

} // namespace

QList<GConnectorArea*> GLink::adjustToConnectorArea(bool bAlsoDownstream)
{
    QList<GConnectorArea*> created;
    if (mlToGConnector.count() == 0 || !areaJoinReady())
        return created;
    const GLinkSeams& seams = linkSeams();
    const ListHash<GConnector*> downstream = mlToGConnector;
    for (GConnector* connector : downstream) {
        if (GConnectorArea* area = areaFor(connector)) {
            joinArea(area, connector);
            seams.areas.unite(area, true);
            continue;
        }
        GConnectorArea* area = seams.areas.createArea(connector);
        QGraphicsItem* areaItem = area ? seams.areas.areaItem(area) : nullptr;
        if (!areaItem)
            continue;
        areaItem->setZValue(seams.connectorItem(connector)->zValue() - kAreaBelow);
        if (gpScene) {
            gpScene->mlGConnectorArea.append(area);
            gpScene->addItemToScene(areaItem);
        }
        created.append(area);
    }
    for (GConnectorArea* area : created)
        seams.areas.unite(area, true);
    if (bAlsoDownstream) {
        for (GConnector* connector : downstream) {
            IConnector* view = seams.connectorInterface ? seams.connectorInterface(connector) : nullptr;
            if (GLink* next = view ? linkOf(view->toLink()) : nullptr)
                next->adjustFromConnectorArea(false);
        }
    }
    return created;
}

void GLink::adjustFromConnectorArea(bool bAlsoUpstream)
{
    if (mlFromGConnector.count() == 0 || !areaJoinReady())
        return;
    const GLinkSeams& seams = linkSeams();
    const ListHash<GConnector*> upstream = mlFromGConnector;
    for (GConnector* connector : upstream) {
        if (GConnectorArea* area = areaFor(connector)) {
            joinArea(area, connector);
            seams.areas.unite(area, false);
        }
    }
    if (bAlsoUpstream) {
        for (GConnector* connector : upstream) {
            IConnector* view = seams.connectorInterface ? seams.connectorInterface(connector) : nullptr;
            if (GLink* previous = view ? linkOf(view->fromLink()) : nullptr)
                previous->adjustToConnectorArea(false);
        }
    }
    if (!gpScene)
        return;
    // Areas left without children leave the scene; they are kept for undo.
    // The index names the few areas without children: when none of them is
    // in the scene's list, the walk below would find nothing.
    if (seams.areas.childlessAreas) {
        const QVector<GConnectorArea*> childless = seams.areas.childlessAreas();
        const QList<GConnectorArea*>& areas = gpScene->mlGConnectorArea;
        if (std::none_of(childless.cbegin(), childless.cend(),
                         [&areas](GConnectorArea* area) { return areas.contains(area); }))
            return;
    }
    for (int i = gpScene->mlGConnectorArea.size() - 1; i >= 0; --i) {
        GConnectorArea* area = gpScene->mlGConnectorArea.at(i);
        QGraphicsItem* areaItem = area ? seams.areas.areaItem(area) : nullptr;
        if (!areaItem || !areaItem->childItems().isEmpty())
            continue;
        gpScene->removeItem(areaItem);
        gpScene->mlGConnectorArea.removeAt(i);
        gpScene->mlParkedGConnectorArea.append(area);
    }
}

QList<GRouting*> GLink::withGRoutings()
{
    QList<GRouting*> result;
    if (gpScene) {
        const ListHash<GRouting*> routings = gpScene->mlGRouting;
        for (GRouting* routing : routings) {
            bool over = false;
            for (const QList<GLink*>& piece : routingPieces(routing)) {
                if (piece.contains(this)) {
                    over = true;
                    break;
                }
            }
            // Once per routing, even when several of its pieces hold the link.
            if (over && !result.contains(routing))
                result.append(routing);
        }
    }
    QWriteLocker locker(&mRoutingFlagLock);
    mlGRouting = result;
    return result;
}

void GLink::withGRoutingsForAll(const QList<GLink*>& links)
{
    // Asking every link on its own walks all routings once per link.
    QHash<GLink*, QList<GRouting*>> byLink;
    if (gpScene) {
        const ListHash<GRouting*> routings = gpScene->mlGRouting;
        for (GRouting* routing : routings) {
            for (const QList<GLink*>& piece : routingPieces(routing)) {
                for (GLink* link : piece) {
                    QList<GRouting*>& list = byLink[link];
                    // Once per routing, even when several of its pieces hold the link.
                    if (list.isEmpty() || list.last() != routing)
                        list.append(routing);
                }
            }
        }
    }
    for (GLink* link : links) {
        if (!link)
            continue;
        const QList<GRouting*> result = byLink.value(link);
        QWriteLocker locker(&link->mRoutingFlagLock);
        link->mlGRouting = result;
    }
}

GDecisionPoint* GLink::withGDeciPoint()
{
    if (!gpScene)
        return nullptr;
    const ListHash<GDecisionPoint*> points = gpScene->mlGDecisionPoint;
    for (GDecisionPoint* point : points) {
        if (decisionPointLink(point) == this)
            return point;
    }
    return nullptr;
}

void GLink::withGBusLine()
{
    QList<GBusLine*> lines;
    bool first = false;
    QList<long> (*route)(GBusLine*) = linkSeams().busLineRouteLinkIds;
    if (gpScene && route && mpLink) {
        const long ownId = id();
        for (GBusLine* line : qAsConst(gpScene->mlGBusLine)) {
            const QList<long> ids = route(line);
            const int at = ids.indexOf(ownId);
            if (at < 0)
                continue;
            if (!lines.contains(line))
                lines.append(line);
            if (at == 0)
                first = true;
        }
    }
    mlGBusLine = lines;
    mbFirstLinkOfBusLine = first;
}

QList<GBusLine*> GLink::withGBusLines(bool& bFirst, bool& bSelected)
{
    bFirst = false;
    bSelected = false;
    QList<GBusLine*> result;
    const GLinkSeams& seams = linkSeams();
    if (!gpScene || !seams.busLineLinks)
        return result;
    for (GBusLine* line : qAsConst(gpScene->mlGBusLine)) {
        const QList<GLink*> links = seams.busLineLinks(line);
        if (links.contains(this))
            result.append(line);
        if (!links.isEmpty() && links.first() == this)
            bFirst = true;
        // Any selected line of the scene counts, also one that does not run here.
        QGraphicsItem* item = seams.busLineItem ? seams.busLineItem(line) : nullptr;
        if (item && item->isSelected())
            bSelected = true;
    }
    return result;
}

QList<GBusLine*> GLink::withGBusLines()
{
    bool first = false;
    bool selected = false;
    return withGBusLines(first, selected);
}

void GLink::judgeWithGRoutingsIsSelected()
{
    QReadLocker locker(&mRoutingFlagLock);
    const GLinkSeams& seams = linkSeams();
    int (*routingCount)(GDecisionPoint*) = seams.decisionPointRoutingCount;
    mbDeciPointSelected = mpGDecisionPoint && routingCount && routingCount(mpGDecisionPoint) > 0
                          && selectedOrPressed(decisionPointItem(mpGDecisionPoint));
    mbOtherRoutingSelected = false;
    mbRoutingJoint = false;
    if (mlGRouting.isEmpty())
        return;
    for (GRouting* routing : mlGRouting) {
        GDecisionPoint* point = routingDecisionPoint(routing);
        QGraphicsItem* item = decisionPointItem(point);
        if (!point || point == mpGDecisionPoint || !item)
            continue;
        const bool routingOn = seams.routingSelected && seams.routingSelected(routing);
        if (item->isSelected() || (gpView && gpView->currentItem() == item && routingOn)) {
            mbOtherRoutingSelected = true;
            break;
        }
    }
    if (!mbOtherRoutingSelected)
        return;
    for (GRouting* routing : mlGRouting) {
        GDecisionPoint* point = routingDecisionPoint(routing);
        if (!point || !selectedOrPressed(decisionPointItem(point)) || decisionPointLink(point) == this)
            continue;
        const QList<QList<GLink*>> pieces = routingPieces(routing);
        for (int i = 0; i + 1 < pieces.size(); ++i) {
            const QList<GLink*>& earlier = pieces.at(i);
            const QList<GLink*>& later = pieces.at(i + 1);
            if (!earlier.isEmpty() && !later.isEmpty() && later.first() == earlier.last()
                && later.first() == this) {
                mbRoutingJoint = true;
                return;
            }
        }
    }
}

void GLink::removeCustomerItemByLane()
{
    // Road work and accident zones on this link stay only while every lane
    // entry names a lane (not a lane connector) the link still has.
    if (!gpScene)
        return;
    // Lane numbers are checked against the lanes present, not against the lane
    // count: right after a lane left, the others keep their old numbers until
    // the caller renumbers them (and the zones with them).
    QList<int> numbers;
    const ListHash<GLane*> lanes = mlGLane;
    for (GLane* lane : lanes)
        numbers.append(lane->number());
    auto fits = [&numbers](const GLinkSeams::ZoneLaneEntry& entry) {
        return entry.targetLaneNumber < 0 && entry.laneNumber >= 0 && numbers.contains(entry.laneNumber);
    };
    const QList<CustomerGraphicsObject*> items = gpScene->mlCustomerItem;
    for (CustomerGraphicsObject* item : items) {
        const int type = item ? item->type() : 0;
        if (type != NetItemType::GRoadWorkZoneType && type != NetItemType::GAccidentZoneType)
            continue;
        const GLinkSeams::AttachedKind* kind = kindOf(type);
        if (!kind || !kind->laneEntries || !kind->onLink || !kind->onLink(item, this))
            continue;
        const QList<GLinkSeams::ZoneLaneEntry> entries = kind->laneEntries(item);
        if (!std::all_of(entries.cbegin(), entries.cend(), fits)) {
            item->setSelected(false);
            gpScene->removeCustomerItem(item, nullptr, true);
        }
    }
}

void GLink::updateLaneObjofItems()
{
    if (!gpScene)
        return;
    // Lanes of the old lane items' numbers, read once from the new registry.
    ListHash<GLane*> lanes = mlGLane;
    const int count = std::min(laneCount(), int(lanes.count()));
    auto current = [&lanes, count](ILaneObject* object) -> GLane* {
        ILane* lane = object ? object->castToLane() : nullptr;
        const int number = lane ? lane->number() : -1;
        return number >= 0 && number < count ? lanes.at(number) : nullptr;
    };

    // Road work zones on this link.
    if (const GLinkSeams::AttachedKind* zones = kindOf(NetItemType::GRoadWorkZoneType)) {
        if (zones->laneObjects) {
            for (CustomerGraphicsObject* item : qAsConst(gpScene->mlCustomerItem)) {
                if (!item || item->type() != NetItemType::GRoadWorkZoneType || !item->road()
                    || item->road()->id() != id())
                    continue;
                QList<ILaneObject*>* objects = zones->laneObjects(item);
                if (!objects)
                    continue;
                for (ILaneObject*& object : *objects) {
                    if (GLane* lane = current(object))
                        object = lane;
                }
            }
        }
    }
    // Reduced-speed areas on its lanes.
    if (const GLinkSeams::AttachedKind* areas = kindOf(NetItemType::GReduceSpeedAreaType)) {
        if (areas->relinkLanes) {
            for (void* area : itemsOn(NetItemType::GReduceSpeedAreaType, this))
                areas->relinkLanes(area, this);
        }
    }
    // Guide arrows: the scene binds them to the lane of the same number (an
    // arrow whose lane number the link lost leaves the scene, kept for undo),
    // so that none stays on a lane item the rebuild took away; then they are
    // placed along their new lanes. As for signal lamps, not while a batch
    // operation (opening a network, the programming interface moving links) runs.
    if (!(gpView && gpView->isBatchOperation())) {
        gpScene->removeAndAdjustItemByGLane(NetItemType::GGuideArrowType, this);
        adjustGudeArrow();
    }
}

bool GLink::hasAttachedItems(bool forCut)
{
    if (withGDeciPoint() || !withGRoutings().isEmpty())
        return true;
    QList<int> kinds{NetItemType::GSignalLampType, NetItemType::GDeparturePointType,
                     NetItemType::GVehicleDrivInfoCollecterType, NetItemType::GVehicleQueueCounterType,
                     NetItemType::GVehicleTravelDetectorType, NetItemType::GReduceSpeedAreaType};
    if (forCut)
        kinds << NetItemType::GBusStationType << NetItemType::GGuideArrowType;
    for (int type : kinds) {
        if (!itemsOn(type, this).isEmpty())
            return true;
    }
    return false;
}

bool GLink::judgeIfMayCut()
{
    withGBusLine();
    if (!mlGBusLine.isEmpty() || hasAttachedItems(true) || !customerItemsOn(this).isEmpty())
        return false;
    // Zones whose record names this link (also those not on it through road()).
    if (!gpScene)
        return true;
    auto namesLink = [this](CustomerGraphicsObject* item, bool future) {
        const int type = item ? item->type() : 0;
        const bool zone = type == NetItemType::GRoadWorkZoneType
                          || (!future && (type == NetItemType::GAccidentZoneType || type == NetItemType::GLimitedZoneType));
        const GLinkSeams::AttachedKind* kind = zone ? kindOf(type) : nullptr;
        return kind && kind->onLink && kind->onLink(item, this);
    };
    for (CustomerGraphicsObject* item : qAsConst(gpScene->mlCustomerItem)) {
        if (namesLink(item, false))
            return false;
    }
    for (CustomerGraphicsObject* item : qAsConst(gpScene->mlFutureCustomerItem)) {
        if (namesLink(item, true))
            return false;
    }
    return true;
}

QPolygonF GLink::polygonFromDeciPoint(GDecisionPoint* dp)
{
    const GLinkSeams& seams = linkSeams();
    QGraphicsItem* item = decisionPointItem(dp);
    GVertex* to = dp && seams.decisionPointToVertex ? seams.decisionPointToVertex(dp) : nullptr;
    const int i = to ? mlGVertex.indexOf(to) : -1;
    if (!item || i < 0 || !mpLink)
        return QPolygonF();
    const double d = RoadItemTools::m2p(mpLink->width() * 0.5);
    const QPointF P = item->pos();
    const QPointF V = to->pos();
    QPolygonF polygon;
    polygon.append(gGeometryTools.originOffsetPoint(P, V, -d));
    for (int k = i; k < mlLeftBreakPoint.size(); ++k)
        polygon.append(mlLeftBreakPoint.at(k));
    for (int k = mlRightBreakPoint.size() - 1; k >= i; --k)
        polygon.append(mlRightBreakPoint.at(k));
    polygon.append(gGeometryTools.originOffsetPoint(P, V, d));
    return polygon;
}
