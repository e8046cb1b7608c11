#include "VELK_SIMU/demand/DynamicPlans.h"

#include "VELK_DB/records/demand/DepartureInterval.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"

#include <algorithm>
#include <cmath>

namespace DynamicPlans {

namespace {

DepartureInterval dynamicPlansFiller(int id, int start, int seconds)
{
    DepartureInterval filler;
    filler.departureIntervalD = id;
    filler.startTime = start;
    filler.interval = seconds;
    filler.vehiCount = 0;
    return filler;
}

} // namespace

DispatchResult applyDispatch(QList<DepartureInterval>& intervals, bool firstChange, const Online::DispatchInterval& entry,
                             long A, long B, int totalCount, int createdCount)
{
    DispatchResult result;
    // Skipped: in the past (compared as unsigned, as the plug-in's times are
    // seconds of the day), without vehicle types, or with its end before its start.
    if (static_cast<unsigned long>(entry.toTime) < static_cast<unsigned long>(B) || entry.vehicleConsDetails.isEmpty()
        || entry.toTime < entry.fromTime)
        return result;
    result.applied = true;

    if (firstChange) {
        // The stored plan starts at 1 and each interval where the previous ended.
        int start = 1;
        for (DepartureInterval& interval : intervals) {
            interval.startTime = start;
            start += interval.interval;
        }
        // Intervals starting after now go; the others start at a second of the day.
        for (int i = intervals.size() - 1; i >= 0; --i) {
            if (A + intervals.at(i).startTime > B) {
                result.removedIds.append(intervals.at(i).departureIntervalD);
                intervals.removeAt(i);
            } else {
                intervals[i].startTime = static_cast<int>(A + intervals.at(i).startTime);
            }
        }
    }

    // Behind the interval running now, those ending after the entry's end go.
    int running = -1;
    for (int i = 0; i < intervals.size(); ++i) {
        if (intervals.at(i).startTime + intervals.at(i).interval >= B) {
            running = i;
            break;
        }
    }
    if (running >= 0) {
        for (int j = intervals.size() - 1; j > running; --j) {
            if (intervals.at(j).startTime + intervals.at(j).interval > entry.toTime) {
                result.removedIds.append(intervals.at(j).departureIntervalD);
                intervals.removeAt(j);
            }
        }
    }

    if (!intervals.isEmpty() && (intervals.last().startTime >= entry.fromTime || entry.toTime < B))
        return result;

    // The entry's share of its vehicles from now on; its span is at least 1 s
    // (toTime ≥ fromTime was checked above).
    const double span = static_cast<double>(entry.toTime) - entry.fromTime + 1.0;
    DepartureInterval added;
    added.startTime = static_cast<int>(B);
    added.interval = static_cast<int>(entry.toTime - B + 1);
    VehicleComposition last;
    if (intervals.isEmpty()) {
        int id = 1;
        if (B >= A) {
            intervals.append(dynamicPlansFiller(1, static_cast<int>(A), static_cast<int>(B - A + 1)));
            result.addedIds.append(1);
            id = 2;
        }
        added.departureIntervalD = id;
        // Kept as designed: the share counts from B exclusive here.
        added.vehiCount = static_cast<int>(std::ceil((entry.toTime - B) / span * entry.vehiCount));
    } else {
        int carry = 0;
        DepartureInterval& L = intervals.last();
        last = L.vehiCons;
        if (L.startTime + L.interval < B) {
            const int start = L.startTime + L.interval;
            intervals.append(dynamicPlansFiller(L.departureIntervalD + 1, start, static_cast<int>(B - start)));
            result.addedIds.append(intervals.last().departureIntervalD);
            last = intervals.last().vehiCons;
        } else if (L.startTime < B) {
            // Cut the running interval at now; what it has not created yet
            // moves to the new interval.
            const int old = L.vehiCount;
            int used = L.vehiCount - (totalCount - createdCount);
            if (used < 1 && L.interval > 0)
                used = static_cast<int>(std::ceil(double(B - L.startTime) / L.interval * L.vehiCount));
            L.vehiCount = used;
            L.interval = static_cast<int>(B - L.startTime);
            carry = std::max(0, old - used);
        } else {
            return result;
        }
        added.departureIntervalD = intervals.last().departureIntervalD + 1;
        added.vehiCount = totalCount < createdCount
                              ? 0
                              : static_cast<int>(std::ceil((entry.toTime - B + 1) / span * entry.vehiCount)) + carry;
    }
    added.vehiCons.vehicleConsCode = last.vehicleConsCode + 1;
    added.vehiCons.name = QString::number(added.vehiCons.vehicleConsCode);
    for (const Online::VehiComposition& share : entry.vehicleConsDetails) {
        VehicleConsDetail detail;
        detail.vehicleConsCode = added.vehiCons.vehicleConsCode;
        detail.vehicleTypeCode = share.vehiTypeCode;
        detail.proportion = share.proportion;
        added.vehiCons.details.append(detail);
    }
    intervals.append(added);
    result.addedIds.append(added.departureIntervalD);
    return result;
}

bool applyFlowRatio(QList<RoutingFlowByInterval*>& plan, bool, const Online::DecipointFlowRatioByInterval& entry,
                    long A, long B, RoutingExists exists, void* context)
{
    if (B >= entry.endTime || entry.routingFlowRatios.isEmpty())
        return false;
    // The plan counts seconds since the run start (as route choice reads it),
    // also at the first change: elapsed is now in those seconds.
    const int elapsed = static_cast<int>(B - A);
    // Keep up to the first interval not ended yet; the rest lies in the future.
    int keep = -1;
    for (int i = 0; i < plan.size(); ++i) {
        if (plan.at(i)->endTime > elapsed + 1) {
            keep = i;
            break;
        }
    }
    while (plan.size() > keep + 1 && !plan.isEmpty())
        delete plan.takeLast();

    // Cut the running interval at now; an interval left without length goes.
    if (!plan.isEmpty()) {
        const int previousEnd = plan.size() > 1 ? plan.at(plan.size() - 2)->endTime : 0;
        plan.last()->endTime = elapsed;
        if (elapsed <= 1 || elapsed <= previousEnd)
            delete plan.takeLast();
    }
    if (!plan.isEmpty() && plan.last()->endTime + A >= entry.endTime)
        return true;

    auto intervalOf = [&](int first, int end, bool withRatios) {
        auto* interval = new RoutingFlowByInterval;
        interval->endTime = end;
        for (const Online::RoutingFlowRatio& share : entry.routingFlowRatios) {
            if (!exists || !exists(share.routingId, context))
                continue;
            auto* ratio = new RoutingFLowRatio;
            ratio->RoutingFLowRatioID = 0;
            ratio->routingID = share.routingId;
            ratio->startDateTime = first;
            ratio->endDateTime = end;
            ratio->ratio = withRatios ? share.ratio : 1.0;
            interval->ratios.append(ratio);
        }
        return interval;
    };
    if (plan.isEmpty())
        plan.append(intervalOf(1, elapsed, false));
    const int e = plan.last()->endTime;
    const int d = e + entry.endTime - entry.startTime + 1;
    if (d > e)
        plan.append(intervalOf(e + 1, d, true));
    return true;
}

} // namespace DynamicPlans
