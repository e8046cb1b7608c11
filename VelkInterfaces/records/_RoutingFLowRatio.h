#pragma once

// The weight of one route of a decision point during one interval of simulated seconds.
// Ids and times of 0 or less and a negative ratio are not given.
struct _RoutingFLowRatio
{
    int RoutingFLowRatioID = 0;
    int routingID = 0;
    int startDateTime = 0;
    int endDateTime = 0;
    double ratio = 0.0;
};
