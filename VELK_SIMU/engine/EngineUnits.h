#pragma once

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

// Conversions of the engine: inside the engine lengths are scene units and
// speeds scene units per second; constants given in metres or km/h are
// converted with the network scale (metres per scene unit) at the point of use.
namespace EngineUnits {

// Metres per scene unit (1 without a usable network scale): what
// RoadItemTools::netScale() gives, read in place because every step of every
// vehicle converts its constants many times.
inline double scale()
{
    const Configuration* config = gNet.config();
    return UnitConversion::usableScale(config ? config->scale : 1.0);
}
// x m → scene units.
inline double m(double metres)
{
    return metres / scale();
}
// x m/s → scene units per second.
inline double mps(double metresPerSecond)
{
    return metresPerSecond / scale();
}
// x km/h → scene units per second.
inline double kmh(double kilometresPerHour)
{
    return kilometresPerHour / 3.6 / scale();
}
// Scene units per second → km/h.
inline double toKmh(double speed)
{
    return speed * scale() * 3.6;
}

} // namespace EngineUnits
