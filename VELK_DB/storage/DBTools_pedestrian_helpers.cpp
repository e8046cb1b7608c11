#include "VELK_DB/storage/DBTools_zonesped_p.h"

#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/storage/DBTools_pedestrian_p.h"
#include "VELK_DB/storage_v6/DBTools_V6.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>

namespace ZonespedStore {

bool forwards(QSqlDatabase& db)
{
    return NetStorage::isMultiNetwork(db);
}

bool runInsert(QSqlQuery& query, const QString& table, const ColumnValues& values)
{
    QStringList columns;
    QStringList placeholders;
    for (const auto& value : values) {
        columns.append(value.first);
        placeholders.append(QLatin1Char(':') + value.first);
    }
    // Table and column names come from the fixed statements of the callers.
    query.prepare(QStringLiteral("insert into %1(%2) values(%3)")
                      .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
    // Flags are integer columns: a server refuses a boolean there.
    for (const auto& value : values) {
        query.bindValue(QLatin1Char(':') + value.first,
                        value.second.type() == QVariant::Bool ? QVariant(int(value.second.toBool())) : value.second);
    }
    return query.exec();
}

bool insertChecked(QSqlDatabase& db, const QString& table, ColumnValues values, const NetStorage::NetRows& rows)
{
    if (rows.multi)
        values.prepend({QStringLiteral("NetId"), qint64(rows.netId)});
    QSqlQuery query(db);
    runInsert(query, table, values);
    return DBTools::validateQuery(query);
}

bool selectOne(QSqlQuery& query, const QString& table, const QString& idColumn, long id,
               const NetStorage::NetRows& rows)
{
    // Table and column names come from the fixed statements of the callers.
    return NetStorage::execBound(query,
                                 QStringLiteral("select * from %1 where %2%3 = ?").arg(table, rows.condition(), idColumn),
                                 rows.values({qint64(id)}))
           && query.next();
}

bool insertRow(QSqlDatabase& db, const QString& table, const ColumnValues& values,
               bool ownTransaction)
{
    beginOwnTransaction(db, ownTransaction);
    QSqlQuery query(db);
    runInsert(query, table, values);
    return endOwnTransaction(db, ownTransaction, DBTools::validateQuery(query));
}

bool selectById(QSqlQuery& query, const QString& sql, long id)
{
    query.prepare(sql);
    query.bindValue(QStringLiteral(":id"), qint32(id));
    return query.exec() && query.next();
}

bool appendIds(QSqlDatabase& db, const QString& sql, QList<long>& ids, bool checked)
{
    QSqlQuery query(db);
    query.exec(sql);
    const bool ok = checked ? DBTools::validateQuery(query) : true;
    while (query.next())
        ids.append(int32(query.value(0)));
    return ok;
}

bool appendIdsIfTable(QSqlDatabase& db, const QString& table, const QString& sql,
                      QList<long>& ids)
{
    if (!NetStorage::tableExists(db, table))
        return true;
    return appendIds(db, sql, ids, true);
}

bool flag(const QVariant& value)
{
    return value.toLongLong() != 0;
}

int int32(const QVariant& value)
{
    return static_cast<qint32>(value.toLongLong());
}

QByteArray pointBlob(const QPointF& point)
{
    return streamed(point);
}

QByteArray rectBlob(const QRectF& rect)
{
    return streamed(rect);
}

QByteArray polygonBlob(const QPolygonF& polygon)
{
    return streamed(polygon);
}

// Reals missing at the end of a short blob are read by QDataStream as 0.
QPointF blobPoint(const QByteArray& blob)
{
    QDataStream in(blob);
    QPointF point;
    in >> point;
    return point;
}

QRectF blobRect(const QByteArray& blob)
{
    QDataStream in(blob);
    QRectF rect;
    in >> rect;
    return rect;
}

QPolygonF blobPolygon(const QByteArray& blob)
{
    // Point by point rather than through QVector's reader, which reserves the
    // stored count up front: a damaged count must not allocate gigabytes.
    QDataStream in(blob);
    quint32 count = 0;
    in >> count;
    QPolygonF polygon;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QPointF point;
        in >> point;
        if (in.status() == QDataStream::Ok)
            polygon.append(point);
    }
    return in.status() == QDataStream::Ok ? polygon : QPolygonF();
}

} // namespace ZonespedStore

namespace PedestrianStorage {

bool checked(QSqlQuery& query, const NetRows& rows)
{
    return rows.multi ? DBTools_V6::validateQuery(query) : DBTools::validateQuery(query);
}

bool insertValues(QSqlDatabase& db, const char* table, const ColumnValues& values, const NetRows& rows)
{
    ColumnValues all = values;
    if (rows.multi)
        all.prepend({QStringLiteral("netId"), qint64(rows.netId)});
    QSqlQuery query(db);
    ZonespedStore::runInsert(query, QLatin1String(table), all);
    return checked(query, rows);
}

bool listKeys(QSqlDatabase& db, const char* table, const char* idColumn, QList<long>& ids, const NetRows& rows)
{
    const QString name = QLatin1String(table);
    if (!NetStorage::tableExists(db, name))
        return true;
    // Table and column names come from the fixed kinds only.
    const QString where = rows.multi ? QStringLiteral(" where netId = ?") : QString();
    QSqlQuery query(db);
    NetStorage::execBound(query, QStringLiteral("select %2 from %1%3 order by %2").arg(name, QLatin1String(idColumn), where),
                          rows.values({}));
    const bool ok = checked(query, rows);
    while (query.next())
        ids.append(ZonespedStore::int32(query.value(0)));
    return ok;
}

bool firstSettingsRow(QSqlQuery& query, const char* table, const NetRows& rows)
{
    const QString where = rows.multi ? QStringLiteral(" where netId = ?") : QString();
    return NetStorage::execBound(query, QStringLiteral("select * from %1%2").arg(QLatin1String(table), where),
                                 rows.values({}))
           && query.next();
}

} // namespace PedestrianStorage
