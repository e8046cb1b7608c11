#pragma once

// Time gaps between a vehicle and its neighbours (seconds).

#include "VELK_SIMU/VELK_SIMU_export.h"

namespace FollowingTimes {

constexpr double kMaxHeadway = 3600.0;

// The time neighbour n needs to cover gap d: (sqrt(2·an·d + vn²) − vn)/q with
// vn = max(n's speed, 0.01), an its desired acceleration and q its current
// deceleration when it brakes, `otherwise` (0.01) when it does not; in
// [0, 3600] and never NaN (a gap that is not positive gives 0).
VELK_SIMU_EXPORT double headway(double gap, double speed, double desiredAcce, double currentAcce,
                                double otherwise = 0.01);

// Time for a vehicle at `ownSpeed` to close gap d on another at `otherSpeed`:
// 3600 without the other vehicle or when it is faster, 0 for d ≤ 0, else
// d/(own − other).
VELK_SIMU_EXPORT double timeToClose(bool otherExists, double gap, double ownSpeed, double otherSpeed);

} // namespace FollowingTimes
