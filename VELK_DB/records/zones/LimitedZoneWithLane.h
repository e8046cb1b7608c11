#pragma once

// One limited lane of a limited zone (a row of table LimitedZoneWithLane),
// owned by the zone that lists it.
struct LimitedZoneWithLane
{
    int limitedZoneId = 0;
    int laneNumber = 0;     // on a connector: the lane of the link it leaves
    int toLaneNumber = -1;  // on a connector: the lane of the link it enters; negative on a link
};
