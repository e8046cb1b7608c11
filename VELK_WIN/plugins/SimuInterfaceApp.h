#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_SIMU/engine/SimuInterfaceBaseImpl.h"

#include <QtCore/QObject>

class VELK;

// The simulation side of the programming interface as the user interface
// hosts it, built on the main window (not owned; may be null). The settings,
// queries, vehicles on demand and snapshots are the engine's
// (SimuInterfaceBaseImpl); the run operations come with the main window's
// use of the run control and answer the interface's defaults until then.
class VELK_WIN_EXPORT SimuInterfaceApp : public QObject, public SimuInterfaceBaseImpl
{
    Q_OBJECT

public:
    explicit SimuInterfaceApp(QObject* mainWindow);
    ~SimuInterfaceApp() override;

signals:
    void stopSimuSignal();

private:
    VELK* mpMainWindow = nullptr;
};
