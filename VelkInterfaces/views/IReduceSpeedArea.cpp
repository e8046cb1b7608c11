#include "VelkInterfaces/views/IReduceSpeedArea.h"

IReduceSpeedArea::~IReduceSpeedArea() = default;
