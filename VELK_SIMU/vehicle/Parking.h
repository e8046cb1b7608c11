#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

// One standstill episode of a vehicle (scene units, ms).
class VELK_SIMU_EXPORT Parking
{
public:
    double mrStartX = 0.0;
    double mrStartY = 0.0;
    double mrStartTime = 0.0;
    double mrLastX = 0.0;
    double mrLastY = 0.0;
    double mrLastTime = 0.0;
};
