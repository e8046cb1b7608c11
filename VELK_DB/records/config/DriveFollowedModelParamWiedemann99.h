#pragma once

#include "VELK_DB/VELK_DB_export.h"

// The single row of table DriveFollowedModelParamWiedemann99, under the names
// of the Wiedemann 99 car-following model (BNULLmult spelled as its column).
class VELK_DB_EXPORT DriveFollowedModelParamWiedemann99
{
public:
    long modelParamID = 1;
    double CC0 = 2.5;
    double CC1 = 2.0;
    double CC2 = 4.0;
    double CC3 = -8.0;
    double CC4 = -0.35;
    double CC5 = 0.35;
    double CC6 = 11.44;
    double BNULLmult = 0.1;
    double BMAXadd = 3.5;
    double BMINadd = -20.0;
};
