#pragma once

#include "VELK_DB/VELK_DB_export.h"

// The single row of table DriveFollowedModelParamOVM (optimal-velocity model).
class VELK_DB_EXPORT DriveFollowedModelParamOVM
{
public:
    long modelParamID = 1;
    double hc = 13.0;
    double alpha = 0.4;
};
