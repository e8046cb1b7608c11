#pragma once

// Small geometry steps of a reconstruction's diversion: lines through sets of
// lanes, the path over the borrowed lane, the pieces a diverted line is made
// of and the stored lane points of the work link. Internal to the
// reconstruction; GUI thread.

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QVector3D>

class GLane;
class GLink;
class Reconstruction;
struct PassagewayLanePoint;

namespace ReconstructionGeometry {

// A line in the plane with its twin in 3D.
struct Path
{
    QList<QPointF> points;
    QList<QVector3D> points3D;
};

// The lane numbers of a record's lane list, as the record keeps them.
template <typename Entry>
QList<int> laneNumbers(const QList<Entry*>& lanes)
{
    QList<int> numbers;
    for (const Entry* lane : lanes) {
        if (lane)
            numbers.append(lane->laneNumber);
    }
    return numbers;
}

// The point d along the line from its first point and its segment; false
// (point unchanged, segment -1) when there is none.
VELK_NET_EXPORT bool pointAlong(const QList<QPointF>& line, double d, QPointF& point, int* segment = nullptr);
VELK_NET_EXPORT bool pointAlong3D(const QList<QVector3D>& line, double d, QVector3D& point, int* segment = nullptr);

// The middle line of lanes of a link (numbers ascending): the centre line of
// entry s / 2 for an odd count s, its right border for an even count; empty
// when a lane is missing.
VELK_NET_EXPORT QList<QPointF> middleLine(GLink* link, const QList<int>& numbers);
// The right border of a lane of the link (plane and 3D); empty for a number it lacks.
VELK_NET_EXPORT Path rightBorder(GLink* link, int number);

// A lane's current lines under "center", "left" and "right".
VELK_NET_EXPORT QMap<QString, QList<QVector3D>> lanePoints(GLane* lane);

// The path over a lane against its direction, from the point at L + Z back to
// the point at L along its centre line; empty when either lies off the lane.
VELK_NET_EXPORT Path pathAgainst(GLane* lane, double L, double Z);
// The feet of the path's points on a border (plane and 3D).
VELK_NET_EXPORT Path feetOf(const Path& path, const QList<QPointF>& border, const QList<QVector3D>& border3D);

// Spreads the line's points evenly over its length until it has count points
// (both ends kept); unchanged for count < 2 or a line of that many points.
VELK_NET_EXPORT void resample(QList<QPointF>& line, int count);

// A diverted lane line: the own points up to iS, the entry curve without its
// last point (heights between start and the path's first point), the path,
// the exit curve without its first point (heights between the path's last
// point and end), the own points after iE.
VELK_NET_EXPORT QList<QVector3D> divertedLine(const QList<QVector3D>& own, int iS, int iE,
                                              const QList<QPointF>& entry, const QVector3D& start, const Path& path,
                                              const QList<QPointF>& exit, const QVector3D& end);
// An edge of the diversion: entry curve without its last point, the path,
// the exit curve without its first point, in the plane and in 3D.
VELK_NET_EXPORT Path edgeLine(const QList<QPointF>& entry, const QVector3D& start, const Path& path,
                              const QList<QPointF>& exit, const QVector3D& end);

// The work link's lanes sampled as passageway points (each lane's left,
// centre and right 3D points in order, ids from the id generator); false
// (and no points) when an id cannot be drawn.
VELK_NET_EXPORT bool samplePassagewayLanePoints(GLink* link, const Reconstruction* record,
                                                QList<PassagewayLanePoint*>& points);
// The record's points become these (the old ones are freed).
VELK_NET_EXPORT void replacePassagewayLanePoints(Reconstruction* record, QList<PassagewayLanePoint*>& points);

} // namespace ReconstructionGeometry
