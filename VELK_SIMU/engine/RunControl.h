#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"
#include "VELK_SIMU/output/SimuResultWriter.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QVector>

#include <memory>

class IVehicleDrivingManagerTask;
class IVehicleDrivingTask;
class VehicleDrivingManagerTask;
class VehicleDrivingTask;
class BusLineSimulator;
class SignalContralSimulator;
class VehicleDetectorSimulator;
class VehicleDrivInfoCollecterSimulator;
class VehicleQueueCounterSimulator;
class VehicleTravelDetectorSimulator;

// The one GUI-free control of a simulation run: what the main window, the
// console runner, the benchmark and the tests do around a run. It seeds the
// random streams from the run's seed, numbers departure points and bus
// lines, resets the vehicle ids, raises the run flag of the display settings,
// creates the manager and the workers and starts them; it pauses, releases
// single steps, stops (joining every thread), waits until a run has finished
// and releases the vehicles, the pools and the threads.
//
// The run settings are those of gSimuConfig (accuracy, speed-up, duration,
// seed, thread count, switches); applyConfigSwitches copies the configuration
// keys into them. Calls are made on one thread, normally the GUI thread; the
// engine's threads only see the settings and the stop flag.
class VELK_SIMU_EXPORT RunControl : public QObject
{
    Q_OBJECT
public:
    explicit RunControl(QObject* parent = nullptr);
    ~RunControl() override;

    // Copies "__timebycpu" (a JSON boolean only), "__efficiency",
    // "__custsimubysteps", "__writesimuresult" and "__distrlinkbymetis" into
    // the run settings; an empty configuration leaves them as they are.
    static void applyConfigSwitches(const QJsonObject& config);
    // Asks the plug-in's simulator and then the models whether a run may
    // start; an absent hook does not veto.
    static bool startAllowed();

    // Starts a fresh run, or resumes a paused one.
    void start();
    // Pauses the run (the threads idle until start() or step()).
    void pause();
    // Step-by-step mode: releases one more step, starting a run when none is going.
    void step();
    // Stops the run: joins every thread, writes the result files of a run
    // that made a step, releases the run's vehicles, detector state and pools
    // and returns the scene to editing, then tells the stop hooks. Without
    // an open run (a vetoed start, a second stop) only the hooks are told.
    void stop();
    // Asks the manager to stop and waits, serving the calling thread's
    // events, until it and every driving worker have ended.
    void joinThreads();
    // Waits until the manager has ended (by stop or at the run's duration),
    // serving the calling thread's events meanwhile; false on time-out.
    bool waitUntilFinished(int timeoutMs);
    // Deletes the threads of the last run (stop() first when one is going).
    void release();

    bool isRunning() const;
    bool isPaused() const;
    // The run was started by step() and no start() has followed yet.
    bool isStepStarted() const { return mbStepStarted; }
    void clearStepStarted() { mbStepStarted = false; }
    VehicleDrivingManagerTask* manager() const { return mpManager; }
    const QVector<VehicleDrivingTask*>& drivingTasks() const { return mvDrivingTask; }
    IVehicleDrivingManagerTask* vehicleDrivingManagerTask() const;
    QList<IVehicleDrivingTask*> vehicleDrivingTasks() const;
    // The result folder of the last stopped run (empty when none was written)
    // and whether every result file of it could be written.
    const QString& lastResultFolder() const { return msLastResultFolder; }
    bool lastResultsWritten() const { return mbLastResultsWritten; }
    SimuResultWriter& resultWriter() { return mResultWriter; }

signals:
    // The run has reached its duration (queued to the control's thread).
    void overtime();
    // A worker thread ended.
    void threadFinished(long id);
    // The manager asks for the parallel peers to be told (queued to the control's thread).
    void parallelSimu();

private:
    void freshStart();
    void stopRun();
    // Clears every vehicle's pause mark (its paused time is counted).
    void unpauseVehicles();
    void startThreads();
    void releaseThreads();
    // The scene's run-time state: built at a fresh start, undone at the stop.
    static void prepareScene();
    static void restoreScene();
    // Serves queued events of the calling thread (scene hand-overs among them).
    static void serveEvents();

    // Creates the signal-control, detector and bus-line simulators that no
    // one has created yet; they stay for the life of this control.
    void createSimulators();

    VehicleDrivingManagerTask* mpManager = nullptr;
    QVector<VehicleDrivingTask*> mvDrivingTask;
    QVector<VehicleDrivingTask*> mvDetectTask;
    bool mbStepStarted = false;
    // A run was started and has not been stopped yet.
    bool mbRunOpen = false;
    SimuResultWriter mResultWriter;
    QString msLastResultFolder;
    bool mbLastResultsWritten = true;
    std::unique_ptr<SignalContralSimulator> mpSignalControl;
    std::unique_ptr<VehicleDetectorSimulator> mpDetectors;
    std::unique_ptr<VehicleDrivInfoCollecterSimulator> mpCollectors;
    std::unique_ptr<VehicleQueueCounterSimulator> mpQueueCounters;
    std::unique_ptr<VehicleTravelDetectorSimulator> mpTravelDetectors;
    std::unique_ptr<BusLineSimulator> mpBusLines;
};
