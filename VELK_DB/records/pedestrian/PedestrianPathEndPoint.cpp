#include "VELK_DB/records/pedestrian/PedestrianPathEndPoint.h"

PedestrianPathEndPoint::PedestrianPathEndPoint() = default;

PedestrianPathEndPoint::PedestrianPathEndPoint(long id, long areaId, QPointF pos)
    : id(static_cast<int>(id))
    , areaId(static_cast<int>(areaId))
    , pos(pos)
{
}
