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
#include "VELK_DB/storage_v6/DBTools_V6.h"
#include "VELK_DB/storage/DBTools_zones_p.h"
#include "VELK_DB/storage/DBTools_zonesped_p.h"

using namespace ZonespedStore;
using NetStorage::NetRows;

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
               int Lane::*zoneField, const NetRows& rows)
{
    QSqlQuery query(db);
    NetStorage::execBound(query, sql.arg(rows.condition()), rows.values({qint64(zoneId)}));
    while (query.next()) {
        const RowReader row{query};
        auto* lane = new Lane();
        lane->*zoneField = zoneId;
        lane->laneNumber = row.i("laneNumber");
        lane->toLaneNumber = row.i("toLaneNumber");
        lanes.append(lane);
    }
}

// Replaces the row of the key: delete, then insert (every driver takes it).
bool replaceRow(QSqlDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key,
                const ColumnValues& values, const NetRows& rows)
{
    QSqlQuery remove(db);
    // Table and column names come from the fixed statements of the callers.
    NetStorage::execBound(remove, QStringLiteral("delete from %1 where %2%3 = ?").arg(table, rows.condition(), keyColumn),
                          rows.values({key}));
    const bool removed = NetStorage::checkQuery(remove);
    return insertChecked(db, table, values, rows) && removed;
}

const NetRows kWholeFileZones;

} // namespace

bool ZoneStorage::writeReduceSpeedArea(QSqlDatabase& db, const ReduceSpeedArea& area, const NetRows& rows)
{
    bool ok = insertChecked(db, QStringLiteral("ReduceSpeedArea"),
                            {{QStringLiteral("reduceSpeedAreaID"), area.reduceSpeedAreaID},
                             {QStringLiteral("name"), area.name},
                             {QStringLiteral("location"), area.location},
                             {QStringLiteral("areaLength"), area.areaLength},
                             {QStringLiteral("roadID"), area.roadID},
                             {QStringLiteral("laneNumber"), area.laneNumber},
                             {QStringLiteral("toLaneNumber"), area.toLaneNumber}},
                            rows);
    // Children are written even when the area row failed; a row already
    // present under the same key is replaced.
    for (const ReduceSpeedInterval* interval : area.intervals) {
        if (!interval)
            continue;
        ok = replaceRow(db, QStringLiteral("ReduceSpeedInterval"), QStringLiteral("intervalID"), interval->intervalID,
                        {{QStringLiteral("intervalID"), interval->intervalID},
                         {QStringLiteral("reduceSpeedAreaID"), interval->reduceSpeedAreaID},
                         {QStringLiteral("startTime"), interval->startTime},
                         {QStringLiteral("endTime"), interval->endTime}},
                        rows)
             && ok;
        for (const ReduceSpeedVehiType* type : interval->vehiTypes) {
            if (!type)
                continue;
            ok = replaceRow(db, QStringLiteral("ReduceSpeedVehiType"), QStringLiteral("reduceSpeedVehiTypeId"),
                            type->reduceSpeedVehiTypeId,
                            {{QStringLiteral("reduceSpeedVehiTypeId"), type->reduceSpeedVehiTypeId},
                             {QStringLiteral("vehicleTypeCode"), type->vehicleTypeCode},
                             {QStringLiteral("reduceSpeedAreaID"), type->reduceSpeedAreaID},
                             {QStringLiteral("avgSpeed"), type->avgSpeed},
                             {QStringLiteral("speedSD"), type->speedSD},
                             {QStringLiteral("reduceSpeedIntervalId"), type->reduceSpeedIntervalId}},
                            rows)
                 && ok;
        }
    }
    return ok;
}

bool DBTools::insertReduceSpeedArea(QSqlDatabase& db, long netId, ReduceSpeedArea* area,
                                    bool ownTransaction)
{
    if (forwards(db))
        return DBTools_V6::insertReduceSpeedArea(db, netId, area, ownTransaction);
    if (!area)
        return false;
    beginOwnTransaction(db, ownTransaction);
    return endOwnTransaction(db, ownTransaction, ZoneStorage::writeReduceSpeedArea(db, *area, kWholeFileZones));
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

ReduceSpeedArea* ZoneStorage::readReduceSpeedArea(QSqlDatabase& db, long id, const NetRows& rows)
{
    QSqlQuery query(db);
    if (!selectOne(query, QStringLiteral("ReduceSpeedArea"), QStringLiteral("reduceSpeedAreaID"), id, rows))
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
    NetStorage::execBound(intervals,
                          QStringLiteral("select * from ReduceSpeedInterval where %1reduceSpeedAreaID = ?")
                              .arg(rows.condition()),
                          rows.values({qint64(id)}));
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
                              QStringLiteral("select * from ReduceSpeedVehiType where %1reduceSpeedIntervalId = ?")
                                  .arg(rows.condition()),
                              rows.values({qint64(interval->intervalID)}));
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

ReduceSpeedArea* DBTools::selectReduceSpeedArea(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectReduceSpeedArea(db, netId, id);
    return ZoneStorage::readReduceSpeedArea(db, id, kWholeFileZones);
}

AccidentZone* ZoneStorage::readAccidentZone(QSqlDatabase& db, long id, const NetRows& rows)
{
    QSqlQuery query(db);
    if (!selectOne(query, QStringLiteral("AccidentZone"), QStringLiteral("accidentZoneId"), id, rows))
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

    readLanes(db, QStringLiteral("select * from AccidentZoneWithLane where %1accidentZoneId = ? order by laneNumber"),
              zone->accidentZoneId, zone->lanes, &AccidentZoneWithLane::accidentZoneId, rows);

    QSqlQuery intervals(db);
    NetStorage::execBound(intervals,
                          QStringLiteral("select * from AccidentZoneInterval where %1accidentZoneId = ? order by startTime")
                              .arg(rows.condition()),
                          rows.values({qint64(zone->accidentZoneId)}));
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

AccidentZone* DBTools::selectAccidentZone(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectAccidentZone(db, netId, id);
    return ZoneStorage::readAccidentZone(db, id, kWholeFileZones);
}

RoadWorkZone* ZoneStorage::readRoadWorkZone(QSqlDatabase& db, long id, const NetRows& rows)
{
    QSqlQuery query(db);
    if (!selectOne(query, QStringLiteral("RoadWorkZone"), QStringLiteral("roadWorkZoneId"), id, rows))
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
    readLanes(db, QStringLiteral("select * from RoadWorkZoneWithLane where %1roadWorkZoneId = ?  order by laneNumber"),
              zone->roadWorkZoneId, zone->lanes, &RoadWorkZoneWithLane::roadWorkZoneId, rows);
    return zone;
}

RoadWorkZone* DBTools::selectRoadWorkZone(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectRoadWorkZone(db, netId, id);
    return ZoneStorage::readRoadWorkZone(db, id, kWholeFileZones);
}

LimitedZone* ZoneStorage::readLimitedZone(QSqlDatabase& db, long id, const NetRows& rows)
{
    if (!releaseHasZoneDetails())
        return nullptr;
    QSqlQuery query(db);
    if (!selectOne(query, QStringLiteral("LimitedZone"), QStringLiteral("limitedZoneId"), id, rows))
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
    readLanes(db, QStringLiteral("select * from LimitedZoneWithLane where %1limitedZoneId = ?  order by laneNumber"),
              zone->limitedZoneId, zone->lanes, &LimitedZoneWithLane::limitedZoneId, rows);
    return zone;
}

LimitedZone* DBTools::selectLimitedZone(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectLimitedZone(db, netId, id);
    return ZoneStorage::readLimitedZone(db, id, kWholeFileZones);
}

Reconstruction* ZoneStorage::readReconstruction(QSqlDatabase& db, long id, const NetRows& rows)
{
    if (!releaseHasZoneDetails())
        return nullptr;
    QSqlQuery query(db);
    if (!selectOne(query, QStringLiteral("Reconstruction"), QStringLiteral("reconstructionId"), id, rows))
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
                          QStringLiteral("select * from PassagewayLanePoint where %1reconstructionId = ?  order by number")
                              .arg(rows.condition()),
                          rows.values({qint64(reconstruction->reconstructionId)}));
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

Reconstruction* DBTools::selectReconstruction(QSqlDatabase& db, long netId, long id)
{
    if (forwards(db))
        return DBTools_V6::selectReconstruction(db, netId, id);
    return ZoneStorage::readReconstruction(db, id, kWholeFileZones);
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
