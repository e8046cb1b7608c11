// GuideArrowDrawer: the drawing context, the two primitives that outlines and
// painting share (stem and U-turn arc) and the outline of every arrow type.

#include "VELK_NET/items/arrow/GuideArrowDrawer.h"

#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"

#include <QtGui/QBrush>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.141592653589793;
// The pure turn types are built on a longer arrow.
constexpr double kEnlargement = 1.26;
constexpr int kTypeCount = 15;
// Depth of the outline's U-turn head, in half-widths of a straight head.
constexpr double kOutlineUturnHeadDepth = 2.0 * 2.2;

QPointF unit(const QPointF& v)
{
    const double n = std::hypot(v.x(), v.y());
    return n > 0.0 ? v / n : QPointF(0.0, -1.0);
}

QPen partPen(const QColor& colour, double width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

GuideArrowDrawer::GuideArrowDrawer(GGuideArrow* pArrow, QPainter* pPainter)
    : mpArrow(pArrow)
    , mpPainter(pPainter)
    , mColor(pArrow && pArrow->isSelected() ? Qt::yellow : Qt::white)
{
}

double GuideArrowDrawer::scale() const
{
    return withLM(UnitOfMeasure::Metric);
}

double GuideArrowDrawer::arrowLength() const
{
    return mpArrow && mpArrow->mpGuideArrow ? mpArrow->mpGuideArrow->length : 0.0;
}

int GuideArrowDrawer::arrowType() const
{
    return mpArrow && mpArrow->mpGuideArrow ? mpArrow->mpGuideArrow->arrowType : -1;
}

QLineF GuideArrowDrawer::stemLine(QPointF c, double x, double a, double& W) const
{
    const double s = scale();
    const double half = x / (2.0 * s);
    W = a / s * mStemWidthRatio;
    return QLineF(QPointF(c.x(), c.y() + half), QPointF(c.x(), c.y() - half));
}

QLineF GuideArrowDrawer::drawStem(QPointF c, double x, double a, double& W)
{
    const QLineF line = stemLine(c, x, a, W);
    if (mpPainter) {
        const QPen kept = mpPainter->pen();
        mpPainter->setPen(partPen(mColor, W));
        mpPainter->setBrush(QBrush(mColor, Qt::SolidPattern));
        mpPainter->drawLine(line);
        mpPainter->setPen(kept);
    }
    return line;
}

QPointF GuideArrowDrawer::drawUturnArc(const QLineF& stem, double W, QPointF Q, double a, bool small)
{
    const double r = (small ? 0.08 : 0.1) * a / scale();
    // Towards the stem's tail; the centre lies a quarter turn clockwise on screen from it.
    const QPointF d = unit(stem.p1() - stem.p2());
    const QPointF C = Q + r * QPointF(-d.y(), d.x());
    const QPointF far = 2.0 * C - Q;
    if (mpPainter) {
        const QPen kept = mpPainter->pen();
        mpPainter->setPen(partPen(mColor, W));
        const double startDegrees = std::atan2(-(Q.y() - C.y()), Q.x() - C.x()) * 180.0 / kPi;
        mpPainter->drawArc(QRectF(C.x() - r, C.y() - r, 2.0 * r, 2.0 * r), int(16.0 * startDegrees), 2880);
        mpPainter->setPen(kept);
    }
    return far;
}

const GuideArrowDrawer::Shape* GuideArrowDrawer::shapeOf(int arrowType)
{
    // enlarged, stem centre x, y, stem length, straight head, left arm, right
    // arm, junction, hook, hook at top, hook start, small hook, down-stroke
    static const Shape shapes[kTypeCount] = {
        {false, 0.0, 0.15, 0.7, true, false, false, 0.0, false, false, 0.0, true, 0.0},
        {true, 0.1256, 0.12, 0.55, false, true, false, 0.0, false, false, 0.0, true, 0.0},
        {true, -0.1256, 0.12, 0.55, false, false, true, 0.0, false, false, 0.0, true, 0.0},
        {false, 0.1256, 0.15, 0.7, true, true, false, 0.42, false, false, 0.0, true, 0.0},
        {false, -0.1256, 0.15, 0.7, true, false, true, 0.42, false, false, 0.0, true, 0.0},
        {false, 0.0, 0.15, 0.7, true, true, true, 0.42, false, false, 0.0, true, 0.0},
        {false, 0.0, 0.18, 0.64, false, true, true, 0.06, false, false, 0.0, true, 0.0},
        {false, 0.1256, 0.06, 0.88, false, false, false, 0.0, true, true, 0.0, false, 0.08},
        {false, 0.1256, 0.15, 0.7, true, false, false, 0.0, true, false, 0.25, true, 0.08},
        {true, 0.1256, 0.12, 0.55, false, true, false, 0.0, true, false, 0.25, true, 0.08},
        {false, 0.1256, 0.15, 0.7, true, true, false, 0.25, true, false, 0.1, true, 0.067},
        {true, -0.0256, 0.12, 0.55, false, false, true, 0.0, true, false, 0.35, true, 0.067},
        {false, 0.0, 0.18, 0.64, false, true, true, 0.06, true, false, 0.35, true, 0.067},
        {false, -0.0256, 0.15, 0.7, true, false, true, 0.42, true, false, 0.35, true, 0.067},
        {false, 0.0, 0.15, 0.7, true, true, true, 0.12, true, false, 0.35, true, 0.067},
    };
    return arrowType >= 0 && arrowType < kTypeCount ? &shapes[arrowType] : nullptr;
}

QPolygonF GuideArrowDrawer::buildOutline()
{
    mOffsetX = 0.0;
    mOffsetY = 0.0;
    const int type = arrowType();
    if (type < 0 || type >= kTypeCount)
        return QPolygonF();
    switch (type) {
    case 8: case 9: case 10: case 11: case 13: case 14:
        return toScene(outlineFromPaintedParts(type));
    default:
        return toScene(settledOutline(type));
    }
}

namespace {

// Points of a stem of centre x cx, from tail to top, W wide.
struct Stem {
    double cx;
    double tail;
    double top;
    double W;
    QPointF leftTail() const { return {cx - W / 2.0, tail}; }
    QPointF rightTail() const { return {cx + W / 2.0, tail}; }
    QPointF leftTop() const { return {cx - W / 2.0, top}; }
    QPointF rightTop() const { return {cx + W / 2.0, top}; }
};

// A turn arm's outline joining the stem at height j, listed from the tail
// side towards the top: stem edge at j, the band's lower outer point, the side
// head (base, tip, base), the band's upper outer point, stem edge at j - band.
QList<QPointF> armUpwards(const Stem& stem, double j, int sign, const GuideArrowDrawer& d)
{
    const double W = stem.W;
    const double band = d.mArmBandFactor * W;
    const double half = d.mSideHeadFactor * W / 2.0;
    const double depth = d.mSideHeadDepthFactor * 2.0 * half;
    const double edgeX = stem.cx + sign * W / 2.0;
    const double outX = stem.cx + sign * band;
    const double M = j - 1.5 * band;
    return {{edgeX, j},          {outX, j - band},          {outX, M + half},
            {outX + sign * depth, M}, {outX, M - half}, {outX, j - 2.0 * band},
            {edgeX, j - band}};
}

QList<QPointF> reversed(QList<QPointF> list)
{
    std::reverse(list.begin(), list.end());
    return list;
}

QList<QPointF> withoutFirst(QList<QPointF> list)
{
    list.removeFirst();
    return list;
}

QList<QPointF> withoutLast(QList<QPointF> list)
{
    list.removeLast();
    return list;
}

} // namespace

QList<QPointF> GuideArrowDrawer::settledOutline(int type)
{
    const double len = arrowLength();
    const double L = len / scale();
    const double Le = kEnlargement * L;
    const double ae = kEnlargement * len;
    double W = 0.0;
    QLineF line;
    double j = 0.0;
    switch (type) {
    case 0: line = drawStem({0.0, 0.2 * L}, 0.6 * len, len, W); break;
    case 1: mOffsetX = 0.1256 * Le; line = drawStem({mOffsetX, 0.12 * Le}, 0.55 * ae, ae, W); break;
    case 2: mOffsetX = -0.1256 * Le; line = drawStem({mOffsetX, 0.12 * Le}, 0.55 * ae, ae, W); break;
    case 3: mOffsetX = 0.1256 * L; line = drawStem({mOffsetX, 0.2 * L}, 0.6 * len, len, W); break;
    case 4: mOffsetX = -0.1256 * L; line = drawStem({mOffsetX, 0.2 * L}, 0.6 * len, len, W); break;
    case 5: line = drawStem({0.0, 0.2 * L}, 0.6 * len, len, W); break;
    case 6: line = drawStem({0.0, 0.1744 * L}, 0.6511 * len, len, W); break;
    case 7: mOffsetX = 0.1256 * L; line = drawStem({mOffsetX, 0.0072 * L}, 0.88 * len, len, W); break;
    case 12: line = drawStem({0.0, 0.18 * L}, 0.64 * len, len, W); break;
    default: return {};
    }
    const Stem stem{line.p1().x(), line.p1().y(), line.p2().y(), W};
    const double headHalf = mHeadWidthFactor * W / 2.0;
    const QPointF headRight(stem.cx + headHalf, stem.top);
    const QPointF headTip(stem.cx, stem.top - 2.0 * mHeadLengthFactor * headHalf);
    const QPointF headLeft(stem.cx - headHalf, stem.top);
    const QList<QPointF> straightHead{stem.rightTop(), headRight, headTip, headLeft, stem.leftTop()};

    QList<QPointF> pts{stem.leftTail(), stem.rightTail()};
    switch (type) {
    case 0:
        return {stem.leftTail(), stem.leftTop(), headLeft, headTip, headRight, stem.rightTop(),
                stem.rightTail(), stem.leftTail()};
    case 1:
        // The arm leaves the far edge at the stem top and the near edge 0.14 L' forward of the centre.
        j = line.center().y() - 0.14 * Le;
        pts << stem.rightTop() << withoutFirst(reversed(armUpwards(stem, j, -1, *this)));
        break;
    case 2:
        j = line.center().y() - 0.14 * Le;
        pts << withoutLast(armUpwards(stem, j, 1, *this)) << stem.leftTop();
        break;
    case 3:
        pts << straightHead << reversed(armUpwards(stem, 0.4333 * L, -1, *this));
        break;
    case 4:
        pts << armUpwards(stem, 0.4333 * L, 1, *this) << straightHead;
        break;
    case 5:
        pts << armUpwards(stem, 0.4333 * L, 1, *this) << straightHead
            << reversed(armUpwards(stem, 0.4333 * L, -1, *this));
        break;
    case 6:
        // The upper band edges meet on the stem top.
        pts << withoutLast(armUpwards(stem, 0.0344 * L, 1, *this)) << QPointF(stem.cx, stem.top)
            << withoutFirst(reversed(armUpwards(stem, 0.0344 * L, -1, *this)));
        break;
    case 7: {
        const QPointF far = drawUturnArc(line, W, line.p2(), len, false);
        const QPointF H = far + QPointF(0.0, 0.08 * L);
        return {stem.leftTail(), stem.leftTop(), far, H - QPointF(W / 2.0, 0.0), H + QPointF(0.0, 1.5 * W),
                H + QPointF(W / 2.0, 0.0), stem.rightTop(), stem.rightTail(), stem.leftTail()};
    }
    case 12: {
        // U-turn head at the end of the painted hook's down-stroke.
        const double r = 0.08 * L;
        const QPointF E(stem.cx - 2.0 * r, stem.tail - 0.35 * L + 0.067 * L);
        const double depth = kOutlineUturnHeadDepth * headHalf;
        pts << withoutLast(armUpwards(stem, 0.06 * L, 1, *this)) << stem.rightTop()
            << withoutFirst(reversed(armUpwards(stem, 0.06 * L, -1, *this)))
            << QPointF(E.x() + headHalf, E.y()) << QPointF(E.x(), E.y() + depth)
            << QPointF(E.x() - headHalf, E.y());
        break;
    }
    default:
        return {};
    }
    pts << stem.leftTail();
    return pts;
}

QList<QPointF> GuideArrowDrawer::outlineFromPaintedParts(int type)
{
    const Shape* shape = shapeOf(type);
    if (!shape)
        return {};
    const double len = arrowLength();
    const double factor = shape->enlarged ? kEnlargement : 1.0;
    const double Lb = factor * len / scale();
    const double a = factor * len;
    mOffsetX = shape->stemX * Lb;
    const QPointF c(mOffsetX, shape->stemY * Lb);
    // These outlines stroke the painted stem again (10, 11, 13, 14) or nothing
    // (8, 9), so that the painted picture does not depend on them.
    double W = 0.0;
    const bool strokes = type != 8 && type != 9;
    const QLineF line = strokes ? drawStem(c, shape->stemLength * a, a, W)
                                : stemLine(c, shape->stemLength * a, a, W);
    const Stem stem{line.p1().x(), line.p1().y(), line.p2().y(), W};
    const double j = shape->junctionY * Lb;
    const double headHalf = mHeadWidthFactor * W / 2.0;
    const double headDepth = 2.0 * mHeadLengthFactor * headHalf;

    QList<QPointF> pts{stem.leftTail(), stem.rightTail()};
    if (shape->rightArm) {
        const QList<QPointF> arm = armUpwards(stem, j, 1, *this);
        pts << (shape->straightHead ? arm : withoutLast(arm));
    }
    if (shape->straightHead || !shape->rightArm)
        pts << stem.rightTop();
    if (shape->straightHead)
        pts << QPointF(stem.cx + headHalf, stem.top) << QPointF(stem.cx, stem.top - headDepth)
            << QPointF(stem.cx - headHalf, stem.top);
    if (shape->straightHead || !shape->leftArm)
        pts << stem.leftTop();
    if (shape->leftArm) {
        const QList<QPointF> arm = reversed(armUpwards(stem, j, -1, *this));
        pts << (shape->straightHead ? arm : withoutFirst(arm));
    }

    // Around the hook on the left of the stem: over the arc, down the outer
    // side of the down-stroke, round its head and back up its inner side.
    const double r = (shape->smallHook ? 0.08 : 0.1) * Lb;
    const QPointF Q(stem.cx, stem.tail - shape->hookStart * Lb);
    const double farX = stem.cx - 2.0 * r;
    const double E = Q.y() + shape->hookDown * Lb;
    const double arcTop = Q.y() - r - W / 2.0;
    if (arcTop > pts.last().y()) {
        pts << QPointF(stem.cx - W / 2.0, arcTop);
    } else if (shape->leftArm) {
        // The arc rises above the left arm's junction: go round the band's
        // lower edge (its outer point and the junction) straight to the hook.
        pts.removeLast();
        pts.removeLast();
    }
    pts << QPointF(farX - W / 2.0, arcTop) << QPointF(farX - W / 2.0, E) << QPointF(farX - headHalf, E)
        << QPointF(farX, E + headDepth) << QPointF(farX + headHalf, E) << QPointF(farX + W / 2.0, E)
        << QPointF(farX + W / 2.0, Q.y()) << QPointF(stem.cx - W / 2.0, Q.y());
    pts << stem.leftTail();
    return pts;
}

QPolygonF GuideArrowDrawer::toScene(const QList<QPointF>& local) const
{
    QPolygonF out;
    if (!mpArrow)
        return out;
    const QPointF P = mpArrow->mLocation;
    const double theta = mpArrow->mRotation * kPi / 180.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    out.reserve(local.size());
    for (const QPointF& p : local)
        out << QPointF(P.x() + p.x() * c - p.y() * s, P.y() + p.x() * s + p.y() * c);
    return out;
}
