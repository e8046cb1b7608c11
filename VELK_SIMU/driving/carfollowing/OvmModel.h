#pragma once

// Optimal velocity model: Bando, Hasebe, Nakayama, Shibata, Sugiyama 1995,
// "Dynamical model of traffic congestion and numerical simulation".

#include "VELK_SIMU/VELK_SIMU_export.h"

namespace OvmModel {

// Scene units; hc as the driver holds it.
struct Input
{
    double speed = 0.0;          // v
    double gap = 0.0;            // front gap s
    double leaderLength = 0.0;   // L
    double maxSpeed = 0.0;       // vmax, the road's limit
    double hc = 0.0;
    double alpha = 0.0;
};

// α·(vmax/2·(tanh(s + L − hc) + tanh(hc)) − v)
VELK_SIMU_EXPORT double acceleration(const Input& in);

} // namespace OvmModel
