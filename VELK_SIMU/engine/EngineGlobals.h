#pragma once

// The engine's run-wide state, exported so that the main window, the extension
// models, the driving-model editors and embedding hosts read and set it
// directly. Everything is constructed once, when the library is loaded, in the
// order of the definitions in EngineGlobals.cpp; nothing is re-created per run.

#include "VELK_SIMU/VELK_SIMU_export.h"

#include "VELK_DB/records/config/DriveFollowedModelParam.h"
#include "VELK_DB/records/config/DriveFollowedModelParamOVM.h"
#include "VELK_DB/records/config/DriveFollowedModelParamWiedemann74.h"
#include "VELK_DB/records/config/DriveFollowedModelParamWiedemann99.h"
#include "VELK_DB/records/config/DriveLaneChangedModelParam.h"
#include "VELK_DB/records/config/SimulateConfiguration.h"
#include "VELK_NET/common/MemPool.h"
#include "VELK_SIMU/engine/RunInfo.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

class BusLineSimulator;
class GVehicle;
class SignalContralSimulator;
class SpeedAndPosition;
class VehicleDetectorSimulator;
class VehicleDrivInfoCollecterSimulator;
class VehicleQueueCounterSimulator;
class VehicleSupervisor;
class VehicleTrace;
class VehicleTravelDetectorSimulator;

// Nodes per block of the engine's pools.
constexpr int kEnginePoolBlock = 1000;
using GVehicleMemPool = MemCache::MemPool<GVehicle, kEnginePoolBlock>;
using SpeedAndPositionMemPool = MemCache::MemPool<SpeedAndPosition, kEnginePoolBlock>;
using VehicleTraceMemPool = MemCache::MemPool<VehicleTrace, kEnginePoolBlock>;

VELK_SIMU_EXPORT extern DriveFollowedModelParamOVM gDriveFollowedModelOVMParam1;
VELK_SIMU_EXPORT extern DriveFollowedModelParam gDriveFollowedModelParam1;    // motor vehicles
VELK_SIMU_EXPORT extern DriveFollowedModelParam gDriveFollowedModelParam2;    // the others
VELK_SIMU_EXPORT extern DriveFollowedModelParamWiedemann74 gDriveFollowedModelWiedemann74Param1;
VELK_SIMU_EXPORT extern DriveFollowedModelParamWiedemann99 gDriveFollowedModelWiedemann99Param1;
VELK_SIMU_EXPORT extern DriveLaneChangedModelParam gDriveLaneChangedModelParam;
VELK_SIMU_EXPORT extern GVehicleMemPool gGVehicleMemPool;
VELK_SIMU_EXPORT extern RunInfo gRunInfo;
VELK_SIMU_EXPORT extern SimulateConfiguration gSimuConfig;
// Released at stop and exit; the engine takes no node from it (each driver
// keeps its own ring of samples).
VELK_SIMU_EXPORT extern SpeedAndPositionMemPool gSpeedAndPosition;
VELK_SIMU_EXPORT extern VehicleSupervisor gVehicleSupervisor;
VELK_SIMU_EXPORT extern VehicleTraceMemPool gVehicleTraceMemPool;
// Thins the plug-in's per-vehicle hooks by each vehicle's call periods.
VELK_SIMU_EXPORT extern bool gbCustSimuBySteps;
// The interaction model's switch; while it is off drivers use their own
// crossing and merging rules.
VELK_SIMU_EXPORT extern bool gbEnableInteraction;
// Leaders and side vehicles on roads other than the current and next one count too.
VELK_SIMU_EXPORT extern bool gbEnableVehicleCrossRoadVisibility;
VELK_SIMU_EXPORT extern bool gbIs3DwWidgetVehicleVector;
VELK_SIMU_EXPORT extern bool gbIsCalcVehicleVector3D;
// Model of motor vehicles behind a leader: 1 OVM, 2 Wiedemann 74, 3 Wiedemann 99, else IDM.
VELK_SIMU_EXPORT extern qint32 gDriveFollowedModelMotorIndex;

// The simulators of signal control, detectors and bus lines: null until that
// part of the engine exists; every call into them is skipped while null.
VELK_SIMU_EXPORT extern SignalContralSimulator* gpSignalContralSimulator;
VELK_SIMU_EXPORT extern VehicleDetectorSimulator* gpVehicleDetectorSimulator;
VELK_SIMU_EXPORT extern VehicleDrivInfoCollecterSimulator* gpVehicleDrivInfoCollecterSimulator;
VELK_SIMU_EXPORT extern VehicleQueueCounterSimulator* gpVehicleQueueCounterSimulator;
VELK_SIMU_EXPORT extern VehicleTravelDetectorSimulator* gpVehicleTravelDetectorSimulator;
VELK_SIMU_EXPORT extern BusLineSimulator* gpBusLineSimulator;

// Engine-internal: following parameters by vehicle type code, replaced by the
// manager from the plug-in between steps and never emptied between runs.
extern QHash<int, DriveFollowedModelParam> gFollowingParamsByVehiType;
// The vehicle type codes of non-motor vehicles: exactly 5, 6 and 7.
extern const QSet<int> gNonMotorVehiTypeCodes;
