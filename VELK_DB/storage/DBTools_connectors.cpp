// Storage of connectors with their lane connectors, connector areas and guide
// arrows.
#include "VELK_DB/storage/DBTools.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/NetIndexLock.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/ConnectorArea.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/storage_v6/DBTools_V6.h"
#include "VELK_DB/storage/DBTools_conncache_p.h"
#include "VELK_DB/storage/DBTools_roadio.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>

using namespace RoadStorage;
using NetStorage::ReusedQuery;

namespace {

const QString kConnectorTable = QStringLiteral("Connector");
const QString kLaneConnectorTable = QStringLiteral("LaneConnector");
const QString kCenterLine = QStringLiteral("centerLinePointsJson");
const QString kLeftBorder = QStringLiteral("leftBreakPointsJson");
const QString kRightBorder = QStringLiteral("rightBreakPointsJson");
const QString kOtherAttrs = QStringLiteral("otherAttrsJson");

} // namespace

namespace RoadStorage {

// A connector without valid id, links or lanes cannot be written: ids 0 and
// below are the id generator's failure values.
bool connectorWritable(const Connector& connector)
{
    QString problem;
    if (connector.connID <= 0)
        problem = QStringLiteral("Connector has no valid id (%1)").arg(connector.connID);
    else if (!connector.mpFromLink || !connector.mpToLink)
        problem = QStringLiteral("Connector %1 lacks a link").arg(connector.connID);
    for (const LaneConnector* laneConnector : connector.mlLaneConnector) {
        if (problem.isEmpty() && (!laneConnector || !laneConnector->mpFromLane || !laneConnector->mpToLane))
            problem = QStringLiteral("Connector %1 has a lane connector without lanes").arg(connector.connID);
    }
    if (problem.isEmpty())
        return true;
    DBTools::mlCallDbResult.append(CallDbResult(QString(), 0, problem));
    return false;
}

namespace {

Lane* heldLane(long id)
{
    NetIndexLock locker(Net::mhLaneLock, NetIndexLock::Mode::Read);
    return gNet.mhLane.value(id, nullptr);
}

} // namespace

void readConnectorRow(QSqlDatabase& db, const NetStorage::ColumnRow& row, Connector* connector, bool hasRoadId)
{
    connector->connID = row.value(QStringLiteral("ConnID")).toInt();
    if (DBTools::tableHasField(db, kConnectorTable, QStringLiteral("connAreaId")))
        connector->connAreaId = row.value(QStringLiteral("connAreaId")).toInt();
    if (hasRoadId)
        connector->roadId = row.value(QStringLiteral("roadId")).toInt();
    connector->connName = row.value(QStringLiteral("ConnName")).toString();
    connector->length = row.value(QStringLiteral("Length")).toDouble();
    connector->curvature = row.value(QStringLiteral("Curvature")).toDouble();
    connector->nonLinearCoefficient = row.value(QStringLiteral("NonLinearCoefficient")).toDouble();
    connector->color = row.value(QStringLiteral("Color")).toString();
    connector->desiredSpeed = row.value(QStringLiteral("DesiredSpeed")).toDouble();
    connector->limitSpeed = row.value(QStringLiteral("LimitSpeed")).toDouble();

    const bool hasBorders = DBTools::tableHasField(db, kConnectorTable, kLeftBorder);
    readJsonColumn(row, kLeftBorder, hasBorders, connector->leftBreakPointsJson);
    readJsonColumn(row, kRightBorder, hasBorders, connector->rightBreakPointsJson);
    readJsonColumn(row, kOtherAttrs, hasBorders, connector->otherAttrsJson);
    if (DBTools::tableHasField(db, kConnectorTable, QStringLiteral("ext1")))
        connector->ext1 = row.value(QStringLiteral("ext1")).toDouble();
    if (DBTools::tableHasField(db, kConnectorTable, QStringLiteral("ext2")))
        connector->ext2 = row.value(QStringLiteral("ext2")).toDouble();
    if (DBTools::tableHasField(db, kConnectorTable, QStringLiteral("extSize")))
        connector->extSize = int(row.value(QStringLiteral("extSize")).toDouble());
}

LaneConnector* readLaneConnectorRow(const NetStorage::ColumnRow& query, Connector* connector, bool hasPoints)
{
    Lane* fromLane = heldLane(query.value(QStringLiteral("StartLaneID")).toInt());
    Lane* toLane = heldLane(query.value(QStringLiteral("EndLaneID")).toInt());
    if (!fromLane || !toLane)
        return nullptr;
    auto* laneConnector = new LaneConnector(connector, fromLane, toLane);
    laneConnector->weight = int(query.value(QStringLiteral("weight")).toDouble());
    connector->mlLaneConnector.append(laneConnector);
    readJsonColumn(query, kCenterLine, hasPoints, laneConnector->centerLinePointsJson);
    readJsonColumn(query, kLeftBorder, hasPoints, laneConnector->leftBreakPointsJson);
    readJsonColumn(query, kRightBorder, hasPoints, laneConnector->rightBreakPointsJson);
    readJsonColumn(query, kOtherAttrs, hasPoints, laneConnector->otherAttrsJson);
    return laneConnector;
}

void sortLaneConnectors(Connector* connector)
{
    std::stable_sort(connector->mlLaneConnector.begin(), connector->mlLaneConnector.end(),
                     [](const LaneConnector* a, const LaneConnector* b) {
                         if (a->mpFromLane->serialNumber != b->mpFromLane->serialNumber)
                             return a->mpFromLane->serialNumber < b->mpFromLane->serialNumber;
                         return a->mpToLane->serialNumber < b->mpToLane->serialNumber;
                     });
}

GuideArrow* readGuideArrowRow(const QSqlQuery& query)
{
    auto* arrow = new GuideArrow;
    arrow->guideArrowID = query.value(QStringLiteral("guideArrowID")).toInt();
    arrow->laneID = query.value(QStringLiteral("laneID")).toInt();
    arrow->length = query.value(QStringLiteral("length")).toDouble();
    arrow->distToTerminal = query.value(QStringLiteral("distToTerminal")).toDouble();
    arrow->arrowType = query.value(QStringLiteral("arrowType")).toInt();
    return arrow;
}

} // namespace RoadStorage

namespace {

QString connectorInsertText(bool withRoadId, bool withAreaId)
{
    return QStringLiteral("insert into Connector(ConnID, %1StartLinkID, EndLinkID, %2ConnName, Length, Curvature, "
                          "NonLinearCoefficient, Color, DesiredSpeed, LimitSpeed) values(:ConnID, %3:StartLinkID, "
                          ":EndLinkID, %4:ConnName, :Length, :Curvature, :NonLinearCoefficient, :Color, "
                          ":DesiredSpeed, :LimitSpeed)")
        .arg(withRoadId ? QStringLiteral("roadId, ") : QString(),
             withAreaId ? QStringLiteral("connAreaId, ") : QString(),
             withRoadId ? QStringLiteral(":roadId, ") : QString(),
             withAreaId ? QStringLiteral(":connAreaId, ") : QString());
}

bool insertConnectorRow(QSqlDatabase& db, Connector* connector, bool withRoadId, bool withAreaId)
{
    QSqlQuery query(db);
    query.prepare(connectorInsertText(withRoadId, withAreaId));
    query.bindValue(QStringLiteral(":ConnID"), qlonglong(connector->connID));
    if (withRoadId) {
        if (connector->roadId == 0)
            connector->roadId = connector->connID;
        query.bindValue(QStringLiteral(":roadId"), qlonglong(connector->roadId));
    }
    query.bindValue(QStringLiteral(":StartLinkID"), qlonglong(connector->mpFromLink->linkID));
    query.bindValue(QStringLiteral(":EndLinkID"), qlonglong(connector->mpToLink->linkID));
    if (withAreaId)
        query.bindValue(QStringLiteral(":connAreaId"), qlonglong(connector->connAreaId));
    query.bindValue(QStringLiteral(":ConnName"), connector->connName);
    query.bindValue(QStringLiteral(":Length"), number(connector->length));
    query.bindValue(QStringLiteral(":Curvature"), number(connector->curvature));
    query.bindValue(QStringLiteral(":NonLinearCoefficient"), number(connector->nonLinearCoefficient));
    query.bindValue(QStringLiteral(":Color"), connector->color);
    query.bindValue(QStringLiteral(":DesiredSpeed"), number(connector->desiredSpeed));
    query.bindValue(QStringLiteral(":LimitSpeed"), number(connector->limitSpeed));
    return execChecked(query);
}

// Borders, further attributes and settings; written whether or not the row
// insert passed.
bool updateConnectorAttributes(QSqlDatabase& db, const Connector* connector)
{
    bool ok = true;
    const qint64 id = connector->connID;
    if (DBTools::tableHasField(db, kConnectorTable, kLeftBorder)) {
        QSqlQuery borders(db);
        borders.prepare(QStringLiteral("update Connector set leftBreakPointsJson=:leftBreakPointsJson,"
                                       "rightBreakPointsJson=:rightBreakPointsJson where connID=:connID"));
        borders.bindValue(QStringLiteral(":connID"), id);
        borders.bindValue(QStringLiteral(":leftBreakPointsJson"), jsonValue(connector->leftBreakPointsJson));
        borders.bindValue(QStringLiteral(":rightBreakPointsJson"), jsonValue(connector->rightBreakPointsJson));
        ok = execChecked(borders) && ok;
        if (!connector->otherAttrsJson.isEmpty()) {
            QSqlQuery attrs(db);
            attrs.prepare(QStringLiteral("update Connector set otherAttrsJson=:otherAttrsJson where connID=:connID"));
            attrs.bindValue(QStringLiteral(":connID"), id);
            attrs.bindValue(QStringLiteral(":otherAttrsJson"), jsonValue(connector->otherAttrsJson));
            ok = execChecked(attrs) && ok;
        }
    }
    if (DBTools::tableHasField(db, kConnectorTable, QStringLiteral("ext1"))) {
        QSqlQuery ext(db);
        ext.prepare(QStringLiteral("update Connector set ext1=:ext1,ext2=:ext2,extSize=:extSize where connID=:connID"));
        ext.bindValue(QStringLiteral(":connID"), id);
        ext.bindValue(QStringLiteral(":ext1"), connector->ext1);
        ext.bindValue(QStringLiteral(":ext2"), connector->ext2);
        ext.bindValue(QStringLiteral(":extSize"), connector->extSize);
        ok = execChecked(ext) && ok;
    }
    return ok;
}

bool insertLaneConnectors(QSqlDatabase& db, const Connector* connector)
{
    const bool hasCenter = DBTools::tableHasField(db, kLaneConnectorTable, kCenterLine);
    const bool hasBorders = hasCenter && DBTools::tableHasField(db, kLaneConnectorTable, kLeftBorder);
    QSqlQuery insert(db);
    if (hasBorders)
        insert.prepare(QStringLiteral("insert into LaneConnector(connID, StartLaneID, EndLaneID, weight, "
                                      "centerLinePointsJson, leftBreakPointsJson, rightBreakPointsJson) "
                                      "values(:connID, :StartLaneID, :EndLaneID, :weight, :centerLinePointsJson, "
                                      ":leftBreakPointsJson, :rightBreakPointsJson)"));
    else if (hasCenter)
        insert.prepare(QStringLiteral("insert into LaneConnector(connID, StartLaneID, EndLaneID, weight, "
                                      "centerLinePointsJson) values(:connID, :StartLaneID, :EndLaneID, :weight, "
                                      ":centerLinePointsJson)"));
    else
        insert.prepare(QStringLiteral("insert into LaneConnector(connID, StartLaneID, EndLaneID, weight) "
                                      "values(:connID, :StartLaneID, :EndLaneID, :weight)"));
    bool ok = true;
    for (const LaneConnector* laneConnector : connector->mlLaneConnector) {
        insert.bindValue(QStringLiteral(":connID"), qlonglong(connector->connID));
        insert.bindValue(QStringLiteral(":StartLaneID"), qlonglong(laneConnector->mpFromLane->laneID));
        insert.bindValue(QStringLiteral(":EndLaneID"), qlonglong(laneConnector->mpToLane->laneID));
        insert.bindValue(QStringLiteral(":weight"), laneConnector->weight);
        if (hasCenter)
            insert.bindValue(QStringLiteral(":centerLinePointsJson"), jsonValue(laneConnector->centerLinePointsJson));
        if (hasBorders) {
            insert.bindValue(QStringLiteral(":leftBreakPointsJson"), jsonValue(laneConnector->leftBreakPointsJson));
            insert.bindValue(QStringLiteral(":rightBreakPointsJson"), jsonValue(laneConnector->rightBreakPointsJson));
        }
        const bool inserted = execChecked(insert);
        ok = inserted && ok;
        if (!inserted || !hasCenter || laneConnector->otherAttrsJson.isEmpty())
            continue;
        // A statement of its own keeps the insert prepared for the next one.
        QSqlQuery attrs(db);
        attrs.prepare(QStringLiteral("update LaneConnector set otherAttrsJson=:otherAttrsJson "
                                     "where connID=:connID and StartLaneID=:StartLaneID and EndLaneID=:EndLaneID"));
        attrs.bindValue(QStringLiteral(":otherAttrsJson"), jsonValue(laneConnector->otherAttrsJson));
        attrs.bindValue(QStringLiteral(":connID"), qlonglong(connector->connID));
        attrs.bindValue(QStringLiteral(":StartLaneID"), qlonglong(laneConnector->mpFromLane->laneID));
        attrs.bindValue(QStringLiteral(":EndLaneID"), qlonglong(laneConnector->mpToLane->laneID));
        ok = execChecked(attrs) && ok;
    }
    return ok;
}

void readLaneConnectors(QSqlDatabase& db, Connector* connector)
{
    // The four point columns came into files together.
    const bool hasPoints = DBTools::tableHasField(db, kLaneConnectorTable, kCenterLine);
    // The table has no index on connID: a scan per connector would make
    // opening grow with the square of the network.
    NetStorage::KeyedRows rows(db, kLaneConnectorTable, QStringLiteral("connID"), connector->connID,
                               QStringLiteral("select * from LaneConnector where rowid between ? and ? and connID = ? "
                                              "order by rowid"),
                               QStringLiteral("select * from LaneConnector where connID = ?"));
    while (rows.next())
        readLaneConnectorRow(rows.columns(), connector, hasPoints);
    sortLaneConnectors(connector);
}

} // namespace

bool DBTools::insertConnector(QSqlDatabase& db, long netId, Connector* connector, bool ownTransaction)
{
    if (isMultiNetwork(db))
        return DBTools_V6::insertConnector(db, netId, connector, ownTransaction);
    if (!connector) {
        mlCallDbResult.append(CallDbResult(QString(), 0, QStringLiteral("No connector to write")));
        return false;
    }
    if (!connectorWritable(*connector))
        return false;

    beginOwnTransaction(db, ownTransaction);
    bool ok = insertConnectorRow(db, connector, mbLinkHasRoadId, mbConnectorHasAreaId);
    ok = updateConnectorAttributes(db, connector) && ok;

    QSqlQuery barred(db);
    barred.prepare(QStringLiteral("insert into ConnectorLimitVehicle(ConnID, VehicleTypeCode) values(:ConnID, :VehicleTypeCode)"));
    for (const VehicleType& type : qAsConst(connector->mlLimitVehicle)) {
        barred.bindValue(QStringLiteral(":ConnID"), qlonglong(connector->connID));
        barred.bindValue(QStringLiteral(":VehicleTypeCode"), type.vehicleTypeCode);
        ok = execChecked(barred) && ok;
    }
    ok = insertLaneConnectors(db, connector) && ok;
    return endOwnTransaction(db, ownTransaction, ok);
}

bool DBTools::insertConnectors(QSqlDatabase& db, long netId, QList<Connector*>& connectors, bool ownTransaction)
{
    beginOwnTransaction(db, ownTransaction);
    bool ok = true;
    for (Connector* connector : qAsConst(connectors))
        ok = insertConnector(db, netId, connector, false) && ok;
    return endOwnTransaction(db, ownTransaction, ok);
}

bool DBTools::selectConnectorIDs(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (isMultiNetwork(db))
        return DBTools_V6::selectConnectorIDs(db, netId, ids);
    return appendIds(db, QStringLiteral("select connID from Connector order by connID"), ids);
}

Connector* DBTools::selectConnectorByID(QSqlDatabase& db, long netId, long connectorId)
{
    // The loader reads record after record: the database is checked for
    // changes once per record.
    NetStorage::ReadScope scope(db);
    if (isMultiNetwork(db))
        return DBTools_V6::selectConnectorByID(db, netId, connectorId);
    ReusedQuery read(db, QStringLiteral("select * from Connector where ConnID = ?"));
    read.exec({qint64(connectorId)});
    if (!read.query().next())
        return nullptr;
    const NetStorage::ColumnRow row = read.row();
    Link* fromLink = gNet.getLinkById(row.value(QStringLiteral("StartLinkID")).toInt());
    Link* toLink = gNet.getLinkById(row.value(QStringLiteral("EndLinkID")).toInt());
    if (!fromLink || !toLink)
        return nullptr;

    auto* connector = new Connector(connectorId, fromLink, toLink);
    readConnectorRow(db, row, connector, mbLinkHasRoadId);
    readLaneConnectors(db, connector);
    if (connector->mlLaneConnector.isEmpty()) {
        delete connector;
        return nullptr;
    }
    // Entered once complete; a later read of the same id replaces the entry.
    gNet.insertConnector(connector);
    return connector;
}

bool DBTools::insertConnectorArea(QSqlDatabase& db, long netId, ConnectorArea* area, bool ownTransaction)
{
    if (isMultiNetwork(db))
        return DBTools_V6::insertConnectorArea(db, netId, area, ownTransaction);
    if (!area) {
        mlCallDbResult.append(CallDbResult(QString(), 0, QStringLiteral("No connector area to write")));
        return false;
    }
    beginOwnTransaction(db, ownTransaction);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("insert into ConnectorArea(connAreaId, name) values(:connAreaId, :name)"));
    query.bindValue(QStringLiteral(":connAreaId"), qlonglong(area->connAreaId));
    query.bindValue(QStringLiteral(":name"), area->name);
    return endOwnTransaction(db, ownTransaction, execChecked(query));
}

bool DBTools::insertConnectorAreas(QSqlDatabase& db, long netId, QList<ConnectorArea*> areas, bool ownTransaction)
{
    return insertUntilFailure(db, areas, ownTransaction,
                              [&](ConnectorArea* area) { return insertConnectorArea(db, netId, area, false); });
}

bool DBTools::selectConnectorAreaIDs(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (isMultiNetwork(db))
        return DBTools_V6::selectConnectorAreaIDs(db, netId, ids);
    return appendIds(db, QStringLiteral("select connAreaId from ConnectorArea order by connAreaId"), ids);
}

ConnectorArea* DBTools::selectConnectorAreaByID(QSqlDatabase& db, long netId, long areaId)
{
    if (isMultiNetwork(db))
        return DBTools_V6::selectConnectorAreaByID(db, netId, areaId);
    ReusedQuery read(db, QStringLiteral("select * from ConnectorArea where connAreaId = ?"));
    read.exec({qint64(areaId)});
    QSqlQuery& query = read.query();
    if (!query.next())
        return nullptr;
    auto* area = new ConnectorArea;
    area->connAreaId = query.value(QStringLiteral("connAreaId")).toInt();
    area->name = query.value(QStringLiteral("name")).toString();
    return area;
}

QList<ConnectorArea*> DBTools::selectConnectorAreas(QSqlDatabase& db, long netId)
{
    QList<long> ids;
    selectConnectorAreaIDs(db, netId, ids);
    return readEach<ConnectorArea>(ids, [&](long id) { return selectConnectorAreaByID(db, netId, id); });
}

bool DBTools::checkConnectorArea(QSqlDatabase& db, long /*netId*/)
{
    QSqlQuery query(db);
    query.exec(QStringLiteral("select count(*) from Connector where connAreaId = 0"));
    // A failed query or no row counts as 0.
    return !query.next() || query.value(0).toInt() == 0;
}

bool DBTools::insertGuideArrow(QSqlDatabase& db, long netId, GuideArrow* arrow, bool ownTransaction)
{
    if (isMultiNetwork(db))
        return DBTools_V6::insertGuideArrow(db, netId, arrow, ownTransaction);
    if (!arrow) {
        mlCallDbResult.append(CallDbResult(QString(), 0, QStringLiteral("No guide arrow to write")));
        return false;
    }
    beginOwnTransaction(db, ownTransaction);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("insert into GuideArrow(guideArrowID,laneID,length,distToTerminal,arrowType) "
                                 "values(:guideArrowID,:laneID,:length,:distToTerminal,:arrowType)"));
    query.bindValue(QStringLiteral(":guideArrowID"), qlonglong(arrow->guideArrowID));
    query.bindValue(QStringLiteral(":laneID"), qlonglong(arrow->laneID));
    query.bindValue(QStringLiteral(":length"), arrow->length);
    query.bindValue(QStringLiteral(":distToTerminal"), arrow->distToTerminal);
    query.bindValue(QStringLiteral(":arrowType"), arrow->arrowType);
    return endOwnTransaction(db, ownTransaction, execChecked(query));
}

bool DBTools::selectGuideArrowIDs(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (isMultiNetwork(db))
        return DBTools_V6::selectGuideArrowIDs(db, netId, ids);
    return appendIds(db,
                     QStringLiteral("select guideArrowID from GuideArrow as a join lane b on a.laneID = b.laneID "
                                    "order by guideArrowID"),
                     ids);
}

GuideArrow* DBTools::selectGuideArrowByID(QSqlDatabase& db, long netId, long arrowId)
{
    if (isMultiNetwork(db))
        return DBTools_V6::selectGuideArrowByID(db, netId, arrowId);
    QSqlQuery query(db);
    NetStorage::execBound(query, QStringLiteral("select * from GuideArrow where guideArrowID = ?"), {qint64(arrowId)});
    if (!query.next())
        return nullptr;
    return readGuideArrowRow(query);
}
