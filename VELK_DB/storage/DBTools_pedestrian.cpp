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
#include "VELK_DB/storage/DBTools_V6.h"
#include "VELK_DB/storage/DBTools_zonesped_p.h"

#include <QtCore/QDataStream>
#include <QtGui/QColor>

using namespace ZonespedStore;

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

// Reader of one object: the row of the bound id filled into a new record.
template <typename Record, typename Fill>
Record* readById(QSqlDatabase& db, const char* table, const char* idColumn, long id, Fill fill)
{
    QSqlQuery query(db);
    if (!selectById(query, QStringLiteral("select * from %1 where %2 = :id").arg(QLatin1String(table), QLatin1String(idColumn)),
                    id))
        return nullptr;
    auto* record = new Record();
    fill(RowReader{query}, *record);
    return record;
}

// Reader of a one-row settings table: its first row, else null.
template <typename Record, typename Fill>
Record* readSettings(QSqlDatabase& db, const char* table, Fill fill)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select * from %1").arg(QLatin1String(table))) || !query.next())
        return nullptr;
    auto* record = new Record();
    fill(RowReader{query}, *record);
    return record;
}

bool listIds(QSqlDatabase& db, const char* table, const char* idColumn, QList<long>& ids)
{
    const QString name = QLatin1String(table);
    return appendIdsIfTable(db, name, QStringLiteral("select %2 from %1 order by %2").arg(name, QLatin1String(idColumn)),
                            ids);
}

// The four path-point tables share one row shape: their id, the area, a name
// (start and decision points only) and the position.
template <typename Point>
struct PointTable
{
    const char* table;
    const char* idColumn;
    int Point::*id;
    QString Point::*name; // null where the table has no name column
};

const PointTable<PedestrianPathStartPoint> kStartPoints{"PedestrianPathStartPoint", "pedestrianPathStartPointId",
                                                        &PedestrianPathStartPoint::pedestrianPathStartPointId,
                                                        &PedestrianPathStartPoint::name};
const PointTable<PedestrianDecisionPoint> kDecisionPoints{"PedestrianDecisionPoint", "pedestrianDecisionPointId",
                                                          &PedestrianDecisionPoint::pedestrianDecisionPointId,
                                                          &PedestrianDecisionPoint::name};
const PointTable<PedestrianPathMiddlePoint> kMiddlePoints{"PedestrianPathMiddlePoint", "pedestrianPathMiddlePointId",
                                                          &PedestrianPathMiddlePoint::id, nullptr};
const PointTable<PedestrianPathEndPoint> kEndPoints{"PedestrianPathEndPoint", "pedestrianPathEndPointId",
                                                    &PedestrianPathEndPoint::id, nullptr};

template <typename Point>
bool insertPoint(QSqlDatabase& db, const PointTable<Point>& t, const Point& point, bool ownTransaction)
{
    ColumnValues values = {
        {QLatin1String(t.idColumn), point.*t.id},
        {QStringLiteral("areaId"), point.areaId},
    };
    if (t.name)
        values.append({QStringLiteral("name"), point.*t.name});
    values.append({QStringLiteral("pos"), pointBlob(point.pos)});
    return insertRow(db, QLatin1String(t.table), values, ownTransaction);
}

template <typename Point>
Point* readPoint(QSqlDatabase& db, const PointTable<Point>& t, long id)
{
    return readById<Point>(db, t.table, t.idColumn, id, [&t](const RowReader& row, Point& point) {
        point.*t.id = row.i(t.idColumn);
        point.areaId = row.i("areaId");
        if (t.name)
            point.*t.name = row.s("name");
        point.pos = blobPoint(row.blob("pos"));
    });
}

} // namespace

// Forwarding shared by every operation of this file.
#define ZONESPED_FORWARD(call)                                                                     \
    if (forwards(db))                                                                              \
        return DBTools_V6::call;

bool DBTools::insertPedestrianType(QSqlDatabase& db, long netId, PedestrianType record, bool ownTransaction)
{
    ZONESPED_FORWARD(insertPedestrianType(db, netId, record, ownTransaction))
    const ColumnValues values = {
        {QStringLiteral("pedestrianTypeCode"), record.pedestrianTypeCode},
        {QStringLiteral("templateCode"), record.templateCode},
        {QStringLiteral("pedestrianTypeName"), record.pedestrianTypeName},
        {QStringLiteral("radius"), record.radius},
        {QStringLiteral("radiusStandardDeviation"), record.radiusStandardDeviation},
        {QStringLiteral("desiredSpeed"), record.desiredSpeed},
        {QStringLiteral("desiredSpeedStandardDeviation"), record.desiredSpeedStandardDeviation},
        {QStringLiteral("weight"), record.weight},
        {QStringLiteral("weightStandardDeviation"), record.weightStandardDeviation},
    };
    return insertRow(db, QStringLiteral("PedestrianType"), values, ownTransaction);
}

bool DBTools::selectPedestrianTypeIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    ZONESPED_FORWARD(selectPedestrianTypeIds(db, netId, ids))
    return listIds(db, "PedestrianType", "pedestrianTypeCode", ids);
}

PedestrianType* DBTools::selectPedestrianType(QSqlDatabase& db, long netId, long id)
{
    ZONESPED_FORWARD(selectPedestrianType(db, netId, id))
    return readById<PedestrianType>(db, "PedestrianType", "pedestrianTypeCode", id,
                                    [](const RowReader& row, PedestrianType& type) {
                                        type.pedestrianTypeCode = row.i("pedestrianTypeCode");
                                        type.templateCode = row.i("templateCode");
                                        type.pedestrianTypeName = row.s("pedestrianTypeName");
                                        type.radius = row.d("radius");
                                        type.radiusStandardDeviation = row.d("radiusStandardDeviation");
                                        type.desiredSpeed = row.d("desiredSpeed");
                                        type.desiredSpeedStandardDeviation = row.d("desiredSpeedStandardDeviation");
                                        type.weight = row.d("weight");
                                        type.weightStandardDeviation = row.d("weightStandardDeviation");
                                    });
}

bool DBTools::insertPedestrianComposition(QSqlDatabase& db, long netId, PedestrianComposition record,
                                          bool ownTransaction)
{
    ZONESPED_FORWARD(insertPedestrianComposition(db, netId, record, ownTransaction))
    QByteArray details;
    {
        QDataStream out(&details, QIODevice::WriteOnly);
        PedestrianComposition::writeDetails(out, record.details);
    }
    const ColumnValues values = {
        {QStringLiteral("compositionCode"), record.compositionCode},
        {QStringLiteral("compositionName"), record.compositionName},
        {QStringLiteral("compositionDetail"), details},
    };
    return insertRow(db, QStringLiteral("PedestrianComposition"), values, ownTransaction);
}

bool DBTools::selectPedestrianCompositionIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    ZONESPED_FORWARD(selectPedestrianCompositionIds(db, netId, ids))
    return listIds(db, "PedestrianComposition", "compositionCode", ids);
}

PedestrianComposition* DBTools::selectPedestrianComposition(QSqlDatabase& db, long netId, long id)
{
    ZONESPED_FORWARD(selectPedestrianComposition(db, netId, id))
    return readById<PedestrianComposition>(db, "PedestrianComposition", "compositionCode", id,
                                           [](const RowReader& row, PedestrianComposition& composition) {
                                               composition.compositionCode = row.i("compositionCode");
                                               composition.compositionName = row.s("compositionName");
                                               QDataStream in(row.blob("compositionDetail"));
                                               PedestrianComposition::readDetails(in, composition.details);
                                           });
}

bool DBTools::insertPedestrianPathStartPoint(QSqlDatabase& db, long netId, PedestrianPathStartPoint record,
                                             bool ownTransaction)
{
    ZONESPED_FORWARD(insertPedestrianPathStartPoint(db, netId, record, ownTransaction))
    return insertPoint(db, kStartPoints, record, ownTransaction);
}

bool DBTools::selectPedestrianPathStartPointIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    ZONESPED_FORWARD(selectPedestrianPathStartPointIds(db, netId, ids))
    return listIds(db, kStartPoints.table, kStartPoints.idColumn, ids);
}

PedestrianPathStartPoint* DBTools::selectPedestrianPathStartPoint(QSqlDatabase& db, long netId, long id)
{
    ZONESPED_FORWARD(selectPedestrianPathStartPoint(db, netId, id))
    return readPoint(db, kStartPoints, id);
}

bool DBTools::insertPedestrianDecisionPoint(QSqlDatabase& db, long netId, PedestrianDecisionPoint record,
                                            bool ownTransaction)
{
    ZONESPED_FORWARD(insertPedestrianDecisionPoint(db, netId, record, ownTransaction))
    return insertPoint(db, kDecisionPoints, record, ownTransaction);
}

bool DBTools::selectPedestrianDecisionPointIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    ZONESPED_FORWARD(selectPedestrianDecisionPointIds(db, netId, ids))
    return listIds(db, kDecisionPoints.table, kDecisionPoints.idColumn, ids);
}

PedestrianDecisionPoint* DBTools::selectPedestrianDecisionPoint(QSqlDatabase& db, long netId, long id)
{
    ZONESPED_FORWARD(selectPedestrianDecisionPoint(db, netId, id))
    return readPoint(db, kDecisionPoints, id);
}

bool DBTools::insertPedestrianPathMiddlePoint(QSqlDatabase& db, long netId, PedestrianPathMiddlePoint record,
                                              bool ownTransaction)
{
    ZONESPED_FORWARD(insertPedestrianPathMiddlePoint(db, netId, record, ownTransaction))
    return insertPoint(db, kMiddlePoints, record, ownTransaction);
}

bool DBTools::selectPedestrianPathMiddlePointIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    ZONESPED_FORWARD(selectPedestrianPathMiddlePointIds(db, netId, ids))
    return listIds(db, kMiddlePoints.table, kMiddlePoints.idColumn, ids);
}

PedestrianPathMiddlePoint* DBTools::selectPedestrianPathMiddlePoint(QSqlDatabase& db, long netId, long id)
{
    ZONESPED_FORWARD(selectPedestrianPathMiddlePoint(db, netId, id))
    return readPoint(db, kMiddlePoints, id);
}

bool DBTools::insertPedestrianPathEndPoint(QSqlDatabase& db, long netId, PedestrianPathEndPoint record,
                                           bool ownTransaction)
{
    ZONESPED_FORWARD(insertPedestrianPathEndPoint(db, netId, record, ownTransaction))
    return insertPoint(db, kEndPoints, record, ownTransaction);
}

bool DBTools::selectPedestrianPathEndPointIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    ZONESPED_FORWARD(selectPedestrianPathEndPointIds(db, netId, ids))
    return listIds(db, kEndPoints.table, kEndPoints.idColumn, ids);
}

PedestrianPathEndPoint* DBTools::selectPedestrianPathEndPoint(QSqlDatabase& db, long netId, long id)
{
    ZONESPED_FORWARD(selectPedestrianPathEndPoint(db, netId, id))
    return readPoint(db, kEndPoints, id);
}

bool DBTools::insertPedestrianPath(QSqlDatabase& db, long netId, PedestrianPathData record, bool ownTransaction)
{
    ZONESPED_FORWARD(insertPedestrianPath(db, netId, record, ownTransaction))
    const ColumnValues values = {
        {QStringLiteral("pedestrianPathId"), record.pedestrianPathId},
        {QStringLiteral("pedestrianPathStartPointId"), record.pedestrianPathStartPointId},
        {QStringLiteral("pedestrianPathEndPointId"), record.pedestrianPathEndPointId},
        {QStringLiteral("pedestrianPathMiddlePointIds"), streamed(record.pedestrianPathMiddlePointIds)},
    };
    return insertRow(db, QStringLiteral("PedestrianPath"), values, ownTransaction);
}

bool DBTools::selectPedestrianPathIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    ZONESPED_FORWARD(selectPedestrianPathIds(db, netId, ids))
    return listIds(db, "PedestrianPath", "pedestrianPathId", ids);
}

PedestrianPathData* DBTools::selectPedestrianPath(QSqlDatabase& db, long netId, long id)
{
    ZONESPED_FORWARD(selectPedestrianPath(db, netId, id))
    return readById<PedestrianPathData>(db, "PedestrianPath", "pedestrianPathId", id,
                                        [](const RowReader& row, PedestrianPathData& path) {
                                            path.pedestrianPathId = row.i("pedestrianPathId");
                                            path.pedestrianPathStartPointId = row.i("pedestrianPathStartPointId");
                                            path.pedestrianPathEndPointId = row.i("pedestrianPathEndPointId");
                                            path.pedestrianPathMiddlePointIds =
                                                listFromBlob<int>(row.blob("pedestrianPathMiddlePointIds"));
                                        });
}

bool DBTools::insertPedestrianPathStartPointConfigInfo(QSqlDatabase& db, long netId,
                                                       PedestrianPathStartPointConfigInfo record, bool ownTransaction)
{
    ZONESPED_FORWARD(insertPedestrianPathStartPointConfigInfo(db, netId, record, ownTransaction))
    const ColumnValues values = {
        {QStringLiteral("pedestrianPathStartPointId"), record.pedestrianPathStartPointId},
        {QStringLiteral("configInfo"), streamed(record)},
    };
    return insertRow(db, QStringLiteral("PedestrianPathStartPointConfigInfo"), values, ownTransaction);
}

bool DBTools::selectPedestrianPathStartPointConfigInfoIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    ZONESPED_FORWARD(selectPedestrianPathStartPointConfigInfoIds(db, netId, ids))
    return listIds(db, "PedestrianPathStartPointConfigInfo", "pedestrianPathStartPointId", ids);
}

PedestrianPathStartPointConfigInfo* DBTools::selectPedestrianPathStartPointConfigInfo(QSqlDatabase& db, long netId,
                                                                                      long id)
{
    ZONESPED_FORWARD(selectPedestrianPathStartPointConfigInfo(db, netId, id))
    // The record's id is the blob's, not the key column's.
    return readById<PedestrianPathStartPointConfigInfo>(
        db, "PedestrianPathStartPointConfigInfo", "pedestrianPathStartPointId", id,
        [](const RowReader& row, PedestrianPathStartPointConfigInfo& info) {
            info = startConfigFromBlob(row.blob("configInfo"));
        });
}

bool DBTools::insertPedestrianDecisionPointConfigInfo(QSqlDatabase& db, long netId,
                                                      PedestrianDecisionPointConfigInfo record, bool ownTransaction)
{
    ZONESPED_FORWARD(insertPedestrianDecisionPointConfigInfo(db, netId, record, ownTransaction))
    const ColumnValues values = {
        {QStringLiteral("pedestrianDecisionPointId"), record.pedestrianDecisionPointId},
        {QStringLiteral("configInfo"), streamed(record)},
    };
    return insertRow(db, QStringLiteral("PedestrianDecisionPointConfigInfo"), values, ownTransaction);
}

bool DBTools::selectPedestrianDecisionPointConfigInfoIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    ZONESPED_FORWARD(selectPedestrianDecisionPointConfigInfoIds(db, netId, ids))
    return listIds(db, "PedestrianDecisionPointConfigInfo", "pedestrianDecisionPointId", ids);
}

PedestrianDecisionPointConfigInfo* DBTools::selectPedestrianDecisionPointConfigInfo(QSqlDatabase& db, long netId,
                                                                                    long id)
{
    ZONESPED_FORWARD(selectPedestrianDecisionPointConfigInfo(db, netId, id))
    return readById<PedestrianDecisionPointConfigInfo>(
        db, "PedestrianDecisionPointConfigInfo", "pedestrianDecisionPointId", id,
        [](const RowReader& row, PedestrianDecisionPointConfigInfo& info) {
            info = decisionConfigFromBlob(row.blob("configInfo"));
        });
}

bool DBTools::insertPedestrianTravelDetector(QSqlDatabase& db, long netId, PedestrianTravelDetector* detector,
                                             bool ownTransaction)
{
    ZONESPED_FORWARD(insertPedestrianTravelDetector(db, netId, detector, ownTransaction))
    if (!detector)
        return false;
    const ColumnValues values = {
        {QStringLiteral("pedestrianTravelDetectorId"), detector->pedestrianTravelDetectorId},
        {QStringLiteral("name"), detector->name},
        {QStringLiteral("startRegionId"), detector->startRegionId},
        {QStringLiteral("endRegionId"), detector->endRegionId},
        {QStringLiteral("startRecordTime"), detector->startRecordTime},
        {QStringLiteral("endRecordTime"), detector->endRecordTime},
        {QStringLiteral("dataInterval"), detector->dataInterval},
        {QStringLiteral("startPosX"), detector->startPos.x()},
        {QStringLiteral("startPosY"), detector->startPos.y()},
        {QStringLiteral("endPosX"), detector->endPos.x()},
        {QStringLiteral("endPosY"), detector->endPos.y()},
    };
    return insertRow(db, QStringLiteral("PedestrianTravelDetector"), values, ownTransaction);
}

bool DBTools::selectPedestrianTravelDetectorIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    ZONESPED_FORWARD(selectPedestrianTravelDetectorIds(db, netId, ids))
    return listIds(db, "PedestrianTravelDetector", "pedestrianTravelDetectorId", ids);
}

PedestrianTravelDetector* DBTools::selectPedestrianTravelDetector(QSqlDatabase& db, long netId, long id)
{
    ZONESPED_FORWARD(selectPedestrianTravelDetector(db, netId, id))
    return readById<PedestrianTravelDetector>(db, "PedestrianTravelDetector", "pedestrianTravelDetectorId", id,
                                              [](const RowReader& row, PedestrianTravelDetector& detector) {
                                                  detector.pedestrianTravelDetectorId = row.i("pedestrianTravelDetectorId");
                                                  detector.name = row.s("name");
                                                  detector.startRegionId = row.i("startRegionId");
                                                  detector.endRegionId = row.i("endRegionId");
                                                  detector.startRecordTime = row.i("startRecordTime");
                                                  detector.endRecordTime = row.i("endRecordTime");
                                                  detector.dataInterval = row.i("dataInterval");
                                                  detector.startPos = QPointF(row.d("startPosX"), row.d("startPosY"));
                                                  detector.endPos = QPointF(row.d("endPosX"), row.d("endPosY"));
                                              });
}

bool DBTools::insertPedestrianModelParam(QSqlDatabase& db, long netId, PedestrianModelParam param,
                                         bool ownTransaction)
{
    ZONESPED_FORWARD(insertPedestrianModelParam(db, netId, param, ownTransaction))
    const ColumnValues values = {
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
    return insertRow(db, QStringLiteral("PedestrianModelParam"), values, ownTransaction);
}

PedestrianModelParam* DBTools::selectPedestrianModelParam(QSqlDatabase& db, long netId)
{
    ZONESPED_FORWARD(selectPedestrianModelParam(db, netId))
    return readSettings<PedestrianModelParam>(db, "PedestrianModelParam",
                                              [](const RowReader& row, PedestrianModelParam& param) {
                                                  param.maxSpeed = row.d("maxSpeed");
                                                  param.maxAcce = row.d("maxAcce");
                                                  param.reachFinalTargetRadius = row.d("reachFinalTargetRadius");
                                                  param.reachMiddleTargetRadius = row.d("reachMiddleTargetRadius");
                                                  param.reachTempTargetRadius = row.d("reachTempTargetRadius");
                                                  param.detectNewTargetIntervalWhenReachTemp =
                                                      row.d("detectNewTargetIntervalWhenReachTemp");
                                                  param.detectNewTargetIntervalWhenDetouring =
                                                      row.d("detectNewTargetIntervalWhenDetouring");
                                                  param.meshSideLength = row.d("meshSideLength");
                                                  param.repulsiveForceStartStandard = row.d("repulsiveForceStartStandard");
                                                  param.densityTooHighStandard = row.i("densityTooHighStandard");
                                              });
}

bool DBTools::insertPedestrianRegionEvaluationParam(QSqlDatabase& db, long netId,
                                                    PedestrianRegionEvaluationParam param, bool ownTransaction)
{
    ZONESPED_FORWARD(insertPedestrianRegionEvaluationParam(db, netId, param, ownTransaction))
    const ColumnValues values = {
        {QStringLiteral("startRecordTime"), param.startRecordTime},
        {QStringLiteral("endRecordTime"), param.endRecordTime},
        {QStringLiteral("dataIntervalTime"), param.dataIntervalTime},
        {QStringLiteral("recordTrafficFlow"), param.recordTrafficFlow},
        {QStringLiteral("recordTrafficDensity"), param.recordTrafficDensity},
        {QStringLiteral("recordTrafficSpeed"), param.recordTrafficSpeed},
        {QStringLiteral("enableGlobalEvaluation"), param.enableGlobalEvaluation},
    };
    return insertRow(db, QStringLiteral("PedestrianRegionEvaluationConfigInfo"), values, ownTransaction);
}

PedestrianRegionEvaluationParam* DBTools::selectPedestrianRegionEvaluationParam(QSqlDatabase& db, long netId)
{
    ZONESPED_FORWARD(selectPedestrianRegionEvaluationParam(db, netId))
    return readSettings<PedestrianRegionEvaluationParam>(
        db, "PedestrianRegionEvaluationConfigInfo", [](const RowReader& row, PedestrianRegionEvaluationParam& param) {
            param.startRecordTime = row.i("startRecordTime");
            param.endRecordTime = row.i("endRecordTime");
            param.dataIntervalTime = row.i("dataIntervalTime");
            param.enableGlobalEvaluation = row.b("enableGlobalEvaluation");
            param.recordTrafficFlow = row.b("recordTrafficFlow");
            param.recordTrafficDensity = row.b("recordTrafficDensity");
            param.recordTrafficSpeed = row.b("recordTrafficSpeed");
        });
}

bool DBTools::insertPedestrianHeatmapParam(QSqlDatabase& db, long netId, const PedestrianHeatmapParam& param,
                                           bool ownTransaction)
{
    ZONESPED_FORWARD(insertPedestrianHeatmapParam(db, netId, param, ownTransaction))
    const ColumnValues values = {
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
    return insertRow(db, QStringLiteral("PedestrianHeatmapConfigInfo"), values, ownTransaction);
}

PedestrianHeatmapParam* DBTools::selectPedestrianHeatmapParam(QSqlDatabase& db, long netId)
{
    ZONESPED_FORWARD(selectPedestrianHeatmapParam(db, netId))
    return readSettings<PedestrianHeatmapParam>(
        db, "PedestrianHeatmapConfigInfo", [](const RowReader& row, PedestrianHeatmapParam& param) {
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
        });
}

#undef ZONESPED_FORWARD
