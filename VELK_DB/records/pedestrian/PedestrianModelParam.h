#pragma once

#include "VELK_DB/VELK_DB_export.h"

// The walking-model parameters of a network (the one row of table PedestrianModelParam).
class VELK_DB_EXPORT PedestrianModelParam
{
public:
    double maxSpeed = 3.0;
    double maxAcce = 5.0;
    double reachFinalTargetRadius = 2.0;
    double reachMiddleTargetRadius = 4.0;
    double reachTempTargetRadius = 15.0;
    double detectNewTargetIntervalWhenReachTemp = 0.5;
    double detectNewTargetIntervalWhenDetouring = 2.5;
    double meshSideLength = 0.5;
    double repulsiveForceStartStandard = 4.0;
    int densityTooHighStandard = 7;
};
