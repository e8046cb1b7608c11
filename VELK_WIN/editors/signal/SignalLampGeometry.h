#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QLineF>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtGui/QPainterPath>

class ILaneObject;

// Where the signal lamp windows put a lamp: the centre line it stands on,
// the height of its section and the point a distance along that line, plus
// the red arrow that shows a cross walk's walking direction.
namespace SignalLampGeometry {

// The centre line of a lane or lane connector, scene units; empty for none.
VELK_WIN_EXPORT QList<QPointF> centreLine(ILaneObject* pLaneObject);
// The z value of the link or connector that owns the lane object; 0 for none.
VELK_WIN_EXPORT double sectionZ(ILaneObject* pLaneObject);
// The point s (scene units) along the line from its first point, else the fallback.
VELK_WIN_EXPORT QPointF pointAt(const QList<QPointF>& line, double s, QPointF fallback);
// Metres per scene unit of the open network; 1 when none is set, so no
// conversion ever divides by zero.
VELK_WIN_EXPORT double netScale();
// The closed arrow along the line (start to end) with unit u (one metre in
// scene units): a shaft 2u wide to 80 % of the length, then a head 4u wide
// to the tip.
VELK_WIN_EXPORT QPainterPath directionArrowPath(const QLineF& line, double u);

} // namespace SignalLampGeometry
