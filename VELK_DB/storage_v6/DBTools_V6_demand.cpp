// Vehicle demand of one network of a multi-network database: vehicle types,
// compositions with their details and departure points with their intervals.
#include "VELK_DB/storage_v6/DBTools_V6.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_DB/records/demand/VehicleConsDetail.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/storage/DBTools_demand_p.h"
#include "VELK_DB/storage_v6/DBTools_V6_p.h"

#include <QtCore/QHash>
#include <QtSql/QSqlQuery>

using namespace V6Store;
using NetStorage::NetRows;

bool DBTools_V6::insertVehicleType(QSqlDatabase& db, long netId, VehicleType type, bool ownTransaction)
{
    begin(db, ownTransaction);
    const bool ok = insertRow(db, QStringLiteral("VehicleType"),
                              {{QStringLiteral("NetId"), qint64(netId)},
                               {QStringLiteral("vehicleTypeCode"), qint64(type.vehicleTypeCode)},
                               {QStringLiteral("vehicleTypeName"), gSpecialWords.trZhToEn(type.vehicleTypeName, false)},
                               {QStringLiteral("Length"), type.Length},
                               {QStringLiteral("lengthSD"), type.lengthSD},
                               {QStringLiteral("width"), type.width},
                               {QStringLiteral("widthSD"), type.widthSD},
                               {QStringLiteral("avgSpeed"), type.avgSpeed},
                               {QStringLiteral("speedSD"), type.speedSD},
                               {QStringLiteral("maxSpeed"), type.maxSpeed},
                               {QStringLiteral("avgAcce"), type.avgAcce},
                               {QStringLiteral("acceSD"), type.acceSD},
                               {QStringLiteral("maxAcce"), type.maxAcce},
                               {QStringLiteral("avgDece"), type.avgDece},
                               {QStringLiteral("deceSD"), type.deceSD},
                               {QStringLiteral("maxDece"), type.maxDece}},
                              Check::Storage);
    return finish(db, ownTransaction, ok);
}

bool DBTools_V6::selectVehicleType(QSqlDatabase& db, long netId, QHash<long, VehicleType>& types)
{
    // The check looks for the Chinese name itself, whatever the stored words.
    DemandStorage::ensureHeavyGoodsVehicle(db, QString::fromUtf8("重型货车"), NetRows::of(netId));
    QSqlQuery query(db);
    run(query, QStringLiteral("select * from VehicleType where NetId = :NetId order by vehicleTypeCode"), net(netId));
    while (query.next()) {
        const VehicleType type = DemandStorage::vehicleTypeFromRow(query);
        types.insert(type.vehicleTypeCode, type);
    }
    return true;
}

bool DBTools_V6::insertVehicleConstitutent(QSqlDatabase& db, long netId, VehicleComposition composition,
                                           bool ownTransaction)
{
    begin(db, ownTransaction);
    return finish(db, ownTransaction, DemandStorage::writeComposition(db, composition, NetRows::of(netId)));
}

bool DBTools_V6::insertVehicleConsDetail(QSqlDatabase& db, long netId, VehicleConsDetail detail, bool ownTransaction)
{
    begin(db, ownTransaction);
    return finish(db, ownTransaction, DemandStorage::writeConsDetail(db, detail, NetRows::of(netId)));
}

bool DBTools_V6::selectVehicleConstitutent(QSqlDatabase& db, long netId, QHash<long, VehicleComposition>& compositions)
{
    DemandStorage::readCompositions(db, compositions, NetRows::of(netId));
    return true;
}

VehicleComposition DBTools_V6::selectVehicleComposition(QSqlDatabase& db, long netId, long code)
{
    return DemandStorage::readComposition(db, code, NetRows::of(netId));
}

QList<VehicleConsDetail> DBTools_V6::selectVehicleConsDetail(QSqlDatabase& db, long netId, long code)
{
    return DemandStorage::readConsDetails(db, code, NetRows::of(netId));
}

bool DBTools_V6::insertDeparturePoint(QSqlDatabase& db, long netId, DeparturePoint point, bool ownTransaction)
{
    begin(db, ownTransaction);
    return finish(db, ownTransaction, DemandStorage::writeDeparturePoint(db, point, NetRows::of(netId)));
}

bool DBTools_V6::selectDeparturePointIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    return appendIds(db,
                     QStringLiteral("select departurePointID from DeparturePoint where NetId = :NetId "
                                    "order by departurePointID"),
                     net(netId), ids, Check::Storage);
}

DeparturePoint* DBTools_V6::selectDeparturePoint(QSqlDatabase& db, long netId,
                                                 QHash<long, VehicleComposition>& compositions, long id)
{
    return DemandStorage::readDeparturePoint(db, compositions, id, NetRows::of(netId));
}
