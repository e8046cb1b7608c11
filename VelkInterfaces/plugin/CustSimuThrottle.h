#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QtGlobal>

class CustomerSimulator;

// When the engine asks a vehicle's throttled simulation hook. The period comes
// from the vehicle's own copy of StepsPerCall.
namespace CustSimuThrottle {

// A vehicle's first steps always reach the hook, whatever the period.
constexpr double kWarmUpSteps = 10.0;

// False without a stored hook object; true in every step with throttling off;
// otherwise true while step - startStep < kWarmUpSteps or when step is a whole
// multiple of period. A period below 1 counts as 1 (the hook is asked every step).
VELKINTERFACES_EXPORT bool isCallDue(const CustomerSimulator* hooks, bool throttlingOn,
                                     qint64 step, qint64 startStep, int period);

} // namespace CustSimuThrottle
