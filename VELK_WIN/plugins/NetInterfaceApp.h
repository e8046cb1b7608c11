#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VelkInterfaces/NetInterface.h"

class VELK;

// The network side of the programming interface as the user interface hosts
// it, built on the main window (not owned). The network operations come with
// the network interface of the scene library, with which this class combines.
class VELK_WIN_EXPORT NetInterfaceApp : public NetInterface
{
public:
    explicit NetInterfaceApp(VELK* mainWindow);
    ~NetInterfaceApp() override;

private:
    VELK* mpMainWindow = nullptr;
};
