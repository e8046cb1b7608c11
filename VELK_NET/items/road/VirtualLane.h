#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include "VELK_DB/records/road/SegmData.h"

#include <QtCore/QList>
#include <QtCore/QPointF>

// One lengthwise division of a wide shared or non-motorised lane, with its own
// centre line (pixels). A plain value owned by its lane.
class VELK_NET_EXPORT VirtualLane
{
public:
    VirtualLane() = default;

    double length() const { return mLength; }
    void setLength(double length) { mLength = length; }

    // Distance along the centre line from its first point to p (pixels).
    // With useIndex and a valid segment p is taken to lie on that segment;
    // otherwise p is placed by search (segIndex as hint); 0 when it cannot be.
    double distToFirstPoint(QPointF p, int& segIndex, bool useIndex) const;
    // mLength - distToFirstPoint.
    double distToLastPoint(QPointF p, int& segIndex, bool useIndex) const;

    int mNumber = 0;               // 0 = rightmost within the lane
    double mWidth = 0.0;           // metres
    double mRightHalfWidth = 0.0;  // metres, right edge to centre line
    QList<QPointF> mlPoint;
    QList<SegmData> mlSegmData;
    double mLength = 0.0;          // pixels
};
