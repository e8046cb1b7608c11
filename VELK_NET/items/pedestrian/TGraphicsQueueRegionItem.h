#pragma once

#include "VELK_DB/records/pedestrian/PedestrianQueueRegion.h"
#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/items/pedestrian/PedestrianRegionItem.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/IPedestrianStairRegion.h"

#include <QtGui/QVector2D>

class TGraphicsHelpModifySizeDotItem;

// A vertical connection between two pedestrian layers (escalator, staircase,
// conveyor belt): a straight band from the start point, on the region's own
// layer, to the end point, on the end layer. The first and last stretches
// are connection areas where pedestrians step on and off; the middle is the
// slope. Lengths in metres, points in item coordinates (pixels). Before a run
// the model fixes the rise and the scene regions that it then only reads.
class VELK_NET_EXPORT TGraphicsQueueRegionItem : public PedestrianRegionItem<IPedestrianStairRegion>
{
public:
    static constexpr int kType = NetItemType::GStairRegionAreaType;
    static_assert(kType == QGraphicsItem::UserType + 27, "stair region item type");
    enum ControlIndex {
        StartControl = 0, EndControl = 1, LeftControl = 2, RightControl = 3,
        StartConnectionControl = 4, EndConnectionControl = 5
    };

    TGraphicsQueueRegionItem(PedestrianQueueRegion* record, QGraphicsItem* parent, bool newId);
    // A new stair along a line (new id); the creator puts it at the line's centre.
    explicit TGraphicsQueueRegionItem(QLineF line, QGraphicsItem* parent = nullptr);
    ~TGraphicsQueueRegionItem() override;

    int type() const override { return kType; }
    QPainterPath shape() const override { return path(); }

    // IPedestrianStairRegion (points in scene coordinates)
    double getWidth() const override { return mWidth; }
    void setWidth(double width) override;
    QPointF getStartPoint() const override;
    QPointF getEndPoint() const override;
    QPointF getGoalPoint() const { return getEndPoint(); }
    double getStartConnectionAreaLength() const override { return mStartConnectionLength; }
    double getEndConnectionAreaLength() const override { return mEndConnectionLength; }
    QPointF getStartRegionCenterPoint() const override;
    QPointF getEndRegionCenterPoint() const override;
    QPainterPath getStartSceneRegion() const override;
    QPainterPath getEndSceneRegion() const override;
    QPainterPath getMainStairRegion() const override;
    QPainterPath getFullStairRegion() const override;
    QPolygonF getStartSceneRegionPolygon() const override;
    QPolygonF getEndSceneRegionPolygon() const override;
    QPolygonF getFullStairRegionPolygon() const override;
    QPolygonF getMainStairPolygon() const override;
    StairType getStairType() const override { return mStairType; }
    void setStairType(StairType type) override;
    long getStartLayerId() const override { return layerId(); }
    void setStartLayerId(long layerId) override { setLayerId(layerId); }
    long getEndLayerId() const override { return mEndLayerId; }
    // Only an id the layer manager knows is taken; the manager then re-files the stair.
    void setEndLayerId(long layerId) override;
    double getTransmissionSpeed() const override { return mTransmissionSpeed; }
    void setTransmissionSpeed(double speed) override { mTransmissionSpeed = speed; }
    double getHeadroom() const override { return mHeadroom; }
    void setHeadroom(double headroom) override { mHeadroom = headroom; }
    IHelpModifyPedestrianRegionSizeDotItem* getStartControlPoint() const override;
    IHelpModifyPedestrianRegionSizeDotItem* getEndControlPoint() const override;
    IHelpModifyPedestrianRegionSizeDotItem* getLeftControlPoint() const override;
    IHelpModifyPedestrianRegionSizeDotItem* getRightControlPoint() const override;
    IHelpModifyPedestrianRegionSizeDotItem* getStartConnectionAreaControlPoint() const override;
    IHelpModifyPedestrianRegionSizeDotItem* getEndConnectionAreaControlPoint() const override;

    double getClearWidth() const { return mClearWidth; }
    void setClearWidth(double width) { mClearWidth = width; }
    bool isShowOnTop() const { return mbShowOnTop; }
    void setShowOnTop(bool onTop) { mbShowOnTop = onTop; }
    QLineF getSceneLine() const;
    QVector2D getSceneDirection() const;
    double getStartHeight() const;
    double getEndHeight() const;
    double getHeight() const { return mHeight; }
    double getSlopeLength() const { return mSlopeLength; }
    // The rise (absolute difference of the two layer heights, metres).
    void calcGeometryInfoBeforeSimu(double height);
    // The elevation at a point given in metres: start layer height before the
    // slope, end layer height beyond it, interpolated along it.
    double getElevationWithLayerHeight(QPointF metres) const;
    using IGraphicsRegionItem::getElevationWithLayerHeight;
    // The piece of a floor at height h above the stair's lower end that the
    // slope cuts through (scene coordinates); empty for a stair without rise.
    QPainterPath getHollowArea(double h, bool fromStart) const;
    QPainterPath getStartHollowArea(bool towardsEnd) const;
    QPainterPath getEndHollowArea(bool towardsStart) const;
    bool reachStartRegion(QPointF scenePos) const { return mStartRegionCache.contains(scenePos); }
    bool reachMainRegion(QPointF scenePos) const { return mMainRegionCache.contains(scenePos); }
    bool reachEndRegion(QPointF scenePos) const { return mEndRegionCache.contains(scenePos); }

    PedestrianQueueRegion getDbData() const;
    void restoreFromDbData(const PedestrianQueueRegion* record);
    void backupDBData() override;
    bool recordOperation() override;
    void recordRemoveOperation(OneOper* oper) override;
    void setSceneLine(QLineF line) override;
    void onSceneScaleChanged(double factor) override;
    void initCacheInfoBeforeSimuStart(QList<IGraphicsRegionItem*> obstacles) override;

    QPolygonF getPolygon(bool inScene) const override;
    using PedestrianRegionItem::getPolygon;
    QPointF getPos(HelpDotType kind, int index) override;
    void helpVerifyPos(QPointF& point, HelpDotType kind, int index) override;
    void onHelperPointPositionChanged(QPointF point, HelpDotType kind, int index) override;

protected:
    void centerOrigin() override;

private:
    void initItem();
    void applyStairFields(const PedestrianQueueRegion* record);
    void resetQueueRegionItemPath();
    void resetConnectionArea();
    void resetHelperPoints();
    QPointF direction() const;   // u
    QPointF normal() const;      // n, unit
    QPointF mainStart() const;   // P1
    QPointF mainEnd() const;     // P2
    // The hollow length: the main part, shortened by headroom / rise.
    double hollowLength() const;
    // The full-width rectangle from `begin` along `towards` over `length` (scene).
    QPainterPath bandPiece(QPointF begin, QPointF towards, double length) const;

    QPointF mStartPoint;
    QPointF mEndPoint;
    double mStartConnectionLength = 1.5;
    double mEndConnectionLength = 1.5;
    QGraphicsPathItem* mpStartArea = nullptr;
    QGraphicsPathItem* mpEndArea = nullptr;
    double mWidth = 2.0;
    double mHeight = 0.0;
    double mSlopeLength = 0.0;
    QPainterPath mMainRegionCache;
    QPainterPath mStartRegionCache;
    QPainterPath mEndRegionCache;
    StairType mStairType = Escalator;
    long mEndLayerId = -1;
    double mTransmissionSpeed = 1.0;
    double mHeadroom = 2.0;
    double mClearWidth = 0.0;
    bool mbShowOnTop = false;
    TGraphicsHelpModifySizeDotItem* mControl[6] = {};
    PedestrianQueueRegion mBackupDbData;
};
