#pragma once

#include "VELK_DB/VELK_DB_export.h"

// The running automatic-save settings: on, and the number of operations
// between two saves. Read and written on the GUI thread only.
VELK_DB_EXPORT extern bool gbAutoSave;
VELK_DB_EXPORT extern int gAutoSaveStep;
