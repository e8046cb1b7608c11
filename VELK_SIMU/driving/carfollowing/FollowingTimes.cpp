#include "VELK_SIMU/driving/carfollowing/FollowingTimes.h"

#include <algorithm>
#include <cmath>

namespace FollowingTimes {

double headway(double gap, double speed, double desiredAcce, double currentAcce, double otherwise)
{
    // Guard: overlapping or touching vehicles have no time left between them.
    if (!(gap > 0.0))
        return 0.0;
    const double vn = std::max(speed, 0.01);
    // Guard: a radicand below vn² (no desired acceleration) would not be a time.
    const double radicand = std::max(2.0 * std::max(desiredAcce, 0.0) * gap + vn * vn, vn * vn);
    // Sound form: the divisor is the size of the deceleration; a negative one
    // would make the headway negative.
    const double q = currentAcce < 0.0 ? std::max(-currentAcce, 0.01) : std::max(otherwise, 0.01);
    // h = (sqrt(2·an·d + vn²) − vn)/q  [s]
    const double h = (std::sqrt(radicand) - vn) / q;
    if (std::isnan(h))
        return kMaxHeadway;
    return std::min(std::max(h, 0.0), kMaxHeadway);
}

double timeToClose(bool otherExists, double gap, double ownSpeed, double otherSpeed)
{
    if (!otherExists)
        return kMaxHeadway;
    if (gap <= 0.0)
        return 0.0;
    if (otherSpeed >= ownSpeed)
        return kMaxHeadway;   // the other is faster (or as fast): never closed
    return gap / (ownSpeed - otherSpeed);
}

} // namespace FollowingTimes
