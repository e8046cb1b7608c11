#pragma once

// Internal helpers of the DBTools sources: the version test, the checked
// statement and the own-transaction frame live here once for every record
// family; not exported.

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

// Begins the writer's own transaction when it owns one.
void beginOwnTransaction(QSqlDatabase& db, bool ownTransaction);

// Ends a writer: with its own transaction, commit and check the connection,
// rolling back and answering false when that check fails; else ok unchanged.
bool endOwnTransaction(QSqlDatabase& db, bool ownTransaction, bool ok);

} // namespace NetStorage
