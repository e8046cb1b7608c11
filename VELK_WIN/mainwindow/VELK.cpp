#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/plugins/GuiInterfaceImpl.h"
#include "VELK_WIN/plugins/NetInterfaceImpl.h"
#include "VELK_WIN/plugins/SimuInterfaceImpl.h"
#include "VELK_WIN/plugins/VelkInterfaceImpl.h"

VELK::VELK(char** argv, int argc, QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    Q_UNUSED(argv);
    Q_UNUSED(argc);
    setWindowTitle(QStringLiteral("QUOREL"));
    resize(1280, 800);
    createInterfaces();
}

VELK::~VELK()
{
    releaseInterfaces();
}

void VELK::createInterfaces()
{
    if (gpVelkInterface)
        return;
    mpVelkInterface = new VelkInterfaceImpl(this, new GuiInterfaceImpl(this), new NetInterfaceImpl(),
                                            new SimuInterfaceImpl());
    gpVelkInterface = mpVelkInterface;
}

void VELK::releaseInterfaces()
{
    if (!mpVelkInterface)
        return;
    // Nothing may reach the root through the global once it is gone.
    if (gpVelkInterface == mpVelkInterface)
        gpVelkInterface = nullptr;
    delete mpVelkInterface;
    mpVelkInterface = nullptr;
}
