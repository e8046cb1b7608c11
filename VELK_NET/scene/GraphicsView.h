#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QPointF>
#include <QtCore/QReadWriteLock>
#include <QtCore/QRectF>
#include <QtGui/QCursor>
#include <QtWidgets/QGraphicsView>

class CustomerGraphicsObject;
class GBusLine;
class GBusStation;
class GConnector;
class GDecisionPoint;
class GDeparturePoint;
class GGuideArrow;
class GLink;
class GMapTool;
class GReduceSpeedArea;
class GSignalLamp;
class GVehicleDetector;
class GVehicleDrivInfoCollector;
class GVehicleQueueCounter;
class GVehicleTravelDetector;
class GVertex;
class GuiInterface;
class IGraphicsRegionItem;
class IVehicle;
class QGraphicsItem;
class QShortcut;
class TGraphicsPedestrianGate;
class TGraphicsPedestrianDecisionPoint;
class TGraphicsPedestrianPathPoint;
class TGraphicsPedestrianPathStartPoint;
class TGraphicsTrafficLightItem;

// One candidate of the overlap-aware pick; owned by the view's recent list.
struct RecentItem
{
    QGraphicsItem* item = nullptr;
    int wasSelectable = 0;      // the item's selectable flag before the pick
    double distance = 0.0;      // scene units, reference point to the picked point
    double sizeFactor = 1.0;    // max(1, polygon area / 10)
    double rankKey = 0.0;       // integer part of sizeFactor * distance
};

// The network view: the one route of mouse, wheel and key input to the road
// network. It zooms and pans, keeps the coordinate grid, hands its events to
// the active map tool, picks among overlapping items, opens editors and
// deletes items through the scene, moves and copies network parts with a
// Ctrl drag, and holds the smooth-refresh settings the main window writes.
class VELK_NET_EXPORT GraphicsView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit GraphicsView(GuiInterface* app = nullptr, QWidget* parent = nullptr);
    ~GraphicsView() override;

    void initView();

    // Zoom, pan and centre.
    void scaleBy(double factor);
    void updateScale();
    double scaleValue() const { return mdScaleValue; }
    void setScaleValue(double value) { mdScaleValue = value; }
    double baseScaleValue() const { return mdBaseScaleValue; }
    void setBaseScaleValue(double value) { mdBaseScaleValue = value; }
    QPointF centerPoint() const { return mCenterPoint; }
    void setCenterPoint(const QPointF& point) { mCenterPoint = point; }
    void centerOnTargetPoint();
    void updateFullExtent() {}

    GuiInterface* app() const { return mpApp; }
    bool isLeftButton() const { return mbLeftButton; }
    bool isMovingItems() const { return mbCtrlMoving || mbMapMoving; }
    bool isDragging() const { return mbDragging; }
    // Set while a network opens, undo restores items or the programming
    // interface moves or rebuilds links: items skip re-placing their dependants.
    bool isBatchOperation() const { return mbBatchOperation; }
    void setBatchOperation(bool on) { mbBatchOperation = on; }
    // Set while selected items are moved with the Control key held and while
    // the copy and undo tools restore items.
    void setMovingItems(bool on) { mbCtrlMoving = on; }
    QGraphicsItem* currentItem() const { return mpCurrentItem; }
    void setCurrentItem(QGraphicsItem* item) { mpCurrentItem = item; }
    QGraphicsItem* copiedItem() const { return mpTemplateItem; }
    void setCopiedItem(QGraphicsItem* item) { mpTemplateItem = item; }
    QRectF sceneRect() const { return QGraphicsView::sceneRect(); }
    QRectF visibleSceneRect() const;

    // Map tool binding.
    GMapTool* mapTool() const { return mpMapTool; }
    void setMapTool(GMapTool* tool);
    void unsetMapTool(GMapTool* tool);

    // Scene area, grid and measures.
    void adaptiveSceneSize();
    void viewShowGrid();
    double getPolygonArea(QGraphicsItem* item) const;
    bool shouldRefreshSmooth(int stepsPerSecond, int speedUp) const;

    // Overlap-aware pick.
    void quickSelect(const QPointF& point, const QList<int>& kinds);
    void itemsSelectCheck(QList<QGraphicsItem*>& items) const;
    void clearRecentItemList();
    void removeItemInRecentItemList(QGraphicsItem* item);
    // The kinds the press passes to the pick: the selectable kinds less bus lines.
    QList<int> pickKinds() const;

    // A link vertex was released after a drag: reported with forVertexMouseRelease.
    void vertexMouseRelease(GVertex* vertex, const QPointF& from, const QPointF& to);

    // Members, in the designed order; the main window and the editors read
    // and write several of them directly.
    QPointF mCenterPoint;
    QPointF mPressPoint;
    bool mbDragging = false;
    QGraphicsItem* mpTemplateItem = nullptr;
    bool mbHadSelection = false;
    QGraphicsItem* mpCurrentItem = nullptr;
    QList<QGraphicsItem*> mlGhostItems;
    bool mbEnableRefreshSmooth = true;
    double mdRefreshRate = 60.0;
    qint64 mlRefreshInterval = 16;
    qint32 mnSmoothFrames = 0;
    bool mbNoInterpolation = false;
    double mdRefreshRateOffset = 0.0;
    double mdMinStepsPerSecond = 4.0;
    double mdMaxStepsPerSecond = 30.0;
    double mdMaxSpeedUp = 2.0;
    double mdSmoothOffLow = 21.0;
    double mdSmoothOffHigh = 30.0;
    bool mbDisplayRefreshRate = false;
    bool mbSmoothSetByUser = false;
    QRectF mVisibleSceneRect;
    mutable QReadWriteLock mVisibleRectLock;
    GuiInterface* mpApp = nullptr;
    QShortcut* mpShortcut = nullptr;
    bool mbLeftButton = false;
    bool mbCtrlMoving = false;
    bool mbMapMoving = false;
    bool mbMapDragStarted = false;
    double mdScaleValue = 1.0;
    double mdBaseScaleValue = 1.0;
    GMapTool* mpMapTool = nullptr;
    QMutex mReleaseMutex;
    QList<RecentItem*> mlRecentItems;
    QList<int> mlSelectableTypes;
    QCursor mSavedCursor;
    int mnSavedDragMode = QGraphicsView::NoDrag;
    bool mbBatchOperation = false;

public slots:
    void zoomIn();
    void zoomOut();

signals:
    void mapToolSet(GMapTool* pMapTool);
    void forScrollContents(qint64& value);
    void forItemSelected(QList<QGraphicsItem*>& lItem);
    void forShowViewScale(double scale);
    void forDeparturePointEditorOpen(GDeparturePoint* pItem);
    void forDecisionPointModifyOpen(GDecisionPoint* pItem);
    void forSignalLampEditor(GSignalLamp* pItem);
    void forTGraphicsTrafficLightEditor(TGraphicsTrafficLightItem* pItem);
    void forConnectorEditor(GConnector* pItem);
    void forLinkModify(GLink* pItem);
    void forVehicleDrivInfoCollecterEditor(GVehicleDrivInfoCollector* pItem);
    void forVehicleQueueCounterEditor(GVehicleQueueCounter* pItem);
    void forVehicleTravelDetectorEditor(GVehicleTravelDetector* pItem);
    void forVehicleDetectorEditor(GVehicleDetector* pItem);
    void forReduceSpeedAreaEditor(GReduceSpeedArea* pItem);
    void forBusStationEditor(GBusStation* pItem);
    void forBusLineEditor(GBusLine* pItem);
    void forPedestrianPathStartPointEditor(TGraphicsPedestrianPathStartPoint* pItem);
    void forPedestrianDecisionPointEditor(TGraphicsPedestrianDecisionPoint* pItem);
    void forPedestrianRegionEditor(IGraphicsRegionItem* pItem);
    void forPedestrianTravelDetectorEditor(QGraphicsItem* pItem);
    void forPedestrianGateEditor(TGraphicsPedestrianGate* pItem);
    void forVertexEditor(GVertex* pItem);
    void forGuideArrowEditor(GGuideArrow* pItem);
    void forCustomerObjectEditor(CustomerGraphicsObject* pObj);
    void forCustomerObjectDelete(CustomerGraphicsObject* pObj);
    void forCustomerObjectDeleteFlowerfedVertex(GVertex* pObj);
    void forShowMouseXY(QString& xy);
    void forConnectorProperties(GConnector* pItem);
    void forLinkProperties(GLink* pItem);
    void forBusLineProperties(GBusLine* pItem);
    void forDecisionPointProperties(GDecisionPoint* pItem);
    void forVehicleDrivingProperties(IVehicle* pItem);
    void forVehicleDrivInfoCollecterProperties(GVehicleDrivInfoCollector* pItem);
    void forVehicleQueueCounterProperties(GVehicleQueueCounter* pItem);
    void forVehicleTravelDetectorProperties(GVehicleTravelDetector* pItem);
    void forRemovePedestrianPathPoint(TGraphicsPedestrianPathPoint* point);
    void forKeyReleased(Qt::Modifier modifier, Qt::Key key);
    void doubleClickEventTriggered(int type = 0);
    void forMousePressEvent(double x, double y);
    void forMouseReleaseEvent(double x, double y);
    void forVertexMouseRelease(long linkId, int index, double x1, double y1, double x2, double y2);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private slots:
    void keySlotFunction();

private:
    // Editing and deletion of items.
    void editItem(QGraphicsItem* item);
    void deleteItem(QGraphicsItem* item);
    void deleteItem(QList<QGraphicsItem*> items);
    void deleteVertex(GVertex* vertex);
    // The pedestrian kinds of a single deletion; false for any other kind.
    bool deletePedestrianItem(QGraphicsItem* item);
    // A point of a stair region's path is deleted only after a "Yes".
    void deletePathPoint(TGraphicsPedestrianPathPoint* point);
    // Tells the public extension model that an item is being deleted.
    void notifyModelRemoval(QGraphicsItem* item);
    // Ctrl drag: one step and its end; the background map's move.
    void dragStep(QMouseEvent* event);
    void endDrag(const QPointF& releasePoint);
    void moveDraggedParts(const QPointF& d);
    void copyDraggedParts(const QPointF& d);
    void clearGhosts();
    // Whether any item at the scene point counts as something hit.
    bool hitsSomething(const QPointF& point) const;
    void emitPropertiesOf(QGraphicsItem* item);
    void refreshBusLineMarks();
    bool simulationRunning() const;
    int activeToolType() const;
};

// The one network view, null without a user interface.
VELK_NET_EXPORT extern GraphicsView* gpView;
