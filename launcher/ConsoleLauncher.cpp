#include "launcher/ConsoleLauncher.h"

#include "launcher/LaunchOptions.h"

#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/console/IControlCentre.h"
#include "VelkInterfaces/online/OnlineInterface.h"
#include "platform/velksupport/FileHelper.h"
#include "platform/velksupport/NativeLibrary.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QLibrary>

namespace {

using ConsoleFactory = IControlCentre* (*)(int);

} // namespace

ConsoleLauncher::ConsoleLauncher(int nArgc, char** pArgv)
    : Launcher(nArgc, pArgv)
    , single(launchOptions().isSingleMode() ? 1 : 0)
{
}

ConsoleLauncher::~ConsoleLauncher()
{
    delete mpConsoleLibrary;
}

void ConsoleLauncher::launch()
{
    delete mpConsoleLibrary;
    mpConsoleLibrary = loadLibrary(NativeLibrary::pathInFolder(QCoreApplication::applicationDirPath(),
                                                               QStringLiteral("QUOREL_CONSOLE.dll")));
    if (!mpConsoleLibrary) {
        failLaunch();
        return;
    }
    auto factory = reinterpret_cast<ConsoleFactory>(mpConsoleLibrary->resolve("classFactoryWithSingleSimulation"));
    if (!factory)
        qFatal("Failed to load func \"classFactory\" in QUOREL_Console");
    gpControlCentre = factory(single);
    if (!gpControlCentre) {
        failLaunch();
        return;
    }

    const QJsonObject config = FileHelper::readConfigFile();
    qInfo("loadPlugins......\n");
    QString strPluginPath;
    if (!config.isEmpty() && !config.value(QStringLiteral("__pluginlibpath")).isNull())
        strPluginPath = config.value(QStringLiteral("__pluginlibpath")).toString();
    if (!strPluginPath.isEmpty() && QFileInfo::exists(strPluginPath)) {
        qInfo("load plugin from : %s", strPluginPath.toUtf8().constData());
        gpControlCentre->loadPlugin(strPluginPath);
    }
    qInfo(gpVelkPlugin ? "loadPlugins end\n" : "loadPlugins failed\n");
    if (gpOnlineInterface)
        gpOnlineInterface->initGui();

    qInfo("openFile......\n");
    gpControlCentre->openFile();
    qInfo("openFile end\n");
    if (gpVelkInterface)
        gpVelkInterface->initData();
    if (config.value(QStringLiteral("__simuafterload")).toBool(false))
        gpControlCentre->startSimu();
}
