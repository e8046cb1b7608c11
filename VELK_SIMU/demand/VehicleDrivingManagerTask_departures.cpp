// Vehicle generation at departure points: the dispatch plans turned into
// vehicles, evenly spaced or as Poisson arrivals, created up to a second
// ahead, kept waiting at the point and handed to the supervisor when due.
//
// The departure point's run fields are named by the point item: the
// sequence number is mSerialNumber, the created count mVehiCount, the last
// departure time mLastCreateTime (ms), the counts by type mhVehiTypeCount, the
// composition in force mVehicleComposition, the last vehicle mpLastGVehicle,
// the plan's total count mTotalVehiCount and its total duration mPoissonTime (s).
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/demand/DepartureInterval.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_NET/common/MemPool.h"
#include "VELK_NET/common/RandomNumbers.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace VehicleDrivingDepartures {

QList<DepartureInterval>* intervalsOf(GDeparturePoint* point)
{
    return point && point->mpDeparturePoint ? &point->mpDeparturePoint->intervals : nullptr;
}

// The interval containing `now`: the first with E(j−1) < now ≤ E(j), the
// cumulative ends truncated to whole ms; -1 when none.
int intervalAt(const QList<DepartureInterval>& intervals, double now)
{
    qint64 previous = 0;
    for (int j = 0; j < intervals.size(); ++j) {
        const qint64 end = previous + static_cast<qint64>(intervals.at(j).interval) * 1000;
        if (previous < now && now <= end)
            return j;
        previous = end;
    }
    return -1;
}

} // namespace VehicleDrivingDepartures

std::queue<double> VehicleDrivingManagerTask::departuresScaledExp(long seed, double duration, int count, double rate)
{
    std::queue<double> gaps;
    if (count <= 0 || duration <= 0.0 || rate <= 0.0)
        return gaps;
    std::mt19937_64 engine(static_cast<std::mt19937_64::result_type>(seed));
    std::vector<double> arrivals(static_cast<size_t>(count));
    double sum = 0.0;
    for (int k = 0; k < count; ++k) {
        // u in [0, 1) from the top 53 bits of one 64-bit output.
        const double u = static_cast<double>(engine() >> 11) * (1.0 / 9007199254740992.0);
        // gap = −ln(1 − u)/rate  [s]
        sum += -std::log(1.0 - u) / rate;
        arrivals[static_cast<size_t>(k)] = sum;
    }
    // Scaled so the last arrival falls on the interval's end; guard: with no
    // spread at all (every draw 0) the arrivals are spaced evenly.
    const double last = arrivals.back();
    double previous = 0.0;
    for (int k = 0; k < count; ++k) {
        const double scaled = last > 0.0 ? duration / last * arrivals[static_cast<size_t>(k)]
                                         : duration / count * (k + 1);
        gaps.push(scaled - previous);
        previous = scaled;
    }
    return gaps;
}

void VehicleDrivingManagerTask::initGDepartures()
{
    using namespace VehicleDrivingDepartures;
    mhDepartureGapQueues.clear();
    if (!gpScene)
        return;
    const QList<long> codes = VehicleComposition::vcCodeList(ghVehicleComposition);
    for (GDeparturePoint* point : gpScene->mlGDeparturePoint) {
        QList<DepartureInterval>* intervals = intervalsOf(point);
        if (!intervals)
            continue;
        point->mVehiCount = 0;
        point->mLastCreateTime = 0;
        point->mhVehiTypeCount.clear();
        for (const VehicleConsDetail& detail : point->mVehicleComposition.details)
            point->mhVehiTypeCount.insert(detail.vehicleTypeCode, 0);
        if (point->isDynaSetted()) {
            for (int i = intervals->size() - 1; i >= 0; --i) {
                if (!codes.contains(intervals->at(i).vehiCons.vehicleConsCode))
                    intervals->removeAt(i);
            }
        }
        int total = 0;
        double duration = 0.0;
        for (const DepartureInterval& interval : *intervals) {
            total += interval.vehiCount;
            duration += interval.interval;
        }
        point->mTotalVehiCount = total;
        point->mPoissonTime = duration;
        if (!gSimuConfig.mbVehiDistWithPossion)
            continue;
        for (const DepartureInterval& interval : *intervals) {
            // The rate in floating point: an integer division would give no
            // arrivals at all below one vehicle a second.
            const double rate = interval.interval > 0 ? double(interval.vehiCount) / interval.interval : 0.0;
            mhDepartureGapQueues.insert(interval.departureIntervalD,
                                        departuresScaledExp(interval.departureIntervalD, interval.interval,
                                                            interval.vehiCount, rate));
        }
    }
}

void VehicleDrivingManagerTask::releaseDeparturesOf(GDeparturePoint* point, bool poisson, double now)
{
    int released = 0;
    const QList<MemCache::MemNode<GVehicle>*> waiting = point->mlNotStarted;
    for (MemCache::MemNode<GVehicle>* node : waiting) {
        GVehicle* vehicle = &node->data;
        if (vehicle->isStarted()) {
            point->removeNotStarted(node);
            continue;
        }
        if (released < 10 && vehicle->mrStartSimuTime - now < 5000.0) {
            ++released;
            if (!vehicle->mbInQueue) {
                vehicle->mbInQueue = true;
                vehicle->mbToBeShown = true;
                gVehicleSupervisor.appendGVehicleToQueue(node);
                gVehicleSupervisor.put(vehicle, point->mpGLink, true);
            }
        }
        if (poisson && released >= 10)
            break;
    }
}

void VehicleDrivingManagerTask::createGVehiclesForDeparture(GDeparturePoint* point)
{
    using namespace VehicleDrivingDepartures;
    QList<DepartureInterval>* intervals = intervalsOf(point);
    if (gSimuConfig.isPauseAll() || !intervals || !point->mpGLink)
        return;
    const double now = gSimuConfig.simuTimeIntervalWithAcceMutiples();
    releaseDeparturesOf(point, false, now);
    if (point->mVehiCount >= point->mTotalVehiCount)
        return;
    double start = 0.0;
    int k = 0;
    for (const DepartureInterval& interval : *intervals) {
        point->mVehicleComposition = interval.vehiCons;
        for (int l = 0; l < interval.vehiCount; ++l) {
            // The interval's vehicles sit at the centres of equal slices.
            const double t = interval.interval * 1000.0 / interval.vehiCount * (l + 0.5) + start;
            if (t - now > 1000.0)
                return;
            ++k;
            if (point->mVehiCount < k && createGVehiclesForDeparture2(point, t))
                point->mLastCreateTime = static_cast<int>(t);
        }
        start += interval.interval * 1000.0;
    }
}

void VehicleDrivingManagerTask::createGVehiclesForDepartureWithPossion(GDeparturePoint* point, std::mt19937&)
{
    using namespace VehicleDrivingDepartures;
    QList<DepartureInterval>* intervals = intervalsOf(point);
    if (gSimuConfig.isPauseAll() || !intervals || !point->mpGLink)
        return;
    const double now = gSimuConfig.simuTimeIntervalWithAcceMutiples();
    releaseDeparturesOf(point, true, now);
    auto done = [&]() { return point->mLastCreateTime >= now || point->mVehiCount >= point->mTotalVehiCount; };
    if (done())
        return;
    const double total = point->mPoissonTime;
    // Tail window v (s): 2 below two minutes of plan, else min(20, total/60).
    const double v = total / 60.0 < 2.0 ? 2.0 : std::min(20.0, total / 60.0);
    double F = 0.0;
    int N = 0;
    bool nowMet = false;
    for (int i = 0; i < intervals->size(); ++i) {
        const DepartureInterval& interval = intervals->at(i);
        const double E = F + interval.interval;
        N += interval.vehiCount;
        point->mVehicleComposition = interval.vehiCons;
        if (nowMet)
            return;
        if (F * 1000.0 <= now && now < E * 1000.0)
            nowMet = true;
        double C = std::max(double(point->mLastCreateTime), F * 1000.0);
        if (done())
            return;
        const int R = N - point->mVehiCount;
        if (R < 1 || E - now / 1000.0 < 0.001) {
            F = E;
            continue;
        }
        if (total - point->mLastCreateTime / 1000 > v) {
            auto queue = mhDepartureGapQueues.find(interval.departureIntervalD);
            if (queue == mhDepartureGapQueues.end()) {
                // A plan reached without gaps (the switch was turned on after
                // the run started): its gaps are drawn now, in floating point.
                const double rate = interval.interval > 0 ? double(interval.vehiCount) / interval.interval : 0.0;
                queue = mhDepartureGapQueues.insert(interval.departureIntervalD,
                                                    departuresScaledExp(interval.departureIntervalD, interval.interval,
                                                                        interval.vehiCount, rate));
            }
            while (!queue->empty()) {
                double next = C + queue->front() * 1000.0;
                bool lastOfTurn = false;
                if (next > (total - v) * 1000.0) {
                    next = std::max(1.0, total * 1000.0 - (v - 1.0) * 1000.0);
                    lastOfTurn = true;
                }
                // A failed creation keeps its gap for the next generation step,
                // so no demand is lost.
                if (!createGVehiclesForDeparture2(point, next))
                    break;
                queue->pop();
                C = next;
                point->mLastCreateTime = static_cast<int>(C);
                if (point->mLastCreateTime > now || lastOfTurn || point->mVehiCount >= N)
                    break;
            }
        } else if (i == intervals->size() - 1) {
            // Inside the tail window the rest of the plan comes evenly spaced.
            const double s =
                std::max(0.0, (E * 1000.0 - point->mLastCreateTime - interval.interval * 1000.0 / interval.vehiCount) / R);
            for (int r = 0; r < R; ++r) {
                const double t = point->mLastCreateTime + s;
                if (createGVehiclesForDeparture2(point, t))
                    point->mLastCreateTime = static_cast<int>(t);
            }
        }
        F = E;
    }
}

GVehicle* VehicleDrivingManagerTask::createGVehiclesForDeparture2(GDeparturePoint* point, double departureTimeMs)
{
    using namespace VehicleDrivingDepartures;
    QList<DepartureInterval>* intervals = intervalsOf(point);
    if (!intervals || !point->mpGLink)
        return nullptr;
    const int created = point->mVehiCount;
    long seed = point->mpDeparturePoint->departurePointID + created;
    const long r = gRandomNumberManager.randomNumber(0)->rand(seed) + created % 2;
    const double now = gSimuConfig.simuTimeIntervalWithAcceMutiples();

    VehicleType type;
    long typeCode = 0;
    if (point->mVehicleComposition.details.isEmpty()) {
        type = VehicleType::findVeicleType(ghVehicleType, 0);
    } else {
        const int j = intervalAt(*intervals, now);
        if (j < 0)
            return nullptr;
        const DepartureInterval& interval = intervals->at(j);
        const QList<VehicleConsDetail>& rows = interval.vehiCons.details;
        if (created % 5 == 0 || created % 13 == 0) {
            double largest = 0.0;
            for (const VehicleConsDetail& row : rows) {
                if (row.proportion > largest) {
                    largest = row.proportion;
                    typeCode = row.vehicleTypeCode;
                }
            }
        } else {
            double sum = 0.0;
            for (const VehicleConsDetail& row : rows)
                sum += row.proportion;
            QMap<long, double> expected;
            for (const VehicleConsDetail& row : rows) {
                expected[row.vehicleTypeCode] += sum > 0.0 ? row.proportion / sum * interval.vehiCount : 0.0;
            }
            double best = 1000000.0;
            for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
                const double ratio = it.value() == 0.0 ? 10000.0 : point->mhVehiTypeCount.value(it.key(), 0) / it.value();
                if (ratio < best) {
                    best = ratio;
                    typeCode = it.key();
                }
            }
        }
        if (typeCode < 1)
            return nullptr;
        type = VehicleType::findVeicleType(ghVehicleType, typeCode);
    }

    auto* vehicle = new Vehicle(type, r);
    vehicle->chooseLook(r);
    MemCache::MemNode<GVehicle>* node = gGVehicleMemPool.take();
    if (!node) {
        delete vehicle;
        return nullptr;
    }
    GVehicle* item = &node->data;
    // A reused item may still hold the record of its previous vehicle.
    delete item->mpVehicle;
    item->mpVehicle = nullptr;
    if (!point->mVehicleComposition.details.isEmpty())
        point->mhVehiTypeCount[typeCode] = point->mhVehiTypeCount.value(typeCode, 0) + 1;
    point->mVehiCount = created + 1;
    vehicle->miId = point->mSerialNumber * 100000 + point->mVehiCount;
    item->init(point->mpGLink, vehicle);
    item->miOriginId = point->mpDeparturePoint->departurePointID;
    VehicleDriving* driver = item->driver();
    driver->setRoadAndSegmIndex(point->mpGLink, 0, true);
    driver->setGLane();
    driver->setFollowingType(VehicleDriving::kStopNow, 0, nullptr);
    item->mbStarted = false;
    item->mrSimuTimeOnCreate = departureTimeMs;
    item->mrStartSimuTime = departureTimeMs;
    driver->mSimuTimeOnCreate = departureTimeMs;
    driver->mStartSimuTime = departureTimeMs;
    item->reInit();
    point->appendNotStarted(node);
    point->mpLastGVehicle = item;
    driver->initalSpeed(driver->desirSpeed(UnitOfMeasure::Default), UnitOfMeasure::Default);
    return item;
}
