#include "VelkInterfaces/engine/IVehicleDrivingManagerTask.h"

IVehicleDrivingManagerTask::IVehicleDrivingManagerTask() = default;

IVehicleDrivingManagerTask::IVehicleDrivingManagerTask(const IVehicleDrivingManagerTask&) {}

IVehicleDrivingManagerTask& IVehicleDrivingManagerTask::operator=(const IVehicleDrivingManagerTask&)
{
    return *this;
}

IVehicleDrivingManagerTask::~IVehicleDrivingManagerTask() = default;

bool IVehicleDrivingManagerTask::finished()
{
    return false;
}

bool IVehicleDrivingManagerTask::running()
{
    return false;
}

long IVehicleDrivingManagerTask::currBatchNumber()
{
    return 0;
}

void IVehicleDrivingManagerTask::setBatchNumber(long) {}

void IVehicleDrivingManagerTask::setStopped(bool) {}

bool IVehicleDrivingManagerTask::isStoppeed()
{
    return false;
}

double IVehicleDrivingManagerTask::acceMultiplesReally()
{
    return 1.0;
}

long long IVehicleDrivingManagerTask::timeOnBatchNumber(long)
{
    return 0;
}

double IVehicleDrivingManagerTask::batchIntervalReally()
{
    return 0.0;
}

void IVehicleDrivingManagerTask::releaseVehiclesAndDetecInfos() {}
