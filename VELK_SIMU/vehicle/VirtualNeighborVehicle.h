#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

class GVehicle;

// The neighbours of a vehicle on the virtual (non-motor) lanes: the numeric
// fields of NeighborVehicle without its flag.
class VELK_SIMU_EXPORT VirtualNeighborVehicle
{
public:
    VirtualNeighborVehicle();
    void init();

    double mrFrontRange;
    double mrRearRange;
    GVehicle* mpVehicleFront;
    GVehicle* mpVehicleRear;
    GVehicle* mpVehicleLFront;
    GVehicle* mpVehicleLRear;
    GVehicle* mpVehicleRFront;
    GVehicle* mpVehicleRRear;
    double mrDistFront;
    double mrSpeedFront;
    double mrSpeedRear;
    double mrHeadwayFront;
    double mrDistRear;
    double mrHeadwayToRear;
    double mrDistLLaneFront;
    double mrSpeedLLaneFront;
    double mrDistLLaneRear;
    double mrSpeedLLaneRear;
    double mrDistRLaneFront;
    double mrSpeedRLaneFront;
    double mrDistRLaneRear;
    double mrSpeedRLaneRear;
};
