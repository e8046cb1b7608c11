// The simulation interface: run settings, the run's clock and counters and
// the vehicle queries.
#include "VELK_SIMU/engine/SimuInterfaceBaseImpl.h"

#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/engine/BetweenSteps.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/engine/IVehicleDrivingManagerTask.h"

#include <QtCore/QDebug>
#include <QtCore/QThread>

#include <algorithm>

SimuInterfaceBaseImpl::~SimuInterfaceBaseImpl() = default;

bool SimuInterfaceBaseImpl::simulationRunning()
{
    SimuInterface* root = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
    return root ? root->isRunning() : isRunning();
}

// --- settings ----------------------------------------------------------------

bool SimuInterfaceBaseImpl::byCpuTime()
{
    return gSimuConfig.mbByCpuTime;
}

bool SimuInterfaceBaseImpl::setByCpuTime(bool bByCpuTime)
{
    // The clock mode is read once at run start; it cannot change under a run.
    if (isRunning())
        return false;
    gSimuConfig.mbByCpuTime = bByCpuTime;
    return true;
}

bool SimuInterfaceBaseImpl::isRecordTrace()
{
    return gSimuConfig.mbRecordTrace;
}

void SimuInterfaceBaseImpl::setIsRecordTrace(bool bRecord)
{
    // The workers read the switch while they drive: during a run it changes
    // between two steps.
    if (!gBetweenSteps.post([bRecord]() { gSimuConfig.mbRecordTrace = bRecord; }))
        gSimuConfig.mbRecordTrace = bRecord;
}

bool SimuInterfaceBaseImpl::isRecordPedestrianTrace()
{
    return gSimuConfig.mbRecordPedestrianTrace;
}

void SimuInterfaceBaseImpl::setIsRecordPedestrianTrace(bool bRecord)
{
    gSimuConfig.mbRecordPedestrianTrace = bRecord;
}

bool SimuInterfaceBaseImpl::isRecordSignalLampStatus()
{
    return gSimuConfig.mbRecordSignalLampStatus;
}

void SimuInterfaceBaseImpl::setIsRecordSignalLampStatus(bool bRecord)
{
    gSimuConfig.mbRecordSignalLampStatus = bRecord;
}

long SimuInterfaceBaseImpl::simuIntervalScheming()
{
    return gSimuConfig.mSimuTimeInterval;
}

void SimuInterfaceBaseImpl::setSimuIntervalScheming(long seconds)
{
    // A negative duration keeps the current one; 0 is a run without end.
    if (seconds >= 0)
        gSimuConfig.mSimuTimeInterval = static_cast<int>(seconds);
}

int SimuInterfaceBaseImpl::simuAccuracy()
{
    return gSimuConfig.mSimuAccuracy;
}

void SimuInterfaceBaseImpl::setSimuAccuracy(int accuracy)
{
    gSimuConfig.mSimuAccuracy = accuracy;
}

int SimuInterfaceBaseImpl::acceMultiples()
{
    return gSimuConfig.acceMultiples();
}

void SimuInterfaceBaseImpl::setAcceMultiples(int multiples)
{
    gSimuConfig.setAcceMultiples(multiples);
}

void SimuInterfaceBaseImpl::setThreadCount(int count)
{
    if (count <= 0)
        return;
    // One processor is left to the manager and the GUI, but a run always has
    // at least one driving worker (a single-processor machine would get 0).
    const int ideal = QThread::idealThreadCount();
    if (count >= ideal)
        count = std::max(1, ideal - 1);
    gSimuConfig.mThreadCount = count;
}

int SimuInterfaceBaseImpl::randSeed()
{
    return gSimuConfig.mRandSeed;
}

void SimuInterfaceBaseImpl::setRandSeed(int seed)
{
    gSimuConfig.mRandSeed = seed;
}

// --- clock and counters ----------------------------------------------------------

double SimuInterfaceBaseImpl::acceMultiplesReally()
{
    IVehicleDrivingManagerTask* manager = vehicleDrivingManagerTask();
    return manager ? manager->acceMultiplesReally() : 0.0;
}

long SimuInterfaceBaseImpl::batchNumber()
{
    return gSimuConfig.batchNumber();
}

qint64 SimuInterfaceBaseImpl::timeOnBatchNumber(long batchNumber)
{
    IVehicleDrivingManagerTask* manager = vehicleDrivingManagerTask();
    return manager ? manager->timeOnBatchNumber(batchNumber) : 0;
}

double SimuInterfaceBaseImpl::batchIntervalReally()
{
    IVehicleDrivingManagerTask* manager = vehicleDrivingManagerTask();
    return manager ? manager->batchIntervalReally() : 0.0;
}

qint64 SimuInterfaceBaseImpl::startMSecsSinceEpoch()
{
    return gSimuConfig.startMSecsSinceEpoch();
}

qint64 SimuInterfaceBaseImpl::stopMSecsSinceEpoch()
{
    return gSimuConfig.stopMSecsSinceEpoch();
}

long SimuInterfaceBaseImpl::simuTimeIntervalWithAcceMutiples()
{
    return static_cast<long>(gSimuConfig.simuTimeIntervalWithAcceMutiples());
}

long SimuInterfaceBaseImpl::vehiCountTotal()
{
    long n = 0;
    long w = 0;
    for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles()) {
        if (vehicle->id() <= 0)
            continue;
        ++n;
        if (vehicle->mbToBeShown)
            ++w;
    }
    long p = 0;
    if (gpScene) {
        for (GDeparturePoint* point : gpScene->mlGDeparturePoint)
            p += point->notStartedCount();
    }
    long r = 0;
    {
        QReadLocker lock(&gVehicleSupervisor.mGVehicleQueue.mLock);
        r = gVehicleSupervisor.mGVehicleQueue.mnReleased;
    }
    qInfo().noquote() << QStringLiteral("vehiCountTotal: %1, %2, %3, %4").arg(n).arg(r).arg(p).arg(w);
    // Every vehicle of the run so far, once: waiting, driving or gone.
    return n + r + p - w;
}

long SimuInterfaceBaseImpl::vehiCountRunning()
{
    long count = 0;
    for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles()) {
        if (vehicle->id() > 0 && vehicle->isStarted())
            ++count;
    }
    return count;
}

// --- vehicles ------------------------------------------------------------------

IVehicle* SimuInterfaceBaseImpl::getVehicle(long vehicleId)
{
    return gVehicleSupervisor.findVehicleById(vehicleId);
}

QList<IVehicle*> SimuInterfaceBaseImpl::allVehiStarted()
{
    QList<IVehicle*> started;
    for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles()) {
        if (vehicle->id() > 0 && vehicle->isStarted())
            started.append(vehicle);
    }
    return started;
}

QList<IVehicle*> SimuInterfaceBaseImpl::allVehicle()
{
    QList<IVehicle*> all;
    for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles()) {
        if (vehicle->id() > 0)
            all.append(vehicle);
    }
    return all;
}

QList<IVehicle*> SimuInterfaceBaseImpl::vehisInLink(long linkId)
{
    return gVehicleSupervisor.vehisInLink(linkId);
}

QList<IVehicle*> SimuInterfaceBaseImpl::vehisInLane(long laneId)
{
    return gVehicleSupervisor.vehisInLane(laneId);
}

QList<IVehicle*> SimuInterfaceBaseImpl::vehisInConnector(long connectorId)
{
    return gVehicleSupervisor.vehisInConnector(connectorId);
}

QList<IVehicle*> SimuInterfaceBaseImpl::vehisInLaneConnector(long connectorId, long fromLaneId, long toLaneId)
{
    return gVehicleSupervisor.vehisInLaneConnector(connectorId, fromLaneId, toLaneId);
}
