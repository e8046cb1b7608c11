#pragma once

#include "velksupport/velksupport_export.h"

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

    // Pieces of the report, shared with the launcher's own crash reporting.
    static const char* signalName(int nSignal);
    static void printSeparator(FILE* pStream);
    static void printSignalCause(FILE* pStream, int nSignal);
    // Prints at most 64 frames of the calling thread, skipping nSkip innermost ones.
    static void printStackTrace(FILE* pStream, int nSkip = 0);

    static constexpr int kMaxFrames = 64;
};
