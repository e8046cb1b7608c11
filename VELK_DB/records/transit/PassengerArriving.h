#pragma once

// passengerCount passengers arrive at a stop between startTime and endTime
// (simulation seconds); a row of table BusStationPassengerArriving, owned by
// its stop.
struct PassengerArriving
{
    PassengerArriving() = default;
    PassengerArriving(long id, long startTime, long endTime, int passengerCount)
        : passengerArrivingID(static_cast<int>(id))
        , startTime(static_cast<int>(startTime))
        , endTime(static_cast<int>(endTime))
        , passengerCount(passengerCount)
    {
    }

    int passengerArrivingID = 0;
    int startTime = 0;
    int endTime = 0;
    int passengerCount = 0;
};
