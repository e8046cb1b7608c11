#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QtGlobal>

// One row of table LaneLimitSpeed: the speed band of one vehicle type on a
// lane, in km/h. Held by value in the lane.
class VELK_DB_EXPORT LaneLimitSpeed
{
public:
    qint64 id = 0;
    qint64 laneId = 0;
    double minSpeed = 0.0;
    double maxSpeed = 0.0;
    int vehicleTypeCode = 0;
};
