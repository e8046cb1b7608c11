// Bus stations and lines of one network of a multi-network database.
#include "VELK_DB/storage_v6/DBTools_V6.h"

#include "VELK_DB/storage/DBTools_bus_p.h"
#include "VELK_DB/storage_v6/DBTools_V6_p.h"

using namespace V6Store;

using NetStorage::NetRows;

bool DBTools_V6::insertBusStation(QSqlDatabase& db, long netId, BusStation* station, bool ownTransaction)
{
    if (!station)
        return false;
    begin(db, ownTransaction);
    return finish(db, ownTransaction, BusStorage::writeStation(db, station, NetRows::of(netId)));
}

bool DBTools_V6::insertBusLine(QSqlDatabase& db, long netId, BusLine* line, bool ownTransaction)
{
    if (!line)
        return false;
    begin(db, ownTransaction);
    return finish(db, ownTransaction, BusStorage::writeLine(db, line, NetRows::of(netId)));
}

BusStation* DBTools_V6::selectBusStation(QSqlDatabase& db, long netId, long id)
{
    return BusStorage::readStation(db, id, NetRows::of(netId));
}

bool DBTools_V6::selectBusStationIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    return appendIds(db,
                     QStringLiteral("select busStationID from BusStation a join Link b on a.NetId = b.NetId and "
                                    "a.linkID = b.linkID where a.NetId = :NetId order by busStationID"),
                     net(netId), ids, Check::Storage);
}

BusLine* DBTools_V6::selectBusLine(QSqlDatabase& db, long netId, long id)
{
    return BusStorage::readLine(db, id, NetRows::of(netId));
}

bool DBTools_V6::selectBusLineIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    return appendIds(db, QStringLiteral("select busLineID from BusLine where NetId = :NetId order by busLineID"),
                     net(netId), ids, Check::Storage);
}
