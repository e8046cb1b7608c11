#pragma once

// Answers of the detector views that an implementation does not override:
// collection from second 1 to second 3600 in 300-second intervals.
namespace DetectorDefaults {

constexpr long kFromTime = 1;
constexpr long kToTime = 3600;
constexpr long kAggregateInterval = 300;
// Distance of a travel-time detector end that is not placed.
constexpr double kUnknownDistance = -1.0;

} // namespace DetectorDefaults
