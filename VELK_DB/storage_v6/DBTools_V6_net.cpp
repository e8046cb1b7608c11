// The network rows of a database with several networks: adding a network,
// rewriting its row, wiping its objects before it is saved again, and its
// scene, display and simulation settings.
#include "VELK_DB/storage_v6/DBTools_V6.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/config/SimulateConfiguration.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/storage_v6/DBTools_V6_p.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/model/IModelNet.h"
#include "VelkInterfaces/model/IVelkModel.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QPointF>
#include <QtCore/QSet>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

using namespace V6Store;

namespace {

const QString kV6DefaultNetName = QStringLiteral("QUOREL");

// The tables that hold a network's objects, in deletion order (children
// first), in groups; after each group the running result takes the check of
// the group's last statement.
const QList<QStringList>& networkObjectTables()
{
    static const QList<QStringList> groups = {
        {"BusStationPassengerArriving"},
        {"BusStationLine", "BusLineRoad", "BusLine", "BusStation"},
        {"ReduceSpeedVehiType", "ReduceSpeedInterval", "ReduceSpeedArea", "VehicleDrivInfoCollecter",
         "VehicleQueueCounter", "VehicleTravelDetector", "DetectorVehiType", "VehicleDetector", "SignalLamp",
         "SignalColor", "SignalPhase", "SignalGroup", "VehicleConsDetail", "VehicleConstitutent", "VehicleType",
         "DepartureInterval", "DeparturePoint"},
        {"RoutingFlowRatio", "RoutingLaneConnector"},
        {"RoutingLink", "Routing", "DecisionPoint"},
        {"GuideArrow"},
        {"RoadWorkZoneWithLane"},
        {"RoadWorkZone"},
        {"AccidentZoneWithLane", "AccidentZoneInterval", "AccidentZone"},
        {"LimitedZoneWithLane", "LimitedZone"},
        {"PassagewayLanePoint", "Reconstruction"},
        {"LaneConnector"},
        {"Connector", "ConnectorArea", "LinkVertex", "Lane", "Link", "Node"},
        {"Vertex", "TrafficLight", "SignalPlan", "NweSignalPhase", "PedestrianType", "PedestrianComposition",
         "PedestrianRectArea", "PedestrianEllipseArea", "PedestrianTriangleArea", "PedestrianFanShapeArea",
         "PedestrianPolygonArea", "PedestrianSideWalk", "PedestrianCrossWalk", "PedestrianQueueRegion",
         "CrossWalkTrafficLight", "PedestrianPathStartPoint", "PedestrianDecisionPoint", "PedestrianPathEndPoint",
         "PedestrianPathMiddlePoint", "PedestrianPath", "PedestrianPathStartPointConfigInfo",
         "PedestrianDecisionPointConfigInfo", "PedestrianModelParam", "LayerInfo", "PedestrianGateGroup",
         "PedestrianTravelDetector", "PedestrianRegionEvaluationConfigInfo", "PedestrianHeatmapConfigInfo"},
    };
    return groups;
}

// Names of the database's tables in lower case, asked of the driver once.
QSet<QString> lowerCaseTables(QSqlDatabase& db)
{
    QSet<QString> names;
    const QStringList tables = db.tables(QSql::Tables);
    for (const QString& table : tables)
        names.insert(table.toLower());
    return names;
}

// The end of insertNet and updateNet: commit when own; a connection error
// then (a failed transaction call or commit) is recorded in the list the
// user interface reads and fails the writer.
bool finishNetRow(QSqlDatabase& db, bool own, bool ok)
{
    if (own) {
        if (ok)
            db.commit();
        else
            db.rollback();
    }
    const QSqlError error = db.lastError();
    if (error.isValid()) {
        if (own)
            db.rollback();
        DBTools::mlCallDbResult.append(CallDbResult(QString(), 0, error.text()));
        return false;
    }
    return ok;
}

// One display switch of the current network into every Configuration row.
bool updateConfigSwitch(QSqlDatabase& db, const QString& column, bool value, bool own)
{
    begin(db, own);
    QSqlQuery query(db);
    // The column is one of the two fixed names of the callers.
    run(query, QStringLiteral("update Configuration set %1 = :value").arg(column),
        {{QStringLiteral("value"), letter(value)}});
    return finish(db, own, check(query, Check::Multi));
}

} // namespace

bool DBTools_V6::insertNet(QSqlDatabase& db, long netId, QString name, QPointF center, QString sourceType,
                           QString backgroundUrl, QString otherAttrsJson, bool isDefault, bool ownTransaction)
{
    QSqlQuery exists(db);
    if (runFirst(exists, QStringLiteral("select * from Net where NetId = :NetId"), net(netId)))
        return false;
    begin(db, ownTransaction);
    QSqlQuery query(db);
    run(query,
        QStringLiteral("insert into Net(NetId, name, centerX, centerY, sourceType, backgroundUrl, otherAttrsJson, "
                       "isDefault) values(:NetId, :name, :centerX, :centerY, :sourceType, :backgroundUrl, "
                       ":otherAttrsJson, :isDefault)"),
        {{QStringLiteral("NetId"), qint64(netId)},
         {QStringLiteral("name"), name.isEmpty() ? kV6DefaultNetName : name},
         {QStringLiteral("centerX"), center.x()},
         {QStringLiteral("centerY"), center.y()},
         {QStringLiteral("sourceType"), sourceType},
         {QStringLiteral("backgroundUrl"), backgroundUrl},
         {QStringLiteral("otherAttrsJson"), otherAttrsJson},
         {QStringLiteral("isDefault"), letter(isDefault)}});
    return finishNetRow(db, ownTransaction, check(query, Check::Storage));
}

bool DBTools_V6::updateNet(QSqlDatabase& db, long netId, QString name, QString sourceUrl, QString sourceType,
                           QString backgroundUrl, double centerX, double centerY, QString description,
                           QString otherAttrsJson, bool isDefault, bool ownTransaction)
{
    const bool withCaption = DBTools::tableHasField(db, QStringLiteral("Net"), QStringLiteral("caption"));
    begin(db, ownTransaction);
    Values values = {{QStringLiteral("NetId"), qint64(netId)},
                     {QStringLiteral("name"), name.isEmpty() ? kV6DefaultNetName : name},
                     {QStringLiteral("sourceUrl"), sourceUrl},
                     {QStringLiteral("sourceType"), sourceType},
                     {QStringLiteral("backgroundUrl"), backgroundUrl},
                     {QStringLiteral("centerX"), centerX},
                     {QStringLiteral("centerY"), centerY},
                     {QStringLiteral("otherAttrsJson"), otherAttrsJson},
                     {QStringLiteral("isDefault"), letter(isDefault)}};
    if (withCaption)
        values.append({QStringLiteral("caption"), description});
    QSqlQuery query(db);
    run(query,
        QStringLiteral("update Net set name = :name, sourceUrl = :sourceUrl, sourceType = :sourceType, "
                       "backgroundUrl = :backgroundUrl, centerX = :centerX, centerY = :centerY, %1"
                       "otherAttrsJson = :otherAttrsJson, isDefault = :isDefault where NetId = :NetId")
            .arg(withCaption ? QStringLiteral("caption = :caption, ") : QString()),
        values);
    return finishNetRow(db, ownTransaction, check(query, Check::Storage));
}

bool DBTools_V6::removeNetData(QSqlDatabase& db, long netId, bool ownTransaction)
{
    if (ownTransaction) {
        db.transaction();
        if (!validateDatabase(db)) {
            db.rollback();
            db.close();
            return false;
        }
    }
    // The plug-in and the extension models drop their own data first.
    if (gpVelkPlugin) {
        if (CustomerNet* customer = gpVelkPlugin->customerNet())
            customer->deleteCustomerData();
    }
    if (gpPubModel) {
        if (IModelNet* modelNet = gpPubModel->modelNet())
            modelNet->deleteCustomerData();
    }
    // A table the database lacks (a server made from the smaller schema, an
    // older file) holds nothing to delete: it is passed over instead of
    // failing the whole save.
    const QSet<QString> present = lowerCaseTables(db);
    bool ok = true;
    for (const QStringList& group : networkObjectTables()) {
        QSqlQuery last(db);
        bool ran = false;
        for (const QString& table : group) {
            if (!present.contains(table.toLower()))
                continue;
            QSqlQuery query(db);
            run(query, QStringLiteral("delete from %1 where NetId = :NetId").arg(table), net(netId));
            last = query;
            ran = true;
        }
        if (ok && ran)
            ok = check(last, Check::Storage);
    }
    return finish(db, ownTransaction, ok);
}

bool DBTools_V6::updateConfigIfShowBackgroundMap(QSqlDatabase& db, bool ownTransaction)
{
    return updateConfigSwitch(db, QStringLiteral("showBackgroundMap"), gNet.config()->showBackgroundMap,
                              ownTransaction);
}

bool DBTools_V6::updateConfigIfShowGrid(QSqlDatabase& db, bool ownTransaction)
{
    return updateConfigSwitch(db, QStringLiteral("showGrid"), gNet.config()->showGrid, ownTransaction);
}

bool DBTools_V6::saveConfiguration(QSqlDatabase& db, long netId, bool ownTransaction)
{
    begin(db, ownTransaction);
    QSqlQuery remove(db);
    run(remove, QStringLiteral("delete from Configuration where NetId = :NetId"), net(netId));
    bool ok = check(remove, Check::Storage);
    const Configuration* config = gNet.config();
    // The picture: raw bytes in a file, Base64 text on a server, nothing elsewhere.
    QVariant picture;
    if (db.driverName() == QLatin1String("QSQLITE"))
        picture = config->backgroundMap;
    else if (db.driverName() == QLatin1String("QPSQL"))
        picture = QString::fromLatin1(config->backgroundMap.toBase64());
    QSqlQuery insert(db);
    run(insert,
        QStringLiteral("insert into Configuration(NetId, sceneWidth, sceneHeight, scale, showGrid, showBackgroundMap, "
                       "backgroundMap, saveDate, scaleFactor) values(:NetId, :sceneWidth, :sceneHeight, :scale, "
                       ":showGrid, :showBackgroundMap, :backgroundMap, :saveDate, :scaleFactor)"),
        {{QStringLiteral("NetId"), qint64(netId)},
         {QStringLiteral("sceneWidth"), config->sceneWidth},
         {QStringLiteral("sceneHeight"), config->sceneHeight},
         {QStringLiteral("scale"), config->scale},
         {QStringLiteral("showGrid"), letter(config->showGrid)},
         {QStringLiteral("showBackgroundMap"), letter(config->showBackgroundMap)},
         {QStringLiteral("backgroundMap"), picture},
         {QStringLiteral("saveDate"), config->saveDate},
         {QStringLiteral("scaleFactor"), config->scaleFactor}});
    ok = check(insert, Check::Storage) && ok;
    return finish(db, ownTransaction, ok);
}

bool DBTools_V6::saveNetDisplayConfig(QSqlDatabase& db, long netId, QPointF backgroundMapPos, QPointF viewCenter,
                                      double viewScale, bool ownTransaction)
{
    begin(db, ownTransaction);
    QSqlQuery remove(db);
    run(remove, QStringLiteral("delete from NetDisplayConfig where NetId = :NetId"), net(netId));
    bool ok = check(remove, Check::Storage);
    QSqlQuery insert(db);
    run(insert,
        QStringLiteral("insert into NetDisplayConfig(NetId, backgroundmapposx, backgroundmapposy, centerx, centery, "
                       "scale, otherAttrsJson) values(:NetId, :backgroundmapposx, :backgroundmapposy, :centerx, "
                       ":centery, :scale, :otherAttrsJson)"),
        {{QStringLiteral("NetId"), qint64(netId)},
         {QStringLiteral("backgroundmapposx"), backgroundMapPos.x()},
         {QStringLiteral("backgroundmapposy"), backgroundMapPos.y()},
         {QStringLiteral("centerx"), viewCenter.x()},
         {QStringLiteral("centery"), viewCenter.y()},
         {QStringLiteral("scale"), viewScale},
         {QStringLiteral("otherAttrsJson"),
          QString::fromUtf8(QJsonDocument(gNetDisplayConfig.exportJsonObj()).toJson(QJsonDocument::Compact))}});
    ok = check(insert, Check::Storage) && ok;
    return finish(db, ownTransaction, ok);
}

bool DBTools_V6::saveSimuConfiguration(QSqlDatabase& db, long netId, SimulateConfiguration& config,
                                       bool ownTransaction)
{
    begin(db, ownTransaction);
    bool ok = true;
    // Older files lack the pedestrian-trace column; the check goes through
    // the driver, so a server is asked its own catalogue.
    if (!DBTools::tableHasField(db, QStringLiteral("SimulateConfiguration"),
                                QStringLiteral("recordPedestrianTrace"))) {
        QSqlQuery add(db);
        ok = add.exec(
            QStringLiteral("ALTER TABLE SimulateConfiguration ADD recordPedestrianTrace Integer not null default 0"));
    }
    QSqlQuery count(db);
    ok = runFirst(count, QStringLiteral("select count(*) from SimulateConfiguration where NetId = :NetId"),
                  net(netId))
         && ok;
    if (ok && count.value(0).toLongLong() == 0) {
        QSqlQuery insert(db);
        ok = run(insert,
                 QStringLiteral("insert into SimulateConfiguration(NetId, simuTimeInterval, recordTrace, "
                                "recordPedestrianTrace, vehiCollectDataInterval, vehiQueueDataInterval, "
                                "vehiTravelDataInterval, acceMultiples, simuAccuracy, randSeed) "
                                "values(:NetId, 3600, 'F', 0, 0, 0, 0, 1, 20, 0)"),
                 net(netId));
    }
    QSqlQuery update(db);
    run(update,
        QStringLiteral("update SimulateConfiguration set simuTimeInterval = :simuTimeInterval, "
                       "recordTrace = :recordTrace, recordPedestrianTrace = :recordPedestrianTrace, "
                       "vehiCollectDataInterval = :vehiCollectDataInterval, "
                       "vehiQueueDataInterval = :vehiQueueDataInterval, "
                       "vehiTravelDataInterval = :vehiTravelDataInterval, acceMultiples = :acceMultiples, "
                       "simuAccuracy = :simuAccuracy, randSeed = :randSeed where NetId = :NetId"),
        {{QStringLiteral("simuTimeInterval"), config.mSimuTimeInterval},
         {QStringLiteral("recordTrace"), letter(config.mbRecordTrace)},
         {QStringLiteral("recordPedestrianTrace"), config.mbRecordPedestrianTrace ? 1 : 0},
         {QStringLiteral("vehiCollectDataInterval"), config.mVehiCollectDataInterval},
         {QStringLiteral("vehiQueueDataInterval"), config.mVehiQueueDataInterval},
         {QStringLiteral("vehiTravelDataInterval"), config.mVehiTravelDataInterval},
         {QStringLiteral("acceMultiples"), config.acceMultiples()},
         {QStringLiteral("simuAccuracy"), config.mSimuAccuracy},
         {QStringLiteral("randSeed"), qint64(uint(config.mRandSeed))},
         {QStringLiteral("NetId"), qint64(netId)}});
    ok = check(update, Check::Storage) && ok;
    return finish(db, ownTransaction, ok);
}

bool DBTools_V6::selectSimuConfiguration(QSqlDatabase& db, long netId, SimulateConfiguration& config)
{
    QSqlQuery query(db);
    if (!runFirst(query, QStringLiteral("select * from SimulateConfiguration where NetId = :NetId"), net(netId)))
        return true;
    const RowReader row{query};
    config.mSimuTimeInterval = row.i("simuTimeInterval");
    config.mbRecordTrace = row.s("recordTrace").startsWith(QLatin1Char('T'));
    config.mbRecordPedestrianTrace = query.record().indexOf(QStringLiteral("recordPedestrianTrace")) >= 0
                                     && row.b("recordPedestrianTrace");
    config.mVehiCollectDataInterval = row.i("vehiCollectDataInterval");
    config.mVehiQueueDataInterval = row.i("vehiQueueDataInterval");
    config.mVehiTravelDataInterval = row.i("vehiTravelDataInterval");
    config.setAcceMultiples(row.i("acceMultiples"));
    config.mSimuAccuracy = row.i("simuAccuracy");
    config.mRandSeed = row.i("randSeed");
    return true;
}
