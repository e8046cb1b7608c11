#pragma once

#include "velksupport/velksupport_export.h"

#include <atomic>
#include <cstdio>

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

    // True for the one caller that turns the flag from 0 to 1.
    static bool claimOnce(std::atomic<int>& flag);
    // Installs pHandler for the signal on the alternate stack of the calling
    // thread (set up on first use), so a stack overflow can still be handled.
    static void installSignalHandler(int nSignal, void (*pHandler)(int));
    // Restores the default action and raises the signal again: the process
    // ends the way the signal would have ended it.
    static void raiseDefault(int nSignal);

    static constexpr int kMaxFrames = 64;
};
