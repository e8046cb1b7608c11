#pragma once

// Internal helpers of the multi-network storage sources: bound statements,
// the two failure lists, the writer's transaction frame, id lists and table
// checks that work on SQLite and PostgreSQL alike. Not exported.

#include "VELK_DB/storage/DBTools_roadio.h"
#include "VELK_DB/storage/DBTools_zonesped_p.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVariant>

class QSqlDatabase;
class QSqlQuery;

namespace V6Store {

using ZonespedStore::RowReader;
using ZonespedStore::blobPoint;
using ZonespedStore::blobPolygon;
using ZonespedStore::blobRect;
using ZonespedStore::int32;
using ZonespedStore::pointBlob;
using ZonespedStore::polygonBlob;
using ZonespedStore::rectBlob;
using ZonespedStore::streamed;

// Placeholder name (without the colon) and value, in statement order.
using Values = QList<QPair<QString, QVariant>>;

// Which failure list a statement check records into: the storage layer's,
// which the user interface reads, or the multi-network storage's own.
enum class Check { None, Storage, Multi };

// True when the query has no error; otherwise records it in the chosen list
// (Check::None records nothing) and answers false.
bool check(QSqlQuery& query, Check list);

// Prepares sql, binds each value to ":" + its name and executes.
bool run(QSqlQuery& query, const QString& sql, const Values& values);
// run, then moves to the first row.
bool runFirst(QSqlQuery& query, const QString& sql, const Values& values);

// "insert into table(names...) values(:names...)" with the values bound; a
// boolean goes in as 1 or 0. The result is the statement check.
bool insertRow(QSqlDatabase& db, const QString& table, const Values& values, Check list);

// Runs sql and appends the first column of every row (narrowed to 32 bits)
// to ids; the result is the statement check (true with Check::None).
bool appendIds(QSqlDatabase& db, const QString& sql, const Values& values, QList<long>& ids, Check list);

// The network id bound as ":NetId".
Values net(long netId);

// The writer's frame. begin opens the writer's own transaction; finish ends
// it: a writer that met a failed statement rolls back and answers false, one
// that did not commits and answers the connection check (rolling back on
// failure). Without an own transaction finish answers ok.
void begin(QSqlDatabase& db, bool own);
bool finish(QSqlDatabase& db, bool own, bool ok);

// Whether the database has the table (any driver).
using NetStorage::tableExists;

// "T" or "F".
QString letter(bool value);

} // namespace V6Store
