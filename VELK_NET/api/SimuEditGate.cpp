#include "VELK_NET/api/SimuEditGate.h"

#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QMutex>

namespace {

QMutex& executorLock()
{
    static QMutex lock;
    return lock;
}

SimuEditGate::Executor& installedExecutor()
{
    static SimuEditGate::Executor executor;
    return executor;
}

} // namespace

void SimuEditGate::installBetweenStepsExecutor(Executor executor)
{
    QMutexLocker locker(&executorLock());
    installedExecutor() = std::move(executor);
}

void SimuEditGate::removeBetweenStepsExecutor()
{
    QMutexLocker locker(&executorLock());
    installedExecutor() = nullptr;
}

bool SimuEditGate::simulationRunning()
{
    SimuInterface* simu = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
    return simu && simu->isRunning();
}

bool SimuEditGate::runEdit(const Edit& edit)
{
    if (!edit)
        return false;
    if (!simulationRunning()) {
        edit();
        return true;
    }
    Executor executor;
    {
        QMutexLocker locker(&executorLock());
        executor = installedExecutor();
    }
    // Running the edit while workers may be driving is never an option.
    return executor ? executor(edit) : false;
}
