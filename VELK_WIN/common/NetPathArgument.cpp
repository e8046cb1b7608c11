#include "VELK_WIN/common/NetPathArgument.h"

#include "VELK_DB/storage/DBTools.h"

#include <QtCore/QFileInfo>
#include <QtCore/QJsonValue>
#include <QtCore/QStringList>
#include <QtCore/QTextCodec>

namespace NetPathArgument {

namespace {
constexpr char kNamedPathKey[] = "netFilePath";
} // namespace

PathArgument pathArgument(char** argv, int argc)
{
    PathArgument argument;
    if (argc < 2 || !argv || !argv[1])
        return argument;
    const QString strFirst = QString::fromUtf8(argv[1]);
    const QStringList parts = strFirst.split(QLatin1Char('&'), Qt::KeepEmptyParts);
    if (parts.size() != 1)
        return argument;
    if (!parts.first().contains(QLatin1String(kNamedPathKey))) {
        argument.plain = QTextCodec::codecForLocale()->toUnicode(argv[1]);
        argument.hasPlain = true;
        return argument;
    }
    const QStringList pieces = parts.first().split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (pieces.size() == 2 && pieces.first() == QLatin1String(kNamedPathKey)) {
        argument.named = pieces.at(1);
        argument.hasNamed = true;
    }
    return argument;
}

QString slashed(QString strPath)
{
    return strPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool namesExistingFile(const QJsonValue& value)
{
    return !value.isUndefined() && !value.isNull() && QFileInfo(value.toString()).isFile();
}

void takeStorageSettings(const QJsonObject& config)
{
    const QJsonValue driver = config.value(QStringLiteral("__dbdriver"));
    if (driver.isUndefined() || driver.isNull())
        return;
    DBTools::mDbDriver = driver.toString();
    DBTools::mDbHost = config.value(QStringLiteral("__dbhost")).toString();
    DBTools::mDbPort = config.value(QStringLiteral("__dbport")).toInt();
    DBTools::mDbName = config.value(QStringLiteral("__dbname")).toString();
    DBTools::mDbUser = config.value(QStringLiteral("__dbuser")).toString();
    DBTools::mDbPassword = config.value(QStringLiteral("__dbpassword")).toString();
}

bool isSqliteDriver()
{
    return DBTools::mDbDriver == QLatin1String("QSQLITE");
}

QString networkFileOf(char** argv, int argc, const QJsonObject& config)
{
    if (!isSqliteDriver())
        return QString();
    const PathArgument argument = pathArgument(argv, argc);
    if (argument.hasPlain)
        return slashed(argument.plain);
    if (argument.hasNamed)
        return slashed(argument.named);
    const QJsonValue netFile = config.value(QStringLiteral("__netfilepath"));
    return namesExistingFile(netFile) ? netFile.toString() : QString();
}

} // namespace NetPathArgument
