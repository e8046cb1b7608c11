#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QList>

class IVehicle;

// The index of the run's running vehicles. The vehicles listed stay owned by the engine.
class VELKINTERFACES_EXPORT IVehicleSupervisor
{
public:
    IVehicleSupervisor();
    IVehicleSupervisor(const IVehicleSupervisor& other);
    IVehicleSupervisor& operator=(const IVehicleSupervisor& other);

    virtual ~IVehicleSupervisor();
    virtual QList<IVehicle*> vehisInLink(long linkId);
    virtual QList<IVehicle*> vehisInLane(long laneId);
    virtual QList<IVehicle*> vehisInConnector(long connectorId);
    // On the lane connector of that connector that leads from lane fromLaneId to lane toLaneId.
    virtual QList<IVehicle*> vehisInLaneConnector(long connectorId, long fromLaneId, long toLaneId);
    // Distance between the two vehicles in scene units; when either is not a vehicle of
    // the run, 1000 metres expressed in scene units.
    virtual double distanceTwoVehicle(IVehicle* a, IVehicle* b);
};
