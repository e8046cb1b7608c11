#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QJsonObject>

#include <memory>

class IConjDsWithVelk;
namespace Online {
class OnlineInterface;
}

// The manager of a distributed run inside the cluster library.
class VELKINTERFACES_EXPORT IDistributedManager
{
public:
    IDistributedManager() = default;
    IDistributedManager(const IDistributedManager&) = default;
    IDistributedManager& operator=(const IDistributedManager&) = default;
    virtual ~IDistributedManager();

    virtual void init();
    virtual void quickInit();
    // Supplied by the cluster library.
    virtual void managerOperation() = 0;
    virtual void stop();
    virtual void stopSimu();
    virtual bool isStarted();
    virtual std::shared_ptr<IConjDsWithVelk> getConj();
    virtual void* getJobExecutor();
    virtual bool isMaster();
    virtual void setOnlineInterface(std::shared_ptr<Online::OnlineInterface> pOnline);
    // An empty object by default, valid for the life of the process.
    virtual const QJsonObject& getDistributedJsonConfig();
    virtual bool isWorking();
    virtual bool isReadyForOnline();

protected:
    bool mbStarted = false;
};
