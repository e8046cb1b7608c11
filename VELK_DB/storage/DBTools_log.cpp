// Change log (table Logger): one row per creation, save or conversion.
#include "VELK_DB/storage/DBTools.h"

#include "VELK_DB/log/AppVersion.h"
#include "VELK_DB/log/AppVersionManager.h"
#include "VELK_DB/records/config/Logger.h"
#include "VELK_DB/storage_v6/DBTools_V6.h"
#include "VELK_DB/storage/DBTools_log_p.h"
#include "VELK_DB/storage/DBTools_net_p.h"

#include <QtCore/QVariant>
#include <QtCore/QStringList>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

using NetStorage::execChecked;
using NetStorage::isMultiNetwork;

namespace {

const NetStorage::NetRows kWholeLog;

// Reads a column that may be missing (version-1 tables) as empty.
QVariant column(const QSqlQuery& query, const char* name)
{
    const int index = query.record().indexOf(QLatin1String(name));
    return index >= 0 ? query.value(index) : QVariant();
}

} // namespace

bool LogStore::nextLogId(QSqlDatabase& db, const NetStorage::NetRows& rows, long& logId)
{
    QSqlQuery query(db);
    NetStorage::execBound(query,
                          rows.multi ? QStringLiteral("select max(logID) as maxId from Logger where NetId = ?")
                                     : QStringLiteral("select max(logID) as maxId from Logger"),
                          rows.values({}));
    if (!NetStorage::checkQuery(query))
        return false;
    logId = query.next() ? long(query.value(0).toLongLong()) + 1 : 1;
    return true;
}

Logger LogStore::currentRelease(long logId, const QString& operation, const QString& operDate, long installId)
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

bool LogStore::insertRow(QSqlDatabase& db, const Logger& row, bool withPlugin, const NetStorage::NetRows& rows)
{
    QStringList columns{QStringLiteral("logID"), QStringLiteral("appVersionName"), QStringLiteral("appVersionDate"),
                        QStringLiteral("operation"), QStringLiteral("operDate"), QStringLiteral("installId")};
    QVariantList values{qlonglong(row.logID), row.appVersionName, row.appVersionDate, row.operation, row.operDate,
                        qlonglong(row.installId)};
    if (withPlugin) {
        columns << QStringLiteral("pluginName") << QStringLiteral("pluginVersion") << QStringLiteral("pluginUuid")
                << QStringLiteral("pluginFileName") << QStringLiteral("pluginValiCode");
        values << row.pluginName << row.pluginVersion << row.pluginUuid << row.pluginFileName << row.pluginValiCode;
    }
    if (rows.multi)
        columns.prepend(QStringLiteral("NetId"));
    QStringList placeholders;
    for (int i = 0; i < columns.size(); ++i)
        placeholders.append(QStringLiteral("?"));
    QSqlQuery query(db);
    // The column names are the fixed ones above.
    NetStorage::execBound(query,
                          QStringLiteral("insert into Logger(%1) values(%2)")
                              .arg(columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))),
                          rows.values(values));
    return NetStorage::checkQuery(query);
}

bool LogStore::logOperation(QSqlDatabase& db, const NetStorage::NetRows& rows, const QString& operation,
                            const QString& operDate, long installId)
{
    if (!db.transaction()) {
        db.rollback();
        db.transaction();
    }
    DBTools::validateDatabase(db);
    long logId = 0;
    // A row that was not written is a failure: the caller retries on it.
    bool ok = nextLogId(db, rows, logId);
    if (ok)
        ok = insertRow(db, currentRelease(logId, operation, operDate, installId), false, rows);
    db.commit();
    return DBTools::validateDatabase(db) && ok;
}

bool LogStore::logPluginOperation(QSqlDatabase& db, const NetStorage::NetRows& rows, const QString& operation,
                                  const QString& operDate, long installId, const QString& pluginName,
                                  const QString& pluginVersion, const QString& pluginUuid,
                                  const QString& pluginFileName, const QString& pluginValiCode)
{
    long logId = 0;
    if (!nextLogId(db, rows, logId))
        return false;
    Logger row = currentRelease(logId, operation, operDate, installId);
    row.pluginName = pluginName;
    row.pluginVersion = pluginVersion;
    row.pluginUuid = pluginUuid;
    row.pluginFileName = pluginFileName;
    row.pluginValiCode = pluginValiCode;
    return insertRow(db, row, true, rows);
}

void LogStore::selectRows(QSqlDatabase& db, const NetStorage::NetRows& rows, QList<Logger>& list)
{
    QSqlQuery query(db);
    if (!NetStorage::execBound(query,
                               rows.multi ? QStringLiteral("select * from Logger where NetId = ? order by logID")
                                          : QStringLiteral("select * from Logger order by logID"),
                               rows.values({})))
        return;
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
}

bool DBTools::logInfo(QSqlDatabase& db, long netId, Logger logger)
{
    if (isMultiNetwork(db))
        return DBTools_V6::logInfo(db, netId, logger);
    return LogStore::insertRow(db, logger, true, kWholeLog);
}

bool DBTools::logInfo(QSqlDatabase& db, long netId, QString operation, QString operDate, long installId)
{
    if (isMultiNetwork(db))
        return DBTools_V6::logInfo(db, netId, operation, operDate, installId);
    return LogStore::logOperation(db, kWholeLog, operation, operDate, installId);
}

bool DBTools::logInfoWithPlugin(QSqlDatabase& db, long netId, QString operation, QString operDate, long installId,
                                QString pluginName, QString pluginVersion, QString pluginUuid,
                                QString pluginFileName, QString pluginValiCode)
{
    if (isMultiNetwork(db))
        return DBTools_V6::logInfoWithPlugin(db, netId, operation, operDate, installId, pluginName,
                                             pluginVersion, pluginUuid, pluginFileName, pluginValiCode);
    return LogStore::logPluginOperation(db, kWholeLog, operation, operDate, installId, pluginName, pluginVersion,
                                        pluginUuid, pluginFileName, pluginValiCode);
}

bool DBTools::selectLogger(QSqlDatabase& db, long netId, QList<Logger>& list)
{
    if (isMultiNetwork(db))
        return DBTools_V6::selectLogger(db, netId, list);
    LogStore::selectRows(db, kWholeLog, list);
    return true;
}
