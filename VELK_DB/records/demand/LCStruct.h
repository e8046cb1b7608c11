#pragma once

// A lane pair that a route uses inside a connector (a row of table
// RoutingLaneConnector): the lane a lane connector starts from and the lane it
// leads to. Allocated one by one; whoever holds it in a cache owns it.
struct LCStruct
{
    LCStruct() = default;
    LCStruct(int from, int to) : laneID1(from), laneID2(to) {}

    int laneID1 = 0;
    int laneID2 = 0;
};
