#pragma once

#include "VELK_DB/records/pedestrian/PedestrianSideWalk.h"
#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/items/pedestrian/PedestrianRegionItem.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/IPedestrianSideWalkRegion.h"

class TGraphicsHelpModifySizeDotItem;

// A pedestrian walkway: a band of constant width (metres) along a smooth
// centre line through a chain of vertices, each segment a cubic Bézier curve
// with two control points of its own. Handles: one per vertex, two control
// handles and one candidate handle per segment (dropping a candidate inserts
// a vertex; dropping a vertex near a neighbour removes it) and a rotation
// handle. With n vertices there are n − 1 segments.
class VELK_NET_EXPORT TGraphicsSideWalkItem : public PedestrianRegionItem<IPedestrianSideWalkRegion>
{
public:
    static constexpr int kType = NetItemType::GSideWalkPedestrianAreaType;
    static_assert(kType == QGraphicsItem::UserType + 25, "side walk item type");

    // A new side walk (new id) through vertices in item coordinates (at least two).
    TGraphicsSideWalkItem(QPolygonF vertices, QObject* parent = nullptr);
    TGraphicsSideWalkItem(PedestrianSideWalk* record, QObject* parent, bool newId);
    ~TGraphicsSideWalkItem() override;

    int type() const override { return kType; }
    QPainterPath shape() const override { return path(); }

    // IPedestrianSideWalkRegion
    double getWidth() override { return mWidth; }
    void setWidth(double width) override;
    QList<IHelpModifyPedestrianRegionSizeDotItem*> getVetexs() override;
    QList<IHelpModifyPedestrianRegionSizeDotItem*> getControl1Vetexs() override;
    QList<IHelpModifyPedestrianRegionSizeDotItem*> getControl2Vetexs() override;
    QList<IHelpModifyPedestrianRegionSizeDotItem*> getCandidateVetexs() override;
    // Both leave the side walk unchanged for an index out of range.
    void removeVetex(int index) override;
    void insertVetex(QPointF point, int segment) override;

    QPolygonF vertices() const { return mVertices; }
    QPolygonF firstControlPoints() const { return mControl1; }
    QPolygonF secondControlPoints() const { return mControl2; }

    PedestrianSideWalk getDbData() const;
    void restoreFromDbData(const PedestrianSideWalk* record);
    void backupDBData() override;
    bool recordOperation() override;
    void recordRemoveOperation(OneOper* oper) override;
    void onSceneScaleChanged(double factor) override;

    QPolygonF getPolygon(bool inScene) const override;
    using PedestrianRegionItem::getPolygon;
    QPointF getPos(HelpDotType kind, int index) override;
    void onHelperPointPositionChanged(QPointF point, HelpDotType kind, int index) override;
    void onHelperPointMouseReleased(QPointF point, HelpDotType kind, int index) override;

protected:
    void centerOrigin() override;

private:
    void initItem();
    void applyRecord(const PedestrianSideWalk* record);
    void calcControlPoints();
    void resetSideWalkPath();
    void resetHelperPoints();
    void renumberHandles();
    TGraphicsHelpModifySizeDotItem* newHandle(HelpDotType kind, int index);
    void dropHandle(TGraphicsHelpModifySizeDotItem* handle);
    // The straight control points of the segment between two vertices.
    static QPointF quarter(QPointF from, QPointF to) { return from + 0.25 * (to - from); }
    static QPointF threeQuarters(QPointF from, QPointF to) { return from + 0.75 * (to - from); }

    QPolygonF mVertices;
    double mWidth = 5.0;
    QPolygonF mControl1;
    QPolygonF mControl2;
    QList<TGraphicsHelpModifySizeDotItem*> mlVertexDot;
    QList<TGraphicsHelpModifySizeDotItem*> mlControl1Dot;
    QList<TGraphicsHelpModifySizeDotItem*> mlControl2Dot;
    QList<TGraphicsHelpModifySizeDotItem*> mlCandidateDot;
    PedestrianSideWalk mBackupDbData;
};
