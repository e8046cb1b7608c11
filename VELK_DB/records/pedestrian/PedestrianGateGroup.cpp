#include "VELK_DB/records/pedestrian/PedestrianGateGroup.h"

PedestrianGateGroup::PedestrianGateGroup() = default;

PedestrianGateGroup::PedestrianGateGroup(const PedestrianRegion& region, const QPointF& startPoint,
                                         const QPointF& endPoint, double width, double gateWidth,
                                         double gateInterval, double queueLength,
                                         double serviceTime, double stopPosRatio, long gateNumber,
                                         bool hideIn3D)
    : PedestrianRegion(region)
    , startPoint(startPoint)
    , endPoint(endPoint)
    , width(width)
    , gateWidth(gateWidth)
    , gateInterval(gateInterval)
    , queueLength(queueLength)
    , serviceTime(serviceTime)
    , stopPosRatio(stopPosRatio)
    , gateNumber(static_cast<int>(gateNumber))
    , hideIn3D(hideIn3D)
{
}

PedestrianGateGroup::PedestrianGateGroup(const PedestrianGateGroup& other) = default;
PedestrianGateGroup& PedestrianGateGroup::operator=(const PedestrianGateGroup& other) = default;
PedestrianGateGroup::~PedestrianGateGroup() = default;
