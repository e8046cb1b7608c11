#include "VELK_NET/items/pedestrian/TGraphicsTriangleItem.h"

#include <cmath>

void PedestrianTriangleFrame::apply(IPedestrianTriangleRegion* item, const QRectF& rect)
{
    item->setPolygon(TGraphicsTriangleItem::getTrianglePolygon(rect));
}

QPainterPath PedestrianTriangleFrame::outline(const QRectF& rect)
{
    QPainterPath path(rect.bottomLeft());
    path.lineTo(rect.bottomRight());
    path.lineTo(QPointF(rect.center().x(), rect.top()));
    path.closeSubpath();
    return path;
}

QPolygonF PedestrianTriangleFrame::polygon(const QRectF& rect)
{
    return TGraphicsTriangleItem::getTrianglePolygon(rect);
}

// The integer part of the width: below one pixel Qt's cosmetic pen.
double PedestrianTriangleFrame::penWidth(double base)
{
    return std::trunc(base);
}

QPolygonF TGraphicsTriangleItem::getTrianglePolygon(const QRectF& rect)
{
    return QPolygonF({rect.bottomLeft(), rect.bottomRight(), QPointF(rect.center().x(), rect.top())});
}

TGraphicsTriangleItem::TGraphicsTriangleItem(PedestrianTriangleArea* record, QObject* parent, bool newId)
    : PedestrianFramedArea(record, parent, newId)
{
}

TGraphicsTriangleItem::TGraphicsTriangleItem(QLineF line, QObject* parent)
    : PedestrianFramedArea(line, parent)
{
}

TGraphicsTriangleItem::~TGraphicsTriangleItem() = default;
