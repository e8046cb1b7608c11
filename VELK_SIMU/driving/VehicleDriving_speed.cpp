// Desired speed and limits, reduced-speed areas, road-event zones and the
// ring of recent speeds and positions.
#include "VELK_SIMU/driving/VehicleDriving.h"

#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/ReduceSpeedInterval.h"
#include "VELK_DB/records/zones/ReduceSpeedVehiType.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/EventObjChecker.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"
#include "platform/velksupport/VelkGlobal.h"

#include <algorithm>
#include <cmath>

double VehicleDriving::desirSpeed(UnitOfMeasure unit)
{
    return unit == UnitOfMeasure::Metric ? mDesirSpeed * EngineUnits::scale() : mDesirSpeed;
}

namespace VehicleDrivingSpeed {

// The link whose limits are in force: the current link, or on a lane
// connector the link its connector starts from.
GLink* linkInForce(const RoadAndSegmIndex& position)
{
    if (position.mpLink)
        return position.mpLink;
    if (position.mpLaneConnector && position.mpLaneConnector->mpGConnector)
        return position.mpLaneConnector->mpGConnector->mpFromGLink;
    return nullptr;
}

double speedIn(double kmh, UnitOfMeasure unit)
{
    // km/h → scene units per second, or m/s for the metric unit.
    return unit == UnitOfMeasure::Metric ? kmh / 3.6 : EngineUnits::kmh(kmh);
}

} // namespace VehicleDrivingSpeed

double VehicleDriving::limitMaxSpeed(UnitOfMeasure unit)
{
    GLink* link = VehicleDrivingSpeed::linkInForce(roadAndSegm());
    const double kmh = link && link->mpLink ? link->mpLink->limitSpeed : 80.0;
    return VehicleDrivingSpeed::speedIn(link ? kmh : 80.0, unit);
}

double VehicleDriving::limitMinSpeed(UnitOfMeasure unit)
{
    GLink* link = VehicleDrivingSpeed::linkInForce(roadAndSegm());
    const double kmh = link && link->mpLink ? link->mpLink->minSpeed : 40.0;
    return VehicleDrivingSpeed::speedIn(link ? kmh : 40.0, unit);
}

void VehicleDriving::calcDefaultSpeed(RoadAndSegmIndex& index, bool withHooks)
{
    using namespace EngineUnits;
    if (!mpVehicle)
        return;
    const bool onLink = index.mpRoad && index.mpRoad->gtype() == GLink::kType;
    // 1. A lane the vehicle may not use: it stops there.
    if (onLink && mlLimitedLane.contains(mLaneNumber) && mTracingType == kOnLane && mDifferToTargetLaneNumber == 0
        && mCurrDistanceInRoad > m(2.0)) {
        const bool leavesSoon = mlCandidateLane.contains(mLaneNumber) && distToRoadEnd(true) <= m(50.0);
        if (!leavesSoon) {
            mbOnLimitedLane = true;
            mDesirSpeed = 0.0;
            return;
        }
    }
    // 2. The link in force.
    GLink* link = VehicleDrivingSpeed::linkInForce(index);
    CustomerSimulator* hooks = pluginHooks();
    // 3. The vehicle's own desired speed.
    double a = mpVehicle->mrDesirSpeed;
    if (withHooks && hooks && isHookDue(mStepsPerCall.mnReCalcdesirSpeed)) {
        askLengthHook(
            a, scale(), [&](double& value) { return hooks->reCalcdesirSpeed(mpGVehicle, value); },
            [&](double& value, UnitOfMeasure* unit) { return hooks->reCalcdesirSpeed(mpGVehicle, value, unit); });
    }
    // 4. Its maximum speed.
    double b = mpVehicle->mrMaxSpeed;
    if (hooks && isHookDue(mStepsPerCall.mnCalcMaxLimitedSpeed)) {
        askLengthHook(
            b, scale(), [&](double& value) { return hooks->calcMaxLimitedSpeed(mpGVehicle, value); },
            [&](double& value, UnitOfMeasure* unit) { return hooks->calcMaxLimitedSpeed(mpGVehicle, value, unit); });
    }
    // 5. Limits in km/h.
    double lo = link && link->mpLink ? link->mpLink->minSpeed : 0.0;
    double hi = link && link->mpLink ? link->mpLink->limitSpeed : 0.0;
    if (!onLink && index.mpLaneConnector) {
        ConnectorEntry* connector = gVehicleSupervisor.tables().connector(index.mpLaneConnector->mpGConnector);
        if (connector && connector->limitSpeed > 0.0)
            hi = connector->limitSpeed;
    }
    const int typeCode = static_cast<int>(mpVehicle->mVehicleType.vehicleTypeCode);
    const LinkEntry* linkHere = !link                   ? nullptr
                                : link == index.mpLink ? linkEntry(index)
                                                       : gVehicleSupervisor.tables().link(link);
    if (const LaneEntry* lane = RunRoadTables::laneOf(linkHere, mLaneNumber) ? linkHere->lanes.at(mLaneNumber) : nullptr) {
        double laneMax = 0.0;
        double laneMin = 0.0;
        if (RunRoadTables::laneLimitSpeed(lane, typeCode, laneMax, laneMin)) {
            hi = laneMax;
            lo = laneMin;
        }
    }
    // 6. Road-event zones (their limit is kept as the zone stores it: scene units per second).
    if (EventObjChecker* checker = mpGVehicle->mpEventObjChecker)
        hi = std::min(hi, toKmh(checker->speedLimit()));
    // 7. A reduced-speed area, unless a lamp is ahead.
    if (mpReduceSpeedArea && !mpSignalLamp.load())
        hi = std::min(hi, toKmh(mReduceAreaSpeed));
    // 8. The plug-in's limit of the lane (km/h in both overloads).
    if (withHooks && hooks && isHookDue(mStepsPerCall.mnCalcSpeedLimitByLane) && link) {
        double limit = hi;
        if (hooks->calcSpeedLimitByLane(link, mLaneNumber, limit)) {
            hi = limit;
        } else {
            UnitOfMeasure unit = UnitOfMeasure::Metric;
            limit = hi;
            if (hooks->calcSpeedLimitByLane(link, mLaneNumber, limit, &unit))
                hi = limit;
        }
    }
    // 9. No road limit above 150 km/h, except for aircraft.
    if (hi > 150.0 && !mpGVehicle->mbAircraft)
        hi = 150.0;
    // 10. mDesirSpeed = min(max(lo, a), hi, b)  [scene units per second]
    mDesirSpeed = std::min({std::max(kmh(lo), a), kmh(hi), b});
}

void VehicleDriving::calcReduceArea(RoadAndSegmIndex& index)
{
    using namespace EngineUnits;
    const RunRoadTables& tables = gVehicleSupervisor.tables();
    if (!tables.mbReduceAreas)
        return;
    mpReduceSpeedArea = nullptr;
    mDistToReduceArea = m(1000.0);
    ILaneObject* laneObj = mpGVehicle->laneObj();
    if (!laneObj)
        return;
    Q_UNUSED(index);
    const long second = static_cast<long>(mCurrTime / 1000.0);
    const int typeCode = static_cast<int>(mpVehicle->mVehicleType.vehicleTypeCode);
    // The interval of an area in force now, or null.
    auto intervalNow = [second](GReduceSpeedArea* area) -> ReduceSpeedInterval* {
        if (!area->mpReduceSpeedArea)
            return nullptr;
        for (ReduceSpeedInterval* interval : area->mpReduceSpeedArea->intervals) {
            if (interval && interval->startTime <= second && second <= interval->endTime)
                return interval;
        }
        return nullptr;
    };
    auto entryFor = [typeCode](ReduceSpeedInterval* interval) -> ReduceSpeedVehiType* {
        for (ReduceSpeedVehiType* entry : interval->vehiTypes) {
            if (entry && entry->vehicleTypeCode == typeCode)
                return entry;
        }
        return nullptr;
    };
    const double d = mCurrDistanceInRoad;
    const QList<GReduceSpeedArea*>& areas = tables.reduceAreasOn(laneObj);
    for (GReduceSpeedArea* area : areas) {
        const ReduceSpeedArea* record = area->mpReduceSpeedArea;
        if (!record || !(record->location < d && d < record->location + record->areaLength))
            continue;
        ReduceSpeedInterval* interval = intervalNow(area);
        if (!interval)
            continue;
        mpReduceSpeedArea = area;
        mReduceAreaSpeed = mDesirSpeed;
        if (ReduceSpeedVehiType* entry = entryFor(interval)) {
            const long r = getRandomNumber();
            long k = 0;
            if (entry->speedSD > 0.0001)
                k = getRandomNumber() % static_cast<long>(std::max(1.0, entry->speedSD));
            const double kmhValue = entry->avgSpeed + (r % 2 != 0 ? k : -k);
            mReduceAreaSpeed = kmh(std::max(0.0, kmhValue));
        }
        return;
    }
    CustomerSimulator* hooks = pluginHooks();
    if (!hooks || !hooks->isCalcDistToReduceArea())
        return;
    for (GReduceSpeedArea* area : areas) {
        const ReduceSpeedArea* record = area->mpReduceSpeedArea;
        if (!record || record->location <= d)
            continue;
        ReduceSpeedInterval* interval = intervalNow(area);
        ReduceSpeedVehiType* entry = interval ? entryFor(interval) : nullptr;
        if (!entry)
            continue;
        mReduceAreaSpeed = kmh(std::max(0.0, entry->avgSpeed));
        if (mCurrSpeed > mReduceAreaSpeed)
            mDistToReduceArea = record->location - d;
    }
}

void VehicleDriving::calcEventZone(RoadAndSegmIndex& index)
{
    if (!gVehicleSupervisor.tables().mbEventZones || !index.mpLink)
        return;
    if (!mpGVehicle->mpEventObjChecker)
        mpGVehicle->mpEventObjChecker = new EventObjChecker;
    EventObjChecker* checker = mpGVehicle->mpEventObjChecker;
    checker->reset();
    checker->checkZones(mpGVehicle, index.mpLink);
    double x = checker->distToZone(mLaneNumber);
    if (CustomerSimulator* hooks = pluginHooks()) {
        askLengthHook(
            x, EngineUnits::scale(), [&](double& value) { return hooks->calcDistToEventObj(mpGVehicle, value); },
            [&](double& value, UnitOfMeasure* unit) { return hooks->calcDistToEventObj(mpGVehicle, value, unit); });
    }
    mDistToEventZone = x;
}

void VehicleDriving::recordSpeedAndPosition(double time)
{
    CustomerSimulator* hooks = pluginHooks();
    if (hooks && isHookDue(mStepsPerCall.mnRecentTimeOfSpeedAndPos)) {
        int unused = 0;
        hooks->recentTimeOfSpeedAndPos(unused);
    }
    const RoadAndSegmIndex position = roadAndSegm();
    SpeedAndPosition& record = mRecentRecord;
    record.init();
    const bool onLink = position.mpRoad && position.mpRoad->gtype() == GLink::kType;
    record.miRoadId = position.mpRoad ? static_cast<qint32>(position.mpRoad->id()) : 0;
    record.mcRoadType = onLink ? 'l' : 'c';
    if (onLink) {
        record.miLaneId = position.mpLane ? static_cast<qint32>(position.mpLane->id()) : 0;
        record.miLaneNumber = position.mpLane ? position.mpLane->number() : mLaneNumber.load();
    } else if (position.mpLaneConnector) {
        record.miLaneId = position.mpLaneConnector->mpFromGLane
                              ? static_cast<qint32>(position.mpLaneConnector->mpFromGLane->id())
                              : 0;
        record.miToLaneId = position.mpLaneConnector->mpToGLane
                                ? static_cast<qint32>(position.mpLaneConnector->mpToGLane->id())
                                : 0;
        record.miLaneNumber = -1;
    }
    record.mrSimuTime = time;
    record.miRealTime = gSimuConfig.startMSecsSinceEpoch() + static_cast<qint64>(time);
    record.mbStarted = mpGVehicle->isStarted();
    record.mrSpeed = mCurrSpeed;
    record.mrAcce = mAcce;
    record.mrAngle = mAngle;
    record.mrRoadAngle = mRoadAngle;
    record.mrV3z = mV3z;
    record.mrRoadSlope = mRoadSlope;
    if (hooks && gbIsCalcVehicleVector3D)
        record.mEuler = hooks->calcVehicleEuler(mpGVehicle, true);
    record.mrX = mX;
    record.mrY = mY;
    record.mrZ = mZ;
    record.mrDistInRoad = mCurrDistanceInRoad;
    record.mrDrivDistance = mVehiDrivDistance;
    record.miTracingType = mTracingType;
    record.miFollowingType = mFollowingType;
    record.miVehicleSeed = mpVehicle ? mpVehicle->miSeed : 0;
    record.miBatchNumber = mpGVehicle->miCurrBatchNumber;
    GVehicle* leader = mVirtualLaneNumber >= 0 ? mVirtualNeighbor.mpVehicleFront : mNeighbor.mpVehicleFront;
    if (leader && leader->driver()) {
        record.mrFrontSpeed = leader->driver()->mCurrSpeed;
        record.mrFrontDist = std::hypot(leader->driver()->mX - mX, leader->driver()->mY - mY);
    }
    // Standstill bookkeeping by the step length.
    const double step = gSimuConfig.mbByCpuTime ? gSimuConfig.mIntervalLastPeio.load()
                                                 : 1000.0 / std::max(1, gSimuConfig.mSimuAccuracy);
    if (VELK_GLOBAL::isEqual(mCurrSpeed, 0.0)) {
        if (mZeroSpeedInterval == 0.0)
            mStopCount += 1.0;
        mStandingTime += step;
        mZeroSpeedInterval += step;
    } else {
        mZeroSpeedInterval = 0.0;
    }
    QMutexLocker lock(&mRecentLock);
    mRecentSpeedAndPos[mRecentNext] = record;
    mRecentNext = (mRecentNext + 1) % 10;
    mRecentCount = std::min(mRecentCount + 1, 10);
}

QList<SpeedAndPosition> VehicleDriving::recentSpeedAndPos(int count)
{
    QList<SpeedAndPosition> newest;
    QMutexLocker lock(&mRecentLock);
    const int n = std::min(count, mRecentCount);
    for (int k = 0; k < n; ++k)
        newest.append(mRecentSpeedAndPos[(mRecentNext - 1 - k + 10) % 10]);
    return newest;
}

void VehicleDriving::clearRecentSpeedAndPos()
{
    QMutexLocker lock(&mRecentLock);
    mRecentNext = 0;
    mRecentCount = 0;
}

double VehicleDriving::speed(bool averaged)
{
    if (!averaged)
        return mCurrSpeed;
    const QList<SpeedAndPosition> newest = recentSpeedAndPos(10);
    if (newest.isEmpty())
        return mCurrSpeed;
    double sum = 0.0;
    for (const SpeedAndPosition& record : newest)
        sum += record.mrSpeed;
    return sum / newest.size();
}

double VehicleDriving::speedByTimeAndLocation(double window)
{
    const QList<SpeedAndPosition> newest = recentSpeedAndPos(5);
    if (newest.size() < 2)
        return mCurrSpeed;
    const SpeedAndPosition& last = newest.first();
    const SpeedAndPosition* reference = &newest.last();
    for (int k = 1; k < newest.size(); ++k) {
        if (last.mrSimuTime - newest.at(k).mrSimuTime > window + 0.0001) {
            reference = &newest.at(k);
            break;
        }
    }
    const double elapsed = last.mrSimuTime - reference->mrSimuTime;
    if (!(elapsed > 0.0001))
        return mCurrSpeed;
    return (last.mrDrivDistance - reference->mrDrivDistance) / (elapsed / 1000.0);
}

long VehicleDriving::zeroSpeedInterval()
{
    return static_cast<long>(mZeroSpeedInterval);
}
