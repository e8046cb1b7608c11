// GLane: distances along the centre line, points at a distance, partial borders.
// With the metric unit, points and distances given are divided by the scale and
// results multiplied by it; segment indices are never converted.

#include "VELK_NET/items/road/GLane.h"

#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/items/road/RoadItemTools.h"

double GLane::distToFirstPoint(QPointF p, int& segIndex, bool useIndex, UnitOfMeasure unit)
{
    return RoadItemTools::distFromStart(mlCenterPoint, mlSegmData, p, segIndex, useIndex, unit);
}

double GLane::distToLastPoint(QPointF p, int& segIndex, bool useIndex)
{
    return length(UnitOfMeasure::Default) - distToFirstPoint(p, segIndex, useIndex, UnitOfMeasure::Default);
}

double GLane::distToStartPoint(QPointF point, UnitOfMeasure unit)
{
    return RoadItemTools::distToStart(mlCenterPoint, mlSegmData, point, unit);
}

double GLane::distToStartPointWithSegmIndex(QPointF point, int segmIndex, bool segmIndexKnown, UnitOfMeasure unit)
{
    int index = segmIndex;
    return distToFirstPoint(point, index, segmIndexKnown, unit);
}

bool GLane::getPointAndIndexByDist(double dist, QPointF& point, int& index, UnitOfMeasure unit)
{
    const double d = dist / withLM(unit);
    // Pre-set: the extrapolation on the last segment starting before d, in
    // pixels; it stays in the outputs when the walk fails.
    for (int i = mlSegmData.size() - 1; i >= 0; --i) {
        const SegmData& segment = mlSegmData.at(i);
        if (segment.startDist < d) {
            index = segment.index;
            // A zero-length segment has no direction: its end point stands for it.
            point = segment.length > 0.0
                        ? segment.startPoint + (d - segment.startDist) / segment.length
                                                   * (segment.endPoint - segment.startPoint)
                        : segment.endPoint;
            break;
        }
    }
    return RoadItemTools::pointAndIndexAt(mlCenterPoint, dist, point, index, unit);
}

bool GLane::getPointByDist(double dist, QPointF& point, UnitOfMeasure unit)
{
    return RoadItemTools::pointByDist(*this, dist, point, unit);
}

QList<QVector3D> GLane::leftBreak3DsPartly(QPointF from, QPointF to, UnitOfMeasure unit)
{
    return RoadItemTools::borderPiece(mlCenterPoint, mlLeftBreakPoint3D, from, to, unit);
}

QList<QVector3D> GLane::rightBreak3DsPartly(QPointF from, QPointF to, UnitOfMeasure unit)
{
    return RoadItemTools::borderPiece(mlCenterPoint, mlRightBreakPoint3D, from, to, unit);
}
