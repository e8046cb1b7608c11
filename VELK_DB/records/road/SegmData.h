#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QList>
#include <QtCore/QPointF>

// One straight segment of a polyline, as the lane and lane-connector items
// measure it; lengths in the polyline's units.
class VELK_DB_EXPORT SegmData
{
public:
    // One entry per pair of consecutive points; fewer than two points give none.
    static QList<SegmData> calcSegmData(QList<QPointF> points);

    int index = 0;           // 0-based number of the segment
    double length = 0.0;
    double startDist = 0.0;  // along the polyline from its first point
    QPointF startPoint;
    QPointF endPoint;
};
