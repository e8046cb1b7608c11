#pragma once

// The change-log rows, shared by the single-network and the multi-network
// storage; not exported.

#include "VELK_DB/storage/DBTools_net_p.h"

#include <QtCore/QList>
#include <QtCore/QString>

class Logger;
class QSqlDatabase;

namespace LogStore {

// The next logID of the rows (1 when there is none); false when the maximum
// query fails (recorded).
bool nextLogId(QSqlDatabase& db, const NetStorage::NetRows& rows, long& logId);
// A record of the current release for a new operation row.
Logger currentRelease(long logId, const QString& operation, const QString& operDate, long installId);
// Inserts the row (with NetId for a network of a multi-network database);
// without the plug-in columns those stay null. The statement check.
bool insertRow(QSqlDatabase& db, const Logger& row, bool withPlugin, const NetStorage::NetRows& rows);
// One operation row of the current release, numbered after the rows, in a
// transaction of its own (begun again once after a rollback); the connection
// check after the commit, false as well when the row was not written.
bool logOperation(QSqlDatabase& db, const NetStorage::NetRows& rows, const QString& operation,
                  const QString& operDate, long installId);
// The same with the plug-in columns, without a transaction of its own.
bool logPluginOperation(QSqlDatabase& db, const NetStorage::NetRows& rows, const QString& operation,
                        const QString& operDate, long installId, const QString& pluginName,
                        const QString& pluginVersion, const QString& pluginUuid, const QString& pluginFileName,
                        const QString& pluginValiCode);
// Appends the rows in ascending logID; columns a table lacks read as empty.
void selectRows(QSqlDatabase& db, const NetStorage::NetRows& rows, QList<Logger>& list);

} // namespace LogStore
