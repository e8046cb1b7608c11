#pragma once

// The three launch flags of the command line. All false until parseOptions
// fills them; read only through the getters.
class LaunchOptions
{
public:
    bool isConsoleMode() const { return mbConsole; }
    bool isAttachMode() const { return mbAttach; }
    bool isSingleMode() const { return mbSingle; }

private:
    friend void parseOptions(int argc, char** argv);
    friend void resetLaunchOptions();

    bool mbConsole = false;
    bool mbAttach = false;
    bool mbSingle = false;
};

// The options of this process.
const LaunchOptions& launchOptions();

// Reads argv[1] .. argv[argc - 1], each compared whole and case-sensitively.
// "-h" or "--help" prints the usage text and ends the process with 0; any
// argument that is not an option (a network file) is left to the main window.
void parseOptions(int argc, char** argv);
// Clears the flags (tests parse several command lines in one process).
void resetLaunchOptions();

void printUsage(const char* programName);
