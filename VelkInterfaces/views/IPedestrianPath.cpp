#include "VelkInterfaces/views/IPedestrianPath.h"

IPedestrianPath::~IPedestrianPath() = default;
