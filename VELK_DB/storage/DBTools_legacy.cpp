// Files of older shape or language: recognising a version-1 file, bringing
// its tables up to the version-2 layout, and converting the stored words of
// a Chinese file to English.
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/storage/DBTools_upgrade_engine.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/SimulateConfiguration.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QPair>
#include <QtCore/QVariant>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

// Id sequences of a version-2 file, in the order they are written.
const char* const kVersion2Sequences[] = {
    "Vertex", "Link", "Lane", "Connector", "LaneConnector", "DecisionPoint", "DeparturePoint", "BusLine",
    "BusStation", "ChangeLaneModelParam", "DepartureInterval", "DriveFollowModelParam", "DriveFollowModelParamOVM",
    "DriveFollowModelParamWiedemann74", "DriveFollowModelParamWiedemann99", "Node", "ReduceSpeedArea",
    "ReduceSpeedInterval", "Routing", "SignalGroup", "SignalPhase", "VehicleConstitutent",
    "VehicleDrivInfoCollecter", "VehicleQueueCounter", "VehicleTravelDetector", "General", "SignalLamp",
    "BusStationLine", "EventArea", "ParkingLot", "RoutingFLowRatio",
};

// Flow ratios written for the older routings cover the whole run.
constexpr qint64 kWholeRunStart = 1;
constexpr qint64 kWholeRunEnd = 9999999;

QString quotedName(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Step 1: a version-1 IDGenerater may hold a single row; rebuild it with one
// row per sequence, each at the largest id its table holds.
void rebuildSequences(UpgradeEngine& e)
{
    // A table of per-network reservations is never a version-1 table.
    if (e.perNetworkIds())
        return;
    if (!e.query.exec(QStringLiteral("select count(*) from IDGenerater")) || !e.query.next()
        || e.query.value(0).toLongLong() > 1)
        return;
    e.logged(QStringLiteral("drop table IDGenerater"));
    e.logged(QStringLiteral("CREATE TABLE [IDGenerater] ([TableName] VARCHAR(32) NOT NULL, [ID] Bigint NOT NULL)"));
    e.db.transaction();
    for (const char* name : kVersion2Sequences)
        e.idRow(QString::fromLatin1(name));
    QSqlQuery update(e.db);
    update.prepare(QStringLiteral("update IDGenerater set ID = :id where TableName = :name"));
    for (const char* name : kVersion2Sequences) {
        const QString table = QString::fromLatin1(name);
        qint32 maxId = 0;
        QSqlQuery rows(e.db);
        if (e.tableExists(table) && rows.exec(QStringLiteral("select * from %1").arg(table))) {
            while (rows.next())
                maxId = qMax(maxId, rows.value(0).toInt());
        }
        update.bindValue(QStringLiteral(":id"), maxId);
        update.bindValue(QStringLiteral(":name"), table);
        UpgradeEngine::logIfFailed(update, update.exec());
    }
    e.db.commit();
}

// Step 4: one flow ratio per routing, equal to its old proportion.
void createRoutingFlowRatios(UpgradeEngine& e)
{
    if (e.createTable(QStringLiteral("RoutingFLowRatio"), QStringLiteral(
            "create table RoutingFLowRatio (RoutingFLowRatioID Bigint not null, routingID Bigint not null, "
            "startDateTime Bigint not null, endDateTime Bigint not null, ratio Numeric(9, 2) not null, "
            "constraint PK_ROUTINGFLOWRATIO primary key (RoutingFLowRatioID), "
            "constraint FK_ROUTINGF_R32_ROUTING foreign key (routingID) references Routing (routingID) "
            "on update restrict on delete restrict)")) != UpgradeEngine::Created)
        return;
    QList<QPair<qint64, double>> routings;
    if (e.query.exec(QStringLiteral("select routingID, proportion from Routing"))) {
        while (e.query.next())
            routings.append({e.query.value(0).toLongLong(), e.query.value(1).toDouble()});
    }
    e.db.transaction();
    const QStringList columns{QStringLiteral("RoutingFLowRatioID"), QStringLiteral("routingID"),
                              QStringLiteral("startDateTime"), QStringLiteral("endDateTime"), QStringLiteral("ratio")};
    for (const auto& routing : routings) {
        long id = 0;
        if (!DBTools::getIDByTableName(e.db, QStringLiteral("RoutingFLowRatio"), id) || id <= 0)
            continue;
        e.insertRow(QStringLiteral("RoutingFLowRatio"), columns,
                    {qint64(id), routing.first, kWholeRunStart, kWholeRunEnd, routing.second});
    }
    e.db.commit();
}

// Step 5.
void upgradeSimulateConfiguration(UpgradeEngine& e)
{
    if (e.tableExists(QStringLiteral("SimulateConfiguration"))) {
        e.addColumn(QStringLiteral("SimulateConfiguration"), QStringLiteral("recordPedestrianTrace"),
                    QStringLiteral("ALTER TABLE SimulateConfiguration ADD recordPedestrianTrace Integer not null default 0"));
        return;
    }
    if (!e.logged(QStringLiteral(
            "create table SimulateConfiguration (simuTimeInterval Integer not null, "
            "recordTrace Char(1) not null default 'F', recordPedestrianTrace Integer not null default 0, "
            "vehiCollectDataInterval Integer not null default 0, vehiQueueDataInterval Integer not null default 0, "
            "vehiTravelDataInterval Integer not null default 0, acceMultiples Integer not null default 1, "
            "simuAccuracy Integer not null default 20, randSeed Integer not null default 0)")))
        return;
    SimulateConfiguration config;
    config.inital();
    config.mSimuTimeInterval = 3600;
    DBTools::saveSimuConfiguration(e.db, gNet.id(), config, true);
}

void upgradeLogger(UpgradeEngine& e)
{
    e.createTable(QStringLiteral("Logger"), QStringLiteral(
        "create table Logger (logID Bigint NOT NULL, appVersionName Varchar(32) NOT NULL, "
        "appVersionDate Varchar(32) NOT NULL, operation Varchar(1000) NOT NULL, operDate Char(14) NOT NULL, "
        "primary key (logID))"));
    if (!e.tableExists(QStringLiteral("Logger")))
        return;
    static const char* const kColumns[][2] = {
        {"installId", "Bigint null"}, {"pluginName", "Varchar(32) null"}, {"pluginVersion", "Varchar(32) null"},
        {"pluginUuid", "Varchar(256) null"}, {"pluginFileName", "Varchar(64) null"},
        {"pluginValiCode", "Varchar(256) null"},
    };
    for (const auto& column : kColumns) {
        const QString name = QString::fromLatin1(column[0]);
        e.addColumn(QStringLiteral("Logger"), name,
                    QStringLiteral("ALTER TABLE Logger ADD %1 %2").arg(name, QString::fromLatin1(column[1])));
    }
}

void createVehicleTraceOption(UpgradeEngine& e)
{
    const QStringList& columns = DBTools::vehicleTraceOptionColumns();
    QStringList definitions;
    for (const QString& column : columns)
        definitions << column + QStringLiteral(" Char(1) not null");
    if (e.createTable(QStringLiteral("VehicleTraceOption"),
                      QStringLiteral("create table VehicleTraceOption (%1)").arg(definitions.join(QStringLiteral(", "))))
        != UpgradeEngine::Created)
        return;
    QVariantList allFalse;
    for (int i = 0; i < columns.size(); ++i)
        allFalse << QStringLiteral("F");
    e.insertRow(QStringLiteral("VehicleTraceOption"), columns, allFalse);
}

// Column changes of the stored-word conversion: table and column.
const char* const kStoredWordColumns[][2] = {
    {"LinkType", "typeName"}, {"Link", "LinkType"}, {"Lane", "ExpectTravelDirection"}, {"Lane", "ActionType"},
    {"BusStation", "type"}, {"SignalColor", "color"}, {"VehicleType", "vehicleTypeName"},
};

} // namespace

bool DBTools::hasErrorFieldName(QSqlDatabase& db)
{
    QStringList tables;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("select * from sqlite_master where type = 'table' order by name"))) {
        while (query.next())
            tables << query.value(QStringLiteral("name")).toString();
    }
    bool found = false;
    for (const QString& table : tables) {
        if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quotedName(table))))
            continue;
        while (query.next()) {
            if (query.value(QStringLiteral("name")).toString().contains(QStringLiteral("Nnumber")))
                found = true;
        }
    }
    return found;
}

void DBTools::updateDatabase1x(QSqlDatabase& db)
{
    UpgradeEngine e(db);
    rebuildSequences(e);
    e.idRowIfMissing(QStringLiteral("RoutingFLowRatio"));

    if (e.query.exec(QStringLiteral("select count(*) from DriveFollowedModelParam")) && e.query.next()
        && e.query.value(0).toLongLong() == 1) {
        e.insertRow(QStringLiteral("DriveFollowedModelParam"),
                    {QStringLiteral("modelParamID"), QStringLiteral("maxAcce"), QStringLiteral("safeTimeInterval"),
                     QStringLiteral("desireDece"), QStringLiteral("spaceBetween"), QStringLiteral("alfa"),
                     QStringLiteral("beit")},
                    {2, 1, 1.5, 2, 0.5, 4, 2});
    }

    createRoutingFlowRatios(e);
    upgradeSimulateConfiguration(e);
    e.createTable(QStringLiteral("DbVersion"), QStringLiteral(
        "create table DbVersion (versionId Bigint not null, appVersion Varchar(32) not null, "
        "updateContent Text not null, updateDate Varchar(8) not null, "
        "constraint PK_DBVERSION primary key (versionId))"));
    if (e.createTable(QStringLiteral("GuideArrow"), QStringLiteral(
            "create table GuideArrow (guideArrowID Bigint not null, laneID Bigint not null, "
            "length Numeric(6,2) not null, distToTerminal Numeric(6,2) not null, arrowType int not null, "
            "constraint PK_LANE primary key (guideArrowID), constraint FK_GuideArrow_R2_Lane foreign key (laneID) "
            "references Lane (laneID) on update restrict on delete restrict)")) != UpgradeEngine::Existed)
        e.idRow(QStringLiteral("GuideArrow"));
    upgradeLogger(e);
    createVehicleTraceOption(e);
    createVehicleDetectorTables(e);
    createPluginTables(db);

    mlTableName.clear();
    metadata(db);
}

void DBTools::updateZhToEn(QSqlDatabase& db)
{
    db.transaction();
    QSqlQuery query(db);
    const QStringList keys = gSpecialWords.mmZhToEn.keys();
    for (const auto& column : kStoredWordColumns) {
        query.prepare(QStringLiteral("update %1 set %2 = :en where %2 = :zh")
                          .arg(QString::fromLatin1(column[0]), QString::fromLatin1(column[1])));
        for (const QString& zh : keys) {
            query.bindValue(QStringLiteral(":en"), gSpecialWords.mmZhToEn.value(zh));
            query.bindValue(QStringLiteral(":zh"), zh);
            query.exec();
        }
    }
    query.prepare(QStringLiteral("update VehicleConstitutent set name = :en where name = :zh"));
    query.bindValue(QStringLiteral(":en"), QStringLiteral("Default"));
    query.bindValue(QStringLiteral(":zh"), QStringLiteral("默认"));
    query.exec();

    query.prepare(QStringLiteral("update DbVersion set versionId = 3, appVersion = '3', updateContent = '', "
                                 "updateSql = '', updateDate = :updateDate"));
    query.bindValue(QStringLiteral(":updateDate"),
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")));
    query.exec();

    if (validateDatabase(db)) {
        db.commit();
        gSpecialWords.setDbIsEnglish(true);
    } else {
        db.rollback();
    }
}
