#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"


// A pedestrian region that may be marked as an obstacle.
class VELKINTERFACES_EXPORT IObstacleRegion
{
public:
    IObstacleRegion() = default;
    virtual ~IObstacleRegion();

    virtual bool isObstacle() = 0;
    virtual void setObstacle(bool obstacle) = 0;
};
