#include "VELK_DB/records/pedestrian/PedestrianRegion.h"

#include <utility>

PedestrianRegion::PedestrianRegion() = default;

PedestrianRegion::PedestrianRegion(long id, long layerId, QPointF pos, double elevation,
                                   double rotation, QString name, QString color,
                                   double expectSpeedFactor, bool isObstacle,
                                   bool isBoardingArea, bool isAlightingArea,
                                   bool isEvaluationArea)
    : id(static_cast<int>(id))
    , layerId(static_cast<int>(layerId))
    , pos(pos)
    , elevation(elevation)
    , rotation(rotation)
    , name(std::move(name))
    , color(std::move(color))
    , expectSpeedFactor(expectSpeedFactor)
    , isObstacle(isObstacle)
    , isBoardingArea(isBoardingArea)
    , isAlightingArea(isAlightingArea)
    , isEvaluationArea(isEvaluationArea)
{
}

PedestrianRegion::PedestrianRegion(const PedestrianRegion& other) = default;
PedestrianRegion& PedestrianRegion::operator=(const PedestrianRegion& other) = default;
PedestrianRegion::~PedestrianRegion() = default;
