#include "platform/velksupport/UserRegistry.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>

QString UserRegistry::filePath()
{
    // Read $XDG_CONFIG_HOME at each call: QSettings caches its own default paths.
    QString strConfigHome = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    if (strConfigHome.isEmpty())
        strConfigHome = QDir::homePath() + QStringLiteral("/.config");
    return strConfigHome + QStringLiteral("/QUOREL/QUOREL.ini");
}

std::unique_ptr<QSettings> UserRegistry::open(const QString& strSubKey)
{
    auto pSettings = std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
    pSettings->setIniCodec("UTF-8");
    if (!strSubKey.isEmpty())
        pSettings->beginGroup(strSubKey);
    return pSettings;
}
