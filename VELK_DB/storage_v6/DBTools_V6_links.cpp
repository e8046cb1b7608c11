// Links of one network of a multi-network database: each with its vertices,
// end nodes and lanes, and the network's link types.
#include "VELK_DB/storage_v6/DBTools_V6.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/LinkType.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/storage/DBTools_conncache_p.h"
#include "VELK_DB/storage_v6/DBTools_V6_p.h"

#include <QtSql/QSqlQuery>

using namespace V6Store;

namespace {

const QString kV6LinkCenterLine = QStringLiteral("centerLinePointsJson");

// The JSON columns of a link row, written once its rows are in.
bool updateV6LinkAttributes(QSqlDatabase& db, long netId, Link* link)
{
    QSqlQuery points(db);
    run(points,
        QStringLiteral("update Link set centerLinePointsJson=:centerLinePointsJson,"
                       "leftBreakPointsJson=:leftBreakPointsJson,rightBreakPointsJson=:rightBreakPointsJson "
                       "where NetId = :NetId and linkID = :linkID"),
        {{QStringLiteral("centerLinePointsJson"), RoadStorage::jsonValue(link->centerLinePointsJson)},
         {QStringLiteral("leftBreakPointsJson"), RoadStorage::jsonValue(RoadStorage::linkLeftBorder(*link))},
         {QStringLiteral("rightBreakPointsJson"), RoadStorage::jsonValue(RoadStorage::linkRightBorder(*link))},
         {QStringLiteral("NetId"), qint64(netId)},
         {QStringLiteral("linkID"), qint64(link->linkID)}});
    bool ok = check(points, Check::Storage);
    if (!link->otherAttrsJson.isEmpty()) {
        QSqlQuery attrs(db);
        run(attrs, QStringLiteral("update Link set otherAttrsJson=:otherAttrsJson where NetId = :NetId and linkID = :linkID"),
            {{QStringLiteral("otherAttrsJson"), RoadStorage::jsonValue(link->otherAttrsJson)},
             {QStringLiteral("NetId"), qint64(netId)},
             {QStringLiteral("linkID"), qint64(link->linkID)}});
        ok = check(attrs, Check::Storage) && ok;
    }
    if (!ok || !DBTools::tableHasField(db, QStringLiteral("Link"), QStringLiteral("autoZ")))
        return ok;
    QSqlQuery autoZ(db);
    run(autoZ, QStringLiteral("update Link set autoZ=:autoZ where linkID = :linkID and NetId = :NetId"),
        {{QStringLiteral("autoZ"), int(link->autoZ)},
         {QStringLiteral("linkID"), qint64(link->linkID)},
         {QStringLiteral("NetId"), qint64(netId)}});
    return check(autoZ, Check::Multi);
}

// The lane rows, written even after an earlier failure; ok is the running result.
bool insertV6Lanes(QSqlDatabase& db, long netId, Link* link, bool ok)
{
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("insert into Lane(NetId, LaneID, LinkID, SerialNumber, Width, ActionType, "
                                  "ExpectTravelDirection, centerLinePointsJson, leftBreakPointsJson, "
                                  "rightBreakPointsJson) values(:NetId, :LaneID, :LinkID, :SerialNumber, :Width, "
                                  ":ActionType, :ExpectTravelDirection, :centerLinePointsJson, :leftBreakPointsJson, "
                                  ":rightBreakPointsJson)"));
    for (Lane* lane : qAsConst(link->mlLane)) {
        insert.bindValue(QStringLiteral(":NetId"), qint64(netId));
        RoadStorage::bindLaneRow(insert, lane);
        insert.exec();
        const bool inserted = check(insert, Check::Storage);
        if (!inserted || !ok) {
            ok = false;
            continue;
        }
        if (lane->otherAttrsJson.isEmpty())
            continue;
        QSqlQuery attrs(db);
        run(attrs,
            QStringLiteral("update Lane set otherAttrsJson=:otherAttrsJson "
                           "where NetId = :NetId and linkID = :linkID and laneID = :laneID"),
            {{QStringLiteral("otherAttrsJson"), RoadStorage::jsonValue(lane->otherAttrsJson)},
             {QStringLiteral("NetId"), qint64(netId)},
             {QStringLiteral("linkID"), qint64(link->linkID)},
             {QStringLiteral("laneID"), qint64(lane->laneID)}});
        ok = check(attrs, Check::Storage);
    }
    return ok;
}

} // namespace

bool DBTools_V6::insertLink(QSqlDatabase& db, long netId, Link* link, bool ownTransaction)
{
    // A link without nodes or with ids the generator failed to give is not written.
    if (!link || !RoadStorage::linkIdsValid(*link))
        return false;
    begin(db, ownTransaction);
    bool ok = true;
    QSqlQuery vertices(db);
    vertices.prepare(QStringLiteral("insert into Vertex(NetId, VertexID, X, Y, Z) values(:NetId, :vertexID, :X, :Y, :Z)"));
    for (const Vertex* vertex : qAsConst(link->mlVertex)) {
        vertices.bindValue(QStringLiteral(":NetId"), qint64(netId));
        RoadStorage::bindVertexRow(vertices, vertex);
        vertices.exec();
        ok = check(vertices, Check::Storage) && ok;
    }
    QSqlQuery nodes(db);
    nodes.prepare(QStringLiteral(
        "insert into Node(NetId, nodeID, nodeName, vertexID) values(:NetId, :nodeID, :nodeName, :vertexID)"));
    for (Node* node : {link->mpStartNode, link->mpEndNode}) {
        nodes.bindValue(QStringLiteral(":NetId"), qint64(netId));
        ok = RoadStorage::insertNode(nodes, node) && ok;
    }
    QSqlQuery row(db);
    row.prepare(QStringLiteral(
        "insert into Link(NetId, linkID, roadid, StartNodeID, EndNodeID, LinkName, laneNumber, laneWidth, laneColor, "
        "linkType, length, curvature, nonLinearCoefficient, linkSaturationFlow, linkTrafficFlow, desiredSpeed, "
        "limitSpeed, minSpeed, addValue) values(:netId, :linkID, :roadId, :StartNodeID, :EndNodeID, :linkName, "
        ":laneNumber, :laneWidth, :laneColor, :linkType, :length, :curvature, :nonLinearCoefficient, "
        ":linkSaturationFlow, :linkTrafficFlow, :desiredSpeed, :limitSpeed, :minSpeed, :addValue)"));
    RoadStorage::bindLinkRow(row, netId, link, true);
    row.exec();
    ok = check(row, Check::Storage) && ok;
    if (ok)
        ok = updateV6LinkAttributes(db, netId, link);
    ok = insertV6Lanes(db, netId, link, ok);
    if (ok) {
        QSqlQuery order(db);
        order.prepare(QStringLiteral(
            "insert into LinkVertex(NetId, LinkID, VertexID, Num) values(:NetId, :linkID, :vertexID, :Num)"));
        int num = 0;
        for (const Vertex* vertex : qAsConst(link->mlVertex)) {
            order.bindValue(QStringLiteral(":NetId"), qint64(netId));
            order.bindValue(QStringLiteral(":linkID"), qint64(link->linkID));
            order.bindValue(QStringLiteral(":vertexID"), qint64(vertex->vertexID));
            order.bindValue(QStringLiteral(":Num"), ++num);
            order.exec();
            ok = check(order, Check::Storage) && ok;
        }
    }
    return finish(db, ownTransaction, ok);
}

bool DBTools_V6::selectLinkIDs(QSqlDatabase& db, long netId, QList<long>& ids)
{
    appendIds(db, QStringLiteral("select LinkID from Link where NetId = :NetId order by LinkID"), net(netId), ids,
              Check::None);
    return true;
}

Link* DBTools_V6::selectLinkByID(QSqlDatabase& db, long netId, long linkId)
{
    if (Link* held = gNet.getLinkById(linkId))
        return held;
    const QVariantList keys = {qint64(netId), qint64(linkId)};
    NetStorage::ReusedQuery read(db, QStringLiteral("select * from Link where NetId = ? and LinkID = ?"));
    QSqlQuery& row = read.query();
    if (!read.exec(keys) || !row.next())
        return nullptr;
    auto* link = new Link;
    RoadStorage::readLinkRow(db, row, link, true);

    {
        NetStorage::ReusedQuery vertices(
            db, QStringLiteral("select v.* from Vertex v join LinkVertex LV on v.NetId = LV.NetId and "
                               "v.VertexID = LV.VertexID where LV.NetId = ? and LV.linkID = ? order by LV.Num"));
        vertices.exec(keys);
        check(vertices.query(), Check::Storage);
        RoadStorage::appendVertexRows(vertices, link);
    }
    // A link needs two points; such a row is left unread.
    if (link->mlVertex.size() < 2) {
        delete link;
        return nullptr;
    }
    const QString nodeSql = QStringLiteral("select * from Node where NetId = ? and nodeID = ?");
    for (Node* node : {link->mpStartNode, link->mpEndNode}) {
        NetStorage::ReusedQuery nodeRow(db, nodeSql);
        if (nodeRow.exec({qint64(netId), qint64(node->nodeID)}) && nodeRow.query().next())
            RoadStorage::fillNode(nodeRow.query(), node,
                                  node == link->mpStartNode ? link->mlVertex.first() : link->mlVertex.last());
    }

    NetStorage::ReusedQuery laneRows(
        db, QStringLiteral("select * from Lane where NetId = ? and LinkID = ? order by SerialNumber"));
    laneRows.exec(keys);
    QSqlQuery& lanes = laneRows.query();
    const bool hasPoints = DBTools::tableHasField(db, QStringLiteral("Lane"), kV6LinkCenterLine);
    int serial = 0;
    while (lanes.next())
        RoadStorage::registerLane(RoadStorage::readLaneRow(lanes, link, ++serial, hasPoints));
    if (link->mlLane.isEmpty())
        link->createLanes();
    else
        link->laneNumber = link->mlLane.size();
    link->calcuLength();
    // Entered once complete, so that look-ups from other loader threads never
    // walk a lane list that is still growing.
    RoadStorage::registerLink(link);
    return link;
}

bool DBTools_V6::selectLinkType(QSqlDatabase& db, long netId, QList<LinkType>& linkTypes)
{
    QSqlQuery query(db);
    run(query, QStringLiteral("select * from LinkType where NetId = :NetId order by linkTypeID"), net(netId));
    while (query.next())
        linkTypes.append(RoadStorage::readLinkTypeRow(query));
    return true;
}
