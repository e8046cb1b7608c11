#include "VELK_WIN/mainwindow/VELK.h"

VELK::VELK(char** argv, int argc, QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    Q_UNUSED(argv);
    Q_UNUSED(argc);
    setWindowTitle(QStringLiteral("QUOREL"));
    resize(1280, 800);
}

VELK::~VELK() = default;
