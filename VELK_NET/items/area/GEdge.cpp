#include "VELK_NET/items/area/GEdge.h"

#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsView.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kMarginScreen = 20.0;   // bounds margin, metres of the network
constexpr int kLabelPointSize = 20;

// The view's zoom factor; 1 without a view (or a zoom that would divide by zero).
double zoomFactor()
{
    const double c = gpView ? gpView->scaleValue() : 1.0;
    return c > 0.0 ? c : 1.0;
}

} // namespace

GEdge::GEdge(GVertex* source, GVertex* dest)
    : mpSourceVertex(source)
    , mpDestVertex(dest)
{
    setAcceptedMouseButtons(Qt::NoButton);
    if (mpSourceVertex)
        mpSourceVertex->mVertexKind = GVertex::kGuideLineEnd;
    if (mpDestVertex)
        mpDestVertex->mVertexKind = GVertex::kGuideLineEnd;
    adjust();
}

GEdge::~GEdge() = default;

QPolygonF GEdge::arrowHead(const QPointF& from, const QPointF& to, double h)
{
    const QPointF d = to - from;
    const double L = std::hypot(d.x(), d.y());
    if (L <= 0.0)
        return QPolygonF();   // no direction to point in
    double theta = std::acos(d.x() / L);
    if (d.y() >= 0.0)
        theta = 2.0 * kPi - theta;
    const QPointF barb1 = to + QPointF(std::sin(theta - kPi / 3.0) * h, std::cos(theta - kPi / 3.0) * h);
    const QPointF barb2 = to + QPointF(std::sin(theta - kPi + kPi / 3.0) * h, std::cos(theta - kPi + kPi / 3.0) * h);
    return QPolygonF({to, barb1, barb2});
}

void GEdge::adjust()
{
    if (!mpSourceVertex || !mpDestVertex)
        return;
    prepareGeometryChange();
    mSourcePoint = mpSourceVertex->pos();
    mDestPoint = mpDestVertex->pos();
}

QRectF GEdge::boundingRect() const
{
    if (!mpSourceVertex || !mpDestVertex)
        return QRectF();
    const QPointF a = mpSourceVertex->pos();
    const QPointF b = mpDestVertex->pos();
    const double m = kMarginScreen / RoadItemTools::netScale();
    return QRectF(a, QSizeF(b.x() - a.x(), b.y() - a.y())).normalized().adjusted(-m, -m, 2.0 * m, 2.0 * m);
}

QPainterPath GEdge::shape() const
{
    QPainterPath path;
    if (!mpSourceVertex || !mpDestVertex)
        return path;
    path.moveTo(mpSourceVertex->pos());
    path.lineTo(mpDestVertex->pos());
    path.closeSubpath();
    return path;
}

void GEdge::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mpSourceVertex || !mpDestVertex)
        return;
    const QLineF line(mSourcePoint, mDestPoint);
    const double L = line.length();
    if (L <= 0.0)
        return;
    const double c = zoomFactor();
    const double s = RoadItemTools::netScale();

    painter->setPen(QPen(Qt::red, 1.0 / c, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawLine(line);
    painter->setBrush(QBrush(Qt::red, Qt::SolidPattern));
    painter->drawPolygon(arrowHead(mSourcePoint, mDestPoint, mArrowSize / c), Qt::OddEvenFill);

    // Length label, upright along the line and of constant size on the screen.
    const QString text = QString::number(L * s, 'f', 2) + QStringLiteral("m");
    QFont font(QString::fromUtf8("宋体"));
    font.setPointSize(kLabelPointSize);
    QPainterPath textPath;
    textPath.addText(-QFontMetricsF(font).boundingRect(text).center(), font, text);
    double w = gGeometryTools.calcAnge(mSourcePoint, mDestPoint) - 90.0;
    if (mSourcePoint.x() > mDestPoint.x())
        w -= 180.0;
    painter->save();
    painter->translate(line.center());
    painter->rotate(w);
    painter->scale(1.0 / c, 1.0 / c);
    painter->fillPath(textPath, QBrush(Qt::gray, Qt::SolidPattern));
    painter->restore();
}

void GEdge::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem::mousePressEvent(event);
}

void GEdge::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem::mouseReleaseEvent(event);
}
