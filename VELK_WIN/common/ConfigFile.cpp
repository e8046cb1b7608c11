#include "VELK_WIN/common/ConfigFile.h"

#include "platform/velksupport/FileHelper.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonParseError>
#include <QtCore/QJsonValue>
#include <QtCore/QSaveFile>

namespace ConfigFileWriting {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool saveWhole(const QString& strPath, const QByteArray& bytes)
{
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(kOwnerOnly);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QByteArray fileBytes(const QString& strPath, bool* pOk)
{
    QFile file(strPath);
    *pOk = file.open(QIODevice::ReadOnly);
    return *pOk ? file.readAll() : QByteArray();
}

bool otherLanguage()
{
    const QString language = gJsonConfig.value(QStringLiteral("__language")).toString();
    return !language.isEmpty() && language != QLatin1String("zh_CN");
}

} // namespace ConfigFileWriting

namespace ConfigFile {

QString path()
{
    return FileHelper::configFilePath();
}

Contents read(const QString& strPath)
{
    Contents contents;
    if (!QFileInfo::exists(strPath))
        return contents;
    bool bOpened = false;
    const QByteArray bytes = ConfigFileWriting::fileBytes(strPath, &bOpened);
    if (!bOpened) {
        contents.state = State::Unreadable;
        return contents;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        contents.state = State::Unparsed;
        return contents;
    }
    contents.state = State::Parsed;
    contents.object = document.object();
    return contents;
}

QString keepUnparsedCopy(const QString& strPath)
{
    bool bOpened = false;
    const QByteArray bytes = ConfigFileWriting::fileBytes(strPath, &bOpened);
    if (!bOpened)
        return QString();
    QString strCopy = strPath + QStringLiteral(".unparsed");
    if (QFileInfo::exists(strCopy)) {
        bool bCopyOpened = false;
        if (ConfigFileWriting::fileBytes(strCopy, &bCopyOpened) == bytes && bCopyOpened)
            return strCopy;
        strCopy += QLatin1Char('-') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    }
    return ConfigFileWriting::saveWhole(strCopy, bytes) ? strCopy : QString();
}

bool write(const QString& strPath, const QJsonObject& object)
{
    if (read(strPath).state == State::Unparsed) {
        const QString strCopy = keepUnparsedCopy(strPath);
        qWarning().noquote() << "config.json at" << strPath << "is not a JSON object and is left as it is;"
                             << (strCopy.isEmpty() ? QStringLiteral("no copy could be kept")
                                                   : QStringLiteral("a copy is kept at ") + strCopy);
        return false;
    }
    return ConfigFileWriting::saveWhole(strPath, QJsonDocument(object).toJson(QJsonDocument::Indented));
}

bool writeConfig(const QJsonObject& object)
{
    return write(path(), object);
}

bool holdsTrue(const QJsonObject& config, const QString& strKey)
{
    const QJsonValue value = config.value(strKey);
    return !value.isUndefined() && !value.isNull() && value.toBool(false);
}

bool otherLanguage()
{
    const QString language = gJsonConfig.value(QStringLiteral("__language")).toString();
    return !language.isEmpty() && language != QLatin1String("zh_CN");
}

} // namespace ConfigFile
