#include "VelkInterfaces/views/IAccidentZoneInterval.h"

IAccidentZoneInterval::~IAccidentZoneInterval() = default;
