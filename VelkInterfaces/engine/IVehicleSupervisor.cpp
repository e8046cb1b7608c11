#include "VelkInterfaces/engine/IVehicleSupervisor.h"

IVehicleSupervisor::IVehicleSupervisor() = default;

IVehicleSupervisor::IVehicleSupervisor(const IVehicleSupervisor&) {}

IVehicleSupervisor& IVehicleSupervisor::operator=(const IVehicleSupervisor&)
{
    return *this;
}

IVehicleSupervisor::~IVehicleSupervisor() = default;

QList<IVehicle*> IVehicleSupervisor::vehisInLink(long)
{
    return {};
}

QList<IVehicle*> IVehicleSupervisor::vehisInLane(long)
{
    return {};
}

QList<IVehicle*> IVehicleSupervisor::vehisInConnector(long)
{
    return {};
}

QList<IVehicle*> IVehicleSupervisor::vehisInLaneConnector(long, long, long)
{
    return {};
}

double IVehicleSupervisor::distanceTwoVehicle(IVehicle*, IVehicle*)
{
    return 10000.0;
}
