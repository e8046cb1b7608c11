#pragma once

// The statement steps that the zone items share when they write themselves
// into a network file: which statement form the file takes, the network id
// of multi-network files and the logging of a failed statement.

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QString>

class QSqlDatabase;
class QSqlQuery;

namespace ZoneStorage {

// Whether the file is a multi-network one (schema version 6 or later), whose
// rows carry the column NetId.
VELK_NET_EXPORT bool isMultiNetwork(QSqlDatabase& db);
// Prepares the statement for db: multiNetworkSql when the file is a
// multi-network one (with ":NetId" bound to the open network's id), else sql.
VELK_NET_EXPORT void prepare(QSqlQuery& query, bool multiNetwork, const QString& sql,
                             const QString& multiNetworkSql);
// Runs the prepared statement; a failure goes to the debug log with the
// database's error text.
VELK_NET_EXPORT bool exec(QSqlQuery& query);

} // namespace ZoneStorage
