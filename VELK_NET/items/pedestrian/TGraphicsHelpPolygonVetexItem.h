#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/items/pedestrian/HelpDotType.h"

#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtWidgets/QGraphicsEllipseItem>

class IHelperDotControllee;
class QGraphicsPathItem;

// A handle on a polygon vertex (kind 8) or on the middle of a polygon edge
// (kind 9). While it is dragged only two dashed guide lines follow; the
// polygon changes when it is dropped, unless the outline would cross itself.
class VELK_NET_EXPORT TGraphicsHelpPolygonVetexItem : public QObject, public QGraphicsEllipseItem
{
    Q_OBJECT
public:
    TGraphicsHelpPolygonVetexItem(int index, IHelperDotControllee* controller);
    ~TGraphicsHelpPolygonVetexItem() override;

    HelpDotType kind() const { return mKind; }
    void setKind(HelpDotType kind);
    int index() const { return mIndex; }
    // Sets the index and places the handle on its vertex or edge.
    void setIndex(int index);
    bool isPressed() const { return mbPressed; }

signals:
    void moveOnStatusChange(bool bMoveOn);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private slots:
    void updateAppearance();
    void placeSelf();

private:
    void setCircleRadius(double metres);
    void deleteGuideLines();

    bool mbPressed = false;
    int mIndex;
    double mRadius = 0.8;
    double mPenWidth = 0.2;
    HelpDotType mKind = PolygonVetexDot;
    IHelperDotControllee* mpController;
    QPointF mPressPos;
    QColor mPenColor;
    QColor mFillColor;
    QColor mPressedFillColor;
    QGraphicsPathItem* mpPrevGuideLine = nullptr;
    QGraphicsPathItem* mpNextGuideLine = nullptr;
};
