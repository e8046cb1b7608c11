#pragma once

// Internal helpers shared by the link and connector storage sources; not
// exported.

#include "VELK_DB/storage/DBTools_net_p.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

class QSqlDatabase;
class QSqlQuery;

namespace RoadStorage {

// The version test, the checked execution and the own-transaction frame are
// the ones every storage source uses.
using NetStorage::beginOwnTransaction;
using NetStorage::endOwnTransaction;
using NetStorage::execChecked;
using NetStorage::isMultiNetwork;
using NetStorage::kFirstMultiNetworkVersion;

// A JSON column's bound value: compact UTF-8 text, as bytes for SQLite and
// as a string for any other driver.
QVariant jsonValue(const QJsonObject& object);
// A JSON column read back; empty for a NULL, empty or unparsable value.
QJsonObject readJson(const QVariant& value);
// Reads the named JSON column of the current row when the table has it.
void readJsonColumn(const QSqlQuery& query, const QString& column, bool tableHasIt,
                    QJsonObject& into);

// End of a writer of several records: commits when own; when the connection
// then reports an error, rolls back (when own), records it and fails.
bool endBatch(QSqlDatabase& db, bool own, bool ok);

// Writes the records in order inside one own-transaction frame and stops at
// the first record that fails (the rest are not written).
template <typename Record, typename Writer>
bool insertUntilFailure(QSqlDatabase& db, const QList<Record*>& records, bool own, Writer write)
{
    beginOwnTransaction(db, own);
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
