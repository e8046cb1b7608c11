#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QList>

struct DepartureInterval;
class RoutingFlowByInterval;
namespace Online {
struct DispatchInterval;
struct DecipointFlowRatioByInterval;
} // namespace Online

// How a plug-in's new dispatch intervals and route flow ratios rewrite the
// plan of one departure point or decision point during a run: the part of
// the plan after now is replaced by the plug-in's interval. Free of the scene
// so the rewriting can be checked by tables; the manager applies the results
// (flags, gap queues, totals).
//
// Times: A is the second of the day at which the run started, B the second of
// the day the simulation has reached; the plug-in's times are seconds of the day.
namespace DynamicPlans {

// What one dispatch entry did to a plan.
struct DispatchResult {
    bool applied = false;          // the entry was taken (not skipped)
    QList<int> removedIds;         // intervals taken out (their gap queues go too)
    QList<int> addedIds;           // intervals appended (filler and new)
};

// Applies one dispatch entry to `intervals`. `firstChange`: the point's plan
// has not been changed in this run yet (its starts are then turned into
// seconds of the day). `totalCount` and `createdCount` are the point's plan
// total and vehicles created so far. Entries with an empty composition, a
// toTime before B or a toTime before fromTime are skipped.
VELK_SIMU_EXPORT DispatchResult applyDispatch(QList<DepartureInterval>& intervals, bool firstChange,
                                              const Online::DispatchInterval& entry, long A, long B, int totalCount,
                                              int createdCount);

// Route ids that exist, asked by the flow-ratio rewriting.
using RoutingExists = bool (*)(long routingId, void* context);

// Applies one flow-ratio entry to a decision point's plan (owned records; the
// removed ones are deleted). `firstChange` as above. Returns false when the
// entry was skipped (endTime not after B, or no ratios).
VELK_SIMU_EXPORT bool applyFlowRatio(QList<RoutingFlowByInterval*>& plan, bool firstChange,
                                     const Online::DecipointFlowRatioByInterval& entry, long A, long B,
                                     RoutingExists exists, void* context);

} // namespace DynamicPlans
