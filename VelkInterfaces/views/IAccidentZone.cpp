#include "VelkInterfaces/views/IAccidentZone.h"

IAccidentZone::~IAccidentZone() = default;
