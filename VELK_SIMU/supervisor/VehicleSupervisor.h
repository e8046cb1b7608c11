#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include "VELK_SIMU/supervisor/ChangedFlag.h"
#include "VELK_SIMU/supervisor/GVehicleQueue.h"
#include "VELK_SIMU/supervisor/NearestGVehicle.h"
#include "VELK_SIMU/supervisor/RunRoadTables.h"
#include "VelkInterfaces/engine/IVehicleSupervisor.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMultiHash>
#include <QtCore/QObject>
#include <QtCore/QReadWriteLock>
#include <QtCore/QVector>

class GConnector;
class GLane;
class GLaneConnector;
class GVehicle;
class ILaneObject;
class ISection;
class IVehicle;
class QGraphicsItem;
class VirtualLane;
class VirtualLaneConnector;

// The engine's registry of the vehicles of one run and the home of every index
// that answers which vehicles are where: the queue of pooled vehicle nodes,
// vehicles by road (kept by put and remove), the ordered per-lane and
// per-lane-connector lists (rebuilt once per step by the manager) and the
// run's road tables. Its signals carry vehicle items to the scene, queued, so
// that workers never touch the scene. One instance, gVehicleSupervisor.
//
// Threads: the per-lane tables are rebuilt by the manager while every worker
// waits and are only read during a step; put and remove write the road table
// under mRoadVehicleLock; the "changed" marks are atomic; the queue is linked
// and unlinked under its own lock; the id table under mIdLock.
class VELK_SIMU_EXPORT VehicleSupervisor : public QObject, public IVehicleSupervisor
{
    Q_OBJECT
public:
    // Road key of a vehicle on a lane connector: the connector id plus this.
    static constexpr long kConnectorKeyOffset = 10000000;

    explicit VehicleSupervisor(QObject* parent = nullptr);
    ~VehicleSupervisor() override;

    // --- registry, queue and hand-over --------------------------------------
    void init();
    void appendGVehicleToQueue(MemCache::MemNode<GVehicle>* node);
    void put(GVehicle* vehicle, ISection* section, bool flag);
    void remove(GVehicle* vehicle, bool leaving = false);
    void removeAll();
    void removeAllStopedVehiclesInHash();
    IVehicle* findVehicleById(long id);
    IVehicle* findVehicleByName(QString name);
    QList<GVehicle*>* lGVehicleForDriving(int) { return nullptr; }
    // Unlinks the node from the queue and gives it back to the pool (queue
    // lock, then pool lock); false when the queue does not hold it.
    bool releaseNode(MemCache::MemNode<GVehicle>* node);
    // Gives every node of the queue back to the pool and empties the id table.
    void releaseQueue();
    // The nodes of the queue, oldest first (head read under the lock).
    QList<GVehicle*> queuedVehicles();
    // The same for the manager's per-step passes (manager thread only): a
    // list kept between calls and walked again only after the queue changed
    // (a vehicle joined or was given back), so a step without change does
    // not chase the nodes.
    const QVector<GVehicle*>& queuedVehiclesKept();

    // --- per-step index ------------------------------------------------------
    void calcGVehicleOnLane();
    void calcGVehicleOnLaneConnector();
    void calcGVehicleFirstOnLaneObject();
    // The first-vehicle flag of one queued vehicle (reads only its own
    // neighbour and its leader's road, writes only its own flag).
    void calcGVehicleFirstOnLaneObject(GVehicle* vehicle);
    // The same two passes in parts over disjoint links (lanes) and whole
    // connector areas, so the manager can run them in its pool while every
    // worker waits: all lane parts first, then all connector parts, each part
    // on one thread. The result is that of the whole passes. No parts (0) for
    // networks with virtual lanes or before init().
    int indexPartCount() const;
    void calcGVehicleOnLanePart(int part);
    void calcGVehicleOnLaneConnectorPart(int part);
    // The connector areas' vehicle lists (entries of mhAreaGVehicle) in the
    // order of each area's first connector in the run's tables; null for an
    // area without a list. Fixed from init() to the end of the run.
    const QVector<QList<GVehicle*>*>& areaListsInOrder() const { return mAreaListsInOrder; }

    // --- front and rear search ----------------------------------------------
    GVehicle* calcFrontGVehicleByRange(ILaneObject* laneObj, double dist, GVehicle* vehicle, double range,
                                       double& gap, bool ownLaneObj);
    GVehicle* calcRearGVehicleByRange(ILaneObject* laneObj, double dist, GVehicle* vehicle, double range,
                                      double& gap, bool ownLaneObj);
    GVehicle* distanceNearestToStartInLane(GLane* lane, double& dist);
    GVehicle* distanceNearestToStartInLaneConnector(GLaneConnector* lc, double& dist, bool intoToLane);
    double distanceTwoVehicle(GVehicle* a, GVehicle* b);
    double distanceTwoVehicle(IVehicle* a, IVehicle* b) override;
    GVehicle* parallelGVehicle(ILaneObject* laneObj, GVehicle* vehicle);
    // The nearest started vehicle on `other` before (or, with beyond, past) the
    // crossing point at `crossDist` along it; dist 1000 m and null when none.
    // (The scene's crossing-point record carries these two values.)
    GVehicle* vehicleInLaneConnectorToCross(GLaneConnector* other, double crossDist, double& dist, bool beyond);

    // --- neighbour lists ---------------------------------------------------------
    QList<GVehicle*>& lGVehicleInSameLane(GLane* lane);
    QList<GVehicle*>& lGVehicleInSameLane(GVehicle* vehicle);
    QList<GVehicle*>& lGVehileInSameGLC(GLaneConnector* lc);
    QList<GVehicle*> lGVehicleInLeftLane(QList<GVehicle*>& candidates, GVehicle* vehicle);
    QList<GVehicle*> lGVehicleInLeftLane(GVehicle* vehicle);
    QList<GVehicle*> lGVehicleInRightLane(QList<GVehicle*>& candidates, GVehicle* vehicle);
    QList<GVehicle*> lGVehicleInRightLane(GVehicle* vehicle);
    QList<GVehicle*> lGVehicleMergingSameLane(GVehicle* vehicle, double limit);
    QList<GVehicle*> lGVehicleMergingSameLane(QList<GVehicle*>& candidates, GVehicle* vehicle);
    bool lGVehicleOnGLCDivergingOverlap(GLaneConnector* lc, QList<GVehicle*>& out);
    bool lGVehicleOnGLCMergingOverlap(GLaneConnector* lc, QList<GVehicle*>& out);
    QList<GVehicle*> lGVehicleInLaneObjLocationRange(GLane* lane, GLaneConnector* lc, double from, double length,
                                                     bool backward);
    QList<GVehicle*> lGVehicleInSameArea(GVehicle* vehicle);
    QList<GVehicle*> lGVehicleOnRoad(long id, int type);
    // The same into `out`, whose storage is kept (a worker's per-link list,
    // refilled every step).
    void fillGVehicleOnRoad(long id, int type, QList<GVehicle*>& out);
    // Virtual lanes (supervisor/VehicleSupervisor_virtual.cpp): the stored
    // list, front first; a shared empty list when the lane or virtual lane has none.
    const QList<GVehicle*>& lGVehicleInSameVirtualLane(GLane* lane, VirtualLane* vl) const;
    QList<GVehicle*>& lGVehicleInSameVirtualGLC(GLaneConnector* lc, VirtualLaneConnector* vlc);
    // Leader and follower on the driver's own (or a side) virtual lane or
    // virtual lane connector; gap from the searching vehicle's distance.
    GVehicle* calcVirtualFrontGVehicleByRange(VirtualLane* vl, VirtualLaneConnector* vlc, double dist,
                                              GVehicle* vehicle, double range, double& gap, bool ownLaneObj);
    GVehicle* calcVirtualRearGVehicleByRange(VirtualLane* vl, VirtualLaneConnector* vlc, double dist,
                                             GVehicle* vehicle, double range, double& gap, bool ownLaneObj);
    // Vehicles of the diverging (merging) virtual lane connectors inside their
    // shared stretch with `vlc`, followed by those of `vlc`; false and `out`
    // unchanged when none.
    bool lGVehicleOnVirtualGLCDivergingOverlap(GLaneConnector* lc, VirtualLaneConnector* vlc, QList<GVehicle*>& out,
                                               bool withSiblings);
    bool lGVehicleOnVirtualGLCMergingOverlap(GLaneConnector* lc, VirtualLaneConnector* vlc, QList<GVehicle*>& out,
                                             bool withSiblings);
    QList<IVehicle*> vehisInLink(long linkId) override;
    QList<IVehicle*> vehisInLane(long laneId) override;
    QList<IVehicle*> vehisInConnector(long connectorId) override;
    QList<IVehicle*> vehisInLaneConnector(long connectorId, long fromLaneId, long toLaneId) override;

    // The run's road tables (built by init()).
    const RunRoadTables& tables() const { return mTables; }
    // Manager thread, workers parked: lane types set since the last step.
    void followLaneTypes() { mTables.followLaneTypes(); }
    // Marks a lane or lane connector for a rebuild at the next index pass
    // (an entry made by init(); never inserts).
    void markLaneChanged(GLane* lane) const;
    void markLaneConnectorChanged(GLaneConnector* lc) const;

    // --- members (read directly by other parts of the system) ----------------
    GVehicleQueue mGVehicleQueue;
    QHash<long, GVehicle*> mhGVehicleById;        // under mIdLock
    QHash<long, QMap<GLane*, QList<GVehicle*>>> mhLaneGVehicle;
    QHash<GLane*, QMap<VirtualLane*, QList<GVehicle*>>> mhVirtualLaneGVehicle;
    QHash<GConnector*, QMap<GLaneConnector*, QList<GVehicle*>>> mhLaneConnectorGVehicle;
    QHash<GLaneConnector*, QMap<VirtualLaneConnector*, QList<GVehicle*>>> mhVirtualLCGVehicle;
    QHash<GLane*, ChangedFlag> mhLaneChanged;
    QHash<GLaneConnector*, ChangedFlag> mhLaneConnectorChanged;
    QHash<long, NearestGVehicle> mhLaneNearestToStart;
    QHash<GLaneConnector*, NearestGVehicle> mhLCNearestToStart;
    QHash<long, QList<GVehicle*>> mhAreaGVehicle;
    QReadWriteLock mRoadVehicleLock{QReadWriteLock::NonRecursive};
    QMultiHash<long, GVehicle*> mhRoadGVehicle;
    QMap<long, QList<GLaneConnector*>> mmMergingLC;
    QMap<long, QList<GLaneConnector*>> mmDivergingLC;
    QReadWriteLock mIdLock{QReadWriteLock::NonRecursive};

signals:
    void forAddItemToScene(QGraphicsItem* item);
    void forRemoveItemFromScene(QGraphicsItem* item);

private:
    // Road key and changed mark of a vehicle's current road (put / remove step 3).
    long markCurrentRoad(GVehicle* vehicle);
    // The stored list of a lane object (null when none).
    QList<GVehicle*>* listOf(ILaneObject* laneObj) const;
    // Front and rear search parts, given the run entry of the lane object
    // (`lane` for a lane, else `lc` for a lane connector; both null for neither).
    GVehicle* frontDownstream(ILaneObject* laneObj, LaneEntry* lane, LaneConnectorEntry* lc, double dist,
                              GVehicle* vehicle, double range, double& gap, bool ownLaneObj);
    GVehicle* rearUpstream(LaneEntry* lane, LaneConnectorEntry* lc, double dist, double range, double& gap);
    // The lane connector a search from `lane` continues on: along the
    // vehicle's routing, else the lane's diverging ones; null when none.
    GLaneConnector* downstreamLaneConnector(LaneEntry* lane, GVehicle* vehicle) const;
    // The same as its run entry.
    LaneConnectorEntry* downstreamEntry(LaneEntry* lane, GVehicle* vehicle) const;

    // One lane or one connector of the index passes, sorted into its lists
    // with `scratch` as the spare list (swapped in when the list is rebuilt).
    void indexLane(LinkEntry* link, LaneEntry* lane, QList<GVehicle*>& scratch);
    void indexConnector(ConnectorEntry* connector, QList<GVehicle*>& scratch);
    // Splits the tables into the index parts (init()).
    void buildIndexParts();

    struct IndexPart
    {
        int firstLink = 0;                        // range of mTables.mvLink
        int endLink = 0;
        QVector<ConnectorEntry*> connectors;      // whole areas, registry order inside each
        QVector<QList<GVehicle*>*> areaLists;     // the areas' lists, emptied by the part
    };
    // Enough parts for eight pool threads to share out unequal links.
    static constexpr int kIndexParts = 32;

    RunRoadTables mTables;
    // Scratch of the index pass, kept between steps so rebuilds do not allocate.
    QList<GVehicle*> mScratch;
    QVector<IndexPart> mIndexParts;
    QVector<QList<GVehicle*>> mIndexScratch;      // one spare list per part
    QVector<QList<GVehicle*>*> mAreaListsInOrder;
    // Changes of mGVehicleQueue (under its write lock), and the kept list of
    // queuedVehiclesKept() with the change count it was taken at.
    quint64 mQueueChanges = 0;
    quint64 mQueueChangesKept = ~quint64(0);
    QVector<GVehicle*> mvQueuedKept;
};
