// A host program that embeds the user interface through quorel(), started by
// tst_quorel from a temporary program folder. Prints what the entry returned.
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString strMode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    char strProgram[] = "probe";
    char strFirst[] = "first";
    char strSecond[] = "second";
    char* hostArgv[] = {strProgram, strFirst, strSecond, nullptr};

    QMainWindow* pWindow = nullptr;
    if (strMode == QLatin1String("argc1"))
        pWindow = quorel(1, hostArgv, QString());
    else if (strMode == QLatin1String("argc3"))
        pWindow = quorel(3, hostArgv, QString());
    else
        pWindow = quorel(QString());

    QTextStream out(stdout);
    if (pWindow)
        out << "window " << pWindow->objectName() << '\n';
    else
        out << "null\n";
    out << (gpVelkInterface ? "root\n" : "no root\n");
    out.flush();
    delete pWindow;
    return 0;
}
