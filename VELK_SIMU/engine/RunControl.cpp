#include "VELK_SIMU/engine/RunControl.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_NET/common/RandomNumbers.h"
#include "VELK_NET/common/RecordPools.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/control/SignalContralSimulator.h"
#include "VELK_SIMU/detectors/VehicleDetectorSimulator.h"
#include "VELK_SIMU/detectors/VehicleDrivInfoCollecterSimulator.h"
#include "VELK_SIMU/detectors/VehicleQueueCounterSimulator.h"
#include "VELK_SIMU/detectors/VehicleTravelDetectorSimulator.h"
#include "VELK_SIMU/engine/BetweenSteps.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"
#include "VELK_SIMU/engine/VehicleDrivingTask.h"
#include "VELK_SIMU/output/BusLineSimulator.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/SpeedAndPosition.h"
#include "VELK_SIMU/vehicle/VehicleTrace.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/model/IModelSimu.h"
#include "VelkInterfaces/model/IVelkModel.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonValue>

#include <type_traits>

RunControl::RunControl(QObject* parent)
    : QObject(parent)
{
}

RunControl::~RunControl()
{
    release();
    // The globals forget the simulators this control made.
    if (gpSignalContralSimulator == mpSignalControl.get())
        gpSignalContralSimulator = nullptr;
    if (gpVehicleDetectorSimulator == mpDetectors.get())
        gpVehicleDetectorSimulator = nullptr;
    if (gpVehicleDrivInfoCollecterSimulator == mpCollectors.get())
        gpVehicleDrivInfoCollecterSimulator = nullptr;
    if (gpVehicleQueueCounterSimulator == mpQueueCounters.get())
        gpVehicleQueueCounterSimulator = nullptr;
    if (gpVehicleTravelDetectorSimulator == mpTravelDetectors.get())
        gpVehicleTravelDetectorSimulator = nullptr;
    if (gpBusLineSimulator == mpBusLines.get())
        gpBusLineSimulator = nullptr;
}

void RunControl::createSimulators()
{
    auto make = [](auto*& global, auto& owned) {
        using Simulator = std::remove_pointer_t<std::remove_reference_t<decltype(global)>>;
        if (!global) {
            owned = std::make_unique<Simulator>();
            global = owned.get();
        }
    };
    make(gpSignalContralSimulator, mpSignalControl);
    make(gpVehicleDetectorSimulator, mpDetectors);
    make(gpVehicleDrivInfoCollecterSimulator, mpCollectors);
    make(gpVehicleQueueCounterSimulator, mpQueueCounters);
    make(gpVehicleTravelDetectorSimulator, mpTravelDetectors);
    make(gpBusLineSimulator, mpBusLines);
}

void RunControl::applyConfigSwitches(const QJsonObject& config)
{
    if (config.isEmpty())
        return;
    auto present = [&config](const char* key) {
        const QJsonValue value = config.value(QLatin1String(key));
        return !value.isUndefined() && !value.isNull();
    };
    const QJsonValue byCpu = config.value(QLatin1String("__timebycpu"));
    gSimuConfig.mbByCpuTime = byCpu.isBool() ? byCpu.toBool() : false;
    gSimuConfig.mEfficiency = present("__efficiency") ? config.value(QLatin1String("__efficiency")).toInt() : 1;
    gbCustSimuBySteps = present("__custsimubysteps") ? config.value(QLatin1String("__custsimubysteps")).toBool() : false;
    gSimuConfig.mbWriteSimuResult =
        present("__writesimuresult") ? config.value(QLatin1String("__writesimuresult")).toBool() : true;
    gSimuConfig.mbDistrLinkByMetis =
        present("__distrlinkbymetis") ? config.value(QLatin1String("__distrlinkbymetis")).toBool() : false;
}

bool RunControl::startAllowed()
{
    bool keepOn = true;
    if (CustomerSimulator* hooks = gpVelkPlugin ? gpVelkPlugin->customerSimulator() : nullptr)
        hooks->beforeStart(keepOn);
    if (!keepOn)
        return false;
    if (IModelSimu* models = gpPubModel ? gpPubModel->modelSimu() : nullptr)
        models->beforeStart(keepOn);
    return keepOn;
}

bool RunControl::isRunning() const
{
    return mpManager && mpManager->isRunning();
}

bool RunControl::isPaused() const
{
    return gSimuConfig.isPauseAll();
}

IVehicleDrivingManagerTask* RunControl::vehicleDrivingManagerTask() const
{
    return mpManager;
}

QList<IVehicleDrivingTask*> RunControl::vehicleDrivingTasks() const
{
    QList<IVehicleDrivingTask*> tasks;
    for (VehicleDrivingTask* task : mvDrivingTask)
        tasks.append(task);
    return tasks;
}

void RunControl::serveEvents()
{
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    else
        QCoreApplication::sendPostedEvents();
}

void RunControl::start()
{
    const bool resume = isRunning() && gSimuConfig.isPauseAll();
    if (isRunning() && !resume && !mbStepStarted)
        return;
    if (!isRunning())
        freshStart();
    // Every vehicle is unpaused (also when a paused run goes on).
    unpauseVehicles();
    if (!isRunning()) {
        startThreads();
    } else {
        gSimuConfig.mbStepMode = false;
        if (gSimuConfig.isPauseAll())
            gSimuConfig.setPauseAll(false);
    }
    mbStepStarted = false;
}

void RunControl::freshStart()
{
    releaseThreads();
    createSimulators();
    // The run's random streams come from its seed alone.
    gRandomNumberManager.mlSeed = gSimuConfig.mRandSeed;
    gRandomNumberManager.mlSeedAux = gSimuConfig.mRandSeed;
    gRandomNumberManager.init();
    // Until the interaction model takes part, drivers use their own crossing and merging rules.
    gbEnableInteraction = false;
    // Fixed-time lamps show their colours only while this flag is raised.
    gNetDisplayConfig.mbSimuRunning = true;

    mpManager = new VehicleDrivingManagerTask;
    mbRunOpen = true;
    connect(mpManager, &VehicleDrivingManagerTask::signSimuOvertime, this,
            [this]() {
                // Asked from the manager's thread: the manager ends its run at once.
                if (mpManager)
                    mpManager->setStopped(true);
                emit overtime();
            },
            Qt::DirectConnection);
    connect(mpManager, &VehicleDrivingManagerTask::forParallelSimu, this, &RunControl::parallelSimu,
            Qt::QueuedConnection);
    const int n = std::max(1, gSimuConfig.mThreadCount);
    for (int i = 0; i < n; ++i) {
        auto* task = new VehicleDrivingTask(i, n, mpManager, VehicleDrivingTask::kDrivingKind);
        connect(task, &VehicleDrivingTask::forFinished, this, &RunControl::threadFinished);
        mvDrivingTask.append(task);
    }
    mpManager->appendVehicleDrivingTask(mvDrivingTask);
    if (gSimuConfig.mEfficiency != 1) {
        const int kinds[3] = {VehicleDrivingTask::kCollectorKind, VehicleDrivingTask::kQueueCounterKind,
                              VehicleDrivingTask::kTravelDetectorKind};
        for (int k = 0; k < 3; ++k) {
            auto* task = new VehicleDrivingTask(n + k, 3, mpManager, kinds[k]);
            connect(task, &VehicleDrivingTask::forFinished, this, &RunControl::threadFinished);
            mvDetectTask.append(task);
        }
        mpManager->appendVehicleDetectTask(mvDetectTask);
    }

    prepareScene();
    if (gSimuConfig.mbRecordTrace)
        mResultWriter.runVehicleTraceWriter();
    gRunInfo.reset();
    gSimuConfig.setBatchNumber(0);
    gSimuConfig.initPauseDateTime();
    mpManager->setBatchNumber(0);
    // Departure points 1 … n in scene order, bus lines n + 1 … n + m.
    if (gpScene) {
        int sequence = 0;
        for (GDeparturePoint* point : gpScene->mlGDeparturePoint)
            point->mSerialNumber = ++sequence;
        for (GBusLine* line : gpScene->mlGBusLine) {
            line->mSerialNumber = ++sequence;
            line->mBusCount = 0;
        }
    }
    Vehicle::generId = 0;
}

void RunControl::prepareScene()
{
    if (!gpScene)
        return;
    gpScene->removeRelations();
    for (GDeparturePoint* point : gpScene->mlGDeparturePoint)
        point->setSelected(false);
    const ListHash<GRouting*> routings = gpScene->mlGRouting;
    for (GRouting* routing : routings)
        routing->buildRoadList();
    for (GVehicleDrivInfoCollector* collector : gpScene->mlGVehicleDrivInfoCollector) {
        collector->relaeseVehiStatus();
        collector->setSelected(false);
    }
    for (GVehicleQueueCounter* counter : gpScene->mlGVehicleQueueCounter) {
        counter->releaseVehiQueue();
        counter->setSelected(false);
    }
    for (GVehicleTravelDetector* detector : gpScene->mlGVehicleTravelDetector)
        detector->releaseVehiTravel();
    for (GVehicleDetector* detector : gpScene->mlGVehicleDetector)
        detector->releaseStatus();
    VehicleDetectorSimulator::warnConnectorDetectors();
    // Scheduled zones wait outside the scene until their time comes.
    gpScene->initFutureCustormerItem();
    gpScene->buildRelations();
}

void RunControl::restoreScene()
{
    if (!gpScene)
        return;
    gpScene->restoreFutureCustormerItem();
    gpScene->restoreRoadWorkZone();
    gpScene->restoreAccidentZone();
    gpScene->restoreReconstruction();
    gpScene->removeRelations();
    gpScene->releaseItemInSimu();
    gpScene->update(gpScene->sceneRect());
}

void RunControl::startThreads()
{
    if (gSimuConfig.isPauseAll())
        gSimuConfig.setPauseAll(false);
    if (gSimuConfig.mbByCpuTime)
        gSimuConfig.setAcceMultiples(1);
    for (VehicleDrivingTask* task : qAsConst(mvDrivingTask)) {
        if (!task->isRunning())
            task->startTask(0);
    }
    for (VehicleDrivingTask* task : qAsConst(mvDetectTask)) {
        if (!task->isRunning())
            task->startTask(0);
    }
    mpManager->setStopped(false);
    mpManager->start(QThread::TimeCriticalPriority);
}

void RunControl::pause()
{
    if (isRunning() && !gSimuConfig.isPauseAll())
        gSimuConfig.setPauseAll(true);
}

void RunControl::step()
{
    gSimuConfig.mbStepMode = true;
    if (!isRunning()) {
        mbStepStarted = true;
        freshStart();
        startThreads();
        // The fresh start counted from 0; the first step is released again.
        gSimuConfig.setBatchNumber(1);
        return;
    }
    // Exactly one more step: the one the manager is about to run or waits
    // before. Counting on from the settings' number would release two when
    // the manager stands paused before a step it has not run yet.
    gSimuConfig.setBatchNumber(mpManager->batchNumber());
    if (gSimuConfig.isPauseAll()) {
        unpauseVehicles();
        gSimuConfig.setPauseAll(false);
    }
}

void RunControl::unpauseVehicles()
{
    auto unpause = []() {
        for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles())
            vehicle->setPauseValue(false);
    };
    // A going run unpauses them on its manager between two steps, while no
    // worker drives; the manager may not have parked yet for the pause.
    if (!isRunning() || !gBetweenSteps.post(unpause))
        unpause();
}

bool RunControl::waitUntilFinished(int timeoutMs)
{
    if (!mpManager)
        return true;
    QElapsedTimer timer;
    timer.start();
    while (!mpManager->isFinished() && mpManager->isRunning()) {
        if (timeoutMs >= 0 && timer.elapsed() > timeoutMs)
            return false;
        mpManager->QThread::wait(10);
        serveEvents();
    }
    return true;
}

void RunControl::joinThreads()
{
    if (!mpManager)
        return;
    mpManager->setStopped(true);
    if (gSimuConfig.isPauseAll())
        gSimuConfig.setPauseAll(false);
    gSimuConfig.mbStepMode = false;
    waitUntilFinished(-1);
    for (VehicleDrivingTask* task : qAsConst(mvDrivingTask)) {
        task->setStopped(true);
        task->wait();
    }
    for (VehicleDrivingTask* task : qAsConst(mvDetectTask))
        task->wait();
}

void RunControl::stop()
{
    // A second stop of the same run writes and releases nothing again.
    if (mpManager && mbRunOpen)
        stopRun();
    // 6. The stop hooks, told at every stop (also after a vetoed start).
    if (IModelSimu* models = gpPubModel ? gpPubModel->modelSimu() : nullptr)
        models->afterStop();
    if (CustomerSimulator* hooks = gpVelkPlugin ? gpVelkPlugin->customerSimulator() : nullptr)
        hooks->afterStop();
}

void RunControl::stopRun()
{
    mbRunOpen = false;
    // 1. Ask the manager to stop and join every thread, serving events meanwhile.
    joinThreads();
    gNetDisplayConfig.mbSimuRunning = false;
    // 2. Queued scene hand-overs still carry vehicle items: served before
    // any node goes back to its pool.
    serveEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles())
        vehicle->stopDriving();
    gSimuConfig.setStopMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch());
    // The result files of a run that made a step, before anything is released.
    msLastResultFolder.clear();
    mbLastResultsWritten = true;
    if (gSimuConfig.mbWriteSimuResult && mpManager->batchNumber() > 0) {
        msLastResultFolder = SimuResultWriter::resultFolder();
        mbLastResultsWritten = mResultWriter.writeToFile(msLastResultFolder);
        if (CustomerSimulator* hooks = gpVelkPlugin ? gpVelkPlugin->customerSimulator() : nullptr)
            hooks->writeSimuResult(msLastResultFolder);
        if (IModelSimu* models = gpPubModel ? gpPubModel->modelSimu() : nullptr)
            models->writeSimuResult(msLastResultFolder);
    }
    mbLastResultsWritten = mResultWriter.finishVehicleTraceWriter() && mbLastResultsWritten;
    // 3. The run's vehicles and detector state, then the lamps' records.
    mpManager->releaseVehiclesAndDetecInfos();
    if (gpScene) {
        for (GSignalLamp* lamp : gpScene->mlGSignalLamp)
            lamp->mStatusList.drain(gLampStatusMemPool);
    }
    // 4. Every node is back: the pools free their blocks.
    gSpeedAndPosition.releaseAll();
    gVehicleTraceMemPool.releaseAll();
    gGVehicleMemPool.releaseAll();
    gLampStatusMemPool.releaseAll();
    gLampStatusMemPool_.releaseAll();
    // 5. The run's times, then the scene back to editing.
    gSimuConfig.recordStopDateTime();
    gRunInfo.mStartMSecs = static_cast<double>(gSimuConfig.startMSecsSinceEpoch());
    gRunInfo.mSimuMSecs = static_cast<qint64>(gSimuConfig.simuTimeIntervalWithAcceMutiples());
    gRunInfo.mPauseMSecs = gSimuConfig.pauseTimeLength();
    restoreScene();
    gSimuConfig.setBatchNumber(0);
    gSimuConfig.initPauseDateTime();
}

void RunControl::releaseThreads()
{
    for (VehicleDrivingTask* task : qAsConst(mvDrivingTask)) {
        task->removeAllVehicle();
        delete task;
    }
    mvDrivingTask.clear();
    qDeleteAll(mvDetectTask);
    mvDetectTask.clear();
    delete mpManager;
    mpManager = nullptr;
}

void RunControl::release()
{
    if (isRunning())
        stop();
    releaseThreads();
}
