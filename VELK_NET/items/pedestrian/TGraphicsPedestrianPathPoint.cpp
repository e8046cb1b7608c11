#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathPoint.h"

#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/items/pedestrian/IGraphicsRegionItem.h"
#include "VELK_NET/items/pedestrian/IPedestrianNetContext.h"
#include "VELK_NET/items/pedestrian/PedestrianItemTools.h"
#include "VELK_NET/items/pedestrian/PedestrianUndo.h"
#include "VELK_NET/scene/GMapTool.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtGui/QBrush>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtGui/QTransform>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionGraphicsItem>
#include <QtWidgets/QWidget>

namespace TGraphicsPedestrianPathPointLocal {

constexpr char kPathPointSequence[] = "PedestrianPathPoint";
constexpr double kDragMarkerZ = 10000.0;
constexpr double kOutlineWidth = 0.2;   // metres

} // namespace TGraphicsPedestrianPathPointLocal

TGraphicsPedestrianPathPoint::TGraphicsPedestrianPathPoint(IPedestrianNetContext* context, QGraphicsItem* parent)
    : IPedestrianPathPoint(parent)
    , mId(PedestrianItemTools::drawId(QString::fromLatin1(TGraphicsPedestrianPathPointLocal::kPathPointSequence)))
    , mpContext(context)
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    drawCircle(mRadius);
    setBrush(QBrush(Qt::yellow));
    setPen(Qt::NoPen);
}

TGraphicsPedestrianPathPoint::~TGraphicsPedestrianPathPoint()
{
    if (isSelected())
        setSelected(false);
    if (gpView && gpView->currentItem() == this)
        gpView->setCurrentItem(nullptr);
    emit sigPointRemoved(this);
    removeDragMarker();
}

QPointF TGraphicsPedestrianPathPoint::getScenePos(UnitOfMeasure unit) const
{
    if (!parentItem())
        return QPointF(0.0, 0.0);
    const QPointF scenePoint = parentItem()->mapToScene(pos());
    const double scale = PedestrianItemTools::netScale();
    return QPointF(UnitConversion::fromScene(scenePoint.x(), unit, scale),
                   UnitConversion::fromScene(scenePoint.y(), unit, scale));
}

bool TGraphicsPedestrianPathPoint::verifyNewPosition()
{
    return mpContext && mpContext->isConnected(this, true);
}

void TGraphicsPedestrianPathPoint::setRadius(double radius)
{
    drawCircle(radius);
}

void TGraphicsPedestrianPathPoint::drawCircle(double radius)
{
    const double r = m2p(radius);
    QPainterPath circle;
    circle.addEllipse(QPointF(0.0, 0.0), r, r);
    setPath(circle);
}

void TGraphicsPedestrianPathPoint::updateRelatedPaths()
{
    if (mpContext)
        mpContext->updateRelatedPaths(this);
}

void TGraphicsPedestrianPathPoint::onSceneScaleChanged(double factor)
{
    if (factor == 0.0)
        return;
    setPath(QTransform::fromScale(1.0 / factor, 1.0 / factor).map(path()));
}

long TGraphicsPedestrianPathPoint::areaId() const
{
    const auto* region = dynamic_cast<const IGraphicsRegionItem*>(parentItem());
    return region ? region->getId() : 0;
}

PedestrianPathMiddlePoint TGraphicsPedestrianPathPoint::getDbData() const
{
    return PedestrianPathMiddlePoint(mId, areaId(), pos());
}

void TGraphicsPedestrianPathPoint::backupDBData()
{
    mBackupDbData = getDbData();
}

void TGraphicsPedestrianPathPoint::recordMove(void* backupCopy)
{
    PedestrianUndo::record(PedestrianUndo::kTextMovePathPoint, backupCopy, type(), mId, ModifiedItem::kMoved);
}

bool TGraphicsPedestrianPathPoint::recordOperation()
{
    const PedestrianPathMiddlePoint current = getDbData();
    const bool unchanged = current.id == mBackupDbData.id && current.areaId == mBackupDbData.areaId
                           && current.pos == mBackupDbData.pos;
    if (unchanged)
        return false;
    recordMove(PedestrianUndo::copyOf(mBackupDbData));
    return true;
}

void TGraphicsPedestrianPathPoint::recordRemoveOperation(OneOper* oper)
{
    if (!oper)
        oper = PedestrianUndo::newOper(PedestrianUndo::kTextRemovePathPoint);
    if (mpContext)
        mpContext->recordRemoveOperation(this, oper);
}

int TGraphicsPedestrianPathPoint::dragToolType() const
{
    return NetItemType::GPedestrianPathType;
}

void TGraphicsPedestrianPathPoint::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!widget)
        return;
    if (!option || !(option->state & QStyle::State_Selected)) {
        QGraphicsPathItem::paint(painter, option, widget);
        return;
    }
    QStyleOptionGraphicsItem fresh;
    fresh.initFrom(widget);
    fresh.state = QStyle::State_None;
    QGraphicsPathItem::paint(painter, &fresh, widget);
    QPen outline(QBrush(Qt::white), m2p(TGraphicsPedestrianPathPointLocal::kOutlineWidth), Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(outline);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(shape());
}

void TGraphicsPedestrianPathPoint::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    drawCircle(2.0 * mRadius);
    IPedestrianPathPoint::hoverEnterEvent(event);
}

void TGraphicsPedestrianPathPoint::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    drawCircle(mRadius);
    IPedestrianPathPoint::hoverLeaveEvent(event);
}

void TGraphicsPedestrianPathPoint::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    if (left)
        mPressPos = pos();
    if (gpScene)
        gpScene->clearSelection();
    IPedestrianPathPoint::mousePressEvent(event);
    if (left && parentItem() && !mpDragMarker) {
        mpDragMarker = new QGraphicsPathItem(path());
        mpDragMarker->setPen(pen());
        mpDragMarker->setBrush(brush());
        mpDragMarker->setZValue(TGraphicsPedestrianPathPointLocal::kDragMarkerZ);
        mpDragMarker->setPos(scenePos());
        if (gpScene)
            gpScene->addItemToScene(mpDragMarker);
        backupDBData();
        setOpacity(0.0);
    }
}

void TGraphicsPedestrianPathPoint::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const GMapTool* tool = gpView ? gpView->mapTool() : nullptr;
    if (!tool || tool->type() != dragToolType()) {
        event->ignore();
        return;
    }
    if (mpDragMarker)
        mpDragMarker->setPos(event->scenePos());
    IPedestrianPathPoint::mouseMoveEvent(event);
}

void TGraphicsPedestrianPathPoint::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    if (left && !(pos() == mPressPos)) {
        // The model decides; it may re-file the point into another region.
        if (!mpContext || !mpContext->isConnected(this, true))
            setPos(mPressPos);
    }
    const bool moved = !(pos() == mPressPos);
    IPedestrianPathPoint::mouseReleaseEvent(event);
    if (moved)
        recordOperation();
    if (left) {
        removeDragMarker();
        setOpacity(1.0);
    }
}

QVariant TGraphicsPedestrianPathPoint::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // No point moves while the simulation runs.
    if (change == ItemPositionChange && PedestrianItemTools::simulationRunning())
        return pos();
    return IPedestrianPathPoint::itemChange(change, value);
}

void TGraphicsPedestrianPathPoint::removeDragMarker()
{
    if (!mpDragMarker)
        return;
    if (QGraphicsScene* qscene = mpDragMarker->scene())
        qscene->removeItem(mpDragMarker);
    delete mpDragMarker;
    mpDragMarker = nullptr;
}
