#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

// Call periods (in steps) of the plug-in's per-vehicle simulation hooks. The
// engine sets the global record at every run start; each vehicle's driver
// copies it when the vehicle starts driving, and a plug-in may change one
// vehicle's copy. A period is always at least 1: the engine divides the step
// number by it.
class VELKINTERFACES_EXPORT StepsPerCall
{
public:
    StepsPerCall();
    StepsPerCall(const StepsPerCall& other);
    StepsPerCall& operator=(const StepsPerCall& other);
    virtual ~StepsPerCall();

    // The run-start rule: drawing permitted again, the lane-choice periods
    // once per simulated second (accuracy steps) and all others once per 300
    // simulated seconds. An accuracy below 1 counts as 1.
    void setForRunStart(int accuracy);

    bool mbPermitForVehicleDraw = true;
    int mnBeforeNextPoint = 1;
    int mnNextPoint = 1;
    int mnAfterStep = 1;
    int mnIsStopDriving = 1;
    int mnReCalcdesirSpeed = 1;
    int mnCalcMaxLimitedSpeed = 1;
    int mnCalcLimitedLaneNumber = 1;
    int mnCalcSpeedLimitByLane = 1;
    int mnCalcChangeLaneSafeDist = 1;
    int mnReCalcToLeftLane = 1;
    int mnReCalcToRightLane = 1;
    int mnReCalcToLeftFreely = 1;
    int mnReCalcToRightFreely = 1;
    int mnAfterCalcTracingType = 1;
    int mnBeforeMergingToLane = 1;
    int mnReSetFollowingType = 1;
    int mnReCalcDismissChangeLane = 1;
    int mnCalcAcce = 1;
    int mnReSetAcce = 1;
    int mnReSetSpeed = 1;
    int mnReCalcAngle = 1;
    int mnRecentTimeOfSpeedAndPos = 1;
    int mnTravelOnChangingTrace = 1;
    int mnLeaveOffChangingTrace = 1;
    int mnBeforeNextRoad = 1;
};

// The process-wide periods, rewritten by the engine at every run start before
// the workers start driving.
extern VELKINTERFACES_EXPORT StepsPerCall gStepsPerCall;
