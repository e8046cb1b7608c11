// The per-step index: ordered vehicle lists of every lane and lane connector,
// nearest-to-start entries, connector-area lists, virtual-lane lists and the
// first-vehicle flags. Runs on the manager thread while every worker waits.
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"

#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_NET/common/MemPool.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/VirtualLaneConnector.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"

#include <QtCore/QDebug>

#include <algorithm>

namespace VehicleSupervisorIndex {

// Front first: the larger distance in road first; equal distances by vehicle
// id, so the order never depends on pointers or hashing.
void sortFrontFirst(QList<GVehicle*>& list)
{
    std::sort(list.begin(), list.end(), [](GVehicle* a, GVehicle* b) {
        const double da = a->driver()->mCurrDistanceInRoad;
        const double db = b->driver()->mCurrDistanceInRoad;
        if (da != db)
            return da > db;
        return a->id() < b->id();
    });
}

// Empties a list without giving its storage back, when nobody shares it.
void clearKeepingStorage(QList<GVehicle*>& list)
{
    list.erase(list.begin(), list.end());
}

NearestGVehicle nearestOf(const QList<GVehicle*>& list)
{
    NearestGVehicle nearest;
    if (list.isEmpty()) {
        nearest.mDist = EngineUnits::m(1000.0);
    } else {
        nearest.mpGVehicle = list.last();
        nearest.mDist = list.last()->driver()->mCurrDistanceInRoad;
    }
    return nearest;
}

bool isNonMotor(GVehicle* vehicle)
{
    return gNonMotorVehiTypeCodes.contains(static_cast<int>(vehicle->vehicleTypeCode()));
}

bool sameLaneConnector(GLaneConnector* a, GLaneConnector* b)
{
    if (!a || !b)
        return false;
    if (a == b)
        return true;
    const LaneConnector* ra = a->mpLaneConnector;
    const LaneConnector* rb = b->mpLaneConnector;
    if (!ra || !rb || !ra->mpFromLane || !rb->mpFromLane || !ra->mpToLane || !rb->mpToLane)
        return false;
    return ra->mpFromLane->laneID == rb->mpFromLane->laneID && ra->mpToLane->laneID == rb->mpToLane->laneID;
}

} // namespace VehicleSupervisorIndex

void VehicleSupervisor::calcGVehicleOnLane()
{
    using namespace VehicleSupervisorIndex;
    const double metre = EngineUnits::m(1.0);
    for (LinkEntry* link : mTables.mvLink) {
        for (LaneEntry* lane : link->lanes) {
            if (!lane || !lane->vehicles)
                continue;
            QList<GVehicle*>& list = *lane->vehicles;
            if (lane->changed && lane->changed->get()) {
                lane->changed->set(false);
                clearKeepingStorage(mScratch);
                // Candidates: this link's entries of the road table (read
                // without the lock: the workers are idle during the pass).
                for (auto it = mhRoadGVehicle.constFind(link->id);
                     it != mhRoadGVehicle.constEnd() && it.key() == link->id; ++it) {
                    GVehicle* vehicle = it.value();
                    VehicleDriving* driver = vehicle ? vehicle->driver() : nullptr;
                    if (!driver || !vehicle->isStarted() || !driver->roadAndSegm().mpRoad)
                        continue;
                    const int number = driver->mLaneNumber;
                    if (number == lane->number) {
                        mScratch.append(vehicle);
                        continue;
                    }
                    // A lane changer already across stays listed on the lane it
                    // came from while its body still reaches into it.
                    if (!driver->mbLaneSwitched)
                        continue;
                    const int tracing = driver->mTracingType;
                    const int cameFrom = tracing == VehicleDriving::kToLeft    ? number - 1
                                         : tracing == VehicleDriving::kToRight ? number + 1
                                                                                : -1;
                    if (cameFrom != lane->number)
                        continue;
                    const LaneEntry* current = link->lanes.value(number, nullptr);
                    const double currentWidth = current ? current->width : lane->width;
                    const double reach = ((lane->width - 2.5 * metre) * 0.8 + currentWidth) * 0.5;
                    if (driver->mLateralExtentSwitched > reach
                        && driver->mIndexOfSegmInTrace < 0.75 * driver->mTracePointCount)
                        mScratch.append(vehicle);
                }
                sortFrontFirst(mScratch);
                int counter = 0;
                for (GVehicle* vehicle : qAsConst(mScratch)) {
                    if (vehicle->driver()->mLaneNumber == lane->number)
                        vehicle->mnIndexInLane = counter;
                    ++counter;
                }
                std::swap(list, mScratch);
            }
            mhLaneNearestToStart[lane->id] = nearestOf(list);

            if (!mTables.mbVirtualLanes || lane->virtualLaneCount <= 0)
                continue;
            QMap<VirtualLane*, QList<GVehicle*>> virtualLists;
            const QList<VirtualLane*>& virtualLanes = lane->lane->mlVirtualLane;
            for (VirtualLane* virtualLane : virtualLanes)
                virtualLists[virtualLane] = QList<GVehicle*>();
            const int count = virtualLanes.size();
            for (GVehicle* vehicle : list) {
                VehicleDriving* driver = vehicle->driver();
                const int v = driver->mVirtualLaneNumber;
                const int tracing = driver->mTracingType;
                if (v < 0) {
                    if (tracing == VehicleDriving::kToLeft || tracing == VehicleDriving::kToRight) {
                        for (VirtualLane* virtualLane : virtualLanes)
                            virtualLists[virtualLane].append(vehicle);
                    } else {
                        qDebug().noquote() << QStringLiteral("Link:%0, Lane: %1, Vehi: %2, isNoMotor: %3, have "
                                                             "virtual lane but move in normal lane.")
                                                  .arg(link->id)
                                                  .arg(lane->id)
                                                  .arg(vehicle->id())
                                                  .arg(isNonMotor(vehicle) ? 1 : 0);
                    }
                    continue;
                }
                if (v < count) {
                    QList<GVehicle*>& own = virtualLists[virtualLanes.at(v)];
                    vehicle->mnIndexInVirtual = own.size();
                    own.append(vehicle);
                }
                // A motor vehicle occupies its virtual lane and both neighbours.
                if (!isNonMotor(vehicle)) {
                    if (v - 1 >= 0 && v - 1 < count)
                        virtualLists[virtualLanes.at(v - 1)].append(vehicle);
                    if (v + 1 < count)
                        virtualLists[virtualLanes.at(v + 1)].append(vehicle);
                }
            }
            mhVirtualLaneGVehicle[lane->lane] = virtualLists;
        }
    }
}

void VehicleSupervisor::calcGVehicleOnLaneConnector()
{
    using namespace VehicleSupervisorIndex;
    if (mhLaneConnectorGVehicle.isEmpty())
        return;
    // Emptied in place: the same areas fill again every step.
    for (auto it = mhAreaGVehicle.begin(); it != mhAreaGVehicle.end(); ++it)
        clearKeepingStorage(it.value());
    for (ConnectorEntry* connector : mTables.mvConnector) {
        const long key = connector->id + kConnectorKeyOffset;
        QList<GVehicle*>& area = mhAreaGVehicle[connector->areaId];
        for (LaneConnectorEntry* lc : connector->laneConnectors) {
            if (!lc->vehicles)
                continue;
            QList<GVehicle*>& list = *lc->vehicles;
            if (lc->changed && lc->changed->get()) {
                lc->changed->set(false);
                clearKeepingStorage(mScratch);
                for (auto it = mhRoadGVehicle.constFind(key); it != mhRoadGVehicle.constEnd() && it.key() == key;
                     ++it) {
                    GVehicle* vehicle = it.value();
                    VehicleDriving* driver = vehicle ? vehicle->driver() : nullptr;
                    if (!driver)
                        continue;
                    const RoadAndSegmIndex position = driver->roadAndSegm();
                    if (position.mpRoad && sameLaneConnector(position.mpLaneConnector, lc->laneConnector))
                        mScratch.append(vehicle);
                }
                sortFrontFirst(mScratch);
                for (int i = 0; i < mScratch.size(); ++i)
                    mScratch.at(i)->mnIndexInLane = i;
                std::swap(list, mScratch);
            }
            mhLCNearestToStart[lc->laneConnector] = nearestOf(list);
            area.append(list);

            const QList<VirtualLaneConnector*>& virtualLcs = lc->laneConnector->mlVirtualLaneConnector;
            if (!mTables.mbVirtualLanes || virtualLcs.isEmpty())
                continue;
            QMap<VirtualLaneConnector*, QList<GVehicle*>> virtualLists;
            for (VirtualLaneConnector* virtualLc : virtualLcs)
                virtualLists[virtualLc] = QList<GVehicle*>();
            for (GVehicle* vehicle : list) {
                VirtualLaneConnector* own = vehicle->driver()->roadAndSegm().mpVirtualLaneConnector;
                if (!own) {
                    qDebug().noquote() << QStringLiteral("Conn:%0, LC: %1, Vehi: %2, have virtual lc but move in "
                                                         "normal lc.")
                                              .arg(connector->id)
                                              .arg(lc->id)
                                              .arg(vehicle->id());
                    continue;
                }
                QList<GVehicle*>& ownList = virtualLists[own];
                vehicle->mnIndexInVirtual = ownList.size();
                ownList.append(vehicle);
                if (!isNonMotor(vehicle)) {
                    if (own->mpNeighbor1)
                        virtualLists[own->mpNeighbor1].append(vehicle);
                    if (own->mpNeighbor2)
                        virtualLists[own->mpNeighbor2].append(vehicle);
                }
            }
            mhVirtualLCGVehicle[lc->laneConnector] = virtualLists;
        }
    }
}

void VehicleSupervisor::calcGVehicleFirstOnLaneObject()
{
    QReadLocker lock(&mGVehicleQueue.mLock);
    for (MemCache::MemNode<GVehicle>* node = mGVehicleQueue.mpHead; node; node = node->mpNext) {
        GVehicle* vehicle = &node->data;
        VehicleDriving* driver = vehicle->driver();
        if (!driver || vehicle->id() <= 0 || !vehicle->isStarted())
            continue;
        GVehicle* front = nullptr;
        if (driver->mVirtualLaneNumber >= 0) {
            QReadLocker neighbours(&driver->mVirtualNeighborLock);
            front = driver->mVirtualNeighbor.mpVehicleFront;
        } else {
            QReadLocker neighbours(&driver->mNeighborLock);
            front = driver->mNeighbor.mpVehicleFront;
        }
        bool first = true;
        if (front && front->driver())
            first = front->driver()->roadAndSegm().mpRoad != driver->roadAndSegm().mpRoad;
        driver->mbFirstVehi = first;
    }
}
