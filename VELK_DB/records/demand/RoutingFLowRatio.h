#pragma once

#include "VELK_DB/VELK_DB_export.h"

struct _RoutingFLowRatio;

// The weight of one route of a decision point during one interval (table
// RoutingFLowRatio). A plain value.
class VELK_DB_EXPORT RoutingFLowRatio
{
public:
    RoutingFLowRatio() = default;
    RoutingFLowRatio(const RoutingFLowRatio&) = default;
    RoutingFLowRatio& operator=(const RoutingFLowRatio&) = default;

    // Partial update from the programming interface: ids and times only when
    // above 0, the ratio only when it is a given number of at least 0.
    RoutingFLowRatio& operator=(const _RoutingFLowRatio& given);

    int RoutingFLowRatioID = 0;
    int routingID = 0;
    int startDateTime = 0;   // s of simulated time
    int endDateTime = 0;     // s of simulated time
    // Weight among the routes of the decision point in the interval.
    double ratio = 1.0;
    // Vehicles the route draw has sent down this routing in this interval
    // during the run; 0 at creation, reset at run start, never stored.
    int vehiCount = 0;
};
