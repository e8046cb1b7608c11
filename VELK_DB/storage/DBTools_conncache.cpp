// The per-connection cache of the storage layer: prepared statements, column
// lists and the stored version of open SQLite connections.
#include "VELK_DB/storage/DBTools_conncache_p.h"

#include "VELK_DB/storage/DBTools.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QSet>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlRecord>
#include <QtSql/QSqlResult>

#include <algorithm>
#include <cmath>

namespace NetStorage {

namespace {

// A stamp that could not be read: never equal to one that was.
constexpr qint64 kNoStamp = -1;

qint64 readStamp(QSqlQuery& query)
{
    qint64 value = kNoStamp;
    if (query.exec() && query.next())
        value = query.value(0).toLongLong();
    // Reset at once: a statement left on its row holds a read lock.
    query.finish();
    return value;
}

// Whether the statement is still prepared; closing a connection finalizes
// every statement of it.
bool stillPrepared(const QSqlQuery& query)
{
    const QSqlResult* result = query.result();
    if (!result)
        return false;
    const QVariant handle = result->handle();
    return handle.isValid() && *static_cast<void* const*>(handle.constData()) != nullptr;
}

} // namespace

struct ConnectionCache
{
    explicit ConnectionCache(QSqlDatabase& db)
        : schemaStamp(db), dataStamp(db), changeStamp(db)
    {
        // The schema version moves with every schema change of any
        // connection; data_version with every commit of another connection;
        // total_changes with every row this connection changed.
        usable = schemaStamp.prepare(QStringLiteral("PRAGMA schema_version"))
                 && dataStamp.prepare(QStringLiteral("PRAGMA data_version"))
                 && changeStamp.prepare(QStringLiteral("select total_changes()"));
    }

    bool alive() const { return stillPrepared(schemaStamp); }

    // Drops the column lists (and the version, which a dropped or created
    // table can change) when the schema moved.
    void checkSchema()
    {
        if (scopeDepth > 0)
            return;
        const qint64 schema = readStamp(schemaStamp);
        if (schema == kNoStamp || schema != schemaVersion) {
            columns.clear();
            places.clear();
            versionKnown = false;
            spans.clear();
        }
        schemaVersion = schema;
    }

    // Drops the version and the key spans when any row or the schema changed.
    void checkData()
    {
        if (scopeDepth > 0)
            return;
        checkSchema();
        const qint64 data = readStamp(dataStamp);
        const qint64 changed = readStamp(changeStamp);
        if (data == kNoStamp || changed == kNoStamp || data != dataVersion || changed != changes) {
            versionKnown = false;
            spans.clear();
        }
        dataVersion = data;
        changes = changed;
    }

    bool usable = false;
    // Open read scopes; inside one the checks were made at its start.
    int scopeDepth = 0;
    QSqlQuery schemaStamp;
    QSqlQuery dataStamp;
    QSqlQuery changeStamp;
    qint64 schemaVersion = kNoStamp;
    qint64 dataVersion = kNoStamp;
    qint64 changes = kNoStamp;
    bool versionKnown = false;
    long version = 0;
    QHash<QString, QStringList> columns;
    // Column places of the results of kept statements, by statement text.
    QHash<QString, std::shared_ptr<ColumnPlaces>> places;
    // "table.column" -> key -> first and last rowid of the rows with that key.
    QHash<QString, QHash<qint64, QPair<qint64, qint64>>> spans;
    // Prepared statements not in use, by text (a text in use twice at once
    // gets a second statement).
    QHash<QString, QList<QSqlQuery>> idle;
};

namespace {

// Caches by driver. The entry goes when the driver is destroyed, before its
// memory can serve another connection. Never freed: drivers destroyed while
// the process ends still find it.
struct CacheRegistry
{
    QMutex mutex;
    QHash<const QSqlDriver*, std::shared_ptr<ConnectionCache>> caches;
    // Drivers whose destruction is watched.
    QSet<const QSqlDriver*> watched;
};

void dropAllCaches();

CacheRegistry& registry()
{
    static auto* const instance = [] {
        // Kept statements go with the application, while their connections
        // are still there to take them back.
        qAddPostRoutine(dropAllCaches);
        return new CacheRegistry;
    }();
    return *instance;
}

void dropAllCaches()
{
    QHash<const QSqlDriver*, std::shared_ptr<ConnectionCache>> caches;
    CacheRegistry& all = registry();
    QMutexLocker locker(&all.mutex);
    caches.swap(all.caches);
    locker.unlock();
}

std::shared_ptr<ConnectionCache> cacheOf(QSqlDatabase& db)
{
    QSqlDriver* driver = db.driver();
    if (!driver || driver->dbmsType() != QSqlDriver::SQLite || !driver->isOpen())
        return nullptr;
    CacheRegistry& caches = registry();
    std::shared_ptr<ConnectionCache> cache;
    std::shared_ptr<ConnectionCache> closed;
    {
        QMutexLocker locker(&caches.mutex);
        auto found = caches.caches.find(driver);
        if (found != caches.caches.end()) {
            if (found.value()->alive())
                return found.value();
            // Closed and opened again since (perhaps on another file).
            closed = found.value();
            caches.caches.erase(found);
        } else if (!caches.watched.contains(driver)) {
            caches.watched.insert(driver);
            QObject::connect(driver, &QObject::destroyed, [driver]() {
                std::shared_ptr<ConnectionCache> gone;
                CacheRegistry& all = registry();
                QMutexLocker lock(&all.mutex);
                gone = all.caches.take(driver);
                all.watched.remove(driver);
                lock.unlock();
            });
        }
    }
    closed.reset();
    cache = std::make_shared<ConnectionCache>(db);
    if (!cache->usable)
        return nullptr;
    QMutexLocker locker(&caches.mutex);
    caches.caches.insert(driver, cache);
    return cache;
}

} // namespace

ReadScope::ReadScope(QSqlDatabase& db)
    : mCache(cacheOf(db))
{
    if (!mCache)
        return;
    mCache->checkData();
    ++mCache->scopeDepth;
}

ReadScope::~ReadScope()
{
    if (mCache)
        --mCache->scopeDepth;
}

ReusedQuery::ReusedQuery(QSqlDatabase& db, const QString& sql)
    : mDb(db), mCache(cacheOf(db)), mSql(sql), mQuery(idleOrNew())
{
}

QSqlQuery ReusedQuery::idleOrNew()
{
    if (mCache) {
        auto found = mCache->idle.find(mSql);
        if (found != mCache->idle.end() && !found->isEmpty()) {
            mPrepared = true;
            mReused = true;
            return found->takeLast();
        }
    }
    return QSqlQuery(mDb);
}

ReusedQuery::~ReusedQuery()
{
    if (!mCache || !mPrepared)
        return;
    mQuery.finish();
    mCache->idle[mSql].append(mQuery);
}

bool ReusedQuery::prepareFresh()
{
    if (mReused)
        mQuery = QSqlQuery(mDb);
    // The readers only step forward: SQLite then keeps no copy of earlier
    // rows. Elsewhere a forward-only result is lost to the connection's next
    // statement (PostgreSQL streams it), so the plain form stays.
    if (mCache)
        mQuery.setForwardOnly(true);
    mPrepared = mQuery.prepare(mSql);
    mReused = false;
    return mPrepared;
}

void ReusedQuery::bind(const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        mQuery.bindValue(i, values.at(i));
}

bool ReusedQuery::exec(const QVariantList& values)
{
    if (!mPrepared && !prepareFresh())
        return false;
    bind(values);
    if (mQuery.exec())
        return true;
    if (!mReused)
        return false;
    // A kept statement that fails is not trusted: the answer is that of a
    // freshly prepared one.
    if (!prepareFresh())
        return false;
    bind(values);
    return mQuery.exec();
}

ColumnRow ReusedQuery::row()
{
    if (!mPlaces) {
        if (mCache && mCache->scopeDepth > 0) {
            // A statement text's columns change only with the schema, which
            // the read scope checked when it began.
            std::shared_ptr<ColumnPlaces>& kept = mCache->places[mSql];
            if (!kept)
                kept = std::make_shared<ColumnPlaces>();
            mPlaces = kept;
        } else {
            mPlaces = std::make_shared<ColumnPlaces>();
        }
    }
    return ColumnRow(mQuery, mPlaces.get());
}

int ColumnPlaces::place(const QSqlQuery& query, const QString& column)
{
    const auto found = mPlaces.constFind(column);
    if (found != mPlaces.constEnd())
        return found.value();
    const int index = query.record().indexOf(column);
    mPlaces.insert(column, index);
    return index;
}

QVariant ColumnRow::value(const QString& column) const
{
    const int index = mPlaces ? mPlaces->place(mQuery, column) : -1;
    // An unknown name is left to the query, which warns about it as before.
    return index >= 0 ? mQuery.value(index) : mQuery.value(column);
}

long storedVersion(QSqlDatabase& db)
{
    const std::shared_ptr<ConnectionCache> cache = cacheOf(db);
    if (!cache)
        return DBTools::selectDbVersion(db);
    cache->checkData();
    if (cache->versionKnown)
        return cache->version;
    long version = 0;
    {
        ReusedQuery read(db, QStringLiteral("select * from DbVersion"));
        read.exec({});
        // A failed read is recorded on every call, as an uncached one is,
        // and not kept.
        if (!DBTools::validateQuery(read.query()))
            return 0;
        if (read.query().next())
            version = long(read.query().value(QStringLiteral("versionId")).toLongLong());
    }
    cache->version = version;
    cache->versionKnown = true;
    return version;
}

namespace {

// The integer a stored key equals under SQL's comparison with a bound
// integer: integers, and reals without fraction; false for anything else.
bool integerKey(const QVariant& value, qint64& key)
{
    bool isNumber = false;
    if (value.type() == QVariant::LongLong || value.type() == QVariant::Int) {
        key = value.toLongLong(&isNumber);
        return isNumber;
    }
    const double number = value.toDouble(&isNumber);
    if (!isNumber || number != std::floor(number) || std::fabs(number) > 9.0e15)
        return false;
    key = qint64(number);
    return true;
}

} // namespace

KeySpan keySpan(QSqlDatabase& db, const QString& table, const QString& column, qint64 key, qint64& first,
                qint64& last)
{
    const std::shared_ptr<ConnectionCache> cache = cacheOf(db);
    if (!cache)
        return KeySpan::Unknown;
    cache->checkData();
    const QString name = table + QLatin1Char('.') + column;
    auto found = cache->spans.constFind(name);
    if (found == cache->spans.constEnd()) {
        QHash<qint64, QPair<qint64, qint64>> spans;
        {
            // Only integer and real values can equal a bound integer key.
            ReusedQuery read(db, QStringLiteral("select rowid, %2 from %1 where typeof(%2) in ('integer', 'real')")
                                     .arg(table, column));
            if (!read.exec({}))
                return KeySpan::Unknown;
            QSqlQuery& rows = read.query();
            while (rows.next()) {
                qint64 rowKey = 0;
                if (!integerKey(rows.value(1), rowKey))
                    continue;
                const qint64 rowId = rows.value(0).toLongLong();
                auto span = spans.find(rowKey);
                if (span == spans.end()) {
                    spans.insert(rowKey, qMakePair(rowId, rowId));
                } else {
                    span->first = std::min(span->first, rowId);
                    span->second = std::max(span->second, rowId);
                }
            }
        }
        found = cache->spans.insert(name, spans);
    }
    const auto span = found->constFind(key);
    if (span == found->constEnd())
        return KeySpan::NoRow;
    first = span->first;
    last = span->second;
    return KeySpan::Rows;
}

KeyedRows::KeyedRows(QSqlDatabase& db, const QString& table, const QString& column, qint64 key,
                     const QString& spanSql, const QString& plainSql, const QVariantList& otherValues)
{
    qint64 first = 0;
    qint64 last = 0;
    switch (keySpan(db, table, column, key, first, last)) {
    case KeySpan::NoRow:
        break;
    case KeySpan::Rows:
        mRows.emplace(db, spanSql);
        mRows->exec(QVariantList{first, last} + otherValues + QVariantList{key});
        break;
    case KeySpan::Unknown:
        mRows.emplace(db, plainSql);
        mRows->exec(otherValues + QVariantList{key});
        break;
    }
}

bool sqliteTableColumns(QSqlDatabase& db, const QString& table, QStringList& columns)
{
    const std::shared_ptr<ConnectionCache> cache = cacheOf(db);
    if (cache) {
        cache->checkSchema();
        auto found = cache->columns.constFind(table);
        if (found != cache->columns.constEnd()) {
            columns = found.value();
            return true;
        }
    }
    columns.clear();
    {
        ReusedQuery read(db, QStringLiteral("select name from pragma_table_info(?)"));
        if (!read.exec({table}))
            return false;
        while (read.query().next())
            columns.append(read.query().value(0).toString());
    }
    if (cache)
        cache->columns.insert(table, columns);
    return true;
}

} // namespace NetStorage
