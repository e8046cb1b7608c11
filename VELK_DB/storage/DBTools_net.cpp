// Network record (table Net) and the network-wide settings rows
// (Configuration, NetDisplayConfig, SimulateConfiguration); emptying the
// network content before a whole-network save.
#include "VELK_DB/storage/DBTools.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/config/SimulateConfiguration.h"
#include "VELK_DB/storage_v6/DBTools_V6.h"
#include "VELK_DB/storage/DBTools_conncache_p.h"
#include "VELK_DB/storage/DBTools_net_p.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/model/IModelNet.h"
#include "VelkInterfaces/model/IVelkModel.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointF>
#include <QtCore/QVariant>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

using NetStorage::endOwnTransaction;
using NetStorage::execChecked;
using NetStorage::isMultiNetwork;

namespace {

const QString kDefaultNetName = QStringLiteral("QUOREL");

QString compactJson(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString flag(bool value)
{
    return value ? QStringLiteral("T") : QStringLiteral("F");
}

// The tables holding network content, in deletion order (children first).
// The six entries marked true are the checked statements.
const QList<QPair<QString, bool>>& contentTables()
{
    static const QList<QPair<QString, bool>> tables = {
        {"Configuration", false}, {"BusStationPassengerArriving", true}, {"BusStationLine", false},
        {"BusLineRoad", false}, {"BusLine", false}, {"BusStation", true},
        {"ReduceSpeedVehiType", false}, {"ReduceSpeedInterval", false}, {"ReduceSpeedArea", false},
        {"VehicleDrivInfoCollecter", false}, {"VehicleQueueCounter", false},
        {"VehicleTravelDetector", false}, {"DetectorVehiType", false}, {"VehicleDetector", false},
        {"SignalLamp", false}, {"SignalMainLine", false}, {"SignalColor", false},
        {"SignalPhase", false}, {"SignalGroup", false}, {"VehicleConsDetail", false},
        {"VehicleConstitutent", false}, {"VehicleType", false}, {"DepartureInterval", false},
        {"DeparturePoint", true}, {"RoutingFlowRatio", false}, {"RoutingLaneConnector", true},
        {"RoutingLink", false}, {"Routing", false}, {"DecisionPoint", false}, {"GuideArrow", false},
        {"RoadWorkZoneWithLane", false}, {"RoadWorkZone", false}, {"AccidentZoneWithLane", false},
        {"AccidentZoneInterval", false}, {"AccidentZone", false}, {"LimitedZoneWithLane", false},
        {"LimitedZone", false}, {"PassagewayLanePoint", false}, {"Reconstruction", false},
        {"LaneConnector", false}, {"ConnectorLimitVehicle", false}, {"Connector", false},
        {"ConnectorArea", false}, {"LinkVertex", false}, {"LaneLimitVehicle", false},
        {"LaneLimitChange", false}, {"LaneLimitSpeed", false}, {"Lane", false}, {"Link", false},
        {"Node", true}, {"Vertex", false}, {"TrafficLight", false}, {"SignalPlan", false},
        {"NweSignalPhase", false}, {"SignalColor", false}, {"PedestrianType", false},
        {"PedestrianComposition", false}, {"PedestrianRectArea", false},
        {"PedestrianEllipseArea", false}, {"PedestrianTriangleArea", false},
        {"PedestrianFanShapeArea", false}, {"PedestrianPolygonArea", false},
        {"PedestrianSideWalk", false}, {"PedestrianCrossWalk", false},
        {"PedestrianGateGroup", false}, {"PedestrianQueueRegion", false},
        {"CrossWalkTrafficLight", false}, {"PedestrianPathStartPoint", false},
        {"PedestrianDecisionPoint", false}, {"PedestrianPathEndPoint", false},
        {"PedestrianPathMiddlePoint", false}, {"PedestrianPath", false},
        {"PedestrianPathStartPointConfigInfo", false}, {"PedestrianDecisionPointConfigInfo", false},
        {"PedestrianTravelDetector", false}, {"PedestrianModelParam", false}, {"LayerInfo", false},
        {"PedestrianRegionEvaluationConfigInfo", false}, {"PedestrianHeatmapConfigInfo", true},
    };
    return tables;
}

// Insert (with the name test first) or update of the Net row; the connection
// check that follows replaces the one of a writer's own transaction.
bool writeNetRow(QSqlDatabase& db, long netId, const QString& name, QPointF center,
                 const QString& sourceType, const QString& backgroundUrl, const QString& json,
                 bool ownTransaction, bool insert)
{
    if (insert) {
        QSqlQuery exists(db);
        exists.prepare(QStringLiteral("select NetId from Net where name = :name"));
        exists.bindValue(QStringLiteral(":name"), name);
        if (exists.exec() && exists.next())
            return false;
    }
    NetStorage::beginOwnTransaction(db, ownTransaction);
    const bool withCenter = DBTools::tableHasField(db, QStringLiteral("Net"), QStringLiteral("centerX"));
    QString sql;
    if (insert) {
        sql = withCenter ? QStringLiteral("insert into Net(NetId, name, centerX, centerY, sourceType, backgroundUrl, otherAttrsJson)"
                                          " values(:NetId, :name, :centerX, :centerY, :sourceType, :backgroundUrl, :otherAttrsJson)")
                         : QStringLiteral("insert into Net(NetId, name, sourceType, backgroundUrl, otherAttrsJson)"
                                          " values(:NetId, :name, :sourceType, :backgroundUrl, :otherAttrsJson)");
    } else {
        sql = withCenter ? QStringLiteral("update Net set name = :name, centerX = :centerX, centerY = :centerY,"
                                          " sourceType = :sourceType, backgroundUrl = :backgroundUrl,"
                                          " otherAttrsJson = :otherAttrsJson where NetId = :NetId")
                         : QStringLiteral("update Net set name = :name, sourceType = :sourceType,"
                                          " backgroundUrl = :backgroundUrl, otherAttrsJson = :otherAttrsJson"
                                          " where NetId = :NetId");
    }
    QSqlQuery query(db);
    if (!NetStorage::prepareChecked(query, sql)) {
        if (ownTransaction)
            db.rollback();
        return false;
    }
    query.bindValue(QStringLiteral(":NetId"), qlonglong(netId));
    query.bindValue(QStringLiteral(":name"), name.isEmpty() ? kDefaultNetName : name);
    if (withCenter) {
        query.bindValue(QStringLiteral(":centerX"), center.x());
        query.bindValue(QStringLiteral(":centerY"), center.y());
    }
    query.bindValue(QStringLiteral(":sourceType"), sourceType);
    query.bindValue(QStringLiteral(":backgroundUrl"), backgroundUrl);
    query.bindValue(QStringLiteral(":otherAttrsJson"), json);
    const bool ok = execChecked(query);
    if (ownTransaction)
        db.commit();
    const QSqlError error = db.lastError();
    if (error.isValid()) {
        if (ownTransaction)
            db.rollback();
        DBTools::mlCallDbResult.append(CallDbResult(QString(), 0, error.text()));
        return false;
    }
    return ok;
}

// Runs the statements one after another (all of them, whatever fails); the
// result is the conjunction of their checks.
bool execAll(QSqlDatabase& db, const QList<QPair<QString, QList<QPair<QString, QVariant>>>>& statements)
{
    bool ok = true;
    for (const auto& statement : statements) {
        QSqlQuery query(db);
        if (!NetStorage::prepareChecked(query, statement.first)) {
            ok = false;
            continue;
        }
        for (const auto& binding : statement.second)
            query.bindValue(binding.first, binding.second);
        if (!execChecked(query))
            ok = false;
    }
    return ok;
}

void fillNet(const QSqlQuery& query, Net& net)
{
    net.sourceType = query.value(QStringLiteral("sourceType")).toString();
    net.sourceUrl = query.value(QStringLiteral("sourceUrl")).toString();
    net.otherAttrsJson = query.value(QStringLiteral("otherAttrsJson")).toString();
    net.backgroundUrl = query.value(QStringLiteral("backgroundUrl")).toString();
    net.centerX = query.value(QStringLiteral("centerX")).toDouble();
    net.centerY = query.value(QStringLiteral("centerY")).toDouble();
}

} // namespace

bool DBTools::insertNet(QSqlDatabase& db, long netId, QString name, QPointF center, QString sourceType,
                        QString backgroundUrl, QString otherAttrsJson, bool ownTransaction)
{
    if (isMultiNetwork(db))
        return DBTools_V6::insertNet(db, netId, name, center, sourceType, backgroundUrl, otherAttrsJson,
                                     false, ownTransaction);
    return writeNetRow(db, netId, name, center, sourceType, backgroundUrl, otherAttrsJson,
                       ownTransaction, true);
}

bool DBTools::insertNet(QSqlDatabase& db, long netId, QString name, QPointF center, QString sourceType,
                        QString backgroundUrl, QJsonObject otherAttrs, bool ownTransaction)
{
    return writeNetRow(db, netId, name, center, sourceType, backgroundUrl, compactJson(otherAttrs),
                       ownTransaction, true);
}

bool DBTools::insertNet(QSqlDatabase& db, bool ownTransaction)
{
    return insertNet(db, gNet.netId, gNet.name, QPointF(gNet.centerX, gNet.centerY), gNet.sourceType,
                     gNet.backgroundUrl, gNet.otherAttrs(), ownTransaction);
}

bool DBTools::updateNet(QSqlDatabase& db, long netId, QString name, QPointF center, QString sourceType,
                        QString backgroundUrl, QJsonObject otherAttrs, bool ownTransaction)
{
    return writeNetRow(db, netId, name, center, sourceType, backgroundUrl, compactJson(otherAttrs),
                       ownTransaction, false);
}

bool DBTools::updateNet(QSqlDatabase& db, long netId, bool ownTransaction)
{
    // A single-network file keeps its record through the eight-argument form.
    if (!isMultiNetwork(db))
        return true;
    return DBTools_V6::updateNet(db, netId, gNet.name, gNet.sourceUrl, gNet.sourceType, gNet.backgroundUrl,
                                 gNet.centerX, gNet.centerY, gNet.explain(), gNet.otherAttrsJson,
                                 gNet.isDefault, ownTransaction);
}

bool DBTools::removeNetData(QSqlDatabase& db, long netId, bool ownTransaction)
{
    if (isMultiNetwork(db))
        return DBTools_V6::removeNetData(db, netId, ownTransaction);
    if (!NetStorage::beginNetWipe(db, ownTransaction, &DBTools::validateDatabase))
        return false;
    bool ok = true;
    for (const auto& table : contentTables()) {
        QSqlQuery query(db);
        query.exec(QStringLiteral("delete from %1").arg(table.first));
        if (table.second && ok)
            ok = validateQuery(query);
    }
    return endOwnTransaction(db, ownTransaction, ok);
}

bool DBTools::saveConfiguration(QSqlDatabase& db, long netId, bool ownTransaction)
{
    if (isMultiNetwork(db))
        return DBTools_V6::saveConfiguration(db, netId, ownTransaction);
    NetStorage::beginOwnTransaction(db, ownTransaction);
    const Configuration* config = gNet.config();
    const bool ok = execAll(db, {
        {QStringLiteral("delete from Configuration"), {}},
        {QStringLiteral("insert into Configuration(sceneWidth, sceneHeight, scale, showGrid, showBackgroundMap,"
                        " backgroundMap, saveDate, scaleFactor) values(:sceneWidth, :sceneHeight, :scale,"
                        " :showGrid, :showBackgroundMap, :backgroundMap, :saveDate, :scaleFactor)"),
         {{QStringLiteral(":sceneWidth"), config->sceneWidth},
          {QStringLiteral(":sceneHeight"), config->sceneHeight},
          {QStringLiteral(":scale"), config->scale},
          {QStringLiteral(":showGrid"), flag(config->showGrid)},
          {QStringLiteral(":showBackgroundMap"), flag(config->showBackgroundMap)},
          {QStringLiteral(":backgroundMap"), config->backgroundMap},
          {QStringLiteral(":saveDate"), config->saveDate},
          {QStringLiteral(":scaleFactor"), config->scaleFactor}}},
    });
    return endOwnTransaction(db, ownTransaction, ok);
}

bool DBTools::updateConfigIfShowBackgroundMap(QSqlDatabase& db, bool ownTransaction)
{
    NetStorage::beginOwnTransaction(db, ownTransaction);
    const bool ok = execAll(db, {{QStringLiteral("update Configuration set showBackgroundMap = :showBackgroundMap"),
                                  {{QStringLiteral(":showBackgroundMap"), flag(gNet.config()->showBackgroundMap)}}}});
    return endOwnTransaction(db, ownTransaction, ok);
}

bool DBTools::updateConfigIfShowGrid(QSqlDatabase& db, bool ownTransaction)
{
    NetStorage::beginOwnTransaction(db, ownTransaction);
    const bool ok = execAll(db, {{QStringLiteral("update Configuration set showGrid = :showGrid"),
                                  {{QStringLiteral(":showGrid"), flag(gNet.config()->showGrid)}}}});
    return endOwnTransaction(db, ownTransaction, ok);
}

bool DBTools::saveNetDisplayConfig(QSqlDatabase& db, long netId, QPointF backgroundMapPos, QPointF viewCenter,
                                   double viewScale, bool ownTransaction)
{
    if (isMultiNetwork(db))
        return DBTools_V6::saveNetDisplayConfig(db, netId, backgroundMapPos, viewCenter, viewScale,
                                                ownTransaction);
    NetStorage::beginOwnTransaction(db, ownTransaction);
    const bool ok = execAll(db, {
        {QStringLiteral("delete from NetDisplayConfig"), {}},
        {QStringLiteral("insert into NetDisplayConfig(backgroundmapposx, backgroundmapposy, centerx, centery,"
                        " scale, otherAttrsJson) values(:backgroundmapposx, :backgroundmapposy, :centerx,"
                        " :centery, :scale, :otherAttrsJson)"),
         {{QStringLiteral(":backgroundmapposx"), backgroundMapPos.x()},
          {QStringLiteral(":backgroundmapposy"), backgroundMapPos.y()},
          {QStringLiteral(":centerx"), viewCenter.x()},
          {QStringLiteral(":centery"), viewCenter.y()},
          {QStringLiteral(":scale"), viewScale},
          {QStringLiteral(":otherAttrsJson"), compactJson(gNetDisplayConfig.exportJsonObj())}}},
    });
    return endOwnTransaction(db, ownTransaction, ok);
}

bool DBTools::saveSimuConfiguration(QSqlDatabase& db, long netId, SimulateConfiguration& config,
                                    bool ownTransaction)
{
    if (isMultiNetwork(db))
        return DBTools_V6::saveSimuConfiguration(db, netId, config, ownTransaction);
    if (!tableSqlContains(db, QStringLiteral("SimulateConfiguration"), QStringLiteral("recordPedestrianTrace"))) {
        QSqlQuery add(db);
        add.exec(QStringLiteral("alter table SimulateConfiguration add recordPedestrianTrace Integer not null default 0"));
    }
    QSqlQuery count(db);
    count.exec(QStringLiteral("select count(*) from SimulateConfiguration"));
    // A missing table is a failure: nothing could be saved.
    if (!validateQuery(count) || !count.next())
        return false;
    const int rows = count.value(0).toInt();
    NetStorage::beginOwnTransaction(db, ownTransaction);
    bool ok = true;
    if (rows != 1) {
        ok = execAll(db, {
            {QStringLiteral("delete from SimulateConfiguration"), {}},
            {QStringLiteral("insert into SimulateConfiguration(simuTimeInterval, recordTrace, recordPedestrianTrace,"
                            " vehiCollectDataInterval, vehiQueueDataInterval, vehiTravelDataInterval, acceMultiples,"
                            " simuAccuracy, randSeed) values(3600, 'F', 0, 0, 0, 0, 1, 20, 0)"),
             {}},
        });
    }
    ok = execAll(db, {{QStringLiteral("update SimulateConfiguration set simuTimeInterval = :simuTimeInterval,"
                                      " recordTrace = :recordTrace, recordPedestrianTrace = :recordPedestrianTrace,"
                                      " vehiCollectDataInterval = :vehiCollectDataInterval,"
                                      " vehiQueueDataInterval = :vehiQueueDataInterval,"
                                      " vehiTravelDataInterval = :vehiTravelDataInterval,"
                                      " acceMultiples = :acceMultiples, simuAccuracy = :simuAccuracy,"
                                      " randSeed = :randSeed"),
                       {{QStringLiteral(":simuTimeInterval"), config.mSimuTimeInterval},
                        {QStringLiteral(":recordTrace"), flag(config.mbRecordTrace)},
                        {QStringLiteral(":recordPedestrianTrace"), config.mbRecordPedestrianTrace ? 1 : 0},
                        {QStringLiteral(":vehiCollectDataInterval"), config.mVehiCollectDataInterval},
                        {QStringLiteral(":vehiQueueDataInterval"), config.mVehiQueueDataInterval},
                        {QStringLiteral(":vehiTravelDataInterval"), config.mVehiTravelDataInterval},
                        {QStringLiteral(":acceMultiples"), config.acceMultiples()},
                        {QStringLiteral(":simuAccuracy"), config.mSimuAccuracy},
                        {QStringLiteral(":randSeed"), uint(config.mRandSeed)}}}})
         && ok;
    if (!ok) {
        if (ownTransaction)
            db.rollback();
        return false;
    }
    return endOwnTransaction(db, ownTransaction, ok);
}

bool DBTools::selectSimuConfiguration(QSqlDatabase& db, long netId, SimulateConfiguration& config)
{
    if (isMultiNetwork(db))
        return DBTools_V6::selectSimuConfiguration(db, netId, config);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select * from SimulateConfiguration")) || !query.next())
        return true;
    const QSqlRecord row = query.record();
    auto has = [&row](const char* column) { return row.indexOf(QLatin1String(column)) >= 0; };
    auto value = [&query](const char* column) { return query.value(QLatin1String(column)); };
    if (has("simuTimeInterval"))
        config.mSimuTimeInterval = value("simuTimeInterval").toInt();
    if (has("recordTrace"))
        config.mbRecordTrace = value("recordTrace").toString() == QLatin1String("T");
    if (has("recordPedestrianTrace"))
        config.mbRecordPedestrianTrace = value("recordPedestrianTrace").toBool();
    if (has("vehiCollectDataInterval"))
        config.mVehiCollectDataInterval = value("vehiCollectDataInterval").toInt();
    if (has("vehiQueueDataInterval"))
        config.mVehiQueueDataInterval = value("vehiQueueDataInterval").toInt();
    if (has("vehiTravelDataInterval"))
        config.mVehiTravelDataInterval = value("vehiTravelDataInterval").toInt();
    if (has("acceMultiples"))
        config.setAcceMultiples(value("acceMultiples").toInt());
    if (has("simuAccuracy"))
        config.mSimuAccuracy = value("simuAccuracy").toInt();
    if (has("randSeed"))
        config.mRandSeed = value("randSeed").toInt();
    return true;
}

QByteArray DBTools::selectBackgroundMap(QSqlDatabase& db, long netId)
{
    QSqlQuery query(db);
    // The version read at opening already tells; otherwise the stored one.
    if (dbVer() >= NetStorage::kFirstMultiNetworkVersion || isMultiNetwork(db)) {
        query.prepare(QStringLiteral("select backgroundMap from Configuration where NetId = :NetId"));
        query.bindValue(QStringLiteral(":NetId"), qlonglong(netId));
    } else {
        query.prepare(QStringLiteral("select backgroundMap from Configuration"));
    }
    if (!query.exec() || !query.next())
        return QByteArray();
    return query.value(0).toByteArray();
}

long DBTools::selectMaxNetId(QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select max(NetId) from Net")) || !query.next())
        return -1;
    return long(query.value(0).toLongLong());   // NULL (empty table) reads as 0
}

bool DBTools::selectNetId(QSqlDatabase& db, long netId)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select NetId from Net where NetId = :NetId"));
    query.bindValue(QStringLiteral(":NetId"), qlonglong(netId));
    return query.exec() && query.next();
}

Net* DBTools::selectNetById(QSqlDatabase& db, long netId)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select * from Net where NetId = :NetId"));
    query.bindValue(QStringLiteral(":NetId"), qlonglong(netId));
    if (!query.exec() || !query.next())
        return nullptr;
    gNet.netId = netId;
    // A network file is named after its file.
    gNet.name = db.driverName() == QLatin1String("QSQLITE")
                    ? QFileInfo(db.databaseName()).completeBaseName()
                    : query.value(QStringLiteral("name")).toString();
    fillNet(query, gNet);
    const int defaultColumn = query.record().indexOf(QStringLiteral("isDefault"));
    const QString isDefault = defaultColumn >= 0 ? query.value(defaultColumn).toString() : QString();
    gNet.isDefault = isDefault == QLatin1String("T") || isDefault == QLatin1String("1");
    return &gNet;
}

Net* DBTools::selectNetIdByName(QSqlDatabase& db, QString name)
{
    QSqlQuery query(db);
    if (name.isEmpty()) {
        query.prepare(QStringLiteral("select * from Net order by netId"));
    } else {
        query.prepare(QStringLiteral("select * from Net where name = :name"));
        query.bindValue(QStringLiteral(":name"), name);
    }
    if (!query.exec() || !query.next())
        return nullptr;
    gNet.netId = long(query.value(QStringLiteral("NetId")).toLongLong());
    gNet.name = query.value(QStringLiteral("name")).toString();
    fillNet(query, gNet);
    return &gNet;
}

QList<Net> DBTools::selectNets(QSqlDatabase& db)
{
    QList<Net> nets;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select NetId, name, otherAttrsJson from Net order by NetId")))
        return nets;
    while (query.next()) {
        Net net;
        net.netId = long(query.value(0).toLongLong());
        net.name = query.value(1).toString();
        net.otherAttrsJson = query.value(2).toString();
        nets.append(net);
    }
    return nets;
}

namespace NetStorage {

bool isMultiNetwork(QSqlDatabase& db)
{
    // Read per call, answered from the connection's cache while nothing in
    // the database changed.
    return storedVersion(db) >= kFirstMultiNetworkVersion;
}

bool prepareChecked(QSqlQuery& query, const QString& sql)
{
    return query.prepare(sql) || DBTools::validateQuery(query);
}

bool execChecked(QSqlQuery& query)
{
    query.exec();
    return DBTools::validateQuery(query);
}

bool checkQuery(QSqlQuery& query)
{
    return DBTools::validateQuery(query);
}

bool execBound(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    if (!query.prepare(sql))
        return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

bool tableExists(QSqlDatabase& db, const QString& table)
{
    QSqlQuery query(db);
    // Each driver answers from its own catalogue; SQLite names compare
    // without regard to case, a server keeps unquoted names in lower case.
    const bool found =
        db.driverName() == QLatin1String("QSQLITE")
            ? execBound(query,
                        QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ? collate nocase"),
                        {table})
            : execBound(query,
                        QStringLiteral("select count(*) from information_schema.tables "
                                       "where table_schema = current_schema() and table_name = ?"),
                        {table.toLower()});
    return found && query.next() && query.value(0).toLongLong() > 0;
}

void beginOwnTransaction(QSqlDatabase& db, bool ownTransaction)
{
    if (ownTransaction)
        db.transaction();
}

bool endOwnTransaction(QSqlDatabase& db, bool ownTransaction, bool ok)
{
    if (!ownTransaction)
        return ok;
    db.commit();
    if (!DBTools::validateDatabase(db)) {
        db.rollback();
        return false;
    }
    return ok;
}

} // namespace NetStorage

bool NetStorage::beginNetWipe(QSqlDatabase& db, bool ownTransaction, bool (*checkDatabase)(QSqlDatabase&))
{
    if (ownTransaction) {
        db.transaction();
        if (!checkDatabase(db)) {
            db.rollback();
            db.close();
            return false;
        }
    }
    // The plug-in and the extension models delete their own rows first.
    if (gpVelkPlugin) {
        if (CustomerNet* customer = gpVelkPlugin->customerNet())
            customer->deleteCustomerData();
    }
    if (gpPubModel) {
        if (IModelNet* modelNet = gpPubModel->modelNet())
            modelNet->deleteCustomerData();
    }
    return true;
}
