#include "VelkInterfaces/views/ILimitedZone.h"

ILimitedZone::~ILimitedZone() = default;
