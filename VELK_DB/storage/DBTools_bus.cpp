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
#include "VELK_DB/storage/DBTools_V6.h"
#include "VELK_DB/storage/DBTools_net_p.h"

#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>

namespace {

// The rows of one stop and its arrivals; false at the first failed statement.
bool insertStationLine(QSqlQuery& query, BusStationLine* stop, bool (*check)(QSqlQuery&))
{
    query.prepare(QStringLiteral(
        "insert into BusStationLine(stationLineID, busStationID, busLineID, parkingTime, leavingPercent, "
        "getOnTimePerson, getOutTimePerson) values(:stationLineID, :busStationID, :busLineID, :parkingTime, "
        ":leavingPercent, :getOnTimePerson, :getOutTimePerson)"));
    query.bindValue(QStringLiteral(":stationLineID"), qlonglong(stop->stationLineID));
    query.bindValue(QStringLiteral(":busStationID"), qlonglong(stop->busStationID));
    query.bindValue(QStringLiteral(":busLineID"), qlonglong(stop->busLineID));
    query.bindValue(QStringLiteral(":parkingTime"), stop->parkingTime);
    query.bindValue(QStringLiteral(":leavingPercent"), stop->leavingPercent);
    query.bindValue(QStringLiteral(":getOnTimePerson"), stop->getOnTimePerson);
    query.bindValue(QStringLiteral(":getOutTimePerson"), stop->getOutTimePerson);
    if (!check(query))
        return false;
    for (const PassengerArriving* arriving : qAsConst(stop->passengerArrivings)) {
        query.prepare(QStringLiteral(
            "insert into BusStationPassengerArriving(passengerArrivingID, stationLineID, startTime, endTime, "
            "passengerCount) values(:passengerArrivingID, :stationLineID, :startTime, :endTime, :passengerCount)"));
        query.bindValue(QStringLiteral(":passengerArrivingID"), qlonglong(arriving->passengerArrivingID));
        query.bindValue(QStringLiteral(":stationLineID"), qlonglong(stop->stationLineID));
        query.bindValue(QStringLiteral(":startTime"), arriving->startTime);
        query.bindValue(QStringLiteral(":endTime"), arriving->endTime);
        query.bindValue(QStringLiteral(":passengerCount"), arriving->passengerCount);
        if (!check(query))
            return false;
    }
    return true;
}

} // namespace

bool DBTools::insertBusStation(QSqlDatabase& db, long netId, BusStation* station, bool ownTransaction)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::insertBusStation(db, netId, station, ownTransaction);
    if (station == nullptr)
        return false;
    if (ownTransaction)
        db.transaction();
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "insert into BusStation(busStationID, linkID, name, laneNumber, length, x, y, type) "
        "values(:busStationID, :linkID, :name, :laneNumber, :length, :x, :y, :type)"));
    query.bindValue(QStringLiteral(":busStationID"), qlonglong(station->busStationID));
    query.bindValue(QStringLiteral(":linkID"), qlonglong(station->link != nullptr ? station->link->linkID : 0));
    query.bindValue(QStringLiteral(":name"), station->name);
    query.bindValue(QStringLiteral(":laneNumber"), station->laneNumber);
    query.bindValue(QStringLiteral(":length"), station->length);
    query.bindValue(QStringLiteral(":x"), station->x);
    query.bindValue(QStringLiteral(":y"), station->y);
    query.bindValue(QStringLiteral(":type"), gSpecialWords.trZhToEn(station->type, false));
    return controlFinishTransaction(db, ownTransaction, controlExecChecked(query));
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
    auto writeAll = [&]() {
        QSqlQuery query(db);
        query.prepare(QStringLiteral(
            "insert into BusLine(busLineID, name, length, dischargeFreq, dischargeStartTime, dischargeEndTime, "
            "startX, startY, endX, endY, desirSpeed, speedSD, passCountAtStartTime) values(:busLineID, :name, "
            ":length, :dischargeFreq, :dischargeStartTime, :dischargeEndTime, :startX, :startY, :endX, :endY, "
            ":desirSpeed, :speedSD, :passCountAtStartTime)"));
        query.bindValue(QStringLiteral(":busLineID"), qlonglong(line->busLineID));
        query.bindValue(QStringLiteral(":name"), line->name);
        query.bindValue(QStringLiteral(":length"), line->length);
        query.bindValue(QStringLiteral(":dischargeFreq"), line->dischargeFreq);
        query.bindValue(QStringLiteral(":dischargeStartTime"), line->dischargeStartTime);
        query.bindValue(QStringLiteral(":dischargeEndTime"), line->dischargeEndTime);
        query.bindValue(QStringLiteral(":startX"), line->startX);
        query.bindValue(QStringLiteral(":startY"), line->startY);
        query.bindValue(QStringLiteral(":endX"), line->endX);
        query.bindValue(QStringLiteral(":endY"), line->endY);
        query.bindValue(QStringLiteral(":desirSpeed"), line->desirSpeed);
        query.bindValue(QStringLiteral(":speedSD"), line->speedSD);
        query.bindValue(QStringLiteral(":passCountAtStartTime"), line->passCountAtStartTime);
        if (!controlExecChecked(query))
            return false;
        for (BusStationLine* stop : qAsConst(line->stationLines)) {
            if (stop != nullptr && !insertStationLine(query, stop, &DBTools::controlExecChecked))
                return false;
        }
        int serialNumber = 0;
        for (Link* link : qAsConst(line->links)) {
            query.prepare(QStringLiteral("insert into BusLineRoad(busLineID, serialNumber, roadID) "
                                         "values(:busLineID, :serialNumber, :roadID)"));
            query.bindValue(QStringLiteral(":busLineID"), qlonglong(line->busLineID));
            query.bindValue(QStringLiteral(":serialNumber"), ++serialNumber);
            query.bindValue(QStringLiteral(":roadID"), qlonglong(link != nullptr ? link->linkID : 0));
            if (!controlExecChecked(query))
                return false;
        }
        return true;
    };
    return controlFinishTransaction(db, ownTransaction, writeAll());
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
    QSqlQuery query(db);
    NetStorage::execBound(query, QStringLiteral("select * from BusStation where busStationID = ?"), {qint64(id)});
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
    QSqlQuery query(db);
    NetStorage::execBound(query, QStringLiteral("select * from BusLine where busLineID = ?"), {qint64(id)});
    if (!query.next())
        return nullptr;

    // The route first: a line none of whose links remains is not read.
    QList<Link*> links;
    QList<int> roadIds;
    QSqlQuery route(db);
    NetStorage::execBound(route, QStringLiteral("select roadID from BusLineRoad where busLineID = ? order by serialNumber"),
                          {qint64(id)});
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

    // Stops in route order of their stations' links.
    for (int linkId : qAsConst(roadIds)) {
        QSqlQuery stops(db);
        NetStorage::execBound(stops,
                              QStringLiteral("select * from BusStationLine where busLineID = ? and busStationID in "
                                             "(select busStationId from BusStation where linkId = ?)"),
                              {qint64(id), qint64(linkId)});
        while (stops.next()) {
            auto* stop = new BusStationLine;
            stop->stationLineID = stops.value(QStringLiteral("stationLineID")).toInt();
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
                              QStringLiteral("select * from BusStationPassengerArriving where stationLineID = ?"),
                              {qint64(stop->stationLineID)});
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
