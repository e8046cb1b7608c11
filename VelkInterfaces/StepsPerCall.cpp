#include "VelkInterfaces/StepsPerCall.h"

#include <QtCore/QtGlobal>

#include <climits>

namespace {
// Steps in 300 simulated seconds at the given accuracy (steps per second).
constexpr int kSecondsPerRareCall = 300;
constexpr int kMaxAccuracy = INT_MAX / kSecondsPerRareCall;
}

StepsPerCall gStepsPerCall;

StepsPerCall::StepsPerCall() = default;
StepsPerCall::StepsPerCall(const StepsPerCall& other) = default;
StepsPerCall& StepsPerCall::operator=(const StepsPerCall& other) = default;
StepsPerCall::~StepsPerCall() = default;

void StepsPerCall::setForRunStart(int accuracy)
{
    // Guard: a period of 0 would make the engine divide by zero, and the
    // product must stay a 32-bit period.
    const int everySecond = qBound(1, accuracy, kMaxAccuracy);
    const int everyRareCall = everySecond * kSecondsPerRareCall;

    mbPermitForVehicleDraw = true;
    mnBeforeNextPoint = everyRareCall;
    mnNextPoint = everyRareCall;
    mnAfterStep = everyRareCall;
    mnIsStopDriving = everyRareCall;
    mnReCalcdesirSpeed = everyRareCall;
    mnCalcMaxLimitedSpeed = everyRareCall;
    mnCalcLimitedLaneNumber = everySecond;
    mnCalcSpeedLimitByLane = everySecond;
    mnCalcChangeLaneSafeDist = everySecond;
    mnReCalcToLeftLane = everySecond;
    mnReCalcToRightLane = everySecond;
    mnReCalcToLeftFreely = everySecond;
    mnReCalcToRightFreely = everySecond;
    mnAfterCalcTracingType = everyRareCall;
    mnBeforeMergingToLane = everyRareCall;
    mnReSetFollowingType = everyRareCall;
    mnReCalcDismissChangeLane = everyRareCall;
    mnCalcAcce = everyRareCall;
    mnReSetAcce = everyRareCall;
    mnReSetSpeed = everyRareCall;
    mnReCalcAngle = everyRareCall;
    mnRecentTimeOfSpeedAndPos = everyRareCall;
    mnTravelOnChangingTrace = everyRareCall;
    mnLeaveOffChangingTrace = everyRareCall;
    mnBeforeNextRoad = everyRareCall;
}
