// Stands in for the user-interface library in the launcher's tests: its
// factories print how they were called, and the window they make ends the
// event loop once it is shown. With FAKE_WIN_NULL set they make no window.
#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <cstdio>

namespace {

class ShownWindow : public QWidget
{
protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        std::printf("shown maximized=%d\n", (windowState() & Qt::WindowMaximized) ? 1 : 0);
        std::fflush(stdout);
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    }
};

QWidget* makeWindow()
{
    return qEnvironmentVariableIsSet("FAKE_WIN_NULL") ? nullptr : new ShownWindow;
}

} // namespace

extern "C" Q_DECL_EXPORT QWidget* classFactory(bool bShowMaximized)
{
    std::printf("classFactory show=%d\n", bShowMaximized ? 1 : 0);
    return makeWindow();
}

extern "C" Q_DECL_EXPORT QWidget* classFactoryWithArgv(char** argv, int argc)
{
    std::printf("classFactoryWithArgv argc=%d argv1=%s\n", argc, argc > 1 && argv[1] ? argv[1] : "");
    return makeWindow();
}
