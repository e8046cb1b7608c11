#include "VelkInterfaces/views/IObstacleRegion.h"

IObstacleRegion::~IObstacleRegion() = default;
