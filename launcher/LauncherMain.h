#pragma once

// The whole start and end of the program after the entry: options, console,
// crash reporting, the launcher and its event loop. Answers the exit code.
int launcherMain(int argc, char** argv);
