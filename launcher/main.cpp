// The program entry. On Linux the argument vector comes ready from the system
// and lives as long as the process, so it is handed on as it is.
#include "launcher/LauncherMain.h"

int main(int argc, char** argv)
{
    return launcherMain(argc, argv);
}
