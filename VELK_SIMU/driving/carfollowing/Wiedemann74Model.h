#pragma once

// Wiedemann 1974, "Simulation des Strassenverkehrsflusses" (psycho-physical
// car-following model with perception thresholds AX, ABX, SDX, CLDV, OPDV).

#include "VELK_SIMU/VELK_SIMU_export.h"

namespace Wiedemann74Model {

// The driver's copies of the parameter record (AXAdd and BXMult in scene units).
struct Params
{
    double AXAdd = 0.0;
    double AXMult = 0.0;
    double BXAdd = 0.0;
    double BXMult = 0.0;
    double EXAdd = 0.0;
    double EXMult = 0.0;
    double OPDVAdd = 0.0;
    double OPDVMult = 0.0;
    double CX = 0.0;
    double BNULLMult = 0.0;
};

struct Input
{
    double speed = 0.0;          // v
    double gap = 0.0;            // front gap
    double leaderSpeed = 0.0;    // vL
    double leaderLength = 0.0;   // L
    double leaderAcce = 0.0;     // aL
    Params params;
    // Normal variates N(0.5, 0.15), drawn in this order by the caller.
    double z0 = 0.5;
    double z1 = 0.5;
    double z2 = 0.5;
    double z = 0.5;
    int previousRegime = -1;
};

// Regimes: 1 too close, 2 following, 3 closing in, 4 free.
struct Result
{
    double acce = 0.0;
    int regime = -1;
};

VELK_SIMU_EXPORT Result acceleration(const Input& in);

} // namespace Wiedemann74Model
