#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtWidgets/QGraphicsObject>

class GLink;

// The centre line of a link with its direction arrow, and the link's labels
// (id, name, routing id, bus-line label). A child item of the link, which
// owns it.
class VELK_NET_EXPORT GLinkCenterLine : public QGraphicsObject
{
    Q_OBJECT
public:
    static constexpr int kType = QGraphicsItem::UserType + 18;
    static_assert(kType == 65554, "link centre-line item type");

    explicit GLinkCenterLine(GLink* link);
    ~GLinkCenterLine() override;

    // Re-reads the link's break points.
    void adjust();
    // Caching off while a simulation runs, on otherwise.
    void cusSetCacheMode();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return kType; }

    GLink* mpGLink = nullptr;
    double mArrowSize = 2.0;   // metres
    QList<QPointF> mlLinePoint;
    bool mbCacheOn = false;

private:
    // Bus-line highlight upkeep of the link, then its labels.
    void paintLinkLabel(QPainter* painter);
    // At half the link's length, when the view shows detail.
    void drawLabel(QPainter* painter, QColor color);
    // The id and name labels (or the routing id) at dist along the link.
    void drawLabel(QPainter* painter, QColor color, double dist);
    // One text at dist along the link, upright along its direction.
    void drawLabel(QPainter* painter, QColor color, double dist, QString text);
};
