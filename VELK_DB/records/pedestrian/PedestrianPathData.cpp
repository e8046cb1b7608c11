#include "VELK_DB/records/pedestrian/PedestrianPathData.h"

#include <utility>

PedestrianPathData::PedestrianPathData() = default;

PedestrianPathData::PedestrianPathData(long id, long startPointId, long endPointId,
                                       QList<int> middlePointIds)
    : pedestrianPathId(static_cast<int>(id))
    , pedestrianPathStartPointId(static_cast<int>(startPointId))
    , pedestrianPathEndPointId(static_cast<int>(endPointId))
    , pedestrianPathMiddlePointIds(std::move(middlePointIds))
{
}
