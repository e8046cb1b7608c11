#include "VELK_NET/api/NetApiMessages.h"

#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/VelkInterface.h"

namespace NetApiMessages {

void show(const QString& title, const QString& text, QMessageBox::StandardButtons buttons)
{
    GuiInterface* gui = gpVelkInterface ? gpVelkInterface->guiInterface() : nullptr;
    if (gui)
        gui->execCustomMessageBox(title, text, buttons, nullptr);
}

void showWithView(const QString& title, const QString& text, QMessageBox::StandardButtons buttons)
{
    if (gpView)
        show(title, text, buttons);
}

} // namespace NetApiMessages
