#include "VELK_DB/records/pedestrian/PedestrianPolygonArea.h"

PedestrianPolygonArea::PedestrianPolygonArea() = default;

PedestrianPolygonArea::PedestrianPolygonArea(const PedestrianRegion& region,
                                             const QPolygonF& polygon)
    : PedestrianRegion(region)
    , polygon(polygon)
{
}

PedestrianPolygonArea::PedestrianPolygonArea(const PedestrianPolygonArea& other) = default;
PedestrianPolygonArea&
PedestrianPolygonArea::operator=(const PedestrianPolygonArea& other) = default;
PedestrianPolygonArea::~PedestrianPolygonArea() = default;
