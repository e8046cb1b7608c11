#pragma once

// Polyline lookups shared by the bus station's placement and outline. Internal
// to the bus items.

#include <QtCore/QList>
#include <QtCore/QPointF>

namespace BusGeometry {

// The point at distance d (pixels) from the first point of the line; false
// (point unchanged) when d is negative or runs past the end.
bool pointAt(const QList<QPointF>& line, double d, QPointF& point);
// The point of the line nearest to p (its foot) with its segment index, and
// the distance along the line from the first point to it; -1 (foot and index
// unchanged) when the line has no foot for p.
double footDistance(const QList<QPointF>& line, QPointF p, QPointF& foot, int& index);
// The stretch of a border between the feet of a and b: a's foot, the border
// points after a's segment up to b's segment, b's foot. Empty when either
// foot is missing.
QList<QPointF> borderStretch(const QList<QPointF>& border, QPointF a, QPointF b);

} // namespace BusGeometry
