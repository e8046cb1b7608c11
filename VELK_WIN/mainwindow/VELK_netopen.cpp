#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/loading/DB6NetSelectorWindow.h"
#include "VELK_WIN/loading/OpenFileWatcherWindow.h"

#include "VELK_DB/storage/DBTools.h"

// The opening step of the network commands: one open-file window per open,
// parented to the main window and gone when the open returns.

bool VELK::loadNetFileSilently(const QString& path)
{
    OpenFileWatcherWindow window(this);
    return window.openFileByPath(gDB, path, -1);
}

bool VELK::openNetFileInteractive(const QString& path)
{
    OpenFileWatcherWindow window(this);
    return window.openWindow(path, -1, true);
}

bool VELK::openServerNetInteractive(long netId)
{
    OpenFileWatcherWindow window(this);
    return window.openWindow(QString(), netId, true);
}

void VELK::showServerNetSelector()
{
    if (gpDB6NetSelectorWindow)
        gpDB6NetSelectorWindow->showNetList();
}
