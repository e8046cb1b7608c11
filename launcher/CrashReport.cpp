#include "launcher/CrashReport.h"

#include "platform/velksupport/DmpHelper.h"

#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

CrashReportGate gCrashReportGate;

// SIGBUS stands in for the faults that a Windows build reports through its
// exception handlers (misaligned data, in-page errors).
constexpr int kCrashSignals[] = {SIGABRT, SIGFPE, SIGILL, SIGSEGV, SIGBUS};

} // namespace

void crashSignalHandler(int nSignal)
{
    // One report per process; a second fault waits for it, or (inside the
    // report itself) goes straight on.
    if (gCrashReportGate.enter()) {
        DmpHelper::writeSignalReport(stderr, nSignal);
        gCrashReportGate.done();
    }
    DmpHelper::raiseDefault(nSignal);
}

void installCrashReporting()
{
    for (int nSignal : kCrashSignals)
        DmpHelper::installSignalHandler(nSignal, crashSignalHandler);
}
