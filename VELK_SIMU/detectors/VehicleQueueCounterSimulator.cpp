#include "VELK_SIMU/detectors/VehicleQueueCounterSimulator.h"

#include "VELK_SIMU/detectors/ClusterDetectorData.h"
#include "VelkInterfaces/online/IConjDsWithVelk.h"

#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/VehiQueue.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/detectors/DetectorIntervals.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/output/ResultFile.h"
#include "VELK_SIMU/output/VELK_SIMU_Words.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/NeighborVehicle.h"

#include <QtCore/QLineF>
#include <QtCore/QReadLocker>
#include <QtCore/QSet>
#include <QtCore/QWriteLocker>

#include <algorithm>

namespace {

constexpr double kQueueStartGapM = 5.0;         // front of the first vehicle to the counter
constexpr double kQueueEmptyObjectM = 20.0;     // a queue may pass an empty lane object this short

double queueDre(GVehicle* vehicle)
{
    return vehicle->driver()->distToRoadEnd(false);
}

double queueSpeed(GVehicle* vehicle)
{
    return vehicle->driver()->speed(false);
}

double queueLength(GVehicle* vehicle)
{
    return vehicle->length(UnitOfMeasure::Default);
}

void queueSortByDre(QList<GVehicle*>& vehicles)
{
    std::stable_sort(vehicles.begin(), vehicles.end(),
                     [](GVehicle* a, GVehicle* b) { return queueDre(a) < queueDre(b); });
}

// Lane connectors of every connector into the lane's link whose to-lane is the lane.
QList<GLaneConnector*> queueLaneConnectorsInto(GLane* lane)
{
    QList<GLaneConnector*> result;
    if (!lane || !lane->mpGLink)
        return result;
    for (GConnector* connector : lane->mpGLink->mlFromGConnector) {
        if (!connector)
            continue;
        for (GLaneConnector* lc : qAsConst(connector->mlGLaneConnector)) {
            if (lc && lc->mpToGLane == lane)
                result.append(lc);
        }
    }
    return result;
}

} // namespace

int VehicleQueueCounterSimulator::effectiveInterval(GVehicleQueueCounter* counter)
{
    const int own = counter && counter->mpVehicleQueueCounter ? counter->mpVehicleQueueCounter->dataInterval : 0;
    return DetectorIntervals::effective(gSimuConfig.mVehiQueueDataInterval, own);
}

int VehicleQueueCounterSimulator::timeId(GVehicleQueueCounter* counter, long timeMs)
{
    return DetectorIntervals::timeId(timeMs, effectiveInterval(counter));
}

int VehicleQueueCounterSimulator::timeId(GVehicleQueueCounter* counter)
{
    return timeId(counter, static_cast<long>(gSimuConfig.simuTimeIntervalWithAcceMutiples()));
}

double VehicleQueueCounterSimulator::positionOf(GVehicleQueueCounter* counter, GVehicle* vehicle) const
{
    if (counter->mpGLane)
        return counter->mpGLane->length() - vehicle->driver()->distToRoadEnd(false);
    return vehicle->driver()->distToRoadStart(false);
}

void VehicleQueueCounterSimulator::detect(GVehicleQueueCounter* counter)
{
    if (!counter || !counter->mpVehicleQueueCounter)
        return;
    const VehicleQueueCounter& rec = *counter->mpVehicleQueueCounter;
    counter->mlCountedVehicle.clear();
    QList<GVehicle*> V;
    if (counter->mpGLane)
        V = gVehicleSupervisor.lGVehicleInSameLane(counter->mpGLane);
    else if (counter->mpGLaneConnector)
        V = gVehicleSupervisor.lGVehileInSameGLC(counter->mpGLaneConnector);
    else
        return;
    queueSortByDre(V);

    const double D = rec.distance;
    GVehicle* U = nullptr;
    GVehicle* W = nullptr;
    double posU = 0.0, posW = 0.0;
    for (GVehicle* v : qAsConst(V)) {
        const double p = positionOf(counter, v);
        if (p <= 0.0)
            continue;
        if (p < D && (!U || p > posU)) {
            U = v;
            posU = p;
        } else if (p >= D && (!W || p < posW)) {
            W = v;
            posW = p;
        }
    }
    const double startGap = EngineUnits::m(kQueueStartGapM);
    if (U) {
        if (D - posU - 0.5 * queueLength(U) < startGap && queueSpeed(U) < rec.speedLowLimit)
            calcQueue(counter, U, V);
    } else if (W) {
        if (0.5 * queueLength(W) > posW - D && queueSpeed(W) < rec.speedLowLimit)
            calcQueue(counter, W, V);
    } else if (counter->mpGLaneConnector && counter->mpGLaneConnector->mpFromGLane) {
        QList<GVehicle*> V2 = gVehicleSupervisor.lGVehicleInSameLane(counter->mpGLaneConnector->mpFromGLane);
        queueSortByDre(V2);
        GVehicle* U2 = nullptr;
        for (GVehicle* v : qAsConst(V2)) {
            if (queueDre(v) > 0.0) {
                U2 = v;
                break;
            }
        }
        if (U2 && queueDre(U2) + D - 0.5 * queueLength(U2) < startGap && queueSpeed(U2) < rec.speedLowLimit)
            calcQueue(counter, U2, V2);
    }

    // A counter handled by another node of a distributed run keeps no records here.
    if (const std::shared_ptr<IConjDsWithVelk> cluster = ClusterDetectorData::current()) {
        if (!cluster->isInnerQC(rec.queueCounterID))
            return;
    }
    if (counter->mlCountedVehicle.isEmpty()) {
        const double t = gSimuConfig.simuTimeIntervalWithAcceMutiples();
        auto* zero = new VehiQueue;
        zero->mSeconds = static_cast<int>(t) / 1000;
        zero->mTime = zero->mSeconds * 1000LL;
        QWriteLocker locker(&counter->mQueueLock);
        counter->mhQueueByInterval.insert(timeId(counter, static_cast<long>(t)), zero);
    }
}

void VehicleQueueCounterSimulator::calcQueue(GVehicleQueueCounter* counter, GVehicle* front,
                                             QList<GVehicle*>& vehicles)
{
    QList<VehiQueue> candidates;
    VehiQueue q;
    calcQueue(counter, vehicles, q, 0.0, front);
    candidates.append(q);
    ILaneObject* frontObject = front->laneObj();
    if (frontObject && frontObject->isLane()) {
        auto* lane = dynamic_cast<GLane*>(frontObject);
        for (GLaneConnector* lc : queueLaneConnectorsInto(lane))
            calcQueue(counter, lc, q, candidates, 1);
    } else if (counter->mpGLaneConnector && counter->mpGLaneConnector->mpFromGLane) {
        calcQueue(counter, counter->mpGLaneConnector->mpFromGLane, q, candidates, 1);
    }

    const VehiQueue* best = nullptr;
    for (const VehiQueue& candidate : qAsConst(candidates)) {
        if (candidate.mLength > 0.0 && (!best || candidate.mLength > best->mLength))
            best = &candidate;
    }
    const double t = gSimuConfig.simuTimeIntervalWithAcceMutiples();
    const int interval = timeId(counter, static_cast<long>(t));
    // In a distributed run the cluster gets the result (zero without a queue) instead.
    if (const std::shared_ptr<IConjDsWithVelk> cluster = ClusterDetectorData::current()) {
        cluster->recordLocalQueueCalcRes(counter, interval, static_cast<long>(t), best ? best->mLength : 0.0,
                                         best ? best->mVehicleCount : 0);
        return;
    }
    if (!best)
        return;
    record(counter, *best, best->mSeconds, interval);
}

void VehicleQueueCounterSimulator::record(GVehicleQueueCounter* counter, const VehiQueue& queue, int seconds,
                                          int interval)
{
    auto* kept = new VehiQueue;
    kept->mLength = queue.mLength;
    kept->mVehicleCount = queue.mVehicleCount;
    kept->mSeconds = seconds;
    kept->mTime = seconds * 1000LL;
    for (GVehicle* vehicle : queue.mlVehicle)
        kept->mStops += static_cast<int>(vehicle->driver()->mStopCount);
    {
        QWriteLocker locker(&counter->mQueueLock);
        counter->mhQueueByInterval.insert(interval, kept);
    }
    {
        QWriteLocker locker(&counter->mQueueTimeLock);
        counter->mhQueueByTime.insert(seconds, kept);
    }
    counter->mlCountedVehicle.append(queue.mlVehicle);
}

void VehicleQueueCounterSimulator::calcQueue(GVehicleQueueCounter* counter, QList<GVehicle*>& L, VehiQueue& q,
                                             double offset, GVehicle* S)
{
    const VehicleQueueCounter& rec = *counter->mpVehicleQueueCounter;
    if (L.isEmpty())
        return;
    if (!S)
        S = L.first();
    if (queueSpeed(S) > rec.speedUpLimit || !L.contains(S))
        return;
    q.mlVehicle.append(S);
    for (int i = L.size() - 1; i >= 0; --i) {
        if (L.at(i) != S && queueSpeed(L.at(i)) > rec.speedUpLimit)
            L.removeAt(i);
    }
    QList<GVehicle*> members{S};
    for (int i = L.indexOf(S) + 1; i < L.size(); ++i) {
        GVehicle* prev = members.last();
        GVehicle* next = L.at(i);
        const double gap = QLineF(prev->pos(UnitOfMeasure::Default), next->pos(UnitOfMeasure::Default)).length()
                           - 0.5 * queueLength(prev) - 0.5 * queueLength(next);
        if (gap >= rec.maxDistInterval)
            break;
        members.append(next);
        q.mlVehicle.append(next);
    }
    q.mpLaneObject = S->laneObj();
    double Lq = 0.0;
    if (rec.maxQueueLength > 0.0) {
        // Lq = ½·len(S) + (dre(R) − dre(S)) + ½·len(R) + x, R the last member; the
        // tail is cut until the queue fits.
        while (!members.isEmpty()) {
            GVehicle* R = members.last();
            Lq = 0.5 * queueLength(S) + (queueDre(R) - queueDre(S)) + 0.5 * queueLength(R) + offset;
            if (Lq >= 0.0 && Lq <= rec.maxQueueLength)
                break;
            members.removeLast();
            q.mlVehicle.removeLast();
        }
        if (members.isEmpty())
            Lq = 0.0;
    }
    q.mLength = Lq;
    q.mVehicleCount = members.size();
    q.mSeconds = static_cast<int>(gSimuConfig.simuTimeIntervalWithAcceMutiples() / 1000.0);
    q.mTime = q.mSeconds * 1000LL;
}

void VehicleQueueCounterSimulator::calcQueue(GVehicleQueueCounter* counter, ILaneObject* X, VehiQueue& q,
                                             QList<VehiQueue>& candidates, int depth)
{
    if (q.mlVehicle.isEmpty() || !X || depth > kMaxUpstreamDepth)
        return;
    const VehicleQueueCounter& rec = *counter->mpVehicleQueueCounter;
    auto* lc = X->isLane() ? nullptr : dynamic_cast<GLaneConnector*>(X);
    auto* lane = X->isLane() ? dynamic_cast<GLane*>(X) : nullptr;
    if (!lc && !lane)
        return;
    QList<GVehicle*> W = lc ? gVehicleSupervisor.lGVehileInSameGLC(lc) : gVehicleSupervisor.lGVehicleInSameLane(lane);
    const double dX = lc ? lc->length() : lane->length();
    if (W.isEmpty()) {
        const QList<QPointF> centre = X->centerBreakPoints();
        if (centre.isEmpty())
            return;
        const double e = QLineF(q.mlVehicle.last()->pos(UnitOfMeasure::Default), centre.last()).length();
        // A queue reaching an empty lane connector whose upstream link another
        // node of a distributed run handles is handed over there.
        const std::shared_ptr<IConjDsWithVelk> cluster = lc ? ClusterDetectorData::current() : nullptr;
        if (cluster && lc->mpFromGLane && lc->mpFromGLane->mpGLink
            && !cluster->isInnerSec(lc->mpFromGLane->mpGLink->id())) {
            if (e > EngineUnits::m(kQueueEmptyObjectM) + rec.maxDistInterval)
                return;
            const double t = gSimuConfig.simuTimeIntervalWithAcceMutiples();
            if (cluster->recordSubQueueCalcJob(counter, lc, timeId(counter, static_cast<long>(t)),
                                               static_cast<long>(t), q.mLength, q.mVehicleCount))
                return;
        }
        if (e + dX > EngineUnits::m(kQueueEmptyObjectM) + rec.maxDistInterval)
            return;
    } else {
        queueSortByDre(W);
        GVehicle* F = W.first();
        const NeighborVehicle neighbours = F->driver()->neighborVehicle();
        const double e = neighbours.mrDistFront;
        if (neighbours.mpVehicleFront != q.mlVehicle.last() || e > rec.maxDistInterval)
            return;
        VehiQueue s;
        calcQueue(counter, W, s, q.mLength, F);
        if (s.mVehicleCount >= 1) {
            VehiQueue merged;
            merged.mLength = s.mLength + e;
            merged.mVehicleCount = s.mVehicleCount + q.mVehicleCount;
            merged.mSeconds = q.mSeconds;
            merged.mTime = q.mTime;
            merged.mpLaneObject = X;
            merged.mlVehicle = q.mlVehicle + s.mlVehicle;
            candidates.append(merged);
            q = merged;
        }
    }
    if (lc) {
        calcQueue(counter, lc->mpFromGLane, q, candidates, depth + 1);
    } else {
        for (GLaneConnector* upstream : queueLaneConnectorsInto(lane))
            calcQueue(counter, upstream, q, candidates, depth + 1);
    }
}

QList<VehiQueue> VehicleQueueCounterSimulator::recordsOfInterval(GVehicleQueueCounter* counter, int interval)
{
    QList<VehiQueue> copies;
    if (!counter)
        return copies;
    {
        QReadLocker locker(&counter->mQueueLock);
        for (const VehiQueue* queue : counter->mhQueueByInterval.values(interval)) {
            copies.append(*queue);
            copies.last().mlVehicle.clear();
        }
    }
    // The hash lists the newest first: oldest first, so that of two records of
    // one second the first measured is kept.
    std::reverse(copies.begin(), copies.end());
    std::stable_sort(copies.begin(), copies.end(),
                     [](const VehiQueue& a, const VehiQueue& b) { return a.mSeconds < b.mSeconds; });
    return copies;
}

bool VehicleQueueCounterSimulator::queueLast(GVehicleQueueCounter* counter, double& length, int& count)
{
    if (!counter)
        return false;
    QList<int> keys;
    {
        QReadLocker locker(&counter->mQueueLock);
        keys = counter->mhQueueByInterval.uniqueKeys();
    }
    if (keys.isEmpty())
        return false;
    const QList<VehiQueue> records = recordsOfInterval(counter, *std::max_element(keys.begin(), keys.end()));
    if (records.isEmpty())
        return false;
    length = records.last().mLength;
    count = records.last().mVehicleCount;
    return true;
}

bool VehicleQueueCounterSimulator::queueRecently(GVehicleQueueCounter* counter, long timeMs, double& length, int& count)
{
    Q_UNUSED(timeMs);
    return queueLast(counter, length, count);
}

GVehicleQueueCounter* VehicleQueueCounterSimulator::counterById(long id)
{
    if (!gpScene)
        return nullptr;
    for (GVehicleQueueCounter* counter : qAsConst(gpScene->mlGVehicleQueueCounter)) {
        if (counter && counter->mpVehicleQueueCounter && counter->mpVehicleQueueCounter->queueCounterID == id)
            return counter;
    }
    return nullptr;
}

bool VehicleQueueCounterSimulator::writeToFile(GVehicleQueueCounter* counter, QString folder)
{
    if (!counter || !counter->mpVehicleQueueCounter)
        return false;
    const VehicleQueueCounter& rec = *counter->mpVehicleQueueCounter;
    ResultFile aggregated(ResultFile::elementPath(folder, simuWord(90), rec.name, rec.queueCounterID));
    ResultFile samples(ResultFile::elementPath(folder, simuWord(91), rec.name, rec.queueCounterID));
    aggregated << ResultFile::headerLine(simuWord(92));
    samples << ResultFile::headerLine(simuWord(93));

    const double scale = EngineUnits::scale();
    const int Iq = effectiveInterval(counter);
    QList<int> intervals;
    {
        QReadLocker locker(&counter->mQueueLock);
        intervals = counter->mhQueueByInterval.uniqueKeys();
    }
    std::sort(intervals.begin(), intervals.end());
    for (int D : qAsConst(intervals)) {
        const int F = (D - 1) * Iq + 1;
        const int E = std::min(D * Iq, rec.endTime);
        const QList<VehiQueue> records = recordsOfInterval(counter, D);
        int previous = 0;
        int n = 0;
        double maxLength = 0.0;
        double minLength = 1000000.0;
        double sumLength = 0.0;
        double sumCount = 0.0;
        double sumStops = 0.0;
        for (const VehiQueue& r : records) {
            if (r.mSeconds == previous)
                continue;
            previous = r.mSeconds;
            samples << QStringLiteral("%1,%2,%3,%4,%5,%6\n")
                           .arg(D)
                           .arg(F)
                           .arg(E)
                           .arg(r.mSeconds)
                           .arg(r.mVehicleCount)
                           .arg(ResultFile::fixed(r.mLength * scale, 2));
            ++n;
            maxLength = std::max(maxLength, r.mLength);
            minLength = std::min(minLength, r.mLength);
            sumLength += r.mLength;
            sumCount += r.mVehicleCount;
            sumStops += r.mStops;
        }
        // Quotients over nothing (no written record, no queued vehicle) are written as 0.
        if (n == 0)
            minLength = 0.0;
        aggregated << QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8\n")
                          .arg(D)
                          .arg(F)
                          .arg(E)
                          .arg(ResultFile::fixed(maxLength * scale, 2))
                          .arg(ResultFile::fixed(minLength * scale, 2))
                          .arg(ResultFile::fixed(ResultFile::ratio(sumLength * scale, n), 2))
                          .arg(ResultFile::fixed(ResultFile::ratio(sumCount, n), 2))
                          .arg(ResultFile::fixed(ResultFile::ratio(sumStops, sumCount), 2));
    }
    const bool aggregatedOk = aggregated.commit();
    const bool samplesOk = samples.commit();
    counter->releaseVehiQueue();
    return aggregatedOk && samplesOk;
}
