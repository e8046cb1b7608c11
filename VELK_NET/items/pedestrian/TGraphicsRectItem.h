#pragma once

#include "VELK_DB/records/pedestrian/PedestrianRectArea.h"
#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/items/pedestrian/PedestrianFramedArea.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/IPedestrianRectRegion.h"

// The rect shape of the frame-area family: geometry, outline, polygon, pen and texts.
struct VELK_NET_EXPORT PedestrianRectFrame {
    static constexpr int kType = NetItemType::GRectPedestrianAreaType;
    static_assert(kType == QGraphicsItem::UserType + 20, "rect area item type");

    static void apply(IPedestrianRectRegion* item, const QRectF& rect);
    static QPainterPath outline(const QRectF& rect);
    static QPolygonF polygon(const QRectF& rect);
    static double penWidth(double base);
    static const char* createText() { return " create TGraphicsRectItem:"; }
    static const char* destroyText() { return " delete TGraphicsItem:"; }
};

// The rectangle pedestrian area: its frame is its outline. Edited with eight
// size handles and a rotation handle; seen by the model as IPedestrianRectRegion.
class VELK_NET_EXPORT TGraphicsRectItem
    : public PedestrianFramedArea<IPedestrianRectRegion, PedestrianRectArea, PedestrianRectFrame>
{
public:
    TGraphicsRectItem(PedestrianRectArea* record, QObject* parent, bool newId);
    explicit TGraphicsRectItem(QLineF line, QObject* parent = nullptr);
    ~TGraphicsRectItem() override;

    static IPedestrianRegion* pedestrianRegion(TGraphicsRectItem* area) { return area; }
    static IObstacleRegion* obstacleRegion(TGraphicsRectItem* area) { return area; }
    static IPassengerRegion* passengerRegion(TGraphicsRectItem* area) { return area; }
};
