#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"


// A pedestrian region where passengers board or alight.
class VELKINTERFACES_EXPORT IPassengerRegion
{
public:
    IPassengerRegion() = default;
    virtual ~IPassengerRegion();

    virtual bool isBoardingArea() = 0;
    virtual void setIsBoardingArea(bool boarding) = 0;
    virtual bool isAlightingArea() = 0;
    virtual void setIsAlightingArea(bool alighting) = 0;
};
