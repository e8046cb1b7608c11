// Storage of traffic demand: vehicle types, vehicle compositions with their
// shares, and departure points with their intervals. The readers fill only the
// hashes their callers pass.
#include "VELK_DB/storage/DBTools.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_DB/records/demand/VehicleConsDetail.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/storage_v6/DBTools_V6.h"
#include "VELK_DB/storage/DBTools_conncache_p.h"
#include "VELK_DB/storage/DBTools_demand_p.h"
#include "VELK_DB/storage/DBTools_zonesped_p.h"

#include <QtCore/QDebug>
#include <QtCore/QVariant>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

using NetStorage::NetRows;
using ZonespedStore::ColumnValues;
using ZonespedStore::insertRow;

namespace {

// Built-in types carry codes 1 to 13; a later type without a base counts as a car.
constexpr int kLastBuiltInTypeCode = 13;
constexpr int kFallbackBaseCode = 1;

// The heavy goods vehicle that every network must offer, and its values.
const char* const kHeavyGoodsVehicle = "重型货车";
struct HeavyGoodsValue
{
    const char* column;
    double value;
};
constexpr HeavyGoodsValue kHeavyGoodsValues[] = {
    {"Length", 16},  {"lengthSD", 2}, {"width", 2.5},   {"widthSD", 0.25}, {"avgSpeed", 50},
    {"speedSD", 5},  {"maxSpeed", 80}, {"avgAcce", 2.5}, {"acceSD", 0.4},  {"maxAcce", 4.5},
    {"avgDece", 4},  {"deceSD", 0.5}, {"maxDece", 5.5},
};

const NetRows kWholeFileDemand;

// The single-character column: "T" or "Y" in a single-network file; the
// multi-network layout takes any text that begins with either.
bool isDefaultFlag(const QString& text, const NetRows& rows)
{
    if (rows.multi)
        return text.startsWith(QLatin1Char('T')) || text.startsWith(QLatin1Char('Y'));
    return text == QLatin1String("T") || text == QLatin1String("Y");
}

// A column the row lacks reads as 0 or false.
QVariant column(const QSqlQuery& query, const char* name)
{
    const int index = query.record().indexOf(QLatin1String(name));
    return index >= 0 ? query.value(index) : QVariant();
}

} // namespace

bool DemandStorage::writeDeparturePoint(QSqlDatabase& db, const DeparturePoint& point, const NetRows& rows)
{
    bool result = ZonespedStore::insertChecked(db, QStringLiteral("DeparturePoint"),
                               {{QStringLiteral("departurePointID"), qlonglong(point.departurePointID)},
                                {QStringLiteral("linkID"), qlonglong(point.link != nullptr ? point.link->linkID : 0)},
                                {QStringLiteral("name"), point.name}},
                               rows);
    // Every interval is written, also after a failure, under the point's own id.
    for (const DepartureInterval& interval : point.intervals) {
        result = ZonespedStore::insertChecked(db, QStringLiteral("DepartureInterval"),
                              {{QStringLiteral("departureIntervalD"), qlonglong(interval.departureIntervalD)},
                               {QStringLiteral("departurePointID"), qlonglong(point.departurePointID)},
                               {QStringLiteral("interval"), interval.interval},
                               {QStringLiteral("vehiCount"), interval.vehiCount},
                               {QStringLiteral("vehiCons"), interval.vehiCons.vehicleConsCode}},
                              rows)
                 && result;
    }
    return result;
}

bool DemandStorage::writeConsDetail(QSqlDatabase& db, const VehicleConsDetail& detail, const NetRows& rows)
{
    return ZonespedStore::insertChecked(db, QStringLiteral("VehicleConsDetail"),
                        {{QStringLiteral("vehicleConsCode"), qlonglong(detail.vehicleConsCode)},
                         {QStringLiteral("vehicleTypeCode"), qlonglong(detail.vehicleTypeCode)},
                         {QStringLiteral("proportion"), detail.proportion}},
                        rows);
}

bool DemandStorage::writeComposition(QSqlDatabase& db, const VehicleComposition& composition, const NetRows& rows)
{
    bool good = ZonespedStore::insertChecked(db, QStringLiteral("VehicleConstitutent"),
                             {{QStringLiteral("VehicleConsCode"), qlonglong(composition.vehicleConsCode)},
                              {QStringLiteral("name"), composition.name},
                              {QStringLiteral("IsDefault"),
                               composition.IsDefault ? QStringLiteral("T") : QStringLiteral("F")}},
                             rows);
    // The details follow only their composition's row and stop at the first failure.
    for (int i = 0; good && i < composition.details.size(); ++i)
        good = writeConsDetail(db, composition.details.at(i), rows);
    return good;
}

DeparturePoint* DemandStorage::readDeparturePoint(QSqlDatabase& db, const QHash<long, VehicleComposition>& compositions,
                                                  long id, const NetRows& rows)
{
    // The texts are one of two per statement (with or without the network).
    NetStorage::ReusedQuery read(
        db, QStringLiteral("select * from DeparturePoint where %1departurePointID = ?").arg(rows.condition()));
    read.exec(rows.values({qint64(id)}));
    QSqlQuery& query = read.query();
    if (!query.next())
        return nullptr;
    auto* point = new DeparturePoint;
    point->departurePointID = static_cast<int>(id);
    point->name = query.value(QStringLiteral("name")).toString();
    point->link = gNet.getLinkById(query.value(QStringLiteral("linkID")).toInt());

    NetStorage::ReusedQuery intervalRows(db, QStringLiteral("select * from DepartureInterval where "
                                                           "%1departurePointID = ? order by departureIntervalD")
                                                 .arg(rows.condition()));
    intervalRows.exec(rows.values({qint64(id)}));
    QSqlQuery& intervals = intervalRows.query();
    // Each interval starts where the previous one ended; the first at second 1.
    QHash<long, VehicleComposition> known = compositions;
    int start = 1;
    while (intervals.next()) {
        DepartureInterval interval;
        interval.departureIntervalD = intervals.value(QStringLiteral("departureIntervalD")).toInt();
        interval.interval = intervals.value(QStringLiteral("interval")).toInt();
        interval.vehiCount = intervals.value(QStringLiteral("vehiCount")).toInt();
        interval.vehiCons = VehicleComposition::findVcByCode(known, intervals.value(QStringLiteral("vehiCons")).toInt());
        interval.startTime = start;
        start += interval.interval;
        point->intervals.append(interval);
    }
    return point;
}

QList<VehicleConsDetail> DemandStorage::readConsDetails(QSqlDatabase& db, long code, const NetRows& rows)
{
    QList<VehicleConsDetail> details;
    QSqlQuery query(db);
    NetStorage::execBound(query,
                          QStringLiteral("select * from VehicleConsDetail where %1vehicleConsCode = ? "
                                         "order by vehicleTypeCode")
                              .arg(rows.condition()),
                          rows.values({qint64(code)}));
    while (query.next()) {
        VehicleConsDetail detail;
        detail.vehicleConsCode = static_cast<int>(query.value(QStringLiteral("vehicleConsCode")).toLongLong());
        detail.vehicleTypeCode = static_cast<int>(query.value(QStringLiteral("vehicleTypeCode")).toLongLong());
        detail.proportion = query.value(QStringLiteral("proportion")).toDouble();
        details.append(detail);
    }
    return details;
}

VehicleComposition DemandStorage::compositionFromRow(QSqlDatabase& db, const QSqlQuery& query, const NetRows& rows)
{
    VehicleComposition composition;
    composition.vehicleConsCode = static_cast<int>(query.value(QStringLiteral("vehicleConsCode")).toLongLong());
    composition.name = query.value(QStringLiteral("name")).toString();
    composition.IsDefault = isDefaultFlag(query.value(QStringLiteral("IsDefault")).toString(), rows);
    composition.details = readConsDetails(db, composition.vehicleConsCode, rows);
    return composition;
}

bool DemandStorage::readCompositions(QSqlDatabase& db, QHash<long, VehicleComposition>& compositions,
                                     const NetRows& rows)
{
    QSqlQuery query(db);
    NetStorage::execBound(query,
                          rows.multi ? QStringLiteral("select * from VehicleConstitutent where NetId = ? "
                                                      "order by vehicleConsCode")
                                     : QStringLiteral("select * from VehicleConstitutent order by vehicleConsCode"),
                          rows.values({}));
    if (!NetStorage::checkQuery(query))
        return false;
    while (query.next()) {
        const VehicleComposition composition = compositionFromRow(db, query, rows);
        compositions.insert(composition.vehicleConsCode, composition);
    }
    return true;
}

VehicleComposition DemandStorage::readComposition(QSqlDatabase& db, long code, const NetRows& rows)
{
    QSqlQuery query(db);
    NetStorage::execBound(query,
                          QStringLiteral("select * from VehicleConstitutent where %1VehicleConsCode = ? "
                                         "order by vehicleConsCode")
                              .arg(rows.condition()),
                          rows.values({qint64(code)}));
    if (!query.next())
        return VehicleComposition();
    return compositionFromRow(db, query, rows);
}

VehicleType DemandStorage::vehicleTypeFromRow(const QSqlQuery& query)
{
    VehicleType type;
    type.vehicleTypeCode = static_cast<int>(column(query, "vehicleTypeCode").toLongLong());
    type.vehicleTypeName = gSpecialWords.trEnToZh(column(query, "vehicleTypeName").toString(), false);
    type.Length = column(query, "Length").toDouble();
    type.lengthSD = column(query, "lengthSD").toDouble();
    type.width = column(query, "width").toDouble();
    type.widthSD = column(query, "widthSD").toDouble();
    type.avgSpeed = column(query, "avgSpeed").toDouble();
    type.speedSD = column(query, "speedSD").toDouble();
    type.maxSpeed = column(query, "maxSpeed").toDouble();
    type.avgAcce = column(query, "avgAcce").toDouble();
    type.acceSD = column(query, "acceSD").toDouble();
    type.maxAcce = column(query, "maxAcce").toDouble();
    type.avgDece = column(query, "avgDece").toDouble();
    type.deceSD = column(query, "deceSD").toDouble();
    type.maxDece = column(query, "maxDece").toDouble();
    type.commercialVehicle = column(query, "commercialVehicle").toInt() != 0;
    type.maxPassengerCapacity = column(query, "maxPassengerCapacity").toInt();
    type.initialPassengerCount = column(query, "initialPassengerCount").toInt();
    type.vehicleTypeCodeBase = column(query, "vehicleTypeCodeBase").toInt();
    if (type.vehicleTypeCodeBase == 0)
        type.vehicleTypeCodeBase = type.vehicleTypeCode <= kLastBuiltInTypeCode ? type.vehicleTypeCode : kFallbackBaseCode;
    return type;
}

void DemandStorage::ensureHeavyGoodsVehicle(QSqlDatabase& db, const QString& name, const NetRows& rows)
{
    QSqlQuery count(db);
    if (!NetStorage::execBound(count,
                               QStringLiteral("SELECT COUNT(*) FROM VehicleType WHERE %1vehicleTypeName = ?")
                                   .arg(rows.condition()),
                               rows.values({name}))
        || !count.next() || count.value(0).toInt() != 0)
        return;

    QSqlQuery maximum(db);
    if (!NetStorage::execBound(maximum,
                               rows.multi ? QStringLiteral("SELECT MAX(vehicleTypeCode) FROM VehicleType WHERE NetId = ?")
                                          : QStringLiteral("SELECT MAX(vehicleTypeCode) FROM VehicleType"),
                               rows.values({})))
        qWarning() << "Failed to find max vehicleTypeCode: " << maximum.lastError().text();
    qlonglong code = kLastBuiltInTypeCode;
    if (maximum.next())
        code = maximum.value(0).toLongLong() + 1;

    ColumnValues values = {{QStringLiteral("vehicleTypeCode"), code}, {QStringLiteral("vehicleTypeName"), name}};
    for (const HeavyGoodsValue& value : kHeavyGoodsValues)
        values.append({QLatin1String(value.column), value.value});
    if (rows.multi)
        values.prepend({QStringLiteral("NetId"), qint64(rows.netId)});
    QSqlQuery insert(db);
    if (!ZonespedStore::runInsert(insert, QStringLiteral("VehicleType"), values) && insert.lastError().isValid())
        qDebug() << insert.lastError().text();
}

bool DBTools::insertVehicleType(QSqlDatabase& db, long netId, VehicleType type, bool ownTransaction)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::insertVehicleType(db, netId, type, ownTransaction);
    const ColumnValues values = {
        {QStringLiteral("vehicleTypeCode"), qlonglong(type.vehicleTypeCode)},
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
        {QStringLiteral("maxDece"), type.maxDece},
        {QStringLiteral("commercialVehicle"), type.commercialVehicle ? 1 : 0},
        {QStringLiteral("maxPassengerCapacity"), type.maxPassengerCapacity},
        {QStringLiteral("initialPassengerCount"), type.initialPassengerCount},
        {QStringLiteral("vehicleTypeCodeBase"), qlonglong(type.vehicleTypeCodeBase)},
    };
    return insertRow(db, QStringLiteral("VehicleType"), values, ownTransaction);
}

bool DBTools::insertVehicleConsDetail(QSqlDatabase& db, long netId, VehicleConsDetail detail, bool ownTransaction)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::insertVehicleConsDetail(db, netId, detail, ownTransaction);
    NetStorage::beginOwnTransaction(db, ownTransaction);
    return NetStorage::endOwnTransaction(db, ownTransaction,
                                         DemandStorage::writeConsDetail(db, detail, kWholeFileDemand));
}

bool DBTools::insertVehicleConstitutent(QSqlDatabase& db, long netId, VehicleComposition composition,
                                        bool ownTransaction)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::insertVehicleConstitutent(db, netId, composition, ownTransaction);
    if (ownTransaction)
        db.transaction();
    const bool good = DemandStorage::writeComposition(db, composition, kWholeFileDemand);
    if (!ownTransaction)
        return good;
    if (!good) {
        db.rollback();
        return false;
    }
    return controlFinishTransaction(db, true, true);
}

bool DBTools::insertDeparturePoint(QSqlDatabase& db, long netId, DeparturePoint point, bool ownTransaction)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::insertDeparturePoint(db, netId, point, ownTransaction);
    if (ownTransaction)
        db.transaction();
    return controlFinishTransaction(db, ownTransaction, DemandStorage::writeDeparturePoint(db, point, kWholeFileDemand));
}

bool DBTools::selectVehicleType(QSqlDatabase& db, long netId, QHash<long, VehicleType>& types)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectVehicleType(db, netId, types);
    DemandStorage::ensureHeavyGoodsVehicle(db, gSpecialWords.getWord(QString::fromUtf8(kHeavyGoodsVehicle)),
                                           kWholeFileDemand);

    QSqlQuery query(db);
    query.exec(QStringLiteral("select * from VehicleType order by vehicleTypeCode"));
    // A failed read is no empty table: recorded and answered with false.
    if (!validateQuery(query))
        return false;
    while (query.next()) {
        const VehicleType type = DemandStorage::vehicleTypeFromRow(query);
        types.insert(type.vehicleTypeCode, type);
    }
    return true;
}

QList<VehicleConsDetail> DBTools::selectVehicleConsDetail(QSqlDatabase& db, long netId, long code)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectVehicleConsDetail(db, netId, code);
    return DemandStorage::readConsDetails(db, code, kWholeFileDemand);
}

bool DBTools::selectVehicleConstitutent(QSqlDatabase& db, long netId, QHash<long, VehicleComposition>& compositions)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectVehicleConstitutent(db, netId, compositions);
    return DemandStorage::readCompositions(db, compositions, kWholeFileDemand);
}

VehicleComposition DBTools::selectVehicleComposition(QSqlDatabase& db, long netId, long code)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectVehicleComposition(db, netId, code);
    return DemandStorage::readComposition(db, code, kWholeFileDemand);
}

bool DBTools::selectDeparturePointIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectDeparturePointIds(db, netId, ids);
    return controlAppendIds(db, QStringLiteral("select departurePointID from DeparturePoint order by departurePointID"), ids);
}

DeparturePoint* DBTools::selectDeparturePoint(QSqlDatabase& db, long netId,
                                              QHash<long, VehicleComposition>& compositions, long id)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectDeparturePoint(db, netId, compositions, id);
    return DemandStorage::readDeparturePoint(db, compositions, id, kWholeFileDemand);
}
