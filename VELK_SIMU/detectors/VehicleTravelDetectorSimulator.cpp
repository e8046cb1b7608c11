#include "VELK_SIMU/detectors/VehicleTravelDetectorSimulator.h"

#include "VELK_SIMU/detectors/ClusterDetectorData.h"
#include "VelkInterfaces/online/IConjDsWithVelk.h"

#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_NET/common/VehiTravel.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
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
#include "VELK_SIMU/vehicle/Vehicle.h"

#include <QtCore/QReadLocker>
#include <QtCore/QWriteLocker>

#include <algorithm>

namespace {

constexpr double kTravelZoneM = 20.0;   // observation zone before / past a section

struct TravelPairSums
{
    int n = 0;
    double K = 0.0;
    double Ld = 0.0;
    double Dl = 0.0;
};

QList<VehiTravel*> travelObservations(GVehicleTravelDetector* item)
{
    QReadLocker locker(&item->mTravelLock);
    return item->mhVehiTravel.values();
}

} // namespace

int VehicleTravelDetectorSimulator::effectiveInterval(GVehicleTravelDetector* item)
{
    const int own = item && item->mpVehicleTravelDetector ? item->mpVehicleTravelDetector->dataInterval : 0;
    return DetectorIntervals::effective(gSimuConfig.mVehiTravelDataInterval, own);
}

int VehicleTravelDetectorSimulator::timeId(GVehicleTravelDetector* item, long timeMs)
{
    return DetectorIntervals::timeId(timeMs, effectiveInterval(item));
}

int VehicleTravelDetectorSimulator::timeId(GVehicleTravelDetector* item)
{
    return timeId(item, static_cast<long>(gSimuConfig.simuTimeIntervalWithAcceMutiples()));
}

VehiTravel* VehicleTravelDetectorSimulator::vehiTravelStartedByGVehicle(GVehicleTravelDetector* item, long vehicleId)
{
    if (!item)
        return nullptr;
    QReadLocker locker(&item->mTravelLock);
    const QList<int> keys = item->mhVehiTravel.uniqueKeys();
    for (int key : keys) {
        for (VehiTravel* travel : item->mhVehiTravel.values(key)) {
            if (travel && travel->mVehicleId == vehicleId)
                return travel;
        }
    }
    return nullptr;
}

void VehicleTravelDetectorSimulator::detect(GVehicleTravelDetector* item)
{
    if (!item || !item->mpVehicleTravelDetector)
        return;
    const VehicleTravelDetector& rec = *item->mpVehicleTravelDetector;
    const bool start = item->mbStartDetector;
    const double f = start ? rec.startDist : rec.teminalDist;
    const bool onLink = start ? rec.isOnLinkStart() : rec.isOnLinkTeminal();
    QList<GVehicle*> V;
    if (onLink)
        V = gVehicleSupervisor.lGVehicleOnRoad(start ? rec.startRoadId : rec.teminalRoadId, GLink::kType);
    else if (item->mpGLaneConnector)
        V = gVehicleSupervisor.lGVehileInSameGLC(item->mpGLaneConnector);
    std::stable_sort(V.begin(), V.end(), [](GVehicle* a, GVehicle* b) {
        return a->driver()->distToRoadEnd(false) < b->driver()->distToRoadEnd(false);
    });
    const double zone = EngineUnits::m(kTravelZoneM);
    const double t = gSimuConfig.simuTimeIntervalWithAcceMutiples();
    const int l = timeId(item, static_cast<long>(t));
    for (GVehicle* v : qAsConst(V)) {
        const double p = v->driver()->distToRoadStart(false);
        const double offset = start ? f - p : p - f;
        if (p <= 0.0 || offset <= 0.0 || offset >= zone)
            continue;
        const double odometer = v->driver()->getVehiDrivDistance(UnitOfMeasure::Default);
        VehiTravel* found = nullptr;
        for (VehiTravel* travel : travelObservations(item)) {
            if (travel->mVehicleId == v->id() && (start ? travel->mStartTime : travel->mEndTime) > 0.0) {
                found = travel;
                break;
            }
        }
        if (found) {
            // Start: the latest observation before the section wins; end: the earliest past it.
            if (start && odometer > found->mStartOdometer) {
                found->mStartOdometer = odometer;
                found->mStartTime = t;
                found->mStartOffset = offset;
            } else if (!start && found->mEndOdometer > odometer) {
                found->mEndOdometer = odometer;
                found->mEndTime = t;
                found->mEndOffset = offset;
            }
            continue;
        }
        auto* travel = new VehiTravel;
        travel->mIntervalNumber = l;
        travel->mVehicleId = static_cast<int>(v->id());
        travel->mDesiredSpeed = v->vehicle() ? v->vehicle()->mrDesirSpeed : 0.0;
        if (start) {
            travel->mStartTime = t;
            travel->mStartOdometer = odometer;
            travel->mStartOffset = offset;
        } else {
            travel->mEndTime = t;
            travel->mEndOdometer = odometer;
            travel->mEndOffset = offset;
        }
        {
            QWriteLocker locker(&item->mTravelLock);
            item->mhVehiTravel.insert(l, travel);
        }
        QWriteLocker locker(&item->mTravelIndexLock);
        item->mhVehiTravelIndex.insert(static_cast<long>(t), travel);
    }
    // A distributed run reports the item and the interval once per step.
    if (const std::shared_ptr<IConjDsWithVelk> cluster = ClusterDetectorData::current())
        cluster->addTravelSamples(item, l);
}

GVehicleTravelDetector* VehicleTravelDetectorSimulator::itemById(long id, bool start)
{
    if (!gpScene)
        return nullptr;
    for (GVehicleTravelDetector* item : qAsConst(gpScene->mlGVehicleTravelDetector)) {
        if (item && item->mbStartDetector == start && item->mpVehicleTravelDetector
            && item->mpVehicleTravelDetector->detectorId == id)
            return item;
    }
    return nullptr;
}

namespace {

// Pairs end observations with the start item's; calls row(r, s, K, Ld, Dl)
// for every counted pair, by vehicle id ascending.
template <class Row>
TravelPairSums travelPairs(VehicleTravelDetectorSimulator& simulator, GVehicleTravelDetector* S,
                           QList<VehiTravel*> observations, Row row)
{
    TravelPairSums sums;
    std::stable_sort(observations.begin(), observations.end(),
                     [](const VehiTravel* a, const VehiTravel* b) { return a->mVehicleId < b->mVehicleId; });
    const double scale = EngineUnits::scale();
    for (const VehiTravel* r : qAsConst(observations)) {
        if (r->mEndTime == 0.0)
            continue;
        const VehiTravel* s = simulator.vehiTravelStartedByGVehicle(S, r->mVehicleId);
        if (!s || s->mStartTime == 0.0)
            continue;
        const double K = (r->mEndTime - s->mStartTime) / 1000.0;
        if (!(K > 0.0))
            continue;
        // The driven distance between the two sections, m.
        const double Ld = (r->mEndOdometer - s->mStartOdometer - r->mEndOffset - s->mStartOffset) * scale;
        const double desired = r->mDesiredSpeed * scale;
        // A vehicle without a desired speed has no free-flow time to compare with.
        const double Dl = desired > 0.0 ? std::max(0.0, K - Ld / desired) : 0.0;
        ++sums.n;
        sums.K += K;
        sums.Ld += Ld;
        sums.Dl += Dl;
        row(r, s, K, Ld, Dl);
    }
    return sums;
}

// The same over the end item's observations of interval u.
template <class Row>
TravelPairSums travelPairInterval(VehicleTravelDetectorSimulator& simulator, GVehicleTravelDetector* S,
                                  GVehicleTravelDetector* E, int u, Row row)
{
    QList<VehiTravel*> observations;
    {
        QReadLocker locker(&E->mTravelLock);
        observations = E->mhVehiTravel.values(u);
    }
    return travelPairs(simulator, S, observations, row);
}

QList<VehicleTravelDetectorSimulator::Passage> travelPassagesOf(GVehicleTravelDetector* S,
                                                                const QList<VehiTravel*>& observations)
{
    QList<VehicleTravelDetectorSimulator::Passage> passages;
    VehicleTravelDetectorSimulator simulator;
    const double kmh = EngineUnits::scale() * 3.6;
    travelPairs(simulator, S, observations,
                [&](const VehiTravel* r, const VehiTravel* s, double K, double Ld, double Dl) {
                    VehicleTravelDetectorSimulator::Passage passage;
                    passage.vehicleId = r->mVehicleId;
                    passage.startMs = s->mStartTime;
                    passage.endMs = r->mEndTime;
                    passage.travelSeconds = K;
                    passage.distanceM = Ld;
                    passage.delaySeconds = Dl;
                    passage.desiredSpeedKmh = r->mDesiredSpeed * kmh;
                    passages.append(passage);
                });
    return passages;
}

} // namespace

int VehicleTravelDetectorSimulator::countOfInterval(long id, int interval, double& meanTravelSeconds)
{
    GVehicleTravelDetector* S = itemById(id, true);
    GVehicleTravelDetector* E = itemById(id, false);
    meanTravelSeconds = 0.0;
    if (!S || !E)
        return 0;
    VehicleTravelDetectorSimulator simulator;
    const TravelPairSums sums =
        travelPairInterval(simulator, S, E, interval, [](const VehiTravel*, const VehiTravel*, double, double, double) {});
    meanTravelSeconds = ResultFile::ratio(sums.K, sums.n);
    return sums.n;
}

QList<VehicleTravelDetectorSimulator::Passage> VehicleTravelDetectorSimulator::passagesOfInterval(long id, int interval)
{
    GVehicleTravelDetector* S = itemById(id, true);
    GVehicleTravelDetector* E = itemById(id, false);
    if (!S || !E)
        return {};
    QList<VehiTravel*> observations;
    {
        QReadLocker locker(&E->mTravelLock);
        observations = E->mhVehiTravel.values(interval);
    }
    return travelPassagesOf(S, observations);
}

QList<VehicleTravelDetectorSimulator::Passage> VehicleTravelDetectorSimulator::passagesAtTime(long id, qint64 timeMs)
{
    GVehicleTravelDetector* S = itemById(id, true);
    GVehicleTravelDetector* E = itemById(id, false);
    if (!S || !E)
        return {};
    QList<VehiTravel*> observations;
    {
        QReadLocker locker(&E->mTravelIndexLock);
        observations = E->mhVehiTravelIndex.values(static_cast<long>(timeMs));
    }
    return travelPassagesOf(S, observations);
}

bool VehicleTravelDetectorSimulator::writeToFile(GVehicleTravelDetector* E, QString folder)
{
    if (!E || E->mbStartDetector || !E->mpVehicleTravelDetector)
        return true;
    const VehicleTravelDetector& rec = *E->mpVehicleTravelDetector;
    GVehicleTravelDetector* S = itemById(rec.detectorId, true);
    if (!S)
        return true;
    ResultFile aggregated(ResultFile::elementPath(folder, simuWord(94), rec.name, rec.detectorId));
    ResultFile samples(ResultFile::elementPath(folder, simuWord(95), rec.name, rec.detectorId));
    aggregated << ResultFile::headerLine(simuWord(96));
    samples << ResultFile::headerLine(simuWord(97));
    const double scale = EngineUnits::scale();
    const int It = effectiveInterval(E);
    const int last = (rec.endTime - 1) / It + 1;
    for (int u = 1; u <= last; ++u) {
        const int B = rec.startTime + (u - 1) * It;
        if (B > rec.endTime)
            continue;
        const int C = std::min(rec.endTime, rec.startTime + u * It);
        const TravelPairSums sums = travelPairInterval(
            *this, S, E, u, [&](const VehiTravel* r, const VehiTravel* s, double K, double Ld, double Dl) {
                samples << QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10\n")
                               .arg(u)
                               .arg(B)
                               .arg(C)
                               .arg(r->mVehicleId)
                               .arg(ResultFile::fixed(s->mStartTime / 1000.0, 2))
                               .arg(ResultFile::fixed(r->mEndTime / 1000.0, 2))
                               .arg(ResultFile::fixed(K, 2))
                               .arg(ResultFile::fixed(Ld, 2))
                               .arg(ResultFile::fixed(Dl, 2))
                               .arg(ResultFile::fixed(r->mDesiredSpeed * scale * 3.6, 2));
            });
        if (sums.n > 0)
            aggregated << QStringLiteral("%1,%2,%3,%4,%5,%6,%7\n")
                              .arg(u)
                              .arg(B)
                              .arg(C)
                              .arg(ResultFile::fixed(sums.K / sums.n, 2))
                              .arg(ResultFile::fixed(sums.Ld / sums.n, 2))
                              .arg(ResultFile::fixed(sums.Dl / sums.n, 2))
                              .arg(sums.n);
        else
            aggregated << QStringLiteral("%1,%2,%3,0,0,0,0\n").arg(u).arg(B).arg(C);
    }
    const bool aggregatedOk = aggregated.commit();
    const bool samplesOk = samples.commit();
    S->releaseVehiTravel();
    E->releaseVehiTravel();
    return aggregatedOk && samplesOk;
}
