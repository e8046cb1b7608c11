// Installs the user interface's crash files, then faults as told:
//   crashdump_child <folder> <full 0|1> <abort|segv|twice|nomemory|limit>
#include "VELK_WIN/mainwindow/CrashDump.h"

#include <QtCore/QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

__attribute__((noinline)) void writeThroughNull()
{
    volatile std::uintptr_t address = 0x10;
    *reinterpret_cast<volatile int*>(address) = 42;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    installCrashDump(QString::fromLocal8Bit(argv[1]), std::strcmp(argv[2], "1") == 0);
    const char* pHow = argv[3];
    if (std::strcmp(pHow, "abort") == 0) {
        std::abort();
    } else if (std::strcmp(pHow, "segv") == 0) {
        writeThroughNull();
    } else if (std::strcmp(pHow, "twice") == 0) {
        // Two threads fault at once: one file.
        std::thread other([] { std::abort(); });
        std::abort();
    } else if (std::strcmp(pHow, "nomemory") == 0) {
        std::vector<char*> blocks;
        for (;;)
            blocks.push_back(new char[std::size_t(1) << 40]);
    } else if (std::strcmp(pHow, "limit") == 0) {
        rlimit limit{};
        getrlimit(RLIMIT_CORE, &limit);
        std::printf("%s\n", limit.rlim_cur == limit.rlim_max ? "raised" : "kept");
    }
    return 0;
}
