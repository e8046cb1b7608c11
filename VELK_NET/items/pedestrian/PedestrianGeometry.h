#pragma once

// Plane vector helpers shared by the pedestrian items' sources.

#include <QtCore/QLineF>
#include <QtCore/QPointF>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>

#include <cmath>

namespace PedestrianGeometry {

inline double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

inline double length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

// The unit vector of v; (0, 0) for a zero vector.
inline QPointF unit(QPointF v)
{
    const double l = length(v);
    return l > 0.0 ? v / l : QPointF();
}

// The unit normal of the line from a to b, turned +90 degrees in QLineF's
// angle convention (to the left on the screen); straight up for a point.
inline QPointF normal(QPointF a, QPointF b)
{
    QLineF line(a, b);
    if (line.length() <= 0.0)
        return QPointF(0.0, -1.0);
    line.setAngle(line.angle() + 90.0);
    return unit(line.p2() - line.p1());
}

// A side of a band along start–end was dragged from `from` to `to` (pixels):
// both ends move by half the shift and the width (metres) grows by all of it
// when the side moved outwards, shrinks otherwise, so the opposite side stays.
inline void shiftBandSide(QPointF& start, QPointF& end, double& widthMetres, QPointF from, QPointF to,
                          double (*toPixels)(double), double (*toMetres)(double))
{
    const QPointF middle = (start + end) / 2.0;
    const QPointF shift = to - from;
    start += shift / 2.0;
    end += shift / 2.0;
    const double sign = dot(shift, from - middle) > 0.0 ? 1.0 : -1.0;
    widthMetres = toMetres(toPixels(widthMetres) + sign * length(shift));
}

inline QPainterPath closedPolygon(const QPolygonF& polygon)
{
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

} // namespace PedestrianGeometry
