// Virtual lanes: which virtual lane a vehicle takes on a lane and which
// virtual lane connector at the end of its lane, and the free changes between the virtual lanes of a lane (the
// band and choice rules are VirtualLaneRules').
#include "VELK_SIMU/driving/VehicleDriving.h"

#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/VirtualLane.h"
#include "VELK_SIMU/driving/VirtualLaneRules.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/supervisor/RunRoadTables.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"

#include <QtCore/QLineF>
#include <QtCore/QReadLocker>

#include <algorithm>
#include <cmath>

int VehicleDriving::selectVirtualLaneNumber(GLane* lane)
{
    const int n = lane ? lane->virtualLaneCount() : 0;
    const LaneEntry* entry = lane ? gVehicleSupervisor.tables().laneOfObject(lane) : nullptr;
    const bool shared = entry && entry->kind == LaneKind::Mixed;
    return VirtualLaneRules::selectNumber(n, shared, isMotor(), mpVehicle ? mpVehicle->miSeed : 0, lane ? lane->mbMotorOnLeft : true);
}

int VehicleDriving::selectVirtualLaneConnectorNumber(GLaneConnector* lc, int virtualLaneNumber)
{
    if (!lc || lc->mlVirtualLaneConnector.isEmpty())
        return -1;
    const int k = lc->mlVirtualLaneConnector.size();
    GLane* to = lc->mpToGLane;
    const int nf = lc->mpFromGLane ? lc->mpFromGLane->virtualLaneCount() : 0;
    const int nt = to ? to->virtualLaneCount() : 0;
    int entry = -1;
    QList<int> occupancy;
    if (nf < nt) {
        if (virtualLaneNumber == -1)
            entry = selectVirtualLaneNumber(to);
        else if (virtualLaneNumber == 0) {
            for (int c = 0; c < nt; ++c)
                occupancy.append(gVehicleSupervisor.lGVehicleInSameVirtualLane(to, to->virtualLane(c)).size());
        }
    }
    return VirtualLaneRules::selectConnectorNumber(k, nf, nt, virtualLaneNumber, entry, occupancy);
}

VirtualLaneConnector* VehicleDriving::calcVirtualLaneConnector(RoadAndSegmIndex& index)
{
    if (!index.mpRoad || index.mpRoad->gtype() == GLink::kType || !index.mpLaneConnector)
        return nullptr;
    const int number = selectVirtualLaneConnectorNumber(index.mpLaneConnector, mVirtualLaneNumber);
    if (number < 0 || number >= index.mpLaneConnector->mlVirtualLaneConnector.size())
        return nullptr;
    return index.mpLaneConnector->mlVirtualLaneConnector.at(number);
}

namespace VehicleDrivingVirtual {

bool virtualIsSharedLane(GLane* lane)
{
    const LaneEntry* entry = lane ? gVehicleSupervisor.tables().laneOfObject(lane) : nullptr;
    return entry && entry->kind == LaneKind::Mixed;
}

bool virtualIsMotor(GVehicle* vehicle)
{
    return vehicle && vehicle->driver() && vehicle->driver()->isMotor();
}

// The turn of a lane connector against the end of its from-lane, in degrees
// counter-clockwise within (−180, 180].
double virtualTurnAngle(GLaneConnector* lc, const QList<QPointF>& laneLine)
{
    const QList<QPointF>& points = lc->mlCenterPoint;
    if (points.size() < 2 || laneLine.size() < 2)
        return 0.0;
    double a = QLineF(points.first(), points.last()).angle()
               - QLineF(laneLine.at(laneLine.size() - 2), laneLine.last()).angle();
    while (a > 180.0)
        a -= 360.0;
    while (a <= -180.0)
        a += 360.0;
    return a;
}

} // namespace VehicleDrivingVirtual

bool VehicleDriving::judgeChangeVirtualLaneFreely(NeighborVehicle&, RoadAndSegmIndex& index)
{
    using namespace EngineUnits;
    using namespace VehicleDrivingVirtual;
    GLane* lane = index.mpLane;
    GLink* link = castRoadToGLink(index.mpRoad);
    const int n = lane ? lane->virtualLaneCount() : 0;
    const int v = mVirtualLaneNumber;
    if (n <= 1 || !link || v < 0)
        return false;
    const double L = mpVehicle->mrLength;
    int lo = 0;
    int hi = n - 1;
    int b = 0;

    // Turn preparation of a non-motor vehicle near the end of its link.
    if (!isMotor() && !link->mlToGConnector.isEmpty() && distToRoadEnd(true) < m(60.0)) {
        if (!index.mpLaneConnector)
            nextLaneConnector(index, true);
        GLaneConnector* own = index.mpLaneConnector;
        if (own) {
            QList<GLaneConnector*> C;
            for (GConnector* connector : link->mlToGConnector) {
                for (GLaneConnector* lc : connector->mlGLaneConnector) {
                    if (lc->mpFromGLane == lane)
                        C.append(lc);
                }
            }
            if (C.size() >= 2) {
                const QList<QPointF>& laneLine = lane->mlCenterPoint;
                double largest = -1000.0;
                double smallest = 1000.0;
                for (GLaneConnector* lc : qAsConst(C)) {
                    const double a = virtualTurnAngle(lc, laneLine);
                    largest = std::max(largest, a);
                    smallest = std::min(smallest, a);
                }
                const double g = virtualTurnAngle(own, laneLine);
                const bool roomAhead = distToRoadEnd(true) > L;
                if (g >= largest - 0.0001) {
                    lo = n / 2;
                    if ((v < n / 2 || (C.size() >= 3 && v <= n - 2)) && roomAhead)
                        b = 1;
                } else if (g <= smallest + 0.0001) {
                    hi = n % 2 == 1 ? n / 2 : n / 2 - 1;
                    if ((v > hi || (C.size() >= 3 && v >= 1)) && roomAhead)
                        b = -1;
                } else if (C.size() >= 3 && n >= 3) {
                    lo = 1;
                    hi = n - 2;
                    b = v == 0 ? 1 : v == n - 1 ? -1 : 0;
                }
            }
        }
    }

    VirtualNeighborVehicle V = virtualNeighborVehicle();
    if (b == 0) {
        if (distToRoadEnd(true) < (isMotor() ? m(30.0) : m(10.0)))
            return false;
        if (mpSignalLamp.load() && mDistToSignalLamp >= 0.0 && mDistToSignalLamp < L)
            return false;
        const bool leftFirst = v == 0 || V.mrDistLLaneFront > V.mrDistRLaneFront;
        const bool sides[2] = {leftFirst, !leftFirst};
        for (bool toLeft : sides) {
            const bool room = toLeft ? v < hi : v > lo;
            if (room && judgeChangeVirtualLaneToLeftOrRightFreely(index, toLeft)) {
                b = toLeft ? 1 : -1;
                break;
            }
        }
        if (b == 0)
            return false;
    }
    // The final gap check on the chosen side.
    const bool toLeft = b > 0;
    const double front = toLeft ? V.mrDistLLaneFront : V.mrDistRLaneFront;
    const double rear = toLeft ? V.mrDistLLaneRear : V.mrDistRLaneRear;
    if (!(front > L / 3.0 && rear > -0.5 * L))
        return false;
    toLeftOrRightVirtualLane(index, toLeft);
    return true;
}

bool VehicleDriving::judgeChangeVirtualLaneToLeftOrRightFreely(RoadAndSegmIndex& index, bool toLeft)
{
    using namespace EngineUnits;
    using namespace VehicleDrivingVirtual;
    GLane* lane = index.mpLane;
    const int n = lane ? lane->virtualLaneCount() : 0;
    const int v = mVirtualLaneNumber;
    const VirtualLaneRules::Band band =
        VirtualLaneRules::band(n, virtualIsSharedLane(lane), isMotor(), lane ? lane->mbMotorOnLeft : true);
    if (toLeft ? v >= band.first + band.count - 1 : v <= band.first)
        return false;
    const VirtualNeighborVehicle V = virtualNeighborVehicle();
    const double L = mpVehicle->mrLength;
    GVehicle* T = toLeft ? V.mpVehicleLFront : V.mpVehicleRFront;
    GVehicle* R = toLeft ? V.mpVehicleLRear : V.mpVehicleRRear;
    const double e = toLeft ? V.mrDistLLaneFront : V.mrDistRLaneFront;
    const double f = toLeft ? V.mrDistLLaneRear : V.mrDistRLaneRear;
    // Speeds of absent vehicles count as 150 km/h.
    auto speedOf = [&](GVehicle* other) { return other && other->driver() ? other->driver()->mCurrSpeed.load() : kmh(150.0); };

    // Making way for a car close behind on the own virtual lane.
    if (!isMotor() && virtualIsMotor(V.mpVehicleRear) && V.mrDistRear < m(50.0) && mCurrSpeed > kmh(1.0) && !toLeft
        && e > 0.2 * L && f > 0.0)
        return true;
    // Guard: a desired speed of 0 never asks for more speed.
    if (mDesirSpeed <= 0.0 || mCurrSpeed / mDesirSpeed >= 0.85 || !V.mpVehicleFront || V.mrDistFront > m(50.0))
        return false;
    const double a0 = calcAcceByIDM(V.mrDistFront, speedOf(V.mpVehicleFront), mStoppingDistance, mSafeTimeInterval, 1.0);
    if (a0 > 0.5 * mpVehicle->mrDesirAcce)
        return false;
    if (!isMotor()) {
        // Kept as designed: 60 m/s, so a car behind on the target side always blocks.
        if (virtualIsMotor(R) && speedOf(R) < mps(60.0))
            return false;
        const double a1 = calcAcceByIDM(e, speedOf(T), mStoppingDistance, mSafeTimeInterval, 1.0);
        if (a1 > a0 + mps(1.0) || (speedOf(V.mpVehicleFront) < kmh(1.0) && e > V.mrDistFront + 2.0 * L))
            return e > 0.2 * L && f > 0.8 * L;
        return false;
    }
    if (!toLeft || virtualIsMotor(V.mpVehicleFront))
        return false;
    return V.mrDistFront < m(50.0) && e > V.mrDistFront;
}

void VehicleDriving::toLeftOrRightVirtualLane(RoadAndSegmIndex& index, bool toLeft)
{
    using namespace EngineUnits;
    GLane* lane = index.mpLane;
    if (!mTrace.mlPoint.isEmpty() || !lane || !index.mpRoad || index.mpRoad->gtype() != GLink::kType)
        return;
    const int n = lane->virtualLaneCount();
    const int v = mVirtualLaneNumber;
    if (toLeft ? v >= n - 1 : v <= 0)
        return;
    VirtualLane* own = v >= 0 ? lane->virtualLane(v) : nullptr;
    VirtualLane* target = lane->virtualLane(toLeft ? v + 1 : v - 1);
    if (!target || target->mlPoint.size() < 2)
        return;
    const QList<QPointF>& source = own ? own->mlPoint : lane->mlCenterPoint;
    const QList<QPointF>& P = target->mlPoint;
    const QPointF position(mX, mY);
    QPointF F;
    int k = -1;
    gGeometryTools.getNearestProofFromPointToPoints(position, &P, F, k, index.miSegmIndex);
    if (k < 0)
        return;
    int hint = k;
    double g = target->distToLastPoint(F, hint, true);
    if (g <= 0.0)
        g = QLineF(F, P.last()).length();
    if (g <= 0.0)
        g = m(0.1);
    if (std::abs(mDifferToTargetLaneNumber) > 1)
        g -= m(2.0);
    const double Lv = mpVehicle->mrLength;
    const double pathLength = g < 6.0 * Lv ? 0.66 * g : 6.0 * Lv;
    QPointF E;
    int e = -1;
    if (!gGeometryTools.getPointAndIndexByPointAndDist(F, pathLength, P, E, e) || e < 0 || e + 1 >= P.size())
        return;
    int i = 0;
    {
        QReadLocker lock(&mRoadLock);
        i = mRoadAndSegm.miSegmIndex;
    }
    if (i < 0 || i >= source.size())
        return;
    const QPointF A = source.at(i);
    const QPointF B = P.at(e + 1);
    auto finite = [](const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); };
    if (!finite(A) || !finite(B) || !finite(E) || !finite(position))
        return;
    const double tiny = m(0.001);
    if (QLineF(A, position).length() < tiny || QLineF(position, E).length() < tiny || QLineF(E, B).length() < tiny)
        return;
    QList<QPointF> path;
    const int count = gSimuConfig.mEfficiency == 1 ? 50 : 20;
    gGeometryTools.curvature2(A, position, E, B, 0.293 * QLineF(E, position).length(), path, count);
    if (path.isEmpty())
        return;
    mTrace.init();
    mIndexOfSegmInTrace = 0;
    mCurrDistanceInTrace = 0.0;
    mTrace.miStartSegmIndex = i;
    mTrace.miEndSegmIndex = e;
    mTrace.miTraceType = Trace::kLaneChange;
    mTrace.mlPoint = path;
    mTrace.mEndPoint = position;
    mTrace.calcLength();
    mbChangingTracingType = true;
    mTracingType = toLeft ? kToLeftVirtual : kToRightVirtual;
    // The plug-in's switch counts only for a vehicle that was on a virtual lane.
    if ((pluginHooks() && gbIsCalcVehicleVector3D && v >= 0) || gbIs3DwWidgetVehicleVector) {
        const double zE = VirtualLaneRules::endHeight(P, lane->mlCenterPoint3D, e, E);
        gGeometryTools.calcVecter3DListByPointList(path, mV3z, zE, mTrace.mlPoint2);
    }
    publishTrace();
}

bool VehicleDriving::judgeDismissChangeVirtualLaneFreely()
{
    using namespace EngineUnits;
    if (isMotor() || mTrace.mlPoint.isEmpty() || mTrace.miTraceType != Trace::kLaneChange || mIndexOfSegmInTrace < 2)
        return false;
    const VirtualNeighborVehicle V = virtualNeighborVehicle();
    if (mTracingType == kToLeftVirtual) {
        if (V.mrDistFront > V.mrDistLLaneFront && V.mrSpeedLLaneFront < kmh(10.0))
            return true;
        return V.mrSpeedFront > V.mrSpeedLLaneFront;
    }
    if (mTracingType == kToRightVirtual)
        return mpVehicle->mrWidth < m(3.0) && V.mrDistRLaneFront < 3.0 * V.mrDistFront;
    return false;
}

void VehicleDriving::dismissChangeVirtualLane()
{
    using namespace EngineUnits;
    const RoadAndSegmIndex position = roadAndSegm();
    GLane* lane = position.mpLane;
    const int v = mVirtualLaneNumber;
    const int d = mIndexOfSegmInTrace;
    const int n = mTrace.mlPoint.size();
    if (!lane || v < 0 || d < 0 || d > n / 3 || d + 1 >= n)
        return;
    VirtualLane* own = lane->virtualLane(v);
    if (!own || own->mlPoint.size() < 2)
        return;
    const QList<QPointF>& line = own->mlPoint;
    const double back = QLineF(mTrace.mlPoint.first(), mTrace.mlPoint.at(d)).length() + mCurrDistanceInRoad;
    QPointF Q;
    int k = -1;
    if (!gGeometryTools.getPointAndIndexByPointAndDist(line.first(), back, line, Q, k) || k < 0 || k + 1 >= line.size())
        return;
    QList<QPointF> curve;
    gGeometryTools.curvature(mTrace.mlPoint.at(d), mTrace.mlPoint.at(d + 1), Q, line.at(k + 1),
                             0.293 * QLineF(mTrace.mlPoint.at(d + 1), Q).length(), curve, m(0.1));
    if (curve.isEmpty())
        return;
    while (mTrace.mlPoint.size() > d + 1)
        mTrace.mlPoint.removeLast();
    mTrace.mlPoint.append(curve);
    mTrace.mlPoint2.clear();
    mTrace.miEndSegmIndex = k;
    mTrace.calcLength();
    mTrace.miTraceType = Trace::kDismissed;
    publishTrace();
}
