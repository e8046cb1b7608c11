// The simulation interface: vehicle status, recorded traces, phase colours
// and snapshots.
#include "VELK_SIMU/engine/SimuInterfaceBaseImpl.h"

#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_NET/common/MemPool.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/SpeedAndPosition.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VELK_SIMU/vehicle/VehicleTrace.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/console/IVelkCluster.h"
#include "VelkInterfaces/online/OnlineDetectorRecords.h"
#include "VelkInterfaces/online/OnlineSignalRecords.h"
#include "VelkInterfaces/views/ILane.h"
#include "VelkInterfaces/views/ILink.h"
#include "VelkInterfaces/views/ISection.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QFile>
#include <QtCore/QJsonObject>

#include <cmath>

namespace SimuInterfaceStatusLocal {

// The motion sample a status reports: the newest one for step 0, else the
// newest of the last five taken in that step (an empty sample when none).
SpeedAndPosition pickSample(VehicleDriving* driver, long batchNumber)
{
    if (batchNumber == 0) {
        const QList<SpeedAndPosition> newest = driver->recentSpeedAndPos(1);
        if (!newest.isEmpty())
            return newest.first();
        QMutexLocker lock(&driver->mRecentLock);
        return driver->mRecentRecord;
    }
    for (const SpeedAndPosition& sample : driver->recentSpeedAndPos(5)) {
        if (sample.miBatchNumber == batchNumber)
            return sample;
    }
    return SpeedAndPosition();
}

} // namespace SimuInterfaceStatusLocal

QList<Online::VehicleStatus> SimuInterfaceBaseImpl::getVehisStatus(long batchNumber, UnitOfMeasure unit)
{
    using namespace SimuInterfaceStatusLocal;
    const double scale = EngineUnits::scale();
    const double posFactor = unit == UnitOfMeasure::Metric ? scale : 1.0;
    const int currentStep = static_cast<int>(gSimuConfig.batchNumber());
    QList<Online::VehicleStatus> list;
    for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles()) {
        VehicleDriving* driver = vehicle->driver();
        Vehicle* record = vehicle->vehicle();
        if (!driver || !record || vehicle->id() <= 0 || !vehicle->isStarted())
            continue;
        const SpeedAndPosition sample = pickSample(driver, batchNumber);
        if (sample.miRoadId <= 0)
            continue;
        Online::VehicleStatus status;
        status.vehiId = static_cast<int>(vehicle->id());
        status.vehiLength = record->mrLength * scale;
        status.vehiWidth = record->mrWidth * scale;
        status.color = record->mColor;
        status.vehiTypeCode = static_cast<int>(record->mVehicleType.vehicleTypeCode);
        status.sectionId = vehicle->mpStartRoad ? static_cast<int>(vehicle->mpStartRoad->id()) : 0;
        status.startSimuTime = static_cast<int>(vehicle->mrStartSimuTime.load());
        status.datetime = static_cast<int>(sample.mrSimuTime);
        status.speed = sample.mrSpeed * scale;
        // The acceleration as driven, decelerations included (negative).
        status.acce = std::isfinite(sample.mrAcce) ? sample.mrAcce * scale : 0.0;
        status.drivDistance = sample.mrDrivDistance * scale;
        status.posX = static_cast<float>(sample.mrX * posFactor);
        status.posY = static_cast<float>(sample.mrY * posFactor);
        status.posZ = static_cast<float>(sample.mrV3z * posFactor);
        status.euler = sample.mEuler;
        status.angle = vehicle->angle();
        status.roadId = static_cast<int>(vehicle->roadId());
        const bool onLink = sample.mcRoadType == 'l' || sample.mcRoadType == 'L';
        status.roadType = onLink ? QStringLiteral("L") : QStringLiteral("C");
        status.laneNumber = sample.miLaneNumber;
        status.batchNumber = currentStep;
        ILane* lane = onLink ? vehicle->lane() : nullptr;
        if (lane) {
            status.laneId = lane->number();
            ILink* link = lane->link();
            status.laneCount = link ? link->laneCount() : 1;
        } else {
            status.laneId = -1;
            status.laneCount = 1;
        }
        list.append(status);
    }
    return list;
}

QList<Online::VehiclePosition> SimuInterfaceBaseImpl::getVehiTrace(long vehicleId, UnitOfMeasure unit)
{
    const double factor = unit == UnitOfMeasure::Metric ? EngineUnits::scale() : 1.0;
    QList<Online::VehiclePosition> points;
    for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles()) {
        if (vehicle->id() != vehicleId)
            continue;
        QReadLocker lock(&vehicle->mTraceLock);
        for (MemCache::MemNode<VehicleTrace>* node = vehicle->mpTraceHead; node; node = node->mpNext) {
            const VehicleTrace& trace = node->data;
            Online::VehiclePosition point;
            point.vehiId = static_cast<int>(vehicleId);
            point.simuTime = static_cast<int>(trace.mrSimuTime);
            point.x = static_cast<float>(trace.mfX * factor);
            point.y = static_cast<float>(trace.mfY * factor);
            point.z = static_cast<float>(trace.mfZ * factor);
            point.euler = trace.mEuler;
            point.angle = trace.mrAngle;
            point.batchNumber = trace.miBatchNumber;
            points.append(point);
        }
        break;
    }
    return points;
}

QList<Online::SignalPhaseColor> SimuInterfaceBaseImpl::getSignalPhasesColor(bool bIncludeUnchanged)
{
    // With the flag only the plan in force now contributes its phases.
    QList<Online::SignalPhaseColor> colours;
    if (!gpScene)
        return colours;
    const long s = simuTimeIntervalWithAcceMutiples() / 1000;
    for (SignalController* controller : gpScene->mlSignalController) {
        for (SignalPlan* plan : controller->getPlans()) {
            if (bIncludeUnchanged && !(plan->startTime() <= s && s < plan->endTime()))
                continue;
            for (SignalPhase* phase : plan->getPhases())
                colours.append(phase->phaseColor());
            if (bIncludeUnchanged)
                break;
        }
    }
    return colours;
}

// --- snapshots -------------------------------------------------------------------

QString SimuInterfaceBaseImpl::catchSnapshotAsString()
{
    if (!simulationRunning() || !gpVelkCluster)
        return QString();
    IVelkSnapshotProvider* provider = gpVelkCluster->snapshotProvider();
    if (!provider)
        return QString();
    const std::string bytes = provider->takeSnapshot();
    return QString::fromLatin1(QByteArray(bytes.data(), static_cast<int>(bytes.size())).toBase64());
}

bool SimuInterfaceBaseImpl::loadSnapshotFromString(QString strSnapshot)
{
    IVelkSnapshotLoader* loader = gpVelkCluster ? gpVelkCluster->snapshotLoader() : nullptr;
    if (strSnapshot.isEmpty() || !loader)
        return false;
    loader->loadSnapshot(QByteArray::fromBase64(strSnapshot.toLatin1()));
    return true;
}

void SimuInterfaceBaseImpl::loadSnapshotByConfig()
{
    IVelkSnapshotLoader* loader = gpVelkCluster ? gpVelkCluster->snapshotLoader() : nullptr;
    if (!loader)
        return;
    const QJsonObject config = gpVelkInterface ? gpVelkInterface->config() : gJsonConfig;
    const QString key = QStringLiteral("__snapshotfilepath");
    if (!config.contains(key))
        return;
    QFile file(config.value(key).toString());
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes;
    for (QByteArray piece = file.read(1024); !piece.isEmpty(); piece = file.read(1024))
        bytes.append(piece);
    file.close();
    loader->loadSnapshot(bytes);
}
