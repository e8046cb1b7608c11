#pragma once

#include "VELK_SIMU/VELK_SIMU_export.h"

#include "VelkInterfaces/SimuInterface.h"

class GLaneConnector;
class GLink;

// The engine's side of the simulation interface: run settings (kept in
// gSimuConfig), the run's clock and counters, vehicle queries, vehicle
// status and traces, live detector results, vehicles created on demand and
// snapshots. It holds no state; the host that owns the run (the main window,
// the console runner, a test) derives from it and supplies the run control:
// starting, stepping, pausing and stopping, the running and pausing states
// and the manager.
//
// Threads: called from the GUI thread and from plug-in threads while a run
// goes on. Vehicles are created and stopped between two steps (through
// gBetweenSteps), never while the workers drive.
class VELK_SIMU_EXPORT SimuInterfaceBaseImpl : public virtual SimuInterface
{
public:
    SimuInterfaceBaseImpl() = default;
    ~SimuInterfaceBaseImpl() override;

    // Settings.
    bool byCpuTime() override;
    bool setByCpuTime(bool bByCpuTime) override;
    bool isRecordTrace() override;
    void setIsRecordTrace(bool bRecord) override;
    bool isRecordPedestrianTrace() override;
    void setIsRecordPedestrianTrace(bool bRecord) override;
    bool isRecordSignalLampStatus() override;
    void setIsRecordSignalLampStatus(bool bRecord) override;
    long simuIntervalScheming() override;
    void setSimuIntervalScheming(long seconds) override;
    int simuAccuracy() override;
    void setSimuAccuracy(int accuracy) override;
    int acceMultiples() override;
    void setAcceMultiples(int multiples) override;
    void setThreadCount(int count) override;
    int randSeed() override;
    void setRandSeed(int seed) override;

    // The run's clock and counters.
    double acceMultiplesReally() override;
    long batchNumber() override;
    qint64 timeOnBatchNumber(long batchNumber) override;
    double batchIntervalReally() override;
    qint64 startMSecsSinceEpoch() override;
    qint64 stopMSecsSinceEpoch() override;
    long simuTimeIntervalWithAcceMutiples() override;
    long vehiCountTotal() override;
    long vehiCountRunning() override;

    // Vehicles.
    IVehicle* getVehicle(long vehicleId) override;
    QList<IVehicle*> allVehiStarted() override;
    QList<IVehicle*> allVehicle() override;
    QList<IVehicle*> vehisInLink(long linkId) override;
    QList<IVehicle*> vehisInLane(long laneId) override;
    QList<IVehicle*> vehisInConnector(long connectorId) override;
    QList<IVehicle*> vehisInLaneConnector(long connectorId, long fromLaneId, long toLaneId) override;

    // Status, traces and phase colours.
    QList<Online::VehicleStatus> getVehisStatus(long batchNumber = 0,
                                                UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<Online::VehiclePosition> getVehiTrace(long vehicleId, UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<Online::SignalPhaseColor> getSignalPhasesColor(bool bIncludeUnchanged) override;

    // Live detector results.
    QList<Online::VehiInfoCollected> getVehisInfoCollected() override;
    QList<Online::VehiInfoAggregated> getVehisInfoAggregated() override;
    QList<Online::VehiQueueCounted> getVehisQueueCounted() override;
    QList<Online::VehiQueueAggregated> getVehisQueueAggregated() override;
    QList<Online::VehiTravelDetected> getVehisTravelDetected() override;
    QList<Online::VehiTravelAggregated> getVehisTravelAggregated() override;
    // Length and vehicle count of a queue counter's latest record.
    bool queueRecently(long queueCounterId, double& queueLength, int& vehiCount,
                       UnitOfMeasure unit = UnitOfMeasure::Default) override;

    // Vehicles and buses on demand.
    IVehicle* createGVehicle(Online::DynaVehiParam param, bool bStartNow, bool bUseParamLane) override;
    IVehicle* createBus(IBusLine* pBusLine, double startTime) override;
    void stopVehicleDriving(IVehicle* pVehicle) override;

    // Snapshots (the bytes belong to the distributed-simulation component).
    QString catchSnapshotAsString() override;
    bool loadSnapshotFromString(QString strSnapshot) override;
    // Loads the snapshot file named by "__snapshotfilepath" of the configuration.
    void loadSnapshotByConfig();

private:
    // Whether the run is going, as the root interface's simulation interface
    // answers (this object's own answer without a root).
    bool simulationRunning();
    // The two halves of createGVehicle: checks on the caller's thread, the
    // creation itself between steps.
    IVehicle* createOnDemand(const Online::DynaVehiParam& param, bool bStartNow, bool bUseParamLane,
                             GLink* link, GLaneConnector* laneConnector);
    IVehicle* createBusBetweenSteps(IBusLine* pBusLine, double startTime);
};
