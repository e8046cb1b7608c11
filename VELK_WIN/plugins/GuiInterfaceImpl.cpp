#include "VELK_WIN/plugins/GuiInterfaceImpl.h"

GuiInterfaceImpl::GuiInterfaceImpl(QMainWindow* pMainWindow)
    : mpMainWindow(pMainWindow)
{
}

QMainWindow* GuiInterfaceImpl::mainWindow()
{
    return mpMainWindow;
}
