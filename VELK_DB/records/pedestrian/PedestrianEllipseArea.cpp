#include "VELK_DB/records/pedestrian/PedestrianEllipseArea.h"

PedestrianEllipseArea::PedestrianEllipseArea() = default;

PedestrianEllipseArea::PedestrianEllipseArea(const PedestrianRegion& region, const QRectF& rect)
    : PedestrianRegion(region)
    , rect(rect)
{
}

PedestrianEllipseArea::PedestrianEllipseArea(const PedestrianEllipseArea& other) = default;
PedestrianEllipseArea&
PedestrianEllipseArea::operator=(const PedestrianEllipseArea& other) = default;
PedestrianEllipseArea::~PedestrianEllipseArea() = default;
