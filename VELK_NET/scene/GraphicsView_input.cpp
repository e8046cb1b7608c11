// GraphicsView: mouse and key input. Each event goes to the active map tool,
// the overlap-aware pick, the base class or the view's own commands, and
// afterwards to the loaded plug-in's network hook.

#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_NET/scene/GraphicsViewShared.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/area/GEdge.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GBackgroundMap.h"
#include "VELK_NET/scene/GMapTool.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/SceneGrid.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QGraphicsItemGroup>

#include <cmath>

namespace GraphicsViewInput {

// Kinds of the map tools the handlers tell apart.
constexpr int kBusLineTool = 65551;
constexpr int kDecisionPointTool = 65542;
constexpr int kInteractionTool = 65741;
constexpr int kPathStartTool = 65567;
constexpr int kPathEndTool = 65568;
constexpr int kPathTool = 65570;
constexpr int kTollDecisionPoint = 67539;
constexpr int kParkingDecisionPoint = 95539;

// Rows of the network text table.
constexpr int kSegmentLengthText = 20;   // "线段长度 :%1m"
constexpr int kMousePositionText = 21;   // "鼠标位置 :%1, %2"

bool runMode()
{
    return gNetDisplayConfig.mbSimuRunning;
}

QString number(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace GraphicsViewInput

using namespace GraphicsViewInput;

int GraphicsView::activeToolType() const
{
    return mpMapTool ? mpMapTool->type() : -1;
}

bool GraphicsView::simulationRunning() const
{
    SimuInterface* simu = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
    return simu && simu->isRunning();
}

bool GraphicsView::hitsSomething(const QPointF& point) const
{
    if (!gpScene)
        return false;
    QGraphicsItemGroup* grid = gpScene->gridGroup();
    const QList<QGraphicsItem*> items = gpScene->items(point);
    for (QGraphicsItem* item : items) {
        const int type = item->type();
        // Plain Qt paths, rectangles, ellipses, lines and SVG items count;
        // a grid line does not.
        if (type == QGraphicsLineItem::Type && grid && item->parentItem() == grid)
            continue;
        if (mlSelectableTypes.contains(type) || type == QGraphicsPathItem::Type || type == QGraphicsRectItem::Type
            || type == QGraphicsEllipseItem::Type || type == QGraphicsLineItem::Type || type == 13)
            return true;
    }
    return false;
}

void GraphicsView::refreshBusLineMarks()
{
    if (!gpScene)
        return;
    const ListHash<GLink*> links = gpScene->mlGLink;
    for (GLink* link : links) {
        if (link)
            link->withGBusLine();
    }
    const ListHash<GConnector*> connectors = gpScene->mlGConnector;
    for (GConnector* connector : connectors) {
        if (connector)
            connector->withGBusLine();
    }
}

void GraphicsView::mousePressEvent(QMouseEvent* event)
{
    mbHadSelection = gpScene && !gpScene->selectedItems().isEmpty();
    mbLeftButton = event->button() == Qt::LeftButton;
    const QPointF p = mapToScene(event->pos());
    mPressPoint = p;
    mCenterPoint = p;
    emit forMousePressEvent(p.x(), p.y());
    if (mbMapMoving) {
        mbMapDragStarted = true;
        return;
    }
    if (event->modifiers() == Qt::ControlModifier) {
        mbCtrlMoving = true;
        QGraphicsView::mousePressEvent(event);
        return;
    }
    mbCtrlMoving = false;
    mbDragging = false;
    if (!runMode() && activeToolType() != kBusLineTool)
        quickSelect(p, pickKinds());
    if (mpMapTool && dragMode() == QGraphicsView::NoDrag)
        mpMapTool->mousePressEvent(event);
    if (event->button() == Qt::LeftButton && !hitsSomething(p)) {
        // Empty space: pan with the hand until the release.
        if (gpScene)
            gpScene->clearSelection();
        mSavedCursor = cursor();
        mnSavedDragMode = dragMode();
        setCursor(Qt::OpenHandCursor);
        setDragMode(QGraphicsView::ScrollHandDrag);
    }
    if (CustomerNet* net = GraphicsViewShared::pluginNet())
        net->afterViewMousePressEvent(event);
    QGraphicsView::mousePressEvent(event);
}

void GraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->modifiers() == Qt::ControlModifier && mbCtrlMoving && event->buttons() != Qt::NoButton) {
        dragStep(event);
        return;
    }
    const int tool = activeToolType();
    if (mpMapTool && dragMode() == QGraphicsView::NoDrag && (!mbLeftButton || tool == kInteractionTool)
        && tool != kPathStartTool && tool != kPathEndTool && tool != kPathTool)
        mpMapTool->mouseMoveEvent(event);
    QGraphicsView::mouseMoveEvent(event);

    const double s = SceneGrid::scaleOf(gNet.config());
    QString text;
    GEdge* edge = mpMapTool ? mpMapTool->edge() : nullptr;
    double length = 0.0;
    if (edge && edge->isVisible())
        length = gGeometryTools.distanceTwoPoint(edge->mSourcePoint, edge->mDestPoint) * s;
    if (edge && edge->isVisible() && length > 1.0 / s) {
        text = netTextTable()[kSegmentLengthText].arg(number(length));
    } else {
        const QPointF m = mapToScene(event->pos());
        text = netTextTable()[kMousePositionText].arg(number(m.x() * s), number(m.y() * s * -1.0));
    }
    emit forShowMouseXY(text);
    if (CustomerNet* net = GraphicsViewShared::pluginNet())
        net->afterViewMouseMoveEvent(event);
}

void GraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = mapToScene(event->pos());
    emit forMouseReleaseEvent(p.x(), p.y());
    if (mbMapMoving) {
        // The background map moves by the release point minus the press point.
        mbMapDragStarted = false;
        if (gpScene && gpScene->backgroundMap()) {
            QGraphicsItem* map = gpScene->backgroundMap();
            map->setPos(map->pos() + (p - mPressPoint));
        }
        return;
    }
    if (dragMode() == QGraphicsView::ScrollHandDrag) {
        setCursor(mSavedCursor);
        setDragMode(QGraphicsView::DragMode(mnSavedDragMode));
    }
    if (mbDragging) {
        endDrag(p);
        // Qt's own release ends the press it saw, so the item it gave the
        // mouse to lets go; after a copy too, else the next click went there.
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    const int tool = activeToolType();
    {
        QMutexLocker lock(&mReleaseMutex);
        if (mpMapTool && dragMode() == QGraphicsView::NoDrag) {
            if (!mbLeftButton || tool == kInteractionTool)
                mpMapTool->mouseReleaseEvent(event);
            QGraphicsView::mouseReleaseEvent(event);
            if (mpCurrentItem && tool == kBusLineTool && gpScene) {
                gpScene->clearSelection();
                mpCurrentItem->setSelected(true);
                const ListHash<GConnector*> connectors = gpScene->mlGConnector;
                for (GConnector* connector : connectors) {
                    if (connector)
                        connector->withGBusLine();
                }
            }
        } else {
            QGraphicsView::mouseReleaseEvent(event);
        }
    }

    QList<QGraphicsItem*> selected;
    if (gpScene) {
        for (QGraphicsItem* item : gpScene->selectedItems()) {
            if (item->type() >= QGraphicsItem::UserType)
                selected.append(item);
        }
    }

    // The routings of the last pressed decision point follow its selection.
    GRouting* lastLit = nullptr;
    int litCount = 0;
    GDecisionPoint* pressed = GDecisionPoint::spGDecisionPoint;
    if (tool != kDecisionPointTool && pressed) {
        for (GRouting* routing : QList<GRouting*>(pressed->mlGRouting)) {
            if (routing->mbSelected) {
                lastLit = routing;
                ++litCount;
            }
            routing->selectGLinkAndGConnector(pressed->isSelected());
        }
    }

    if (event->button() == Qt::LeftButton) {
        if (selected.isEmpty() && mpCurrentItem) {
            const int type = mpCurrentItem->type();
            if (type == GDecisionPoint::kType) {
                auto* point = static_cast<GDecisionPoint*>(mpCurrentItem);
                if (lastLit && litCount <= 1) {
                    lastLit->selectGLinkAndGConnector(true);
                } else {
                    for (GRouting* routing : QList<GRouting*>(point->mlGRouting))
                        routing->selectGLinkAndGConnector(true);
                }
                if (tool == kDecisionPointTool)
                    point->setSelected(true);
            } else if (type == kTollDecisionPoint || type == kParkingDecisionPoint) {
                mpCurrentItem->setSelected(true);
            } else if (type != GBusLine::kType) {
                refreshBusLineMarks();
                if (gpScene)
                    gpScene->update();
            }
        } else if (selected.size() == 1 && selected.first()->type() != GBusLine::kType) {
            mpCurrentItem = selected.first();
        }
        if (tool == kDecisionPointTool && gpScene) {
            const ListHash<GDecisionPoint*> points = gpScene->mlGDecisionPoint;
            for (GDecisionPoint* point : points) {
                for (GRouting* routing : QList<GRouting*>(point->mlGRouting))
                    routing->selectGLinkAndGConnector(point->isSelected());
            }
        }
        if (gpScene)
            gpScene->update(sceneRect());
    }
    if (dragMode() == QGraphicsView::RubberBandDrag && !selected.isEmpty()) {
        mpCurrentItem = nullptr;
        emit forItemSelected(selected);
    }
    if (CustomerNet* net = GraphicsViewShared::pluginNet())
        net->afterViewMouseReleaseEvent(event);
}

void GraphicsView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPointF p = mapToScene(event->pos());
    const int clickType = event->button() == Qt::RightButton ? 1 : 0;
    const double r = 1.0 / SceneGrid::scaleOf(gNet.config());
    const double side = std::trunc(2.0 * r);
    QList<QGraphicsItem*> candidates =
        gpScene ? gpScene->items(QRectF(p - QPointF(r, r), QSizeF(side, side))) : QList<QGraphicsItem*>();
    const int tool = activeToolType();
    bool areaTool = false;
    bool onConnector = false;
    bool decision = false;
    for (QGraphicsItem* item : QList<QGraphicsItem*>(candidates)) {
        const int type = item->type();
        if (type == NetItemType::GEvaluateAreaType || type == NetItemType::GJunctionType) {
            if (tool == NetItemType::GEvaluateAreaType || tool == NetItemType::GJunctionType)
                areaTool = true;
            else
                candidates.removeAll(item);
        } else if (type == GConnector::kType) {
            onConnector = true;
        } else if (type == NetItemType::GParkingDeciPoint || type == NetItemType::GTollDeciPoint) {
            decision = true;
        }
    }

    if (areaTool || decision || tool == kBusLineTool || !onConnector) {
        if (tool == kBusLineTool) {
            QList<QGraphicsItem*> lines;
            QList<GLink*> links;
            for (QGraphicsItem* item : qAsConst(candidates)) {
                if (item->type() == GBusLine::kType)
                    lines.append(item);
                else if (item->type() == GLink::kType)
                    links.append(static_cast<GLink*>(item));
            }
            if (lines.isEmpty() && !links.isEmpty()) {
                for (GLink* link : qAsConst(links)) {
                    for (GBusLine* line : link->withGBusLines())
                        lines.append(line);
                }
                if (links.size() == 1 && lines.isEmpty())
                    links.clear();
            }
            if (lines.size() == 1) {
                if (gpScene)
                    gpScene->clearSelection();
                lines.first()->setSelected(true);
                mpCurrentItem = lines.first();
                if (gpScene) {
                    const ListHash<GConnector*> connectors = gpScene->mlGConnector;
                    for (GConnector* connector : connectors)
                        connector->withGBusLine();
                }
                editItem(lines.first());
                return;
            }
            if (lines.size() > 1) {
                mpCurrentItem = nullptr;
                emit forItemSelected(lines);
                return;
            }
        }
        const QList<QGraphicsItem*> selected = gpScene ? gpScene->selectedItems() : QList<QGraphicsItem*>();
        if (selected.isEmpty()) {
            emit doubleClickEventTriggered(clickType);
            mpCurrentItem = nullptr;
        } else if (selected.size() > 1) {
            mpCurrentItem = nullptr;
            QList<QGraphicsItem*> all = selected;
            emit forItemSelected(all);
        } else {
            QGraphicsItem* item = selected.first();
            const int type = item->type();
            if ((type == NetItemType::GParkingDeciPoint || type == NetItemType::GTollDeciPoint) && !decision) {
                item->setSelected(false);
                mpCurrentItem = nullptr;
            } else {
                mpCurrentItem = item;
                editItem(item);
                if (CustomerNet* net = GraphicsViewShared::pluginNet())
                    net->afterViewMouseDoubleClickEvent(event);
                emit doubleClickEventTriggered(clickType);
            }
        }
        return;
    }

    // A connector under the click: the pick decides.
    if (!runMode()) {
        quickSelect(mCenterPoint, pickKinds());
        if (!mbHadSelection && mlRecentItems.size() >= 3) {
            for (RecentItem* record : qAsConst(mlRecentItems))
                record->item->setFlag(QGraphicsItem::ItemIsSelectable, record->wasSelectable != 0);
            if (mlRecentItems.last()->sizeFactor / mlRecentItems.first()->sizeFactor < 5.0) {
                mpCurrentItem = nullptr;
                QList<QGraphicsItem*> offered;
                for (RecentItem* record : qAsConst(mlRecentItems))
                    offered.append(record->item);
                emit forItemSelected(offered);
                return;
            }
        }
        if (!mlRecentItems.isEmpty()) {
            mpCurrentItem = mlRecentItems.first()->item;
            editItem(mpCurrentItem);
        }
    }
    if (CustomerNet* net = GraphicsViewShared::pluginNet())
        net->afterViewMouseDoubleClickEvent(event);
    emit doubleClickEventTriggered(clickType);
}

void GraphicsView::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::ShiftModifier && event->key() == Qt::Key_B && mbLeftButton) {
        mbMapMoving = true;
        return;
    }
    if (CustomerNet* net = GraphicsViewShared::pluginNet())
        net->afterViewKeyPressEvent(event);
    QGraphicsView::keyPressEvent(event);
}

void GraphicsView::keyReleaseEvent(QKeyEvent* event)
{
    if (mbMapMoving) {
        mbMapMoving = false;
        return;
    }
    const int key = event->key();
    if (event->modifiers() == Qt::ControlModifier) {
        if (key == Qt::Key_D) {
            if (CustomerNet* net = GraphicsViewShared::pluginNet())
                net->afterViewKeyReleaseEvent(event);
            QWidget::keyReleaseEvent(event);
            return;
        }
        if (key == Qt::Key_Y || key == Qt::Key_Z || key == Qt::Key_Backspace) {
            emit forKeyReleased(Qt::CTRL, Qt::Key(key));
            QWidget::keyReleaseEvent(event);
            return;
        }
    }
    const QList<QGraphicsItem*> selected = gpScene ? gpScene->selectedItems() : QList<QGraphicsItem*>();
    QGraphicsItem* target = selected.size() == 1 ? selected.first() : mpCurrentItem;
    if (!target) {
        if (key == Qt::Key_Delete) {
            deleteItem(selected);
            return;
        }
        if (CustomerNet* net = GraphicsViewShared::pluginNet())
            net->afterViewKeyReleaseEvent(event);
        QWidget::keyReleaseEvent(event);
        return;
    }
    if (key == Qt::Key_Delete) {
        deleteItem(target);
    } else if (event->modifiers() == Qt::ControlModifier && key == Qt::Key_E) {
        editItem(target);
    } else if (event->modifiers() == Qt::ControlModifier && key == Qt::Key_I) {
        emitPropertiesOf(target);
    } else if (event->modifiers() == Qt::ControlModifier && key == Qt::Key_C) {
        mpTemplateItem = target;
    } else {
        if (CustomerNet* net = GraphicsViewShared::pluginNet())
            net->afterViewKeyReleaseEvent(event);
        QWidget::keyReleaseEvent(event);
    }
}
