// The simulation interface: live results of the data collectors, queue
// counters and travel detectors. The results stay in the detector items and
// are read through the detector simulators under the items' locks; lengths
// come out in metres, speeds in km/h. Each aggregated getter remembers per
// detector the last interval it reported, so every completed interval is
// reported once, whoever polls.
#include "VELK_SIMU/engine/SimuInterfaceBaseImpl.h"

#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_NET/common/VehicleStatus.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/detector/VehiQueue.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/detectors/VehicleDrivInfoCollecterSimulator.h"
#include "VELK_SIMU/detectors/VehicleQueueCounterSimulator.h"
#include "VELK_SIMU/detectors/VehicleTravelDetectorSimulator.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VelkInterfaces/online/OnlineDetectorRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace SimuInterfaceDetectorsLocal {

// Start of the minimum queue length before any sample lowers it (scene units).
constexpr double kQueueMinStart = 1000000.0;

// The end items of the travel detectors, each with its start item, in scene order.
QList<GVehicleTravelDetector*> travelEndItems()
{
    QList<GVehicleTravelDetector*> ends;
    if (!gpScene)
        return ends;
    for (GVehicleTravelDetector* item : qAsConst(gpScene->mlGVehicleTravelDetector)) {
        if (item && !item->mbStartDetector && item->mpVehicleTravelDetector
            && VehicleTravelDetectorSimulator::itemById(item->mpVehicleTravelDetector->detectorId, true))
            ends.append(item);
    }
    return ends;
}

// The measured acceleration in m/s² (decelerations included); values too
// small to show and non-finite values are reported as 0, as in the files.
double reportedAcceleration(double sceneUnitsPerS2)
{
    const double a = sceneUnitsPerS2 * EngineUnits::scale();
    return std::abs(a) < 0.001 || !std::isfinite(a) ? 0.0 : a;
}

} // namespace SimuInterfaceDetectorsLocal

QList<Online::VehiInfoCollected> SimuInterfaceBaseImpl::getVehisInfoCollected()
{
    using namespace SimuInterfaceDetectorsLocal;
    QList<Online::VehiInfoCollected> result;
    if (!gpScene)
        return result;
    const qint64 t = simuTimeIntervalWithAcceMutiples();
    const double scale = EngineUnits::scale();
    for (GVehicleDrivInfoCollector* collector : qAsConst(gpScene->mlGVehicleDrivInfoCollector)) {
        if (!collector || !collector->mpVehicleDrivInfoCollector)
            continue;
        for (const VehicleStatus& s : VehicleDrivInfoCollecterSimulator::samplesAtTime(collector, t)) {
            Online::VehiInfoCollected info;
            info.collectorId = static_cast<int>(collector->mpVehicleDrivInfoCollector->collecterID);
            info.vehiId = s.mVehicleId;
            info.simuInterval = static_cast<int>(s.mTime / 1000);
            info.drivInterval = static_cast<int>(s.mTravelledTime);
            info.vehiTypeCode = s.mVehicleTypeCode;
            info.length = s.mVehicleLength * scale;
            info.desiredSpeed = EngineUnits::toKmh(s.mVehicleSpeedParam);
            info.avgSpeed = EngineUnits::toKmh(s.mMeanSpeed);
            info.acce = reportedAcceleration(s.mAcceleration);
            info.frontDistance = (s.mUpGap + s.mDownGap) * 0.5 * scale;
            info.frontInterval = s.mHeadway;
            result.append(info);
        }
    }
    return result;
}

QList<Online::VehiInfoAggregated> SimuInterfaceBaseImpl::getVehisInfoAggregated()
{
    QList<Online::VehiInfoAggregated> result;
    if (!gpScene)
        return result;
    const long t = simuTimeIntervalWithAcceMutiples();
    VehicleDrivInfoCollecterSimulator simulator;
    for (GVehicleDrivInfoCollector* collector : qAsConst(gpScene->mlGVehicleDrivInfoCollector)) {
        if (!collector || !collector->mpVehicleDrivInfoCollector)
            continue;
        const int k = simulator.timeId(collector, t);
        if (k == collector->mLastInterval)
            continue;
        const int d = k - 1;
        const int I = VehicleDrivInfoCollecterSimulator::effectiveInterval(collector);
        const int from = I * (k - 2) + 1;
        const int to = std::min(collector->mpVehicleDrivInfoCollector->endTime, I * d);
        const QList<VehicleStatus> samples = VehicleDrivInfoCollecterSimulator::samplesOfInterval(collector, d);
        double sumSpeed = 0.0, sumTime = 0.0, sumLength = 0.0, sumSpace = 0.0;
        for (const VehicleStatus& s : samples) {
            sumSpeed += s.mMeanSpeed;
            // A standing vehicle occupies the section for ever: the time share is infinite.
            sumTime += s.mMeanSpeed > 0.0 ? s.mVehicleLength / s.mMeanSpeed : std::numeric_limits<double>::infinity();
            sumLength += s.mVehicleLength;
            sumSpace += s.mVehicleLength + (s.mUpGap + s.mDownGap) * 0.5;
        }
        // Time occupancy, or space occupancy where the time share is not usable.
        const double timeOccupancy = sumTime / (to - from + 1) * 100.0;
        const double spaceOccupancy = sumSpace > 0.0 ? sumLength / sumSpace * 100.0 : 0.0;
        Online::VehiInfoAggregated info;
        info.collectorId = static_cast<int>(collector->mpVehicleDrivInfoCollector->collecterID);
        info.timeId = d;
        info.fromTime = from;
        info.toTime = to;
        info.avgSpeed = samples.isEmpty() ? 0.0 : EngineUnits::toKmh(sumSpeed / samples.size());
        info.occupancy =
            !std::isfinite(timeOccupancy) || timeOccupancy > 100.0 || to < from ? spaceOccupancy : timeOccupancy;
        info.vehiCount = samples.size();
        result.append(info);
        collector->mLastInterval = k;
    }
    return result;
}

QList<Online::VehiQueueCounted> SimuInterfaceBaseImpl::getVehisQueueCounted()
{
    QList<Online::VehiQueueCounted> result;
    if (!gpScene)
        return result;
    const long t = simuTimeIntervalWithAcceMutiples();
    // Only in the first step after a whole second, the step in which the
    // counters measure (on the whole second itself the second's queue is not
    // measured yet).
    const long sinceSecond = t % 1000;
    if (sinceSecond == 0 || sinceSecond > 1000 / std::max(1, simuAccuracy()))
        return result;
    const double scale = EngineUnits::scale();
    const int second = static_cast<int>(t / 1000);
    VehicleQueueCounterSimulator simulator;
    for (GVehicleQueueCounter* counter : qAsConst(gpScene->mlGVehicleQueueCounter)) {
        if (!counter || !counter->mpVehicleQueueCounter)
            continue;
        const int k = simulator.timeId(counter, t);
        const int I = VehicleQueueCounterSimulator::effectiveInterval(counter);
        Online::VehiQueueCounted info;
        info.counterId = static_cast<int>(counter->mpVehicleQueueCounter->queueCounterID);
        info.timeId = k;
        info.fromTime = I * (k - 1) + 1;
        info.toTime = std::min(counter->mpVehicleQueueCounter->endTime, I * k);
        info.simuTime = second;
        for (const VehiQueue& sample : VehicleQueueCounterSimulator::recordsOfInterval(counter, k)) {
            if (sample.mSeconds == second) {
                info.vehiCount = sample.mVehicleCount;
                info.queueLength = sample.mLength * scale;
                break;
            }
        }
        result.append(info);
    }
    return result;
}

QList<Online::VehiQueueAggregated> SimuInterfaceBaseImpl::getVehisQueueAggregated()
{
    using namespace SimuInterfaceDetectorsLocal;
    QList<Online::VehiQueueAggregated> result;
    if (!gpScene)
        return result;
    const long t = simuTimeIntervalWithAcceMutiples();
    const double scale = EngineUnits::scale();
    VehicleQueueCounterSimulator simulator;
    for (GVehicleQueueCounter* counter : qAsConst(gpScene->mlGVehicleQueueCounter)) {
        if (!counter || !counter->mpVehicleQueueCounter)
            continue;
        const int k = simulator.timeId(counter, t);
        if (k == counter->mLastInterval)
            continue;
        const int d = k - 1;
        const int I = VehicleQueueCounterSimulator::effectiveInterval(counter);
        // By second ascending; of two samples of one second the first counts.
        const QList<VehiQueue> samples = VehicleQueueCounterSimulator::recordsOfInterval(counter, d);
        int n = 0;
        int previous = -1;
        double maxLength = 0.0, minLength = kQueueMinStart, sumLength = 0.0, sumCount = 0.0;
        for (const VehiQueue& sample : samples) {
            if (n > 0 && sample.mSeconds == previous)
                continue;
            previous = sample.mSeconds;
            ++n;
            maxLength = std::max(maxLength, sample.mLength);
            minLength = std::min(minLength, sample.mLength);
            sumLength += sample.mLength;
            sumCount += sample.mVehicleCount;
        }
        Online::VehiQueueAggregated info;
        info.counterId = static_cast<int>(counter->mpVehicleQueueCounter->queueCounterID);
        info.timeId = d;
        info.fromTime = I * (d - 1) + 1;
        info.toTime = std::min(counter->mpVehicleQueueCounter->endTime, I * d);
        info.maxQueueLength = maxLength * scale;
        info.minQueueLength = minLength * scale;
        info.avgQueueLength = n > 0 ? sumLength * scale / n : 0.0;
        info.avgVehiCount = n > 0 ? sumCount / n : 0.0;
        result.append(info);
        counter->mLastInterval = k;
    }
    return result;
}

QList<Online::VehiTravelDetected> SimuInterfaceBaseImpl::getVehisTravelDetected()
{
    using namespace SimuInterfaceDetectorsLocal;
    QList<Online::VehiTravelDetected> result;
    const qint64 t = simuTimeIntervalWithAcceMutiples();
    for (GVehicleTravelDetector* end : travelEndItems()) {
        const long id = end->mpVehicleTravelDetector->detectorId;
        for (const VehicleTravelDetectorSimulator::Passage& p : VehicleTravelDetectorSimulator::passagesAtTime(id, t)) {
            Online::VehiTravelDetected info;
            info.detectorId = static_cast<int>(id);
            info.vehiId = p.vehicleId;
            info.fromTime = p.startMs / 1000.0;
            info.toTime = p.endMs / 1000.0;
            info.travelTime = p.travelSeconds;
            info.travelDistance = p.distanceM;
            info.delay = p.delaySeconds;
            info.desiredSpeed = p.desiredSpeedKmh;
            result.append(info);
        }
    }
    return result;
}

QList<Online::VehiTravelAggregated> SimuInterfaceBaseImpl::getVehisTravelAggregated()
{
    using namespace SimuInterfaceDetectorsLocal;
    QList<Online::VehiTravelAggregated> result;
    const long t = simuTimeIntervalWithAcceMutiples();
    VehicleTravelDetectorSimulator simulator;
    for (GVehicleTravelDetector* end : travelEndItems()) {
        const int k = simulator.timeId(end, t);
        if (k == end->mLastInterval)
            continue;
        const int d = k - 1;
        const int I = VehicleTravelDetectorSimulator::effectiveInterval(end);
        const long id = end->mpVehicleTravelDetector->detectorId;
        const QList<VehicleTravelDetectorSimulator::Passage> passages =
            VehicleTravelDetectorSimulator::passagesOfInterval(id, d);
        double sumTime = 0.0, sumDistance = 0.0, sumDelay = 0.0;
        for (const VehicleTravelDetectorSimulator::Passage& p : passages) {
            sumTime += p.travelSeconds;
            sumDistance += p.distanceM;
            sumDelay += p.delaySeconds;
        }
        const int n = passages.size();
        Online::VehiTravelAggregated info;
        info.detectorId = static_cast<int>(id);
        info.timeId = d;
        info.fromTime = I * (k - 2) + 1;
        info.toTime = std::min(end->mpVehicleTravelDetector->endTime, I * d);
        info.avgTravelTime = n > 0 ? sumTime / n : 0.0;
        info.avgTravelDistance = n > 0 ? sumDistance / n : 0.0;
        info.avgDelay = n > 0 ? sumDelay / n : 0.0;
        info.vehiCount = n;
        result.append(info);
        end->mLastInterval = k;
    }
    return result;
}

bool SimuInterfaceBaseImpl::queueRecently(long queueCounterId, double& queueLength, int& vehiCount, UnitOfMeasure unit)
{
    GVehicleQueueCounter* counter = VehicleQueueCounterSimulator::counterById(queueCounterId);
    if (!counter)
        return false;
    VehicleQueueCounterSimulator simulator;
    double length = 0.0;
    int count = 0;
    if (!simulator.queueLast(counter, length, count))
        return false;
    queueLength = unit == UnitOfMeasure::Metric ? length * EngineUnits::scale() : length;
    vehiCount = count;
    return true;
}
