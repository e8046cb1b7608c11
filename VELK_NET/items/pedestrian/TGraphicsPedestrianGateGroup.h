#pragma once

#include "VELK_DB/records/pedestrian/PedestrianGateGroup.h"
#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/items/pedestrian/PedestrianRegionItem.h"
#include "VelkInterfaces/constants/NetItemType.h"

#include <QtWidgets/QGraphicsPathItem>

class TGraphicsHelpModifySizeDotItem;
class TGraphicsPedestrianGate;

// A row of pedestrian gates across a passage: a band from the start point to
// the end point (width = the gates' passage length) with the gates side by
// side along it, each of the same width, a fixed interval apart. The gates
// are not stored by themselves: the record keeps their number and settings
// and the row lays them out again. Always an obstacle (pedestrians pass only
// through its gates). Lengths in metres, points in item coordinates.
class VELK_NET_EXPORT TGraphicsPedestrianGateGroup : public PedestrianRegionItem<QGraphicsPathItem>
{
public:
    static constexpr int kType = NetItemType::GPedestrianGateGroupType;
    static_assert(kType == QGraphicsItem::UserType + 28, "gate group item type");
    enum ControlIndex { StartControl = 0, EndControl = 1, LeftControl = 2, RightControl = 3 };

    TGraphicsPedestrianGateGroup(PedestrianGateGroup* record, QObject* parent, bool newId);
    // A new row (new id) along a line in scene coordinates, without gates until
    // initPedestrianGates or setGateNumber.
    explicit TGraphicsPedestrianGateGroup(QLineF line, QObject* parent = nullptr);
    ~TGraphicsPedestrianGateGroup() override;

    int type() const override { return kType; }
    QPainterPath shape() const override { return path(); }
    bool isObstacle() override { return true; }

    // Fills the line with as many default gates as fit and ends it after the last.
    void initPedestrianGates();
    // Adds or removes gates at the end (a negative number counts as 0), gives
    // every gate the row's settings and re-lays the row.
    void setGateNumber(int number);
    void appendPedestrianGate();
    // Records the removal (undo restores the row with the gate counted), takes
    // the gate out of the row and re-lays it; the caller deletes the gate.
    void removePedestrianGate(TGraphicsPedestrianGate* gate);
    QList<TGraphicsPedestrianGate*> getPedestrianGates() const { return mlGate; }
    // The gate across which the scene point lies; null between gates or beyond the row.
    TGraphicsPedestrianGate* getValidPedestrianGate(QPointF scenePoint) const;
    void updateAppearance();
    void closeAllGates();

    double getWidth() const { return mWidth; }
    double getGateWidth() const { return mGateWidth; }
    void setGateWidth(double metres);
    double getGateInterval() const { return mGateInterval; }
    void setGateInterval(double metres);
    double getQueueLength() const { return mQueueLength; }
    void setQueueLength(double metres);
    double getServiceTime() const { return mServiceTime; }
    void setServiceTime(double seconds);
    double getStopPosRatio() const { return mStopPosRatio; }
    void setStopPosRatio(double ratio);
    bool isHideIn3D() const { return mbHideIn3D; }
    void setHideIn3D(bool hide) { mbHideIn3D = hide; }
    QPointF startPoint() const { return mStartPoint; }
    QPointF endPoint() const { return mEndPoint; }

    // A middle point on the gate at the scene position (null when no gate is
    // there or no id could be drawn); filed in the gate's list.
    TGraphicsPedestrianPathPoint* addPedestrianPathPoint(IPedestrianNetContext* context, QPointF scenePos) override;
    // Unlists the point from every gate, without deleting it.
    void removePedestrianPathPoint(TGraphicsPedestrianPathPoint* point);

    PedestrianGateGroup getDbData() const;
    void restoreFromDbData(const PedestrianGateGroup* record);
    void backupDBData() override;
    bool recordOperation() override;
    void recordRemoveOperation(OneOper* oper) override;
    void setSceneLine(QLineF line) override;
    void onSceneScaleChanged(double factor) override;

    QPolygonF getPolygon(bool inScene) const override;
    using PedestrianRegionItem::getPolygon;
    QPointF getPos(HelpDotType kind, int index) override;
    void helpVerifyPos(QPointF& point, HelpDotType kind, int index) override;
    void onHelperPointPositionChanged(QPointF point, HelpDotType kind, int index) override;

protected:
    void centerOrigin() override;
    void onHelperDotMovingStatusChanged(bool moving) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    void initItem();
    void applyRecord(const PedestrianGateGroup* record);
    void resetPath();
    void resetGatesPos();
    void resetHelperPoints();
    void reCalculateGatesNumber();
    void copySettingsTo(TGraphicsPedestrianGate* gate) const;
    void deleteGate(TGraphicsPedestrianGate* gate);
    QPointF direction() const;
    QPointF normal() const;

    QPointF mStartPoint;
    QPointF mEndPoint;
    double mWidth = 2.0;
    double mGateWidth = 1.0;
    double mGateInterval = 0.25;
    double mQueueLength = 5.0;
    double mServiceTime = 1.0;
    double mStopPosRatio = 0.5;
    bool mbHideIn3D = false;
    bool mbHovered = false;
    QList<TGraphicsPedestrianGate*> mlGate;
    PedestrianGateGroup mBackupDbData;
};
