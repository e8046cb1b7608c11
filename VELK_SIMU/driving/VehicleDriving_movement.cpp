// Movement by the distance of a sub-step: along the lane-change path, the
// lane's centre line or the lane connector's segments, across their ends into
// the next road as often as the distance requires. Keeps every position field
// consistent and re-registers the vehicle with the supervisor on each road
// change. Hooks are called with no lock of the driver held.
#include "VELK_SIMU/driving/VehicleDriving.h"

#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/VirtualLane.h"
#include "VELK_NET/items/road/VirtualLaneConnector.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/EnteringBusStation.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VelkInterfaces/model/IModelSimu.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"

#include <QtCore/QDebug>
#include <QtCore/QLineF>

#include <cmath>

namespace VehicleDrivingMovement {

constexpr double kTinySegment = 0.0001;

QPointF lerp(QPointF a, QPointF b, double t)
{
    return a + t * (b - a);
}

double zOf(const QList<QVector3D>& points, int i)
{
    return i >= 0 && i < points.size() ? points.at(i).z() : 0.0;
}

// Height between points j and j + 1 of a lane's 3D centre line, or of its
// link's vertices when the lane has none.
double laneHeight(GLane* lane, int j, double t)
{
    if (!lane)
        return 0.0;
    if (j + 1 < lane->mlCenterPoint3D.size())
        return zOf(lane->mlCenterPoint3D, j) + t * (zOf(lane->mlCenterPoint3D, j + 1) - zOf(lane->mlCenterPoint3D, j));
    const Link* record = lane->mpGLink ? lane->mpGLink->mpLink : nullptr;
    if (record && j >= 0 && j + 1 < record->mlVertex.size())
        return record->mlVertex.at(j)->z + t * (record->mlVertex.at(j + 1)->z - record->mlVertex.at(j)->z);
    return 0.0;
}

} // namespace VehicleDrivingMovement

void VehicleDriving::markLaneChanged(int number)
{
    const RoadAndSegmIndex position = roadAndSegm();
    gVehicleSupervisor.markLaneChanged(RunRoadTables::laneOf(linkEntry(position), number));
}

bool VehicleDriving::travel(double distance, int depth)
{
    if (depth > 100 || !mpGVehicle->laneObj()) {
        stopVehicle();
        return false;
    }
    if (mbRefreshLimitedLane) {
        mbRefreshLimitedLane = false;
        mlLimitedLane.clear();
    }
    if (distance < 0.0)
        distance = 0.0;
    if (mbChangingTracingType) {
        mbChangingTracingType = false;
        mIndexOfSegmInTrace = 0;
        mCurrDistanceInTrace = 0.0;
    }
    mLateralExtent = -1.0;
    if (!mTrace.mlPoint.isEmpty()) {
        bool handedBack = false;
        if (travelOnTrace(distance, handedBack) || !handedBack)
            return true;
    }
    const RoadAndSegmIndex position = roadAndSegm();
    if (position.mpRoad && position.mpRoad->gtype() == GLink::kType)
        return travelOnLink(distance, depth);
    return travelOnConnector(distance, depth);
}

bool VehicleDriving::travelOnTrace(double& distance, bool& handedBack)
{
    using namespace VehicleDrivingMovement;
    handedBack = false;
    const RoadAndSegmIndex position = roadAndSegm();
    const RunRoadTables& tables = gVehicleSupervisor.tables();
    const LinkEntry* link = linkEntry(position);
    const QList<QPointF>& points = mTrace.mlPoint;
    double d = distance + mCurrDistanceInTrace;
    for (int i = mIndexOfSegmInTrace; i + 1 < points.size(); ++i) {
        const double s = QLineF(points.at(i), points.at(i + 1)).length();
        if (d > s) {
            d -= s;
            continue;
        }
        mCurrDistanceInTrace = d;
        double t = d / s;
        if (std::isnan(t) || std::isinf(t))
            t = 1.0;
        const QPointF p = lerp(points.at(i), points.at(i + 1), t);
        mX = p.x();
        mY = p.y();
        mZ = link ? link->z : mZ.load();
        if (i + 1 < mTrace.mlPoint2.size())
            mV3z = mTrace.mlPoint2.at(i).z() + t * (mTrace.mlPoint2.at(i + 1).z() - mTrace.mlPoint2.at(i).z());
        else
            mV3z = laneHeight(position.mpLane, position.miSegmIndex, t);
        mIndexOfSegmInTrace = i;
        // The foot point on the vehicle's lane keeps the road distances current.
        if (position.mpLane) {
            const QList<QPointF>& centre = position.mpLane->mlCenterPoint;
            QPointF foot;
            int k = -1;
            gGeometryTools.getNearestProofFromPointToPoints(p, &centre, foot, k, position.miSegmIndex);
            if (k >= 0 && k + 1 < centre.size() && k >= position.miSegmIndex) {
                mCurrDistanceInSegment = QLineF(centre.at(k), foot).length();
                setSegmIndex(k, true);
                mTrace.mEndPoint = foot;
                mCurrDistanceInRoad = position.mpLane->distToStartPointWithSegmIndex(foot, k, true);
                const QPointF a = centre.at(k);
                const QPointF b = centre.at(k + 1);
                double offset = 0.0;
                if (std::fabs(b.x() - a.x()) < 1e-12) {
                    offset = std::fabs(p.x() - a.x());
                } else {
                    QPointF pp = p;
                    QPointF aa = a;
                    QPointF bb = b;
                    offset = gGeometryTools.distToTwoPoint(pp, aa, bb);
                }
                mLateralOffset = mAngleToRoad <= 0.0 ? -offset : offset;
            }
        }
        // Lateral reach of the body across the lane.
        const double w = std::fabs(M_PI * mAngleToRoad / 180.0);
        const double reach = std::sin(w) * mpVehicle->mrLength / 2.0 + std::fabs(mLateralOffset)
                             + std::cos(w) * mpVehicle->mrWidth / 2.0;
        if (!mbLaneSwitched)
            mLateralExtent = reach;
        else
            mLateralExtentSwitched = reach;
        if (mTrace.miTraceType == Trace::kLaneChange) {
            const int tracing = mTracingType;
            if (!mbLaneSwitched && (tracing == kToLeft || tracing == kToRight)) {
                const double width = position.mpLane ? position.mpLane->width() : 0.0;
                if (mLateralExtent > width / 2.0) {
                    mbLaneSwitched = true;
                    markLaneChanged(mLaneNumber);
                    mLaneNumber = mLaneNumber + (tracing == kToLeft ? 1 : -1);
                    markLaneChanged(mLaneNumber);
                    mpGVehicle->mnIndexInLane = -1;
                    setGLane();
                    GLane* lane = RunRoadTables::laneOf(link, mLaneNumber);
                    if (lane && lane->virtualLaneCount() > 0)
                        mVirtualLaneNumber = -1;
                    mLateralExtentSwitched = mLateralExtent;
                }
            } else if (!mbLaneSwitched && (tracing == kToLeftVirtual || tracing == kToRightVirtual)) {
                if (i >= points.size() / 4) {
                    mbLaneSwitched = true;
                    mVirtualLaneNumber = mVirtualLaneNumber + (tracing == kToLeftVirtual ? 1 : -1);
                    mpGVehicle->mnIndexInVirtual = -1;
                    if (mVirtualLaneNumber < 0) {
                        qDebug() << "what to this";
                        mpGVehicle->mnIndexInVirtual = -1;
                    }
                }
            } else if (mbLaneSwitched) {
                mpGVehicle->mnIndexInLane = -1;
                mpGVehicle->mnIndexInVirtual = -1;
                markLaneChanged(mLaneNumber);
                if (tracing == kToLeft)
                    markLaneChanged(mLaneNumber - 1);
                else if (tracing == kToRight)
                    markLaneChanged(mLaneNumber + 1);
            }
        }
        CustomerSimulator* hooks = pluginHooks();
        if (hooks && isHookDue(mStepsPerCall.mnTravelOnChangingTrace))
            hooks->travelOnChangingTrace(mpGVehicle);
        Q_UNUSED(tables);
        return true;
    }

    // Past the end of the path by d.
    mCurrDistanceInTrace = d;
    const int tracing = mTracingType;
    if (tracing == kToLeft || tracing == kToRight) {
        mpGVehicle->mnIndexInLane = -1;
        markLaneChanged(mLaneNumber);
        markLaneChanged(tracing == kToLeft ? mLaneNumber - 1 : mLaneNumber + 1);
        if (mTrace.miTraceType < 1)
            markLaneChanged(tracing == kToLeft ? mLaneNumber + 1 : mLaneNumber - 1);
    } else if (tracing == kToLeftVirtual || tracing == kToRightVirtual) {
        mpGVehicle->mnIndexInVirtual = -1;
    }
    CustomerSimulator* hooks = pluginHooks();
    if (hooks && isHookDue(mStepsPerCall.mnLeaveOffChangingTrace)) {
        double unused = distance;
        hooks->leaveOffChangingTrace(mpGVehicle, d, unused);
    }
    IModelSimu* models = modelHooks();
    if (mTrace.miTraceType == 3 || (mTrace.miTraceType == 4 && models)) {
        double unused = distance;
        if (models && !models->leaveOffChangingTrace(mpGVehicle, d, unused))
            return true;   // the vehicle waits at the path's end; the model decides
    }
    handBackToLane(d);
    distance = d;
    handedBack = true;
    return false;
}

void VehicleDriving::handBackToLane(double rest)
{
    Q_UNUSED(rest);
    const RoadAndSegmIndex position = roadAndSegm();
    GLane* lane = RunRoadTables::laneOf(linkEntry(position), mLaneNumber);
    const QPointF q = mTrace.mlPoint.isEmpty() ? QPointF(mX, mY) : mTrace.mlPoint.last();
    const int endSegment = mTrace.miEndSegmIndex;
    mX = q.x();
    mY = q.y();
    if (lane && endSegment >= 0 && endSegment < lane->mlCenterPoint.size())
        mCurrDistanceInSegment = QLineF(q, lane->mlCenterPoint.at(endSegment)).length();
    setSegmIndex(endSegment, true);
    mbLaneSwitched = false;
    initTrace();
    const int finished = mTracingType;
    mTracingType = kOnLane;
    const int differ = mDifferToTargetLaneNumber;
    mDifferToTargetLaneNumber = differ > 0 ? differ - 1 : differ < 0 ? differ + 1 : 0;
    if (lane)
        mCurrDistanceInRoad = lane->distToStartPointWithSegmIndex(q, endSegment, false);
    setGLane();
    if (!mlEnteringBusStation.isEmpty())
        mlEnteringBusStation.last()->miState = EnteringBusStation::kOnTheWay;
    mpNextRoad = nullptr;
    RoadAndSegmIndex current = roadAndSegm();
    nextRoad(current, false, false);
    if (!lane || lane->virtualLaneCount() <= 0)
        mVirtualLaneNumber = -1;
    else if (finished == kToLeft || finished == kToRight)
        mVirtualLaneNumber = selectVirtualLaneNumber(lane);
    mpGVehicle->mnIndexInLane = -1;
    markLaneChanged(mLaneNumber);
}

bool VehicleDriving::travelOnLink(double distance, int depth)
{
    using namespace VehicleDrivingMovement;
    if (mTracingType != kOnLane)
        return true;   // a change is set but has no path yet
    RoadAndSegmIndex position = roadAndSegm();
    const LinkEntry* link = linkEntry(position);
    GLane* lane = RunRoadTables::laneOf(link, mLaneNumber);
    if (!lane) {
        stopVehicle();
        return false;
    }
    const QList<QPointF>* path = &lane->mlCenterPoint;
    const QList<SegmData>* virtualSegments = nullptr;
    if (mVirtualLaneNumber >= 0) {
        if (VirtualLane* virtualLane = lane->virtualLane(mVirtualLaneNumber)) {
            path = &virtualLane->mlPoint;
            virtualSegments = &virtualLane->mlSegmData;
        }
    }
    double d = distance + mCurrDistanceInSegment;
    const RunRoadTables& tables = gVehicleSupervisor.tables();
    // On the centre line the run's copy of its segments serves (the same
    // values, read from one block).
    const bool fromTable = !virtualSegments && tables.geometryCurrent();
    if (fromTable) {
        const QVector<LaneSegment>& segments = link->lanes.at(mLaneNumber)->segments;
        for (int j = std::max(0, position.miSegmIndex); j < segments.size(); ++j) {
            const LaneSegment& segment = segments.at(j);
            const double s = segment.length;
            if (d < s) {
                mCurrDistanceInRoad = mCurrDistanceInRoad + distance;
                mCurrDistanceInSegment = d;
                const double t = d / s;
                const QPointF p = lerp(segment.from, segment.to, t);
                mX = p.x();
                mY = p.y();
                mZ = link->z;
                mV3z = segment.z0 + t * (segment.z1 - segment.z0);
                if (j != position.miSegmIndex)
                    setSegmIndex(j, true);
                return true;
            }
            d -= s;
        }
    }
    const int segments = fromTable ? 0 : path->size() - 1;
    for (int j = std::max(0, position.miSegmIndex); j < segments; ++j) {
        const double s = virtualSegments ? (j < virtualSegments->size() ? virtualSegments->at(j).length : 0.0)
                                         : lane->segmLength(j);
        if (d < s) {
            mCurrDistanceInRoad = mCurrDistanceInRoad + distance;
            mCurrDistanceInSegment = d;
            const double t = d / s;
            const QPointF p = lerp(path->at(j), path->at(j + 1), t);
            mX = p.x();
            mY = p.y();
            mZ = link->z;
            mV3z = laneHeight(lane, j, t);
            if (j != position.miSegmIndex)
                setSegmIndex(j, true);
            return true;
        }
        d -= s;
    }

    // The end of the lane.
    mpGVehicle->mbHeldAtRoadEnd = false;
    if (IModelSimu* models = modelHooks()) {
        bool keepOn = true;
        if (models->beforeLeaveCurrRoad(mpGVehicle, keepOn) && !keepOn)
            return true;
    }
    const LaneEntry* laneEntryHere = link->lanes.at(mLaneNumber);
    if (const _LaneLimitChange* restriction =
            tables.laneLimitChange(laneEntryHere, lane->length() * EngineUnits::scale() - 0.5)) {
        if (restriction->direction != 0) {
            if (mpRouting && mpNextRoad && !mpGVehicle->getGBusLine()) {
                bool onRouting = false;
                for (GLaneConnector* lc : laneEntryHere->diverging)
                    onRouting |= isLaneConnectorOnRouting(lc);
                if (!onRouting) {
                    mpGVehicle->mbHeldAtRoadEnd = true;
                    return false;
                }
            } else if (!mpRouting && !mpNextRoad && !link->toConnectors.isEmpty()) {
                mpGVehicle->mbHeldAtRoadEnd = true;
                return false;
            }
        }
    }
    if (!mpRouting)
        mpNextRoad = nullptr;
    position = roadAndSegm();
    nextRoad(position, true, true);
    GConnector* connector = castRoadToGConnector(mpNextRoad);
    CustomerSimulator* hooks = pluginHooks();
    if (!connector || connector->mlGLaneConnector.isEmpty()) {
        if (hooks)
            hooks->leaveForNextLaneObj(mpGVehicle, lane, nullptr);
        stopVehicle();
        return false;
    }

    // Into the connector: the lane connector is chosen without the road lock
    // (the choice asks models and the plug-in), then written under it.
    gVehicleSupervisor.remove(mpGVehicle);
    position = roadAndSegm();
    nextLaneConnector(position, true);
    GLaneConnector* lc = roadAndSegm().mpLaneConnector;
    if (lc && lc->mpGConnector != connector)
        lc = nullptr;
    if (!lc) {
        QList<GLaneConnector*> fromLane;
        for (GLaneConnector* candidate : connector->mlGLaneConnector) {
            if (candidate->mpFromGLane == lane)
                fromLane.append(candidate);
        }
        // Guard: a connector without a lane connector from this lane is no modulo by zero.
        if (!fromLane.isEmpty())
            lc = fromLane.at(static_cast<int>(getRandomNumber() % fromLane.size()));
    }
    if (!lc) {
        stopVehicle();
        return false;
    }
    const QList<GLaneConnector*> allowed = mmRoutePath.value(lane);
    if (!allowed.isEmpty() && !allowed.contains(lc)) {
        lc = allowed.first();
        mmRoutePath.clear();
    }
    auto offer = [&](ILaneConnector* proposal) {
        GLaneConnector* item = proposal ? GLaneConnector::iToGLaneConnector(proposal) : nullptr;
        if (!item || item->mpFromGLane != lane || item == lc)
            return;
        lc = item;
        if (lc->mpGConnector != connector) {
            connector = lc->mpGConnector;
            mpNextRoad = connector;
        }
        if (mpRouting && !mpRouting->contain(connector)) {
            setRouting(nullptr);
            RoadAndSegmIndex current = roadAndSegm();
            nextRoad(current, false, false);
        }
    };
    if (IModelSimu* models = modelHooks())
        offer(models->candidateLaneConnector(mpGVehicle, lc));
    if (hooks)
        offer(hooks->candidateLaneConnector(mpGVehicle, lc));
    mhRouteLaneConnector.insert(lc->id());
    if (hooks)
        hooks->leaveForNextLaneObj(mpGVehicle, lane, lc);
    enterLaneConnector(lc, d);

    // Placed on the lane connector; beyond it the rest goes on into the next link.
    LaneConnectorEntry* lcEntry = tables.laneConnector(lc);
    const double lcLength = lcEntry ? lcEntry->length : lc->length();
    gVehicleSupervisor.put(mpGVehicle, connector, true);
    if (d > lcLength)
        return travel(d - lcLength, depth + 1);
    return true;
}

void VehicleDriving::enterLaneConnector(GLaneConnector* lc, double d)
{
    using namespace VehicleDrivingMovement;
    GConnector* connector = lc->mpGConnector;
    {
        QWriteLocker lock(&mRoadLock);
        mRoadAndSegm.mpRoad = connector;
        mRoadAndSegm.mpLink = nullptr;
        mRoadAndSegm.mpLane = nullptr;
        mRoadAndSegm.mpLaneConnector = lc;
        mRoadAndSegm.mpVirtualLaneConnector = nullptr;
        mRoadAndSegm.miSegmIndex = 0;
    }
    mCurrLinkId = static_cast<int>(connector->id());
    mRoadLength = connector->length();
    mCurrDistanceInRoad = d;
    mStepDistance = d;
    mCurrDistanceInSegment = 0.0;
    mbRefreshLimitedLane = true;
    mbChangingTracingType = false;
    mTracingType = kOnLane;
    mDifferToTargetLaneNumber = 0;
    mpNextRoad = connector->mpToGLink;

    // A virtual lane connector for a vehicle on a virtual lane.
    const QList<VirtualLaneConnector*>& virtualLcs = lc->mlVirtualLaneConnector;
    VirtualLaneConnector* virtualLc = nullptr;
    if (!virtualLcs.isEmpty()) {
        const int index = selectVirtualLaneConnectorNumber(lc, mVirtualLaneNumber);
        if (index >= 0 && index < virtualLcs.size())
            virtualLc = virtualLcs.at(index);
    }

    // Walk the segments by d.
    int segment = 0;
    double inSegment = 0.0;
    QPointF point;
    bool found = false;
    double rest = d;
    if (virtualLc) {
        const QList<SegmData>& segments = virtualLc->mlSegmData;
        for (int j = 0; j < segments.size() && !found; ++j) {
            const SegmData& s = segments.at(j);
            if (s.length <= kTinySegment)
                continue;
            if (rest <= s.length) {
                point = lerp(s.startPoint, s.endPoint, rest / s.length);
                segment = j;
                inSegment = rest;
                found = true;
            } else {
                rest -= s.length;
            }
        }
    } else {
        for (int j = 0; j < lc->mlSegmData.size() && !found; ++j) {
            const SegmData& s = lc->mlSegmData.at(j);
            if (s.length <= kTinySegment)
                continue;
            if (rest <= s.length) {
                point = lerp(s.startPoint, s.endPoint, rest / s.length);
                segment = j;
                inSegment = rest;
                found = true;
            } else {
                rest -= s.length;
            }
        }
    }
    if (!found) {
        // Past the end: the rest is driven into the next link at once.
        const QList<QPointF>& line = virtualLc ? virtualLc->mlPoint : lc->mlCenterPoint;
        point = line.isEmpty() ? QPointF(mX, mY) : line.last();
        segment = virtualLc ? virtualLc->mlSegmData.size() : lc->mlSegmData.size();
        inSegment = 0.0;
        mCurrDistanceInRoad = 0.0;
        mStepDistance = 0.0;
    }
    mX = point.x();
    mY = point.y();
    mCurrDistanceInSegment = inSegment;
    QWriteLocker lock(&mRoadLock);
    mRoadAndSegm.mpVirtualLaneConnector = virtualLc;
    mRoadAndSegm.miSegmIndex = segment;
}

bool VehicleDriving::travelOnConnector(double distance, int depth)
{
    using namespace VehicleDrivingMovement;
    RoadAndSegmIndex position = roadAndSegm();
    GLaneConnector* lc = position.mpLaneConnector;
    if (!lc) {
        stopVehicle();
        return false;
    }
    VirtualLaneConnector* virtualLc = position.mpVirtualLaneConnector;
    if (!virtualLc && mVirtualLaneNumber >= 0)
        virtualLc = calcVirtualLaneConnector(position);
    const QList<SegmData>& segments = virtualLc ? virtualLc->mlSegmData : lc->mlSegmData;
    const ConnectorEntry* connector = gVehicleSupervisor.tables().connector(lc->mpGConnector);
    double d = distance + mCurrDistanceInSegment;
    for (int j = std::max(0, position.miSegmIndex); j < segments.size(); ++j) {
        const SegmData& s = segments.at(j);
        if (s.length <= kTinySegment)
            continue;
        if (d <= s.length) {
            mCurrDistanceInRoad = mCurrDistanceInRoad + distance;
            if (j != position.miSegmIndex)
                setSegmIndex(j, true);
            mCurrDistanceInSegment = d;
            double t = d / s.length;
            if (std::isnan(t))
                t = 1.0;
            const QPointF p = lerp(s.startPoint, s.endPoint, t);
            mX = p.x();
            mY = p.y();
            mZ = connector ? connector->z : mZ.load();
            if (!virtualLc && j + 1 < lc->mlCenterPoint3D.size())
                mV3z = zOf(lc->mlCenterPoint3D, j) + t * (zOf(lc->mlCenterPoint3D, j + 1) - zOf(lc->mlCenterPoint3D, j));
            return true;
        }
        d -= s.length;
    }

    // The end of the lane connector: on into its to-link.
    gVehicleSupervisor.remove(mpGVehicle);
    GConnector* connectorItem = lc->mpGConnector;
    GLink* next = connectorItem ? connectorItem->mpToGLink : nullptr;
    GLane* toLane = lc->mpToGLane;
    const LinkEntry* nextEntry = gVehicleSupervisor.tables().link(next);
    if (!next || !toLane || !nextEntry) {
        stopVehicle();
        return false;
    }
    const int targetVirtual = virtualLc ? virtualLc->mToNumber : -1;
    mLaneNumber = toLane->number();
    mlCandidateLane.clear();
    mLaneNumbersBeforeDeciPoint.clear();
    mCurrDistanceInSegment = 0.0;
    mIndexOfSegmInTrace = 0;
    mbRefreshLimitedLane = true;
    mbChangingTracingType = false;
    mTracingType = kOnLane;
    setFollowingType(kFollow, 0, nullptr);
    mDifferToTargetLaneNumber = 0;
    d = std::max(d, 0.001);
    mCurrDistanceInRoad = d;
    mStepDistance = d;
    mCurrLinkId = static_cast<int>(next->id());
    mRoadLength = next->length();
    {
        QWriteLocker lock(&mRoadLock);
        mRoadAndSegm.mpRoad = next;
        mRoadAndSegm.mpLink = next;
        mRoadAndSegm.mpLane = nullptr;
        mRoadAndSegm.mpLaneConnector = nullptr;
        mRoadAndSegm.mpVirtualLaneConnector = nullptr;
        mRoadAndSegm.miSegmIndex = 0;
    }
    mpNextRoad = nullptr;
    mhRouteLink.insert(next->id());

    GLane* lane = RunRoadTables::laneOf(nextEntry, mLaneNumber);
    if (IModelSimu* models = modelHooks())
        models->leaveForNextLaneObj(mpGVehicle, lc, lane);
    if (CustomerSimulator* hooks = pluginHooks())
        hooks->leaveForNextLaneObj(mpGVehicle, lc, lane);
    setGLane();

    // Place at distance d along the lane (or its virtual lane).
    const QList<QPointF>* path = lane ? &lane->mlCenterPoint : nullptr;
    VirtualLane* virtualLane = nullptr;
    if (lane && targetVirtual != -1 && (virtualLane = lane->virtualLane(targetVirtual))) {
        mVirtualLaneNumber = targetVirtual;
        path = &virtualLane->mlPoint;
    } else {
        mVirtualLaneNumber = -1;
    }
    bool found = false;
    double rest = d;
    int segment = 0;
    QPointF point = path && !path->isEmpty() ? path->first() : QPointF(mX, mY);
    if (path) {
        for (int j = 0; j + 1 < path->size(); ++j) {
            const double s = virtualLane ? (j < virtualLane->mlSegmData.size() ? virtualLane->mlSegmData.at(j).length : 0.0)
                                         : lane->segmLength(j);
            if (rest < s) {
                point = lerp(path->at(j), path->at(j + 1), rest / s);
                segment = j;
                found = true;
                break;
            }
            rest -= s;
        }
    }
    if (found) {
        mCurrDistanceInSegment = rest;
    } else {
        // A lane shorter than the distance left: to its end, and on at once.
        point = path && !path->isEmpty() ? path->last() : point;
        segment = path ? std::max(0, path->size() - 1) : 0;
        mCurrDistanceInSegment = 0.0;
        mCurrDistanceInRoad = lane ? lane->length() : d;
    }
    mX = point.x();
    mY = point.y();
    mZ = nextEntry->z;
    setSegmIndex(segment, true);
    gVehicleSupervisor.put(mpGVehicle, next, true);
    if (!found)
        return travel(rest, depth + 1);
    return true;
}
