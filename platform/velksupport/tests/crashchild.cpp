// Installs the crash handler, then crashes in the way named by argv[1].
#include "platform/velksupport/DmpHelper.h"

#include <csignal>
#include <cstdlib>
#include <cstdint>
#include <cstring>

namespace {

__attribute__((noinline)) void writeThroughNull()
{
    // An address the compiler cannot see, so the store really happens.
    volatile std::uintptr_t address = 0x10;
    *reinterpret_cast<volatile int*>(address) = 42;
}

// Recursion without end is the point: it overflows the stack.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
__attribute__((noinline)) int recurse(int nDepth)
{
    volatile char buffer[256];
    buffer[0] = static_cast<char>(nDepth);
    return recurse(nDepth + 1) + buffer[0];
}
#pragma GCC diagnostic pop

} // namespace

int main(int argc, char** argv)
{
    DmpHelper::setupDump();
    const char* pHow = argc > 1 ? argv[1] : "";
    if (std::strcmp(pHow, "segv") == 0)
        writeThroughNull();
    else if (std::strcmp(pHow, "abort") == 0)
        std::abort();
    else if (std::strcmp(pHow, "overflow") == 0)
        return recurse(0);
    else if (std::strcmp(pHow, "twice") == 0) {
        DmpHelper::setupDump();
        std::abort();
    }
    return 0;
}
