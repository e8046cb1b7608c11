#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QApplication;
class QLibrary;

// Base of the two launchers: prepares the Qt application (scaling, names,
// base folder, library path, translators), runs the concrete launcher's
// launch() and the event loop, and takes the application down in a fixed
// order. The argument vector is borrowed from the entry; argc is a member
// because the application keeps a reference to it for its whole life.
class Launcher : public QObject
{
public:
    Launcher(int argc, char** argv);
    ~Launcher() override;

    // The start-up sequence; answers the event loop's exit code.
    int run();

    // Exit code of a process whose launcher could not start what it loads.
    static constexpr int kLaunchFailedExitCode = 1;

protected:
    virtual void beforeLaunch() = 0;
    virtual void launch() = 0;
    virtual void afterLaunch() = 0;

    void setupPaths();
    void installTranslators();
    // Nothing is left to run the program: the event loop, once it starts,
    // ends at once with kLaunchFailedExitCode instead of idling for ever.
    static void failLaunch();

    int argc;
    char** argv;
    QApplication* mpApp = nullptr;
};

// Loads a library by path. Null, with Qt messages, when no file is there or
// it does not load; the caller owns the handle (deleting it keeps the library
// loaded).
QLibrary* loadLibrary(const QString& strPath);
