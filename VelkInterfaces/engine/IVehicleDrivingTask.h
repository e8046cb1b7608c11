#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

// One worker thread of the run, reached through the simulation interface. Only
// outTime() takes a lock (the worker's); the others read or write plain fields.
class VELKINTERFACES_EXPORT IVehicleDrivingTask
{
public:
    IVehicleDrivingTask();
    IVehicleDrivingTask(const IVehicleDrivingTask& other);
    IVehicleDrivingTask& operator=(const IVehicleDrivingTask& other);

    virtual ~IVehicleDrivingTask();
    virtual long id();
    virtual bool finished();
    virtual bool running();
    // The worker's out-of-time flag.
    virtual bool outTime();
    // The count of the worker's semaphore.
    virtual int semaphoreAvailable();
    // The step number it works on.
    virtual long currBatchNumber();
    // Sets the step number, clears the stop request and starts the thread with the
    // priority of its creator.
    virtual void startTask(long number);
    // Sets the stop request; a stop also resets the worker's progress counter to 0.
    virtual void setStopped(bool stopped);
};
