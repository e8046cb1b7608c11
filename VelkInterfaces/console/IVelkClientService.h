#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QtGlobal>

namespace Velk {
class VelkMsg;
}

// The cluster's client service: registered handles and the messages kept for
// them. The outside implementation fills the tables; reading them takes no
// lock, so it must not change them while they are read.
class VELKINTERFACES_EXPORT IVelkClientService : public QObject
{
    Q_OBJECT

public:
    IVelkClientService();
    ~IVelkClientService() override;

    virtual quint64 downNextFullBatchMsgs();
    virtual bool registerHandlePtr(void* pHandle);
    virtual int expHandleCnt();
    virtual void updateVehisByPtr(void* pHandle);
    virtual bool isActive();

    quint64 getStartBatchNum() const;
    // The message kept under key 1 for a registered handle; null for a handle
    // never registered or when no message is kept.
    const Velk::VelkMsg* getVelkMsgByPtr(void* pHandle) const;

protected:
    quint64 mnStartBatchNum = 0;
    QSet<void*> msHandles;
    QHash<qint32, const Velk::VelkMsg*> mhVelkMsgs;
};
