#include "VelkInterfaces/online/IConjDsWithVelk.h"

#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/console/IDistributedManager.h"
#include "VelkInterfaces/console/IVelkClient.h"
#include "VelkInterfaces/online/OnlineDetectorRecords.h"
#include "VelkInterfaces/views/ILane.h"
#include "VelkInterfaces/views/ILaneConnector.h"
#include "VelkInterfaces/views/ISection.h"
#include "VelkInterfaces/views/IVehicleQueueCounter.h"

IConjDsWithVelk::IConjDsWithVelk()
    : QObject(nullptr)
{
}

IConjDsWithVelk::~IConjDsWithVelk() = default;

bool IConjDsWithVelk::isSelfMaster()
{
    return false;
}

bool IConjDsWithVelk::distributeLinks(QList<long>& linkIds)
{
    return false;
}

bool IConjDsWithVelk::walk(unsigned fromBatch, unsigned toBatch, bool bFlag, const std::function<bool()>& fn)
{
    return false;
}

bool IConjDsWithVelk::isInnerSec(long sectionId)
{
    return false;
}

bool IConjDsWithVelk::velkWalkInDistributed(unsigned fromBatch, unsigned toBatch)
{
    return false;
}

quint64 IConjDsWithVelk::getNowBatchNumViaMaster()
{
    return 0;
}

void IConjDsWithVelk::init(std::weak_ptr<IDistributedManager> manager, bool bFlag) {}

void IConjDsWithVelk::beforeStart() {}

void IConjDsWithVelk::finalize() {}

unsigned IConjDsWithVelk::handleDrivenInVehi()
{
    return 0;
}

bool IConjDsWithVelk::handleVehiOutSection(IVehicle* pVehicle, long sectionId)
{
    return false;
}

bool IConjDsWithVelk::dispatchOnlineMsg(const QString& msg, QString& strFirst, QString& strSecond, QJsonArray& array)
{
    return false;
}

QSharedPointer<IVelkClient> IConjDsWithVelk::getDetClient()
{
    return {};
}

QSharedPointer<IVelkClient> IConjDsWithVelk::getTraceClient()
{
    return {};
}

bool IConjDsWithVelk::recordSubQueueCalcJob(IVehicleQueueCounter* pCounter, ILaneConnector* pLaneConnector, long intervalId, long timeMs, double queueLength, long vehiCount)
{
    return false;
}

void IConjDsWithVelk::addTravelSamples(IVehicleTravelDetector* pDetector, long intervalId) {}

long IConjDsWithVelk::getFrontSubQueueTimeId(long counterId)
{
    return 0;
}

long IConjDsWithVelk::getFrontSubQueueVehiCount(long counterId)
{
    return 0;
}

double IConjDsWithVelk::getFrontSubQueuedLen(long counterId)
{
    return 0.0;
}

bool IConjDsWithVelk::isInnerQC(long counterId)
{
    NetInterface* pNet = gpVelkInterface ? gpVelkInterface->netInterface() : nullptr;
    IVehicleQueueCounter* pCounter = pNet ? pNet->findVehiQueueCounter(counterId) : nullptr;
    if (!pCounter)
        return false;
    ILaneObject* pLaneObject = nullptr;
    if (pCounter->onLink())
        pLaneObject = pCounter->lane();
    else
        pLaneObject = pCounter->laneConnector();
    ISection* pSection = pLaneObject ? pLaneObject->section() : nullptr;
    return pSection && isInnerSec(pSection->sectionId());
}

void IConjDsWithVelk::recordLocalQueueCalcRes(IVehicleQueueCounter* pCounter, long intervalId, long timeMs, double queueLength, long vehiCount) {}

QList<Online::VehiInfoAggregated> IConjDsWithVelk::getVehiInfoAgg(quint64 batchNumber)
{
    return {};
}

const IConjDsWithVelk::VehiInfoAggsByBatch& IConjDsWithVelk::getVehiInfoAggs() const
{
    // One empty map for the life of the process, so the reference stays valid.
    static const VehiInfoAggsByBatch empty;
    return empty;
}

unsigned IConjDsWithVelk::handleTailVehi()
{
    return 0;
}

void IConjDsWithVelk::setRecoverOnSpecifiedBatchCmd(quint64 batchNumber, std::string strFirst, std::string strSecond) {}

void IConjDsWithVelk::stop() {}

