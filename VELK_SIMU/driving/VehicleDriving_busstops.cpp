// Bus stops and standstill episodes: the station ahead on the link, the stop
// at the station's end, the dwell while passengers alight and board, the
// departure, the path into and out of a bay, and the standstill records every
// vehicle keeps.
#include "VELK_SIMU/driving/VehicleDriving.h"

#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_DB/records/transit/Passenger.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_SIMU/driving/BusStopRules.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/output/BusLineSimulator.h"
#include "VELK_SIMU/vehicle/EnteringBusStation.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Parking.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VelkInterfaces/model/IModelSimu.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"

#include <QtCore/QLineF>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

#include <algorithm>
#include <cmath>

namespace VehicleDrivingBusStops {

// Two buses on different workers can reach one bay station in the same step:
// its bay centre line is built under this lock, once.
QMutex gBusBayBuildLock;

// The bay's centre line, built on first need.
QList<QPointF> busStopsBayLine(GBusStation* station)
{
    QMutexLocker lock(&gBusBayBuildLock);
    if (station->mlCenterPoint.isEmpty())
        station->buildCenterPoint();
    return station->mlCenterPoint;
}

bool busStopsIsBay(GBusStation* station)
{
    return station && station->stationType() == GBusStation::kBay;
}

int busStopsCeil(double seconds)
{
    return static_cast<int>(std::ceil(seconds));
}

} // namespace VehicleDrivingBusStops

void VehicleDriving::calcBusStation(RoadAndSegmIndex& index)
{
    using namespace EngineUnits;
    GBusLine* line = mpGVehicle->getGBusLine();
    // Most vehicles are no buses: the road's cast is left out for them.
    GLink* link = line ? castRoadToGLink(index.mpRoad) : nullptr;
    if (!line || !link) {
        mpBusStation = nullptr;
        return;
    }
    const double front = mCurrDistanceInRoad + mpVehicle->mrLength / 2.0;
    GBusStation* best = nullptr;
    double bestDist = m(1000.0);
    for (GBusStation* station : line->busStationOnLink(link)) {
        // From the front to the station's end; the first found is taken whatever its distance.
        const double e = station->distance(UnitOfMeasure::Default) + station->length(UnitOfMeasure::Default) - front;
        if (e > 0.0001 && (!best || e < bestDist)) {
            best = station;
            bestDist = e;
        }
    }
    GBusStation* old = mpBusStation;
    mpBusStation = best;
    mDistToBusStation = best ? best->distance(UnitOfMeasure::Default) - front : m(10000.0);
    if (old && !best)
        nextRoad(index, false, false);
}

void VehicleDriving::calcSpeedWithBusStation(RoadAndSegmIndex& index)
{
    using namespace EngineUnits;
    auto normal = [&]() { mCurrSpeed = mCurrSpeed + calcAcce(index) * mTimeInterval; };
    GBusStation* station = mpBusStation;
    // Only a station on this lane whose end is still ahead governs the speed.
    if (!station || station->laneNumber() - 1 != mLaneNumber
        || mDistToBusStation + station->length(UnitOfMeasure::Default) < 0.0) {
        normal();
        return;
    }
    const double b = mDistToBusStation + station->length(UnitOfMeasure::Default);
    // A lamp before the station's end governs, except on the bay path.
    if (mTracingType != kBusBay && mpSignalLamp.load() && b > mDistToSignalLamp) {
        normal();
        return;
    }
    // The station was served already: the newest leg names the next one.
    if (mpGVehicle->getGBusLine() && !mlEnteringBusStation.isEmpty()
        && mlEnteringBusStation.last()->mpBusStation != station) {
        normal();
        return;
    }
    if (mDistToBusStation > m(30.0)) {
        normal();
        return;
    }
    // The stop rule: a stop at the station's end, behind a leader standing there.
    double a = calcAcceByIDM(b, 0.0, m(2.0), mSafeTimeInterval, 1.0);
    const NeighborVehicle n = neighborVehicle(true);
    if (n.mpVehicleFront && n.mrDistFront < b) {
        if (n.mrDistFront < m(2.0))
            a = -2.0 * mpVehicle->mrDesireDece;
        else
            a = std::min(a, calcAcceByIDM(n.mrDistFront, n.mrSpeedFront, m(2.0), mSafeTimeInterval, 1.0));
    }
    mAcce = a;
    mCurrSpeed = mCurrSpeed + a * mTimeInterval;
}

bool VehicleDriving::judgeIfParking()
{
    using namespace EngineUnits;
    int n = 0;
    SpeedAndPosition q;
    {
        QMutexLocker lock(&mRecentLock);
        n = mRecentCount;
        if (n > 0)
            q = mRecentSpeedAndPos[(mRecentNext - 1 + 10) % 10];
    }
    const int m = mlParking.size();
    if (n == 0 || (n == 1 && m == 0))
        return false;
    if (m == 0)
        return judgeIfParkingNewly();
    Parking* p = mlParking.last();
    if (q.mrSimuTime <= p->mrLastTime)
        return false;
    // Average speed since the episode began.
    const double avg = QLineF(QPointF(p->mrStartX, p->mrStartY), QPointF(q.mrX, q.mrY)).length()
                       / ((q.mrSimuTime - p->mrStartTime) / 1000.0);
    if (avg <= kmh(1.0)) {
        p->mrLastTime = q.mrSimuTime;
        p->mrLastX = q.mrX;
        p->mrLastY = q.mrY;
        return true;
    }
    return judgeIfParkingNewly();
}

bool VehicleDriving::judgeIfParkingNewly()
{
    using namespace EngineUnits;
    // The newest five samples, read from the ring without allocating: this
    // runs every step for every slow vehicle.
    BusStopRules::Sample samples[5];
    int count = 0;
    {
        QMutexLocker lock(&mRecentLock);
        count = std::min(5, mRecentCount);
        for (int k = 0; k < count; ++k) {
            const SpeedAndPosition& record = mRecentSpeedAndPos[(mRecentNext - 1 - k + 10) % 10];
            samples[k].time = record.mrSimuTime;
            samples[k].position = QPointF(record.mrX, record.mrY);
        }
    }
    QPointF start;
    double startTime = 0.0;
    if (!BusStopRules::newStandstill(samples, count, kmh(1.0), kmh(0.1), start, startTime))
        return false;
    auto* episode = new Parking;
    episode->mrStartX = start.x();
    episode->mrStartY = start.y();
    episode->mrStartTime = startTime;
    episode->mrLastX = samples[0].position.x();
    episode->mrLastY = samples[0].position.y();
    episode->mrLastTime = samples[0].time;
    mlParking.append(episode);
    if (CustomerSimulator* hooks = pluginHooks())
        hooks->beforeParking(mpGVehicle);
    return true;
}

void VehicleDriving::stopAtBusStation(RoadAndSegmIndex& index)
{
    using namespace VehicleDrivingBusStops;
    GBusStation* station = mpBusStation;
    GBusLine* busLine = mpGVehicle->getGBusLine();
    if (!station || !busLine || station->laneNumber() - 1 != mLaneNumber || mlEnteringBusStation.isEmpty())
        return;
    if (!BusStopRules::atStoppingPosition(station->distance(UnitOfMeasure::Default),
                                          station->length(UnitOfMeasure::Default), mCurrDistanceInRoad,
                                          mpVehicle->mrLength))
        return;
    const double now = gSimuConfig.simuTimeIntervalWithAcceMutiples();
    EnteringBusStation* r = mlEnteringBusStation.last();
    BusStationLine* line = busLine->busStationLine(station);
    CustomerSimulator* hooks = pluginHooks();
    IModelSimu* models = modelHooks();
    if (r->miState != EnteringBusStation::kStopped) {
        if (r->mpBusStation != station)
            return;
        r->miState = EnteringBusStation::kStopped;
        r->mrArrivalTime = now;
        if (hooks)
            hooks->busOnArriving(mpGVehicle, line);
    }

    // A station outside the line's records has no times: the bus leaves at once.
    const QList<Passenger*> waiting = busLine->passengerOnStation(station);
    const BusStopRules::Dwell dwell =
        line ? BusStopRules::dwellAt(mpGVehicle->mlPassenger.size(), line->getOutPercent(), line->getOutTimePerPerson(),
                                     waiting.size(), line->getOnTimePerPerson(), line->busParkingTime())
             : BusStopRules::Dwell();
    const int outTime = busStopsCeil(dwell.alightingTime);
    const int onTime = busStopsCeil(dwell.boardingTime);
    if (hooks)
        hooks->busArriving(mpGVehicle, line, dwell.alighting, outTime, dwell.boarding, onTime);
    if (models)
        models->busArriving(mpGVehicle, line, dwell.alighting, outTime, dwell.boarding, onTime);
    if (now - r->mrArrivalTime < 1000.0 * dwell.dwell)
        return;

    // Departure.
    r->mrParkingTime = dwell.dwell;
    r->mrDepartureTime = now;
    r->miGetOnCount = dwell.boarding;
    r->miGetOutCount = dwell.alighting;
    const QList<Passenger*> aboard = mpGVehicle->mlPassenger;
    for (int i = 0; i < dwell.alighting && i < aboard.size(); ++i)
        mpGVehicle->mlPassenger.removeAll(aboard.at(i));
    double waited = 0.0;
    for (const Passenger* passenger : waiting)
        waited += now - passenger->time;
    r->mrSumWaitTime = waited;
    if (!waiting.isEmpty())
        r->mrAvgWaitTime = waited / waiting.size();
    // The waiting passengers board through the bus-line simulator, which keeps
    // the line's boarded bookkeeping.
    if (gpBusLineSimulator && line) {
        QList<Passenger*> boarding = waiting;
        gpBusLineSimulator->getOn(busLine, line, boarding, mpGVehicle);
    }
    if (!mlParking.isEmpty()) {
        delete mlParking.takeLast();
        r->mlItem.append(mlParking);
        mlParking.clear();
    }
    clearRecentSpeedAndPos();
    if (models)
        models->busOnLeaving(mpGVehicle, line);
    if (hooks)
        hooks->busOnLeaving(mpGVehicle, line, dwell.alighting, outTime, dwell.boarding, onTime,
                            mpGVehicle->mlPassenger.size());
    auto* next = new EnteringBusStation;
    next->miState = busStopsIsBay(station) ? EnteringBusStation::kLeavingBay : EnteringBusStation::kOnTheWay;
    next->mrLegStartTime = now;
    next->mpBusStation = busLine->nextStation(station);
    next->miPassCount = mpGVehicle->mlPassenger.size();
    mlEnteringBusStation.append(next);
    nextRoad(index, false, false);
}

bool VehicleDriving::calcBusBay(RoadAndSegmIndex&)
{
    using namespace EngineUnits;
    using namespace VehicleDrivingBusStops;
    GBusStation* station = mpBusStation;
    if (!busStopsIsBay(station) || station->laneNumber() - 1 != mLaneNumber)
        return false;
    if (mDistToBusStation < m(10.0) && mTrace.mlPoint.isEmpty()) {
        inOutBayBusStation(station);
        if (!mTrace.mlPoint.isEmpty() && mTrace.mrLength < m(100.0))
            return true;
    }
    if (mTrace.miTraceType == Trace::kBusBay && !mTrace.mlPoint.isEmpty()) {
        const double start = station->distance(UnitOfMeasure::Default);
        const double end = start + station->length(UnitOfMeasure::Default);
        const double front = mCurrDistanceInRoad + mpVehicle->mrLength / 2.0;
        const double rear = mCurrDistanceInRoad - mpVehicle->mrLength / 2.0;
        if (front > start && front < end && rear > start)
            mbInBusBay = true;
    }
    return false;
}

void VehicleDriving::inOutBayBusStation(GBusStation* station)
{
    using namespace EngineUnits;
    using namespace VehicleDrivingBusStops;
    if (!busStopsIsBay(station) || !station->mpGLane)
        return;
    const double L = mpVehicle->mrLength;
    const double d = mCurrDistanceInRoad;
    const double Ds = station->distance(UnitOfMeasure::Default);
    const double Ls = station->length(UnitOfMeasure::Default);
    // Too close to the station's end, or a bay too short for the bus.
    if (Ds + Ls - (d + L / 2.0) < 0.7 * L || Ls < 0.9 * L)
        return;
    const QList<QPointF> Q = busStopsBayLine(station);
    const QList<QPointF>* centre = station->mpGLane->centerPoints();
    if (Q.size() < 2 || !centre || centre->size() < 2)
        return;
    const QList<QPointF>& C = *centre;
    const GeometryTools& geo = gGeometryTools;

    QPointF A;
    int iA = -1;
    if (!geo.getPointAndIndexByPointAndDist(C.first(), d, C, A, iA) || iA < 0)
        return;
    QPointF B;
    int iB = -1;
    if (Ds - (d + L / 2.0) < m(10.0)) {
        geo.getPointAndIndexByPointAndDist(Q.first(), 0.75 * L, Q, B, iB);
    } else {
        QPointF onLane;
        int k = -1;
        if (geo.getPointAndIndexByPointAndDist(C.first(), 0.65 * L + d, C, onLane, k))
            geo.getNearestProofFromPointToPoints(onLane, &Q, B, iB, 0);
    }
    if (iB < 0 || iB + 1 >= Q.size())
        return;
    QList<QPointF> path;
    QPointF E1 = B;
    QPointF E2 = Q.at(iB + 1);
    if (qFuzzyIsNull(B.x()) && qFuzzyIsNull(B.y()))
        E1 = E2 = Q.last();
    geo.curvature(C.at(iA), A, E1, E2, 0.293 * QLineF(A, B).length(), path, m(0.2));

    QPointF X;
    int iX = -1;
    if (!geo.getPointAndIndexByPointAndDist(Q.first(), std::max(0.8 * L, Ls - m(4.0)), Q, X, iX) || iX < 0)
        return;
    for (int i = iB + 1; i <= iX && i < Q.size(); ++i)
        path.append(Q.at(i));
    QPointF D;
    int iD = -1;
    if (!geo.getPointAndIndexByPointAndDist(C.first(), Ds + Ls + m(10.0), C, D, iD) || iD < 0 || iD + 1 >= C.size())
        return;
    geo.curvature(Q.at(iX), X, D, C.at(iD + 1), 0.293 * QLineF(X, D).length(), path, m(0.2));
    if (path.isEmpty())
        return;

    mIndexOfSegmInTrace = 0;
    mTrace.init();
    mTrace.miTraceType = Trace::kBusBay;
    mTrace.mlPoint = path;
    mTrace.miEndSegmIndex = iD;
    mTrace.calcLength();
    mbChangingTracingType = true;
    mTracingType = kBusBay;
    const bool heights = (pluginHooks() && gbIsCalcVehicleVector3D) || gbIs3DwWidgetVehicleVector;
    if (heights) {
        // The bay's height: the mean of the lane's 3D centre points iX and iD,
        // each clamped to the points the lane has.
        const QList<QVector3D>& lane3D = station->mpGLane->mlCenterPoint3D;
        double z = 0.0;
        if (!lane3D.isEmpty()) {
            const int last = lane3D.size() - 1;
            z = (lane3D.at(std::min(iX, last)).z() + lane3D.at(std::min(iD, last)).z()) / 2.0;
        }
        for (const QPointF& point : path)
            mTrace.mlPoint2.append(QVector3D(float(point.x()), float(point.y()), float(z)));
    }
    publishTrace();
}
