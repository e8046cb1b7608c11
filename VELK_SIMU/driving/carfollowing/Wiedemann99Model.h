#pragma once

// Wiedemann 1999 (the ten-parameter form CC0 to CC9 of the psycho-physical
// car-following model; CC0 to CC6 are used here).

#include "VELK_SIMU/VELK_SIMU_export.h"

namespace Wiedemann99Model {

// The driver's copies (CC0, CC2, CC4, CC5, CC6 in scene units).
struct Params
{
    double CC0 = 0.0;
    double CC1 = 0.0;
    double CC2 = 0.0;
    double CC3 = 0.0;
    double CC4 = 0.0;
    double CC5 = 0.0;
    double CC6 = 0.0;
};

struct Input
{
    double speed = 0.0;
    double gap = 0.0;
    double leaderSpeed = 0.0;
    double leaderLength = 0.0;
    double leaderAcce = 0.0;
    Params params;
    // Normal variates N(0.5, 0.15), drawn in this order by the caller.
    double z1 = 0.5;
    double z2 = 0.5;
    double z3 = 0.5;
    int previousRegime = -1;
};

// Regimes: 1 too close, 2 closing in, 3 following, 4 free.
struct Result
{
    double acce = 0.0;
    int regime = -1;
};

VELK_SIMU_EXPORT Result acceleration(const Input& in);

} // namespace Wiedemann99Model
