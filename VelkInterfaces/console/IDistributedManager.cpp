#include "VelkInterfaces/console/IDistributedManager.h"

#include "VelkInterfaces/online/IConjDsWithVelk.h"
#include "VelkInterfaces/online/OnlineInterface.h"

IDistributedManager::~IDistributedManager() = default;

void IDistributedManager::init() {}

void IDistributedManager::quickInit() {}

void IDistributedManager::stop() {}

void IDistributedManager::stopSimu() {}

bool IDistributedManager::isStarted()
{
    return mbStarted;
}

std::shared_ptr<IConjDsWithVelk> IDistributedManager::getConj()
{
    return nullptr;
}

void* IDistributedManager::getJobExecutor()
{
    return nullptr;
}

bool IDistributedManager::isMaster()
{
    return false;
}

void IDistributedManager::setOnlineInterface(std::shared_ptr<Online::OnlineInterface> pOnline) {}

const QJsonObject& IDistributedManager::getDistributedJsonConfig()
{
    static const QJsonObject empty;
    return empty;
}

bool IDistributedManager::isWorking()
{
    return false;
}

bool IDistributedManager::isReadyForOnline()
{
    return false;
}
