// Storage of links, their lanes, vertices, nodes and lane limits, and of the
// link types.
#include "VELK_DB/storage/DBTools.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/NetIndexLock.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/LinkType.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/storage_v6/DBTools_V6.h"
#include "VELK_DB/storage/DBTools_conncache_p.h"
#include "VELK_DB/storage/DBTools_roadio.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonParseError>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <cmath>

using namespace RoadStorage;
using NetStorage::ReusedQuery;

namespace RoadStorage {

QVariant jsonValue(const QJsonObject& object)
{
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
    if (DBTools::mDbDriver == QLatin1String("QSQLITE"))
        return text;
    return QString::fromUtf8(text);
}

QJsonObject readJson(const QVariant& value)
{
    const QByteArray text = value.type() == QVariant::ByteArray ? value.toByteArray()
                                                                  : value.toString().toUtf8();
    if (text.isEmpty())
        return QJsonObject();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return QJsonObject();
    return document.object();
}

void readJsonColumn(const NetStorage::ColumnRow& query, const QString& column, bool tableHasIt,
                    QJsonObject& into)
{
    if (tableHasIt)
        into = readJson(query.value(column));
}

bool endBatch(QSqlDatabase& db, bool own, bool ok)
{
    if (own)
        db.commit();
    if (!db.lastError().isValid())
        return ok;
    if (own)
        db.rollback();
    DBTools::mlCallDbResult.append(CallDbResult(QString(), 0, db.lastError().text()));
    return false;
}

QVariant number(double value)
{
    return std::isfinite(value) ? QVariant(value) : QVariant(QVariant::Double);
}

bool appendIds(QSqlDatabase& db, const QString& statement, QList<long>& ids)
{
    QSqlQuery query(db);
    query.exec(statement);
    while (query.next())
        ids.append(query.value(0).toInt());
    return true;
}

} // namespace RoadStorage

namespace {

const QString kCenterLine = QStringLiteral("centerLinePointsJson");
const QString kLeftBorder = QStringLiteral("leftBreakPointsJson");
const QString kRightBorder = QStringLiteral("rightBreakPointsJson");
const QString kOtherAttrs = QStringLiteral("otherAttrsJson");
const QString kOldSerialColumn = QStringLiteral("SerialNnumber");

} // namespace

namespace RoadStorage {

// Ids 0 and below are the id generator's failure values; such a record is
// not written at all.
bool checkIds(const QString& what, std::initializer_list<long> ids)
{
    for (long id : ids) {
        if (id <= 0) {
            DBTools::mlCallDbResult.append(
                CallDbResult(QString(), 0, QStringLiteral("%1 has no valid id (%2)").arg(what).arg(id)));
            return false;
        }
    }
    return true;
}

bool linkIdsValid(const Link& link)
{
    if (!link.mpStartNode || !link.mpEndNode) {
        DBTools::mlCallDbResult.append(
            CallDbResult(QString(), 0, QStringLiteral("Link %1 has no start or end node").arg(link.linkID)));
        return false;
    }
    if (!checkIds(QStringLiteral("Link"), {link.linkID, link.mpStartNode->nodeID, link.mpEndNode->nodeID}))
        return false;
    for (const Vertex* vertex : link.mlVertex) {
        if (!vertex || !checkIds(QStringLiteral("Vertex of link %1").arg(link.linkID), {vertex->vertexID}))
            return false;
    }
    for (const Lane* lane : link.mlLane) {
        if (!lane || !checkIds(QStringLiteral("Lane of link %1").arg(link.linkID), {lane->laneID}))
            return false;
    }
    return true;
}

// Boolean of a flag column: a number is true unless 0; a text is false when
// empty, "0" or "false" in any case.
bool readFlag(const QVariant& value)
{
    if (value.isNull())
        return false;
    bool isNumber = false;
    const double asNumber = value.toDouble(&isNumber);
    if (isNumber)
        return asNumber != 0.0;
    const QString text = value.toString();
    return !(text.isEmpty() || text == QLatin1String("0")
             || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

// The stored link type in the interface's words, earlier names brought to
// their current ones.
QString currentLinkTypeWord(const QString& stored)
{
    static const char* const kRenamed[][2] = {
        {"城市主要干道", "城市主干道"},
        {"次要干道", "城市次干道"},
        {"机非共享", "机非共享车道"},
        {"高速公路", "高速路"},
    };
    const QString word = gSpecialWords.trEnToZh(stored, false);
    for (const auto& pair : kRenamed) {
        if (word == gSpecialWords.getWord(QString::fromUtf8(pair[0])))
            return gSpecialWords.getWord(QString::fromUtf8(pair[1]));
    }
    return word;
}

bool insertNode(QSqlQuery& query, Node* node)
{
    if (node->nodeName.isEmpty())
        node->nodeName = QString::number(node->nodeID);
    query.bindValue(QStringLiteral(":nodeID"), qlonglong(node->nodeID));
    query.bindValue(QStringLiteral(":nodeName"), node->nodeName);
    query.bindValue(QStringLiteral(":vertexID"),
                    node->mpVertex ? QVariant(qlonglong(node->mpVertex->vertexID)) : QVariant(QVariant::LongLong));
    return execChecked(query);
}

QString linkInsertText(bool withRoadId)
{
    const QString road = withRoadId ? QStringLiteral("roadid,") : QString();
    const QString roadValue = withRoadId ? QStringLiteral(":roadId,") : QString();
    return QStringLiteral("insert into Link(linkID,netId,%1StartNodeID, EndNodeID,LinkName,laneNumber,laneWidth,"
                          "laneColor,linkType,length,curvature,nonLinearCoefficient,linkSaturationFlow,"
                          "linkTrafficFlow,desiredSpeed,limitSpeed,minSpeed,addValue) "
                          "values(:linkID,:netId,%2:StartNodeID, :EndNodeID,:linkName,:laneNumber,:laneWidth,"
                          ":laneColor,:linkType,:length,:curvature,:nonLinearCoefficient,:linkSaturationFlow,"
                          ":linkTrafficFlow,:desiredSpeed,:limitSpeed,:minSpeed,:addValue)")
        .arg(road, roadValue);
}

void bindLinkRow(QSqlQuery& query, long netId, Link* link, bool withRoadId)
{
    query.bindValue(QStringLiteral(":linkID"), qlonglong(link->linkID));
    query.bindValue(QStringLiteral(":netId"), qlonglong(netId));
    if (withRoadId) {
        if (link->roadId == 0)
            link->roadId = link->linkID;
        query.bindValue(QStringLiteral(":roadId"), qlonglong(link->roadId));
    }
    query.bindValue(QStringLiteral(":StartNodeID"), qlonglong(link->mpStartNode->nodeID));
    query.bindValue(QStringLiteral(":EndNodeID"), qlonglong(link->mpEndNode->nodeID));
    query.bindValue(QStringLiteral(":linkName"), link->linkName);
    query.bindValue(QStringLiteral(":laneNumber"), number(link->laneNumber));
    query.bindValue(QStringLiteral(":laneWidth"), number(link->laneWidth));
    query.bindValue(QStringLiteral(":laneColor"), link->laneColor);
    query.bindValue(QStringLiteral(":linkType"), gSpecialWords.trZhToEn(link->linkType, false));
    // Stored in metres; the record holds scene units.
    const double scale = gNet.config() ? gNet.config()->scale : 1.0;
    query.bindValue(QStringLiteral(":length"), number(scale * link->length));
    query.bindValue(QStringLiteral(":curvature"), number(link->curvature));
    query.bindValue(QStringLiteral(":nonLinearCoefficient"), number(link->nonLinearCoefficient));
    query.bindValue(QStringLiteral(":linkSaturationFlow"), number(link->linkSaturationFlow));
    query.bindValue(QStringLiteral(":linkTrafficFlow"), number(link->linkTrafficFlow));
    query.bindValue(QStringLiteral(":desiredSpeed"), number(link->desiredSpeed));
    query.bindValue(QStringLiteral(":limitSpeed"), number(link->limitSpeed));
    query.bindValue(QStringLiteral(":minSpeed"), number(link->minSpeed));
    query.bindValue(QStringLiteral(":addValue"), number(link->addValue));
}

QJsonObject linkLeftBorder(const Link& link)
{
    // The link's borders are those of its outer lanes: left of the last,
    // right of the first; a link without lanes keeps its own.
    return link.mlLane.isEmpty() ? link.leftBreakPointsJson : link.mlLane.last()->leftBreakPointsJson;
}

QJsonObject linkRightBorder(const Link& link)
{
    return link.mlLane.isEmpty() ? link.rightBreakPointsJson : link.mlLane.first()->rightBreakPointsJson;
}

void bindVertexRow(QSqlQuery& query, const Vertex* vertex)
{
    query.bindValue(QStringLiteral(":vertexID"), qlonglong(vertex->vertexID));
    query.bindValue(QStringLiteral(":X"), number(vertex->x));
    query.bindValue(QStringLiteral(":Y"), number(vertex->y));
    query.bindValue(QStringLiteral(":Z"), number(vertex->z));
}

void bindLaneRow(QSqlQuery& query, const Lane* lane)
{
    query.bindValue(QStringLiteral(":LaneID"), qlonglong(lane->laneID));
    query.bindValue(QStringLiteral(":LinkID"), qlonglong(lane->linkID));
    query.bindValue(QStringLiteral(":SerialNumber"), lane->serialNumber);
    query.bindValue(QStringLiteral(":Width"), number(lane->width));
    query.bindValue(QStringLiteral(":ActionType"), lane->actionType);
    query.bindValue(QStringLiteral(":ExpectTravelDirection"), lane->expectTravelDirection);
    query.bindValue(QStringLiteral(":centerLinePointsJson"), jsonValue(lane->centerLinePointsJson));
    query.bindValue(QStringLiteral(":leftBreakPointsJson"), jsonValue(lane->leftBreakPointsJson));
    query.bindValue(QStringLiteral(":rightBreakPointsJson"), jsonValue(lane->rightBreakPointsJson));
}

void readLinkRow(QSqlDatabase& db, const NetStorage::ColumnRow& row, Link* link, bool hasRoadId)
{
    link->linkID = row.value(QStringLiteral("linkID")).toInt();
    link->netId = row.value(QStringLiteral("netId")).toInt();
    if (hasRoadId)
        link->roadId = row.value(QStringLiteral("roadId")).toInt();
    link->mpStartNode->nodeID = row.value(QStringLiteral("StartNodeID")).toInt();
    link->mpEndNode->nodeID = row.value(QStringLiteral("EndNodeID")).toInt();
    link->linkName = row.value(QStringLiteral("LinkName")).toString();
    link->laneNumber = row.value(QStringLiteral("laneNumber")).toDouble();
    link->laneWidth = row.value(QStringLiteral("laneWidth")).toDouble();
    link->laneColor = row.value(QStringLiteral("laneColor")).toString();
    link->linkType = currentLinkTypeWord(row.value(QStringLiteral("linkType")).toString());
    link->length = row.value(QStringLiteral("length")).toDouble();
    link->curvature = row.value(QStringLiteral("curvature")).toDouble();
    link->nonLinearCoefficient = row.value(QStringLiteral("nonLinearCoefficient")).toDouble();
    link->linkSaturationFlow = row.value(QStringLiteral("linkSaturationFlow")).toDouble();
    link->linkTrafficFlow = row.value(QStringLiteral("linkTrafficFlow")).toDouble();
    link->desiredSpeed = row.value(QStringLiteral("desiredSpeed")).toDouble();
    link->limitSpeed = row.value(QStringLiteral("limitSpeed")).toDouble();
    link->minSpeed = row.value(QStringLiteral("minSpeed")).toDouble();
    link->addValue = row.value(QStringLiteral("addValue")).toDouble();

    const bool hasPoints = DBTools::tableHasField(db, QStringLiteral("Link"), kCenterLine);
    readJsonColumn(row, kCenterLine, hasPoints, link->centerLinePointsJson);
    readJsonColumn(row, kLeftBorder, hasPoints, link->leftBreakPointsJson);
    readJsonColumn(row, kRightBorder, hasPoints, link->rightBreakPointsJson);
    readJsonColumn(row, kOtherAttrs, hasPoints, link->otherAttrsJson);
    if (DBTools::tableHasField(db, QStringLiteral("Link"), QStringLiteral("autoZ")))
        link->autoZ = readFlag(row.value(QStringLiteral("autoZ")));
}

void appendVertexRows(NetStorage::ReusedQuery& rows, Link* link)
{
    while (rows.query().next()) {
        const NetStorage::ColumnRow query = rows.row();
        auto* vertex = new Vertex(query.value(QStringLiteral("VertexID")).toInt(),
                                  query.value(QStringLiteral("X")).toDouble(),
                                  query.value(QStringLiteral("Y")).toDouble());
        vertex->z = query.value(QStringLiteral("Z")).toDouble();
        link->mlVertex.append(vertex);
    }
    const QJsonArray points = link->centerLinePointsJson.value(QStringLiteral("data")).toArray();
    if (link->centerLinePointsJson.isEmpty() || points.size() != link->mlVertex.size())
        return;
    for (int i = 0; i < points.size(); ++i)
        link->mlVertex.at(i)->z = points.at(i).toObject().value(QStringLiteral("z")).toDouble();
}

void fillNode(const NetStorage::ColumnRow& query, Node* node, Vertex* vertex)
{
    node->nodeName = query.value(QStringLiteral("nodeName")).toString();
    node->mpVertex = vertex;
}

Lane* readLaneRow(const NetStorage::ColumnRow& query, Link* link, int serial, bool hasPoints)
{
    auto* lane = new Lane;
    lane->laneID = query.value(QStringLiteral("LaneID")).toInt();
    lane->linkID = link->linkID;
    // The stored numbers only give the order.
    lane->serialNumber = serial;
    lane->width = query.value(QStringLiteral("width")).toDouble();
    lane->actionType = gSpecialWords.trEnToZh(query.value(QStringLiteral("actionType")).toString(), false);
    QString direction = query.value(QStringLiteral("expectTravelDirection")).toString();
    if (direction.isEmpty())
        direction = QStringLiteral("FreeRunning");
    lane->expectTravelDirection = gSpecialWords.trEnToZh(direction, false);
    readJsonColumn(query, kCenterLine, hasPoints, lane->centerLinePointsJson);
    readJsonColumn(query, kLeftBorder, hasPoints, lane->leftBreakPointsJson);
    readJsonColumn(query, kRightBorder, hasPoints, lane->rightBreakPointsJson);
    readJsonColumn(query, kOtherAttrs, hasPoints, lane->otherAttrsJson);
    link->mlLane.append(lane);
    return lane;
}

namespace {

// Enters a record in one of gNet's tables unless the id is there already:
// the first reader of an id wins.
template <typename Record>
void registerOnce(QHash<long, Record*>& table, QReadWriteLock& lock, long id, Record* record)
{
    NetIndexLock locker(lock, NetIndexLock::Mode::Write);
    if (!table.contains(id))
        table.insert(id, record);
}

} // namespace

void registerLane(Lane* lane)
{
    registerOnce(gNet.mhLane, Net::mhLaneLock, lane->laneID, lane);
}

void registerLink(Link* link)
{
    registerOnce(gNet.mhLink, Net::mhLinkLock, link->linkID, link);
}

LinkType readLinkTypeRow(const QSqlQuery& query)
{
    LinkType type;
    type.linkTypeID = query.value(QStringLiteral("linkTypeID")).toInt();
    type.typeName = currentLinkTypeWord(query.value(QStringLiteral("typeName")).toString());
    type.trafficCapacity = int(query.value(QStringLiteral("trafficCapacity")).toDouble());
    type.trafficSpeed = query.value(QStringLiteral("trafficSpeed")).toDouble();
    type.limitSpeed = query.value(QStringLiteral("limitSpeed")).toDouble();
    type.minSpeed = query.value(QStringLiteral("minSpeed")).toDouble();
    return type;
}

} // namespace RoadStorage

namespace {

// Point lists, further attributes and autoZ of a link whose rows are written.
bool updateLinkAttributes(QSqlDatabase& db, Link* link)
{
    const qint64 id = link->linkID;
    if (DBTools::tableHasField(db, QStringLiteral("Link"), kCenterLine)) {
        const QJsonObject left = linkLeftBorder(*link);
        const QJsonObject right = linkRightBorder(*link);
        QSqlQuery points(db);
        points.prepare(QStringLiteral("update Link set centerLinePointsJson=:centerLinePointsJson,"
                                      "leftBreakPointsJson=:leftBreakPointsJson,"
                                      "rightBreakPointsJson=:rightBreakPointsJson where linkID=:linkID"));
        points.bindValue(QStringLiteral(":linkID"), id);
        points.bindValue(QStringLiteral(":centerLinePointsJson"), jsonValue(link->centerLinePointsJson));
        points.bindValue(QStringLiteral(":leftBreakPointsJson"), jsonValue(left));
        points.bindValue(QStringLiteral(":rightBreakPointsJson"), jsonValue(right));
        if (!execChecked(points))
            return false;
        if (!link->otherAttrsJson.isEmpty()) {
            QSqlQuery attrs(db);
            attrs.prepare(QStringLiteral("update Link set otherAttrsJson=:otherAttrsJson where linkID=:linkID"));
            attrs.bindValue(QStringLiteral(":linkID"), id);
            attrs.bindValue(QStringLiteral(":otherAttrsJson"), jsonValue(link->otherAttrsJson));
            if (!execChecked(attrs))
                return false;
        }
    }
    if (!DBTools::tableHasField(db, QStringLiteral("Link"), QStringLiteral("autoZ")))
        return true;
    QSqlQuery autoZ(db);
    autoZ.prepare(QStringLiteral("update Link set autoZ=:autoZ where linkID=:linkID"));
    autoZ.bindValue(QStringLiteral(":linkID"), id);
    // 1 or 0, which SQLite stores for a boolean and a Char(1) server column takes.
    autoZ.bindValue(QStringLiteral(":autoZ"), int(link->autoZ));
    return execChecked(autoZ);
}

// The lane rows of a link; ok is the running result of the writer.
bool insertLanes(QSqlDatabase& db, Link* link, bool ok)
{
    const QString serial = DBTools::tableHasField(db, QStringLiteral("Lane"), kOldSerialColumn)
                               ? kOldSerialColumn
                               : QStringLiteral("SerialNumber");
    const bool withPoints = DBTools::tableHasField(db, QStringLiteral("Lane"), kCenterLine);
    QSqlQuery insert(db);
    if (withPoints) {
        insert.prepare(QStringLiteral("insert into Lane(LaneID, LinkID, %1, Width, ActionType, ExpectTravelDirection, "
                                      "centerLinePointsJson, leftBreakPointsJson, rightBreakPointsJson) "
                                      "values(:LaneID, :LinkID, :SerialNumber, :Width, :ActionType, "
                                      ":ExpectTravelDirection, :centerLinePointsJson, :leftBreakPointsJson, "
                                      ":rightBreakPointsJson)")
                           .arg(serial));
    } else {
        insert.prepare(QStringLiteral("insert into Lane(LaneID, LinkID, %1, Width, ActionType, ExpectTravelDirection) "
                                      "values(:LaneID, :LinkID, :SerialNumber, :Width, :ActionType, "
                                      ":ExpectTravelDirection)")
                           .arg(serial));
    }
    for (Lane* lane : qAsConst(link->mlLane)) {
        if (!withPoints) {
            insert.bindValue(QStringLiteral(":LaneID"), qlonglong(lane->laneID));
            insert.bindValue(QStringLiteral(":LinkID"), qlonglong(lane->linkID));
            insert.bindValue(QStringLiteral(":SerialNumber"), lane->serialNumber);
            insert.bindValue(QStringLiteral(":Width"), number(lane->width));
            // Files without point lists take the stored words of the database.
            insert.bindValue(QStringLiteral(":ActionType"), gSpecialWords.trZhToEn(lane->actionType, false));
            insert.bindValue(QStringLiteral(":ExpectTravelDirection"),
                             gSpecialWords.trZhToEn(lane->expectTravelDirection, false));
            ok = execChecked(insert) && ok;
            continue;
        }
        bindLaneRow(insert, lane);
        const bool inserted = execChecked(insert);
        if (!inserted || !ok) {
            ok = false;
            continue;
        }
        if (lane->otherAttrsJson.isEmpty())
            continue;
        // A statement of its own keeps the insert prepared for the next lane.
        QSqlQuery attrs(db);
        attrs.prepare(
            QStringLiteral("update Lane set otherAttrsJson=:otherAttrsJson where linkID=:linkID and laneID=:laneID"));
        attrs.bindValue(QStringLiteral(":linkID"), qint64(link->linkID));
        attrs.bindValue(QStringLiteral(":laneID"), qint64(lane->laneID));
        attrs.bindValue(QStringLiteral(":otherAttrsJson"), jsonValue(lane->otherAttrsJson));
        ok = execChecked(attrs);
    }
    return ok;
}

// Barred vehicle types, lane-change restrictions and speed limits of the lanes.
bool insertLaneLimits(QSqlDatabase& db, const Link* link)
{
    bool ok = true;
    QSqlQuery barred(db);
    barred.prepare(QStringLiteral("insert into LaneLimitVehicle(LaneID, VehicleTypeCode) values(:LaneID, :VehicleTypeCode)"));
    QSqlQuery change(db);
    change.prepare(QStringLiteral("insert into LaneLimitChange(id, name, LaneID, location, length, distToLeft, "
                                  "distToRight, allowForcedChange, fullLane, direction) values(:id, :name, :LaneID, "
                                  ":location, :length, :distToLeft, :distToRight, :allowForcedChange, :fullLane, "
                                  ":direction)"));
    QSqlQuery speed(db);
    speed.prepare(QStringLiteral("insert into LaneLimitSpeed(id, LaneID, maxSpeed, minSpeed, vehicleTypeCode) "
                                 "values(:id, :LaneID, :maxSpeed, :minSpeed, :vehicleTypeCode)"));
    for (const Lane* lane : link->mlLane) {
        for (const VehicleType& type : lane->mlLimitVehicle) {
            barred.bindValue(QStringLiteral(":LaneID"), qlonglong(lane->laneID));
            barred.bindValue(QStringLiteral(":VehicleTypeCode"), type.vehicleTypeCode);
            ok = execChecked(barred) && ok;
        }
    }
    for (const Lane* lane : link->mlLane) {
        for (const _LaneLimitChange& limit : lane->mlLimitChange) {
            change.bindValue(QStringLiteral(":id"), limit.id);
            change.bindValue(QStringLiteral(":name"), limit.name);
            change.bindValue(QStringLiteral(":LaneID"), qlonglong(lane->laneID));
            change.bindValue(QStringLiteral(":location"), number(limit.location));
            change.bindValue(QStringLiteral(":length"), number(limit.length));
            change.bindValue(QStringLiteral(":distToLeft"), number(limit.distToLeft));
            change.bindValue(QStringLiteral(":distToRight"), number(limit.distToRight));
            change.bindValue(QStringLiteral(":allowForcedChange"), limit.allowForcedChange);
            change.bindValue(QStringLiteral(":fullLane"), limit.fullLane);
            change.bindValue(QStringLiteral(":direction"), limit.direction);
            ok = execChecked(change) && ok;
        }
    }
    for (const Lane* lane : link->mlLane) {
        for (const LaneLimitSpeed& limit : lane->mlLimitSpeed) {
            speed.bindValue(QStringLiteral(":id"), qlonglong(limit.id));
            speed.bindValue(QStringLiteral(":LaneID"), qlonglong(lane->laneID));
            speed.bindValue(QStringLiteral(":maxSpeed"), number(limit.maxSpeed));
            speed.bindValue(QStringLiteral(":minSpeed"), number(limit.minSpeed));
            speed.bindValue(QStringLiteral(":vehicleTypeCode"), limit.vehicleTypeCode);
            ok = execChecked(speed) && ok;
        }
    }
    return ok;
}

// The vertices in Num order; their heights from the centre line when it has
// one point per vertex.
void readVertices(QSqlDatabase& db, Link* link)
{
    ReusedQuery query(db, QStringLiteral("select v.* from vertex v join (select * from LinkVertex where LinkId = ?) LV "
                                         "on v.VertexID = LV.VertexID order by lV.Num"));
    query.exec({qint64(link->linkID)});
    appendVertexRows(query, link);
}

void readNode(QSqlDatabase& db, Node* node, Vertex* vertex)
{
    ReusedQuery query(db, QStringLiteral("select * from Node where nodeID = ?"));
    query.exec({qint64(node->nodeID)});
    if (query.query().next())
        fillNode(query.row(), node, vertex);
}

void readLanes(QSqlDatabase& db, Link* link)
{
    const bool oldSerial = DBTools::tableHasField(db, QStringLiteral("Lane"), kOldSerialColumn);
    const bool hasPoints = DBTools::tableHasField(db, QStringLiteral("Link"), kCenterLine);
    // The column name is one of two fixed names.
    ReusedQuery lanes(db, oldSerial ? QStringLiteral("select * from Lane where LinkID = ? order by SerialNnumber")
                                    : QStringLiteral("select * from Lane where LinkID = ? order by SerialNumber"));
    lanes.exec({qint64(link->linkID)});
    QSqlQuery& query = lanes.query();
    int serial = 0;
    while (query.next())
        registerLane(readLaneRow(lanes.row(), link, ++serial, hasPoints));
}

void readLaneLimits(QSqlDatabase& db, Lane* lane)
{
    const qint64 id = lane->laneID;
    ReusedQuery barredRows(db, QStringLiteral("select a.*, b.VehicleTypeName from LaneLimitVehicle as a join "
                                              "VehicleType as b on a.VehicleTypeCode = b.VehicleTypeCode "
                                              "where LaneID = ?"));
    barredRows.exec({id});
    QSqlQuery& barred = barredRows.query();
    while (barred.next()) {
        const NetStorage::ColumnRow barredRow = barredRows.row();
        VehicleType type;
        type.vehicleTypeCode = barredRow.value(QStringLiteral("VehicleTypeCode")).toInt();
        type.vehicleTypeName = barredRow.value(QStringLiteral("VehicleTypeName")).toString();
        lane->mlLimitVehicle.append(type);
    }
    // Neither limit table has an index on LaneID: each is asked only over
    // the stretch where the lane's rows lie.
    NetStorage::KeyedRows changeRows(
        db, QStringLiteral("LaneLimitChange"), QStringLiteral("LaneID"), id,
        QStringLiteral("select * from LaneLimitChange where rowid between ? and ? and LaneID = ? order by location"),
        QStringLiteral("select * from LaneLimitChange where LaneID = ? order by location"));
    while (changeRows.next()) {
        const NetStorage::ColumnRow change = changeRows.columns();
        _LaneLimitChange limit;
        limit.id = change.value(QStringLiteral("id")).toInt();
        limit.name = change.value(QStringLiteral("name")).toString();
        limit.laneId = lane->laneID;
        limit.location = change.value(QStringLiteral("location")).toDouble();
        limit.length = change.value(QStringLiteral("length")).toDouble();
        limit.distToLeft = change.value(QStringLiteral("distToLeft")).toDouble();
        limit.distToRight = change.value(QStringLiteral("distToRight")).toDouble();
        limit.allowForcedChange = readFlag(change.value(QStringLiteral("allowForcedChange")));
        limit.fullLane = readFlag(change.value(QStringLiteral("fullLane")));
        limit.direction = change.value(QStringLiteral("direction")).toInt();
        lane->mlLimitChange.append(limit);
    }
    NetStorage::KeyedRows speedRows(
        db, QStringLiteral("LaneLimitSpeed"), QStringLiteral("LaneID"), id,
        QStringLiteral("select * from LaneLimitSpeed where rowid between ? and ? and LaneID = ? order by rowid"),
        QStringLiteral("select * from LaneLimitSpeed where LaneID = ? "));
    while (speedRows.next()) {
        const NetStorage::ColumnRow speed = speedRows.columns();
        LaneLimitSpeed limit;
        limit.id = speed.value(QStringLiteral("id")).toLongLong();
        limit.laneId = speed.value(QStringLiteral("laneId")).toLongLong();
        limit.maxSpeed = speed.value(QStringLiteral("maxSpeed")).toDouble();
        limit.minSpeed = speed.value(QStringLiteral("minSpeed")).toDouble();
        limit.vehicleTypeCode = speed.value(QStringLiteral("vehicleTypeCode")).toInt();
        lane->mlLimitSpeed.append(limit);
    }
}

} // namespace

bool DBTools::insertLink(QSqlDatabase& db, long netId, Link* link, bool ownTransaction)
{
    if (isMultiNetwork(db))
        return DBTools_V6::insertLink(db, netId, link, ownTransaction);
    if (!link) {
        mlCallDbResult.append(CallDbResult(QString(), 0, QStringLiteral("No link to write")));
        return false;
    }
    if (!linkIdsValid(*link))
        return false;

    beginOwnTransaction(db, ownTransaction);
    bool ok = true;
    QSqlQuery vertices(db);
    vertices.prepare(QStringLiteral("insert into Vertex(VertexID, X, Y, Z) values(:vertexID, :X, :Y, :Z)"));
    for (const Vertex* vertex : qAsConst(link->mlVertex)) {
        bindVertexRow(vertices, vertex);
        ok = execChecked(vertices) && ok;
    }
    QSqlQuery nodes(db);
    nodes.prepare(QStringLiteral("insert into Node(nodeID, nodeName, vertexID) values(:nodeID, :nodeName, :vertexID)"));
    ok = insertNode(nodes, link->mpStartNode) && ok;
    ok = insertNode(nodes, link->mpEndNode) && ok;

    QSqlQuery row(db);
    row.prepare(linkInsertText(mbLinkHasRoadId));
    bindLinkRow(row, netId, link, mbLinkHasRoadId);
    ok = execChecked(row) && ok;

    // The attributes are written only onto rows that were written.
    if (ok)
        ok = updateLinkAttributes(db, link);

    ok = insertLanes(db, link, ok);
    ok = insertLaneLimits(db, link) && ok;

    QSqlQuery order(db);
    order.prepare(QStringLiteral("insert into LinkVertex(LinkID, VertexID, Num) values(:linkID, :vertexID, :Num)"));
    int num = 0;
    for (const Vertex* vertex : qAsConst(link->mlVertex)) {
        order.bindValue(QStringLiteral(":linkID"), qlonglong(link->linkID));
        order.bindValue(QStringLiteral(":vertexID"), qlonglong(vertex->vertexID));
        order.bindValue(QStringLiteral(":Num"), ++num);
        ok = execChecked(order) && ok;
    }
    return endOwnTransaction(db, ownTransaction, ok);
}

bool DBTools::insertLinks(QSqlDatabase& db, long netId, QList<Link*>& links, bool ownTransaction)
{
    return insertUntilFailure(db, links, ownTransaction,
                              [&](Link* link) { return insertLink(db, netId, link, false); });
}

bool DBTools::selectLinkIDs(QSqlDatabase& db, long netId, QList<long>& ids)
{
    if (isMultiNetwork(db))
        return DBTools_V6::selectLinkIDs(db, netId, ids);
    return appendIds(db, QStringLiteral("select LinkID from Link order by LinkID"), ids);
}

Link* DBTools::selectLinkByID(QSqlDatabase& db, long netId, long linkId)
{
    // The loader reads record after record: the database is checked for
    // changes once per record.
    NetStorage::ReadScope scope(db);
    if (isMultiNetwork(db))
        return DBTools_V6::selectLinkByID(db, netId, linkId);
    if (Link* held = gNet.getLinkById(linkId))
        return held;

    ReusedQuery read(db, QStringLiteral("select * from Link where LinkID = ?"));
    read.exec({qint64(linkId)});
    if (!read.query().next())
        return nullptr;
    auto* link = new Link;
    readLinkRow(db, read.row(), link, mbLinkHasRoadId);

    readVertices(db, link);
    if (link->mlVertex.size() < 2) {
        delete link;
        return nullptr;
    }
    readNode(db, link->mpStartNode, link->mlVertex.first());
    readNode(db, link->mpEndNode, link->mlVertex.last());

    readLanes(db, link);
    if (link->mlLane.isEmpty()) {
        link->createLanes();
    } else {
        link->laneNumber = link->mlLane.size();
        for (Lane* lane : qAsConst(link->mlLane))
            readLaneLimits(db, lane);
    }
    link->calcuLength();
    // Entered once complete, so that look-ups from other loader threads never
    // walk a lane list that is still growing.
    registerLink(link);
    return link;
}

QList<Link*> DBTools::selectLinks(QSqlDatabase& db, long netId)
{
    QList<long> ids;
    selectLinkIDs(db, netId, ids);
    return readEach<Link>(ids, [&](long id) { return selectLinkByID(db, netId, id); });
}

bool DBTools::selectLinkType(QSqlDatabase& db, long netId, QList<LinkType>& linkTypes)
{
    if (isMultiNetwork(db))
        return DBTools_V6::selectLinkType(db, netId, linkTypes);
    QSqlQuery query(db);
    query.exec(QStringLiteral("select * from LinkType order by linkTypeID"));
    while (query.next())
        linkTypes.append(readLinkTypeRow(query));
    return true;
}

bool DBTools::selectLinksVertex(QSqlDatabase& db, long /*netId*/)
{
    QSqlQuery query(db);
    query.exec(QStringLiteral("select l.LinkId, l.Num, v.* from LinkVertex as l join Vertex as v "
                              "on l.VertexID = v.VertexID order by l.LinkId, l.Num"));
    while (query.next()) {
        const long linkId = query.value(QStringLiteral("LinkId")).toInt();
        mhLinkVertex[linkId].append(new Vertex(query.value(QStringLiteral("vertexID")).toInt(),
                                               query.value(QStringLiteral("x")).toDouble(),
                                               query.value(QStringLiteral("y")).toDouble()));
    }
    return true;
}

QString DBTools::breakPoints(QJsonObject object)
{
    QString text;
    const QJsonArray points = object.value(QStringLiteral("data")).toArray();
    for (int i = 0; i < points.size(); ++i) {
        const QJsonObject point = points.at(i).toObject();
        const QString format = i == 0 ? QStringLiteral("%1,%2") : QStringLiteral(";%1,%2");
        text += format.arg(point.value(QStringLiteral("x")).toDouble())
                    .arg(point.value(QStringLiteral("y")).toDouble());
    }
    return text;
}

bool DBTools::checkLinkVertex(QSqlDatabase& db, long linkId, long vertexId)
{
    QSqlQuery query(db);
    return NetStorage::execBound(query, QStringLiteral("select * from LinkVertex where LinkID = ? and vertexID = ?"),
                                 {qint64(linkId), qint64(vertexId)})
           && !query.next();
}

bool DBTools::checkNodeVertex(QSqlDatabase& db, long nodeId, long vertexId)
{
    QSqlQuery query(db);
    return NetStorage::execBound(query, QStringLiteral("select * from Node where nodeID = ? and vertexID = ?"),
                                 {qint64(nodeId), qint64(vertexId)})
           && !query.next();
}
