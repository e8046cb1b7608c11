// Optimal velocity model: Bando et al. 1995.
#include "VELK_SIMU/driving/carfollowing/OvmModel.h"

#include <cmath>

namespace OvmModel {

double acceleration(const Input& in)
{
    // a = α·(vmax/2·(tanh(s + L − hc) + tanh(hc)) − v)  [scene units]
    // Kept as designed: the tanh arguments are scene-unit lengths.
    const double optimal = in.maxSpeed / 2.0 * (std::tanh(in.gap + in.leaderLength - in.hc) + std::tanh(in.hc));
    return in.alpha * (optimal - in.speed);
}

} // namespace OvmModel
