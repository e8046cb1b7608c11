#pragma once

#include "launcher/Launcher.h"

// Drives the console runner instead of a window: loads it, hands it the
// configured plug-in and the network, and starts the run when configured.
// Opening, running and (with --single) ending the process after one pass are
// the runner's business. Owns the runner's library handle, not the runner.
class ConsoleLauncher : public Launcher
{
public:
    ConsoleLauncher(int argc, char** argv);
    ~ConsoleLauncher() override;

protected:
    void beforeLaunch() override {}
    void launch() override;
    void afterLaunch() override {}

private:
    QLibrary* mpConsoleLibrary = nullptr;
    int single = 0;
};
