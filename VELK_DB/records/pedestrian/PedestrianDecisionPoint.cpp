#include "VELK_DB/records/pedestrian/PedestrianDecisionPoint.h"

#include "VELK_DB/records/pedestrian/PedestrianPathStartPoint.h"

#include <utility>

PedestrianDecisionPoint::PedestrianDecisionPoint() = default;

PedestrianDecisionPoint::PedestrianDecisionPoint(long id, long areaId, QString name, QPointF pos)
    : pedestrianDecisionPointId(static_cast<int>(id))
    , areaId(static_cast<int>(areaId))
    , name(std::move(name))
    , pos(pos)
{
}

PedestrianDecisionPoint::PedestrianDecisionPoint(const PedestrianPathStartPoint& point)
    : PedestrianDecisionPoint(point.pedestrianPathStartPointId, point.areaId, point.name, point.pos)
{
}
