#include "VELK_NET/items/area/GTwoEdge.h"

#include "VELK_NET/items/area/GEdge.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsView.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>

namespace {

constexpr double kMargin = 4.0;      // bounds margin, metres of the network
constexpr double kArrowSize = 5.0;   // screen pixels

double zoomFactor()
{
    const double c = gpView ? gpView->scaleValue() : 1.0;
    return c > 0.0 ? c : 1.0;
}

} // namespace

GTwoEdge::GTwoEdge(QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
}

GTwoEdge::~GTwoEdge() = default;

void GTwoEdge::setFromAndToPoint(QPointF from, QPointF to)
{
    mFromPoint = from;
    mToPoint = to;
}

void GTwoEdge::setMidPoint(QPointF mid)
{
    mMidPoint = mid;
}

void GTwoEdge::adjust()
{
    prepareGeometryChange();
}

QRectF GTwoEdge::boundingRect() const
{
    const double m = kMargin / RoadItemTools::netScale();
    const QPolygonF ring({mFromPoint, mMidPoint, mToPoint, mFromPoint});
    return ring.boundingRect().adjusted(-m, -m, 2.0 * m, 2.0 * m);
}

QPainterPath GTwoEdge::shape() const
{
    QPainterPath path;
    path.moveTo(mFromPoint);
    path.lineTo(mMidPoint);
    path.lineTo(mToPoint);
    path.closeSubpath();
    return path;
}

void GTwoEdge::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const double c = zoomFactor();
    painter->setPen(QPen(Qt::red, 1.0 / c, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawLine(mFromPoint, mMidPoint);
    painter->drawLine(mMidPoint, mToPoint);
    // Drawn with the painter's current brush: an outline unless a caller set one.
    const QPolygonF head = GEdge::arrowHead(mMidPoint, mToPoint, kArrowSize / c);
    if (!head.isEmpty())
        painter->drawPolygon(head, Qt::OddEvenFill);
}
