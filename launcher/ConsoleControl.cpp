#include "launcher/ConsoleControl.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int gCtrlPipe[2] = {-1, -1};

} // namespace

void consoleCtrlHandler(int nSignal)
{
    const char byte = static_cast<char>(nSignal);
    // Only write() is async-signal-safe here; a full pipe already holds a request.
    const ssize_t written = write(gCtrlPipe[1], &byte, 1);
    (void)written;
}

void installConsoleCtrlHandler()
{
    if (gCtrlPipe[0] >= 0)
        return;
    if (pipe2(gCtrlPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        gCtrlPipe[0] = gCtrlPipe[1] = -1;
        return;
    }
    struct sigaction action{};
    action.sa_handler = consoleCtrlHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void watchConsoleCtrl(QObject* pApp)
{
    if (gCtrlPipe[0] < 0 || !pApp)
        return;
    auto* pNotifier = new QSocketNotifier(gCtrlPipe[0], QSocketNotifier::Read, pApp);
    QObject::connect(pNotifier, &QSocketNotifier::activated, pApp, [] {
        char buffer[16];
        while (read(gCtrlPipe[0], buffer, sizeof buffer) > 0) {
        }
        QCoreApplication::exit(0);
    });
}
