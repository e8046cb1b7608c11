#pragma once

// Internal helpers of the DBTools sources: the version test, the checked
// statement and the own-transaction frame live here once for every record
// family; not exported.

#include <QtCore/QVariant>
#include <QtCore/qcontainerfwd.h>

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

// Prepares sql, binds the values to its "?" placeholders in order and
// executes it; nothing is recorded (the caller checks when it must).
bool execBound(QSqlQuery& query, const QString& sql, const QVariantList& values);

// Begins the writer's own transaction when it owns one.
void beginOwnTransaction(QSqlDatabase& db, bool ownTransaction);

// Ends a writer: with its own transaction, commit and check the connection,
// rolling back and answering false when that check fails; else ok unchanged.
bool endOwnTransaction(QSqlDatabase& db, bool ownTransaction, bool ok);

// Makes every worker thread drop the connection it cloned from the network
// connection, so that no thread keeps drawing ids from a database that was
// closed or replaced (called whenever the network connection is opened).
void forgetThreadConnections();

// Every table that an empty-network template creates (generated at build
// time from the templates' SQL).
const QSet<QString>& templateTableNames();

} // namespace NetStorage
