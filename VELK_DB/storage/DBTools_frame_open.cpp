// Storage frame: opening a network database from the configured settings,
// and switching an open network file to the configured export server.
#include "VELK_DB/storage/DBTools.h"

#include "VELK_DB/storage/DBTools_net_p.h"

#include "VelkInterfaces/VelkInterface.h"
#include "platform/velksupport/FileHelper.h"

#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtSql/QSqlError>

namespace {

const QString kSqliteDriver = QStringLiteral("QSQLITE");
constexpr int kExportStoredVersion = 3;
constexpr long kExportNetId = 1;

void takeText(const QJsonObject& config, const char* key, QString& member)
{
    const QJsonValue value = config.value(QLatin1String(key));
    if (!value.isUndefined() && !value.isNull())
        member = value.toVariant().toString();
}

// A port given as a number or as decimal text; anything else keeps the member.
void takePort(const QJsonObject& config, const char* key, int& member)
{
    const QJsonValue value = config.value(QLatin1String(key));
    const int port = value.isString() ? value.toString().toInt() : value.toInt();
    if (port > 0)
        member = port;
}

} // namespace

void DBTools::connectTo(QSqlDatabase& db)
{
    // Replace the default connection without leaving a second one behind.
    const QString defaultName = QLatin1String(QSqlDatabase::defaultConnection);
    if (QSqlDatabase::contains(defaultName)) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(defaultName);
    }
    db = QSqlDatabase::addDatabase(mDbDriver);
    db.setHostName(mDbHost);
    db.setPort(mDbPort);
    db.setDatabaseName(mDbName);
    db.setUserName(mDbUser);
    db.setPassword(mDbPassword);
    db.open(); // kept as designed: validateDatabase decides
}

bool DBTools::openDatabase(QSqlDatabase& db, QString path, bool clearIdCache)
{
    NetStorage::forgetThreadConnections();
    mhId.clear();
    mhNetMaxId.clear();
    mlCallDbResult.clear();

    const QJsonObject config = gpVelkInterface ? gpVelkInterface->config() : QJsonObject();
    takeText(config, "__dbdriver", mDbDriver);
    takeText(config, "__dbhost", mDbHost);
    takeText(config, "__dbname", mDbName);
    takeText(config, "__dbuser", mDbUser);
    takeText(config, "__dbpassword", mDbPassword);
    // A configured port is used (a server on another port could not be reached otherwise).
    takePort(config, "__dbport", mDbPort);
    const QJsonValue cacheId = config.value(QLatin1String("__cacheid"));
    if (!cacheId.isUndefined() && !cacheId.isNull())
        mbCachedId = cacheId.toVariant().toBool();

    if (mDbDriver == kSqliteDriver) {
        if (path.isEmpty())
            return false;
        // SQLite would create a missing file; a network file must exist already.
        if (!QFileInfo(path).isFile()) {
            mlCallDbResult.append(CallDbResult(QString(), 0, QStringLiteral("network file not found: %1").arg(path)));
            return false;
        }
        mDbName = path;
    }

    connectTo(db);
    if (!validateDatabase(db))
        return false;

    mDbVer = int(selectDbVersion(db));
    if (clearIdCache)
        mhId.clear();
    if (db.driverName() == kSqliteDriver)
        updateDatabase(db);
    judgeIsInter(db);
    mbLinkHasRoadId = tableHasField(db, QStringLiteral("Link"), QStringLiteral("roadid"));
    mbConnectorHasAreaId = tableHasField(db, QStringLiteral("Connector"), QStringLiteral("connAreaId"));
    return true;
}

bool DBTools::transToPostgreSql(QSqlDatabase& db)
{
    if (db.driverName() != kSqliteDriver)
        return false;
    if (db.isOpen())
        db.close();

    const QJsonObject config = FileHelper::readConfigFile();
    takeText(config, "__todbdriver", mDbDriver);
    takeText(config, "__todbhost", mDbHost);
    takePort(config, "__todbport", mDbPort);
    takeText(config, "__todbname", mDbName);
    takeText(config, "__todbuser", mDbUser);
    takeText(config, "__todbpassword", mDbPassword);

    mDbVer = kExportStoredVersion;
    NetStorage::forgetThreadConnections();
    connectTo(db);
    if (!validateDatabase(db))
        return false;
    // Kept as designed: a failure while emptying shows only in mlCallDbResult.
    removeNetData(db, kExportNetId, true);
    return true;
}
