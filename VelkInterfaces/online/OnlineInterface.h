#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/online/OnlineForward.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <functional>
#include <string>

class ILink;
class IVehicle;

namespace Online {

// Converts one vehicle state into its JSON form.
using VehicleStatusToJson = std::function<void(const VehicleStatus&, QJsonObject&)>;

// The live-data coupling, implemented by an outside program: it feeds demand,
// signal control, flow ratios, zones and driving parameters into a run step by
// step and receives the run's results. The system calls only initGui(), once
// it has started; it reaches the object through gpOnlineInterface and does
// not own it.
class VELKINTERFACES_EXPORT OnlineInterface
{
public:
    OnlineInterface() = default;
    OnlineInterface(const OnlineInterface&) = default;
    OnlineInterface& operator=(const OnlineInterface&) = default;
    virtual ~OnlineInterface();

    virtual void initGui();
    virtual void initNet();
    virtual void initSimu();
    virtual void setOnline(bool bOnline);
    virtual void startServers();
    virtual void setWorkspace(QString strWorkspace);
    virtual void setConfig(QJsonObject config);
    virtual QJsonObject roadNetSVG();
    virtual void beforeStartSimu();
    virtual bool calcSimuConfig(Online::SimuConfig& config);
    virtual bool calcLimitedLaneByVehiType(long vehiTypeCode, ILink* pLink, QList<int>& laneNumbers);
    virtual bool calcSpeedLimitByLane(ILink* pLink, int laneNumber, double& speedLimit);
    virtual Online::DispatchWithSource calcDispatchInterval(qint64 time);
    virtual Online::FlowRatioWithSource calcFlowRatioInterval(qint64 time);
    virtual Online::SignalContralWithSource calcSignalContral(qint64 time);
    virtual QList<Online::DynaVehiParam> calcDynaVehisParam(qint64 time);
    virtual Online::DynsVehiWithTimestamp calcDynaVehisWithTsParam(qint64 time);
    virtual QMap<long, QList<Online::DynsVehiWithTimestamp>> calcMultiDynaVehisWithTsParams(qint64 time);
    virtual QMap<long, Online::DynsVehiWithTimestamp> calcUpdateDynaVehisWithTsParams(qint64 time);
    virtual QMap<long, QHash<long, QList<Online::VehiComposition>>> calcUpdateVehiComposition(qint64 time);
    virtual QMap<long, QJsonArray> calcDelVehicles(qint64 time);
    virtual QMap<long, QJsonArray> calcUpdateDeciPointFlowRatio(qint64 time);
    virtual QMap<long, QJsonArray> calcUpdateDispatchPoint(qint64 time);
    virtual QList<Online::DynaAccidentZoneParam> calcDynaAcciZoneParam();
    virtual QList<Online::DynaRoadWorkZoneParam> calcDynaRoadWorkZoneParam();
    virtual QList<Online::FollowingModelParam> calcFollowingParam();
    virtual QList<Online::FollowingParamByVehiType> calcFollowingParamByVehiType();
    virtual bool isPutVehisStatus();
    virtual bool isPutVehisInfoCollected();
    virtual bool isPutVehisQueueCounted();
    virtual bool isPutVehisTravelDetected();
    virtual bool isPutPedStatus();
    virtual void afterOneStep(qint64 batchNumber);
    virtual void putVehisStatus(qint64 batchNumber, QList<Online::VehicleStatus>& status, Online::VehicleStatusToJson toJson);
    virtual void putVehisTrace(long vehicleId, QList<Online::VehiclePosition>& trace);
    virtual void putSignalPhasesColor(QList<Online::SignalPhaseColor>& colors);
    virtual void putVehisInfoCollected(qint64 batchNumber, QList<Online::VehiInfoCollected>& records);
    virtual void putVehisInfoAggregated(qint64 batchNumber, QList<Online::VehiInfoAggregated>& records);
    virtual void putVehisQueueCounted(qint64 batchNumber, QList<Online::VehiQueueCounted>& records);
    virtual void putVehisQueueAggregated(qint64 batchNumber, QList<Online::VehiQueueAggregated>& records);
    virtual void putVehisTravelDetected(qint64 batchNumber, QList<Online::VehiTravelDetected>& records);
    virtual void putVehisTravelAggregated(qint64 batchNumber, QList<Online::VehiTravelAggregated>& records);
    virtual void putVehisParkingInfo(QList<Online::VehicleParking>& records);
    virtual void afterStopSimu();
    virtual QByteArray getData(const QString& key);
    virtual QByteArray getDataFromKafka(void* pHandle, const QString& key);
    virtual QByteArray getSharedParalleParam();
    virtual void shareSnapshotData(std::string snapshot);
    virtual std::string getSnapshotData();
    virtual void afterLoadNet();
    virtual void putData(const QString& key, const QByteArray& data);
    virtual void putVehisStatusToKafka(void* pHandle, qint64 batchNumber, QList<Online::VehicleStatus>& status, Online::VehicleStatusToJson toJson);
    virtual void resetVehicleWithJsonInfo(IVehicle* pVehicle);
    virtual void writeSimuResult(QString strResultDir);
    virtual bool isWSServerStart();
};

} // namespace Online
