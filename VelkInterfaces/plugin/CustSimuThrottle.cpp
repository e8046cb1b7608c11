#include "VelkInterfaces/plugin/CustSimuThrottle.h"

namespace CustSimuThrottle {

bool isCallDue(const CustomerSimulator* hooks, bool throttlingOn, qint64 step, qint64 startStep,
               int period)
{
    if (!hooks)
        return false;
    if (!throttlingOn)
        return true;
    // Compared in floating point, as the run loop counts steps since the start.
    if (static_cast<double>(step) - static_cast<double>(startStep) < kWarmUpSteps)
        return true;
    // A period of 0 (or below) would divide by zero; such a hook is simply not thinned.
    if (period < 1)
        return true;
    return step % period == 0;
}

} // namespace CustSimuThrottle
