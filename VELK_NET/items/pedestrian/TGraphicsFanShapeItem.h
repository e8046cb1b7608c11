#pragma once

#include "VELK_DB/records/pedestrian/PedestrianFanShapeArea.h"
#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/items/pedestrian/PedestrianRegionItem.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/IPedestrianFanShapeRegion.h"

// The fan-shaped pedestrian area: the part of a ring between an inner and an
// outer radius, from a start angle over a sweep angle (Qt's arc convention in
// item coordinates), around the item origin, which is the apex and stays
// there. Edited with four handles on the bisector and the middle circle and a
// rotation handle.
class VELK_NET_EXPORT TGraphicsFanShapeItem : public PedestrianRegionItem<IPedestrianFanShapeRegion>
{
public:
    static constexpr int kType = NetItemType::GFanShapePedestrianAreaType;
    static_assert(kType == QGraphicsItem::UserType + 23, "fan area item type");

    TGraphicsFanShapeItem(PedestrianFanShapeArea* record, QObject* parent, bool newId);
    // A new fan from a line in scene coordinates: radii half and all of its
    // length, the bisector along it; the creator puts the apex at its start.
    explicit TGraphicsFanShapeItem(QLineF line, QObject* parent = nullptr);
    ~TGraphicsFanShapeItem() override;

    int type() const override { return kType; }
    QPainterPath shape() const override { return path(); }

    // IPedestrianFanShapeRegion (pixels, degrees)
    double getInnerRadius() const override { return mInnerRadius; }
    double getOuterRadius() const override { return mOuterRadius; }
    double getStartAngle() const override { return mStartAngle; }
    double getSweepAngle() const override { return mSweepAngle; }

    PedestrianFanShapeArea getDbData() const;
    // The path points are not adjusted: they move with the fan.
    void restoreFromDbData(const PedestrianFanShapeArea* record);
    void backupDBData() override;
    bool recordOperation() override;
    void recordRemoveOperation(OneOper* oper) override;
    void setSceneLine(QLineF line) override;

    void onHelperPointPositionChanged(QPointF point, HelpDotType kind, int index) override;
    QPolygonF getPolygon(bool inScene) const override;
    using PedestrianRegionItem::getPolygon;
    void helpVerifyPos(QPointF& point, HelpDotType kind, int index) override;
    QPointF getPos(HelpDotType kind, int index) override;

    static IPedestrianRegion* pedestrianRegion(TGraphicsFanShapeItem* area) { return area; }
    static IObstacleRegion* obstacleRegion(TGraphicsFanShapeItem* area) { return area; }
    static IPassengerRegion* passengerRegion(TGraphicsFanShapeItem* area) { return area; }

private:
    void initItem();
    void createHandles();
    void reSetPath();
    void applyLine(QLineF line);
    static double normalizeAngle(double angle);

    double mInnerRadius = 50.0;
    double mOuterRadius = 100.0;
    double mStartAngle = 0.0;
    double mSweepAngle = 90.0;
    PedestrianFanShapeArea mBackupDbData;
};
