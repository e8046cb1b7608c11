#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtWidgets/QMessageBox>

// The system's message box: no icon, the program's window icon, and Yes, No,
// Cancel and Ok buttons labelled with the texts of the UI message table. Made
// as a local object by the message seam (UiPrompt), which runs exec().
class VELK_WIN_EXPORT CustomMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    CustomMessageBox(QString title, QString text, QMessageBox::StandardButtons buttons, QWidget* parent = nullptr);
};
