#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QList>

class RoutingFLowRatio;

// The ratios of all routes of a decision point for one interval, which ends at
// endTime. It owns its ratios, the removed ones included, and deletes each
// distinct one once; copies are deep (a ratio listed twice, or in both lists,
// stays so, as one new ratio).
class VELK_DB_EXPORT RoutingFlowByInterval
{
public:
    RoutingFlowByInterval() = default;
    RoutingFlowByInterval(const RoutingFlowByInterval& other);
    RoutingFlowByInterval& operator=(const RoutingFlowByInterval& other);
    ~RoutingFlowByInterval();

    int endTime = 3600;                      // s of simulated time
    QList<RoutingFLowRatio*> ratios;         // owned; one per route
    // Ratios of removed routes, kept (owned) so that undo can put them back;
    // never stored and never read by the simulation.
    QList<RoutingFLowRatio*> removedRatios;
};
