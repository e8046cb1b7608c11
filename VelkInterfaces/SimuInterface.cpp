#include "VelkInterfaces/SimuInterface.h"

#include "VelkInterfaces/online/OnlineDetectorRecords.h"
#include "VelkInterfaces/online/OnlineFacilityRecords.h"
#include "VelkInterfaces/online/OnlineSignalRecords.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"

SimuInterface::~SimuInterface() = default;

IVehicleDrivingManagerTask* SimuInterface::vehicleDrivingManagerTask()
{
    return nullptr;
}

QList<IVehicleDrivingTask*> SimuInterface::vehicleDrivingTasks()
{
    return {};
}

bool SimuInterface::byCpuTime()
{
    return false;
}

bool SimuInterface::setByCpuTime(bool bByCpuTime)
{
    return false;
}

void SimuInterface::startSimu() {}

void SimuInterface::stepSimu() {}

void SimuInterface::pauseSimu() {}

void SimuInterface::stopSimu() {}

bool SimuInterface::isRunning()
{
    return false;
}

bool SimuInterface::isPausing()
{
    return false;
}

bool SimuInterface::isRecordTrace()
{
    return false;
}

void SimuInterface::setIsRecordTrace(bool bRecord) {}

bool SimuInterface::isRecordPedestrianTrace()
{
    return false;
}

void SimuInterface::setIsRecordPedestrianTrace(bool bRecord) {}

bool SimuInterface::isRecordSignalLampStatus()
{
    return false;
}

void SimuInterface::setIsRecordSignalLampStatus(bool bRecord) {}

long SimuInterface::simuIntervalScheming()
{
    return 3600;
}

void SimuInterface::setSimuIntervalScheming(long seconds) {}

int SimuInterface::simuAccuracy()
{
    return 20;
}

void SimuInterface::setSimuAccuracy(int accuracy) {}

int SimuInterface::acceMultiples()
{
    return 1;
}

void SimuInterface::setAcceMultiples(int multiples) {}

void SimuInterface::setThreadCount(int count) {}

int SimuInterface::randSeed()
{
    return 0;
}

void SimuInterface::setRandSeed(int seed) {}

double SimuInterface::acceMultiplesReally()
{
    return 1.0;
}

long SimuInterface::batchNumber()
{
    return 0;
}

qint64 SimuInterface::timeOnBatchNumber(long batchNumber)
{
    return 0;
}

double SimuInterface::batchIntervalReally()
{
    return 0.0;
}

qint64 SimuInterface::startMSecsSinceEpoch()
{
    return 0;
}

qint64 SimuInterface::stopMSecsSinceEpoch()
{
    return 0;
}

long SimuInterface::simuTimeIntervalWithAcceMutiples()
{
    return 0;
}

long SimuInterface::vehiCountTotal()
{
    return 0;
}

long SimuInterface::vehiCountRunning()
{
    return 0;
}

IVehicle* SimuInterface::getVehicle(long vehicleId)
{
    return nullptr;
}

QList<IVehicle*> SimuInterface::allVehiStarted()
{
    return {};
}

QList<IVehicle*> SimuInterface::allVehicle()
{
    return {};
}

QList<Online::VehicleStatus> SimuInterface::getVehisStatus(long batchNumber, UnitOfMeasure unit)
{
    return {};
}

QList<Online::VehiclePosition> SimuInterface::getVehiTrace(long vehicleId, UnitOfMeasure unit)
{
    return {};
}

QList<Online::SignalPhaseColor> SimuInterface::getSignalPhasesColor(bool bIncludeUnchanged)
{
    return {};
}

QList<Online::VehiInfoCollected> SimuInterface::getVehisInfoCollected()
{
    return {};
}

QList<Online::VehiInfoAggregated> SimuInterface::getVehisInfoAggregated()
{
    return {};
}

QList<Online::VehiQueueCounted> SimuInterface::getVehisQueueCounted()
{
    return {};
}

QList<Online::VehiQueueAggregated> SimuInterface::getVehisQueueAggregated()
{
    return {};
}

QList<Online::VehiTravelDetected> SimuInterface::getVehisTravelDetected()
{
    return {};
}

QList<Online::VehiTravelAggregated> SimuInterface::getVehisTravelAggregated()
{
    return {};
}

IVehicle* SimuInterface::createGVehicle(Online::DynaVehiParam param, bool bStartNow, bool bUseParamLane)
{
    return nullptr;
}

IVehicle* SimuInterface::createBus(IBusLine* pBusLine, double startTime)
{
    return nullptr;
}

QString SimuInterface::catchSnapshotAsString()
{
    return {};
}

bool SimuInterface::loadSnapshotFromString(QString strSnapshot)
{
    return false;
}

void SimuInterface::stopVehicleDriving(IVehicle* pVehicle) {}

void SimuInterface::pauseSimuOrNot() {}

QList<IVehicle*> SimuInterface::vehisInLink(long linkId)
{
    return {};
}

QList<IVehicle*> SimuInterface::vehisInLane(long laneId)
{
    return {};
}

QList<IVehicle*> SimuInterface::vehisInConnector(long connectorId)
{
    return {};
}

QList<IVehicle*> SimuInterface::vehisInLaneConnector(long connectorId, long fromLaneId, long toLaneId)
{
    return {};
}

QList<Online::SectionStatus> SimuInterface::calcTrafficStatus()
{
    return {};
}

bool SimuInterface::queueRecently(long queueCounterId, double& queueLength, int& vehiCount, UnitOfMeasure unit)
{
    return false;
}

QList<Online::Pedestrian::PedestrianStatus> SimuInterface::getPedestriansStatusByRegionId(long regionId)
{
    return {};
}

QList<IPedestrian*> SimuInterface::allPedestrianStarted()
{
    return {};
}

int SimuInterface::getGeneratedPedestrianCount()
{
    return 0;
}

int SimuInterface::getActivePedestrianCount()
{
    return 0;
}
