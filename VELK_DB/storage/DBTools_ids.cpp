// Id generator: ids by table name from IDGenerater (in blocks of 100 held in
// memory, or one at a time), from PostgreSQL sequences, or counted in memory
// while importing.
//
// Loader threads draw ids too. Every generator operation runs under one lock,
// and a connection that belongs to another thread is replaced by a clone of
// the calling thread's own (Qt allows a connection only in its own thread).
#include "VELK_DB/storage/DBTools.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/storage_v6/DBTools_V6.h"
#include "VELK_DB/storage/DBTools_net_p.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtCore/QThreadStorage>
#include <QtCore/QVariant>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

using NetStorage::execChecked;
using NetStorage::isMultiNetwork;
using NetStorage::kFirstMultiNetworkVersion;

constexpr long kBlockSize = 100;
const QString kSqliteDriver = QStringLiteral("QSQLITE");
const QString kPostgresDriver = QStringLiteral("QPSQL");

using NetStorage::idLock;

bool isIdentifier(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

// The network file's id sequences, and the tables the loaded plug-in declares
// (the schema upgrade gives each an IDGenerater row). Nothing else reaches SQL.
bool isGeneratorName(const QString& tableName)
{
    if (DBTools_V6::isIdTable(tableName))
        return true;
    if (!gpVelkPlugin || !isIdentifier(tableName))
        return false;
    CustomerNet* customer = gpVelkPlugin->customerNet();
    return customer && customer->customerTableDDL().contains(tableName);
}

// Bumped whenever the network connection is opened again: every thread's
// clone of an earlier opening is dropped at that thread's next draw.
std::atomic<unsigned> gConnectionGeneration{0};

// The database a connection reaches; a clone is only good for the same one.
QString databaseIdentity(const QSqlDatabase& db)
{
    return db.driverName() + QLatin1Char('|') + db.hostName() + QLatin1Char('|') + QString::number(db.port())
           + QLatin1Char('|') + db.databaseName() + QLatin1Char('|') + db.userName();
}

// Clones made by one thread, keyed by the connection they clone; removed when
// they go stale or when the thread ends.
class ThreadClones
{
public:
    struct Clone
    {
        QString name;       // connection name of the clone
        QString identity;   // database it reaches
        unsigned generation = 0;
    };

    ~ThreadClones()
    {
        for (const Clone& clone : qAsConst(clones))
            drop(clone.name);
    }

    static void drop(const QString& name)
    {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }

    QHash<QString, Clone> clones;   // source connection name -> clone
};

// db itself when it belongs to the calling thread, else the thread's clone of
// the very database db reaches, made after its latest opening.
QSqlDatabase connectionOfThisThread(QSqlDatabase& db)
{
    const QSqlDriver* driver = db.driver();
    if (!db.isValid() || !driver || driver->thread() == QThread::currentThread())
        return db;
    static QThreadStorage<ThreadClones*> storage;
    if (!storage.hasLocalData())
        storage.setLocalData(new ThreadClones);
    ThreadClones* own = storage.localData();
    const QString source = db.connectionName();
    const QString identity = databaseIdentity(db);
    const unsigned generation = gConnectionGeneration.load();
    auto found = own->clones.find(source);
    if (found != own->clones.end()
        && (found->identity != identity || found->generation != generation || !db.isOpen())) {
        ThreadClones::drop(found->name);
        own->clones.erase(found);
        found = own->clones.end();
    }
    // A closed network connection has nothing to clone: statements on it fail.
    if (!db.isOpen())
        return db;
    if (found == own->clones.end()) {
        ThreadClones::Clone clone;
        clone.name = QStringLiteral("ids_%1_%2").arg(quintptr(QThread::currentThreadId())).arg(source);
        clone.identity = identity;
        clone.generation = generation;
        QSqlDatabase::cloneDatabase(source, clone.name).open();
        found = own->clones.insert(source, clone);
    }
    return QSqlDatabase::database(found->name, false);
}

// Reads the stored ID of the table's IDGenerater row; false when the
// statement failed (recorded), found tells whether a row exists.
bool readStoredId(QSqlDatabase& db, const QString& tableName, bool& found, long& stored)
{
    QSqlQuery query(db);
    if (!NetStorage::prepareChecked(query, QStringLiteral("select ID from IDGenerater where TableName = :TableName")))
        return false;
    query.bindValue(QStringLiteral(":TableName"), tableName);
    if (!execChecked(query))
        return false;
    found = query.next();
    stored = found ? long(query.value(0).toLongLong()) : 0;
    return true;
}

bool writeStoredId(QSqlDatabase& db, const QString& tableName, long value, bool insert)
{
    QSqlQuery query(db);
    if (!NetStorage::prepareChecked(
            query, insert ? QStringLiteral("insert into IDGenerater(TableName, ID) values(:TableName, :ID)")
                          : QStringLiteral("update IDGenerater set ID = :ID where TableName = :TableName")))
        return false;
    query.bindValue(QStringLiteral(":TableName"), tableName);
    query.bindValue(QStringLiteral(":ID"), qlonglong(value));
    return execChecked(query);
}

// Fills free with a fresh block of 100 ids above everything stored or reserved.
void reserveBlock(QSqlDatabase& db, long net, const QString& tableName, QList<long>& free)
{
    bool found = false;
    long stored = 0;
    if (!readStoredId(db, tableName, found, stored))
        return;
    long base = 0;
    if (found) {
        const long highest = std::max(DBTools::getMaxID(db, net, tableName),
                                      DBTools::mhNetMaxId.value(net).value(tableName, 0));
        base = std::max(stored, highest);
    }
    if (!writeStoredId(db, tableName, base + kBlockSize, !found))
        return;
    for (long i = 1; i <= kBlockSize; ++i)
        free.append(base + i);
    DBTools::mhNetMaxId[net][tableName] = base + kBlockSize;
}

bool drawCached(QSqlDatabase& db, long net, const QString& tableName, long& id)
{
    QList<long>& free = DBTools::mhId[net][tableName];
    if (free.isEmpty())
        reserveBlock(db, net, tableName, free);
    if (free.isEmpty()) {
        id = 0;
        return false;
    }
    id = free.takeFirst();
    return true;
}

bool drawUncached(QSqlDatabase& db, long net, const QString& tableName, long& id)
{
    bool found = false;
    long stored = 0;
    if (!readStoredId(db, tableName, found, stored))
        return false;
    const long next = found ? std::max(stored, DBTools::getMaxID(db, net, tableName)) + 1 : 1;
    // A failed write is a failure: the id would be handed out again.
    if (!writeStoredId(db, tableName, next, !found))
        return false;
    id = next;
    return true;
}

} // namespace

// Reserved blocks belong to the file they were reserved in: a draw on another
// file drops them, so no id of one file is ever handed out for another.
void NetStorage::forgetIdBlocksOfOtherFile(const QSqlDatabase& db)
{
    static QString owner;
    const QString current = db.driverName() + QLatin1Char('|') + db.hostName()
                            + QLatin1Char('|') + db.databaseName();
    if (current == owner)
        return;
    owner = current;
    DBTools::mhId.clear();
    DBTools::mhNetMaxId.clear();
}

std::recursive_mutex& NetStorage::idLock()
{
    static std::recursive_mutex lock;
    return lock;
}

void NetStorage::forgetThreadConnections()
{
    ++gConnectionGeneration;
}

void DBTools::setCachedId(bool cached)
{
    std::lock_guard<std::recursive_mutex> guard(idLock());
    mbCachedId = cached;
}

bool DBTools::getIDByTableName(QSqlDatabase& db, QString tableName, long& id)
{
    // A name from outside that is no id sequence of the file reaches no SQL.
    if (!isGeneratorName(tableName)) {
        id = -1;
        return false;
    }
    std::lock_guard<std::recursive_mutex> guard(idLock());
    const long net = gNet.netId;
    if (mbImporting) {
        long& counter = mhNetMaxId[net][tableName];
        id = ++counter;
        return true;
    }
    if (dbVer() >= kFirstMultiNetworkVersion) {
        QSqlDatabase connection = connectionOfThisThread(db);
        return DBTools_V6::getIDByTableName(connection, net, tableName, id);
    }
    if (tableName == QLatin1String("LaneConnector")) {
        id = LaneConnector::nextId();
        return true;
    }
    QSqlDatabase connection = connectionOfThisThread(db);
    if (mDbDriver == kPostgresDriver)
        return DBTools_V6::nextSequenceId(connection, tableName, id);
    if (mDbDriver != kSqliteDriver)
        return true; // kept as designed: other drivers leave the id as it is
    NetStorage::forgetIdBlocksOfOtherFile(connection);
    return mbCachedId ? drawCached(connection, net, tableName, id)
                      : drawUncached(connection, net, tableName, id);
}

bool DBTools::setIDByTableName(QSqlDatabase& db, QString tableName, long id)
{
    // Ids below 1 are no ids: giving one back would hand it out next.
    if (!isGeneratorName(tableName) || id < 1)
        return false;
    std::lock_guard<std::recursive_mutex> guard(idLock());
    const long net = gNet.netId;
    if (mbImporting) {
        mhNetMaxId[net][tableName] = id;
        return true;
    }
    QSqlDatabase connection = connectionOfThisThread(db);
    if (dbVer() >= kFirstMultiNetworkVersion)
        return DBTools_V6::setIDByTableName(connection, net, tableName, id);
    if (mDbDriver != kSqliteDriver)
        return true;
    NetStorage::forgetIdBlocksOfOtherFile(connection);
    if (mbCachedId) {
        mhId[net][tableName].prepend(id);
        return true;
    }
    bool found = false;
    long stored = 0;
    if (!readStoredId(connection, tableName, found, stored))
        return false;
    if (!found)
        return true;
    const long floor = std::max({stored, getMaxID(connection, net, tableName), id});
    return writeStoredId(connection, tableName, floor, false);
}

bool DBTools::getID(QSqlDatabase& db, long& id)
{
    if (mDbDriver == kSqliteDriver)
        return getIDByTableName(db, QStringLiteral("General"), id);
    if (mDbDriver != kPostgresDriver)
        return false;
    std::lock_guard<std::recursive_mutex> guard(idLock());
    QSqlDatabase connection = connectionOfThisThread(db);
    return DBTools_V6::nextSequenceId(connection, QStringLiteral("table"), id);
}

QString DBTools::getIDName(QString tableName)
{
    std::lock_guard<std::recursive_mutex> guard(idLock());
    const QString primaryKey = mhTablePK[tableName];   // leaves an empty entry, as designed
    if (!primaryKey.isEmpty())
        return primaryKey;
    return DBTools_V6::idColumnName(tableName);
}

long DBTools::getMaxID(QSqlDatabase& db, long netId, QString tableName)
{
    return NetStorage::maxStoredId(db, tableName,
                                   isMultiNetwork(db) ? NetStorage::NetRows::of(netId) : NetStorage::NetRows{});
}

long NetStorage::maxStoredId(QSqlDatabase& db, const QString& tableName, const NetRows& rows)
{
    // Both names reach the statement text: the table must be one of the
    // file's id tables and the column a plain identifier.
    if (!DBTools_V6::isIdTable(tableName))
        return 0;
    const QString column = DBTools::getIDName(tableName);
    if (!isIdentifier(column))
        return 0;
    QSqlQuery query(db);
    if (!execBound(query,
                   QStringLiteral("select max(%1) from %2%3")
                       .arg(column, tableName, rows.multi ? QStringLiteral(" where NetId = ?") : QString()),
                   rows.values({}))
        || !query.next())
        return 0;
    return long(query.value(0).toLongLong());
}

bool DBTools::getMaxIdByAllTables(QSqlDatabase& db, long& id, QString schema)
{
    id = 0;
    if (db.driverName() != kPostgresDriver)
        return true;
    const QString schemaName = schema.isEmpty() ? QStringLiteral("public") : schema;
    if (!isIdentifier(schemaName))
        return false;
    // Tables with their own sequence are aligned separately by initSequence.
    static const QStringList ownSequence = {QStringLiteral("net"), QStringLiteral("link"),
                                            QStringLiteral("lane"), QStringLiteral("connector"),
                                            QStringLiteral("vertex")};
    QSqlQuery keys(db);
    keys.prepare(QStringLiteral(
        "select kcu.table_name, kcu.column_name from information_schema.table_constraints tc"
        " join information_schema.key_column_usage kcu on tc.constraint_name = kcu.constraint_name"
        " and tc.table_schema = kcu.table_schema"
        " where tc.constraint_type = 'PRIMARY KEY' and tc.table_schema = :schema"));
    keys.bindValue(QStringLiteral(":schema"), schemaName);
    if (!execChecked(keys))
        return false;
    QList<QPair<QString, QString>> idColumns;
    while (keys.next()) {
        const QString table = keys.value(0).toString();
        const QString column = keys.value(1).toString();
        if (column.compare(QLatin1String("netid"), Qt::CaseInsensitive) != 0
            && !ownSequence.contains(table.toLower()))
            idColumns.append({table, column});
    }
    // Catalogue names reach the statement only as escaped plain identifiers.
    const QSqlDriver* driver = db.driver();
    bool ok = true;
    for (const auto& entry : qAsConst(idColumns)) {
        if (!isIdentifier(entry.first) || !isIdentifier(entry.second))
            continue;
        QSqlQuery query(db);
        query.prepare(QStringLiteral("select max(%1) from %2.%3")
                          .arg(driver->escapeIdentifier(entry.second, QSqlDriver::FieldName),
                               driver->escapeIdentifier(schemaName, QSqlDriver::TableName),
                               driver->escapeIdentifier(entry.first, QSqlDriver::TableName)));
        if (!execChecked(query)) {
            ok = false;
            continue;
        }
        if (query.next())
            id = std::max(id, long(query.value(0).toLongLong()));
    }
    return ok;
}

bool DBTools::initSequence(QSqlDatabase& db, QString schema)
{
    if (db.driverName() != kPostgresDriver)
        return true;
    std::lock_guard<std::recursive_mutex> guard(idLock());
    const QList<QPair<QString, QString>> ownSequences = {
        {QStringLiteral("select max(netid) from net"), QStringLiteral("seq_net_id")},
        {QStringLiteral("select max(linkid) from Link"), QStringLiteral("seq_link_id")},
        {QStringLiteral("select max(laneid) from lane"), QStringLiteral("seq_lane_id")},
        {QStringLiteral("select max(connid) from connector"), QStringLiteral("seq_connector_id")},
        {QStringLiteral("select max(vertexid) from vertex"), QStringLiteral("seq_vertex_id")},
    };
    bool ok = true;
    long vertexMax = 0;
    for (const auto& pair : ownSequences) {
        QSqlQuery max(db);
        max.prepare(pair.first);
        if (!execChecked(max)) {
            ok = false;
            continue;
        }
        if (!max.next())
            continue;
        const long highest = long(max.value(0).toLongLong());
        if (pair.second == QLatin1String("seq_vertex_id"))
            vertexMax = highest;
        // setval(..., false): the next nextval returns the given value.
        QSqlQuery restart(db);
        restart.prepare(QStringLiteral("select setval(:sequence, :value, false)"));
        restart.bindValue(QStringLiteral(":sequence"), pair.second);
        restart.bindValue(QStringLiteral(":value"), qlonglong(highest) + 1);
        if (!execChecked(restart))
            ok = false;
    }
    long tablesMax = 0;
    if (ok)
        ok = getMaxIdByAllTables(db, tablesMax, schema);
    long next = 0;
    DBTools_V6::nextSequenceId(db, QStringLiteral("table"), next);
    if (!ok)
        return false;
    QSqlQuery restart(db);
    restart.prepare(QStringLiteral("select setval('seq_table_id', :value, false)"));
    restart.bindValue(QStringLiteral(":value"), qlonglong(std::max({tablesMax, vertexMax, next})) + 1);
    return execChecked(restart);
}

void DBTools::setImporting(bool importing)
{
    std::lock_guard<std::recursive_mutex> guard(idLock());
    if (importing == mbImporting)
        return;
    QSqlDatabase connection = connectionOfThisThread(gDB);
    const long net = gNet.netId;
    const bool multiNetwork = isMultiNetwork(connection);
    if (importing) {
        QSqlQuery rows(connection);
        rows.prepare(multiNetwork ? QStringLiteral("select TableName from IDGenerater where NetId = :NetId")
                                  : QStringLiteral("select TableName from IDGenerater"));
        if (multiNetwork)
            rows.bindValue(QStringLiteral(":NetId"), qlonglong(net));
        QStringList names;
        if (rows.exec()) {
            while (rows.next())
                names.append(rows.value(0).toString());
        }
        for (const QString& name : qAsConst(names)) {
            long id = 0;
            if (getIDByTableName(connection, name, id))
                mhNetMaxId[net][name] = id;
        }
        mbImporting = true;
        return;
    }
    mlCallDbResult.clear();
    connection.transaction();
    const QHash<QString, long> counters = mhNetMaxId.value(net);
    for (auto it = counters.cbegin(); it != counters.cend(); ++it) {
        QSqlQuery update(connection);
        update.prepare(multiNetwork
                           ? QStringLiteral("update IDGenerater set ID = :ID where NetId = :NetId and TableName = :TableName")
                           : QStringLiteral("update IDGenerater set ID = :ID where TableName = :TableName"));
        update.bindValue(QStringLiteral(":ID"), qlonglong(it.value()));
        if (multiNetwork)
            update.bindValue(QStringLiteral(":NetId"), qlonglong(net));
        update.bindValue(QStringLiteral(":TableName"), it.key());
        execChecked(update);
    }
    connection.commit();
    if (connection.lastError().isValid())
        mlCallDbResult.append(CallDbResult(QString(), 0, connection.lastError().text()));
    mhId.clear();
    mbImporting = false;
}

bool DBTools::updateIds(QSqlDatabase& db, bool ownTransaction)
{
    if (mDbDriver != kSqliteDriver)
        return true;
    std::lock_guard<std::recursive_mutex> guard(idLock());
    QSqlDatabase connection = connectionOfThisThread(db);
    NetStorage::forgetIdBlocksOfOtherFile(connection);
    if (ownTransaction)
        connection.transaction();
    bool ok = true;
    const QHash<QString, QList<long>> free = mhId.value(gNet.netId);
    for (auto it = free.cbegin(); it != free.cend(); ++it) {
        if (!it.value().isEmpty() && !writeStoredId(connection, it.key(), it.value().first() - 1, false))
            ok = false;
    }
    if (ownTransaction) {
        connection.commit();
        if (connection.lastError().isValid()) {
            mlCallDbResult.append(CallDbResult(QString(), 0, connection.lastError().text()));
            ok = false;
        }
    }
    return ok;
}
