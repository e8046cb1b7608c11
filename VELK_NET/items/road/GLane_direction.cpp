// GLane: the turns its downstream lanes make, speed limits by vehicle type and
// the speed limits of its bends.

#include "VELK_NET/items/road/GLane.h"

#include "VELK_DB/records/road/Lane.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/road/GLink.h"
#include "VelkInterfaces/views/IConnector.h"
#include "VelkInterfaces/views/ILaneConnector.h"

#include <QtCore/QLineF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// 150 km/h in metres per second: the highest curve speed worth keeping.
constexpr double kTopCurveSpeed = 41.666666666666664;
// Half the chord around a vertex (pixels) and the tiny distance of a degenerate bend.
constexpr double kChordHalf = 5.0;
constexpr double kSamePoint = 1e-8;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kPi = 3.141592653589793;
} // namespace

GLane::DirectionType GLane::directTo(GLane* other) const
{
    if (!other || mlCenterPoint.size() < 2 || other->mlCenterPoint.size() < 2)
        return Straight;
    const QLineF last(mlCenterPoint.at(mlCenterPoint.size() - 2), mlCenterPoint.last());
    const QLineF first(other->mlCenterPoint.at(0), other->mlCenterPoint.at(1));
    // Degrees that turn other's first segment counter-clockwise onto this lane's
    // last one; a zero-length segment gives 0 (Straight).
    const double x = first.angleTo(last);
    if (x > 180.0 && x < 315.0)
        return Left;
    if (x > 45.0 && x < 180.0)
        return Right;
    return Straight;
}

GLane::DirectionType GLane::combineDirections(const QList<DirectionType>& turns)
{
    switch (turns.size()) {
    case 0:
        return Straight;
    case 1:
        return turns.first();
    case 2:
        if (turns.contains(Straight))
            return turns.contains(Left) ? StraightLeft : StraightRight;
        return LeftRight;
    default:
        return StraightLeftRight;
    }
}

void GLane::calcDirectionType()
{
    // The downstream lanes: through the lane connectors, leaving this lane, of
    // every connector that leaves the link.
    QList<DirectionType> turns;
    const long ownId = id();
    const QList<IConnector*> connectors = mpGLink ? mpGLink->toConnectors() : QList<IConnector*>();
    for (IConnector* connector : connectors) {
        for (ILaneConnector* laneConnector : connector->laneConnectors()) {
            ILane* from = laneConnector ? laneConnector->fromLane() : nullptr;
            GLane* next = laneConnector ? iToGLane(laneConnector->toLane()) : nullptr;
            if (!from || from->id() != ownId || !next)
                continue;
            const DirectionType turn = directTo(next);
            if (!turns.contains(turn))
                turns.append(turn);
        }
    }
    mDirectionType = combineDirections(turns);
}

bool GLane::getLimtSpeed(int vehicleTypeCode, double& maxSpeed, double& minSpeed) const
{
    if (!mpLane)
        return false;
    for (const LaneLimitSpeed& limit : mpLane->mlLimitSpeed) {
        if (limit.vehicleTypeCode == vehicleTypeCode) {
            maxSpeed = limit.maxSpeed;
            minSpeed = limit.minSpeed;
            return true;
        }
    }
    return false;
}

void GLane::calcCurveLimitSpeedList()
{
    mlCurveLimitSpeed.clear();
    const int n = mlCenterPoint.size();
    if (n < 3)
        return;
    const double L = length(UnitOfMeasure::Default);
    const double top = kTopCurveSpeed / RoadItemTools::netScale();
    for (int i = 1; i <= n - 2; ++i) {
        const QPointF p = mlCenterPoint.at(i);
        const double c = distToStartPoint(p, UnitOfMeasure::Default);
        QPointF A;
        QPointF B;
        getPointByDist(std::max(c - kChordHalf, 0.0), A, UnitOfMeasure::Default);
        getPointByDist(std::min(c + kChordHalf, L), B, UnitOfMeasure::Default);
        const QPointF toA = A - p;
        const QPointF toB = B - p;
        const double lenA = std::hypot(toA.x(), toA.y());
        const double lenB = std::hypot(toB.x(), toB.y());
        double v = std::numeric_limits<double>::infinity();
        if (lenA >= kSamePoint && lenB >= kSamePoint) {
            const double cosine = std::clamp((toA.x() * toB.x() + toA.y() * toB.y()) / (lenA * lenB), -1.0, 1.0);
            const double theta = std::acos(cosine) * kDegreesPerRadian;
            // v = tan(θ/2) × 25 / 3.6: a right angle allows 25 km/h, kept as designed in scene units.
            if (theta > 0.0 && theta < 180.0)
                v = std::tan(kPi * theta / 180.0 * 0.5) * 25.0 / 3.6;
        }
        if (v < top)
            mlCurveLimitSpeed.append(QPointF(c, v));
    }
}

double GLane::getCurveLimitSpeed(double pos, double, double len, double dec, double ahead) const
{
    const double s = RoadItemTools::netScale();
    double result = kTopCurveSpeed / s;
    // First entry not below pos - len / 2 (the list ascends in x).
    const auto first = std::lower_bound(mlCurveLimitSpeed.cbegin(), mlCurveLimitSpeed.cend(), pos - len / 2.0,
                                        [](const QPointF& entry, double x) { return entry.x() < x; });
    for (auto it = first; it != mlCurveLimitSpeed.cend() && it->x() < pos + ahead / s; ++it) {
        // v² = v_curve² + 2·dec·gap: the speed from which the bend can still be met.
        const double gap = std::max(it->x() - (pos + len / 2.0), 0.0);
        result = std::min(result, std::sqrt(gap * 2.0 * dec / s + it->y() * it->y()));
    }
    return result;
}
