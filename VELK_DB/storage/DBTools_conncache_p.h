#pragma once

// What the storage layer keeps per open SQLite connection, so that readers
// run once per record do not repeat work whose answer cannot have changed:
// prepared statements, the column lists of tables and the stored version.
// The cache hangs on the connection's driver, so it lives and dies with the
// connection, and is used only by the thread that uses the connection (a
// connection serves one thread at a time). Internal to the storage layer.
//
// Nothing stale is ever served: a prepared statement is re-prepared by
// SQLite itself after a schema change; column lists are dropped whenever the
// schema version moves; the stored version whenever any row or the schema
// changed, through this connection or another. Closing the connection
// finalizes every statement of it, which drops the whole cache, so a
// connection reopened on another file starts empty. Other drivers are not
// cached: each call asks the database, as a plain QSqlQuery would.

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>

#include <memory>
#include <optional>

class QSqlDatabase;

namespace NetStorage {

struct ConnectionCache;

// Where the columns of one statement's result lie, by name, found once per
// name instead of by a walk over the result's columns at every value.
class ColumnPlaces
{
public:
    // The column's place in the query's result; -1 when it has no such column.
    int place(const QSqlQuery& query, const QString& column);

private:
    QHash<QString, int> mPlaces;
};

// The current row of a query, read by column name. Without places (a plain
// query) each value is looked up by name, as QSqlQuery::value does.
class ColumnRow
{
public:
    ColumnRow(const QSqlQuery& query) : mQuery(query) {}
    ColumnRow(const QSqlQuery& query, ColumnPlaces* places) : mQuery(query), mPlaces(places) {}

    QVariant value(const QString& column) const;
    QVariant value(int index) const { return mQuery.value(index); }
    const QSqlQuery& query() const { return mQuery; }

private:
    const QSqlQuery& mQuery;
    ColumnPlaces* mPlaces = nullptr;
};

// A statement prepared once per connection and executed per record. On a
// cached connection it comes from the connection's idle statements and goes
// back to them, reset (so it holds no read lock), when this object ends;
// otherwise it is prepared afresh. Only for fixed statement texts with "?"
// placeholders: the cache keeps one entry per text.
class ReusedQuery
{
public:
    ReusedQuery(QSqlDatabase& db, const QString& sql);
    ~ReusedQuery();
    ReusedQuery(const ReusedQuery&) = delete;
    ReusedQuery& operator=(const ReusedQuery&) = delete;

    // Binds the values to the placeholders in order and executes; false when
    // the statement cannot be prepared or executed. Nothing is recorded.
    bool exec(const QVariantList& values);
    QSqlQuery& query() { return mQuery; }
    // The current row, its columns found by name once per statement text
    // while the schema is unchanged (on a cached connection inside a read
    // scope), else once per this object.
    ColumnRow row();

private:
    QSqlQuery idleOrNew();
    bool prepareFresh();
    void bind(const QVariantList& values);

    QSqlDatabase& mDb;
    std::shared_ptr<ConnectionCache> mCache; // null: not cached
    QString mSql;
    bool mPrepared = false;
    bool mReused = false;
    QSqlQuery mQuery;
    std::shared_ptr<ColumnPlaces> mPlaces;
};

// One record's read: the database is checked for changes once, when the
// outermost scope of the connection begins, instead of before every cached
// answer inside it. Inside a record's read nothing writes the network's
// rows, so those answers hold until it ends.
class ReadScope
{
public:
    explicit ReadScope(QSqlDatabase& db);
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    std::shared_ptr<ConnectionCache> mCache;
};

// The stored version as DBTools::selectDbVersion reads it (a failed read is
// recorded the same way), kept while nothing in the database changed.
long storedVersion(QSqlDatabase& db);

// Where the rows of a table whose integer key column equals a key lie, so a
// reader asks only that stretch of the table instead of scanning all of it
// for a column without index.
enum class KeySpan { Unknown, NoRow, Rows };
// The first and last rowid of the rows whose column equals key, kept per
// connection while no row changed. Unknown when not cached or the table
// cannot be read so: the caller then asks the whole table. Table and column
// are fixed names of the code.
KeySpan keySpan(QSqlDatabase& db, const QString& table, const QString& column, qint64 key, qint64& first,
                qint64& last);

// The rows of a reader's statement for one key of a table column without
// index: spanSql (placeholders: first rowid, last rowid, the other values,
// key) over the stretch the key's rows lie in when that is known, plainSql
// (placeholders: the other values, key) otherwise, and no statement at all
// when no row has the key. Both texts give the same rows in the same order.
class KeyedRows
{
public:
    KeyedRows(QSqlDatabase& db, const QString& table, const QString& column, qint64 key, const QString& spanSql,
              const QString& plainSql, const QVariantList& otherValues = {});
    bool next() { return mRows && mRows->query().next(); }
    // The current row; only after next() answered true.
    QSqlQuery& row() { return mRows->query(); }
    ColumnRow columns() { return mRows->row(); }

private:
    std::optional<ReusedQuery> mRows;
};

// The column names of an SQLite table in column order (none for a missing
// table), kept while the schema is unchanged; false when the catalogue
// query failed.
bool sqliteTableColumns(QSqlDatabase& db, const QString& table, QStringList& columns);

} // namespace NetStorage
