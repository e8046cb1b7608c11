#include "VELK_SIMU/vehicle/SpeedAndPosition.h"

#include "VELK_SIMU/engine/EngineUnits.h"

SpeedAndPosition::SpeedAndPosition()
{
    init();
}

void SpeedAndPosition::init()
{
    miRoadId = 0;
    mcRoadType = 'l';
    miLaneId = 0;
    miToLaneId = 0;
    miLaneNumber = -1;
    mrSimuTime = 0.0;
    miRealTime = 0;
    mbStarted = false;
    mrSpeed = 0.0;
    mrAcce = 0.0;
    mrAngle = 0.0;
    mrRoadAngle = 0.0;
    mrV3z = 0.0;
    mrRoadSlope = 0.0;
    mEuler = QVector3D();
    mrX = 0.0;
    mrY = 0.0;
    mrZ = 0.0;
    mrDistInRoad = 0.0;
    mrDrivDistance = 0.0;
    miTracingType = 0;
    miFollowingType = 1;
    miVehicleSeed = 0;
    miBatchNumber = 0;
    mrFrontSpeed = EngineUnits::kmh(200.0);
    mrFrontDist = EngineUnits::m(1000.0);
}
