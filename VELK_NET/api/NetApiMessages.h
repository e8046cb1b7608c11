#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QString>
#include <QtWidgets/QMessageBox>

// How the network interface tells the user: every message box goes through
// the GUI half of the root interface (GuiInterface::execCustomMessageBox),
// the one seam that honours "__allowspopup" and that tests answer; nothing is
// shown without it. Refusals of the zone operations go to Qt's log.
namespace NetApiMessages {

// Shows the box with no parent; the answer is not used.
VELK_NET_EXPORT void show(const QString& title, const QString& text, QMessageBox::StandardButtons buttons);
// The same, only when the network view exists (gpView).
VELK_NET_EXPORT void showWithView(const QString& title, const QString& text, QMessageBox::StandardButtons buttons);

} // namespace NetApiMessages
