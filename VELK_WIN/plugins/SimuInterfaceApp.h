#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VelkInterfaces/SimuInterface.h"

#include <QtCore/QObject>

class VELK;

// The simulation side of the programming interface as the user interface
// hosts it, built on the main window (not owned; may be null). The run
// operations come with the engine's run control, with which this class
// combines; until then every operation answers the interface's default.
class VELK_WIN_EXPORT SimuInterfaceApp : public QObject, public SimuInterface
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
