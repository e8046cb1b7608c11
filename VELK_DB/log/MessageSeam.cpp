#include "VELK_DB/log/MessageSeam.h"

#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QMutex>

namespace {

QMutex& messageSeamLock()
{
    static QMutex lock;
    return lock;
}

MessageSeam::Handler& messageSeamHandler()
{
    static MessageSeam::Handler handler;
    return handler;
}

} // namespace

bool MessageSeam::popupsAllowed()
{
    if (!gpVelkInterface)
        return true;
    return popupsAllowedBy(gpVelkInterface->config().value(QStringLiteral("__allowspopup")));
}

bool MessageSeam::popupsAllowedBy(const QJsonValue& value)
{
    // Only a real true switches on: 1 or "true" written by hand stop pop-ups.
    return value.isUndefined() || value.isNull() || (value.isBool() && value.toBool());
}

int MessageSeam::exec(const Message& message)
{
    if (!popupsAllowed())
        return 0;
    Handler handler;
    {
        QMutexLocker guard(&messageSeamLock());
        handler = messageSeamHandler();
    }
    if (handler)
        return handler(message);
    GuiInterface* gui = gpVelkInterface ? gpVelkInterface->guiInterface() : nullptr;
    if (!gui)
        return 0;
    return gui->execCustomMessageBox(message.title, message.text, message.buttons, message.parent);
}

MessageSeam::Handler MessageSeam::setHandler(Handler handler)
{
    QMutexLocker guard(&messageSeamLock());
    std::swap(handler, messageSeamHandler());
    return handler;
}
