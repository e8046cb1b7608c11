// The per-step index: ordered vehicle lists of every lane and lane connector,
// nearest-to-start entries, connector-area lists, virtual-lane lists and the
// first-vehicle flags. Runs on the manager thread (or its pool) while every
// worker waits: nothing writes a driver's position or neighbours then, so
// they are read without the drivers' locks (each lock taken is a write to a
// line another core wrote last, for every vehicle and step).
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
    for (LinkEntry* link : mTables.mvLink) {
        for (LaneEntry* lane : link->lanes)
            indexLane(link, lane, mScratch);
    }
}

void VehicleSupervisor::indexLane(LinkEntry* link, LaneEntry* lane, QList<GVehicle*>& scratch)
{
    using namespace VehicleSupervisorIndex;
    const double metre = EngineUnits::m(1.0);
    if (!lane || !lane->vehicles)
        return;
    QList<GVehicle*>& list = *lane->vehicles;
    if (lane->changed && lane->changed->get()) {
        lane->changed->set(false);
        clearKeepingStorage(scratch);
        // Candidates: this link's entries of the road table (read
        // without the lock: the workers are idle during the pass).
        for (auto it = mhRoadGVehicle.constFind(link->id);
             it != mhRoadGVehicle.constEnd() && it.key() == link->id; ++it) {
            GVehicle* vehicle = it.value();
            VehicleDriving* driver = vehicle ? vehicle->driver() : nullptr;
            if (!driver || !vehicle->isStarted() || !driver->mRoadAndSegm.mpRoad)
                continue;
            const int number = driver->mLaneNumber;
            if (number == lane->number) {
                scratch.append(vehicle);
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
                scratch.append(vehicle);
        }
        sortFrontFirst(scratch);
        int counter = 0;
        for (GVehicle* vehicle : qAsConst(scratch)) {
            if (vehicle->driver()->mLaneNumber == lane->number)
                vehicle->mnIndexInLane = counter;
            ++counter;
        }
        std::swap(list, scratch);
    }
    if (lane->nearest)
        *lane->nearest = nearestOf(list);
    else
        mhLaneNearestToStart[lane->id] = nearestOf(list);

    if (!mTables.mbVirtualLanes || lane->virtualLaneCount <= 0)
        return;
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

void VehicleSupervisor::calcGVehicleOnLaneConnector()
{
    if (mhLaneConnectorGVehicle.isEmpty())
        return;
    // Emptied in place: the same areas fill again every step.
    for (auto it = mhAreaGVehicle.begin(); it != mhAreaGVehicle.end(); ++it)
        VehicleSupervisorIndex::clearKeepingStorage(it.value());
    for (ConnectorEntry* connector : mTables.mvConnector)
        indexConnector(connector, mScratch);
}

void VehicleSupervisor::indexConnector(ConnectorEntry* connector, QList<GVehicle*>& scratch)
{
    using namespace VehicleSupervisorIndex;
    const long key = connector->id + kConnectorKeyOffset;
    QList<GVehicle*>& area =
        connector->areaVehicles ? *connector->areaVehicles : mhAreaGVehicle[connector->areaId];
    for (LaneConnectorEntry* lc : connector->laneConnectors) {
        if (!lc->vehicles)
            continue;
        QList<GVehicle*>& list = *lc->vehicles;
        if (lc->changed && lc->changed->get()) {
            lc->changed->set(false);
            clearKeepingStorage(scratch);
            for (auto it = mhRoadGVehicle.constFind(key); it != mhRoadGVehicle.constEnd() && it.key() == key;
                 ++it) {
                GVehicle* vehicle = it.value();
                VehicleDriving* driver = vehicle ? vehicle->driver() : nullptr;
                if (!driver)
                    continue;
                const RoadAndSegmIndex& position = driver->mRoadAndSegm;
                if (position.mpRoad && sameLaneConnector(position.mpLaneConnector, lc->laneConnector))
                    scratch.append(vehicle);
            }
            sortFrontFirst(scratch);
            for (int i = 0; i < scratch.size(); ++i)
                scratch.at(i)->mnIndexInLane = i;
            std::swap(list, scratch);
        }
        if (lc->nearest)
            *lc->nearest = nearestOf(list);
        else
            mhLCNearestToStart[lc->laneConnector] = nearestOf(list);
        area.append(list);

        const QList<VirtualLaneConnector*>& virtualLcs = lc->laneConnector->mlVirtualLaneConnector;
        if (!mTables.mbVirtualLanes || virtualLcs.isEmpty())
            continue;
        QMap<VirtualLaneConnector*, QList<GVehicle*>> virtualLists;
        for (VirtualLaneConnector* virtualLc : virtualLcs)
            virtualLists[virtualLc] = QList<GVehicle*>();
        for (GVehicle* vehicle : list) {
            VirtualLaneConnector* own = vehicle->driver()->mRoadAndSegm.mpVirtualLaneConnector;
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

void VehicleSupervisor::buildIndexParts()
{
    mIndexParts.clear();
    mIndexScratch.clear();
    mAreaListsInOrder.clear();
    // Connector areas in the order of their first connector.
    QVector<QVector<ConnectorEntry*>> areas;
    QHash<long, int> areaIndex;
    for (ConnectorEntry* connector : mTables.mvConnector) {
        int index = areaIndex.value(connector->areaId, -1);
        if (index < 0) {
            index = areas.size();
            areaIndex.insert(connector->areaId, index);
            areas.append(QVector<ConnectorEntry*>());
        }
        areas[index].append(connector);
    }
    for (const QVector<ConnectorEntry*>& area : qAsConst(areas))
        mAreaListsInOrder.append(area.first()->areaVehicles);
    // Virtual-lane lists live in maps shared by the whole pass: those networks
    // index in one piece. Without lane connectors no area has a list.
    if (mTables.mbVirtualLanes || mTables.mvLink.isEmpty())
        return;
    if (!mAreaListsInOrder.isEmpty() && !mAreaListsInOrder.first())
        areas.clear();
    const int links = mTables.mvLink.size();
    const int count = std::min(kIndexParts, std::max(links, areas.size()));
    mIndexParts.resize(count);
    mIndexScratch.resize(count);
    for (int p = 0; p < count; ++p) {
        IndexPart& part = mIndexParts[p];
        part.firstLink = int(qint64(links) * p / count);
        part.endLink = int(qint64(links) * (p + 1) / count);
        // Whole areas, each in its connectors' registry order.
        const int firstArea = int(qint64(areas.size()) * p / count);
        const int endArea = int(qint64(areas.size()) * (p + 1) / count);
        for (int a = firstArea; a < endArea; ++a) {
            part.areaLists.append(areas.at(a).first()->areaVehicles);
            part.connectors += areas.at(a);
        }
    }
}

int VehicleSupervisor::indexPartCount() const
{
    return mIndexParts.size();
}

void VehicleSupervisor::calcGVehicleOnLanePart(int part)
{
    const IndexPart& own = mIndexParts.at(part);
    for (int i = own.firstLink; i < own.endLink; ++i) {
        LinkEntry* link = mTables.mvLink.at(i);
        for (LaneEntry* lane : link->lanes)
            indexLane(link, lane, mIndexScratch[part]);
    }
}

void VehicleSupervisor::calcGVehicleOnLaneConnectorPart(int part)
{
    const IndexPart& own = mIndexParts.at(part);
    for (QList<GVehicle*>* area : own.areaLists)
        VehicleSupervisorIndex::clearKeepingStorage(*area);
    for (ConnectorEntry* connector : own.connectors)
        indexConnector(connector, mIndexScratch[part]);
}

void VehicleSupervisor::calcGVehicleFirstOnLaneObject()
{
    for (GVehicle* vehicle : queuedVehiclesKept())
        calcGVehicleFirstOnLaneObject(vehicle);
}

void VehicleSupervisor::calcGVehicleFirstOnLaneObject(GVehicle* vehicle)
{
    VehicleDriving* driver = vehicle->driver();
    if (!driver || vehicle->id() <= 0 || !vehicle->isStarted())
        return;
    GVehicle* front = driver->mVirtualLaneNumber >= 0 ? driver->mVirtualNeighbor.mpVehicleFront
                                                      : driver->mNeighbor.mpVehicleFront;
    bool first = true;
    if (front && front->driver())
        first = front->driver()->mRoadAndSegm.mpRoad != driver->mRoadAndSegm.mpRoad;
    driver->mbFirstVehi = first;
}
