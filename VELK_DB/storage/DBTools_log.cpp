// Change log (table Logger): one row per creation, save or conversion.
#include "VELK_DB/storage/DBTools.h"

#include "VELK_DB/log/AppVersion.h"
#include "VELK_DB/log/AppVersionManager.h"
#include "VELK_DB/records/config/Logger.h"
#include "VELK_DB/storage/DBTools_V6.h"
#include "VELK_DB/storage/DBTools_net_p.h"

#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

using NetStorage::execChecked;
using NetStorage::isMultiNetwork;

namespace {

const QString kInsertAll = QStringLiteral(
    "insert into Logger(logID, appVersionName, appVersionDate, operation, operDate, installId, pluginName,"
    " pluginVersion, pluginUuid, pluginFileName, pluginValiCode) values(:logID, :appVersionName,"
    " :appVersionDate, :operation, :operDate, :installId, :pluginName, :pluginVersion, :pluginUuid,"
    " :pluginFileName, :pluginValiCode)");

// The next logID (1 on an empty table); false when the maximum query fails.
bool nextLogId(QSqlDatabase& db, long& logId)
{
    QSqlQuery query(db);
    if (!NetStorage::prepareChecked(query, QStringLiteral("select max(logID) as maxId from Logger"))
        || !execChecked(query))
        return false;
    logId = query.next() ? long(query.value(0).toLongLong()) + 1 : 1;
    return true;
}

// A record of the current release for a new operation row.
Logger currentRelease(long logId, const QString& operation, const QString& operDate, long installId)
{
    const AppVersion release = AppVersionManager().currVersion();
    Logger row;
    row.logID = logId;
    row.appVersionName = release.msVersionName;
    row.appVersionDate = release.msVersionDate;
    row.operation = operation;
    row.operDate = operDate;
    row.installId = installId;
    return row;
}

// Inserts the row; without the plug-in columns those stay null.
bool insertRow(QSqlDatabase& db, const Logger& row, bool withPlugin)
{
    QSqlQuery query(db);
    if (!NetStorage::prepareChecked(
            query, withPlugin ? kInsertAll
                              : QStringLiteral("insert into Logger(logID, appVersionName, appVersionDate, operation,"
                                               " operDate, installId) values(:logID, :appVersionName,"
                                               " :appVersionDate, :operation, :operDate, :installId)")))
        return false;
    query.bindValue(QStringLiteral(":logID"), qlonglong(row.logID));
    query.bindValue(QStringLiteral(":appVersionName"), row.appVersionName);
    query.bindValue(QStringLiteral(":appVersionDate"), row.appVersionDate);
    query.bindValue(QStringLiteral(":operation"), row.operation);
    query.bindValue(QStringLiteral(":operDate"), row.operDate);
    query.bindValue(QStringLiteral(":installId"), qlonglong(row.installId));
    if (withPlugin) {
        query.bindValue(QStringLiteral(":pluginName"), row.pluginName);
        query.bindValue(QStringLiteral(":pluginVersion"), row.pluginVersion);
        query.bindValue(QStringLiteral(":pluginUuid"), row.pluginUuid);
        query.bindValue(QStringLiteral(":pluginFileName"), row.pluginFileName);
        query.bindValue(QStringLiteral(":pluginValiCode"), row.pluginValiCode);
    }
    return execChecked(query);
}

// Reads a column that may be missing (version-1 tables) as empty.
QVariant column(const QSqlQuery& query, const char* name)
{
    const int index = query.record().indexOf(QLatin1String(name));
    return index >= 0 ? query.value(index) : QVariant();
}

} // namespace

bool DBTools::logInfo(QSqlDatabase& db, long netId, Logger logger)
{
    if (isMultiNetwork(db))
        return DBTools_V6::logInfo(db, netId, logger);
    return insertRow(db, logger, true);
}

bool DBTools::logInfo(QSqlDatabase& db, long netId, QString operation, QString operDate, long installId)
{
    if (isMultiNetwork(db))
        return DBTools_V6::logInfo(db, netId, operation, operDate, installId);
    if (!db.transaction()) {
        db.rollback();
        db.transaction();
    }
    validateDatabase(db);
    long logId = 0;
    // A row that was not written is a failure: the caller retries on it.
    bool ok = nextLogId(db, logId);
    if (ok)
        ok = insertRow(db, currentRelease(logId, operation, operDate, installId), false);
    db.commit();
    return validateDatabase(db) && ok;
}

bool DBTools::logInfoWithPlugin(QSqlDatabase& db, long netId, QString operation, QString operDate, long installId,
                                QString pluginName, QString pluginVersion, QString pluginUuid,
                                QString pluginFileName, QString pluginValiCode)
{
    if (isMultiNetwork(db))
        return DBTools_V6::logInfoWithPlugin(db, netId, operation, operDate, installId, pluginName,
                                             pluginVersion, pluginUuid, pluginFileName, pluginValiCode);
    long logId = 0;
    if (!nextLogId(db, logId))
        return false;
    Logger row = currentRelease(logId, operation, operDate, installId);
    row.pluginName = pluginName;
    row.pluginVersion = pluginVersion;
    row.pluginUuid = pluginUuid;
    row.pluginFileName = pluginFileName;
    row.pluginValiCode = pluginValiCode;
    return insertRow(db, row, true);
}

bool DBTools::selectLogger(QSqlDatabase& db, long netId, QList<Logger>& list)
{
    if (isMultiNetwork(db))
        return DBTools_V6::selectLogger(db, netId, list);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select * from Logger order by logID")))
        return true;
    // Columns a version-1 table lacks read as empty text or 0.
    auto text = [&query](const char* name) { return column(query, name).toString(); };
    while (query.next()) {
        Logger row;
        row.logID = long(column(query, "logID").toLongLong());
        row.appVersionName = text("appVersionName");
        row.appVersionDate = text("appVersionDate");
        row.operation = text("operation");
        row.operDate = text("operDate");
        row.installId = long(column(query, "installId").toLongLong());
        row.pluginUuid = text("pluginUuid");
        row.pluginName = text("pluginName");
        row.pluginFileName = text("pluginFileName");
        row.pluginValiCode = text("pluginValiCode");
        row.pluginVersion = text("pluginVersion");
        list.append(row);
    }
    return true;
}
