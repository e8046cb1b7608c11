#include "VelkInterfaces/views/IPassengerRegion.h"

IPassengerRegion::~IPassengerRegion() = default;
