#include "VelkInterfaces/views/IReduceSpeedVehiType.h"

IReduceSpeedVehiType::~IReduceSpeedVehiType() = default;
