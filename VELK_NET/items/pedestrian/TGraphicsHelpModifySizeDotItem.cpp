#include "VELK_NET/items/pedestrian/TGraphicsHelpModifySizeDotItem.h"

#include "VELK_NET/items/pedestrian/IHelperDotControllee.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QDebug>
#include <QtGui/QBrush>
#include <QtGui/QCursor>
#include <QtGui/QPen>
#include <QtWidgets/QAbstractGraphicsShapeItem>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <algorithm>

namespace TGraphicsHelpModifySizeDotItemLocal {

constexpr double kDotRadius = 0.8;         // metres
constexpr double kHoverRadius = 2.0;       // metres, whatever the kind
constexpr double kControlFactor = 0.65;    // curve control points are smaller
constexpr double kCandidateFactor = 0.5;   // candidates smaller still
constexpr double kCandidateAlpha = 0.3;
constexpr char kPenColour[] = "#F5F8F9";
constexpr char kFillColour[] = "#4EB4F0";
constexpr char kPressedFillColour[] = "#8EF4F0";
constexpr char kControlFillColour[] = "#FAA249";
constexpr char kControlPressedFillColour[] = "#FAC249";

bool isControlKind(HelpDotType kind)
{
    return kind == Control1Dot || kind == Control2Dot;
}

} // namespace TGraphicsHelpModifySizeDotItemLocal

TGraphicsHelpModifySizeDotItem::TGraphicsHelpModifySizeDotItem(HelpDotType kind, IHelperDotControllee* controller,
                                                               int index)
    : mpController(controller)
    , mPenColor(QString::fromLatin1(TGraphicsHelpModifySizeDotItemLocal::kPenColour))
    , mFillColor(QString::fromLatin1(TGraphicsHelpModifySizeDotItemLocal::kFillColour))
    , mPressedFillColor(QString::fromLatin1(TGraphicsHelpModifySizeDotItemLocal::kPressedFillColour))
    , mKind(kind)
    , mIndex(index)
{
    if (TGraphicsHelpModifySizeDotItemLocal::isControlKind(kind)) {
        mFillColor = QColor(QString::fromLatin1(TGraphicsHelpModifySizeDotItemLocal::kControlFillColour));
        mPressedFillColor = QColor(QString::fromLatin1(TGraphicsHelpModifySizeDotItemLocal::kControlPressedFillColour));
        mRadius *= TGraphicsHelpModifySizeDotItemLocal::kControlFactor;
    } else if (kind == CandidateDot) {
        mPenColor = QColor(QString::fromLatin1(TGraphicsHelpModifySizeDotItemLocal::kFillColour));
        mRadius *= TGraphicsHelpModifySizeDotItemLocal::kCandidateFactor;
    }
    setFlags(ItemIsMovable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    setBrush(QBrush(mFillColor));
    if (controller) {
        connect(controller, &IHelperDotControllee::scaleChange, this, &TGraphicsHelpModifySizeDotItem::updateAppearance);
        connect(controller, &IHelperDotControllee::rectChange, this, &TGraphicsHelpModifySizeDotItem::placeSelf);
        connect(this, &TGraphicsHelpModifySizeDotItem::moveOnStatusChange, controller,
                &IHelperDotControllee::onHelperDotMoveOnStatusChanged);
    }
    updateAppearance();
    placeSelf();
    switch (kind) {
    case TopLeftDot:
    case BottomRightDot:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case TopRightDot:
    case BottomLeftDot:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case TopDot:
    case BottomDot:
        setCursor(Qt::SizeVerCursor);
        break;
    case LeftDot:
    case RightDot:
        setCursor(Qt::SizeHorCursor);
        break;
    default:
        break;
    }
}

TGraphicsHelpModifySizeDotItem::~TGraphicsHelpModifySizeDotItem()
{
    qDebug() << "dot delete!!!!!!!";
}

void TGraphicsHelpModifySizeDotItem::moveTo(QPointF point)
{
    mbPressed = true;
    setPos(point);
    mbPressed = false;
}

QPointF TGraphicsHelpModifySizeDotItem::position(bool inScene) const
{
    return inScene ? scenePos() : pos();
}

void TGraphicsHelpModifySizeDotItem::setKind(HelpDotType kind)
{
    mKind = kind;
    applyKindStyle();
    updateAppearance();
}

void TGraphicsHelpModifySizeDotItem::applyKindStyle()
{
    mRadius = TGraphicsHelpModifySizeDotItemLocal::kDotRadius;
    mPenColor = QColor(QString::fromLatin1(TGraphicsHelpModifySizeDotItemLocal::kPenColour));
    if (TGraphicsHelpModifySizeDotItemLocal::isControlKind(mKind)) {
        mFillColor = QColor(QString::fromLatin1(TGraphicsHelpModifySizeDotItemLocal::kControlFillColour));
        mPressedFillColor = QColor(QString::fromLatin1(TGraphicsHelpModifySizeDotItemLocal::kControlPressedFillColour));
        mRadius *= TGraphicsHelpModifySizeDotItemLocal::kControlFactor;
    } else if (mKind == CandidateDot) {
        mRadius *= TGraphicsHelpModifySizeDotItemLocal::kCandidateFactor;
    }
}

void TGraphicsHelpModifySizeDotItem::setCircleRadius(double pixels)
{
    setRect(-pixels, -pixels, 2.0 * pixels, 2.0 * pixels);
}

void TGraphicsHelpModifySizeDotItem::updateAppearance()
{
    const double scale = mpController ? mpController->currentScaled() : 1.0;
    const double s = scale != 0.0 ? scale : 1.0;
    setCircleRadius(m2p(mRadius) / s);
    setPen(QPen(QBrush(mPenColor), m2p(mPenWidth) / s));
    if (mKind == CandidateDot) {
        QBrush fill = brush();
        QColor colour = fill.color();
        colour.setAlphaF(TGraphicsHelpModifySizeDotItemLocal::kCandidateAlpha);
        fill.setColor(colour);
        setBrush(fill);
    } else {
        setOpacity(1.0);
    }
}

void TGraphicsHelpModifySizeDotItem::placeSelf()
{
    if (mbPressed || !mpController)
        return;
    const QRectF frame = mpController->getAccurateRect();
    switch (mKind) {
    case TopLeftDot:
        setPos(frame.left(), frame.top());
        break;
    case TopRightDot:
        setPos(frame.right(), frame.top());
        break;
    case BottomLeftDot:
        setPos(frame.left(), frame.bottom());
        break;
    case BottomRightDot:
        setPos(frame.right(), frame.bottom());
        break;
    case TopDot:
        setPos(frame.center().x(), frame.top());
        break;
    case BottomDot:
        setPos(frame.center().x(), frame.bottom());
        break;
    case LeftDot:
        setPos(frame.left(), frame.center().y());
        break;
    case RightDot:
        setPos(frame.right(), frame.center().y());
        break;
    case PolygonVetexDot:
    case PolygonEdgeDot:
        break;
    default:
        setPos(mpController->getPos(mKind, mIndex));
        break;
    }
}

void TGraphicsHelpModifySizeDotItem::correct(QPointF& point)
{
    const QRectF frame = mpController->getAccurateRect();
    const double minimum = m2p(1.0);
    switch (mKind) {
    case TopLeftDot:
        point.setX(std::min(point.x(), frame.right() - minimum));
        point.setY(std::min(point.y(), frame.bottom() - minimum));
        break;
    case TopRightDot:
        point.setX(std::max(point.x(), frame.left() + minimum));
        point.setY(std::min(point.y(), frame.bottom() - minimum));
        break;
    case BottomLeftDot:
        point.setX(std::min(point.x(), frame.right() - minimum));
        point.setY(std::max(point.y(), frame.top() + minimum));
        break;
    case BottomRightDot:
        point.setX(std::max(point.x(), frame.left() + minimum));
        point.setY(std::max(point.y(), frame.top() + minimum));
        break;
    case TopDot:
        point.setX(frame.center().x());
        point.setY(std::min(point.y(), frame.bottom() - minimum));
        break;
    case BottomDot:
        point.setX(frame.center().x());
        point.setY(std::max(point.y(), frame.top() + minimum));
        break;
    case LeftDot:
        point.setY(frame.center().y());
        point.setX(std::min(point.x(), frame.right() - minimum));
        break;
    case RightDot:
        point.setY(frame.center().y());
        point.setX(std::max(point.x(), frame.left() + minimum));
        break;
    case InnerRadiusDot:
    case OuterRadiusDot:
    case EndAngleDot:
    case StartAngleDot:
    case ControlPointDot:
    case CandidateDot:
        mpController->helpVerifyPos(point, mKind, mIndex);
        break;
    default:
        break;
    }
}

QVariant TGraphicsHelpModifySizeDotItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionChange && mbPressed && mpController) {
        QPointF point = value.toPointF();
        correct(point);
        mpController->onHelperPointPositionChanged(point, mKind, mIndex);
        return QGraphicsEllipseItem::itemChange(change, point);
    }
    return QGraphicsEllipseItem::itemChange(change, value);
}

void TGraphicsHelpModifySizeDotItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    mbPressed = true;
    emit moveOnStatusChange(true);
    setBrush(QBrush(mPressedFillColor));
    QGraphicsEllipseItem::mousePressEvent(event);
}

void TGraphicsHelpModifySizeDotItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    mbPressed = false;
    emit moveOnStatusChange(false);
    setBrush(QBrush(mFillColor));
    if (mpController && mpController->controlledItem()) {
        const QPointF point = mpController->controlledItem()->mapFromScene(event->scenePos());
        mpController->onHelperPointMouseReleased(point, mKind, mIndex);
    }
    QGraphicsEllipseItem::mouseReleaseEvent(event);
}

void TGraphicsHelpModifySizeDotItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    const double scale = mpController ? mpController->currentScaled() : 1.0;
    setCircleRadius(m2p(TGraphicsHelpModifySizeDotItemLocal::kHoverRadius) / (scale != 0.0 ? scale : 1.0));
    QGraphicsEllipseItem::hoverEnterEvent(event);
}

void TGraphicsHelpModifySizeDotItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    const double scale = mpController ? mpController->currentScaled() : 1.0;
    setCircleRadius(m2p(mRadius) / (scale != 0.0 ? scale : 1.0));
    QGraphicsEllipseItem::hoverLeaveEvent(event);
}
