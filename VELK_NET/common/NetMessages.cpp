#include "VELK_NET/common/NetMessages.h"

#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>

namespace NetMessages {

bool popupsAllowed()
{
    if (!gpVelkInterface)
        return true;
    const QJsonObject config = gpVelkInterface->config();
    if (!config.contains(QStringLiteral("__allowspopup")))
        return true;
    const QJsonValue value = config.value(QStringLiteral("__allowspopup"));
    return value.isNull() || value.isUndefined() || (value.isBool() && value.toBool());
}

int ask(const QString& title, const QString& text, QFlags<QMessageBox::StandardButton> buttons, QWidget* parent)
{
    GuiInterface* gui = gpVelkInterface ? gpVelkInterface->guiInterface() : nullptr;
    if (!gui)
        return QMessageBox::NoButton;
    return gui->execCustomMessageBox(title, text, buttons, parent);
}

bool confirm(const QString& title, const QString& text, QWidget* parent)
{
    return ask(title, text, QMessageBox::Yes | QMessageBox::No, parent) == QMessageBox::Yes;
}

} // namespace NetMessages
