#include "VELK_WIN/mainwindow/CrashDump.h"

#include "platform/velksupport/DmpHelper.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <new>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CrashDumpState {

constexpr int kDumpSignals[] = {SIGABRT, SIGFPE, SIGILL, SIGSEGV, SIGBUS};
constexpr size_t kMaxPathBytes = 4096;

CrashReportGate gDumpGate;
// Filled at installation: the handler must not allocate or convert text.
char gFolder[kMaxPathBytes] = {};

void raiseCoreLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_CORE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_CORE, &limit);
    }
}

void crashDumpFilter(int nSignal)
{
    if (gDumpGate.enter()) {
        char path[kMaxPathBytes + 64];
        const time_t now = time(nullptr);
        tm local{};
        localtime_r(&now, &local);
        char stamp[32];
        strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
        snprintf(path, sizeof path, "%s/crash_%s.dmp", gFolder, stamp);
        const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            // The file may exist from an earlier fault in the same second.
            fchmod(fd, S_IRUSR | S_IWUSR);
            if (FILE* pFile = fdopen(fd, "w")) {
                DmpHelper::writeSignalReport(pFile, nSignal);
                fclose(pFile);
            } else {
                close(fd);
            }
        }
        gDumpGate.done();
    }
    DmpHelper::raiseDefault(nSignal);
}

// The run-time library's other fatal conditions take the abort path.
void raiseCrashException()
{
    std::abort();
}

void crashNewHandler()
{
    raiseCrashException();
}

} // namespace CrashDumpState

QString crashDumpFileName(const QString& strFolder, const QDateTime& time)
{
    return strFolder + QStringLiteral("/crash_") + time.toString(QStringLiteral("yyyyMMdd_HHmmss"))
           + QStringLiteral(".dmp");
}

void installCrashDump(const QString& strFolder, bool bFullDump)
{
    using namespace CrashDumpState;
    QDir().mkpath(strFolder);
    const QByteArray folder = QFile::encodeName(strFolder);
    snprintf(gFolder, sizeof gFolder, "%s", folder.constData());
    if (bFullDump)
        raiseCoreLimit();
    for (int nSignal : kDumpSignals)
        DmpHelper::installSignalHandler(nSignal, crashDumpFilter);
    std::set_new_handler(crashNewHandler);
}
