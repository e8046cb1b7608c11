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
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/SceneGrid.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPen>
#include <QtWidgets/QGraphicsPolygonItem>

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
            if (oper && type == GLink::kType)
                oper->mlModifiedItem.append(new ModifiedItem{nullptr, type, id, QPointF(), ModifiedItem::kMoved});
            mlGhostItems.append(ghost);
            gpScene->addItemToScene(ghost);
        }
        if (oper)
            gpScene->appendOper(oper);
    }
    for (QGraphicsItem* ghost : qAsConst(mlGhostItems)) {
        if (isLinkOrConnector(ghost->data(kSlotKind).toInt()))
            ghost->setPos(m - QPointF(ghost->data(kSlotOffsetX).toDouble(), ghost->data(kSlotOffsetY).toDouble()));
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
    for (GConnector* connector : qAsConst(touched)) {
        if (moved.contains(connector->mpFromGLink) && moved.contains(connector->mpToGLink)) {
            tools.moveGConnector(connector, d, true);
            continue;
        }
        // One end stayed: the connector is reshaped from scratch between its links.
        for (GLaneConnector* laneConnector : qAsConst(connector->mlGLaneConnector)) {
            if (LaneConnector* record = laneConnector ? laneConnector->mpLaneConnector : nullptr) {
                record->centerLinePointsJson = QJsonObject();
                record->leftBreakPointsJson = QJsonObject();
                record->rightBreakPointsJson = QJsonObject();
            }
        }
        connector->adjust();
    }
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

void GraphicsView::copyDraggedParts(const QPointF& d)
{
    mPressPoint += d;
    // Copies of the network parts are made by the copy tools, which the
    // network's clipboard owns; without them the drag only ends.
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
