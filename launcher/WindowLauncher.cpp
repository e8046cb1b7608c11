#include "launcher/WindowLauncher.h"

#include "VELK_WIN/VelkWinExports.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/console/IVelkCluster.h"
#include "VelkInterfaces/online/OnlineInterface.h"
#include "platform/velksupport/FileHelper.h"
#include "platform/velksupport/NativeLibrary.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonObject>
#include <QtCore/QLibrary>
#include <QtGui/QFont>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

using ClassFactory = QWidget* (*)(bool);
using ClassFactoryWithArgv = QWidget* (*)(char**, int);
using ClusterFactory = IVelkCluster* (*)();

constexpr int kApplicationFontPixels = 13;

QString libraryInProgramFolder(const char* pWindowsName)
{
    return NativeLibrary::pathInFolder(QCoreApplication::applicationDirPath(), QLatin1String(pWindowsName));
}

} // namespace

WindowLauncher::WindowLauncher(int nArgc, char** pArgv)
    : Launcher(nArgc, pArgv)
{
}

WindowLauncher::~WindowLauncher()
{
    // The whole user interface goes while the application still exists.
    delete mpMainWindow;
    mpMainWindow = nullptr;
    delete mpClusterLibrary;
    delete mpWinLibrary;
}

void WindowLauncher::beforeLaunch()
{
    recordMonitorScale();

    QFont font;
    font.setFixedPitch(true);
    font.setFamily(QStringLiteral("Microsoft YaHei UI"));
    font.setPixelSize(kApplicationFontPixels);
    QGuiApplication::setFont(font);
}

void WindowLauncher::launch()
{
    const QJsonObject config = FileHelper::readConfigFile();
    delete mpWinLibrary;
    mpWinLibrary = loadLibrary(libraryInProgramFolder("VELK_WIN.dll"));
    if (!mpWinLibrary) {
        failLaunch();
        return;
    }

    QWidget* pWindow = nullptr;
    if (argc == 1) {
        if (auto factory = reinterpret_cast<ClassFactory>(mpWinLibrary->resolve("classFactory")))
            pWindow = factory(false);
    } else if (auto factory = reinterpret_cast<ClassFactoryWithArgv>(mpWinLibrary->resolve("classFactoryWithArgv"))) {
        pWindow = factory(argv, argc);
    }
    if (!pWindow) {
        qDebug("Failed to create main windows.");
        failLaunch();
        return;
    }
    delete mpMainWindow;
    mpMainWindow = pWindow;

    if (!config.isEmpty() && config.value(QStringLiteral("__distributed")).toBool(false))
        startCluster();

    mpMainWindow->showMaximized();
    if (gpOnlineInterface)
        gpOnlineInterface->initGui();
}

void WindowLauncher::startCluster()
{
    delete mpClusterLibrary;
    mpClusterLibrary = loadLibrary(libraryInProgramFolder("VelkCluster.dll"));
    if (!mpClusterLibrary)
        return;
    auto factory = reinterpret_cast<ClusterFactory>(mpClusterLibrary->resolve("classFactory"));
    if (!factory)
        return;
    gpVelkCluster = factory();
    if (gpVelkCluster)
        gpVelkCluster->start();
}
