#include "VELK_NET/items/pedestrian/TGraphicsRectItem.h"

void PedestrianRectFrame::apply(IPedestrianRectRegion* item, const QRectF& rect)
{
    item->setRect(rect);
}

QPainterPath PedestrianRectFrame::outline(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    path.closeSubpath();
    return path;
}

QPolygonF PedestrianRectFrame::polygon(const QRectF& rect)
{
    return QPolygonF({rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()});
}

double PedestrianRectFrame::penWidth(double base)
{
    return base;
}

TGraphicsRectItem::TGraphicsRectItem(PedestrianRectArea* record, QObject* parent, bool newId)
    : PedestrianFramedArea(record, parent, newId)
{
}

TGraphicsRectItem::TGraphicsRectItem(QLineF line, QObject* parent)
    : PedestrianFramedArea(line, parent)
{
}

TGraphicsRectItem::~TGraphicsRectItem() = default;
