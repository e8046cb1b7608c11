#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <atomic>

class BusStationLine;

// A passenger created during a run, waiting at a stop or aboard a bus.
struct VELK_DB_EXPORT Passenger
{
    // Numbered from a process-wide counter that any thread may draw from.
    Passenger();
    Passenger(long id, long time, BusStationLine* stationLine);

    int id = 0;
    int time = 0;                             // simulation ms at creation
    BusStationLine* stationLine = nullptr;    // not owned; null when aboard from dispatch

private:
    static std::atomic<int> generId;
};
