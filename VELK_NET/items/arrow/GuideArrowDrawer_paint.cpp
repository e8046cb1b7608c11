// GuideArrowDrawer: painting of the fifteen arrow shapes from four parts:
// the stem, the straight head, the turn arm (band and side head) and the
// U-turn hook (arc, down-stroke and head).

#include "VELK_NET/items/arrow/GuideArrowDrawer.h"

#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"

#include <QtGui/QBrush>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <cmath>

namespace {
constexpr double kEnlargement = 1.26;
// Edge pen of the head triangles, in scene pixels whatever the arrow's length.
constexpr double kTrianglePen = 0.1;
// The band's pen is this much narrower than the stem.
constexpr double kBandPenDivisor = 1.5;

QPen partPen(const QColor& colour, double width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QPointF unit(const QPointF& v)
{
    const double n = std::hypot(v.x(), v.y());
    return n > 0.0 ? v / n : QPointF(0.0, -1.0);
}

} // namespace

void GuideArrowDrawer::paintArrow()
{
    if (!mpArrow || !mpArrow->mpGuideArrow || !mpArrow->validate())
        return;
    mPolygon = buildOutline();
    switch (arrowType()) {
    case 0: paintStraight(); break;
    case 1: paintLeft(); break;
    case 2: paintRight(); break;
    case 3: paintStraightLeft(); break;
    case 4: paintStraightRight(); break;
    case 5: paintStraightLeftRight(); break;
    case 6: paintLeftRight(); break;
    case 7: paintUturn(); break;
    case 8: paintStraightUturn(); break;
    case 9: paintLeftUturn(); break;
    case 10: paintStraightLeftUturn(); break;
    case 11: paintRightUturn(); break;
    case 12: paintLeftRightUturn(); break;
    case 13: paintStraightRightUturn(); break;
    case 14: paintStraightLeftRightUturn(); break;
    default: break;
    }
}

void GuideArrowDrawer::paintStraight() { paintShape(*shapeOf(0)); }
void GuideArrowDrawer::paintLeft() { paintShape(*shapeOf(1)); }
void GuideArrowDrawer::paintRight() { paintShape(*shapeOf(2)); }
void GuideArrowDrawer::paintStraightLeft() { paintShape(*shapeOf(3)); }
void GuideArrowDrawer::paintStraightRight() { paintShape(*shapeOf(4)); }
void GuideArrowDrawer::paintStraightLeftRight() { paintShape(*shapeOf(5)); }
void GuideArrowDrawer::paintLeftRight() { paintShape(*shapeOf(6)); }
void GuideArrowDrawer::paintUturn() { paintShape(*shapeOf(7)); }
void GuideArrowDrawer::paintStraightUturn() { paintShape(*shapeOf(8)); }
void GuideArrowDrawer::paintLeftUturn() { paintShape(*shapeOf(9)); }
void GuideArrowDrawer::paintStraightLeftUturn() { paintShape(*shapeOf(10)); }
void GuideArrowDrawer::paintRightUturn() { paintShape(*shapeOf(11)); }
void GuideArrowDrawer::paintLeftRightUturn() { paintShape(*shapeOf(12)); }
void GuideArrowDrawer::paintStraightRightUturn() { paintShape(*shapeOf(13)); }
void GuideArrowDrawer::paintStraightLeftRightUturn() { paintShape(*shapeOf(14)); }

void GuideArrowDrawer::paintShape(const Shape& shape)
{
    mOffsetX = 0.0;
    mOffsetY = 0.0;
    const double factor = shape.enlarged ? kEnlargement : 1.0;
    const double a = factor * arrowLength();
    const double Lb = a / scale();
    mOffsetX = shape.stemX * Lb;

    // Stem, straight head, arms (left before right, each band with its side head), hook.
    double W = 0.0;
    const QLineF stem = drawStem(QPointF(mOffsetX, shape.stemY * Lb), shape.stemLength * a, a, W);
    if (shape.straightHead)
        drawStraightHead(stem.p2(), W);
    const QPointF junction(stem.p1().x(), shape.junctionY * Lb);
    if (shape.leftArm)
        drawSideHead(drawTurnArm(stem, W, junction, kLeftSide), W, kLeftSide);
    if (shape.rightArm)
        drawSideHead(drawTurnArm(stem, W, junction, kRightSide), W, kRightSide);
    if (shape.hook) {
        const QPointF up = unit(stem.p2() - stem.p1());
        const QPointF Q = shape.hookAtTop ? stem.p2() : stem.p1() + up * (shape.hookStart * Lb);
        const QPointF far = drawUturnArc(stem, W, Q, a, shape.smallHook);
        const QPointF E = far - up * (shape.hookDown * Lb);
        strokeLine(QLineF(far, E), W);
        drawUturnHead(E, W);
    }
}

QPointF GuideArrowDrawer::drawTurnArm(const QLineF& stem, double W, QPointF J, int side)
{
    const QPointF up = unit(stem.p2() - stem.p1());
    const double band = mArmBandFactor * W;
    // Sideways, a quarter turn from the stem direction towards the arm's side.
    const QPointF across = side == kLeftSide ? QPointF(up.y(), -up.x()) : QPointF(-up.y(), up.x());
    const QPointF B = J + up * band;
    const QPointF D = B + across * band;
    const QPointF C = J + 2.0 * (B - J) + across * band;
    fillPolygon(QPolygonF({J, B, C, D}), W / kBandPenDivisor);
    return (C + D) / 2.0;
}

void GuideArrowDrawer::drawStraightHead(QPointF T, double W)
{
    const double half = mHeadWidthFactor * W / 2.0;
    const double depth = 2.0 * mHeadLengthFactor * half;
    fillPolygon(QPolygonF({QPointF(T.x() - half, T.y()), QPointF(T.x() + half, T.y()),
                           QPointF(T.x(), T.y() - depth)}),
                kTrianglePen);
}

void GuideArrowDrawer::drawSideHead(QPointF M, double W, int side)
{
    const double half = mSideHeadFactor * W / 2.0;
    const double depth = mSideHeadDepthFactor * 2.0 * half;
    const double sign = side == kLeftSide ? -1.0 : 1.0;
    fillPolygon(QPolygonF({QPointF(M.x(), M.y() + half), QPointF(M.x(), M.y() - half),
                           QPointF(M.x() + sign * depth, M.y())}),
                kTrianglePen);
}

void GuideArrowDrawer::drawUturnHead(QPointF E, double W)
{
    const double half = mHeadWidthFactor * W / 2.0;
    const double depth = 2.0 * mHeadLengthFactor * half;
    fillPolygon(QPolygonF({QPointF(E.x() + half, E.y()), QPointF(E.x() - half, E.y()),
                           QPointF(E.x(), E.y() + depth)}),
                kTrianglePen);
}

void GuideArrowDrawer::fillPolygon(const QPolygonF& polygon, double penWidth)
{
    if (!mpPainter)
        return;
    const QPen kept = mpPainter->pen();
    mpPainter->setPen(partPen(mColor, penWidth));
    mpPainter->setBrush(QBrush(mColor, Qt::SolidPattern));
    mpPainter->drawPolygon(polygon, Qt::OddEvenFill);
    mpPainter->setPen(kept);
}

void GuideArrowDrawer::strokeLine(const QLineF& line, double W)
{
    if (!mpPainter)
        return;
    const QPen kept = mpPainter->pen();
    mpPainter->setPen(partPen(mColor, W));
    mpPainter->drawLine(line);
    mpPainter->setPen(kept);
}
