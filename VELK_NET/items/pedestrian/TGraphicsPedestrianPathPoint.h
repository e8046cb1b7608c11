#pragma once

#include "VELK_DB/records/pedestrian/PedestrianPathMiddlePoint.h"
#include "VELK_NET/VELK_NET_export.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/IPedestrianPathPoint.h"

#include <QtCore/QObject>

class IPedestrianNetContext;
class OneOper;

// A middle point of pedestrian paths and the base of the start, end and
// decision points: a circle inside a pedestrian region, a child item of that
// region's item (of a gate group's band when it stands on a gate). It reaches
// the pedestrian model through the context it is given (not owned). Dragged
// only with the map tool of its kind; the model decides whether it may stand
// where it is dropped.
class VELK_NET_EXPORT TGraphicsPedestrianPathPoint : public QObject, public IPedestrianPathPoint
{
    Q_OBJECT
public:
    static constexpr int kType = NetItemType::GPedestrianPathPointType;
    static_assert(kType == QGraphicsItem::UserType + 30, "path middle point item type");

    // Draws the next id of "PedestrianPathPoint" (0 when none could be drawn;
    // a point read from the network file takes its stored id with setId).
    TGraphicsPedestrianPathPoint(IPedestrianNetContext* context, QGraphicsItem* parent);
    ~TGraphicsPedestrianPathPoint() override;

    int type() const override { return kType; }

    // IPedestrianPathPoint
    long getId() const override { return mId; }
    QPointF getScenePos(UnitOfMeasure unit = UnitOfMeasure::Default) const override;
    double getRadius() const override { return mRadius; }
    // Whether the model accepts the point where it now stands (it may re-file it).
    bool verifyNewPosition() override;

    void setId(long id) { mId = id; }
    // Draws the circle with this radius (metres) without keeping it.
    void setRadius(double radius);
    IPedestrianNetContext* context() const { return mpContext; }
    void updateRelatedPaths();
    void onSceneScaleChanged(double factor);
    // The id of the region that is the parent item; 0 without one.
    long areaId() const;

    PedestrianPathMiddlePoint getDbData() const;
    virtual void backupDBData();
    virtual bool recordOperation();
    virtual void recordRemoveOperation(OneOper* oper);

signals:
    void sigPointRemoved(TGraphicsPedestrianPathPoint* middlePoint);

protected:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

    // The type of the map tool with which the point may be dragged.
    virtual int dragToolType() const;
    void drawCircle(double radius);
    // Appends the undo entry "moved" holding the (registered) backup copy.
    void recordMove(void* backupCopy);

    double mRadius = 1.0;
    long mId = 0;
    QPointF mPressPos;
    IPedestrianNetContext* mpContext;
    QGraphicsPathItem* mpDragMarker = nullptr;

private:
    void removeDragMarker();

    PedestrianPathMiddlePoint mBackupDbData;
};
