#include "VELK_SIMU/detectors/VehicleDrivInfoCollecterSimulator.h"

#include "VELK_SIMU/detectors/ClusterDetectorData.h"
#include "VelkInterfaces/online/IConjDsWithVelk.h"
#include "VelkInterfaces/online/OnlineDetectorRecords.h"

#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_NET/common/VehicleStatus.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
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
#include "VELK_SIMU/vehicle/SpeedAndPosition.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "platform/velksupport/VelkGlobal.h"

#include <QtCore/QLineF>
#include <QtCore/QReadLocker>
#include <QtCore/QSet>
#include <QtCore/QWriteLocker>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCollectorMinGapM = 0.5;          // smallest gap a sample records
constexpr double kCollectorMaxGapM = 800.0;        // larger mean gaps give the 3600 s headway
constexpr double kCollectorNoHeadway = 3600.0;     // s
constexpr double kCollectorDuplicateM = 50.0;      // collectors closer than this share vehicles
constexpr double kCollectorOneSideAcce = 0.01;     // acceleration of a one-sided sample

double collectorCurrentTime()
{
    return gSimuConfig.simuTimeIntervalWithAcceMutiples();
}

// The sample time: t, capped at the run's duration.
qint64 collectorCappedTime(double t)
{
    qint64 time = static_cast<qint64>(t);
    const double duration = gSimuConfig.mSimuTimeInterval;
    if (duration > 0.0001 && t / 1000.0 > duration)
        time = static_cast<qint64>(duration * 1000.0);
    return time;
}

double collectorGap(GVehicle* vehicle)
{
    return std::max(EngineUnits::m(kCollectorMinGapM), vehicle->driver()->vehiDistFront());
}

VehicleStatus* collectorSampleOf(GVehicleDrivInfoCollector* collector, long vehicleId)
{
    QReadLocker locker(&collector->mStatusLock);
    return collector->mhVehicleStatus.value(vehicleId, nullptr);
}

// A vehicle is observed unless its sample is finished or it has no lane
// object; gives its sample (null when none yet) and its lane object.
bool collectorObservable(GVehicleDrivInfoCollector* collector, GVehicle* v, VehicleStatus*& sample, ILaneObject*& x)
{
    sample = collectorSampleOf(collector, v->id());
    if (sample && sample->mbDone)
        return false;
    x = v->laneObj();
    return x != nullptr;
}

ILaneObject* collectorLaneObject(GVehicleDrivInfoCollector* collector)
{
    if (collector->mpGLane)
        return static_cast<ILaneObject*>(collector->mpGLane);
    if (collector->mpGLaneConnector)
        return static_cast<ILaneObject*>(collector->mpGLaneConnector);
    return nullptr;
}

// A new sample of the vehicle, filled with what every observation shares.
VehicleStatus* collectorNewSample(GVehicleDrivInfoCollector* collector, GVehicle* vehicle, double t)
{
    auto* status = new VehicleStatus;
    status->mpCollector = collector;
    status->mBatchNumber = static_cast<int>(gSimuConfig.batchNumber());
    status->mpVehicle = vehicle;
    status->mVehicleId = static_cast<int>(vehicle->id());
    if (Vehicle* record = vehicle->vehicle()) {
        status->mVehicleTypeCode = record->mVehicleType.vehicleTypeCode;
        status->mVehicleTypeName = record->mVehicleType.vehicleTypeName;
        status->mVehicleLength = record->mrLength;
        status->mVehicleSpeedParam = record->mrDesirSpeed;
    }
    status->mStartTime = vehicle->mrStartSimuTime;
    // The vehicle moves every step while it is observed: its latest move is now.
    status->mLastMoveTime = t;
    status->mTravelledTime = (status->mLastMoveTime - status->mStartTime) / 1000.0;
    status->mTime = collectorCappedTime(t);
    QWriteLocker locker(&collector->mStatusLock);
    collector->mhVehicleStatus.insert(status->mVehicleId, status);
    return status;
}

} // namespace

int VehicleDrivInfoCollecterSimulator::effectiveInterval(GVehicleDrivInfoCollector* collector)
{
    const int own = collector && collector->mpVehicleDrivInfoCollector ? collector->mpVehicleDrivInfoCollector->dataInterval : 0;
    return DetectorIntervals::effective(gSimuConfig.mVehiCollectDataInterval, own);
}

int VehicleDrivInfoCollecterSimulator::timeId(GVehicleDrivInfoCollector* collector, double timeMs)
{
    return DetectorIntervals::timeId(timeMs, effectiveInterval(collector));
}

void VehicleDrivInfoCollecterSimulator::collect(GVehicleDrivInfoCollector* collector)
{
    if (!collector || !collector->mpVehicleDrivInfoCollector)
        return;
    const VehicleDrivInfoCollector& record = *collector->mpVehicleDrivInfoCollector;
    ILaneObject* own = collectorLaneObject(collector);
    if (!own)
        return;
    const double t = collectorCurrentTime();
    if (t > record.endTime * 1000.0 + 0.0001)
        return;
    const double D0 = record.distance;
    const double R = collector->mdRange;
    const bool onLane = collector->mpGLane != nullptr;
    GLaneConnector* ownLc = collector->mpGLaneConnector;

    const QList<GVehicle*> upstream =
        gVehicleSupervisor.lGVehicleInLaneObjLocationRange(collector->mpGLane, ownLc, D0, R, true);
    const QList<GVehicle*> downstream =
        gVehicleSupervisor.lGVehicleInLaneObjLocationRange(collector->mpGLane, ownLc, D0, R, false);

    for (GVehicle* v : upstream) {
        VehicleStatus* sample = nullptr;
        ILaneObject* x = nullptr;
        if (!collectorObservable(collector, v, sample, x))
            continue;
        VehicleDriving* driver = v->driver();
        double f = 0.0;
        if (x == own)
            f = D0 - driver->distToRoadStart(false);
        else if (onLane || x->isLane())
            f = driver->distToRoadEnd(false) + D0;
        else {
            auto* lc = dynamic_cast<GLaneConnector*>(x);
            const double toLength = lc && lc->mpToGLane ? lc->mpToGLane->length() : 0.0;
            f = toLength + driver->distToRoadEnd(false) + D0;
        }
        if (f <= 0.0)
            continue;
        const double length = v->length(UnitOfMeasure::Default);
        if (sample) {
            if (f > 0.25 * length && f < sample->mEnterDistance) {
                sample->mEnterDistance = f;
                sample->mUpTime = t;
                sample->mEnterSpeed = driver->speed(false);
                sample->mAcceleration = v->acce(UnitOfMeasure::Default);
                sample->mUpGap = collectorGap(v);
                sample->mTime = collectorCappedTime(t);
            }
            continue;
        }
        sample = collectorNewSample(collector, v, t);
        sample->mEnterDistance = f;
        sample->mUpTime = t;
        sample->mEnterSpeed = driver->speed(false);
        sample->mAcceleration = v->acce(UnitOfMeasure::Default);
        sample->mUpGap = collectorGap(v);
    }

    const double ownLength = own->length(UnitOfMeasure::Default);
    for (GVehicle* v : downstream) {
        VehicleStatus* sample = nullptr;
        ILaneObject* x = nullptr;
        if (!collectorObservable(collector, v, sample, x))
            continue;
        VehicleDriving* driver = v->driver();
        double g = 0.0;
        if (x == own)
            g = driver->distToRoadStart(false) - D0;
        else if (onLane || x->isLane())
            g = ownLength - D0 + driver->distToRoadStart(false);
        else {
            const double toLength = ownLc && ownLc->mpToGLane ? ownLc->mpToGLane->length() : 0.0;
            g = toLength + ownLength - D0 + driver->distToRoadStart(false);
        }
        if (g <= 0.0)
            continue;
        const double length = v->length(UnitOfMeasure::Default);
        const QList<SpeedAndPosition> recent = driver->recentSpeedAndPos(2);
        if (!sample) {
            // Only a collector on a lane starts a sample downstream (a vehicle
            // that appeared just past it).
            if (!(onLane && x->isLane()))
                continue;
            sample = collectorNewSample(collector, v, t);
            sample->mLeaveDistance = g;
            sample->mDownTime = t;
            sample->mDownGap = collectorGap(v);
            if (recent.size() >= 2) {
                sample->mLeaveSpeed = recent.at(0).mrSpeed;
                sample->mAcceleration = recent.at(0).mrAcce;
            } else {
                sample->mLeaveSpeed = driver->speed(false);
                sample->mAcceleration = v->acce(UnitOfMeasure::Default);
            }
            continue;
        }
        if (!(g > 0.25 * length || g + sample->mEnterDistance > 0.5 * length))
            continue;
        bool update = VELK_GLOBAL::isEqual(sample->mLeaveDistance, 0.0) || sample->mLeaveDistance >= g;
        if (!update) {
            // Further past than recorded: only at an entry lane whose link has
            // no incoming connector and a collector closer to its start than R.
            GLink* link = collector->mpGLane ? collector->mpGLane->mpGLink : nullptr;
            update = link && link->mlFromGConnector.isEmpty() && R > D0;
        }
        if (!update)
            continue;
        sample->mLeaveDistance = g;
        sample->mDownTime = t;
        sample->mDownGap = collectorGap(v);
        sample->mTime = collectorCappedTime(t);
        sample->mMeanSpeed = driver->speedByTimeAndLocation(1000.0);
        if (recent.size() >= 2) {
            const double dt = (recent.at(0).mrSimuTime - recent.at(1).mrSimuTime) / 1000.0;
            const double dist = QLineF(recent.at(1).mrX, recent.at(1).mrY, recent.at(0).mrX, recent.at(0).mrY).length();
            sample->mLeaveSpeed = ResultFile::ratio(dist, dt);
            sample->mAcceleration = ResultFile::ratio(recent.at(0).mrSpeed - recent.at(1).mrSpeed, dt);
        } else {
            sample->mLeaveSpeed = driver->speed(false);
            sample->mAcceleration = v->acce(UnitOfMeasure::Default);
        }
        calcStatus(collector, sample);
    }
}

void VehicleDrivInfoCollecterSimulator::calcStatus(GVehicleDrivInfoCollector* collector, VehicleStatus* s)
{
    if (!collector || !s || s->mbDone)
        return;
    if (s->mUpTime > 0.0 && s->mDownTime > 0.0) {
        s->mIntervalId = timeId(collector, s->mDownTime);
        // a = (vDown − vUp) / ((tDown − tUp) / 1000)  [pixels/s²]; 0 when both fall in one ms
        s->mAcceleration = ResultFile::ratio(s->mLeaveSpeed - s->mEnterSpeed, (s->mDownTime - s->mUpTime) / 1000.0);
        const double meanGap = (s->mUpGap + s->mDownGap) * 0.5;
        s->mHeadway = meanGap < EngineUnits::m(kCollectorMaxGapM) && s->mMeanSpeed > 0.001 ? meanGap / s->mMeanSpeed
                                                                                              : kCollectorNoHeadway;
    } else if (s->mUpTime > 0.0) {
        s->mMeanSpeed = s->mEnterSpeed;
        s->mAcceleration = kCollectorOneSideAcce;
        s->mIntervalId = timeId(collector, s->mUpTime);
        s->mHeadway = s->mMeanSpeed > 0.001 ? s->mUpGap / s->mMeanSpeed : kCollectorNoHeadway;
    } else if (s->mDownTime > 0.0) {
        s->mMeanSpeed = s->mLeaveSpeed;
        s->mAcceleration = kCollectorOneSideAcce;
        s->mIntervalId = timeId(collector, s->mDownTime);
        s->mHeadway = s->mMeanSpeed > 0.001 ? s->mDownGap / s->mMeanSpeed : kCollectorNoHeadway;
    }
    if (s->mMeanSpeed > collector->mdLimitSpeed && collector->mdLimitSpeed > 0.0)
        s->mMeanSpeed = collector->mdLimitSpeed;
    s->mbDone = true;
    {
        QWriteLocker locker(&collector->mStatusKeyLock);
        if (!collector->mhStatusByKey.contains(s->mTime, s))
            collector->mhStatusByKey.insert(s->mTime, s);
    }
    QWriteLocker locker(&collector->mIntervalLock);
    if (!collector->mhStatusByInterval.contains(s->mIntervalId, s))
        collector->mhStatusByInterval.insert(s->mIntervalId, s);
}

bool VehicleDrivInfoCollecterSimulator::writeToFile(GVehicleDrivInfoCollector* collector, QString folder,
                                                    QMap<int, QList<VehicleStatus*>>& written)
{
    if (!collector || !collector->mpVehicleDrivInfoCollector)
        return false;
    const VehicleDrivInfoCollector& record = *collector->mpVehicleDrivInfoCollector;
    ResultFile aggregated(ResultFile::elementPath(folder, simuWord(72), record.name, record.collecterID));
    ResultFile samples(ResultFile::elementPath(folder, simuWord(73), record.name, record.collecterID));
    aggregated << ResultFile::headerLine(simuWord(74));
    samples << ResultFile::headerLine(simuWord(75));
    // A distributed run writes the cluster's aggregated records of this
    // collector, one per batch in key order; the sample file keeps its header.
    if (const std::shared_ptr<IConjDsWithVelk> cluster = ClusterDetectorData::current()) {
        for (const auto& batch : cluster->getVehiInfoAggs()) {
            for (const Online::VehiInfoAggregated& row : batch.second) {
                if (row.collectorId != record.collecterID)
                    continue;
                aggregated << QStringLiteral("%1,%2,%3,%4,%5,%6\n")
                                  .arg(row.timeId)
                                  .arg(row.fromTime)
                                  .arg(row.toTime)
                                  .arg(ResultFile::fixed(row.avgSpeed, 4), ResultFile::fixed(row.occupancy, 4))
                                  .arg(row.vehiCount);
                break;
            }
        }
        const bool aggregatedOk = aggregated.commit();
        const bool samplesOk = samples.commit();
        return aggregatedOk && samplesOk;
    }

    const double scale = EngineUnits::scale();
    const double duplicateRange = EngineUnits::m(kCollectorDuplicateM);
    const int I = effectiveInterval(collector);
    const int last = (record.endTime - 1) / I + 1;
    for (int D = 1; D <= last; ++D) {
        const int F = (D - 1) * I + 1;
        const int E = std::min(D * I, record.endTime);
        QList<VehicleStatus*> earlier;
        if (D >= 3)
            earlier += written.value(D - 2);
        earlier += written.value(D - 1);
        QList<VehicleStatus*> inInterval;
        {
            QReadLocker locker(&collector->mIntervalLock);
            inInterval = collector->mhStatusByInterval.values(D);
        }
        if (inInterval.isEmpty()) {
            aggregated << QStringLiteral("%1,%2,%3,0,0,0\n").arg(D).arg(F).arg(E);
            continue;
        }
        std::stable_sort(inInterval.begin(), inInterval.end(),
                         [](const VehicleStatus* a, const VehicleStatus* b) { return a->mVehicleId < b->mVehicleId; });
        int n = 0;
        double sumL = 0.0, sumLG = 0.0, sumV = 0.0, sumT = 0.0;
        for (VehicleStatus* s : qAsConst(inInterval)) {
            bool duplicate = false;
            for (const VehicleStatus* e : qAsConst(earlier)) {
                if (e->mVehicleId != s->mVehicleId || !e->mpCollector || !s->mpCollector)
                    continue;
                const VehicleDrivInfoCollector* a = e->mpCollector->mpVehicleDrivInfoCollector;
                const VehicleDrivInfoCollector* b = s->mpCollector->mpVehicleDrivInfoCollector;
                if (a && b && QLineF(a->x, a->y, b->x, b->y).length() < duplicateRange) {
                    duplicate = true;
                    break;
                }
            }
            if (duplicate)
                continue;
            written[D].append(s);
            earlier.append(s);
            ++n;
            const double meanGap = (s->mUpGap + s->mDownGap) * 0.5;
            sumL += s->mVehicleLength;
            sumLG += s->mVehicleLength + meanGap;
            sumV += s->mMeanSpeed;
            sumT += ResultFile::ratio(s->mVehicleLength, s->mMeanSpeed);
            // The measured acceleration; values too small to show are written as 0.
            double acceleration = s->mAcceleration * scale;
            if (std::abs(acceleration) < 0.001 || !std::isfinite(acceleration))
                acceleration = 0.0;
            samples << ResultFile::row({QString::number(D), QString::number(s->mVehicleId),
                                        QString::number(s->mTime / 1000), ResultFile::fixed(s->mTravelledTime, 0),
                                        ResultFile::csvField(s->mVehicleTypeName),
                                        ResultFile::fixed(s->mVehicleLength * scale, 2),
                                        ResultFile::fixed(s->mVehicleSpeedParam * scale * 3.6, 2),
                                        ResultFile::fixed(s->mMeanSpeed * scale * 3.6, 2),
                                        ResultFile::fixed(acceleration, 2), ResultFile::fixed(meanGap * scale, 2),
                                        ResultFile::fixed(s->mHeadway, 2)});
        }
        const double meanSpeed = n > 0 ? sumV / n * scale * 3.6 : 0.0;
        // Time occupancy, or space occupancy where the time share is not usable.
        const double K = ResultFile::ratio(sumT, E - F + 1) * 100.0;
        const double Q = sumLG > 0.0 ? sumL / sumLG * 100.0 : 0.0;
        const double occupancy = K > 100.0 ? Q : K;
        aggregated << QStringLiteral("%1,%2,%3,%4,%5,%6\n")
                          .arg(D)
                          .arg(F)
                          .arg(E)
                          .arg(ResultFile::fixed(meanSpeed, 4))
                          .arg(ResultFile::fixed(occupancy, 4))
                          .arg(n);
    }
    const bool aggregatedOk = aggregated.commit();
    const bool samplesOk = samples.commit();
    return aggregatedOk && samplesOk;
}

bool VehicleDrivInfoCollecterSimulator::collectsOnThisNode(const GVehicleDrivInfoCollector* collector)
{
    const VehicleDrivInfoCollector* record = collector ? collector->mpVehicleDrivInfoCollector : nullptr;
    if (!record)
        return false;
    const std::shared_ptr<IConjDsWithVelk> cluster = ClusterDetectorData::current();
    return !cluster || cluster->isInnerSec(record->roadID);
}

GVehicleDrivInfoCollector* VehicleDrivInfoCollecterSimulator::collectorById(long id)
{
    if (!gpScene)
        return nullptr;
    for (GVehicleDrivInfoCollector* collector : qAsConst(gpScene->mlGVehicleDrivInfoCollector)) {
        if (collector && collector->mpVehicleDrivInfoCollector && collector->mpVehicleDrivInfoCollector->collecterID == id)
            return collector;
    }
    return nullptr;
}

QList<VehicleStatus> VehicleDrivInfoCollecterSimulator::samplesOfInterval(GVehicleDrivInfoCollector* collector,
                                                                          int interval)
{
    QList<VehicleStatus> copies;
    if (!collector)
        return copies;
    QReadLocker locker(&collector->mIntervalLock);
    for (const VehicleStatus* s : collector->mhStatusByInterval.values(interval))
        copies.append(*s);
    std::stable_sort(copies.begin(), copies.end(),
                     [](const VehicleStatus& a, const VehicleStatus& b) { return a.mVehicleId < b.mVehicleId; });
    return copies;
}

QList<VehicleStatus> VehicleDrivInfoCollecterSimulator::samplesAtTime(GVehicleDrivInfoCollector* collector,
                                                                      qint64 timeMs)
{
    QList<VehicleStatus> copies;
    if (!collector)
        return copies;
    QReadLocker locker(&collector->mStatusKeyLock);
    for (const VehicleStatus* s : collector->mhStatusByKey.values(timeMs))
        copies.append(*s);
    std::stable_sort(copies.begin(), copies.end(),
                     [](const VehicleStatus& a, const VehicleStatus& b) { return a.mVehicleId < b.mVehicleId; });
    return copies;
}

int VehicleDrivInfoCollecterSimulator::countOfInterval(GVehicleDrivInfoCollector* collector, int interval,
                                                       double& meanSpeedKmh)
{
    const QList<VehicleStatus> samples = samplesOfInterval(collector, interval);
    double sum = 0.0;
    for (const VehicleStatus& s : samples)
        sum += s.mMeanSpeed;
    meanSpeedKmh = samples.isEmpty() ? 0.0 : EngineUnits::toKmh(sum / samples.size());
    return samples.size();
}
