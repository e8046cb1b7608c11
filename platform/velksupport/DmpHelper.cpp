#include "platform/velksupport/DmpHelper.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <sys/syscall.h>
#include <ctime>
#include <unistd.h>

namespace {

CrashReportGate gDumpGate;
std::atomic<bool> gDumpInstalled{false};
std::atomic<bool> gAltStackReady{false};

constexpr int kDumpSignals[] = {SIGABRT, SIGFPE, SIGILL, SIGSEGV, SIGBUS};

// Alternate stack for the handlers, so stack overflows are reported too.
constexpr size_t kAltStackSize = 64 * 1024;
char gAltStack[kAltStackSize];

void dumpSignalHandler(int nSignal)
{
    if (gDumpGate.enter()) {
        DmpHelper::writeSignalReport(stderr, nSignal);
        gDumpGate.done();
    }
    DmpHelper::raiseDefault(nSignal);
}

const char* moduleName(const char* pPath)
{
    if (!pPath)
        return nullptr;
    const char* pSlash = std::strrchr(pPath, '/');
    return pSlash ? pSlash + 1 : pPath;
}

// Frame 0 of the trace is the caller of the function that calls this one;
// noinline keeps that count right.
__attribute__((noinline)) void printFrames(FILE* pStream, int nSkip)
{
    void* frames[DmpHelper::kMaxFrames + 16];
    const int nFrames = backtrace(frames, DmpHelper::kMaxFrames + 16);
    // frames[0] is this function, frames[1] the report function calling it.
    const int nFirst = 2 + nSkip;
    fprintf(pStream, "\n========================== Start stack trace ==========================\n");
    int nPrinted = 0;
    for (int i = nFirst; i < nFrames && nPrinted < DmpHelper::kMaxFrames; ++i, ++nPrinted) {
        const auto pc = reinterpret_cast<unsigned long long>(frames[i]);
        // Return addresses point after the call; look up the call itself.
        const void* pLookup = (nPrinted == 0) ? frames[i] : static_cast<const char*>(frames[i]) - 1;
        Dl_info info{};
        const bool bFound = dladdr(pLookup, &info) != 0;
        const char* pSymbol = (bFound && info.dli_sname) ? info.dli_sname : "<unknown>";
        int status = -1;
        char* pDemangled = (bFound && info.dli_sname)
                               ? abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status)
                               : nullptr;
        fprintf(pStream, "#%-2d 0x%016llx in %.511s ()", nPrinted, pc,
                (status == 0 && pDemangled) ? pDemangled : pSymbol);
        std::free(pDemangled);
        const char* pModule = bFound ? moduleName(info.dli_fname) : nullptr;
        if (pModule)
            fprintf(pStream, " from %.255s", pModule);
        fputc('\n', pStream);
    }
    fprintf(pStream, "==========================  End  stack trace ==========================\n");
    fflush(pStream);
}

} // namespace

void DmpHelper::setupDump()
{
    if (gDumpInstalled.exchange(true))
        return;
    for (int nSignal : kDumpSignals)
        installSignalHandler(nSignal, dumpSignalHandler);
}

const char* DmpHelper::signalName(int nSignal)
{
    switch (nSignal) {
    case SIGABRT: return "SIGABRT (Abort)";
    case SIGFPE: return "SIGFPE  (FP exception)";
    case SIGILL: return "SIGILL  (Illegal instruction)";
    case SIGSEGV: return "SIGSEGV (Segmentation fault)";
    case SIGBUS: return "SIGBUS  (Bus error)";
    default: return "Unknown signal";
    }
}

void DmpHelper::printSeparator(FILE* pStream)
{
    fprintf(pStream, "\n=======================================================================\n");
}

void DmpHelper::printSignalCause(FILE* pStream, int nSignal)
{
    fprintf(pStream, "CRASH DETECTED: signal %d (%s)\n", nSignal, signalName(nSignal));
}

__attribute__((noinline)) void DmpHelper::printStackTrace(FILE* pStream, int nSkip)
{
    printFrames(pStream, nSkip);
    // A call after printFrames keeps this frame on the stack (no tail call).
    fflush(pStream);
}

__attribute__((noinline)) void DmpHelper::writeSignalReport(FILE* pStream, int nSignal, int nSkip)
{
    printSeparator(pStream);
    printSignalCause(pStream, nSignal);
    printFrames(pStream, nSkip);
    fflush(pStream);
}

bool CrashReportGate::enter()
{
    const long nSelf = static_cast<long>(syscall(SYS_gettid));
    int expected = 0;
    if (mState.compare_exchange_strong(expected, 1)) {
        mWriter.store(nSelf);
        return true;
    }
    if (mWriter.load() == nSelf)
        return false;
    // Another thread writes the report: give it time to finish.
    constexpr int kWaitSlices = 500;
    const timespec slice{0, 10 * 1000 * 1000};
    for (int i = 0; i < kWaitSlices && mState.load() != 2; ++i)
        nanosleep(&slice, nullptr);
    return false;
}

void CrashReportGate::done()
{
    mState.store(2);
}

void DmpHelper::installSignalHandler(int nSignal, void (*pHandler)(int))
{
    if (!gAltStackReady.exchange(true)) {
        // Load the unwinder now: backtrace() may allocate on its first call,
        // which a signal handler must not.
        void* warmUp[1];
        backtrace(warmUp, 1);
        stack_t altStack{};
        altStack.ss_sp = gAltStack;
        altStack.ss_size = kAltStackSize;
        sigaltstack(&altStack, nullptr);
    }
    struct sigaction action{};
    action.sa_handler = pHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    sigaction(nSignal, &action, nullptr);
}

void DmpHelper::raiseDefault(int nSignal)
{
    struct sigaction action{};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(nSignal, &action, nullptr);
    raise(nSignal);
}
