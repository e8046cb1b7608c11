#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QPointF>
#include <QtGui/QPolygonF>
#include <QtWidgets/QGraphicsItem>

class GVertex;

// Guide line of an editing tool: a red line between two free vertex handles
// with an arrow head at its end and its length in metres at its middle. Not
// part of the network. The tool that makes it owns it and both handles.
class VELK_NET_EXPORT GEdge : public QGraphicsItem
{
public:
    GEdge(GVertex* source, GVertex* dest);
    ~GEdge() override;

    GVertex* sourceNode() const { return mpSourceVertex; }
    GVertex* destNode() const { return mpDestVertex; }
    // Re-reads the positions of both handles.
    void adjust();

    // Triangle (tip, barb, barb) of an arrow head of size h at `to` for the
    // direction from -> to; null without a direction. Shared by the guide
    // lines and the link centre line.
    static QPolygonF arrowHead(const QPointF& from, const QPointF& to, double h);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QPointF mSourcePoint;
    QPointF mDestPoint;
    GVertex* mpSourceVertex = nullptr;
    GVertex* mpDestVertex = nullptr;
    double mArrowSize = 5.0;   // screen pixels

protected:
    // The line accepts no mouse buttons; these never run.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
};
