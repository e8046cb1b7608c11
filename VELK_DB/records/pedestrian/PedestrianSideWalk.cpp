#include "VELK_DB/records/pedestrian/PedestrianSideWalk.h"

PedestrianSideWalk::PedestrianSideWalk() = default;

PedestrianSideWalk::PedestrianSideWalk(const PedestrianRegion& region,
                                       const QPolygonF& mainControlPoints,
                                       const QPolygonF& leftControlPoints,
                                       const QPolygonF& rightControlPoints, double width)
    : PedestrianRegion(region)
    , mainControlPoints(mainControlPoints)
    , leftControlPoints(leftControlPoints)
    , rightControlPoints(rightControlPoints)
    , width(width)
{
}

PedestrianSideWalk::PedestrianSideWalk(const PedestrianSideWalk& other) = default;
PedestrianSideWalk& PedestrianSideWalk::operator=(const PedestrianSideWalk& other) = default;
PedestrianSideWalk::~PedestrianSideWalk() = default;
