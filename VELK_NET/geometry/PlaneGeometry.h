#pragma once

// Inline plane primitives behind GeometryTools and Geometry3dTools, kept in one
// place so that every operation applies the same tolerances. Internal to the
// geometry sources.

#include "VELK_NET/geometry/GeometryTools.h"

#include <QtCore/QPointF>

#include <cmath>

namespace PlaneGeometry {

constexpr double kCoordinateTolerance = GeometryTools::kCoordinateTolerance;
constexpr double kLineTolerance = GeometryTools::kLineTolerance;

inline double distance(const QPointF& A, const QPointF& B)
{
    const double dx = B.x() - A.x();
    const double dy = B.y() - A.y();
    return std::sqrt(dx * dx + dy * dy);
}

// k = (B.y - A.y) / dx, with dx = B.x - A.x replaced by +1e-6 when it is
// smaller than that in size: a vertical line gets a large finite slope.
inline double clampedSlope(const QPointF& A, const QPointF& B)
{
    double dx = B.x() - A.x();
    if (std::fabs(dx) < kCoordinateTolerance)
        dx = kCoordinateTolerance;
    return (B.y() - A.y()) / dx;
}

// F.x = (k*P.y + P.x + k^2*A.x - k*A.y) / (k^2 + 1), F.y = A.y + k*(F.x - A.x)
inline QPointF footPoint(const QPointF& P, const QPointF& A, const QPointF& B)
{
    const double k = clampedSlope(A, B);
    const double fx = (k * P.y() + P.x() + k * k * A.x() - k * A.y()) / (k * k + 1.0);
    return QPointF(fx, A.y() + k * (fx - A.x()));
}

// w lies between u and v, in either order, with a margin of 1e-6.
inline bool inRange(double w, double u, double v)
{
    return (u - w >= -kCoordinateTolerance && w - v >= -kCoordinateTolerance)
        || (u - w <= kCoordinateTolerance && w - v <= kCoordinateTolerance);
}

// The on-segment test shared by every search over segments.
inline bool onSegment(const QPointF& P, const QPointF& A, const QPointF& B)
{
    if (std::fabs(A.x() - B.x()) < kCoordinateTolerance)
        return std::fabs(P.x() - A.x()) <= kCoordinateTolerance && inRange(P.y(), A.y(), B.y());
    if (std::fabs(A.y() - B.y()) < kCoordinateTolerance)
        return std::fabs(P.y() - A.y()) <= kCoordinateTolerance && inRange(P.x(), A.x(), B.x());
    return distance(P, footPoint(P, A, B)) <= kLineTolerance && inRange(P.x(), A.x(), B.x());
}

// The first segment of line on which P lies, or -1.
inline int firstSegmentHolding(const QPointF& P, const QList<QPointF>& line)
{
    for (int i = 0; i + 1 < line.size(); ++i) {
        if (onSegment(P, line.at(i), line.at(i + 1)))
            return i;
    }
    return -1;
}

// Nearest-point candidate of segment A-B: the foot point when it lies on the
// segment, else the end nearer to the foot (a tie gives B).
inline QPointF segmentCandidate(const QPointF& P, const QPointF& A, const QPointF& B)
{
    const QPointF F = footPoint(P, A, B);
    if (onSegment(F, A, B))
        return F;
    return distance(F, A) < distance(F, B) ? A : B;
}

// Start S and end E of the piece of centre (at least one point) between
// distances d1 and d2 from its first point, with their segment indices, found
// by pointAtDistance(start, d, point, index). A start that cannot be found is
// the first point (index 0), an end the last point (index n - 1).
template <class Point, class Walk>
void pieceEnds(const QList<Point>& centre, double d1, double d2, Walk pointAtDistance, Point& S,
               int& i1, Point& E, int& i2)
{
    if (!pointAtDistance(centre.first(), d1, S, i1)) {
        S = centre.first();
        i1 = 0;
    }
    if (!pointAtDistance(centre.first(), d2, E, i2)) {
        E = centre.last();
        i2 = centre.size() - 1;
    }
}

inline bool isFinite(const QPointF& P)
{
    return std::isfinite(P.x()) && std::isfinite(P.y());
}

inline bool hasNaN(const QPointF& P)
{
    return std::isnan(P.x()) || std::isnan(P.y());
}

} // namespace PlaneGeometry
