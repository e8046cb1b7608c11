#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtWidgets/QMainWindow>

// The main window of the program.
class VELK_WIN_EXPORT VELK : public QMainWindow
{
    Q_OBJECT

public:
    VELK(char** argv, int argc, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~VELK() override;
};
