// Route choice of one network of a multi-network database: decision points,
// their routings with the link sequences, the flow ratios by interval and the
// lane pairs a routing uses inside a connector.
#include "VELK_DB/storage_v6/DBTools_V6.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/storage/DBTools_routes_p.h"
#include "VELK_DB/storage_v6/DBTools_V6_p.h"

#include <QtSql/QSqlQuery>

using namespace V6Store;

bool DBTools_V6::insertDecisionPoint(QSqlDatabase& db, long netId, DecisionPoint* point, bool ownTransaction)
{
    if (!point)
        return false;
    begin(db, ownTransaction);
    bool ok = insertRow(db, QStringLiteral("DecisionPoint"),
                        {{QStringLiteral("NetId"), qint64(netId)},
                         {QStringLiteral("deciPointID"), qint64(point->deciPointID)},
                         {QStringLiteral("deciPointName"), point->deciPointName},
                         {QStringLiteral("linkID"), qint64(point->link ? point->link->linkID : 0)},
                         {QStringLiteral("x"), point->X},
                         {QStringLiteral("y"), point->Y},
                         {QStringLiteral("z"), point->Z}},
                        Check::Storage);
    for (Routing* routing : qAsConst(point->routings))
        ok = insertRouting(db, netId, routing, false) && ok;
    // Intervals follow one another: the first starts at 1, each next one
    // after the previous end. Ratios of routings the point no longer has go.
    RouteStorage::dropStaleRatios(point);
    long start = 1;
    for (RoutingFlowByInterval* interval : qAsConst(point->flowRatioIntervals)) {
        if (!interval)
            continue;
        ok = insertRoutingFlowRatio(db, netId, start, interval, false) && ok;
        start = interval->endTime + 1;
    }
    return finish(db, ownTransaction, ok);
}

bool DBTools_V6::insertRouting(QSqlDatabase& db, long netId, Routing* routing, bool ownTransaction)
{
    if (!routing)
        return true;
    begin(db, ownTransaction);
    bool ok = insertRow(db, QStringLiteral("Routing"),
                        {{QStringLiteral("NetId"), qint64(netId)},
                         {QStringLiteral("routingID"), qint64(routing->routingID)},
                         {QStringLiteral("deciPointID"),
                          qint64(routing->decisionPoint ? routing->decisionPoint->deciPointID : 0)},
                         {QStringLiteral("routingName"), routing->routingName},
                         {QStringLiteral("proportion"), routing->proportion}},
                        Check::Storage);
    int sequenceNumber = 0;
    for (const QList<qint64>& sequence : qAsConst(routing->linkSequences)) {
        ++sequenceNumber;
        int position = 0;
        for (qint64 linkId : sequence) {
            ok = insertRow(db, QStringLiteral("RoutingLink"),
                           {{QStringLiteral("NetId"), qint64(netId)},
                            {QStringLiteral("routingID"), qint64(routing->routingID)},
                            {QStringLiteral("linkID"), linkId},
                            {QStringLiteral("num1"), sequenceNumber},
                            {QStringLiteral("num2"), ++position}},
                           Check::Storage)
                 && ok;
        }
    }
    return finish(db, ownTransaction, ok);
}

bool DBTools_V6::insertRoutingFlowRatio(QSqlDatabase& db, long netId, long startTime, RoutingFlowByInterval* interval,
                                        bool ownTransaction)
{
    if (!interval)
        return false;
    begin(db, ownTransaction);
    bool ok = true;
    for (const RoutingFLowRatio* ratio : qAsConst(interval->ratios)) {
        ok = insertRow(db, QStringLiteral("RoutingFLowRatio"),
                       {{QStringLiteral("NetId"), qint64(netId)},
                        {QStringLiteral("RoutingFLowRatioID"), qint64(ratio->RoutingFLowRatioID)},
                        {QStringLiteral("routingID"), qint64(ratio->routingID)},
                        {QStringLiteral("startDateTime"), int(startTime)},
                        {QStringLiteral("endDateTime"), interval->endTime},
                        {QStringLiteral("ratio"), ratio->ratio}},
                       Check::Storage)
             && ok;
    }
    return finish(db, ownTransaction, ok);
}

bool DBTools_V6::insertRoutingLaneConnector(QSqlDatabase& db, long netId, long routingId, long connId, long laneId1,
                                            long laneId2, bool ownTransaction)
{
    begin(db, ownTransaction);
    const bool ok = insertRow(db, QStringLiteral("RoutingLaneConnector"),
                              {{QStringLiteral("NetId"), qint64(netId)},
                               {QStringLiteral("routingID"), qint64(routingId)},
                               {QStringLiteral("connID"), qint64(connId)},
                               {QStringLiteral("laneID1"), qint64(laneId1)},
                               {QStringLiteral("laneID2"), qint64(laneId2)}},
                              Check::Storage);
    return finish(db, ownTransaction, ok);
}

bool DBTools_V6::selectDecisionPointIDs(QSqlDatabase& db, long netId, QList<long>& ids)
{
    appendIds(db, QStringLiteral("select deciPointID from DecisionPoint where NetId = :NetId order by deciPointID"),
              net(netId), ids, Check::None);
    return true;
}

DecisionPoint* DBTools_V6::selectDecisionPointByID(QSqlDatabase& db, long netId, long id)
{
    QSqlQuery query(db);
    if (!runFirst(query, QStringLiteral("select * from DecisionPoint where NetId = :NetId and deciPointID = :id"),
                  {{QStringLiteral("NetId"), qint64(netId)}, {QStringLiteral("id"), qint64(id)}}))
        return nullptr;
    const RowReader row{query};
    Link* link = gNet.getLinkById(row.i("linkID"));
    if (!link)
        return nullptr;
    auto* point = new DecisionPoint;
    point->deciPointID = row.i("deciPointID");
    point->deciPointName = row.s("deciPointName");
    point->X = row.d("x");
    point->Y = row.d("y");
    point->Z = row.d("z");
    point->link = link;

    QList<long> routingIds;
    selectRoutingIDs(db, netId, point->deciPointID, routingIds);
    for (long routingId : qAsConst(routingIds)) {
        Routing* routing = selectRoutingByID(db, netId, routingId);
        if (!routing)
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

bool DBTools_V6::selectRoutingIDs(QSqlDatabase& db, long netId, long deciPointId, QList<long>& ids)
{
    appendIds(db,
              QStringLiteral("select routingID from Routing where NetId = :NetId and deciPointID = :id "
                             "order by routingID"),
              {{QStringLiteral("NetId"), qint64(netId)}, {QStringLiteral("id"), qint64(deciPointId)}}, ids,
              Check::None);
    return true;
}

Routing* DBTools_V6::selectRoutingByID(QSqlDatabase& db, long netId, long id)
{
    const Values keys = {{QStringLiteral("NetId"), qint64(netId)}, {QStringLiteral("id"), qint64(id)}};
    QSqlQuery query(db);
    if (!runFirst(query, QStringLiteral("select * from Routing where NetId = :NetId and routingID = :id"), keys))
        return nullptr;
    auto* routing = new Routing;
    routing->routingID = int32(query.value(QStringLiteral("routingID")));
    routing->routingName = query.value(QStringLiteral("routingName")).toString();
    routing->proportion = query.value(QStringLiteral("proportion")).toDouble();
    QSqlQuery links(db);
    run(links,
        QStringLiteral("select * from RoutingLink where NetId = :NetId and routingID = :id order by num1, num2"),
        keys);
    RouteStorage::readSequences(links, routing);
    // A routing without any link of the loaded network leads nowhere.
    if (routing->linkSequences.isEmpty()) {
        delete routing;
        return nullptr;
    }
    return routing;
}

bool DBTools_V6::selectRoutingPartitionByID(QSqlDatabase& db, long netId, QList<RoutingFLowRatio*>& ratios,
                                            long routingId)
{
    QSqlQuery query(db);
    run(query,
        QStringLiteral("select * from RoutingFlowRatio where NetId = :NetId and routingID = :id order by endDateTime"),
        {{QStringLiteral("NetId"), qint64(netId)}, {QStringLiteral("id"), qint64(routingId)}});
    RouteStorage::appendRatios(query, routingId, ratios);
    return true;
}

QList<LCStruct*> DBTools_V6::selectRoutingLaneConnector(QSqlDatabase& db, long netId, long routingId, long connId)
{
    QList<LCStruct*> pairs;
    Connector* connector = gNet.getConnectorById(connId);
    if (!connector)
        return pairs;
    QSqlQuery query(db);
    run(query,
        QStringLiteral("select laneID1, laneID2 from RoutingLaneConnector where NetId = :NetId and "
                       "routingID = :routingId and connID = :connId order by laneID1, laneID2"),
        {{QStringLiteral("NetId"), qint64(netId)},
         {QStringLiteral("routingId"), qint64(routingId)},
         {QStringLiteral("connId"), qint64(connId)}});
    while (query.next()) {
        const int laneId1 = int32(query.value(0));
        const int laneId2 = int32(query.value(1));
        if (RouteStorage::findLaneConnector(connector, laneId1, laneId2))
            pairs.append(new LCStruct(laneId1, laneId2));
    }
    return pairs;
}
