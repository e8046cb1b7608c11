#include "VelkInterfaces/views/IReduceSpeedInterval.h"

IReduceSpeedInterval::~IReduceSpeedInterval() = default;
