// Road-event zones of one network of a multi-network database: accident
// zones, road work zones, limited zones and reconstructions. Their rows are
// written by the zone items themselves.
#include "VELK_DB/storage_v6/DBTools_V6.h"

#include "VELK_DB/storage/DBTools_zones_p.h"
#include "VELK_DB/storage_v6/DBTools_V6_p.h"

using namespace V6Store;
using NetStorage::NetRows;

namespace {

// The zone ids of the network; a failed statement gives false (recorded).
bool appendZoneIds(QSqlDatabase& db, long netId, const QString& sql, QList<long>& ids)
{
    return appendIds(db, sql, net(netId), ids, Check::Multi);
}

} // namespace

bool DBTools_V6::selectAccidentZoneIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    return appendZoneIds(db, netId,
                         QStringLiteral("select accidentZoneId from AccidentZone where NetId = :NetId "
                                        "order by accidentZoneId"),
                         ids);
}

bool DBTools_V6::selectRoadWorkZoneIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    return appendZoneIds(db, netId,
                         QStringLiteral("select roadWorkZoneId from RoadWorkZone where NetId = :NetId "
                                        "order by roadWorkZoneId"),
                         ids);
}

bool DBTools_V6::selectLimitedZoneIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    return appendZoneIds(db, netId,
                         QStringLiteral("select limitedZoneId from LimitedZone where NetId = :NetId "
                                        "order by limitedZoneId"),
                         ids);
}

bool DBTools_V6::selectReconstructionIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    return appendZoneIds(db, netId,
                         QStringLiteral("select reconstructionId from Reconstruction where NetId = :NetId "
                                        "order by reconstructionId"),
                         ids);
}

AccidentZone* DBTools_V6::selectAccidentZone(QSqlDatabase& db, long netId, long id)
{
    return ZoneStorage::readAccidentZone(db, id, NetRows::of(netId));
}

RoadWorkZone* DBTools_V6::selectRoadWorkZone(QSqlDatabase& db, long netId, long id)
{
    return ZoneStorage::readRoadWorkZone(db, id, NetRows::of(netId));
}

LimitedZone* DBTools_V6::selectLimitedZone(QSqlDatabase& db, long netId, long id)
{
    return ZoneStorage::readLimitedZone(db, id, NetRows::of(netId));
}

Reconstruction* DBTools_V6::selectReconstruction(QSqlDatabase& db, long netId, long id)
{
    return ZoneStorage::readReconstruction(db, id, NetRows::of(netId));
}
