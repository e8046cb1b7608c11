// GRoadWorkZone: the control sections' outlines, the line of traffic cones
// along the closure and the 3D computations shared with the reconstruction.

#include "VELK_NET/items/zones/GRoadWorkZone.h"

#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"

#include <QtGui/QVector2D>

#include <algorithm>
#include <cmath>

using ZoneFootprint::LaneEntry;

namespace {

constexpr double kConeDegreesPerRadian = 57.29578;
constexpr double kConeSpacingMetres = 5.0;
const char* const kConeImage = ":/Resources/images/images/roadWorkZone/broach.svg";

QString coneName(int index)
{
    return QStringLiteral("broach_%1").arg(index);
}

// A point of a lane at a distance along its centre line; beyond the lane the
// nearer end of it, so that no cone runs off the road.
QPointF pointOfLane(GLane* lane, double distance)
{
    QPointF point;
    if (lane->getPointByDist(distance, point))
        return point;
    const QList<QPointF>* centre = lane->centerPoints();
    if (centre->isEmpty())
        return QPointF();
    return distance <= 0.0 ? centre->first() : centre->last();
}

// One side line of the closure with its 3D twin.
struct SideLine
{
    QList<QPointF> points;
    QList<QVector3D> points3D;

    // Height and pitch of the segment holding p (or starting at a vertex).
    QPair<double, double> pairAt(int segment, const QPointF& p) const
    {
        const int n = std::min(points3D.size(), points.size());
        if (n == 0)
            return {0.0, 0.0};
        if (n == 1)
            return {points3D.first().z(), 0.0};
        const int i = std::clamp(segment, 0, n - 2);
        return {GRoadWorkZone::calcZValueOfMiddleV3(points3D.at(i), points3D.at(i + 1), p),
                GRoadWorkZone::calcEulerOfZ(points3D.at(i), points3D.at(i + 1))};
    }
    // A vertex: its own height and the pitch of the segment that starts there.
    QPair<double, double> vertexPair(int k) const
    {
        const int n = std::min(points3D.size(), points.size());
        if (k < 0 || k >= n)
            return {0.0, 0.0};
        const int a = k + 1 < n ? k : k - 1;
        const double pitch = a >= 0 ? GRoadWorkZone::calcEulerOfZ(points3D.at(a), points3D.at(a + 1)) : 0.0;
        return {points3D.at(k).z(), pitch};
    }
    QPointF project(const QPointF& p, int& segment) const
    {
        return ZoneFootprint::foot(points, p, nullptr, &segment);
    }
    int size() const { return std::min(points.size(), points3D.size()); }
};

// The polyline and its (height, pitch) pairs being built.
struct ConeLine
{
    QList<QPointF> points;
    QList<QPair<double, double>> pairs;
    void append(const QPointF& p, const QPair<double, double>& pair)
    {
        points.append(p);
        pairs.append(pair);
    }
};

} // namespace

// --- control sections --------------------------------------------------------------

void GRoadWorkZone::calcControlAreaStartEndPoints()
{
    GLink* link = ZoneFootprint::linkOf(mpRoad);
    if (!link || !mpRoadWorkZone)
        return;
    const QList<LaneEntry> entries = ZoneFootprint::entriesOf(mpRoadWorkZone->lanes);
    GLane* lane = entries.isEmpty() ? nullptr : ZoneFootprint::laneAt(link, ZoneFootprint::middleEntry(entries).laneNumber);
    if (!lane)
        return;
    const RoadWorkZone& zone = *mpRoadWorkZone;
    const double L = zone.location;
    const double B = zone.upBufferLength;
    const double T = zone.upTransitionLength;
    // A point that does not exist on the lane keeps its last value.
    lane->getPointByDist(L - B, mBufferStart);
    lane->getPointByDist(L, mBufferEnd);
    lane->getPointByDist(L - B - T, mUpTransitionStart);
    lane->getPointByDist(L - B, mUpTransitionEnd);
    lane->getPointByDist(L + zone.zoneLength, mDownTransitionStart);
    lane->getPointByDist(L + zone.zoneLength + zone.downTransitionLength, mDownTransitionEnd);
}

QPolygonF GRoadWorkZone::boundingPolygonControl(QPointF from, QPointF to, bool inUse)
{
    GLink* link = ZoneFootprint::linkOf(mpRoad);
    if (!inUse || !link || !mpRoadWorkZone)
        return QPolygonF();
    const QList<LaneEntry> entries = ZoneFootprint::entriesOf(mpRoadWorkZone->lanes);
    return ZoneFootprint::zoneOutline(mpRoad, entries, from, to);
}

QPainterPath GRoadWorkZone::shapeContorl() const
{
    QPolygonF joined = mPolygon;
    joined << mBufferPolygon << mUpTransitionPolygon;
    return ZoneFootprint::closedPath(joined);
}

QPainterPath GRoadWorkZone::shapeBuffer() const
{
    return mBufferPath;
}

QPainterPath GRoadWorkZone::updatePt(QPolygonF a, QPolygonF b) const
{
    QPolygonF joined;
    const int half = a.size() / 2;
    for (int i = 0; i < half - 1; ++i)
        joined.append(a.at(i));
    joined << b;
    for (int i = half; i < a.size(); ++i)
        joined.append(a.at(i));
    return ZoneFootprint::closedPath(joined);
}

QPainterPath GRoadWorkZone::updatePt(QPolygonF a) const
{
    return ZoneFootprint::closedPath(a);
}

// --- the cone line -------------------------------------------------------------------

void GRoadWorkZone::adjustBroach()
{
    GLink* link = ZoneFootprint::linkOf(mpRoad);
    if (!link || !mpRoadWorkZone)
        return;
    const RoadWorkZone& zone = *mpRoadWorkZone;
    const QList<LaneEntry> entries = ZoneFootprint::entriesOf(zone.lanes);
    if (entries.isEmpty())
        return;
    GLane* rightmost = ZoneFootprint::laneAt(link, entries.first().laneNumber);
    GLane* leftmost = ZoneFootprint::laneAt(link, entries.last().laneNumber);
    if (!rightmost || !leftmost)
        return;
    const double L = zone.location;
    const double B = zone.upBufferLength;
    const double T = zone.upTransitionLength;
    const double c = L - (B + T);
    const double b = L - B;
    double h = zone.zoneLength + zone.downTransitionLength + L;

    ConeLine P;
    if (c > 0.0 && b > 0.0 && h > 0.0) {
        // Line A lies at the road's edge when lane 0 is closed, else at the
        // leftmost closed lane's left; line B is the other side of the closure.
        const bool laneZeroClosed = entries.first().laneNumber == 0;
        GLane* laneA = laneZeroClosed ? rightmost : leftmost;
        GLane* laneB = laneZeroClosed ? leftmost : rightmost;
        const SideLine A = laneZeroClosed ? SideLine{rightmost->mlRightBreakPoint, rightmost->mlRightBreakPoint3D}
                                          : SideLine{leftmost->mlLeftBreakPoint, leftmost->mlLeftBreakPoint3D};
        const SideLine Bl = laneZeroClosed ? SideLine{leftmost->mlLeftBreakPoint, leftmost->mlLeftBreakPoint3D}
                                           : SideLine{rightmost->mlRightBreakPoint, rightmost->mlRightBreakPoint3D};
        double W = 0.0;
        for (const LaneEntry& entry : entries) {
            if (GLane* lane = ZoneFootprint::laneAt(link, entry.laneNumber))
                W += lane->width();
        }
        if (!laneZeroClosed)
            W = -W;
        const double halfMetre = 0.5 * ZoneFootprint::metre();
        const int nA = A.size();
        const int nB = Bl.size();
        if (nA < 2 || nB < 2)
            return;

        const int leftmostNumber = link->laneCount() - 1;
        const bool edge = laneZeroClosed != (entries.last().laneNumber == leftmostNumber);
        if (edge) {
            // The taper from the road's edge across the closed lanes, and back.
            int i0 = -1;
            const QPointF P0 = A.project(pointOfLane(laneA, c), i0);
            P.append(P0, A.pairAt(i0, P0));
            int i1 = -1;
            const QPointF P1 = Bl.project(pointOfLane(laneB, b), i1);
            if (i1 >= 0 && gGeometryTools.distanceTwoPoint(P1, Bl.points.at(i1)) > halfMetre) {
                int e = 0;
                for (int k = i0 + 1; k <= i1 && k < nA; ++k) {
                    ++e;
                    if (k < 1 || gGeometryTools.distanceTwoPoint(A.points.at(k - 1), A.points.at(k)) <= halfMetre)
                        continue;
                    const QPointF shifted =
                        gGeometryTools.destOffsetPoint(A.points.at(k - 1), A.points.at(k), -e * W / (i1 - i0 + 1));
                    P.append(shifted, {A.points3D.at(k).z(), calcEulerOfZ(A.points3D.at(k - 1), A.points3D.at(k))});
                }
            }
            P.append(P1, Bl.pairAt(i1, P1));
            if (!mbRemainingLaneZone) {
                int i2 = -1;
                const QPointF P2 = Bl.project(pointOfLane(laneB, L + zone.zoneLength), i2);
                for (int k = i1 + 1; k <= i2 && k < nB; ++k)
                    P.append(Bl.points.at(k), Bl.vertexPair(k));
                P.append(P2, Bl.pairAt(i2, P2));
                int i3 = -1;
                const QPointF P3 = A.project(pointOfLane(laneA, h), i3);
                int o = 0;
                for (int k = i2 + 1; k <= i3 && k < nB; ++k, ++o) {
                    if (k < 1 || gGeometryTools.distanceTwoPoint(Bl.points.at(k - 1), Bl.points.at(k)) <= halfMetre)
                        continue;
                    const QPointF shifted =
                        gGeometryTools.destOffsetPoint(Bl.points.at(k - 1), Bl.points.at(k), o * W / (i3 - i2 + 1));
                    P.append(shifted,
                             {Bl.points3D.at(k).z(), calcEulerOfZ(Bl.points3D.at(k - 1), Bl.points3D.at(k))});
                }
                P.append(P3, A.pairAt(i3, P3));
            }
            mbEdge = true;
        } else {
            // A ring around a closure in the middle of the road (or of all lanes).
            int ignored = -1;
            const QPointF start = pointOfLane(laneA, c);
            const QPointF Q0 = A.project(start, ignored);
            const QPair<double, double> Q0pair = A.pairAt(ignored, Q0);
            P.append(Q0, Q0pair);
            int j0 = -1;
            const QPointF Q0b = Bl.project(start, j0);
            P.append(Q0b, Bl.pairAt(j0, Q0b));
            if (mbRemainingLaneZone)
                h = L;
            const QPointF far = pointOfLane(laneA, h);
            int j1 = -1;
            const QPointF farB = Bl.project(far, j1);
            for (int k = j0 + 1; k <= j1 && k < nB; ++k)
                P.append(Bl.points.at(k), Bl.vertexPair(k));
            P.append(farB, Bl.pairAt(j1, farB));
            int j1a = -1;
            const QPointF farA = A.project(far, j1a);
            P.append(farA, A.pairAt(j1a, farA));
            for (int k = std::min(j1a, nA - 1); k >= j0 + 1; --k)
                P.append(A.points.at(k), A.vertexPair(k));
            P.append(Q0, Q0pair);
            mbEdge = false;
        }
    }
    calcBroachPoints(RoadItemTools::m2p(kConeSpacingMetres), P.points, P.pairs);
}

void GRoadWorkZone::calcBroachPoints(double interval, QList<QPointF>& line, QList<QPair<double, double>> zAndPitch)
{
    const double total = gGeometryTools.lengthOfLine(line);
    if (!(interval > 0.0) || line.size() < 2 || zAndPitch.size() != line.size())
        return;
    const int n = int(std::floor(total / interval));
    if (n <= 1)
        return;
    QList<QPointF> points;
    QList<QPair<double, double>> pairs;
    if (mbEdge) {
        points.append(line.first());
        pairs.append(zAndPitch.first());
    }
    for (int i = 1; i <= n; ++i) {
        QPointF p;
        int k = -1;
        if (!gGeometryTools.getPointAndIndexByPointAndDist(line.first(), i * interval, line, p, k)) {
            // The last interval may end a rounding error past the line's end.
            p = line.last();
            k = line.size() - 2;
        }
        const double segment = gGeometryTools.distanceTwoPoint(line.at(k), line.at(k + 1));
        const double t = segment > 0.0 ? gGeometryTools.distanceTwoPoint(line.at(k), p) / segment : 0.0;
        const double z = zAndPitch.at(k).first + (zAndPitch.at(k + 1).first - zAndPitch.at(k).first) * t;
        points.append(p);
        pairs.append({z, zAndPitch.at(k).second});
    }
    if (total - n * interval >= 2.0 * ZoneFootprint::metre()) {
        points.append(line.last());
        pairs.append(zAndPitch.last());
    }
    for (int i = points.size(); i < mlBroachPoint.size(); ++i) {
        deleteLogoInfo(coneName(i));
        emit sigRemoveLogo(coneName(i));
    }
    mlBroachPoint = points;
    mlBroachZAndPitch = pairs;
}

void GRoadWorkZone::calcBroachPoints(double interval, QList<QPointF>& line)
{
    const double total = gGeometryTools.lengthOfLine(line);
    if (!(interval > 0.0) || line.size() < 2)
        return;
    const int n = int(std::floor(total / interval));
    if (n <= 1)
        return;
    QList<QPointF> points{line.first()};
    for (int i = 1; i <= n; ++i) {
        QPointF p = line.last();
        int k = -1;
        gGeometryTools.getPointAndIndexByPointAndDist(line.first(), i * interval, line, p, k);
        points.append(p);
    }
    points.append(line.last());
    for (int i = points.size(); i < mlBroachPoint.size(); ++i) {
        deleteLogoInfo(coneName(i));
        emit sigRemoveLogo(coneName(i));
    }
    mlBroachPoint = points;
    mlBroachZAndPitch.clear();
}

void GRoadWorkZone::adjustBroachItem()
{
    const QList<QPointF>& p = mlBroachPoint;
    const int n = p.size();
    if (n < 4)
        return;
    const double across = RoadItemTools::m2p(1.5);
    const double along = RoadItemTools::m2p(2.0);
    const int half = n / 2;
    for (int i = 0; i < n; ++i) {
        double angle = 0.0;
        if (mbEdge || i < half) {
            angle = i == 0 ? gGeometryTools.calcAnge(p.at(0), p.at(1)) : gGeometryTools.calcAnge(p.at(i - 1), p.at(i));
        } else if (mbRemainingLaneZone) {
            // The ring of a remaining-lane zone stops at the work area: no cone at its turn.
            if (i == half)
                continue;
            if (i == half + 1 && i + 1 < n)
                angle = gGeometryTools.calcAnge(p.at(i + 1), p.at(i));
            else
                angle = gGeometryTools.calcAnge(p.at(i), p.at(i - 1));
        } else if (i == half && i - 1 > 1) {
            angle = gGeometryTools.calcAnge(p.at(i - 2), p.at(i - 1));
        } else if (i == half + 1 && i + 1 < n) {
            angle = gGeometryTools.calcAnge(p.at(i + 1), p.at(i));
        } else {
            // The second half of a ring faces back along it.
            angle = gGeometryTools.calcAnge(p.at(i), p.at(i - 1));
        }
        const QPair<double, double> pair = i < mlBroachZAndPitch.size() ? mlBroachZAndPitch.at(i)
                                                                        : QPair<double, double>(0.0, 0.0);
        calcAdjustLogo(p.at(i), angle, QString::fromLatin1(kConeImage), across, along, coneName(i), pair);
    }
}

// --- shared 3D and polygon computations ---------------------------------------------------

double GRoadWorkZone::calcEulerOfZ(const QVector3D& a, const QVector3D& b)
{
    const QVector3D d = b - a;
    const double length = d.length();
    if (!(length > 0.0))
        return 0.0;
    // angle = acos(|(0, 0, 1) x d| / |d|): the slope against the horizontal plane.
    const double horizontal = QVector3D::crossProduct(QVector3D(0.0f, 0.0f, 1.0f), d).length();
    const double angle = std::acos(std::clamp(horizontal / length, -1.0, 1.0)) * kConeDegreesPerRadian;
    return d.z() < 0.0f ? -angle : angle;
}

double GRoadWorkZone::calcZValueOfMiddleV3(const QVector3D& a, const QVector3D& b, const QPointF& p)
{
    const double span = gGeometryTools.distanceTwoPoint(a.toPointF(), b.toPointF());
    if (!(span > 0.0))
        return a.z();
    // z = a.z + (b.z - a.z) * |p - a| / |b - a|, horizontal distances
    return a.z() + (b.z() - a.z()) * gGeometryTools.distanceTwoPoint(p, a.toPointF()) / span;
}

QList<QVector3D> GRoadWorkZone::calcV3sOfMiddle(const QVector3D& a, const QVector3D& b, const QList<QPointF>& points)
{
    QList<QVector3D> result;
    for (const QPointF& p : points)
        result.append(QVector3D(float(p.x()), float(p.y()), float(calcZValueOfMiddleV3(a, b, p))));
    return result;
}

QList<double> GRoadWorkZone::calculateTriangleAngles(const QPointF& a, const QPointF& b, const QPointF& c)
{
    const float bc = float(gGeometryTools.distanceTwoPoint(b, c));
    const float ac = float(gGeometryTools.distanceTwoPoint(a, c));
    const float ab = float(gGeometryTools.distanceTwoPoint(a, b));
    // Law of cosines; a degenerate side gives angle 0 rather than NaN.
    auto angle = [](double near1, double near2, double opposite) {
        const double denominator = 2.0 * near1 * near2;
        if (!(denominator > 0.0))
            return 0.0;
        const double cosine = (near1 * near1 + near2 * near2 - opposite * opposite) / denominator;
        return std::acos(std::clamp(cosine, -1.0, 1.0)) * kConeDegreesPerRadian;
    };
    return {angle(ac, ab, bc), angle(bc, ab, ac)};
}

QPointF GRoadWorkZone::findPolygonCentroid(const QPolygonF& polygon)
{
    const int n = polygon.size();
    if (n == 0)
        return QPointF();
    double area = 0.0;
    double cx = 0.0;
    double cy = 0.0;
    for (int i = 0; i < n; ++i) {
        const QPointF& p = polygon.at(i);
        const QPointF& q = polygon.at((i + 1) % n);
        const double c = p.x() * q.y() - q.x() * p.y();
        area += c;
        cx += (p.x() + q.x()) * c;
        cy += (p.y() + q.y()) * c;
    }
    area /= 2.0;
    // A polygon without area has no area centroid: the mean of its points.
    if (std::fabs(area) < 1e-12) {
        QPointF mean;
        for (const QPointF& p : polygon)
            mean += p;
        return mean / n;
    }
    return QPointF(cx / (6.0 * area), cy / (6.0 * area));
}
