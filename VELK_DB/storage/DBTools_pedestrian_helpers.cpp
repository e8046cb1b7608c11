#include "VELK_DB/storage/DBTools_zonesped_p.h"

#include "VELK_DB/storage/DBTools.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>

namespace ZonespedStore {

bool forwards(QSqlDatabase& db)
{
    return NetStorage::isMultiNetwork(db);
}

bool insertRow(QSqlDatabase& db, const QString& table, const ColumnValues& values,
               bool ownTransaction)
{
    QStringList columns;
    QStringList placeholders;
    for (const auto& value : values) {
        columns.append(value.first);
        placeholders.append(QLatin1Char(':') + value.first);
    }
    beginOwnTransaction(db, ownTransaction);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("insert into %1(%2) values(%3)")
                      .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
    // Flags are integer columns: a server refuses a boolean there.
    for (const auto& value : values) {
        query.bindValue(QLatin1Char(':') + value.first,
                        value.second.type() == QVariant::Bool ? QVariant(int(value.second.toBool())) : value.second);
    }
    return endOwnTransaction(db, ownTransaction, execChecked(query));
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
    // hasTable reads SQLite's catalogue only; a server answers from its own,
    // so that these kinds load from a server database too.
    if (db.driverName() == QLatin1String("QSQLITE")) {
        if (!DBTools::hasTable(db, table))
            return true;
    } else {
        QSqlQuery exists(db);
        exists.prepare(QStringLiteral("select count(*) from information_schema.tables "
                                      "where table_schema = current_schema() and table_name = :table"));
        exists.bindValue(QStringLiteral(":table"), table.toLower());
        if (!exists.exec() || !exists.next() || exists.value(0).toLongLong() == 0)
            return true;
    }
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
