#pragma once

// Internal helpers shared by the link and connector storage sources; not
// exported.

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

class QSqlDatabase;
class QSqlQuery;

namespace RoadStorage {

// Stored version from which a database holds several networks.
constexpr long kFirstMultiNetworkVersion = 6;

// Whether the call goes to the multi-network storage (one version query).
bool isMultiNetwork(QSqlDatabase& db);

// A JSON column's bound value: compact UTF-8 text, as bytes for SQLite and
// as a string for any other driver.
QVariant jsonValue(const QJsonObject& object);
// A JSON column read back; empty for a NULL, empty or unparsable value.
QJsonObject readJson(const QVariant& value);
// Reads the named JSON column of the current row when the table has it.
void readJsonColumn(const QSqlQuery& query, const QString& column, bool tableHasIt,
                    QJsonObject& into);

// Runs a prepared statement and checks it (failures are recorded).
bool execChecked(QSqlQuery& query);

// The own-transaction frame of a writer: begins when own, and at the end
// commits, checks the connection and rolls back on failure.
void beginOwn(QSqlDatabase& db, bool own);
bool endOwn(QSqlDatabase& db, bool own, bool ok);

// End of a writer of several records: commits when own; when the connection
// then reports an error, rolls back (when own), records it and fails.
bool endBatch(QSqlDatabase& db, bool own, bool ok);

// Writes the records in order inside one own-transaction frame and stops at
// the first record that fails (the rest are not written).
template <typename Record, typename Writer>
bool insertUntilFailure(QSqlDatabase& db, const QList<Record*>& records, bool own, Writer write)
{
    beginOwn(db, own);
    bool ok = true;
    for (Record* record : records) {
        if (!write(record)) {
            ok = false;
            break;
        }
    }
    return endBatch(db, own, ok);
}

// The records that the reader finds for the ids, in id order.
template <typename Record, typename Reader>
QList<Record*> readEach(const QList<long>& ids, Reader read)
{
    QList<Record*> records;
    for (long id : ids) {
        if (Record* record = read(id))
            records.append(record);
    }
    return records;
}

// A number that is not finite (the records' "not given" marker) binds as NULL.
QVariant number(double value);

// Appends the first column of each row to ids; nothing is checked.
bool appendIds(QSqlDatabase& db, const QString& statement, QList<long>& ids);

} // namespace RoadStorage
