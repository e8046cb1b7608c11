#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/config/CallDbResult.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

// The storage layer of network files and databases. Holds no data of its own
// beyond the static state below; every operation is static and takes the
// connection first.
class VELK_DB_EXPORT DBTools : public QObject
{
public:
    DBTools();
    ~DBTools() override;

    // The schema version of the open database; 6 or more is the multi-network
    // schema, in which every table carries the column NetId.
    static int dbVer();
    static void setDbVersion(int version);

    // Qt SQL driver of the open database: "QSQLITE" or "QPSQL".
    static QString mDbDriver;
    // Failed database calls collected so far, oldest first.
    static QList<CallDbResult> mlCallDbResult;

    // The next free id of a network-file table (unique within the network);
    // false, with id untouched, when none can be drawn or the table is not one
    // of the network file's. Multi-network files are served by DBTools_V6.
    static bool getIDByTableName(QSqlDatabase& db, QString tableName, long& id);
    // The raw backgroundMap column of the network's Configuration row (the
    // row of netId in the multi-network schema); empty without a row.
    static QByteArray selectBackgroundMap(QSqlDatabase& db, long netId);
    // Record families add their storage operations above this line.

private:
    static int mDbVer;
};

// The connection of the open network file or database.
extern VELK_DB_EXPORT QSqlDatabase gDB;
