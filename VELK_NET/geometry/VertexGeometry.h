#pragma once

// The searches over vertex items behind Proof and GeometryTools, written once
// for any scene item type with scenePos(), pos(), setX() and setY(). The
// library instantiates them with GVertex. They read and move scene items, so
// they run on the thread that owns the scene. Internal to the geometry sources.

#include "VELK_NET/geometry/PlaneGeometry.h"

#include <QtCore/QList>
#include <QtCore/QPointF>

#include <algorithm>
#include <cmath>

namespace VertexGeometry {

// Smallest coordinate difference that still gives the two vertices a usable line.
constexpr double kVertexNudge = 1e-8;

// Foot point of point on the line through the scene positions of first and
// second (both non-null). When the two share their x (or else their y), second
// is moved by 1e-8 in x (y); the foot is still taken from the positions read
// before the move. The move is made on the item's own position: setting the
// scene value plus 1e-8 in the parent's coordinates would make the vertex jump
// by its parent's offset whenever the parent is not at the scene origin.
template <class Vertex>
QPointF footOnVertices(const QPointF& point, Vertex* first, Vertex* second)
{
    const QPointF A = first->scenePos();
    const QPointF B = second->scenePos();
    if (std::fabs(A.x() - B.x()) < kVertexNudge)
        second->setX(second->x() + kVertexNudge);
    else if (std::fabs(A.y() - B.y()) < kVertexNudge)
        second->setY(second->y() + kVertexNudge);
    return PlaneGeometry::footPoint(point, A, B);
}

// True when foot lies between the scene positions of the two vertices, ends
// included; false when a vertex is null. The foot lies on the line through
// them, so one coordinate decides: x, unless the pair spans more in y. A
// vertical pair spans only the 1e-8 of its nudge in x while its foot carries
// the error of the clamped slope (up to 1e-6 in x): compared in x it would
// be rejected almost everywhere, and accepted beyond its ends.
template <class Vertex>
bool footBetween(const Vertex* first, const Vertex* second, const QPointF& foot)
{
    if (!first || !second)
        return false;
    const QPointF A = first->scenePos();
    const QPointF C = second->scenePos();
    const bool alongY = std::fabs(C.y() - A.y()) > std::fabs(C.x() - A.x());
    const double a = alongY ? A.y() : A.x();
    const double c = alongY ? C.y() : C.x();
    const double f = alongY ? foot.y() : foot.x();
    return !((f > a && f > c) || (f < a && f < c));
}

// The pair (i, i + 1) of consecutive vertices whose foot point lies between
// them and nearest to P: returns i and writes the foot, or returns -1 and
// leaves foot at (100000, 100000). The first of equally near pairs wins.
template <class Vertex>
int nearestSegment(const QPointF& P, const QList<Vertex*>& vertices, QPointF& foot)
{
    foot = QPointF(GeometryTools::kSearchStart, GeometryTools::kSearchStart);
    int best = -1;
    for (int i = 0; i + 1 < vertices.size(); ++i) {
        Vertex* first = vertices.at(i);
        Vertex* second = vertices.at(i + 1);
        // A pair with a null vertex computes no foot point and never qualifies.
        if (!first || !second)
            continue;
        const QPointF F = footOnVertices(P, first, second);
        if (footBetween(first, second, F)
            && PlaneGeometry::distance(P, F) < PlaneGeometry::distance(P, foot)) {
            foot = F;
            best = i;
        }
    }
    return best;
}

// The vertex strictly nearest to P by scene position, starting from the first
// vertex at distance 100000; null for an empty list.
template <class Vertex>
Vertex* nearestVertex(const QPointF& P, const QList<Vertex*>& vertices)
{
    if (vertices.isEmpty())
        return nullptr;
    Vertex* result = vertices.first();
    double best = GeometryTools::kSearchStart;
    for (Vertex* vertex : vertices) {
        if (!vertex)
            continue;
        const double d = PlaneGeometry::distance(P, vertex->scenePos());
        if (d < best) {
            best = d;
            result = vertex;
        }
    }
    return result;
}

// Bounding box of the vertices' pos(); null entries are skipped and nothing is
// written when none is left.
template <class Vertex>
void boundingBox(const QList<Vertex*>& vertices, double& minX, double& minY, double& maxX,
                 double& maxY)
{
    bool started = false;
    for (const Vertex* vertex : vertices) {
        if (!vertex)
            continue;
        const QPointF P = vertex->pos();
        if (!started) {
            minX = maxX = P.x();
            minY = maxY = P.y();
            started = true;
            continue;
        }
        minX = std::min(minX, P.x());
        minY = std::min(minY, P.y());
        maxX = std::max(maxX, P.x());
        maxY = std::max(maxY, P.y());
    }
}

} // namespace VertexGeometry
