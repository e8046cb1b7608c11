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

    int mFromNumber = -1;
    int mToNumber = -1;
    QList<QPointF> mlPoint;
    QList<SegmData> mlSegmData;
    VirtualLaneConnector* mpNeighbor1 = nullptr;
    VirtualLaneConnector* mpNeighbor2 = nullptr;
    double mLength = 0.0;
};
