#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/common/ListHash.h"
#include "VELK_NET/common/SceneConnectorMap.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMultiHash>
#include <QtCore/QObject>
#include <QtCore/QReadWriteLock>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QVector>

#include <functional>

class CustomerGraphicsObject;
class GAccidentZone;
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
class OneOper;
class QGraphicsItem;
class QGraphicsScene;

// The network scene: the registries and lists of every network item, the
// connector map, the lane-connector lookups and the undo stacks. It owns a Qt
// scene only while a view shows it (scene() is null otherwise); the registries
// work either way. Items never file themselves: their creator calls
// addItemToList and addItemToScene.
class VELK_NET_EXPORT GraphicsScene : public QObject
{
    Q_OBJECT
public:
    explicit GraphicsScene(QObject* parent = nullptr);
    ~GraphicsScene() override;

    // The Qt scene (null without a view).
    QGraphicsScene* scene() const { return mpScene; }
    // Gives the scene a Qt scene (made on first use) and shows it in `view`.
    void attachView(GraphicsView* view);

    QRectF sceneRect() const;
    void update(const QRectF& rect);
    QList<QGraphicsItem*> selectedItems() const;
    void clearSelection();

    void addItemToScene(QGraphicsItem* item);
    // Takes the item out of the Qt scene when it is in it; otherwise nothing.
    void removeItem(QGraphicsItem* item);
    // The same under the scene's item lock for writing.
    void doSafeRemoveItem(QGraphicsItem* item);

    // Files a new item in the registry of its kind (a connector also enters
    // the connector map through its registry).
    void addItemToList(GLink* link);
    void addItemToList(GLane* lane);
    void addItemToList(GConnector* connector);
    void addItemToList(GLaneConnector* laneConnector);
    void addItemToList(GDecisionPoint* decisionPoint);
    void addItemToList(GRouting* routing);
    void addItemToList(GDeparturePoint* departurePoint);
    void addItemToList(GSignalLamp* lamp);
    void addItemToList(GVehicleDetector* detector);
    void addItemToList(GGuideArrow* arrow);

    GLink* findGLinkByLinkID(long id, bool bFullSearch = false);
    GConnector* findGConnectorByConnID(long id);
    // The first bus station whose record has the id; null when none.
    GBusStation* findGBusStationByID(long id) const;
    GConnector* findGConnectorByTwoGLink(GLink* pFrom, GLink* pTo) const;
    // Lane connectors starting on the lane and ending on a lane of the link.
    QList<GLaneConnector*> findGLaneConnectorByFromGLaneAndToGLink(GLane* pLane, GLink* pLink);
    // The link under a scene point: the topmost link of the Qt scene there, or
    // without a Qt scene the highest link of the registry whose outline holds
    // the point; null when none.
    GLink* identifyGLink(const QPointF& scenePoint) const;

    // The lane-connector lookups: files a lane connector under the lane it
    // starts from and the lane it ends in; the queries answer, newest first,
    // every lane connector filed under a lane id.
    void addLaneConnectorLookup(GLaneConnector* laneConnector, int fromLaneId, int toLaneId);
    void clearLaneConnectorLookups();
    QList<GLaneConnector*> laneConnectorsFromLane(int laneId) const;
    QList<GLaneConnector*> laneConnectorsToLane(int laneId) const;
    // The same for a lane item, as interfaces (lane connectors ending in /
    // starting from the lane), and the one among them with a record id.
    QList<ILaneConnector*> laneConnectorsEndingIn(GLane* lane) const;
    QList<ILaneConnector*> laneConnectorsStartingFrom(GLane* lane) const;
    ILaneObject* laneObjectEndingIn(GLane* lane, long laneConnectorId) const;
    ILaneObject* laneObjectStartingFrom(GLane* lane, long laneConnectorId) const;

    // Removed lanes, kept for undo (not owned here; the scene deletes them when
    // it releases its items).
    void addRemovedLane(GLane* lane);
    GLane* removedLane(long laneId) const;

    // Signal lamps placed on a lane or lane connector (none until the lamp
    // items exist).
    QList<GSignalLamp*> lGSignalLampOnLaneObject(ILaneObject* laneObject) const;
    // Re-locates the signal lamps standing on the lane at their positions.
    void relocateSignalLampsOn(GLane* lane);

    // Re-binds the items of a kind standing on lanes (of pLink; of every link
    // when null) to the current lane items: the item's lane is looked up by
    // its id (among the lanes in use, then the removed ones) and the item
    // moves to the lane with its recorded lane number (lamps and guide arrows:
    // that lane's own number) among that lane's link's lanes; a record that
    // names its lane by id takes the new id. An item left without such a lane
    // is taken out, kept in the removed list of its kind for undo and not
    // recorded. Kinds: signal lamps, data collectors, queue counters,
    // reduced-speed areas, bus stations and guide arrows; any other type does
    // nothing (vehicle detectors and travel detectors hold no lane: they find
    // theirs from their record's road each time).
    void removeAndAdjustItemByGLane(int type, GLink* pLink);
    // The same for the items of the kind on lane connectors of the listed
    // connectors (lamps, data collectors, queue counters, travel detectors,
    // reduced-speed areas): each moves to the first lane connector of its
    // connector joining lanes of the same numbers (those of its lane
    // connector, or those its record names when its own re-placing has let
    // the lane connector go); one without such a lane connector is taken out
    // as above (a travel detector with both its items).
    void removeAndAdjustItemByGLaneConnector(int type, const QVector<long>& lConnectorId);

    // Soft removal of one item, kept alive for undo: out of the Qt scene,
    // unselected, moved from the list of its kind to its removed list, and
    // recorded as removed (type and id) in `oper`; without `oper`, when
    // bRecord is set, in a new record named after the kind that joins the
    // undo stack; with neither, nothing is recorded.
    void removeGSignalLamp(GSignalLamp* lamp, OneOper* oper, bool bRecord);
    void removeGVehicleDetector(GVehicleDetector* detector, OneOper* oper, bool bRecord);
    void removeGGuideArrow(GGuideArrow* arrow, OneOper* oper, bool bRecord);
    void removeGDeparturePoint(GDeparturePoint* departurePoint, OneOper* oper, bool bRecord);
    void removeGCollector(GVehicleDrivInfoCollector* collector, OneOper* oper, bool bRecord);
    void removeGQueueCounter(GVehicleQueueCounter* counter, OneOper* oper, bool bRecord);
    // Both items of the detector (all items with its id) go; one entry for the id.
    void removeGTravelDetector(GVehicleTravelDetector* detector, OneOper* oper, bool bRecord);
    // Also leaves its link or connector item.
    void removeGReduceSpeedArea(GReduceSpeedArea* area, OneOper* oper, bool bRecord);
    void removeGBusStation(GBusStation* station, OneOper* oper, bool bRecord);
    // Detaches the routing from its decision point (its flow ratios are kept
    // aside in their intervals) and unhighlights it; it stays in the Qt scene.
    // The entry has type GRouting::kUndoType and the routing's id.
    void removeGRouting(GRouting* routing, OneOper* oper, bool bRecord);
    // Undo: brings the removed routing with the id back into the registry, its
    // decision point's routings (and record) and its flow ratios; null when
    // no removed routing has the id.
    GRouting* restoreGRouting(long id);

    // Soft-removes a customer item: out of the Qt scene and the customer list,
    // kept in mlRemovedCustomerItem for undo, and recorded as removed in `oper`
    // (or, when none is given and bRecord is set, in a new record named after
    // the zone kind; other kinds have no such name and are not recorded).
    void removeCustomerItem(CustomerGraphicsObject* item, OneOper* oper, bool bRecord);
    // Items on lane connectors of the link's connectors and of pConnector
    // (either may be null) that a rebuild replaced: moved to the lane
    // connector now joining the same lane numbers and re-placed there, else
    // taken out.
    void removeItemsByGLaneConnector(GLink* pLink, GConnector* pConnector);

    // Undo: records are appended newest last; the scene owns them.
    void appendOper(OneOper* oper);
    // Deletes every undo record and its modified items and backups.
    void releaseOperInfo();
    // A new or cleared network: releases the undo records and restarts their numbering.
    void init();
    // Empties the connector map and deletes the scene's items, the removed
    // ones included, each once.
    void releaseItems();

    // ---- Road-event zones: customer items, finders, removal (GraphicsScene_zones.cpp) ----
    // Appends the item to the customer items unless listed and adds it to the Qt scene.
    void addCustomerItem(CustomerGraphicsObject* item);
    // For an item that its owner deletes: out of the customer, future and
    // removed lists and out of the Qt scene; nothing is recorded.
    void forgetCustomerItem(CustomerGraphicsObject* item);
    // By record id: shown zones first, then those waiting for their start time.
    GAccidentZone* findGAccidentZoneById(long id);
    GRoadWorkZone* findGRoadWorkZoneById(long id);
    // Shown items only.
    GLimitedZone* findGLimitedZoneById(long id);
    GReconstruction* findGReconstructionById(long id);
    // The first shown customer item of the type whose identification() is id.
    CustomerGraphicsObject* findItemByTypeAndId(int type, long id);
    // The lane in use with the id (the registry, then every link's lanes); null when none.
    GLane* findGLaneByLaneID(long id);
    void removeGAccidentZone(GAccidentZone* zone, OneOper* oper, bool bRecord);
    void removeGRoadWorkZone(GRoadWorkZone* zone, OneOper* oper, bool bRecord);
    void removeGLimitedZone(GLimitedZone* zone);
    // Reverts the diversion (and takes its limited zone out), then removes it.
    void removeGReconstruction(GReconstruction* reconstruction, OneOper* oper, bool bRecord);
    // After a run: every reconstruction closed or reverted during it is
    // reverted, gets its zones back and borrows again.
    void restoreReconstruction();
    // After a run: road work zones that the programming interface made during
    // it with a positive start time leave the scene.
    void releaseItemInSimu();
    // ---- end of road-event zones ----

    // Registries (walk them on copies).
    ListHash<GLink*> mlGLink;
    ListHash<GLane*> mlGLane;
    ListHash<GConnector*> mlGConnector;
    ListHash<GLaneConnector*> mlGLaneConnector;
    ListHash<GDecisionPoint*> mlGDecisionPoint;
    ListHash<GRouting*> mlGRouting;

    // Written only by the connector-map functions.
    LinkPairConnectorMap mhLinkPairConnector;

    QList<GLaneConnector*> mlRemovedGLaneConnector;
    // Lane connectors a later rebuild took out again while an older item of
    // the same id is kept for undo: nothing restores them, the scene frees them.
    QList<GLaneConnector*> mlRetiredGLaneConnector;
    QList<GConnectorArea*> mlGConnectorArea;
    QList<GConnectorArea*> mlRemovedGConnectorArea;
    QList<GDeparturePoint*> mlGDeparturePoint;
    QList<GDeparturePoint*> mlRemovedGDeparturePoint;   // kept for undo
    QList<GSignalLamp*> mlGSignalLamp;
    QList<GSignalLamp*> mlRemovedGSignalLamp;           // kept for undo
    QList<GVehicleDetector*> mlGVehicleDetector;
    QList<GVehicleDetector*> mlRemovedGVehicleDetector; // kept for undo
    QList<GVehicleDrivInfoCollector*> mlGVehicleDrivInfoCollector;
    QList<GVehicleDrivInfoCollector*> mlRemovedGVehicleDrivInfoCollector;   // kept for undo
    QList<GVehicleQueueCounter*> mlGVehicleQueueCounter;
    QList<GVehicleQueueCounter*> mlRemovedGVehicleQueueCounter;             // kept for undo
    QList<GVehicleTravelDetector*> mlGVehicleTravelDetector;
    QList<GVehicleTravelDetector*> mlRemovedGVehicleTravelDetector;         // kept for undo
    QList<GReduceSpeedArea*> mlGReduceSpeedArea;
    QList<GReduceSpeedArea*> mlRemovedGReduceSpeedArea;                     // kept for undo
    QList<GBusStation*> mlGBusStation;
    QList<GBusStation*> mlRemovedGBusStation;                               // kept for undo
    QList<GBusLine*> mlGBusLine;
    QList<GGuideArrow*> mlGGuideArrow;
    QList<GGuideArrow*> mlRemovedGGuideArrow;
    QList<CustomerGraphicsObject*> mlCustomerItem;
    QList<CustomerGraphicsObject*> mlFutureCustomerItem;
    QList<CustomerGraphicsObject*> mlRemovedCustomerItem;   // kept for undo
    QList<GRouting*> mlRemovedGRouting;                     // kept for undo

    QList<OneOper*> mlOneOper;           // undo stack, newest last
    QList<OneOper*> mlUndoneOper;        // records undone

    double mMinZValue = 0.0;             // lowest z value of the loaded items

private:
    // Items of the kind standing on a replaced lane connector of a connector
    // that `onConnector` accepts: moved to the lane connector now joining the
    // same lane numbers (and re-placed when `replace`), else taken out.
    void rebindOnLaneConnectors(int type, const std::function<bool(GConnector*)>& onConnector, bool replace);

    // Deletes the bus lines, bus stations, reduced-speed areas and detectors
    // (data collectors, queue counters, travel detectors and their shared
    // records), the removed ones included.
    void releaseLeafItems();

    QGraphicsScene* mpScene = nullptr;
    mutable QReadWriteLock mItemLock;

    mutable QReadWriteLock mRemovedLaneLock;
    QHash<long, GLane*> mhRemovedGLane;

    mutable QReadWriteLock mToLaneLookupLock;
    QMultiHash<int, GLaneConnector*> mhLaneConnectorByToLane;
    mutable QReadWriteLock mFromLaneLookupLock;
    QMultiHash<int, GLaneConnector*> mhLaneConnectorByFromLane;
};

// The network's scene, null while none exists.
VELK_NET_EXPORT extern GraphicsScene* gpScene;
