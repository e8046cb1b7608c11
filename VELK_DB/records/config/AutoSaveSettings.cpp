#include "VELK_DB/records/config/AutoSaveSettings.h"

bool gbAutoSave = true;
int gAutoSaveStep = 50;
// No configuration key sets it: the operation count decides, at most one
// automatic save a minute.
double gAutoSaveInterval = 0.0;
