#include "VELK_SIMU/vehicle/NeighborVehicle.h"

#include "VELK_SIMU/engine/EngineUnits.h"

NeighborVehicle::NeighborVehicle()
{
    init();
}

void NeighborVehicle::init()
{
    using namespace EngineUnits;
    mrFrontRange = m(100.0);
    mrRearRange = m(50.0);
    mpVehicleFront = nullptr;
    mpVehicleRear = nullptr;
    mpVehicleLFront = nullptr;
    mpVehicleLRear = nullptr;
    mpVehicleRFront = nullptr;
    mpVehicleRRear = nullptr;
    mrDistFront = m(1000.0);
    mrSpeedFront = mps(150.0);
    mrSpeedRear = 0.0;
    mrHeadwayFront = 3600.0;
    mrDistRear = m(1000.0);
    mrHeadwayToRear = 3600.0;
    mrDistLLaneFront = m(1000.0);
    mrSpeedLLaneFront = kmh(1000.0);
    mrDistLLaneRear = m(1000.0);
    mrSpeedLLaneRear = 0.0;
    mrDistRLaneFront = m(1000.0);
    mrSpeedRLaneFront = kmh(1000.0);
    mrDistRLaneRear = m(1000.0);
    mrSpeedRLaneRear = 0.0;
    mbFrontOnOtherLaneObj = false;
}
