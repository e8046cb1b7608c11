#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VelkInterfaces/views/IReduceSpeedVehiType.h"

// The target speed of one vehicle type within one reduced-speed interval (a
// row of table ReduceSpeedVehiType). Speeds in km/h.
class VELK_DB_EXPORT ReduceSpeedVehiType : public IReduceSpeedVehiType
{
public:
    ReduceSpeedVehiType() = default;
    ReduceSpeedVehiType(const ReduceSpeedVehiType& other) = default;
    ReduceSpeedVehiType& operator=(const ReduceSpeedVehiType& other) = default;
    ~ReduceSpeedVehiType() override;

    long id() override;
    long intervalId() override;
    long reduceSpeedAreaId() override;
    long vehiTypeCode() override;
    // The stored km/h; Metric multiplies by the network scale (kept as designed).
    double averageSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double speedStandardDeviation(UnitOfMeasure unit = UnitOfMeasure::Default) override;

    int reduceSpeedVehiTypeId = 0;
    int reduceSpeedAreaID = 0;
    int vehicleTypeCode = 0;
    double avgSpeed = 0.0;
    double speedSD = 0.0;
    int reduceSpeedIntervalId = 0;
};
