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
#include "VELK_DB/storage/DBTools_pedestrian_p.h"
#include "VELK_DB/storage_v6/DBTools_V6.h"

using namespace ZonespedStore;
using PedestrianStorage::Kind;
using PedestrianStorage::NetRows;

namespace {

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

// Rectangle, ellipse and triangle areas store only their rectangle.
template <typename Area>
ColumnValues rectAreaValues(const char* idColumn, const Area& area)
{
    return plainAreaValues(QLatin1String(idColumn), area, {{QStringLiteral("rect"), rectBlob(area.rect)}});
}

template <typename Area>
void fillRectArea(const char* idColumn, const RowReader& row, Area& area)
{
    readRegion(row, idColumn, kPlainArea, area);
    area.rect = blobRect(row.blob("rect"));
}

} // namespace

namespace PedestrianStorage {

#define PEDESTRIAN_RECT_KIND(name, Record, table, idColumn)                                                      \
    const Kind<Record> name{                                                                                     \
        table, idColumn, [](const Record& area, const NetRows&) { return rectAreaValues(idColumn, area); },     \
        [](const RowReader& row, Record& area, const NetRows&) { fillRectArea(idColumn, row, area); }};

PEDESTRIAN_RECT_KIND(kRectAreas, PedestrianRectArea, "PedestrianRectArea", "pedestrianRectAreaId")
PEDESTRIAN_RECT_KIND(kEllipseAreas, PedestrianEllipseArea, "PedestrianEllipseArea", "pedestrianEllipseAreaId")
PEDESTRIAN_RECT_KIND(kTriangleAreas, PedestrianTriangleArea, "PedestrianTriangleArea", "pedestrianTriangleAreaId")

#undef PEDESTRIAN_RECT_KIND

const Kind<PedestrianFanShapeArea> kFanShapeAreas{
    "PedestrianFanShapeArea", "pedestrianFanShapeAreaId",
    [](const PedestrianFanShapeArea& area, const NetRows&) {
        return plainAreaValues(QStringLiteral("pedestrianFanShapeAreaId"), area,
                               {
                                   {QStringLiteral("r1"), area.r1},
                                   {QStringLiteral("r2"), area.r2},
                                   {QStringLiteral("startAngle"), area.startAngle},
                                   {QStringLiteral("sweepAngle"), area.sweepAngle},
                               });
    },
    [](const RowReader& row, PedestrianFanShapeArea& area, const NetRows&) {
        readRegion(row, "pedestrianFanShapeAreaId", kPlainArea, area);
        area.r1 = row.d("r1");
        area.r2 = row.d("r2");
        area.startAngle = row.d("startAngle");
        area.sweepAngle = row.d("sweepAngle");
    }};

const Kind<PedestrianPolygonArea> kPolygonAreas{
    "PedestrianPolygonArea", "pedestrianPolygonAreaId",
    [](const PedestrianPolygonArea& area, const NetRows&) {
        return plainAreaValues(QStringLiteral("pedestrianPolygonAreaId"), area,
                               {{QStringLiteral("polygon"), polygonBlob(area.polygon)}});
    },
    [](const RowReader& row, PedestrianPolygonArea& area, const NetRows&) {
        readRegion(row, "pedestrianPolygonAreaId", kPlainArea, area);
        area.polygon = blobPolygon(row.blob("polygon"));
    }};

const Kind<PedestrianSideWalk> kSideWalks{
    "PedestrianSideWalk", "pedestrianSideWalkId",
    [](const PedestrianSideWalk& area, const NetRows&) {
        return ColumnValues{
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
    },
    [](const RowReader& row, PedestrianSideWalk& walk, const NetRows&) {
        readRegion(row, "pedestrianSideWalkId", kWalk, walk);
        walk.mainControlPoints = blobPolygon(row.blob("mainControlPoints"));
        walk.leftControlPoints = blobPolygon(row.blob("leftControlPoints"));
        walk.rightControlPoints = blobPolygon(row.blob("rightControlPoints"));
        walk.width = row.d("width");
    }};

const Kind<PedestrianCrossWalk> kCrossWalks{
    "PedestrianCrossWalk", "pedestrianCrossWalkId",
    [](const PedestrianCrossWalk& area, const NetRows&) {
        return ColumnValues{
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
    },
    [](const RowReader& row, PedestrianCrossWalk& walk, const NetRows&) {
        readRegion(row, "pedestrianCrossWalkId", kWalk, walk);
        walk.startPoint = blobPoint(row.blob("startPoint"));
        walk.endPoint = blobPoint(row.blob("endPoint"));
        walk.width = row.d("width");
        walk.redLightSpeedFactor = row.d("redLightSpeedFactor");
        walk.crossWalkAngle = row.d("crossWalkAngle");
    }};

const Kind<PedestrianQueueRegion> kQueueRegions{
    "PedestrianQueueRegion", "pedestrianQueueRegionId",
    [](const PedestrianQueueRegion& area, const NetRows&) {
        return ColumnValues{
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
    },
    [](const RowReader& row, PedestrianQueueRegion& stair, const NetRows&) {
        readRegion(row, "pedestrianQueueRegionId", kStair, stair);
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
    }};

const Kind<PedestrianGateGroup> kGateGroups{
    "PedestrianGateGroup", "pedestrianGateGroupId",
    [](const PedestrianGateGroup& area, const NetRows&) {
        return ColumnValues{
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
    },
    [](const RowReader& row, PedestrianGateGroup& gate, const NetRows&) {
        readRegion(row, "pedestrianGateGroupId", kGate, gate);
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
    }};

} // namespace PedestrianStorage

// The operations of the single-network file; a multi-network database goes
// to the multi-network storage.
#define PEDESTRIAN_FORWARD(call)                                                                   \
    if (forwards(db))                                                                              \
        return DBTools_V6::call;
#define PEDESTRIAN_AREA_OPERATIONS(Record, Writer, Lister, Reader, kind)                           \
    PEDESTRIAN_KIND_OPERATIONS(DBTools, Record, Writer, Lister, Reader, PedestrianStorage::kind,    \
                               PEDESTRIAN_FORWARD, NetRows{}, beginOwnTransaction, endOwnTransaction)

PEDESTRIAN_AREA_OPERATIONS(PedestrianRectArea, insertRectPedestrianArea, selectPedestrianRectAreaIds,
                           selectPedestrianRectArea, kRectAreas)
PEDESTRIAN_AREA_OPERATIONS(PedestrianEllipseArea, insertEllipsePedestrianArea, selectPedestrianEllipseAreaIds,
                           selectPedestrianEllipseArea, kEllipseAreas)
PEDESTRIAN_AREA_OPERATIONS(PedestrianTriangleArea, insertTrianglePedestrianArea, selectPedestrianTriangleAreaIds,
                           selectPedestrianTriangleArea, kTriangleAreas)
PEDESTRIAN_AREA_OPERATIONS(PedestrianFanShapeArea, insertFanShapePedestrianArea, selectPedestrianFanShapeAreaIds,
                           selectPedestrianFanShapeArea, kFanShapeAreas)
PEDESTRIAN_AREA_OPERATIONS(PedestrianPolygonArea, insertPolygonPedestrianArea, selectPedestrianPolygonAreaIds,
                           selectPedestrianPolygonArea, kPolygonAreas)
PEDESTRIAN_AREA_OPERATIONS(PedestrianSideWalk, insertSideWalkPedestrianArea, selectPedestrianSideWalkIds,
                           selectPedestrianSideWalk, kSideWalks)
PEDESTRIAN_AREA_OPERATIONS(PedestrianCrossWalk, insertCrossWalkPedestrianArea, selectPedestrianCrossWalkIds,
                           selectPedestrianCrossWalk, kCrossWalks)
PEDESTRIAN_AREA_OPERATIONS(PedestrianQueueRegion, insertPedestrianQueueRegion, selectPedestrianQueueRegionIds,
                           selectPedestrianQueueRegion, kQueueRegions)
PEDESTRIAN_AREA_OPERATIONS(PedestrianGateGroup, insertPedestrianGateGroup, selectPedestrianGateGroupIds,
                           selectPedestrianGateGroup, kGateGroups)

#undef PEDESTRIAN_AREA_OPERATIONS
#undef PEDESTRIAN_FORWARD
