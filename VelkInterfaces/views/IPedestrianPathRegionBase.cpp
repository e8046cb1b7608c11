#include "VelkInterfaces/views/IPedestrianPathRegionBase.h"

IPedestrianPathRegionBase::~IPedestrianPathRegionBase() = default;
