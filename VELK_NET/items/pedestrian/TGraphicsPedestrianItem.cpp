#include "VELK_NET/items/pedestrian/TGraphicsPedestrianItem.h"

#include "VelkInterfaces/VelkInterface.h"

#include <QtGui/QBrush>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>

TGraphicsPedestrianItem::TGraphicsPedestrianItem(QColor colour, double radius, QGraphicsItem* parent)
    : QGraphicsPathItem(parent)
    , mRadius(radius)
    , mColor(colour)
{
    setAcceptHoverEvents(true);
    setBrush(QBrush(colour));
    setPen(QPen(QBrush(Qt::black), m2p(0.1)));
    const double r = m2p(radius);
    // A drop: pointed towards +x, round behind.
    QPainterPath drop(QPointF(0.0, r));
    drop.lineTo(r, 0.0);
    drop.lineTo(0.0, -r);
    drop.arcTo(QRectF(-r, -r, 2.0 * r, 2.0 * r), 90.0, 180.0);
    setPath(drop);
}

TGraphicsPedestrianItem::~TGraphicsPedestrianItem() = default;

void TGraphicsPedestrianItem::updateGoalPath(QPointF)
{
}

void TGraphicsPedestrianItem::setGVisible(bool visible)
{
    setVisible(visible);
}

void TGraphicsPedestrianItem::removeLater()
{
    setParentItem(nullptr);
    deleteLater();
}

void TGraphicsPedestrianItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsPathItem::mousePressEvent(event);
}
