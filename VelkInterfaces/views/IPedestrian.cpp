#include "VelkInterfaces/views/IPedestrian.h"

IPedestrian::~IPedestrian() = default;
