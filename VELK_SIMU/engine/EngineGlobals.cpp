#include "VELK_SIMU/engine/EngineGlobals.h"

#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/SpeedAndPosition.h"
#include "VELK_SIMU/vehicle/VehicleTrace.h"

// Defined in load order; the pools are destroyed after the supervisor, and a
// pool's release never touches the supervisor.
DriveFollowedModelParamOVM gDriveFollowedModelOVMParam1;
DriveFollowedModelParam gDriveFollowedModelParam1;
DriveFollowedModelParam gDriveFollowedModelParam2;
DriveFollowedModelParamWiedemann74 gDriveFollowedModelWiedemann74Param1;
DriveFollowedModelParamWiedemann99 gDriveFollowedModelWiedemann99Param1;
DriveLaneChangedModelParam gDriveLaneChangedModelParam;
GVehicleMemPool gGVehicleMemPool;
RunInfo gRunInfo;
SimulateConfiguration gSimuConfig;
SpeedAndPositionMemPool gSpeedAndPosition;
VehicleSupervisor gVehicleSupervisor(nullptr);
VehicleTraceMemPool gVehicleTraceMemPool;
bool gbCustSimuBySteps = true;
bool gbEnableInteraction = true;
bool gbEnableVehicleCrossRoadVisibility = false;
bool gbIs3DwWidgetVehicleVector = false;
bool gbIsCalcVehicleVector3D = false;
qint32 gDriveFollowedModelMotorIndex = 0;

SignalContralSimulator* gpSignalContralSimulator = nullptr;
VehicleDetectorSimulator* gpVehicleDetectorSimulator = nullptr;
VehicleDrivInfoCollecterSimulator* gpVehicleDrivInfoCollecterSimulator = nullptr;
VehicleQueueCounterSimulator* gpVehicleQueueCounterSimulator = nullptr;
VehicleTravelDetectorSimulator* gpVehicleTravelDetectorSimulator = nullptr;
BusLineSimulator* gpBusLineSimulator = nullptr;

QHash<int, DriveFollowedModelParam> gFollowingParamsByVehiType;
const QSet<int> gNonMotorVehiTypeCodes{5, 6, 7};
