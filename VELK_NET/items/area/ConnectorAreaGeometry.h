#pragma once

// Plane geometry of connector-area outlines and elevations, free of scene
// items so that it can be checked on plain polygons. Scene pixels throughout.

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QLineF>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtGui/QPolygonF>

namespace ConnectorAreaGeometry {

// Edges shorter than this or equal (pixels) are left out of the outer boundary.
constexpr double kShortestEdge = 0.1;

// The chord of one connector: from-link end A at height zA to to-link start B at zB.
struct Chord {
    QPointF A;
    QPointF B;
    double zA = 0.0;
    double zB = 0.0;
};

// Edge i runs from point i to point i + 1, the last one closing the ring;
// empty for fewer than two points.
VELK_NET_EXPORT QList<QLineF> polygonEdges(const QPolygonF& polygon);
// Half the absolute shoelace sum.
VELK_NET_EXPORT double polygonArea(const QPolygonF& polygon);
// The edges of the largest closed part of the polygon's odd-even union,
// without edges of kShortestEdge or less and without edges equal (either
// way round) to one of linkEndLines. Empty for fewer than three points.
VELK_NET_EXPORT QList<QLineF> outerBoundaryEdges(const QPolygonF& polygon, const QList<QLineF>& linkEndLines);
// Height at point from the nearest chord (the first one on ties), 0 without chords.
VELK_NET_EXPORT double elevationAt(const QPointF& point, const QList<Chord>& chords);

} // namespace ConnectorAreaGeometry
