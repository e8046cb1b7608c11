#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QString>
#include <QtWidgets/QMessageBox>

#include <functional>

class QJsonValue;

// The one way a modal message box reaches the user. Pop-ups are switched off
// by the configuration key "__allowspopup" (present, not null, not true); then
// nothing is shown and the answer is 0. Otherwise an installed handler shows
// the box (the main window installs one that builds the box with its icons;
// tests install one that answers), and without a handler the box goes to the
// GUI half of the root interface, whose custom box takes title, text and
// buttons. Without either nothing is shown and the answer is 0, so no
// headless run ever blocks.
class VELK_DB_EXPORT MessageSeam
{
public:
    struct Message
    {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Resource path of the window icon; empty for the application's.
        QString windowIcon;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        QWidget* parent = nullptr;
    };
    // Shows the message and answers the button chosen.
    using Handler = std::function<int(const Message&)>;

    MessageSeam() = delete;

    // The switch of the root interface's configuration.
    static bool popupsAllowed();
    // The rule for a value of "__allowspopup": absent, null or boolean true
    // allow pop-ups; any other value (false, 1, "true", objects) stops them.
    static bool popupsAllowedBy(const QJsonValue& value);
    static int exec(const Message& message);
    // Installs the handler (an empty one removes it); answers the former one.
    static Handler setHandler(Handler handler);
};
