#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtGui/QVector3D>

// A polyline the vehicle follows instead of its lane: a lane change, or the
// way into and out of a bay bus station (scene units).
class VELK_SIMU_EXPORT Trace
{
public:
    // Kinds of trace (miTraceType).
    static constexpr int kLaneChange = 0;
    static constexpr int kBusBay = 1;
    static constexpr int kDismissed = -1;

    Trace();
    void init();
    // Recomputes the segment lengths and the total length; 0 below two points.
    double calcLength();
    // Paths are built by the lane-change and bus-bay operations.
    void build() {}

    int miStartSegmIndex;
    int miEndSegmIndex;
    int miTraceType;
    double mrLength;
    QList<QPointF> mlPoint;
    QList<QVector3D> mlPoint2;
    QList<double> mlSegmLength;
    QPointF mEndPoint;
    // Point distances use the shared stateless gGeometryTools (a geometry
    // object per trace would make the record uncopyable).
};
