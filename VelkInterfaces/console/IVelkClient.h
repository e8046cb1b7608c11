#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QObject>
#include <QtCore/QtGlobal>

// A client of one of the cluster's data services (detector or trace data).
class VELKINTERFACES_EXPORT IVelkClient : public QObject
{
public:
    IVelkClient();
    ~IVelkClient() override;

    virtual bool isInited();
    virtual quint64 getCurSyncBatchNum();
    virtual quint64 getNewestFullBatchNum();
    virtual quint64 getWorkerBatchNum(long workerId);
    // Supplied by the cluster library.
    virtual void clientOperation1() = 0;
    virtual void clientOperation2() = 0;
    virtual void clientOperation3() = 0;
    virtual quint64 getWorkerNewestBatchNum(long workerId);
    virtual bool isStarting();
    virtual bool isStarted();
    virtual bool isActive();
};
