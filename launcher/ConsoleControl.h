#pragma once

class QObject;

// Console control on Linux: SIGINT and SIGTERM ask the event loop to leave
// with 0. The handler only writes to a pipe; the application reads it on the
// GUI thread, so nothing unsafe runs inside the signal handler.
void installConsoleCtrlHandler();
// Starts reading the pipe once the application object exists (no-op unless
// installConsoleCtrlHandler ran). The watcher is a child of pApp.
void watchConsoleCtrl(QObject* pApp);

void consoleCtrlHandler(int nSignal);
