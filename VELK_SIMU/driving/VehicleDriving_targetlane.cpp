// Lane access, the limited lane numbers, the target lane and the point where
// a mandatory lane change must be done.
#include "VELK_SIMU/driving/VehicleDriving.h"

#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/EventObjChecker.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VelkInterfaces/model/IModelSimu.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"

#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace VehicleDrivingTargetLane {

bool isNonMotorCode(long code)
{
    return gNonMotorVehiTypeCodes.contains(static_cast<int>(code));
}

} // namespace VehicleDrivingTargetLane

bool VehicleDriving::judgeLaneAccessByVehiType(GLane* lane)
{
    const LaneEntry* entry = gVehicleSupervisor.tables().lane(lane);
    if (!entry || !mpVehicle)
        return false;
    const long code = mpVehicle->mVehicleType.vehicleTypeCode;
    return laneAccess(entry, code, VehicleDrivingTargetLane::isNonMotorCode(code));
}

bool VehicleDriving::laneAccess(const LaneEntry* entry, long code, bool nonMotor) const
{
    const bool linkHasNonMotorLane = entry->link && entry->link->withNonMotorLane;
    switch (entry->kind) {
    case LaneKind::Motor:
        return !nonMotor || !linkHasNonMotorLane;
    case LaneKind::NonMotor:
        return nonMotor || (code == 3 && mDistToBusStation < EngineUnits::m(100.0));
    case LaneKind::Mixed:
        return true;
    case LaneKind::Bus:
        if (code == 3)
            return true;
        return nonMotor && !linkHasNonMotorLane;
    case LaneKind::Other:
        break;
    }
    return false;
}

bool VehicleDriving::canBorrowBusLaneByRouting(GLane* lane)
{
    using namespace VehicleDrivingTargetLane;
    if (!mpRouting || !lane || !mpVehicle)
        return false;
    const long code = mpVehicle->mVehicleType.vehicleTypeCode;
    const RunRoadTables& tables = gVehicleSupervisor.tables();
    LaneEntry* entry = tables.lane(lane);
    if (isNonMotorCode(code) || code == 3 || !entry || entry->kind != LaneKind::Bus)
        return false;
    for (GLaneConnector* lc : entry->diverging) {
        if (!isLaneConnectorOnRouting(lc) || !lc->mpToGLane)
            continue;
        GLane* to = lc->mpToGLane;
        const LaneEntry* toEntry = tables.lane(to);
        const QList<int> closed = toEntry ? tables.limitLanes(toEntry->link, code)
                                  : to->mpGLink ? to->mpGLink->getLimitLane(code) : QList<int>();
        if (!closed.contains(to->number()) && judgeLaneAccessByVehiType(to))
            return true;
    }
    return false;
}

LaneNumberSet VehicleDriving::calcLimitedLaneNumber()
{
    const RoadAndSegmIndex position = roadAndSegm();
    const LinkEntry* link = linkEntry(position);
    if (!link || !position.mpRoad || position.mpRoad->gtype() != GLink::kType || mLaneNumber < 0
        || mLaneNumber >= link->lanes.size() || !link->lanes.at(mLaneNumber))
        return LaneNumberSet();
    const int count = link->lanes.size();
    LaneNumberSet events;
    if (EventObjChecker* checker = mpGVehicle->mpEventObjChecker) {
        for (int lane : checker->mlAvoidLane)
            events.insert(lane);
    }
    const RunRoadTables& tables = gVehicleSupervisor.tables();
    const double metres = mCurrDistanceInRoad * EngineUnits::scale();
    if (const _LaneLimitChange* restriction = tables.laneLimitChange(link->lanes.at(mLaneNumber), metres)) {
        if (!restriction->allowForcedChange) {
            for (int i = 0; i < count; ++i) {
                if ((i < mLaneNumber && (restriction->direction & _LaneLimitChange::kNoChangeToRight))
                    || (i > mLaneNumber && (restriction->direction & _LaneLimitChange::kNoChangeToLeft)))
                    events.insert(i);
            }
        }
    }
    const long code = mpVehicle->mVehicleType.vehicleTypeCode;
    const bool nonMotor = VehicleDrivingTargetLane::isNonMotorCode(code);
    LaneNumberSet types;
    const QList<int>& banned = tables.limitLanes(link, code);
    for (int lane : banned)
        types.insert(lane);
    for (int i = 0; i < count; ++i) {
        const LaneEntry* lane = link->lanes.at(i);
        if (!lane || !lane->lane)
            continue;
        // Only a bus lane on the route can be borrowed.
        if (!laneAccess(lane, code, nonMotor)
            && !(lane->kind == LaneKind::Bus && mlCandidateLane.contains(i) && canBorrowBusLaneByRouting(lane->lane)))
            types.insert(i);
    }
    mlLimitedLane = types;
    LaneNumberSet all = events;
    all.unite(types);
    if (distToRoadEnd(true) > EngineUnits::m(50.0))
        return all;
    // Near the road end a type ban that leaves no candidate lane is dropped.
    for (int candidate : qAsConst(mlCandidateLane)) {
        if (!all.contains(candidate))
            return all;
    }
    return events;
}

void VehicleDriving::calcTargetLane(RoadAndSegmIndex& index)
{
    using namespace EngineUnits;
    if (!index.mpLink || mTracingType != kOnLane)
        return;
    LaneNumberSet limited = calcLimitedLaneNumber();
    if (IModelSimu* models = modelHooks()) {
        const QList<int> lanes = models->calcLimitedLaneNumber(mpGVehicle);
        for (int lane : lanes)
            limited.insert(lane);
    }
    if (CustomerSimulator* hooks = pluginHooks()) {
        const QList<int> lanes = hooks->calcLimitedLaneNumber(mpGVehicle);
        for (int lane : lanes)
            limited.insert(lane);
    }
    mhLimitedLaneNumber = limited;

    const LinkEntry* link = linkEntry(index);
    const int laneCount = link ? link->lanes.size() : 0;
    QVarLengthArray<int, 16> candidates;
    for (int lane : qAsConst(mlCandidateLane)) {
        if (!limited.contains(lane))
            candidates.append(lane);
    }
    if (candidates.isEmpty()) {
        if (distToRoadEnd(true) > mpVehicle->mrLength) {
            for (int lane = 0; lane < laneCount; ++lane) {
                if (!limited.contains(lane))
                    candidates.append(lane);
            }
        } else if (!mlCandidateLane.isEmpty()) {
            for (int lane : qAsConst(mLaneNumbersBeforeDeciPoint)) {
                if (!limited.contains(lane))
                    candidates.append(lane);
            }
            mlCandidateLane = mLaneNumbersBeforeDeciPoint;
        }
    }
    mbOnLimitedLane = candidates.isEmpty() && mbFirstVehi && mCurrSpeed < mps(0.1);

    const int own = mLaneNumber;
    int target = own;
    bool chosen = false;
    if (GBusLine* line = mpGVehicle->getGBusLine()) {
        Q_UNUSED(line);
        if (GBusStation* station = mpBusStation) {
            const int stationLane = station->laneNumber() - 1;
            if (!limited.contains(stationLane)) {
                target = stationLane;
                chosen = true;
            }
        } else if (distToRoadEnd(true) > m(100.0) && link) {
            for (int lane = 0; lane < laneCount && !chosen; ++lane) {
                const LaneEntry* entry = link->lanes.at(lane);
                if (entry && entry->kind == LaneKind::Bus && !limited.contains(lane)) {
                    target = lane;
                    chosen = true;
                }
            }
        }
    }
    if (!chosen && mpGVehicle->isCommercialVehicle()) {
        if (IModelSimu* models = modelHooks()) {
            long lane = -1;
            if (models->shouldHookUpPedestrian(mpGVehicle, lane) && lane != -1) {
                target = static_cast<int>(lane);
                mlCandidateLane.clear();
                mlCandidateLane.append(target);
                chosen = true;
            }
        }
    }
    if (!chosen) {
        if (candidates.isEmpty() || candidates.contains(own)) {
            target = own;
        } else {
            // The nearest candidate; between one on each side the one with the
            // longer gap ahead (the right one on equal gaps).
            int best = candidates.first();
            for (int lane : qAsConst(candidates)) {
                const int d = std::abs(lane - own);
                const int bestD = std::abs(best - own);
                if (d < bestD) {
                    best = lane;
                } else if (d == bestD && lane != best) {
                    const int left = std::max(lane, best);
                    const int right = std::min(lane, best);
                    best = mNeighbor.mrDistLLaneFront > mNeighbor.mrDistRLaneFront ? left : right;
                }
            }
            target = best;
        }
    }
    mDifferToTargetLaneNumber = target - own;
}

void VehicleDriving::calcForceLaneChangePointDist(RoadAndSegmIndex& index)
{
    using namespace EngineUnits;
    if (!index.mpLink)
        return;
    const double length = mpVehicle->mrLength;
    const int differ = mDifferToTargetLaneNumber;
    const int tracing = mTracingType;
    // F = distToRoadEnd − cos(angle to road)·L/2
    const double F = distToRoadEnd(false) - std::cos(mAngleToRoad * M_PI / 180.0) * 0.5 * length;
    double d1 = m(10000.0);
    if (!((differ == 0 || (std::abs(differ) == 1 && tracing != kOnLane)) && mlCandidateLane.contains(mLaneNumber)))
        d1 = std::max(F, m(0.1));
    double d2 = mDistToEventZone;
    if (d2 < -length / 3.0)
        d2 = differ != 0 ? 1.5 * length : m(10000.0);
    double d3 = m(10000.0);
    GBusStation* station = mpBusStation;
    if (station && differ != 0) {
        d3 = mDistToBusStation;
        if (d3 <= 1.5 * mStoppingDistance) {
            d3 = d3 + station->length() - m(2.0);
            if (d3 <= 1.5 * mStoppingDistance)
                d3 = m(10000.0);
        }
    }
    double d4 = m(10000.0);
    const LinkEntry* link = linkEntry(index);
    if (differ != 0 && link) {
        const int target = mLaneNumber + differ;
        const int from = differ > 0 ? mLaneNumber.load() : target + 1;
        const int to = differ > 0 ? target - 1 : mLaneNumber.load();
        const int bit = differ > 0 ? _LaneLimitChange::kNoChangeToLeft : _LaneLimitChange::kNoChangeToRight;
        for (int lane = from; lane <= to; ++lane) {
            GLane* item = RunRoadTables::laneOf(link, lane);
            if (!item || lane >= link->lanes.size())
                continue;
            for (const _LaneLimitChange& restriction : item->limitChanges()) {
                if (!(restriction.direction & bit) || restriction.allowForcedChange || restriction.fullLane)
                    continue;
                const double w = m(restriction.location) - (mCurrDistanceInRoad + 0.5 * length);
                if (w > 0.0)
                    d4 = std::min(d4, w);
            }
        }
    }
    const double d = std::min({d1, d2, d3, d4});
    mForceLaneChangePointDist = d;
    double h = d;
    if (IModelSimu* models = modelHooks())
        models->calcChangeLaneSafeDist(mpGVehicle, h);
    if (CustomerSimulator* hooks = pluginHooks()) {
        if (!hooks->calcChangeLaneSafeDist(mpGVehicle, h)) {
            UnitOfMeasure unit = UnitOfMeasure::Metric;
            double hm = h * scale();
            if (hooks->calcChangeLaneSafeDist(mpGVehicle, hm, &unit))
                h = unit == UnitOfMeasure::Metric ? hm / scale() : hm;
        }
    }
    if (h > 1.5 * mStoppingDistance && differ != 0)
        mForceLaneChangePointDist = std::min(d, h);
}
