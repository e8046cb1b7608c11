// Pedestrian areas (rectangle, ellipse, triangle, fan, polygon), side walks,
// cross walks, stair regions and gate groups. Geometry goes into data-stream
// blobs; booleans into 0 and 1.

#include "VELK_DB/storage/DBTools.h"

#include "VELK_DB/records/pedestrian/PedestrianCrossWalk.h"
#include "VELK_DB/records/pedestrian/PedestrianEllipseArea.h"
#include "VELK_DB/records/pedestrian/PedestrianFanShapeArea.h"
#include "VELK_DB/records/pedestrian/PedestrianGateGroup.h"
#include "VELK_DB/records/pedestrian/PedestrianPolygonArea.h"
#include "VELK_DB/records/pedestrian/PedestrianQueueRegion.h"
#include "VELK_DB/records/pedestrian/PedestrianRectArea.h"
#include "VELK_DB/records/pedestrian/PedestrianSideWalk.h"
#include "VELK_DB/records/pedestrian/PedestrianTriangleArea.h"
#include "VELK_DB/storage/DBTools_V6.h"
#include "VELK_DB/storage/DBTools_zonesped_p.h"

using namespace ZonespedStore;

namespace {

const QString kPostgresDriver = QStringLiteral("QPSQL");

// Columns of the five plain area kinds, in statement order, with the shape
// columns in the place of rect.
ColumnValues plainAreaValues(const QString& idColumn, const PedestrianRegion& area,
                             const ColumnValues& shape)
{
    ColumnValues values = {
        {idColumn, area.id},
        {QStringLiteral("layerId"), area.layerId},
        {QStringLiteral("name"), area.name},
        {QStringLiteral("color"), area.color},
        {QStringLiteral("isObstacle"), area.isObstacle},
        {QStringLiteral("isBoardingArea"), area.isBoardingArea},
        {QStringLiteral("isAlightingArea"), area.isAlightingArea},
        {QStringLiteral("isEvaluationArea"), area.isEvaluationArea},
        {QStringLiteral("expectSpeedFactor"), area.expectSpeedFactor},
    };
    values.append(shape);
    values.append({QStringLiteral("pos"), pointBlob(area.pos)});
    values.append({QStringLiteral("elevation"), area.elevation});
    values.append({QStringLiteral("rotation"), area.rotation});
    return values;
}

// Which common fields a table stores beyond id, layer, name, colour, position,
// elevation and rotation.
constexpr int kEvaluationFlag = 0x1;
constexpr int kSpeedFactor = 0x2;
constexpr int kAreaFlags = 0x4;   // obstacle, boarding and alighting
constexpr int kPlainArea = kEvaluationFlag | kSpeedFactor | kAreaFlags;
constexpr int kWalk = kEvaluationFlag | kSpeedFactor;
constexpr int kStair = kEvaluationFlag;
constexpr int kGate = 0;

void readRegion(const RowReader& row, const char* idColumn, int stored, PedestrianRegion& region)
{
    region.id = row.i(idColumn);
    region.layerId = row.i("layerId");
    region.name = row.s("name");
    region.color = row.s("color");
    region.pos = blobPoint(row.blob("pos"));
    region.elevation = row.d("elevation");
    region.rotation = row.d("rotation");
    if (stored & kEvaluationFlag)
        region.isEvaluationArea = row.b("isEvaluationArea");
    if (stored & kSpeedFactor)
        region.expectSpeedFactor = row.d("expectSpeedFactor");
    if (stored & kAreaFlags) {
        region.isObstacle = row.b("isObstacle");
        region.isBoardingArea = row.b("isBoardingArea");
        region.isAlightingArea = row.b("isAlightingArea");
    }
}

// The reader steps shared by every kind: select the row by id, fill a new
// record's common fields, then its own.
template <typename Record, typename FillShape>
Record* readKind(QSqlDatabase& db, const QString& table, const char* idColumn, int stored, long id,
                 FillShape fillShape)
{
    QSqlQuery query(db);
    if (!selectById(query, QStringLiteral("select * from %1 where %2 = :id").arg(table, QLatin1String(idColumn)), id))
        return nullptr;
    const RowReader row{query};
    auto* record = new Record();
    readRegion(row, idColumn, stored, *record);
    fillShape(row, *record);
    return record;
}

QString idListSql(const QString& table, const QString& idColumn)
{
    return QStringLiteral("select %2 from %1 order by %2").arg(table, idColumn);
}

bool listIds(QSqlDatabase& db, const QString& table, const QString& idColumn, QList<long>& ids)
{
    return appendIdsIfTable(db, table, idListSql(table, idColumn), ids);
}

} // namespace

// Rectangle, ellipse and triangle areas store only their rectangle.
#define ZONESPED_RECT_AREA(Kind, Writer, Table, IdColumn)                                          \
    bool DBTools::Writer(QSqlDatabase& db, long netId, Kind area, bool ownTransaction)             \
    {                                                                                              \
        if (forwards(db))                                                                          \
            return DBTools_V6::Writer(db, netId, area, ownTransaction);                            \
        return insertRow(db, QStringLiteral(Table),                                                \
                         plainAreaValues(QStringLiteral(IdColumn), area,                           \
                                         {{QStringLiteral("rect"), rectBlob(area.rect)}}),         \
                         ownTransaction);                                                          \
    }                                                                                              \
    bool DBTools::select##Kind##Ids(QSqlDatabase& db, long netId, QList<long>& ids)                \
    {                                                                                              \
        if (forwards(db))                                                                          \
            return DBTools_V6::select##Kind##Ids(db, netId, ids);                                  \
        return listIds(db, QStringLiteral(Table), QStringLiteral(IdColumn), ids);                  \
    }                                                                                              \
    Kind* DBTools::select##Kind(QSqlDatabase& db, long netId, long id)                             \
    {                                                                                              \
        if (forwards(db))                                                                          \
            return DBTools_V6::select##Kind(db, netId, id);                                        \
        return readKind<Kind>(db, QStringLiteral(Table), IdColumn, kPlainArea, id,                 \
                              [](const RowReader& row, Kind& record) {                             \
                                  record.rect = blobRect(row.blob("rect"));                        \
                              });                                                                  \
    }

ZONESPED_RECT_AREA(PedestrianRectArea, insertRectPedestrianArea, "PedestrianRectArea", "pedestrianRectAreaId")
ZONESPED_RECT_AREA(PedestrianEllipseArea, insertEllipsePedestrianArea, "PedestrianEllipseArea",
                   "pedestrianEllipseAreaId")
ZONESPED_RECT_AREA(PedestrianTriangleArea, insertTrianglePedestrianArea, "PedestrianTriangleArea",
                   "pedestrianTriangleAreaId")

#undef ZONESPED_RECT_AREA

bool DBTools::insertFanShapePedestrianArea(QSqlDatabase& db, long netId, PedestrianFanShapeArea area,
                                           bool ownTransaction)
{
    if (forwards(db))
        return DBTools_V6::insertFanShapePedestrianArea(db, netId, area, ownTransaction);
    const ColumnValues shape = {
        {QStringLiteral("r1"), area.r1},
        {QStringLiteral("r2"), area.r2},
        {QStringLiteral("startAngle"), area.startAngle},
        {QStringLiteral("sweepAngle"), area.sweepAngle},
    };
    return insertRow(db, QStringLiteral("PedestrianFanShapeArea"),
                     plainAreaValues(QStringLiteral("pedestrianFanShapeAreaId"), area, shape), ownTransaction);
}

bool DBTools::selectPedestrianFanShapeAreaIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (forwards(db))
        return DBTools_V6::selectPedestrianFanShapeAreaIds(db, netId, ids);
    return listIds(db, QStringLiteral("PedestrianFanShapeArea"), QStringLiteral("pedestrianFanShapeAreaId"), ids);
}

PedestrianFanShapeArea* DBTools::selectPedestrianFanShapeArea(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectPedestrianFanShapeArea(db, netId, id);
    return readKind<PedestrianFanShapeArea>(db, QStringLiteral("PedestrianFanShapeArea"), "pedestrianFanShapeAreaId",
                                            kPlainArea, id, [](const RowReader& row, PedestrianFanShapeArea& area) {
                                                area.r1 = row.d("r1");
                                                area.r2 = row.d("r2");
                                                area.startAngle = row.d("startAngle");
                                                area.sweepAngle = row.d("sweepAngle");
                                            });
}

bool DBTools::insertPolygonPedestrianArea(QSqlDatabase& db, long netId, PedestrianPolygonArea area,
                                          bool ownTransaction)
{
    if (forwards(db))
        return DBTools_V6::insertPolygonPedestrianArea(db, netId, area, ownTransaction);
    return insertRow(db, QStringLiteral("PedestrianPolygonArea"),
                     plainAreaValues(QStringLiteral("pedestrianPolygonAreaId"), area,
                                     {{QStringLiteral("polygon"), polygonBlob(area.polygon)}}),
                     ownTransaction);
}

bool DBTools::selectPedestrianPolygonAreaIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (forwards(db))
        return DBTools_V6::selectPedestrianPolygonAreaIds(db, netId, ids);
    return listIds(db, QStringLiteral("PedestrianPolygonArea"), QStringLiteral("pedestrianPolygonAreaId"), ids);
}

PedestrianPolygonArea* DBTools::selectPedestrianPolygonArea(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectPedestrianPolygonArea(db, netId, id);
    return readKind<PedestrianPolygonArea>(db, QStringLiteral("PedestrianPolygonArea"), "pedestrianPolygonAreaId",
                                           kPlainArea, id, [](const RowReader& row, PedestrianPolygonArea& area) {
                                               area.polygon = blobPolygon(row.blob("polygon"));
                                           });
}

bool DBTools::insertSideWalkPedestrianArea(QSqlDatabase& db, long netId, PedestrianSideWalk area,
                                           bool ownTransaction)
{
    if (forwards(db))
        return DBTools_V6::insertSideWalkPedestrianArea(db, netId, area, ownTransaction);
    const ColumnValues values = {
        {QStringLiteral("pedestrianSideWalkId"), area.id},
        {QStringLiteral("layerId"), area.layerId},
        {QStringLiteral("name"), area.name},
        {QStringLiteral("color"), area.color},
        {QStringLiteral("isEvaluationArea"), area.isEvaluationArea},
        {QStringLiteral("expectSpeedFactor"), area.expectSpeedFactor},
        {QStringLiteral("mainControlPoints"), polygonBlob(area.mainControlPoints)},
        {QStringLiteral("leftControlPoints"), polygonBlob(area.leftControlPoints)},
        {QStringLiteral("rightControlPoints"), polygonBlob(area.rightControlPoints)},
        {QStringLiteral("width"), area.width},
        {QStringLiteral("pos"), pointBlob(area.pos)},
        {QStringLiteral("elevation"), area.elevation},
        {QStringLiteral("rotation"), area.rotation},
    };
    return insertRow(db, QStringLiteral("PedestrianSideWalk"), values, ownTransaction);
}

bool DBTools::selectPedestrianSideWalkIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (forwards(db))
        return DBTools_V6::selectPedestrianSideWalkIds(db, netId, ids);
    return listIds(db, QStringLiteral("PedestrianSideWalk"), QStringLiteral("pedestrianSideWalkId"), ids);
}

PedestrianSideWalk* DBTools::selectPedestrianSideWalk(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectPedestrianSideWalk(db, netId, id);
    return readKind<PedestrianSideWalk>(db, QStringLiteral("PedestrianSideWalk"), "pedestrianSideWalkId", kWalk, id,
                                        [](const RowReader& row, PedestrianSideWalk& walk) {
                                            walk.mainControlPoints = blobPolygon(row.blob("mainControlPoints"));
                                            walk.leftControlPoints = blobPolygon(row.blob("leftControlPoints"));
                                            walk.rightControlPoints = blobPolygon(row.blob("rightControlPoints"));
                                            walk.width = row.d("width");
                                        });
}

bool DBTools::insertCrossWalkPedestrianArea(QSqlDatabase& db, long netId, PedestrianCrossWalk area,
                                            bool ownTransaction)
{
    if (forwards(db))
        return DBTools_V6::insertCrossWalkPedestrianArea(db, netId, area, ownTransaction);
    const ColumnValues values = {
        {QStringLiteral("pedestrianCrossWalkId"), area.id},
        {QStringLiteral("layerId"), area.layerId},
        {QStringLiteral("name"), area.name},
        {QStringLiteral("color"), area.color},
        {QStringLiteral("isEvaluationArea"), area.isEvaluationArea},
        {QStringLiteral("expectSpeedFactor"), area.expectSpeedFactor},
        {QStringLiteral("startPoint"), pointBlob(area.startPoint)},
        {QStringLiteral("endPoint"), pointBlob(area.endPoint)},
        {QStringLiteral("width"), area.width},
        {QStringLiteral("redLightSpeedFactor"), area.redLightSpeedFactor},
        {QStringLiteral("crossWalkAngle"), area.crossWalkAngle},
        {QStringLiteral("pos"), pointBlob(area.pos)},
        {QStringLiteral("elevation"), area.elevation},
        {QStringLiteral("rotation"), area.rotation},
    };
    return insertRow(db, QStringLiteral("PedestrianCrossWalk"), values, ownTransaction);
}

bool DBTools::selectPedestrianCrossWalkIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (forwards(db))
        return DBTools_V6::selectPedestrianCrossWalkIds(db, netId, ids);
    return listIds(db, QStringLiteral("PedestrianCrossWalk"), QStringLiteral("pedestrianCrossWalkId"), ids);
}

PedestrianCrossWalk* DBTools::selectPedestrianCrossWalk(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectPedestrianCrossWalk(db, netId, id);
    return readKind<PedestrianCrossWalk>(db, QStringLiteral("PedestrianCrossWalk"), "pedestrianCrossWalkId", kWalk, id,
                                         [](const RowReader& row, PedestrianCrossWalk& walk) {
                                             walk.startPoint = blobPoint(row.blob("startPoint"));
                                             walk.endPoint = blobPoint(row.blob("endPoint"));
                                             walk.width = row.d("width");
                                             walk.redLightSpeedFactor = row.d("redLightSpeedFactor");
                                             walk.crossWalkAngle = row.d("crossWalkAngle");
                                         });
}

bool DBTools::insertPedestrianQueueRegion(QSqlDatabase& db, long netId, PedestrianQueueRegion area,
                                          bool ownTransaction)
{
    if (forwards(db))
        return DBTools_V6::insertPedestrianQueueRegion(db, netId, area, ownTransaction);
    const ColumnValues values = {
        {QStringLiteral("pedestrianQueueRegionId"), area.id},
        {QStringLiteral("stairType"), area.stairType},
        {QStringLiteral("layerId"), area.layerId},
        {QStringLiteral("endLayerId"), area.endLayerId},
        {QStringLiteral("name"), area.name},
        {QStringLiteral("color"), area.color},
        {QStringLiteral("isEvaluationArea"), area.isEvaluationArea},
        {QStringLiteral("startPoint"), pointBlob(area.startPoint)},
        {QStringLiteral("endPoint"), pointBlob(area.endPoint)},
        {QStringLiteral("width"), area.width},
        {QStringLiteral("startConnectionAreaLength"), area.startConnectionAreaLength},
        {QStringLiteral("endConnectionAreaLength"), area.endConnectionAreaLength},
        {QStringLiteral("transmissionSpeed"), area.transmissionSpeed},
        {QStringLiteral("headroom"), area.headroom},
        {QStringLiteral("clearWidth"), area.clearWidth},
        {QStringLiteral("showOnTop"), area.showOnTop},
        {QStringLiteral("pos"), pointBlob(area.pos)},
        {QStringLiteral("elevation"), area.elevation},
        {QStringLiteral("rotation"), area.rotation},
    };
    return insertRow(db, QStringLiteral("PedestrianQueueRegion"), values, ownTransaction);
}

bool DBTools::selectPedestrianQueueRegionIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (forwards(db))
        return DBTools_V6::selectPedestrianQueueRegionIds(db, netId, ids);
    return listIds(db, QStringLiteral("PedestrianQueueRegion"), QStringLiteral("pedestrianQueueRegionId"), ids);
}

PedestrianQueueRegion* DBTools::selectPedestrianQueueRegion(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectPedestrianQueueRegion(db, netId, id);
    return readKind<PedestrianQueueRegion>(
        db, QStringLiteral("PedestrianQueueRegion"), "pedestrianQueueRegionId", kStair, id,
        [](const RowReader& row, PedestrianQueueRegion& stair) {
            stair.stairType = row.i("stairType");
            stair.endLayerId = row.i("endLayerId");
            stair.startPoint = blobPoint(row.blob("startPoint"));
            stair.endPoint = blobPoint(row.blob("endPoint"));
            stair.width = row.d("width");
            stair.startConnectionAreaLength = row.d("startConnectionAreaLength");
            stair.endConnectionAreaLength = row.d("endConnectionAreaLength");
            stair.transmissionSpeed = row.d("transmissionSpeed");
            stair.headroom = row.d("headroom");
            stair.clearWidth = row.d("clearWidth");
            stair.showOnTop = row.b("showOnTop");
        });
}

bool DBTools::insertPedestrianGateGroup(QSqlDatabase& db, long netId, PedestrianGateGroup area,
                                        bool ownTransaction)
{
    if (forwards(db)) {
        // The multi-network server schema has no gate-group table: dropped, as designed.
        if (db.driverName() == kPostgresDriver)
            return true;
        return DBTools_V6::insertPedestrianGateGroup(db, netId, area, ownTransaction);
    }
    const ColumnValues values = {
        {QStringLiteral("pedestrianGateGroupId"), area.id},
        {QStringLiteral("layerId"), area.layerId},
        {QStringLiteral("name"), area.name},
        {QStringLiteral("color"), area.color},
        {QStringLiteral("startPoint"), pointBlob(area.startPoint)},
        {QStringLiteral("endPoint"), pointBlob(area.endPoint)},
        {QStringLiteral("width"), area.width},
        {QStringLiteral("gateWidth"), area.gateWidth},
        {QStringLiteral("gateInterval"), area.gateInterval},
        {QStringLiteral("queueLength"), area.queueLength},
        {QStringLiteral("serviceTime"), area.serviceTime},
        {QStringLiteral("stopPosRatio"), area.stopPosRatio},
        {QStringLiteral("gateNumber"), area.gateNumber},
        {QStringLiteral("hideIn3D"), area.hideIn3D},
        {QStringLiteral("pos"), pointBlob(area.pos)},
        {QStringLiteral("elevation"), area.elevation},
        {QStringLiteral("rotation"), area.rotation},
    };
    return insertRow(db, QStringLiteral("PedestrianGateGroup"), values, ownTransaction);
}

bool DBTools::selectPedestrianGateGroupIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (forwards(db))
        return DBTools_V6::selectPedestrianGateGroupIds(db, netId, ids);
    return listIds(db, QStringLiteral("PedestrianGateGroup"), QStringLiteral("pedestrianGateGroupId"), ids);
}

PedestrianGateGroup* DBTools::selectPedestrianGateGroup(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectPedestrianGateGroup(db, netId, id);
    return readKind<PedestrianGateGroup>(db, QStringLiteral("PedestrianGateGroup"), "pedestrianGateGroupId", kGate, id,
                                         [](const RowReader& row, PedestrianGateGroup& gate) {
                                             gate.startPoint = blobPoint(row.blob("startPoint"));
                                             gate.endPoint = blobPoint(row.blob("endPoint"));
                                             gate.width = row.d("width");
                                             gate.gateWidth = row.d("gateWidth");
                                             gate.gateInterval = row.d("gateInterval");
                                             gate.queueLength = row.d("queueLength");
                                             gate.serviceTime = row.d("serviceTime");
                                             gate.stopPosRatio = row.d("stopPosRatio");
                                             gate.gateNumber = row.i("gateNumber");
                                             gate.hideIn3D = row.b("hideIn3D");
                                         });
}
