#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"


// The speed of one vehicle type within a reduced-speed interval.
class VELKINTERFACES_EXPORT IReduceSpeedVehiType
{
public:
    IReduceSpeedVehiType() = default;
    virtual ~IReduceSpeedVehiType();

    virtual long id() = 0;
    virtual long intervalId() = 0;
    virtual long reduceSpeedAreaId() = 0;
    virtual long vehiTypeCode() = 0;
    virtual double averageSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double speedStandardDeviation(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
};
