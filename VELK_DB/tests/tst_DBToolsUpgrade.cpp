// Schema upgrade of SQLite network files: repeatability, what an old file
// gains, the table rebuilds and the plug-in tables.
#include "VELK_DB/records/Net.h"
#include "VELK_DB/storage/DBTools.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

namespace {

const QString kCurrentTemplate = QStringLiteral(":/Resources/EmptyNet/EmptyNet/EmptyNet_V4.1_V2.1.1");

// A file written by an older release: the tables every network file has,
// in their older shapes, with a few rows, and without what the upgrade adds.
const char kOldLayout[] = R"SQL(
create table IDGenerater (TableName Varchar(32) not null, ID Bigint not null);
insert into IDGenerater values ('Link', 3), ('ReduceSpeedVehiType', 0);
create table DbVersion (versionId Bigint not null, appVersion Varchar(32) not null, updateContent Text not null,
  updateDate Varchar(8) not null, updateSql Text null);
insert into DbVersion values (2, '2', '', '20200101', '');
create table Link (linkID Bigint not null primary key, linkName Varchar(32), LinkType Varchar(32));
insert into Link values (1, 'a', '城市主干道');
create table Lane (laneID Bigint not null primary key, linkID Bigint not null, serialNumber Integer not null,
  actionType Varchar(32), expectTravelDirection Varchar(32), width Numeric(6,2));
create table Connector (ConnID Bigint not null primary key, ConnName Varchar(32));
create table LaneConnector (fromLaneID Bigint not null, toLaneID Bigint not null);
create table SignalLamp (signalLampID Bigint not null primary key, signalPhaseID Bigint not null, name Varchar(32));
create table SignalColor (signalPhaseID Bigint not null, serialNumber Integer not null, color Varchar(32),
  timeLength Integer);
create table DecisionPoint (deciPointID Bigint not null primary key, name Varchar(32));
create table VehicleType (vehicleTypeCode Bigint not null primary key, vehicleTypeName Varchar(32));
create table Configuration (sceneWidth Numeric(10,2), sceneHeight Numeric(10,2));
insert into Configuration values (600, 400);
create table Routing (routingID Bigint not null primary key, proportion Numeric(9,2));
create table RoutingFLowRatio (RoutingFLowRatioID Bigint not null primary key, routingID Bigint not null,
  startDateTime Bigint not null, endDateTime Bigint not null, ratio Numeric(9,2) not null);
create table ReduceSpeedArea (reduceSpeedAreaID Bigint not null primary key, name Varchar(32));
insert into ReduceSpeedArea values (10, 'r1'), (20, 'r2');
create table ReduceSpeedInterval (intervalID Bigint not null primary key, reduceSpeedAreaID Bigint not null,
  startTime Integer not null, endTime Integer not null);
insert into ReduceSpeedInterval values (101, 10, 0, 100), (102, 10, 100, 200);
create table ReduceSpeedVehiType (vehicleTypeCode Bigint not null, reduceSpeedAreaID Bigint not null,
  avgSpeed Numeric(6,2) not null, speedSD Numeric(6,2) not null);
insert into ReduceSpeedVehiType values (1, 10, 30.5, 2.5), (2, 20, 40, 3);
create table AccidentZone (accidentZoneId Bigint not null primary key, name Varchar(32) not null,
  location Float not null, zoneLength Float not null, roadId Bigint not null, roadType Varchar(32) not null);
create table PedestrianType (pedestrianTypeCode Bigint not null primary key, pedestrianTypeName Varchar(32),
  radius Float not null);
insert into PedestrianType values (1, 'm', 0.3), (2, 'w', 0.3), (5, 'own', 0.4);
create table PedestrianRectArea (pedestrianRectAreaId Bigint not null primary key, rect Blob not null,
  pos Blob not null, rotation Float not null);
create table PedestrianPathStartPoint (pedestrianPathStartPointId Bigint not null primary key,
  areaId Bigint not null, pos Blob not null);
create table PedestrianPathEndPoint (pedestrianPathEndPointId Bigint not null primary key,
  areaId Bigint not null, pos Blob not null);
create table PedestrianPath (pedestrianPathId Bigint not null, pedestrianPathStartPointId Bigint not null,
  pedestrianPathEndPointId Bigint not null, pedestrianPathMiddlePointIds Blob,
  constraint PK_PEDESTRIANPATH primary key (pedestrianPathId),
  constraint FK_PDPATH_START foreign key (pedestrianPathStartPointId)
    references PedestrianPathStartPoint (pedestrianPathStartPointId),
  constraint FK_PDPATH_END foreign key (pedestrianPathEndPointId)
    references PedestrianPathEndPoint (pedestrianPathEndPointId));
insert into PedestrianPath values (7, 1, 2, x'00000000');
create table PedestrianRegionEvaluationParam (startRecordTime Bigint, endRecordTime Bigint,
  dataIntervalTime Bigint, recordTrafficFlow INTEGER, recordTrafficDensity INTEGER, recordTrafficSpeed INTEGER);
insert into PedestrianRegionEvaluationParam values (5, 1800, 60, 1, 0, 1);
create table SignalPlan (SignalPlanId INTEGER primary key, name VARCHAR(32) not null, cycle INTEGER not null,
  startTime INTEGER not null, endTime INTEGER not null, TrafficLightId INTEGER null);
)SQL";

// Tables the storage layer reads or writes; an upgraded file holds them all.
const char* const kTablesRead[] = {
    "IDGenerater", "DbVersion", "Net", "Configuration", "NetDisplayConfig", "SimulateConfiguration", "Link",
    "Lane", "Vertex", "LinkVertex", "Node", "LaneLimitChange", "LaneLimitSpeed", "LaneLimitVehicle", "LinkType",
    "Connector", "LaneConnector", "ConnectorLimitVehicle", "ConnectorArea", "GuideArrow", "VehicleTraceOption",
    "TrafficLight", "SignalGroup", "SignalPlan", "SignalPhase", "NweSignalPhase", "SignalColor", "SignalLamp",
    "SignalMainLine", "CrossWalkTrafficLight", "DecisionPoint", "Routing", "RoutingLink", "RoutingLaneConnector",
    "RoutingFLowRatio", "VehicleType", "VehicleConstitutent", "VehicleConsDetail", "DeparturePoint",
    "DepartureInterval", "BusLine", "BusLineRoad", "BusStation", "BusStationLine", "BusStationPassengerArriving",
    "VehicleDetector", "DetectorVehiType", "VehicleQueueCounter", "VehicleTravelDetector",
    "VehicleDrivInfoCollecter", "ReduceSpeedArea", "ReduceSpeedInterval", "ReduceSpeedVehiType", "AccidentZone",
    "AccidentZoneInterval", "AccidentZoneWithLane", "RoadWorkZone", "RoadWorkZoneWithLane", "LimitedZone",
    "LimitedZoneWithLane", "Reconstruction", "PassagewayLanePoint", "LayerInfo", "PedestrianRectArea",
    "PedestrianEllipseArea", "PedestrianTriangleArea", "PedestrianFanShapeArea", "PedestrianPolygonArea",
    "PedestrianSideWalk", "PedestrianCrossWalk", "PedestrianQueueRegion", "PedestrianGateGroup", "PedestrianType",
    "PedestrianComposition", "PedestrianPath", "PedestrianPathStartPoint", "PedestrianPathMiddlePoint",
    "PedestrianPathEndPoint", "PedestrianPathStartPointConfigInfo", "PedestrianDecisionPoint",
    "PedestrianDecisionPointConfigInfo", "PedestrianTravelDetector", "PedestrianModelParam",
    "PedestrianRegionEvaluationConfigInfo", "PedestrianHeatmapConfigInfo", "DriveFollowedModelParam",
    "DriveFollowedModelParamOVM", "DriveFollowedModelParamWiedemann74", "DriveFollowedModelParamWiedemann99",
    "Logger",
};

// Tables that the upgrade itself creates when they are missing.
const char* const kTablesCreated[] = {
    "VehicleDetector", "DetectorVehiType", "Net", "NetDisplayConfig", "Rsu", "RoadWorkZone", "RoadWorkZoneWithLane",
    "AccidentZoneInterval", "LaneLimitChange", "LaneLimitSpeed", "LimitedZone", "LimitedZoneWithLane",
    "ConnectorArea", "Reconstruction", "PassagewayLanePoint", "PedestrianComposition", "PedestrianEllipseArea",
    "PedestrianTriangleArea", "PedestrianFanShapeArea", "PedestrianPolygonArea", "PedestrianSideWalk",
    "PedestrianCrossWalk", "PedestrianGateGroup", "PedestrianQueueRegion", "CrossWalkTrafficLight",
    "PedestrianDecisionPoint", "PedestrianPathMiddlePoint", "PedestrianPathStartPointConfigInfo",
    "PedestrianDecisionPointConfigInfo", "PedestrianTravelDetector", "PedestrianModelParam", "LayerInfo",
    "PedestrianRegionEvaluationConfigInfo", "PedestrianHeatmapConfigInfo", "TrafficLight", "NweSignalPhase",
    "SignalMainLine",
};

// Schema and row counts of a file: what a second upgrade must leave alone.
struct Snapshot
{
    QMap<QString, QString> schema; // "type name" -> stored CREATE text
    QMap<QString, qint64> rows;
    bool operator==(const Snapshot& o) const { return schema == o.schema && rows == o.rows; }
};

Snapshot snapshot(QSqlDatabase& db)
{
    Snapshot s;
    QSqlQuery q(db);
    q.exec(QStringLiteral("select type, name, sql from sqlite_master"));
    while (q.next())
        s.schema.insert(q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString(), q.value(2).toString());
    for (auto it = s.schema.cbegin(); it != s.schema.cend(); ++it) {
        if (!it.key().startsWith(QLatin1String("table ")))
            continue;
        const QString table = it.key().mid(6);
        QSqlQuery count(db);
        if (count.exec(QStringLiteral("select count(*) from \"%1\"").arg(table)) && count.next())
            s.rows.insert(table, count.value(0).toLongLong());
    }
    return s;
}

QStringList columnsOf(QSqlDatabase& db, const QString& table)
{
    QStringList names;
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (q.next())
        names << q.value(QStringLiteral("name")).toString();
    return names;
}

QVariant scalar(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (q.exec(sql) && q.next())
        return q.value(0);
    return QVariant();
}

bool hasTable(QSqlDatabase& db, const QString& table)
{
    return scalar(db, QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = '%1'")
                          .arg(table))
               .toInt()
        == 1;
}

class TestCustomerNet : public CustomerNet
{
public:
    QMap<QString, QString> customerTableDDL() override { return mTables; }
    QMap<QString, QString> mTables;
};

class TestPlugin : public VelkPlugin
{
public:
    CustomerNet* customerNet() override { return mNet; }
    CustomerNet* mNet = nullptr;
};

} // namespace

class TestDBToolsUpgrade : public QObject
{
    Q_OBJECT

private:
    // A network file in the test folder made from SQL statements.
    QString fileFromSql(const QString& sql)
    {
        const QString path = mDir->filePath(QStringLiteral("net%1.db").arg(++mFileCount));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
            db.setDatabaseName(path);
            db.open();
            QSqlQuery q(db);
            // Fewer disk flushes: the upgrade commits statement by statement.
            q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            for (const QString& statement : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                if (statement.trimmed().isEmpty())
                    continue;
                if (!q.exec(statement))
                    qWarning().noquote() << q.lastError().text() << statement;
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("maker"));
        return path;
    }

    QString fileFromTemplate()
    {
        const QString path = mDir->filePath(QStringLiteral("net%1.db").arg(++mFileCount));
        if (!QFile::copy(kCurrentTemplate, path))
            return QString();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return path;
    }

    bool open(const QString& path) { return DBTools::openDatabase(gDB, path, false); }

    std::unique_ptr<QTemporaryDir> mDir;
    int mFileCount = 0;

private slots:
    void init()
    {
        mDir = std::make_unique<QTemporaryDir>();
        gpVelkPlugin = nullptr;
    }

    void cleanup()
    {
        gDB.close();
        gpVelkPlugin = nullptr;
    }

    void secondOpeningChangesNothing_data()
    {
        QTest::addColumn<bool>("fromTemplate");
        QTest::newRow("file of an older release") << false;
        QTest::newRow("new file from the current template") << true;
    }

    void secondOpeningChangesNothing()
    {
        QFETCH(bool, fromTemplate);
        const QString path = fromTemplate ? fileFromTemplate() : fileFromSql(QString::fromUtf8(kOldLayout));
        if (path.isEmpty())
            QSKIP("the empty-network template is not compiled in");
        QVERIFY(open(path));
        Snapshot first = snapshot(gDB);
        gDB.close();
        if (!fromTemplate) {
            // Tables created by the first opening of an old file get their
            // last column at the second: the pedestrian areas and the road
            // work zone. Nothing else may change.
            QVERIFY(open(path));
            const Snapshot second = snapshot(gDB);
            gDB.close();
            QStringList changed;
            for (auto it = first.schema.cbegin(); it != first.schema.cend(); ++it) {
                if (second.schema.value(it.key()) != it.value())
                    changed << it.key();
            }
            QCOMPARE(changed, (QStringList{QStringLiteral("table PedestrianEllipseArea"),
                                           QStringLiteral("table PedestrianFanShapeArea"),
                                           QStringLiteral("table PedestrianPolygonArea"),
                                           QStringLiteral("table PedestrianTriangleArea"),
                                           QStringLiteral("table RoadWorkZone")}));
            QCOMPARE(second.rows, first.rows);
            first = second;
        }

        QVERIFY(open(path));
        const Snapshot second = snapshot(gDB);
        QCOMPARE(second.schema.keys(), first.schema.keys());
        for (auto it = first.schema.cbegin(); it != first.schema.cend(); ++it)
            QCOMPARE(second.schema.value(it.key()), it.value());
        QCOMPARE(second.rows, first.rows);
        QVERIFY(second == first);
    }

    void templateHoldsEveryTableRead()
    {
        const QString path = fileFromTemplate();
        if (path.isEmpty())
            QSKIP("the empty-network template is not compiled in");
        QVERIFY(open(path));
        QStringList missing;
        for (const char* table : kTablesRead) {
            if (!hasTable(gDB, QString::fromLatin1(table)))
                missing << QString::fromLatin1(table);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
        // The template's first opening adds the code base and the heat-map row.
        QVERIFY(columnsOf(gDB, QStringLiteral("VehicleType")).contains(QStringLiteral("vehicleTypeCodeBase")));
        QCOMPARE(scalar(gDB, QStringLiteral("select count(*) from PedestrianHeatmapConfigInfo")).toInt(), 1);
    }

    void oldFileGainsWhatIsMissing()
    {
        gNet.netId = 0;
        QVERIFY(open(fileFromSql(QString::fromUtf8(kOldLayout))));
        QStringList missing;
        for (const char* table : kTablesCreated) {
            if (!hasTable(gDB, QString::fromLatin1(table)))
                missing << QString::fromLatin1(table);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));

        // Without Net: the network row, the network id and the point-list columns.
        QCOMPARE(scalar(gDB, QStringLiteral("select count(*) from Net")).toInt(), 1);
        const QStringList link = columnsOf(gDB, QStringLiteral("Link"));
        for (const char* column : {"NetId", "centerLinePointsJson", "leftBreakPointsJson", "rightBreakPointsJson",
                                   "otherAttrsJson", "autoZ"})
            QVERIFY2(link.contains(QString::fromLatin1(column)), column);
        QCOMPARE(scalar(gDB, QStringLiteral("select autoZ from Link")).toString(), QStringLiteral("T"));
        QCOMPARE(columnsOf(gDB, QStringLiteral("LaneConnector")).filter(QStringLiteral("Json")).size(), 2);
        QVERIFY(columnsOf(gDB, QStringLiteral("Connector")).contains(QStringLiteral("connAreaId")));
        QVERIFY(columnsOf(gDB, QStringLiteral("Lane")).contains(QStringLiteral("emergencyLane")));
        QVERIFY(columnsOf(gDB, QStringLiteral("Configuration")).contains(QStringLiteral("scaleFactor")));
        QVERIFY(columnsOf(gDB, QStringLiteral("SignalPlan")).contains(QStringLiteral("phasedifference")));
        QVERIFY(columnsOf(gDB, QStringLiteral("AccidentZone")).contains(QStringLiteral("controlLength")));

        // The road work zone is created long; workZoneSceneType comes next time.
        QCOMPARE(columnsOf(gDB, QStringLiteral("RoadWorkZone")).size(), 29);
        QCOMPARE(scalar(gDB, QStringLiteral("select count(*) from IDGenerater where TableName = 'RoadWorkZone'"))
                     .toInt(),
                 1);
        for (const char* sequence : {"TrafficLight", "SignalPlan", "NweSignalPhase", "SignalMainLine", "Rsu",
                                     "VehicleDetector", "ConnectorArea", "Reconstruction"})
            QVERIFY2(scalar(gDB, QStringLiteral("select count(*) from IDGenerater where TableName = '%1'")
                                     .arg(QString::fromLatin1(sequence)))
                             .toInt()
                         == 1,
                     sequence);

        // Default rows of the new pedestrian and display tables.
        QCOMPARE(scalar(gDB, QStringLiteral("select count(*) from PedestrianComposition")).toInt(), 1);
        QCOMPARE(scalar(gDB, QStringLiteral("select length(compositionDetail) from PedestrianComposition")).toInt(),
                 52);
        QCOMPARE(scalar(gDB, QStringLiteral("select otherAttrsJson from NetDisplayConfig")).toString(),
                 QStringLiteral("{}"));
        QCOMPARE(scalar(gDB, QStringLiteral("select dataIntervalTime from PedestrianHeatmapConfigInfo")).toInt(), 30);
        for (const char* index : {"idx_LaneLinkID", "idx_LaneSerialNumber", "idx_RoutingFlowRatioEndDateTime",
                                  "idx_RoutingFlowRatioRoutingID", "idx_SignalColorSignalPhaseID",
                                  "idx_SignalColorSerialNumber"})
            QVERIFY2(scalar(gDB, QStringLiteral("select count(*) from sqlite_master where type = 'index' and "
                                                "name = '%1'")
                                     .arg(QString::fromLatin1(index)))
                             .toInt()
                         == 1,
                     index);
        gDB.close();

        QVERIFY(open(gDB.databaseName()));
        const QStringList roadWork = columnsOf(gDB, QStringLiteral("RoadWorkZone"));
        QCOMPARE(roadWork.size(), 30);
        QCOMPARE(roadWork.last(), QStringLiteral("workZoneSceneType"));
    }

    void heatmapColourScales()
    {
        QVERIFY(open(fileFromSql(QString::fromUtf8(kOldLayout))));
        QSqlQuery q(gDB);
        QVERIFY(q.exec(QStringLiteral("select trafficHeatmapColorConfig, densityHeatmapColorConfig, "
                                      "speedHeatmapColorConfig from PedestrianHeatmapConfigInfo")));
        QVERIFY(q.next());
        const QMap<double, QColor> expected[] = {
            {{5.0, Qt::green}, {15.0, Qt::yellow}, {30.0, Qt::red}},
            {{0.1, Qt::green}, {0.5, Qt::yellow}, {1.0, Qt::red}},
            {{0.25, Qt::red}, {0.5, Qt::yellow}, {1.0, Qt::green}},
        };
        for (int i = 0; i < 3; ++i) {
            QByteArray blob = q.value(i).toByteArray();
            QDataStream in(&blob, QIODevice::ReadOnly);
            QMap<double, QColor> scale;
            in >> scale;
            QCOMPARE(scale, expected[i]);
        }
    }

    void columnsAddedOnlyWhereMissing_data()
    {
        QTest::addColumn<QString>("extraSql");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("expectedColumns");

        const QStringList roadWorkColumns = QStringLiteral(
            "roadWorkZoneId name location zoneLength limitSpeed roadID roadName roadType borrowed upCautionLength "
            "upTransitionLength upBufferLength downTransitionLength downTerminationLength dispUpCautionLogo "
            "dispUpTransitionLogo dispBufferLogo dispDownTransitionLogo dispTerminationLogo duration startTime "
            "roadWorkZoneStartName confluenceName limitedSpeedName driveName fenceName roadWorkZoneEndName "
            "removeLimitedSpeedName createCPUTime").split(QLatin1Char(' '));
        QTest::newRow("road work zone lacking only workZoneSceneType")
            << QStringLiteral("create table RoadWorkZone (%1)").arg(roadWorkColumns.join(QStringLiteral(", ")))
            << QStringLiteral("RoadWorkZone") << (QStringList(roadWorkColumns) << QStringLiteral("workZoneSceneType"));
        QTest::newRow("word already in a constraint name counts as the column")
            << QStringLiteral("create table DecisionPoint (deciPointID Bigint, constraint PK_RANDOMRATIO primary key "
                              "(deciPointID))")
            << QStringLiteral("DecisionPoint") << QStringList{QStringLiteral("deciPointID")};
        QTest::newRow("a file with Net gets no point-list columns")
            << QStringLiteral("create table Net (NetId Bigint not null primary key, name Varchar(128))")
            << QStringLiteral("Link")
            << QStringList{QStringLiteral("linkID"), QStringLiteral("linkName"), QStringLiteral("LinkType"),
                           QStringLiteral("autoZ")};
    }

    void columnsAddedOnlyWhereMissing()
    {
        QFETCH(QString, extraSql);
        QFETCH(QString, table);
        QFETCH(QStringList, expectedColumns);
        // The old layout without the table of the row, then the row's own version.
        QString sql = QString::fromUtf8(kOldLayout);
        sql.replace(QRegularExpression(QStringLiteral("create table DecisionPoint [^;]*;")), QString());
        QVERIFY(open(fileFromSql(sql + extraSql + QLatin1Char(';'))));
        QCOMPARE(columnsOf(gDB, table), expectedColumns);
    }

    void newPedestrianAreaCompletedNextTime()
    {
        const QString path = fileFromSql(QString::fromUtf8(kOldLayout));
        QVERIFY(open(path));
        QCOMPARE(columnsOf(gDB, QStringLiteral("PedestrianEllipseArea")).size(), 12);
        QCOMPARE(columnsOf(gDB, QStringLiteral("PedestrianFanShapeArea")).size(), 15);
        QVERIFY(!columnsOf(gDB, QStringLiteral("PedestrianEllipseArea")).contains(QStringLiteral("isEvaluationArea")));
        // The older rectangle table got the nine columns it lacked.
        QCOMPARE(columnsOf(gDB, QStringLiteral("PedestrianRectArea")).size(), 4 + 9);
        gDB.close();

        QVERIFY(open(path));
        const QStringList ellipse = columnsOf(gDB, QStringLiteral("PedestrianEllipseArea"));
        QCOMPARE(ellipse.size(), 13);
        QCOMPARE(ellipse.last(), QStringLiteral("isEvaluationArea"));
    }

    void pedestrianTypeTemplateCode_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<int>>("expectedTemplateCodes");
        QTest::newRow("without the column: added with default 1")
            << QStringLiteral("create table PedestrianType (pedestrianTypeCode Bigint not null primary key, "
                              "radius Float not null)")
            << QList<int>{1, 2, 1};
        QTest::newRow("with the column: built-in types get their own code")
            << QStringLiteral("create table PedestrianType (pedestrianTypeCode Bigint not null primary key, "
                              "templateCode Bigint not null default 1, radius Float not null)")
            << QList<int>{1, 2, 3};
    }

    void pedestrianTypeTemplateCode()
    {
        QFETCH(QString, table);
        QFETCH(QList<int>, expectedTemplateCodes);
        QString sql = QString::fromUtf8(kOldLayout);
        sql.replace(QRegularExpression(QStringLiteral("create table PedestrianType [^;]*;\\s*insert into "
                                                      "PedestrianType[^;]*;")),
                    QString());
        const QString rows = table.contains(QLatin1String("templateCode"))
            ? QStringLiteral("insert into PedestrianType values (1, 4, 0.3), (2, 2, 0.3), (5, 3, 0.4);")
            : QStringLiteral("insert into PedestrianType values (1, 0.3), (2, 0.3), (5, 0.4);");
        QVERIFY(open(fileFromSql(sql + table + QLatin1Char(';') + rows)));
        QList<int> codes;
        QSqlQuery q(gDB);
        QVERIFY(q.exec(QStringLiteral("select templateCode from PedestrianType order by pedestrianTypeCode")));
        while (q.next())
            codes << q.value(0).toInt();
        QCOMPARE(codes, expectedTemplateCodes);
    }

    void regionEvaluationSettingsMoved_data()
    {
        QTest::addColumn<QString>("olderRows");
        QTest::addColumn<bool>("olderTable");
        QTest::addColumn<QVariantList>("expectedRow");
        QTest::newRow("older table with one row") << QStringLiteral("(5, 1800, 60, 1, 0, 1)") << true
                                                  << QVariantList{5, 1800, 60, 1, 0, 1, 0};
        QTest::newRow("empty older table") << QString() << true << QVariantList{};
        QTest::newRow("no older table") << QString() << false << QVariantList{1, 3600, 300, 0, 0, 0, 0};
    }

    void regionEvaluationSettingsMoved()
    {
        QFETCH(QString, olderRows);
        QFETCH(bool, olderTable);
        QFETCH(QVariantList, expectedRow);
        QString sql = QString::fromUtf8(kOldLayout);
        sql.replace(QStringLiteral("insert into PedestrianRegionEvaluationParam values (5, 1800, 60, 1, 0, 1);"),
                    olderRows.isEmpty() ? QString()
                                        : QStringLiteral("insert into PedestrianRegionEvaluationParam values %1;")
                                              .arg(olderRows));
        if (!olderTable)
            sql += QStringLiteral("drop table PedestrianRegionEvaluationParam;");
        QVERIFY(open(fileFromSql(sql)));
        QVERIFY(!hasTable(gDB, QStringLiteral("PedestrianRegionEvaluationParam")));
        QSqlQuery q(gDB);
        QVERIFY(q.exec(QStringLiteral("select startRecordTime, endRecordTime, dataIntervalTime, recordTrafficFlow, "
                                      "recordTrafficDensity, recordTrafficSpeed, enableGlobalEvaluation from "
                                      "PedestrianRegionEvaluationConfigInfo")));
        QVariantList row;
        if (q.next()) {
            for (int i = 0; i < 7; ++i)
                row << q.value(i).toInt();
            QVERIFY(!q.next());
        }
        QCOMPARE(row, expectedRow);
    }

    void reduceSpeedRowsGetIdsAndIntervals()
    {
        QVERIFY(open(fileFromSql(QString::fromUtf8(kOldLayout))));
        QVERIFY(!hasTable(gDB, QStringLiteral("Temp_ReduceSpeedVehiType")));
        QSqlQuery q(gDB);
        QVERIFY(q.exec(QStringLiteral("select reduceSpeedVehiTypeId, vehicleTypeCode, reduceSpeedAreaID, avgSpeed, "
                                      "speedSD, reduceSpeedIntervalId from ReduceSpeedVehiType order by "
                                      "vehicleTypeCode")));
        QVERIFY(q.next());
        const qint64 firstId = q.value(0).toLongLong();
        QVERIFY(firstId > 0);
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toInt(), 10);
        QCOMPARE(q.value(3).toDouble(), 30.5);
        QCOMPARE(q.value(4).toDouble(), 2.5);
        QCOMPARE(q.value(5).toInt(), 101); // the first interval of area 10
        QVERIFY(q.next());
        QVERIFY(q.value(0).toLongLong() > 0);
        QVERIFY(q.value(0).toLongLong() != firstId);
        QCOMPARE(q.value(2).toInt(), 20);
        QCOMPARE(q.value(5).toInt(), 0); // area 20 has no interval
        QVERIFY(!q.next());
    }

    void reduceSpeedRowsKeptWithoutIds()
    {
        // An id generator that cannot hand out ids: the rows must survive.
        const QString path = fileFromSql(QString::fromUtf8(kOldLayout));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trigger"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            for (const char* event : {"update", "insert"})
                QVERIFY(q.exec(QStringLiteral("create trigger readOnly%1 before %1 on IDGenerater begin "
                                              "select raise(abort, 'read only'); end")
                                   .arg(QLatin1String(event))));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("trigger"));
        QVERIFY(open(path));
        QVERIFY(!hasTable(gDB, QStringLiteral("Temp_ReduceSpeedVehiType")));
        QCOMPARE(columnsOf(gDB, QStringLiteral("ReduceSpeedVehiType")),
                 (QStringList{QStringLiteral("vehicleTypeCode"), QStringLiteral("reduceSpeedAreaID"),
                              QStringLiteral("avgSpeed"), QStringLiteral("speedSD")}));
        QCOMPARE(scalar(gDB, QStringLiteral("select group_concat(vehicleTypeCode || ':' || avgSpeed) from "
                                            "ReduceSpeedVehiType"))
                     .toString(),
                 QStringLiteral("1:30.5,2:40"));
    }

    void pedestrianPathLosesOlderForeignKey()
    {
        QVERIFY(open(fileFromSql(QString::fromUtf8(kOldLayout))));
        const QString sql =
            scalar(gDB, QStringLiteral("select sql from sqlite_master where name = 'PedestrianPath'")).toString();
        QVERIFY(!sql.contains(QLatin1String("FK_PDPATH_START")));
        QVERIFY(sql.contains(QLatin1String("FK_PDPATH_END")));
        QVERIFY(!hasTable(gDB, QStringLiteral("PedestrianPath1")));
        QCOMPARE(scalar(gDB, QStringLiteral("select pedestrianPathEndPointId from PedestrianPath where "
                                            "pedestrianPathId = 7"))
                     .toInt(),
                 2);
    }

    void multiNetworkColumns_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("expectNetId");
        QTest::newRow("version 6 gets netId") << 6 << true;
        QTest::newRow("version 5 gets none") << 5 << false;
    }

    void multiNetworkColumns()
    {
        QFETCH(int, version);
        QFETCH(bool, expectNetId);
        QString sql = QString::fromUtf8(kOldLayout);
        sql.replace(QStringLiteral("insert into DbVersion values (2,"),
                    QStringLiteral("insert into DbVersion values (%1,").arg(version));
        QVERIFY(open(fileFromSql(sql)));
        for (const char* table : {"PedestrianType", "PedestrianRectArea", "LayerInfo", "NetDisplayConfig",
                                  "ConnectorArea", "SignalPlan", "SignalColor", "SignalLamp", "TrafficLight"})
            QVERIFY2(columnsOf(gDB, QString::fromLatin1(table)).contains(QStringLiteral("netId")) == expectNetId,
                     table);
    }

    void pluginTables()
    {
        TestCustomerNet net;
        net.mTables.insert(QStringLiteral("PluginRoad"),
                           QStringLiteral("create table PluginRoad (id Bigint not null primary key, name Varchar(32))"));
        // A name the file has already: its statement must not run.
        net.mTables.insert(QStringLiteral("Link"), QStringLiteral("create table PluginMarker (id Bigint)"));
        // A failing statement is logged and the next entry still follows.
        net.mTables.insert(QStringLiteral("PluginBroken"), QStringLiteral("create tabel PluginBroken (id)"));
        net.mTables.insert(QStringLiteral("PluginZone"), QStringLiteral("create table PluginZone (id Bigint)"));
        TestPlugin plugin;
        plugin.mNet = &net;
        gpVelkPlugin = &plugin;

        const QString path = fileFromSql(QString::fromUtf8(kOldLayout));
        QVERIFY(open(path));
        QVERIFY(hasTable(gDB, QStringLiteral("PluginRoad")));
        QVERIFY(hasTable(gDB, QStringLiteral("PluginZone")));
        QVERIFY(!hasTable(gDB, QStringLiteral("PluginMarker")));
        QVERIFY(!hasTable(gDB, QStringLiteral("PluginBroken")));
        QCOMPARE(scalar(gDB, QStringLiteral("select count(*) from IDGenerater where TableName in "
                                            "('PluginRoad', 'PluginZone')"))
                     .toInt(),
                 2);
        QCOMPARE(scalar(gDB, QStringLiteral("select count(*) from IDGenerater where TableName in "
                                            "('Link', 'PluginBroken')"))
                     .toInt(),
                 1); // Link's own row only
        gDB.close();

        // Opening again adds no second sequence row.
        QVERIFY(open(path));
        QCOMPARE(scalar(gDB, QStringLiteral("select count(*) from IDGenerater where TableName = 'PluginRoad'")).toInt(),
                 1);
    }

    void pluginWithoutNetworkPartDoesNothing()
    {
        TestPlugin plugin;
        gpVelkPlugin = &plugin;
        const QString path = fileFromSql(QString::fromUtf8(kOldLayout));
        QVERIFY(open(path));
        gDB.close();
        QVERIFY(open(path));
        const Snapshot withPlugin = snapshot(gDB);
        gDB.close();
        gpVelkPlugin = nullptr;
        QVERIFY(open(path));
        QVERIFY(snapshot(gDB) == withPlugin);
    }
};

QUOREL_TEST_MAIN(TestDBToolsUpgrade)
#include "tst_DBToolsUpgrade.moc"
