#pragma once

#include "VELK_DB/VELK_DB_export.h"

// A plain value exported beside the road work zone.
struct VELK_DB_EXPORT RoadWorkZoneInterval
{
    int intervalId = 0;
    int roadWorkZoneId = 0;
    int startTime = 0;
    int endTime = 0;
};
