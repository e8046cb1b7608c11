// Schema upgrade, second half: pedestrian tables, layers, evaluation and
// heat-map settings, reduced-speed rows, configuration, signal control,
// plug-in tables, indexes and the metadata cache.
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/storage/DBTools_net_p.h"
#include "VELK_DB/storage/DBTools_upgrade_engine.h"

#include "VELK_DB/log/dbTextTable.h"
#include "VELK_DB/records/pedestrian/PedestrianType.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QDebug>
#include <QtCore/QMap>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace {

// Stored version from which a file holds several networks.
constexpr long kLastSingleNetworkVersion = 5;

// Text-table entries of the default pedestrian composition and types.
constexpr int kTextDefaultComposition = 8;
constexpr int kTextFirstPedestrianType = 9;

bool hasColumnNamed(QSqlDatabase& db, const QString& table, const QString& column)
{
    // Only fixed table names reach the pragma.
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        return false;
    while (query.next()) {
        if (query.value(QStringLiteral("name")).toString() == column)
            return true;
    }
    return false;
}

// Default rows are checked like any storage statement (recorded on failure).
void insertDefaultRow(QSqlQuery& insert)
{
    insert.exec();
    if (!DBTools::validateQuery(insert))
        qDebug() << "Insert default data failed!";
}

// Step 21.
void upgradePedestrianType(UpgradeEngine& e)
{
    const UpgradeEngine::Outcome created = e.createTable(QStringLiteral("PedestrianType"), QStringLiteral(
        "create table PedestrianType (pedestrianTypeCode Bigint not null, templateCode Bigint not null default 1, "
        "pedestrianTypeName Varchar(32) null, radius Float not null, radiusStandardDeviation Float not null, "
        "desiredSpeed Float not null, desiredSpeedStandardDeviation Float not null, weight Float not null, "
        "weightStandardDeviation Float not null, constraint PK_PEDESTRIANTYPE primary key (pedestrianTypeCode))"));
    if (created == UpgradeEngine::Existed) {
        if (hasColumnNamed(e.db, QStringLiteral("PedestrianType"), QStringLiteral("templateCode"))) {
            e.silent(QStringLiteral("UPDATE PedestrianType SET templateCode = pedestrianTypeCode "
                                    "WHERE pedestrianTypeCode IN (1, 2, 3, 4) AND templateCode != pedestrianTypeCode"));
        } else if (e.silent(QStringLiteral("ALTER TABLE PedestrianType ADD COLUMN templateCode Bigint DEFAULT 1"))) {
            e.silent(QStringLiteral("UPDATE PedestrianType SET templateCode = pedestrianTypeCode "
                                    "WHERE pedestrianTypeCode IN (1, 2, 3, 4)"));
        }
        return;
    }
    if (created == UpgradeEngine::Failed)
        return;

    const QString* texts = dbTextTable();
    const PedestrianType defaults[] = {
        {1, 1, texts[kTextFirstPedestrianType], 0.35, 0.05, 1.2, 0.2, 65.0, 15.0},
        {2, 2, texts[kTextFirstPedestrianType + 1], 0.35, 0.05, 1.2, 0.2, 50.0, 15.0},
        {3, 3, texts[kTextFirstPedestrianType + 2], 0.35, 0.05, 1.0, 0.2, 55.0, 15.0},
        {4, 4, texts[kTextFirstPedestrianType + 3], 0.25, 0.05, 1.0, 0.2, 30.0, 15.0},
    };
    const QStringList columns{QStringLiteral("pedestrianTypeCode"), QStringLiteral("templateCode"),
                              QStringLiteral("pedestrianTypeName"), QStringLiteral("radius"),
                              QStringLiteral("radiusStandardDeviation"), QStringLiteral("desiredSpeed"),
                              QStringLiteral("desiredSpeedStandardDeviation"), QStringLiteral("weight"),
                              QStringLiteral("weightStandardDeviation")};
    QSqlQuery insert(e.db);
    UpgradeEngine::prepareInsert(insert, QStringLiteral("PedestrianType"), columns);
    for (const PedestrianType& t : defaults) {
        UpgradeEngine::bindRow(insert, columns,
                               {t.pedestrianTypeCode, t.templateCode, t.pedestrianTypeName, t.radius,
                                t.radiusStandardDeviation, t.desiredSpeed, t.desiredSpeedStandardDeviation, t.weight,
                                t.weightStandardDeviation});
        insertDefaultRow(insert);
    }
}

// Step 22.
void upgradePedestrianComposition(UpgradeEngine& e)
{
    if (e.createTable(QStringLiteral("PedestrianComposition"), QStringLiteral(
            "create table PedestrianComposition (compositionCode Bigint not null, compositionName Varchar(32), "
            "compositionDetail Blob, constraint PK_PEDESTRIANCOMPOSITION primary key (compositionCode))"))
        != UpgradeEngine::Created)
        return;
    // Composition detail: count, then (type code, share) pairs.
    QByteArray detail;
    {
        QDataStream out(&detail, QIODevice::WriteOnly);
        out << qint32(4);
        for (qint32 code = 1; code <= 4; ++code)
            out << code << 1.0;
    }
    const QStringList columns{QStringLiteral("compositionCode"), QStringLiteral("compositionName"),
                              QStringLiteral("compositionDetail")};
    QSqlQuery insert(e.db);
    UpgradeEngine::prepareInsert(insert, QStringLiteral("PedestrianComposition"), columns);
    UpgradeEngine::bindRow(insert, columns, {1, dbTextTable()[kTextDefaultComposition], detail});
    insertDefaultRow(insert);
}

struct AreaTable
{
    const char* table;
    const char* idColumn;
    const char* shapeColumns;
    const char* key;
};

// Steps 23 to 27.
void upgradePedestrianAreas(UpgradeEngine& e)
{
    static const AreaTable kAreas[] = {
        {"PedestrianRectArea", "pedestrianRectAreaId", "rect Blob not null", "PK_PEDESTRIANRECTAREA"},
        {"PedestrianEllipseArea", "pedestrianEllipseAreaId", "rect Blob not null", "PK_PEDESTRIANELLIPSEAREA"},
        {"PedestrianTriangleArea", "pedestrianTriangleAreaId", "rect Blob not null", "PK_PEDESTRIANTRIANGLEAREA"},
        {"PedestrianFanShapeArea", "pedestrianFanShapeAreaId",
         "r1 Float not null, r2 Float not null, startAngle Float not null, sweepAngle Float not null",
         "PK_PEDESTRIANFANSHAPEAREA"},
        {"PedestrianPolygonArea", "pedestrianPolygonAreaId", "polygon Blob not null", "PK_PEDESTRIANPOLYGONAREA"},
    };
    static const char* const kAreaColumns[][2] = {
        {"name", "Varchar(32)"},
        {"expectSpeedFactor", "Float not null DEFAULT 1"},
        {"color", "Varchar(32) not null DEFAULT '#AAA8B3'"},
        {"isObstacle", "INTEGER not null DEFAULT 0"},
        {"isBoardingArea", "INTEGER not null DEFAULT 0"},
        {"isAlightingArea", "INTEGER not null DEFAULT 0"},
        {"isEvaluationArea", "INTEGER not null DEFAULT 0"},
        {"elevation", "Float not null DEFAULT 0"},
        {"layerId", "Bigint not null DEFAULT -1"},
    };
    for (const AreaTable& area : kAreas) {
        const QString table = QString::fromLatin1(area.table);
        const QString create =
            QStringLiteral("create table %1 (%2 Bigint not null, layerId Bigint not null DEFAULT -1, name Varchar(32), "
                           "color Varchar(32) not null, isObstacle INTEGER not null, "
                           "isBoardingArea INTEGER not null DEFAULT 0, isAlightingArea INTEGER not null DEFAULT 0, "
                           "expectSpeedFactor Float not null, %3, pos Blob not null, elevation Float not null, "
                           "rotation Float not null, constraint %4 primary key (%2))")
                .arg(table, QString::fromLatin1(area.idColumn), QString::fromLatin1(area.shapeColumns),
                     QString::fromLatin1(area.key));
        if (e.createTable(table, create) != UpgradeEngine::Existed)
            continue;
        for (const auto& column : kAreaColumns) {
            const QString name = QString::fromLatin1(column[0]);
            e.addColumn(table, name,
                        QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, name, QString::fromLatin1(column[1])));
        }
    }
}

// Adds named columns of a walkway table that exists; the definitions are
// those of the area tables plus the cross walk's own two.
void addWalkwayColumns(UpgradeEngine& e, const QString& table, const QStringList& columns)
{
    static const QMap<QString, QString> kDefinitions = {
        {QStringLiteral("name"), QStringLiteral("Varchar(32)")},
        {QStringLiteral("expectSpeedFactor"), QStringLiteral("Float not null DEFAULT 1")},
        {QStringLiteral("redLightSpeedFactor"), QStringLiteral("Float not null DEFAULT 1")},
        {QStringLiteral("crossWalkAngle"), QStringLiteral("Float not null DEFAULT 0")},
        {QStringLiteral("color"), QStringLiteral("Varchar(32) not null DEFAULT '#AAA8B3'")},
        {QStringLiteral("isEvaluationArea"), QStringLiteral("INTEGER not null DEFAULT 0")},
        {QStringLiteral("elevation"), QStringLiteral("Float not null DEFAULT 0")},
        {QStringLiteral("layerId"), QStringLiteral("Bigint not null DEFAULT -1")},
    };
    for (const QString& column : columns)
        e.addColumn(table, column, QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, column, kDefinitions.value(column)));
}

// Steps 28 to 31.
void upgradePedestrianWalkways(UpgradeEngine& e)
{
    if (e.createTable(QStringLiteral("PedestrianSideWalk"), QStringLiteral(
            "create table PedestrianSideWalk (pedestrianSideWalkId Bigint not null, "
            "layerId Bigint not null DEFAULT -1, name Varchar(32), color Varchar(32) not null, "
            "expectSpeedFactor Float not null, mainControlPoints Blob not null, leftControlPoints Blob not null, "
            "rightControlPoints Blob not null, isEvaluationArea INTEGER not null, width Float not null, "
            "pos Blob not null, elevation Float not null, rotation Float not null, "
            "constraint PK_PEDESTRIANSIDEWALK primary key (pedestrianSideWalkId))"))
        == UpgradeEngine::Existed) {
        addWalkwayColumns(e, QStringLiteral("PedestrianSideWalk"),
                          {QStringLiteral("name"), QStringLiteral("expectSpeedFactor"), QStringLiteral("color"),
                           QStringLiteral("isEvaluationArea"), QStringLiteral("elevation"), QStringLiteral("layerId")});
    }

    if (e.createTable(QStringLiteral("PedestrianCrossWalk"), QStringLiteral(
            "create table PedestrianCrossWalk (pedestrianCrossWalkId Bigint not null, "
            "layerId Bigint not null DEFAULT -1, name Varchar(32), color Varchar(32) not null, "
            "expectSpeedFactor Float not null, startPoint Blob not null, endPoint Blob not null, "
            "width Float not null, redLightSpeedFactor Float not null, crossWalkAngle Float not null, "
            "isEvaluationArea INTEGER not null, pos Blob not null, elevation Float not null, "
            "rotation Float not null, constraint PK_PEDESTRIANCROSSWALK primary key (pedestrianCrossWalkId))"))
        == UpgradeEngine::Existed) {
        addWalkwayColumns(e, QStringLiteral("PedestrianCrossWalk"),
                          {QStringLiteral("name"), QStringLiteral("expectSpeedFactor"),
                           QStringLiteral("redLightSpeedFactor"), QStringLiteral("crossWalkAngle"),
                           QStringLiteral("color"), QStringLiteral("isEvaluationArea"), QStringLiteral("elevation"),
                           QStringLiteral("layerId")});
    }

    e.createTable(QStringLiteral("PedestrianGateGroup"), QStringLiteral(
        "create table PedestrianGateGroup (pedestrianGateGroupId Bigint not null, "
        "layerId Bigint not null default -1, name Varchar(32) null, color Varchar(32) not null, "
        "startPoint Blob not null, endPoint Blob not null, width Float not null, gateWidth Float not null, "
        "gateInterval Float not null, queueLength Float not null, serviceTime Float not null, "
        "stopPosRatio Float not null, gateNumber Integer not null, hideIn3D INTEGER not null, "
        "pos Blob not null, elevation Float not null, rotation Float not null, "
        "constraint PK_PEDESTRIANGATEGROUP primary key (pedestrianGateGroupId))"));

    if (e.createTable(QStringLiteral("PedestrianQueueRegion"), QStringLiteral(
            "create table PedestrianQueueRegion (pedestrianQueueRegionId Bigint not null, "
            "layerId Bigint not null default -1, endLayerId Bigint not null, name Varchar(32) null, "
            "stairType Bigint not null, color Varchar(32) not null, startPoint Blob not null, "
            "endPoint Blob not null, width Float not null, startConnectionAreaLength Float not null, "
            "endConnectionAreaLength Float not null, transmissionSpeed Float not null, headroom Float not null, "
            "clearWidth Float not null, showOnTop INTEGER not null, isEvaluationArea INTEGER not null, "
            "pos Blob not null, elevation Float not null, rotation Float not null, "
            "constraint PK_PEDESTRIANQUEUEREGION primary key (pedestrianQueueRegionId))"))
        == UpgradeEngine::Existed) {
        e.addColumn(QStringLiteral("PedestrianQueueRegion"), QStringLiteral("isEvaluationArea"),
                    QStringLiteral("ALTER TABLE PedestrianQueueRegion ADD isEvaluationArea INTEGER not null DEFAULT 0"));
    }
}

// Step 37: rebuild a path table that still has the older foreign key from
// its start point. The old table goes only once its rows are copied.
void rebuildPedestrianPath(UpgradeEngine& e)
{
    static const QString kCreate = QStringLiteral(
        "create table %1 (pedestrianPathId Bigint not null, pedestrianPathStartPointId Bigint not null, "
        "pedestrianPathEndPointId Bigint not null, pedestrianPathMiddlePointIds Blob, "
        "constraint PK_PEDESTRIANPATH primary key (pedestrianPathId), "
        "constraint FK_PDPATH_END foreign key (pedestrianPathEndPointId) "
        "references PedestrianPathEndPoint (pedestrianPathEndPointId) on update restrict on delete restrict)");
    if (!e.tableExists(QStringLiteral("PedestrianPath"))) {
        e.logged(kCreate.arg(QStringLiteral("PedestrianPath")));
        return;
    }
    if (!e.tableHasText(QStringLiteral("PedestrianPath"), QStringLiteral("FK_PDPATH_START")))
        return;
    if (!e.logged(kCreate.arg(QStringLiteral("PedestrianPath1"))))
        return;
    if (!e.logged(QStringLiteral(
            "insert into PedestrianPath1 (pedestrianPathId, pedestrianPathStartPointId, pedestrianPathEndPointId, "
            "pedestrianPathMiddlePointIds) select pedestrianPathId, pedestrianPathStartPointId, "
            "pedestrianPathEndPointId, pedestrianPathMiddlePointIds from PedestrianPath"))) {
        e.silent(QStringLiteral("drop table PedestrianPath1"));
        return;
    }
    if (!e.logged(QStringLiteral("drop table PedestrianPath"))) {
        e.silent(QStringLiteral("drop table PedestrianPath1"));
        return;
    }
    e.logged(QStringLiteral("alter table PedestrianPath1 rename to PedestrianPath"));
}

// Steps 32 to 42.
void upgradePedestrianPaths(UpgradeEngine& e)
{
    if (e.createTable(QStringLiteral("CrossWalkTrafficLight"), QStringLiteral(
            "create table CrossWalkTrafficLight (crossWalkTrafficLightId Bigint not null, name VARCHAR(32) null, "
            "signalPhaseId Bigint not null, crossWalkId Bigint not null, pos Blob not null, "
            "direction Blob not null, trafficLightId INT null, signalPhaseIDs Varchar(256) null, "
            "constraint PK_CROSSWALKTRAFFICLIGHT primary key (crossWalkTrafficLightId))"))
        == UpgradeEngine::Existed) {
        e.addColumn(QStringLiteral("CrossWalkTrafficLight"), QStringLiteral("trafficLightId INT"),
                    QStringLiteral("ALTER TABLE CrossWalkTrafficLight ADD trafficLightId INT"));
        e.addColumn(QStringLiteral("CrossWalkTrafficLight"), QStringLiteral("signalPhaseIDs"),
                    QStringLiteral("ALTER TABLE CrossWalkTrafficLight ADD signalPhaseIDs Varchar(256) null"));
    }

    if (e.createTable(QStringLiteral("PedestrianPathStartPoint"), QStringLiteral(
            "create table PedestrianPathStartPoint (pedestrianPathStartPointId Bigint not null, "
            "areaId Bigint not null, name VARCHAR(32), pos Blob not null, "
            "constraint PK_PEDESTRIANPATHSTARTPOINT primary key (pedestrianPathStartPointId))"))
        == UpgradeEngine::Existed) {
        e.addColumn(QStringLiteral("PedestrianPathStartPoint"), QStringLiteral("name"),
                    QStringLiteral("ALTER TABLE PedestrianPathStartPoint ADD name Varchar(32)"));
    }
    e.createTable(QStringLiteral("PedestrianDecisionPoint"), QStringLiteral(
        "create table PedestrianDecisionPoint (pedestrianDecisionPointId Bigint not null, areaId Bigint not null, "
        "name VARCHAR(32), pos Blob not null, "
        "constraint PK_PEDESTRIANDECISIONPOINT primary key (pedestrianDecisionPointId))"));
    e.createTable(QStringLiteral("PedestrianPathEndPoint"), QStringLiteral(
        "create table PedestrianPathEndPoint (pedestrianPathEndPointId Bigint not null, areaId Bigint not null, "
        "pos Blob not null, constraint PK_PEDESTRIANPATHENDPOINT primary key (pedestrianPathEndPointId))"));
    e.createTable(QStringLiteral("PedestrianPathMiddlePoint"), QStringLiteral(
        "create table PedestrianPathMiddlePoint (pedestrianPathMiddlePointId Bigint not null, "
        "areaId Bigint not null, pos Blob not null, "
        "constraint PK_PEDESTRIANPATHMIDDLEPOINT primary key (pedestrianPathMiddlePointId))"));
    rebuildPedestrianPath(e);

    e.createTable(QStringLiteral("PedestrianPathStartPointConfigInfo"), QStringLiteral(
        "create table PedestrianPathStartPointConfigInfo (pedestrianPathStartPointId Bigint not null, "
        "configInfo Blob, constraint PK_PEDESTRIANPATHSTARTPOINTCONFIGINFO primary key (pedestrianPathStartPointId), "
        "constraint FK_PEDESTRIANPATHSTARTPOINTCONFIGINFO_START foreign key (pedestrianPathStartPointId) "
        "references PedestrianPathStartPoint (pedestrianPathStartPointId))"));
    e.createTable(QStringLiteral("PedestrianDecisionPointConfigInfo"), QStringLiteral(
        "create table PedestrianDecisionPointConfigInfo (pedestrianDecisionPointId Bigint not null, "
        "configInfo Blob, constraint PK_PEDESTRIANDECISIONPOINTCONFIGINFO primary key (pedestrianDecisionPointId), "
        "constraint FK_PEDESTRIANDECISIONPOINTCONFIGINFO_START foreign key (pedestrianDecisionPointId) "
        "references PedestrianDecisionPoint (pedestrianDecisionPointId))"));
    e.createTable(QStringLiteral("PedestrianTravelDetector"), QStringLiteral(
        "create table PedestrianTravelDetector (pedestrianTravelDetectorId Bigint not null, name VARCHAR(32), "
        "startRegionId Bigint not null, endRegionId Bigint not null, startRecordTime Bigint not null, "
        "endRecordTime Bigint not null, dataInterval Bigint not null, startPosX Real not null, "
        "startPosY Real not null, endPosX Real not null, endPosY Real not null, "
        "constraint PK_PEDESTRIANTRAVELDETECTOR primary key (pedestrianTravelDetectorId))"));
    e.createTable(QStringLiteral("PedestrianModelParam"), QStringLiteral(
        "create table PedestrianModelParam (maxSpeed Float not null, maxAcce Float not null, "
        "reachFinalTargetRadius Float not null, reachMiddleTargetRadius Float not null, "
        "reachTempTargetRadius Float not null, detectNewTargetIntervalWhenReachTemp Float not null, "
        "detectNewTargetIntervalWhenDetouring Float not null, meshSideLength Float not null, "
        "repulsiveForceStartStandard Float not null, densityTooHighStandard INTEGER not null)"));
    e.createTable(QStringLiteral("LayerInfo"), QStringLiteral(
        "create table LayerInfo (id Bigint not null, name Varchar(32) null, height Float not null, "
        "visible INTEGER not null, locked INTEGER not null, constraint PK_LAYER primary key (id))"));
}

// Step 43: the region-evaluation settings, moved from the older table.
void upgradeRegionEvaluation(UpgradeEngine& e)
{
    if (e.tableExists(QStringLiteral("PedestrianRegionEvaluationConfigInfo")))
        return;
    e.logged(QStringLiteral(
        "create table PedestrianRegionEvaluationConfigInfo (startRecordTime Bigint not null default 1, "
        "endRecordTime Bigint not null default 3600, dataIntervalTime Bigint not null default 300, "
        "recordTrafficFlow INTEGER not null default 0, recordTrafficDensity INTEGER not null default 0, "
        "recordTrafficSpeed INTEGER not null default 0, enableGlobalEvaluation INTEGER not null default 0)"));

    const QStringList columns{QStringLiteral("startRecordTime"), QStringLiteral("endRecordTime"),
                              QStringLiteral("dataIntervalTime"), QStringLiteral("recordTrafficFlow"),
                              QStringLiteral("recordTrafficDensity"), QStringLiteral("recordTrafficSpeed"),
                              QStringLiteral("enableGlobalEvaluation")};
    const QString table = QStringLiteral("PedestrianRegionEvaluationConfigInfo");
    if (!e.tableExists(QStringLiteral("PedestrianRegionEvaluationParam"))) {
        e.insertRow(table, columns, {1, 3600, 300, false, false, false, false});
        return;
    }
    QSqlQuery old(e.db);
    bool moved = true;
    if (old.exec(QStringLiteral("select startRecordTime, endRecordTime, dataIntervalTime, recordTrafficFlow, "
                                "recordTrafficDensity, recordTrafficSpeed from PedestrianRegionEvaluationParam"))
        && old.next()) {
        moved = e.insertRow(table, columns,
                            {old.value(0).toLongLong(), old.value(1).toLongLong(), old.value(2).toLongLong(),
                             old.value(3).toBool(), old.value(4).toBool(), old.value(5).toBool(), false});
    }
    old.finish(); // SQLite refuses to drop a table with an open read
    // The older settings stay when they could not be moved.
    if (moved)
        e.logged(QStringLiteral("drop table PedestrianRegionEvaluationParam"));
}

QByteArray colourScale(const QMap<double, QColor>& scale)
{
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    out << scale;
    return blob;
}

// Step 44.
void upgradeHeatmap(UpgradeEngine& e)
{
    if (e.tableExists(QStringLiteral("PedestrianHeatmapConfigInfo")))
        return;
    e.logged(QStringLiteral(
        "create table PedestrianHeatmapConfigInfo (startRecordTime Bigint not null default 1, "
        "endRecordTime Bigint not null default 3600, dataIntervalTime Bigint not null default 300, "
        "enableHeatmap INTEGER not null default 0, enableGlobalHeatmap INTEGER not null default 0, "
        "useLatestAggregation INTEGER not null default 1, heatmapVisualizationType INTEGER not null default 0, "
        "autoCalcHeatmapColor INTEGER not null default 1, trafficHeatmapColorConfig Blob, "
        "densityHeatmapColorConfig Blob, speedHeatmapColorConfig Blob)"));
    const QColor green(Qt::green);
    const QColor yellow(Qt::yellow);
    const QColor red(Qt::red);
    e.insertRow(QStringLiteral("PedestrianHeatmapConfigInfo"),
                {QStringLiteral("startRecordTime"), QStringLiteral("endRecordTime"), QStringLiteral("dataIntervalTime"),
                 QStringLiteral("enableHeatmap"), QStringLiteral("enableGlobalHeatmap"),
                 QStringLiteral("useLatestAggregation"), QStringLiteral("heatmapVisualizationType"),
                 QStringLiteral("autoCalcHeatmapColor"), QStringLiteral("trafficHeatmapColorConfig"),
                 QStringLiteral("densityHeatmapColorConfig"), QStringLiteral("speedHeatmapColorConfig")},
                {1, 3600, 30, 0, 0, 1, 0, 1, colourScale({{5.0, green}, {15.0, yellow}, {30.0, red}}),
                 colourScale({{0.1, green}, {0.5, yellow}, {1.0, red}}),
                 colourScale({{0.25, red}, {0.5, yellow}, {1.0, green}})});
}

// Steps 45 and 54: the network id column of the multi-network layout.
void addNetIdColumns(UpgradeEngine& e, const char* const* tables, size_t count)
{
    if (DBTools::selectDbVersion(e.db) <= kLastSingleNetworkVersion)
        return;
    for (size_t i = 0; i < count; ++i) {
        const QString table = QString::fromLatin1(tables[i]);
        if (e.tableExists(table) && !e.tableHasText(table, QStringLiteral("netId")))
            e.silent(QStringLiteral("ALTER TABLE %1 ADD netId Bigint not null default 0").arg(table));
    }
}

// Step 47: give every reduced-speed row its own id and interval. The old
// rows are dropped only after every row has an id; if the new table cannot
// be filled the copy is kept.
void rebuildReduceSpeedVehiType(UpgradeEngine& e)
{
    if (DBTools::tableHasField(e.db, QStringLiteral("ReduceSpeedVehiType"), QStringLiteral("reduceSpeedVehiTypeId")))
        return;
    if (!e.query.exec(QStringLiteral("CREATE TABLE Temp_ReduceSpeedVehiType AS SELECT * FROM ReduceSpeedVehiType"))) {
        qDebug().noquote() << "Error creating temporary table:" << e.query.lastError().text();
        return;
    }

    struct Row
    {
        long id = 0;
        qint64 vehicleTypeCode = 0;
        qint64 areaId = 0;
        double avgSpeed = 0.0;
        double speedSD = 0.0;
        qint64 intervalId = 0;
    };
    QList<Row> rows;
    QSqlQuery select(e.db);
    if (!select.exec(QStringLiteral(
            "SELECT vehicleTypeCode, reduceSpeedAreaID, avgSpeed, speedSD FROM Temp_ReduceSpeedVehiType")))
        qDebug().noquote() << "Error selecting data from temporary table:" << select.lastError().text();
    while (select.next()) {
        Row row;
        if (!DBTools::getIDByTableName(e.db, QStringLiteral("ReduceSpeedVehiType"), row.id) || row.id <= 0) {
            // Without an id per row the old table stays as it is.
            qDebug() << "";
            select.finish();
            e.silent(QStringLiteral("DROP TABLE Temp_ReduceSpeedVehiType"));
            return;
        }
        row.vehicleTypeCode = select.value(0).toLongLong();
        row.areaId = select.value(1).toLongLong();
        row.avgSpeed = select.value(2).toDouble();
        row.speedSD = select.value(3).toDouble();
        if (NetStorage::execBound(e.query, QStringLiteral("select * from ReduceSpeedInterval where reduceSpeedAreaID = ?"),
                                  {row.areaId})
            && e.query.next())
            row.intervalId = e.query.value(QStringLiteral("intervalID")).toLongLong();
        rows.append(row);
    }
    select.finish();

    e.silent(QStringLiteral("DROP TABLE ReduceSpeedVehiType"));
    if (!e.logged(QStringLiteral(
            "create table ReduceSpeedVehiType (reduceSpeedVehiTypeId Bigint not null, vehicleTypeCode Bigint not null, "
            "reduceSpeedAreaID Bigint not null, avgSpeed Numeric(6, 2) not null, speedSD Numeric(6, 2) not null, "
            "reduceSpeedIntervalId Bigint not null default 0, "
            "constraint PK_REDUCESPEEDVEHITYPE primary key (reduceSpeedVehiTypeId), "
            "constraint FK_REDUCESP_REDUCESPE_VEHICLET foreign key (vehicleTypeCode) "
            "references VehicleType (vehicleTypeCode) on update restrict on delete restrict, "
            "constraint FK_REDUCESP_REDUCESPE_INTERVAL foreign key (reduceSpeedIntervalId) "
            "references ReduceSpeedInterval (reduceSpeedIntervalId) on update restrict on delete restrict)")))
        return; // the rows stay in Temp_ReduceSpeedVehiType

    bool allCopied = true;
    QSqlQuery insert(e.db);
    insert.prepare(QStringLiteral(
        "INSERT INTO ReduceSpeedVehiType (reduceSpeedVehiTypeId, vehicleTypeCode, reduceSpeedAreaID, avgSpeed, "
        "speedSD, reduceSpeedIntervalId) VALUES (?, ?, ?, ?, ?, ?)"));
    for (const Row& row : rows) {
        insert.addBindValue(qint64(row.id));
        insert.addBindValue(row.vehicleTypeCode);
        insert.addBindValue(row.areaId);
        insert.addBindValue(row.avgSpeed);
        insert.addBindValue(row.speedSD);
        insert.addBindValue(row.intervalId);
        if (!insert.exec()) {
            allCopied = false;
            qDebug().noquote() << "Error inserting data into new table:" << insert.lastError().text();
        }
    }
    if (!allCopied)
        return; // the rows stay in Temp_ReduceSpeedVehiType
    if (!e.query.exec(QStringLiteral("DROP TABLE Temp_ReduceSpeedVehiType")))
        qDebug().noquote() << "Error dropping temporary table:" << e.query.lastError().text();
}

// Steps 49 to 53.
void upgradeSignalTables(UpgradeEngine& e)
{
    if (!e.tableExists(QStringLiteral("TrafficLight")))
        e.silent(QStringLiteral("CREATE TABLE TrafficLight (TrafficLightId INTEGER PRIMARY KEY AUTOINCREMENT,name VARCHAR(32) )"));

    if (e.tableExists(QStringLiteral("SignalPlan"))) {
        if (!hasColumnNamed(e.db, QStringLiteral("SignalPlan"), QStringLiteral("phasedifference"))
            && !e.query.exec(QStringLiteral("ALTER TABLE SignalPlan ADD COLUMN phasedifference INTEGER")))
            qDebug().noquote() << "Error adding phasedifference column:" << e.query.lastError().text();
    } else {
        e.silent(QStringLiteral(
            "create table SignalPlan (SignalPlanId INTEGER primary key, name VARCHAR(32) not null, "
            "cycle INTEGER not null, startTime INTEGER not null, endTime INTEGER not null, "
            "TrafficLightId INTEGER null, phasedifference INTEGER not null)"));
    }

    if (!e.tableExists(QStringLiteral("NweSignalPhase")))
        e.silent(QStringLiteral("create table NweSignalPhase (NweSignalPhaseId INTEGER primary key, "
                                "name VARCHAR(32) null, lsignalLampsId VARCHAR null, SignalPlanId INTEGER null)"));

    if (!e.tableExists(QStringLiteral("SignalMainLine"))
        && !e.silent(QStringLiteral("create table SignalMainLine (SignalMainLineId INTEGER primary key, "
                                    "name VARCHAR(32) not null, Mainlines VARCHAR(102400) null)"))
        && !e.query.exec(QStringLiteral("ALTER TABLE SignalPlan ADD netId Bigint not null default 0")))
        qDebug().noquote() << "Error creating TrafficLight table:" << e.query.lastError().text();

    for (const char* sequence : {"TrafficLight", "SignalPlan", "NweSignalPhase", "SignalMainLine"})
        e.idRowIfMissing(QString::fromLatin1(sequence));
}

// Step 56.
void createIndexes(UpgradeEngine& e)
{
    static const char* const kIndexes[][2] = {
        {"idx_LaneLinkID", "create index idx_LaneLinkID on Lane(linkID)"},
        {"idx_LaneSerialNumber", "create index idx_LaneSerialNumber on Lane(serialNumber)"},
        {"idx_RoutingFlowRatioEndDateTime", "create index idx_RoutingFlowRatioEndDateTime on RoutingFlowRatio(endDateTime)"},
        {"idx_RoutingFlowRatioRoutingID", "create index idx_RoutingFlowRatioRoutingID on RoutingFlowRatio(routingID)"},
        {"idx_SignalColorSignalPhaseID", "create index idx_SignalColorSignalPhaseID on SignalColor(signalPhaseID)"},
        {"idx_SignalColorSerialNumber", "create index idx_SignalColorSerialNumber on SignalColor(serialNumber)"},
    };
    for (const auto& index : kIndexes) {
        e.query.prepare(QStringLiteral("select * from sqlite_master where type = 'index' and name = :name"));
        e.query.bindValue(QStringLiteral(":name"), QString::fromLatin1(index[0]));
        if (e.query.exec() && e.query.next())
            continue;
        e.silent(QString::fromLatin1(index[1]));
    }
}

} // namespace

void upgradeClosingSteps(UpgradeEngine& e)
{
    upgradePedestrianType(e);          // 21
    upgradePedestrianComposition(e);   // 22
    upgradePedestrianAreas(e);         // 23 to 27
    upgradePedestrianWalkways(e);      // 28 to 31
    upgradePedestrianPaths(e);         // 32 to 42
    upgradeRegionEvaluation(e);        // 43
    upgradeHeatmap(e);                 // 44

    static const char* const kPedestrianNetIdTables[] = {
        "PedestrianType", "PedestrianComposition", "PedestrianRectArea", "PedestrianEllipseArea",
        "PedestrianTriangleArea", "PedestrianFanShapeArea", "PedestrianPolygonArea", "PedestrianSideWalk",
        "PedestrianCrossWalk", "PedestrianGateGroup", "PedestrianQueueRegion", "CrossWalkTrafficLight",
        "PedestrianPathStartPoint", "PedestrianDecisionPoint", "PedestrianPathEndPoint",
        "PedestrianPathMiddlePoint", "PedestrianPath", "PedestrianPathStartPointConfigInfo",
        "PedestrianDecisionPointConfigInfo", "PedestrianModelParam", "PedestrianTravelDetector", "LayerInfo",
        "PedestrianRegionEvaluationConfigInfo", "PedestrianHeatmapConfigInfo", "NetDisplayConfig", "ConnectorArea",
    };
    addNetIdColumns(e, kPedestrianNetIdTables, std::size(kPedestrianNetIdTables));   // 45

    if (e.tableExists(QStringLiteral("Lane")))                                      // 46
        e.addColumn(QStringLiteral("Lane"), QStringLiteral("emergencyLane"),
                    QStringLiteral("ALTER TABLE Lane ADD emergencyLane int default 0"));
    rebuildReduceSpeedVehiType(e);                                                  // 47
    if (!DBTools::tableHasField(e.db, QStringLiteral("Configuration"), QStringLiteral("scaleFactor"))  // 48
        && !DBTools::alterTable(e.db, QStringLiteral("Configuration"), {QStringLiteral("scaleFactor")},
                                {QStringLiteral("Numeric(6, 2)")}, {QStringLiteral("1.0")}))
        qDebug() << "";
    upgradeSignalTables(e);                                                         // 49 to 53

    static const char* const kSignalNetIdTables[] = {
        "SignalMainLine", "NweSignalPhase", "SignalPlan", "SignalColor", "SignalLamp", "SignalPhase", "TrafficLight",
    };
    addNetIdColumns(e, kSignalNetIdTables, std::size(kSignalNetIdTables));           // 54

    DBTools::createPluginTables(e.db);                                              // 55
    createIndexes(e);                                                               // 56
    DBTools::metadata(e.db);                                                        // 57
}

void DBTools::createPluginTables(QSqlDatabase& db)
{
    if (!gpVelkPlugin || !gpVelkPlugin->customerNet())
        return;
    const QMap<QString, QString> tables = gpVelkPlugin->customerNet()->customerTableDDL();
    UpgradeEngine e(db);
    // QMap visits its keys in ascending order. The name is only ever bound;
    // the statement is the plug-in's own and runs through the driver alone.
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        if (it.key().isEmpty() || e.tableExists(it.key()))
            continue;
        if (!e.logged(it.value()))
            continue;
        e.idRowIfMissing(it.key());
    }
}
