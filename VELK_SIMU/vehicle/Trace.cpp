#include "VELK_SIMU/vehicle/Trace.h"

#include "VELK_NET/geometry/GeometryTools.h"

#include <algorithm>

Trace::Trace()
{
    init();
}

void Trace::init()
{
    miStartSegmIndex = 0;
    miEndSegmIndex = 0;
    miTraceType = kLaneChange;
    mrLength = 0.0;
    // Storage is given back, not kept for the next manoeuvre: a driver holds
    // its trace for its whole life, and most of it drives on its lane. A kept
    // list of a few hundred points cost every vehicle that ever changed lane
    // kilobytes; the next lane change takes its own list anyway.
    mlPoint.clear();
    mlPoint2.clear();
    mlSegmLength.clear();
    mEndPoint = QPointF();
}

double Trace::calcLength()
{
    // One list of exactly the segment count, not one grown by doubling.
    mlSegmLength.clear();
    mlSegmLength.reserve(std::max(0, mlPoint.size() - 1));
    mrLength = 0.0;
    for (int i = 0; i + 1 < mlPoint.size(); ++i) {
        const double segment = gGeometryTools.distanceTwoPoint(mlPoint.at(i), mlPoint.at(i + 1));
        mlSegmLength.append(segment);
        mrLength += segment;
    }
    return mrLength;
}
