// Installs the launcher's crash reporting, then faults as told:
//   launcher_crashchild <abort|segv|divide|deep|twice>
#include "launcher/CrashReport.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

__attribute__((noinline)) void writeThroughNull()
{
    volatile std::uintptr_t address = 0x10;
    *reinterpret_cast<volatile int*>(address) = 42;
}

__attribute__((noinline)) int divide(int a, int b)
{
    return a / b;
}

// Deeper than the report's frame limit, then abort (the only way out is the
// abort, which the compiler reads as endless recursion).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
__attribute__((noinline)) int descend(int nDepth)
{
    volatile int keep = nDepth;
    if (nDepth == 0)
        std::abort();
    return descend(nDepth - 1) + keep;
}
#pragma GCC diagnostic pop

} // namespace

int main(int argc, char** argv)
{
    installCrashReporting();
    const char* pHow = argc > 1 ? argv[1] : "";
    if (std::strcmp(pHow, "abort") == 0)
        std::abort();
    if (std::strcmp(pHow, "segv") == 0)
        writeThroughNull();
    if (std::strcmp(pHow, "divide") == 0) {
        volatile int zero = 0;
        return divide(7, zero);
    }
    if (std::strcmp(pHow, "deep") == 0)
        return descend(100);
    if (std::strcmp(pHow, "twice") == 0) {
        std::thread other([] { std::abort(); });
        std::abort();
    }
    return 0;
}
