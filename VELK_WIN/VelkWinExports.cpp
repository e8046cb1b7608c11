#include "VELK_WIN/VelkWinExports.h"

#include "VELK_WIN/mainwindow/VELK.h"

#include <new>

QWidget* classFactory(bool bShowMaximized)
{
    VELK* pWindow = new (std::nothrow) VELK(nullptr, 1);
    if (pWindow && bShowMaximized)
        pWindow->showMaximized();
    return pWindow;
}

QWidget* classFactoryWithArgv(char** argv, int argc)
{
    return new (std::nothrow) VELK(argv, argc);
}

const char* name()
{
    return "VELK_WIN";
}
