#pragma once

// The car-following parameter tables and the lane-change rows, shared by the
// single-network and the multi-network storage; not exported.

#include "VELK_DB/records/config/DriveFollowedModelParam.h"
#include "VELK_DB/records/config/DriveFollowedModelParamOVM.h"
#include "VELK_DB/records/config/DriveFollowedModelParamWiedemann74.h"
#include "VELK_DB/records/config/DriveFollowedModelParamWiedemann99.h"
#include "VELK_DB/storage/DBTools_net_p.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>

class DriveLaneChangedModelParam;

namespace ParamStore {

// One value column of a parameter table and its field in the record.
template <typename Record>
struct Column
{
    const char* name;
    double Record::*field;
};

// A parameter table of one row per modelParamID: its name, value columns in
// order, key constraint and default row (for the tables a reader creates).
template <typename Record>
struct ParamTable
{
    const char* name;
    QList<Column<Record>> columns;
    const char* keyName;
    const char* defaultRow;
};

const ParamTable<DriveFollowedModelParam>& followedTable();
const ParamTable<DriveFollowedModelParamOVM>& ovmTable();
const ParamTable<DriveFollowedModelParamWiedemann74>& wiedemann74Table();
const ParamTable<DriveFollowedModelParamWiedemann99>& wiedemann99Table();

using NetStorage::NetRows;

// Fills record from row modelParamID of the table; false without a row.
// executed tells whether the statement ran.
template <typename Record>
bool readRow(QSqlDatabase& db, const ParamTable<Record>& table, int modelParamId, Record& record, const NetRows& rows,
             QSqlQuery& query)
{
    // The table name is one of the fixed names of the tables above.
    if (!NetStorage::execBound(query,
                               QStringLiteral("select * from %1 where %2modelParamID = ?")
                                   .arg(QLatin1String(table.name), rows.condition()),
                               rows.values({modelParamId}))
        || !query.next())
        return false;
    record.modelParamID = long(query.value(QStringLiteral("modelParamID")).toLongLong());
    for (const auto& column : table.columns)
        record.*(column.field) = query.value(QLatin1String(column.name)).toDouble();
    return true;
}

// Updates the row of the record's own modelParamID (a missing row changes
// nothing); the statement check.
template <typename Record>
bool updateRow(QSqlDatabase& db, const ParamTable<Record>& table, const Record& record, const NetRows& rows)
{
    QStringList assignments;
    QVariantList values;
    for (const auto& column : table.columns) {
        assignments.append(QStringLiteral("%1 = ?").arg(QLatin1String(column.name)));
        values.append(record.*(column.field));
    }
    QSqlQuery query(db);
    NetStorage::execBound(query,
                          QStringLiteral("update %1 set %2 where %3modelParamID = ?")
                              .arg(QLatin1String(table.name), assignments.join(QStringLiteral(", ")), rows.condition()),
                          values + rows.values({qlonglong(record.modelParamID)}));
    return NetStorage::checkQuery(query);
}

// The lane-change parameters: every row replaced by the record's 36 pairs in
// name order (any failed row fails), and the stored pairs read into the
// record (unknown names are skipped). One set per database.
bool writeLaneChangeRows(QSqlDatabase& db, const DriveLaneChangedModelParam& param, bool (*check)(QSqlQuery&));
void readLaneChangeRows(QSqlDatabase& db, DriveLaneChangedModelParam& param);

} // namespace ParamStore
