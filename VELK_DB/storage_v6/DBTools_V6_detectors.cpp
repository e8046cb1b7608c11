// Detectors and reduced-speed areas of one network of a multi-network
// database.
#include "VELK_DB/storage_v6/DBTools_V6.h"

#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/storage/DBTools_detectors_p.h"
#include "VELK_DB/storage/DBTools_zones_p.h"
#include "VELK_DB/storage_v6/DBTools_V6_p.h"

using namespace V6Store;
using NetStorage::NetRows;

bool DBTools_V6::insertVehicleDetector(QSqlDatabase& db, long netId, VehicleDetector* detector, bool ownTransaction)
{
    if (!detector)
        return false;
    begin(db, ownTransaction);
    return finish(db, ownTransaction, DetectorStorage::writeVehicleDetector(db, *detector, NetRows::of(netId)));
}

bool DBTools_V6::insertVehicleQueueCounter(QSqlDatabase& db, long netId, VehicleQueueCounter* counter,
                                           bool ownTransaction)
{
    if (!counter)
        return false;
    begin(db, ownTransaction);
    return finish(db, ownTransaction, DetectorStorage::writeQueueCounter(db, *counter, NetRows::of(netId)));
}

bool DBTools_V6::insertVehicleTravelDetector(QSqlDatabase& db, long netId, VehicleTravelDetector* detector,
                                             bool ownTransaction)
{
    if (!detector)
        return false;
    begin(db, ownTransaction);
    return finish(db, ownTransaction, DetectorStorage::writeTravelDetector(db, *detector, NetRows::of(netId)));
}

bool DBTools_V6::insertDrivInfoCollector(QSqlDatabase& db, long netId, VehicleDrivInfoCollector collector,
                                         bool ownTransaction)
{
    begin(db, ownTransaction);
    return finish(db, ownTransaction, DetectorStorage::writeCollector(db, collector, NetRows::of(netId)));
}

bool DBTools_V6::selectVehicleDetectorIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    appendIds(db,
              QStringLiteral("select vehicleDetectorId from VehicleDetector where NetId = :NetId "
                             "order by vehicleDetectorId"),
              net(netId), ids, Check::None);
    return true;
}

bool DBTools_V6::selectVehicleQueueCounterIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    appendIds(db,
              QStringLiteral("select QueueCounterID from VehicleQueueCounter where NetId = :NetId "
                             "order by queueCounterID"),
              net(netId), ids, Check::None);
    return true;
}

bool DBTools_V6::selectVehicleTravelDetectorIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    appendIds(db, QStringLiteral("select detectorId from VehicleTravelDetector where NetId = :NetId order by detectorId"),
              net(netId), ids, Check::None);
    return true;
}

bool DBTools_V6::selectVehicleDrivInfoCollectorIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    appendIds(db,
              QStringLiteral("select collecterID from VehicleDrivInfoCollecter where NetId = :NetId "
                             "order by collecterID"),
              net(netId), ids, Check::None);
    return true;
}

VehicleDetector* DBTools_V6::selectVehicleDetector(QSqlDatabase& db, long netId, long id)
{
    return DetectorStorage::readVehicleDetector(db, id, NetRows::of(netId));
}

VehicleQueueCounter* DBTools_V6::selectVehicleQueueCounter(QSqlDatabase& db, long netId, long id)
{
    return DetectorStorage::readQueueCounter(db, id, NetRows::of(netId));
}

VehicleTravelDetector* DBTools_V6::selectVehicleTravelDetector(QSqlDatabase& db, long netId, long id)
{
    return DetectorStorage::readTravelDetector(db, id, NetRows::of(netId));
}

VehicleDrivInfoCollector DBTools_V6::selectVehicleDrivInfoCollector(QSqlDatabase& db, long netId, long id)
{
    return DetectorStorage::readCollector(db, id, NetRows::of(netId));
}

bool DBTools_V6::insertReduceSpeedArea(QSqlDatabase& db, long netId, ReduceSpeedArea* area, bool ownTransaction)
{
    if (!area)
        return false;
    begin(db, ownTransaction);
    return finish(db, ownTransaction, ZoneStorage::writeReduceSpeedArea(db, *area, NetRows::of(netId)));
}

bool DBTools_V6::selectReduceSpeedAreaIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    appendIds(db,
              QStringLiteral("select reduceSpeedAreaID from ReduceSpeedArea where NetId = :NetId "
                             "order by reduceSpeedAreaID"),
              net(netId), ids, Check::None);
    return true;
}

ReduceSpeedArea* DBTools_V6::selectReduceSpeedArea(QSqlDatabase& db, long netId, long id)
{
    return ZoneStorage::readReduceSpeedArea(db, id, NetRows::of(netId));
}
