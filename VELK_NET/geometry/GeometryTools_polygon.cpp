// GeometryTools: crossings of polylines, squares at vertices, bounding boxes,
// rectangles on segments and distances between polygons.

#include "VELK_NET/geometry/GeometryTools.h"

#include "VELK_NET/geometry/PlaneGeometry.h"

#include <QtGui/QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace PlaneGeometry;

namespace {

// Slopes at which a square is drawn axis-aligned instead of turned.
constexpr double kFlatSlope = 1e-9;
constexpr double kSteepSlope = 1e11;

QPointF polar(double cx, double cy, double radius, double angle)
{
    return QPointF(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
}

} // namespace

QList<QPointF> GeometryTools::lPointTwoLine(const QList<QPointF>& first,
                                            const QList<QPointF>& second) const
{
    QList<QPointF> crossings;
    for (int i = 0; i + 1 < first.size(); ++i) {
        const QPointF& A1 = first.at(i);
        const QPointF& A2 = first.at(i + 1);
        for (int j = 0; j + 1 < second.size(); ++j) {
            const QPointF& B1 = second.at(j);
            const QPointF& B2 = second.at(j + 1);
            QPointF X;
            if (crossPointTwoLine(A1, A2, B1, B2, X) && onSegment(X, A1, A2) && onSegment(X, B1, B2))
                crossings.append(X);
        }
    }
    return crossings;
}

void GeometryTools::SquareVertexByCenterAndK(double cx, double cy, double size, double k,
                                             QPointF& V1, QPointF& V2, QPointF& V3, QPointF& V4,
                                             int turn) const
{
    const double h = size / 2.0;
    if (std::fabs(k) < kFlatSlope) {
        V1 = QPointF(cx - h, cy - h);
        V2 = QPointF(cx - h, cy + h);
        V3 = QPointF(cx + h, cy - h);
        V4 = QPointF(cx + h, cy + h);
        return;
    }
    if (std::fabs(k) > kSteepSlope) {
        V1 = QPointF(cx - h, cy + h);
        V2 = QPointF(cx + h, cy + h);
        V3 = QPointF(cx - h, cy - h);
        V4 = QPointF(cx + h, cy - h);
        return;
    }
    // Corners at R = size*sqrt(2)/2 from the centre, at theta + 3pi/4, 5pi/4, pi/4, -pi/4
    const double theta = std::atan(k) + (turn < 0 ? kPi : 0.0);
    const double R = size * std::sqrt(2.0) / 2.0;
    V1 = polar(cx, cy, R, theta + 3.0 * kPi / 4.0);
    V2 = polar(cx, cy, R, theta + 5.0 * kPi / 4.0);
    V3 = polar(cx, cy, R, theta + kPi / 4.0);
    V4 = polar(cx, cy, R, theta - kPi / 4.0);
}

void GeometryTools::SquareVertexByCenterAndK(QPointF centre, double size, double k, QPointF& V1,
                                             QPointF& V2, QPointF& V3, QPointF& V4, int turn) const
{
    SquareVertexByCenterAndK(centre.x(), centre.y(), size, k, V1, V2, V3, V4, turn);
}

void GeometryTools::GetMinMaxXYFromPointList(const QList<QPointF>& points, double& minX,
                                             double& minY, double& maxX, double& maxY) const
{
    if (points.isEmpty())
        return;
    minX = maxX = points.first().x();
    minY = maxY = points.first().y();
    for (const QPointF& P : points) {
        minX = std::min(minX, P.x());
        minY = std::min(minY, P.y());
        maxX = std::max(maxX, P.x());
        maxY = std::max(maxY, P.y());
    }
}

QList<QPointF> GeometryTools::getPolygonListByPosIndexAndSize(const QList<QPointF>& line,
                                                              QPointF centre, int index,
                                                              double length, double width) const
{
    QList<QPointF> corners;
    if (line.size() < 2 || index < 0 || index > line.size() - 2)
        return corners;
    const QPointF& A = line.at(index);
    const QPointF& B = line.at(index + 1);
    // A segment without length has no direction to align with.
    const double r = distance(A, B);
    if (!(r > 0.0))
        return corners;
    // Bearing theta of A->B; u = (sin, -cos) runs along it, v = (cos, sin) to the offset side.
    double theta = std::acos(std::clamp((A.y() - B.y()) / r, -1.0, 1.0));
    if (A.x() > B.x())
        theta = kTwoPi - theta;
    const QPointF u = QPointF(std::sin(theta), -std::cos(theta)) * (length / 2.0);
    const QPointF v = QPointF(std::cos(theta), std::sin(theta)) * (width / 2.0);
    corners << centre + u + v << centre - u + v << centre - u - v << centre + u - v;
    return corners;
}

double GeometryTools::distToPolygon(QPointF& P, QPolygonF& polygon) const
{
    double best = std::numeric_limits<double>::max();
    const int n = polygon.size();
    for (int i = 0; i < n; ++i) {
        // The ring is closed: the last point joins the first.
        const QPointF& A = polygon.at(i);
        const QPointF& B = polygon.at((i + 1) % n);
        const QPointF F = footPoint(P, A, B);
        const double d = onSegment(F, A, B) ? distance(P, F)
                                            : std::min(distance(P, A), distance(P, B));
        best = std::min(best, d);
    }
    return best;
}

double GeometryTools::distanceTwoPolygon(QPolygonF* A, QPolygonF* B) const
{
    double best = std::numeric_limits<double>::max();
    // A null polygon has no points and no edges.
    if (!A || !B)
        return best;
    for (const QPointF& vertex : qAsConst(*A)) {
        QPointF v = vertex;
        best = std::min(best, distToPolygon(v, *B));
    }
    for (const QPointF& vertex : qAsConst(*B)) {
        QPointF w = vertex;
        best = std::min(best, distToPolygon(w, *A));
    }
    return best;
}
