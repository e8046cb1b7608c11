// Placement on demand, distances, position accessors and setters, the trace
// setters and the end of a trip (stopVehicle).
#include "VELK_SIMU/driving/VehicleDriving.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/EnteringBusStation.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"

#include <cmath>

namespace VehicleDrivingPlacement {

double toScene(double value, UnitOfMeasure unit)
{
    return unit == UnitOfMeasure::Metric ? value / EngineUnits::scale() : value;
}

double fromScene(double value, UnitOfMeasure unit)
{
    return unit == UnitOfMeasure::Metric ? value * EngineUnits::scale() : value;
}

} // namespace VehicleDrivingPlacement

namespace {
// The vehicle the calling thread is driving now (null when none). Read on
// every position look-up: the initial-exec model makes that one load instead
// of a call to the dynamic loader's TLS look-up. When the library is opened
// at run time the loader places this one pointer in its static TLS reserve.
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local const VehicleDriving* tVehicleDrivingPlacementOwn = nullptr;
} // namespace

VehicleDriving::DrivingScope::DrivingScope(const VehicleDriving* driver)
    : mpPrevious(tVehicleDrivingPlacementOwn)
{
    tVehicleDrivingPlacementOwn = driver;
}

VehicleDriving::DrivingScope::~DrivingScope()
{
    tVehicleDrivingPlacementOwn = mpPrevious;
}

LinkEntry* VehicleDriving::linkEntry(const RoadAndSegmIndex& index) const
{
    // Every part of a step asks for the same link: the thread driving the
    // vehicle keeps the last answer instead of hashing again.
    const RunRoadTables& tables = gVehicleSupervisor.tables();
    if (tVehicleDrivingPlacementOwn != this)
        return tables.link(index.mpLink);
    if (mpLinkEntryMemo && mpLinkEntryMemoLink == index.mpLink && mLinkEntryMemoBuild == tables.buildCount())
        return mpLinkEntryMemo;
    LinkEntry* entry = tables.link(index.mpLink);
    if (entry) {
        mpLinkEntryMemoLink = index.mpLink;
        mpLinkEntryMemo = entry;
        mLinkEntryMemoBuild = tables.buildCount();
    }
    return entry;
}

RoadAndSegmIndex VehicleDriving::roadAndSegm()
{
    // The position is read many times per vehicle and step; the lock's two
    // atomic operations were a large share of the step. Its only writer
    // during a step is the thread driving the vehicle.
    if (tVehicleDrivingPlacementOwn == this)
        return mRoadAndSegm;
    QReadLocker lock(&mRoadLock);
    return mRoadAndSegm;
}

GLane* VehicleDriving::currLane()
{
    const RoadAndSegmIndex position = roadAndSegm();
    if (!position.mpLink)
        return nullptr;
    return RunRoadTables::laneOf(linkEntry(position), mLaneNumber);
}

GLaneConnector* VehicleDriving::currLaneConnector()
{
    const RoadAndSegmIndex position = roadAndSegm();
    if (!position.mpRoad || position.mpRoad->gtype() == GLink::kType)
        return nullptr;
    return position.mpLaneConnector;
}

void VehicleDriving::setSegmIndex(int index, bool lock)
{
    if (lock) {
        QWriteLocker locker(&mRoadLock);
        mRoadAndSegm.miSegmIndex = index;
    } else {
        mRoadAndSegm.miSegmIndex = index;
    }
}

void VehicleDriving::setGLaneConnector(GLaneConnector* laneConnector, bool lock)
{
    if (lock) {
        QWriteLocker locker(&mRoadLock);
        mRoadAndSegm.mpLaneConnector = laneConnector;
    } else {
        mRoadAndSegm.mpLaneConnector = laneConnector;
    }
}

void VehicleDriving::setRoadAndLaneConnector(ISection* road, GLaneConnector* laneConnector, int index, bool lock)
{
    auto write = [&]() {
        mRoadAndSegm.mpRoad = road;
        mRoadAndSegm.mpLaneConnector = laneConnector;
        mRoadAndSegm.miSegmIndex = index;
    };
    if (lock) {
        QWriteLocker locker(&mRoadLock);
        write();
    } else {
        write();
    }
}

void VehicleDriving::setRoadAndSegmIndex(ISection* road, int index, bool lock)
{
    GLink* link = castRoadToGLink(road);
    auto write = [&]() {
        mRoadAndSegm.mpRoad = road;
        mRoadAndSegm.mpLink = link;
        mRoadAndSegm.miSegmIndex = index;
    };
    if (lock) {
        QWriteLocker locker(&mRoadLock);
        write();
    } else {
        write();
    }
}

void VehicleDriving::setRoad(ISection* road, bool)
{
    GLink* link = castRoadToGLink(road);
    QWriteLocker locker(&mRoadLock);
    mRoadAndSegm.mpRoad = road;
    mRoadAndSegm.mpLink = road ? link : nullptr;
}

void VehicleDriving::setGLane()
{
    GLane* lane = nullptr;
    {
        QReadLocker locker(&mRoadLock);
        if (GLink* link = mRoadAndSegm.mpLink) {
            const int number = mLaneNumber;
            if (LinkEntry* entry = gVehicleSupervisor.tables().link(link)) {
                lane = RunRoadTables::laneOf(entry, number);
            } else if (number >= 0 && number < link->mlGLane.count()) {
                // Outside a run the link's own registry answers.
                for (GLane* candidate : link->mlGLane) {
                    if (candidate->number() == number)
                        lane = candidate;
                }
            }
        }
    }
    QWriteLocker locker(&mRoadLock);
    mRoadAndSegm.mpLane = lane;
}

void VehicleDriving::setCurrDistanceInRoad(double dist, UnitOfMeasure unit)
{
    mCurrDistanceInRoad = VehicleDrivingPlacement::toScene(dist, unit);
}

double VehicleDriving::currDistanceInRoad(UnitOfMeasure unit)
{
    return VehicleDrivingPlacement::fromScene(mCurrDistanceInRoad, unit);
}

void VehicleDriving::setCurrDistanceInSegment(double dist, UnitOfMeasure unit)
{
    mCurrDistanceInSegment = VehicleDrivingPlacement::toScene(dist, unit);
}

double VehicleDriving::currDistanceInSegment(UnitOfMeasure unit)
{
    return VehicleDrivingPlacement::fromScene(mCurrDistanceInSegment, unit);
}

void VehicleDriving::setSegmentIndex(int index)
{
    setSegmIndex(index, true);
}

void VehicleDriving::setVehiDrivDistance(double dist, UnitOfMeasure unit)
{
    mVehiDrivDistance = VehicleDrivingPlacement::toScene(dist, unit);
}

double VehicleDriving::getVehiDrivDistance(UnitOfMeasure unit)
{
    return VehicleDrivingPlacement::fromScene(mVehiDrivDistance, unit);
}

void VehicleDriving::setCurrDistanceInTrace(double dist, UnitOfMeasure unit)
{
    mCurrDistanceInTrace = VehicleDrivingPlacement::toScene(dist, unit);
}

void VehicleDriving::setIndexOfSegmInTrace(int index)
{
    mIndexOfSegmInTrace = index;
}

double VehicleDriving::currDistance(UnitOfMeasure unit)
{
    return VehicleDrivingPlacement::fromScene(mCurrDistance, unit);
}

void VehicleDriving::setX(double x, UnitOfMeasure unit)
{
    mX = VehicleDrivingPlacement::toScene(x, unit);
}

void VehicleDriving::setY(double y, UnitOfMeasure unit)
{
    mY = VehicleDrivingPlacement::toScene(y, unit);
}

double VehicleDriving::distToStartPoint(bool head, bool flag, UnitOfMeasure unit)
{
    ILaneObject* object = mpGVehicle->laneObj();
    if (!object) {
        stopVehicle();
        return 0.0;
    }
    const RoadAndSegmIndex position = roadAndSegm();
    double d = object->distToStartPointWithSegmIndex(QPointF(mX, mY), position.miSegmIndex, flag);
    if (head)
        d += mpVehicle->mrLength / 2.0;
    return VehicleDrivingPlacement::fromScene(d, unit);
}

double VehicleDriving::distToEndpoint(bool head, bool flag, UnitOfMeasure unit)
{
    ILaneObject* object = mpGVehicle->laneObj();
    if (!object) {
        stopVehicle();
        return 0.0;
    }
    const RoadAndSegmIndex position = roadAndSegm();
    double d = object->length() - object->distToStartPointWithSegmIndex(QPointF(mX, mY), position.miSegmIndex, flag);
    if (head)
        d -= mpVehicle->mrLength / 2.0;
    return VehicleDrivingPlacement::fromScene(d, unit);
}

double VehicleDriving::distToRoadStart(bool tail)
{
    return tail ? mCurrDistanceInRoad - mpVehicle->mrLength / 2.0 : mCurrDistanceInRoad.load();
}

double VehicleDriving::distToRoadEnd(bool head)
{
    return head ? mDistToRoadEnd - mpVehicle->mrLength / 2.0 : mDistToRoadEnd.load();
}

double VehicleDriving::distToGDCP(RoadAndSegmIndex& position)
{
    GLink* link = position.mpLink;
    if (!link)
        return -1.0;
    GDecisionPoint* point = mpRouting ? mpRouting->mpGDecisionPoint : nullptr;
    if (!point) {
        if (LinkEntry* entry = gVehicleSupervisor.tables().link(link))
            point = entry->decisionPoint;
    }
    if (!point || point->mpGLink != link)
        return -1.0;
    const double behind = link->length() - point->locate();
    if (behind <= 0.0)
        return -1.0;
    return mDistToRoadEnd - behind;
}

void VehicleDriving::setTrace(QList<QPointF>& points, UnitOfMeasure unit)
{
    mTrace.init();
    for (const QPointF& point : points)
        mTrace.mlPoint.append(unit == UnitOfMeasure::Metric ? point / EngineUnits::scale() : point);
    mTrace.calcLength();
    mIndexOfSegmInTrace = 0;
    mCurrDistanceInTrace = 0.0;
    publishTrace();
}

void VehicleDriving::initTrace()
{
    mTrace.init();
    mIndexOfSegmInTrace = 0;
    mCurrDistanceInTrace = 0.0;
    publishTrace();
}

void VehicleDriving::calcTraceLength()
{
    mTrace.calcLength();
    publishTrace();
}

bool VehicleDriving::move(ILaneObject* target, double dist, UnitOfMeasure unit)
{
    setTracingType(kOnLane);
    if (!target)
        return false;
    const double d = VehicleDrivingPlacement::toScene(dist, unit);
    if (ILane* lane = target->castToLane())
        return moveToLane(lane, d, UnitOfMeasure::Default);
    if (ILaneConnector* lc = target->castToLaneConnector())
        return moveToLaneConnector(lc, d, UnitOfMeasure::Default);
    return false;
}

bool VehicleDriving::moveToLane(ILane* laneInterface, double dist, UnitOfMeasure unit)
{
    using namespace VehicleDrivingPlacement;
    const double d = toScene(dist, unit);
    setTracingType(kOnLane);
    GLane* lane = GLane::iToGLane(laneInterface);
    if (!lane || !lane->mpGLink)
        return false;
    QPointF point;
    int k = 0;
    if (!lane->getPointAndIndexByDist(d, point, k))
        return false;
    mX = point.x();
    mLastX = point.x();
    mY = point.y();
    mLastY = point.y();
    mbTakeRoadAngle = true;
    mVehiDrivDistance = mVehiDrivDistance + d - mCurrDistanceInRoad;
    mCurrDistanceInRoad = d;
    double before = 0.0;
    for (int i = 0; i < k; ++i)
        before += lane->segmLength(i);
    mCurrDistanceInSegment = d - before;
    mlCandidateLane.clear();
    mLaneNumbersBeforeDeciPoint.clear();
    gVehicleSupervisor.remove(mpGVehicle);
    GLink* link = lane->mpGLink;
    const RoadAndSegmIndex old = roadAndSegm();
    const bool otherLink = !old.mpRoad || old.mpRoad->sectionId() != link->sectionId();
    mCurrLinkId = static_cast<int>(link->id());
    if (otherLink) {
        mbRefreshLimitedLane = true;
        mpRouting = nullptr;
    }
    mLaneNumber = lane->number();
    mRoadLength = lane->length();
    mbChangingTracingType = false;
    mTracingType = kOnLane;
    mFollowingType = kFollow;
    mDifferToTargetLaneNumber = 0;
    mVirtualLaneNumber = -1;
    {
        QWriteLocker lock(&mRoadLock);
        mRoadAndSegm.mpRoad = link;
        mRoadAndSegm.mpLink = link;
        mRoadAndSegm.mpLane = lane;
        mRoadAndSegm.mpLaneConnector = nullptr;
        mRoadAndSegm.mpVirtualLaneConnector = nullptr;
        mRoadAndSegm.miSegmIndex = k;
    }
    initTrace();
    gVehicleSupervisor.put(mpGVehicle, link, true);
    RoadAndSegmIndex position = roadAndSegm();
    calcAngle(position);
    const double t = lane->segmLength(k) > 0.0 ? mCurrDistanceInSegment / lane->segmLength(k) : 0.0;
    if (k + 1 < lane->mlCenterPoint3D.size()) {
        mV3z = lane->mlCenterPoint3D.at(k).z() + t * (lane->mlCenterPoint3D.at(k + 1).z() - lane->mlCenterPoint3D.at(k).z());
    } else if (link->mpLink && k + 1 < link->mpLink->mlVertex.size()) {
        const double z0 = link->mpLink->mlVertex.at(k)->z;
        mV3z = z0 + t * (link->mpLink->mlVertex.at(k + 1)->z - z0);
    }
    // The lane's list is rebuilt (and re-sorted) at the next index pass.
    gVehicleSupervisor.markLaneChanged(lane);
    mpSignalLamp = nullptr;
    mpBusStation = nullptr;
    mpReduceSpeedArea = nullptr;
    mpNextRoad = nullptr;
    nextRoad(position, false, false);
    return true;
}

bool VehicleDriving::moveToLaneConnector(ILaneConnector* lcInterface, double dist, UnitOfMeasure unit)
{
    using namespace VehicleDrivingPlacement;
    const double d = toScene(dist, unit);
    setTracingType(kOnLane);
    GLaneConnector* lc = GLaneConnector::iToGLaneConnector(lcInterface);
    if (!lc || !lc->mpGConnector)
        return false;
    QPointF point;
    int k = 0;
    if (!lc->getPointAndIndexByDist(d, point, k))
        return false;
    GConnector* connector = lc->mpGConnector;
    mX = point.x();
    mLastX = point.x();
    mY = point.y();
    mLastY = point.y();
    mbTakeRoadAngle = true;
    mVehiDrivDistance = mVehiDrivDistance + d - mCurrDistanceInRoad;
    mCurrDistanceInRoad = d;
    double before = 0.0;
    for (int i = 0; i < k; ++i)
        before += lc->segmLength(i);
    mCurrDistanceInSegment = d - before;
    mlCandidateLane.clear();
    mLaneNumbersBeforeDeciPoint.clear();
    const RoadAndSegmIndex old = roadAndSegm();
    const bool sameConnector = old.mpRoad && old.mpRoad->sectionId() == connector->sectionId();
    if (!sameConnector)
        gVehicleSupervisor.remove(mpGVehicle);
    mbChangingTracingType = false;
    mTracingType = kOnLane;
    mFollowingType = kFollow;
    mDifferToTargetLaneNumber = 0;
    mVirtualLaneNumber = -1;
    if (lc->mpFromGLane)
        mLaneNumber = lc->mpFromGLane->number();
    {
        QWriteLocker lock(&mRoadLock);
        if (!sameConnector) {
            mRoadAndSegm.mpRoad = connector;
            mRoadAndSegm.mpLink = nullptr;
            mRoadAndSegm.mpLane = nullptr;
        }
        mRoadAndSegm.mpLaneConnector = lc;
        mRoadAndSegm.mpVirtualLaneConnector = nullptr;
        mRoadAndSegm.miSegmIndex = k;
    }
    if (!sameConnector) {
        mCurrLinkId = static_cast<int>(connector->id());
        mRoadLength = connector->length();
        mpNextRoad = connector->mpToGLink;
        mbRefreshLimitedLane = true;
    }
    initTrace();
    if (!sameConnector)
        gVehicleSupervisor.put(mpGVehicle, connector, true);
    else
        gVehicleSupervisor.markLaneConnectorChanged(lc);
    RoadAndSegmIndex position = roadAndSegm();
    calcAngle(position);
    const double t = lc->segmLength(k) > 0.0 ? mCurrDistanceInSegment / lc->segmLength(k) : 0.0;
    if (k + 1 < lc->mlCenterPoint3D.size())
        mV3z = lc->mlCenterPoint3D.at(k).z() + t * (lc->mlCenterPoint3D.at(k + 1).z() - lc->mlCenterPoint3D.at(k).z());
    mpSignalLamp = nullptr;
    mpBusStation = nullptr;
    mpReduceSpeedArea = nullptr;
    nextRoad(position, false, false);
    return true;
}

void VehicleDriving::stopVehicle()
{
    using namespace EngineUnits;
    if (mpGVehicle->mbHeldAtRoadEnd) {
        mCurrSpeed = 0.0;
        return;
    }
    gVehicleSupervisor.remove(mpGVehicle, true);
    mpGVehicle->stopDriving();
    {
        QWriteLocker lock(&mRoadLock);
        mRoadAndSegm.mpRoad = nullptr;
        mRoadAndSegm.mpLink = nullptr;
        mRoadAndSegm.mpLane = nullptr;
        mRoadAndSegm.mpVirtualLaneConnector = nullptr;
        mRoadAndSegm.miSegmIndex = 0;
    }
    mpNextRoad = nullptr;
    mLaneNumber = 0;
    mCurrDistanceInRoad = 0.0;
    mStepDistance = 0.0;
    mCurrDistanceInSegment = 0.0;
    mDistToRoadEnd = m(1000.0);
    mIndexOfSegmInTrace = 0;
    mbRefreshLimitedLane = true;
    mbChangingTracingType = false;
    mTracingType = kOnLane;
    mVirtualLaneNumber = -1;
    mhRouteLaneConnector.clear();
    mhRouteLink.clear();
    mpSignalLamp = nullptr;
    if (mpVehicle && mpVehicle->mVehicleType.vehicleTypeName.contains(gSpecialWords.getWord(QStringLiteral("公交车")))
        && !mlEnteringBusStation.isEmpty()) {
        mlEnteringBusStation.last()->mlItem.append(mlParking);
        mlParking.clear();
    }
}
