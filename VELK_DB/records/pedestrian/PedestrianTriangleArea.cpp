#include "VELK_DB/records/pedestrian/PedestrianTriangleArea.h"

PedestrianTriangleArea::PedestrianTriangleArea() = default;

PedestrianTriangleArea::PedestrianTriangleArea(const PedestrianRegion& region, const QRectF& rect)
    : PedestrianRegion(region)
    , rect(rect)
{
}

PedestrianTriangleArea::PedestrianTriangleArea(const PedestrianTriangleArea& other) = default;
PedestrianTriangleArea&
PedestrianTriangleArea::operator=(const PedestrianTriangleArea& other) = default;
PedestrianTriangleArea::~PedestrianTriangleArea() = default;
