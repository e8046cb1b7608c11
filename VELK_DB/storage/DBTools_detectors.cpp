// Vehicle detectors, queue counters, travel detectors and data collectors.

#include "VELK_DB/storage/DBTools.h"

#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_DB/storage/DBTools_detectors_p.h"
#include "VELK_DB/storage/DBTools_zonesped_p.h"
#include "VELK_DB/storage_v6/DBTools_V6.h"

#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>

using namespace ZonespedStore;
using NetStorage::NetRows;

namespace {

const NetRows kWholeFileDetectors;

} // namespace

bool DetectorStorage::writeVehicleDetector(QSqlDatabase& db, const VehicleDetector& detector, const NetRows& rows)
{
    bool ok = insertChecked(db, QStringLiteral("VehicleDetector"),
                            {{QStringLiteral("vehicleDetectorId"), detector.vehicleDetectorId},
                             {QStringLiteral("name"), detector.name},
                             {QStringLiteral("signalGroupID"), detector.signalGroupID},
                             {QStringLiteral("phaseNumber"), detector.phaseNumber},
                             {QStringLiteral("roadId"), detector.roadId},
                             {QStringLiteral("roadType"), detector.roadType},
                             {QStringLiteral("laneNumber"), detector.laneNumber},
                             {QStringLiteral("toLaneNumber"), detector.toLaneNumber},
                             {QStringLiteral("length"), detector.length},
                             {QStringLiteral("distToTerminal"), detector.distToTerminal},
                             {QStringLiteral("type"), detector.type},
                             {QStringLiteral("maxGreen"), detector.maxGreen}},
                            rows);
    // The type rows go in even when the detector row failed.
    for (const VehicleType& type : detector.vehiTypes) {
        ok = insertChecked(db, QStringLiteral("DetectorVehiType"),
                           {{QStringLiteral("vehicleDetectorId"), detector.vehicleDetectorId},
                            {QStringLiteral("vehicleTypeCode"), type.vehicleTypeCode}},
                           rows)
             && ok;
    }
    return ok;
}

bool DetectorStorage::writeQueueCounter(QSqlDatabase& db, const VehicleQueueCounter& counter, const NetRows& rows)
{
    return insertChecked(db, QStringLiteral("VehicleQueueCounter"),
                         {{QStringLiteral("queueCounterID"), counter.queueCounterID},
                          {QStringLiteral("name"), counter.name},
                          {QStringLiteral("roadID"), counter.roadID},
                          {QStringLiteral("laneNumber"), counter.laneNumber},
                          {QStringLiteral("toLaneNumber"), counter.toLaneNumber},
                          {QStringLiteral("x"), counter.x},
                          {QStringLiteral("y"), counter.y},
                          {QStringLiteral("z"), counter.z},
                          {QStringLiteral("distance"), counter.distance},
                          {QStringLiteral("speedLowLimit"), counter.speedLowLimit},
                          {QStringLiteral("speedUpLimit"), counter.speedUpLimit},
                          {QStringLiteral("maxDistInterval"), counter.maxDistInterval},
                          {QStringLiteral("maxQueueLength"), counter.maxQueueLength},
                          {QStringLiteral("startTime"), counter.startTime},
                          {QStringLiteral("endTime"), counter.endTime},
                          {QStringLiteral("dataInterval"), counter.dataInterval},
                          {QStringLiteral("countInterval"), counter.countInterval}},
                         rows);
}

bool DetectorStorage::writeTravelDetector(QSqlDatabase& db, const VehicleTravelDetector& detector,
                                          const NetRows& rows)
{
    return insertChecked(db, QStringLiteral("VehicleTravelDetector"),
                         {{QStringLiteral("detectorId"), detector.detectorId},
                          {QStringLiteral("name"), detector.name},
                          {QStringLiteral("startRoadId"), detector.startRoadId},
                          {QStringLiteral("start_laneNumber"), detector.start_laneNumber},
                          {QStringLiteral("start_toLaneNumber"), detector.start_toLaneNumber},
                          {QStringLiteral("startDist"), detector.startDist},
                          {QStringLiteral("startX"), detector.startX},
                          {QStringLiteral("startY"), detector.startY},
                          {QStringLiteral("teminalRoadId"), detector.teminalRoadId},
                          {QStringLiteral("teminal_laneNumber"), detector.teminal_laneNumber},
                          {QStringLiteral("teminal_toLaneNumber"), detector.teminal_toLaneNumber},
                          {QStringLiteral("teminalDist"), detector.teminalDist},
                          {QStringLiteral("teminalX"), detector.teminalX},
                          {QStringLiteral("teminalY"), detector.teminalY},
                          {QStringLiteral("startTime"), detector.startTime},
                          {QStringLiteral("endTime"), detector.endTime},
                          {QStringLiteral("dataInterval"), detector.dataInterval},
                          {QStringLiteral("shortestDistance"), detector.shortestDistance}},
                         rows);
}

bool DetectorStorage::writeCollector(QSqlDatabase& db, const VehicleDrivInfoCollector& collector, const NetRows& rows)
{
    return insertChecked(db, QStringLiteral("VehicleDrivInfoCollecter"),
                         {{QStringLiteral("collecterID"), collector.collecterID},
                          {QStringLiteral("name"), collector.name},
                          {QStringLiteral("roadID"), collector.roadID},
                          {QStringLiteral("laneNumber"), collector.laneNumber},
                          {QStringLiteral("toLaneNumber"), collector.toLaneNumber},
                          {QStringLiteral("x"), collector.x},
                          {QStringLiteral("y"), collector.y},
                          {QStringLiteral("z"), collector.z},
                          {QStringLiteral("distance"), collector.distance},
                          {QStringLiteral("dataInterval"), collector.dataInterval},
                          {QStringLiteral("startTime"), collector.startTime},
                          {QStringLiteral("endTime"), collector.endTime}},
                         rows);
}

VehicleDetector* DetectorStorage::readVehicleDetector(QSqlDatabase& db, long id, const NetRows& rows)
{
    QSqlQuery query(db);
    if (!selectOne(query, QStringLiteral("VehicleDetector"), QStringLiteral("vehicleDetectorId"), id, rows))
        return nullptr;
    const RowReader row{query};
    auto* detector = new VehicleDetector();
    detector->vehicleDetectorId = row.i("vehicleDetectorId");
    detector->signalGroupID = row.i("signalGroupID");
    detector->name = row.s("name");
    detector->phaseNumber = row.i("phaseNumber");
    detector->roadId = row.i("roadId");
    detector->roadType = row.s("roadType");
    detector->laneNumber = row.i("laneNumber");
    if (!row("toLaneNumber").isNull())
        detector->toLaneNumber = row.i("toLaneNumber");
    detector->length = row.d("length");
    detector->distToTerminal = row.d("distToTerminal");
    detector->type = row.s("type");
    detector->maxGreen = row.i("maxGreen");

    // The types come from the loaded ones, so those are read first.
    QSqlQuery types(db);
    NetStorage::execBound(types,
                          QStringLiteral("select * from DetectorVehiType where %1vehicleDetectorId = ?").arg(rows.condition()),
                          rows.values({qint64(id)}));
    while (types.next()) {
        const long code = int32(types.value(QStringLiteral("vehicleTypeCode")));
        detector->vehiTypes.append(VehicleType::findVeicleType(ghVehicleType, code));
    }
    return detector;
}

VehicleQueueCounter* DetectorStorage::readQueueCounter(QSqlDatabase& db, long id, const NetRows& rows)
{
    // A missing row gives the class defaults, not null, as designed.
    auto* counter = new VehicleQueueCounter();
    QSqlQuery query(db);
    if (!selectOne(query, QStringLiteral("VehicleQueueCounter"), QStringLiteral("queueCounterID"), id, rows))
        return counter;
    const RowReader row{query};
    counter->queueCounterID = row.i("QueueCounterID");
    counter->name = row.s("name");
    counter->roadID = row.i("roadID");
    counter->laneNumber = row.i("laneNumber");
    counter->toLaneNumber = row.i("toLaneNumber");
    counter->x = row.d("x");
    counter->y = row.d("y");
    counter->z = row.d("z");
    counter->speedLowLimit = row.d("speedLowLimit");
    counter->speedUpLimit = row.d("speedUpLimit");
    counter->maxDistInterval = row.d("maxDistInterval");
    counter->maxQueueLength = row.d("maxQueueLength");
    counter->startTime = row.i("startTime");
    counter->endTime = row.i("endTime");
    counter->distance = row.d("distance");
    counter->dataInterval = row.i("dataInterval");
    counter->countInterval = row.i("countInterval");
    return counter;
}

VehicleTravelDetector* DetectorStorage::readTravelDetector(QSqlDatabase& db, long id, const NetRows& rows)
{
    QSqlQuery query(db);
    if (!selectOne(query, QStringLiteral("VehicleTravelDetector"), QStringLiteral("detectorId"), id, rows))
        return nullptr;
    const RowReader row{query};
    auto* detector = new VehicleTravelDetector();
    detector->detectorId = row.i("detectorId");
    detector->name = row.s("name");
    detector->startRoadId = row.i("startRoadId");
    detector->start_laneNumber = row.i("start_laneNumber");
    detector->start_toLaneNumber = row.i("start_toLaneNumber");
    detector->startDist = row.d("startDist");
    detector->startX = row.d("startX");
    detector->startY = row.d("startY");
    detector->teminalRoadId = row.i("teminalRoadId");
    detector->teminal_laneNumber = row.i("teminal_laneNumber");
    detector->teminal_toLaneNumber = row.i("teminal_toLaneNumber");
    detector->teminalDist = row.d("teminalDist");
    detector->teminalX = row.d("teminalX");
    detector->teminalY = row.d("teminalY");
    detector->startTime = row.i("startTime");
    detector->endTime = row.i("endTime");
    detector->dataInterval = row.i("dataInterval");
    detector->shortestDistance = row.d("shortestDistance");
    return detector;
}

VehicleDrivInfoCollector DetectorStorage::readCollector(QSqlDatabase& db, long id, const NetRows& rows)
{
    VehicleDrivInfoCollector collector;
    QSqlQuery query(db);
    if (!selectOne(query, QStringLiteral("VehicleDrivInfoCollecter"), QStringLiteral("collecterID"), id, rows))
        return collector;
    const RowReader row{query};
    collector.collecterID = row.i("collecterID");
    collector.name = row.s("name");
    collector.roadID = row.i("roadID");
    collector.laneNumber = row.i("laneNumber");
    collector.toLaneNumber = row.i("toLaneNumber");
    collector.x = row.d("x");
    collector.y = row.d("y");
    collector.z = row.d("z");
    collector.distance = row.d("distance");
    collector.dataInterval = row.i("dataInterval");
    collector.startTime = row.i("startTime");
    collector.endTime = row.i("endTime");
    return collector;
}

bool DBTools::insertVehicleDetector(QSqlDatabase& db, long netId, VehicleDetector* detector,
                                    bool ownTransaction)
{
    if (forwards(db))
        return DBTools_V6::insertVehicleDetector(db, netId, detector, ownTransaction);
    if (!detector)
        return false;
    beginOwnTransaction(db, ownTransaction);
    return endOwnTransaction(db, ownTransaction,
                             DetectorStorage::writeVehicleDetector(db, *detector, kWholeFileDetectors));
}

bool DBTools::insertVehicleQueueCounter(QSqlDatabase& db, long netId, VehicleQueueCounter* counter,
                                        bool ownTransaction)
{
    if (forwards(db))
        return DBTools_V6::insertVehicleQueueCounter(db, netId, counter, ownTransaction);
    if (!counter)
        return false;
    beginOwnTransaction(db, ownTransaction);
    return endOwnTransaction(db, ownTransaction,
                             DetectorStorage::writeQueueCounter(db, *counter, kWholeFileDetectors));
}

bool DBTools::insertVehicleTravelDetector(QSqlDatabase& db, long netId,
                                          VehicleTravelDetector* detector, bool ownTransaction)
{
    if (forwards(db))
        return DBTools_V6::insertVehicleTravelDetector(db, netId, detector, ownTransaction);
    if (!detector)
        return false;
    beginOwnTransaction(db, ownTransaction);
    return endOwnTransaction(db, ownTransaction,
                             DetectorStorage::writeTravelDetector(db, *detector, kWholeFileDetectors));
}

bool DBTools::insertDrivInfoCollector(QSqlDatabase& db, long netId,
                                      VehicleDrivInfoCollector collector, bool ownTransaction)
{
    if (forwards(db))
        return DBTools_V6::insertDrivInfoCollector(db, netId, collector, ownTransaction);
    beginOwnTransaction(db, ownTransaction);
    return endOwnTransaction(db, ownTransaction,
                             DetectorStorage::writeCollector(db, collector, kWholeFileDetectors));
}

// Id listers: true whatever the select gave, as designed.
bool DBTools::selectVehicleDetectorIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (forwards(db))
        return DBTools_V6::selectVehicleDetectorIds(db, netId, ids);
    return appendIds(db, QStringLiteral("select vehicleDetectorId from VehicleDetector order by vehicleDetectorId"),
                     ids, false);
}

bool DBTools::selectVehicleQueueCounterIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (forwards(db))
        return DBTools_V6::selectVehicleQueueCounterIds(db, netId, ids);
    return appendIds(db, QStringLiteral("select QueueCounterID from VehicleQueueCounter where roadID in "
                                        "(select linkID from link) or roadID in (select ConnID from "
                                        "Connector) order by queueCounterID"),
                     ids, false);
}

bool DBTools::selectVehicleTravelDetectorIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (forwards(db))
        return DBTools_V6::selectVehicleTravelDetectorIds(db, netId, ids);
    return appendIds(db, QStringLiteral("select detectorId from VehicleTravelDetector where (startRoadID in "
                                        "(select linkID from link) or startRoadID in (select ConnID from "
                                        "Connector)) and (TeminalRoadID in (select linkID from link) or "
                                        "TeminalRoadID in (select ConnID from Connector)) order by detectorId"),
                     ids, false);
}

bool DBTools::selectVehicleDrivInfoCollectorIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (forwards(db))
        return DBTools_V6::selectVehicleDrivInfoCollectorIds(db, netId, ids);
    return appendIds(db, QStringLiteral("select collecterID from VehicleDrivInfoCollecter where roadID in "
                                        "(select linkID from link) or roadID in (select ConnID from "
                                        "Connector) order by collecterID"),
                     ids, false);
}

VehicleDetector* DBTools::selectVehicleDetector(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectVehicleDetector(db, netId, id);
    return DetectorStorage::readVehicleDetector(db, id, kWholeFileDetectors);
}

VehicleQueueCounter* DBTools::selectVehicleQueueCounter(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectVehicleQueueCounter(db, netId, id);
    return DetectorStorage::readQueueCounter(db, id, kWholeFileDetectors);
}

VehicleTravelDetector* DBTools::selectVehicleTravelDetector(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectVehicleTravelDetector(db, netId, id);
    return DetectorStorage::readTravelDetector(db, id, kWholeFileDetectors);
}

VehicleDrivInfoCollector DBTools::selectVehicleDrivInfoCollector(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectVehicleDrivInfoCollector(db, netId, id);
    return DetectorStorage::readCollector(db, id, kWholeFileDetectors);
}
