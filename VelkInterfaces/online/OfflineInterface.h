#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/online/OnlineForward.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

class ILink;

namespace Online {

// The coupling for prepared (recorded) data, implemented by an outside
// program; the same roles as the live coupling's operations of the same name.
class VELKINTERFACES_EXPORT OfflineInterface
{
public:
    OfflineInterface() = default;
    OfflineInterface(const OfflineInterface&) = default;
    OfflineInterface& operator=(const OfflineInterface&) = default;
    virtual ~OfflineInterface();

    virtual void initGui();
    virtual void initNet();
    virtual void initSimu();
    virtual void setOnline(bool bOnline);
    virtual void setWorkspace(QString strWorkspace);
    virtual void setConfig(QJsonObject config);
    virtual void beforeStartSimu();
    virtual bool calcLimitedLaneByVehiType(long vehiTypeCode, ILink* pLink, QList<int>& laneNumbers);
    virtual bool calcSpeedLimitByLane(ILink* pLink, int laneNumber, double& speedLimit);
    virtual Online::DispatchWithSource calcDispatchInterval(qint64 time);
    virtual Online::FlowRatioWithSource calcFlowRatioInterval(qint64 time);
    virtual Online::SignalContralWithSource calcSignalContral(qint64 time);
    virtual QList<Online::DynaVehiParam> calcDynaVehisParam(qint64 time);
    virtual Online::DynsVehiWithTimestamp calcDynaVehisWithTsParam(qint64 time);
    virtual QList<Online::DynaAccidentZoneParam> calcDynaAcciZoneParam();
    virtual QList<Online::DynaRoadWorkZoneParam> calcDynaRoadWorkZoneParam();
    virtual QList<Online::FollowingModelParam> calcFollowingParam();
    virtual bool isPutVehisStatus();
    virtual bool isPutVehisInfoCollected();
    virtual bool isPutVehisQueueCounted();
    virtual bool isPutVehisTravelDetected();
    virtual void afterOneStep(qint64 batchNumber);
    virtual void putVehisStatus(qint64 batchNumber, QList<Online::VehicleStatus>& status);
    virtual void putVehisTrace(long vehicleId, QList<Online::VehiclePosition>& trace);
    virtual void putSignalPhasesColor(QList<Online::SignalPhaseColor>& colors);
    virtual void putVehisInfoCollected(qint64 batchNumber, QList<Online::VehiInfoCollected>& records);
    virtual void putVehisInfoAggregated(qint64 batchNumber, QList<Online::VehiInfoAggregated>& records);
    virtual void putVehisQueueCounted(qint64 batchNumber, QList<Online::VehiQueueCounted>& records);
    virtual void putVehisQueueAggregated(qint64 batchNumber, QList<Online::VehiQueueAggregated>& records);
    virtual void putVehisTravelDetected(qint64 batchNumber, QList<Online::VehiTravelDetected>& records);
    virtual void putVehisTravelAggregated(qint64 batchNumber, QList<Online::VehiTravelAggregated>& records);
    virtual void afterStopSimu();
    virtual void writeSimuResult(QString strResultDir);
};

} // namespace Online
