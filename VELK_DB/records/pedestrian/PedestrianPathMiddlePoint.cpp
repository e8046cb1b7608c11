#include "VELK_DB/records/pedestrian/PedestrianPathMiddlePoint.h"

PedestrianPathMiddlePoint::PedestrianPathMiddlePoint() = default;

PedestrianPathMiddlePoint::PedestrianPathMiddlePoint(long id, long areaId, QPointF pos)
    : id(static_cast<int>(id))
    , areaId(static_cast<int>(areaId))
    , pos(pos)
{
}
