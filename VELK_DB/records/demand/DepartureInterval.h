#pragma once

#include "VELK_DB/records/demand/VehicleComposition.h"

// One period of a departure point (table DepartureInterval).
struct DepartureInterval
{
    int departureIntervalD = 0;
    // Not stored: 1 for the first period, then the previous start plus its interval.
    int startTime = 0;
    int interval = 0;     // seconds
    int vehiCount = 0;
    // A copy of the composition as it was when the network was read; stored by its code.
    VehicleComposition vehiCons;
};
