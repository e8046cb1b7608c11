#include "VelkInterfaces/constants/VehicleOtherPropertyType.h"

// Out of line so the vtable lives in the library.
VehicleOtherPropertyType::~VehicleOtherPropertyType() = default;
