#include "VELK_SIMU/driving/BusStopRules.h"

#include <QtCore/QLineF>

#include <algorithm>
#include <cmath>

namespace BusStopRules {

Dwell dwellAt(int onBoard, double outPercent, double outTimePerPerson, int waiting, double onTimePerPerson,
              int parkingTime)
{
    Dwell d;
    // The share is rounded up; the small tolerance keeps an exact product
    // (7 · 100 / 100) from rounding up past itself.
    d.alighting = std::max(0, static_cast<int>(std::ceil(onBoard * outPercent / 100.0 - 1e-9)));
    d.alightingTime = d.alighting * outTimePerPerson;
    d.boarding = std::max(0, waiting);
    d.boardingTime = d.boarding * onTimePerPerson;
    d.dwell = parkingTime + std::max(d.alightingTime, d.boardingTime);
    return d;
}

bool atStoppingPosition(double stationDistance, double stationLength, double d, double length)
{
    return stationDistance + stationLength - (d + length / 2.0) <= length / 2.0;
}

bool newStandstill(const Sample* newestFirst, int count, double slow, double still, QPointF& start, double& startTime)
{
    const int k = std::min(5, count);
    if (k < 2)
        return false;
    const double t0 = newestFirst[0].time;
    const QPointF p0 = newestFirst[0].position;
    double c = 0.0;
    QPointF p;
    double f = 0.0;
    for (int i = 1; i < k; ++i) {
        const Sample& s = newestFirst[i];
        // Samples of one time (sub-steps of one step) show no movement rate.
        if (s.time == t0)
            break;
        // f = |P_i − P0| / ((t0 − t_i) / 1000)  [scene units per second]
        f = QLineF(s.position, p0).length() / ((t0 - s.time) / 1000.0);
        if (f >= slow)
            break;
        c = s.time;
        p = s.position;
    }
    if (c > 0.0001 && (t0 - c > 1000.0001 || (k > 2 && f < still))) {
        start = p;
        startTime = c;
        return true;
    }
    return false;
}

} // namespace BusStopRules
