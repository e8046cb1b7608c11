#include "launcher/LaunchOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

LaunchOptions gLaunchOptions;

bool isOption(const char* pArgument, const char* pShort, const char* pLong)
{
    return (pShort && std::strcmp(pArgument, pShort) == 0) || std::strcmp(pArgument, pLong) == 0;
}

} // namespace

const LaunchOptions& launchOptions()
{
    return gLaunchOptions;
}

void printUsage(const char* programName)
{
    std::printf("Usage: %s [OPTIONS]\n\nOptions:\n"
                "  -c, --console    Run with a console window for log output\n"
                "      --attach     Attach to the parent terminal (Windows only)\n"
                "      --single     Run a single simulation pass and exit\n"
                "  -h, --help       Show this help message and exit\n",
                programName);
}

void parseOptions(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* pArgument = argv[i];
        if (!pArgument)
            break;
        if (isOption(pArgument, "-h", "--help")) {
            printUsage(argv[0] ? argv[0] : "");
            // exit() flushes standard output; later arguments are not looked at.
            std::exit(0);
        }
        if (isOption(pArgument, "-c", "--console"))
            gLaunchOptions.mbConsole = true;
        else if (isOption(pArgument, nullptr, "--attach"))
            gLaunchOptions.mbAttach = true;
        else if (isOption(pArgument, nullptr, "--single"))
            gLaunchOptions.mbSingle = true;
    }
}

void resetLaunchOptions()
{
    gLaunchOptions = LaunchOptions();
}
