// Acceleration and new speed of one sub-step: every constraint that applies
// (leader, lamps, side vehicles, the forced lane-change point, stop and yield
// rules, plug-in and model overrides), the most restrictive one taken. The
// model arithmetic is in driving/carfollowing/.
#include "VELK_SIMU/driving/VehicleDriving.h"

#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_SIMU/driving/carfollowing/IdmModel.h"
#include "VELK_SIMU/driving/carfollowing/ModelGuards.h"
#include "VELK_SIMU/driving/carfollowing/OvmModel.h"
#include "VELK_SIMU/driving/carfollowing/SignalLampRule.h"
#include "VELK_SIMU/driving/carfollowing/Wiedemann74Model.h"
#include "VELK_SIMU/driving/carfollowing/Wiedemann99Model.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VelkInterfaces/model/IModelSimu.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"

#include <algorithm>
#include <cmath>

namespace VehicleDrivingFollowing {

// The front vehicles of another driver, read under its neighbour lock.
struct Fronts
{
    GVehicle* front = nullptr;
    GVehicle* leftFront = nullptr;
    GVehicle* rightFront = nullptr;
};

Fronts frontsOf(GVehicle* vehicle)
{
    Fronts fronts;
    if (!vehicle || !vehicle->driver())
        return fronts;
    VehicleDriving* driver = vehicle->driver();
    QReadLocker lock(&driver->mNeighborLock);
    fronts.front = driver->mNeighbor.mpVehicleFront;
    fronts.leftFront = driver->mNeighbor.mpVehicleLFront;
    fronts.rightFront = driver->mNeighbor.mpVehicleRFront;
    return fronts;
}

bool isRed(GSignalLamp* lamp)
{
    return lamp && lamp->colorKind() == GSignalLamp::ColorKind::Red;
}

bool isAmber(GSignalLamp* lamp)
{
    return lamp && lamp->colorKind() == GSignalLamp::ColorKind::Yellow;
}

ISection* roadOf(GVehicle* vehicle)
{
    return vehicle && vehicle->driver() ? vehicle->driver()->roadAndSegm().mpRoad : nullptr;
}

} // namespace VehicleDrivingFollowing

double VehicleDriving::calcAcceByIDM(double gap, double leaderSpeed, double standstill, double headway, double factor)
{
    IdmModel::Input in;
    in.speed = mCurrSpeed;
    in.desiredSpeed = mDesirSpeed;
    in.gap = gap;
    in.leaderSpeed = leaderSpeed;
    in.standstill = standstill;
    in.headway = headway;
    in.factor = factor;
    in.maxAcce = mpVehicle->mrMaxAcce;
    in.desiredDece = mpVehicle->mrDesireDece;
    in.maxDece = mpVehicle->mrMaxDece;
    in.alfa = mAlfa;
    in.beit = mBeit;
    return IdmModel::acceleration(in);
}

double VehicleDriving::calcAcceByOVM(double gap)
{
    OvmModel::Input in;
    in.speed = mCurrSpeed;
    in.gap = gap;
    GVehicle* leader = vehicleFront();
    in.leaderLength = leader ? leader->length(UnitOfMeasure::Default) : 0.0;
    in.maxSpeed = limitMaxSpeed(UnitOfMeasure::Default);
    in.hc = mOvmHc;
    in.alpha = mOvmAlpha;
    return OvmModel::acceleration(in);
}

double VehicleDriving::calcAcceByWiedemann74(double gap, double leaderSpeed, int& regime)
{
    Wiedemann74Model::Input in;
    in.speed = mCurrSpeed;
    in.gap = gap;
    in.leaderSpeed = leaderSpeed;
    GVehicle* leader = vehicleFront();
    in.leaderLength = leader ? leader->length(UnitOfMeasure::Default) : 0.0;
    in.leaderAcce = leader ? leader->acce(UnitOfMeasure::Default) : 0.0;
    Wiedemann74Model::Params& p = in.params;
    p.AXAdd = mW74Param[0];
    p.AXMult = mW74Param[1];
    p.BXAdd = mW74Param[2];
    p.BXMult = mW74Param[3];
    p.EXAdd = mW74Param[4];
    p.EXMult = mW74Param[5];
    p.OPDVAdd = mW74Param[6];
    p.OPDVMult = mW74Param[7];
    p.CX = mW74Param[8];
    p.BNULLMult = mW74Param[9];
    // Four variates in this order: z0, z1, z2, then z.
    in.z0 = generateNormal(0.5, 0.15);
    in.z1 = generateNormal(0.5, 0.15);
    in.z2 = generateNormal(0.5, 0.15);
    in.z = generateNormal(0.5, 0.15);
    in.previousRegime = regime;
    const Wiedemann74Model::Result result = Wiedemann74Model::acceleration(in);
    regime = result.regime;
    return result.acce;
}

double VehicleDriving::calcAcceByWiedemann99(double gap, double leaderSpeed, int& regime)
{
    Wiedemann99Model::Input in;
    in.speed = mCurrSpeed;
    in.gap = gap;
    in.leaderSpeed = leaderSpeed;
    GVehicle* leader = vehicleFront();
    in.leaderLength = leader ? leader->length(UnitOfMeasure::Default) : 0.0;
    in.leaderAcce = leader ? leader->acce(UnitOfMeasure::Default) : 0.0;
    Wiedemann99Model::Params& p = in.params;
    p.CC0 = mW99Param[0];
    p.CC1 = mW99Param[1];
    p.CC2 = mW99Param[2];
    p.CC3 = mW99Param[3];
    p.CC4 = mW99Param[4];
    p.CC5 = mW99Param[5];
    p.CC6 = mW99Param[6];
    in.z1 = generateNormal(0.5, 0.15);
    in.z2 = generateNormal(0.5, 0.15);
    in.z3 = generateNormal(0.5, 0.15);
    in.previousRegime = regime;
    const Wiedemann99Model::Result result = Wiedemann99Model::acceleration(in);
    regime = result.regime;
    return result.acce;
}

double VehicleDriving::calcAcceByDistAndTime(double dist, double time)
{
    // Guard: no time to cover the distance in.
    const double t = ModelGuards::nonZero(time, 1e-6);
    // a = 2·(d − v·t)/t²
    return 2.0 * (dist - mCurrSpeed * t) / (t * t);
}

double VehicleDriving::calcSpeedByAcce(double speed, double acce)
{
    return speed + acce * mTimeInterval;
}

void VehicleDriving::calcSpeedNormally(RoadAndSegmIndex& index)
{
    mCurrSpeed += calcAcce(index) * mTimeInterval;
}

double VehicleDriving::lampAcce(double v)
{
    using namespace VehicleDrivingFollowing;
    const double metre = EngineUnits::m(1.0);
    GSignalLamp* lamp = mpSignalLamp;
    SignalLampRule::Input in;
    in.colour = isRed(lamp) ? SignalLampRule::Colour::Red
                : isAmber(lamp) ? SignalLampRule::Colour::Amber
                                : SignalLampRule::Colour::Other;
    if (!lamp || in.colour == SignalLampRule::Colour::Other)
        return SignalLampRule::noConstraint(metre);
    in.distToStopLine = mDistToSignalLamp;
    in.length = mpVehicle->mrLength;
    // Written with the colour between steps, while no vehicle is driven.
    in.remainingMs = lamp->mColorRemainingMs;
    in.metre = metre;
    in.vehicle.speed = v;
    in.vehicle.desiredSpeed = mDesirSpeed;
    in.vehicle.headway = mSafeTimeInterval;
    in.vehicle.maxAcce = mpVehicle->mrMaxAcce;
    in.vehicle.desiredDece = mpVehicle->mrDesireDece;
    in.vehicle.maxDece = mpVehicle->mrMaxDece;
    in.vehicle.alfa = mAlfa;
    in.vehicle.beit = mBeit;
    // The standstill share is drawn only when the vehicle is to stop.
    const double reach = std::max(v * v / (2.0 * std::max(mpVehicle->mrMaxDece, 1e-9)), 50.0 * metre);
    const bool within = in.distToStopLine > 0.0 && in.distToStopLine < reach;
    if (within && (in.colour == SignalLampRule::Colour::Red || SignalLampRule::amberStops(in)))
        in.standstillDraw = generateNormal(1.0, 0.4);
    return SignalLampRule::acceleration(in);
}

double VehicleDriving::followingTypeAcce(int type, GVehicle* leader, double t, double g, double T, double vL,
                                         RoadAndSegmIndex& index)
{
    Q_UNUSED(index);
    using namespace EngineUnits;
    const double v = mCurrSpeed;
    const double aMax = mpVehicle->mrMaxAcce;
    auto idm = [&](double gap) { return calcAcceByIDM(gap, vL, g, T, 1.0); };
    // Guard for the relative excess-gap terms: a gap of 0 counts as 0.01.
    auto relative = [](double gap, double standstill, double share) {
        return (gap - standstill) * share / ModelGuards::nonZero(gap) + 1.0;
    };
    switch (type) {
    case kStopNow:
        return -v / std::max(mTimeInterval, 1e-6);
    case kLetIn:
        return -mpVehicle->mrDesireDece;
    case kGoAhead:
        if (mbFirstVehi) {
            // Guard: a vehicle type without a maximum speed does not accelerate.
            const double vMax = maxSpeed();
            return vMax > 0.0 ? (vMax - v) * aMax / vMax : 0.0;
        }
        return idm(t) * relative(t, g, 0.5);
    case kMerge:
        if (t < m(0.5)) {
            t = m(0.5);
            g = m(0.5);
        } else if (g > t) {
            t = g;
        }
        return calcAcceByIDM(t, vL, g, T, 1.0);
    case kYield:
        if (!mpVehicle || mpVehicle->mVehicleType.vehicleTypeCode != 7)
            g = vL < mps(0.1) ? m(5.0) : m(3.0);
        return calcAcceByIDM(t, vL, g, T, 1.0);
    case kSoftYield: {
        if (mDistToEventZone > m(0.1))
            t = std::min(t, mDistToEventZone);
        const double a = idm(t);
        return a - 0.5 * std::fabs(a);
    }
    case kProceed:
        return idm(t) * relative(t, g, 0.2);
    case kCloseUp:
        if (mDistToEventZone > m(0.1))
            t = std::min(t, mDistToEventZone);
        g = std::min(t, 2.0 * g);
        return calcAcceByIDM(t, vL, g, T, 1.0);
    case kProceedMore:
        return idm(t) * relative(t, g, 0.3);
    default:
        break;
    }
    if (!leader) {
        // The free-road acceleration.
        return calcAcceByIDM(m(1000.0), mps(100.0), g, T, 0.0);
    }
    if (isMotor()) {
        switch (gDriveFollowedModelMotorIndex) {
        case 1:
            return calcAcceByOVM(t);
        case 2: {
            int regime = mW74State;
            const double a = calcAcceByWiedemann74(t, vL, regime);
            mW74State = regime;
            return a;
        }
        case 3: {
            int regime = mW99State;
            const double a = calcAcceByWiedemann99(t, vL, regime);
            mW99State = regime;
            return a;
        }
        default:
            break;
        }
    }
    const DriveLaneChangedModelParam::FollowReductionFactorParam& factors =
        gDriveLaneChangedModelParam.followReductionFactorParam;
    VehicleDriving* lead = leader->driver();
    const double slow = kmh(10.0);
    const bool leaderChanging = lead && lead->mTracingType != kOnLane;
    const bool leaderFast = lead && lead->mCurrSpeed > slow;
    double f = 1.0;
    if (leaderChanging && leaderFast) {
        f = lead->mLaneNumber == mLaneNumber ? factors.newLaneFrontFactor : factors.oldLaneFrontFactor;
    } else if (mTracingType == kOnLane || v <= slow) {
        f = 1.0;
    } else {
        f = mbLaneSwitched ? factors.newLaneFrontFactor : factors.oldLaneFrontFactor;
    }
    return calcAcceByIDM(t, vL, g, T, f);
}

double VehicleDriving::sideAcce(RoadAndSegmIndex& index, double g, double T)
{
    using namespace VehicleDrivingFollowing;
    const double metre = EngineUnits::m(1.0);
    double aSide = 1000.0 * metre;
    if (!index.mpRoad || index.mpRoad->gtype() != GLink::kType)
        return aSide;
    const double length = mpVehicle->mrLength;
    const double fOld = gDriveLaneChangedModelParam.followReductionFactorParam.oldLaneFrontFactor;
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        GVehicle* candidate = nullptr;
        double gap = 0.0;
        if (mVirtualLaneNumber < 0) {
            GVehicle* rear = left ? mNeighbor.mpVehicleLRear : mNeighbor.mpVehicleRRear;
            const double rearGap = left ? mNeighbor.mrDistLLaneRear : mNeighbor.mrDistRLaneRear;
            if (rear && rear->driver() && rearGap < -5.0 / 6.0 * length
                && rear->driver()->mDifferToTargetLaneNumber == 0) {
                candidate = rear;
                gap = 0.0;
            } else {
                candidate = left ? mNeighbor.mpVehicleLFront : mNeighbor.mpVehicleRFront;
                gap = left ? mNeighbor.mrDistLLaneFront : mNeighbor.mrDistRLaneFront;
            }
        } else {
            candidate = left ? mVirtualNeighbor.mpVehicleLFront : mVirtualNeighbor.mpVehicleRFront;
            gap = left ? mVirtualNeighbor.mrDistLLaneFront : mVirtualNeighbor.mrDistRLaneFront;
        }
        if (!candidate || !candidate->driver())
            continue;
        if (!gbEnableVehicleCrossRoadVisibility) {
            ISection* road = roadOf(candidate);
            if (road != index.mpRoad && road != mpNextRoad)
                continue;
        }
        VehicleDriving* other = candidate->driver();
        const Fronts fronts = frontsOf(candidate);
        if (fronts.front == mpGVehicle)
            continue;
        const int otherTracing = other->mTracingType;
        if (left && (otherTracing == kToRight || otherTracing == kToRightVirtual) && fronts.rightFront == mpGVehicle)
            continue;
        if (!left && (otherTracing == kToLeft || otherTracing == kToLeftVirtual) && fronts.leftFront == mpGVehicle)
            continue;
        const int tracing = mTracingType;
        const bool selfToward = (left ? (tracing == kToLeft || tracing == kToLeftVirtual)
                                      : (tracing == kToRight || tracing == kToRightVirtual))
                                && !mbLaneSwitched && mTrace.miTraceType >= 0;
        const bool otherToward = (left ? otherTracing == kToRight : otherTracing == kToLeft) && !other->mbLaneSwitched
                                 && other->mCurrSpeed > EngineUnits::kmh(3.0);
        if (selfToward || otherToward)
            aSide = std::min(aSide, calcAcceByIDM(gap, other->mCurrSpeed, g, T, fOld));
    }
    return aSide;
}

double VehicleDriving::calcAcce(RoadAndSegmIndex& index)
{
    using namespace EngineUnits;
    using namespace VehicleDrivingFollowing;
    const double metre = m(1.0);
    const double v = mCurrSpeed;
    const double aMax = mpVehicle->mrMaxAcce;
    const double bLimit = mpVehicle->mrMaxDece;
    const double length = mpVehicle->mrLength;
    const double dt = std::max(mTimeInterval, 1e-6);
    const bool onLink = index.mpRoad && index.mpRoad->gtype() == GLink::kType;
    CustomerSimulator* hooks = pluginHooks();

    // 1. The value offered to the overrides.
    double prev = mAcce;
    prev = std::isnan(prev) ? 0.0 : ModelGuards::clampTo(prev, -bLimit, aMax);

    // 2. Signal lamp.
    const double aLamp = lampAcce(v);

    // 3. Plug-in override.
    if (hooks && isHookDue(mStepsPerCall.mnCalcAcce)) {
        double answer = prev;
        const bool set = askLengthHook(
            answer, scale(), [&](double& value) { return hooks->calcAcce(mpGVehicle, value); },
            [&](double& value, UnitOfMeasure* unit) { return hooks->calcAcce(mpGVehicle, value, unit); });
        if (set) {
            mAcce = std::min(answer, aLamp);
            return mAcce;
        }
    }
    // 4. Extension models.
    if (IModelSimu* models = modelHooks()) {
        double answer = prev;
        if (!mbOnLimitedLane && models->calcAcce(mpGVehicle, answer)) {
            mAcce = std::min(answer, aLamp);
            return mAcce;
        }
    }

    // 5. Headway and standstill distance.
    double T = mSafeTimeInterval;
    double g = mStoppingDistance;
    const int typeCode = static_cast<int>(mpVehicle->mVehicleType.vehicleTypeCode);
    const auto byType = gFollowingParamsByVehiType.constFind(typeCode);
    if (byType != gFollowingParamsByVehiType.constEnd()) {
        T = byType->safeTimeInterval;
        g = m(byType->spaceBetween);
    }

    // 6. Leader.
    GVehicle* leader = mNeighbor.mpVehicleFront;
    double t = mNeighbor.mrDistFront;
    double vL = mNeighbor.mrSpeedFront;
    const bool bus = leader && leader->getGBusLine();
    if (leader && !gbEnableVehicleCrossRoadVisibility && !mNeighbor.mbFrontOnOtherLaneObj) {
        ISection* road = roadOf(leader);
        if (road != index.mpRoad && road != mpNextRoad)
            leader = nullptr;
    }

    // 7. Standstill adjustments.
    if (mpGVehicle->mbAircraft)
        g = m(10.0);
    else if (bus)
        g *= 1.5;
    else if (leader && leader->length(UnitOfMeasure::Default) > m(7.0))
        g *= 1.2;
    const int tracing = mTracingType;
    if (tracing == kOnLane && mDifferToTargetLaneNumber != 0)
        g *= 2.0;
    if ((tracing == kToLeft || tracing == kToRight) && mTrace.miTraceType >= 0 && !mbLaneSwitched) {
        const bool sameDirection = leader && leader->driver() && leader->driver()->mTracingType == tracing;
        g = sameDirection ? m(1.0) : m(0.3);
    }
    if (mbFreeChangeWanted)
        g *= 2.0;
    if (bus)
        T *= 1.5;

    // 8. Rules on a lane connector.
    if (!onLink) {
        const int type = mFollowingType;
        if (type == kYield) {
            if (v > 0.0001) {
                t = mDistToConflict;
                setFollowingType(t > 0.0 ? kSoftYield : kStopNow, 0, nullptr);
            }
        } else if (type == kMerge) {
            // Guard: at the very end of the road the closing term is not scaled.
            const double d = distToRoadEnd(true);
            T *= 0.8;
            if (std::fabs(d) > 1e-9)
                t = t * (2.0 - t / d);
            if (t < m(0.5))
                setFollowingType(kStopNow, 0, nullptr);
        } else if (mDistToYieldPoint > m(2.0) && t > mDistToYieldPoint && vL < mps(0.1) && t < m(4.0)) {
            setFollowingType(kStopNow, 0, nullptr);
        }
    }

    // 9. Timed stops.
    GSignalLamp* lamp = mpSignalLamp;
    if (!mbLeaderReleased && t < std::max(m(0.5), g) && mFollowingType != kMerge)
        setFollowingType(kStopNow, 1, nullptr);
    if (!mbLaneSwitched && std::fabs(mAngleToRoad) > 10.0) {
        GVehicle* sideRear = tracing == kToLeft ? mNeighbor.mpVehicleLRear
                             : tracing == kToRight ? mNeighbor.mpVehicleRRear
                                                   : nullptr;
        const double sideGap = tracing == kToLeft ? mNeighbor.mrDistLLaneRear : mNeighbor.mrDistRLaneRear;
        if (sideRear && sideRear->driver() && sideGap < -0.75 * length) {
            VehicleDriving* other = sideRear->driver();
            const int opposite = tracing == kToLeft ? kToRight : kToLeft;
            const int beside = tracing == kToLeft ? mLaneNumber + 1 : mLaneNumber - 1;
            const bool stop = other->mTracingType != opposite
                              || (other->mbLaneSwitched && other->mLaneNumber == beside);
            if (stop)
                setFollowingType(kStopNow, 1, nullptr);
        }
    }
    if (!mbLeaderReleased && isRed(lamp) && mDistToSignalLamp < m(0.5))
        setFollowingType(kStopNow, 1, nullptr);
    if (onLink && mForceLaneChangePointDist < m(0.5) && mlCandidateLane.isEmpty())
        setFollowingType(kStopNow, 1, nullptr);
    if (onLink && -length / 3.0 <= mDistToEventZone && mDistToEventZone < m(0.5))
        setFollowingType(kStopNow, 1, nullptr);

    // 10. Releases.
    if (mFollowingType == kStopNow && mCurrTime - mFollowingTypeTime >= 1000.0)
        setFollowingType(kFollow, 0, nullptr);
    if (!mbLeaderReleased && mFollowingType == kSoftYield)
        setFollowingType(kFollow, 0, nullptr);

    // 11. Closing in on the leader along a model's trace.
    const int traceType = mTrace.miTraceType;
    if (leader && (traceType == 3 || traceType == 4)) {
        t = gVehicleSupervisor.distanceTwoVehicle(mpGVehicle, leader);
        g = m(0.1);
        if (traceType == 4) {
            t *= 2.0;
            GVehicle* rear = mNeighbor.mpVehicleRear;
            const Fronts rearFronts = frontsOf(rear);
            if (rear && rearFronts.front && rearFronts.front != mpGVehicle)
                t = gVehicleSupervisor.distanceTwoVehicle(mpGVehicle, rearFronts.front);
        } else {
            VehicleDriving* lead = leader->driver();
            const int leaderTrace = lead ? lead->mTraceTypeShared.load() : -1;
            if (leaderTrace == 4 && lead->mTracePointCount > 0)
                g = m(1.0);
            else if (leaderTrace == 3)
                g = m(0.1);
            else
                g = m(2.0);
        }
    }

    // 12. Plug-in adjustments.
    if (hooks) {
        int type = mFollowingType;
        if (isHookDue(mStepsPerCall.mnReSetFollowingType) && hooks->reSetFollowingType(mpGVehicle, type))
            setFollowingType(type, 0, nullptr);
        double T2 = T;
        double g2 = g;
        if (hooks->reSetFollowingParam(mpGVehicle, T2, g2)) {
            T = T2;
            g = g2;
        } else {
            UnitOfMeasure unit = UnitOfMeasure::Metric;
            double gm = g * scale();
            if (hooks->reSetFollowingParam(mpGVehicle, T2, gm, &unit)) {
                T = T2;
                g = unit == UnitOfMeasure::Metric ? gm / scale() : gm;
            }
        }
        double t2 = t;
        g2 = g;
        bool set = hooks->reSetDistanceFront(mpGVehicle, t2, g2);
        if (!set) {
            UnitOfMeasure unit = UnitOfMeasure::Metric;
            double tm = t * scale();
            double gm = g * scale();
            set = hooks->reSetDistanceFront(mpGVehicle, tm, gm, &unit);
            if (set) {
                const double back = unit == UnitOfMeasure::Metric ? scale() : 1.0;
                t2 = tm / back;
                g2 = gm / back;
            }
        }
        if (set) {
            t = t2;
            g = g2;
            if (t < m(0.5))
                setFollowingType(kStopNow, 0, nullptr);
        }
    }

    // 13. The acceleration of the following type.
    const double aF = followingTypeAcce(mFollowingType, leader, t, g, T, std::max(0.0, vL), index);

    // 14. Side vehicles.
    const double aSide = sideAcce(index, g, T);

    // 15. The point where the mandatory lane change must be done.
    double aForce = 1000.0 * metre;
    const int differ = mDifferToTargetLaneNumber;
    if (onLink && mForceLaneChangePointDist < m(250.0)) {
        const bool changing = std::abs(differ) == 1 && tracing != kOnLane;
        const bool atEnd = 1.5 * mStoppingDistance
                               > distToRoadEnd(false) - std::cos(mAngleToRoad * M_PI / 180.0) * length / 2.0
                           && (differ != 0 || tracing != kOnLane);
        if (!changing && !atEnd) {
            const double n = std::max(1, std::abs(differ));
            const double fForce = gDriveLaneChangedModelParam.followReductionFactorParam.forcePointFactor;
            aForce = calcAcceByIDM(mForceLaneChangePointDist, 0.0, g, T, std::pow(n, 0.25) * fForce);
        }
    }

    // 16. The most restrictive.
    double a = std::min({aF, aSide, aForce, aLamp});

    // 17. Limits.
    if (a > aMax)
        a = aMax;
    if (a < -bLimit && mFollowingType != kStopNow) {
        if (!mbLeaderReleased && isRed(lamp) && mDistToSignalLamp < m(5.0))
            a = std::max(a, -5.0 * bLimit);
        else
            a = -bLimit;
    }
    // 18. No reversing within the sub-step.
    if (a * dt + v <= 0.0)
        a = -v / dt;

    // 19. Store; the plug-in may replace it.
    mAcce = a;
    if (hooks && isHookDue(mStepsPerCall.mnReSetAcce)) {
        double answer = a;
        if (askLengthHook(
                answer, scale(), [&](double& value) { return hooks->reSetAcce(mpGVehicle, value); },
                [&](double& value, UnitOfMeasure* unit) { return hooks->reSetAcce(mpGVehicle, value, unit); }))
            mAcce = answer;
    }
    return mAcce;
}

void VehicleDriving::calcCurrSpeed(RoadAndSegmIndex& index)
{
    auto clampSpeeds = [this]() {
        if (mDesirSpeed < 0.0)
            mDesirSpeed = 0.0;
        const double v = mCurrSpeed;
        if (std::isnan(v) || v < 0.0)
            mCurrSpeed = 0.0;
    };
    clampSpeeds();
    mLastSpeed = mCurrSpeed;
    // The station rule checks the station's lane and how far its end lies ahead.
    if (mpBusStation.load())
        calcSpeedWithBusStation(index);
    else
        mCurrSpeed = mCurrSpeed + calcAcce(index) * mTimeInterval;
    clampSpeeds();
    double speed = mCurrSpeed;
    if (IModelSimu* models = modelHooks()) {
        if (models->reSetSpeed(mpGVehicle, speed))
            mCurrSpeed = speed;
    }
    CustomerSimulator* hooks = pluginHooks();
    if (hooks && isHookDue(mStepsPerCall.mnReSetSpeed)) {
        speed = mCurrSpeed;
        if (askLengthHook(
                speed, EngineUnits::scale(), [&](double& value) { return hooks->reSetSpeed(mpGVehicle, value); },
                [&](double& value, UnitOfMeasure* unit) { return hooks->reSetSpeed(mpGVehicle, value, unit); }))
            mCurrSpeed = speed;
    }
    clampSpeeds();
    const double v = mCurrSpeed;
    const double radians = mAngleToRoad * M_PI / 180.0;
    mSpeedAlong = v * std::cos(radians);
    mSpeedAcross = v * std::sin(radians);
    // Guard: a desired speed of 0 (a vehicle on a lane it may not use) counts as 0.0001.
    mSpeedRatio = v / std::max(mDesirSpeed, 0.0001);
}
