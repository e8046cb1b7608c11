#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

class GVehicle;

// The vehicle nearest to the start of a lane or lane connector and its
// distance from that start (scene units); a missing entry reads {null, 0}.
struct VELK_SIMU_EXPORT NearestGVehicle
{
    GVehicle* mpGVehicle = nullptr;
    double mDist = 0.0;
};
