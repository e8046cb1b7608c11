#pragma once

// One blocked lane of an accident zone (a row of table AccidentZoneWithLane),
// owned by the zone that lists it.
struct AccidentZoneWithLane
{
    int accidentZoneId = 0;
    int laneNumber = 0;     // on a connector: the lane of the link it leaves
    int toLaneNumber = -1;  // on a connector: the lane of the link it enters; negative on a link
};
