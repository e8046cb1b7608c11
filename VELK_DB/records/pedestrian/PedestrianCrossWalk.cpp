#include "VELK_DB/records/pedestrian/PedestrianCrossWalk.h"

PedestrianCrossWalk::PedestrianCrossWalk() = default;

PedestrianCrossWalk::PedestrianCrossWalk(const PedestrianRegion& region, const QPointF& startPoint,
                                         const QPointF& endPoint, double width,
                                         double redLightSpeedFactor, double crossWalkAngle)
    : PedestrianRegion(region)
    , startPoint(startPoint)
    , endPoint(endPoint)
    , width(width)
    , redLightSpeedFactor(redLightSpeedFactor)
    , crossWalkAngle(crossWalkAngle)
{
}

PedestrianCrossWalk::PedestrianCrossWalk(const PedestrianCrossWalk& other) = default;
PedestrianCrossWalk& PedestrianCrossWalk::operator=(const PedestrianCrossWalk& other) = default;
PedestrianCrossWalk::~PedestrianCrossWalk() = default;
