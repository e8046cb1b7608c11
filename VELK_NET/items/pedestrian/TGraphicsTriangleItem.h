#pragma once

#include "VELK_DB/records/pedestrian/PedestrianTriangleArea.h"
#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/items/pedestrian/PedestrianFramedArea.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/IPedestrianTriangleRegion.h"

// The triangle shape of the frame-area family: geometry, outline, polygon, pen and texts.
struct VELK_NET_EXPORT PedestrianTriangleFrame {
    static constexpr int kType = NetItemType::GTrianglePedestrianAreaType;
    static_assert(kType == QGraphicsItem::UserType + 22, "triangle area item type");

    static void apply(IPedestrianTriangleRegion* item, const QRectF& rect);
    static QPainterPath outline(const QRectF& rect);
    static QPolygonF polygon(const QRectF& rect);
    static double penWidth(double base);
    static const char* createText() { return " create TGraphicsTriangleItem:"; }
    static const char* destroyText() { return " delete TGraphicsTriangleItem:"; }
};

// The triangle pedestrian area: an isosceles triangle on the frame's bottom
// edge with its apex in the middle of the top edge.
class VELK_NET_EXPORT TGraphicsTriangleItem
    : public PedestrianFramedArea<IPedestrianTriangleRegion, PedestrianTriangleArea, PedestrianTriangleFrame>
{
public:
    TGraphicsTriangleItem(PedestrianTriangleArea* record, QObject* parent, bool newId);
    explicit TGraphicsTriangleItem(QLineF line, QObject* parent = nullptr);
    ~TGraphicsTriangleItem() override;

    static IPedestrianRegion* pedestrianRegion(TGraphicsTriangleItem* area) { return area; }
    static IObstacleRegion* obstacleRegion(TGraphicsTriangleItem* area) { return area; }
    static IPassengerRegion* passengerRegion(TGraphicsTriangleItem* area) { return area; }

private:
    // The triangle of the frame: bottom-left, bottom-right, middle of the top.
    static QPolygonF getTrianglePolygon(const QRectF& rect);
    friend struct PedestrianTriangleFrame;
};
