#pragma once

#include "VELK_DB/records/pedestrian/PedestrianEllipseArea.h"
#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/items/pedestrian/PedestrianFramedArea.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/IPedestrianEllipseRegion.h"

// The ellipse shape of the frame-area family: geometry, outline, polygon, pen and texts.
struct VELK_NET_EXPORT PedestrianEllipseFrame {
    static constexpr int kType = NetItemType::GEllipsePedestrianAreaType;
    static_assert(kType == QGraphicsItem::UserType + 21, "ellipse area item type");

    static void apply(IPedestrianEllipseRegion* item, const QRectF& rect);
    static QPainterPath outline(const QRectF& rect);
    static QPolygonF polygon(const QRectF& rect);
    static double penWidth(double base);
    static const char* createText() { return " create TGraphicsItem:"; }
    static const char* destroyText() { return " delete TGraphicsItem:"; }
};

// The ellipse pedestrian area: the ellipse inscribed in its frame.
class VELK_NET_EXPORT TGraphicsEllipseItem
    : public PedestrianFramedArea<IPedestrianEllipseRegion, PedestrianEllipseArea, PedestrianEllipseFrame>
{
public:
    TGraphicsEllipseItem(PedestrianEllipseArea* record, QObject* parent, bool newId);
    explicit TGraphicsEllipseItem(QLineF line, QObject* parent = nullptr);
    ~TGraphicsEllipseItem() override;

    static IPedestrianRegion* pedestrianRegion(TGraphicsEllipseItem* area) { return area; }
    static IObstacleRegion* obstacleRegion(TGraphicsEllipseItem* area) { return area; }
    static IPassengerRegion* passengerRegion(TGraphicsEllipseItem* area) { return area; }
};
