#include "VELK_SIMU/vehicle/Trace.h"

#include "VELK_NET/geometry/GeometryTools.h"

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
    // Emptied in place: a lane change rebuilds a path of similar size.
    mlPoint.erase(mlPoint.begin(), mlPoint.end());
    mlPoint2.erase(mlPoint2.begin(), mlPoint2.end());
    mlSegmLength.erase(mlSegmLength.begin(), mlSegmLength.end());
    mEndPoint = QPointF();
}

double Trace::calcLength()
{
    mlSegmLength.erase(mlSegmLength.begin(), mlSegmLength.end());
    mrLength = 0.0;
    for (int i = 0; i + 1 < mlPoint.size(); ++i) {
        const double segment = gGeometryTools.distanceTwoPoint(mlPoint.at(i), mlPoint.at(i + 1));
        mlSegmLength.append(segment);
        mrLength += segment;
    }
    return mrLength;
}
