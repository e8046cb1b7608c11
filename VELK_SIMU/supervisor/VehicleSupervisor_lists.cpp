// Neighbour lists: the stored per-lane lists, side lanes, lane connectors
// merging into or diverging from the same lane, stretches of road and the
// vehicles of a road for the programming interface.
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"

#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/vehicle/GVehicle.h"

namespace VehicleSupervisorLists {

QList<IVehicle*> toInterfaces(const QList<GVehicle*>& list)
{
    QList<IVehicle*> result;
    result.reserve(list.size());
    for (GVehicle* vehicle : list)
        result.append(vehicle ? static_cast<IVehicle*>(vehicle) : nullptr);
    return result;
}

} // namespace VehicleSupervisorLists

QList<GVehicle*>& VehicleSupervisor::lGVehicleInSameLane(GLane* lane)
{
    if (LaneEntry* entry = mTables.lane(lane)) {
        if (entry->vehicles)
            return *entry->vehicles;
    }
    return mhLaneGVehicle[lane && lane->mpGLink ? lane->mpGLink->id() : 0][lane];
}

QList<GVehicle*>& VehicleSupervisor::lGVehicleInSameLane(GVehicle* vehicle)
{
    // A shared empty list per thread: callers on several workers may hold it.
    static thread_local QList<GVehicle*> empty;
    empty.clear();
    if (!vehicle || !vehicle->driver())
        return empty;
    const RoadAndSegmIndex position = vehicle->driver()->roadAndSegm();
    LinkEntry* link = mTables.link(position.mpLink);
    if (!link)
        return empty;
    const int number = vehicle->driver()->mLaneNumber;
    if (number < 0 || number >= link->lanes.size() || !link->lanes.at(number) || !link->lanes.at(number)->vehicles)
        return empty;
    return *link->lanes.at(number)->vehicles;
}

QList<GVehicle*>& VehicleSupervisor::lGVehileInSameGLC(GLaneConnector* lc)
{
    if (LaneConnectorEntry* entry = mTables.laneConnector(lc)) {
        if (entry->vehicles)
            return *entry->vehicles;
    }
    return mhLaneConnectorGVehicle[lc ? lc->mpGConnector : nullptr][lc];
}

namespace VehicleSupervisorLists {

// The side lane number of a vehicle on a link, or -1.
int sideLane(const RunRoadTables& tables, GVehicle* vehicle, bool left, LinkEntry*& link)
{
    link = nullptr;
    if (!vehicle || !vehicle->driver())
        return -1;
    const RoadAndSegmIndex position = vehicle->driver()->roadAndSegm();
    if (!position.mpRoad || position.mpRoad->gtype() != GLink::kType)
        return -1;
    link = tables.link(position.mpLink);
    if (!link)
        return -1;
    const int number = vehicle->driver()->mLaneNumber + (left ? 1 : -1);
    if (number < 0 || number >= link->lanes.size())
        return -1;
    return number;
}

QList<GVehicle*> sideFromCandidates(const RunRoadTables& tables, QList<GVehicle*>& candidates, GVehicle* vehicle,
                                    bool left)
{
    QList<GVehicle*> result;
    LinkEntry* link = nullptr;
    const int number = sideLane(tables, vehicle, left, link);
    if (number < 0)
        return result;
    try {
        for (GVehicle* candidate : candidates) {
            if (candidate && candidate->isStarted() && candidate->driver()
                && candidate->driver()->mLaneNumber == number)
                result.append(candidate);
        }
    } catch (...) {
        // What was collected before the failure is returned.
    }
    return result;
}

QList<GVehicle*> sideFromTable(const RunRoadTables& tables, GVehicle* vehicle, bool left)
{
    QList<GVehicle*> result;
    LinkEntry* link = nullptr;
    const int number = sideLane(tables, vehicle, left, link);
    if (number < 0 || !link->lanes.at(number) || !link->lanes.at(number)->vehicles)
        return result;
    for (GVehicle* candidate : *link->lanes.at(number)->vehicles) {
        if (candidate->isStarted())
            result.append(candidate);
    }
    // The first may have moved onto a connector during the step.
    if (!result.isEmpty() && !result.first()->driver()->roadAndSegm().mpLink)
        result.removeFirst();
    return result;
}

} // namespace VehicleSupervisorLists

QList<GVehicle*> VehicleSupervisor::lGVehicleInLeftLane(QList<GVehicle*>& candidates, GVehicle* vehicle)
{
    return VehicleSupervisorLists::sideFromCandidates(mTables, candidates, vehicle, true);
}

QList<GVehicle*> VehicleSupervisor::lGVehicleInLeftLane(GVehicle* vehicle)
{
    return VehicleSupervisorLists::sideFromTable(mTables, vehicle, true);
}

QList<GVehicle*> VehicleSupervisor::lGVehicleInRightLane(QList<GVehicle*>& candidates, GVehicle* vehicle)
{
    return VehicleSupervisorLists::sideFromCandidates(mTables, candidates, vehicle, false);
}

QList<GVehicle*> VehicleSupervisor::lGVehicleInRightLane(GVehicle* vehicle)
{
    return VehicleSupervisorLists::sideFromTable(mTables, vehicle, false);
}

QList<GVehicle*> VehicleSupervisor::lGVehicleMergingSameLane(GVehicle* vehicle, double limit)
{
    QList<GVehicle*> result;
    if (!vehicle || !vehicle->driver())
        return result;
    const RoadAndSegmIndex position = vehicle->driver()->roadAndSegm();
    LaneConnectorEntry* own = mTables.laneConnector(position.mpLaneConnector);
    if (!own || !own->to)
        return result;
    const QList<GLaneConnector*>& merging = own->to->merging;
    // bound = min(10000 m, the shortest of the merging lane connectors)
    double bound = EngineUnits::m(10000.0);
    for (GLaneConnector* lc : merging) {
        if (LaneConnectorEntry* entry = mTables.laneConnector(lc))
            bound = std::min(bound, entry->length);
    }
    if (limit > bound)
        limit = bound;
    const double threshold = std::max(limit, vehicle->driver()->distToRoadEnd(false));
    for (GLaneConnector* lc : merging) {
        LaneConnectorEntry* entry = mTables.laneConnector(lc);
        if (!entry || !entry->vehicles)
            continue;
        for (GVehicle* other : *entry->vehicles) {
            if (other != vehicle && other->driver()->distToRoadEnd(false) < threshold)
                result.append(other);
        }
    }
    return result;
}

QList<GVehicle*> VehicleSupervisor::lGVehicleMergingSameLane(QList<GVehicle*>&, GVehicle* vehicle)
{
    return lGVehicleMergingSameLane(vehicle, EngineUnits::m(10000.0));
}

bool VehicleSupervisor::lGVehicleOnGLCDivergingOverlap(GLaneConnector* lc, QList<GVehicle*>& out)
{
    LaneConnectorEntry* own = mTables.laneConnector(lc);
    if (!own || !own->from)
        return false;
    QList<GVehicle*> overlap;
    for (GLaneConnector* other : own->from->diverging) {
        if (other == lc)
            continue;
        const auto it = other->mhDivergeOverlap.constFind(lc);
        if (it == other->mhDivergeOverlap.constEnd())
            continue;
        LaneConnectorEntry* entry = mTables.laneConnector(other);
        if (!entry || !entry->vehicles)
            continue;
        for (GVehicle* vehicle : *entry->vehicles) {
            const double rear = vehicle->driver()->mCurrDistanceInRoad - vehicle->length(UnitOfMeasure::Default) / 2.0;
            if (rear <= it.value())
                overlap.append(vehicle);
        }
    }
    if (overlap.isEmpty())
        return false;
    if (own->vehicles)
        overlap.append(*own->vehicles);
    out = overlap;
    return true;
}

bool VehicleSupervisor::lGVehicleOnGLCMergingOverlap(GLaneConnector* lc, QList<GVehicle*>& out)
{
    LaneConnectorEntry* own = mTables.laneConnector(lc);
    if (!own || !own->to)
        return false;
    QList<GVehicle*> overlap;
    for (GLaneConnector* other : own->to->merging) {
        if (other == lc)
            continue;
        const auto it = other->mhMergeOverlap.constFind(lc);
        if (it == other->mhMergeOverlap.constEnd())
            continue;
        LaneConnectorEntry* entry = mTables.laneConnector(other);
        if (!entry || !entry->vehicles)
            continue;
        for (GVehicle* vehicle : *entry->vehicles) {
            const double toEnd = entry->length - vehicle->driver()->mCurrDistanceInRoad
                                 - vehicle->length(UnitOfMeasure::Default) / 2.0;
            if (toEnd <= it.value())
                overlap.append(vehicle);
        }
    }
    if (overlap.isEmpty())
        return false;
    if (own->vehicles)
        overlap.append(*own->vehicles);
    out = overlap;
    return true;
}

QList<GVehicle*> VehicleSupervisor::lGVehicleInLaneObjLocationRange(GLane* lane, GLaneConnector* lc, double from,
                                                                    double length, bool backward)
{
    QList<GVehicle*> result;
    // Offset of a vehicle from `from`: downstream or upstream.
    auto take = [&result, backward](const QList<GVehicle*>* list, double start, double span) {
        if (!list)
            return;
        for (GVehicle* vehicle : *list) {
            const double d = vehicle->driver()->mCurrDistanceInRoad;
            const double offset = backward ? start - d : d - start;
            if (offset >= 0.0 && offset <= span)
                result.append(vehicle);
        }
    };
    const double nudge = 0.0001;
    if (lc) {
        LaneConnectorEntry* entry = mTables.laneConnector(lc);
        if (!entry)
            return result;
        take(entry->vehicles, from, length);
        if (!backward && length > entry->length - from && entry->to) {
            length -= entry->length - from;
            from = nudge;
            lane = entry->to->lane;
        } else if (backward && from < length && entry->from) {
            length -= from;
            lane = entry->from->lane;
            from = entry->from->length - nudge;
        } else {
            return result;
        }
    }
    LaneEntry* entry = mTables.lane(lane);
    if (!entry)
        return result;
    take(entry->vehicles, from, length);
    if (!backward && length > entry->length - from && entry->link && !entry->link->toConnectors.isEmpty()) {
        const double span = length - (entry->length - from);
        for (GLaneConnector* next : entry->diverging) {
            LaneConnectorEntry* nextEntry = mTables.laneConnector(next);
            if (!nextEntry || !nextEntry->vehicles)
                continue;
            for (GVehicle* vehicle : *nextEntry->vehicles) {
                const double d = vehicle->driver()->mCurrDistanceInRoad - nudge;
                if (d >= 0.0 && d <= span)
                    result.append(vehicle);
            }
        }
    } else if (backward && length > from && entry->link && !entry->link->fromConnectors.isEmpty()) {
        const double span = length - from;
        for (GLaneConnector* previous : entry->merging) {
            LaneConnectorEntry* previousEntry = mTables.laneConnector(previous);
            if (!previousEntry || !previousEntry->vehicles)
                continue;
            for (GVehicle* vehicle : *previousEntry->vehicles) {
                const double d = previousEntry->length - nudge - vehicle->driver()->mCurrDistanceInRoad;
                if (d >= 0.0 && d <= span)
                    result.append(vehicle);
            }
        }
    }
    return result;
}

QList<GVehicle*> VehicleSupervisor::lGVehicleInSameArea(GVehicle*)
{
    // What this list should hold is not settled; the per-area lists of the
    // index (mhAreaGVehicle) hold the vehicles of each connector area.
    return QList<GVehicle*>();
}

QList<GVehicle*> VehicleSupervisor::lGVehicleOnRoad(long id, int type)
{
    QList<GVehicle*> vehicles;
    fillGVehicleOnRoad(id, type, vehicles);
    return vehicles;
}

void VehicleSupervisor::fillGVehicleOnRoad(long id, int type, QList<GVehicle*>& out)
{
    const long key = type == GConnector::kType ? id + kConnectorKeyOffset : id;
    out.erase(out.begin(), out.end());
    QReadLocker lock(&mRoadVehicleLock);
    // The order of values(key).
    for (auto it = mhRoadGVehicle.constFind(key); it != mhRoadGVehicle.constEnd() && it.key() == key; ++it)
        out.append(it.value());
}

QList<IVehicle*> VehicleSupervisor::vehisInLink(long linkId)
{
    return VehicleSupervisorLists::toInterfaces(lGVehicleOnRoad(linkId, GLink::kType));
}

QList<IVehicle*> VehicleSupervisor::vehisInConnector(long connectorId)
{
    return VehicleSupervisorLists::toInterfaces(lGVehicleOnRoad(connectorId, GConnector::kType));
}

QList<IVehicle*> VehicleSupervisor::vehisInLane(long laneId)
{
    for (LinkEntry* link : mTables.mvLink) {
        for (LaneEntry* lane : link->lanes) {
            if (lane && lane->id == laneId && lane->vehicles)
                return VehicleSupervisorLists::toInterfaces(*lane->vehicles);
        }
    }
    return QList<IVehicle*>();
}

QList<IVehicle*> VehicleSupervisor::vehisInLaneConnector(long connectorId, long fromLaneId, long toLaneId)
{
    for (ConnectorEntry* connector : mTables.mvConnector) {
        if (connector->id != connectorId)
            continue;
        for (LaneConnectorEntry* lc : connector->laneConnectors) {
            if (lc->from && lc->to && lc->from->id == fromLaneId && lc->to->id == toLaneId && lc->vehicles)
                return VehicleSupervisorLists::toInterfaces(*lc->vehicles);
        }
    }
    return QList<IVehicle*>();
}
