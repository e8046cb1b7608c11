// Stands in for the user-interface library: its factories name themselves and
// what they were given in the window's object name.
#include <QtCore/QtGlobal>
#include <QtWidgets/QMainWindow>

extern "C" Q_DECL_EXPORT QWidget* classFactory(bool bShowMaximized)
{
    auto* pWindow = new QMainWindow;
    pWindow->setObjectName(QStringLiteral("classFactory show=%1").arg(bShowMaximized));
    return pWindow;
}

extern "C" Q_DECL_EXPORT QWidget* classFactoryWithArgv(char** argv, int argc)
{
    // Reading the terminator is what a factory may do with any argument list.
    const char* strArgv = !argv ? "null" : (argv[argc] == nullptr ? "terminated" : "unterminated");
    auto* pWindow = new QMainWindow;
    pWindow->setObjectName(QStringLiteral("classFactoryWithArgv argc=%1 argv=%2").arg(argc).arg(QLatin1String(strArgv)));
    return pWindow;
}
