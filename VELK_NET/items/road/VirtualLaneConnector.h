#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include "VELK_DB/records/road/SegmData.h"

#include <QtCore/QList>
#include <QtCore/QPointF>

// The centre line (pixels) joining a virtual lane (or a lane's own centre line,
// number -1) of one lane to one of another. A plain value owned by its lane
// connector; the neighbour pointers are set and read by the engine only.
class VELK_NET_EXPORT VirtualLaneConnector
{
public:
    VirtualLaneConnector() = default;

    double length() const { return mLength; }
    void setLength(double length) { mLength = length; }

    // As VirtualLane::distToFirstPoint.
    double distToFirstPoint(QPointF p, int& segIndex, bool useIndex) const;
    // Remaining length from p; 0 when p cannot be placed.
    double distToLastPoint(QPointF p, int& segIndex, bool useIndex) const;
    // Its place across the lane connector, counted from 0: the virtual lane
    // number on the side that has more of them (the other side repeats or
    // uses the lane's own centre line, -1).
    int number() const { return mFromNumber > mToNumber ? mFromNumber : mToNumber; }

    int mFromNumber = -1;
    int mToNumber = -1;
    QList<QPointF> mlPoint;
    QList<SegmData> mlSegmData;
    // The neighbours numbered one higher and one lower (null when absent),
    // set by the scene's relations.
    VirtualLaneConnector* mpNeighbor1 = nullptr;
    VirtualLaneConnector* mpNeighbor2 = nullptr;
    double mLength = 0.0;
};
