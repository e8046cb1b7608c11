#include "VELK_WIN/plugins/SimuInterfaceApp.h"

#include "VELK_WIN/mainwindow/VELK.h"

SimuInterfaceApp::SimuInterfaceApp(QObject* mainWindow)
    : QObject(nullptr)
    , mpMainWindow(qobject_cast<VELK*>(mainWindow))
{
}

SimuInterfaceApp::~SimuInterfaceApp() = default;
