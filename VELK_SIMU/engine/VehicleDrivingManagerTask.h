#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"
#include "VELK_SIMU/engine/StepPool.h"

#include "VelkInterfaces/engine/IVehicleDrivingManagerTask.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtCore/QVector>
#include <QtCore/QWaitCondition>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <queue>
#include <random>

class CustomerSimulator;
class GBusLine;
class GDeparturePoint;
class GSignalLamp;
class GVehicle;
class Vehicle;
class VehicleType;
class VehicleDrivingTask;
namespace Online {
struct DecipointFlowRatioByInterval;
struct DispatchInterval;
struct SignalContralParam;
} // namespace Online

// The thread that drives one run step by step. Each step it waits until every
// worker has finished the previous step, applies pause, plug-in inputs and
// vehicle generation, paces the step to the wall clock, computes the lamp
// colours, rebuilds the vehicle index, runs the hooks, re-balances links over
// the workers, frees vehicles that left the network, advances the step number
// and wakes the workers. One step is 1000 / accuracy ms of simulated time.
//
// Threads: the workers are parked in the step hand-shake during every item
// between the semaphore acquisitions and the wake-up, so everything rebuilt
// there is rebuilt with no worker running. The wake-up raises a step
// generation under the step mutex, so a worker neither misses it nor leaves
// its wait without it.
class VELK_SIMU_EXPORT VehicleDrivingManagerTask : public QThread, public IVehicleDrivingManagerTask
{
    Q_OBJECT
public:
    explicit VehicleDrivingManagerTask(QObject* parent = nullptr);
    ~VehicleDrivingManagerTask() override;

    // IVehicleDrivingManagerTask
    bool finished() override { return isFinished(); }
    bool running() override { return isRunning() && mbRunning.load(); }
    long currBatchNumber() override { return miBatchNumber.load(); }
    void setBatchNumber(long n) override;
    void setStopped(bool stopped) override { mbStopped = stopped; }
    bool isStoppeed() override { return mbStopped.load(); }
    double acceMultiplesReally() override;
    long long timeOnBatchNumber(long n) override;
    double batchIntervalReally() override { return mrBatchIntervalReally; }
    void releaseVehiclesAndDetecInfos() override;

    // Wall time the manager spent in the serial part of the steps of the
    // current or last run: from the moment every worker is parked to the
    // wake-up, without the pacing, pause, step-mode and end-of-run sleeps.
    // Cheap to keep (two clock reads a step); read it after the run.
    qint64 serialNsecs() const { return mSerialNs.load(std::memory_order_relaxed); }
    // The part of it spent driving vehicles in the manager's pool (deferred
    // first vehicles and connector areas), which runs on the pool's threads.
    qint64 poolNsecs() const { return mPoolNs.load(std::memory_order_relaxed); }
    // Two further parts of it: the vehicle index (in the pool with several
    // workers) and the lamp colours with their plug-in hooks and controllers.
    qint64 indexNsecs() const { return mIndexNs.load(std::memory_order_relaxed); }
    qint64 lampsNsecs() const { return mLampsNs.load(std::memory_order_relaxed); }
    // The workers' phase: the driving workers' own work summed over workers
    // and steps, and the slowest worker's summed over steps. Against the
    // phase's wall time they split it into the spread of the work over the
    // workers and the hand-shake around it.
    qint64 workersBusyNsecs() const { return mWorkersBusyNs.load(std::memory_order_relaxed); }
    qint64 slowestWorkerNsecs() const { return mSlowestWorkerNs.load(std::memory_order_relaxed); }

    long batchNumber() { return miBatchNumber.load(); }
    void appendVehicleDrivingTask(const QVector<VehicleDrivingTask*>& tasks);
    void appendVehicleDetectTask(const QVector<VehicleDrivingTask*>& tasks);

    // The step hand-shake (the step mutex and condition) and two further pairs.
    void lock() { mStepMutex.lock(); }
    void unlock() { mStepMutex.unlock(); }
    void wait() { mStepCondition.wait(&mStepMutex); }
    // Waits, under the step mutex held by the caller, until the step
    // generation differs from `seen` (no wake-up is lost or taken twice).
    void waitForStep(quint64 seen);
    quint64 stepGeneration() const { return mStepGeneration; }
    void lock2() { mMutex2.lock(); }
    void unlock2() { mMutex2.unlock(); }
    void wait2() { mCondition2.wait(&mMutex2); }
    void lock3() { mMutex3.lock(); }
    void unlock3() { mMutex3.unlock(); }
    void wait3() { mCondition3.wait(&mMutex3); }
    void acquireSemaphore(int n) { mSemaphore.acquire(n); }
    void releaseSemphore(int n) { mSemaphore.release(n); }
    bool isDynaSetted() const { return mbDynaSetted; }
    void setDynaSetted(bool set) { mbDynaSetted = set; }
    // Local time of day of an instant in seconds.
    long getSecondsThisDay(qint64 msecs);
    void setStepsPerCall(int accuracy);
    void dealOtherWork();
    void driveVehi(QList<GVehicle*>& list);
    void stopAllVehicles();

    // Distribution of links over the driving workers.
    void distributeLinkForTaskThread();
    void distributeLinkForTaskThread(QList<long> linkIds);

    // Display hand-over and release.
    void updateVehicleDisplay();
    void removeVehiFromMem();
    void syncOneStepSnap();

    // Vehicle generation at departure points.
    void initGDepartures();
    void createGVehiclesForDeparture(GDeparturePoint* point);
    void createGVehiclesForDepartureWithPossion(GDeparturePoint* point, std::mt19937& generator);
    static std::queue<double> departuresScaledExp(long seed, double duration, int count, double rate);
    GVehicle* createGVehiclesForDeparture2(GDeparturePoint* point, double departureTimeMs);

    // Bus-line vehicles and passenger arrivals (demand/..._buslines.cpp).
    void createGVehiclesForBusLine(GBusLine* line, int maxWaiting);
    // One bus departing at `departureTimeMs`; null when the line has no link.
    GVehicle* createGVehiclesForBusLine2(GBusLine* line, double departureTimeMs);
    // The bus type: the type named by the bus word, else the type of code 2.
    static VehicleType busType();
    // Puts `vehicle` (owned from here on) on a pool item as the line's next
    // bus departing at `departureTimeMs`: hidden and not started on the first
    // link, its starting passengers on board and filed with the line, its
    // first-station record, queued with the supervisor, counted and numbered.
    // Null (the record freed) when the line has no link or the pool is empty.
    static GVehicle* setUpBus(GBusLine* line, Vehicle* vehicle, double departureTimeMs);
    void passengerArriving(GBusLine* line);

    // Dynamic inputs of a plug-in (demand/..._dynamic.cpp).
    void reSetDispatchParameters(QList<Online::DispatchInterval>& list);
    void reSetFlowRatioParameters(QList<Online::DecipointFlowRatioByInterval>& list);
    // Hands a copy of the list to the signal-control simulator, when there is one.
    void reSetSignalContralParameters(QList<Online::SignalContralParam>& list);

    // Lamp colours and counters of a run.
    void calcLampColor(GSignalLamp* lamp, long batchNumber);
    // The same with the step's simulated time t and the run's start (ms),
    // read once per step by the caller.
    void calcLampColor(GSignalLamp* lamp, long batchNumber, qint64 t, qint64 runStart);
    void initSignalGroup();
    void initGDecitions();

    // Road-event zones: moved between the scene's active and future lists as
    // simulated time passes (VehicleDrivingManagerTask_zones.cpp).
    void roadWorkZoneCheck();
    void accidentZoneCheck();
    void limitedZoneCheck();
    void reconstructionCheck();
    void futureRoadWorkZoneCheck();
    void futureAccidentZoneCheck();

    // Detector work of the manager (joins with the detector simulators).
    void calcMaxIntervalForAggrData();
    void drivInfoCollect();
    void queueCount();
    void travelDetect();
    void vehicleDetect();

    // Fields.
    QVector<qint64> mvBatchStartMSecs;
    QVector<VehicleDrivingTask*> mvDrivingTask;   // not owned
    QVector<VehicleDrivingTask*> mvDetectTask;    // not owned
    QList<QList<long>> mlLinkGroups;
    VehicleDrivingTask* mpCurrDrivingTask = nullptr;
    VehicleDrivingTask* mpCurrDetectTask = nullptr;
    QMutex mStepMutex;
    QWaitCondition mStepCondition;
    QMutex mMutex2;
    QWaitCondition mCondition2;
    QMutex mMutex3;
    QWaitCondition mCondition3;
    std::atomic<int> miBatchNumber{0};
    std::atomic<bool> mbStopped{true};
    double mrLastStepMSecs = 0.0;
    double mrBatchIntervalReally = 0.0;
    QSemaphore mSemaphore{0};
    int miLastSleepMSecs = 0;
    bool mbLinksDistributed = false;
    bool mbPauseNoted = false;
    bool mbDynaSetted = false;
    bool mbOvertimeSignalled = false;
    CustomerSimulator* mpCustomerSimulator = nullptr;
    QHash<int, std::queue<double>> mhDepartureGapQueues;
    StepPool mThreadPool;
    std::atomic<bool> mbRunning{false};

signals:
    void signSimuOvertime();
    void forParallelSimu();
    void forRefreshVehicles();

protected:
    void run() override;

private:
    // One step from the semaphore acquisitions to the wake-up.
    void oneStep(QElapsedTimer& stepTimer);
    // Items 1–26 of a step; throws what a step throws.
    void stepWork(QElapsedTimer& stepTimer);
    // Items 27–31: step-by-step wait, the workers' step numbers and modes,
    // the connector areas, and the wake-up.
    void wakeWorkers(bool rebalanceStep);
    // Runs each list as a task of the pool and waits for all; rethrows the
    // first exception of a task.
    void driveInPool(QVector<QList<GVehicle*>>& lists, int count);
    // Runs job(0) … job(count − 1) as tasks of the pool and waits for all;
    // the pool's threads stay for the next call. A job must not throw.
    void runInPool(int count, const std::function<void(int)>& job);
    // The same for jobs that may throw: every job runs; the first exception
    // by job index is returned (null when none).
    std::exception_ptr runInPoolCatching(int count, const std::function<void(int)>& job);
    // Item 15, the vehicle index: in the pool in parts while every worker
    // waits when there is more than one pool thread, else in one piece.
    void calcVehicleIndex();
    // The end of a run: stops and joins the driving workers.
    void finishRun(QElapsedTimer& stepTimer);
    void releaseDeparturesOf(GDeparturePoint* point, bool poisson, double now);
    // Sleeps, in small slices, until stopped (at most `slices` slices).
    void sleepUntilStopped(int sliceUs, qint64 slices);
    // Sleeps inside a step; the time slept is kept out of the serial time.
    void idleSleepUs(unsigned long us);

    // Generation and wake-up bookkeeping.
    quint64 mStepGeneration = 0;   // under mStepMutex
    bool mbRebalanceStep = false;
    std::mt19937 mGenerator;       // passed to the Poisson routine, never drawn from
    std::atomic<qint64> mSerialNs{0};   // written by the manager thread only
    std::atomic<qint64> mPoolNs{0};     // written by the manager thread only
    std::atomic<qint64> mIndexNs{0};    // written by the manager thread only
    std::atomic<qint64> mLampsNs{0};    // written by the manager thread only
    std::atomic<qint64> mWorkersBusyNs{0};   // written by the manager thread only
    std::atomic<qint64> mSlowestWorkerNs{0}; // written by the manager thread only
    // Adds the time since `since` to one of the counters above.
    static void addElapsedNs(std::atomic<qint64>& total, std::chrono::steady_clock::time_point since);
    qint64 mStepIdleNs = 0;             // slept in the current step
    // The lists the pool drives in a step (first vehicles, connector areas);
    // kept between steps so that batches of areas reuse their storage.
    QVector<QList<GVehicle*>> mvFirstLists;
    QVector<QList<GVehicle*>> mvAreaLists;
};
