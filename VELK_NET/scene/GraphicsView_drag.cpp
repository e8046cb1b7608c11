// GraphicsView: the Ctrl drag. Outline items (ghosts) follow the mouse while
// the button is held; the left button moves the selected network parts, any
// other button copies them. A move is one undo record "移动路网".

#include "VELK_NET/scene/GraphicsView.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/edit/CopyTools.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/pedestrian/IGraphicsRegionItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsEllipseItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsFanShapeItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianGateGroup.h"
#include "VELK_NET/items/pedestrian/TGraphicsPolygonItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsQueueRegionItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsRectItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsSideWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTriangleItem.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/SceneGrid.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPen>
#include <QtWidgets/QGraphicsPolygonItem>

#include <utility>

namespace GraphicsViewDrag {

constexpr int kMoveNetworkText = 41;   // "移动路网"
constexpr double kGhostZ = 99999.0;

// Data slots of a ghost.
constexpr int kSlotKind = 0;
constexpr int kSlotId = 1;
constexpr int kSlotX = 2;
constexpr int kSlotY = 3;
constexpr int kSlotOffsetX = 4;
constexpr int kSlotOffsetY = 5;

QGraphicsPolygonItem* makeGhost(const QPolygonF& outline)
{
    auto* ghost = new QGraphicsPolygonItem(outline);
    QPen pen(Qt::darkRed);
    pen.setWidthF(0.5 / SceneGrid::scaleOf(gNet.config()));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    ghost->setPen(pen);
    ghost->setZValue(kGhostZ);
    return ghost;
}

// Pedestrian points, cross-walk signals, decision points and travel
// detectors are never moved; the pedestrian path is.
bool neverDragged(int type)
{
    return type >= NetItemType::GPedestrianPathPointType && type <= NetItemType::GPedestrianTravelDetectorType
           && type != NetItemType::GPedestrianPathType;
}

// Pedestrian areas and gate groups follow the mouse and are moved by position.
bool isPedestrianArea(int type)
{
    return type >= NetItemType::GRectPedestrianAreaType && type <= NetItemType::GPedestrianGateGroupType;
}

template <typename T>
void appendFound(QList<T*>& list, T* item)
{
    if (item)
        list.append(item);
}

// Into the selection's list of its class.
void enterPedestrianArea(GraphicsScene& selection, IGraphicsRegionItem* region)
{
    if (!region)
        return;
    switch (region->getGType()) {
    case TGraphicsRectItem::kType:
        appendFound(selection.mlRectArea, dynamic_cast<TGraphicsRectItem*>(region));
        break;
    case TGraphicsEllipseItem::kType:
        appendFound(selection.mlEllipseArea, dynamic_cast<TGraphicsEllipseItem*>(region));
        break;
    case TGraphicsTriangleItem::kType:
        appendFound(selection.mlTriangleArea, dynamic_cast<TGraphicsTriangleItem*>(region));
        break;
    case TGraphicsFanShapeItem::kType:
        appendFound(selection.mlFanShapeArea, dynamic_cast<TGraphicsFanShapeItem*>(region));
        break;
    case TGraphicsPolygonItem::kType:
        appendFound(selection.mlPolygonArea, dynamic_cast<TGraphicsPolygonItem*>(region));
        break;
    case TGraphicsSideWalkItem::kType:
        appendFound(selection.mlSideWalk, dynamic_cast<TGraphicsSideWalkItem*>(region));
        break;
    case TGraphicsCrossWalkItem::kType:
        appendFound(selection.mlCrossWalk, dynamic_cast<TGraphicsCrossWalkItem*>(region));
        break;
    case TGraphicsQueueRegionItem::kType:
        appendFound(selection.mlQueueRegion, dynamic_cast<TGraphicsQueueRegionItem*>(region));
        break;
    case TGraphicsPedestrianGateGroup::kType:
        appendFound(selection.mlPedestrianGateGroup, dynamic_cast<TGraphicsPedestrianGateGroup*>(region));
        break;
    default:
        break;
    }
}

bool isLinkOrConnector(int kind)
{
    return kind == GLink::kType || kind == GConnector::kType;
}

} // namespace GraphicsViewDrag

using namespace GraphicsViewDrag;

void GraphicsView::dragStep(QMouseEvent* event)
{
    mbDragging = true;
    const QPointF m = mapToScene(event->pos());
    if (mlGhostItems.isEmpty() && gpScene) {
        QList<QGraphicsItem*> selection;
        for (QGraphicsItem* item : gpScene->selectedItems()) {
            if (!neverDragged(item->type()))
                selection.append(item);
        }
        OneOper* oper = mbLeftButton && !selection.isEmpty() ? new OneOper(netTextTable()[kMoveNetworkText]) : nullptr;
        for (QGraphicsItem* item : qAsConst(selection)) {
            const int type = item->type();
            QGraphicsPolygonItem* ghost = nullptr;
            long id = 0;
            if (type == GLink::kType || type == GConnector::kType) {
                ISection* section = type == GLink::kType ? static_cast<ISection*>(static_cast<GLink*>(item))
                                                         : static_cast<ISection*>(static_cast<GConnector*>(item));
                id = section->id();
                ghost = makeGhost(section->polygon());
                ghost->setData(kSlotX, item->pos().x());
                ghost->setData(kSlotY, item->pos().y());
                ghost->setData(kSlotOffsetX, m.x() - item->pos().x());
                ghost->setData(kSlotOffsetY, m.y() - item->pos().y());
            } else if (type == GGuideArrow::kType) {
                auto* arrow = static_cast<GGuideArrow*>(item);
                id = arrow->id();
                ghost = makeGhost(arrow->polygon());
            } else if (type == GDeparturePoint::kType) {
                auto* point = static_cast<GDeparturePoint*>(item);
                id = point->id();
                ghost = makeGhost(point->polygon());
            } else if (type == GDecisionPoint::kType) {
                auto* point = static_cast<GDecisionPoint*>(item);
                id = point->id();
                ghost = makeGhost(point->polygon());
            } else if (type == GReduceSpeedArea::kType) {
                auto* area = static_cast<GReduceSpeedArea*>(item);
                id = area->id();
                ghost = makeGhost(area->polygon());
            } else if (type == GVehicleDrivInfoCollector::kType) {
                auto* collector = static_cast<GVehicleDrivInfoCollector*>(item);
                id = collector->id();
                ghost = makeGhost(collector->polygon());
            } else if (type == GVehicleQueueCounter::kType) {
                auto* counter = static_cast<GVehicleQueueCounter*>(item);
                id = counter->id();
                ghost = makeGhost(counter->polygon());
            } else if (type == GBusStation::kType) {
                auto* station = static_cast<GBusStation*>(item);
                id = station->id();
                ghost = makeGhost(station->polygon());
            } else if (type == GRoadWorkZone::kType) {
                auto* zone = static_cast<GRoadWorkZone*>(item);
                id = zone->id();
                ghost = makeGhost(zone->boundingPolygon());
            } else if (type == GAccidentZone::kType) {
                auto* zone = static_cast<GAccidentZone*>(item);
                id = zone->id();
                ghost = makeGhost(zone->boundingPolygon());
            } else if (type == GLimitedZone::kType) {
                auto* zone = static_cast<GLimitedZone*>(item);
                id = zone->id();
                ghost = makeGhost(zone->boundingPolygon());
            } else if (type == GReconstruction::kType) {
                auto* reconstruction = static_cast<GReconstruction*>(item);
                id = reconstruction->id();
                ghost = makeGhost(reconstruction->boundingPolygon());
            } else if (isPedestrianArea(type)) {
                if (IGraphicsRegionItem* region = dynamic_cast<IGraphicsRegionItem*>(item)) {
                    id = region->getId();
                    ghost = makeGhost(region->getPolygon(true));
                    ghost->setData(kSlotX, m);
                }
            } else if (type == NetItemType::GTollLane || type == NetItemType::GLimitLane
                       || type == NetItemType::GParkingRegion) {
                auto* object = dynamic_cast<CustomerGraphicsObject*>(item->toGraphicsObject());
                if (object) {
                    id = object->identification();
                    ghost = makeGhost(QPolygonF());
                    ghost->setData(kSlotX, QVariant::fromValue(object));
                }
            }
            if (!ghost)
                continue;
            ghost->setData(kSlotKind, uint(type));
            ghost->setData(kSlotId, qlonglong(id));
            if (oper && (type == GLink::kType || isPedestrianArea(type)))
                oper->mlModifiedItem.append(new ModifiedItem{nullptr, type, id, QPointF(), ModifiedItem::kMoved});
            mlGhostItems.append(ghost);
            gpScene->addItemToScene(ghost);
        }
        if (oper)
            gpScene->appendOper(oper);
    }
    for (QGraphicsItem* ghost : qAsConst(mlGhostItems)) {
        const int kind = ghost->data(kSlotKind).toInt();
        if (isLinkOrConnector(kind))
            ghost->setPos(m - QPointF(ghost->data(kSlotOffsetX).toDouble(), ghost->data(kSlotOffsetY).toDouble()));
        else if (isPedestrianArea(kind))
            ghost->setPos(m - ghost->data(kSlotX).toPointF());
    }
    QGraphicsView::mouseMoveEvent(event);
}

void GraphicsView::endDrag(const QPointF& releasePoint)
{
    mbDragging = false;
    const QPointF d = releasePoint - mPressPoint;
    if (mbLeftButton)
        moveDraggedParts(d);
    else
        copyDraggedParts(d);
}

void GraphicsView::moveDraggedParts(const QPointF& d)
{
    if (gpScene && !gpScene->mlOneOper.isEmpty()) {
        for (ModifiedItem* entry : qAsConst(gpScene->mlOneOper.last()->mlModifiedItem)) {
            if (entry->mModifyType == ModifiedItem::kMoved)
                entry->mOffset = -d;
        }
    }
    mPressPoint += d;
    CopyTools tools;
    QList<GLink*> moved;
    QList<GConnector*> touched;
    for (QGraphicsItem* ghost : qAsConst(mlGhostItems)) {
        if (ghost->data(kSlotKind).toInt() != GLink::kType || !gpScene)
            continue;
        GLink* link = gpScene->findGLinkByLinkID(long(ghost->data(kSlotId).toLongLong()), true);
        if (!link)
            continue;
        moved.append(link);
        for (const ListHash<GConnector*>& list : {link->mlToGConnector, link->mlFromGConnector}) {
            for (GConnector* connector : list) {
                if (connector && !touched.contains(connector))
                    touched.append(connector);
            }
        }
        tools.moveGLink(link, d, true);
        link->adjust(true);
    }
    for (QGraphicsItem* ghost : qAsConst(mlGhostItems)) {
        if (!gpScene || !isPedestrianArea(ghost->data(kSlotKind).toInt()))
            continue;
        if (IGraphicsRegionItem* region = gpScene->findPedestrianAreaById(long(ghost->data(kSlotId).toLongLong())))
            region->setPosition(region->getPosition() + d);
    }
    for (GConnector* connector : qAsConst(touched))
        tools.moveConnectorWithLinks(connector, moved, d);
    if (gpScene) {
        for (GConnectorArea* area : qAsConst(gpScene->mlGConnectorArea)) {
            for (GConnector* connector : qAsConst(touched)) {
                if (area && area->mlGConnector.contains(connector)) {
                    area->unitGConnectors();
                    break;
                }
            }
        }
    }
    clearGhosts();
}

namespace GraphicsViewDrag {

// The ghost's source, looked up by kind and id, into the selection.
void enterCopySource(GraphicsScene& selection, QGraphicsItem* ghost)
{
    const int kind = ghost->data(kSlotKind).toInt();
    const long id = long(ghost->data(kSlotId).toLongLong());
    GraphicsScene* scene = gpScene;
    switch (kind) {
    case GLink::kType:
        if (GLink* link = scene->findGLinkByLinkID(id, true))
            selection.mlGLink.append(link);
        return;
    case GConnector::kType:
        if (GConnector* connector = scene->findGConnectorByConnID(id))
            selection.mlGConnector.append(connector);
        return;
    case GDecisionPoint::kType:
        if (GDecisionPoint* point = scene->findGDecisionPointByID(id))
            selection.mlGDecisionPoint.append(point);
        return;
    case GGuideArrow::kType:
        appendFound(selection.mlGGuideArrow, scene->findGGuideArrowById(id));
        return;
    case GDeparturePoint::kType:
        appendFound(selection.mlGDeparturePoint, scene->findGDeparturePointByID(id));
        return;
    case GReduceSpeedArea::kType:
        appendFound(selection.mlGReduceSpeedArea, scene->findGReduceSpeedAreaByID(id));
        return;
    case GVehicleDrivInfoCollector::kType:
        appendFound(selection.mlGVehicleDrivInfoCollector, scene->findGVehicleDrivInfoCollectorByID(id));
        return;
    case GVehicleQueueCounter::kType:
        appendFound(selection.mlGVehicleQueueCounter, scene->findGVehicleQueueCounterByID(id));
        return;
    case GBusStation::kType:
        appendFound(selection.mlGBusStation, scene->findGBusStationByID(id));
        return;
    case GRoadWorkZone::kType:
        appendFound(selection.mlCustomerItem, static_cast<CustomerGraphicsObject*>(scene->findGRoadWorkZoneById(id)));
        return;
    case GAccidentZone::kType:
        appendFound(selection.mlCustomerItem, static_cast<CustomerGraphicsObject*>(scene->findGAccidentZoneById(id)));
        return;
    case GLimitedZone::kType:
        appendFound(selection.mlCustomerItem, static_cast<CustomerGraphicsObject*>(scene->findGLimitedZoneById(id)));
        return;
    case GReconstruction::kType:
        appendFound(selection.mlCustomerItem,
                    static_cast<CustomerGraphicsObject*>(scene->findGReconstructionById(id)));
        return;
    default:
        break;
    }
    if (isPedestrianArea(kind)) {
        enterPedestrianArea(selection, scene->findPedestrianAreaById(id));
        return;
    }
    if (auto* object = ghost->data(kSlotX).value<CustomerGraphicsObject*>())
        selection.mlCustomerItem.append(object);
}

} // namespace GraphicsViewDrag

void GraphicsView::copyDraggedParts(const QPointF& d)
{
    mPressPoint += d;
    if (gpScene) {
        // Only refers to the sources, which stay the live scene's.
        GraphicsScene selection;
        for (QGraphicsItem* ghost : qAsConst(mlGhostItems))
            enterCopySource(selection, ghost);
        CopyTools tools;
        tools.copyNetByScene(&selection, d, true);
    }
    clearGhosts();
}

void GraphicsView::clearGhosts()
{
    for (QGraphicsItem* ghost : qAsConst(mlGhostItems)) {
        if (gpScene)
            gpScene->removeItem(ghost);
        delete ghost;
    }
    mlGhostItems.clear();
}
