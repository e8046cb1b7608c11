#include "VELK_WIN/plugins/NetInterfaceApp.h"

NetInterfaceApp::NetInterfaceApp(VELK* mainWindow)
    : mpMainWindow(mainWindow)
{
}

NetInterfaceApp::~NetInterfaceApp() = default;
