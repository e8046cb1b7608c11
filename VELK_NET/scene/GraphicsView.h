#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QPointF>
#include <QtWidgets/QGraphicsView>

class GMapTool;
class GVertex;
class GuiInterface;
class QGraphicsItem;

// The main network view: zoom, the flags that items consult (batch operation,
// dragging, moving items), the current and copied item and the active map tool.
class VELK_NET_EXPORT GraphicsView : public QGraphicsView
{
    Q_OBJECT
public:
    static constexpr double kZoomStep = 1.1;

    explicit GraphicsView(GuiInterface* app = nullptr, QWidget* parent = nullptr);
    ~GraphicsView() override;

    double scaleValue() const { return mScaleValue; }
    void setScaleValue(double value) { mScaleValue = value; }
    double baseScaleValue() const { return mBaseScaleValue; }
    void setBaseScaleValue(double value) { mBaseScaleValue = value; }
    void zoomIn();
    void zoomOut();

    GuiInterface* app() const { return mpApp; }
    GMapTool* mapTool() const { return mpMapTool; }
    void setMapTool(GMapTool* tool) { mpMapTool = tool; }

    // Set while a network opens, undo restores items or the programming
    // interface moves or rebuilds links: items skip re-placing their dependants.
    bool isBatchOperation() const { return mbBatchOperation; }
    void setBatchOperation(bool on) { mbBatchOperation = on; }
    bool isDragging() const { return mbDragging; }
    bool isLeftButton() const { return mbLeftButton; }
    bool isMovingItems() const { return mbMovingItems || mbMovingSelection; }
    // Set while selected items are moved with the Control key held and while
    // the copy and undo tools restore items.
    void setMovingItems(bool on) { mbMovingItems = on; }

    QGraphicsItem* currentItem() const { return mpCurrentItem; }
    void setCurrentItem(QGraphicsItem* item) { mpCurrentItem = item; }
    QGraphicsItem* copiedItem() const { return mpCopiedItem; }
    void setCopiedItem(QGraphicsItem* item) { mpCopiedItem = item; }

    QPointF centerPoint() const { return mCenterPoint; }
    void setCenterPoint(const QPointF& point) { mCenterPoint = point; }
    void centerOnTargetPoint();
    QRectF sceneRect() const { return QGraphicsView::sceneRect(); }
    void updateFullExtent() {}

    // A handle of a link was released: reports it with forVertexMouseRelease.
    void vertexMouseRelease(GVertex* vertex, const QPointF& pressPos, const QPointF& releasePos);

signals:
    void forVertexMouseRelease(long linkId, int handleIndex, double pressX, double pressY,
                               double releaseX, double releaseY);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    GuiInterface* mpApp = nullptr;
    GMapTool* mpMapTool = nullptr;
    double mScaleValue = 1.0;
    double mBaseScaleValue = 1.0;
    bool mbBatchOperation = false;
    bool mbDragging = false;
    bool mbLeftButton = false;
    bool mbMovingItems = false;
    bool mbMovingSelection = false;
    QGraphicsItem* mpCurrentItem = nullptr;
    QGraphicsItem* mpCopiedItem = nullptr;
    QPointF mCenterPoint;
};

// The main network view, null without a user interface.
VELK_NET_EXPORT extern GraphicsView* gpView;
