#include "VELK_NET/items/road/VirtualLaneConnector.h"

#include "VELK_NET/items/road/RoadItemTools.h"

double VirtualLaneConnector::distToFirstPoint(QPointF p, int& segIndex, bool useIndex) const
{
    return RoadItemTools::distFromStart(mlPoint, mlSegmData, p, segIndex, useIndex);
}

double VirtualLaneConnector::distToLastPoint(QPointF p, int& segIndex, bool useIndex) const
{
    bool placed = false;
    const double fromStart = RoadItemTools::distFromStart(mlPoint, mlSegmData, p, segIndex, useIndex, &placed);
    // Unlike a virtual lane, a point that cannot be placed has nothing left ahead.
    return placed ? mLength - fromStart : 0.0;
}
