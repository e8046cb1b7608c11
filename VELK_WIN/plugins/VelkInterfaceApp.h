#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VelkInterfaces/VelkInterface.h"

class GuiInterfaceApp;
class VELK;

// The system's root interface: plug-ins, models, the engine and embedding
// hosts reach the GUI, network and simulation interfaces, the configuration
// and plug-in loading through it. Owns the three interface implementations
// (the GUI one is freed through its own type: GuiInterface has no virtual
// destructor); the pointers never change after construction. The main window
// is not owned.
class VELK_WIN_EXPORT VelkInterfaceApp : public VelkInterface
{
    Q_OBJECT

public:
    VelkInterfaceApp(VELK* mainWindow, GuiInterfaceApp* gui, NetInterface* net, SimuInterface* simu);
    ~VelkInterfaceApp() override;

    void initData() override;
    QJsonObject config() override;
    void setConfigProperty(QString key, QVariant value) override;
    int workerKey() override;
    bool loadPluginFromMem(VelkPlugin* plugin) override;
    void releasePlugins() override;
    GuiInterface* guiInterface() override;
    NetInterface* netInterface() override;
    SimuInterface* simuInterface() override;

private:
    GuiInterfaceApp* const mpGuiInterface;
    NetInterface* const mpNetInterface;
    SimuInterface* const mpSimuInterface;
    VELK* const mpMainWindow;
};
