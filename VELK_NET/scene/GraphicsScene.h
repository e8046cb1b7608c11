#pragma once

#include "VELK_DB/records/Net.h"
#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/common/ListHash.h"
#include "VELK_NET/common/LockedMultiHash.h"
#include "VELK_NET/common/SceneConnectorMap.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMultiHash>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QReadWriteLock>
#include <QtCore/QRectF>
#include <QtCore/QVector>
#include <QtGui/QTransform>
#include <QtWidgets/QGraphicsScene>

#include <functional>

class CustomerGraphicsObject;
class GAccidentZone;
class GBackgroundMap;
class GBusLine;
class GBusStation;
class GConnector;
class GConnectorArea;
class GDecisionPoint;
class GDeparturePoint;
class GGuideArrow;
class GLane;
class GLaneConnector;
class GLimitedZone;
class GLink;
class GReconstruction;
class GRoadWorkZone;
class GReduceSpeedArea;
class GRouting;
class GSignalLamp;
class GVehicleDetector;
class GVehicleDrivInfoCollector;
class GVehicleQueueCounter;
class GVehicleTravelDetector;
class GraphicsView;
class ILaneConnector;
class ILaneObject;
class ISection;
class IVehicle;
class OneOper;
class QGraphicsItem;
class QGraphicsItemGroup;
class QSqlDatabase;
class SignalController;
class SignalPhase;
class SignalPlan;
class TrafficLightMainline;

// ---- Pedestrian items (declared in VELK_NET/items/pedestrian) ----
class IGraphicsRegionItem;
class TGraphicsCrossWalkItem;
class TGraphicsEllipseItem;
class TGraphicsFanShapeItem;
class TGraphicsPedestrianDecisionPoint;
class TGraphicsPedestrianGate;
class TGraphicsPedestrianGateGroup;
class TGraphicsPedestrianPathEndPoint;
class TGraphicsPedestrianPathStartPoint;
class TGraphicsPolygonItem;
class TGraphicsQueueRegionItem;
class TGraphicsRectItem;
class TGraphicsSideWalkItem;
class TGraphicsTrafficLightItem;
class TGraphicsTriangleItem;
// ---- end of pedestrian items ----

// One crossing of two lane connectors of the same connector area, held in the
// crossing list of mpGLaneConnector. Owned by the scene's relation tables.
class VELK_NET_EXPORT CrossPointInfo
{
public:
    CrossPointInfo() = default;
    // Clears what the crossing says of the other lane connector.
    void init();

    GLaneConnector* mpGLaneConnector = nullptr;
    GLaneConnector* mpCrossGLaneConnector = nullptr;
    double mdDistance = 0.0;        // along the crossing lane connector, scene units
    int mnSegmentIndex = 0;         // segment of the crossing lane connector holding the point
    QPointF mPoint;
};

// When false the relations leave the diverge and merge overlaps to an
// extension model.
VELK_NET_EXPORT extern bool gbEnableDivergeMergeOverlapStaticCalc;

// The in-memory model of the open network: per item kind the registries of
// live items, the parked items kept for undo, the relation indexes the engine
// reads during a run, the undo records, and — only when built for a view — the
// Qt scene with the background map and the grid. The scene owns the items it
// registers or parks; only the release operations free them, never the
// destructor (a scene without a view is also a plain container that shares
// the live scene's items).
class VELK_NET_EXPORT GraphicsScene : public QObject
{
    Q_OBJECT
public:
    explicit GraphicsScene(GraphicsView* view = nullptr, QObject* parent = nullptr);
    ~GraphicsScene() override;

    // Copies the item registries of other (pointers shared, not duplicated).
    void operator=(GraphicsScene& other);

    Net* netSelf() { return &mNet; }
    // The Qt scene; null for a scene built without a view.
    QGraphicsScene* scene() const { return mpScene.data(); }
    // Gives a scene built without a view a Qt scene of its own (with background
    // map and grid group, as construction with a view does) and shows it in
    // `view`. The scene frees that Qt scene, not the items left in it.
    void attachView(GraphicsView* view);
    GBackgroundMap* backgroundMap() const { return mpBackgroundMap; }
    QGraphicsItemGroup* gridGroup() const { return mpGridGroup; }
    void setGridGroup(QGraphicsItemGroup* group) { mpGridGroup = group; }

    // --- admission ---------------------------------------------------------------
    // Enters an item into the registry of its kind (no Qt scene, no duplicate
    // check); kinds without a registry here are ignored.
    void addItemToList(QGraphicsItem* item);
    // Routings have no kind of their own among the items: the loader and the
    // decision points enter them here.
    void addItemToList(GRouting* routing);
    // Into the Qt scene when there is one and the item is not in it yet.
    void addItem(QGraphicsItem* item);
    void addItemToScene(QGraphicsItem* item) { addItem(item); }
    // Out of the Qt scene when it is in it; no registry is touched.
    void removeItem(QGraphicsItem* item);
    // Every item of the Qt scene deselected and taken out of it.
    void removeItems();
    void addGConnectorWithLocker(GConnector* connector);
    void addGLinkWithLocker(GLink* link);
    void addCustomerItem(CustomerGraphicsObject* item);
    // Both may be called by the simulation's manager thread: the Qt-side
    // changes then run on the scene's thread.
    void addCustomerItemRemoveInSimu(CustomerGraphicsObject* item);
    void addFutureCustomerItem(CustomerGraphicsObject* item);
    void putGSignalLampToMap(GSignalLamp* lamp);
    // QGraphicsScene::clear() (deletes what is still in the Qt scene).
    void clear();
    void clearSelection();

    // --- scene rectangle, grid, refresh -----------------------------------------------
    QRectF sceneRect() const;
    void setSceneRect(const QRectF& rect);
    void setSceneRectByConfig();
    void update(const QRectF& rect);
    void update();
    void setItemIndexMethod(QGraphicsScene::ItemIndexMethod method);
    void viewShowGrid();

    // --- look-ups by id ----------------------------------------------------------------
    GLink* findGLinkByLinkID(long id, bool bScan = false);
    GLane* findGLaneByLaneID(long id);
    GConnector* findGConnectorByConnID(long id);
    GConnector* findGConnectorByLinkIds(long fromLinkId, long toLinkId) const;
    GConnector* findGConnectorByTwoGLink(GLink* pFrom, GLink* pTo) const;
    GLaneConnector* findGLaneConnectorByID(long id);
    GLaneConnector* findGLaneConnectorByID(long fromLaneId, long toLaneId);
    QList<GLaneConnector*> findGLaneConnectorByFromGLaneAndToGLink(GLane* pLane, GLink* pLink);
    GDecisionPoint* findGDecisionPointByID(long id);
    GRouting* findGRoutingByID(long id);
    GDeparturePoint* findGDeparturePointByID(long id) const;
    GSignalLamp* findGSignalLampById(long id) const;
    GVehicleDrivInfoCollector* findGVehicleDrivInfoCollectorByID(long id) const;
    GVehicleQueueCounter* findGVehicleQueueCounterByID(long id) const;
    QList<GVehicleTravelDetector*> findGVehicleTravelDetectorById(long id) const;
    GReduceSpeedArea* findGReduceSpeedAreaByID(long id) const;
    GBusStation* findGBusStationByID(long id) const;
    GBusLine* findGBusLineByID(long id) const;
    GGuideArrow* findGGuideArrowById(long id) const;
    GConnectorArea* findGConnectorAreaById(long id) const;
    CustomerGraphicsObject* findItemByTypeAndId(int type, long id) const;
    SignalController* findTrafficLightById(int id) const;
    SignalController* findTrafficLightByName(const QString& name) const;
    TrafficLightMainline* findTrafficLightMainlineById(int id) const;
    SignalPlan* findSignalPlanById(int id) const;
    SignalPlan* findSignalPlanByName(const QString& name) const;
    SignalPhase* findSignalPhaseById(long id) const;
    QGraphicsItem* findGraphicsItemByIdAndType(long id, int type);
    QGraphicsItem* findItemById(long id, int type) { return findGraphicsItemByIdAndType(id, type); }

    // --- look-ups by point (null without a Qt scene) ----------------------------------------
    QGraphicsItem* identifyItem(const QPointF& p, int type) const;
    GLane* identifyGLane(const QPointF& p) const;
    GLaneConnector* identifyGLaneConnector(const QPointF& p) const;
    GReduceSpeedArea* identifyGReduceSpeedArea(const QPointF& p) const;
    GBusStation* identifyGBusStation(const QPointF& p) const;
    GBusLine* identifyGBusLine(const QPointF& p) const;
    GGuideArrow* identifyGGuideArrow(const QPointF& p) const;
    GVehicleDrivInfoCollector* identifyGVehicleDrivInfoCollector(const QPointF& p) const;
    GVehicleQueueCounter* identifyGVehicleQueueCounter(const QPointF& p) const;
    GVehicleTravelDetector* identifyGVehicleTravelDetector(const QPointF& p) const;
    GLink* identifyGLink(const QPointF& p) const;
    GConnector* identifyGConnector(const QPointF& p) const;
    GSignalLamp* identifyGSignalLamp(const QPointF& p) const;
    IVehicle* identifyGVehicle(const QPointF& p) const;
    // The region under the point itself; a visible non-pedestrian item on top
    // hides the regions below it (junction outlines are looked through).
    IGraphicsRegionItem* identifyGPedestrianArea(const QPointF& p) const;

    // Forwarded to the Qt scene (empty without one).
    QList<QGraphicsItem*> items() const;
    QList<QGraphicsItem*> items(const QPointF& p) const;
    QList<QGraphicsItem*> items(const QRectF& r) const;
    QGraphicsItem* itemAt(const QPointF& p, const QTransform& t) const;
    QList<QGraphicsItem*> selectedItems() const;

    // --- relations ----------------------------------------------------------------------
    void buildRelations();
    void removeRelations();
    void calcDivergeMergeOverlap();
    bool judgeGlcHaveCrossPoint(GLaneConnector* laneConnector) const;
    // The stored crossing list (sorted once, when built), owned by the scene;
    // null when the lane connector has no entry.
    const QList<CrossPointInfo*>* lCrossPointInfo(GLaneConnector* laneConnector) const;
    QList<GLaneConnector*>* lGLaneConnectorInSameArea(GLaneConnector* laneConnector) const;
    // The lane connectors that end on the lane, newest first (a copy).
    QList<GLaneConnector*> lGLaneConnectorMerging(long laneId) const;
    QList<GReduceSpeedArea*> lGReduceSpeedAreaOnLaneObject(ILaneObject* laneObject) const;
    QList<GSignalLamp*> lGSignalLampOnLaneObject(ILaneObject* laneObject) const;
    QList<long> lLinkId() const;
    QList<long> lConnectorId() const;
    double calcRoadNetArea(bool unused = false) const;

    // Lane-connector look-ups of the lanes (filled by buildRelations): the
    // lane connectors starting from / ending on a lane, newest first.
    void addLaneConnectorLookup(GLaneConnector* laneConnector, long fromLaneId, long toLaneId);
    void clearLaneConnectorLookups();
    QList<GLaneConnector*> laneConnectorsFromLane(long laneId) const;
    QList<GLaneConnector*> laneConnectorsToLane(long laneId) const;
    QList<ILaneConnector*> laneConnectorsEndingIn(GLane* lane) const;
    QList<ILaneConnector*> laneConnectorsStartingFrom(GLane* lane) const;
    ILaneObject* laneObjectEndingIn(GLane* lane, long laneConnectorId) const;
    ILaneObject* laneObjectStartingFrom(GLane* lane, long laneConnectorId) const;
    // Re-places the lamps standing on the lane at their positions.
    void relocateSignalLampsOn(GLane* lane);

    // --- consistency checks (true: no conflict) ------------------------------------------
    bool checkConnector(long connectorId, long fromLinkId, long toLinkId, bool idOnly);
    bool checkLaneConnector(Connector* record);
    bool checkLinkLane(long linkId, long laneId, bool idOnly);
    bool checkLinkVertex(long linkId, long vertexId, bool idOnly);
    bool checkNodeVertex(long id, long unused);

    // --- signal control loading -------------------------------------------------------
    void loadTrafficLight(QSqlDatabase& database, long netId);
    void loadSignalGroup(QSqlDatabase& database, long netId);
    void loadSignalLamp(QSqlDatabase& database, long netId);
    void loadMainline(QSqlDatabase& database, long netId);

    // --- removal with undo records ----------------------------------------------------------
    // Items are parked, not deleted. oper: the record to extend; without one,
    // bNewOper starts a record of the kind's own description.
    void removeGLink(GLink* link, OneOper* oper, bool bNewOper, bool bAsk);
    void removeGConnector(GConnector* connector, OneOper* oper, bool bNewOper, bool bAsk);
    void removeGLane(GLane* lane);
    void removeGDecisionPoint(GDecisionPoint* point, OneOper* oper, bool bNewOper);
    void removeGRouting(GRouting* routing, OneOper* oper, bool bNewOper);
    void removeGSignalLamp(GSignalLamp* lamp, OneOper* oper, bool bNewOper);
    void removeGDeparturePoint(GDeparturePoint* point, OneOper* oper, bool bNewOper);
    void removeGCollector(GVehicleDrivInfoCollector* collector, OneOper* oper, bool bNewOper);
    void removeGQueueCounter(GVehicleQueueCounter* counter, OneOper* oper, bool bNewOper);
    void removeGTravelDetector(GVehicleTravelDetector* detector, OneOper* oper, bool bNewOper);
    void removeGVehicleDetector(GVehicleDetector* detector, OneOper* oper, bool bNewOper);
    void removeGReduceSpeedArea(GReduceSpeedArea* area, OneOper* oper, bool bNewOper);
    void removeGBusStation(GBusStation* station, OneOper* oper, bool bNewOper);
    void removeGBusLine(GBusLine* line, OneOper* oper, bool bNewOper);
    void removeGGuideArrow(GGuideArrow* arrow, OneOper* oper, bool bNewOper);
    void removeCustomerItem(CustomerGraphicsObject* item, OneOper* oper, bool bNewOper);
    void removeFutureCustomerItem(CustomerGraphicsObject* item);
    void removeAllCustomerItem();
    void removeTrafficLight(SignalController* controller);
    void removeTrafficLightMainline(TrafficLightMainline* mainline);

    // --- cascades after lane and lane-connector rebuilds -------------------------------------
    void removeItemsByGLane(GLink* link);
    void removeItemsByGLaneConnector(GLink* pLink, GConnector* pConnector);
    void removeAndAdjustItemByGLane(int type, GLink* pLink);
    void removeAndAdjustItemByGLaneConnector(int type, const QVector<long>& lConnectorId);

    // --- undo restoration ------------------------------------------------------------------
    GLink* restoreGLink(long id);
    GConnector* restoreGConnector(long id);
    GDecisionPoint* restoreGDecisionPoint(long id);
    GRouting* restoreGRouting(long id);
    GGuideArrow* restoreGGuideArrow(long id);
    GDeparturePoint* restoreGDeparturePoint(long id);
    GSignalLamp* restoreGSignalLamp(long id);
    GVehicleDrivInfoCollector* restoreGVehiInfoCollector(long id);
    GVehicleQueueCounter* restoreGQueueCounter(long id);
    GVehicleTravelDetector* restoreGTravelDetector(long id);
    GReduceSpeedArea* restoreGReduceSpeedArea(long id);
    GBusStation* restoreGBusStation(long id);
    GBusLine* restoreGBusLine(long id);
    CustomerGraphicsObject* restoreCustomerItem(int type, long id);
    GRoadWorkZone* restoreGRoadWorkZone(long id);
    GAccidentZone* restoreGAccidentZone(long id);
    // Only together with its limited zone, which must be parked too.
    GReconstruction* restoreGReconstruction(long id);

    // Lanes taken off their link by a rebuild wait in the parked lanes.
    void addRemovedLane(GLane* lane);
    GLane* removedLane(long laneId);

    // --- undo records and release ------------------------------------------------------
    // Appends a record to the undo list, which owns it.
    void appendOper(OneOper* oper);
    void releaseOperInfo();
    void init();
    void releaseSelf();
    void releaseItems();
    static void releaseBackupInfo();

    // ---- Road-event zones: customer items, finders, removal (GraphicsScene_zones.cpp) ----
    // For an item that its owner deletes: out of the customer, future and
    // removed lists and out of the Qt scene; nothing is recorded.
    void forgetCustomerItem(CustomerGraphicsObject* item);
    // By record id: shown zones first, then those waiting for their start time.
    GAccidentZone* findGAccidentZoneById(long id);
    GRoadWorkZone* findGRoadWorkZoneById(long id);
    // Shown items only.
    GLimitedZone* findGLimitedZoneById(long id);
    GReconstruction* findGReconstructionById(long id);
    // ---- Pedestrian finders: first in list order ----
    TGraphicsCrossWalkItem* findCrossWalkByid(long id) const;
    // Region lists in a fixed order: an earlier kind wins over a later one with the same id.
    IGraphicsRegionItem* findPedestrianAreaById(long id) const;
    TGraphicsTrafficLightItem* findGraphicsTrafficLightById(long id) const;
    void removeGAccidentZone(GAccidentZone* zone, OneOper* oper, bool bRecord);
    void removeGRoadWorkZone(GRoadWorkZone* zone, OneOper* oper, bool bRecord);
    void removeGLimitedZone(GLimitedZone* zone);
    // Reverts the diversion (and takes its limited zone out), then removes it.
    void removeGReconstruction(GReconstruction* reconstruction, OneOper* oper, bool bRecord);
    // Run start: zones with a positive start time wait in the future items.
    void initFutureCustormerItem();
    // After a run, in this order: the waiting zones are shown again (half
    // transparent), the zones the run took out come back, and every
    // reconstruction closed or reverted during it is reverted, gets its zones
    // back and borrows again. Zones that come back leave the parked items.
    void restoreFutureCustormerItem();
    void restoreRoadWorkZone();
    void restoreAccidentZone();
    void restoreReconstruction();
    // After a run: the zones the programming interface made during it and
    // that are not meant to stay leave the scene; the list of zones the run
    // took out is emptied.
    void releaseItemInSimu();
    // Frees every zone, sign and reconstruction once, in an order that lets each
    // free what it owns (part of releaseItems).
    void releaseZoneItems();
    // ---- end of road-event zones ----

    // --- members, in the designed order ---------------------------------------------------
    Net mNet;
    ListHash<GLink*> mlGLink;
    ListHash<GLane*> mlGLane;
    QList<GGuideArrow*> mlGGuideArrow;
    ListHash<GConnector*> mlGConnector;
    // (from-link id, to-link id) -> connector; written by the connector map functions.
    LinkPairConnectorMap mhGConnectorByLinkIds;
    QList<GConnectorArea*> mlGConnectorArea;
    ListHash<GLaneConnector*> mlGLaneConnector;
    ListHash<GDecisionPoint*> mlGDecisionPoint;
    ListHash<GRouting*> mlGRouting;
    QList<GDeparturePoint*> mlGDeparturePoint;
    QList<GSignalLamp*> mlGSignalLamp;
    QList<GVehicleDrivInfoCollector*> mlGVehicleDrivInfoCollector;
    QList<GVehicleQueueCounter*> mlGVehicleQueueCounter;
    QList<GVehicleTravelDetector*> mlGVehicleTravelDetector;
    QList<GVehicleDetector*> mlGVehicleDetector;
    QList<GReduceSpeedArea*> mlGReduceSpeedArea;
    // Stored areas the loader could not place: not shown, kept so that they are not lost.
    QList<GReduceSpeedArea*> mlUnplacedGReduceSpeedArea;
    QList<GBusStation*> mlGBusStation;
    QList<GBusLine*> mlGBusLine;
    QList<SignalController*> mlSignalController;       // owned
    QList<TrafficLightMainline*> mlTrafficLightMainline;   // owned
    QList<CustomerGraphicsObject*> mlCustomerItem;
    QList<CustomerGraphicsObject*> mlFutureCustomerItem;

    ListHash<GLink*> mlParkedGLink;
    ListHash<GLane*> mlParkedGLane;
    QList<GGuideArrow*> mlParkedGGuideArrow;
    ListHash<GConnector*> mlParkedGConnector;
    QList<GConnectorArea*> mlParkedGConnectorArea;
    ListHash<GLaneConnector*> mlParkedGLaneConnector;
    QList<GDecisionPoint*> mlParkedGDecisionPoint;
    QList<GRouting*> mlParkedGRouting;
    QList<GDeparturePoint*> mlParkedGDeparturePoint;
    QList<GSignalLamp*> mlParkedGSignalLamp;
    QList<GVehicleDrivInfoCollector*> mlParkedGVehicleDrivInfoCollector;
    QList<GVehicleQueueCounter*> mlParkedGVehicleQueueCounter;
    QList<GVehicleTravelDetector*> mlParkedGVehicleTravelDetector;
    QList<GVehicleDetector*> mlParkedGVehicleDetector;
    QList<GReduceSpeedArea*> mlParkedGReduceSpeedArea;
    QList<GBusStation*> mlParkedGBusStation;
    QList<GBusLine*> mlParkedGBusLine;
    QList<SignalController*> mlParkedSignalController;
    QList<CustomerGraphicsObject*> mlParkedCustomerItem;
    // Lane connectors a second rebuild took out while an older item of the
    // same id is parked: nothing restores them, the release frees them.
    QList<GLaneConnector*> mlRetiredGLaneConnector;

    QList<CustomerGraphicsObject*> mlCustomerItemRemovedInSimu;

    LockedMultiHash<long, GLaneConnector*> mhMergingGLaneConnector;    // lane id -> ending on it
    LockedMultiHash<long, GLaneConnector*> mhDivergingGLaneConnector;  // lane id -> starting on it
    // Hashes (not maps): the engine asks them every step.
    QHash<GLaneConnector*, QList<GLaneConnector*>*> mmSameAreaGLaneConnector;
    QHash<GLaneConnector*, QList<CrossPointInfo*>*> mmCrossPointInfo;
    LockedMultiHash<ILaneObject*, GSignalLamp*> mhGSignalLampOnLaneObject;
    LockedMultiHash<ILaneObject*, GReduceSpeedArea*> mhGReduceSpeedAreaOnLaneObject;
    QMultiHash<GLane*, GGuideArrow*> mhGGuideArrowOnLane;
    QMultiHash<ISection*, CustomerGraphicsObject*> mhCustomerItemByRoad;

    double mdMaxZValue = 0.0;
    double mdMinZValue = 0.0;
    QList<OneOper*> mlOneOper;           // undo records, newest last; owned
    QList<OneOper*> mlReleasedOneOper;   // empty outside releaseOperInfo
    bool mbHasEventZone = true;
    bool mbHasReduceSpeedArea = true;
    bool mbHasVirtualLane = true;

    // Backup scenes; nothing in the system fills them, releaseBackupInfo frees them.
    static QList<GraphicsScene*> mlBackup;
    static QList<GraphicsScene*> mlBackupTemp;

public slots:
    // Vehicle items enter and leave the Qt scene only through these, queued
    // from the simulation threads.
    void doSafeAddItem(QGraphicsItem* pItem);
    void doSafeRemoveItem(QGraphicsItem* pItem);

private slots:
    void onSelectionChanged();

public:
    // ---- Pedestrian items (GraphicsScene_pedestrian.cpp) ----
    // The live pedestrian items, one list per kind; the loaders and the
    // pedestrian model append to them and add the items to the Qt scene.
    // Path points and cross-walk lights leave their list when they are
    // destroyed; the scene deletes what is still listed when it releases its
    // items. Removed pedestrian items are deleted at once: they keep their own
    // undo records.
    QList<TGraphicsRectItem*> mlRectArea;
    QList<TGraphicsEllipseItem*> mlEllipseArea;
    QList<TGraphicsTriangleItem*> mlTriangleArea;
    QList<TGraphicsFanShapeItem*> mlFanShapeArea;
    QList<TGraphicsPolygonItem*> mlPolygonArea;
    QList<TGraphicsSideWalkItem*> mlSideWalk;
    QList<TGraphicsCrossWalkItem*> mlCrossWalk;
    QList<TGraphicsQueueRegionItem*> mlQueueRegion;
    QList<TGraphicsPedestrianGateGroup*> mlPedestrianGateGroup;
    QList<TGraphicsPedestrianPathStartPoint*> mlPathStartPoint;
    QList<TGraphicsPedestrianPathEndPoint*> mlPathEndPoint;
    QList<TGraphicsTrafficLightItem*> mlCrossWalkTrafficLight;
    QList<TGraphicsPedestrianDecisionPoint*> mlPedestrianDecisionPoint;

    // Every region: rectangles, ellipses, triangles, fans, polygons, side
    // walks, cross walks, stair regions and gate groups, list by list.
    QList<IGraphicsRegionItem*> getAllPedestrianRegions() const;
    // Deletes the region after recording its removal into `operation` (when
    // given): out of its parent, the selection, the Qt scene and its list.
    void removeGPedestrianArea(IGraphicsRegionItem* item, OneOper* operation);
    // The user's removal of one region: with bAsk, and a view, only after a
    // "Yes" through the message seam; with bRecord the region records its
    // removal in a new undo record. A polygon whose handle is being dragged stays.
    void removeGRectPedestrianArea(TGraphicsRectItem* item, bool bAsk, bool bRecord);
    void removeGEllipsePedestrianArea(TGraphicsEllipseItem* item, bool bAsk, bool bRecord);
    void removeGTrianglePedestrianArea(TGraphicsTriangleItem* item, bool bAsk, bool bRecord);
    void removeGFanShapePedestrianArea(TGraphicsFanShapeItem* item, bool bAsk, bool bRecord);
    void removeGPolygonPedestrianArea(TGraphicsPolygonItem* item, bool bAsk, bool bRecord);
    void removeGSideWalkPedestrianArea(TGraphicsSideWalkItem* item, bool bAsk, bool bRecord);
    void removeGCrossWalkPedestrianArea(TGraphicsCrossWalkItem* item, bool bAsk, bool bRecord);
    void removeGQueueRegionArea(TGraphicsQueueRegionItem* item, bool bAsk, bool bRecord);
    void removeGPedestrianGateGroup(TGraphicsPedestrianGateGroup* item, bool bAsk, bool bRecord);
    // A gate leaves its row (recorded there) and is deleted.
    void removeGPedestrianGate(TGraphicsPedestrianGate* gate);
    void removeGPedestrianPathStartPoint(TGraphicsPedestrianPathStartPoint* point);
    void removeGPedestrianPathEndPoint(TGraphicsPedestrianPathEndPoint* point);
    void removeGPedestrianDecisionPoint(TGraphicsPedestrianDecisionPoint* point);
    // Takes the light's signal phases off it, then deletes it.
    void removeGCrossWalkTrafficLights(TGraphicsTrafficLightItem* light);
    // Deletes every listed pedestrian item once (part of releaseItems).
    void releasePedestrianItems();
    // ---- end of pedestrian items ----

private:
    // The Qt scene as a child of `parentView` (null: owned by this scene).
    void createQtScene(GraphicsView* parentView);
    // Runs f now on the scene's thread, else queued onto it.
    void onSceneThread(const std::function<void()>& f);
    // Starts a record with the description of the text-table row when asked.
    OneOper* startRecord(OneOper* oper, bool bNewOper, int textRow);
    // Appends the removal entry of an item to the record (when there is one).
    static void recordRemoved(OneOper* oper, int type, long id);
    // The question of a link or connector removal: false when it is due and
    // is not answered with Yes (or cannot be asked).
    bool confirmRemoval(OneOper* oper, bool bAsk, int questionRow);
    void parkCustomerFromFuture(CustomerGraphicsObject* item);
    // A zone back in the network after a run: out of the parked items, into the live ones.
    void returnCustomerItem(CustomerGraphicsObject* item);
    // The collectors, queue counters and travel detectors on a link or
    // connector (its graphics item and its section interface).
    void removeDetectorsOnSection(QGraphicsItem* roadItem, ISection* section, OneOper* oper);
    void restoreLampOnPhases(GSignalLamp* lamp);
    // Items of a kind on replaced lane connectors of the accepted connectors.
    void rebindOnLaneConnectors(int type, const std::function<bool(GConnector*)>& onConnector, bool replace);

    QGraphicsItemGroup* mpGridGroup = nullptr;
    GBackgroundMap* mpBackgroundMap = nullptr;
    QReadWriteLock mSceneLock{QReadWriteLock::NonRecursive};
    // Child of the view (gone with it), or owned here after attachView.
    QPointer<QGraphicsScene> mpScene;
    bool mbOwnsQtScene = false;
};

// The live scene, set by its creator; null while none exists.
VELK_NET_EXPORT extern GraphicsScene* gpScene;
