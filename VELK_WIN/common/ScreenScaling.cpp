#include "VELK_WIN/common/ScreenScaling.h"

double gScreenScaling = 1.0;

double screenScalingFor(double dMonitorScale)
{
    // A scale below 1 (or NaN) leaves dialogs at their designed size.
    if (!(dMonitorScale >= 1.0))
        return 1.0;
    return 1.0 + (dMonitorScale - 1.0) * 0.5;
}
