#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VelkInterfaces/VelkInterface.h"

class GuiInterfaceImpl;

// The system's root interface. Holds the main window (not owned) and the GUI,
// network and simulation interface objects, which it owns and deletes in that
// order. The pointers never change after construction.
class VELK_WIN_EXPORT VelkInterfaceImpl : public VelkInterface
{
    Q_OBJECT

public:
    VelkInterfaceImpl(QMainWindow* pMainWindow, GuiInterfaceImpl* pGui, NetInterface* pNet, SimuInterface* pSimu);
    ~VelkInterfaceImpl() override;

    QJsonObject config() override;
    int workerKey() override;
    GuiInterface* guiInterface() override;
    NetInterface* netInterface() override;
    SimuInterface* simuInterface() override;

    QMainWindow* mainWindow() const;

private:
    QMainWindow* const mpMainWindow;
    GuiInterfaceImpl* const mpGuiInterface;
    NetInterface* const mpNetInterface;
    SimuInterface* const mpSimuInterface;
};
