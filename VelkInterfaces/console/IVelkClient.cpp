#include "VelkInterfaces/console/IVelkClient.h"

IVelkClient::IVelkClient()
    : QObject(nullptr)
{
}

IVelkClient::~IVelkClient() = default;

bool IVelkClient::isInited()
{
    return false;
}

quint64 IVelkClient::getCurSyncBatchNum()
{
    return 0;
}

quint64 IVelkClient::getNewestFullBatchNum()
{
    return 0;
}

quint64 IVelkClient::getWorkerBatchNum(long workerId)
{
    return 0;
}

quint64 IVelkClient::getWorkerNewestBatchNum(long workerId)
{
    return 0;
}

bool IVelkClient::isStarting()
{
    return false;
}

bool IVelkClient::isStarted()
{
    return false;
}

bool IVelkClient::isActive()
{
    return false;
}
