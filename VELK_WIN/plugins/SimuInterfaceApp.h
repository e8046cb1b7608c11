#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_SIMU/engine/SimuInterfaceBaseImpl.h"

#include <QtCore/QObject>

class VELK;

// The simulation side of the programming interface as the user interface
// hosts it, built on the main window (not owned; may be null). The settings,
// queries, vehicles on demand and snapshots are the engine's
// (SimuInterfaceBaseImpl); the run operations go through the main window's
// commands, so a run started here behaves exactly like one from the tool bar.
class VELK_WIN_EXPORT SimuInterfaceApp : public QObject, public SimuInterfaceBaseImpl
{
    Q_OBJECT

public:
    explicit SimuInterfaceApp(QObject* mainWindow);
    ~SimuInterfaceApp() override;

    IVehicleDrivingManagerTask* vehicleDrivingManagerTask() override;
    QList<IVehicleDrivingTask*> vehicleDrivingTasks() override;
    // With a Java host ("__secdevlang" "java") or from another thread the
    // window's command is posted to the GUI thread; otherwise it is called directly.
    void startSimu() override;
    // Pauses a running run (waiting up to 5 s for the pause), then releases one step.
    void stepSimu() override;
    void pauseSimu() override;
    // Pauses, then has the window stop the run on its own thread.
    void stopSimu() override;
    bool isRunning() override;
    bool isPausing() override;
    void pauseSimuOrNot() override;

signals:
    void stopSimuSignal();

private:
    // Calls the window's slot directly, or queued for a Java host.
    void callWindow(const char* slot);

    VELK* mpMainWindow = nullptr;
};
