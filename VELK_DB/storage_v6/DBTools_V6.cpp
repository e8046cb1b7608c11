// The frame of the multi-network storage: statement and connection checks,
// the backup connection, id reservation per network and table, and the
// helpers every multi-network source shares.
#include "VELK_DB/storage_v6/DBTools_V6.h"

#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/storage/DBTools_net_p.h"
#include "VELK_DB/storage_v6/DBTools_V6_p.h"

#include <QtCore/QDebug>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>

QList<CallDbResult> DBTools_V6::mlCallDbResult;

namespace {

const QString kV6SqliteDriver = QStringLiteral("QSQLITE");
const QString kV6PostgresDriver = QStringLiteral("QPSQL");
// Ids are reserved in the database this many at a time.
constexpr long kV6IdBlock = 100;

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

bool DBTools_V6::nextSequenceId(QSqlDatabase& db, const QString& tableName, long& id)
{
    // The sequence as a quoted identifier inside the bound text.
    const QStringList sequences = {
        QStringLiteral("\"seq_%1_id\"").arg(tableName.toLower()),
        QStringLiteral("\"seq_table_id\""),
    };
    for (const QString& sequence : sequences) {
        QSqlQuery query(db);
        // A missing sequence aborts a server transaction; a savepoint keeps
        // the caller's transaction usable for the fallback.
        const bool inTransaction = QSqlQuery(db).exec(QStringLiteral("savepoint quorel_sequence"));
        query.prepare(QStringLiteral("select nextval(:sequence)"));
        query.bindValue(QStringLiteral(":sequence"), sequence);
        const bool drawn = query.exec() && query.next();
        if (inTransaction) {
            QSqlQuery(db).exec(drawn ? QStringLiteral("release savepoint quorel_sequence")
                                     : QStringLiteral("rollback to savepoint quorel_sequence"));
        }
        if (drawn) {
            id = long(qint32(query.value(0).toLongLong()));
            return true;
        }
    }
    return false;
}

bool DBTools_V6::getIDByTableName(QSqlDatabase& db, long netId, QString tableName, long& id)
{
    // Only names of the network schema reach a statement.
    if (!isIdTable(tableName)) {
        id = -1;
        return false;
    }
    if (DBTools::mDbDriver == kV6PostgresDriver)
        return nextSequenceId(db, tableName, id);
    if (DBTools::mDbDriver != kV6SqliteDriver)
        return true; // kept as designed: other drivers leave the id as it is

    std::lock_guard<std::recursive_mutex> guard(NetStorage::idLock());
    NetStorage::forgetIdBlocksOfOtherFile(db);
    QList<long>& free = DBTools::mhId[netId][tableName];
    bool ok = true;
    if (free.isEmpty()) {
        QSqlQuery query(db);
        NetStorage::execBound(query, QStringLiteral("select ID from IDGenerater where NetId = ? and TableName = ?"),
                              {qint64(netId), tableName});
        ok = DBTools::validateQuery(query);
        // The block starts after everything stored and everything this process
        // reserved; a table without a generator row starts after its highest
        // stored id, so that rows already present are never given out again.
        const long reserved = DBTools::mhNetMaxId.value(netId).value(tableName, 0);
        const long stored = NetStorage::maxStoredId(db, tableName, NetStorage::NetRows::of(netId));
        long start = 0;
        QSqlQuery write(db);
        if (ok && query.next()) {
            start = std::max({long(query.value(0).toLongLong()), reserved, stored});
            NetStorage::execBound(write, QStringLiteral("update IDGenerater set ID = ? where NetId = ? and TableName = ?"),
                                  {qint64(start) + kV6IdBlock, qint64(netId), tableName});
        } else if (ok) {
            start = std::max(reserved, stored);
            NetStorage::execBound(write, QStringLiteral("insert into IDGenerater(NetId, TableName, ID) values(?, ?, ?)"),
                                  {qint64(netId), tableName, qint64(start) + kV6IdBlock});
        }
        if (ok && DBTools::validateQuery(write)) {
            for (long i = 1; i <= kV6IdBlock; ++i)
                free.append(start + i);
            DBTools::mhNetMaxId[netId][tableName] = start + kV6IdBlock;
        } else {
            ok = false;
        }
    }
    if (free.isEmpty()) {
        id = 0;
        return false;
    }
    id = free.takeFirst();
    return ok;
}

bool DBTools_V6::setIDByTableName(QSqlDatabase& db, long netId, QString tableName, long id)
{
    // A sequence of a server keeps counting; SQLite hands the id out next.
    // Ids below 1 are no ids.
    if (DBTools::mDbDriver == kV6SqliteDriver && isIdTable(tableName) && id >= 1) {
        std::lock_guard<std::recursive_mutex> guard(NetStorage::idLock());
        NetStorage::forgetIdBlocksOfOtherFile(db);
        DBTools::mhId[netId][tableName].prepend(id);
    }
    return true;
}

bool DBTools_V6::validateQuery(QSqlQuery& query)
{
    const QSqlError error = query.lastError();
    if (!error.isValid())
        return true;
    const QVariant insertId = query.lastInsertId();
    mlCallDbResult.append(CallDbResult(query.lastQuery(), insertId.isValid() ? long(insertId.toLongLong()) : 0,
                                       error.text()));
    qDebug().noquote() << error.text();
    return false;
}

bool DBTools_V6::validateDatabase(QSqlDatabase& db)
{
    const QSqlError error = db.lastError();
    if (error.isValid()) {
        mlCallDbResult.append(CallDbResult(QString(), 0, error.text()));
        return false;
    }
    if (db.driverName() != kV6SqliteDriver)
        return true;
    QSqlQuery query(db);
    query.exec(QStringLiteral("select count(*) from IDGenerater"));
    return validateQuery(query);
}

bool DBTools_V6::openDatabaseForBackup(QSqlDatabase& db, QString path, bool)
{
    // Replace the default connection without leaving a second one behind.
    const QString defaultName = QLatin1String(QSqlDatabase::defaultConnection);
    if (QSqlDatabase::contains(defaultName)) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(defaultName);
    }
    db = QSqlDatabase::addDatabase(kV6SqliteDriver);
    db.setHostName(QStringLiteral("127.0.0.1"));
    db.setDatabaseName(path);
    db.open();
    return validateDatabase(db);
}

// ---- helpers of the multi-network sources ----------------------------------

namespace V6Store {

bool check(QSqlQuery& query, Check list)
{
    switch (list) {
    case Check::None:
        return !query.lastError().isValid();
    case Check::Storage:
        return DBTools::validateQuery(query);
    case Check::Multi:
        return DBTools_V6::validateQuery(query);
    }
    return false;
}

bool run(QSqlQuery& query, const QString& sql, const Values& values)
{
    if (!query.prepare(sql))
        return false;
    for (const auto& value : values)
        query.bindValue(QLatin1Char(':') + value.first, value.second);
    return query.exec();
}

bool runFirst(QSqlQuery& query, const QString& sql, const Values& values)
{
    return run(query, sql, values) && query.next();
}

bool insertRow(QSqlDatabase& db, const QString& table, const Values& values, Check list)
{
    QSqlQuery query(db);
    ZonespedStore::runInsert(query, table, values);
    return check(query, list);
}

bool appendIds(QSqlDatabase& db, const QString& sql, const Values& values, QList<long>& ids, Check list)
{
    QSqlQuery query(db);
    run(query, sql, values);
    const bool ok = check(query, list);
    while (query.next())
        ids.append(int32(query.value(0)));
    return ok;
}

Values net(long netId)
{
    return {{QStringLiteral("NetId"), qint64(netId)}};
}

void begin(QSqlDatabase& db, bool own)
{
    if (own)
        db.transaction();
}

bool finish(QSqlDatabase& db, bool own, bool ok)
{
    if (!own)
        return ok;
    if (!ok) {
        db.rollback();
        return false;
    }
    db.commit();
    if (!DBTools_V6::validateDatabase(db)) {
        db.rollback();
        return false;
    }
    return true;
}

QString letter(bool value)
{
    return value ? QStringLiteral("T") : QStringLiteral("F");
}

} // namespace V6Store
