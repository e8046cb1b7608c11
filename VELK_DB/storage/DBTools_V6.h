#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QString>

class QSqlDatabase;

// Storage of the multi-network schema (stored version 6): one file or
// database holds several networks and every network table carries NetId.
// All members are static and take the connection and the network id.
class VELK_DB_EXPORT DBTools_V6
{
public:
    DBTools_V6() = delete;

    // The next free id of a network-file table within network netId; false,
    // with id untouched, when none can be drawn or the table is not one of
    // the network file's.
    static bool getIDByTableName(QSqlDatabase& db, long netId, QString tableName, long& id);

    // Id generation shared with the single-network storage. Whether a name is
    // one of the network file's id sequences (only these reach SQL).
    static bool isIdTable(const QString& tableName);
    // The id column of a table, empty for sequences without one.
    static QString idColumnName(const QString& tableName);
    // The highest id stored in the table, over the rows of netId when
    // perNetwork; 0 for an empty table, a table without id column or a failure.
    static long maxStoredId(QSqlDatabase& db, long netId, const QString& tableName, bool perNetwork);
    // Draws the next id from table IDGenerater of an SQLite file (the rows of
    // netId when multiNetwork): one above the larger of the stored id and the
    // table's highest id. Failed statements are recorded in mlCallDbResult.
    static bool drawStoredId(QSqlDatabase& db, long netId, const QString& tableName,
                             bool multiNetwork, long& id);
    // Draws from the PostgreSQL sequence of the table, else from the shared one.
    static bool nextSequenceId(QSqlDatabase& db, const QString& tableName, long& id);

    // Multi-network counterparts are added above this line.
};
