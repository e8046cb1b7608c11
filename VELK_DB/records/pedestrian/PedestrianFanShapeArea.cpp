#include "VELK_DB/records/pedestrian/PedestrianFanShapeArea.h"

PedestrianFanShapeArea::PedestrianFanShapeArea() = default;

PedestrianFanShapeArea::PedestrianFanShapeArea(const PedestrianRegion& region, double r1, double r2,
                                               double startAngle, double sweepAngle)
    : PedestrianRegion(region)
    , r1(r1)
    , r2(r2)
    , startAngle(startAngle)
    , sweepAngle(sweepAngle)
{
}

PedestrianFanShapeArea::PedestrianFanShapeArea(const PedestrianFanShapeArea& other) = default;
PedestrianFanShapeArea&
PedestrianFanShapeArea::operator=(const PedestrianFanShapeArea& other) = default;
PedestrianFanShapeArea::~PedestrianFanShapeArea() = default;
