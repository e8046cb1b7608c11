#pragma once

// Intelligent driver model: Treiber, Hennecke, Helbing 2000, "Congested traffic
// states in empirical observations and microscopic simulations".

#include "VELK_SIMU/VELK_SIMU_export.h"

namespace IdmModel {

// Everything in scene units (lengths, per second, per second squared).
struct Input
{
    double speed = 0.0;          // v
    double desiredSpeed = 0.0;   // vDes
    double gap = 0.0;            // s
    double leaderSpeed = 0.0;    // vL
    double standstill = 0.0;     // s0
    double headway = 0.0;        // T, s
    double factor = 1.0;         // f; 0 switches the interaction off
    double maxAcce = 0.0;        // aMax
    double desiredDece = 0.0;    // b
    double maxDece = 0.0;        // bLimit
    double alfa = 4.0;           // free-road exponent
    double beit = 2.0;           // interaction exponent
};

// The acceleration: (1 - F - I) times aMax when not negative, times bLimit when negative.
VELK_SIMU_EXPORT double acceleration(const Input& in);

// The desired dynamic gap s* of the model.
VELK_SIMU_EXPORT double desiredGap(const Input& in);

} // namespace IdmModel
