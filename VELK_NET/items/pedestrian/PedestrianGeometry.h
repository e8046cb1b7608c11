#pragma once

// Plane vector helpers shared by the pedestrian items' sources.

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

inline QPainterPath closedPolygon(const QPolygonF& polygon)
{
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

} // namespace PedestrianGeometry
