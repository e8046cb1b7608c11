#pragma once

// What the zone exports for the 3D view share: the flat band mesh over a
// stretch of the zone's lanes, points at a distance along a 3D line, the
// direction of a segment, the view's axis order and number texts, the centre
// point of a zone and its traffic cones. Stateless; GUI thread.

#include "VELK_NET/VELK_NET_export.h"
#include "VELK_NET/common/GeometryBaseInfo.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QVector3D>

class ISection;

namespace ZoneExportTools {

// The 3D centre, left and right lines of a zone's covered lanes.
struct Lines
{
    QList<QVector3D> centre;
    QList<QVector3D> left;
    QList<QVector3D> right;
};
template <typename Zone>
Lines linesOf(Zone* zone)
{
    Lines lines;
    zone->calcRoadCenterLeftRightV3List(lines.centre, lines.left, lines.right);
    return lines;
}

// The band over [a, b] along the zone's lines: 2n vertices (left and right
// alternating, 0.001 added to the plane y) and 2(n - 1) triangles; empty on a
// road that is not a link or without lines.
VELK_NET_EXPORT GeometryBaseInfo band(ISection* road, const QList<QVector3D>& centre, const QList<QVector3D>& left,
                                      const QList<QVector3D>& right, double a, double b);

// The point d along line from its first point (height interpolated) and its
// segment; false, point unchanged and segment -1 when d lies beyond the line
// or the line is empty.
VELK_NET_EXPORT bool pointAt(const QList<QVector3D>& line, double d, QVector3D& point, int* segment = nullptr);
// (0, pitch, yaw) in radians of the segment from p to q, single precision.
VELK_NET_EXPORT QVector3D euler(QVector3D p, QVector3D q);
// {"x": x, "y": z, "z": y}: the height goes under "y".
VELK_NET_EXPORT QJsonObject viewPoint(const QVector3D& v);
// General number format, 6 significant digits, trailing zeros dropped.
VELK_NET_EXPORT QString general6(double value);
// Length of the road: a link's record length, a connector's first lane
// connector's length (scene units); 0 without a road.
VELK_NET_EXPORT double roadLength(ISection* road);
VELK_NET_EXPORT bool onLink(ISection* road);

// Centre C between the left line at a and the right line at b, and the
// direction (0, pitch, yaw) of the left line from a to b.
struct Placement
{
    QVector3D centre;
    QVector3D euler;
};
VELK_NET_EXPORT Placement centreAndDirection(const QList<QVector3D>& left, const QList<QVector3D>& right, double a,
                                             double b);

// The cones every 2 m from location over length: a centre cone in the first
// row, a right cone unless the zone reaches the right edge, a left cone
// unless it reaches the left edge of its link; in view axis order.
VELK_NET_EXPORT QJsonArray cones(ISection* road, int firstLane, int lastLane, const QList<QVector3D>& centre,
                                 const QList<QVector3D>& left, const QList<QVector3D>& right, double location,
                                 double length);

// The keys of the base information shared by the three exports; with a
// speed limit (scene units per second, not negative) also "limitSpeed".
VELK_NET_EXPORT QJsonObject baseInfo(const QList<QPointF>& outline, long id, ISection* road, double distance,
                                     double length, qint64 startTimeMs, double limitSpeed = -1.0);

} // namespace ZoneExportTools
