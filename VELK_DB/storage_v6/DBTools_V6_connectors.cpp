// Connectors with their lane connectors, connector areas and guide arrows of
// one network of a multi-network database.
#include "VELK_DB/storage_v6/DBTools_V6.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/ConnectorArea.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/storage/DBTools_conncache_p.h"
#include "VELK_DB/storage_v6/DBTools_V6_p.h"

#include <QtSql/QSqlQuery>

using namespace V6Store;

namespace {

const QString kV6ConnectorTable = QStringLiteral("Connector");
const QString kV6LaneConnectorTable = QStringLiteral("LaneConnector");

// Raises the lane-connector counter to at least value. Loader threads read
// connectors at once: a plain store could lower what another thread raised.
void raiseLaneConnectorCounter(long value)
{
    long current = LaneConnector::generId.load();
    while (current < value && !LaneConnector::generId.compare_exchange_weak(current, value)) {
    }
}

Values connectorKey(long netId, const Connector* connector)
{
    return {{QStringLiteral("NetId"), qint64(netId)}, {QStringLiteral("ConnID"), qint64(connector->connID)}};
}

bool insertV6LaneConnectors(QSqlDatabase& db, long netId, const Connector* connector, bool ok)
{
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral(
        "insert into LaneConnector(NetId, laneConnId, connID, StartLaneID, EndLaneID, weight, centerLinePointsJson, "
        "leftBreakPointsJson, rightBreakPointsJson) values(:NetId, :laneConnId, :connID, :StartLaneID, :EndLaneID, "
        ":weight, :centerLinePointsJson, :leftBreakPointsJson, :rightBreakPointsJson)"));
    for (const LaneConnector* laneConnector : connector->mlLaneConnector) {
        insert.bindValue(QStringLiteral(":NetId"), qint64(netId));
        insert.bindValue(QStringLiteral(":laneConnId"), qint64(laneConnector->laneConnId));
        insert.bindValue(QStringLiteral(":connID"), qint64(connector->connID));
        insert.bindValue(QStringLiteral(":StartLaneID"), qint64(laneConnector->mpFromLane->laneID));
        insert.bindValue(QStringLiteral(":EndLaneID"), qint64(laneConnector->mpToLane->laneID));
        insert.bindValue(QStringLiteral(":weight"), laneConnector->weight);
        insert.bindValue(QStringLiteral(":centerLinePointsJson"),
                         RoadStorage::jsonValue(laneConnector->centerLinePointsJson));
        insert.bindValue(QStringLiteral(":leftBreakPointsJson"),
                         RoadStorage::jsonValue(laneConnector->leftBreakPointsJson));
        insert.bindValue(QStringLiteral(":rightBreakPointsJson"),
                         RoadStorage::jsonValue(laneConnector->rightBreakPointsJson));
        insert.exec();
        const bool inserted = check(insert, Check::Storage);
        if (!inserted || !ok) {
            ok = false;
            continue;
        }
        if (laneConnector->otherAttrsJson.isEmpty())
            continue;
        QSqlQuery attrs(db);
        run(attrs,
            QStringLiteral("update LaneConnector set otherAttrsJson=:otherAttrsJson where NetId = :NetId and "
                           "connID = :connID and StartLaneID = :StartLaneID and EndLaneID = :EndLaneID"),
            {{QStringLiteral("otherAttrsJson"), RoadStorage::jsonValue(laneConnector->otherAttrsJson)},
             {QStringLiteral("NetId"), qint64(netId)},
             {QStringLiteral("connID"), qint64(connector->connID)},
             {QStringLiteral("StartLaneID"), qint64(laneConnector->mpFromLane->laneID)},
             {QStringLiteral("EndLaneID"), qint64(laneConnector->mpToLane->laneID)}});
        ok = check(attrs, Check::Storage);
    }
    return ok;
}

} // namespace

bool DBTools_V6::insertConnector(QSqlDatabase& db, long netId, Connector* connector, bool ownTransaction)
{
    // A connector without id, links or lanes of its lane connectors is not written.
    if (!connector || !RoadStorage::connectorWritable(*connector))
        return false;
    begin(db, ownTransaction);
    if (connector->roadId == 0)
        connector->roadId = connector->connID;
    QSqlQuery row(db);
    run(row,
        QStringLiteral("insert into Connector(NetId, ConnID, roadId, StartLinkID, EndLinkID, ConnName, Length, Curvature, "
                       "NonLinearCoefficient, Color, DesiredSpeed, LimitSpeed) values(:NetId, :ConnID, :roadId, "
                       ":StartLinkID, :EndLinkID, :ConnName, :Length, :Curvature, :NonLinearCoefficient, :Color, "
                       ":DesiredSpeed, :LimitSpeed)"),
        connectorKey(netId, connector)
            + Values{{QStringLiteral("roadId"), qint64(connector->roadId)},
                     {QStringLiteral("StartLinkID"), qint64(connector->mpFromLink->linkID)},
                     {QStringLiteral("EndLinkID"), qint64(connector->mpToLink->linkID)},
                     {QStringLiteral("ConnName"), connector->connName},
                     {QStringLiteral("Length"), RoadStorage::number(connector->length)},
                     {QStringLiteral("Curvature"), RoadStorage::number(connector->curvature)},
                     {QStringLiteral("NonLinearCoefficient"), RoadStorage::number(connector->nonLinearCoefficient)},
                     {QStringLiteral("Color"), connector->color},
                     {QStringLiteral("DesiredSpeed"), RoadStorage::number(connector->desiredSpeed)},
                     {QStringLiteral("LimitSpeed"), RoadStorage::number(connector->limitSpeed)}});
    bool ok = check(row, Check::Storage);
    if (ok) {
        QSqlQuery borders(db);
        run(borders,
            QStringLiteral("update Connector set leftBreakPointsJson=:leftBreakPointsJson, "
                           "rightBreakPointsJson=:rightBreakPointsJson where NetId = :NetId and ConnID = :ConnID"),
            connectorKey(netId, connector)
                + Values{{QStringLiteral("leftBreakPointsJson"), RoadStorage::jsonValue(connector->leftBreakPointsJson)},
                         {QStringLiteral("rightBreakPointsJson"),
                          RoadStorage::jsonValue(connector->rightBreakPointsJson)}});
        ok = check(borders, Check::Storage);
        if (!connector->otherAttrsJson.isEmpty()) {
            QSqlQuery attrs(db);
            run(attrs,
                QStringLiteral("update Connector set otherAttrsJson=:otherAttrsJson where NetId = :NetId and "
                               "ConnID = :ConnID"),
                connectorKey(netId, connector)
                    + Values{{QStringLiteral("otherAttrsJson"), RoadStorage::jsonValue(connector->otherAttrsJson)}});
            ok = check(attrs, Check::Storage) && ok;
        }
    }
    if (ok && DBTools::tableHasField(db, kV6ConnectorTable, QStringLiteral("ext1"))) {
        QSqlQuery ext(db);
        run(ext,
            QStringLiteral("update Connector set ext1=:ext1, ext2=:ext2, extSize=:extSize where NetId = :NetId and "
                           "ConnID = :ConnID"),
            connectorKey(netId, connector) + Values{{QStringLiteral("ext1"), connector->ext1},
                                                   {QStringLiteral("ext2"), connector->ext2},
                                                   {QStringLiteral("extSize"), connector->extSize}});
        ok = check(ext, Check::Multi);
    }
    if (ok)
        ok = insertV6LaneConnectors(db, netId, connector, ok);
    return finish(db, ownTransaction, ok);
}

bool DBTools_V6::selectConnectorIDs(QSqlDatabase& db, long netId, QList<long>& ids)
{
    appendIds(db, QStringLiteral("select connID from Connector where NetId = :NetId order by connID"), net(netId),
              ids, Check::None);
    return true;
}

Connector* DBTools_V6::selectConnectorByID(QSqlDatabase& db, long netId, long connectorId)
{
    NetStorage::ReusedQuery read(db, QStringLiteral("select * from Connector where NetId = ? and ConnID = ?"));
    QSqlQuery& row = read.query();
    if (!read.exec({qint64(netId), qint64(connectorId)}) || !row.next())
        return nullptr;
    Link* fromLink = gNet.getLinkById(row.value(QStringLiteral("StartLinkID")).toInt());
    Link* toLink = gNet.getLinkById(row.value(QStringLiteral("EndLinkID")).toInt());
    if (!fromLink || !toLink)
        return nullptr;
    auto* connector = new Connector(connectorId, fromLink, toLink);
    RoadStorage::readConnectorRow(db, row, connector, true);

    const bool hasPoints = DBTools::tableHasField(db, kV6LaneConnectorTable, QStringLiteral("centerLinePointsJson"));
    // The table's key is (NetId, laneConnId): without this a connector's rows
    // are looked for among all of the network's. The key's order is kept.
    NetStorage::KeyedRows laneRows(
        db, kV6LaneConnectorTable, QStringLiteral("connID"), connectorId,
        QStringLiteral("select * from LaneConnector where rowid between ? and ? and NetId = ? and connID = ? "
                       "order by laneConnId"),
        QStringLiteral("select * from LaneConnector where NetId = ? and connID = ?"), {qint64(netId)});
    while (laneRows.next()) {
        const QSqlQuery& lanes = laneRows.row();
        LaneConnector* laneConnector = RoadStorage::readLaneConnectorRow(lanes, connector, hasPoints);
        if (!laneConnector)
            continue;
        laneConnector->laneConnId = int32(lanes.value(QStringLiteral("laneConnId")));
        raiseLaneConnectorCounter(laneConnector->laneConnId + 1000000);
    }
    // A connector without any lane connector joins nothing: not read.
    if (connector->mlLaneConnector.isEmpty()) {
        delete connector;
        return nullptr;
    }
    RoadStorage::sortLaneConnectors(connector);
    // Entered once complete; a later read of the same id replaces the entry.
    gNet.insertConnector(connector);
    return connector;
}

bool DBTools_V6::insertConnectorArea(QSqlDatabase& db, long netId, ConnectorArea* area, bool ownTransaction)
{
    if (!area)
        return false;
    begin(db, ownTransaction);
    // Keyed by network and area: replacing the row of this network only, in
    // statements every driver takes.
    const Values key = {{QStringLiteral("NetId"), qint64(netId)}, {QStringLiteral("connAreaId"), qint64(area->connAreaId)}};
    QSqlQuery remove(db);
    run(remove, QStringLiteral("delete from ConnectorArea where NetId = :NetId and connAreaId = :connAreaId"), key);
    bool ok = check(remove, Check::Multi);
    ok = insertRow(db, QStringLiteral("ConnectorArea"), key + Values{{QStringLiteral("name"), area->name}},
                   Check::Multi)
         && ok;
    return finish(db, ownTransaction, ok);
}

bool DBTools_V6::selectConnectorAreaIDs(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (tableExists(db, QStringLiteral("ConnectorArea")))
        appendIds(db, QStringLiteral("select connAreaId from ConnectorArea where NetId = :NetId order by connAreaId"),
                  net(netId), ids, Check::None);
    return true;
}

ConnectorArea* DBTools_V6::selectConnectorAreaByID(QSqlDatabase& db, long netId, long areaId)
{
    auto* area = new ConnectorArea;
    QSqlQuery query(db);
    if (runFirst(query, QStringLiteral("select * from ConnectorArea where NetId = :NetId and connAreaId = :connAreaId"),
                 {{QStringLiteral("NetId"), qint64(netId)}, {QStringLiteral("connAreaId"), qint64(areaId)}})) {
        area->connAreaId = int32(query.value(QStringLiteral("connAreaId")));
        area->name = query.value(QStringLiteral("name")).toString();
    }
    return area;
}

bool DBTools_V6::insertGuideArrow(QSqlDatabase& db, long netId, GuideArrow* arrow, bool ownTransaction)
{
    if (!arrow)
        return false;
    begin(db, ownTransaction);
    const bool ok = insertRow(db, QStringLiteral("GuideArrow"),
                              {{QStringLiteral("NetId"), qint64(netId)},
                               {QStringLiteral("guideArrowID"), qint64(arrow->guideArrowID)},
                               {QStringLiteral("laneID"), qint64(arrow->laneID)},
                               {QStringLiteral("length"), arrow->length},
                               {QStringLiteral("distToTerminal"), arrow->distToTerminal},
                               {QStringLiteral("arrowType"), arrow->arrowType}},
                              Check::Storage);
    return finish(db, ownTransaction, ok);
}

bool DBTools_V6::selectGuideArrowIDs(QSqlDatabase& db, long netId, QList<long>& ids)
{
    appendIds(db,
              QStringLiteral("select a.guideArrowID from GuideArrow a join Lane b on a.NetId = b.NetId and "
                             "a.laneID = b.laneID where a.NetId = :NetId order by a.guideArrowID"),
              net(netId), ids, Check::None);
    return true;
}

GuideArrow* DBTools_V6::selectGuideArrowByID(QSqlDatabase& db, long netId, long arrowId)
{
    QSqlQuery query(db);
    if (!runFirst(query, QStringLiteral("select * from GuideArrow where NetId = :NetId and guideArrowID = :id"),
                  {{QStringLiteral("NetId"), qint64(netId)}, {QStringLiteral("id"), qint64(arrowId)}}))
        return nullptr;
    return RoadStorage::readGuideArrowRow(query);
}
