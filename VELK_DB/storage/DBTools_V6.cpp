#include "VELK_DB/storage/DBTools_V6.h"

#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/storage/DBTools_net_p.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <algorithm>

namespace {

const QString kSqliteDriver = QStringLiteral("QSQLITE");
const QString kPostgresDriver = QStringLiteral("QPSQL");

// Id column of each table whose ids the generator hands out.
const QHash<QString, QString>& idColumns()
{
    static const QHash<QString, QString> columns = {
        {"Vertex", "VertexID"}, {"Link", "linkID"}, {"Lane", "laneID"}, {"Connector", "ConnID"},
        {"DecisionPoint", "deciPointID"}, {"DeparturePoint", "departurePointID"},
        {"BusLine", "busLineID"}, {"BusStation", "busStationID"},
        {"BusStationLine", "stationLineID"}, {"DepartureInterval", "departureIntervalD"},
        {"Node", "nodeID"}, {"ReduceSpeedArea", "reduceSpeedAreaID"},
        {"ReduceSpeedInterval", "intervalID"}, {"Routing", "routingID"},
        {"RoutingFLowRatio", "RoutingFLowRatioID"}, {"SignalGroup", "signalGroupID"},
        {"SignalPhase", "signalPhaseID"}, {"SignalLamp", "signalLampID"},
        {"VehicleConstitutent", "vehicleConsCode"}, {"VehicleDrivInfoCollecter", "collecterID"},
        {"VehicleQueueCounter", "QueueCounterID"}, {"VehicleTravelDetector", "detectorId"},
        {"GuideArrow", "guideArrowID"}, {"VehicleDetector", "vehicleDetectorId"},
        {"PedestrianType", "pedestrianTypeId"}, {"PedestrianComposition", "pedestrianCompositionId"},
        {"PedestrianRectArea", "pedestrianRectAreaId"},
        {"PedestrianEllipseArea", "pedestrianEllipseAreaId"},
        {"PedestrianTriangleArea", "pedestrianTriangleAreaId"},
        {"PedestrianFanShapeArea", "pedestrianFanShapeAreaId"},
        {"PedestrianPolygonArea", "pedestrianPolygonAreaId"},
        {"PedestrianSideWalk", "pedestrianSideWalkId"},
        {"PedestrianCrossWalk", "pedestrianCrossWalkId"},
        {"PedestrianGateGroup", "pedestrianGateGroupId"},
        {"PedestrianQueueRegion", "pedestrianQueueRegionId"},
        {"CrossWalkTrafficLight", "crossWalkTrafficLightId"},
        {"PedestrianPathStartPoint", "pedestrianPathStartPointId"},
        {"PedestrianDecisionPoint", "pedestrianDecisionPointId"},
        {"PedestrianPathEndPoint", "pedestrianPathEndPointId"},
        {"PedestrianPathMiddlePoint", "pedestrianPathMiddlePointId"},
        {"PedestrianPath", "pedestrianPathId"},
        {"PedestrianPathStartPointConfigInfo", "pedestrianPathStartPointConfigInfoId"},
        {"PedestrianDecisionPointConfigInfo", "pedestrianDecisionPointConfigInfoId"},
        {"LayerInfo", "layerId"}, {"PedestrianTravelDetector", "pedestrianTravelDetectorId"},
    };
    return columns;
}

// Id sequences that are no table of the templates: series without a table of
// their own, the names the templates seed in IDGenerater, and the tables that
// the extension models create in a network file themselves.
const QSet<QString>& otherIdTables()
{
    static const QSet<QString> names = {
        // Series without a table.
        "General", "EventArea", "ParkingLot", "LayerId", "PedestrianRegion", "PedestrianPathPoint",
        "CrossWalkSignalLamp",
        // Seeded sequence names.
        "DriveFollowModelParam", "DriveFollowModelParamOVM", "DriveFollowModelParamWiedemann74",
        "DriveFollowModelParamWiedemann99", "VehicleDrivInfoCollector",
        // Tables of the extension models.
        "EmissionVehicle", "EvaluateArea", "NetImage", "NetText", "Junction", "JunctionCommon",
        "ParkingDecisionPoint", "ParkingGarageParkTime", "ParkingGarageParkTimeDis", "ParkingParam",
        "ParkingRegion", "ParkingRouting", "ParkingRoutingLaneConnector", "ParkingRoutingLink", "ParkingStall",
        "TollDecisionPoint", "TollLane", "TollParkingTime", "TollParkingTimeDis", "TollPoint", "TollRouting",
        "TollRoutingLaneConnector", "TollRoutingLink", "StaticPathTime", "StaticPathToTollEtcConfig",
        "StaticPathVehicleDis", "StaticPathVehicleDisDetail", "SpeedDisDetail", "TimeDisDetail",
        "BaseSurface", "DatumMark", "EditedRoadSignalLamps", "EditedSignalLamps", "Flowerbed", "FromModel",
        "NotDrawLaneLineId", "OpenGlConnector", "OpenGlLink", "OpenGlOther", "Ped3DTexture", "Road3DTexture",
        "Signal3DEditor", "Viable", "InteractionConfig",
    };
    return names;
}

} // namespace

bool DBTools_V6::isIdTable(const QString& tableName)
{
    return NetStorage::templateTableNames().contains(tableName) || idColumns().contains(tableName)
           || otherIdTables().contains(tableName);
}

QString DBTools_V6::idColumnName(const QString& tableName)
{
    return idColumns().value(tableName);
}

long DBTools_V6::maxStoredId(QSqlDatabase& db, long netId, const QString& tableName, bool perNetwork)
{
    const QString column = idColumnName(tableName);
    if (column.isEmpty())
        return 0;
    // Both names come from the fixed map above; only the network id is a value.
    QSqlQuery query(db);
    query.prepare(perNetwork ? QStringLiteral("select max(%1) from %2 where NetId = :netId").arg(column, tableName)
                             : QStringLiteral("select max(%1) from %2").arg(column, tableName));
    if (perNetwork)
        query.bindValue(QStringLiteral(":netId"), qlonglong(netId));
    if (!query.exec() || !query.next())
        return 0;
    return long(query.value(0).toLongLong());
}

bool DBTools_V6::nextSequenceId(QSqlDatabase& db, const QString& tableName, long& id)
{
    // The sequence as a quoted identifier inside the bound text.
    const QStringList sequences = {
        QStringLiteral("\"seq_%1_id\"").arg(tableName.toLower()),
        QStringLiteral("\"seq_table_id\""),
    };
    for (const QString& sequence : sequences) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("select nextval(:sequence)"));
        query.bindValue(QStringLiteral(":sequence"), sequence);
        if (query.exec() && query.next()) {
            id = long(qint32(query.value(0).toLongLong()));
            return true;
        }
    }
    return false;
}

namespace {
bool recordFailure(const QSqlQuery& query)
{
    DBTools::mlCallDbResult.append(CallDbResult(query.lastQuery(), 0, query.lastError().text()));
    return false;
}
} // namespace

bool DBTools_V6::drawStoredId(QSqlDatabase& db, long netId, const QString& tableName,
                              bool multiNetwork, long& id)
{
    if (!isIdTable(tableName))
        return false;
    // Rows of the multi-network schema are keyed by network; the names are
    // bound values, the statements fixed.
    const QString netFilter = multiNetwork ? QStringLiteral("NetId = :netId and ") : QString();
    QSqlQuery select(db);
    select.prepare(QStringLiteral("select ID from IDGenerater where %1TableName = :table").arg(netFilter));
    if (multiNetwork)
        select.bindValue(QStringLiteral(":netId"), qlonglong(netId));
    select.bindValue(QStringLiteral(":table"), tableName);
    if (!select.exec())
        return recordFailure(select);

    QSqlQuery write(db);
    long next = 1;
    if (select.next()) {
        const long stored = long(select.value(0).toLongLong());
        next = std::max(stored, maxStoredId(db, netId, tableName, multiNetwork)) + 1;
        write.prepare(QStringLiteral("update IDGenerater set ID = :id where %1TableName = :table").arg(netFilter));
    } else if (multiNetwork) {
        write.prepare(QStringLiteral("insert into IDGenerater(NetId, TableName, ID) values(:netId, :table, :id)"));
    } else {
        write.prepare(QStringLiteral("insert into IDGenerater(TableName, ID) values(:table, :id)"));
    }
    write.bindValue(QStringLiteral(":id"), qlonglong(next));
    if (multiNetwork)
        write.bindValue(QStringLiteral(":netId"), qlonglong(netId));
    write.bindValue(QStringLiteral(":table"), tableName);
    if (!write.exec())
        return recordFailure(write);
    id = next;
    return true;
}

bool DBTools_V6::getIDByTableName(QSqlDatabase& db, long netId, QString tableName, long& id)
{
    if (!isIdTable(tableName)) {
        id = -1;
        return false;
    }
    if (DBTools::mDbDriver == kPostgresDriver)
        return nextSequenceId(db, tableName, id);
    if (DBTools::mDbDriver != kSqliteDriver)
        return true; // kept as designed: other drivers leave the id as it is
    return drawStoredId(db, netId, tableName, true, id);
}
