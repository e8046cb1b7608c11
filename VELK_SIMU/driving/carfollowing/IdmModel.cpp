// Intelligent driver model: Treiber, Hennecke, Helbing 2000.
#include "VELK_SIMU/driving/carfollowing/IdmModel.h"

#include <algorithm>
#include <cmath>

namespace IdmModel {

double desiredGap(const Input& in)
{
    // Guard: sqrt(aMax·b) of a parameter set without acceleration or
    // deceleration would divide by zero; the smallest usable product stands in.
    const double brake = std::sqrt(std::max(in.maxAcce * in.desiredDece, 1e-9));
    // s* = f·(s0 + max(0, v·T + v·(v − vL)/(2·sqrt(aMax·b))))  [scene units]
    return in.factor
           * (in.standstill
              + std::max(0.0, in.speed * in.headway + in.speed * (in.speed - in.leaderSpeed) / (2.0 * brake)));
}

double acceleration(const Input& in)
{
    const double sStar = desiredGap(in);
    // Guard: a gap of 0 (or less) is taken as 0.01 scene units.
    // I = (s* / max(s, 0.01))^β
    const double interaction = std::pow(std::max(sStar, 0.0) / std::max(in.gap, 0.01), in.beit);
    // F = (v / max(vDes, 0.0001))^α below the desired speed; exp(0.12·(v − vDes)) at or above it.
    // Kept as designed: the constant 0.12 applies to scene-unit speeds.
    const double freeTerm = in.speed < in.desiredSpeed
                                ? std::pow(std::max(in.speed, 0.0) / std::max(in.desiredSpeed, 0.0001), in.alfa)
                                : std::exp(0.12 * (in.speed - in.desiredSpeed));
    const double r = 1.0 - freeTerm - interaction;
    return r >= 0.0 ? r * in.maxAcce : r * in.maxDece;
}

} // namespace IdmModel
