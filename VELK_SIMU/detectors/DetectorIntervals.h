#pragma once

#include <algorithm>

// Aggregation intervals shared by data collectors, queue counters and travel
// detectors.
namespace DetectorIntervals {

// The run-wide interval (s) when above 0, else the detector's own; at least 1
// (an interval of 0 is no valid setting and would leave the numbering undefined).
inline int effective(int runWide, int own)
{
    return std::max(1, runWide > 0 ? runWide : own);
}

// Interval id of a time in ms: ((int)t / 1000 − 1) / I + 1, truncating toward
// zero, so seconds 0 to I form interval 1.
inline int timeId(double timeMs, int interval)
{
    return (static_cast<int>(timeMs) / 1000 - 1) / interval + 1;
}

} // namespace DetectorIntervals
