// Lane-change decisions: gap acceptance, free and mandatory changes, and the
// abandonment of a free change.
#include "VELK_SIMU/driving/VehicleDriving.h"

#include "VELK_NET/items/bus/GBusStation.h"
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

#include <algorithm>
#include <cmath>

namespace VehicleDrivingLaneChange {

using GapSet = DriveLaneChangedModelParam::GapSet;

const GapSet& frontGroup(char mode)
{
    const DriveLaneChangedModelParam::IntervalParam& p = gDriveLaneChangedModelParam.intervalParam;
    return mode == 'M' ? p.mandatoryFront : mode == 'F' ? p.forceFront : p.freelyFront;
}

const GapSet& rearGroup(char mode)
{
    const DriveLaneChangedModelParam::IntervalParam& p = gDriveLaneChangedModelParam.intervalParam;
    return mode == 'M' ? p.mandatoryRear : mode == 'F' ? p.forceRear : p.freelyRear;
}

// A distance from a (value, mode) pair: mode 0 = value seconds at the desired
// speed, 1 = value vehicle lengths, otherwise value metres.
double startDistance(double value, int mode, double desiredSpeed, double length)
{
    if (mode == 0)
        return value * desiredSpeed;
    if (mode == 1)
        return value * length;
    return EngineUnits::m(value);
}

// The threshold of a free-change motive over a reference speed (km/h):
// c at or below a, e at or above b, linear between (as designed: the second
// breakpoint is b and the first threshold c).
double motiveThreshold(double reference, const DriveLaneChangedModelParam::SpeedThreshold& down,
                       const DriveLaneChangedModelParam::SpeedThreshold& up)
{
    const double a = down.speed;
    const double b = down.threshold;
    const double c = up.speed;
    const double e = up.threshold;
    if (reference <= a)
        return c;
    if (reference >= b)
        return e;
    // Guard: coinciding breakpoints leave the first threshold.
    if (b == a)
        return c;
    return c + (reference - a) * (e - c) / (b - a);
}

bool visible(GVehicle* neighbour, VehicleDriving* self)
{
    if (!neighbour || !neighbour->driver())
        return false;
    if (gbEnableVehicleCrossRoadVisibility)
        return true;
    ISection* other = neighbour->driver()->roadAndSegm().mpRoad;
    ISection* own = self->roadAndSegm().mpRoad;
    if (!other || !own)
        return false;
    if (other->id() == own->id() && other->gtype() == own->gtype())
        return true;
    // Exactly one of the two is on a link.
    return (other->gtype() == GLink::kType) != (own->gtype() == GLink::kType);
}

} // namespace VehicleDrivingLaneChange

bool VehicleDriving::judgeChangeLaneByFrontVehicle(double gap, double frontSpeed, char mode, double& minGap)
{
    using namespace VehicleDrivingLaneChange;
    const GapSet& group = frontGroup(mode);
    double f = 1.0;
    if (mbFreeChangeWanted)
        f = std::max(1.0 - 0.01 * (mCurrTime - mFreeLeftDecisionTime) / 1000.0, 0.7);
    const double v = mCurrSpeed;
    const double closing = std::max(0.0, v - frontSpeed);
    // Guard: a group without a desired deceleration counts the closing term as 0.
    const double brake = group.desiredDecel > 0.0 ? EngineUnits::mps(group.desiredDecel) : 0.0;
    // minGap = f·(baseGap + reactionTime·v + ½·max(0, v − vF)²/desiredDecel)
    minGap = f * (EngineUnits::m(group.baseGap) + group.reactionTime * v
                  + (brake > 0.0 ? 0.5 * closing * closing / brake : 0.0));
    return gap > minGap;
}

bool VehicleDriving::judgeChangeLaneByRearVehicle(double gap, double rearSpeed, char mode, double& minGap)
{
    using namespace VehicleDrivingLaneChange;
    const GapSet& group = rearGroup(mode);
    double f = 1.0;
    if (mbFreeChangeWanted)
        f = std::max(1.0 - 0.01 * (mCurrTime - mFreeLeftDecisionTime) / 1000.0, 0.7);
    const double closing = std::max(0.0, rearSpeed - mCurrSpeed);
    const double brake = group.desiredDecel > 0.0 ? EngineUnits::mps(group.desiredDecel) : 0.0;
    minGap = f * (EngineUnits::m(group.baseGap) + group.reactionTime * rearSpeed
                  + (brake > 0.0 ? 0.5 * closing * closing / brake : 0.0));
    return gap > minGap;
}

bool VehicleDriving::judgeChangeLaneToLeftOrRight(char mode, bool toLeft)
{
    using namespace VehicleDrivingLaneChange;
    double minGap = 0.0;
    GVehicle* front = toLeft ? mNeighbor.mpVehicleLFront : mNeighbor.mpVehicleRFront;
    const double frontGap = toLeft ? mNeighbor.mrDistLLaneFront : mNeighbor.mrDistRLaneFront;
    GVehicle* rear = toLeft ? mNeighbor.mpVehicleLRear : mNeighbor.mpVehicleRRear;
    const double rearGap = toLeft ? mNeighbor.mrDistLLaneRear : mNeighbor.mrDistRLaneRear;
    const int sameSide = toLeft ? kToLeft : kToRight;
    auto speedOf = [](GVehicle* v) { return std::max(0.0, v->driver()->mCurrSpeed.load()); };

    bool frontOk = !visible(front, this) || judgeChangeLaneByFrontVehicle(frontGap, speedOf(front), mode, minGap);
    GVehicle* leader = mNeighbor.mpVehicleFront;
    if (leader && leader->driver() && leader->driver()->mTracingType == sameSide && !leader->driver()->mbLaneSwitched)
        frontOk = judgeChangeLaneByFrontVehicle(mNeighbor.mrDistFront, speedOf(leader), mode, minGap) && frontOk;
    bool rearOk = !visible(rear, this) || judgeChangeLaneByRearVehicle(rearGap, speedOf(rear), mode, minGap);
    GVehicle* follower = mNeighbor.mpVehicleRear;
    if (follower && follower->driver() && follower->driver()->mTracingType == sameSide
        && !follower->driver()->mbLaneSwitched)
        rearOk = judgeChangeLaneByRearVehicle(mNeighbor.mrDistRear, speedOf(follower), mode, minGap) && rearOk;
    return frontOk && rearOk;
}

int VehicleDriving::judgeChangeLaneToLeftOrRightFreely(RoadAndSegmIndex& index, bool toLeft)
{
    using namespace EngineUnits;
    using namespace VehicleDrivingLaneChange;
    const double v = mCurrSpeed;
    const double g = mNeighbor.mrDistFront;
    const double vF = mNeighbor.mrSpeedFront;
    GVehicle* target = toLeft ? mNeighbor.mpVehicleLFront : mNeighbor.mpVehicleRFront;
    const double gT = toLeft ? mNeighbor.mrDistLLaneFront : mNeighbor.mrDistRLaneFront;
    const double vT = toLeft ? mNeighbor.mrSpeedLLaneFront : mNeighbor.mrSpeedRLaneFront;
    int code = 0;

    // 1. Urgent: closing in on a slower leader too fast.
    if (vF < v && v > kmh(40.0)
        && g - 0.8 * mStoppingDistance < 0.5 * (v - vF) * (v - vF) / (1.2 * std::max(mpVehicle->mrMaxDece, 1e-9))) {
        code = 5;
    } else {
        const DriveLaneChangedModelParam::FreelyParam& p = gDriveLaneChangedModelParam.freelyParam;
        const double desired = mDesirSpeed;
        const double thetaD = motiveThreshold(toKmh(desired), p.desiredSpeedDown, p.desiredSpeedUp);
        const bool desiredMotive = toKmh(desired - v) > thetaD;
        const double thetaF = motiveThreshold(toKmh(v), p.frontVehSpeedDown, p.frontVehSpeedUp);
        const bool leaderMotive = toKmh(v - vF) > thetaF;
        if (!desiredMotive && !leaderMotive)
            return 0;
        if (!target || gT > m(200.0)) {
            const double front = distToRoadEnd(true);
            const LinkEntry* link = linkEntry(index);
            const bool noDownstream = !link || link->toConnectors.isEmpty();
            if (front <= m(100.0) && !(front > m(10.0) && v < kmh(10.0)) && noDownstream)
                return 0;
            code = 4;
        } else {
            GVehicle* leader = mNeighbor.mpVehicleFront;
            const double leaderAcce = leader ? leader->acce(UnitOfMeasure::Default) : 0.0;
            if (!((desiredMotive && v - vF > mps(-10.0) && leaderAcce < 2.0) || leaderMotive))
                return 0;
            if (leader && leader->driver() && leader->driver()->mTracingType != kOnLane
                && leader->driver()->mCurrSpeed >= kmh(5.0))
                return 0;
            VehicleDriving* t = target->driver();
            if (t && t->mTracingType != kOnLane && t->mCurrSpeed >= kmh(5.0) && gT <= 5.0 * v)
                return 0;
            const double floor = 0.2;
            const double rF = std::max(vT, floor) / std::max(vF, floor);
            const double rO = std::max(vT, floor) / std::max(v, floor);
            double rT = 100.0 / scale();
            if (t) {
                QReadLocker lock(&t->mNeighborLock);
                if (t->mNeighbor.mpVehicleFront)
                    rT = std::max(t->mNeighbor.mrSpeedFront, floor) / std::max(v, floor);
            }
            const double q = gT / std::max(g, 0.2);
            const double s = mSpeedRatio;
            const double length = mpVehicle->mrLength;
            if (rF > 0.9 && rO > 0.9 && gT - g > std::max(std::max(12.5 * s - 4.0, 1.5) * length, 1.5 * v)
                && q > std::max(0.95 * s + 0.75, 1.1))
                code = 3;
            if (rF > 1.2 && v > kmh(10.0) && rO > 1.2 && rT > 1.2 && q > 0.5)
                code = 2;
            if (code == 0)
                return 0;
        }
    }
    mFreeRightDecisionTime = mCurrTime;
    if (judgeChangeLaneToLeftOrRight(code <= 4 ? 'D' : 'F', toLeft) && g > 1.2)
        return code;
    mbFreeChangeWanted = true;
    if (mFreeLeftDecisionTime < 0.0)
        mFreeLeftDecisionTime = mCurrTime;
    return 0;
}

bool VehicleDriving::judgeChangeLaneFreely(NeighborVehicle&, RoadAndSegmIndex& index)
{
    using namespace EngineUnits;
    using namespace VehicleDrivingLaneChange;
    const LinkEntry* link = linkEntry(index);
    if (!link || !index.mpRoad || index.mpRoad->gtype() != GLink::kType)
        return false;
    const double front = distToRoadEnd(true);
    if (front < m(10.0) || (front < m(20.0) && !mpNextRoad))
        return false;
    if (link->decisionPoint && link->decisionHasRoutings) {
        const double ahead = link->decisionPos - mCurrDistanceInRoad;
        if (ahead > 0.0 && ahead < m(50.0))
            return false;
    }
    GVehicle* leader = mNeighbor.mpVehicleFront;
    if (!leader || !leader->driver())
        return false;
    ISection* leaderRoad = leader->driver()->roadAndSegm().mpRoad;
    if (!leaderRoad)
        return false;
    if (!gbEnableVehicleCrossRoadVisibility && leaderRoad != index.mpRoad && leaderRoad != mpNextRoad)
        return false;
    if (mNeighbor.mrDistFront > m(250.0))
        return false;
    if (calcAcceByIDM(mNeighbor.mrDistFront, mNeighbor.mrSpeedFront, mStoppingDistance, mSafeTimeInterval, 1.0)
        > 0.8 * mpVehicle->mrDesirAcce)
        return false;
    if (GBusStation* station = mpBusStation) {
        if (mpGVehicle->getGBusLine() && station->laneNumber() - 1 == mLaneNumber
            && (mDistToBusStation < m(80.0) || leader->getGBusLine()))
            return false;
    }
    const int count = link->lanes.size();
    const int number = mLaneNumber;
    const LaneEntry* lane = number >= 0 && number < count ? link->lanes.at(number) : nullptr;
    const _LaneLimitChange* restriction =
        lane ? gVehicleSupervisor.tables().laneLimitChange(lane, (mCurrDistanceInRoad + mpVehicle->mrLength / 2.0) * scale())
             : nullptr;
    EventObjChecker* checker = mpGVehicle->mpEventObjChecker;
    auto allowed = [&](bool left) {
        const int side = left ? number + 1 : number - 1;
        if (side < 0 || side >= count)
            return false;
        if (!(mlCandidateLane.isEmpty() || mlCandidateLane.contains(side) || front > m(350.0)))
            return false;
        const int bit = left ? _LaneLimitChange::kNoChangeToLeft : _LaneLimitChange::kNoChangeToRight;
        if (restriction && (restriction->direction & bit))
            return false;
        if (mlLimitedLane.contains(side) || mhLimitedLaneNumber.contains(side))
            return false;
        if (checker && checker->distToZone(side) <= m(200.0))
            return false;
        return left ? mDifferToTargetLaneNumber >= 0 : mDifferToTargetLaneNumber <= 0;
    };
    const bool leftAllowed = allowed(true);
    const bool rightAllowed = allowed(false);
    if (!leftAllowed && !rightAllowed)
        return false;
    CustomerSimulator* hooks = pluginHooks();
    IModelSimu* models = modelHooks();
    int l = 0;
    int r = 0;
    if (leftAllowed) {
        bool keepOn = true;
        if (models)
            models->beforeToLeftFreely(mpGVehicle, keepOn);
        if (hooks)
            hooks->beforeToLeftFreely(mpGVehicle, keepOn);
        if (keepOn)
            l = judgeChangeLaneToLeftOrRightFreely(index, true);
        if ((!keepOn || l == 0) && hooks && isHookDue(mStepsPerCall.mnReCalcToLeftFreely)
            && hooks->reCalcToLeftFreely(mpGVehicle))
            l = 7;
    }
    if (rightAllowed) {
        bool keepOn = true;
        if (models)
            models->beforeToRightFreely(mpGVehicle, keepOn);
        if (hooks)
            hooks->beforeToRightFreely(mpGVehicle, keepOn);
        if (keepOn)
            r = judgeChangeLaneToLeftOrRightFreely(index, false);
        if ((!keepOn || r == 0) && hooks && isHookDue(mStepsPerCall.mnReCalcToRightFreely)
            && hooks->reCalcToRightFreely(mpGVehicle))
            r = 6;
    }
    if (l > 0 && l >= r) {
        toLeftLane(false);
        return true;
    }
    if (r > 0) {
        toRightLane(false);
        return true;
    }
    return false;
}

bool VehicleDriving::judgeChangeLaneToLeftOrRightMandatory(NeighborVehicle&, RoadAndSegmIndex&, bool toLeft)
{
    using namespace VehicleDrivingLaneChange;
    const DriveLaneChangedModelParam::ForceParam& p = gDriveLaneChangedModelParam.forceParam;
    const int n = std::abs(mDifferToTargetLaneNumber);
    const double desired = mDesirSpeed;
    const double length = mpVehicle->mrLength;
    const double force = startDistance(p.forceStartValue, p.forceStartMode, desired, length);
    const double direct = startDistance(p.directStartValue, p.directStartMode, desired, length);
    const double d = mForceLaneChangePointDist;
    if (d > n * force)
        return judgeChangeLaneToLeftOrRight('M', toLeft);
    if (d > n * direct)
        return judgeChangeLaneToLeftOrRight('F', toLeft);
    return true;
}

bool VehicleDriving::judgeChangeLaneMandatory(NeighborVehicle& neighbours, RoadAndSegmIndex& index)
{
    using namespace VehicleDrivingLaneChange;
    const DriveLaneChangedModelParam::ForceParam& p = gDriveLaneChangedModelParam.forceParam;
    const double d = mForceLaneChangePointDist;
    const double length = mpVehicle->mrLength;
    const bool onLimited = mlLimitedLane.contains(mLaneNumber);
    // The search distance varies from evaluation to evaluation (SD 15 %).
    const double search = startDistance(p.searchStartValue, p.searchStartMode, mDesirSpeed, length)
                          * generateNormal(1.0, 0.15);
    if (!onLimited && (d > search || (d > 4.0 * length && mCurrDistanceInRoad < length / 2.0)))
        return false;
    const bool toLeft = mDifferToTargetLaneNumber > 0;
    if (onLimited || judgeChangeLaneToLeftOrRightMandatory(neighbours, index, toLeft)) {
        toLeftOrRightLane(index, toLeft);
        return mTracingType != kOnLane;
    }
    CustomerSimulator* hooks = pluginHooks();
    if (hooks) {
        const bool forced = toLeft ? isHookDue(mStepsPerCall.mnReCalcToLeftLane) && hooks->reCalcToLeftLane(mpGVehicle)
                                   : isHookDue(mStepsPerCall.mnReCalcToRightLane)
                                         && hooks->reCalcToRightLane(mpGVehicle);
        if (forced) {
            toLeftOrRightLane(index, toLeft);
            return mTracingType != kOnLane;
        }
    }
    return false;
}

bool VehicleDriving::judgeDismissChangeLaneFreely()
{
    using namespace EngineUnits;
    if (mDifferToTargetLaneNumber != 0 || mTrace.mlPoint.isEmpty() || mTrace.miTraceType != Trace::kLaneChange
        || mpGVehicle->getGBusLine() || mbLaneSwitched)
        return false;
    const int tracing = mTracingType;
    if (tracing != kToLeft && tracing != kToRight)
        return false;
    const bool left = tracing == kToLeft;
    const double sideFront = left ? mNeighbor.mrDistLLaneFront : mNeighbor.mrDistRLaneFront;
    const double sideFrontSpeed = left ? mNeighbor.mrSpeedLLaneFront : mNeighbor.mrSpeedRLaneFront;
    const double sideRear = left ? mNeighbor.mrDistLLaneRear : mNeighbor.mrDistRLaneRear;
    const double v = mCurrSpeed;
    const double length = mpVehicle->mrLength;
    if (mNeighbor.mrDistFront < m(2.0) && sideFront < m(2.0) && mNeighbor.mrSpeedFront < mps(0.1)
        && sideFrontSpeed < mps(0.1))
        return true;
    if (sideFront < 0.0 && v > kmh(20.0))
        return true;
    if (length + sideRear < 0.0 && v > kmh(20.0))
        return true;
    if (mNeighbor.mrSpeedFront < mps(2.0) && sideFrontSpeed < mps(2.0)
        && sideFront < 0.8 * (length + mStoppingDistance))
        return true;
    return false;
}
