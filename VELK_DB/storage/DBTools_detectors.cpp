// Vehicle detectors, queue counters, travel detectors and data collectors.

#include "VELK_DB/storage/DBTools.h"

#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_DB/storage/DBTools_V6.h"
#include "VELK_DB/storage/DBTools_zonesped_p.h"

#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>

using namespace ZonespedStore;

bool DBTools::insertVehicleDetector(QSqlDatabase& db, long netId, VehicleDetector* detector,
                                    bool ownTransaction)
{
    if (forwards(db))
        return DBTools_V6::insertVehicleDetector(db, netId, detector, ownTransaction);
    if (!detector)
        return false;
    beginOwnTransaction(db, ownTransaction);
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "insert into VehicleDetector(vehicleDetectorId, name, signalGroupID, phaseNumber, roadId, "
        "roadType, laneNumber, toLaneNumber, length, distToTerminal, type, maxGreen) "
        "values(:vehicleDetectorId, :name, :signalGroupID, :phaseNumber, :roadId, :roadType, "
        ":laneNumber, :toLaneNumber, :length, :distToTerminal, :type, :maxGreen)"));
    query.bindValue(QStringLiteral(":vehicleDetectorId"), detector->vehicleDetectorId);
    query.bindValue(QStringLiteral(":name"), detector->name);
    query.bindValue(QStringLiteral(":signalGroupID"), detector->signalGroupID);
    query.bindValue(QStringLiteral(":phaseNumber"), detector->phaseNumber);
    query.bindValue(QStringLiteral(":roadId"), detector->roadId);
    query.bindValue(QStringLiteral(":roadType"), detector->roadType);
    query.bindValue(QStringLiteral(":laneNumber"), detector->laneNumber);
    query.bindValue(QStringLiteral(":toLaneNumber"), detector->toLaneNumber);
    query.bindValue(QStringLiteral(":length"), detector->length);
    query.bindValue(QStringLiteral(":distToTerminal"), detector->distToTerminal);
    query.bindValue(QStringLiteral(":type"), detector->type);
    query.bindValue(QStringLiteral(":maxGreen"), detector->maxGreen);
    bool ok = execChecked(query);

    // The type rows go in even when the detector row failed.
    QSqlQuery types(db);
    types.prepare(QStringLiteral("insert into DetectorVehiType(vehicleDetectorId,vehicleTypeCode) "
                                 "values(:vehicleDetectorId,:vehicleTypeCode)"));
    for (const VehicleType& type : qAsConst(detector->vehiTypes)) {
        types.bindValue(QStringLiteral(":vehicleDetectorId"), detector->vehicleDetectorId);
        types.bindValue(QStringLiteral(":vehicleTypeCode"), type.vehicleTypeCode);
        ok = execChecked(types) && ok;
    }
    return endOwnTransaction(db, ownTransaction, ok);
}

bool DBTools::insertVehicleQueueCounter(QSqlDatabase& db, long netId, VehicleQueueCounter* counter,
                                        bool ownTransaction)
{
    if (forwards(db))
        return DBTools_V6::insertVehicleQueueCounter(db, netId, counter, ownTransaction);
    if (!counter)
        return false;
    beginOwnTransaction(db, ownTransaction);
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "insert into VehicleQueueCounter(queueCounterID, name, roadID, laneNumber, toLaneNumber, x, "
        "y, z, distance, speedLowLimit, speedUpLimit, maxDistInterval, maxQueueLength, startTime, "
        "endTime, dataInterval, countInterval) values(:queueCounterID, :name, :roadID, :laneNumber, "
        ":toLaneNumber, :x, :y, :z, :distance, :speedLowLimit, :speedUpLimit, :maxDistInterval, "
        ":maxQueueLength, :startTime, :endTime, :dataInterval, :countInterval)"));
    query.bindValue(QStringLiteral(":queueCounterID"), counter->queueCounterID);
    query.bindValue(QStringLiteral(":name"), counter->name);
    query.bindValue(QStringLiteral(":roadID"), counter->roadID);
    query.bindValue(QStringLiteral(":laneNumber"), counter->laneNumber);
    query.bindValue(QStringLiteral(":toLaneNumber"), counter->toLaneNumber);
    query.bindValue(QStringLiteral(":x"), counter->x);
    query.bindValue(QStringLiteral(":y"), counter->y);
    query.bindValue(QStringLiteral(":z"), counter->z);
    query.bindValue(QStringLiteral(":distance"), counter->distance);
    query.bindValue(QStringLiteral(":speedLowLimit"), counter->speedLowLimit);
    query.bindValue(QStringLiteral(":speedUpLimit"), counter->speedUpLimit);
    query.bindValue(QStringLiteral(":maxDistInterval"), counter->maxDistInterval);
    query.bindValue(QStringLiteral(":maxQueueLength"), counter->maxQueueLength);
    query.bindValue(QStringLiteral(":startTime"), counter->startTime);
    query.bindValue(QStringLiteral(":endTime"), counter->endTime);
    query.bindValue(QStringLiteral(":dataInterval"), counter->dataInterval);
    query.bindValue(QStringLiteral(":countInterval"), counter->countInterval);
    return endOwnTransaction(db, ownTransaction, execChecked(query));
}

bool DBTools::insertVehicleTravelDetector(QSqlDatabase& db, long netId,
                                          VehicleTravelDetector* detector, bool ownTransaction)
{
    if (forwards(db))
        return DBTools_V6::insertVehicleTravelDetector(db, netId, detector, ownTransaction);
    if (!detector)
        return false;
    beginOwnTransaction(db, ownTransaction);
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "insert into VehicleTravelDetector(detectorId, name, startRoadId, start_laneNumber, "
        "start_toLaneNumber, startDist, startX, startY, teminalRoadId, teminal_laneNumber, "
        "teminal_toLaneNumber, teminalDist, teminalX, teminalY, startTime, endTime, dataInterval, "
        "shortestDistance) values(:detectorId, :name, :startRoadId, :start_laneNumber, "
        ":start_toLaneNumber, :startDist, :startX, :startY, :teminalRoadId, :teminal_laneNumber, "
        ":teminal_toLaneNumber, :teminalDist, :teminalX, :teminalY, :startTime, :endTime, "
        ":dataInterval, :shortestDistance)"));
    query.bindValue(QStringLiteral(":detectorId"), detector->detectorId);
    query.bindValue(QStringLiteral(":name"), detector->name);
    query.bindValue(QStringLiteral(":startRoadId"), detector->startRoadId);
    query.bindValue(QStringLiteral(":start_laneNumber"), detector->start_laneNumber);
    query.bindValue(QStringLiteral(":start_toLaneNumber"), detector->start_toLaneNumber);
    query.bindValue(QStringLiteral(":startDist"), detector->startDist);
    query.bindValue(QStringLiteral(":startX"), detector->startX);
    query.bindValue(QStringLiteral(":startY"), detector->startY);
    query.bindValue(QStringLiteral(":teminalRoadId"), detector->teminalRoadId);
    query.bindValue(QStringLiteral(":teminal_laneNumber"), detector->teminal_laneNumber);
    query.bindValue(QStringLiteral(":teminal_toLaneNumber"), detector->teminal_toLaneNumber);
    query.bindValue(QStringLiteral(":teminalDist"), detector->teminalDist);
    query.bindValue(QStringLiteral(":teminalX"), detector->teminalX);
    query.bindValue(QStringLiteral(":teminalY"), detector->teminalY);
    query.bindValue(QStringLiteral(":startTime"), detector->startTime);
    query.bindValue(QStringLiteral(":endTime"), detector->endTime);
    query.bindValue(QStringLiteral(":dataInterval"), detector->dataInterval);
    query.bindValue(QStringLiteral(":shortestDistance"), detector->shortestDistance);
    return endOwnTransaction(db, ownTransaction, execChecked(query));
}

bool DBTools::insertDrivInfoCollector(QSqlDatabase& db, long netId,
                                      VehicleDrivInfoCollector collector, bool ownTransaction)
{
    if (forwards(db))
        return DBTools_V6::insertDrivInfoCollector(db, netId, collector, ownTransaction);
    beginOwnTransaction(db, ownTransaction);
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "insert into VehicleDrivInfoCollecter(collecterID, name, roadID, laneNumber, toLaneNumber, "
        "x, y, z, distance, dataInterval, startTime, endTime) values(:collecterID, :name, :roadID, "
        ":laneNumber, :toLaneNumber, :x, :y, :z, :distance, :dataInterval, :startTime, :endTime)"));
    query.bindValue(QStringLiteral(":collecterID"), collector.collecterID);
    query.bindValue(QStringLiteral(":name"), collector.name);
    query.bindValue(QStringLiteral(":roadID"), collector.roadID);
    query.bindValue(QStringLiteral(":laneNumber"), collector.laneNumber);
    query.bindValue(QStringLiteral(":toLaneNumber"), collector.toLaneNumber);
    query.bindValue(QStringLiteral(":x"), collector.x);
    query.bindValue(QStringLiteral(":y"), collector.y);
    query.bindValue(QStringLiteral(":z"), collector.z);
    query.bindValue(QStringLiteral(":distance"), collector.distance);
    query.bindValue(QStringLiteral(":dataInterval"), collector.dataInterval);
    query.bindValue(QStringLiteral(":startTime"), collector.startTime);
    query.bindValue(QStringLiteral(":endTime"), collector.endTime);
    return endOwnTransaction(db, ownTransaction, execChecked(query));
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
    QSqlQuery query(db);
    NetStorage::execBound(query, QStringLiteral("select * from VehicleDetector where vehicleDetectorId = ?"),
                          {qint64(id)});
    if (!query.next())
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

    QSqlQuery types(db);
    NetStorage::execBound(types, QStringLiteral("select * from DetectorVehiType where vehicleDetectorId = ?"),
                          {qint64(id)});
    while (types.next()) {
        const long code = int32(types.value(QStringLiteral("vehicleTypeCode")));
        detector->vehiTypes.append(VehicleType::findVeicleType(ghVehicleType, code));
    }
    return detector;
}

VehicleQueueCounter* DBTools::selectVehicleQueueCounter(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectVehicleQueueCounter(db, netId, id);
    // A missing row gives the class defaults, not null, as designed.
    auto* counter = new VehicleQueueCounter();
    QSqlQuery query(db);
    NetStorage::execBound(query, QStringLiteral("select * from VehicleQueueCounter where queueCounterID = ?"),
                          {qint64(id)});
    if (!query.next())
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

VehicleTravelDetector* DBTools::selectVehicleTravelDetector(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectVehicleTravelDetector(db, netId, id);
    QSqlQuery query(db);
    NetStorage::execBound(query, QStringLiteral("select * from VehicleTravelDetector where detectorId = ?"),
                          {qint64(id)});
    if (!query.next())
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

VehicleDrivInfoCollector DBTools::selectVehicleDrivInfoCollector(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectVehicleDrivInfoCollector(db, netId, id);
    VehicleDrivInfoCollector collector;
    QSqlQuery query(db);
    NetStorage::execBound(query, QStringLiteral("select * from VehicleDrivInfoCollecter where collecterID = ?"),
                          {qint64(id)});
    if (!query.next())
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
