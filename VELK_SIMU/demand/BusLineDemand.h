#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QList>

struct PassengerArriving;

// The timetable arithmetic of bus lines, free of the scene so it can be
// checked by tables: when the k-th bus departs and how many passengers have
// arrived at a stop by a given time.
namespace BusLineDemand {

// Departure of bus k (0-based): (k·freq + start)·1000  [ms]
VELK_SIMU_EXPORT double departureTimeMs(int k, int dischargeFreq, int dischargeStartTime);

// Passengers expected at a stop by `nowMs`. The windows are read in stored
// order as consecutive from time 0: a window counts whole once now reaches the
// sum of the window lengths up to it; inside it the share
// int((now − start·1000) / ((end − start)·1000) · count) counts. A window of
// no length counts whole (guard against the division by zero). Never negative.
VELK_SIMU_EXPORT int expectedArrivals(const QList<PassengerArriving*>& windows, double nowMs);

} // namespace BusLineDemand
