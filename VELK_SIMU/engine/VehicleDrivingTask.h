#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include "VelkInterfaces/engine/IVehicleDrivingTask.h"

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QReadWriteLock>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtCore/QWaitCondition>

#include <atomic>

class GConnector;
class GLink;
class GVehicle;
class VehicleDrivingManagerTask;

// One link of a driving worker with the vehicles on it; made and deleted by
// the distribution of links over the workers.
struct VELK_SIMU_EXPORT LinkVehicles
{
    GLink* mpGLink = nullptr;            // not owned
    QList<GVehicle*> mlGVehicle;
};

// A worker thread of a run. A driving worker (kind 65544) drives, every step,
// the vehicles of its links front to back, lets at most one waiting vehicle
// per link enter and defers the first vehicle of a link; a detector worker
// (65546, 65547, 65548) runs one kind of the manager's detector work. Every
// worker runs in lock-step with the manager: at the end of its work for a
// step it locks the manager's step mutex, releases its semaphore and waits
// for the next step number; the manager acquires every worker's semaphore
// before its scene-wide work and wakes them all afterwards.
class VELK_SIMU_EXPORT VehicleDrivingTask : public QThread, public IVehicleDrivingTask
{
    Q_OBJECT
public:
    static constexpr int kDrivingKind = 65544;
    static constexpr int kCollectorKind = 65546;
    static constexpr int kQueueCounterKind = 65547;
    static constexpr int kTravelDetectorKind = 65548;

    // n (the worker count) is not used.
    VehicleDrivingTask(long id, int n, VehicleDrivingManagerTask* manager, int kind, QObject* parent = nullptr);
    ~VehicleDrivingTask() override;

    // IVehicleDrivingTask
    long id() override { return miTaskId; }
    bool finished() override { return isFinished(); }
    bool running() override { return isRunning(); }
    bool outTime() override;
    int semaphoreAvailable() override { return mSemaphore.available(); }
    long currBatchNumber() override { return miCurrBatchNumber.load(); }
    void startTask(long n) override;
    void setStopped(bool stopped) override;

    void setCurrBatchNumber(long n) { miCurrBatchNumber = static_cast<int>(n); }
    bool stopped() const { return mbStopped.load(); }
    long calcCount() const { return miCount.load(); }
    bool drivFinished();
    void setDrivFinished(bool finished);
    void acquireSemaphore(int n) { mSemaphore.acquire(n); }
    void wakeCondition();
    void clearFirstVehi() { mlFirstVehi.clear(); }
    // Drops every link entry and its vehicles.
    void removeAllVehicle();
    // The first deferred vehicle other than v on v's road and lane number.
    GVehicle* havingSpecialVehiOnLane(GVehicle* v);

    void driving();
    void detectorSimu(int kind);
    void driveVehiOnLink(QList<GVehicle*>& list, bool fromFirstList);
    void driveVehis(QList<GVehicle*>& list);
    void driveVehiOnConnector();

    // Set by the distribution (Part of the manager) while the worker waits.
    QList<LinkVehicles*> mlLinkVehicles;   // owned entries
    QList<GConnector*> mlGConnector;
    QList<GVehicle*> mlFirstVehi;
    double mrLastMSecs = 0.0;
    // Read by the run information window while the worker writes it.
    std::atomic<int> miPeriodMSecs{0};
    std::atomic<int> miCurrBatchNumber{0};
    int miDrivingMode = -1;
    bool mbRefreshLinkVehis = false;
    int miTaskId = 0;
    int miTaskKind = kDrivingKind;
    std::atomic<bool> mbStopped{true};
    bool mbDrivFinished = false;
    QReadWriteLock mLock;
    QMutex mMutex;
    QWaitCondition mCondition;
    VehicleDrivingManagerTask* mpManager = nullptr;
    std::atomic<int> miCount{0};
    QSemaphore mSemaphore{0};
    // Wall time of the work of the last cycle, from the wake-up to the
    // hand-shake; written before the semaphore is released, read by the
    // manager after it acquired it (the workers' phase and its slowest worker).
    std::atomic<qint64> mBusyNs{0};

signals:
    void forFinished(long id);
    void forVehiGoinView(const GVehicle* pGVehicle);

public slots:
    void doFinished();

protected:
    void run() override;

private:
    // The shared cycle of driving and detector workers.
    void cycle(int kind);
    // The start test and start of a waiting vehicle (driveVehiOnLink item 5).
    bool tryStart(GVehicle* v, QList<GVehicle*>& list, double t);
};
