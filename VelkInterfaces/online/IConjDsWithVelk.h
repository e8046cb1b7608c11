#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/online/OnlineForward.h"

#include <QtCore/QJsonArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <functional>
#include <map>
#include <memory>
#include <string>

class IDistributedManager;
class IVehicle;
class IVelkClient;
class IVehicleQueueCounter;
class IVehicleTravelDetector;
class ILaneConnector;

// The engine side of a distributed run: which links and detectors this
// worker owns, hand-over of vehicles between workers, queue computations that
// span workers, aggregated detector data per step and step synchronisation.
// Implemented by the cluster library and reached through its distributed
// manager; only isInnerQC carries logic of its own here.
class VELKINTERFACES_EXPORT IConjDsWithVelk : public QObject
{
    Q_OBJECT

public:
    using VehiInfoAggsByBatch = std::map<quint64, QList<Online::VehiInfoAggregated>>;

    IConjDsWithVelk();
    ~IConjDsWithVelk() override;

    virtual bool isSelfMaster();
    virtual bool distributeLinks(QList<long>& linkIds);
    virtual bool walk(unsigned fromBatch, unsigned toBatch, bool bFlag, const std::function<bool()>& fn);
    virtual bool isInnerSec(long sectionId);
    virtual bool velkWalkInDistributed(unsigned fromBatch, unsigned toBatch);
    virtual quint64 getNowBatchNumViaMaster();
    virtual void init(std::weak_ptr<IDistributedManager> manager, bool bFlag);
    virtual void beforeStart();
    virtual void finalize();
    virtual unsigned handleDrivenInVehi();
    virtual bool handleVehiOutSection(IVehicle* pVehicle, long sectionId);
    virtual bool dispatchOnlineMsg(const QString& msg, QString& strFirst, QString& strSecond, QJsonArray& array);
    virtual QSharedPointer<IVelkClient> getDetClient();
    virtual QSharedPointer<IVelkClient> getTraceClient();
    virtual bool recordSubQueueCalcJob(IVehicleQueueCounter* pCounter, ILaneConnector* pLaneConnector, long intervalId,
                                       long timeMs, double queueLength, long vehiCount);
    virtual void addTravelSamples(IVehicleTravelDetector* pDetector, long intervalId);
    virtual long getFrontSubQueueTimeId(long counterId);
    virtual long getFrontSubQueueVehiCount(long counterId);
    virtual double getFrontSubQueuedLen(long counterId);
    // Whether the queue counter lies on a section of this worker: the section
    // of its lane on a link, else of its lane connector; false when unknown.
    virtual bool isInnerQC(long counterId);
    virtual void recordLocalQueueCalcRes(IVehicleQueueCounter* pCounter, long intervalId, long timeMs,
                                         double queueLength, long vehiCount);
    virtual QList<Online::VehiInfoAggregated> getVehiInfoAgg(quint64 batchNumber);
    virtual const VehiInfoAggsByBatch& getVehiInfoAggs() const;
    virtual unsigned handleTailVehi();
    virtual void setRecoverOnSpecifiedBatchCmd(quint64 batchNumber, std::string strFirst, std::string strSecond);
    virtual void stop();

signals:
    void startOnline(ushort port);
};
