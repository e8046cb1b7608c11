#include "VELK_NET/items/pedestrian/TGraphicsHelpPolygonVetexItem.h"

#include "VELK_NET/items/pedestrian/IHelperDotControllee.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtGui/QBrush>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>
#include <QtWidgets/QAbstractGraphicsShapeItem>
#include <QtWidgets/QGraphicsPathItem>
#include <QtWidgets/QGraphicsSceneMouseEvent>

namespace TGraphicsHelpPolygonVetexItemLocal {

constexpr double kEdgeOpacity = 0.3;
constexpr double kGuideWidth = 0.2;   // metres

} // namespace TGraphicsHelpPolygonVetexItemLocal

TGraphicsHelpPolygonVetexItem::TGraphicsHelpPolygonVetexItem(int index, IHelperDotControllee* controller)
    : mIndex(index)
    , mpController(controller)
    , mPenColor(QStringLiteral("#F5F8F9"))
    , mFillColor(QStringLiteral("#4EB4F0"))
    , mPressedFillColor(QStringLiteral("#8EF4F0"))
{
    setFlags(ItemIsMovable | ItemIsFocusable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    if (controller) {
        connect(controller, &IHelperDotControllee::scaleChange, this, &TGraphicsHelpPolygonVetexItem::updateAppearance);
        connect(controller, &IHelperDotControllee::rectChange, this, &TGraphicsHelpPolygonVetexItem::placeSelf);
        connect(this, &TGraphicsHelpPolygonVetexItem::moveOnStatusChange, controller,
                &IHelperDotControllee::onHelperDotMoveOnStatusChanged);
    }
    updateAppearance();
    placeSelf();
}

// The guide lines are the handle's own children: they go with it.
TGraphicsHelpPolygonVetexItem::~TGraphicsHelpPolygonVetexItem() = default;

void TGraphicsHelpPolygonVetexItem::setKind(HelpDotType kind)
{
    mKind = kind;
    if (kind == PolygonVetexDot)
        setZValue(1.0);
    updateAppearance();
}

void TGraphicsHelpPolygonVetexItem::setIndex(int index)
{
    mIndex = index;
    placeSelf();
}

void TGraphicsHelpPolygonVetexItem::setCircleRadius(double metres)
{
    const double scale = mpController ? mpController->currentScaled() : 1.0;
    const double pixels = m2p(metres) / (scale != 0.0 ? scale : 1.0);
    setRect(-pixels, -pixels, 2.0 * pixels, 2.0 * pixels);
}

void TGraphicsHelpPolygonVetexItem::updateAppearance()
{
    const double scale = mpController ? mpController->currentScaled() : 1.0;
    setCircleRadius(mRadius);
    setPen(QPen(QBrush(mPenColor), m2p(mPenWidth) / (scale != 0.0 ? scale : 1.0)));
    setBrush(QBrush(mFillColor));
    setOpacity(mKind == PolygonVetexDot ? 1.0 : TGraphicsHelpPolygonVetexItemLocal::kEdgeOpacity);
}

void TGraphicsHelpPolygonVetexItem::placeSelf()
{
    if (mbPressed || !mpController)
        return;
    const QPolygonF polygon = mpController->getPolygon(false);
    const int n = polygon.size();
    if (mIndex < 0 || mIndex >= n)
        return;
    if (mKind == PolygonVetexDot)
        setPos(polygon.at(mIndex));
    else if (mKind == PolygonEdgeDot)
        setPos((polygon.at(mIndex) + polygon.at((mIndex + 1) % n)) / 2.0);
}

void TGraphicsHelpPolygonVetexItem::deleteGuideLines()
{
    delete mpPrevGuideLine;
    mpPrevGuideLine = nullptr;
    delete mpNextGuideLine;
    mpNextGuideLine = nullptr;
}

void TGraphicsHelpPolygonVetexItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    mbPressed = true;
    mPressPos = pos();
    emit moveOnStatusChange(true);
    deleteGuideLines();
    // Children of the handle rather than of the region, so that they go with
    // the handle whatever deletes it; drawn in the region's coordinates.
    QPen pen(QBrush(Qt::red), m2p(TGraphicsHelpPolygonVetexItemLocal::kGuideWidth), Qt::DashLine);
    mpPrevGuideLine = new QGraphicsPathItem(this);
    mpNextGuideLine = new QGraphicsPathItem(this);
    for (QGraphicsPathItem* guide : {mpPrevGuideLine, mpNextGuideLine}) {
        guide->setPen(pen);
        guide->setFlag(ItemIgnoresParentOpacity);
    }
    setBrush(QBrush(mPressedFillColor));
    QGraphicsEllipseItem::mousePressEvent(event);
}

void TGraphicsHelpPolygonVetexItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsEllipseItem::mouseMoveEvent(event);
    if (mbPressed && mpPrevGuideLine && mpNextGuideLine && mpController && mpController->controlledItem()) {
        const QPointF mouse = mpController->controlledItem()->mapFromScene(event->scenePos());
        const QPolygonF polygon = mpController->getPolygon(false);
        const int n = polygon.size();
        if (n > 0 && mIndex >= 0 && mIndex < n) {
            const QPointF from = mKind == PolygonVetexDot ? polygon.at((mIndex + n - 1) % n) : polygon.at(mIndex);
            QPainterPath first(from);
            first.lineTo(mouse);
            QPainterPath second(mouse);
            second.lineTo(polygon.at((mIndex + 1) % n));
            QGraphicsItem* region = mpController->controlledItem();
            mpPrevGuideLine->setPath(mapFromItem(region, first));
            mpNextGuideLine->setPath(mapFromItem(region, second));
        }
    }
}

void TGraphicsHelpPolygonVetexItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (mbPressed) {
        mbPressed = false;
        if (mpController && mpController->controlledItem()) {
            const QPointF drop = mpController->controlledItem()->mapFromScene(event->scenePos());
            if (mpController->verifySelfIntersect(drop, mKind, mIndex))
                setPos(mPressPos);
            else
                mpController->onHelperPointPositionChanged(drop, mKind, mIndex);
        }
        emit moveOnStatusChange(false);
        deleteGuideLines();
        setBrush(QBrush(mFillColor));
    }
    QGraphicsEllipseItem::mouseReleaseEvent(event);
}

void TGraphicsHelpPolygonVetexItem::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && mKind == PolygonVetexDot && mpController)
        mpController->onHelperVertexDoubleClicked(PolygonVetexDot, mIndex);
    QGraphicsEllipseItem::keyPressEvent(event);
}

void TGraphicsHelpPolygonVetexItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    setCircleRadius(2.0 * mRadius);
    QGraphicsEllipseItem::hoverEnterEvent(event);
}

void TGraphicsHelpPolygonVetexItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    setCircleRadius(mRadius);
    QGraphicsEllipseItem::hoverLeaveEvent(event);
}
