// Reduced-speed areas, road-event zones (accident, road work, limited zones and
// reconstructions) and drawing layers.

#include "VELK_DB/storage/DBTools.h"

#include "VELK_DB/log/AppVersionManager.h"
#include "VELK_DB/records/config/LayerDbInfo.h"
#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_DB/records/zones/AccidentZoneVariableParam.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_DB/records/zones/LimitedZone.h"
#include "VELK_DB/records/zones/LimitedZoneWithLane.h"
#include "VELK_DB/records/zones/PassagewayLanePoint.h"
#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/ReduceSpeedInterval.h"
#include "VELK_DB/records/zones/ReduceSpeedVehiType.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_DB/storage/DBTools_V6.h"
#include "VELK_DB/storage/DBTools_zonesped_p.h"

using namespace ZonespedStore;

namespace {

// Releases from this major version on store the extended road-work columns,
// limited zones and reconstructions.
constexpr int kFirstMajorWithZoneDetails = 4;

bool releaseHasZoneDetails()
{
    // A fresh manager on every call, so loader threads share nothing.
    return AppVersionManager().currVersion().msMajorVersion.toInt() >= kFirstMajorWithZoneDetails;
}

// The lane pairs of a zone, in lane-number order.
template <typename Lane>
void readLanes(QSqlDatabase& db, const QString& sql, int zoneId, QList<Lane*>& lanes,
               int Lane::*zoneField)
{
    QSqlQuery query(db);
    NetStorage::execBound(query, sql, {qint64(zoneId)});
    while (query.next()) {
        const RowReader row{query};
        auto* lane = new Lane();
        lane->*zoneField = zoneId;
        lane->laneNumber = row.i("laneNumber");
        lane->toLaneNumber = row.i("toLaneNumber");
        lanes.append(lane);
    }
}

} // namespace

bool DBTools::insertReduceSpeedArea(QSqlDatabase& db, long netId, ReduceSpeedArea* area,
                                    bool ownTransaction)
{
    if (forwards(db))
        return DBTools_V6::insertReduceSpeedArea(db, netId, area, ownTransaction);
    if (!area)
        return false;
    beginOwnTransaction(db, ownTransaction);
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "insert into ReduceSpeedArea(reduceSpeedAreaID, name, location, areaLength, roadID, "
        "laneNumber, toLaneNumber) values(:reduceSpeedAreaID, :name, :location, :areaLength, "
        ":roadID, :laneNumber, :toLaneNumber)"));
    query.bindValue(QStringLiteral(":reduceSpeedAreaID"), area->reduceSpeedAreaID);
    query.bindValue(QStringLiteral(":name"), area->name);
    query.bindValue(QStringLiteral(":location"), area->location);
    query.bindValue(QStringLiteral(":areaLength"), area->areaLength);
    query.bindValue(QStringLiteral(":roadID"), area->roadID);
    query.bindValue(QStringLiteral(":laneNumber"), area->laneNumber);
    query.bindValue(QStringLiteral(":toLaneNumber"), area->toLaneNumber);
    bool ok = execChecked(query);

    // Children are written even when the area row failed; a row already
    // present is replaced.
    // "insert or replace" is SQLite's; a server replaces through its key.
    const bool sqlite = db.driverName() == QLatin1String("QSQLITE");
    QSqlQuery intervalQuery(db);
    intervalQuery.prepare(
        sqlite ? QStringLiteral("insert or replace into ReduceSpeedInterval(intervalID, reduceSpeedAreaID, startTime, "
                                "endTime) values(:intervalID, :reduceSpeedAreaID, :startTime, :endTime)")
               : QStringLiteral("insert into ReduceSpeedInterval(intervalID, reduceSpeedAreaID, startTime, endTime) "
                                "values(:intervalID, :reduceSpeedAreaID, :startTime, :endTime) on conflict "
                                "(intervalID) do update set reduceSpeedAreaID = excluded.reduceSpeedAreaID, "
                                "startTime = excluded.startTime, endTime = excluded.endTime"));
    QSqlQuery typeQuery(db);
    typeQuery.prepare(
        sqlite ? QStringLiteral("insert or replace into ReduceSpeedVehiType(reduceSpeedVehiTypeId, vehicleTypeCode, "
                                "reduceSpeedAreaID, avgSpeed, speedSD, reduceSpeedIntervalId) values("
                                ":reduceSpeedVehiTypeId, :vehicleTypeCode, :reduceSpeedAreaID, :avgSpeed, :speedSD, "
                                ":reduceSpeedIntervalId)")
               : QStringLiteral("insert into ReduceSpeedVehiType(reduceSpeedVehiTypeId, vehicleTypeCode, "
                                "reduceSpeedAreaID, avgSpeed, speedSD, reduceSpeedIntervalId) values("
                                ":reduceSpeedVehiTypeId, :vehicleTypeCode, :reduceSpeedAreaID, :avgSpeed, :speedSD, "
                                ":reduceSpeedIntervalId) on conflict (reduceSpeedVehiTypeId) do update set "
                                "vehicleTypeCode = excluded.vehicleTypeCode, reduceSpeedAreaID = "
                                "excluded.reduceSpeedAreaID, avgSpeed = excluded.avgSpeed, speedSD = "
                                "excluded.speedSD, reduceSpeedIntervalId = excluded.reduceSpeedIntervalId"));
    for (const ReduceSpeedInterval* interval : qAsConst(area->intervals)) {
        if (!interval)
            continue;
        intervalQuery.bindValue(QStringLiteral(":intervalID"), interval->intervalID);
        intervalQuery.bindValue(QStringLiteral(":reduceSpeedAreaID"), interval->reduceSpeedAreaID);
        intervalQuery.bindValue(QStringLiteral(":startTime"), interval->startTime);
        intervalQuery.bindValue(QStringLiteral(":endTime"), interval->endTime);
        ok = execChecked(intervalQuery) && ok;
        for (const ReduceSpeedVehiType* type : qAsConst(interval->vehiTypes)) {
            if (!type)
                continue;
            typeQuery.bindValue(QStringLiteral(":reduceSpeedVehiTypeId"), type->reduceSpeedVehiTypeId);
            typeQuery.bindValue(QStringLiteral(":vehicleTypeCode"), type->vehicleTypeCode);
            typeQuery.bindValue(QStringLiteral(":reduceSpeedAreaID"), type->reduceSpeedAreaID);
            typeQuery.bindValue(QStringLiteral(":avgSpeed"), type->avgSpeed);
            typeQuery.bindValue(QStringLiteral(":speedSD"), type->speedSD);
            typeQuery.bindValue(QStringLiteral(":reduceSpeedIntervalId"), type->reduceSpeedIntervalId);
            ok = execChecked(typeQuery) && ok;
        }
    }
    return endOwnTransaction(db, ownTransaction, ok);
}

bool DBTools::insertLayerInfo(QSqlDatabase& db, long netId, LayerDbInfo info, bool ownTransaction)
{
    if (forwards(db))
        return DBTools_V6::insertLayerInfo(db, netId, info, ownTransaction);
    beginOwnTransaction(db, ownTransaction);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("insert into LayerInfo(id, name, height, visible, locked) "
                                 "values(:id, :name, :height, :visible, :locked)"));
    query.bindValue(QStringLiteral(":id"), qint32(info.id));
    query.bindValue(QStringLiteral(":name"), info.name);
    query.bindValue(QStringLiteral(":height"), info.height);
    query.bindValue(QStringLiteral(":visible"), int(info.visible));
    query.bindValue(QStringLiteral(":locked"), int(info.locked));
    return endOwnTransaction(db, ownTransaction, execChecked(query));
}

bool DBTools::selectReduceSpeedAreaIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (forwards(db))
        return DBTools_V6::selectReduceSpeedAreaIds(db, netId, ids);
    return appendIds(db, QStringLiteral("select reduceSpeedAreaID from ReduceSpeedArea order by reduceSpeedAreaID"),
                     ids, false);
}

bool DBTools::selectAccidentZoneIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (forwards(db))
        return DBTools_V6::selectAccidentZoneIds(db, netId, ids);
    return appendIdsIfTable(db, QStringLiteral("AccidentZone"),
                            QStringLiteral("select accidentZoneId from AccidentZone order by accidentZoneId"), ids);
}

bool DBTools::selectRoadWorkZoneIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (forwards(db))
        return DBTools_V6::selectRoadWorkZoneIds(db, netId, ids);
    return appendIdsIfTable(db, QStringLiteral("RoadWorkZone"),
                            QStringLiteral("select roadWorkZoneId from RoadWorkZone order by roadWorkZoneId"), ids);
}

bool DBTools::selectLimitedZoneIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (forwards(db))
        return DBTools_V6::selectLimitedZoneIds(db, netId, ids);
    return appendIdsIfTable(db, QStringLiteral("LimitedZone"),
                            QStringLiteral("select limitedZoneId from LimitedZone order by limitedZoneId"), ids);
}

bool DBTools::selectReconstructionIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (forwards(db))
        return DBTools_V6::selectReconstructionIds(db, netId, ids);
    return appendIdsIfTable(db, QStringLiteral("Reconstruction"),
                            QStringLiteral("select reconstructionId from Reconstruction order by reconstructionId"),
                            ids);
}

bool DBTools::selectLayerConfigInfoIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (forwards(db))
        return DBTools_V6::selectLayerConfigInfoIds(db, netId, ids);
    // Layers in the order they were inserted.
    // A server keeps no insertion order (no rowid): there layers come by id.
    return appendIdsIfTable(db, QStringLiteral("LayerInfo"),
                            db.driverName() == QLatin1String("QSQLITE")
                                ? QStringLiteral("select id from LayerInfo order by rowid")
                                : QStringLiteral("select id from LayerInfo order by id"),
                            ids);
}

ReduceSpeedArea* DBTools::selectReduceSpeedArea(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectReduceSpeedArea(db, netId, id);
    QSqlQuery query(db);
    NetStorage::execBound(query, QStringLiteral("select * from ReduceSpeedArea where reduceSpeedAreaID = ?"),
                          {qint64(id)});
    if (!query.next())
        return nullptr;
    const RowReader row{query};
    auto* area = new ReduceSpeedArea();
    area->reduceSpeedAreaID = row.i("reduceSpeedAreaID");
    area->name = row.s("name");
    area->location = row.d("location");
    area->areaLength = row.d("areaLength");
    area->roadID = row.i("roadID");
    area->laneNumber = row.i("laneNumber");
    area->toLaneNumber = row.i("toLaneNumber");

    QSqlQuery intervals(db);
    NetStorage::execBound(intervals, QStringLiteral("select * from ReduceSpeedInterval where reduceSpeedAreaID = ?"),
                          {qint64(id)});
    while (intervals.next()) {
        const RowReader intervalRow{intervals};
        auto* interval = new ReduceSpeedInterval();
        interval->reduceSpeedAreaID = area->reduceSpeedAreaID;
        interval->intervalID = intervalRow.i("intervalID");
        interval->startTime = intervalRow.i("startTime");
        interval->endTime = intervalRow.i("endTime");
        area->intervals.append(interval);
    }
    for (ReduceSpeedInterval* interval : qAsConst(area->intervals)) {
        QSqlQuery types(db);
        NetStorage::execBound(types,
                              QStringLiteral("select * from ReduceSpeedVehiType where reduceSpeedIntervalId = ?"),
                              {qint64(interval->intervalID)});
        while (types.next()) {
            const RowReader typeRow{types};
            auto* type = new ReduceSpeedVehiType();
            type->reduceSpeedVehiTypeId = typeRow.i("reduceSpeedVehiTypeId");
            type->reduceSpeedAreaID = area->reduceSpeedAreaID;
            type->vehicleTypeCode = typeRow.i("vehicleTypeCode");
            type->avgSpeed = typeRow.d("avgSpeed");
            type->speedSD = typeRow.d("speedSD");
            type->reduceSpeedIntervalId = interval->intervalID;
            interval->vehiTypes.append(type);
        }
    }
    return area;
}

AccidentZone* DBTools::selectAccidentZone(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectAccidentZone(db, netId, id);
    QSqlQuery query(db);
    NetStorage::execBound(query, QStringLiteral("select * from AccidentZone where accidentZoneId = ?"), {qint64(id)});
    if (!query.next())
        return nullptr;
    const RowReader row{query};
    auto* zone = new AccidentZone();
    zone->accidentZoneId = row.i("accidentZoneId");
    zone->name = row.s("name");
    zone->location = row.f("location");
    zone->zoneLength = row.f("zoneLength");
    zone->roadId = row.i("roadId");
    zone->roadType = row.s("roadType");
    zone->mDuration = row.i("duration");
    zone->startTime = row.i("startTime");
    zone->limitedSpeed = row.d("limitedSpeed");
    zone->controlLength = row.d("controlLength");

    readLanes(db, QStringLiteral("select * from AccidentZoneWithLane where accidentZoneId = ? order by laneNumber"),
              zone->accidentZoneId, zone->lanes, &AccidentZoneWithLane::accidentZoneId);

    QSqlQuery intervals(db);
    NetStorage::execBound(intervals,
                          QStringLiteral("select * from AccidentZoneInterval where accidentZoneId = ? order by startTime"),
                          {qint64(zone->accidentZoneId)});
    while (intervals.next()) {
        const RowReader intervalRow{intervals};
        auto* interval = new AccidentZoneInterval();
        interval->intervalID = intervalRow.i("intervalID");
        interval->accidentZoneID = zone->accidentZoneId;
        interval->mStartTime = intervalRow.i("startTime");
        interval->mEndTime = intervalRow.i("endTime");
        interval->param->zoneLength = intervalRow.f("zoneLength");
        interval->param->location = intervalRow.f("location");
        interval->param->limitedSpeed = intervalRow.d("limitedSpeed");
        interval->param->controlLength = intervalRow.d("controlLength");
        interval->param->laneNumbers =
            AccidentZoneInterval::jsonStringToList(intervalRow.s("lAccidentZoneWithLaneNumber"));
        interval->applied = true;
        zone->intervals.append(interval);
    }
    return zone;
}

RoadWorkZone* DBTools::selectRoadWorkZone(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectRoadWorkZone(db, netId, id);
    QSqlQuery query(db);
    NetStorage::execBound(query, QStringLiteral("select * from RoadWorkZone where roadWorkZoneId = ?"), {qint64(id)});
    if (!query.next())
        return nullptr;
    const RowReader row{query};
    auto* zone = new RoadWorkZone();
    zone->roadWorkZoneId = row.i("roadWorkZoneId");
    zone->name = row.s("name");
    zone->location = row.d("location");
    zone->zoneLength = row.d("zoneLength");
    zone->limitSpeed = row.d("limitSpeed");
    zone->roadID = static_cast<int>(row.d("roadID"));
    zone->roadName = row.s("roadName");
    zone->roadType = row.s("roadType");
    if (releaseHasZoneDetails()) {
        zone->borrowed = row.b("borrowed");
        zone->upCautionLength = row.d("upCautionLength");
        zone->upTransitionLength = row.d("upTransitionLength");
        zone->upBufferLength = row.d("upBufferLength");
        zone->downTransitionLength = row.d("downTransitionLength");
        zone->downTerminationLength = row.d("downTerminationLength");
        zone->dispUpCautionLogo = row.b("dispUpCautionLogo");
        zone->dispUpTransitionLogo = row.b("dispUpTransitionLogo");
        zone->dispBufferLogo = row.b("dispBufferLogo");
        zone->dispDownTransitionLogo = row.b("dispDownTransitionLogo");
        zone->dispTerminationLogo = row.b("dispTerminationLogo");
        zone->duration = row.i("duration");
        zone->startTime = row.i("startTime");
        zone->roadWorkZoneStartName = row.s("roadWorkZoneStartName");
        zone->confluenceName = row.s("confluenceName");
        zone->limitedSpeedName = row.s("limitedSpeedName");
        zone->driveName = row.s("driveName");
        zone->fenceName = row.s("fenceName");
        zone->roadWorkZoneEndName = row.s("roadWorkZoneEndName");
        zone->removeLimitedSpeedName = row.s("removeLimitedSpeedName");
        zone->createCPUTime = row("createCPUTime").toLongLong();
        zone->workZoneSceneType = row.i("workZoneSceneType");
    }
    readLanes(db, QStringLiteral("select * from RoadWorkZoneWithLane where roadWorkZoneId = ?  order by laneNumber"),
              zone->roadWorkZoneId, zone->lanes, &RoadWorkZoneWithLane::roadWorkZoneId);
    return zone;
}

LimitedZone* DBTools::selectLimitedZone(QSqlDatabase& db, long netId, long id)
{
    if (!releaseHasZoneDetails())
        return nullptr;
    if (forwards(db))
        return DBTools_V6::selectLimitedZone(db, netId, id);
    QSqlQuery query(db);
    NetStorage::execBound(query, QStringLiteral("select * from LimitedZone where limitedZoneId = ?"), {qint64(id)});
    if (!query.next())
        return nullptr;
    const RowReader row{query};
    auto* zone = new LimitedZone();
    zone->limitedZoneId = row.i("limitedZoneId");
    zone->name = row.s("name");
    zone->location = row.d("location");
    zone->zoneLength = row.d("zoneLength");
    zone->limitSpeed = row.d("limitSpeed");
    zone->roadId = static_cast<int>(row.d("roadId"));
    zone->roadType = row.s("roadType");
    readLanes(db, QStringLiteral("select * from LimitedZoneWithLane where limitedZoneId = ?  order by laneNumber"),
              zone->limitedZoneId, zone->lanes, &LimitedZoneWithLane::limitedZoneId);
    return zone;
}

Reconstruction* DBTools::selectReconstruction(QSqlDatabase& db, long netId, long id)
{
    if (!releaseHasZoneDetails())
        return nullptr;
    if (forwards(db))
        return DBTools_V6::selectReconstruction(db, netId, id);
    QSqlQuery query(db);
    NetStorage::execBound(query, QStringLiteral("select * from Reconstruction where reconstructionId = ?"),
                          {qint64(id)});
    if (!query.next())
        return nullptr;
    const RowReader row{query};
    auto* reconstruction = new Reconstruction();
    reconstruction->reconstructionId = row.i("reconstructionId");
    reconstruction->roadWorkZoneId = row.i("roadWorkZoneId");
    reconstruction->limitedZoneId = row.i("limitedZoneId");
    reconstruction->passagewayLength = row.d("passagewayLength");
    reconstruction->R = row.d("R");
    reconstruction->V = row.d("V");
    reconstruction->phih = row.d("phih");
    reconstruction->ih = row.d("ih");
    reconstruction->Da = row.d("Da");
    reconstruction->Dn = row.d("Dn");
    reconstruction->Dc = row.d("Dc");
    reconstruction->length = row.d("length");
    reconstruction->startDateTime = row.i("startDateTime");
    reconstruction->endDateTime = row.i("endDateTime");
    reconstruction->borrowedNum = row.i("borrowedNum");

    QSqlQuery points(db);
    NetStorage::execBound(points,
                          QStringLiteral("select * from PassagewayLanePoint where reconstructionId = ?  order by number"),
                          {qint64(reconstruction->reconstructionId)});
    while (points.next()) {
        const RowReader pointRow{points};
        auto* point = new PassagewayLanePoint();
        point->reconstructionId = reconstruction->reconstructionId;
        point->passagewayLanePointId = pointRow.i("passagewayLanePointId");
        point->laneId = pointRow.i("laneId");
        point->status = pointRow.i("status");
        point->x = pointRow.d("x");
        point->y = pointRow.d("y");
        point->z = pointRow.d("z");
        point->number = pointRow.i("number");
        reconstruction->passagewayLanePoints.append(point);
    }
    return reconstruction;
}

LayerDbInfo* DBTools::selectLayerConfigInfo(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectLayerConfigInfo(db, netId, id);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select * from LayerInfo where id = :id"));
    query.bindValue(QStringLiteral(":id"), qint32(id));
    if (!query.exec() || !query.next())
        return nullptr;
    const RowReader row{query};
    auto* info = new LayerDbInfo();
    info->id = row.i("id");
    info->name = row.s("name");
    info->height = row.d("height");
    info->visible = row.b("visible");
    info->locked = row.b("locked");
    return info;
}
