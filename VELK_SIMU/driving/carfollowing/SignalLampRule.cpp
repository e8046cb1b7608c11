#include "VELK_SIMU/driving/carfollowing/SignalLampRule.h"

#include <algorithm>
#include <cmath>

namespace SignalLampRule {

double noConstraint(double metre)
{
    return 1000.0 * metre;
}

double standstillDistance(double draw, double metre)
{
    // Guard: a negative normal draw would put the target beyond the stop line.
    return std::max(0.0, draw) * metre;
}

namespace {

double stopAtLine(const Input& in)
{
    IdmModel::Input idm = in.vehicle;
    idm.gap = in.distToStopLine;
    idm.leaderSpeed = 0.0;
    idm.standstill = standstillDistance(in.standstillDraw, in.metre);
    idm.factor = 1.0;
    return IdmModel::acceleration(idm);
}

} // namespace

// need = 2·(L/2 + d + 1 m − tY·v)/tY²  [scene units per s²]; tY in whole seconds.
// Guard: with no whole second left the line cannot be passed in time (stop).
static bool amberNeed(const Input& in, double& need)
{
    const int tY = in.remainingMs / 1000;
    if (tY <= 0)
        return false;
    need = 2.0 * (in.length / 2.0 + in.distToStopLine + in.metre - tY * in.vehicle.speed) / (double(tY) * tY);
    return true;
}

bool amberStops(const Input& in)
{
    if (in.colour != Colour::Amber)
        return false;
    double need = 0.0;
    return !amberNeed(in, need) || need > 0.8 * in.vehicle.maxAcce;
}

double acceleration(const Input& in)
{
    const double v = in.vehicle.speed;
    // Guard: a vehicle without a maximum deceleration counts the 50 m reach only.
    const double bLimit = in.vehicle.maxDece > 0.0 ? in.vehicle.maxDece : 0.0;
    // reach = max(v²/(2·bLimit), 50 m)
    const double reach = bLimit > 0.0 ? std::max(v * v / (2.0 * bLimit), 50.0 * in.metre) : 50.0 * in.metre;
    if (!(in.distToStopLine > 0.0 && in.distToStopLine < reach))
        return noConstraint(in.metre);
    if (in.colour == Colour::Red)
        return stopAtLine(in);
    if (in.colour != Colour::Amber)
        return noConstraint(in.metre);
    double need = 0.0;
    if (amberStops(in) || !amberNeed(in, need))
        return stopAtLine(in);
    return 1.1 * need;
}

} // namespace SignalLampRule
