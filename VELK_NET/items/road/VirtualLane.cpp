#include "VELK_NET/items/road/VirtualLane.h"

#include "VELK_NET/items/road/RoadItemTools.h"

double VirtualLane::distToFirstPoint(QPointF p, int& segIndex, bool useIndex) const
{
    return RoadItemTools::distFromStart(mlPoint, mlSegmData, p, segIndex, useIndex);
}

double VirtualLane::distToLastPoint(QPointF p, int& segIndex, bool useIndex) const
{
    // A point that cannot be placed counts as standing at the start.
    return mLength - distToFirstPoint(p, segIndex, useIndex);
}
