#pragma once

#include "VELK_DB/records/pedestrian/PedestrianPolygonArea.h"
#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/items/pedestrian/PedestrianRegionItem.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/IPedestrianPolygonRegion.h"

class TGraphicsHelpPolygonVetexItem;
class TGraphicsHelpRotateItem;

// The pedestrian area with a free polygon outline. One handle per vertex and
// one per edge middle: dragging a vertex moves it, dropping it within 0.5 m of
// a neighbour removes it, dropping an edge handle inserts a vertex there; a
// drop that would make the outline cross itself is refused. After every edit
// the centre of the polygon's bounding rectangle is the item origin.
class VELK_NET_EXPORT TGraphicsPolygonItem : public PedestrianRegionItem<IPedestrianPolygonRegion>
{
public:
    static constexpr int kType = NetItemType::GPolygonPedestrianAreaType;
    static_assert(kType == QGraphicsItem::UserType + 24, "polygon area item type");

    TGraphicsPolygonItem(PedestrianPolygonArea* record, QObject* parent, bool newId);
    // A new area (new id, no parent) from a polygon in scene coordinates.
    explicit TGraphicsPolygonItem(QPolygonF polygon);
    ~TGraphicsPolygonItem() override;

    int type() const override { return kType; }
    QPainterPath shape() const override;

    PedestrianPolygonArea getDbData() const;
    void restoreFromDbData(const PedestrianPolygonArea* record);
    void backupDBData() override;
    bool recordOperation() override;
    void recordRemoveOperation(OneOper* oper) override;

    void onHelperPointPositionChanged(QPointF point, HelpDotType kind, int index) override;
    QPolygonF getPolygon(bool inScene) const override;
    using PedestrianRegionItem::getPolygon;
    bool verifySelfIntersect(QPointF point, HelpDotType kind, int index) override;

    // True while a vertex or edge handle is dragged (the scene keeps the area then).
    bool helperPointsMoving() const;
    const QList<TGraphicsHelpPolygonVetexItem*>& vertexHandles() const { return mlVertexDot; }
    const QList<TGraphicsHelpPolygonVetexItem*>& edgeHandles() const { return mlEdgeDot; }

    static IPedestrianRegion* pedestrianRegion(TGraphicsPolygonItem* area) { return area; }
    static IObstacleRegion* obstacleRegion(TGraphicsPolygonItem* area) { return area; }
    static IPassengerRegion* passengerRegion(TGraphicsPolygonItem* area) { return area; }

protected:
    void centerOrigin() override;

private:
    void initItem();
    // Handles, re-centring and the creation message, the end of both constructors.
    void finishConstruction();
    void drawVertexForPolygon();
    void insertVetex(QPointF point, int index);
    void removeVetex(int index);
    // Every handle a child, with its list position as index and its list's kind.
    void reindexHandles();

    QPolygonF mPolygon;
    TGraphicsHelpRotateItem* mpRotateDot = nullptr;
    QList<TGraphicsHelpPolygonVetexItem*> mlVertexDot;
    QList<TGraphicsHelpPolygonVetexItem*> mlEdgeDot;
    PedestrianPolygonArea mBackupDbData;
};
