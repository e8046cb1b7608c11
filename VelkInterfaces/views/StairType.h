#pragma once

// Kind of a pedestrian stair region; stored as its integer value.
// The stair view of this library carries it, so it lives here rather than with the stair item.
enum StairType {
    Escalator = 0, // one way: entered at the start, left at the end
    Staircase = 1, // walked both ways
    Conveyer = 2   // one way
};
