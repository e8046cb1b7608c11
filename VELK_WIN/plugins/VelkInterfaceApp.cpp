#include "VELK_WIN/plugins/VelkInterfaceApp.h"

#include "VELK_WIN/mainwindow/VELK.h"
#include "VELK_WIN/plugins/GuiInterfaceApp.h"

#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/SimuInterface.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QJsonValue>

namespace {

constexpr char kWorkerKey[] = "__workerkey";
constexpr int kNoWorkerKey = -1;

} // namespace

VelkInterfaceApp::VelkInterfaceApp(VELK* mainWindow, GuiInterfaceApp* gui, NetInterface* net, SimuInterface* simu)
    : mpGuiInterface(gui)
    , mpNetInterface(net)
    , mpSimuInterface(simu)
    , mpMainWindow(mainWindow)
{
}

VelkInterfaceApp::~VelkInterfaceApp()
{
    delete mpGuiInterface;
    delete mpNetInterface;
    delete mpSimuInterface;
}

void VelkInterfaceApp::initData()
{
    // The model manager and the public model are made here once, when the
    // extension-model framework is part of the build.
}

QJsonObject VelkInterfaceApp::config()
{
    return gJsonConfig;
}

void VelkInterfaceApp::setConfigProperty(QString key, QVariant value)
{
    if (mpMainWindow)
        mpMainWindow->setConfigProperty(key, value);
}

int VelkInterfaceApp::workerKey()
{
    const QJsonValue value = gJsonConfig.value(QLatin1String(kWorkerKey));
    if (value.isUndefined() || value.isNull())
        return kNoWorkerKey;
    // Taken as text: a JSON number, or text that is not a decimal number, is 0.
    return value.toString().toInt(nullptr, 10);
}

bool VelkInterfaceApp::loadPluginFromMem(VelkPlugin* plugin)
{
    return mpMainWindow && mpMainWindow->loadCppPluginFromMem(plugin);
}

void VelkInterfaceApp::releasePlugins()
{
    if (mpMainWindow)
        mpMainWindow->releasePlugins();
}

GuiInterface* VelkInterfaceApp::guiInterface()
{
    return mpGuiInterface;
}

NetInterface* VelkInterfaceApp::netInterface()
{
    return mpNetInterface;
}

SimuInterface* VelkInterfaceApp::simuInterface()
{
    return mpSimuInterface;
}
