#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

// The dialog scaling of this process: 1 for a screen scale up to 1, else half
// the excess added (1 + (scale - 1) * 0.5). Set by the main window's
// constructor from the registry's "monitorScale"; windows divide their
// initial sizes by it.
VELK_WIN_EXPORT extern double gScreenScaling;

// The dialog scaling for a screen scale (the registry's "monitorScale"; an
// invalid or missing value counts as 1).
VELK_WIN_EXPORT double screenScalingFor(double dMonitorScale);
