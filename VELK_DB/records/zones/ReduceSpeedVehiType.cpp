#include "VELK_DB/records/zones/ReduceSpeedVehiType.h"

#include "VELK_DB/records/zones/NetScale.h"

ReduceSpeedVehiType::~ReduceSpeedVehiType() = default;

long ReduceSpeedVehiType::id()
{
    return reduceSpeedVehiTypeId;
}

long ReduceSpeedVehiType::intervalId()
{
    return reduceSpeedIntervalId;
}

long ReduceSpeedVehiType::reduceSpeedAreaId()
{
    return reduceSpeedAreaID;
}

long ReduceSpeedVehiType::vehiTypeCode()
{
    return vehicleTypeCode;
}

double ReduceSpeedVehiType::averageSpeed(UnitOfMeasure unit)
{
    return UnitConversion::fromScene(avgSpeed, unit, NetScale::current());
}

double ReduceSpeedVehiType::speedStandardDeviation(UnitOfMeasure unit)
{
    return UnitConversion::fromScene(speedSD, unit, NetScale::current());
}
