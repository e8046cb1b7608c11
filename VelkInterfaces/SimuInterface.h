#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/online/OnlineForward.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

class IVehicle;
class IBusLine;
class IPedestrian;
class IVehicleDrivingManagerTask;
class IVehicleDrivingTask;

// The simulation half of the programming interface: run control, run
// settings, vehicles and detector results. Reached through
// gpVelkInterface->simuInterface(). Returned objects belong to the engine;
// records are copies. Without a run the run-data operations answer zero
// values and empty lists.
class VELKINTERFACES_EXPORT SimuInterface
{
public:
    SimuInterface() = default;
    SimuInterface(const SimuInterface&) = default;
    SimuInterface& operator=(const SimuInterface&) = default;
    virtual ~SimuInterface();

    virtual IVehicleDrivingManagerTask* vehicleDrivingManagerTask();
    virtual QList<IVehicleDrivingTask*> vehicleDrivingTasks();
    virtual bool byCpuTime();
    virtual bool setByCpuTime(bool bByCpuTime);
    virtual void startSimu();
    virtual void stepSimu();
    virtual void pauseSimu();
    virtual void stopSimu();
    virtual bool isRunning();
    virtual bool isPausing();
    virtual bool isRecordTrace();
    virtual void setIsRecordTrace(bool bRecord);
    virtual bool isRecordPedestrianTrace();
    virtual void setIsRecordPedestrianTrace(bool bRecord);
    virtual bool isRecordSignalLampStatus();
    virtual void setIsRecordSignalLampStatus(bool bRecord);
    virtual long simuIntervalScheming();
    virtual void setSimuIntervalScheming(long seconds);
    virtual int simuAccuracy();
    virtual void setSimuAccuracy(int accuracy);
    virtual int acceMultiples();
    virtual void setAcceMultiples(int multiples);
    virtual void setThreadCount(int count);
    virtual int randSeed();
    virtual void setRandSeed(int seed);
    virtual double acceMultiplesReally();
    virtual long batchNumber();
    virtual qint64 timeOnBatchNumber(long batchNumber);
    virtual double batchIntervalReally();
    virtual qint64 startMSecsSinceEpoch();
    virtual qint64 stopMSecsSinceEpoch();
    virtual long simuTimeIntervalWithAcceMutiples();
    virtual long vehiCountTotal();
    virtual long vehiCountRunning();
    virtual IVehicle* getVehicle(long vehicleId);
    virtual QList<IVehicle*> allVehiStarted();
    virtual QList<IVehicle*> allVehicle();
    virtual QList<Online::VehicleStatus> getVehisStatus(long batchNumber = 0, UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual QList<Online::VehiclePosition> getVehiTrace(long vehicleId, UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual QList<Online::SignalPhaseColor> getSignalPhasesColor(bool bIncludeUnchanged);
    virtual QList<Online::VehiInfoCollected> getVehisInfoCollected();
    virtual QList<Online::VehiInfoAggregated> getVehisInfoAggregated();
    virtual QList<Online::VehiQueueCounted> getVehisQueueCounted();
    virtual QList<Online::VehiQueueAggregated> getVehisQueueAggregated();
    virtual QList<Online::VehiTravelDetected> getVehisTravelDetected();
    virtual QList<Online::VehiTravelAggregated> getVehisTravelAggregated();
    virtual IVehicle* createGVehicle(Online::DynaVehiParam param, bool bStartNow, bool bUseParamLane);
    virtual IVehicle* createBus(IBusLine* pBusLine, double startTime);
    virtual QString catchSnapshotAsString();
    virtual bool loadSnapshotFromString(QString strSnapshot);
    virtual void stopVehicleDriving(IVehicle* pVehicle);
    virtual void pauseSimuOrNot();
    virtual QList<IVehicle*> vehisInLink(long linkId);
    virtual QList<IVehicle*> vehisInLane(long laneId);
    virtual QList<IVehicle*> vehisInConnector(long connectorId);
    virtual QList<IVehicle*> vehisInLaneConnector(long connectorId, long fromLaneId, long toLaneId);
    virtual QList<Online::SectionStatus> calcTrafficStatus();
    virtual bool queueRecently(long queueCounterId, double& queueLength, int& vehiCount, UnitOfMeasure unit = UnitOfMeasure::Default);
    virtual QList<Online::Pedestrian::PedestrianStatus> getPedestriansStatusByRegionId(long regionId);
    virtual QList<IPedestrian*> allPedestrianStarted();
    virtual int getGeneratedPedestrianCount();
    virtual int getActivePedestrianCount();
};
