#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtWidgets/QMainWindow>

class VelkInterfaceImpl;

// The main window of the program. The first main window creates the root,
// GUI, network and simulation interface objects, publishes the root in
// gpVelkInterface and releases them when it is destroyed; later windows find
// the root set and create none.
class VELK_WIN_EXPORT VELK : public QMainWindow
{
    Q_OBJECT

public:
    VELK(char** argv, int argc, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~VELK() override;

private:
    void createInterfaces();
    void releaseInterfaces();

    // The root this window created, or null when another window had already
    // published one.
    VelkInterfaceImpl* mpVelkInterface = nullptr;
};
