#pragma once

#include <cmath>
#include <limits>

// Marker of the plain column structures for a number that is not given: a partial update
// leaves the record's field unchanged.
namespace NotGiven {

constexpr double kNumber = std::numeric_limits<double>::infinity();

// Whether a partial update should take the number. Callers also mark numbers as not given
// with NaN, so both markers (and any other non-finite value) count as not given.
inline bool isGiven(double value)
{
    return std::isfinite(value);
}

} // namespace NotGiven
