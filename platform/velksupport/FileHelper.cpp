#include "platform/velksupport/FileHelper.h"

#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonParseError>
#include <QtCore/QReadWriteLock>

namespace {

QReadWriteLock gBaseLock;
QString gBaseDir;

QString normalisedDir(QString strPath)
{
    strPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!strPath.endsWith(QLatin1Char('/')))
        strPath.append(QLatin1Char('/'));
    return strPath;
}

// Folder names may come from a run's network file name; keep them to one level.
QString safeName(QString strName)
{
    strName.replace(QLatin1Char('/'), QLatin1Char('_'));
    strName.replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (strName == QLatin1String("..") || strName == QLatin1String("."))
        strName = QStringLiteral("_");
    return strName;
}

QString madeDir(const QString& strPath)
{
    QDir().mkpath(strPath);
    return strPath;
}

} // namespace

void FileHelper::setBaseDirPath(const QString& strPath)
{
    QWriteLocker locker(&gBaseLock);
    gBaseDir = strPath.isEmpty() ? QString() : normalisedDir(strPath);
}

QString FileHelper::appDir()
{
    {
        QReadLocker locker(&gBaseLock);
        if (!gBaseDir.isEmpty())
            return gBaseDir;
    }
    if (QCoreApplication::instance())
        return normalisedDir(QCoreApplication::applicationDirPath());
    return normalisedDir(QDir::currentPath());
}

QString FileHelper::subDir(const QString& strName)
{
    return madeDir(appDir() + strName);
}

QString FileHelper::dataDir() { return subDir(QStringLiteral("Data")); }
QString FileHelper::docDir() { return subDir(QStringLiteral("Doc")); }
QString FileHelper::tempDir() { return subDir(QStringLiteral("Temp")); }
QString FileHelper::backupDir() { return subDir(QStringLiteral("Backup")); }
QString FileHelper::chartDir() { return subDir(QStringLiteral("Chart")); }
QString FileHelper::logDir() { return subDir(QStringLiteral("Log")); }
QString FileHelper::models3dDir() { return subDir(QStringLiteral("Models3D")); }
QString FileHelper::snapshotDir() { return subDir(QStringLiteral("Snapshot")); }

QString FileHelper::snapshotDir(const QString& strStart, const QString& strNetwork, const QString& strExtra)
{
    QString strName = safeName(strStart);
    if (!strExtra.isEmpty())
        strName += QLatin1Char('_') + safeName(strExtra);
    return madeDir(snapshotDir() + QLatin1Char('/') + safeName(strNetwork) + QLatin1Char('/') + strName);
}

QString FileHelper::simuReusltDir(const QString& strStart, const QString& strNetworkFileName, const QString& strPluginWord)
{
    QString strName = safeName(strStart);
    if (!strPluginWord.isEmpty())
        strName += QLatin1Char('_') + safeName(strPluginWord);
    return madeDir(subDir(QStringLiteral("SimuResult")) + QLatin1Char('/') + safeName(strNetworkFileName)
                   + QLatin1Char('/') + strName);
}

QString FileHelper::roadStructureDir(const QString& strStart, const QString& strNetworkFileName)
{
    QString strPath = subDir(QStringLiteral("RoadStructure")) + QLatin1Char('/') + safeName(strNetworkFileName);
    if (!strStart.isEmpty())
        strPath += QLatin1Char('/') + safeName(strStart);
    return madeDir(strPath);
}

QString FileHelper::configFilePath()
{
    return appDir() + QStringLiteral("config.json");
}

QJsonObject FileHelper::readConfigFile()
{
    const QString strPath = configFilePath();
    QFile file(strPath);
    if (!file.exists()) {
        qWarning("config.json not found at %s: using an empty configuration", qUtf8Printable(strPath));
        return QJsonObject();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("config.json at %s cannot be read (%s): using an empty configuration",
                 qUtf8Printable(strPath), qUtf8Printable(file.errorString()));
        return QJsonObject();
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning("config.json at %s is not valid JSON (%s at offset %d): using an empty configuration",
                 qUtf8Printable(strPath), qUtf8Printable(error.errorString()), error.offset);
        return QJsonObject();
    }
    if (!document.isObject()) {
        qWarning("config.json at %s does not hold a JSON object: using an empty configuration",
                 qUtf8Printable(strPath));
        return QJsonObject();
    }
    return document.object();
}

bool FileHelper::loadConfigFile()
{
    gJsonConfig = readConfigFile();
    return !gJsonConfig.isEmpty();
}
