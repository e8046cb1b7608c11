#include "VELK_NET/api/NetApiMessages.h"

#include "VELK_DB/log/MessageSeam.h"
#include "VELK_NET/scene/GraphicsView.h"

namespace NetApiMessages {

void show(const QString& title, const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::Icon icon)
{
    MessageSeam::Message message;
    message.title = title;
    message.text = text;
    message.buttons = buttons;
    message.icon = icon;
    MessageSeam::exec(message);
}

void showWithView(const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                  QMessageBox::Icon icon)
{
    if (gpView)
        show(title, text, buttons, icon);
}

} // namespace NetApiMessages
