#include "VELK_DB/records/pedestrian/PedestrianPathStartPoint.h"

#include <utility>

PedestrianPathStartPoint::PedestrianPathStartPoint() = default;

PedestrianPathStartPoint::PedestrianPathStartPoint(long id, long areaId, QString name, QPointF pos)
    : pedestrianPathStartPointId(static_cast<int>(id))
    , areaId(static_cast<int>(areaId))
    , name(std::move(name))
    , pos(pos)
{
}
