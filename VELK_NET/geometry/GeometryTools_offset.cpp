// GeometryTools: border lines drawn at a fixed distance beside a centre line,
// and the outline of a road strip between two distances along it.

#include "VELK_NET/geometry/GeometryTools.h"

#include "VELK_NET/geometry/PlaneGeometry.h"

#include <cmath>
#include <utility>

using namespace PlaneGeometry;

QPointF GeometryTools::borderlineBreakPoint(QPointF A, QPointF B, QPointF C, double o) const
{
    // Both segments running towards -x: the same corner seen from the other end.
    if (A.x() - B.x() > kCoordinateTolerance && B.x() - C.x() > kCoordinateTolerance) {
        std::swap(A, C);
        o = -o;
    }
    // A vertical first segment decides alone; the second is not looked at.
    if (std::fabs(B.x() - A.x()) < kCoordinateTolerance)
        return B.y() > A.y() ? QPointF(A.x() - o, B.y()) : QPointF(A.x() + o, B.y());
    if (std::fabs(C.x() - B.x()) < kCoordinateTolerance)
        return B.y() > C.y() ? QPointF(B.x() + o, B.y()) : QPointF(B.x() - o, B.y());

    // Crossing of the two offset lines y = k*(x - B.x) + B.y +- r*o, r = sqrt(1 + k^2)
    const double k1 = (A.y() - B.y()) / (A.x() - B.x());
    const double k2 = (B.y() - C.y()) / (B.x() - C.x());
    const double r1 = std::sqrt(1.0 + k1 * k1);
    const double r2 = std::sqrt(1.0 + k2 * k2);
    const double delta = k1 - k2;
    if (std::fabs(delta) >= kCoordinateTolerance) {
        if (B.x() < A.x()) {
            const double x = B.x() + (r2 + r1) * o / delta;
            return QPointF(x, B.y() + k2 * (x - B.x()) + r2 * o);
        }
        if (B.x() > C.x()) {
            const double x = B.x() - (r2 + r1) * o / delta;
            return QPointF(x, B.y() + k2 * (x - B.x()) - r2 * o);
        }
        const double x = B.x() + (r2 - r1) * o / delta;
        return QPointF(x, B.y() + k1 * (x - B.x()) + r1 * o);
    }
    if (std::fabs(A.y() - B.y()) < kCoordinateTolerance)
        return A.x() < B.x() ? QPointF(B.x(), B.y() + o) : QPointF(B.x(), B.y() - o);
    // Parallel sloped segments: the corner is B moved perpendicular to A->B.
    return destOffsetPoint(A, B, o);
}

void GeometryTools::borderlineBreakPoints(const QList<QPointF>& centre, double o,
                                          QList<QPointF>& out) const
{
    const int n = centre.size();
    if (n < 2)
        return;
    out.reserve(out.size() + n);
    out.append(originOffsetPoint(centre.at(0), centre.at(1), o));
    for (int i = 1; i + 1 < n; ++i)
        out.append(borderlineBreakPoint(centre.at(i - 1), centre.at(i), centre.at(i + 1), o));
    out.append(destOffsetPoint(centre.at(n - 2), centre.at(n - 1), o));
}

QVector<QPointF> GeometryTools::getVectorByCenterLineBorderLineAndDist(const QList<QPointF>& centre,
                                                                       const QList<QPointF>& left,
                                                                       const QList<QPointF>& right,
                                                                       double d1, double d2) const
{
    QVector<QPointF> ring;
    const int n = centre.size();
    // A centre line without a segment has no strip; border points are taken by
    // centre index, so without one per centre point there is no outline to cut.
    if (n < 2 || left.size() != n || right.size() != n)
        return ring;

    QPointF S, E;
    int i1 = -1, i2 = -1;
    pieceEnds(centre, d1, d2,
              [&](const QPointF& start, double d, QPointF& Q, int& index) {
                  return getPointAndIndexByPointAndDist(start, d, centre, Q, index);
              },
              S, i1, E, i2);

    QPointF SL, EL, SR, ER;
    int ignored = -1;
    getNearestProofFromPointToPoints(S, &left, SL, ignored, 0);
    getNearestProofFromPointToPoints(E, &left, EL, ignored, 0);
    getNearestProofFromPointToPoints(S, &right, SR, ignored, 0);
    getNearestProofFromPointToPoints(E, &right, ER, ignored, 0);

    ring.append(SL);
    for (int i = i1 + 1; i <= i2; ++i)
        ring.append(left.at(i));
    ring.append(EL);
    ring.append(ER);
    for (int i = i2; i >= i1 + 1; --i)
        ring.append(right.at(i));
    ring.append(SR);
    ring.append(SL);
    return ring;
}
