#include "VelkInterfaces/online/OnlineInterface.h"

#include "VelkInterfaces/online/OnlineVehicleRecords.h"
#include "VelkInterfaces/online/OnlineSignalRecords.h"
#include "VelkInterfaces/online/OnlineZoneRecords.h"
#include "VelkInterfaces/online/OnlineDetectorRecords.h"

namespace Online {

OnlineInterface::~OnlineInterface() = default;

void OnlineInterface::initGui() {}

void OnlineInterface::initNet() {}

void OnlineInterface::initSimu() {}

void OnlineInterface::setOnline(bool bOnline) {}

void OnlineInterface::startServers() {}

void OnlineInterface::setWorkspace(QString strWorkspace) {}

void OnlineInterface::setConfig(QJsonObject config) {}

QJsonObject OnlineInterface::roadNetSVG()
{
    return {};
}

void OnlineInterface::beforeStartSimu() {}

bool OnlineInterface::calcSimuConfig(Online::SimuConfig& config)
{
    return false;
}

bool OnlineInterface::calcLimitedLaneByVehiType(long vehiTypeCode, ILink* pLink, QList<int>& laneNumbers)
{
    return false;
}

bool OnlineInterface::calcSpeedLimitByLane(ILink* pLink, int laneNumber, double& speedLimit)
{
    return false;
}

Online::DispatchWithSource OnlineInterface::calcDispatchInterval(qint64 time)
{
    return {};
}

Online::FlowRatioWithSource OnlineInterface::calcFlowRatioInterval(qint64 time)
{
    return {};
}

Online::SignalContralWithSource OnlineInterface::calcSignalContral(qint64 time)
{
    return {};
}

QList<Online::DynaVehiParam> OnlineInterface::calcDynaVehisParam(qint64 time)
{
    return {};
}

Online::DynsVehiWithTimestamp OnlineInterface::calcDynaVehisWithTsParam(qint64 time)
{
    return {};
}

QMap<long, QList<Online::DynsVehiWithTimestamp>> OnlineInterface::calcMultiDynaVehisWithTsParams(qint64 time)
{
    return {};
}

QMap<long, Online::DynsVehiWithTimestamp> OnlineInterface::calcUpdateDynaVehisWithTsParams(qint64 time)
{
    return {};
}

QMap<long, QHash<long, QList<Online::VehiComposition>>> OnlineInterface::calcUpdateVehiComposition(qint64 time)
{
    return {};
}

QMap<long, QJsonArray> OnlineInterface::calcDelVehicles(qint64 time)
{
    return {};
}

QMap<long, QJsonArray> OnlineInterface::calcUpdateDeciPointFlowRatio(qint64 time)
{
    return {};
}

QMap<long, QJsonArray> OnlineInterface::calcUpdateDispatchPoint(qint64 time)
{
    return {};
}

QList<Online::DynaAccidentZoneParam> OnlineInterface::calcDynaAcciZoneParam()
{
    return {};
}

QList<Online::DynaRoadWorkZoneParam> OnlineInterface::calcDynaRoadWorkZoneParam()
{
    return {};
}

QList<Online::FollowingModelParam> OnlineInterface::calcFollowingParam()
{
    return {};
}

QList<Online::FollowingParamByVehiType> OnlineInterface::calcFollowingParamByVehiType()
{
    return {};
}

bool OnlineInterface::isPutVehisStatus()
{
    return false;
}

bool OnlineInterface::isPutVehisInfoCollected()
{
    return false;
}

bool OnlineInterface::isPutVehisQueueCounted()
{
    return false;
}

bool OnlineInterface::isPutVehisTravelDetected()
{
    return false;
}

bool OnlineInterface::isPutPedStatus()
{
    return false;
}

void OnlineInterface::afterOneStep(qint64 batchNumber) {}

void OnlineInterface::putVehisStatus(qint64 batchNumber, QList<Online::VehicleStatus>& status, Online::VehicleStatusToJson toJson) {}

void OnlineInterface::putVehisTrace(long vehicleId, QList<Online::VehiclePosition>& trace) {}

void OnlineInterface::putSignalPhasesColor(QList<Online::SignalPhaseColor>& colors) {}

void OnlineInterface::putVehisInfoCollected(qint64 batchNumber, QList<Online::VehiInfoCollected>& records) {}

void OnlineInterface::putVehisInfoAggregated(qint64 batchNumber, QList<Online::VehiInfoAggregated>& records) {}

void OnlineInterface::putVehisQueueCounted(qint64 batchNumber, QList<Online::VehiQueueCounted>& records) {}

void OnlineInterface::putVehisQueueAggregated(qint64 batchNumber, QList<Online::VehiQueueAggregated>& records) {}

void OnlineInterface::putVehisTravelDetected(qint64 batchNumber, QList<Online::VehiTravelDetected>& records) {}

void OnlineInterface::putVehisTravelAggregated(qint64 batchNumber, QList<Online::VehiTravelAggregated>& records) {}

void OnlineInterface::putVehisParkingInfo(QList<Online::VehicleParking>& records) {}

void OnlineInterface::afterStopSimu() {}

QByteArray OnlineInterface::getData(const QString& key)
{
    return {};
}

QByteArray OnlineInterface::getDataFromKafka(void* pHandle, const QString& key)
{
    return {};
}

QByteArray OnlineInterface::getSharedParalleParam()
{
    return {};
}

void OnlineInterface::shareSnapshotData(std::string snapshot) {}

std::string OnlineInterface::getSnapshotData()
{
    return {};
}

void OnlineInterface::afterLoadNet() {}

void OnlineInterface::putData(const QString& key, const QByteArray& data) {}

void OnlineInterface::putVehisStatusToKafka(void* pHandle, qint64 batchNumber, QList<Online::VehicleStatus>& status, Online::VehicleStatusToJson toJson) {}

void OnlineInterface::resetVehicleWithJsonInfo(IVehicle* pVehicle) {}

void OnlineInterface::writeSimuResult(QString strResultDir) {}

bool OnlineInterface::isWSServerStart()
{
    return false;
}

} // namespace Online
