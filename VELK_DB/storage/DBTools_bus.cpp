// Storage of public transport: bus stations on links, bus lines with their
// route (BusLineRoad), their stops (BusStationLine) and the passenger arrivals
// at each stop.
#include "VELK_DB/storage/DBTools.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_DB/records/transit/PassengerArriving.h"
#include "VELK_DB/storage/DBTools_bus_p.h"
#include "VELK_DB/storage_v6/DBTools_V6.h"

#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>

using NetStorage::NetRows;

namespace {

const NetRows kWholeFileBus;

// Runs the statement with the values bound and checks it (recorded).
bool runChecked(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    NetStorage::execBound(query, sql, values);
    return NetStorage::checkQuery(query);
}

// The rows of one stop and its arrivals; false at the first failed statement.
bool writeStationLine(QSqlQuery& query, const BusStationLine* stop, const NetRows& rows)
{
    if (!runChecked(query,
                    QStringLiteral("insert into BusStationLine(%1stationLineID, busStationID, busLineID, parkingTime, "
                                   "leavingPercent, getOnTimePerson, getOutTimePerson) values(%2?, ?, ?, ?, ?, ?, ?)")
                        .arg(rows.column(), rows.placeholder()),
                    rows.values({qlonglong(stop->stationLineID), qlonglong(stop->busStationID),
                                 qlonglong(stop->busLineID), stop->parkingTime, stop->leavingPercent,
                                 stop->getOnTimePerson, stop->getOutTimePerson})))
        return false;
    for (const PassengerArriving* arriving : stop->passengerArrivings) {
        if (!runChecked(query,
                        QStringLiteral("insert into BusStationPassengerArriving(%1passengerArrivingID, stationLineID, "
                                       "startTime, endTime, passengerCount) values(%2?, ?, ?, ?, ?)")
                            .arg(rows.column(), rows.placeholder()),
                        rows.values({qlonglong(arriving->passengerArrivingID), qlonglong(stop->stationLineID),
                                     arriving->startTime, arriving->endTime, arriving->passengerCount})))
            return false;
    }
    return true;
}

} // namespace

bool BusStorage::writeStation(QSqlDatabase& db, const BusStation* station, const NetRows& rows)
{
    QSqlQuery query(db);
    return runChecked(query,
                      QStringLiteral("insert into BusStation(%1busStationID, linkID, name, laneNumber, length, x, y, type) "
                                     "values(%2?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(rows.column(), rows.placeholder()),
                      rows.values({qlonglong(station->busStationID),
                                   qlonglong(station->link != nullptr ? station->link->linkID : 0), station->name,
                                   station->laneNumber, station->length, station->x, station->y,
                                   gSpecialWords.trZhToEn(station->type, false)}));
}

bool BusStorage::writeLine(QSqlDatabase& db, const BusLine* line, const NetRows& rows)
{
    QSqlQuery query(db);
    if (!runChecked(query,
                    QStringLiteral("insert into BusLine(%1busLineID, name, length, dischargeFreq, dischargeStartTime, "
                                   "dischargeEndTime, startX, startY, endX, endY, desirSpeed, speedSD, "
                                   "passCountAtStartTime) values(%2?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(rows.column(), rows.placeholder()),
                    rows.values({qlonglong(line->busLineID), line->name, line->length, line->dischargeFreq,
                                 line->dischargeStartTime, line->dischargeEndTime, line->startX, line->startY,
                                 line->endX, line->endY, line->desirSpeed, line->speedSD,
                                 line->passCountAtStartTime})))
        return false;
    for (const BusStationLine* stop : line->stationLines) {
        if (stop != nullptr && !writeStationLine(query, stop, rows))
            return false;
    }
    int serialNumber = 0;
    for (const Link* link : line->links) {
        if (!runChecked(query,
                        QStringLiteral("insert into BusLineRoad(%1busLineID, serialNumber, roadID) values(%2?, ?, ?)")
                            .arg(rows.column(), rows.placeholder()),
                        rows.values({qlonglong(line->busLineID), ++serialNumber,
                                     qlonglong(link != nullptr ? link->linkID : 0)})))
            return false;
    }
    return true;
}

BusStation* BusStorage::readStation(QSqlDatabase& db, long id, const NetRows& rows)
{
    QSqlQuery query(db);
    NetStorage::execBound(query,
                          QStringLiteral("select * from BusStation where %1busStationID = ?").arg(rows.condition()),
                          rows.values({qint64(id)}));
    if (!query.next())
        return nullptr;
    auto* station = new BusStation;
    station->busStationID = query.value(QStringLiteral("busStationID")).toInt();
    station->name = query.value(QStringLiteral("name")).toString();
    station->link = gNet.getLinkById(query.value(QStringLiteral("linkID")).toInt());
    station->laneNumber = query.value(QStringLiteral("laneNumber")).toInt();
    station->length = query.value(QStringLiteral("length")).toDouble();
    station->x = query.value(QStringLiteral("x")).toDouble();
    station->y = query.value(QStringLiteral("y")).toDouble();
    station->type = gSpecialWords.trEnToZh(query.value(QStringLiteral("type")).toString(), false);
    return station;
}

BusLine* BusStorage::readLine(QSqlDatabase& db, long id, const NetRows& rows)
{
    QSqlQuery query(db);
    NetStorage::execBound(query, QStringLiteral("select * from BusLine where %1busLineID = ?").arg(rows.condition()),
                          rows.values({qint64(id)}));
    if (!query.next())
        return nullptr;

    // The route first: a line none of whose links remains is not read.
    QList<Link*> links;
    QList<int> roadIds;
    QSqlQuery route(db);
    NetStorage::execBound(route,
                          QStringLiteral("select roadID from BusLineRoad where %1busLineID = ? order by serialNumber")
                              .arg(rows.condition()),
                          rows.values({qint64(id)}));
    while (route.next()) {
        const int linkId = route.value(0).toInt();
        Link* link = gNet.getLinkById(linkId);
        if (link == nullptr)
            continue;
        links.append(link);
        roadIds.append(linkId);
    }
    if (links.isEmpty())
        return nullptr;

    auto* line = new BusLine;
    line->busLineID = query.value(QStringLiteral("busLineID")).toInt();
    line->name = query.value(QStringLiteral("name")).toString();
    line->length = query.value(QStringLiteral("length")).toDouble();
    line->dischargeFreq = query.value(QStringLiteral("dischargeFreq")).toInt();
    line->dischargeStartTime = static_cast<int>(query.value(QStringLiteral("dischargeStartTime")).toDouble());
    line->dischargeEndTime = query.value(QStringLiteral("dischargeEndTime")).toInt();
    line->startX = query.value(QStringLiteral("startX")).toDouble();
    line->startY = query.value(QStringLiteral("startY")).toDouble();
    line->endX = query.value(QStringLiteral("endX")).toDouble();
    line->endY = query.value(QStringLiteral("endY")).toDouble();
    line->desirSpeed = query.value(QStringLiteral("desirSpeed")).toDouble();
    line->speedSD = query.value(QStringLiteral("speedSD")).toDouble();
    line->passCountAtStartTime = query.value(QStringLiteral("passCountAtStartTime")).toInt();
    line->links = links;
    line->roadIds = roadIds;

    // Stops in route order of their stations' links. A road the route passes
    // twice gives its stops once: the line is saved again with these very
    // stops, and a stop twice would fail on the key of BusStationLine.
    QSet<int> taken;
    for (int linkId : qAsConst(roadIds)) {
        QSqlQuery stops(db);
        NetStorage::execBound(stops,
                              QStringLiteral("select * from BusStationLine where %1busLineID = ? and busStationID in "
                                             "(select busStationId from BusStation where %1linkId = ?)")
                                  .arg(rows.condition()),
                              rows.values({qint64(line->busLineID)}) + rows.values({qint64(linkId)}));
        while (stops.next()) {
            const int stopId = stops.value(QStringLiteral("stationLineID")).toInt();
            if (taken.contains(stopId))
                continue;
            taken.insert(stopId);
            auto* stop = new BusStationLine;
            stop->stationLineID = stopId;
            stop->busLineID = stops.value(QStringLiteral("busLineID")).toInt();
            stop->linkID = linkId;
            stop->busStationID = stops.value(QStringLiteral("busStationID")).toInt();
            stop->parkingTime = stops.value(QStringLiteral("parkingTime")).toInt();
            stop->leavingPercent = stops.value(QStringLiteral("leavingPercent")).toDouble();
            stop->getOnTimePerson = stops.value(QStringLiteral("getOnTimePerson")).toDouble();
            stop->getOutTimePerson = stops.value(QStringLiteral("getOutTimePerson")).toDouble();
            line->stationLines.append(stop);
        }
    }
    for (BusStationLine* stop : qAsConst(line->stationLines)) {
        QSqlQuery arrivals(db);
        NetStorage::execBound(arrivals,
                              QStringLiteral("select * from BusStationPassengerArriving where %1stationLineID = ?")
                                  .arg(rows.condition()),
                              rows.values({qint64(stop->stationLineID)}));
        while (arrivals.next()) {
            stop->passengerArrivings.append(
                new PassengerArriving(arrivals.value(QStringLiteral("passengerArrivingID")).toInt(),
                                      arrivals.value(QStringLiteral("startTime")).toInt(),
                                      arrivals.value(QStringLiteral("endTime")).toInt(),
                                      arrivals.value(QStringLiteral("passengerCount")).toInt()));
        }
    }
    return line;
}

bool DBTools::insertBusStation(QSqlDatabase& db, long netId, BusStation* station, bool ownTransaction)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::insertBusStation(db, netId, station, ownTransaction);
    if (station == nullptr)
        return false;
    if (ownTransaction)
        db.transaction();
    return controlFinishTransaction(db, ownTransaction, BusStorage::writeStation(db, station, kWholeFileBus));
}

bool DBTools::insertBusLine(QSqlDatabase& db, long netId, BusLine* line, bool ownTransaction)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::insertBusLine(db, netId, line, ownTransaction);
    if (line == nullptr)
        return false;
    if (ownTransaction)
        db.transaction();
    // The first failed statement ends the writing; the transaction's owner decides on a rollback.
    return controlFinishTransaction(db, ownTransaction, BusStorage::writeLine(db, line, kWholeFileBus));
}

bool DBTools::selectBusStationIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectBusStationIds(db, netId, ids);
    return controlAppendIds(
        db, QStringLiteral("select busStationID from BusStation where linkID in (select linkID from Link) order by busStationID"),
        ids);
}

BusStation* DBTools::selectBusStation(QSqlDatabase& db, long netId, long id)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectBusStation(db, netId, id);
    return BusStorage::readStation(db, id, kWholeFileBus);
}

bool DBTools::selectBusLineIds(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectBusLineIds(db, netId, ids);
    return controlAppendIds(db, QStringLiteral("select busLineID from BusLine order by busLineID"), ids);
}

BusLine* DBTools::selectBusLine(QSqlDatabase& db, long netId, long id)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectBusLine(db, netId, id);
    return BusStorage::readLine(db, id, kWholeFileBus);
}
