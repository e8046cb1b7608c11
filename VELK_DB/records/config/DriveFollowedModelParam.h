#pragma once

#include "VELK_DB/VELK_DB_export.h"

// One row of table DriveFollowedModelParam, the default car-following model:
// row 1 for motor vehicles (wider than 1.5 m), row 2 for non-motor vehicles.
class VELK_DB_EXPORT DriveFollowedModelParam
{
public:
    long modelParamID = 1;
    double maxAcce = 1.0;            // m/s²
    double safeTimeInterval = 1.5;   // safe time headway, s
    double desireDece = 2.0;         // m/s²
    double spaceBetween = 2.0;       // standstill distance, m
    double alfa = 4.0;               // exponent of the model
    double beit = 2.0;               // second exponent of the model
};
