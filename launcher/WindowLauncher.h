#pragma once

#include "launcher/Launcher.h"

class QWidget;

// Starts the main window: records the screen scale, sets the application
// font, loads the user-interface library and creates the window through one
// of its factories, optionally starts the cluster library, shows the window
// maximised. Owns the window and both library handles.
class WindowLauncher : public Launcher
{
public:
    WindowLauncher(int argc, char** argv);
    ~WindowLauncher() override;

protected:
    void beforeLaunch() override;
    void launch() override;
    void afterLaunch() override {}

private:
    void startCluster();

    QWidget* mpMainWindow = nullptr;
    QLibrary* mpWinLibrary = nullptr;
    QLibrary* mpClusterLibrary = nullptr;
};
