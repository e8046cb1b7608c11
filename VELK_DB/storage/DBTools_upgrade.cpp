// Schema upgrade of SQLite network files, engine and road-network steps.
// Every step looks at the catalogue first and only adds what is missing, so
// the whole list runs on every opening. Nothing here stops the upgrade: a
// failed statement is written to the debug channel (or ignored) and the next
// step follows. The pedestrian, signal and closing steps continue in
// DBTools_upgrade_closing.cpp.
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/storage/DBTools_upgrade_engine.h"

#include "VELK_DB/log/AppVersionManager.h"

#include <QtCore/QDebug>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

struct ColumnDef
{
    const char* name;
    const char* type;
    const char* defaultValue;
};

// Columns that step 11 adds to an older RoadWorkZone; entries 1 to 21 are
// also the tail of the table that step 12 creates.
constexpr ColumnDef kRoadWorkZoneColumns[] = {
    {"borrowed", "INTEGER", "0"},
    {"upCautionLength", "Numeric(9, 3)", "0"},
    {"upTransitionLength", "Numeric(9, 3)", "0"},
    {"upBufferLength", "Numeric(9, 3)", "0"},
    {"downTransitionLength", "Numeric(9, 3)", "0"},
    {"downTerminationLength", "Numeric(9, 3)", "0"},
    {"dispUpCautionLogo", "INTEGER", "0"},
    {"dispUpTransitionLogo", "INTEGER", "0"},
    {"dispBufferLogo", "INTEGER", "0"},
    {"dispDownTransitionLogo", "INTEGER", "0"},
    {"dispTerminationLogo", "INTEGER", "0"},
    {"duration", "BIGINT", "0"},
    {"startTime", "BIGINT", "0"},
    {"roadWorkZoneStartName", "VARCHAR(32)", "roadWorkZoneStart"},
    {"confluenceName", "VARCHAR(32)", "leftConfluence"},
    {"limitedSpeedName", "VARCHAR(32)", "limitedSpeed40"},
    {"driveName", "VARCHAR(32)", "leftDrive"},
    {"fenceName", "VARCHAR(32)", "fence"},
    {"roadWorkZoneEndName", "VARCHAR(32)", "roadWorkZoneEnd"},
    {"removeLimitedSpeedName", "VARCHAR(32)", "removeLimited40"},
    {"createCPUTime", "BIGINT", "0"},
    {"workZoneSceneType", "INTEGER", "1"},
};
constexpr int kRoadWorkZoneCreatedExtraColumns = 21;
// Releases up to this major version know only the first eight columns.
constexpr int kLastShortRoadWorkZoneMajor = 3;

constexpr ColumnDef kAccidentZoneColumns[] = {
    {"duration", "BIGINT", "0"},
    {"startTime", "BIGINT", "0"},
    {"limitedSpeed", "Numeric(9, 3)", "20.0"},
    {"controlLength", "Numeric(9, 3)", "50.0"},
};

template <size_t N>
void alterColumns(QSqlDatabase& db, const QString& table, const ColumnDef (&columns)[N])
{
    QStringList names;
    QStringList types;
    QStringList defaults;
    for (const ColumnDef& c : columns) {
        names << QString::fromLatin1(c.name);
        types << QString::fromLatin1(c.type);
        defaults << QString::fromLatin1(c.defaultValue);
    }
    if (!DBTools::alterTable(db, table, names, types, defaults))
        qDebug() << "";
}

// Step 3: the network record table and, in the same go, the network id and
// the point-list columns of the road tables. A file that has Net already
// gets none of these columns.
void upgradeNet(UpgradeEngine& e)
{
    if (e.tableExists(QStringLiteral("Net")))
        return;
    if (!e.logged(QStringLiteral(
            "create table Net (NetId Bigint not null, name Varchar(128) not null, "
            "sourceUrl Varchar(256) null, sourceType Varchar(64) not null, "
            "backgroundUrl Varchar(256) null, centerX NUMBER(12, 6) default 0, "
            "centerY NUMBER(12, 6) default 0, otherAttrsJson Varchar(102400) null, "
            "constraint PK_NET primary key (NetId))")))
        return;
    DBTools::insertNet(e.db, true);

    static const char* const kColumns[][3] = {
        {"Link", "NetId", "BIGINT NOT NULL ON CONFLICT IGNORE DEFAULT 0"},
        {"Link", "centerLinePointsJson", "BINARY(102400)"},
        {"Link", "leftBreakPointsJson", "BINARY(102400)"},
        {"Link", "rightBreakPointsJson", "BINARY(102400)"},
        {"Link", "otherAttrsJson", "BINARY(102400)"},
        {"Connector", "leftBreakPointsJson", "BINARY(102400)"},
        {"Connector", "rightBreakPointsJson", "BINARY(102400)"},
        {"Connector", "otherAttrsJson", "BINARY(102400)"},
        {"Lane", "centerLinePointsJson", "BINARY(102400)"},
        {"Lane", "leftBreakPointsJson", "BINARY(102400)"},
        {"Lane", "rightBreakPointsJson", "BINARY(102400)"},
        {"Lane", "otherAttrsJson", "BINARY(102400)"},
        {"LaneConnector", "centerLinePointsJson", "BINARY(102400)"},
        {"LaneConnector", "otherAttrsJson", "BINARY(102400)"},
    };
    e.addColumns(kColumns, std::size(kColumns));
}

// Steps 11 and 12.
void upgradeRoadWorkZone(UpgradeEngine& e)
{
    const QString table = QStringLiteral("RoadWorkZone");
    for (const char* probe : {"borrowed", "roadWorkZoneStartName", "createCPUTime", "workZoneSceneType"}) {
        if (!DBTools::tableHasField(e.db, table, QString::fromLatin1(probe))) {
            alterColumns(e.db, table, kRoadWorkZoneColumns);
            break;
        }
    }

    if (e.tableExists(table))
        return;
    const int major = AppVersionManager().currVersion().msMajorVersion.toInt(nullptr, 10);
    QString sql = QStringLiteral(
        "create table RoadWorkZone (roadWorkZoneId BIGINT not null, name VARCHAR(32) not null, "
        "location Numeric(12, 2) not null, zoneLength Numeric(12, 2) not null, "
        "limitSpeed Numeric(12, 2) not null, roadID BIGINT not null, roadName VARCHAR(32) null, "
        "roadType VARCHAR(32) not null, ");
    if (major > kLastShortRoadWorkZoneMajor) {
        for (int i = 0; i < kRoadWorkZoneCreatedExtraColumns; ++i) {
            sql += QStringLiteral("%1 %2 not null, ")
                       .arg(QString::fromLatin1(kRoadWorkZoneColumns[i].name),
                            QString::fromLatin1(kRoadWorkZoneColumns[i].type));
        }
    }
    sql += QStringLiteral("constraint PK_RoadWorkZone primary key (roadWorkZoneId))");
    e.logged(sql);
    e.idRow(table);
    e.silent(QStringLiteral(
        "create table RoadWorkZoneWithLane (roadWorkZoneId Bigint not null, laneNumber Integer not null, "
        "toLaneNumber Integer not null, "
        "constraint PK_ROADWOKZONEWITHLANE primary key (roadWorkZoneId, laneNumber, toLaneNumber), "
        "constraint FK_ROADWOKZ_R_31_ROADWORK foreign key (roadWorkZoneId) "
        "references RoadWorkZone (roadWorkZoneId))"));
}

// Steps 13 and 14.
void upgradeAccidentZone(UpgradeEngine& e)
{
    const QString table = QStringLiteral("AccidentZone");
    if (!DBTools::tableHasField(e.db, table, QStringLiteral("controlLength")))
        alterColumns(e.db, table, kAccidentZoneColumns);

    if (e.createTable(table, QStringLiteral(
            "create table AccidentZone (accidentZoneId Bigint not null, name Varchar(32) not null, "
            "location Float not null, zoneLength Float not null, roadId Bigint not null, "
            "roadType Varchar(32) not null, duration BIGINT not null, startTime BIGINT not null, "
            "limitedSpeed Numeric(9, 3) not null, controlLength Numeric(9, 3) not null, "
            "constraint PK_ACCIDENTZONE primary key (accidentZoneId))")) == UpgradeEngine::Existed)
        return;
    e.idRow(table);
    e.silent(QStringLiteral(
        "create table AccidentZoneWithLane (accidentZoneId Bigint not null, laneNumber Integer not null, "
        "toLaneNumber Integer not null, "
        "constraint PK_ACCIDENTZONEWITHLANE primary key (accidentZoneId, laneNumber, toLaneNumber), "
        "constraint FK_ACCIDENT_R_32_ACCIDENT foreign key (accidentZoneId) "
        "references AccidentZone (accidentZoneId))"));
}

void upgradeRoadSteps(UpgradeEngine& e)
{
    // 1, 2: vehicle detectors of actuated signal control.
    createVehicleDetectorTables(e);

    // 3
    upgradeNet(e);

    // 4 to 8: columns of signal lamps, connectors, links, decision points
    // and vehicle types.
    static const char* const kColumns[][3] = {
        {"SignalLamp", "TrafficLightId", "INT"},
        {"SignalLamp", "signalPhaseIDs", "Varchar(256) null"},
        {"Connector", "ext1", "Numeric(6, 2) DEFAULT 0"},
        {"Connector", "ext2", "Numeric(6, 2) DEFAULT 0"},
        {"Connector", "extSize", "BIGINT DEFAULT 0"},
        // The double-quoted T is taken by SQLite as the text T.
        {"Link", "autoZ", "Char(1) DEFAULT \"T\""},
        {"DecisionPoint", "randomRatio", "Numeric(15, 5) DEFAULT 1.00 NOT NULL"},
        {"VehicleType", "commercialVehicle", "INTEGER DEFAULT 0"},
        {"VehicleType", "maxPassengerCapacity", "INTEGER DEFAULT 1"},
        {"VehicleType", "initialPassengerCount", "INTEGER DEFAULT 1"},
        {"VehicleType", "vehicleTypeCodeBase", "Bigint DEFAULT 0 NOT NULL"},
    };
    e.addColumns(kColumns, std::size(kColumns));

    // 9: display settings, with a neutral first row.
    if (e.createTable(QStringLiteral("NetDisplayConfig"), QStringLiteral(
            "create table NetDisplayConfig (backgroundmapposx Numeric(15, 5) not null, "
            "backgroundmapposy Numeric(15, 5) not null, centerx Numeric(15, 5) not null, "
            "centery Numeric(15, 5) null, scale Numeric(15, 5) not null, "
            "otherAttrsJson Varchar(102400) not null)")) != UpgradeEngine::Existed) {
        e.insertRow(QStringLiteral("NetDisplayConfig"),
                    {QStringLiteral("backgroundmapposx"), QStringLiteral("backgroundmapposy"),
                     QStringLiteral("centerx"), QStringLiteral("centery"), QStringLiteral("scale"),
                     QStringLiteral("otherAttrsJson")},
                    {0, 0, 0, 0, 1, QString::fromUtf8(QJsonDocument(QJsonObject()).toJson(QJsonDocument::Compact))});
    }

    // 10: road-side units.
    if (e.createTable(QStringLiteral("Rsu"), QStringLiteral(
            "create table Rsu (rsuID Bigint not null, name Varchar(32) not null, roadID Bigint not null, "
            "roadName Varchar(32) null, roadType Varchar(32) not null, detectDist Numeric(9, 2) not null, "
            "x Numeric(15, 5) not null, y Numeric(15, 5) not null, z Numeric(9, 2) not null, "
            "angle Numeric(9, 2) not null, constraint PK_RSU primary key (rsuID))"))
        != UpgradeEngine::Existed)
        e.idRow(QStringLiteral("Rsu"));

    // 11 to 14: road event zones.
    upgradeRoadWorkZone(e);
    upgradeAccidentZone(e);

    // 15 to 17
    e.createTable(QStringLiteral("AccidentZoneInterval"), QStringLiteral(
        "create table AccidentZoneInterval (intervalID Bigint not null, accidentZoneID Bigint not null, "
        "startTime Bigint not null, endTime Bigint not null, zoneLength Numeric(9, 3) not null, "
        "location Numeric(9, 3) not null, limitedSpeed Numeric(9, 2) not null, "
        "controlLength Numeric(9, 2) not null, lAccidentZoneWithLaneNumber TEXT not null, "
        "constraint PK_ACCIDENTZONEINTERVAL primary key (intervalID), "
        "constraint FK_ACCIDENTZONEINTERVAL_ACCIDENTZONE foreign key (accidentZoneID) "
        "references AccidentZone (accidentZoneId))"));
    e.createTable(QStringLiteral("LaneLimitChange"), QStringLiteral(
        "create table LaneLimitChange (id Bigint not null, name VARCHAR(32) null, laneId Bigint not null, "
        "location Numeric(12, 2) not null, length Numeric(12, 2) not null, "
        "distToLeft Numeric(6, 2) not null, distToRight Numeric(6, 2) not null, "
        "allowForcedChange BOOL not null, fullLane BOOL not null, direction INT not null)"));
    e.createTable(QStringLiteral("LaneLimitSpeed"), QStringLiteral(
        "create table LaneLimitSpeed (id Bigint not null, laneId Bigint not null, "
        "maxSpeed Numeric(12, 2) not null, minSpeed Numeric(12, 2) not null, vehicleTypeCode INT not null)"));

    // 18
    if (e.createTable(QStringLiteral("LimitedZone"), QStringLiteral(
            "create table LimitedZone (limitedZoneId Bigint not null, name Varchar(32) not null, "
            "location Float not null, zoneLength Float not null, limitSpeed Float not null, "
            "roadId Bigint not null, roadType Varchar(32) not null, "
            "constraint PK_LIMITEDZONE primary key (limitedZoneId))")) != UpgradeEngine::Existed) {
        e.idRow(QStringLiteral("LimitedZone"));
        e.silent(QStringLiteral(
            "create table LimitedZoneWithLane (limitedZoneId Bigint not null, laneNumber Integer not null, "
            "toLaneNumber Integer not null, "
            "constraint PK_LIMITEDZONEWITHLANE primary key (limitedZoneId, laneNumber, toLaneNumber), "
            "constraint FK_LIMITEDZ_R_63_LIMITEDZ foreign key (limitedZoneId) "
            "references LimitedZone (limitedZoneId) on update restrict on delete restrict)"));
    }

    // 19: connector areas; connectors get their area only when the table came.
    if (e.createTable(QStringLiteral("ConnectorArea"), QStringLiteral(
            "create table ConnectorArea (connAreaId Bigint not null, name Varchar(32) not null, "
            "constraint PK_CONNECTORAREA primary key (connAreaId))")) == UpgradeEngine::Created) {
        e.idRow(QStringLiteral("ConnectorArea"));
        e.logged(QStringLiteral("ALTER TABLE Connector ADD COLUMN connAreaId Bigint not null default 0"));
    }

    // 20: median-opening reconstructions.
    if (e.createTable(QStringLiteral("Reconstruction"), QStringLiteral(
            "create table Reconstruction (reconstructionId BIGINT not null, roadWorkZoneId BIGINT not null, "
            "limitedZoneId BIGINT not null, passagewayLength Numeric(9, 3) not null, "
            "R Numeric(12, 3) not null, V Numeric(12, 3) not null, phih Numeric(12, 3) not null, "
            "ih Numeric(12, 3) not null, Da Numeric(12, 3) not null, Dn Numeric(12, 3) not null, "
            "Dc Numeric(12, 3) not null, length Numeric(12, 3) not null, startDateTime BIGINT not null, "
            "endDateTime BIGINT not null, borrowedNum Integer not null, "
            "constraint PK_RECONSTRUCTION primary key (reconstructionId), "
            "constraint FK_RECONSTR_R60_ROADWORK foreign key (roadWorkZoneId) "
            "references RoadWorkZone (roadWorkZoneId) on update restrict on delete restrict, "
            "constraint FK_RECONSTR_R61_ROADWORK foreign key (limitedZoneId) "
            "references LimitedZone (limitedZoneId) on update restrict on delete restrict)"))
        != UpgradeEngine::Existed) {
        e.idRow(QStringLiteral("Reconstruction"));
        e.silent(QStringLiteral(
            "create table PassagewayLanePoint (passagewayLanePointId Bigint not null, "
            "reconstructionId Bigint not null, laneId Bigint not null, status Integer not null, "
            "x Numeric(12, 3) not null, y Numeric(12, 3) not null, z Numeric(12, 3) not null, "
            "number Integer not null, constraint PK_PASSAGEWAYLANEPOINT primary key (passagewayLanePointId), "
            "constraint FK_PASSAGEW_R62_RECONSTR foreign key (reconstructionId) "
            "references Reconstruction (reconstructionId) on update restrict on delete restrict, "
            "constraint FK_PASSAGEW_R63_LANE foreign key (laneId) "
            "references Lane (laneID) on update restrict on delete restrict)"));
    }
}

} // namespace

UpgradeEngine::UpgradeEngine(QSqlDatabase& database)
    : db(database)
    , query(database)
{
}

bool UpgradeEngine::tableExists(const QString& table)
{
    query.prepare(QStringLiteral("select * from sqlite_master where type = 'table' and name = :name"));
    query.bindValue(QStringLiteral(":name"), table);
    return query.exec() && query.next();
}

bool UpgradeEngine::tableHasText(const QString& table, const QString& text)
{
    return DBTools::tableSqlContains(db, table, text);
}

UpgradeEngine::Outcome UpgradeEngine::createTable(const QString& table, const QString& sql)
{
    if (tableExists(table))
        return Existed;
    return logged(sql) ? Created : Failed;
}

void UpgradeEngine::addColumn(const QString& table, const QString& column, const QString& sql)
{
    if (!tableHasText(table, column))
        silent(sql);
}

bool UpgradeEngine::logged(const QString& sql)
{
    const bool ok = query.exec(sql);
    logIfFailed(query, ok);
    return ok;
}

bool UpgradeEngine::silent(const QString& sql)
{
    return query.exec(sql);
}

void UpgradeEngine::idRow(const QString& sequence)
{
    // A file of several networks reserves ids per network, and makes the row
    // of a table when that network draws its first id: a row without its
    // network would belong to none.
    if (perNetworkIds())
        return;
    query.prepare(QStringLiteral("insert into IDGenerater([TableName], [ID]) values(:name, 0)"));
    query.bindValue(QStringLiteral(":name"), sequence);
    logIfFailed(query, query.exec());
}

bool UpgradeEngine::perNetworkIds()
{
    if (idsPerNetwork < 0)
        idsPerNetwork = DBTools::tableHasField(db, QStringLiteral("IDGenerater"), QStringLiteral("NetId")) ? 1 : 0;
    return idsPerNetwork == 1;
}

void UpgradeEngine::idRowIfMissing(const QString& sequence)
{
    if (perNetworkIds())
        return;
    query.prepare(QStringLiteral("select * from IDGenerater where TableName = :name"));
    query.bindValue(QStringLiteral(":name"), sequence);
    if (query.exec() && query.next())
        return;
    idRow(sequence);
}

void UpgradeEngine::addColumns(const char* const (*columns)[3], size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const QString table = QString::fromLatin1(columns[i][0]);
        const QString column = QString::fromLatin1(columns[i][1]);
        addColumn(table, column,
                  QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, column, QString::fromLatin1(columns[i][2])));
    }
}

bool UpgradeEngine::insertRow(const QString& table, const QStringList& columns, const QVariantList& values)
{
    prepareInsert(query, table, columns);
    bindRow(query, columns, values);
    const bool ok = query.exec();
    logIfFailed(query, ok);
    return ok;
}

void UpgradeEngine::prepareInsert(QSqlQuery& q, const QString& table, const QStringList& columns)
{
    QStringList placeholders;
    for (const QString& column : columns)
        placeholders << QLatin1Char(':') + column;
    q.prepare(QStringLiteral("insert into %1(%2) values(%3)")
                  .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
}

void UpgradeEngine::bindRow(QSqlQuery& q, const QStringList& columns, const QVariantList& values)
{
    for (int i = 0; i < columns.size(); ++i)
        q.bindValue(QLatin1Char(':') + columns.at(i), values.value(i));
}

void UpgradeEngine::logIfFailed(const QSqlQuery& q, bool ok)
{
    if (!ok)
        qDebug().noquote() << q.lastError().text();
}

void createVehicleDetectorTables(UpgradeEngine& e)
{
    if (e.createTable(QStringLiteral("VehicleDetector"), QStringLiteral(
            "create table VehicleDetector (vehicleDetectorId Bigint not null, signalGroupID Bigint not null, "
            "name Varchar(32) not null, phaseNumber Integer not null, roadId Bigint not null, "
            "roadType Varchar(32) not null, laneNumber Integer not null, toLaneNumber Integer null, "
            "length Numeric(9,4) not null, distToTerminal Numeric(9,4) not null, type Varchar(32) not null, "
            "maxGreen Integer not null, constraint PK_VEHICLEDETECTOR primary key (vehicleDetectorId), "
            "constraint FK_VEHICLED_R_33_SIGNALGR foreign key (signalGroupID) "
            "references SignalGroup (signalGroupID) on update restrict on delete restrict)"))
        != UpgradeEngine::Existed)
        e.idRow(QStringLiteral("VehicleDetector"));
    e.createTable(QStringLiteral("DetectorVehiType"), QStringLiteral(
        "create table DetectorVehiType (vehicleDetectorId Bigint not null, vehicleTypeCode Bigint not null, "
        "constraint PK_DETECTORVEHITYPE primary key (vehicleDetectorId, vehicleTypeCode), "
        "constraint FK_DETECTOR_DETECTORV_VEHICLED foreign key (vehicleDetectorId) "
        "references VehicleDetector (vehicleDetectorId) on update restrict on delete restrict, "
        "constraint FK_DETECTOR_DETECTORV_VEHICLET foreign key (vehicleTypeCode) "
        "references VehicleType (vehicleTypeCode) on update restrict on delete restrict)"));
}

bool DBTools::tableSqlContains(QSqlDatabase& db, const QString& tableName, const QString& text)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "select * from sqlite_master where type = 'table' and name = :name and sql like(:pattern)"));
    query.bindValue(QStringLiteral(":name"), tableName);
    query.bindValue(QStringLiteral(":pattern"), QStringLiteral("%%1%").arg(text));
    return query.exec() && query.next();
}

void DBTools::updateDatabase(QSqlDatabase& db)
{
    UpgradeEngine engine(db);
    upgradeRoadSteps(engine);
    upgradeClosingSteps(engine);
}
