// The three empty templates of files that hold several networks: which tables
// each one carries, what opening one adds, and the layout of the extension
// models' tables that the fullest one carries for them.
#include "VELK_DB/storage/DBTools.h"
#include "VelkInterfaces/VelkInterface.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QFile>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

namespace {

const QString kTemplateRoot = QStringLiteral(":/Resources/EmptyNet/EmptyNet/");

// Every table of the fullest template (release 4.1).
const QStringList kFullestTables = {
    "AccidentZone", "AccidentZoneInterval", "AccidentZoneWithLane", "BusLine", "BusLineRoad", "BusStation",
    "BusStationLine", "BusStationPassengerArriving", "ChangeLaneModelParam", "Configuration", "Connector",
    "ConnectorLimitVehicle", "CrossWalkTrafficLight", "DbVersion", "DecisionPoint", "DepartureInterval",
    "DeparturePoint", "DetectorVehiType", "DriveFollowedModelParam", "DriveFollowedModelParamOVM",
    "DriveFollowedModelParamWiedemann74", "DriveFollowedModelParamWiedemann99", "EmissionVehicle", "EvaluateArea",
    "GuideArrow", "IDGenerater", "Lane", "LaneConnector", "LaneLimitVehicle", "LayerInfo", "LimitedZone",
    "LimitedZoneWithLane", "Link", "LinkFenceMiddle", "LinkLimitVehicle", "LinkType", "LinkVertex", "Net", "NetImage",
    "NetText", "Node", "ParkingDecisionPoint", "ParkingGarageParkTime", "ParkingGarageParkTimeDis", "ParkingParam",
    "ParkingRegion", "ParkingRouting", "ParkingRoutingLaneConnector", "ParkingRoutingLink", "ParkingStall",
    "PassagewayLanePoint", "Passenger", "PedestrianComposition", "PedestrianCrossWalk", "PedestrianDecisionPoint",
    "PedestrianDecisionPointConfigInfo", "PedestrianEllipseArea", "PedestrianFanShapeArea", "PedestrianModelParam",
    "PedestrianPath", "PedestrianPathEndPoint", "PedestrianPathMiddlePoint", "PedestrianPathStartPoint",
    "PedestrianPathStartPointConfigInfo", "PedestrianPolygonArea", "PedestrianQueueRegion", "PedestrianRectArea",
    "PedestrianSideWalk", "PedestrianTravelDetector", "PedestrianTriangleArea", "PedestrianType", "Reconstruction",
    "ReduceSpeedArea", "ReduceSpeedInterval", "ReduceSpeedVehiType", "RoadWorkZone", "RoadWorkZoneWithLane",
    "Routing", "RoutingFLowRatio", "RoutingLaneConnector", "RoutingLink", "SignalColor", "SignalGroup", "SignalLamp",
    "SignalPhase", "SimulateConfiguration", "SpeedDisDetail", "StaticPathTime", "StaticPathToTollEtcConfig",
    "StaticPathVehicleDis", "StaticPathVehicleDisDetail", "TimeDisDetail", "TollDecisionPoint", "TollLane",
    "TollParkingTime", "TollParkingTimeDis", "TollPoint", "TollRouting", "TollRoutingLaneConnector",
    "TollRoutingLink", "V2xConfig", "Vehicle", "VehicleConsDetail", "VehicleConstitutent", "VehicleDetector",
    "VehicleDrivInfoCollecter", "VehicleDriving", "VehicleQueueCounter", "VehicleTraceOption",
    "VehicleTravelDetector", "VehicleType", "Vertex"};

// Only the release-4.1 template has these.
const QStringList kOnlyLatest = {"AccidentZoneInterval", "EmissionVehicle", "EvaluateArea",
                                 "NetImage",             "NetText",         "V2xConfig"};

// The release-4 templates add these to the smallest one: the pedestrian
// network, layers, cross-walk lamps, vehicle limits and the parking and toll
// models' tables.
const QStringList kFromRelease4 = {
    "ConnectorLimitVehicle", "CrossWalkTrafficLight", "LayerInfo", "LinkLimitVehicle", "ParkingDecisionPoint",
    "ParkingGarageParkTime", "ParkingGarageParkTimeDis", "ParkingParam", "ParkingRegion", "ParkingRouting",
    "ParkingRoutingLaneConnector", "ParkingRoutingLink", "ParkingStall", "PedestrianComposition",
    "PedestrianCrossWalk", "PedestrianDecisionPoint", "PedestrianDecisionPointConfigInfo", "PedestrianEllipseArea",
    "PedestrianFanShapeArea", "PedestrianModelParam", "PedestrianPath", "PedestrianPathEndPoint",
    "PedestrianPathMiddlePoint", "PedestrianPathStartPoint", "PedestrianPathStartPointConfigInfo",
    "PedestrianPolygonArea", "PedestrianQueueRegion", "PedestrianRectArea", "PedestrianSideWalk",
    "PedestrianTravelDetector", "PedestrianTriangleArea", "PedestrianType", "SpeedDisDetail", "StaticPathTime",
    "StaticPathToTollEtcConfig", "StaticPathVehicleDis", "StaticPathVehicleDisDetail", "TimeDisDetail",
    "TollDecisionPoint", "TollLane", "TollParkingTime", "TollParkingTimeDis", "TollPoint", "TollRouting",
    "TollRoutingLaneConnector", "TollRoutingLink"};

// Tables the templates also carry, keyed by network and id: made by the
// upgrade instead, their single-column keys would let one network's rows
// replace another's. The change log is written per network as well.
const QStringList kKeptForNetworks = {"ConnectorArea", "Logger",        "NetDisplayConfig",
                                      "NweSignalPhase", "SignalMainLine", "SignalPlan",
                                      "TrafficLight"};
const QStringList kKeptPedestrian = {"PedestrianGateGroup", "PedestrianHeatmapConfigInfo",
                                     "PedestrianRegionEvaluationConfigInfo"};

// Tables that version-6 operations use and a template may lack; opening the
// file makes them, with the network column.
const QStringList kMadeOnOpening = {
    "ConnectorArea",       "NetDisplayConfig", "NweSignalPhase",      "PedestrianGateGroup",
    "PedestrianHeatmapConfigInfo", "PedestrianRegionEvaluationConfigInfo", "SignalPlan", "TrafficLight",
    "CrossWalkTrafficLight", "LayerInfo", "PedestrianType", "PedestrianComposition", "PedestrianRectArea",
    "PedestrianSideWalk", "PedestrianCrossWalk", "PedestrianQueueRegion", "PedestrianPath",
    "PedestrianPathStartPoint", "PedestrianDecisionPoint", "PedestrianTravelDetector", "PedestrianModelParam"};

QStringList without(QStringList list, const QStringList& removed)
{
    for (const QString& name : removed)
        list.removeAll(name);
    return list;
}

QStringList sorted(QStringList list)
{
    list.sort(Qt::CaseInsensitive);
    return list;
}

class ConfigInterface : public VelkInterface
{
public:
    QJsonObject config() override { return QJsonObject(); }
};

// One connection of its own on a copy of a template.
class TemplateFile
{
public:
    TemplateFile(const QString& source, const QString& path) : mName(QStringLiteral("tmpl-") + path)
    {
        QFile::copy(source, path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
        db.setDatabaseName(path);
        mOpen = db.open();
    }
    ~TemplateFile()
    {
        QSqlDatabase::database(mName, false).close();
        QSqlDatabase::removeDatabase(mName);
    }
    bool isOpen() const { return mOpen; }
    QStringList column(const QString& sql) const
    {
        QStringList values;
        QSqlQuery query(QSqlDatabase::database(mName, false));
        if (query.exec(sql))
            while (query.next())
                values << query.value(0).toString();
        return values;
    }
    QStringList tables() const
    {
        return sorted(column(QStringLiteral("select name from sqlite_master where type = 'table' "
                                            "and name <> 'sqlite_sequence'")));
    }
    // Names from the test's own tables only.
    QStringList columns(const QString& table) const
    {
        QStringList names;
        QSqlQuery query(QSqlDatabase::database(mName, false));
        if (query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
            while (query.next())
                names << query.value(1).toString();
        return names;
    }

private:
    QString mName;
    bool mOpen = false;
};

} // namespace

class TestDBToolsV6Templates : public QObject
{
    Q_OBJECT

private:
    ConfigInterface mInterface;
    QTemporaryDir mDir;
    int mFileNumber = 0;

    QString newPath() { return mDir.filePath(QStringLiteral("template-%1.db").arg(++mFileNumber)); }

private slots:
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        gpVelkInterface = &mInterface;
    }

    void tablesOfEachTemplate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("networkTables");
        QTest::addColumn<QStringList>("kept");
        const QStringList release4 = without(kFullestTables, kOnlyLatest);
        QTest::newRow("release 4.1") << "EmptyNet_V4.1_V6.0.0" << kFullestTables << kKeptForNetworks + kKeptPedestrian;
        QTest::newRow("release 4") << "EmptyNet_V4_V6.0.0" << release4 << kKeptForNetworks + kKeptPedestrian;
        QTest::newRow("other releases") << "EmptyNet_V6.0.0" << without(release4, kFromRelease4) << kKeptForNetworks;
    }
    void tablesOfEachTemplate()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, networkTables);
        QFETCH(QStringList, kept);
        static const QMap<QString, int> counts = {
            {"EmptyNet_V4.1_V6.0.0", 112}, {"EmptyNet_V4_V6.0.0", 106}, {"EmptyNet_V6.0.0", 60}};
        QCOMPARE(networkTables.size(), counts.value(name));
        TemplateFile file(kTemplateRoot + name, newPath());
        QVERIFY(file.isOpen());
        QCOMPARE(file.tables(), sorted(networkTables + kept));
        QCOMPARE(file.column(QStringLiteral("select versionId || '|' || appVersion || '|' || updateContent || '|' "
                                            "|| updateSql || '|' || updateDate from DbVersion")),
                 QStringList{QStringLiteral("6|6|同一路网文件或数据库可以保存多个路网||20230202")});
        QVERIFY(file.column(QStringLiteral("select * from IDGenerater")).isEmpty());
    }

    // The fullest template starts every vehicle type of a new network on its
    // default emission class; the others hold no emission table.
    void emissionClasses()
    {
        TemplateFile file(kTemplateRoot + QStringLiteral("EmptyNet_V4.1_V6.0.0"), newPath());
        QVERIFY(file.isOpen());
        QCOMPARE(file.column(QStringLiteral("select vehicleTypeCode || ' ' || EmVehicle from EmissionVehicle "
                                            "order by vehicleTypeCode")),
                 QStringList({"1 小轿车(国六)", "2 大客车(国六)", "3 大客车(国六)", "4 厢式货车(国六)",
                              "5 无排放/绿色车型", "6 无排放/绿色车型", "7 无排放/绿色车型", "8 厢式货车(国六)",
                              "9 挂车(国六)", "10 SUV-MPV(国六)", "11 宽体机(国六)", "12 窄体机(国六)",
                              "13 挂车(国六)"}));
    }

    // The extension models read and write these by column name; the models
    // create a missing table in this same layout.
    void extensionTableColumns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("ParkingRegion") << "ParkingRegion"
                                       << QStringList{"ID", "NAME", "linkID", "laneNumber", "location", "length",
                                                      "findParkingStallStrategy", "parkingStallPos", "arrangeType",
                                                      "firstAttract", "midAttract", "lastAttract", "menaValue",
                                                      "variance", "parkingSpeed", "joinGap", "parkingType", "attract",
                                                      "startTime", "endTime", "chargeType", "price"};
        QTest::newRow("ParkingStall") << "ParkingStall"
                                      << QStringList{"ID", "parkingGarageID", "linkID", "parkingStallPos",
                                                     "parkingStallArrangeType", "parkingStallType",
                                                     "parkingStallLength", "parkingStallWidth", "location", "length",
                                                     "laneNumber", "identity"};
        QTest::newRow("ParkingDecisionPoint")
            << "ParkingDecisionPoint"
            << QStringList{"id", "name", "linkID", "X", "Y", "Z", "location", "allowMultipleParking"};
        QTest::newRow("ParkingParam") << "ParkingParam"
                                      << QStringList{"staticPathTimeID", "parkingDeciPointID", "routingID",
                                                     "parkingRoutingID", "parkingGarageID", "vehicleType", "prop",
                                                     "parkingTimeDisId", "parkingSelection"};
        QTest::newRow("ParkingGarageParkTime") << "ParkingGarageParkTime"
                                               << QStringList{"ParkingTimeDisID", "time", "prop"};
        QTest::newRow("StaticPathTime") << "StaticPathTime"
                                        << QStringList{"id", "parkingDeciPointID", "routingID", "startTime", "endTime"};
        QTest::newRow("TollLane") << "TollLane"
                                  << QStringList{"ID", "NAME", "tollStationID", "roadID", "laneNumber", "laneID",
                                                 "toLaneNumber", "location", "length", "tollLaneLength", "limitSpeed",
                                                 "isOnLink", "ENABLED", "startSimSec", "endSimSec", "limitSpeedDisId"};
        QTest::newRow("TollPoint") << "TollPoint"
                                   << QStringList{"ID", "tollLaneId", "timeDisId", "tollType", "location", "length",
                                                  "ENABLED", "identity"};
        QTest::newRow("TollRouting") << "TollRouting"
                                     << QStringList{"ID", "tollDeciPointID", "tollLaneID", "tollStationID",
                                                    "proportion"};
        QTest::newRow("StaticPathToTollEtcConfig")
            << "StaticPathToTollEtcConfig"
            << QStringList{"tollDeciPointID", "routingID", "startTime", "endTime", "tollRoutingID", "tollStationID",
                           "tollLaneID", "etcRatio"};
        QTest::newRow("SpeedDisDetail") << "SpeedDisDetail" << QStringList{"tollParkingTimeId", "limitSpeed", "prop"};
        QTest::newRow("EvaluateArea") << "EvaluateArea"
                                      << QStringList{"evaluateAreaID", "name", "X1", "Y1", "X2", "Y2"};
        QTest::newRow("NetText") << "NetText"
                                 << QStringList{"ID", "fontSize", "frontColor", "frontFamily", "text", "angle", "posX",
                                                "posY", "ZValue"};
        QTest::newRow("NetImage") << "NetImage"
                                  << QStringList{"ID", "angle", "topLeftX", "topLeftY", "bottomRightX",
                                                 "bottomRightY", "imgPath", "ZValue"};
    }
    void extensionTableColumns()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        TemplateFile file(kTemplateRoot + QStringLiteral("EmptyNet_V4.1_V6.0.0"), newPath());
        QVERIFY(file.isOpen());
        QCOMPARE(file.columns(table), columns);
    }

    // Opening a file of any template brings it to the full set of tables the
    // version-6 operations use, each with the network column.
    void openingMakesMissingTables_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("release 4.1") << "EmptyNet_V4.1_V6.0.0";
        QTest::newRow("release 4") << "EmptyNet_V4_V6.0.0";
        QTest::newRow("other releases") << "EmptyNet_V6.0.0";
    }
    void openingMakesMissingTables()
    {
        QFETCH(QString, name);
        const QString path = newPath();
        QVERIFY(QFile::copy(kTemplateRoot + name, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        DBTools::mDbDriver = QStringLiteral("QSQLITE");
        QVERIFY(DBTools::openDatabase(gDB, path, false));
        QVERIFY(DBTools::dbVer() >= 6);
        for (const QString& table : kMadeOnOpening) {
            QSqlQuery query(gDB);
            QStringList columns;
            // Names from the test's own list only.
            QVERIFY(query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)));
            while (query.next())
                columns << query.value(1).toString().toLower();
            QVERIFY2(!columns.isEmpty(), qPrintable(table + QStringLiteral(" missing")));
            QVERIFY2(columns.contains(QStringLiteral("netid")), qPrintable(table + QStringLiteral(" lacks netId")));
        }
        gDB.close();
    }
};

QUOREL_TEST_MAIN(TestDBToolsV6Templates)
#include "tst_DBToolsV6Templates.moc"
