#include "VELK_DB/records/pedestrian/PedestrianQueueRegion.h"

PedestrianQueueRegion::PedestrianQueueRegion() = default;

PedestrianQueueRegion::PedestrianQueueRegion(const PedestrianRegion& region,
                                             const QPointF& startPoint, const QPointF& endPoint,
                                             double width, double startConnectionAreaLength,
                                             double endConnectionAreaLength, long stairType,
                                             long endLayerId, double transmissionSpeed,
                                             double headroom, double clearWidth, bool showOnTop)
    : PedestrianRegion(region)
    , stairType(static_cast<int>(stairType))
    , startPoint(startPoint)
    , endPoint(endPoint)
    , width(width)
    , startConnectionAreaLength(startConnectionAreaLength)
    , endConnectionAreaLength(endConnectionAreaLength)
    , endLayerId(static_cast<int>(endLayerId))
    , transmissionSpeed(transmissionSpeed)
    , headroom(headroom)
    , clearWidth(clearWidth)
    , showOnTop(showOnTop)
{
}

PedestrianQueueRegion::PedestrianQueueRegion(const PedestrianQueueRegion& other) = default;
PedestrianQueueRegion&
PedestrianQueueRegion::operator=(const PedestrianQueueRegion& other) = default;
PedestrianQueueRegion::~PedestrianQueueRegion() = default;
