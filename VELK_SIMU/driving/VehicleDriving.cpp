// The driver's state, its initialisation and the per-step sequence.
#include "VELK_SIMU/driving/VehicleDriving.h"

#include "VELK_NET/common/RandomNumbers.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/engine/ViewHandOver.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/EnteringBusStation.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Parking.h"
#include "VELK_SIMU/vehicle/VehiPassingSection.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/model/IModelSimu.h"
#include "VelkInterfaces/model/IVelkModel.h"
#include "VelkInterfaces/plugin/CustSimuThrottle.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <algorithm>
#include <cmath>
#include <exception>

long VehicleDriving::mrDebugVehicleID = 0;

VehicleDriving::VehicleDriving(GVehicle* item, Vehicle* vehicle)
    : mpVehicle(vehicle)
    , mpGVehicle(item)
{
    IVehicleDriving::mpVehicle = item;
    mTrace.init();
    mNeighbor.init();
    mVirtualNeighbor.init();
    for (SpeedAndPosition& record : mRecentSpeedAndPos)
        record.init();
}

VehicleDriving::~VehicleDriving()
{
    while (!mlPassingSection.isEmpty())
        delete mlPassingSection.takeLast();
    // The standstill episodes moved into a leg are the driver's, like the
    // ones it still lists: the leg record does not own them.
    while (!mlEnteringBusStation.isEmpty()) {
        EnteringBusStation* leg = mlEnteringBusStation.takeLast();
        qDeleteAll(leg->mlItem);
        delete leg;
    }
    while (!mlParking.isEmpty())
        delete mlParking.takeLast();
    mpVehicleNegotiated = nullptr;
    mpRouting = nullptr;
}

void VehicleDriving::init()
{
    using namespace EngineUnits;
    mrDebugVehicleID = 0;
    mX = 0.0;
    mLastX = 0.0;
    mY = 0.0;
    mLastY = 0.0;
    mZ = 0.0;
    mV3z = 0.0;
    mCurrSpeed = 0.0;
    mLastSpeed = 0.0;
    mDesirSpeed = kmh(60.0);
    mReduceAreaSpeed = kmh(60.0);
    mSpeedAlong = 0.0;
    mSpeedAcross = 0.0;
    mSpeedRatio = 1.0;
    mAcce = 0.0;
    mAngleToRoad = 0.0;
    mRoadSlope = 0.0;
    mTracingType = kOnLane;
    mFollowingType = kFollow;
    mCurrLinkId = 0;
    mpNextRoad = nullptr;
    mLaneNumber = 0;
    mVirtualLaneNumber = -1;
    mlCandidateLane.clear();
    mLaneNumbersBeforeDeciPoint.clear();
    mlLimitedLane.clear();
    mhLimitedLaneNumber.clear();
    initTrace();
    mbRefreshLimitedLane = true;
    mbFirstVehi = false;
    mbTakeRoadAngle = true;
    mbLaneSwitched = false;
    mbFreeChangeWanted = false;
    mbChangingTracingType = false;
    mbLeaderReleased = false;
    mbInBusBay = false;
    mbOnLimitedLane = false;
    mbInView = false;
    mbNearView = false;
    mCurrDistance = 0.0;
    mCurrDistanceInSegment = 0.0;
    mStepDistance = 0.0;
    mVehiDrivDistance = 0.0;
    mCurrDistanceInRoad = 0.0;
    mDistToRoadEnd = m(1000.0);
    mDistToSignalLamp = m(1000.0);
    mDistToEventZone = m(1000.0);
    mDistToBusStation = m(1000.0);
    mDistToYieldPoint = m(1000.0);
    mLateralOffset = 0.0;
    mLateralExtent = -1.0;
    mLateralExtentSwitched = m(1000.0);
    mCurrTime = 0.0;
    mSimuTimeOnCreate = 0.0;
    mStartSimuTime = 0.0;
    mLeaveNetTime = 0;
    mFreeLeftDecisionTime = -1.0;
    mFreeRightDecisionTime = -1.0;
    mTimeInterval = 0.0;
    mZeroSpeedInterval = 0.0;
    mStandingTime = 0.0;
    mDifferToTargetLaneNumber = 0;
    mStopCount = 0.0;
    mRelationSkipCount = 0;
    {
        QWriteLocker lock(&mNeighborLock);
        mNeighbor.init();
    }
    {
        QWriteLocker lock(&mVirtualNeighborLock);
        mVirtualNeighbor.init();
    }
    mpVehicleNegotiated = nullptr;
    mpRouting = nullptr;
    mpSignalLamp = nullptr;
    mpReduceSpeedArea = nullptr;
    mpBusStation = nullptr;
    if (mpGVehicle)
        mpGVehicle->mbHeldAtRoadEnd = false;
    mbIsError = false;
    mRandomState = mpVehicle ? mpVehicle->miSeed : 0;
    mpAngleSegmObject = nullptr;
    mAngleSegmIndex = -1;

    // Following parameters: motor vehicles (wider than 1.5 m) take the first record.
    const DriveFollowedModelParam& params = isMotor() ? gDriveFollowedModelParam1 : gDriveFollowedModelParam2;
    mSafeTimeInterval = params.safeTimeInterval;
    mStoppingDistance = m(params.spaceBetween);
    mAlfa = params.alfa;
    mBeit = params.beit;
    // Personal variation, drawn in this order; the third draw only advances the stream.
    mSafeTimeInterval *= generateNormal(1.0, 0.15);
    mStoppingDistance *= generateNormal(1.0, 0.2);
    generateNormal(1.0, 0.1);

    if (isMotor()) {
        mOvmHc = m(gDriveFollowedModelOVMParam1.hc);
        mOvmAlpha = gDriveFollowedModelOVMParam1.alpha;
        const DriveFollowedModelParamWiedemann74& w74 = gDriveFollowedModelWiedemann74Param1;
        const double w74Values[10] = {m(w74.AXAdd), w74.AXMult,  m(w74.BXAdd),  m(w74.BXMult), w74.EXAdd,
                                      w74.EXMult,   w74.OPDVAdd, w74.OPDVMult, w74.CX,        w74.BNULLMult};
        std::copy(std::begin(w74Values), std::end(w74Values), std::begin(mW74Param));
        mW74State = -1;
        const DriveFollowedModelParamWiedemann99& w99 = gDriveFollowedModelWiedemann99Param1;
        const double w99Values[7] = {m(w99.CC0), w99.CC1, m(w99.CC2), w99.CC3, m(w99.CC4), m(w99.CC5), m(w99.CC6)};
        std::copy(std::begin(w99Values), std::end(w99Values), std::begin(mW99Param));
        mW99State = -1;
    }

    mhRouteLaneConnector.clear();
    mhRouteLink.clear();
    mStepsPerCall = gStepsPerCall;
    mpCustomerSimulator = gpVelkPlugin ? gpVelkPlugin->customerSimulator() : nullptr;
    mSnapSpeed = mCurrSpeed.load();
    mSnapDistanceInRoad = mCurrDistanceInRoad.load();
}

void VehicleDriving::initalSpeed(double v, UnitOfMeasure unit)
{
    double speed = v;
    if (unit == UnitOfMeasure::Metric)
        speed = v / EngineUnits::scale();
    if (v < 0.0)
        speed = desirSpeed(UnitOfMeasure::Default);
    mCurrSpeed = speed;
    mLastSpeed = speed;
}

IVehicle* VehicleDriving::vehicle()
{
    return mpGVehicle;
}

long VehicleDriving::getRandomNumber()
{
    // The vehicle's own stream: a state started from its seed and advanced by
    // every draw, so successive draws differ and a run repeats exactly.
    return gRandomNumberManager.randomNumber(0)->rand(mRandomState);
}

double VehicleDriving::generateNormal(double mean, double sd)
{
    // Box–Muller: mean + sd·sqrt(−2·ln(max(1e−9, r1/32768)))·cos(2π·r2/32768)
    const double r1 = static_cast<double>(getRandomNumber());
    const double r2 = static_cast<double>(getRandomNumber());
    return mean + sd * std::sqrt(-2.0 * std::log(std::max(1e-9, r1 / 32768.0))) * std::cos(2.0 * M_PI * r2 / 32768.0);
}

bool VehicleDriving::isMotor() const
{
    return mpVehicle && mpVehicle->mrWidth > EngineUnits::m(1.5);
}

double VehicleDriving::maxSpeed() const
{
    return mpVehicle ? mpVehicle->mrMaxSpeed : 0.0;
}

IModelSimu* VehicleDriving::modelHooks()
{
    return gpPubModel ? gpPubModel->modelSimu() : nullptr;
}

bool VehicleDriving::isThrottledHookDue(const CustomerSimulator* hooks, int period) const
{
    const qint64 step = mpGVehicle ? mpGVehicle->miCurrBatchNumber.load() : 0;
    return CustSimuThrottle::isCallDue(hooks, gbCustSimuBySteps, step,
                                       static_cast<qint64>(mStartBatchNumber.load()), period);
}

void VehicleDriving::checkIfError()
{
    CustomerSimulator* hooks = pluginHooks();
    if (!hooks)
        return;
    IVehicle* faulty = hooks->checkIfErrorForSelfOrOthers(mpGVehicle);
    if (!faulty)
        return;
    if (faulty == static_cast<IVehicle*>(mpGVehicle)) {
        stopVehicle();
        return;
    }
    if (GVehicle* other = GVehicle::iToGVehicle(faulty)) {
        if (other->driver())
            other->driver()->setIsError(true);
    }
}

void VehicleDriving::syncSnap()
{
    mSnapSpeed = mCurrSpeed.load();
    mSnapDistanceInRoad = mCurrDistanceInRoad.load();
}

void VehicleDriving::setSafeTimeInterval(double seconds)
{
    mSafeTimeInterval = std::max(seconds, 0.1);
}

void VehicleDriving::setStoppingDistance(double dist)
{
    mStoppingDistance = std::max(dist, 0.1);
}

ISection* VehicleDriving::getCurrRoad()
{
    return roadAndSegm().mpRoad;
}

IVehicle* VehicleDriving::getVehicleNegotiated()
{
    return mpVehicleNegotiated;
}

IRouting* VehicleDriving::routing()
{
    return mpRouting ? static_cast<IRouting*>(mpRouting) : nullptr;
}

LaneEntry* VehicleDriving::laneEntry(const RoadAndSegmIndex& index) const
{
    return gVehicleSupervisor.tables().lane(index.mpLane);
}

LaneConnectorEntry* VehicleDriving::laneConnectorEntry(const RoadAndSegmIndex& index) const
{
    if (!index.mpRoad || index.mpRoad->gtype() == GLink::kType)
        return nullptr;
    return gVehicleSupervisor.tables().laneConnector(index.mpLaneConnector);
}

void VehicleDriving::publishTrace()
{
    mTraceTypeShared = mTrace.miTraceType;
    mTracePointCount = mTrace.mlPoint.size();
}

bool VehicleDriving::nextPoint()
{
    const int accuracy = std::max(1, gSimuConfig.mSimuAccuracy);
    int subSteps = 1;
    if (accuracy == 1 || accuracy == 2) {
        const RoadAndSegmIndex position = roadAndSegm();
        const double stepLength = 1.0 / accuracy;
        // This thread is the only writer of the neighbours during the step
        // (see DrivingScope): its own reads need no lock.
        const double frontGap = mNeighbor.mrDistFront;
        if (!position.mpLink || stepLength * mCurrSpeed + EngineUnits::m(20.0) > distToRoadEnd(false)
            || stepLength * mCurrSpeed + EngineUnits::m(2.0) > frontGap || mpSignalLamp.load())
            subSteps = 5;
    }
    mTimeInterval = 1.0 / accuracy / subSteps;
    if (gSimuConfig.mbByCpuTime)
        mTimeInterval = gSimuConfig.mIntervalLastPeio.load() / 1000.0 / subSteps;

    bool ok = false;
    try {
        for (int k = 0; k < subSteps; ++k) {
            mCurrTime = gSimuConfig.simuTimeIntervalWithAcceMutiples();
            if (mbIsError) {
                stopVehicle();
                mbIsError = false;
                return false;
            }
            if (!mpGVehicle || !mpGVehicle->laneObj() || !roadAndSegm().mpRoad) {
                stopVehicle();
                return false;
            }
            CustomerSimulator* hooks = pluginHooks();
            if (hooks && isHookDue(mStepsPerCall.mnBeforeNextPoint)) {
                bool keepOn = true;
                hooks->beforeNextPoint(mpGVehicle, keepOn);
                if (!keepOn)
                    return true;
            }
            if (IModelSimu* models = modelHooks()) {
                bool keepOn = true;
                models->beforeNextPoint(mpGVehicle, keepOn);
                if (!keepOn)
                    return true;
            }
            RoadAndSegmIndex index = roadAndSegm();
            calcStatus(index);
            calcDefaultSpeed(index, true);
            calcCurrSpeed(index);

            // Gap guard: never move past the front gap minus a margin.
            const double frontGap = mNeighbor.mrDistFront;
            const double margin =
                mTracingType == kOnLane ? 0.8 * mStoppingDistance : EngineUnits::m(0.2);
            const double gap = std::max(frontGap - margin, 0.0);
            const double vStart = mLastSpeed;
            const double dt = mTimeInterval;
            // d = (vStart + vEnd)·dt/2  [scene units]
            double d = (vStart + mCurrSpeed) * dt / 2.0;
            if (d > gap) {
                d = gap;
                mCurrSpeed = std::max(0.0, 2.0 * gap / dt - vStart);
                mAcce = (mCurrSpeed - vStart) / dt;
            }
            d = std::max(d, 0.0);
            if (mFollowingType == kStopNow) {
                mAcce = mCurrTime - mFollowingTypeTime <= 500.0 ? -mCurrSpeed / dt : 0.0;
                mCurrSpeed = 0.0;
                d = 0.0;
            }
            mCurrDistance = d;
            mStepDistance += d;
            mVehiDrivDistance += d;
            if (!mlEnteringBusStation.isEmpty())
                mlEnteringBusStation.last()->mrDrivDistance += d;

            ok = travel(d, 1);

            const RoadAndSegmIndex after = roadAndSegm();
            double objectLength = mRoadLength;
            if (after.mpRoad && after.mpRoad->gtype() == GLink::kType && after.mpLane)
                objectLength = after.mpLane->length();
            else if (after.mpLaneConnector)
                objectLength = after.mpLaneConnector->length();
            mDistToRoadEnd = objectLength - mCurrDistanceInRoad;
            if (mpNextRoad && mpVehicle && mpVehicle->mrLength > mRoadLength - mCurrDistanceInRoad) {
                const double nextZ = mpNextRoad->v3z();
                if (after.mpRoad && nextZ > after.mpRoad->v3z())
                    mZ = nextZ;
            }
            if (ok) {
                RoadAndSegmIndex position = roadAndSegm();
                calcAngle(position);
                recordSpeedAndPosition(mCurrTime);
                const ViewHandOver& view = gViewHandOver;
                if (view.mbStepViewExists) {
                    const QPointF p(mX, mY);
                    mbInView = view.mStepVisibleRect.contains(p);
                    mbNearView = view.mStepVisibleRect.adjusted(-20.0, -20.0, 20.0, 20.0).contains(p);
                    // With smooth refresh the manager's display hand-over writes these after the step.
                    if (!view.mbStepSmoothRefresh) {
                        mpGVehicle->mfDrawX = float(mX.load());
                        mpGVehicle->mfDrawY = float(mY.load());
                        mpGVehicle->mfDrawZ = float(mZ.load());
                        mpGVehicle->mrDrawAngle = mAngle;
                    }
                }
            }
            if (!ok)
                break;
        }
    } catch (const std::exception&) {
        return false;
    } catch (...) {
        return false;
    }
    return ok;
}
