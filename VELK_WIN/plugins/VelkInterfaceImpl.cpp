#include "VELK_WIN/plugins/VelkInterfaceImpl.h"

#include "VELK_WIN/plugins/GuiInterfaceImpl.h"
#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/SimuInterface.h"

#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QJsonValue>

namespace {
constexpr char kWorkerKey[] = "__workerkey";
constexpr int kNoWorkerKey = -1;
}

VelkInterfaceImpl::VelkInterfaceImpl(QMainWindow* pMainWindow, GuiInterfaceImpl* pGui, NetInterface* pNet,
                                     SimuInterface* pSimu)
    : mpMainWindow(pMainWindow)
    , mpGuiInterface(pGui)
    , mpNetInterface(pNet)
    , mpSimuInterface(pSimu)
{
}

VelkInterfaceImpl::~VelkInterfaceImpl()
{
    delete mpGuiInterface;
    delete mpNetInterface;
    delete mpSimuInterface;
}

QJsonObject VelkInterfaceImpl::config()
{
    return gJsonConfig;
}

int VelkInterfaceImpl::workerKey()
{
    const QJsonValue value = config().value(QLatin1String(kWorkerKey));
    if (value.isUndefined() || value.isNull())
        return kNoWorkerKey;
    // Taken as text: a JSON number, or text that is not a decimal number, is 0.
    return value.toString().toInt(nullptr, 10);
}

GuiInterface* VelkInterfaceImpl::guiInterface()
{
    return mpGuiInterface;
}

NetInterface* VelkInterfaceImpl::netInterface()
{
    return mpNetInterface;
}

SimuInterface* VelkInterfaceImpl::simuInterface()
{
    return mpSimuInterface;
}

QMainWindow* VelkInterfaceImpl::mainWindow() const
{
    return mpMainWindow;
}
