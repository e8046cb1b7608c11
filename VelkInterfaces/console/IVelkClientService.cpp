#include "VelkInterfaces/console/IVelkClientService.h"

namespace {
// The only key under which messages are looked up for now.
constexpr qint32 kVelkMsgKey = 1;
}

IVelkClientService::IVelkClientService()
    : QObject(nullptr)
{
}

IVelkClientService::~IVelkClientService() = default;

quint64 IVelkClientService::downNextFullBatchMsgs()
{
    return 0;
}

bool IVelkClientService::registerHandlePtr(void* pHandle)
{
    return false;
}

int IVelkClientService::expHandleCnt()
{
    return 0;
}

void IVelkClientService::updateVehisByPtr(void* pHandle) {}

bool IVelkClientService::isActive()
{
    return false;
}

quint64 IVelkClientService::getStartBatchNum() const
{
    return mnStartBatchNum;
}

const Velk::VelkMsg* IVelkClientService::getVelkMsgByPtr(void* pHandle) const
{
    if (!msHandles.contains(pHandle))
        return nullptr;
    return mhVelkMsgs.value(kVelkMsgKey, nullptr);
}
