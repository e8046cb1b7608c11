#pragma once

#include "velksupport/velksupport_export.h"

#include <atomic>
#include <cstdio>

// Lets one thread write the crash report of a process. A fault on another
// thread waits (a few seconds at most) until that report is written, so the
// second fault's default action does not end the process in the middle of
// it; a fault inside the report itself goes straight on.
class VELKSUPPORT_EXPORT CrashReportGate
{
public:
    // True for the first caller, which writes the report and then calls done().
    bool enter();
    void done();

private:
    std::atomic<int> mState{0};   // 0 free, 1 being written, 2 written
    std::atomic<long> mWriter{0};
};

// Crash reporting for the process: on SIGSEGV, SIGABRT, SIGFPE, SIGILL and
// SIGBUS a report (cause and stack trace) is printed to the error stream, then
// the signal is raised again with its default action so the process ends as
// it would have. Each handler reports at most once per process.
class VELKSUPPORT_EXPORT DmpHelper
{
public:
    // Installs the handlers (idempotent); they run on their own stack so a
    // stack overflow is still reported.
    static void setupDump();

    // Pieces of the report, shared with the launcher's crash reporting and the
    // user interface's crash files.
    static const char* signalName(int nSignal);
    static void printSeparator(FILE* pStream);
    static void printSignalCause(FILE* pStream, int nSignal);
    // Prints at most 64 frames of the calling thread. Frame 0 is the caller of
    // printStackTrace, or nSkip frames further out.
    static void printStackTrace(FILE* pStream, int nSkip = 0);
    // Separator, cause line and stack trace, then a flush. Frame 0 is the
    // caller of writeSignalReport, or nSkip frames further out.
    static void writeSignalReport(FILE* pStream, int nSignal, int nSkip = 0);

    // Installs pHandler for the signal on the alternate stack of the calling
    // thread (set up on first use), so a stack overflow can still be handled.
    static void installSignalHandler(int nSignal, void (*pHandler)(int));
    // Restores the default action and raises the signal again: the process
    // ends the way the signal would have ended it.
    static void raiseDefault(int nSignal);

    static constexpr int kMaxFrames = 64;
};
