#include "platform/velksupport/DmpHelper.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

namespace {

std::atomic<int> gSignalReported{0};
std::atomic<bool> gInstalled{false};

constexpr int kCrashSignals[] = {SIGABRT, SIGFPE, SIGILL, SIGSEGV, SIGBUS};

// Alternate stack for the handler, so stack overflows are reported too.
constexpr size_t kAltStackSize = 64 * 1024;
char gAltStack[kAltStackSize];

void crashSignalHandler(int nSignal)
{
    int expected = 0;
    if (gSignalReported.compare_exchange_strong(expected, 1)) {
        DmpHelper::printSeparator(stderr);
        DmpHelper::printSignalCause(stderr, nSignal);
        DmpHelper::printStackTrace(stderr);
        fflush(stderr);
    }
    // End the process the way the signal would have.
    signal(nSignal, SIG_DFL);
    raise(nSignal);
}

const char* moduleName(const char* pPath)
{
    if (!pPath)
        return nullptr;
    const char* pSlash = std::strrchr(pPath, '/');
    return pSlash ? pSlash + 1 : pPath;
}

} // namespace

void DmpHelper::setupDump()
{
    if (gInstalled.exchange(true))
        return;
    // Load the unwinder now: backtrace() may allocate on its first call.
    void* warmUp[1];
    backtrace(warmUp, 1);

    stack_t altStack{};
    altStack.ss_sp = gAltStack;
    altStack.ss_size = kAltStackSize;
    sigaltstack(&altStack, nullptr);

    struct sigaction action{};
    action.sa_handler = crashSignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    for (int nSignal : kCrashSignals)
        sigaction(nSignal, &action, nullptr);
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

void DmpHelper::printStackTrace(FILE* pStream, int nSkip)
{
    void* frames[kMaxFrames + 8];
    const int nFrames = backtrace(frames, kMaxFrames + 8);
    fprintf(pStream, "\n========================== Start stack trace ==========================\n");
    int nPrinted = 0;
    for (int i = nSkip; i < nFrames && nPrinted < kMaxFrames; ++i, ++nPrinted) {
        const auto pc = reinterpret_cast<unsigned long long>(frames[i]);
        // Return addresses point after the call; look up the call itself.
        const void* pLookup = (i == nSkip) ? frames[i] : static_cast<const char*>(frames[i]) - 1;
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
