#include "platform/velksupport/VelkGlobal.h"

#include <algorithm>
#include <cmath>

bool VELK_GLOBAL::isEqual(double dA, double dB)
{
    if (dA == dB)
        return true; // also equal infinities
    const double difference = std::fabs(dA - dB);
    if (!std::isfinite(difference))
        return false; // NaN, or an infinity against anything else
    if (difference <= kEqualTolerance)
        return true;
    return difference <= 1e-12 * std::max(std::fabs(dA), std::fabs(dB));
}
