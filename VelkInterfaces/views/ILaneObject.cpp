#include "VelkInterfaces/views/ILaneObject.h"

ILaneObject::~ILaneObject() = default;
