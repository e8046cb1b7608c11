#include "VELK_NET/items/pedestrian/IHelperDotControllee.h"

#include "VELK_NET/items/pedestrian/IGraphicsRegionItem.h"
#include "VELK_NET/items/pedestrian/PedestrianItemTools.h"
#include "VELK_NET/items/pedestrian/PedestrianUndo.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPen>
#include <QtWidgets/QAbstractGraphicsShapeItem>

namespace IHelperDotControlleeLocal {

constexpr double kHandleGrowth = 1.1;
constexpr double kHandleShrink = 0.9090909090909091;   // 1 / 1.1

} // namespace IHelperDotControlleeLocal

IHelperDotControllee::IHelperDotControllee(QAbstractGraphicsShapeItem* item, QObject* parent)
    : QObject(parent)
    , mpControlledItem(item)
{
}

IHelperDotControllee::~IHelperDotControllee() = default;

QPolygonF IHelperDotControllee::getPolygon(bool) const
{
    return QPolygonF();
}

void IHelperDotControllee::helpVerifyPos(QPointF&, HelpDotType, int)
{
}

QPointF IHelperDotControllee::getPos(HelpDotType, int)
{
    return QPointF(0.0, 0.0);
}

void IHelperDotControllee::onHelperVertexDoubleClicked(HelpDotType, int)
{
}

void IHelperDotControllee::onHelperPointMouseReleased(QPointF, HelpDotType, int)
{
}

bool IHelperDotControllee::verifySelfIntersect(QPointF, HelpDotType, int)
{
    return false;
}

void IHelperDotControllee::centerOrigin()
{
}

void IHelperDotControllee::onHelperDotMovingStatusChanged(bool)
{
}

void IHelperDotControllee::showHelperPoints(bool show)
{
    for (QGraphicsItem* handle : qAsConst(mlHelperPoint))
        handle->setVisible(show);
}

void IHelperDotControllee::suppressShowHelperPoints(bool suppress)
{
    mbShowAllowed = !suppress;
    if (suppress)
        showHelperPoints(false);
}

double IHelperDotControllee::currentScaled() const
{
    return mpControlledItem ? mpControlledItem->scale() : 1.0;
}

QRectF IHelperDotControllee::getAccurateRect() const
{
    if (!mpControlledItem)
        return QRectF();
    const QPen pen = mpControlledItem->pen();
    const double half = pen.style() == Qt::NoPen ? 0.0 : pen.widthF() / 2.0;
    return mpControlledItem->boundingRect().adjusted(half, half, -half, -half);
}

void IHelperDotControllee::onHelperRotateAngleChanged(double angle)
{
    if (mpControlledItem)
        mpControlledItem->setRotation(angle);
}

void IHelperDotControllee::onHelperRotateAngleFinishChanged(double startAngle)
{
    if (!mpControlledItem || mpControlledItem->rotation() == startAngle)
        return;
    auto* region = dynamic_cast<IGraphicsRegionItem*>(this);
    if (!region)
        return;
    PedestrianUndo::record(PedestrianUndo::kTextRotateRegion, PedestrianUndo::copyOf(startAngle),
                           mpControlledItem->type(), region->getId(), PedestrianUndo::kRotated);
}

void IHelperDotControllee::onHelperDotMoveOnStatusChanged(bool bMoveOn)
{
    mbHelperMoving = bMoveOn;
    if (mpControlledItem) {
        if (bMoveOn) {
            mpControlledItem->setSelected(false);
        } else {
            mpControlledItem->setSelected(true);
            centerOrigin();
        }
    }
    onHelperDotMovingStatusChanged(bMoveOn);
}

QVariant IHelperDotControllee::itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value)
{
    if (change == QGraphicsItem::ItemScaleChange) {
        emit scaleChange();
    } else if (change == QGraphicsItem::ItemSelectedChange) {
        if (PedestrianItemTools::simulationRunning() || !mbShowAllowed)
            return value;
        if (value.toBool())
            showHelperPoints(true);
        else if (!mbHelperMoving)
            showHelperPoints(false);
    }
    return value;
}

void IHelperDotControllee::OnKeyPressEvent(QKeyEvent* event)
{
    if (!event || !(event->modifiers() & Qt::ControlModifier))
        return;
    double factor = 0.0;
    if (event->key() == Qt::Key_BracketRight)
        factor = IHelperDotControlleeLocal::kHandleGrowth;
    else if (event->key() == Qt::Key_BracketLeft)
        factor = IHelperDotControlleeLocal::kHandleShrink;
    if (factor == 0.0)
        return;
    for (QGraphicsItem* handle : qAsConst(mlHelperPoint))
        handle->setScale(handle->scale() * factor);
}

void IHelperDotControllee::adoptHelperPoint(QGraphicsItem* handle)
{
    if (!handle)
        return;
    handle->setParentItem(mpControlledItem);
    handle->setVisible(false);
    mlHelperPoint.append(handle);
}

void IHelperDotControllee::deleteHelperPoints()
{
    const QList<QGraphicsItem*> handles = mlHelperPoint;
    mlHelperPoint.clear();
    for (QGraphicsItem* handle : handles) {
        handle->setParentItem(nullptr);
        delete handle;
    }
}
