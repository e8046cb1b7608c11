#include "VELK_WIN/loading/OpenFileWatcherWindow.h"

OpenFileWatcherWindow::OpenFileWatcherWindow(QWidget* parent)
    : QDialog(parent)
{
}

OpenFileWatcherWindow::~OpenFileWatcherWindow() = default;
