#include "VELK_SIMU/demand/BusLineDemand.h"

#include "VELK_DB/records/transit/PassengerArriving.h"

namespace BusLineDemand {

double departureTimeMs(int k, int dischargeFreq, int dischargeStartTime)
{
    return (static_cast<double>(k) * dischargeFreq + dischargeStartTime) * 1000.0;
}

int expectedArrivals(const QList<PassengerArriving*>& windows, double nowMs)
{
    long long expected = 0;
    double lengthSum = 0.0;
    for (const PassengerArriving* window : windows) {
        if (!window)
            continue;
        const double length = (static_cast<double>(window->endTime) - window->startTime) * 1000.0;
        lengthSum += length;
        if (nowMs < lengthSum) {
            // Guard: a window of no (or negative) length has no inside share.
            if (length > 0.0) {
                const double share = (nowMs - window->startTime * 1000.0) / length * window->passengerCount;
                // A negative share (now before the window's own start) adds no one.
                if (share > 0.0)
                    expected += static_cast<long long>(share);
            }
            break;
        }
        expected += window->passengerCount;
    }
    return expected > 0 ? static_cast<int>(expected) : 0;
}

} // namespace BusLineDemand
