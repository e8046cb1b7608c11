#include "VELK_SIMU/supervisor/VehicleSupervisor.h"

#include "VELK_NET/common/MemPool.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/VehiPassingSection.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VelkInterfaces/views/ISection.h"

VehicleSupervisor::VehicleSupervisor(QObject* parent)
    : QObject(parent)
{
}

VehicleSupervisor::~VehicleSupervisor() = default;

void VehicleSupervisor::init()
{
    mhLaneChanged.clear();
    mhLaneConnectorChanged.clear();
    mhLaneGVehicle.clear();
    mhVirtualLaneGVehicle.clear();
    mhLaneConnectorGVehicle.clear();
    mhVirtualLCGVehicle.clear();
    mhAreaGVehicle.clear();
    {
        QWriteLocker lock(&mIdLock);
        mhGVehicleById.clear();
    }
    mTables.build();

    // Every lane and lane connector that exists at run start gets its list and
    // its changed mark now; the per-step passes never insert.
    for (LinkEntry* link : mTables.mvLink) {
        QMap<GLane*, QList<GVehicle*>>& lanes = mhLaneGVehicle[link->id];
        for (LaneEntry* lane : link->lanes) {
            if (!lane)
                continue;
            lanes[lane->lane] = QList<GVehicle*>();
            mhLaneChanged[lane->lane] = false;
            if (lane->virtualLaneCount > 0) {
                QMap<VirtualLane*, QList<GVehicle*>>& virtualLanes = mhVirtualLaneGVehicle[lane->lane];
                for (VirtualLane* virtualLane : lane->lane->mlVirtualLane)
                    virtualLanes[virtualLane] = QList<GVehicle*>();
            }
        }
    }
    for (ConnectorEntry* connector : mTables.mvConnector) {
        QMap<GLaneConnector*, QList<GVehicle*>>& lcs = mhLaneConnectorGVehicle[connector->connector];
        for (LaneConnectorEntry* lc : connector->laneConnectors) {
            lcs[lc->laneConnector] = QList<GVehicle*>();
            mhLaneConnectorChanged[lc->laneConnector] = false;
            if (!lc->laneConnector->mlVirtualLaneConnector.isEmpty()) {
                QMap<VirtualLaneConnector*, QList<GVehicle*>>& virtualLcs = mhVirtualLCGVehicle[lc->laneConnector];
                for (VirtualLaneConnector* virtualLc : lc->laneConnector->mlVirtualLaneConnector)
                    virtualLcs[virtualLc] = QList<GVehicle*>();
            }
        }
    }
    // The tables point at the lists, marks and nearest entries themselves;
    // nothing inserts into these containers again during the run, so the
    // addresses stay valid. A nearest entry made here reads {null, 0} like a
    // missing one until the first index pass fills it.
    for (LinkEntry* link : mTables.mvLink) {
        QMap<GLane*, QList<GVehicle*>>& lanes = mhLaneGVehicle[link->id];
        for (LaneEntry* lane : link->lanes) {
            if (!lane)
                continue;
            lane->vehicles = &lanes[lane->lane];
            lane->changed = &*mhLaneChanged.constFind(lane->lane);
            lane->nearest = &mhLaneNearestToStart[lane->id];
        }
    }
    for (ConnectorEntry* connector : mTables.mvConnector) {
        QMap<GLaneConnector*, QList<GVehicle*>>& lcs = mhLaneConnectorGVehicle[connector->connector];
        for (LaneConnectorEntry* lc : connector->laneConnectors) {
            lc->vehicles = &lcs[lc->laneConnector];
            lc->changed = &*mhLaneConnectorChanged.constFind(lc->laneConnector);
            lc->nearest = &mhLCNearestToStart[lc->laneConnector];
        }
    }
    // Area lists exist only where vehicles can be: connectors with lane connectors.
    if (!mhLaneConnectorGVehicle.isEmpty()) {
        for (ConnectorEntry* connector : mTables.mvConnector)
            connector->areaVehicles = &mhAreaGVehicle[connector->areaId];
    }
    buildIndexParts();

    mmMergingLC.clear();
    mmDivergingLC.clear();
    for (LinkEntry* link : mTables.mvLink) {
        for (LaneEntry* lane : link->lanes) {
            if (!lane)
                continue;
            if (!lane->merging.isEmpty())
                mmMergingLC.insert(lane->id, lane->merging);
            if (!lane->diverging.isEmpty())
                mmDivergingLC.insert(lane->id, lane->diverging);
        }
    }
}

void VehicleSupervisor::markLaneChanged(GLane* lane) const
{
    if (!lane)
        return;
    const auto it = mhLaneChanged.constFind(lane);
    if (it != mhLaneChanged.constEnd())
        it->set(true);
}

void VehicleSupervisor::markLaneConnectorChanged(GLaneConnector* lc) const
{
    if (!lc)
        return;
    const auto it = mhLaneConnectorChanged.constFind(lc);
    if (it != mhLaneConnectorChanged.constEnd())
        it->set(true);
}

void VehicleSupervisor::appendGVehicleToQueue(MemCache::MemNode<GVehicle>* node)
{
    if (!node)
        return;
    {
        QWriteLocker lock(&mGVehicleQueue.mLock);
        node->mpNext = nullptr;
        if (!mGVehicleQueue.mpHead) {
            node->mpPrev = nullptr;
            mGVehicleQueue.mpHead = node;
            mGVehicleQueue.mnCount = 1;
        } else {
            node->mpPrev = mGVehicleQueue.mpTail;
            mGVehicleQueue.mpTail->mpNext = node;
            ++mGVehicleQueue.mnCount;
        }
        mGVehicleQueue.mpTail = node;
        ++mQueueChanges;
    }
    QWriteLocker lock(&mIdLock);
    mhGVehicleById.insert(node->data.id(), &node->data);
}

long VehicleSupervisor::markCurrentRoad(GVehicle* vehicle)
{
    VehicleDriving* driver = vehicle->driver();
    const RoadAndSegmIndex position = driver->roadAndSegm();
    if (position.mpRoad && position.mpRoad->gtype() == GConnector::kType) {
        markLaneConnectorChanged(position.mpLaneConnector);
        return driver->mCurrLinkId + kConnectorKeyOffset;
    }
    markLaneChanged(position.mpLane);
    return driver->mCurrLinkId;
}

void VehicleSupervisor::put(GVehicle* vehicle, ISection* section, bool)
{
    if (!vehicle || !vehicle->driver())
        return;
    VehicleDriving* driver = vehicle->driver();
    if (!driver->roadAndSegm().mpRoad || driver->mCurrLinkId == 0)
        return;
    vehicle->mnIndexInLane = -1;
    const long key = markCurrentRoad(vehicle);
    vehicle->mnIndexInLane = 0;
    {
        QWriteLocker lock(&mRoadVehicleLock);
        mhRoadGVehicle.insert(key, vehicle);
    }

    // Passed roads: close the open record when the vehicle comes from another road.
    if (!driver->mlPassingSection.isEmpty() && section
        && driver->mlPassingSection.last()->mpRoad != section) {
        QList<SpeedAndPosition> newest = driver->recentSpeedAndPos(1);
        if (!newest.isEmpty()) {
            VehiPassingSection* last = driver->mlPassingSection.last();
            last->miLeaveTime = static_cast<qint32>(newest.first().mrSimuTime);
            last->mrDistInRoadOnLeave = newest.first().mrDistInRoad;
        }
    }
    auto* record = new VehiPassingSection;
    record->miVehicleId = vehicle->mpVehicle ? vehicle->mpVehicle->miId : 0;
    record->mpRoad = section;
    record->mrDrivDistanceOnEntry = driver->mVehiDrivDistance;
    record->miEntryTime = static_cast<qint32>(gSimuConfig.simuTimeIntervalWithAcceMutiples());
    record->mrDistInRoadOnEntry = driver->mCurrDistanceInRoad;
    driver->mlPassingSection.append(record);
}

void VehicleSupervisor::remove(GVehicle* vehicle, bool leaving)
{
    if (!vehicle)
        return;
    vehicle->mnIndexInLane = -1;
    VehicleDriving* driver = vehicle->driver();
    if (!driver || !driver->roadAndSegm().mpRoad)
        return;
    const double now = gSimuConfig.simuTimeIntervalWithAcceMutiples();
    vehicle->mnIndexInLane = 0;
    const long key = markCurrentRoad(vehicle);
    {
        QWriteLocker lock(&mRoadVehicleLock);
        mhRoadGVehicle.remove(key, vehicle);
    }
    if (leaving)
        driver->mLeaveNetTime = static_cast<qint64>(now);
    if (!driver->mlPassingSection.isEmpty()) {
        VehiPassingSection* last = driver->mlPassingSection.last();
        last->miLeaveTime = static_cast<qint32>(now);
        last->mrDistInRoadOnLeave = driver->mCurrDistanceInRoad;
    }
}

void VehicleSupervisor::removeAll()
{
    mhLaneGVehicle.clear();
    mhVirtualLaneGVehicle.clear();
    mhLaneConnectorGVehicle.clear();
    mhVirtualLCGVehicle.clear();
    mhAreaGVehicle.clear();
    // The tables' list pointers went with the lists.
    mTables.clear();
    mIndexParts.clear();
    mAreaListsInOrder.clear();
    QWriteLocker lock(&mRoadVehicleLock);
    mhRoadGVehicle.clear();
}

void VehicleSupervisor::removeAllStopedVehiclesInHash()
{
    QWriteLocker lock(&mIdLock);
    for (auto it = mhGVehicleById.begin(); it != mhGVehicleById.end();) {
        if (it.value() && it.value()->isLeftNet())
            it = mhGVehicleById.erase(it);
        else
            ++it;
    }
}

IVehicle* VehicleSupervisor::findVehicleById(long id)
{
    QReadLocker lock(&mIdLock);
    if (mhGVehicleById.isEmpty())
        return nullptr;
    GVehicle* vehicle = mhGVehicleById.value(id, nullptr);
    return vehicle ? static_cast<IVehicle*>(vehicle) : nullptr;
}

IVehicle* VehicleSupervisor::findVehicleByName(QString name)
{
    // The whole walk holds the queue's read lock: nodes may be unlinked meanwhile.
    QReadLocker lock(&mGVehicleQueue.mLock);
    const double limit = EngineUnits::m(20.0);
    for (MemCache::MemNode<GVehicle>* node = mGVehicleQueue.mpHead; node; node = node->mpNext) {
        GVehicle* vehicle = &node->data;
        VehicleDriving* driver = vehicle->driver();
        bool candidate = vehicle->isStarted();
        if (!candidate && driver)
            candidate = driver->roadAndSegm().mpRoad && driver->mVehiDrivDistance <= limit;
        if (candidate && vehicle->name() == name)
            return vehicle;
    }
    return nullptr;
}

QList<GVehicle*> VehicleSupervisor::queuedVehicles()
{
    QReadLocker lock(&mGVehicleQueue.mLock);
    QList<GVehicle*> vehicles;
    vehicles.reserve(mGVehicleQueue.mnCount);
    for (MemCache::MemNode<GVehicle>* node = mGVehicleQueue.mpHead; node; node = node->mpNext)
        vehicles.append(&node->data);
    return vehicles;
}

const QVector<GVehicle*>& VehicleSupervisor::queuedVehiclesKept()
{
    QReadLocker lock(&mGVehicleQueue.mLock);
    if (mQueueChangesKept != mQueueChanges) {
        mvQueuedKept.clear();
        mvQueuedKept.reserve(mGVehicleQueue.mnCount);
        for (MemCache::MemNode<GVehicle>* node = mGVehicleQueue.mpHead; node; node = node->mpNext)
            mvQueuedKept.append(&node->data);
        mQueueChangesKept = mQueueChanges;
    }
    return mvQueuedKept;
}

bool VehicleSupervisor::releaseNode(MemCache::MemNode<GVehicle>* node)
{
    if (!node)
        return false;
    // Lock order: the queue's lock, then the pool's.
    QWriteLocker lock(&mGVehicleQueue.mLock);
    const bool inList = node->mpPrev || node->mpNext || mGVehicleQueue.mpHead == node;
    if (!inList)
        return false;
    if (node->mpPrev)
        node->mpPrev->mpNext = node->mpNext;
    else
        mGVehicleQueue.mpHead = node->mpNext;
    if (node->mpNext)
        node->mpNext->mpPrev = node->mpPrev;
    else
        mGVehicleQueue.mpTail = node->mpPrev;
    node->mpPrev = nullptr;
    node->mpNext = nullptr;
    --mGVehicleQueue.mnCount;
    ++mGVehicleQueue.mnReleased;
    ++mQueueChanges;
    gGVehicleMemPool.give(node);
    return true;
}

void VehicleSupervisor::releaseQueue()
{
    {
        QWriteLocker lock(&mGVehicleQueue.mLock);
        while (MemCache::MemNode<GVehicle>* node = mGVehicleQueue.mpHead) {
            mGVehicleQueue.mpHead = node->mpNext;
            node->mpPrev = nullptr;
            node->mpNext = nullptr;
            --mGVehicleQueue.mnCount;
            gGVehicleMemPool.give(node);
        }
        mGVehicleQueue.mpTail = nullptr;
        mGVehicleQueue.mnCount = 0;
        mGVehicleQueue.mnReleased = 0;
        ++mQueueChanges;
    }
    QWriteLocker lock(&mIdLock);
    mhGVehicleById.clear();
}
