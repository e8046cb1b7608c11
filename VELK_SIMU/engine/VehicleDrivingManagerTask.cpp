// The manager thread: start of a run, the step loop, the step hand-shake
// with the workers and the end of a run.
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/api/SimuEditGate.h"
#include "VELK_NET/common/MemPool.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/control/SignalContralSimulator.h"
#include "VELK_SIMU/driving/VehicleDriving.h"
#include "VELK_SIMU/engine/BetweenSteps.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/VehicleDrivingTask.h"
#include "VELK_SIMU/engine/ViewHandOver.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/model/IModelSimu.h"
#include "VelkInterfaces/model/IVelkModel.h"
#include "VelkInterfaces/online/OnlineSignalRecords.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"
#include "platform/velksupport/UserRegistry.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QSettings>
#include <QtCore/QTime>

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>

namespace VehicleDrivingManagerLocal {

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

IModelSimu* models()
{
    return gpPubModel ? gpPubModel->modelSimu() : nullptr;
}

// The signal controllers of the network in id order (never hash order).
QList<SignalController*> controllersById()
{
    QList<SignalController*> controllers = gNet.mhTrafficLight.values();
    std::sort(controllers.begin(), controllers.end(),
              [](SignalController* a, SignalController* b) { return a->TrafficLightId < b->TrafficLightId; });
    return controllers;
}

} // namespace VehicleDrivingManagerLocal

VehicleDrivingManagerTask::VehicleDrivingManagerTask(QObject* parent)
    : QThread(parent)
{
    mbStopped = true;
}

VehicleDrivingManagerTask::~VehicleDrivingManagerTask()
{
    mThreadPool.stop();
}

void VehicleDrivingManagerTask::appendVehicleDrivingTask(const QVector<VehicleDrivingTask*>& tasks)
{
    mvDrivingTask += tasks;
}

void VehicleDrivingManagerTask::appendVehicleDetectTask(const QVector<VehicleDrivingTask*>& tasks)
{
    mvDetectTask += tasks;
}

void VehicleDrivingManagerTask::setBatchNumber(long n)
{
    miBatchNumber = static_cast<int>(n);
    gSimuConfig.setBatchNumber(n);
    for (VehicleDrivingTask* task : qAsConst(mvDrivingTask))
        task->setCurrBatchNumber(n);
}

double VehicleDrivingManagerTask::acceMultiplesReally()
{
    // Guard: before the first measured step the ratio has no divisor.
    if (mrBatchIntervalReally <= 0.0)
        return 0.0;
    return gSimuConfig.simuTimeIntervalWithAcceMutiples() / mrBatchIntervalReally;
}

long long VehicleDrivingManagerTask::timeOnBatchNumber(long n)
{
    if (n < 0 || n >= mvBatchStartMSecs.size())
        return 0;
    return mvBatchStartMSecs.at(static_cast<int>(n));
}

long VehicleDrivingManagerTask::getSecondsThisDay(qint64 msecs)
{
    const QTime time = QDateTime::fromMSecsSinceEpoch(msecs).time();
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

void VehicleDrivingManagerTask::waitForStep(quint64 seen)
{
    // The caller holds mStepMutex; the loop absorbs spurious wake-ups.
    while (mStepGeneration == seen)
        mStepCondition.wait(&mStepMutex);
}

void VehicleDrivingManagerTask::setStepsPerCall(int accuracy)
{
    const int a = std::max(1, accuracy);
    StepsPerCall& p = gStepsPerCall;
    p.mbPermitForVehicleDraw = true;
    const int slow = a * 300;
    p.mnBeforeNextPoint = slow;
    p.mnNextPoint = slow;
    p.mnAfterStep = slow;
    p.mnIsStopDriving = slow;
    p.mnReCalcdesirSpeed = slow;
    p.mnCalcMaxLimitedSpeed = slow;
    p.mnCalcLimitedLaneNumber = a;
    p.mnCalcSpeedLimitByLane = a;
    p.mnCalcChangeLaneSafeDist = a;
    p.mnReCalcToLeftLane = a;
    p.mnReCalcToRightLane = a;
    p.mnReCalcToLeftFreely = a;
    p.mnReCalcToRightFreely = a;
    p.mnAfterCalcTracingType = slow;
    p.mnBeforeMergingToLane = slow;
    p.mnReSetFollowingType = slow;
    p.mnReCalcDismissChangeLane = slow;
    p.mnCalcAcce = slow;
    p.mnReSetAcce = slow;
    p.mnReSetSpeed = slow;
    p.mnReCalcAngle = slow;
    p.mnRecentTimeOfSpeedAndPos = slow;
    p.mnTravelOnChangingTrace = slow;
    p.mnLeaveOffChangingTrace = slow;
    p.mnBeforeNextRoad = slow;
}

void VehicleDrivingManagerTask::driveVehi(QList<GVehicle*>& list)
{
    const int step = miBatchNumber;
    for (GVehicle* v : list) {
        if (!v || v->currBatchNumber() == step || !v->isStarted())
            continue;
        v->setCurrBatchNumber(step);
        v->driving();
        if (gSimuConfig.mbRecordTrace)
            v->recordTrace();
    }
}

void VehicleDrivingManagerTask::runInPool(int count, const std::function<void(int)>& job)
{
    mThreadPool.run(count, job);
}

std::exception_ptr VehicleDrivingManagerTask::runInPoolCatching(int count, const std::function<void(int)>& job)
{
    std::vector<std::exception_ptr> failures(static_cast<size_t>(std::max(0, count)));
    runInPool(count, [&job, &failures](int i) {
        try {
            job(i);
        } catch (...) {
            failures[static_cast<size_t>(i)] = std::current_exception();
        }
    });
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            return failure;
    }
    return nullptr;
}

void VehicleDrivingManagerTask::driveInPool(QVector<QList<GVehicle*>>& lists, int count)
{
    const auto poolStart = std::chrono::steady_clock::now();
    const std::exception_ptr failure = runInPoolCatching(count, [this, &lists](int i) {
        const BetweenSteps::DrivingThreadMark mark;
        driveVehi(lists[i]);
    });
    addElapsedNs(mPoolNs, poolStart);
    if (failure)
        std::rethrow_exception(failure);
}

void VehicleDrivingManagerTask::addElapsedNs(std::atomic<qint64>& total, std::chrono::steady_clock::time_point since)
{
    const qint64 ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - since).count();
    total.store(total.load(std::memory_order_relaxed) + ns, std::memory_order_relaxed);
}

void VehicleDrivingManagerTask::calcVehicleIndex()
{
    const int parts = mvDrivingTask.size() > 1 ? gVehicleSupervisor.indexPartCount() : 0;
    if (parts == 0) {
        gVehicleSupervisor.calcGVehicleOnLane();
        gVehicleSupervisor.calcGVehicleOnLaneConnector();
        gVehicleSupervisor.calcGVehicleFirstOnLaneObject();
        return;
    }
    // The first-vehicle flags read only the drivers' neighbours and roads, so
    // they share the lanes' round; lane connectors follow the lanes, as in
    // the whole passes. Two pool tasks per thread, each a run of parts:
    // starting a task costs more than a small part, and every round is a
    // wait for the slowest thread.
    // Nodes leave the queue only on this thread (or after the run), so the
    // kept list stays valid through both rounds.
    const QVector<GVehicle*>& queued = gVehicleSupervisor.queuedVehiclesKept();
    const int vehicles = queued.size();
    const int tasks = std::min(parts, 2 * mvDrivingTask.size());
    auto share = [tasks](int total, int task, int& first, int& end) {
        first = int(qint64(total) * task / tasks);
        end = int(qint64(total) * (task + 1) / tasks);
    };
    std::exception_ptr failure = runInPoolCatching(tasks, [&queued, &share, parts, vehicles](int task) {
        int first = 0;
        int end = 0;
        share(parts, task, first, end);
        for (int part = first; part < end; ++part)
            gVehicleSupervisor.calcGVehicleOnLanePart(part);
        share(vehicles, task, first, end);
        for (int i = first; i < end; ++i)
            gVehicleSupervisor.calcGVehicleFirstOnLaneObject(queued.at(i));
    });
    if (failure)
        std::rethrow_exception(failure);
    if (gVehicleSupervisor.mhLaneConnectorGVehicle.isEmpty())
        return;
    failure = runInPoolCatching(tasks, [&share, parts](int task) {
        int first = 0;
        int end = 0;
        share(parts, task, first, end);
        for (int part = first; part < end; ++part)
            gVehicleSupervisor.calcGVehicleOnLaneConnectorPart(part);
    });
    if (failure)
        std::rethrow_exception(failure);
}

void VehicleDrivingManagerTask::stopAllVehicles()
{
    for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles())
        vehicle->stopDriving();
}

void VehicleDrivingManagerTask::dealOtherWork()
{
    // The detectors of the manager, then the road-event zones.
    if (gSimuConfig.mEfficiency == 1) {
        drivInfoCollect();
        queueCount();
        travelDetect();
    }
    vehicleDetect();
    roadWorkZoneCheck();
    accidentZoneCheck();
    limitedZoneCheck();
    reconstructionCheck();
    futureRoadWorkZoneCheck();
    futureAccidentZoneCheck();
}

void VehicleDrivingManagerTask::sleepUntilStopped(int sliceUs, qint64 slices)
{
    // Handed-over work is served meanwhile: its caller may be the thread that
    // is to stop the run.
    for (qint64 i = 0; i < slices && !mbStopped; ++i) {
        if (i % 100 == 0)
            gBetweenSteps.runPending();
        idleSleepUs(static_cast<unsigned long>(sliceUs));
    }
}

void VehicleDrivingManagerTask::idleSleepUs(unsigned long us)
{
    const auto start = std::chrono::steady_clock::now();
    QThread::usleep(us);
    mStepIdleNs += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
}

void VehicleDrivingManagerTask::run()
{
    using namespace VehicleDrivingManagerLocal;
    // 1.
    mbRunning = false;
    gSpecialWords.initVars();
    mpCustomerSimulator = gpVelkPlugin ? gpVelkPlugin->customerSimulator() : nullptr;
    // 2.
    gVehicleSupervisor.init();
    initGDepartures();
    initGDecitions();
    initSignalGroup();
    // 3. The Poisson switches of the user's registry, when they are stored.
    std::unique_ptr<QSettings> settings = UserRegistry::open(QStringLiteral("SIMULATION"));
    if (settings) {
        if (settings->contains(QStringLiteral("mbVehiDistWithPossion")))
            gSimuConfig.mbVehiDistWithPossion = settings->value(QStringLiteral("mbVehiDistWithPossion")).toBool();
        if (settings->contains(QStringLiteral("mbPedestrianDistWithPossion")))
            gSimuConfig.mbPedestrianDistWithPossion =
                settings->value(QStringLiteral("mbPedestrianDistWithPossion")).toBool();
    }
    // 4.
    const int accuracy = std::max(1, gSimuConfig.mSimuAccuracy);
    if (gSimuConfig.mbByCpuTime)
        gSimuConfig.setAcceMultiples(1);
    gSimuConfig.mIntervalLastPeio = 1000.0 / accuracy;
    // 5.
    mThreadPool.setMaxThreadCount(std::max(1, mvDrivingTask.size()));
    // 6.
    miBatchNumber = 0;
    mrBatchIntervalReally = 0.0;
    miLastSleepMSecs = 0;
    const qint64 now = nowMs();
    mrLastStepMSecs = static_cast<double>(now);
    gSimuConfig.setStartMSecsSinceEpoch(now);
    gSimuConfig.setStopMSecsSinceEpoch(0);
    mbLinksDistributed = false;
    mbPauseNoted = false;
    mbOvertimeSignalled = false;
    mvBatchStartMSecs.clear();
    mvBatchStartMSecs.append(now);
    mSerialNs.store(0, std::memory_order_relaxed);
    mPoolNs.store(0, std::memory_order_relaxed);
    mIndexNs.store(0, std::memory_order_relaxed);
    mLampsNs.store(0, std::memory_order_relaxed);
    mWorkersBusyNs.store(0, std::memory_order_relaxed);
    mSlowestWorkerNs.store(0, std::memory_order_relaxed);
    // 7. Actuated signal control: one controller per plan a detector is bound to.
    if (gpSignalContralSimulator) {
        gpSignalContralSimulator->clearSignalContral();
        gpSignalContralSimulator->createSignalContralByDetector();
    }
    // 8.
    gbIsCalcVehicleVector3D = gpVelkPlugin && mpCustomerSimulator ? mpCustomerSimulator->isCalcVehicleVector3D() : false;
    // 9.
    calcMaxIntervalForAggrData();
    setStepsPerCall(accuracy);
    // 10.
    Online::SimuConfig config;
    if (!gSimuConfig.isPauseAll() && mpCustomerSimulator) {
        mpCustomerSimulator->afterStart();
        if (mpCustomerSimulator->calcSimuConfig(config)) {
            if (config.simuTimeInterval >= 0)
                gSimuConfig.mSimuTimeInterval = config.simuTimeInterval;
            if (config.acceMultiples > 0)
                gSimuConfig.mAcceMultiples = static_cast<double>(config.acceMultiples);
            if (config.simuAccuracy > 0)
                gSimuConfig.mSimuAccuracy = config.simuAccuracy;
            if (config.threadCount > 0)
                gSimuConfig.mThreadCount = config.threadCount;
        }
    }
    // 11. Without a distributed-simulation cluster the links form no groups.
    mlLinkGroups.clear();
    // 12.
    mbRunning = true;
    gBetweenSteps.open(this);
    // Edits of what the workers read (network interface) run between steps too.
    SimuEditGate::installBetweenStepsExecutor(
        [](const SimuEditGate::Edit& edit) { return gBetweenSteps.runAndWait(edit); });
    QElapsedTimer stepTimer;
    stepTimer.start();
    QElapsedTimer runTimer;
    runTimer.start();

    while (!mbStopped)
        oneStep(stepTimer);
    finishRun(stepTimer);
    SimuEditGate::removeBetweenStepsExecutor();
    gBetweenSteps.close();
    mbRunning = false;
    qInfo().noquote() << QStringLiteral("run finished after %1 ms").arg(runTimer.elapsed());
}

void VehicleDrivingManagerTask::oneStep(QElapsedTimer& stepTimer)
{
    using namespace VehicleDrivingManagerLocal;
    // 1.–3.
    gSimuConfig.setCurrPeriodStartMSecsSinceEpoch(nowMs());
    stepTimer.restart();
    qint64 busyNs = 0;
    qint64 slowestNs = 0;
    for (VehicleDrivingTask* task : qAsConst(mvDrivingTask)) {
        mpCurrDrivingTask = task;
        task->acquireSemaphore(1);
        const qint64 ns = task->mBusyNs.load(std::memory_order_relaxed);
        busyNs += ns;
        slowestNs = std::max(slowestNs, ns);
    }
    mWorkersBusyNs.store(mWorkersBusyNs.load(std::memory_order_relaxed) + busyNs, std::memory_order_relaxed);
    mSlowestWorkerNs.store(mSlowestWorkerNs.load(std::memory_order_relaxed) + slowestNs, std::memory_order_relaxed);
    for (VehicleDrivingTask* task : qAsConst(mvDetectTask)) {
        mpCurrDetectTask = task;
        task->acquireSemaphore(1);
    }
    mbRebalanceStep = false;
    gBetweenSteps.setWorkersParked(true);
    const auto serialStart = std::chrono::steady_clock::now();
    mStepIdleNs = 0;
    try {
        stepWork(stepTimer);
    } catch (const std::exception& error) {
        // The rest of the step is skipped and the step number kept; the
        // workers are still woken, so the next step can gather them again.
        qDebug().noquote() << QStringLiteral("error! %1").arg(QString::fromLocal8Bit(error.what()));
    }
    wakeWorkers(mbRebalanceStep);
    gBetweenSteps.setWorkersParked(false);
    const qint64 serialNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - serialStart).count();
    mSerialNs.store(mSerialNs.load(std::memory_order_relaxed) + std::max<qint64>(0, serialNs - mStepIdleNs),
                    std::memory_order_relaxed);
    if (!mbStopped) {
        if (IModelSimu* model = models())
            model->duringOneStep();
        if (mpCustomerSimulator)
            mpCustomerSimulator->duringOneStep();
        emit forRefreshVehicles();
    }
}

void VehicleDrivingManagerTask::stepWork(QElapsedTimer& stepTimer)
{
    using namespace VehicleDrivingManagerLocal;
    Q_UNUSED(stepTimer);
    const int accuracy = std::max(1, gSimuConfig.mSimuAccuracy);
    // 2. The simulated time of the step.
    const qint64 t = static_cast<qint64>(gSimuConfig.simuTimeIntervalWithAcceMutiples());
    gViewHandOver.syncForStep();

    // 4. First vehicles deferred by the workers, driven while the workers wait.
    if (gSimuConfig.mEfficiency == 1 && miBatchNumber > 0 && !gSimuConfig.mbDistrLinkByMetis) {
        // Shared copies of the workers' lists: no vehicle list is copied.
        int count = 0;
        for (VehicleDrivingTask* task : qAsConst(mvDrivingTask)) {
            if (task->mlFirstVehi.isEmpty())
                continue;
            if (count == mvFirstLists.size())
                mvFirstLists.append(QList<GVehicle*>());
            mvFirstLists[count++] = task->mlFirstVehi;
        }
        if (count > 0)
            driveInPool(mvFirstLists, count);
        // Let go of the shares, so that the workers' lists never detach.
        for (int i = 0; i < count; ++i)
            mvFirstLists[i] = QList<GVehicle*>();
    }

    // 5. Pause.
    while (gSimuConfig.isPauseAll()) {
        if (!mbPauseNoted) {
            for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles()) {
                if (vehicle->isStarted())
                    vehicle->setPauseValue(true);
            }
            mbPauseNoted = true;
        }
        // Work handed over by other threads is still served while paused.
        gBetweenSteps.runPending();
        idleSleepUs(10000);
        if (mbStopped)
            break;
    }
    mbPauseNoted = false;
    gBetweenSteps.runPending();
    gVehicleSupervisor.followLaneTypes();

    // 6. Dynamic inputs of a plug-in. (The cluster's link filter, item 7,
    // joins here with the cluster.)
    if (mpCustomerSimulator) {
        QList<Online::DispatchInterval> dispatch = mpCustomerSimulator->calcDynaDispatchParameters();
        if (!dispatch.isEmpty())
            reSetDispatchParameters(dispatch);
        QList<Online::DecipointFlowRatioByInterval> ratios = mpCustomerSimulator->calcDynaFlowRatioParameters();
        if (!ratios.isEmpty())
            reSetFlowRatioParameters(ratios);
    }

    // 8. Generation in the first 10 steps, then every 10th.
    const int step = miBatchNumber;
    if (gpScene && (step < 10 || step % 10 == 1)) {
        const QList<GDeparturePoint*> points = gpScene->mlGDeparturePoint;
        for (GDeparturePoint* point : points) {
            if (gSimuConfig.mbVehiDistWithPossion)
                createGVehiclesForDepartureWithPossion(point, mGenerator);
            else
                createGVehiclesForDeparture(point);
        }
        const QList<GBusLine*> lines = gpScene->mlGBusLine;
        for (GBusLine* line : lines) {
            bool create = true;
            if (mpCustomerSimulator) {
                mpCustomerSimulator->beforeCreateGVehiclesForBusLine(line, create);
                if (!create)
                    continue;
            }
            createGVehiclesForBusLine(line, 10);
        }
    }
    // 9. Passengers arrive every tenth step.
    if (gpScene && step % 10 == 1) {
        const QList<GBusLine*> lines = gpScene->mlGBusLine;
        for (GBusLine* line : lines)
            passengerArriving(line);
    }

    // 10. The measured length of the step.
    const double now2 = static_cast<double>(nowMs());
    const double d = now2 - mrLastStepMSecs;
    gSimuConfig.mIntervalLastPeio = d;
    mrBatchIntervalReally = d;
    mrLastStepMSecs = now2;

    // 11. The window of recent step lengths, with smooth refresh.
    if (gViewHandOver.mbStepSmoothRefresh) {
        const double stepMs = 1000.0 / (accuracy * std::max(1.0, gSimuConfig.mAcceMultiples.load()));
        const int span = gSimuConfig.mIntervalWindow > 0 ? gSimuConfig.mIntervalWindow : 2000;
        const int E = static_cast<int>(span / stepMs);
        QWriteLocker lock(&gSimuConfig.mIntervalLastPeioLock);
        QQueue<double>& window = gSimuConfig.mqIntervalLastPeio;
        if (window.size() >= E) {
            if (window.size() > E)
                qDebug() << "mqIntervalLastPeio size error";
            while (window.size() > std::max(0, E - 1))
                window.dequeue();
        }
        window.enqueue(d);
    }

    // 12. Pacing to the wall clock by the speed-up.
    if (step > 0) {
        Online::SimuConfig config;
        if (mpCustomerSimulator && mpCustomerSimulator->calcSimuConfig(config)) {
            if (config.simuTimeInterval >= 0)
                gSimuConfig.mSimuTimeInterval = config.simuTimeInterval;
            if (config.acceMultiples > 0)
                gSimuConfig.mAcceMultiples = static_cast<double>(config.acceMultiples);
        }
        // g = (1000/accuracy)/speed-up − (last step − last sleep)  [ms]
        const double g = (1000.0 / accuracy) / std::max(1, gSimuConfig.acceMultiples())
                         - (mrBatchIntervalReally - miLastSleepMSecs);
        if (g > 0.0) {
            miLastSleepMSecs = static_cast<int>(g);
            idleSleepUs(static_cast<unsigned long>(std::min(miLastSleepMSecs, 1000)) * 1000UL);
        } else {
            miLastSleepMSecs = 0;
        }
    }

    // 13. Lamp colours, unless the plug-in takes them over for this step.
    const auto lampsStart = std::chrono::steady_clock::now();
    bool keepOn = true;
    const bool vetoed = mpCustomerSimulator && mpCustomerSimulator->beforeCalcLampColor(keepOn) && !keepOn;
    // Plug-in timings for plans not run on fixed time.
    if (mpCustomerSimulator && gpSignalContralSimulator && t >= 1001) {
        QList<Online::SignalContralParam> params = mpCustomerSimulator->calcDynaSignalContralParameters();
        if (!params.isEmpty())
            reSetSignalContralParameters(params);
    }
    if (!vetoed) {
        const QList<SignalController*> controllers = controllersById();
        const qint64 runStart = gSimuConfig.startMSecsSinceEpoch();
        for (SignalController* controller : controllers) {
            for (SignalPlan* plan : controller->getPlans()) {
                for (SignalPhase* phase : plan->getPhases())
                    phase->calcLampColor(step, runStart, t);
            }
        }
        if (gpScene) {
            const qint64 lampTime = static_cast<qint64>(gSimuConfig.simuTimeIntervalWithAcceMutiples());
            // Read-only walk: a detaching loop would copy the list the display reads.
            for (GSignalLamp* lamp : qAsConst(gpScene->mlGSignalLamp)) {
                // Lamps of actuated and plug-in-timed plans are left to their controllers.
                if (gpSignalContralSimulator && gpSignalContralSimulator->controlsLamp(lamp))
                    continue;
                if (!(mpCustomerSimulator && mpCustomerSimulator->calcLampColor(lamp)))
                    calcLampColor(lamp, step, lampTime, runStart);
            }
        }
        if (mpCustomerSimulator) {
            for (SignalController* controller : controllers) {
                for (SignalPlan* plan : controller->getPlans()) {
                    for (SignalPhase* phase : plan->getPhases()) {
                        const int p = phase->cycleTime();
                        if (p > 0 && (t - phase->periodBeginTime) % (static_cast<qint64>(p) * 1000) == 0)
                            mpCustomerSimulator->signalPhaseOnPeriodBegin(phase);
                    }
                }
            }
        }
        // Last, so the controllers' colours win over everything set earlier.
        if (gpSignalContralSimulator)
            gpSignalContralSimulator->calcSignalLampColor(static_cast<long>(t));
    }
    addElapsedNs(mLampsNs, lampsStart);

    // 14. Following parameters from the plug-in.
    if (mpCustomerSimulator) {
        for (const Online::FollowingModelParam& entry : mpCustomerSimulator->reSetFollowingParams()) {
            DriveFollowedModelParam* target = entry.key == 0   ? &gDriveFollowedModelParam1
                                              : entry.key == 1 ? &gDriveFollowedModelParam2
                                                                        : nullptr;
            if (!target)
                continue;
            target->safeTimeInterval = entry.safeTimeInterval;
            target->spaceBetween = entry.spaceBetween;
            target->alfa = entry.alfa;
            target->beit = entry.beit;
        }
    }

    // 15. The vehicle index.
    const auto indexStart = std::chrono::steady_clock::now();
    calcVehicleIndex();
    addElapsedNs(mIndexNs, indexStart);

    // 16.–17.
    dealOtherWork();
    if (IModelSimu* model = models())
        model->afterOneStep();

    // 18.–19.
    if (mpCustomerSimulator) {
        const QList<Online::FollowingParamByVehiType> byType = mpCustomerSimulator->reSetFollowingParamsByVehiType();
        if (!byType.isEmpty()) {
            gFollowingParamsByVehiType.clear();
            for (const Online::FollowingParamByVehiType& entry : byType) {
                DriveFollowedModelParam params;
                params.safeTimeInterval = entry.safeTimeInterval;
                params.spaceBetween = entry.spaceBetween;
                params.alfa = entry.alfa;
                params.beit = entry.beit;
                gFollowingParamsByVehiType.insert(entry.key, params);
            }
        }
        mpCustomerSimulator->afterOneStep();
    }

    // 20.
    if (gViewHandOver.mbStepSmoothRefresh)
        updateVehicleDisplay();

    // 21. Re-balance every 10 simulated seconds; free every 15 without result writing.
    if (step % accuracy == 0) {
        const int s = step / accuracy;
        if (s % 10 == 0) {
            mbLinksDistributed = false;
            distributeLinkForTaskThread();
            mbRebalanceStep = true;
        }
        if (!gSimuConfig.mbWriteSimuResult && s % 15 == 0) {
            gVehicleSupervisor.removeAllStopedVehiclesInHash();
            removeVehiFromMem();
        }
    }

    // 23. Over time: signalled once, then the manager waits for the stop.
    const int duration = gSimuConfig.mSimuTimeInterval;
    if (!mbOvertimeSignalled && duration > 0 && t / 1000 >= duration) {
        emit signSimuOvertime();
        mbOvertimeSignalled = true;
        sleepUntilStopped(10, 100000001);
    }

    // 25.–26.
    syncOneStepSnap();
    miBatchNumber = miBatchNumber + 1;
    mvBatchStartMSecs.append(static_cast<qint64>(mrLastStepMSecs));
}

void VehicleDrivingManagerTask::wakeWorkers(bool rebalanceStep)
{
    // 27. Step-by-step mode: wait for the user's next step.
    while (gSimuConfig.mbStepMode) {
        gBetweenSteps.runPending();
        idleSleepUs(5000);
        if (mbStopped || gSimuConfig.batchNumber() >= miBatchNumber)
            break;
    }
    gSimuConfig.setBatchNumber(miBatchNumber);
    // 28.
    for (VehicleDrivingTask* task : qAsConst(mvDrivingTask)) {
        task->mbRefreshLinkVehis = !rebalanceStep;
        task->setCurrBatchNumber(miBatchNumber);
    }
    for (VehicleDrivingTask* task : qAsConst(mvDetectTask))
        task->setCurrBatchNumber(miBatchNumber);
    // 29. The vehicles of the connector areas, in the manager's pool.
    if (!gSimuConfig.mbDistrLinkByMetis && !mbStopped) {
        try {
            // Areas in the order of their first connector, fixed for the run.
            const QVector<QList<GVehicle*>*>& areas = gVehicleSupervisor.areaListsInOrder();
            int count = 0;
            auto nextList = [this, &count]() -> QList<GVehicle*>& {
                if (count == mvAreaLists.size())
                    mvAreaLists.append(QList<GVehicle*>());
                return mvAreaLists[count++];
            };
            const bool shared = areas.size() < 24;
            if (shared) {
                // One list per area: a shared copy of the supervisor's list.
                for (const QList<GVehicle*>* area : areas) {
                    if (area && !area->isEmpty())
                        nextList() = *area;
                }
            } else {
                // Batches of six areas; a batch keeps its storage from step to step.
                QList<GVehicle*>* batch = nullptr;
                for (int i = 0; i < areas.size(); ++i) {
                    if (i % 6 == 0) {
                        if (batch && batch->isEmpty())
                            --count;
                        batch = &nextList();
                        batch->erase(batch->begin(), batch->end());
                    }
                    if (areas.at(i))
                        batch->append(*areas.at(i));
                }
                if (batch && batch->isEmpty())
                    --count;
            }
            if (count > 0)
                driveInPool(mvAreaLists, count);
            // Shares are let go (the supervisor's lists never detach); batches keep their storage.
            for (int i = 0; shared && i < count; ++i)
                mvAreaLists[i] = QList<GVehicle*>();
        } catch (const std::exception& error) {
            qDebug().noquote() << QStringLiteral("error! %1").arg(QString::fromLocal8Bit(error.what()));
        }
    }
    // 30.
    if (mbStopped) {
        for (VehicleDrivingTask* task : qAsConst(mvDrivingTask))
            task->setStopped(true);
        for (VehicleDrivingTask* task : qAsConst(mvDetectTask))
            task->setStopped(true);
    }
    // 31. The wake-up: a new generation under the step mutex.
    for (VehicleDrivingTask* task : qAsConst(mvDrivingTask)) {
        task->miDrivingMode = 0;
        task->mbRefreshLinkVehis = !rebalanceStep;
    }
    QMutexLocker lock(&mStepMutex);
    ++mStepGeneration;
    mStepCondition.wakeAll();
}

void VehicleDrivingManagerTask::finishRun(QElapsedTimer& stepTimer)
{
    Q_UNUSED(stepTimer);
    // Detector workers are stopped and joined too, so that no thread of the
    // run outlives it.
    auto anyRunning = [this]() {
        for (VehicleDrivingTask* task : qAsConst(mvDrivingTask)) {
            if (task->isRunning())
                return true;
        }
        for (VehicleDrivingTask* task : qAsConst(mvDetectTask)) {
            if (task->isRunning())
                return true;
        }
        return false;
    };
    while (true) {
        for (VehicleDrivingTask* task : qAsConst(mvDrivingTask))
            task->setStopped(true);
        for (VehicleDrivingTask* task : qAsConst(mvDetectTask))
            task->setStopped(true);
        if (!anyRunning())
            break;
        {
            // A worker that parked after the last wake-up is woken again.
            QMutexLocker lock(&mStepMutex);
            ++mStepGeneration;
            mStepCondition.wakeAll();
        }
        QThread::msleep(10);
    }
    for (VehicleDrivingTask* task : qAsConst(mvDrivingTask))
        task->wait();
    for (VehicleDrivingTask* task : qAsConst(mvDetectTask))
        task->wait();
    mThreadPool.stop();
    gSimuConfig.setStopMSecsSinceEpoch(VehicleDrivingManagerLocal::nowMs());
}
