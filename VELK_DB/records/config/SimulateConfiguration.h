#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QQueue>
#include <QtCore/QReadWriteLock>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <atomic>

// The settings of a simulation run and the run's clock. Nine members are the
// row of table SimulateConfiguration; the others are per-run switches and the
// clock state kept by the engine and the main window. The one process-wide
// instance (gSimuConfig) lives in the engine library.
//
// Threads: the members that one thread writes during a run while others read
// them are atomics; setAcceMultiples and mqIntervalLastPeio are guarded by the
// two locks; every other member is written from one thread at a time outside
// a run.
class VELK_DB_EXPORT SimulateConfiguration
{
public:
    SimulateConfiguration();
    ~SimulateConfiguration();
    SimulateConfiguration(const SimulateConfiguration&) = delete;
    SimulateConfiguration& operator=(const SimulateConfiguration&) = delete;

    // Resets every member that is not marked "kept" below (spelled so).
    void inital();
    void initBatchNumber();
    void initStartDateTime();
    void initPauseDateTime();

    // The speed-up truncated toward zero.
    int acceMultiples();
    // Stores value, or 1.0 when it is below 1; serialised by mAcceMultiplesLock.
    void setAcceMultiples(int value);

    long batchNumber();
    void setBatchNumber(long value);
    qint64 startMSecsSinceEpoch();
    void setStartMSecsSinceEpoch(qint64 value);
    qint64 stopMSecsSinceEpoch();
    void setStopMSecsSinceEpoch(qint64 value);
    qint64 currPeriodStartMSecsSinceEpoch();
    void setCurrPeriodStartMSecsSinceEpoch(qint64 value);

    bool isPauseAll();
    void setPauseAll(bool paused);
    // Closes a pause in progress; does not set the stop time.
    void recordStopDateTime();
    // Closed pauses plus the running one, milliseconds.
    qint64 pauseTimeLength();
    void setPauseTimeLength(double ms);

    // Elapsed simulated time of the run in milliseconds (spelled so).
    double simuTimeIntervalWithAcceMutiples();

    // Stored columns and per-run switches ("kept" = untouched by inital()).
    int mSimuTimeInterval;                 // planned duration, simulated seconds; 0 no limit
    bool mbRecordTrace;
    bool mbRecordPedestrianTrace = false;  // kept
    QString mTraceDirPath;                 // kept
    QString mTraceHeader;                  // kept
    bool mbRecordSignalLampStatus;
    QString mSignalLampStatusDirPath;      // kept
    QString mSignalLampStatusHeader;       // kept
    QSet<QString> mActivedModels;          // kept
    bool mbVehiDistWithPossion;
    bool mbPedestrianDistWithPossion;
    int mVehiCollectDataInterval;          // seconds; 0 each collector uses its own
    int mVehiQueueDataInterval;
    int mVehiTravelDataInterval;
    int mMaxAggrDataInterval;
    std::atomic<double> mAcceMultiples{1.0};
    bool mbAutoAcce = false;               // kept; never stored
    int mSimuAccuracy;                     // steps per simulated second
    bool mbByCpuTime;
    bool mbWriteSimuResult;
    std::atomic<double> mIntervalLastPeio{10.0};   // real duration of the last step, ms
    QQueue<double> mqIntervalLastPeio;     // guarded by mIntervalLastPeioLock
    int mIntervalWindow;
    int mRandSeed;
    int mThreadCount;
    int mEfficiency;
    bool mbDistrLinkByMetis;
    std::atomic<bool> mbStepMode{false};
    QReadWriteLock mIntervalLastPeioLock;

    // Clock of the run.
    std::atomic<qint64> mStartMSecsSinceEpoch{0};
    qint64 mStopMSecsSinceEpoch = 0;                       // kept
    std::atomic<qint64> mCurrPeriodStartMSecsSinceEpoch{0};   // kept
    std::atomic<qint64> mPauseStartMSecsSinceEpoch{0};     // non-zero exactly while paused
    std::atomic<qint64> mPauseTimeLength{0};
    std::atomic<bool> mbPauseAll{false};                   // kept
    std::atomic<int> mBatchNumber{0};
    QReadWriteLock mAcceMultiplesLock;

private:
    void closePause(qint64 now);
};
