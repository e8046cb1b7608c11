// Storage of route choice: decision points, their routings (link sequences in
// RoutingLink), the lane pairs a routing uses in connectors and the flow
// ratios per interval, with the loading caches mhRouting and mhRoutingLC.
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/storage/DBTools_net_p.h"
#include "VELK_DB/storage/DBTools_conncache_p.h"
#include "VELK_DB/storage/DBTools_routes_p.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/storage_v6/DBTools_V6.h"

#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <algorithm>

namespace {

bool holdsPair(const QList<LCStruct*>& list, int laneId1, int laneId2)
{
    return std::any_of(list.cbegin(), list.cend(), [&](const LCStruct* pair) {
        return pair->laneID1 == laneId1 && pair->laneID2 == laneId2;
    });
}

} // namespace

using RouteStorage::findLaneConnector;

LaneConnector* RouteStorage::findLaneConnector(Connector* connector, long fromLaneId, long toLaneId)
{
    for (LaneConnector* laneConnector : qAsConst(connector->mlLaneConnector)) {
        if (laneConnector->mpFromLane != nullptr && laneConnector->mpToLane != nullptr
            && laneConnector->mpFromLane->laneID == fromLaneId && laneConnector->mpToLane->laneID == toLaneId)
            return laneConnector;
    }
    return nullptr;
}

void RouteStorage::dropStaleRatios(DecisionPoint* point)
{
    QSet<int> routingIds;
    for (const Routing* routing : qAsConst(point->routings)) {
        if (routing != nullptr)
            routingIds.insert(routing->routingID);
    }
    for (RoutingFlowByInterval* interval : qAsConst(point->flowRatioIntervals)) {
        if (interval == nullptr)
            continue;
        for (int i = interval->ratios.size() - 1; i >= 0; --i) {
            RoutingFLowRatio* ratio = interval->ratios.at(i);
            if (ratio == nullptr || !routingIds.contains(ratio->routingID)) {
                interval->ratios.removeAt(i);
                if (!interval->ratios.contains(ratio))
                    delete ratio;
            }
        }
    }
}

void RouteStorage::buildIntervals(DecisionPoint* point, const QList<RoutingFLowRatio*>& ratios)
{
    QList<int> ends;
    for (const RoutingFLowRatio* ratio : ratios) {
        if (!ends.contains(ratio->endDateTime))
            ends.append(ratio->endDateTime);
    }
    std::sort(ends.begin(), ends.end());
    QSet<RoutingFLowRatio*> placed;
    for (int end : qAsConst(ends)) {
        auto* interval = new RoutingFlowByInterval;
        interval->endTime = end;
        QSet<int> routingsIn;
        for (RoutingFLowRatio* ratio : ratios) {
            if (ratio->endDateTime != end || routingsIn.contains(ratio->routingID))
                continue;
            routingsIn.insert(ratio->routingID);
            interval->ratios.append(ratio);
            placed.insert(ratio);
        }
        point->flowRatioIntervals.append(interval);
    }
    // A second ratio of one routing for the same end has no interval to go to.
    for (RoutingFLowRatio* ratio : ratios) {
        if (!placed.contains(ratio))
            delete ratio;
    }
}

void RouteStorage::readSequences(QSqlQuery& query, Routing* routing)
{
    QList<qint64> sequence;
    int previous = 0;
    bool first = true;
    while (query.next()) {
        const int num1 = query.value(QStringLiteral("num1")).toInt();
        if (!first && num1 != previous && !sequence.isEmpty()) {
            routing->linkSequences.append(sequence);
            sequence.clear();
        }
        first = false;
        previous = num1;
        const long linkId = query.value(QStringLiteral("linkID")).toInt();
        if (gNet.getLinkById(linkId) != nullptr)
            sequence.append(linkId);
    }
    if (!sequence.isEmpty())
        routing->linkSequences.append(sequence);
}

void RouteStorage::appendRatios(QSqlQuery& query, long routingId, QList<RoutingFLowRatio*>& ratios)
{
    while (query.next()) {
        auto* ratio = new RoutingFLowRatio;
        ratio->RoutingFLowRatioID = query.value(QStringLiteral("RoutingFlowRatioID")).toInt();
        ratio->routingID = static_cast<int>(routingId);
        ratio->startDateTime = query.value(QStringLiteral("startDateTime")).toInt();
        ratio->endDateTime = query.value(QStringLiteral("endDateTime")).toInt();
        ratio->ratio = query.value(QStringLiteral("ratio")).toDouble();
        ratios.append(ratio);
    }
}

bool DBTools::insertDecisionPoint(QSqlDatabase& db, long netId, DecisionPoint* point, bool ownTransaction)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::insertDecisionPoint(db, netId, point, ownTransaction);
    if (point == nullptr)
        return false;
    if (ownTransaction)
        db.transaction();

    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "insert into DecisionPoint(deciPointID, deciPointName, linkID, x, y, z, randomRatio) "
        "values(:deciPointID, :deciPointName, :linkID, :x, :y, :z, :randomRatio)"));
    query.bindValue(QStringLiteral(":deciPointID"), qlonglong(point->deciPointID));
    query.bindValue(QStringLiteral(":deciPointName"), point->deciPointName);
    query.bindValue(QStringLiteral(":linkID"), qlonglong(point->link != nullptr ? point->link->linkID : 0));
    query.bindValue(QStringLiteral(":x"), point->X);
    query.bindValue(QStringLiteral(":y"), point->Y);
    query.bindValue(QStringLiteral(":z"), point->Z);
    query.bindValue(QStringLiteral(":randomRatio"), point->randomRatio);
    bool result = controlExecChecked(query);

    for (Routing* routing : qAsConst(point->routings))
        result = insertRouting(db, netId, routing, false) && result;

    // Intervals follow one another: the first starts at 1, each next one after the previous end.
    RouteStorage::dropStaleRatios(point);
    long start = 1;
    for (RoutingFlowByInterval* interval : qAsConst(point->flowRatioIntervals)) {
        if (interval == nullptr)
            continue;
        result = insertRoutingFlowRatio(db, netId, start, interval, false) && result;
        start = interval->endTime + 1;
    }
    return controlFinishTransaction(db, ownTransaction, result);
}

bool DBTools::insertRouting(QSqlDatabase& db, long netId, Routing* routing, bool ownTransaction)
{
    Q_UNUSED(netId)
    if (routing == nullptr)
        return true;
    if (ownTransaction)
        db.transaction();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("insert into Routing(routingID, deciPointID, routingName, proportion) "
                                 "values(:routingID, :deciPointID, :routingName, :proportion)"));
    query.bindValue(QStringLiteral(":routingID"), qlonglong(routing->routingID));
    query.bindValue(QStringLiteral(":deciPointID"),
                    qlonglong(routing->decisionPoint != nullptr ? routing->decisionPoint->deciPointID : 0));
    query.bindValue(QStringLiteral(":routingName"), routing->routingName);
    query.bindValue(QStringLiteral(":proportion"), routing->proportion);
    bool result = controlExecChecked(query);

    int sequenceNumber = 0;
    for (const QList<qint64>& sequence : qAsConst(routing->linkSequences)) {
        ++sequenceNumber;
        int position = 0;
        for (qint64 linkId : sequence) {
            query.prepare(QStringLiteral("insert into RoutingLink(routingID, linkID, num1, num2) "
                                         "values(:routingID, :linkID, :num1, :num2)"));
            query.bindValue(QStringLiteral(":routingID"), qlonglong(routing->routingID));
            query.bindValue(QStringLiteral(":linkID"), qlonglong(linkId));
            query.bindValue(QStringLiteral(":num1"), sequenceNumber);
            query.bindValue(QStringLiteral(":num2"), ++position);
            result = controlExecChecked(query) && result;
        }
    }
    return controlFinishTransaction(db, ownTransaction, result);
}

bool DBTools::insertRoutingFlowRatio(QSqlDatabase& db, long netId, long startTime, RoutingFlowByInterval* interval,
                                     bool ownTransaction)
{
    Q_UNUSED(netId)
    if (interval == nullptr)
        return false;
    if (ownTransaction)
        db.transaction();
    bool result = true;
    QSqlQuery query(db);
    for (RoutingFLowRatio* ratio : qAsConst(interval->ratios)) {
        query.prepare(QStringLiteral(
            "insert into RoutingFLowRatio(RoutingFLowRatioID, routingID, startDateTime, endDateTime, ratio) "
            "values(:RoutingFLowRatioID, :routingID, :startDateTime, :endDateTime, :ratio)"));
        query.bindValue(QStringLiteral(":RoutingFLowRatioID"), qlonglong(ratio->RoutingFLowRatioID));
        query.bindValue(QStringLiteral(":routingID"), qlonglong(ratio->routingID));
        query.bindValue(QStringLiteral(":startDateTime"), static_cast<int>(startTime));
        query.bindValue(QStringLiteral(":endDateTime"), interval->endTime);
        query.bindValue(QStringLiteral(":ratio"), ratio->ratio);
        result = controlExecChecked(query) && result;
    }
    return controlFinishTransaction(db, ownTransaction, result);
}

bool DBTools::insertRoutingLaneConnector(QSqlDatabase& db, long netId, long routingId, long connId, long laneId1,
                                         long laneId2, bool ownTransaction)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::insertRoutingLaneConnector(db, netId, routingId, connId, laneId1, laneId2,
                                                      ownTransaction);
    if (ownTransaction)
        db.transaction();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("insert into RoutingLaneConnector(routingID, connID, laneID1, laneID2) "
                                 "values(:routingID, :connID, :laneID1, :laneID2)"));
    query.bindValue(QStringLiteral(":routingID"), qlonglong(routingId));
    query.bindValue(QStringLiteral(":connID"), qlonglong(connId));
    query.bindValue(QStringLiteral(":laneID1"), qlonglong(laneId1));
    query.bindValue(QStringLiteral(":laneID2"), qlonglong(laneId2));
    return controlFinishTransaction(db, ownTransaction, controlExecChecked(query));
}

bool DBTools::selectDecisionPointIDs(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectDecisionPointIDs(db, netId, ids);
    return controlAppendIds(db, QStringLiteral("select deciPointID from DecisionPoint order by deciPointID"), ids);
}

DecisionPoint* DBTools::selectDecisionPointByID(QSqlDatabase& db, long netId, long id)
{
    // The loader reads point after point: the database is checked for
    // changes once per point.
    NetStorage::ReadScope scope(db);
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectDecisionPointByID(db, netId, id);
    NetStorage::ReusedQuery read(db, QStringLiteral("select * from DecisionPoint where deciPointID = ?"));
    read.exec({qint64(id)});
    QSqlQuery& query = read.query();
    if (!query.next())
        return nullptr;
    const NetStorage::ColumnRow row = read.row();
    Link* link = gNet.getLinkById(row.value(QStringLiteral("linkID")).toInt());
    if (link == nullptr)
        return nullptr;

    auto* point = new DecisionPoint;
    point->deciPointID = row.value(QStringLiteral("deciPointID")).toInt();
    point->deciPointName = row.value(QStringLiteral("deciPointName")).toString();
    point->X = row.value(QStringLiteral("X")).toDouble();
    point->Y = row.value(QStringLiteral("Y")).toDouble();
    point->Z = row.value(QStringLiteral("Z")).toDouble();
    point->link = link;
    const int ratioColumn = query.record().indexOf(QStringLiteral("randomRatio"));
    point->randomRatio = ratioColumn >= 0 ? query.value(ratioColumn).toDouble() : 1.0;

    QList<long> routingIds;
    selectRoutingIDs(db, netId, point->deciPointID, routingIds);
    for (long routingId : qAsConst(routingIds)) {
        Routing* routing = selectRoutingByID(db, netId, routingId);
        if (routing == nullptr)
            continue;
        routing->decisionPoint = point;
        point->routings.append(routing);
    }
    if (point->routings.isEmpty())
        return point;

    QList<RoutingFLowRatio*> ratios;
    for (Routing* routing : qAsConst(point->routings))
        selectRoutingPartitionByID(db, netId, ratios, routing->routingID);
    RouteStorage::buildIntervals(point, ratios);
    return point;
}

bool DBTools::selectRoutingIDs(QSqlDatabase& db, long netId, long deciPointId, QList<long>& ids)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectRoutingIDs(db, netId, deciPointId, ids);
    // No index on deciPointID: only the stretch of the point's rows is asked.
    qint64 first = 0;
    qint64 last = 0;
    switch (NetStorage::keySpan(db, QStringLiteral("Routing"), QStringLiteral("deciPointID"), deciPointId, first,
                                last)) {
    case NetStorage::KeySpan::NoRow:
        return true;
    case NetStorage::KeySpan::Rows:
        return controlAppendIds(db,
                                QStringLiteral("select routingID from Routing where rowid between ? and ? and "
                                               "deciPointID = ? order by routingID"),
                                ids, {first, last, qint64(deciPointId)});
    case NetStorage::KeySpan::Unknown:
        break;
    }
    return controlAppendIds(db, QStringLiteral("select routingID from Routing where deciPointID = ? order by routingID"),
                            ids, {qint64(deciPointId)});
}

Routing* DBTools::selectRoutingByID(QSqlDatabase& db, long netId, long id)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectRoutingByID(db, netId, id);
    // A read-only look-up: loader threads share the cache.
    Routing* routing = qAsConst(mhRouting).value(id, nullptr);
    if (routing == nullptr)
        return nullptr;
    NetStorage::ReusedQuery read(db, QStringLiteral("select * from Routing where routingID = ?"));
    read.exec({qint64(id)});
    QSqlQuery& query = read.query();
    if (query.next()) {
        const NetStorage::ColumnRow row = read.row();
        routing->routingID = row.value(QStringLiteral("routingID")).toInt();
        routing->routingName = row.value(QStringLiteral("routingName")).toString();
        routing->proportion = row.value(QStringLiteral("proportion")).toDouble();
    }
    return routing;
}

bool DBTools::selectRoutingPartitionByID(QSqlDatabase& db, long netId, QList<RoutingFLowRatio*>& ratios,
                                         long routingId)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectRoutingPartitionByID(db, netId, ratios, routingId);
    NetStorage::ReusedQuery read(
        db, QStringLiteral("select * from RoutingFlowRatio where routingID = ? order by endDateTime"));
    read.exec({qint64(routingId)});
    QSqlQuery& query = read.query();
    // A failed read is no routing without ratios: recorded and answered with false.
    if (!validateQuery(query))
        return false;
    RouteStorage::appendRatios(query, routingId, ratios);
    return true;
}

void DBTools::selectRoutings(QSqlDatabase& db, long netId)
{
    Q_UNUSED(netId)
    QSqlQuery query(db);
    query.exec(QStringLiteral("select * from RoutingLink order by routingID, num1, num2"));

    Routing* current = nullptr;
    QList<qint64> sequence;
    int sequenceNumber = 0;
    // Empty sequences (all their links gone) are dropped; a routing left with no
    // sequence is not cached, so it never reaches a decision point.
    auto finishRouting = [&]() {
        if (current == nullptr)
            return;
        if (!sequence.isEmpty())
            current->linkSequences.append(sequence);
        sequence.clear();
        if (current->linkSequences.isEmpty()) {
            delete current;
        } else {
            // A routing cached before under this id may belong to a decision point: not freed.
            mhRouting.insert(current->routingID, current);
        }
        current = nullptr;
    };

    while (query.next()) {
        const int routingId = query.value(QStringLiteral("routingID")).toInt();
        const int num1 = query.value(QStringLiteral("num1")).toInt();
        if (current == nullptr || current->routingID != routingId) {
            finishRouting();
            current = new Routing;
            current->routingID = routingId;
            sequenceNumber = num1;
        } else if (num1 != sequenceNumber) {
            if (!sequence.isEmpty())
                current->linkSequences.append(sequence);
            sequence.clear();
            sequenceNumber = num1;
        }
        const long linkId = query.value(QStringLiteral("linkID")).toInt();
        if (gNet.getLinkById(linkId) != nullptr)
            sequence.append(linkId);
    }
    finishRouting();
}

void DBTools::selectRoutingLCs(QSqlDatabase& db, long netId)
{
    Q_UNUSED(netId)
    QSqlQuery query(db);
    query.exec(QStringLiteral("select * from RoutingLaneConnector order by routingID, connID, laneID1, laneID2"));

    bool started = false;
    long routingId = 0;
    long connId = 0;
    bool hasConnector = false;
    QList<LCStruct*> pairs;
    auto flush = [&]() {
        // A list stored before may have been handed to a decision point: not freed.
        if (!pairs.isEmpty())
            mhRoutingLC[routingId][connId] = pairs;
        pairs.clear();
    };

    while (query.next()) {
        const long rowRouting = query.value(QStringLiteral("routingID")).toInt();
        const long rowConnector = query.value(QStringLiteral("connID")).toInt();
        if (!started || rowRouting != routingId) {
            if (started)
                flush();
            started = true;
            routingId = rowRouting;
            mhRoutingLC[routingId];
            hasConnector = false;
        }
        if (!hasConnector || rowConnector != connId) {
            flush();
            connId = rowConnector;
            hasConnector = true;
        }
        Connector* connector = gNet.getConnectorById(connId);
        if (connector == nullptr)
            continue;
        const int laneId1 = query.value(QStringLiteral("laneID1")).toInt();
        const int laneId2 = query.value(QStringLiteral("laneID2")).toInt();
        if (findLaneConnector(connector, laneId1, laneId2) != nullptr && !holdsPair(pairs, laneId1, laneId2))
            pairs.append(new LCStruct(laneId1, laneId2));
    }
    flush();
}

QList<LCStruct*> DBTools::selectRoutingLaneConnector(QSqlDatabase& db, long netId, long routingId, long connId)
{
    if (controlIsMultiNetwork(db))
        return DBTools_V6::selectRoutingLaneConnector(db, netId, routingId, connId);
    QList<LCStruct*> pairs;
    Connector* connector = gNet.getConnectorById(connId);
    if (connector == nullptr)
        return pairs;
    QSqlQuery query(db);
    NetStorage::execBound(query,
                          QStringLiteral("select laneID1, laneID2 from RoutingLaneConnector where routingID = ? "
                                         "and connID = ? order by laneID1, laneID2"),
                          {qint64(routingId), qint64(connId)});
    while (query.next()) {
        const int laneId1 = query.value(0).toInt();
        const int laneId2 = query.value(1).toInt();
        if (findLaneConnector(connector, laneId1, laneId2) != nullptr)
            pairs.append(new LCStruct(laneId1, laneId2));
    }
    return pairs;
}
