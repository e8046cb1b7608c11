#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QString>
#include <QtWidgets/QMessageBox>

// How the network interface tells the user: every message box, also those
// its contract draws as a critical box, goes through the project's message
// seam (MessageSeam), which honours "__allowspopup" and which tests answer;
// a headless run shows nothing and never blocks. Refusals of the zone
// operations go to Qt's log instead.
namespace NetApiMessages {

// Shows the box with no parent; the answer is not used.
VELK_NET_EXPORT void show(const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                          QMessageBox::Icon icon = QMessageBox::NoIcon);
// The same, only when the network view exists (gpView).
VELK_NET_EXPORT void showWithView(const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                                  QMessageBox::Icon icon = QMessageBox::NoIcon);

} // namespace NetApiMessages
