#include "VelkInterfaces/views/ITollPoint.h"

ITollPoint::~ITollPoint() = default;
