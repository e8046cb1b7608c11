#include "VelkInterfaces/engine/IVehicleDrivingTask.h"

IVehicleDrivingTask::IVehicleDrivingTask() = default;

IVehicleDrivingTask::IVehicleDrivingTask(const IVehicleDrivingTask&) {}

IVehicleDrivingTask& IVehicleDrivingTask::operator=(const IVehicleDrivingTask&)
{
    return *this;
}

IVehicleDrivingTask::~IVehicleDrivingTask() = default;

long IVehicleDrivingTask::id()
{
    return 0;
}

bool IVehicleDrivingTask::finished()
{
    return false;
}

bool IVehicleDrivingTask::running()
{
    return false;
}

bool IVehicleDrivingTask::outTime()
{
    return false;
}

int IVehicleDrivingTask::semaphoreAvailable()
{
    return 1;
}

long IVehicleDrivingTask::currBatchNumber()
{
    return 0;
}

void IVehicleDrivingTask::startTask(long) {}

void IVehicleDrivingTask::setStopped(bool) {}
