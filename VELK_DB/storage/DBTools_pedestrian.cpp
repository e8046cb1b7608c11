// Pedestrian types, compositions, path points, paths, start-point and
// decision-point configurations, travel-time detectors and the three settings
// rows. Blob columns use the records' own data-stream encodings.

#include "VELK_DB/storage/DBTools.h"

#include "VELK_DB/records/pedestrian/PedestrianComposition.h"
#include "VELK_DB/records/pedestrian/PedestrianDecisionPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianDecisionPointConfigInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianHeatmapParam.h"
#include "VELK_DB/records/pedestrian/PedestrianModelParam.h"
#include "VELK_DB/records/pedestrian/PedestrianPathData.h"
#include "VELK_DB/records/pedestrian/PedestrianPathEndPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathMiddlePoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathStartPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathStartPointConfigInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianRegionEvaluationParam.h"
#include "VELK_DB/records/pedestrian/PedestrianStream.h"
#include "VELK_DB/records/pedestrian/PedestrianTravelDetector.h"
#include "VELK_DB/records/pedestrian/PedestrianType.h"
#include "VELK_DB/storage/DBTools_pedestrian_p.h"
#include "VELK_DB/storage_v6/DBTools_V6.h"

#include <QtCore/QDataStream>
#include <QtGui/QColor>

using namespace ZonespedStore;
using PedestrianStorage::Kind;
using PedestrianStorage::NetRows;
using PedestrianStorage::Settings;

namespace {

// A start-point configuration read part by part, so that a blob ending early
// keeps the id and the lists read in full and empties the rest.
PedestrianPathStartPointConfigInfo startConfigFromBlob(const QByteArray& blob)
{
    PedestrianPathStartPointConfigInfo info;
    QDataStream in(blob);
    qint32 id = 0;
    in >> id;
    if (in.status() == QDataStream::Ok)
        info.pedestrianPathStartPointId = id;
    PedestrianStream::readList(in, info.genPedestrianInfos);
    PedestrianStream::readList(in, info.trafficDistributionInfos);
    return info;
}

PedestrianDecisionPointConfigInfo decisionConfigFromBlob(const QByteArray& blob)
{
    PedestrianDecisionPointConfigInfo info;
    QDataStream in(blob);
    qint32 id = 0;
    in >> id;
    if (in.status() == QDataStream::Ok)
        info.pedestrianDecisionPointId = id;
    PedestrianStream::readMap(in, info.pathDistributions);
    return info;
}

QMap<double, QColor> colourScaleFromBlob(const QByteArray& blob)
{
    QMap<double, QColor> scale;
    QDataStream in(blob);
    PedestrianStream::readMap(in, scale);
    return scale;
}

template <typename T>
QList<T> listFromBlob(const QByteArray& blob)
{
    QList<T> list;
    QDataStream in(blob);
    PedestrianStream::readList(in, list);
    return list;
}

// The four path-point tables share one row shape: their id, the area, a name
// (start and decision points only) and the position.
ColumnValues pathPointValues(const char* idColumn, int id, int areaId, const QString* name, const QPointF& pos)
{
    ColumnValues values = {
        {QLatin1String(idColumn), id},
        {QStringLiteral("areaId"), areaId},
    };
    if (name)
        values.append({QStringLiteral("name"), *name});
    values.append({QStringLiteral("pos"), pointBlob(pos)});
    return values;
}

} // namespace

namespace PedestrianStorage {

const Kind<PedestrianType> kTypes{
    "PedestrianType", "pedestrianTypeCode",
    [](const PedestrianType& type, const NetRows& rows) {
        ColumnValues values = {{QStringLiteral("pedestrianTypeCode"), type.pedestrianTypeCode}};
        // The multi-network layout has no template column.
        if (!rows.multi)
            values.append({QStringLiteral("templateCode"), type.templateCode});
        values += ColumnValues{
            {QStringLiteral("pedestrianTypeName"), type.pedestrianTypeName},
            {QStringLiteral("radius"), type.radius},
            {QStringLiteral("radiusStandardDeviation"), type.radiusStandardDeviation},
            {QStringLiteral("desiredSpeed"), type.desiredSpeed},
            {QStringLiteral("desiredSpeedStandardDeviation"), type.desiredSpeedStandardDeviation},
            {QStringLiteral("weight"), type.weight},
            {QStringLiteral("weightStandardDeviation"), type.weightStandardDeviation},
        };
        return values;
    },
    [](const RowReader& row, PedestrianType& type, const NetRows& rows) {
        type.pedestrianTypeCode = row.i("pedestrianTypeCode");
        if (!rows.multi)
            type.templateCode = row.i("templateCode");
        type.pedestrianTypeName = row.s("pedestrianTypeName");
        type.radius = row.d("radius");
        type.radiusStandardDeviation = row.d("radiusStandardDeviation");
        type.desiredSpeed = row.d("desiredSpeed");
        type.desiredSpeedStandardDeviation = row.d("desiredSpeedStandardDeviation");
        type.weight = row.d("weight");
        type.weightStandardDeviation = row.d("weightStandardDeviation");
    }};

const Kind<PedestrianComposition> kCompositions{
    "PedestrianComposition", "compositionCode",
    [](const PedestrianComposition& composition, const NetRows&) {
        QByteArray details;
        {
            QDataStream out(&details, QIODevice::WriteOnly);
            PedestrianComposition::writeDetails(out, composition.details);
        }
        return ColumnValues{
            {QStringLiteral("compositionCode"), composition.compositionCode},
            {QStringLiteral("compositionName"), composition.compositionName},
            {QStringLiteral("compositionDetail"), details},
        };
    },
    [](const RowReader& row, PedestrianComposition& composition, const NetRows&) {
        composition.compositionCode = row.i("compositionCode");
        composition.compositionName = row.s("compositionName");
        QDataStream in(row.blob("compositionDetail"));
        PedestrianComposition::readDetails(in, composition.details);
    }};

const Kind<PedestrianPathStartPoint> kStartPoints{
    "PedestrianPathStartPoint", "pedestrianPathStartPointId",
    [](const PedestrianPathStartPoint& point, const NetRows&) {
        return pathPointValues("pedestrianPathStartPointId", point.pedestrianPathStartPointId,
                                                         point.areaId, &point.name, point.pos);
    },
    [](const RowReader& row, PedestrianPathStartPoint& point, const NetRows&) {
        point.pedestrianPathStartPointId = row.i("pedestrianPathStartPointId");
        point.areaId = row.i("areaId");
        point.name = row.s("name");
        point.pos = blobPoint(row.blob("pos"));
    }};

// The name is kept in both layouts, so that a saved decision point reads
// back with it.
const Kind<PedestrianDecisionPoint> kDecisionPoints{
    "PedestrianDecisionPoint", "pedestrianDecisionPointId",
    [](const PedestrianDecisionPoint& point, const NetRows&) {
        return pathPointValues("pedestrianDecisionPointId", point.pedestrianDecisionPointId,
                                                        point.areaId, &point.name, point.pos);
    },
    [](const RowReader& row, PedestrianDecisionPoint& point, const NetRows&) {
        point.pedestrianDecisionPointId = row.i("pedestrianDecisionPointId");
        point.areaId = row.i("areaId");
        point.name = row.s("name");
        point.pos = blobPoint(row.blob("pos"));
    }};

const Kind<PedestrianPathMiddlePoint> kMiddlePoints{
    "PedestrianPathMiddlePoint", "pedestrianPathMiddlePointId",
    [](const PedestrianPathMiddlePoint& point, const NetRows&) {
        return pathPointValues("pedestrianPathMiddlePointId", point.id, point.areaId,
                                                          nullptr, point.pos);
    },
    [](const RowReader& row, PedestrianPathMiddlePoint& point, const NetRows&) {
        point.id = row.i("pedestrianPathMiddlePointId");
        point.areaId = row.i("areaId");
        point.pos = blobPoint(row.blob("pos"));
    }};

const Kind<PedestrianPathEndPoint> kEndPoints{
    "PedestrianPathEndPoint", "pedestrianPathEndPointId",
    [](const PedestrianPathEndPoint& point, const NetRows&) {
        return pathPointValues("pedestrianPathEndPointId", point.id, point.areaId, nullptr,
                                                       point.pos);
    },
    [](const RowReader& row, PedestrianPathEndPoint& point, const NetRows&) {
        point.id = row.i("pedestrianPathEndPointId");
        point.areaId = row.i("areaId");
        point.pos = blobPoint(row.blob("pos"));
    }};

const Kind<PedestrianPathData> kPaths{
    "PedestrianPath", "pedestrianPathId",
    [](const PedestrianPathData& path, const NetRows&) {
        return ColumnValues{
            {QStringLiteral("pedestrianPathId"), path.pedestrianPathId},
            {QStringLiteral("pedestrianPathStartPointId"), path.pedestrianPathStartPointId},
            {QStringLiteral("pedestrianPathEndPointId"), path.pedestrianPathEndPointId},
            {QStringLiteral("pedestrianPathMiddlePointIds"), streamed(path.pedestrianPathMiddlePointIds)},
        };
    },
    [](const RowReader& row, PedestrianPathData& path, const NetRows&) {
        path.pedestrianPathId = row.i("pedestrianPathId");
        path.pedestrianPathStartPointId = row.i("pedestrianPathStartPointId");
        path.pedestrianPathEndPointId = row.i("pedestrianPathEndPointId");
        path.pedestrianPathMiddlePointIds = listFromBlob<int>(row.blob("pedestrianPathMiddlePointIds"));
    }};

// The configurations' ids are those of their blobs, not of the key column.
const Kind<PedestrianPathStartPointConfigInfo> kStartConfigs{
    "PedestrianPathStartPointConfigInfo", "pedestrianPathStartPointId",
    [](const PedestrianPathStartPointConfigInfo& info, const NetRows&) {
        return ColumnValues{
            {QStringLiteral("pedestrianPathStartPointId"), info.pedestrianPathStartPointId},
            {QStringLiteral("configInfo"), streamed(info)},
        };
    },
    [](const RowReader& row, PedestrianPathStartPointConfigInfo& info, const NetRows&) {
        info = startConfigFromBlob(row.blob("configInfo"));
    }};

const Kind<PedestrianDecisionPointConfigInfo> kDecisionConfigs{
    "PedestrianDecisionPointConfigInfo", "pedestrianDecisionPointId",
    [](const PedestrianDecisionPointConfigInfo& info, const NetRows&) {
        return ColumnValues{
            {QStringLiteral("pedestrianDecisionPointId"), info.pedestrianDecisionPointId},
            {QStringLiteral("configInfo"), streamed(info)},
        };
    },
    [](const RowReader& row, PedestrianDecisionPointConfigInfo& info, const NetRows&) {
        info = decisionConfigFromBlob(row.blob("configInfo"));
    }};

const Kind<PedestrianTravelDetector> kTravelDetectors{
    "PedestrianTravelDetector", "pedestrianTravelDetectorId",
    [](const PedestrianTravelDetector& detector, const NetRows&) {
        return ColumnValues{
            {QStringLiteral("pedestrianTravelDetectorId"), detector.pedestrianTravelDetectorId},
            {QStringLiteral("name"), detector.name},
            {QStringLiteral("startRegionId"), detector.startRegionId},
            {QStringLiteral("endRegionId"), detector.endRegionId},
            {QStringLiteral("startRecordTime"), detector.startRecordTime},
            {QStringLiteral("endRecordTime"), detector.endRecordTime},
            {QStringLiteral("dataInterval"), detector.dataInterval},
            {QStringLiteral("startPosX"), detector.startPos.x()},
            {QStringLiteral("startPosY"), detector.startPos.y()},
            {QStringLiteral("endPosX"), detector.endPos.x()},
            {QStringLiteral("endPosY"), detector.endPos.y()},
        };
    },
    [](const RowReader& row, PedestrianTravelDetector& detector, const NetRows&) {
        detector.pedestrianTravelDetectorId = row.i("pedestrianTravelDetectorId");
        detector.name = row.s("name");
        detector.startRegionId = row.i("startRegionId");
        detector.endRegionId = row.i("endRegionId");
        detector.startRecordTime = row.i("startRecordTime");
        detector.endRecordTime = row.i("endRecordTime");
        detector.dataInterval = row.i("dataInterval");
        detector.startPos = QPointF(row.d("startPosX"), row.d("startPosY"));
        detector.endPos = QPointF(row.d("endPosX"), row.d("endPosY"));
    }};

const Settings<PedestrianModelParam> kModelParams{
    "PedestrianModelParam",
    [](const PedestrianModelParam& param) {
        return ColumnValues{
            {QStringLiteral("maxSpeed"), param.maxSpeed},
            {QStringLiteral("maxAcce"), param.maxAcce},
            {QStringLiteral("reachFinalTargetRadius"), param.reachFinalTargetRadius},
            {QStringLiteral("reachMiddleTargetRadius"), param.reachMiddleTargetRadius},
            {QStringLiteral("reachTempTargetRadius"), param.reachTempTargetRadius},
            {QStringLiteral("detectNewTargetIntervalWhenReachTemp"), param.detectNewTargetIntervalWhenReachTemp},
            {QStringLiteral("detectNewTargetIntervalWhenDetouring"), param.detectNewTargetIntervalWhenDetouring},
            {QStringLiteral("meshSideLength"), param.meshSideLength},
            {QStringLiteral("repulsiveForceStartStandard"), param.repulsiveForceStartStandard},
            {QStringLiteral("densityTooHighStandard"), param.densityTooHighStandard},
        };
    },
    [](const RowReader& row, PedestrianModelParam& param) {
        param.maxSpeed = row.d("maxSpeed");
        param.maxAcce = row.d("maxAcce");
        param.reachFinalTargetRadius = row.d("reachFinalTargetRadius");
        param.reachMiddleTargetRadius = row.d("reachMiddleTargetRadius");
        param.reachTempTargetRadius = row.d("reachTempTargetRadius");
        param.detectNewTargetIntervalWhenReachTemp = row.d("detectNewTargetIntervalWhenReachTemp");
        param.detectNewTargetIntervalWhenDetouring = row.d("detectNewTargetIntervalWhenDetouring");
        param.meshSideLength = row.d("meshSideLength");
        param.repulsiveForceStartStandard = row.d("repulsiveForceStartStandard");
        param.densityTooHighStandard = row.i("densityTooHighStandard");
    }};

const Settings<PedestrianRegionEvaluationParam> kRegionEvaluation{
    "PedestrianRegionEvaluationConfigInfo",
    [](const PedestrianRegionEvaluationParam& param) {
        return ColumnValues{
            {QStringLiteral("startRecordTime"), param.startRecordTime},
            {QStringLiteral("endRecordTime"), param.endRecordTime},
            {QStringLiteral("dataIntervalTime"), param.dataIntervalTime},
            {QStringLiteral("recordTrafficFlow"), param.recordTrafficFlow},
            {QStringLiteral("recordTrafficDensity"), param.recordTrafficDensity},
            {QStringLiteral("recordTrafficSpeed"), param.recordTrafficSpeed},
            {QStringLiteral("enableGlobalEvaluation"), param.enableGlobalEvaluation},
        };
    },
    [](const RowReader& row, PedestrianRegionEvaluationParam& param) {
        param.startRecordTime = row.i("startRecordTime");
        param.endRecordTime = row.i("endRecordTime");
        param.dataIntervalTime = row.i("dataIntervalTime");
        param.enableGlobalEvaluation = row.b("enableGlobalEvaluation");
        param.recordTrafficFlow = row.b("recordTrafficFlow");
        param.recordTrafficDensity = row.b("recordTrafficDensity");
        param.recordTrafficSpeed = row.b("recordTrafficSpeed");
    }};

const Settings<PedestrianHeatmapParam> kHeatmap{
    "PedestrianHeatmapConfigInfo",
    [](const PedestrianHeatmapParam& param) {
        return ColumnValues{
            {QStringLiteral("startRecordTime"), param.startRecordTime},
            {QStringLiteral("endRecordTime"), param.endRecordTime},
            {QStringLiteral("dataIntervalTime"), param.dataIntervalTime},
            {QStringLiteral("enableHeatmap"), param.enableHeatmap},
            {QStringLiteral("enableGlobalHeatmap"), param.enableGlobalHeatmap},
            {QStringLiteral("useLatestAggregation"), param.useLatestAggregation},
            {QStringLiteral("heatmapVisualizationType"), param.heatmapVisualizationType},
            {QStringLiteral("autoCalcHeatmapColor"), param.autoCalcHeatmapColor},
            {QStringLiteral("trafficHeatmapColorConfig"), streamed(param.trafficHeatmapColorConfig)},
            {QStringLiteral("densityHeatmapColorConfig"), streamed(param.densityHeatmapColorConfig)},
            {QStringLiteral("speedHeatmapColorConfig"), streamed(param.speedHeatmapColorConfig)},
        };
    },
    [](const RowReader& row, PedestrianHeatmapParam& param) {
        param.startRecordTime = row.i("startRecordTime");
        param.endRecordTime = row.i("endRecordTime");
        param.dataIntervalTime = row.i("dataIntervalTime");
        param.enableHeatmap = row.b("enableHeatmap");
        param.enableGlobalHeatmap = row.b("enableGlobalHeatmap");
        param.useLatestAggregation = row.b("useLatestAggregation");
        param.heatmapVisualizationType = row.i("heatmapVisualizationType");
        param.autoCalcHeatmapColor = row.b("autoCalcHeatmapColor");
        param.trafficHeatmapColorConfig = colourScaleFromBlob(row.blob("trafficHeatmapColorConfig"));
        param.densityHeatmapColorConfig = colourScaleFromBlob(row.blob("densityHeatmapColorConfig"));
        param.speedHeatmapColorConfig = colourScaleFromBlob(row.blob("speedHeatmapColorConfig"));
    }};

} // namespace PedestrianStorage

// The operations of the single-network file; a multi-network database goes
// to the multi-network storage.
#define PEDESTRIAN_FORWARD(call)                                                                   \
    if (forwards(db))                                                                              \
        return DBTools_V6::call;
#define PEDESTRIAN_OBJECT_OPERATIONS(Record, Writer, Lister, Reader, kind)                         \
    PEDESTRIAN_KIND_OPERATIONS(DBTools, Record, Writer, Lister, Reader, PedestrianStorage::kind,    \
                               PEDESTRIAN_FORWARD, NetRows{}, beginOwnTransaction, endOwnTransaction)

PEDESTRIAN_OBJECT_OPERATIONS(PedestrianType, insertPedestrianType, selectPedestrianTypeIds, selectPedestrianType,
                             kTypes)
PEDESTRIAN_OBJECT_OPERATIONS(PedestrianComposition, insertPedestrianComposition, selectPedestrianCompositionIds,
                             selectPedestrianComposition, kCompositions)
PEDESTRIAN_OBJECT_OPERATIONS(PedestrianPathStartPoint, insertPedestrianPathStartPoint,
                             selectPedestrianPathStartPointIds, selectPedestrianPathStartPoint, kStartPoints)
PEDESTRIAN_OBJECT_OPERATIONS(PedestrianDecisionPoint, insertPedestrianDecisionPoint, selectPedestrianDecisionPointIds,
                             selectPedestrianDecisionPoint, kDecisionPoints)
PEDESTRIAN_OBJECT_OPERATIONS(PedestrianPathMiddlePoint, insertPedestrianPathMiddlePoint,
                             selectPedestrianPathMiddlePointIds, selectPedestrianPathMiddlePoint, kMiddlePoints)
PEDESTRIAN_OBJECT_OPERATIONS(PedestrianPathEndPoint, insertPedestrianPathEndPoint, selectPedestrianPathEndPointIds,
                             selectPedestrianPathEndPoint, kEndPoints)
PEDESTRIAN_OBJECT_OPERATIONS(PedestrianPathData, insertPedestrianPath, selectPedestrianPathIds, selectPedestrianPath,
                             kPaths)
PEDESTRIAN_OBJECT_OPERATIONS(PedestrianPathStartPointConfigInfo, insertPedestrianPathStartPointConfigInfo,
                             selectPedestrianPathStartPointConfigInfoIds, selectPedestrianPathStartPointConfigInfo,
                             kStartConfigs)
PEDESTRIAN_OBJECT_OPERATIONS(PedestrianDecisionPointConfigInfo, insertPedestrianDecisionPointConfigInfo,
                             selectPedestrianDecisionPointConfigInfoIds, selectPedestrianDecisionPointConfigInfo,
                             kDecisionConfigs)

#undef PEDESTRIAN_OBJECT_OPERATIONS

// The travel detector comes by pointer: a null one writes nothing.
bool DBTools::insertPedestrianTravelDetector(QSqlDatabase& db, long netId, PedestrianTravelDetector* detector,
                                             bool ownTransaction)
{
    PEDESTRIAN_FORWARD(insertPedestrianTravelDetector(db, netId, detector, ownTransaction))
    if (!detector)
        return false;
    beginOwnTransaction(db, ownTransaction);
    return endOwnTransaction(db, ownTransaction,
                             PedestrianStorage::write(db, PedestrianStorage::kTravelDetectors, *detector, NetRows{}));
}

bool DBTools::selectPedestrianTravelDetectorIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    PEDESTRIAN_FORWARD(selectPedestrianTravelDetectorIds(db, netId, ids))
    return PedestrianStorage::list(db, PedestrianStorage::kTravelDetectors, ids, NetRows{});
}

PedestrianTravelDetector* DBTools::selectPedestrianTravelDetector(QSqlDatabase& db, long netId, long id)
{
    PEDESTRIAN_FORWARD(selectPedestrianTravelDetector(db, netId, id))
    return PedestrianStorage::read(db, PedestrianStorage::kTravelDetectors, id, NetRows{});
}

// The settings rows: the first row of the file.
#define PEDESTRIAN_SETTINGS_OPERATIONS(Record, Argument, Writer, Reader, kind)                     \
    bool DBTools::Writer(QSqlDatabase& db, long netId, Argument param, bool ownTransaction)        \
    {                                                                                              \
        PEDESTRIAN_FORWARD(Writer(db, netId, param, ownTransaction))                               \
        beginOwnTransaction(db, ownTransaction);                                                   \
        return endOwnTransaction(db, ownTransaction,                                               \
                                 PedestrianStorage::write(db, PedestrianStorage::kind, param, NetRows{})); \
    }                                                                                              \
    Record* DBTools::Reader(QSqlDatabase& db, long netId)                                          \
    {                                                                                              \
        PEDESTRIAN_FORWARD(Reader(db, netId))                                                      \
        return PedestrianStorage::read(db, PedestrianStorage::kind, NetRows{});                    \
    }

PEDESTRIAN_SETTINGS_OPERATIONS(PedestrianModelParam, PedestrianModelParam, insertPedestrianModelParam,
                               selectPedestrianModelParam, kModelParams)
PEDESTRIAN_SETTINGS_OPERATIONS(PedestrianRegionEvaluationParam, PedestrianRegionEvaluationParam,
                               insertPedestrianRegionEvaluationParam, selectPedestrianRegionEvaluationParam,
                               kRegionEvaluation)
PEDESTRIAN_SETTINGS_OPERATIONS(PedestrianHeatmapParam, const PedestrianHeatmapParam&, insertPedestrianHeatmapParam,
                               selectPedestrianHeatmapParam, kHeatmap)

#undef PEDESTRIAN_SETTINGS_OPERATIONS
#undef PEDESTRIAN_FORWARD
