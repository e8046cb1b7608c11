#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QString>
#include <QtWidgets/QMessageBox>

class QWidget;

// The network library's one way to put a modal question or message to the
// user: the main window's message box of the GUI interface, which a headless
// run answers without blocking and a test answers itself. Nothing here opens
// a dialog of its own.
namespace NetMessages {

// False when the configuration holds "__allowspopup" with a value that is
// neither null nor the boolean true; a missing key or a missing root
// interface allows them.
VELK_NET_EXPORT bool popupsAllowed();

// The button pressed; QMessageBox::NoButton when there is no GUI interface.
VELK_NET_EXPORT int ask(const QString& title, const QString& text,
                        QFlags<QMessageBox::StandardButton> buttons, QWidget* parent = nullptr);

// ask() with Yes and No: true only when answered with Yes.
VELK_NET_EXPORT bool confirm(const QString& title, const QString& text, QWidget* parent = nullptr);

} // namespace NetMessages
