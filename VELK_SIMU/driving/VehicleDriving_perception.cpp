// Neighbour perception: the six neighbours with gaps, speeds and headways,
// their copies for other threads, the first-vehicle test and the front
// vehicle of a vehicle waiting to enter.
#include "VELK_SIMU/driving/VehicleDriving.h"

#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/VirtualLane.h"
#include "VELK_SIMU/driving/carfollowing/FollowingTimes.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"

#include <algorithm>

namespace VehicleDrivingPerception {

double halfLength(GVehicle* v)
{
    return v ? v->length(UnitOfMeasure::Default) / 2.0 : 0.0;
}

double speedOf(GVehicle* v)
{
    return v && v->driver() ? v->driver()->mCurrSpeed.load() : 0.0;
}

// The headway of neighbour n at gap d, by n's own speed and accelerations.
double headwayOf(GVehicle* n, double d)
{
    if (!n || !n->driver() || !n->vehicle())
        return FollowingTimes::kMaxHeadway;
    return FollowingTimes::headway(d, n->driver()->mCurrSpeed, n->vehicle()->mrDesirAcce, n->driver()->mAcce);
}

ISection* roadOf(GVehicle* v)
{
    return v && v->driver() ? v->driver()->roadAndSegm().mpRoad : nullptr;
}

} // namespace VehicleDrivingPerception

void VehicleDriving::sideNeighbours(NeighborVehicle& n, const LinkEntry* link, int number, bool left)
{
    using namespace EngineUnits;
    using namespace VehicleDrivingPerception;
    GVehicle*& front = left ? n.mpVehicleLFront : n.mpVehicleRFront;
    GVehicle*& rear = left ? n.mpVehicleLRear : n.mpVehicleRRear;
    double& frontGap = left ? n.mrDistLLaneFront : n.mrDistRLaneFront;
    double& frontSpeed = left ? n.mrSpeedLLaneFront : n.mrSpeedRLaneFront;
    double& rearGap = left ? n.mrDistLLaneRear : n.mrDistRLaneRear;
    double& rearSpeed = left ? n.mrSpeedLLaneRear : n.mrSpeedRLaneRear;
    front = nullptr;
    rear = nullptr;
    frontGap = m(1000.0);
    frontSpeed = mps(1000.0);
    rearGap = m(1000.0);
    rearSpeed = 0.0;
    GLane* lane = RunRoadTables::laneOf(link, number);
    if (!lane)
        return;
    ILaneObject* laneObj = lane;
    const double own = mCurrDistanceInRoad;
    double gap = 0.0;
    if (GVehicle* f = gVehicleSupervisor.calcFrontGVehicleByRange(laneObj, own, mpGVehicle, n.mrFrontRange, gap,
                                                                   false)) {
        front = f;
        frontGap = gap - halfLength(f) - halfLength(mpGVehicle);
        frontSpeed = speedOf(f);
    }
    if (GVehicle* r = gVehicleSupervisor.calcRearGVehicleByRange(laneObj, own, mpGVehicle, n.mrRearRange, gap,
                                                                  false)) {
        rear = r;
        rearGap = gap - halfLength(r) - halfLength(mpGVehicle);
        rearSpeed = speedOf(r);
    }
}

void VehicleDriving::calcNeighborVehicle(RoadAndSegmIndex& index)
{
    using namespace EngineUnits;
    using namespace VehicleDrivingPerception;
    NeighborVehicle n;
    n.mrFrontRange = mNeighbor.mrFrontRange;
    n.mrRearRange = mNeighbor.mrRearRange;
    // Values without a neighbour.
    n.mrSpeedFront = 0.0;
    n.mrSpeedLLaneFront = mps(1000.0);
    n.mrSpeedRLaneFront = mps(1000.0);

    ILaneObject* own = mpGVehicle->laneObj();
    const double dist = mCurrDistanceInRoad;
    double gap = 0.0;
    if (GVehicle* front =
            gVehicleSupervisor.calcFrontGVehicleByRange(own, dist, mpGVehicle, n.mrFrontRange, gap, true)) {
        n.mpVehicleFront = front;
        n.mrDistFront = gap - halfLength(front) - halfLength(mpGVehicle);
        n.mrSpeedFront = speedOf(front);
        n.mrHeadwayFront = headwayOf(front, n.mrDistFront);
        n.mbFrontOnOtherLaneObj = front->laneObj() != own;
    }
    if (index.mpRoad && index.mpRoad->gtype() == GLink::kType) {
        if (GVehicle* rear =
                gVehicleSupervisor.calcRearGVehicleByRange(own, dist, mpGVehicle, n.mrRearRange, gap, true)) {
            n.mpVehicleRear = rear;
            n.mrDistRear = gap - halfLength(rear) - halfLength(mpGVehicle);
            n.mrSpeedRear = speedOf(rear);
            n.mrHeadwayToRear = headwayOf(rear, n.mrDistRear);
        }
        const LinkEntry* link = linkEntry(index);
        const int number = mLaneNumber;
        if (link && number + 1 < link->lanes.size())
            sideNeighbours(n, link, number + 1, true);
        if (link && number - 1 >= 0)
            sideNeighbours(n, link, number - 1, false);
    }
    QWriteLocker lock(&mNeighborLock);
    mNeighbor = n;
}

void VehicleDriving::calcAllNeighborVehicle(RoadAndSegmIndex& index)
{
    using namespace EngineUnits;
    using namespace VehicleDrivingPerception;
    NeighborVehicle n;
    n.mrSpeedFront = 0.0;
    n.mrSpeedLLaneFront = mps(1000.0);
    n.mrSpeedRLaneFront = mps(1000.0);
    ILaneObject* own = mpGVehicle->laneObj();
    const double dist = mCurrDistanceInRoad;
    double gap = 0.0;
    if (GVehicle* front =
            gVehicleSupervisor.calcFrontGVehicleByRange(own, dist, mpGVehicle, n.mrFrontRange, gap, true)) {
        n.mpVehicleFront = front;
        n.mrDistFront = gap - halfLength(front) - halfLength(mpGVehicle);
        n.mrSpeedFront = speedOf(front);
        n.mrHeadwayFront = headwayOf(front, n.mrDistFront);
    }
    if (GVehicle* rear = gVehicleSupervisor.calcRearGVehicleByRange(own, dist, mpGVehicle, n.mrRearRange, gap, true)) {
        n.mpVehicleRear = rear;
        n.mrDistRear = gap - halfLength(rear) - halfLength(mpGVehicle);
        n.mrSpeedRear = speedOf(rear);
        n.mrHeadwayToRear = headwayOf(rear, n.mrDistRear);
    }
    if (index.mpRoad && index.mpRoad->gtype() == GLink::kType) {
        const LinkEntry* link = linkEntry(index);
        const int number = mLaneNumber;
        if (link && number + 1 < link->lanes.size())
            sideNeighbours(n, link, number + 1, true);
        if (link && number - 1 >= 0)
            sideNeighbours(n, link, number - 1, false);
    } else if (index.mpLaneConnector) {
        // On a lane connector the sides are the neighbouring lane connectors.
        for (int side = 0; side < 2; ++side) {
            const bool left = side == 0;
            GLaneConnector* lc = left ? index.mpLaneConnector->leftGLaneConnector()
                                      : index.mpLaneConnector->rightGLaneConnector();
            if (!lc)
                continue;
            GVehicle*& front = left ? n.mpVehicleLFront : n.mpVehicleRFront;
            GVehicle*& rear = left ? n.mpVehicleLRear : n.mpVehicleRRear;
            if (GVehicle* f = gVehicleSupervisor.calcFrontGVehicleByRange(lc, dist, mpGVehicle, n.mrFrontRange, gap,
                                                                           false)) {
                front = f;
                (left ? n.mrDistLLaneFront : n.mrDistRLaneFront) = gap - halfLength(f) - halfLength(mpGVehicle);
                (left ? n.mrSpeedLLaneFront : n.mrSpeedRLaneFront) = speedOf(f);
            }
            if (GVehicle* r = gVehicleSupervisor.calcRearGVehicleByRange(lc, dist, mpGVehicle, n.mrRearRange, gap,
                                                                          false)) {
                rear = r;
                (left ? n.mrDistLLaneRear : n.mrDistRLaneRear) = gap - halfLength(r) - halfLength(mpGVehicle);
                (left ? n.mrSpeedLLaneRear : n.mrSpeedRLaneRear) = speedOf(r);
            }
        }
    }
    QWriteLocker lock(&mNeighborLock);
    mNeighbor = n;
}

void VehicleDriving::calcVirtualNeighborVehicle(RoadAndSegmIndex& index)
{
    using namespace EngineUnits;
    using namespace VehicleDrivingPerception;
    if (!gVehicleSupervisor.tables().mbVirtualLanes)
        return;
    const bool onLink = index.mpRoad && index.mpRoad->gtype() == GLink::kType;
    VirtualLane* vl = nullptr;
    VirtualLaneConnector* vlc = nullptr;
    if (onLink) {
        const int count = index.mpLane ? index.mpLane->virtualLaneCount() : 0;
        if (mVirtualLaneNumber < 0 || mVirtualLaneNumber >= count)
            return;
        vl = index.mpLane->virtualLane(mVirtualLaneNumber);
    } else {
        vlc = index.mpVirtualLaneConnector ? index.mpVirtualLaneConnector : calcVirtualLaneConnector(index);
        if (!vlc)
            return;
    }
    VirtualNeighborVehicle n;
    n.mrFrontRange = mVirtualNeighbor.mrFrontRange;
    n.mrRearRange = mVirtualNeighbor.mrRearRange;
    n.mrSpeedFront = 0.0;
    n.mrSpeedLLaneFront = mps(1000.0);
    n.mrSpeedRLaneFront = mps(1000.0);
    const double dist = mCurrDistanceInRoad;
    double gap = 0.0;
    if (GVehicle* front = gVehicleSupervisor.calcVirtualFrontGVehicleByRange(vl, vlc, dist, mpGVehicle, n.mrFrontRange,
                                                                             gap, true)) {
        n.mpVehicleFront = front;
        n.mrDistFront = gap - halfLength(front) - halfLength(mpGVehicle);
        n.mrSpeedFront = speedOf(front);
        n.mrHeadwayFront = headwayOf(front, n.mrDistFront);
    }
    if (onLink) {
        if (GVehicle* rear = gVehicleSupervisor.calcVirtualRearGVehicleByRange(vl, nullptr, dist, mpGVehicle,
                                                                               n.mrRearRange, gap, true)) {
            n.mpVehicleRear = rear;
            n.mrDistRear = gap - halfLength(rear) - halfLength(mpGVehicle);
            n.mrSpeedRear = speedOf(rear);
            n.mrHeadwayToRear = headwayOf(rear, n.mrDistRear);
        }
        // Side virtual lanes: the next for non-motor types, the second next
        // for others (they occupy their neighbours).
        const long code = mpGVehicle->vehicleTypeCode();
        const int step = (code == 5 || code == 6 || code == 7) ? 1 : 2;
        for (int side = 0; side < 2; ++side) {
            const bool left = side == 0;
            VirtualLane* sideLane = index.mpLane->virtualLane(mVirtualLaneNumber + (left ? step : -step));
            if (!sideLane)
                continue;
            if (GVehicle* f = gVehicleSupervisor.calcVirtualFrontGVehicleByRange(sideLane, nullptr, dist, mpGVehicle,
                                                                                 n.mrFrontRange, gap, false)) {
                (left ? n.mpVehicleLFront : n.mpVehicleRFront) = f;
                (left ? n.mrDistLLaneFront : n.mrDistRLaneFront) = gap - halfLength(f) - halfLength(mpGVehicle);
                (left ? n.mrSpeedLLaneFront : n.mrSpeedRLaneFront) = speedOf(f);
            }
            if (GVehicle* r = gVehicleSupervisor.calcVirtualRearGVehicleByRange(sideLane, nullptr, dist, mpGVehicle,
                                                                                n.mrRearRange, gap, false)) {
                (left ? n.mpVehicleLRear : n.mpVehicleRRear) = r;
                (left ? n.mrDistLLaneRear : n.mrDistRLaneRear) = gap - halfLength(r) - halfLength(mpGVehicle);
                (left ? n.mrSpeedLLaneRear : n.mrSpeedRLaneRear) = speedOf(r);
            }
        }
    }
    // The virtual leader stands for the leader, unless the vehicle leaves its
    // virtual lane connector onto a lane without virtual lanes and only the
    // lane-level search found one there.
    {
        QWriteLocker lock(&mNeighborLock);
        const bool markers = mpGVehicle->mLaneConnectorMarker[0] != 0 && mpGVehicle->mLaneConnectorMarker[1] != 0;
        const bool keepOwn = !markers && mNeighbor.mpVehicleFront && !n.mpVehicleFront && vlc && index.mpLaneConnector
                             && index.mpLaneConnector->mpToGLane
                             && index.mpLaneConnector->mpToGLane->virtualLaneCount() <= 0;
        if (!keepOwn) {
            mNeighbor.mpVehicleFront = n.mpVehicleFront;
            mNeighbor.mrDistFront = n.mrDistFront;
            mNeighbor.mrSpeedFront = n.mrSpeedFront;
        }
    }
    QWriteLocker lock(&mVirtualNeighborLock);
    mVirtualNeighbor = n;
}

NeighborVehicle VehicleDriving::neighborVehicle(bool)
{
    using namespace EngineUnits;
    NeighborVehicle n;
    {
        QReadLocker lock(&mNeighborLock);
        n = mNeighbor;
    }
    auto started = [](GVehicle* v) { return v && v->isStarted(); };
    if (n.mpVehicleFront && !started(n.mpVehicleFront)) {
        n.mpVehicleFront = nullptr;
        n.mrDistFront = m(1000.0);
        n.mrSpeedFront = mps(150.0);
    } else if (n.mpVehicleFront) {
        n.mrSpeedFront = n.mpVehicleFront->driver()->mCurrSpeed;
    }
    if (n.mpVehicleRear && !started(n.mpVehicleRear)) {
        n.mpVehicleRear = nullptr;
        n.mrDistRear = m(1000.0);
        n.mrSpeedRear = 0.0;
    } else if (n.mpVehicleRear) {
        n.mrSpeedRear = n.mpVehicleRear->driver()->mCurrSpeed;
    }
    auto side = [&](GVehicle*& v, double& gap, double& speed, bool rear) {
        if (v && !started(v)) {
            v = nullptr;
            gap = m(1000.0);
            if (rear)
                speed = 0.0;
        } else if (v) {
            speed = v->driver()->mCurrSpeed;
        }
    };
    side(n.mpVehicleLFront, n.mrDistLLaneFront, n.mrSpeedLLaneFront, false);
    side(n.mpVehicleLRear, n.mrDistLLaneRear, n.mrSpeedLLaneRear, true);
    side(n.mpVehicleRFront, n.mrDistRLaneFront, n.mrSpeedRLaneFront, false);
    side(n.mpVehicleRRear, n.mrDistRLaneRear, n.mrSpeedRLaneRear, true);
    return n;
}

VirtualNeighborVehicle VehicleDriving::virtualNeighborVehicle()
{
    VirtualNeighborVehicle copy;
    QReadLocker lock(&mVirtualNeighborLock);
    copy.mpVehicleFront = mVirtualNeighbor.mpVehicleFront;
    copy.mpVehicleRear = mVirtualNeighbor.mpVehicleRear;
    copy.mpVehicleLFront = mVirtualNeighbor.mpVehicleLFront;
    copy.mpVehicleLRear = mVirtualNeighbor.mpVehicleLRear;
    copy.mpVehicleRFront = mVirtualNeighbor.mpVehicleRFront;
    copy.mpVehicleRRear = mVirtualNeighbor.mpVehicleRRear;
    copy.mrDistFront = mVirtualNeighbor.mrDistFront;
    copy.mrSpeedFront = mVirtualNeighbor.mrSpeedFront;
    copy.mrDistRear = mVirtualNeighbor.mrDistRear;
    copy.mrSpeedRear = mVirtualNeighbor.mrSpeedRear;
    copy.mrDistLLaneFront = mVirtualNeighbor.mrDistLLaneFront;
    copy.mrSpeedLLaneFront = mVirtualNeighbor.mrSpeedLLaneFront;
    copy.mrDistLLaneRear = mVirtualNeighbor.mrDistLLaneRear;
    copy.mrSpeedLLaneRear = mVirtualNeighbor.mrSpeedLLaneRear;
    copy.mrDistRLaneFront = mVirtualNeighbor.mrDistRLaneFront;
    copy.mrSpeedRLaneFront = mVirtualNeighbor.mrSpeedRLaneFront;
    copy.mrDistRLaneRear = mVirtualNeighbor.mrDistRLaneRear;
    copy.mrSpeedRLaneRear = mVirtualNeighbor.mrSpeedRLaneRear;
    return copy;
}

bool VehicleDriving::isFirstVehi(bool recompute)
{
    if (!recompute)
        return mbFirstVehi;
    GVehicle* leader = nullptr;
    if (mVirtualLaneNumber >= 0) {
        QReadLocker lock(&mVirtualNeighborLock);
        leader = mVirtualNeighbor.mpVehicleFront;
    } else {
        QReadLocker lock(&mNeighborLock);
        leader = mNeighbor.mpVehicleFront;
    }
    const bool sameRoad = leader && leader->driver() && leader->driver()->roadAndSegm().mpRoad == roadAndSegm().mpRoad;
    mbFirstVehi = !sameRoad;
    return mbFirstVehi;
}

double VehicleDriving::timeInterval(double d, bool typeAcce)
{
    const double otherwise = typeAcce && mpVehicle ? mpVehicle->mrDesirAcce : 0.01;
    return FollowingTimes::headway(d, mCurrSpeed, mpVehicle ? mpVehicle->mrDesirAcce : 0.0, mAcce, otherwise);
}

double VehicleDriving::timeIntervalToAnathorVehi(GVehicle* other, double d)
{
    const double otherSpeed = other && other->driver() ? other->driver()->mCurrSpeed.load() : 0.0;
    return FollowingTimes::timeToClose(other != nullptr, d, mCurrSpeed, otherSpeed);
}

bool VehicleDriving::calcVehicleFrontWhenNotStarted(const QList<GVehicle*>& candidates)
{
    using namespace VehicleDrivingPerception;
    if (!mpGVehicle || mpGVehicle->isStarted())
        return false;
    const RoadAndSegmIndex position = roadAndSegm();
    if (!position.mpRoad || position.mpRoad != mpGVehicle->mpStartRoad)
        return false;
    if (position.mpRoad->gtype() == GLink::kType) {
        GLane* lane = RunRoadTables::laneOf(linkEntry(position), mLaneNumber);
        if (!lane)
            return true;
        double gap = 0.0;
        GVehicle* last = gVehicleSupervisor.distanceNearestToStartInLane(lane, gap);
        if (!last)
            return true;
        QWriteLocker lock(&mNeighborLock);
        mNeighbor.mpVehicleFront = last;
        mNeighbor.mrDistFront = gap;
        mNeighbor.mrSpeedFront = speedOf(last);
        mNeighbor.mrHeadwayFront = timeInterval(gap, false);
        return false;
    }
    // On a lane connector: started vehicles of this lane number farthest
    // first, then the waiting ones by their planned start.
    QList<GVehicle*> started;
    QList<GVehicle*> waiting;
    for (GVehicle* v : candidates) {
        if (!v || !v->driver() || v->driver()->mLaneNumber != mLaneNumber)
            continue;
        (v->isStarted() ? started : waiting).append(v);
    }
    std::sort(started.begin(), started.end(), [](GVehicle* a, GVehicle* b) {
        const double da = a->driver()->mCurrDistanceInRoad;
        const double db = b->driver()->mCurrDistanceInRoad;
        return da != db ? da > db : a->id() < b->id();
    });
    std::sort(waiting.begin(), waiting.end(), [](GVehicle* a, GVehicle* b) {
        const double ta = a->driver()->mStartSimuTime;
        const double tb = b->driver()->mStartSimuTime;
        return ta != tb ? ta < tb : a->id() < b->id();
    });
    const QList<GVehicle*> order = started + waiting;
    const double now = gSimuConfig.simuTimeIntervalWithAcceMutiples();
    bool result = true;
    GVehicle* previous = nullptr;
    for (GVehicle* v : order) {
        if (v->mrSimuTimeOnCreate > now)
            continue;
        if (v == mpGVehicle) {
            if (previous && previous->isStarted()) {
                const double gap = previous->driver()->mVehiDrivDistance - halfLength(previous) - halfLength(mpGVehicle);
                if (gap > EngineUnits::m(2.0)) {
                    QWriteLocker lock(&mNeighborLock);
                    mNeighbor.mpVehicleFront = previous;
                    mNeighbor.mrDistFront = gap;
                    mNeighbor.mrSpeedFront = speedOf(previous);
                    mNeighbor.mrHeadwayFront = headwayOf(previous, gap);
                }
            }
            break;
        }
        if (v->isStarted())
            result = false;
        previous = v;
    }
    return result;
}

bool VehicleDriving::calcAvgSpeedFront(double range, double& avgSpeed, RoadAndSegmIndex& index)
{
    using namespace VehicleDrivingPerception;
    avgSpeed = mDesirSpeed;
    GVehicle* front = mNeighbor.mpVehicleFront;
    double covered = mNeighbor.mrDistFront;
    if (!front || covered < range || roadOf(front) != index.mpRoad)
        return true;
    double sum = 0.0;
    int count = 0;
    QList<GVehicle*> met;
    double lastDist = -1.0;
    while (front && front->isStarted() && roadOf(front) == index.mpRoad && !met.contains(front)) {
        const double d = front->driver()->mCurrDistanceInRoad;
        if (lastDist >= 0.0 && d <= lastDist)
            break;
        met.append(front);
        sum += speedOf(front);
        ++count;
        if (covered >= range && count > 1)
            break;
        lastDist = d;
        NeighborVehicle ahead = front->driver()->neighborVehicle();
        covered += front->length(UnitOfMeasure::Default) + ahead.mrDistFront;
        front = ahead.mpVehicleFront;
    }
    if (count > 0)
        avgSpeed = sum / count;
    return true;
}

GVehicle* VehicleDriving::vehicleFront() { return mNeighbor.mpVehicleFront; }
GVehicle* VehicleDriving::vehicleRear() { return mNeighbor.mpVehicleRear; }
GVehicle* VehicleDriving::vehicleLFront() { return mNeighbor.mpVehicleLFront; }
GVehicle* VehicleDriving::vehicleLRear() { return mNeighbor.mpVehicleLRear; }
GVehicle* VehicleDriving::vehicleRFront() { return mNeighbor.mpVehicleRFront; }
GVehicle* VehicleDriving::vehicleRRear() { return mNeighbor.mpVehicleRRear; }
double VehicleDriving::vehiDistFront() { return mNeighbor.mrDistFront; }
double VehicleDriving::vehiDistRear() { return mNeighbor.mrDistRear; }
double VehicleDriving::vehiDistLLaneFront() { return mNeighbor.mrDistLLaneFront; }
double VehicleDriving::vehiDistLLaneRear() { return mNeighbor.mrDistLLaneRear; }
double VehicleDriving::vehiDistRLaneFront() { return mNeighbor.mrDistRLaneFront; }
double VehicleDriving::vehiDistRLaneRear() { return mNeighbor.mrDistRLaneRear; }
double VehicleDriving::vehiHeadwayFront() { return mNeighbor.mrHeadwayFront; }
double VehicleDriving::vehiHeadwaytoRear() { return mNeighbor.mrHeadwayToRear; }
double VehicleDriving::vehiSpeedLLaneFront() { return mNeighbor.mrSpeedLLaneFront; }
double VehicleDriving::vehiSpeedLLaneRear() { return mNeighbor.mrSpeedLLaneRear; }
double VehicleDriving::vehiSpeedRLaneFront() { return mNeighbor.mrSpeedRLaneFront; }
double VehicleDriving::vehiSpeedRLaneRear() { return mNeighbor.mrSpeedRLaneRear; }

void VehicleDriving::setDistFront(double dist)
{
    QWriteLocker lock(&mNeighborLock);
    mNeighbor.mrDistFront = dist;
}
