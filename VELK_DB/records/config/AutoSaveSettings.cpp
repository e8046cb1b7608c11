#include "VELK_DB/records/config/AutoSaveSettings.h"

bool gbAutoSave = true;
int gAutoSaveStep = 50;
