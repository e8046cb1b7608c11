// The main program: prepares the application and opens the user-interface
// library by path, resolving its window factory by name.
#include "platform/velksupport/DmpHelper.h"
#include "platform/velksupport/FileHelper.h"
#include "platform/velksupport/NativeLibrary.h"

#include <QtCore/QLibrary>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using ClassFactory = QWidget* (*)(bool);
using ClassFactoryWithArgv = QWidget* (*)(char**, int);

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: QUOREL [network file]\n");
            return 0;
        }
    }
    DmpHelper::setupDump();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setOrganizationName(QStringLiteral("dazavovedozed"));
    QCoreApplication::setApplicationName(QStringLiteral("QUOREL"));
    QApplication app(argc, argv);
    FileHelper::setBaseDirPath(QCoreApplication::applicationDirPath());
    QCoreApplication::addLibraryPath(FileHelper::appDir() + QStringLiteral("plugins"));

    QLibrary library(NativeLibrary::pathInAppDir(QStringLiteral("VELK_WIN.dll")));
    if (!library.load()) {
        std::fprintf(stderr, "cannot load the user-interface library: %s\n", qUtf8Printable(library.errorString()));
        return 1;
    }
    std::unique_ptr<QWidget> window;
    if (argc <= 1) {
        auto factory = reinterpret_cast<ClassFactory>(library.resolve("classFactory"));
        if (factory)
            window.reset(factory(false));
    } else {
        auto factory = reinterpret_cast<ClassFactoryWithArgv>(library.resolve("classFactoryWithArgv"));
        if (factory)
            window.reset(factory(argv, argc));
    }
    if (!window) {
        std::fprintf(stderr, "the user-interface library did not create the main window\n");
        return 1;
    }
    window->showMaximized();
    const int result = app.exec();
    window.reset();
    return result;
}
