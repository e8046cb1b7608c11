#include "launcher/LauncherMain.h"

#include "launcher/ConsoleControl.h"
#include "launcher/ConsoleLauncher.h"
#include "launcher/CrashReport.h"
#include "launcher/LaunchOptions.h"
#include "launcher/WindowLauncher.h"

#include <QtCore/QtGlobal>

#include <cstdio>
#include <iostream>

namespace {

// The terminal's streams are the process's own on Linux: attaching keeps them
// in step with C stdio and listens for Ctrl+C and termination.
void attachConsole()
{
    std::ios_base::sync_with_stdio(true);
    std::cout.clear();
    std::cerr.clear();
    std::cin.clear();
    installConsoleCtrlHandler();
}

// A console run needs no screen: without a display it draws off screen
// rather than failing to reach one. A platform the user chose is kept.
void useOffscreenWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

int launcherMain(int argc, char** argv)
{
    parseOptions(argc, argv);
    const LaunchOptions& options = launchOptions();
    if (options.isConsoleMode() || options.isAttachMode())
        attachConsole();
    installCrashReporting();

    Launcher* pLauncher = nullptr;
    if (options.isConsoleMode()) {
        useOffscreenWithoutDisplay();
        pLauncher = new ConsoleLauncher(argc, argv);
    }
    else
        pLauncher = new WindowLauncher(argc, argv);
    const int result = pLauncher->run();
    delete pLauncher;
    return result;
}
