// GLaneConnector: distances along the curve, points at a distance, partial
// borders and the point lists by unit. With the metric unit, points and
// distances given are divided by the scale and results multiplied by it;
// segment indices are never converted.

#include "VELK_NET/items/connector/GLaneConnector.h"

#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/items/road/RoadItemTools.h"

double GLaneConnector::segmLength(int index) const
{
    return RoadItemTools::segmentLength(mpSegmLength, mSegmCount, index);
}

double GLaneConnector::distToFirstPoint(const QPointF& p, int& segIndex, bool useIndex, UnitOfMeasure unit)
{
    return RoadItemTools::distFromStart(mlCenterPoint, mlSegmData, p, segIndex, useIndex, unit);
}

double GLaneConnector::distToLastPoint(QPointF p, int& segIndex, bool useIndex)
{
    // Unlike a lane, an index outside the table does not fall back to a search.
    if (useIndex && (segIndex < 0 || segIndex >= mlSegmData.size()))
        return 0.0;
    bool placed = false;
    const double fromStart = RoadItemTools::distFromStart(mlCenterPoint, mlSegmData, p, segIndex, useIndex, &placed);
    // Nor does a point that cannot be placed count as lying at the start.
    return placed ? length(UnitOfMeasure::Default) - fromStart : 0.0;
}

double GLaneConnector::distToStartPoint(QPointF point, UnitOfMeasure unit)
{
    return RoadItemTools::distToStart(mlCenterPoint, mlSegmData, point, unit);
}

double GLaneConnector::distToStartPointWithSegmIndex(QPointF point, int segmIndex, bool segmIndexKnown,
                                                     UnitOfMeasure unit)
{
    int index = segmIndex;
    return distToFirstPoint(point, index, segmIndexKnown, unit);
}

bool GLaneConnector::getPointAndIndexByDist(double dist, QPointF& point, int& index, UnitOfMeasure unit)
{
    // The outputs stay as the caller passed them when the walk fails.
    return RoadItemTools::pointAndIndexAt(mlCenterPoint, dist, point, index, unit);
}

bool GLaneConnector::getPointByDist(double dist, QPointF& point, UnitOfMeasure unit)
{
    return RoadItemTools::pointByDist(*this, dist, point, unit);
}

QList<QPointF> GLaneConnector::centerBreakPoints(UnitOfMeasure unit)
{
    return RoadItemTools::scaled(mlCenterPoint, withLM(unit));
}

QList<QPointF> GLaneConnector::leftBreakPoints(UnitOfMeasure unit)
{
    return RoadItemTools::scaled(mlLeftBreakPoint, withLM(unit));
}

QList<QPointF> GLaneConnector::rightBreakPoints(UnitOfMeasure unit)
{
    return RoadItemTools::scaled(mlRightBreakPoint, withLM(unit));
}

QList<QVector3D> GLaneConnector::centerBreakPoint3Ds(UnitOfMeasure unit)
{
    return RoadItemTools::scaled(mlCenterPoint3D, withLM(unit));
}

QList<QVector3D> GLaneConnector::leftBreakPoint3Ds(UnitOfMeasure unit)
{
    return RoadItemTools::scaled(mlLeftBreakPoint3D, withLM(unit));
}

QList<QVector3D> GLaneConnector::rightBreakPoint3Ds(UnitOfMeasure unit)
{
    return RoadItemTools::scaled(mlRightBreakPoint3D, withLM(unit));
}

QList<QVector3D> GLaneConnector::leftBreak3DsPartly(QPointF from, QPointF to, UnitOfMeasure unit)
{
    return RoadItemTools::borderPiece(mlCenterPoint, mlLeftBreakPoint3D, from, to, unit);
}

QList<QVector3D> GLaneConnector::rightBreak3DsPartly(QPointF from, QPointF to, UnitOfMeasure unit)
{
    return RoadItemTools::borderPiece(mlCenterPoint, mlRightBreakPoint3D, from, to, unit);
}
