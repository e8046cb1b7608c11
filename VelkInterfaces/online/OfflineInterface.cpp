#include "VelkInterfaces/online/OfflineInterface.h"

#include "VelkInterfaces/online/OnlineVehicleRecords.h"
#include "VelkInterfaces/online/OnlineSignalRecords.h"
#include "VelkInterfaces/online/OnlineZoneRecords.h"
#include "VelkInterfaces/online/OnlineDetectorRecords.h"

namespace Online {

OfflineInterface::~OfflineInterface() = default;

void OfflineInterface::initGui() {}

void OfflineInterface::initNet() {}

void OfflineInterface::initSimu() {}

void OfflineInterface::setOnline(bool bOnline) {}

void OfflineInterface::setWorkspace(QString strWorkspace) {}

void OfflineInterface::setConfig(QJsonObject config) {}

void OfflineInterface::beforeStartSimu() {}

bool OfflineInterface::calcLimitedLaneByVehiType(long vehiTypeCode, ILink* pLink, QList<int>& laneNumbers)
{
    return false;
}

bool OfflineInterface::calcSpeedLimitByLane(ILink* pLink, int laneNumber, double& speedLimit)
{
    return false;
}

Online::DispatchWithSource OfflineInterface::calcDispatchInterval(qint64 time)
{
    return {};
}

Online::FlowRatioWithSource OfflineInterface::calcFlowRatioInterval(qint64 time)
{
    return {};
}

Online::SignalContralWithSource OfflineInterface::calcSignalContral(qint64 time)
{
    return {};
}

QList<Online::DynaVehiParam> OfflineInterface::calcDynaVehisParam(qint64 time)
{
    return {};
}

Online::DynsVehiWithTimestamp OfflineInterface::calcDynaVehisWithTsParam(qint64 time)
{
    return {};
}

QList<Online::DynaAccidentZoneParam> OfflineInterface::calcDynaAcciZoneParam()
{
    return {};
}

QList<Online::DynaRoadWorkZoneParam> OfflineInterface::calcDynaRoadWorkZoneParam()
{
    return {};
}

QList<Online::FollowingModelParam> OfflineInterface::calcFollowingParam()
{
    return {};
}

bool OfflineInterface::isPutVehisStatus()
{
    return false;
}

bool OfflineInterface::isPutVehisInfoCollected()
{
    return false;
}

bool OfflineInterface::isPutVehisQueueCounted()
{
    return false;
}

bool OfflineInterface::isPutVehisTravelDetected()
{
    return false;
}

void OfflineInterface::afterOneStep(qint64 batchNumber) {}

void OfflineInterface::putVehisStatus(qint64 batchNumber, QList<Online::VehicleStatus>& status) {}

void OfflineInterface::putVehisTrace(long vehicleId, QList<Online::VehiclePosition>& trace) {}

void OfflineInterface::putSignalPhasesColor(QList<Online::SignalPhaseColor>& colors) {}

void OfflineInterface::putVehisInfoCollected(qint64 batchNumber, QList<Online::VehiInfoCollected>& records) {}

void OfflineInterface::putVehisInfoAggregated(qint64 batchNumber, QList<Online::VehiInfoAggregated>& records) {}

void OfflineInterface::putVehisQueueCounted(qint64 batchNumber, QList<Online::VehiQueueCounted>& records) {}

void OfflineInterface::putVehisQueueAggregated(qint64 batchNumber, QList<Online::VehiQueueAggregated>& records) {}

void OfflineInterface::putVehisTravelDetected(qint64 batchNumber, QList<Online::VehiTravelDetected>& records) {}

void OfflineInterface::putVehisTravelAggregated(qint64 batchNumber, QList<Online::VehiTravelAggregated>& records) {}

void OfflineInterface::afterStopSimu() {}

void OfflineInterface::writeSimuResult(QString strResultDir) {}

} // namespace Online
