#pragma once

// One closed lane of a road work zone (a row of table RoadWorkZoneWithLane),
// owned by the zone that lists it.
struct RoadWorkZoneWithLane
{
    int roadWorkZoneId = 0;
    int laneNumber = 0;     // on a connector: the lane of the link it leaves
    int toLaneNumber = -1;  // on a connector: the lane of the link it enters; negative on a link
};
