// Where the bus-stop and virtual-lane behaviour joins the driver. Until those
// parts of the engine exist no vehicle serves a station and none is given a
// virtual (non-motor) sub-lane: vehicles on shared lanes drive on the lane's
// centre line, and buses drive like other vehicles.
#include "VELK_SIMU/driving/VehicleDriving.h"

#include "VELK_SIMU/engine/EngineUnits.h"

int VehicleDriving::selectVirtualLaneNumber(GLane*)
{
    return -1;
}

VirtualLaneConnector* VehicleDriving::calcVirtualLaneConnector(RoadAndSegmIndex&)
{
    return nullptr;
}

bool VehicleDriving::judgeChangeVirtualLaneFreely(NeighborVehicle&, RoadAndSegmIndex&)
{
    return false;
}

void VehicleDriving::calcBusStation(RoadAndSegmIndex&)
{
    mpBusStation = nullptr;
    mDistToBusStation = EngineUnits::m(1000.0);
}

bool VehicleDriving::judgeIfParking()
{
    return false;
}

void VehicleDriving::stopAtBusStation(RoadAndSegmIndex&) {}

void VehicleDriving::calcSpeedWithBusStation(RoadAndSegmIndex& index)
{
    mCurrSpeed = mCurrSpeed + calcAcce(index) * mTimeInterval;
}

void VehicleDriving::inOutBayBusStation(RoadAndSegmIndex&) {}
