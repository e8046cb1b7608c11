#pragma once

// Reaction to a red or amber lamp ahead: braking toward the stop line with the
// intelligent driver model, and the amber decision between stopping and
// passing within the remaining amber time.

#include "VELK_SIMU/VELK_SIMU_export.h"

#include "VELK_SIMU/driving/carfollowing/IdmModel.h"

namespace SignalLampRule {

enum class Colour { Other, Red, Amber };

// The value that means "no constraint from the lamp" (1000 m/s² in scene units).
VELK_SIMU_EXPORT double noConstraint(double metre);

struct Input
{
    Colour colour = Colour::Other;
    double distToStopLine = 0.0;   // from the vehicle's front, scene units
    double length = 0.0;           // vehicle length
    int remainingMs = 0;           // time left of the lamp's colour
    double standstillDraw = 1.0;   // the drawn N(1, 0.4) share of 1 m
    double metre = 1.0;            // 1 m in scene units
    // The vehicle's model inputs: speed, desired speed, headway, aMax, b, bLimit, exponents.
    IdmModel::Input vehicle;
};

// The lamp's constraint on the acceleration; noConstraint() outside the reach
// max(v²/(2·bLimit), 50 m), for other colours and for a lamp not ahead.
VELK_SIMU_EXPORT double acceleration(const Input& in);

// Whether an amber lamp within reach makes the vehicle stop (it cannot pass
// in the remaining whole seconds with at most 0.8·aMax); false for other colours.
VELK_SIMU_EXPORT bool amberStops(const Input& in);

// The standstill distance that a red or stopping amber lamp targets: the draw
// times 1 m, never below 0, so the target never lies past the stop line.
VELK_SIMU_EXPORT double standstillDistance(double draw, double metre);

} // namespace SignalLampRule
