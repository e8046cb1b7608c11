#pragma once

namespace Online {

// Shape of a guide arrow painted on a lane; stored and passed as its integer value.
enum GuideArrowType {
    Straight = 0,
    Left = 1,
    Right = 2,
    StraightLeft = 3,
    StraightRight = 4,
    StraightLeftRight = 5,
    LeftRight = 6,
    Uturn = 7,
    StraightUturn = 8,
    LeftUturn = 9,
    StraightLeftUturn = 10,
    RightUturn = 11,
    LeftRightUturn = 12,
    StraightRightUturn = 13,
    StraightLeftRightUturn = 14
};

} // namespace Online
