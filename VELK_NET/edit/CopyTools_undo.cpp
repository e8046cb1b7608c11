// Undo: the newest undo record of the scene replayed newest entry first, each
// entry dispatched by item kind to the member that reverses it.
#include "VELK_NET/edit/CopyTools.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/LayerDbInfo.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_DB/records/pedestrian/PedestrianCrossWalk.h"
#include "VELK_DB/records/pedestrian/PedestrianDecisionPointConfigInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianEllipseArea.h"
#include "VELK_DB/records/pedestrian/PedestrianFanShapeArea.h"
#include "VELK_DB/records/pedestrian/PedestrianGateGroup.h"
#include "VELK_DB/records/pedestrian/PedestrianPathData.h"
#include "VELK_DB/records/pedestrian/PedestrianPathEndPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathMiddlePoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathStartPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathStartPointConfigInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianPolygonArea.h"
#include "VELK_DB/records/pedestrian/PedestrianQueueRegion.h"
#include "VELK_DB/records/pedestrian/PedestrianRectArea.h"
#include "VELK_DB/records/pedestrian/PedestrianSideWalk.h"
#include "VELK_DB/records/pedestrian/PedestrianTrafficDistributionInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianTravelDetector.h"
#include "VELK_DB/records/pedestrian/PedestrianTriangleArea.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_NET/edit/ModifiedItem.h"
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
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/pedestrian/IPedestrianNetContext.h"
#include "VELK_NET/items/pedestrian/LayerManager.h"
#include "VELK_NET/items/pedestrian/PedestrianNetContextProvider.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsEllipseItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsFanShapeItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianDecisionPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianGateGroup.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathEndPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathStartPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPolygonItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsQueueRegionItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsRectItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsSideWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTriangleItem.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"
#include "VelkInterfaces/views/ICrosswalkSignalLamp.h"

#include <QtCore/QSet>
#include <QtCore/QtDebug>
#include <QtWidgets/QAbstractGraphicsShapeItem>

namespace CopyToolsUndo {

constexpr int kVertexType = 65537;
constexpr int kPathType = 65570;
constexpr int kCrossWalkLightType = 65571;
constexpr int kPedestrianTravelDetectorType = 65573;
constexpr int kLayerType = 65574;

// Raises the view's item-moving flag for the life of the object and puts the
// former value back; without a view nothing is touched.
class MovingFlag
{
public:
    MovingFlag() : mSaved(gpView && gpView->isMovingItems())
    {
        if (gpView)
            gpView->setMovingItems(true);
    }
    ~MovingFlag()
    {
        if (gpView)
            gpView->setMovingItems(mSaved);
    }
    MovingFlag(const MovingFlag&) = delete;
    MovingFlag& operator=(const MovingFlag&) = delete;

private:
    bool mSaved;
};

// Rebuilds the connector's lane connectors. The rebuild enters no item into
// the registry whose id an item kept for undo already holds (an earlier edit
// kept the first item of each id); the items undo puts in use must still be
// found by id, so those of them that no registered item stands for go in.
void rebuildLaneConnectors(GConnector* connector)
{
    connector->buildGLaneConnectors();
    for (GLaneConnector* item : qAsConst(connector->mlGLaneConnector)) {
        if (item && !gpScene->findGLaneConnectorByID(item->id()))
            gpScene->addItemToList(item);
    }
}

// Rebuilds the link's connectors and both ends' connector areas after the
// link's record or shape changed.
void rebuildAround(GLink* link)
{
    for (GConnector* connector : link->mlFromGConnector.toList() + link->mlToGConnector.toList()) {
        if (!connector)
            continue;
        rebuildLaneConnectors(connector);
        connector->adjust();
    }
    link->adjustToConnectorArea(false);
    link->adjustFromConnectorArea(true);
}

void refreshRoutingLinks(GRouting* routing)
{
    for (const OneRouting& route : qAsConst(routing->mlOneRouting)) {
        for (GLink* link : route.mlGLink) {
            if (link)
                link->withGRoutings();
        }
    }
}

template <typename Item>
Item* findById(const QList<Item*>& list, long id)
{
    for (Item* item : list) {
        if (item && item->getId() == id)
            return item;
    }
    return nullptr;
}

// The graphics item of a pedestrian region of any kind, by id.
QGraphicsItem* regionItem(long id)
{
    if (!gpScene)
        return nullptr;
    for (IGraphicsRegionItem* region : gpScene->getAllPedestrianRegions()) {
        if (region && region->getId() == id)
            return region->getItem();
    }
    if (auto* queue = findById(gpScene->mlQueueRegion, id))
        return queue->getItem();
    if (auto* gates = findById(gpScene->mlPedestrianGateGroup, id))
        return gates->getItem();
    return nullptr;
}

// The record copy that undo puts back joins lanes of its own (copies that
// belong to no link); a live connector must join its links' own lanes, found
// by id. A lane its link no longer has stays unmatched: the lane connector
// item then finds no lane and the rebuild drops the record.
Lane* ownLane(Link* link, const Lane* lane)
{
    if (!link || !lane)
        return nullptr;
    for (Lane* own : qAsConst(link->mlLane)) {
        if (own && own->laneID == lane->laneID)
            return own;
    }
    return nullptr;
}

void joinLinkLanes(Connector* record)
{
    for (LaneConnector* laneConnector : qAsConst(record->mlLaneConnector)) {
        if (!laneConnector)
            continue;
        if (Lane* from = ownLane(record->mpFromLink, laneConnector->mpFromLane))
            laneConnector->mpFromLane = from;
        if (Lane* to = ownLane(record->mpToLink, laneConnector->mpToLane))
            laneConnector->mpToLane = to;
    }
}

// After a link record was replaced by its saved copy its lanes are new
// records with the old ids: the connectors of the link and the id indexes
// must reach the live lanes, not the replaced ones.
void joinLiveLanes(GLink* link)
{
    Link* record = link->mpLink;
    for (GConnector* connector : link->mlFromGConnector.toList() + link->mlToGConnector.toList()) {
        if (connector && connector->mpConnector)
            joinLinkLanes(connector->mpConnector);
    }
    for (Net* net : {gpScene->netSelf(), &gNet}) {
        for (Lane* lane : qAsConst(record->mlLane)) {
            if (lane && net->mhLane.contains(lane->laneID) && net->mhLane.value(lane->laneID) != lane)
                net->insertLane(lane);
        }
    }
}

// Whether two node records stand for the same node (a saved copy of a link
// holds copies of its nodes).
bool sameNode(const Node* a, const Node* b)
{
    return a && b && (a == b || (a->nodeID > 0 && a->nodeID == b->nodeID));
}

// Points the lane connector records' lanes on one side at the link's lane of
// the same position.
void moveLaneEnds(Connector* record, Link* link, bool fromSide)
{
    for (LaneConnector* laneConnector : qAsConst(record->mlLaneConnector)) {
        Lane*& lane = fromSide ? laneConnector->mpFromLane : laneConnector->mpToLane;
        const int index = lane ? lane->serialNumber - 1 : -1;
        if (index >= 0 && index < link->mlLane.size())
            lane = link->mlLane.at(index);
    }
}

// Moves one connector's end from a link about to be removed to the link
// that held that end before, lane by lane at the same positions.
void moveConnectorEnd(GConnector* connector, GLink* from, GLink* to, bool fromSide)
{
    Connector* record = connector->mpConnector;
    if (fromSide) {
        from->mlToGConnector.remove(connector);
        connector->mpFromGLink = to;
        record->mpFromLink = to->mpLink;
        to->mlToGConnector.append(connector);
    } else {
        from->mlFromGConnector.remove(connector);
        connector->mpToGLink = to;
        record->mpToLink = to->mpLink;
        to->mlFromGConnector.append(connector);
    }
    moveLaneEnds(record, to->mpLink, fromSide);
}

// An added link that undo is about to remove may hold ends that another link
// of the same record handed over to it (a cut hands the old end node with
// the outgoing connectors to the new link). The saved record of that link,
// still to be replayed, names the node: the connectors at that end go back
// to it, so the removal neither takes them along nor records anything.
void handEndsBack(long addedId, const QList<ModifiedItem*>& pending)
{
    GLink* added = gpScene->findGLinkByLinkID(addedId, true);
    if (!added || !added->mpLink)
        return;
    for (const ModifiedItem* entry : pending) {
        if (!entry || entry->mItemType != GLink::kType || entry->mOperType != ModifiedItem::kDataChanged
            || !entry->mpData)
            continue;
        const auto* saved = static_cast<const Link*>(entry->mpData);
        GLink* owner = gpScene->findGLinkByLinkID(entry->mId, true);
        if (!owner || owner == added || !owner->mpLink)
            continue;
        if (sameNode(saved->mpEndNode, added->mpLink->mpEndNode)) {
            for (GConnector* connector : added->mlToGConnector.toList()) {
                if (connector && connector->mpConnector)
                    moveConnectorEnd(connector, added, owner, true);
            }
        }
        if (sameNode(saved->mpStartNode, added->mpLink->mpStartNode)) {
            for (GConnector* connector : added->mlFromGConnector.toList()) {
                if (connector && connector->mpConnector)
                    moveConnectorEnd(connector, added, owner, false);
            }
        }
    }
}

NetInterface* netInterface()
{
    return gpVelkInterface ? gpVelkInterface->netInterface() : nullptr;
}

// A pedestrian area: re-created from its saved record (kind 0), removed
// (1), given its saved record back (2), moved back (3) or turned back (4).
template <typename Item, typename Record>
Item* restoreArea(ModifiedItem* entry, QList<Item*>& list, void (GraphicsScene::*remove)(Item*, bool, bool))
{
    if (!gpScene)
        return nullptr;
    if (entry->mOperType == ModifiedItem::kRemoved) {
        const auto* saved = static_cast<const Record*>(entry->mpData);
        if (!saved)
            return nullptr;
        // The item copies the record and keeps its id.
        auto* item = new Item(const_cast<Record*>(saved), nullptr, false);
        if (IPedestrianNetContext* context = PedestrianNetContextProvider::getContext())
            context->regionItemAdded(item, false, false);
        list.append(item);
        if (QAbstractGraphicsShapeItem* shape = item->getItem())
            gpScene->addItem(shape);
        return item;
    }
    Item* item = findById(list, entry->mId);
    if (!item)
        return nullptr;
    switch (entry->mOperType) {
    case ModifiedItem::kCreated:
        (gpScene->*remove)(item, false, false);
        return nullptr;
    case ModifiedItem::kDataChanged:
        if (entry->mpData)
            item->restoreFromDbData(static_cast<const Record*>(entry->mpData));
        return item;
    case ModifiedItem::kMoved: {
        MovingFlag moving;
        if (QAbstractGraphicsShapeItem* shape = item->getItem())
            shape->setPos(item->getPosition() + entry->mOffset);
        return item;
    }
    case ModifiedItem::kRotated:
        if (entry->mpData) {
            if (QAbstractGraphicsShapeItem* shape = item->getItem())
                shape->setRotation(*static_cast<const double*>(entry->mpData));
        }
        return item;
    default:
        return item;
    }
}

// Puts a path point back where its saved placement says: under the saved
// region, at the saved position; then the model redraws its paths.
template <typename Point>
void placePoint(Point* point, long regionId, const QPointF& pos)
{
    QGraphicsItem* region = regionItem(regionId);
    if (!point || !region)
        return;
    point->setParentItem(region);
    point->setPos(pos);
    if (IPedestrianNetContext* context = PedestrianNetContextProvider::getContext())
        context->showPedestrianPath(point);
}

// The context keeps what it is handed: it gets a copy, the entry keeps its own.
template <typename Record>
Record* copyFor(void* data)
{
    return data ? new Record(*static_cast<const Record*>(data)) : nullptr;
}

} // namespace CopyToolsUndo

bool CopyTools::restoreIncrement()
{
    if (!gpScene || gpScene->mlOneOper.isEmpty())
        return false;
    GConnectorArea::testCount = 0;
    if (gpView)
        gpView->setCurrentItem(nullptr);

    OneOper* oper = gpScene->mlOneOper.takeLast();
    if (oper->mlModifiedItem.isEmpty()) {
        delete oper;
        return false;
    }
    gpScene->mlReleasedOneOper.append(oper);

    QList<long> movedLinkIds;
    QPointF connectorOffset;
    bool routingRestored = false;
    bool busLineRestored = false;
    while (!oper->mlModifiedItem.isEmpty()) {
        ModifiedItem* entry = oper->mlModifiedItem.takeLast();
        if (!entry)
            continue;
        switch (entry->mItemType) {
        case CopyToolsUndo::kVertexType:
            restoreGVertex(entry);
            break;
        case GLink::kType:
            if (entry->mOperType == ModifiedItem::kMoved) {
                movedLinkIds.append(entry->mId);
                connectorOffset = entry->mOffset;
            }
            if (entry->mOperType == ModifiedItem::kCreated)
                CopyToolsUndo::handEndsBack(entry->mId, oper->mlModifiedItem);
            restoreGLink(entry);
            break;
        case GConnector::kType:
            restoreGConnector(entry);
            break;
        case GDecisionPoint::kType:
            restoreGDecisionPoint(entry);
            break;
        case GDeparturePoint::kType:
            restoreGDeparturePoint(entry);
            break;
        case GSignalLamp::kType:
            restoreGSignalLamp(entry);
            break;
        case GVehicleDrivInfoCollector::kType:
            restoreGVehicleDrivInfoCollector(entry);
            break;
        case GVehicleQueueCounter::kType:
            restoreGVehicleQueueCounter(entry);
            break;
        case GVehicleTravelDetector::kType:
            restoreGTravelDetector(entry);
            break;
        case GReduceSpeedArea::kType:
            restoreGReduceSpeedArea(entry);
            break;
        case GBusStation::kType:
            restoreGBusStation(entry);
            break;
        case GBusLine::kType:
            if (entry->mOperType == ModifiedItem::kRemoved)
                busLineRestored = true;
            restoreGBusLine(entry);
            break;
        case GGuideArrow::kType:
            restoreGGuideArrow(entry);
            break;
        case TGraphicsRectItem::kType:
            restoreTGraphicsRectItem(entry);
            break;
        case TGraphicsEllipseItem::kType:
            restoreTGraphicsEllipseItem(entry);
            break;
        case TGraphicsTriangleItem::kType:
            restoreTGraphicsTriangleItem(entry);
            break;
        case TGraphicsFanShapeItem::kType:
            restoreTGraphicsFanShapeItem(entry);
            break;
        case TGraphicsPolygonItem::kType:
            restoreTGraphicsPolygonItem(entry);
            break;
        case TGraphicsSideWalkItem::kType:
            restoreTGraphicsSideWalkItem(entry);
            break;
        case TGraphicsCrossWalkItem::kType:
            restoreTGraphicsCrossWalkItem(entry);
            break;
        case TGraphicsQueueRegionItem::kType:
            restoreTGraphicsQueueRegionItem(entry);
            break;
        case TGraphicsPedestrianGateGroup::kType:
            restoreTGraphicsPedestrianGateGroup(entry);
            break;
        case TGraphicsPedestrianPathPoint::kType:
            restoreTGraphicsPedestrianPathPoint(entry);
            break;
        case TGraphicsPedestrianPathStartPoint::kType:
            restoreTGraphicsPedestrianPathStartPoint(entry);
            break;
        case TGraphicsPedestrianPathEndPoint::kType:
            restoreTGraphicsPedestrianPathEndPoint(entry);
            break;
        case CopyToolsUndo::kPathType:
            restorePedestrianPath(entry);
            break;
        case CopyToolsUndo::kCrossWalkLightType:
            restoreTGraphicsTrafficLightItem(entry);
            break;
        case TGraphicsPedestrianDecisionPoint::kType:
            restoreTGraphicsPedestrianDecisionPoint(entry);
            break;
        case CopyToolsUndo::kPedestrianTravelDetectorType:
            restorePedestrianTravelDetector(entry);
            break;
        case CopyToolsUndo::kLayerType:
            restoreLayerInfo(entry);
            break;
        case GRouting::kUndoType:
            if (entry->mOperType == ModifiedItem::kRemoved)
                routingRestored = true;
            restoreGRouting(entry);
            break;
        case GRoadWorkZone::kType:
            restoreGRoadWorkZone(entry);
            break;
        case GAccidentZone::kType:
            restoreGAccidentZone(entry);
            break;
        case GReconstruction::kType:
            restoreGReconstruction(entry);
            break;
        default:
            restoreCustomerItem(entry);
            break;
        }
        oper->mlRestoredItem.append(entry);
    }

    if (!movedLinkIds.isEmpty()) {
        CopyToolsUndo::MovingFlag moving;
        QList<GLink*> movedLinks;
        QList<GConnector*> connectors;
        for (long id : qAsConst(movedLinkIds)) {
            GLink* link = gpScene->findGLinkByLinkID(id, true);
            if (!link)
                continue;
            movedLinks.append(link);
            for (GConnector* connector : link->mlFromGConnector.toList() + link->mlToGConnector.toList()) {
                if (connector && !connectors.contains(connector))
                    connectors.append(connector);
            }
        }
        for (GConnector* connector : qAsConst(connectors))
            moveConnectorWithLinks(connector, movedLinks, connectorOffset);
        for (GConnectorArea* area : QList<GConnectorArea*>(gpScene->mlGConnectorArea)) {
            if (!area)
                continue;
            for (GConnector* connector : qAsConst(area->mlGConnector)) {
                if (connectors.contains(connector)) {
                    area->unitGConnectors();
                    break;
                }
            }
        }
    }
    if (routingRestored) {
        for (GLink* link : gpScene->mlGLink.toList())
            link->withGBusLine();
    }
    if (busLineRestored) {
        for (GConnector* connector : gpScene->mlGConnector.toList())
            connector->withGBusLine();
    }
    qDebug().noquote() << QStringLiteral("GConnectorArea::testCount: %1").arg(GConnectorArea::testCount);
    gpScene->clearSelection();
    return true;
}

GVertex* CopyTools::restoreGVertex(ModifiedItem* entry)
{
    if (!gpScene || !entry || entry->mOperType != ModifiedItem::kDataChanged || !entry->mpData)
        return nullptr;
    auto* saved = static_cast<Vertex*>(entry->mpData);
    GVertex* vertex = nullptr;
    for (QGraphicsItem* item : gpScene->items()) {
        if (item && item->type() == GVertex::kType) {
            auto* candidate = static_cast<GVertex*>(item);
            if (candidate->mpVertex && candidate->mpVertex->vertexID == entry->mId)
                vertex = candidate;
        }
    }
    // A scene without a view has no Qt scene to list items: its links hold
    // the vertex handles.
    if (!vertex) {
        for (GLink* link : gpScene->mlGLink.toList()) {
            for (GVertex* candidate : qAsConst(link->mlGVertex)) {
                if (candidate && candidate->mpVertex && candidate->mpVertex->vertexID == entry->mId)
                    vertex = candidate;
            }
        }
    }
    if (!vertex)
        return nullptr;
    Vertex* current = vertex->mpVertex;
    GLink* link = vertex->mpGLink;
    if (link)
        syncLinkLaneJsonPointsByVertex(link, current, saved->x - current->x, saved->y - current->y, saved->z);
    Net::copyVertex(saved, current);
    if (link) {
        link->buildSelf(true);
        CopyToolsUndo::rebuildAround(link);
    }
    return nullptr;
}

GLink* CopyTools::restoreGLink(ModifiedItem* entry)
{
    if (!gpScene || !entry)
        return nullptr;
    switch (entry->mOperType) {
    case ModifiedItem::kCreated:
        if (GLink* link = gpScene->findGLinkByLinkID(entry->mId, true)) {
            // Its connectors go first, each without an undo record of its
            // own: undo records nothing.
            for (GConnector* connector : link->mlFromGConnector.toList() + link->mlToGConnector.toList())
                gpScene->removeGConnector(connector, nullptr, false, false);
            gpScene->removeGLink(link, nullptr, false, false);
        }
        break;
    case ModifiedItem::kRemoved:
        gpScene->restoreGLink(entry->mId);
        break;
    case ModifiedItem::kDataChanged: {
        GLink* link = gpScene->findGLinkByLinkID(entry->mId, true);
        if (!link || !entry->mpData || !link->mpLink)
            break;
        Net::copyLink(static_cast<Link*>(entry->mpData), link->mpLink, nullptr);
        CopyToolsUndo::joinLiveLanes(link);
        link->buildSelf(true);
        CopyToolsUndo::rebuildAround(link);
        link->adjust(true);
        break;
    }
    case ModifiedItem::kMoved: {
        GLink* link = gpScene->findGLinkByLinkID(entry->mId, true);
        if (!link)
            break;
        {
            CopyToolsUndo::MovingFlag moving;
            moveGLink(link, entry->mOffset, true);
        }
        link->adjust(true);
        break;
    }
    default:
        break;
    }
    return nullptr;
}

GConnector* CopyTools::restoreGConnector(ModifiedItem* entry)
{
    if (!gpScene || !entry)
        return nullptr;
    switch (entry->mOperType) {
    case ModifiedItem::kCreated:
        if (GConnector* connector = gpScene->findGConnectorByConnID(entry->mId))
            gpScene->removeGConnector(connector, nullptr, false, false);
        return nullptr;
    case ModifiedItem::kRemoved:
        return gpScene->restoreGConnector(entry->mId);
    case ModifiedItem::kDataChanged: {
        GConnector* connector = gpScene->findGConnectorByConnID(entry->mId);
        if (!connector || !entry->mpData || !connector->mpConnector)
            return nullptr;
        Net::copyConnector(static_cast<Connector*>(entry->mpData), connector->mpConnector, nullptr);
        CopyToolsUndo::joinLinkLanes(connector->mpConnector);
        GLink* from = connector->mpFromGLink;
        GLink* to = connector->mpToGLink;
        if (from)
            from->buildSelf(true);
        if (to)
            to->buildSelf(true);
        connector->adjust();
        if (from) {
            const bool withVertices = from->mlGVertex.size() >= 2 && from->mlGVertex.last();
            connector->setZValue(withVertices ? from->mlGVertex.last()->zValue() : from->zValue());
        }
        CopyToolsUndo::rebuildLaneConnectors(connector);
        if (gpScene->checkLaneConnector(connector->mpConnector)) {
            connector->adjust();
            if (from)
                from->adjustToConnectorArea(false);
            if (to)
                to->adjustFromConnectorArea(true);
        }
        return connector;
    }
    default:
        return nullptr;
    }
}

GDecisionPoint* CopyTools::restoreGDecisionPoint(ModifiedItem* entry)
{
    if (!gpScene || !entry)
        return nullptr;
    switch (entry->mOperType) {
    case ModifiedItem::kCreated:
        if (GDecisionPoint* point = gpScene->findGDecisionPointByID(entry->mId))
            gpScene->removeGDecisionPoint(point, nullptr, false);
        return nullptr;
    case ModifiedItem::kRemoved: {
        GDecisionPoint* point = gpScene->restoreGDecisionPoint(entry->mId);
        if (point) {
            for (GRouting* routing : QList<GRouting*>(point->mlGRouting)) {
                if (!routing)
                    continue;
                routing->selectGLinkAndGConnector(true);
                CopyToolsUndo::refreshRoutingLinks(routing);
            }
        }
        return point;
    }
    case ModifiedItem::kDataChanged: {
        GDecisionPoint* point = gpScene->findGDecisionPointByID(entry->mId);
        if (!point || !entry->mpData || !point->mpDecisionPoint)
            return nullptr;
        auto* saved = static_cast<DecisionPoint*>(entry->mpData);
        *point->mpDecisionPoint = *saved;
        for (GRouting* routing : QList<GRouting*>(point->mlGRouting)) {
            if (!routing)
                continue;
            // Its own pairs go first, so the saved ones are not duplicated.
            routing->releaseLCStruct();
            RoutingLCCacheEntry* table = saved->routingLcCache.value(int(routing->mId), nullptr);
            if (!table)
                continue;
            QList<int> keys;
            {
                QReadLocker locker(&table->lock);
                keys = table->lcStructs.uniqueKeys();
            }
            for (int key : qAsConst(keys)) {
                QList<LCStruct*> pairs;
                {
                    QReadLocker locker(&table->lock);
                    pairs = table->lcStructs.values(key);
                }
                for (const LCStruct* pair : qAsConst(pairs)) {
                    if (!pair)
                        continue;
                    auto* copy = new LCStruct(pair->laneID1, pair->laneID2);
                    QWriteLocker locker(&routing->mLCStructLock);
                    routing->mhLCStruct.insert(key, copy);
                }
            }
            routing->markChanged();
        }
        point->adjust();
        return point;
    }
    default:
        return nullptr;
    }
}

GRouting* CopyTools::restoreGRouting(ModifiedItem* entry)
{
    if (!gpScene || !entry)
        return nullptr;
    if (entry->mOperType == ModifiedItem::kCreated) {
        GRouting* routing = gpScene->findGRoutingByID(entry->mId);
        if (!routing)
            return nullptr;
        gpScene->removeGRouting(routing, nullptr, false);
        routing->selectGLinkAndGConnector(false);
        CopyToolsUndo::refreshRoutingLinks(routing);
        return nullptr;
    }
    if (entry->mOperType == ModifiedItem::kRemoved) {
        GRouting* routing = gpScene->restoreGRouting(entry->mId);
        if (routing)
            CopyToolsUndo::refreshRoutingLinks(routing);
        return routing;
    }
    return nullptr;
}

namespace CopyToolsUndo {

// The common three cases of the traffic-control items: remove what was added,
// bring back what was removed, copy a saved record back.
template <typename Item, typename Record>
Item* restoreSimple(ModifiedItem* entry, Item* (*find)(long), void (*remove)(Item*), Item* (*restore)(long),
                    Record* (*record)(Item*), void (*after)(Item*) = nullptr)
{
    if (!gpScene || !entry)
        return nullptr;
    switch (entry->mOperType) {
    case ModifiedItem::kCreated:
        if (Item* item = find(entry->mId))
            remove(item);
        return nullptr;
    case ModifiedItem::kRemoved:
        return restore(entry->mId);
    case ModifiedItem::kDataChanged: {
        Item* item = find(entry->mId);
        Record* current = item ? record(item) : nullptr;
        if (!current || !entry->mpData)
            return nullptr;
        *current = *static_cast<const Record*>(entry->mpData);
        if (after)
            after(item);
        return item;
    }
    default:
        return nullptr;
    }
}

} // namespace CopyToolsUndo

GDeparturePoint* CopyTools::restoreGDeparturePoint(ModifiedItem* entry)
{
    return CopyToolsUndo::restoreSimple<GDeparturePoint, DeparturePoint>(
        entry, [](long id) { return gpScene->findGDeparturePointByID(id); },
        [](GDeparturePoint* item) { gpScene->removeGDeparturePoint(item, nullptr, false); },
        [](long id) { return gpScene->restoreGDeparturePoint(id); },
        [](GDeparturePoint* item) { return item->mpDeparturePoint; });
}

GSignalLamp* CopyTools::restoreGSignalLamp(ModifiedItem* entry)
{
    return CopyToolsUndo::restoreSimple<GSignalLamp, SignalLamp>(
        entry, [](long id) { return gpScene->findGSignalLampById(id); },
        [](GSignalLamp* item) { gpScene->removeGSignalLamp(item, nullptr, false); },
        [](long id) { return gpScene->restoreGSignalLamp(id); },
        [](GSignalLamp* item) { return item->mpSignalLamp; });
}

GVehicleDrivInfoCollector* CopyTools::restoreGVehicleDrivInfoCollector(ModifiedItem* entry)
{
    GVehicleDrivInfoCollector* item = CopyToolsUndo::restoreSimple<GVehicleDrivInfoCollector, VehicleDrivInfoCollector>(
        entry, [](long id) { return gpScene->findGVehicleDrivInfoCollectorByID(id); },
        [](GVehicleDrivInfoCollector* c) { gpScene->removeGCollector(c, nullptr, false); },
        [](long id) { return gpScene->restoreGVehiInfoCollector(id); },
        [](GVehicleDrivInfoCollector* c) { return c->mpVehicleDrivInfoCollector; });
    return entry && entry->mOperType == ModifiedItem::kDataChanged ? nullptr : item;
}

GVehicleQueueCounter* CopyTools::restoreGVehicleQueueCounter(ModifiedItem* entry)
{
    return CopyToolsUndo::restoreSimple<GVehicleQueueCounter, VehicleQueueCounter>(
        entry, [](long id) { return gpScene->findGVehicleQueueCounterByID(id); },
        [](GVehicleQueueCounter* c) { gpScene->removeGQueueCounter(c, nullptr, false); },
        [](long id) { return gpScene->restoreGQueueCounter(id); },
        [](GVehicleQueueCounter* c) { return c->mpVehicleQueueCounter; });
}

GVehicleTravelDetector* CopyTools::restoreGTravelDetector(ModifiedItem* entry)
{
    return CopyToolsUndo::restoreSimple<GVehicleTravelDetector, VehicleTravelDetector>(
        entry,
        [](long id) {
            const QList<GVehicleTravelDetector*> found = gpScene->findGVehicleTravelDetectorById(id);
            return found.isEmpty() ? static_cast<GVehicleTravelDetector*>(nullptr) : found.first();
        },
        [](GVehicleTravelDetector* d) { gpScene->removeGTravelDetector(d, nullptr, false); },
        [](long id) { return gpScene->restoreGTravelDetector(id); },
        [](GVehicleTravelDetector* d) { return d->mpVehicleTravelDetector; });
}

GReduceSpeedArea* CopyTools::restoreGReduceSpeedArea(ModifiedItem* entry)
{
    return CopyToolsUndo::restoreSimple<GReduceSpeedArea, ReduceSpeedArea>(
        entry, [](long id) { return gpScene->findGReduceSpeedAreaByID(id); },
        [](GReduceSpeedArea* a) { gpScene->removeGReduceSpeedArea(a, nullptr, false); },
        [](long id) { return gpScene->restoreGReduceSpeedArea(id); },
        [](GReduceSpeedArea* a) { return a->mpReduceSpeedArea; }, [](GReduceSpeedArea* a) { a->adjust(); });
}

GBusStation* CopyTools::restoreGBusStation(ModifiedItem* entry)
{
    return CopyToolsUndo::restoreSimple<GBusStation, BusStation>(
        entry, [](long id) { return gpScene->findGBusStationByID(id); },
        [](GBusStation* s) { gpScene->removeGBusStation(s, nullptr, false); },
        [](long id) { return gpScene->restoreGBusStation(id); },
        [](GBusStation* s) { return s->mpBusStation; }, [](GBusStation* s) { s->adjust(); });
}

GBusLine* CopyTools::restoreGBusLine(ModifiedItem* entry)
{
    return CopyToolsUndo::restoreSimple<GBusLine, BusLine>(
        entry, [](long id) { return gpScene->findGBusLineByID(id); },
        [](GBusLine* l) { gpScene->removeGBusLine(l, nullptr, false); },
        [](long id) { return gpScene->restoreGBusLine(id); }, [](GBusLine* l) { return l->mpBusLine; },
        [](GBusLine* line) {
            line->buildPath(nullptr);
            gpScene->removeItem(line);
            gpScene->addItem(line);
            for (GLink* link : gpScene->mlGLink.toList())
                link->withGBusLine();
            for (GConnector* connector : gpScene->mlGConnector.toList())
                connector->withGBusLine();
        });
}

GGuideArrow* CopyTools::restoreGGuideArrow(ModifiedItem* entry)
{
    return CopyToolsUndo::restoreSimple<GGuideArrow, GuideArrow>(
        entry, [](long id) { return gpScene->findGGuideArrowById(id); },
        [](GGuideArrow* a) { gpScene->removeGGuideArrow(a, nullptr, false); },
        [](long id) { return gpScene->restoreGGuideArrow(id); }, [](GGuideArrow* a) { return a->mpGuideArrow; },
        [](GGuideArrow* a) { a->adjust(); });
}

namespace CopyToolsUndo {

// The zones: the same three cases with the network's own record copies. A
// removed zone comes back through the scene's restore of its kind, which
// finds it by the zone's id (zones answer no identification) and brings a
// reconstruction back with its limited zone.
template <typename Item, typename Record>
Item* restoreZone(ModifiedItem* entry, Item* (GraphicsScene::*find)(long),
                  void (GraphicsScene::*remove)(Item*, OneOper*, bool), Item* (GraphicsScene::*restore)(long),
                  Record* Item::*record, void (*copy)(Record*, Record*), void (*after)(Item*))
{
    if (!gpScene || !entry)
        return nullptr;
    switch (entry->mOperType) {
    case ModifiedItem::kCreated:
        if (Item* item = (gpScene->*find)(entry->mId))
            (gpScene->*remove)(item, nullptr, false);
        return nullptr;
    case ModifiedItem::kRemoved:
        return (gpScene->*restore)(entry->mId);
    case ModifiedItem::kDataChanged: {
        Item* item = (gpScene->*find)(entry->mId);
        if (!item || !entry->mpData || !(item->*record))
            return nullptr;
        copy(static_cast<Record*>(entry->mpData), item->*record);
        after(item);
        return item;
    }
    default:
        return nullptr;
    }
}

} // namespace CopyToolsUndo

GRoadWorkZone* CopyTools::restoreGRoadWorkZone(ModifiedItem* entry)
{
    return CopyToolsUndo::restoreZone<GRoadWorkZone, RoadWorkZone>(
        entry, &GraphicsScene::findGRoadWorkZoneById, &GraphicsScene::removeGRoadWorkZone,
        &GraphicsScene::restoreGRoadWorkZone, &GRoadWorkZone::mpRoadWorkZone, &Net::copyRoadWorkZone,
        [](GRoadWorkZone* z) { z->adjust(); });
}

GAccidentZone* CopyTools::restoreGAccidentZone(ModifiedItem* entry)
{
    return CopyToolsUndo::restoreZone<GAccidentZone, AccidentZone>(
        entry, &GraphicsScene::findGAccidentZoneById, &GraphicsScene::removeGAccidentZone,
        &GraphicsScene::restoreGAccidentZone, &GAccidentZone::mpAccidentZone, &Net::copyAccidentZone,
        [](GAccidentZone* z) { z->adjust(); });
}

GReconstruction* CopyTools::restoreGReconstruction(ModifiedItem* entry)
{
    return CopyToolsUndo::restoreZone<GReconstruction, Reconstruction>(
        entry, &GraphicsScene::findGReconstructionById, &GraphicsScene::removeGReconstruction,
        &GraphicsScene::restoreGReconstruction, &GReconstruction::mpReconstruction, &Net::copyReconstruction,
        [](GReconstruction* r) {
            r->revert(false);
            r->borrowLanes(false);
        });
}

void CopyTools::restoreCustomerItem(ModifiedItem* entry)
{
    if (!gpScene || !entry)
        return;
    switch (entry->mOperType) {
    case ModifiedItem::kCreated:
        if (CustomerGraphicsObject* item = gpScene->findItemByTypeAndId(entry->mItemType, entry->mId)) {
            item->clearSubItem();
            gpScene->removeCustomerItem(item, nullptr, false);
        }
        break;
    case ModifiedItem::kRemoved:
        if (CustomerGraphicsObject* item = gpScene->restoreCustomerItem(entry->mItemType, entry->mId))
            item->restoreData(nullptr, 0);
        break;
    case ModifiedItem::kDataChanged:
        if (CustomerGraphicsObject* item = gpScene->findItemByTypeAndId(entry->mItemType, entry->mId)) {
            item->restoreData(entry->mpData, 2);
            item->adjust();
        }
        break;
    default:
        break;
    }
}

TGraphicsRectItem* CopyTools::restoreTGraphicsRectItem(ModifiedItem* entry)
{
    return entry && gpScene ? CopyToolsUndo::restoreArea<TGraphicsRectItem, PedestrianRectArea>(
                                  entry, gpScene->mlRectArea, &GraphicsScene::removeGRectPedestrianArea)
                            : nullptr;
}

TGraphicsEllipseItem* CopyTools::restoreTGraphicsEllipseItem(ModifiedItem* entry)
{
    return entry && gpScene ? CopyToolsUndo::restoreArea<TGraphicsEllipseItem, PedestrianEllipseArea>(
                                  entry, gpScene->mlEllipseArea, &GraphicsScene::removeGEllipsePedestrianArea)
                            : nullptr;
}

TGraphicsTriangleItem* CopyTools::restoreTGraphicsTriangleItem(ModifiedItem* entry)
{
    return entry && gpScene ? CopyToolsUndo::restoreArea<TGraphicsTriangleItem, PedestrianTriangleArea>(
                                  entry, gpScene->mlTriangleArea, &GraphicsScene::removeGTrianglePedestrianArea)
                            : nullptr;
}

TGraphicsFanShapeItem* CopyTools::restoreTGraphicsFanShapeItem(ModifiedItem* entry)
{
    return entry && gpScene ? CopyToolsUndo::restoreArea<TGraphicsFanShapeItem, PedestrianFanShapeArea>(
                                  entry, gpScene->mlFanShapeArea, &GraphicsScene::removeGFanShapePedestrianArea)
                            : nullptr;
}

TGraphicsPolygonItem* CopyTools::restoreTGraphicsPolygonItem(ModifiedItem* entry)
{
    return entry && gpScene ? CopyToolsUndo::restoreArea<TGraphicsPolygonItem, PedestrianPolygonArea>(
                                  entry, gpScene->mlPolygonArea, &GraphicsScene::removeGPolygonPedestrianArea)
                            : nullptr;
}

TGraphicsSideWalkItem* CopyTools::restoreTGraphicsSideWalkItem(ModifiedItem* entry)
{
    return entry && gpScene ? CopyToolsUndo::restoreArea<TGraphicsSideWalkItem, PedestrianSideWalk>(
                                  entry, gpScene->mlSideWalk, &GraphicsScene::removeGSideWalkPedestrianArea)
                            : nullptr;
}

TGraphicsCrossWalkItem* CopyTools::restoreTGraphicsCrossWalkItem(ModifiedItem* entry)
{
    return entry && gpScene ? CopyToolsUndo::restoreArea<TGraphicsCrossWalkItem, PedestrianCrossWalk>(
                                  entry, gpScene->mlCrossWalk, &GraphicsScene::removeGCrossWalkPedestrianArea)
                            : nullptr;
}

TGraphicsQueueRegionItem* CopyTools::restoreTGraphicsQueueRegionItem(ModifiedItem* entry)
{
    return entry && gpScene ? CopyToolsUndo::restoreArea<TGraphicsQueueRegionItem, PedestrianQueueRegion>(
                                  entry, gpScene->mlQueueRegion, &GraphicsScene::removeGQueueRegionArea)
                            : nullptr;
}

TGraphicsPedestrianGateGroup* CopyTools::restoreTGraphicsPedestrianGateGroup(ModifiedItem* entry)
{
    return entry && gpScene ? CopyToolsUndo::restoreArea<TGraphicsPedestrianGateGroup, PedestrianGateGroup>(
                                  entry, gpScene->mlPedestrianGateGroup, &GraphicsScene::removeGPedestrianGateGroup)
                            : nullptr;
}

TGraphicsPedestrianPathPoint* CopyTools::restoreTGraphicsPedestrianPathPoint(ModifiedItem* entry)
{
    NetInterface* net = CopyToolsUndo::netInterface();
    if (!entry || !net)
        return nullptr;
    if (entry->mOperType == ModifiedItem::kCreated) {
        delete dynamic_cast<TGraphicsPedestrianPathPoint*>(net->findPedestrianPathMiddlePoint(entry->mId));
        return nullptr;
    }
    if (entry->mOperType == ModifiedItem::kMoved && entry->mpData) {
        const auto* saved = static_cast<const PedestrianPathMiddlePoint*>(entry->mpData);
        auto* point = dynamic_cast<TGraphicsPedestrianPathPoint*>(net->findPedestrianPathMiddlePoint(saved->id));
        CopyToolsUndo::placePoint(point, saved->areaId, saved->pos);
        return point;
    }
    return nullptr;
}

namespace CopyToolsUndo {

// A start, end or decision point of the pedestrian paths: the model brings a
// removed one back from its saved record (kind 0) and takes a saved
// configuration back (kind 4, where the kind has one); an added one is removed
// (1); a moved one goes back to its saved placement (3).
template <typename Item, typename Record, typename Config>
Item* restorePathPoint(ModifiedItem* entry, QList<Item*>& list, void (GraphicsScene::*remove)(Item*),
                       void (IPedestrianNetContext::*restoreRemoved)(Record*), int Record::*idField,
                       void (IPedestrianNetContext::*restoreConfig)(long, Config*))
{
    if (!entry || !gpScene)
        return nullptr;
    IPedestrianNetContext* context = PedestrianNetContextProvider::getContext();
    switch (entry->mOperType) {
    case ModifiedItem::kRemoved:
        if (context && entry->mpData)
            (context->*restoreRemoved)(copyFor<Record>(entry->mpData));
        return nullptr;
    case ModifiedItem::kCreated:
        if (Item* point = findById(list, entry->mId))
            (gpScene->*remove)(point);
        return nullptr;
    case ModifiedItem::kMoved: {
        const auto* saved = static_cast<const Record*>(entry->mpData);
        if (!saved)
            return nullptr;
        Item* point = findById(list, saved->*idField);
        placePoint(point, saved->areaId, saved->pos);
        return point;
    }
    case ModifiedItem::kRotated:
        if (context && restoreConfig && entry->mpData)
            (context->*restoreConfig)(entry->mId, copyFor<Config>(entry->mpData));
        return nullptr;
    default:
        return nullptr;
    }
}

} // namespace CopyToolsUndo

TGraphicsPedestrianPathStartPoint* CopyTools::restoreTGraphicsPedestrianPathStartPoint(ModifiedItem* entry)
{
    if (!gpScene)
        return nullptr;
    return CopyToolsUndo::restorePathPoint(entry, gpScene->mlPathStartPoint,
                                           &GraphicsScene::removeGPedestrianPathStartPoint,
                                           &IPedestrianNetContext::restorePedestrianStartPoint,
                                           &PedestrianPathStartPoint::pedestrianPathStartPointId,
                                           &IPedestrianNetContext::restoreStartPointConfigInfo);
}

TGraphicsPedestrianPathEndPoint* CopyTools::restoreTGraphicsPedestrianPathEndPoint(ModifiedItem* entry)
{
    if (!gpScene)
        return nullptr;
    // An end point has no configuration of its own.
    void (IPedestrianNetContext::*noConfig)(long, PedestrianPathStartPointConfigInfo*) = nullptr;
    return CopyToolsUndo::restorePathPoint(entry, gpScene->mlPathEndPoint,
                                           &GraphicsScene::removeGPedestrianPathEndPoint,
                                           &IPedestrianNetContext::restorePedestrianEndPoint,
                                           &PedestrianPathEndPoint::id, noConfig);
}

TGraphicsPedestrianDecisionPoint* CopyTools::restoreTGraphicsPedestrianDecisionPoint(ModifiedItem* entry)
{
    if (!gpScene)
        return nullptr;
    return CopyToolsUndo::restorePathPoint(entry, gpScene->mlPedestrianDecisionPoint,
                                           &GraphicsScene::removeGPedestrianDecisionPoint,
                                           &IPedestrianNetContext::restorePedestrianDecisionPoint,
                                           &PedestrianPathStartPoint::pedestrianPathStartPointId,
                                           &IPedestrianNetContext::restoreDecisionPointConfigInfo);
}

void CopyTools::restorePedestrianPath(ModifiedItem* entry)
{
    IPedestrianNetContext* context = PedestrianNetContextProvider::getContext();
    if (!entry || !context)
        return;
    switch (entry->mOperType) {
    case ModifiedItem::kRemoved:
        if (entry->mpData)
            context->restorePedestrianPath(CopyToolsUndo::copyFor<PedestrianPathData>(entry->mpData));
        break;
    case ModifiedItem::kCreated:
        if (NetInterface* net = CopyToolsUndo::netInterface()) {
            if (IPedestrianPath* path = net->findPedestrianPath(entry->mId))
                net->removePedestrianPath(path);
        }
        break;
    case ModifiedItem::kDataChanged:
        if (entry->mpData)
            context->restorePedestrianPathMiddlePoints(
                entry->mId, *static_cast<const QList<PedestrianPathMiddlePoint>*>(entry->mpData));
        break;
    case ModifiedItem::kRotated:
        if (entry->mpData)
            context->restoreStartPointTrafficRatio(
                CopyToolsUndo::copyFor<QPair<long, QList<PedestrianTrafficDistributionInfo>>>(entry->mpData));
        break;
    default:
        break;
    }
}

void CopyTools::restorePedestrianTravelDetector(ModifiedItem* entry)
{
    IPedestrianNetContext* context = PedestrianNetContextProvider::getContext();
    if (!entry || !context)
        return;
    switch (entry->mOperType) {
    case ModifiedItem::kRemoved:
        if (entry->mpData)
            context->addPedestrianTravelDetector(CopyToolsUndo::copyFor<PedestrianTravelDetector>(entry->mpData));
        break;
    case ModifiedItem::kCreated:
        context->removePedestrianTravelDetectorById(entry->mId);
        break;
    case ModifiedItem::kDataChanged:
    case ModifiedItem::kMoved:
        if (entry->mpData)
            context->restorePedestrianTravelDetector(
                CopyToolsUndo::copyFor<PedestrianTravelDetector>(entry->mpData));
        break;
    default:
        break;
    }
}

void CopyTools::restoreTGraphicsTrafficLightItem(ModifiedItem* entry)
{
    NetInterface* net = CopyToolsUndo::netInterface();
    if (!entry || !net || entry->mOperType != ModifiedItem::kMoved || !entry->mpData)
        return;
    if (ICrosswalkSignalLamp* lamp = net->findCrosswalkSignalLamp(entry->mId)) {
        lamp->setPos(*static_cast<const QPointF*>(entry->mpData));
    }
}

void CopyTools::restoreLayerInfo(ModifiedItem* entry)
{
    if (!entry || !entry->mpData || !gpLayerManager)
        return;
    gpLayerManager->restoreFromDbData(*static_cast<const QList<LayerDbInfo>*>(entry->mpData));
}
