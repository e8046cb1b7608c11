#include "VELK_NET/geometry/Geometry3dTools.h"

#include "VELK_NET/geometry/PlaneGeometry.h"

#include <algorithm>
#include <cmath>

using namespace PlaneGeometry;

namespace {

// Horizontal offsets up to this count as none when orienting.
constexpr double kEulerEpsilon = 0.02;
// Initial best distance of the 3D nearest-point search.
constexpr double kSearchStart3d = 4294967295.0;

QPointF plane(const QVector3D& v)
{
    return QPointF(v.x(), v.y());
}

// zA + (zB - zA) * |G - A| / |B - A| (plane distances); a segment without
// plane length keeps the height of its start.
double heightAlong(const QVector3D& A, const QVector3D& B, const QPointF& G)
{
    const double length = distance(plane(A), plane(B));
    if (!(length > 0.0))
        return A.z();
    return A.z() + (double(B.z()) - A.z()) * distance(G, plane(A)) / length;
}

} // namespace

Geometry3dTools::Geometry3dTools() = default;

Geometry3dTools::~Geometry3dTools() = default;

QVector3D Geometry3dTools::calcEuler(QVector3D& from, QVector3D& to) const
{
    const QVector3D delta = to - from;
    const double dx = delta.x();
    const double dy = delta.y();
    const double dz = delta.z();
    const bool flatX = std::fabs(dx) <= kEulerEpsilon;
    const bool flatY = std::fabs(dy) <= kEulerEpsilon;
    if (flatX && flatY)
        return QVector3D(0.0f, static_cast<float>(dz > 0.0 ? -kPi / 2.0 : kPi / 2.0), 0.0f);

    double yaw = 0.0;
    if (flatX) {
        yaw = dy >= kEulerEpsilon ? kPi / 2.0 : -kPi / 2.0;
    } else if (flatY) {
        yaw = dx > kEulerEpsilon ? 0.0 : -kPi;
    } else {
        // The quotient is taken in single precision, as the differences are stored.
        yaw = std::atan(delta.y() / delta.x());
        if (dx < -kEulerEpsilon)
            yaw -= kPi;
    }
    // pitch = atan(-dz / sqrt(dx^2 + dy^2)); the root is at least 0.02 here.
    const double pitch = std::atan(-dz / std::sqrt(dx * dx + dy * dy));
    return QVector3D(0.0f, static_cast<float>(pitch), static_cast<float>(yaw));
}

QVector3D Geometry3dTools::calcRotationZ(QVector3D& from, QVector3D& to) const
{
    const double d = distance(plane(from), plane(to));
    // Coinciding points have no bearing; they count as bearing 0.
    double theta = 0.0;
    if (d > 0.0) {
        theta = std::acos(std::clamp((double(from.y()) - to.y()) / d, -1.0, 1.0));
        if (from.x() > to.x())
            theta = kTwoPi - theta;
    }
    return QVector3D(0.0f, 0.0f, static_cast<float>(kTwoPi - theta));
}

void Geometry3dTools::calcZValueOfMiddleV3(QVector3D& A, QVector3D& B, QVector3D& M) const
{
    M.setZ(static_cast<float>(heightAlong(A, B, plane(M))));
}

void Geometry3dTools::getNearestProof3dFromPointToPoints(QVector3D P, const QList<QVector3D>& line,
                                                         QVector3D& F, int& index) const
{
    const QPointF p = plane(P);
    QVector3D bestPoint(0.0f, 0.0f, 0.0f);
    double bestDistance = kSearchStart3d;
    int bestIndex = -1;
    for (int i = 0; i + 1 < line.size(); ++i) {
        const QVector3D& A = line.at(i);
        const QVector3D& B = line.at(i + 1);
        const QPointF a = plane(A);
        const QPointF b = plane(B);
        // The foot is held in single precision, as it will be stored.
        const QPointF exact = footPoint(p, a, b);
        const QPointF G(static_cast<float>(exact.x()), static_cast<float>(exact.y()));
        QVector3D candidate;
        if (onSegment(G, a, b))
            candidate = QVector3D(G.x(), G.y(), static_cast<float>(heightAlong(A, B, G)));
        else
            candidate = distance(G, a) < distance(G, b) ? A : B;
        const double d = distance(p, plane(candidate));
        if (d < bestDistance) {
            bestDistance = d;
            bestPoint = candidate;
            bestIndex = i;
        }
    }
    F = bestPoint;
    index = bestIndex;
}

void Geometry3dTools::calcSegmmentByCenterLineBorderLineAndDist(
    const QList<QVector3D>& centre, const QList<QVector3D>& left, const QList<QVector3D>& right,
    double d1, double d2, QList<QVector3D>& outLeft, QList<QVector3D>& outRight) const
{
    const int n = centre.size();
    // A centre line without a segment has no strip; border points are taken by
    // centre index.
    if (n < 2 || left.size() != n || right.size() != n)
        return;
    QVector3D S, E;
    int i1 = -1, i2 = -1;
    pieceEnds(centre, d1, d2,
              [&](const QVector3D& start, double d, QVector3D& Q, int& index) {
                  return getVect3DAndIndexByPointAndDist(start, d, centre, Q, index);
              },
              S, i1, E, i2);
    QVector3D SL, EL, SR, ER;
    int ignored = -1;
    getNearestProof3dFromPointToPoints(S, left, SL, ignored);
    getNearestProof3dFromPointToPoints(E, left, EL, ignored);
    getNearestProof3dFromPointToPoints(S, right, SR, ignored);
    getNearestProof3dFromPointToPoints(E, right, ER, ignored);

    outLeft.append(SL);
    for (int i = i1 + 1; i <= i2; ++i)
        outLeft.append(left.at(i));
    outLeft.append(EL);
    outRight.append(SR);
    for (int i = i1 + 1; i <= i2; ++i)
        outRight.append(right.at(i));
    outRight.append(ER);
}

QVector3D Geometry3dTools::toThreeV3(QVector3D& v) const
{
    return QVector3D(-v.x(), -v.z(), -v.y());
}
