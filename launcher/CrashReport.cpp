#include "launcher/CrashReport.h"

#include "platform/velksupport/DmpHelper.h"

#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

std::atomic<int> gCrashSignalReported{0};

// SIGBUS stands in for the faults that a Windows build reports through its
// exception handlers (misaligned data, in-page errors).
constexpr int kCrashSignals[] = {SIGABRT, SIGFPE, SIGILL, SIGSEGV, SIGBUS};

} // namespace

void crashSignalHandler(int nSignal)
{
    // A second fault (any thread, or inside the report) goes straight on.
    if (DmpHelper::claimOnce(gCrashSignalReported))
        DmpHelper::writeSignalReport(stderr, nSignal);
    DmpHelper::raiseDefault(nSignal);
}

void installCrashReporting()
{
    for (int nSignal : kCrashSignals)
        DmpHelper::installSignalHandler(nSignal, crashSignalHandler);
}
