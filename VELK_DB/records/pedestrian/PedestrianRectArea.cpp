#include "VELK_DB/records/pedestrian/PedestrianRectArea.h"

PedestrianRectArea::PedestrianRectArea() = default;

PedestrianRectArea::PedestrianRectArea(const PedestrianRegion& region, const QRectF& rect)
    : PedestrianRegion(region)
    , rect(rect)
{
}

PedestrianRectArea::PedestrianRectArea(const PedestrianRectArea& other) = default;
PedestrianRectArea& PedestrianRectArea::operator=(const PedestrianRectArea& other) = default;
PedestrianRectArea::~PedestrianRectArea() = default;
