#pragma once

// Small helpers shared by the road items' sources: the network scale, the
// stored point-set form {"data": [{"x", "y", "z"} ...]}, unit scaling of point
// lists, the queries over a centre line and its segment table that lanes and
// lane connectors answer alike, and the plug-in drawing gate. Internal to the
// road items.

#include "VELK_NET/VELK_NET_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtGui/QVector3D>

class CustomerNet;
class ILaneObject;
class SegmData;

namespace RoadItemTools {

// Metres per scene pixel of gNet; 1.0 without a network or with a scale that
// is not a positive number (it would divide by zero).
VELK_NET_EXPORT double netScale();
// Metres to scene pixels.
VELK_NET_EXPORT double m2p(double metres);

// The "data" array of a stored point set; missing keys read as 0.
VELK_NET_EXPORT QList<QVector3D> readPoints(const QJsonObject& object);
// Number of elements of the "data" array (0 for an empty object).
VELK_NET_EXPORT int pointCount(const QJsonObject& object);
// {"data": [...]} of the points, coordinates written as single precision.
VELK_NET_EXPORT QJsonObject toJson(const QList<QVector3D>& points);

VELK_NET_EXPORT QList<QPointF> scaled(const QList<QPointF>& points, double factor);
// x, y and z scaled.
VELK_NET_EXPORT QList<QVector3D> scaled(const QList<QVector3D>& points, double factor);
// The point at height z (single precision, as stored).
inline QVector3D at(const QPointF& p, double z)
{
    return QVector3D(float(p.x()), float(p.y()), float(z));
}
VELK_NET_EXPORT QList<QPointF> plane(const QList<QVector3D>& points);

// Distance along a polyline from its first point to p (pixels). With useIndex
// and 0 <= segIndex < segments, p is taken to lie on that segment (no
// projection); otherwise p is placed on its nearest segment with segIndex as
// the search hint. placed is false (and 0 returned) when p cannot be placed.
VELK_NET_EXPORT double distFromStart(const QList<QPointF>& points, const QList<SegmData>& segments,
                                     QPointF p, int segIndex, bool useIndex, bool* placed = nullptr);

// The queries below take a centre line in pixels with its segment table
// (SegmData::calcSegmData of the same points). Points and distances are given
// and returned in unit; segment indices are never converted.

// distFromStart in unit; 0 when p cannot be placed.
VELK_NET_EXPORT double distFromStart(const QList<QPointF>& points, const QList<SegmData>& segments,
                                     QPointF p, int segIndex, bool useIndex, UnitOfMeasure unit);
// Distance from the first point to p placed on its nearest segment; -1 when p
// cannot be placed (fewer than two points).
VELK_NET_EXPORT double distToStart(const QList<QPointF>& points, const QList<SegmData>& segments, QPointF p,
                                   UnitOfMeasure unit);
// The point dist along the line from its first point and its segment. False,
// with point and index as passed, for fewer than two points or a dist off the line.
VELK_NET_EXPORT bool pointAndIndexAt(const QList<QPointF>& points, double dist, QPointF& point, int& index,
                                     UnitOfMeasure unit);
// The piece of a border (with heights) between the points across from the feet
// of from and to on the centre line; the border is read with the centre line's
// indices. Empty when a foot is missing or the border has too few points.
VELK_NET_EXPORT QList<QVector3D> borderPiece(const QList<QPointF>& centre, const QList<QVector3D>& border,
                                             QPointF from, QPointF to, UnitOfMeasure unit);
// getPointByDist of a lane or lane connector: its getPointAndIndexByDist for a
// dist within [0, its length in unit], false before the start or past the end.
VELK_NET_EXPORT bool pointByDist(ILaneObject& object, double dist, QPointF& point, UnitOfMeasure unit);

// Replaces lengths (deleting the old array) by a new one with a slot per point:
// slot i holds the length of segment i, the last slot 0; null and count 0
// without points. Returns the total length. The caller owns the array.
VELK_NET_EXPORT double resetSegmentLengths(const QList<QPointF>& points, double*& lengths, int& count);
// Slot index of such an array of count slots; 0 outside the segments.
VELK_NET_EXPORT double segmentLength(const double* lengths, int count, int index);

// Whether the main window's bus-line tools are active: its bus-line action is
// checked or its last triggered action is the select-all-bus-lines action.
// False without a view or a user-interface object.
VELK_NET_EXPORT bool busLineToolActive();

// The plug-in's network hooks while custom drawing is permitted
// (gbIsPermittedToDraw), else null.
VELK_NET_EXPORT CustomerNet* drawingHooks(CustomerNet* hooks);

} // namespace RoadItemTools
