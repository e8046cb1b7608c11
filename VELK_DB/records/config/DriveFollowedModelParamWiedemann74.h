#pragma once

#include "VELK_DB/VELK_DB_export.h"

// The single row of table DriveFollowedModelParamWiedemann74, under the names
// of the Wiedemann 74 car-following model.
class VELK_DB_EXPORT DriveFollowedModelParamWiedemann74
{
public:
    long modelParamID = 1;
    double AXAdd = 1.25;
    double AXMult = 2.5;
    double BXAdd = 2.0;
    double BXMult = 1.0;
    double EXAdd = 1.5;
    double EXMult = 0.55;
    double OPDVAdd = 1.5;
    double OPDVMult = 1.5;
    double CX = 40.0;
    double BNULLMult = 0.1;
    double BMAXadd = 3.5;
    double BMINadd = -20.0;
};
