#pragma once

// One junction of a coordinated main line: the coordinated plan of the
// junction's controller and its coordinated phase and distance for each
// direction. Stored as one object of the JSON array in column Mainlines of
// table SignalMainLine, under the member names as keys.
struct Mainline
{
    int SignalPlanId = 0;
    int TrafficLightId = 0;
    int SignalPhaseId = 0;     // up direction
    int SignalPhaseId_2 = 0;   // down direction
    int distance = 0;          // m, up direction
    int distance_2 = 0;        // m, down direction
};
