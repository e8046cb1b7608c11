#include "VELK_NET/geometry/GeometryTools.h"

#include "VELK_NET/geometry/PlaneGeometry.h"
#include "platform/velksupport/VelkGlobal.h"

#include <algorithm>
#include <cmath>

using namespace PlaneGeometry;

GeometryTools gGeometryTools;

GeometryTools::GeometryTools()
    : QObject(nullptr)
{
}

GeometryTools::~GeometryTools() = default;

double GeometryTools::distanceTwoPoint(QPointF A, QPointF B) const
{
    return distance(A, B);
}

double GeometryTools::distToTwoPoint(QPointF& P, QPointF& A, QPointF& B) const
{
    return distance(P, footPoint(P, A, B));
}

QPointF GeometryTools::getProofByThreePoint(QPointF& P, QPointF& A, QPointF& B) const
{
    return footPoint(P, A, B);
}

double GeometryTools::GetSlopeByTwoPoint(double x1, double y1, double x2, double y2) const
{
    double dx = x1 - x2;
    if (std::fabs(dx) < kCoordinateTolerance)
        dx = kCoordinateTolerance;
    return (y1 - y2) / dx;
}

double GeometryTools::GetSlopeByTwoPoint(QPointF A, QPointF B) const
{
    return GetSlopeByTwoPoint(A.x(), A.y(), B.x(), B.y());
}

bool GeometryTools::isBetweenTwoPoint(QPointF P, QPointF A, QPointF B) const
{
    return onSegment(P, A, B);
}

double GeometryTools::calcRadian(const QPointF& A, const QPointF& B) const
{
    const double r = distance(A, B);
    if (r <= kAngleThreshold)
        return 0.0;
    // Rounding may push the cosine a hair past 1; acos would then give NaN.
    double theta = std::acos(std::clamp((A.y() - B.y()) / r, -1.0, 1.0));
    if (A.x() > B.x())
        theta = kTwoPi - theta;
    return theta;
}

double GeometryTools::calcAnge(const QPointF& A, const QPointF& B) const
{
    return calcRadian(A, B) / kPi * 180.0;
}

bool GeometryTools::crossPointTwoLine(QPointF A1, QPointF A2, QPointF B1, QPointF B2,
                                      QPointF& X) const
{
    const bool firstVertical = VELK_GLOBAL::isEqual(A1.x(), A2.x());
    const bool secondVertical = VELK_GLOBAL::isEqual(B1.x(), B2.x());
    if (firstVertical && secondVertical)
        return false;
    // Plain quotients: each is taken only for a line that is not vertical.
    if (firstVertical) {
        const double kB = (B2.y() - B1.y()) / (B2.x() - B1.x());
        X = QPointF(A1.x(), B1.y() + kB * (A1.x() - B1.x()));
        return true;
    }
    const double kA = (A2.y() - A1.y()) / (A2.x() - A1.x());
    if (secondVertical) {
        X = QPointF(B1.x(), A1.y() + kA * (B1.x() - A1.x()));
        return true;
    }
    const double kB = (B2.y() - B1.y()) / (B2.x() - B1.x());
    if (VELK_GLOBAL::isEqual(kA, kB))
        return false;
    const double x = (B1.y() - kB * B1.x() + kA * A1.x() - A1.y()) / (kA - kB);
    X = QPointF(x, A1.y() + kA * (x - A1.x()));
    return true;
}

namespace {

// Moves point by o perpendicular to the direction A->B, towards the side that
// the direction reaches by a quarter turn from +x towards +y.
QPointF offsetPerpendicular(const QPointF& point, const QPointF& A, const QPointF& B, double o)
{
    if (std::fabs(A.y() - B.y()) < GeometryTools::kCoordinateTolerance)
        return QPointF(point.x(), B.x() > A.x() ? point.y() + o : point.y() - o);
    // m = (A.x - B.x) / (A.y - B.y), s = sqrt(m^2 + 1): unit normal (-1, m) / s up to sign
    const double m = (A.x() - B.x()) / (A.y() - B.y());
    const double s = std::sqrt(m * m + 1.0);
    if (B.y() < A.y())
        return QPointF(point.x() + o / s, point.y() - m * o / s);
    return QPointF(point.x() - o / s, point.y() + m * o / s);
}

} // namespace

QPointF GeometryTools::originOffsetPoint(QPointF A, QPointF B, double o) const
{
    return offsetPerpendicular(A, A, B, o);
}

QPointF GeometryTools::destOffsetPoint(QPointF A, QPointF B, double o) const
{
    return offsetPerpendicular(B, A, B, o);
}
