#pragma once

// Private helpers of the detector, zone, layer and pedestrian storage sources;
// not part of the library's interface.

#include "VELK_DB/storage/DBTools_net_p.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QPolygonF>
#include <QtSql/QSqlQuery>

class QSqlDatabase;

namespace ZonespedStore {

// True when the database holds several networks and the call belongs to the
// multi-network storage.
bool forwards(QSqlDatabase& db);

// The own-transaction frame and the checked execution every storage source uses.
using NetStorage::beginOwnTransaction;
using NetStorage::endOwnTransaction;
using NetStorage::execChecked;

// One column and its bound value; names come from the fixed statements of the
// storage sources only.
using ColumnValues = QList<QPair<QString, QVariant>>;

// Prepares and executes the insert of one row, each column bound to the
// placeholder ":" + its name (a boolean as 1 or 0); nothing is recorded.
bool runInsert(QSqlQuery& query, const QString& table, const ColumnValues& values);
// runInsert with the network id first when the rows are those of a network
// of a multi-network database; the check is recorded in DBTools::mlCallDbResult.
bool insertChecked(QSqlDatabase& db, const QString& table, ColumnValues values, const NetStorage::NetRows& rows);
// "select * from table where [NetId = ? and] idColumn = ?" moved to its first
// row; false when the statement failed or found nothing (nothing recorded).
bool selectOne(QSqlQuery& query, const QString& table, const QString& idColumn, long id,
               const NetStorage::NetRows& rows);
// Inserts one row, each column bound to the placeholder ":" + its name, inside
// the writer's own transaction when it owns one; the recorded statement check.
bool insertRow(QSqlDatabase& db, const QString& table, const ColumnValues& values,
               bool ownTransaction);
// Prepares sql, binds id to ":id" and moves to the first row; false when the
// statement failed or found no row (nothing is recorded).
bool selectById(QSqlQuery& query, const QString& sql, long id);

// Appends the first column of every row (narrowed to 32 bits) to ids.
// With checked the result is the recorded statement check, else true.
bool appendIds(QSqlDatabase& db, const QString& sql, QList<long>& ids, bool checked);
// As appendIds with checked, but true with nothing appended when the table is missing.
bool appendIdsIfTable(QSqlDatabase& db, const QString& table, const QString& sql,
                      QList<long>& ids);

// A stored integer flag: any non-zero value is true.
bool flag(const QVariant& value);
// The low 32 bits of a stored integer.
int int32(const QVariant& value);

// A value in a fresh byte array, in the data-stream form with its defaults.
template <typename T>
QByteArray streamed(const T& value)
{
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    out << value;
    return blob;
}

// Geometry blobs in the data-stream form (big-endian, 64-bit reals).
QByteArray pointBlob(const QPointF& point);
QByteArray rectBlob(const QRectF& rect);
QByteArray polygonBlob(const QPolygonF& polygon);
// A NULL, empty or short blob reads as zeros for the missing reals; a polygon
// blob that ends early reads as an empty polygon.
QPointF blobPoint(const QByteArray& blob);
QRectF blobRect(const QByteArray& blob);
QPolygonF blobPolygon(const QByteArray& blob);

// Reads the current row of a query by column name.
struct RowReader
{
    const QSqlQuery& query;
    QVariant operator()(const char* column) const { return query.value(QString::fromLatin1(column)); }
    int i(const char* column) const { return int32((*this)(column)); }
    double d(const char* column) const { return (*this)(column).toDouble(); }
    float f(const char* column) const { return static_cast<float>(d(column)); }
    QString s(const char* column) const { return (*this)(column).toString(); }
    bool b(const char* column) const { return flag((*this)(column)); }
    QByteArray blob(const char* column) const { return (*this)(column).toByteArray(); }
};

} // namespace ZonespedStore
