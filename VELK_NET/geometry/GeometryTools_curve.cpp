// GeometryTools: smooth curves of connectors, lane connectors and lane-change
// paths, built by corner cutting of the control polygon P2, C1, C2, P3. The
// cutting runs backwards over the list so that an insertion never moves a point
// still to be visited.

#include "VELK_NET/geometry/GeometryTools.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_NET/geometry/PlaneGeometry.h"

#include <QtCore/QLineF>

#include <algorithm>
#include <cmath>

using namespace PlaneGeometry;


namespace {

// A curve thousands of kilometres long (a damaged coordinate) would be cut
// into points without end; a real connector curve never comes near this.
constexpr int kCurveMostPoints = 10000;

// Turn angles are compared in degrees; above this a turn is folded back.
constexpr double kRightAngle = 90.0;
// Cut length (in metres) that a right-angle turn still accepts without a cut.
constexpr double kTurnCutMetres = 0.1;

// Metres per scene unit of the loaded network. A scale that is not a positive
// number would divide by zero below, so it counts as 1.
double networkScale()
{
    const Configuration* config = gNet.config();
    const double scale = config ? config->scale : 1.0;
    return scale > 0.0 && std::isfinite(scale) ? scale : 1.0;
}

bool anyNaN(const QPointF& P1, const QPointF& P2, const QPointF& P3, const QPointF& P4)
{
    return hasNaN(P1) || hasNaN(P2) || hasNaN(P3) || hasNaN(P4);
}

// Control point beyond end along from->end at distance t. A zero-length
// direction gives no tangent (t / 0): the control point stays on the end point.
QPointF controlPoint(const QPointF& from, const QPointF& end, double t)
{
    const double length = distance(from, end);
    if (!(length > 0.0))
        return end;
    return end + (end - from) * (t / length);
}

// The control polygon P2, C1, C2, P3 of a curve from P2 to P3.
QList<QPointF> controlPolygon(const QPointF& P1, const QPointF& P2, const QPointF& P3,
                              const QPointF& P4, double t1, double t2)
{
    return {P2, controlPoint(P1, P2, t1), controlPoint(P4, P3, t2), P3};
}

// The two points that replace P[m] when the corner at m is cut.
void cutPoints(const QList<QPointF>& list, int m, QPointF& Q1, QPointF& Q2)
{
    // Q1 = Pm-1 + (Pm - Pm-1)*2/3, Q2 = Pm + (Pm+1 - Pm)/3
    Q1 = list.at(m - 1) + (list.at(m) - list.at(m - 1)) * (2.0 / 3.0);
    Q2 = list.at(m) + (list.at(m + 1) - list.at(m)) / 3.0;
}

void cutCorner(QList<QPointF>& list, int m, const QPointF& Q1, const QPointF& Q2)
{
    list[m] = Q1;
    list.insert(m + 1, Q2);
}

// Turn at P[m] in degrees, folded into [0, 90].
double foldedTurn(const QList<QPointF>& list, int m)
{
    const double in = QLineF(list.at(m - 1), list.at(m)).angle();
    const double out = QLineF(list.at(m), list.at(m + 1)).angle();
    double G = std::fabs(in - out);
    if (G > 2.0 * kRightAngle)
        G = 4.0 * kRightAngle - G;
    if (G > kRightAngle)
        G = 2.0 * kRightAngle - G;
    return G;
}

bool allFinite(const QList<QPointF>& list)
{
    for (const QPointF& P : list) {
        if (!isFinite(P))
            return false;
    }
    return true;
}

} // namespace

void GeometryTools::curvature(QPointF P1, QPointF P2, QPointF P3, QPointF P4, double t1, double t2,
                              QList<QPointF>& out, double minLen) const
{
    if (anyNaN(P1, P2, P3, P4))
        return;
    const double s = networkScale();
    const double a = distance(P1, P2);
    const double b = distance(P3, P4);
    if (a < kCoordinateTolerance / s || b < kCoordinateTolerance / s) {
        out.append(P2);
        out.append(P3);
        return;
    }
    QList<QPointF> curve = controlPolygon(P1, P2, P3, P4, t1, t2);
    curvature(curve, minLen);
    out.append(curve);
}

void GeometryTools::curvature(QPointF P1, QPointF P2, QPointF P3, QPointF P4, double t,
                              QList<QPointF>& out, double minLen) const
{
    curvature(P1, P2, P3, P4, t, t, out, minLen);
}

void GeometryTools::curvature(QList<QPointF>& list, double minLen) const
{
    // Cutting stops only once every piece is shorter than minLen; with no
    // positive minLen it would never stop.
    if (!(minLen > 0.0))
        return;
    const double s = networkScale();
    for (;;) {
        // A point that is not finite keeps producing cut lengths that never
        // settle, so the whole list is checked, not only its first four points.
        if (list.size() < 3 || !allFinite(list))
            return;
        if (list.size() > kCurveMostPoints)
            return;
        bool cut = false;
        for (int m = list.size() - 2; m >= 1; --m) {
            if (distance(list.at(m - 1), list.at(m)) < minLen
                && distance(list.at(m), list.at(m + 1)) < minLen)
                continue;
            QPointF Q1, Q2;
            cutPoints(list, m, Q1, Q2);
            const double L = distance(Q1, Q2);
            bool cutThis = cut || L > minLen;
            if (!cutThis) {
                // A sharper turn is cut at a shorter length: L > (0.1/s)*(90/G)
                // [scene units]; a straight triple (G = 0) never qualifies.
                const double G = foldedTurn(list, m);
                cutThis = G > 0.0 && L > (kTurnCutMetres / s) * (kRightAngle / G);
            }
            if (cutThis) {
                cutCorner(list, m, Q1, Q2);
                cut = true;
            }
        }
        if (!cut)
            return;
    }
}

void GeometryTools::curvature2(QPointF P1, QPointF P2, QPointF P3, QPointF P4, double t1,
                               double t2, QList<QPointF>& out, int count) const
{
    if (anyNaN(P1, P2, P3, P4))
        return;
    QList<QPointF> curve = controlPolygon(P1, P2, P3, P4, t1, t2);
    curvature2(curve, count);
    out.append(curve);
}

void GeometryTools::curvature2(QPointF P1, QPointF P2, QPointF P3, QPointF P4, double t,
                               QList<QPointF>& out, int count) const
{
    curvature2(P1, P2, P3, P4, t, t, out, count);
}

void GeometryTools::curvature2(QList<QPointF>& list, int count) const
{
    // Every cut adds one point; fewer than three points leave no corner to cut.
    count = std::min(count, kCurveMostPoints);
    while (list.size() >= 3 && list.size() < count) {
        for (int m = list.size() - 2; m >= 1 && list.size() < count; --m) {
            QPointF Q1, Q2;
            cutPoints(list, m, Q1, Q2);
            cutCorner(list, m, Q1, Q2);
        }
    }
}
