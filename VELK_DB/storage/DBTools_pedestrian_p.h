#pragma once

// The pedestrian record kinds, shared by the single-network and the
// multi-network storage: each kind names its table and key column, the row
// written for a record and how a record is filled from a row. The rows reached
// are those of NetRows; failed statements go to the failure list of the
// storage the rows belong to. Not exported.

#include "VELK_DB/storage/DBTools_zonesped_p.h"

class PedestrianComposition;
class PedestrianCrossWalk;
class PedestrianDecisionPoint;
class PedestrianDecisionPointConfigInfo;
class PedestrianEllipseArea;
class PedestrianFanShapeArea;
class PedestrianGateGroup;
class PedestrianHeatmapParam;
class PedestrianModelParam;
class PedestrianPathData;
class PedestrianPathEndPoint;
class PedestrianPathMiddlePoint;
class PedestrianPathStartPoint;
class PedestrianPathStartPointConfigInfo;
class PedestrianPolygonArea;
class PedestrianQueueRegion;
class PedestrianRectArea;
class PedestrianRegionEvaluationParam;
class PedestrianSideWalk;
class PedestrianTravelDetector;
class PedestrianTriangleArea;
class PedestrianType;

namespace PedestrianStorage {

using NetStorage::NetRows;
using ZonespedStore::ColumnValues;
using ZonespedStore::RowReader;

// A kind stored one row per record under its own key.
template <typename Record>
struct Kind
{
    const char* table;
    const char* idColumn;
    ColumnValues (*values)(const Record& record, const NetRows& rows);
    void (*fill)(const RowReader& row, Record& record, const NetRows& rows);
};

// A settings kind: one row per file or per network, read back as its first row.
template <typename Record>
struct Settings
{
    const char* table;
    ColumnValues (*values)(const Record& record);
    void (*fill)(const RowReader& row, Record& record);
};

// The statement check, recorded in the list of the rows' storage.
bool checked(QSqlQuery& query, const NetRows& rows);
// Inserts one row, the network id first for a network's rows; the check.
bool insertValues(QSqlDatabase& db, const char* table, const ColumnValues& values, const NetRows& rows);
// Appends the keys of the rows in ascending order; the check. A missing
// table answers true and adds nothing.
bool listKeys(QSqlDatabase& db, const char* table, const char* idColumn, QList<long>& ids, const NetRows& rows);
// Moves to the first settings row of the rows; false without one.
bool firstSettingsRow(QSqlQuery& query, const char* table, const NetRows& rows);

template <typename Record>
bool write(QSqlDatabase& db, const Kind<Record>& kind, const Record& record, const NetRows& rows)
{
    return insertValues(db, kind.table, kind.values(record, rows), rows);
}

// A new record from the row of the key, or null when there is none.
template <typename Record>
Record* read(QSqlDatabase& db, const Kind<Record>& kind, long id, const NetRows& rows)
{
    QSqlQuery query(db);
    if (!ZonespedStore::selectOne(query, QLatin1String(kind.table), QLatin1String(kind.idColumn), id, rows))
        return nullptr;
    auto* record = new Record();
    kind.fill(RowReader{query}, *record, rows);
    return record;
}

template <typename Record>
bool list(QSqlDatabase& db, const Kind<Record>& kind, QList<long>& ids, const NetRows& rows)
{
    return listKeys(db, kind.table, kind.idColumn, ids, rows);
}

template <typename Record>
bool write(QSqlDatabase& db, const Settings<Record>& kind, const Record& record, const NetRows& rows)
{
    return insertValues(db, kind.table, kind.values(record), rows);
}

template <typename Record>
Record* read(QSqlDatabase& db, const Settings<Record>& kind, const NetRows& rows)
{
    QSqlQuery query(db);
    if (!firstSettingsRow(query, kind.table, rows))
        return nullptr;
    auto* record = new Record();
    kind.fill(RowReader{query}, *record);
    return record;
}

// Areas, walks, stair regions and gate groups.
extern const Kind<PedestrianRectArea> kRectAreas;
extern const Kind<PedestrianEllipseArea> kEllipseAreas;
extern const Kind<PedestrianTriangleArea> kTriangleAreas;
extern const Kind<PedestrianFanShapeArea> kFanShapeAreas;
extern const Kind<PedestrianPolygonArea> kPolygonAreas;
extern const Kind<PedestrianSideWalk> kSideWalks;
extern const Kind<PedestrianCrossWalk> kCrossWalks;
extern const Kind<PedestrianQueueRegion> kQueueRegions;
extern const Kind<PedestrianGateGroup> kGateGroups;

// Demand, path points, paths, their configurations and travel detectors.
extern const Kind<PedestrianType> kTypes;
extern const Kind<PedestrianComposition> kCompositions;
extern const Kind<PedestrianPathStartPoint> kStartPoints;
extern const Kind<PedestrianDecisionPoint> kDecisionPoints;
extern const Kind<PedestrianPathMiddlePoint> kMiddlePoints;
extern const Kind<PedestrianPathEndPoint> kEndPoints;
extern const Kind<PedestrianPathData> kPaths;
extern const Kind<PedestrianPathStartPointConfigInfo> kStartConfigs;
extern const Kind<PedestrianDecisionPointConfigInfo> kDecisionConfigs;
extern const Kind<PedestrianTravelDetector> kTravelDetectors;

// Model parameters, region evaluation and heat map.
extern const Settings<PedestrianModelParam> kModelParams;
extern const Settings<PedestrianRegionEvaluationParam> kRegionEvaluation;
extern const Settings<PedestrianHeatmapParam> kHeatmap;

} // namespace PedestrianStorage

// The three operations of a kind as members of a storage class, each rows
// expression naming the rows reached and framed by the class's own
// transaction frame. Used by the single-network and the multi-network
// sources alike.
#define PEDESTRIAN_KIND_OPERATIONS(Class, Record, Writer, Lister, Reader, kind, forward, rows, begin, finish) \
    bool Class::Writer(QSqlDatabase& db, long netId, Record record, bool ownTransaction)                       \
    {                                                                                                         \
        forward(Writer(db, netId, record, ownTransaction));                                                   \
        begin(db, ownTransaction);                                                                            \
        return finish(db, ownTransaction, PedestrianStorage::write(db, kind, record, rows));                  \
    }                                                                                                         \
    bool Class::Lister(QSqlDatabase& db, long netId, QList<long>& ids)                                        \
    {                                                                                                         \
        forward(Lister(db, netId, ids));                                                                      \
        return PedestrianStorage::list(db, kind, ids, rows);                                                  \
    }                                                                                                         \
    Record* Class::Reader(QSqlDatabase& db, long netId, long id)                                              \
    {                                                                                                         \
        forward(Reader(db, netId, id));                                                                       \
        return PedestrianStorage::read(db, kind, id, rows);                                                   \
    }
