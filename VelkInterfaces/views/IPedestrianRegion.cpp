#include "VelkInterfaces/views/IPedestrianRegion.h"

IPedestrianRegion::~IPedestrianRegion() = default;
