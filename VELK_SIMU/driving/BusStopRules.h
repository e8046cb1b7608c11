#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QPointF>

// The arithmetic of bus stops and standstill episodes, free of the scene so
// it can be checked by tables. Times in ms unless marked s; positions and
// speeds in scene units.
namespace BusStopRules {

// Passenger counts and times of one stop.
struct Dwell {
    int alighting = 0;         // ⌈onBoard · outPercent / 100⌉
    double alightingTime = 0;  // alighting · outTimePerPerson  [s]
    int boarding = 0;          // the waiting passengers
    double boardingTime = 0;   // boarding · onTimePerPerson  [s]
    double dwell = 0;          // parkingTime + max(alightingTime, boardingTime)  [s]
};

VELK_SIMU_EXPORT Dwell dwellAt(int onBoard, double outPercent, double outTimePerPerson, int waiting,
                               double onTimePerPerson, int parkingTime);

// Whether the front has reached the stopping position: the remaining way from
// the front (d + L/2) to the station's end is at most L/2.
VELK_SIMU_EXPORT bool atStoppingPosition(double stationDistance, double stationLength, double d, double length);

// One recorded sample: its time and position.
struct Sample {
    double time = 0.0;
    QPointF position;
};

// A new standstill episode from the `count` newest samples (newest first, at
// most five are read): true with its start (where and when the standstill began) when the
// samples show one. `slow` is 1 km/h and `still` 0.1 km/h in scene units per second.
VELK_SIMU_EXPORT bool newStandstill(const Sample* newestFirst, int count, double slow, double still, QPointF& start,
                                    double& startTime);

} // namespace BusStopRules
