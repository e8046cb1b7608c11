#pragma once

// Internal helpers of the DBTools sources: the version test, the checked
// statement and the own-transaction frame live here once for every record
// family; not exported.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/qcontainerfwd.h>

#include <mutex>

class QSqlDatabase;
class QSqlQuery;
class QString;

namespace NetStorage {

// Stored version from which a database holds several networks.
constexpr long kFirstMultiNetworkVersion = 6;

// Whether the call goes to the multi-network storage (one version query).
bool isMultiNetwork(QSqlDatabase& db);

// Prepares sql; a statement that cannot be prepared (a missing table, say)
// is recorded with its own error and answers false.
bool prepareChecked(QSqlQuery& query, const QString& sql);

// Executes a prepared statement and checks it; failures are recorded.
bool execChecked(QSqlQuery& query);
// Checks a statement already executed; failures are recorded.
bool checkQuery(QSqlQuery& query);

// Prepares sql, binds the values to its "?" placeholders in order and
// executes it; nothing is recorded (the caller checks when it must).
bool execBound(QSqlQuery& query, const QString& sql, const QVariantList& values);

// The rows a statement reaches: every row of a single-network file, or the
// rows of one network of a multi-network database. condition() goes before
// the statement's own conditions, values() before its own values.
struct NetRows
{
    bool multi = false;
    long netId = 0;
    // The rows of network netId of a multi-network database.
    static NetRows of(long id)
    {
        NetRows rows;
        rows.multi = true;
        rows.netId = id;
        return rows;
    }
    QString condition() const { return multi ? QStringLiteral("NetId = ? and ") : QString(); }
    // The network column and its placeholder at the head of an insert.
    QString column() const { return multi ? QStringLiteral("NetId, ") : QString(); }
    QString placeholder() const { return multi ? QStringLiteral("?, ") : QString(); }
    QVariantList values(const QVariantList& after) const
    {
        return multi ? QVariantList{qint64(netId)} + after : after;
    }
};

// Whether the database has the table, asked of the driver's own catalogue
// (SQLite and PostgreSQL alike).
bool tableExists(QSqlDatabase& db, const QString& table);

// The highest id stored in an id table (among the rows reached), 0 for an
// empty table, a failed statement or a name outside the id tables.
long maxStoredId(QSqlDatabase& db, const QString& tableName, const NetRows& rows);

// Begins the writer's own transaction when it owns one.
void beginOwnTransaction(QSqlDatabase& db, bool ownTransaction);

// Ends a writer: with its own transaction, commit and check the connection,
// rolling back and answering false when that check fails; else ok unchanged.
bool endOwnTransaction(QSqlDatabase& db, bool ownTransaction, bool ok);

// The lock of the id blocks and counters (recursive: the multi-network draw
// runs inside the single-network one).
std::recursive_mutex& idLock();

// Drops the reserved id blocks when db is another file than the one they
// were reserved in (callers hold the id lock).
void forgetIdBlocksOfOtherFile(const QSqlDatabase& db);

// Makes every worker thread drop the connection it cloned from the network
// connection, so that no thread keeps drawing ids from a database that was
// closed or replaced (called whenever the network connection is opened).
void forgetThreadConnections();

// Every table that an empty-network template creates (generated at build
// time from the templates' SQL).
const QSet<QString>& templateTableNames();

} // namespace NetStorage
