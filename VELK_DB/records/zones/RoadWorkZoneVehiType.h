#pragma once

#include "VELK_DB/VELK_DB_export.h"

// A plain value exported beside the road work zone.
struct VELK_DB_EXPORT RoadWorkZoneVehiType
{
    int roadWorkZoneId = 0;
    int vehicleTypeCode = 0;
    double avgSpeed = 0.0;
    double speedSD = 0.0;
};
