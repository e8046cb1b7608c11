#include "VELK_DB/records/transit/Passenger.h"

// The manager thread and callers of the programming interface create
// passengers at the same time, so the counter is drawn atomically.
std::atomic<int> Passenger::generId{0};

Passenger::Passenger()
    : id(generId.fetch_add(1, std::memory_order_relaxed))
{
}

Passenger::Passenger(long id, long time, BusStationLine* stationLine)
    : id(static_cast<int>(id))
    , time(static_cast<int>(time))
    , stationLine(stationLine)
{
}
