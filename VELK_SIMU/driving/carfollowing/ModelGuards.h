#pragma once

#include <cmath>

// Guards shared by the car-following formulas.
namespace ModelGuards {

// Smallest magnitude a divisor of the models may have (scene units).
constexpr double kMinDivisor = 0.01;

// x itself when |x| ≥ eps, else eps with the sign of x (+eps for 0): a divisor
// that cannot be zero.
inline double nonZero(double x, double eps = kMinDivisor)
{
    if (std::fabs(x) >= eps)
        return x;
    return x < 0.0 ? -eps : eps;
}

// max(lo, min(hi, x)) as the models clamp their results.
inline double clampTo(double x, double lo, double hi)
{
    return std::max(lo, std::min(hi, x));
}

} // namespace ModelGuards
