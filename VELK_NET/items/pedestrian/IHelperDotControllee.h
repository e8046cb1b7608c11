#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/items/pedestrian/HelpDotType.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QVariant>
#include <QtGui/QPolygonF>
#include <QtWidgets/QGraphicsItem>

class QAbstractGraphicsShapeItem;
class QKeyEvent;

// The edit-handle controller that every editable pedestrian region carries
// beside the region base. Handles are child items of the region's shape item
// (listed here, owned by the item); they never change the region themselves
// but report where they were dragged. The region reshapes itself and emits
// rectChange(), upon which every handle places itself anew.
class VELK_NET_EXPORT IHelperDotControllee : public QObject
{
    Q_OBJECT
public:
    IHelperDotControllee(QAbstractGraphicsShapeItem* item, QObject* parent);
    ~IHelperDotControllee() override;

    // A handle was dragged to `point` (item coordinates).
    virtual void onHelperPointPositionChanged(QPointF point, HelpDotType kind, int index) = 0;
    virtual QPolygonF getPolygon(bool inScene) const;
    // Corrects a proposed position of a handle of the region's own kinds.
    virtual void helpVerifyPos(QPointF& point, HelpDotType kind, int index);
    // Where a handle of the region's own kinds sits (item coordinates).
    virtual QPointF getPos(HelpDotType kind, int index);
    virtual void onHelperVertexDoubleClicked(HelpDotType kind, int index);
    virtual void onHelperPointMouseReleased(QPointF point, HelpDotType kind, int index);
    // Whether dropping the handle at `point` would make the outline cross itself.
    virtual bool verifySelfIntersect(QPointF point, HelpDotType kind, int index);

    void showHelperPoints(bool show);
    void suppressShowHelperPoints(bool suppress);
    bool isShowAllowed() const { return mbShowAllowed; }
    // The item's own scale; handles divide their sizes by it.
    double currentScaled() const;
    // The item's bounding rectangle without its outline.
    QRectF getAccurateRect() const;
    void onHelperRotateAngleChanged(double angle);
    // Records the rotation for undo unless it ends where it began.
    void onHelperRotateAngleFinishChanged(double startAngle);
    QAbstractGraphicsShapeItem* controlledItem() const { return mpControlledItem; }
    bool isHelperMoving() const { return mbHelperMoving; }
    const QList<QGraphicsItem*>& helperPoints() const { return mlHelperPoint; }

signals:
    void scaleChange();
    void rectChange();

public slots:
    void onHelperDotMoveOnStatusChanged(bool bMoveOn);

protected:
    virtual void centerOrigin();
    virtual void onHelperDotMovingStatusChanged(bool moving);

    void setControlledItem(QAbstractGraphicsShapeItem* item) { mpControlledItem = item; }
    // Called first by every region's itemChange: re-scales handles, shows and
    // hides them with the selection.
    QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value);
    // Control-] and Control-[ grow and shrink every handle.
    void OnKeyPressEvent(QKeyEvent* event);
    // Makes `handle` a hidden child of the item and lists it.
    void adoptHelperPoint(QGraphicsItem* handle);
    // Detaches, unlists and deletes every handle.
    void deleteHelperPoints();

    QList<QGraphicsItem*> mlHelperPoint;
    bool mbShowAllowed = true;
    QAbstractGraphicsShapeItem* mpControlledItem;
    bool mbHelperMoving = false;
};
