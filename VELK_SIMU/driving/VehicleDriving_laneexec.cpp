// Lane-change execution: the smooth path onto the neighbouring lane, its
// abandonment, and merging with vehicles from other lane connectors.
#include "VELK_SIMU/driving/VehicleDriving.h"

#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/EventObjChecker.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"

#include <QtCore/QLineF>

#include <algorithm>
#include <cmath>

namespace VehicleDrivingLaneExec {

double distance(QPointF a, QPointF b)
{
    return QLineF(a, b).length();
}

// Height at point q of segment `segment` of a 3D centre line (0 without heights).
double heightAt(const QList<QVector3D>& line, int segment, QPointF q)
{
    if (segment < 0 || segment + 1 >= line.size())
        return line.isEmpty() ? 0.0 : line.last().z();
    const QVector3D a = line.at(segment);
    const QVector3D b = line.at(segment + 1);
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (length <= 0.0)
        return a.z();
    const double along = std::hypot(q.x() - a.x(), q.y() - a.y());
    return a.z() + along * (b.z() - a.z()) / length;
}

} // namespace VehicleDrivingLaneExec

void VehicleDriving::toLeftLane(bool)
{
    RoadAndSegmIndex index = roadAndSegm();
    toLeftOrRightLane(index, true);
}

void VehicleDriving::toRightLane(bool)
{
    RoadAndSegmIndex index = roadAndSegm();
    toLeftOrRightLane(index, false);
}

QList<QPointF> VehicleDriving::changingTrace(UnitOfMeasure unit)
{
    QList<QPointF> points = mTrace.mlPoint;
    if (unit == UnitOfMeasure::Metric) {
        const double scale = EngineUnits::scale();
        for (QPointF& p : points)
            p *= scale;
    }
    return points;
}

double VehicleDriving::changingTraceLength(UnitOfMeasure unit)
{
    return unit == UnitOfMeasure::Metric ? mTrace.mrLength * EngineUnits::scale() : mTrace.mrLength;
}

void VehicleDriving::toLeftOrRightLane(RoadAndSegmIndex& index, bool toLeft)
{
    using namespace EngineUnits;
    using namespace VehicleDrivingLaneExec;
    const LinkEntry* link = linkEntry(index);
    if (!mTrace.mlPoint.isEmpty() || !link || !index.mpRoad || index.mpRoad->gtype() != GLink::kType)
        return;
    const int count = link->lanes.size();
    const int number = mLaneNumber;
    if (toLeft ? number >= count - 1 : number <= 0)
        return;
    GLane* own = RunRoadTables::laneOf(link, number);
    GLane* target = RunRoadTables::laneOf(link, toLeft ? number + 1 : number - 1);
    if (!own || !target)
        return;
    const QList<QPointF>& source = own->mlCenterPoint;
    const QList<QPointF>& line = target->mlCenterPoint;
    if (line.size() < 2 || source.size() < 2)
        return;
    const QPointF position(mX, mY);
    QPointF foot;
    int k = -1;
    gGeometryTools.getNearestProofFromPointToPoints(position, &line, foot, k, index.miSegmIndex);
    if (k < 0)
        return;

    // Candidate lengths of the path.
    const double T = gDriveLaneChangedModelParam.traceParam.desiredTime;
    const double toEnd = distToRoadEnd(false);
    const double L1 = std::max(0.8 * toEnd, toEnd - m(1.0));
    const double L2 = 0.5 * std::max(mAcce.load(), 0.0) * T * T + T * std::max(mCurrSpeed.load(), kmh(25.0));
    double L3 = m(1000.0);
    GVehicle* leader = mNeighbor.mpVehicleFront;
    if (leader && leader->driver() && leader->vehicle()) {
        const double s = scale();
        const double g = mNeighbor.mrDistFront * s;
        const double len = mpVehicle->mrLength * s;
        const double wid = mpVehicle->mrWidth * s;
        const double wF = leader->vehicle()->mrWidth * s;
        // g0 = (0.0184·len − 0.0017·g − 0.2677·wid − 0.267·wF)·g + 2.6704·g + 3.8136  [m]
        const double g0 = (0.0184 * len - 0.0017 * g - 0.2677 * wid - 0.267 * wF) * g + 2.6704 * g + 3.8136;
        const double g1 = std::max(g0, len / 2.0);
        VehicleDriving* lead = leader->driver();
        const double mDec = std::min(leader->vehicle()->mrMaxDece, -lead->mAcce.load()) * s;
        const double D = 0.5 * (mDec + std::max(mDec, leader->vehicle()->mrDesireDece * s));
        const double vF = mNeighbor.mrSpeedFront * s;
        // The leader's travel during T; guard: a leader that does not brake keeps its speed.
        double l = vF * T;
        if (D > 1e-9)
            l = vF > D * T ? vF * T - 0.5 * D * T * T : vF * vF / (2.0 * D);
        L3 = m(0.95 * (g1 + l));
    }
    const int differ = mDifferToTargetLaneNumber;
    double L4 = mForceLaneChangePointDist / std::max(std::abs(differ), 1) - m(1.0);
    if (differ != 0) {
        if (EventObjChecker* checker = mpGVehicle->mpEventObjChecker) {
            const int from = std::min(number, number + differ);
            const int to = std::max(number, number + differ);
            for (int lane = from; lane <= to; ++lane) {
                const double d = checker->distToZone(lane);
                if (d > 0.0)
                    L4 = std::min(L4, d / (1.1 * std::abs(differ)));
            }
        }
    }
    double L5 = m(1000.0);
    if (differ == 0) {
        const int bit = toLeft ? _LaneLimitChange::kNoChangeToLeft : _LaneLimitChange::kNoChangeToRight;
        for (const _LaneLimitChange& restriction : own->limitChanges()) {
            if (!(restriction.direction & bit) || restriction.fullLane)
                continue;
            const double w = m(restriction.location) - (mpVehicle->mrLength / 2.0 + mCurrDistanceInRoad);
            if (w > 0.0)
                L5 = std::min(L5, w);
        }
    }
    double L = std::min({L1, L2, L3, L4, L5});
    if (L < 0.0)
        L = mpGVehicle->getGBusLine() && mpBusStation.load() ? m(5.0) : m(0.1);

    QPointF end;
    int e = -1;
    if (!gGeometryTools.getPointAndIndexByPointAndDist(foot, L, line, end, e))
        return;

    // The shape in a frame along the target lane: x from the foot, y towards the vehicle.
    const double Y = distance(foot, position);
    const double speedKmh = toKmh(mCurrSpeed);
    const double u = leader ? std::max(1.0, 1.6 - 0.05 * speedKmh) : 1.0;
    double c1 = 0.25 * L / u;
    double c2 = 0.25 * L * u;
    if (std::fabs(mAngleToRoad) > 5.0)
        c1 = 0.0;
    if (std::abs(differ) > 1)
        c2 = mNeighbor.mrDistFront > mForceLaneChangePointDist ? 0.0 : 0.25 * L / 3.5;
    QList<QPointF> curve;
    const int points = std::max(4, 5 * static_cast<int>(std::floor(L)));
    gGeometryTools.curvature2(QPointF(-1.0, Y), QPointF(0.0, Y), QPointF(L, 0.0), QPointF(L + 1.0, 0.0), c1, c2,
                              curve, points);

    // Onto the road: C along the target lane, S along the vehicle's lane.
    const int start = index.miSegmIndex;
    QList<QPointF> C{foot};
    QList<QPointF> S{position};
    for (int i = start + 1; i < line.size() && i < source.size(); ++i) {
        C.append(line.at(i));
        S.append(source.at(i));
    }
    QList<double> D{0.0};
    for (int i = 1; i < C.size(); ++i)
        D.append(D.last() + distance(C.at(i - 1), C.at(i)));
    QList<QPointF> path;
    path.reserve(curve.size());
    for (const QPointF& point : curve) {
        int i = -1;
        for (int j = 0; j + 1 < D.size(); ++j) {
            if (D.at(j) <= point.x() && point.x() <= D.at(j + 1)) {
                i = j;
                break;
            }
        }
        if (i < 0)
            return;   // a curve point off the mapped line: no path
        const double span = D.at(i + 1) - D.at(i);
        if (span < 1e-5)
            continue;
        const double t = (point.x() - D.at(i)) / span;
        const QPointF I = C.at(i) + t * (C.at(i + 1) - C.at(i));
        const QPointF J = S.at(i) + t * (S.at(i + 1) - S.at(i));
        const double across = distance(I, J);
        path.append(across > 0.0 ? I + point.y() * (J - I) / across : I);
    }
    if (path.isEmpty())
        return;
    mTrace.init();
    mIndexOfSegmInTrace = 0;
    mCurrDistanceInTrace = 0.0;
    mTrace.miStartSegmIndex = index.miSegmIndex;
    mTrace.miEndSegmIndex = e;
    mTrace.miTraceType = Trace::kLaneChange;
    mTrace.mlPoint = path;
    mTrace.mEndPoint = position;
    mTrace.calcLength();
    mbChangingTracingType = true;
    mTracingType = toLeft ? kToLeft : kToRight;
    if ((pluginHooks() && gbIsCalcVehicleVector3D) || gbIs3DwWidgetVehicleVector) {
        const double zE = heightAt(target->mlCenterPoint3D, e, end);
        gGeometryTools.calcVecter3DListByPointList(path, mV3z, zE, mTrace.mlPoint2);
    }
    publishTrace();
}

void VehicleDriving::dismissChangeLane()
{
    using namespace EngineUnits;
    using namespace VehicleDrivingLaneExec;
    const int d = mIndexOfSegmInTrace;
    const int n = mTrace.mlPoint.size();
    if (!(d > 0 && d <= n / 3) || d + 1 >= n)
        return;
    double e = 0.0;
    for (int i = 0; i <= d && i < mTrace.mlSegmLength.size(); ++i)
        e += mTrace.mlSegmLength.at(i);
    const RoadAndSegmIndex position = roadAndSegm();
    GLane* lane = RunRoadTables::laneOf(linkEntry(position), mLaneNumber);
    if (!lane)
        return;
    const QList<QPointF>& line = lane->mlCenterPoint;
    QPointF q;
    int k = -1;
    if (!gGeometryTools.getPointAndIndexByPointAndDist(mTrace.mEndPoint, std::max(mpVehicle->mrLength, e), line, q, k)
        || k < 0 || k + 1 >= line.size())
        return;
    const QPointF a = mTrace.mlPoint.at(d);
    const QPointF b = mTrace.mlPoint.at(d + 1);
    QList<QPointF> back;
    const int count = gSimuConfig.mEfficiency == 1 ? 50 : 20;
    gGeometryTools.curvature2(a, b, q, line.at(k + 1), 0.293 * distance(b, q), back, count);
    if (back.isEmpty() || distance(back.first(), back.last()) > 2.0 * mTrace.mrLength)
        return;
    const bool withHeights = mTrace.mlPoint2.size() == n;
    while (mTrace.mlPoint.size() > d + 1)
        mTrace.mlPoint.removeLast();
    mTrace.mlPoint.append(back);
    mTrace.miEndSegmIndex = k;
    mTrace.calcLength();
    mTrace.miTraceType = Trace::kDismissed;
    if (withHeights) {
        while (mTrace.mlPoint2.size() > d + 1)
            mTrace.mlPoint2.removeLast();
        const QList<QVector3D>& heights = position.mpLink ? position.mpLink->mlCenterPoint3D : QList<QVector3D>();
        double z = mV3z;
        if (heights.size() >= 2 && position.mpLink) {
            QList<QPointF> centre;
            for (const QVector3D& p : heights)
                centre.append(p.toPointF());
            QPointF foot;
            int segment = -1;
            gGeometryTools.getNearestProofFromPointToPoints(mTrace.mlPoint.last(), &centre, foot, segment, 0);
            const double along = segment >= 0 ? gGeometryTools.distToFirstPoint(foot, &centre) : 0.0;
            const double total = gGeometryTools.lengthOfLine(centre);
            z = total > 0.0 ? heights.first().z() + (heights.last().z() - heights.first().z()) * along / total
                            : heights.first().z();
        }
        gGeometryTools.calcVecter3DListByPointList(back, mV3z, z, mTrace.mlPoint2);
    }
    publishTrace();
}

void VehicleDriving::mergingLane(RoadAndSegmIndex& index)
{
    using namespace EngineUnits;
    using namespace VehicleDrivingLaneExec;
    CustomerSimulator* hooks = pluginHooks();
    if (hooks && isHookDue(mStepsPerCall.mnBeforeMergingToLane)) {
        bool keepOn = true;
        hooks->beforeMergingToLane(mpGVehicle, keepOn);
        if (!keepOn)
            return;
    }
    const RoadAndSegmIndex position = roadAndSegm();
    if (!index.mpLaneConnector || !position.mpLaneConnector || !index.mpRoad
        || index.mpRoad->gtype() == GLink::kType)
        return;
    GLaneConnector* own = position.mpLaneConnector;
    QList<GVehicle*> merging = gVehicleSupervisor.lGVehicleMergingSameLane(mpGVehicle, m(10000.0));
    if (!own->mlVirtualLaneConnector.isEmpty()) {
        merging.erase(std::remove_if(merging.begin(), merging.end(),
                                     [own](GVehicle* v) {
                                         return v->driver() && v->driver()->roadAndSegm().mpLaneConnector == own;
                                     }),
                      merging.end());
    }
    const double halfLength = mpVehicle->mrLength / 2.0;
    const QPointF here(mX, mY);
    GVehicle* best = nullptr;
    double bestGap = m(10000.0);
    GSignalLamp* ownLamp = mpSignalLamp;
    for (GVehicle* other : qAsConst(merging)) {
        VehicleDriving* d = other->driver();
        if (other == mpGVehicle || !d || !other->isStarted())
            continue;
        const double otherHalf = other->length(UnitOfMeasure::Default) / 2.0;
        GSignalLamp* lamp = d->mpSignalLamp;
        if (lamp && lamp != ownLamp && lamp->colorKind() == GSignalLamp::ColorKind::Red) {
            double otherFrontGap = 0.0;
            {
                QReadLocker lock(&d->mNeighborLock);
                otherFrontGap = d->mNeighbor.mrDistFront;
            }
            if (d->mDistToSignalLamp < otherFrontGap - otherHalf)
                continue;
        }
        const QPointF there(d->mX, d->mY);
        if (mNeighbor.mrSpeedFront > mps(0.5) && d->mCurrSpeed < mps(0.01)
            && distance(here, there) > mpVehicle->mrLength + 2.0 * otherHalf)
            continue;
        const double dv = distToRoadEnd(true) - (d->distToRoadEnd(false) + otherHalf);
        const RoadAndSegmIndex otherPosition = d->roadAndSegm();
        GLaneConnector* otherLc = otherPosition.mpLaneConnector;
        const bool onLaneConnector = otherPosition.mpRoad && otherPosition.mpRoad->gtype() != GLink::kType && otherLc;
        if (dv > 0.0001) {
            if (!best || dv < bestGap) {
                best = other;
                bestGap = dv;
            }
            if (onLaneConnector && otherLc->mpGConnector == own->mpGConnector && otherLc->mpFromGLane && own->mpFromGLane
                && std::abs(otherLc->mpFromGLane->number() - own->mpFromGLane->number()) == 1
                && distance(here, there) - halfLength - otherHalf < 0.0) {
                setFollowingType(kStopNow, 0, nullptr);
                return;
            }
        } else if (dv > -(halfLength + otherHalf) && onLaneConnector) {
            QPointF p1;
            QPointF p2;
            int segment = 0;
            const bool found1 = own->getPointAndIndexByDist(halfLength + mCurrDistanceInRoad, p1, segment);
            const bool found2 = otherLc->getPointAndIndexByDist(otherLc->length() - distToRoadEnd(true), p2, segment);
            if (found1 && found2 && distance(p1, p2) < m(3.5)) {
                setFollowingType(kStopNow, 0, nullptr);
                return;
            }
        }
    }
    if (!best || mFollowingType == kMerge || bestGap >= mNeighbor.mrDistFront || bestGap >= m(5.0))
        return;
    VehicleDriving* b = best->driver();
    const RoadAndSegmIndex bestPosition = b->roadAndSegm();
    GLaneConnector* bestLc = bestPosition.mpLaneConnector;
    const QPointF there(b->mX, b->mY);
    if (bestPosition.mpRoad && bestPosition.mpRoad->gtype() != GLink::kType && bestLc) {
        QPointF p1;
        QPointF p2;
        int segment = 0;
        own->getPointAndIndexByDist(bestGap + mCurrDistanceInRoad, p1, segment);
        bestLc->getPointAndIndexByDist(bestLc->length() - distToRoadEnd(false), p2, segment);
        const double f = std::fabs(mAngle - b->mAngle);
        if (f < 180.0 && distance(p1, p2) * (1.0 - f / 90.0) > m(4.0))
            return;
    }
    const double bestHalf = best->length(UnitOfMeasure::Default) / 2.0;
    if (b->mCurrSpeed <= mps(0.5) && distToRoadEnd(true) >= mpVehicle->mrLength
        && mpVehicle->mrLength <= distance(here, there) - bestHalf - halfLength)
        return;
    {
        QWriteLocker lock(&mNeighborLock);
        mNeighbor.mpVehicleFront = best;
        mNeighbor.mrDistFront = bestGap;
    }
    setFollowingType(kMerge, 2, nullptr);
}
