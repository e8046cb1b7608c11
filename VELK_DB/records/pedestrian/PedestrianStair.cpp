#include "VELK_DB/records/pedestrian/PedestrianStair.h"

PedestrianStair::PedestrianStair() = default;

PedestrianStair::PedestrianStair(const PedestrianRegion& region, long stairType, long startLayerId,
                                 long endLayerId, long stepCount, double width, double length,
                                 double height)
    : PedestrianRegion(region)
    , stairType(static_cast<int>(stairType))
    , startLayerId(static_cast<int>(startLayerId))
    , endLayerId(static_cast<int>(endLayerId))
    , stepCount(static_cast<int>(stepCount))
    , width(width)
    , length(length)
    , height(height)
{
}

PedestrianStair::PedestrianStair(const PedestrianStair& other) = default;
PedestrianStair& PedestrianStair::operator=(const PedestrianStair& other) = default;
PedestrianStair::~PedestrianStair() = default;
