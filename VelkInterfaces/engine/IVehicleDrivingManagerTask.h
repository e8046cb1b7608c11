#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

// The run's step loop (a thread of the engine), reached through the simulation
// interface. Only plain fields are read or written here; no operation takes a lock.
class VELKINTERFACES_EXPORT IVehicleDrivingManagerTask
{
public:
    IVehicleDrivingManagerTask();
    IVehicleDrivingManagerTask(const IVehicleDrivingManagerTask& other);
    IVehicleDrivingManagerTask& operator=(const IVehicleDrivingManagerTask& other);

    virtual ~IVehicleDrivingManagerTask();
    // Whether the loop's thread has finished.
    virtual bool finished();
    // Whether the thread runs and the run is active.
    virtual bool running();
    virtual long currBatchNumber();
    // Sets the step number of the loop, of the process-wide step counter and of every worker.
    virtual void setBatchNumber(long number);
    // Asks the loop to stop (or not).
    virtual void setStopped(bool stopped);
    virtual bool isStoppeed();
    // Elapsed simulated time (ms) divided by batchIntervalReally().
    virtual double acceMultiplesReally();
    // Wall-clock time (ms since the epoch) recorded when that step ran; 0 outside the record.
    virtual long long timeOnBatchNumber(long number);
    // Real time (ms) that the last step took.
    virtual double batchIntervalReally();
    // Stops every started vehicle and releases the run's vehicle and detector data.
    virtual void releaseVehiclesAndDetecInfos();
};
