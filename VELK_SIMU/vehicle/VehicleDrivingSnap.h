#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

// Speed and distance in road that a driver saves at the end of a step for
// readers on other threads.
class VELK_SIMU_EXPORT VehicleDrivingSnap
{
public:
    double mrSpeed = 0.0;
    double mrDistInRoad = 0.0;
};
