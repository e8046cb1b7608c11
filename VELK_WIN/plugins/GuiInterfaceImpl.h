#pragma once

#include "VelkInterfaces/GuiInterface.h"

// The system's GUI interface object: answers for the main window, which it
// does not own. Freed by the root implementation through this type, since
// GuiInterface has no virtual destructor.
class GuiInterfaceImpl final : public GuiInterface
{
public:
    explicit GuiInterfaceImpl(QMainWindow* pMainWindow);

    QMainWindow* mainWindow() override;

private:
    QMainWindow* mpMainWindow = nullptr;
};
