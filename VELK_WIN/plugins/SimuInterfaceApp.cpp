#include "VELK_WIN/plugins/SimuInterfaceApp.h"

#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_DB/records/config/SimulateConfiguration.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/RunControl.h"
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>

namespace SimuInterfaceAppRun {

// How long stepSimu waits for a pause, and its slices.
constexpr int kPauseWaitMs = 5000;
constexpr int kPauseEventsMs = 40;
constexpr int kPauseSleepMs = 10;

bool javaHost()
{
    return gJsonConfig.value(QStringLiteral("__secdevlang")).toString() == QLatin1String("java");
}

} // namespace SimuInterfaceAppRun

SimuInterfaceApp::SimuInterfaceApp(QObject* mainWindow)
    : QObject(nullptr)
    , mpMainWindow(qobject_cast<VELK*>(mainWindow))
{
    // Direct on the GUI thread, queued from any other.
    if (mpMainWindow)
        connect(this, &SimuInterfaceApp::stopSimuSignal, mpMainWindow, &VELK::stopMode);
}

SimuInterfaceApp::~SimuInterfaceApp() = default;

void SimuInterfaceApp::callWindow(const char* slot)
{
    if (!mpMainWindow)
        return;
    // Widgets are touched on the GUI thread only: a caller on another thread
    // is queued like a Java host.
    const bool bQueued = SimuInterfaceAppRun::javaHost() || QThread::currentThread() != mpMainWindow->thread();
    QMetaObject::invokeMethod(mpMainWindow, slot, bQueued ? Qt::QueuedConnection : Qt::DirectConnection);
}

IVehicleDrivingManagerTask* SimuInterfaceApp::vehicleDrivingManagerTask()
{
    return mpMainWindow ? mpMainWindow->vehicleDrivingManagerTask() : nullptr;
}

QList<IVehicleDrivingTask*> SimuInterfaceApp::vehicleDrivingTasks()
{
    return mpMainWindow ? mpMainWindow->vehicleDrivingTasks() : QList<IVehicleDrivingTask*>();
}

void SimuInterfaceApp::startSimu()
{
    callWindow("runMode");
}

void SimuInterfaceApp::stepSimu()
{
    using namespace SimuInterfaceAppRun;
    if (!gSimuConfig.isPauseAll()) {
        pauseSimu();
        QElapsedTimer waited;
        waited.start();
        while (!gSimuConfig.isPauseAll() && waited.elapsed() < kPauseWaitMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, kPauseEventsMs);
            QThread::msleep(kPauseSleepMs);
        }
    }
    if (gSimuConfig.isPauseAll())
        callWindow("runStepMode");
}

void SimuInterfaceApp::pauseSimu()
{
    callWindow("pauseMode");
}

void SimuInterfaceApp::stopSimu()
{
    pauseSimu();
    emit stopSimuSignal();
}

bool SimuInterfaceApp::isRunning()
{
    RunControl* control = mpMainWindow ? mpMainWindow->runControl() : nullptr;
    VehicleDrivingManagerTask* manager = control ? control->manager() : nullptr;
    return manager && manager->running();
}

bool SimuInterfaceApp::isPausing()
{
    RunControl* control = mpMainWindow ? mpMainWindow->runControl() : nullptr;
    return control && control->manager() && gSimuConfig.isPauseAll();
}

void SimuInterfaceApp::pauseSimuOrNot()
{
    if (!mpMainWindow)
        return;
    if (gSimuConfig.isPauseAll())
        mpMainWindow->runMode();
    else
        mpMainWindow->pauseMode();
}
