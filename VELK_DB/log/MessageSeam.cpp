#include "VELK_DB/log/MessageSeam.h"

#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QMutex>
#include <QtCore/QVariant>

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
    const QJsonObject config = gpVelkInterface->config();
    const QJsonValue value = config.value(QStringLiteral("__allowspopup"));
    return value.isUndefined() || value.isNull() || value.toVariant().toBool();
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
