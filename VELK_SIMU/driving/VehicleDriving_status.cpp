// Following type and status: whether the relation is refreshed in a step, the
// refresh itself, mutual waits, lane-change decisions, merging and the
// following type chosen from the neighbours; gap acceptance at crossings.
#include "VELK_SIMU/driving/VehicleDriving.h"

#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_SIMU/driving/carfollowing/FollowingTimes.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"

#include <algorithm>
#include <cmath>

namespace VehicleDrivingStatus {

VehicleDriving* driverOf(GVehicle* v)
{
    return v ? v->driver() : nullptr;
}

GVehicle* frontOf(GVehicle* v)
{
    VehicleDriving* d = driverOf(v);
    if (!d)
        return nullptr;
    QReadLocker lock(&d->mNeighborLock);
    return d->mNeighbor.mpVehicleFront;
}

GVehicle* leftFrontOf(GVehicle* v)
{
    VehicleDriving* d = driverOf(v);
    if (!d)
        return nullptr;
    QReadLocker lock(&d->mNeighborLock);
    return d->mNeighbor.mpVehicleLFront;
}

GVehicle* rightFrontOf(GVehicle* v)
{
    VehicleDriving* d = driverOf(v);
    if (!d)
        return nullptr;
    QReadLocker lock(&d->mNeighborLock);
    return d->mNeighbor.mpVehicleRFront;
}

bool onBusLine(GVehicle* v)
{
    return v && v->getGBusLine();
}

double lengthOf(GVehicle* v)
{
    return v ? v->length(UnitOfMeasure::Default) : 0.0;
}

bool isRed(GSignalLamp* lamp)
{
    return lamp && lamp->colorKind() == GSignalLamp::ColorKind::Red;
}

bool stopLike(int type)
{
    return type == VehicleDriving::kStopNow || type == VehicleDriving::kLetIn || type == VehicleDriving::kSoftYield;
}

} // namespace VehicleDrivingStatus

void VehicleDriving::setFollowingType(int type, int timed, IVehicle* vehicle)
{
    mFollowingType = type;
    mpVehicleNegotiated = GVehicle::iToGVehicle(vehicle);
    mFollowingTypeTime = timed != 0 ? gSimuConfig.simuTimeIntervalWithAcceMutiples() : 0.0;
}

void VehicleDriving::calcStatus(RoadAndSegmIndex& index)
{
    using namespace EngineUnits;
    const int acc = std::max(1, gSimuConfig.mSimuAccuracy);
    const int eff = gSimuConfig.mEfficiency;
    const double halfLength = mpVehicle->mrLength / 2.0;
    const double v = mCurrSpeed;
    GVehicle* leader = mNeighbor.mpVehicleFront;
    const double frontGap = mNeighbor.mrDistFront;
    auto refresh = [&]() {
        mRelationSkipCount = 0;
        calcRelation(index);
        calcTracingType(index);
    };
    if (eff == 1 || mTracingType != kOnLane || mpGVehicle->mpEventObjChecker || mpBusStation.load()) {
        calcRelation(index);
        calcTracingType(index);
    } else if (mRelationSkipCount < 2 * acc && leader && leader->driver() && leader->driver()->mCurrSpeed < mps(0.1)
               && v < mps(0.001) && frontGap < m(5.0) && distToRoadEnd(false) - halfLength > m(2.0)) {
        // Standing in a queue: the relation is reused.
        ++mRelationSkipCount;
    } else if (mRelationSkipCount < acc && v > mps(10.0) && mCurrDistanceInRoad > m(50.0)) {
        const double ahead = distToRoadEnd(false) - halfLength;
        bool skip = false;
        if (mDifferToTargetLaneNumber != 0) {
            skip = ahead > m(50.0) && frontGap > m(20.0);
        } else {
            const bool leaderFaster = leader && leader->driver() && leader->driver()->mCurrSpeed > v;
            skip = ahead > m(30.0) && (frontGap > m(15.0) || (frontGap > m(10.0) && leaderFaster));
        }
        if (skip) {
            ++mRelationSkipCount;
            // A lamp ahead is never missed while the neighbour search is skipped.
            calcSignalLamp(index);
        } else {
            refresh();
        }
    } else {
        refresh();
    }
    if (mCurrSpeed < mps(2.0) && judgeIfParking())
        stopAtBusStation(index);
}

void VehicleDriving::calcRelation(RoadAndSegmIndex& index)
{
    if (!mpNextRoad)
        nextRoad(index, false, false);
    calcSignalLamp(index);
    calcEventZone(index);
    calcReduceArea(index);
    calcBusStation(index);
    calcTargetLane(index);
    calcForceLaneChangePointDist(index);
    calcNeighborVehicle(index);
    calcVirtualNeighborVehicle(index);
    const RoadAndSegmIndex position = roadAndSegm();
    if (position.mpRoad && position.mpRoad->gtype() == GLink::kType && mpGVehicle->mLaneConnectorMarker[0] == 0
        && distToRoadEnd(true) < EngineUnits::m(30.0) && mpNextRoad && !position.mpLaneConnector) {
        RoadAndSegmIndex current = position;
        nextLaneConnector(current, true);
    }
}

bool VehicleDriving::releaseMutualWaits(NeighborVehicle& n)
{
    using namespace EngineUnits;
    using namespace VehicleDrivingStatus;
    bool first = false;
    bool second = false;
    bool third = false;
    auto drop = [&](GVehicle* NeighborVehicle::*vehicle, double NeighborVehicle::*gap, double value) {
        n.*vehicle = nullptr;
        n.*gap = value;
        QWriteLocker lock(&mNeighborLock);
        mNeighbor.*vehicle = nullptr;
        mNeighbor.*gap = value;
        mbLeaderReleased = true;
    };
    GVehicle* front = n.mpVehicleFront;
    if (front && frontOf(front) == mpGVehicle) {
        first = true;
        if (distToRoadEnd(false) > front->driver()->distToRoadEnd(false))
            setFollowingType(kSoftYield, 2, nullptr);
        else
            setFollowingType(kProceed, 1, nullptr);
        drop(&NeighborVehicle::mpVehicleFront, &NeighborVehicle::mrDistFront, m(20.0));
    }
    GVehicle* leftFront = n.mpVehicleLFront;
    if (leftFront && rightFrontOf(leftFront) == mpGVehicle) {
        second = true;
        drop(&NeighborVehicle::mpVehicleLFront, &NeighborVehicle::mrDistLLaneFront, m(20.0));
    }
    GVehicle* rightFront = n.mpVehicleRFront;
    if (rightFront && leftFrontOf(rightFront) == mpGVehicle) {
        third = true;
        setFollowingType(kProceed, 1, nullptr);
        drop(&NeighborVehicle::mpVehicleRFront, &NeighborVehicle::mrDistRLaneFront, m(20.0));
    }
    if (!first && !second) {
        // A side vehicle waiting behind this one while both wait: this one goes.
        GVehicle* sides[2] = {n.mpVehicleLFront, n.mpVehicleRFront};
        for (int k = 0; k < 2; ++k) {
            GVehicle* side = sides[k];
            if (!side || !side->driver() || frontOf(side) != mpGVehicle)
                continue;
            if (!stopLike(mFollowingType) || !stopLike(side->driver()->mFollowingType))
                continue;
            setFollowingType(kProceed, 1, nullptr);
            if (k == 0)
                drop(&NeighborVehicle::mpVehicleLFront, &NeighborVehicle::mrDistLLaneFront, m(5.0));
            else
                drop(&NeighborVehicle::mpVehicleRFront, &NeighborVehicle::mrDistRLaneFront, m(5.0));
        }
    }
    return first || second || third;
}

void VehicleDriving::calcTracingType(RoadAndSegmIndex& index)
{
    using namespace EngineUnits;
    using namespace VehicleDrivingStatus;
    NeighborVehicle n = neighborVehicle();
    mbLeaderReleased = false;
    if (releaseMutualWaits(n))
        return;

    // Bay bus stations.
    mbInBusBay = false;
    if (mpBusStation.load() && calcBusBay(index))
        return;

    setFollowingType(kFollow, 0, nullptr);
    mbFreeChangeWanted = false;
    if (mDifferToTargetLaneNumber == 0 && mCurrTime - mFreeRightDecisionTime > 1000.0) {
        mFreeLeftDecisionTime = -1.0;
        mFreeRightDecisionTime = -1.0;
    }

    const bool onLink = index.mpRoad && index.mpRoad->gtype() == GLink::kType;
    bool decided = false;
    CustomerSimulator* hooks = pluginHooks();
    if (mTracingType != kOnLane) {
        if (mVirtualLaneNumber < 0) {
            const bool dismiss = judgeDismissChangeLaneFreely()
                                 || (hooks && isHookDue(mStepsPerCall.mnReCalcDismissChangeLane)
                                     && hooks->reCalcDismissChangeLane(mpGVehicle));
            if (dismiss)
                dismissChangeLane();
        }
    } else if (onLink) {
        // Not within the first metres of the link (motor vehicles only).
        double settle = 0.0;
        if (isMotor())
            settle = index.mpRoad == mpGVehicle->mpStartRoad ? m(10.0) : m(2.0);
        if (mCurrDistanceInRoad >= settle) {
            if (mVirtualLaneNumber >= 0) {
                decided = judgeChangeVirtualLaneFreely(n, index);
            } else if (mDifferToTargetLaneNumber == 0) {
                GSignalLamp* lamp = mpSignalLamp;
                const bool lampFarther = !lamp || mDistToSignalLamp > n.mrDistFront;
                if (isMotor() && mCurrDistanceInRoad > m(1.0) && lampFarther)
                    decided = judgeChangeLaneFreely(n, index);
            } else {
                decided = judgeChangeLaneMandatory(n, index);
            }
        }
    } else if (!gbEnableInteraction) {
        int type = kFollow;
        const int crossing = crossingRoad(n, type, index);
        if (crossing >= 0 && type != kFollow) {
            decided = true;
        } else {
            GSignalLamp* lamp = mpSignalLamp;
            const bool redOnOwn = isRed(lamp) && lamp->mpLaneObject == static_cast<ILaneObject*>(index.mpLaneConnector);
            if (!(redOnOwn && mbFirstVehi)) {
                mergingLane(index);
                decided = mFollowingType != kFollow;
            }
        }
    }

    if (mTracingType == kOnLane && !decided) {
        const int type = judgeFollowingType(n, index);
        switch (type) {
        case kMerge:
        case kYield:
        case kLetIn:
        case kGoAhead:
        case kSoftYield:
        case kProceed:
        case kCloseUp:
        case kProceedMore:
            setFollowingType(type, 2, nullptr);
            break;
        default:
            break;
        }
    }
    if (hooks && isHookDue(mStepsPerCall.mnAfterCalcTracingType))
        hooks->afterCalcTracingType(mpGVehicle);
}

int VehicleDriving::judgeFollowingType(NeighborVehicle& n, RoadAndSegmIndex& index)
{
    using namespace EngineUnits;
    using namespace VehicleDrivingStatus;
    if (!isMotor() || mpGVehicle->getGBusLine())
        return kFollow;
    const int e = mDifferToTargetLaneNumber;
    const double dEnd = distToRoadEnd(true);
    const double len = mpVehicle->mrLength;
    const double v = mCurrSpeed;
    const bool changing = mTracingType != kOnLane;
    GVehicle* lf = n.mpVehicleLFront;
    GVehicle* rf = n.mpVehicleRFront;
    VehicleDriving* lfd = driverOf(lf);
    VehicleDriving* rfd = driverOf(rf);
    int result = kFollow;
    bool matched = false;

    // 1. Cooperation with side vehicles that must change toward this lane.
    if (e == 0 && dEnd < m(150.0)) {
        if (lfd && !onBusLine(lf) && n.mrDistLLaneFront < m(2.0) && lfd->mDifferToTargetLaneNumber < 0
            && lfd->mbFirstVehi && lfd->mCurrSpeed > mps(0.5)) {
            result = kLetIn;
            matched = true;
        } else if (lfd && !onBusLine(lf) && lfd->mDifferToTargetLaneNumber < 0 && lfd->mCurrSpeed > mps(0.5)
                   && n.mrDistLLaneFront < m(2.0)) {
            result = kSoftYield;
            matched = true;
        } else if (rfd && !onBusLine(rf) && n.mrDistRLaneFront < m(2.0) && rfd->mDifferToTargetLaneNumber > 0
                   && rfd->mCurrSpeed > mps(0.5)) {
            result = rfd->mbFirstVehi ? kLetIn : kSoftYield;
            matched = true;
        }
    }
    if (!matched) {
        // 2. A short vehicle near the end lets a changer in.
        const double c = dEnd < m(50.0) ? mps(0.5) : std::max(mps(1.0), 0.8 * v);
        if (len < m(8.0) && dEnd < m(50.0)) {
            if (lfd && lfd->mTracingType == kToRight && !onBusLine(lf) && lfd->mCurrSpeed > c
                && n.mrDistLLaneFront < 0.2 * lengthOf(lf)) {
                result = kLetIn;
                matched = true;
            } else if (rfd && rfd->mTracingType == kToLeft && !onBusLine(rf) && rfd->mCurrSpeed > c
                       && n.mrDistRLaneFront < 0.2 * lengthOf(rf)) {
                result = kLetIn;
                matched = true;
            }
        }
        // 3. A long side vehicle that still has to change.
        if (!matched) {
            if (lfd && !onBusLine(lf) && lengthOf(lf) > m(8.0) && len <= m(8.0) && lfd->mDifferToTargetLaneNumber != 0
                && lfd->mTracingType == kOnLane && lfd->mCurrSpeed > c && -0.5 * lengthOf(lf) < n.mrDistLLaneFront
                && n.mrDistLLaneFront < lengthOf(lf)) {
                result = kSoftYield;
            } else if (rfd && !onBusLine(rf) && lengthOf(rf) > m(8.0) && rfd->mDifferToTargetLaneNumber != 0
                       && rfd->mTracingType == kOnLane && -0.5 * lengthOf(rf) < n.mrDistRLaneFront
                       && n.mrDistRLaneFront < lengthOf(rf)) {
                result = kSoftYield;
            } else {
                result = kFollow;
            }
        }
    }
    // 4. Late negotiation with the side vehicle that wants to come over.
    if (result == kFollow && dEnd < m(60.0)) {
        VehicleDriving* side = e > 0 ? lfd : e < 0 ? rfd : nullptr;
        GVehicle* sideVehicle = e > 0 ? lf : rf;
        const bool wantsHere = side && (e > 0 ? side->mDifferToTargetLaneNumber < 0 : side->mDifferToTargetLaneNumber > 0);
        if (wantsHere && side->mbFirstVehi) {
            const int type = side->mFollowingType;
            if (type == kProceedMore)
                result = kStopNow;
            else if (type == kGoAhead)
                result = kLetIn;
            else if (side->distToRoadEnd(true) < 1.5 * lengthOf(sideVehicle))
                result = kLetIn;
        }
    }
    // 5. A standing start of the change.
    if (result == kFollow && !changing && e != 0 && v < mps(0.01) && n.mrDistFront > len / 2.0) {
        const bool left = e > 0;
        const double frontGap = left ? n.mrDistLLaneFront : n.mrDistRLaneFront;
        const double rearGap = left ? n.mrDistLLaneRear : n.mrDistRLaneRear;
        if (frontGap > len / 2.0 && rearGap > -0.2 * len) {
            toLeftOrRightLane(index, left);
            return kLetIn;
        }
    }
    // 6.
    if (result != kFollow)
        return result;
    // 7. A slow vehicle that still has to change.
    const bool first = mbFirstVehi;
    if (v < mps(0.5) && !changing) {
        if (dEnd > std::abs(e) * len / 2.0 && dEnd < m(60.0) && first) {
            GVehicle* rear = e > 0 ? n.mpVehicleLRear : e < 0 ? n.mpVehicleRRear : nullptr;
            VehicleDriving* rd = driverOf(rear);
            if (rd && rd->mbFirstVehi && rd->mCurrSpeed < mps(0.5)) {
                if (dEnd < len) {
                    toLeftOrRightLane(index, e > 0);
                    return -1;
                }
                if (rd->mFollowingType != kGoAhead && rd->mFollowingType != kProceed)
                    return kProceedMore;
            }
        }
        if (first) {
            if (std::abs(e) >= 3 && dEnd < 3.0 * len)
                return kProceedMore;
            if (std::abs(e) >= 2 && dEnd < 2.0 * len)
                return kProceedMore;
        }
        GSignalLamp* lamp = mpSignalLamp;
        if (e != 0 && v < mps(0.001) && n.mrDistFront > 2.0 * len && dEnd > (lamp ? 3.0 * len : len)) {
            if (!isRed(lamp))
                return kGoAhead;
        }
        if (first && v < mps(0.01) && dEnd < m(60.0)) {
            VehicleDriving* side = e > 0 ? lfd : e < 0 ? rfd : nullptr;
            GVehicle* sideVehicle = e > 0 ? lf : rf;
            if (dEnd > (std::abs(e) / 2.0 + 1.0) * len && side && side->mbFirstVehi && side->mCurrSpeed < mps(0.01)
                && side->mFollowingType == kFollow && lengthOf(sideVehicle) > m(8.0)
                && std::fabs(side->distToRoadEnd(false) - distToRoadEnd(false)) < m(0.5)
                && side->distToRoadEnd(true) > 0.6 * len)
                return kGoAhead;
            if (e != 0)
                return kLetIn;
        }
    }
    // 8.
    if (!changing && e != 0 && first)
        return dEnd < (std::abs(e) / 2.0 + 1.0) * len ? kLetIn : kFollow;
    return kFollow;
}

int VehicleDriving::crossingRoad(NeighborVehicle& n, int& type, RoadAndSegmIndex& index)
{
    using namespace EngineUnits;
    using namespace VehicleDrivingStatus;
    mDistToYieldPoint = m(1000.0);
    LaneConnectorEntry* entry = laneConnectorEntry(index);
    if (!entry || entry->crossings.isEmpty())
        return -1;
    const double dist = mCurrDistanceInRoad;
    const QList<LaneConnectorCrossing>& crossings = entry->crossings;
    int first = -1;
    for (int k = 0; k < crossings.size(); ++k) {
        if (crossings.at(k).distOnOwn > dist) {
            first = k;
            break;
        }
    }
    if (first < 0)
        return -1;
    const double halfLength = mpVehicle->mrLength / 2.0;
    const double halfWidth = mpVehicle->mrWidth / 2.0;
    const double v = mCurrSpeed;
    const double frontGap = mVirtualLaneNumber >= 0 ? mVirtualNeighbor.mrDistFront : n.mrDistFront;
    const double reach = (v / std::max(mDesirSpeed, 0.0001) + 0.1) * m(30.0);
    const QPointF position(mX, mY);
    // The time this vehicle needs to cover a distance (kinematic, as the headways).
    auto timeToCover = [this](double d) {
        return FollowingTimes::headway(d, mCurrSpeed, mpVehicle->mrDesirAcce, mAcce);
    };
    double firstLA = m(1000.0);
    int firstTypeA = kFollow;
    bool firstHasA = false;
    double firstF = m(1000.0);
    bool holdYield = false;
    for (int k = first; k < crossings.size(); ++k) {
        const LaneConnectorCrossing& crossing = crossings.at(k);
        double dA = 0.0;
        double dB = 0.0;
        GVehicle* vA = gVehicleSupervisor.vehicleInLaneConnectorToCross(crossing.other, crossing.distOnOther, dA, false);
        GVehicle* vB = gVehicleSupervisor.vehicleInLaneConnectorToCross(crossing.other, crossing.distOnOther, dB, true);
        const double f = std::hypot(crossing.point.x() - position.x(), crossing.point.y() - position.y()) - halfLength;
        if (k == first)
            firstF = f;
        if (f < frontGap || f < m(3.0))
            mDistToYieldPoint = f;
        if (f > reach)
            continue;
        VehicleDriving* a = driverOf(vA);
        double lA = m(1000.0);
        double tIn = FollowingTimes::kMaxHeadway;
        double tOut = FollowingTimes::kMaxHeadway;
        if (a && a->mCurrSpeed > mps(0.01)) {
            lA = dA - vA->width() / 2.0;
            tIn = FollowingTimes::headway(lA - halfWidth - m(2.0), a->mCurrSpeed, vA->vehicle()->mrDesirAcce, a->mAcce);
            tOut = FollowingTimes::headway(lengthOf(vA) / 2.0 + dA + halfWidth + m(2.0), a->mCurrSpeed,
                                           vA->vehicle()->mrDesirAcce, a->mAcce);
        }
        if (k == first && a) {
            firstLA = lA;
            firstTypeA = a->mFollowingType;
            firstHasA = true;
        }
        double h = f - (vA ? vA->width() / 2.0 : 0.0) - m(4.0);
        if (gSimuConfig.mEfficiency > 1 && vA && h > frontGap)
            h = gVehicleSupervisor.distanceTwoVehicle(mpGVehicle, vA) - m(4.0);
        const double tMe = timeToCover(h);
        const double toPoint = std::max(std::hypot(crossing.point.x() - position.x(), crossing.point.y() - position.y()),
                                        1e-6);
        auto yield = [&](double conflict) {
            type = kYield;
            mDistToConflict = conflict;
            QWriteLocker lock(&mNeighborLock);
            mNeighbor.mpVehicleFront = nullptr;
            n.mpVehicleFront = nullptr;
        };
        if (holdYield) {
            yield(h);
            return k;
        }
        if (a && a->mFollowingType != kYield && (dA / toPoint < 3.0 || lA < m(3.0))
            && (lA < halfWidth || (tIn < tMe && tMe < tOut)) && h < frontGap) {
            yield(h);
            return first;
        }
        if (VehicleDriving* b = driverOf(vB)) {
            const double clearB = FollowingTimes::headway(dB, b->mCurrSpeed, vB->vehicle()->mrDesirAcce, b->mAcce);
            if (dB - lengthOf(vB) / 2.0 < halfLength + m(2.0) && clearB > tMe && h < frontGap) {
                yield(0.0);
                return first;
            }
        } else if (a && h < m(20.0) && h < frontGap) {
            const double h2 = f - vA->width() / 2.0 - m(4.0);
            const double tMe2 = timeToCover(h2);
            if (lA < halfWidth) {
                // The decision also holds for the following points.
                holdYield = true;
                yield(h2);
                return first;
            }
            if (lA < m(3.0) && tMe2 > tIn) {
                yield(h2);
                return first;
            }
        }
    }
    if (type != kYield && firstHasA && firstTypeA != kYield && firstLA < m(10.0) && firstLA < firstF
        && v > kmh(5.0))
        type = kSoftYield;
    return first;
}
