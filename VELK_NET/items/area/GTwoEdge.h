#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QPointF>
#include <QtWidgets/QGraphicsItem>

// Guide of two red segments, start -> middle -> end, with an arrow head at the
// end. Its tool sets the points and calls adjust; the tool owns the item.
class VELK_NET_EXPORT GTwoEdge : public QGraphicsItem
{
public:
    explicit GTwoEdge(QGraphicsItem* parent = nullptr);
    ~GTwoEdge() override;

    // Store the points only; adjust announces the change.
    void setFromAndToPoint(QPointF from, QPointF to);
    void setMidPoint(QPointF mid);
    void adjust();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QPointF mFromPoint;
    QPointF mToPoint;
    QPointF mMidPoint;
};
