#include "VelkInterfaces/views/ILane.h"

ILane::~ILane() = default;
