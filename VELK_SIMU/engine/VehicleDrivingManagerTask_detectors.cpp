// The manager's detector work: which detectors are due in a step, handed to
// their simulators. Called by the manager thread or by the detector workers.
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"

#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/detectors/VehicleDetectorSimulator.h"
#include "VELK_SIMU/detectors/VehicleDrivInfoCollecterSimulator.h"
#include "VELK_SIMU/detectors/VehicleQueueCounterSimulator.h"
#include "VELK_SIMU/detectors/VehicleTravelDetectorSimulator.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/vehicle/GVehicle.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <exception>

namespace {

// Travel detectors per pool task once there are this many of them.
constexpr int kManagerTravelBatchFrom = 24;
constexpr int kManagerTravelBatchSize = 6;
constexpr int kManagerDefaultAggrInterval = 300;   // s

// Runs one detector's work; an error of one detector never stops the others.
template <class Work>
void managerDetectorGuarded(Work work)
{
    try {
        work();
    } catch (const std::exception& error) {
        qDebug().noquote() << QStringLiteral("detector error: %1").arg(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        qDebug().noquote() << QStringLiteral("detector error");
    }
}

int managerDetectorStepMs()
{
    if (gSimuConfig.mbByCpuTime)
        return static_cast<int>(gSimuConfig.mIntervalLastPeio.load());
    return 1000 / std::max(1, gSimuConfig.mSimuAccuracy);
}

} // namespace

void VehicleDrivingManagerTask::calcMaxIntervalForAggrData()
{
    int largest = 0;
    auto kindInterval = [](int configured, int ownLargest) { return configured > 0 ? configured : ownLargest; };
    int own = 0;
    if (gpScene) {
        for (GVehicleDrivInfoCollector* collector : qAsConst(gpScene->mlGVehicleDrivInfoCollector))
            own = std::max(own, collector->mpVehicleDrivInfoCollector->dataInterval);
    }
    largest = std::max(largest, kindInterval(gSimuConfig.mVehiCollectDataInterval, own));
    own = 0;
    if (gpScene) {
        for (GVehicleQueueCounter* counter : qAsConst(gpScene->mlGVehicleQueueCounter))
            own = std::max(own, counter->mpVehicleQueueCounter->dataInterval);
    }
    largest = std::max(largest, kindInterval(gSimuConfig.mVehiQueueDataInterval, own));
    own = 0;
    if (gpScene) {
        for (GVehicleTravelDetector* item : qAsConst(gpScene->mlGVehicleTravelDetector))
            own = std::max(own, item->mpVehicleTravelDetector->dataInterval);
    }
    largest = std::max(largest, kindInterval(gSimuConfig.mVehiTravelDataInterval, own));
    gSimuConfig.mMaxAggrDataInterval = largest > 0 ? largest : kManagerDefaultAggrInterval;
}

void VehicleDrivingManagerTask::vehicleDetect()
{
    if (!gpScene || !gpVehicleDetectorSimulator)
        return;
    for (GVehicleDetector* detector : qAsConst(gpScene->mlGVehicleDetector))
        managerDetectorGuarded([detector]() { gpVehicleDetectorSimulator->detect(detector); });
}

void VehicleDrivingManagerTask::drivInfoCollect()
{
    if (!gpScene || !gpVehicleDrivInfoCollecterSimulator)
        return;
    const double t = gSimuConfig.simuTimeIntervalWithAcceMutiples();
    for (GVehicleDrivInfoCollector* collector : qAsConst(gpScene->mlGVehicleDrivInfoCollector)) {
        const VehicleDrivInfoCollector* record = collector->mpVehicleDrivInfoCollector;
        if (!record || record->startTime * 1000.0 > t || t > record->endTime * 1000.0)
            continue;
        if (!VehicleDrivInfoCollecterSimulator::collectsOnThisNode(collector))
            continue;
        managerDetectorGuarded([collector]() { gpVehicleDrivInfoCollecterSimulator->collect(collector); });
    }
}

void VehicleDrivingManagerTask::queueCount()
{
    if (!gpScene || !gpVehicleQueueCounterSimulator)
        return;
    const double now = gSimuConfig.simuTimeIntervalWithAcceMutiples();
    const int t = static_cast<int>(now);
    // Only the first step after each full second counts.
    const int r = t % 1000;
    if (!(r > 0 && r <= managerDetectorStepMs()))
        return;
    if (gSimuConfig.mSimuTimeInterval != 0 && t / 1000 > gSimuConfig.mSimuTimeInterval)
        return;
    for (GVehicleQueueCounter* counter : qAsConst(gpScene->mlGVehicleQueueCounter)) {
        const VehicleQueueCounter* record = counter->mpVehicleQueueCounter;
        if (!record)
            continue;
        if (record->startTime * 1000.0 <= now && now <= record->endTime * 1000.0) {
            const QList<GVehicle*> before = counter->mlCountedVehicle;
            try {
                gpVehicleQueueCounterSimulator->detect(counter);
                for (GVehicle* vehicle : before)
                    vehicle->setQueued(true);
                for (GVehicle* vehicle : before) {
                    if (!counter->mlCountedVehicle.contains(vehicle))
                        vehicle->setQueued(false);
                }
            } catch (...) {
                for (GVehicle* vehicle : qAsConst(counter->mlCountedVehicle))
                    vehicle->setQueued(false);
            }
        } else {
            for (GVehicle* vehicle : qAsConst(counter->mlCountedVehicle))
                vehicle->setQueued(false);
        }
    }
}

void VehicleDrivingManagerTask::travelDetect()
{
    if (!gpScene || !gpVehicleTravelDetectorSimulator)
        return;
    const double t = gSimuConfig.simuTimeIntervalWithAcceMutiples();
    QList<GVehicleTravelDetector*> due;
    for (GVehicleTravelDetector* item : qAsConst(gpScene->mlGVehicleTravelDetector)) {
        const VehicleTravelDetector* record = item->mpVehicleTravelDetector;
        // The window opens one second early.
        if (record && record->startTime * 1000.0 - 1000.0 < t && t <= record->endTime * 1000.0)
            due.append(item);
    }
    if (due.isEmpty())
        return;
    const int batch = due.size() < kManagerTravelBatchFrom ? 1 : kManagerTravelBatchSize;
    const int parts = (due.size() + batch - 1) / batch;
    runInPool(parts, [&due, batch](int part) {
        for (GVehicleTravelDetector* item : due.mid(part * batch, batch))
            managerDetectorGuarded([item]() { gpVehicleTravelDetectorSimulator->detect(item); });
    });
}
