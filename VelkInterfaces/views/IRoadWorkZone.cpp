#include "VelkInterfaces/views/IRoadWorkZone.h"

IRoadWorkZone::~IRoadWorkZone() = default;
