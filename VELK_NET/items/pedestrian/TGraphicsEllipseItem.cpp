#include "VELK_NET/items/pedestrian/TGraphicsEllipseItem.h"

#include <QtGui/QTransform>

#include <cmath>

void PedestrianEllipseFrame::apply(IPedestrianEllipseRegion* item, const QRectF& rect)
{
    item->setRect(rect);
}

QPainterPath PedestrianEllipseFrame::outline(const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

QPolygonF PedestrianEllipseFrame::polygon(const QRectF& rect)
{
    return outline(rect).toFillPolygon(QTransform());
}

// The integer part of the width: below one pixel Qt's cosmetic pen.
double PedestrianEllipseFrame::penWidth(double base)
{
    return std::trunc(base);
}

TGraphicsEllipseItem::TGraphicsEllipseItem(PedestrianEllipseArea* record, QObject* parent, bool newId)
    : PedestrianFramedArea(record, parent, newId)
{
}

TGraphicsEllipseItem::TGraphicsEllipseItem(QLineF line, QObject* parent)
    : PedestrianFramedArea(line, parent)
{
}

TGraphicsEllipseItem::~TGraphicsEllipseItem() = default;
