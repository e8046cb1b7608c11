#pragma once

#include "VELK_DB/VELK_DB_export.h"

// The running automatic-save settings: on, the number of operations
// between two saves and the minutes that must have passed since the last
// one. Read and written on the GUI thread only.
VELK_DB_EXPORT extern bool gbAutoSave;
VELK_DB_EXPORT extern int gAutoSaveStep;
VELK_DB_EXPORT extern double gAutoSaveInterval;
