#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

class GVehicle;

// The six neighbours of a vehicle with their gaps, speeds and headways (scene
// units, seconds). The defaults of init() stand for free road: a far gap, a
// fast leader, a standing follower and a headway of an hour.
class VELK_SIMU_EXPORT NeighborVehicle
{
public:
    NeighborVehicle();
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
    bool mbFrontOnOtherLaneObj;
};
