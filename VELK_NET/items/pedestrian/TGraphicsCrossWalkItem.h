#pragma once

#include "VELK_DB/records/pedestrian/PedestrianCrossWalk.h"
#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/items/pedestrian/CrossWalkIntersectInfo.h"
#include "VELK_NET/items/pedestrian/PedestrianRegionItem.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/IPedestrianCrossWalkRegion.h"

#include <QtCore/QLineF>
#include <QtCore/QMap>

class CrossWalkSignalLamp;
class TGraphicsHelpModifySizeDotItem;
class TGraphicsTrafficLightItem;

// A pedestrian crossing over a road: a band of a given width (metres) along
// the walking line from start to end, its ends skewed by an angle, drawn with
// white stripes. In item coordinates the line runs along the x axis (the
// rotation carries its direction) and the origin is the band's centre. It
// carries at most one signal light per walking direction (children, destroyed
// with it) and prepares its waiting areas and crossing for the pedestrian model.
class VELK_NET_EXPORT TGraphicsCrossWalkItem : public PedestrianRegionItem<IPedestrianCrossWalkRegion>
{
public:
    static constexpr int kType = NetItemType::GCrossWalkPedestrianAreaType;
    static_assert(kType == QGraphicsItem::UserType + 26, "cross walk item type");
    // Handle indices of the four size handles (kind ControlPointDot).
    enum ControlIndex { StartControl = 0, EndControl = 1, LeftControl = 2, RightControl = 3 };

    // A new cross walk along a line in scene coordinates; the creator puts it
    // at the line's midpoint.
    explicit TGraphicsCrossWalkItem(QLineF line, QObject* parent = nullptr);
    TGraphicsCrossWalkItem(PedestrianCrossWalk* record, QObject* parent, bool newId);
    // Its lights go first (each leaves the light list and the scene's list).
    ~TGraphicsCrossWalkItem() override;

    int type() const override { return kType; }
    QPainterPath shape() const override { return path(); }

    // IPedestrianCrossWalkRegion
    double getWidth() override { return mWidth; }
    void setWidth(double width) override;
    QLineF getSceneLine(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double getAngle() override { return mAngle; }
    void setAngle(double angle) override;
    double getRedLightSpeedFactor() override { return mRedLightSpeedFactor; }
    void setRedLightSpeedFactor(double factor) override { mRedLightSpeedFactor = factor; }
    QVector2D getUnitDirectionFromStartToEnd() override;
    QVector2D getLocalUnitDirectionFromStartToEnd() override;
    IHelpModifyPedestrianRegionSizeDotItem* getStartControlPoint() override;
    IHelpModifyPedestrianRegionSizeDotItem* getEndControlPoint() override;
    IHelpModifyPedestrianRegionSizeDotItem* getLeftControlPoint() override;
    IHelpModifyPedestrianRegionSizeDotItem* getRightControlPoint() override;
    ICrosswalkSignalLamp* getPositiveDirectionSignalLamp() override;
    ICrosswalkSignalLamp* getNegativeDirectionSignalLamp() override;
    bool isPositiveTrafficLightAdded() override;
    bool isReverseTrafficLightAdded() override;
    // One polygon per white stripe, in metres.
    QList<QPolygonF> getWhiteBlockPolygons() override;

    // The walking line's ends in the scene.
    QList<QPointF> getCenterPoints();
    void setSceneLine(QLineF line) override;
    // Length of one skewed end in metres: width / cos(angle).
    double getAngleWidth() const;
    QLineF localLine() const { return mLine; }
    int whiteBlockCount() const { return mlWhiteBlock.size(); }

    CrossWalkIntersectInfo& getIntersectInfo() { return mIntersectInfo; }
    // Waiting areas (overlaps with walkable regions of the same layer) and the crossing proper.
    void initIntersectInfo();

    PedestrianCrossWalk getDbData() const;
    void restoreFromDbData(const PedestrianCrossWalk* record);
    void backupDBData() override;
    bool recordOperation() override;
    void recordRemoveOperation(OneOper* oper) override;
    void onSceneScaleChanged(double factor) override;

    QPolygonF getPolygon(bool inScene) const override;
    using PedestrianRegionItem::getPolygon;
    QPointF getPos(HelpDotType kind, int index) override;
    void helpVerifyPos(QPointF& point, HelpDotType kind, int index) override;
    void onHelperPointPositionChanged(QPointF point, HelpDotType kind, int index) override;

    // Signal lights. A record for a direction already served, or one whose
    // position projects beyond the end of the line, is refused and deleted.
    TGraphicsTrafficLightItem* addTrafficLight(CrossWalkSignalLamp* record, QPointF scenePos);
    // Makes the lights agree with the lamp dialog's records (taking them);
    // each map goes from a signal plan id to the index of the chosen phase
    // (-1 ends the walk), the first for the positive direction.
    void addTrafficLight(QList<CrossWalkSignalLamp*> records, QMap<int, int> positivePhases,
                         QMap<int, int> negativePhases, QPointF scenePos);
    void removeTrafficLight(TGraphicsTrafficLightItem* light);
    QList<TGraphicsTrafficLightItem*> getTrafficLightItems() const { return mlTrafficLight; }
    // The colour of the first light serving the direction; green without one.
    QColor getTrafficLightColor(QVector2D direction);
    bool isNoneRedTrafficLight();
    // Lights farther than half the line from the centre move onto its ends.
    void adjustTrafficLightPos();
    // Where a dragged light may go: along the line by the drag's part along
    // it, at least half a light inside both ends.
    QPointF helpVerifyTrafficLightPos(QPointF pos, QLineF drag, TGraphicsTrafficLightItem* light);

protected:
    void centerOrigin() override;
    void onHelperDotMovingStatusChanged(bool moving) override;
    QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value) override;

private:
    void initItem();
    void resetCrossWalkItemPath();
    void resetWhiteBlocks();
    void resetHelperPoints();
    void resetLightPaths();
    // The four corners of the band (item coordinates).
    QPolygonF corners() const;
    void addPhases(TGraphicsTrafficLightItem* light, const QMap<int, int>& phases);

    double mWidth = 6.0;
    double mWhiteBlockWidth = 0.5;
    double mRedLightSpeedFactor = 1.2;
    double mAngle = 0.0;
    QLineF mLine;
    QList<QGraphicsPathItem*> mlWhiteBlock;
    CrossWalkIntersectInfo mIntersectInfo;
    QList<TGraphicsTrafficLightItem*> mlTrafficLight;
    TGraphicsHelpModifySizeDotItem* mpStartControl = nullptr;
    TGraphicsHelpModifySizeDotItem* mpEndControl = nullptr;
    TGraphicsHelpModifySizeDotItem* mpLeftControl = nullptr;
    TGraphicsHelpModifySizeDotItem* mpRightControl = nullptr;
    PedestrianCrossWalk mBackupDbData;
};
