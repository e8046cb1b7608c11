#include "tests/common/QuorelTest.h"
#include "tst_RoadFixtures.h"

#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/config/DriveFollowedModelParam.h"
#include "VELK_DB/records/config/DriveFollowedModelParamOVM.h"
#include "VELK_DB/records/config/DriveLaneChangedModelParam.h"
#include "VELK_DB/records/config/Logger.h"
#include "VELK_DB/records/config/SimulateConfiguration.h"
#include "VelkInterfaces/model/IModelNet.h"
#include "VelkInterfaces/model/IVelkModel.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QJsonObject>
#include <QtCore/QPointF>

using namespace RoadTest;

namespace {

const QStringList kFrame = {
    QStringLiteral("create table DbVersion (versionId bigint)"),
    QStringLiteral("insert into DbVersion values (5)"),
    QStringLiteral("create table IDGenerater (TableName varchar(32) not null, ID bigint not null)"),
    QStringLiteral("insert into IDGenerater values ('Link', 4)"),
};
const QString kNet = QStringLiteral(
    "create table Net (NetId bigint not null primary key, name varchar(128) not null, sourceUrl varchar(256),"
    " sourceType varchar(64) not null default 'QUOREL', backgroundUrl varchar(256),"
    " centerX numeric(12, 6) default 0, centerY numeric(12, 6) default 0, otherAttrsJson varbinary(102400))");
const QString kSimu = QStringLiteral(
    "create table SimulateConfiguration (simuTimeInterval integer not null, recordTrace char(1) not null default 'F',"
    " recordPedestrianTrace integer not null default 0, vehiCollectDataInterval integer not null default 0,"
    " vehiQueueDataInterval integer not null default 0, vehiTravelDataInterval integer not null default 0,"
    " acceMultiples integer not null default 1, simuAccuracy integer not null default 20,"
    " randSeed integer not null default 0)");
const QString kLogger = QStringLiteral(
    "create table Logger (logID bigint not null primary key, appVersionName varchar(32) not null,"
    " appVersionDate varchar(32) not null, installId bigint, pluginUuid varchar(256), pluginName varchar(32),"
    " pluginFileName varchar(64), pluginVersion varchar(32), pluginValiCode varchar(256),"
    " operation varchar(256) not null, operDate char(14) not null)");

// Keeps gNet's attributes for one test.
class NetGuard
{
public:
    NetGuard() : mId(gNet.netId), mName(gNet.name), mJson(gNet.otherAttrsJson) {}
    ~NetGuard()
    {
        gNet.netId = mId;
        gNet.name = mName;
        gNet.otherAttrsJson = mJson;
    }

private:
    long mId;
    QString mName;
    QString mJson;
};

// Deletion hooks that note their order into one shared list.
class RecordingCustomerNet : public CustomerNet
{
public:
    explicit RecordingCustomerNet(QStringList& calls) : mCalls(calls) {}
    void deleteCustomerData() override { mCalls.append(QStringLiteral("plug-in")); }

private:
    QStringList& mCalls;
};

class RecordingPlugin : public VelkPlugin
{
public:
    explicit RecordingPlugin(QStringList& calls) : mNet(calls) {}
    CustomerNet* customerNet() override { return &mNet; }

private:
    RecordingCustomerNet mNet;
};

class RecordingModelNet : public IModelNet
{
public:
    explicit RecordingModelNet(QStringList& calls) : mCalls(calls) {}
    void deleteCustomerData() override { mCalls.append(QStringLiteral("models")); }

private:
    QStringList& mCalls;
};

class RecordingModel : public IVelkModel
{
public:
    explicit RecordingModel(QStringList& calls) : mNet(calls) {}
    IModelNet* modelNet() override { return &mNet; }

private:
    RecordingModelNet mNet;
};

} // namespace

class TestDBToolsNet : public QObject
{
    Q_OBJECT

private slots:
    void init() { DBTools::mlCallDbResult.clear(); }

    // ---- network record

    void insertNet_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<double>("storedX");
        QTest::newRow("named") << kNet << QStringLiteral("城区") << QStringLiteral("城区") << 12.5;
        QTest::newRow("empty name") << kNet << QString() << QStringLiteral("QUOREL") << 12.5;
        QTest::newRow("table without centre")
            << QStringLiteral("create table Net (NetId bigint, name varchar(128), sourceUrl varchar(256),"
                              " sourceType varchar(64), backgroundUrl varchar(256), otherAttrsJson blob)")
            << QStringLiteral("a") << QStringLiteral("a") << 0.0;
    }

    void insertNet()
    {
        QFETCH(QString, table);
        QFETCH(QString, name);
        QFETCH(QString, storedName);
        QFETCH(double, storedX);
        TempNetworkFile file;
        QVERIFY(file.exec(kFrame + QStringList{table}));
        QVERIFY(DBTools::insertNet(gDB, 3, name, QPointF(12.5, -4.0), QStringLiteral("OSM"),
                                   QStringLiteral("bg.png"), QStringLiteral("{\"a\":1}"), true));
        QCOMPARE(file.scalar(QStringLiteral("select name from Net where NetId = 3")).toString(), storedName);
        QCOMPARE(file.scalar(QStringLiteral("select otherAttrsJson from Net")).toString(), QStringLiteral("{\"a\":1}"));
        if (storedX != 0.0)
            QCOMPARE(file.scalar(QStringLiteral("select centerX from Net")).toDouble(), storedX);
        // A second network of the same name is refused and writes nothing.
        QVERIFY(!DBTools::insertNet(gDB, 4, storedName, QPointF(), QString(), QString(), QJsonObject(), true));
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from Net")).toInt(), 1);
    }

    void insertAndUpdateTheLoadedNetwork()
    {
        NetGuard guard;
        TempNetworkFile file;
        QVERIFY(file.exec(kFrame + QStringList{kNet}));
        gNet.netId = 2;
        gNet.name = QStringLiteral("Net001");
        gNet.otherAttrsJson = QStringLiteral("not json");
        QVERIFY(DBTools::insertNet(gDB, true));
        QCOMPARE(file.scalar(QStringLiteral("select otherAttrsJson from Net where NetId = 2")).toString(),
                 QStringLiteral("{}"));
        QVERIFY(DBTools::updateNet(gDB, 2, QString(), QPointF(3, 4), QStringLiteral("QUOREL"), QString(),
                                   QJsonObject{{QStringLiteral("k"), QStringLiteral("v")}}, false));
        QCOMPARE(file.scalar(QStringLiteral("select name from Net")).toString(), QStringLiteral("QUOREL"));
        QCOMPARE(file.scalar(QStringLiteral("select centerY from Net")).toDouble(), 4.0);
        QCOMPARE(file.scalar(QStringLiteral("select otherAttrsJson from Net")).toString(),
                 QStringLiteral("{\"k\":\"v\"}"));
        // The three-argument form only serves multi-network databases.
        gNet.name = QStringLiteral("changed");
        QVERIFY(DBTools::updateNet(gDB, 2, true));
        QCOMPARE(file.scalar(QStringLiteral("select name from Net")).toString(), QStringLiteral("QUOREL"));
    }

    void readingNetworkRecords()
    {
        NetGuard guard;
        TempNetworkFile file;
        QVERIFY(file.exec(kFrame + QStringList{kNet}));
        QCOMPARE(DBTools::selectMaxNetId(gDB), 0L);
        QVERIFY(file.exec({QStringLiteral("insert into Net (NetId, name, sourceType, centerX, otherAttrsJson)"
                                          " values (7, 'stored', 'OSM', 1.5, '{}')"),
                           QStringLiteral("insert into Net (NetId, name, sourceType) values (2, 'other', 'QUOREL')")}));
        QCOMPARE(DBTools::selectMaxNetId(gDB), 7L);
        QVERIFY(DBTools::selectNetId(gDB, 2));
        QVERIFY(!DBTools::selectNetId(gDB, 3));

        // By id the name is the file's; by name it is the stored one.
        QCOMPARE(DBTools::selectNetById(gDB, 7), &gNet);
        QCOMPARE(gNet.name, QStringLiteral("net"));
        QCOMPARE(gNet.sourceType, QStringLiteral("OSM"));
        QCOMPARE(gNet.centerX, 1.5);
        QVERIFY(!gNet.isDefault);
        QVERIFY(!DBTools::selectNetById(gDB, 99));
        QCOMPARE(DBTools::selectNetIdByName(gDB, QStringLiteral("stored")), &gNet);
        QCOMPARE(gNet.netId, 7L);
        QCOMPARE(gNet.name, QStringLiteral("stored"));
        QCOMPARE(DBTools::selectNetIdByName(gDB, QString()), &gNet);
        QCOMPARE(gNet.netId, 2L);
        QVERIFY(!DBTools::selectNetIdByName(gDB, QStringLiteral("none")));

        const QList<Net> nets = DBTools::selectNets(gDB);
        QCOMPARE(nets.size(), 2);
        QCOMPARE(nets.at(0).netId, 2L);
        QCOMPARE(nets.at(1).name, QStringLiteral("stored"));
    }

    // ---- emptying the network content

    void removeNetDataKeepsRecordAndSettings()
    {
        TempNetworkFile file;
        QStringList tables = kFrame + QStringList{kNet, kSimu};
        for (const char* table : {"BusStationPassengerArriving", "BusStation", "DeparturePoint",
                                  "RoutingLaneConnector", "Node", "PedestrianHeatmapConfigInfo", "Link",
                                  "Configuration", "NetDisplayConfig"})
            tables << QStringLiteral("create table %1 (x)").arg(QLatin1String(table))
                   << QStringLiteral("insert into %1 values (1)").arg(QLatin1String(table));
        tables << QStringLiteral("insert into Net (NetId, name) values (0, 'n')")
               << QStringLiteral("insert into SimulateConfiguration (simuTimeInterval) values (3600)");
        QVERIFY(file.exec(tables));
        QStringList calls;
        RecordingPlugin plugin(calls);
        RecordingModel model(calls);
        gpVelkPlugin = &plugin;
        gpPubModel = &model;
        const bool removed = DBTools::removeNetData(gDB, 0, true);
        gpVelkPlugin = nullptr;
        gpPubModel = nullptr;
        QVERIFY(removed);
        QCOMPARE(calls, (QStringList{QStringLiteral("plug-in"), QStringLiteral("models")}));
        for (const char* table : {"Link", "Node", "Configuration", "PedestrianHeatmapConfigInfo"})
            QCOMPARE(file.scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt(), 0);
        for (const char* table : {"Net", "IDGenerater", "SimulateConfiguration", "NetDisplayConfig"})
            QCOMPARE(file.scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt(), 1);
        // Without hooks nothing is called, and a missing checked table fails.
        QVERIFY(file.exec({QStringLiteral("drop table Node")}));
        QVERIFY(!DBTools::removeNetData(gDB, 0, true));
        QCOMPARE(calls.size(), 2);
    }

    void removeNetDataOnABrokenConnection()
    {
        TempNetworkFile file;   // no IDGenerater: the connection check fails
        QVERIFY(file.exec({QStringLiteral("create table Link (x)"), QStringLiteral("insert into Link values (1)")}));
        QVERIFY(!DBTools::removeNetData(gDB, 0, true));
        QVERIFY(!gDB.isOpen());
        QVERIFY(gDB.open());
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from Link")).toInt(), 1);
    }

    // A multi-network file goes to the multi-network storage: removing one
    // network leaves the rows of the other and skips the tables the file lacks.
    void multiNetworkCallsAreForwarded()
    {
        TempNetworkFile file(6);
        QVERIFY(file.exec({QStringLiteral("create table DbVersion (versionId bigint)"),
                           QStringLiteral("insert into DbVersion values (6)"),
                           QStringLiteral("create table IDGenerater (NetId bigint, TableName varchar(64), ID bigint)"),
                           QStringLiteral("create table Link (NetId bigint, linkID bigint)"),
                           QStringLiteral("insert into Link values (1, 5)"),
                           QStringLiteral("insert into Link values (2, 5)")}));
        QVERIFY(DBTools::removeNetData(gDB, 1, true));
        QCOMPARE(file.scalar(QStringLiteral("select group_concat(NetId) from Link")).toString(), QStringLiteral("2"));
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
    }

    // ---- settings rows

    void configurationRowsAreRewritten()
    {
        TempNetworkFile file;
        QVERIFY(file.exec(kFrame + QStringList{
            QStringLiteral("create table Configuration (sceneWidth numeric(10,2), sceneHeight numeric(10,2),"
                           " scale numeric(10,2), backgroundMap image, showBackgroundMap char(1), showGrid char(1),"
                           " saveDate datetime, scaleFactor numeric(6,2) not null default 1.0)"),
            QStringLiteral("create table NetDisplayConfig (backgroundmapposx numeric(15,5) not null,"
                           " backgroundmapposy numeric(15,5) not null, centerx numeric(15,5) not null,"
                           " centery numeric(15,5), scale numeric(15,5) not null,"
                           " otherAttrsJson varchar(102400) not null)")}));
        Configuration* config = gNet.config();
        config->sceneWidth = 800;
        config->showGrid = false;
        config->showBackgroundMap = true;
        config->backgroundMap = QByteArray::fromHex("89504E47");
        QVERIFY(DBTools::saveConfiguration(gDB, 0, true));
        QVERIFY(DBTools::saveConfiguration(gDB, 0, true));
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from Configuration")).toInt(), 1);
        QCOMPARE(file.scalar(QStringLiteral("select showGrid || showBackgroundMap from Configuration")).toString(),
                 QStringLiteral("FT"));
        QCOMPARE(DBTools::selectBackgroundMap(gDB, 0), QByteArray::fromHex("89504E47"));
        config->showGrid = true;
        config->showBackgroundMap = false;
        QVERIFY(DBTools::updateConfigIfShowGrid(gDB, true));
        QVERIFY(DBTools::updateConfigIfShowBackgroundMap(gDB, false));
        QCOMPARE(file.scalar(QStringLiteral("select showGrid || showBackgroundMap from Configuration")).toString(),
                 QStringLiteral("TF"));
        config->init();

        QVERIFY(DBTools::saveNetDisplayConfig(gDB, 0, QPointF(1, 2), QPointF(3, 4), 0.5, true));
        QVERIFY(DBTools::saveNetDisplayConfig(gDB, 0, QPointF(5, 6), QPointF(7, 8), 2.0, true));
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from NetDisplayConfig")).toInt(), 1);
        QCOMPARE(file.scalar(QStringLiteral("select backgroundmapposx + centery + scale from NetDisplayConfig")).toDouble(),
                 15.0);
        QVERIFY(file.scalar(QStringLiteral("select otherAttrsJson from NetDisplayConfig")).toString().startsWith('{'));
    }

    void saveSimuConfiguration_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::newRow("two rows") << QStringList{kSimu,
                                                 QStringLiteral("insert into SimulateConfiguration (simuTimeInterval) values (1)"),
                                                 QStringLiteral("insert into SimulateConfiguration (simuTimeInterval) values (2)")};
        QTest::newRow("no row") << QStringList{kSimu};
        QTest::newRow("without the pedestrian column")
            << QStringList{QStringLiteral("create table SimulateConfiguration (simuTimeInterval integer not null,"
                                          " recordTrace char(1), vehiCollectDataInterval integer,"
                                          " vehiQueueDataInterval integer, vehiTravelDataInterval integer,"
                                          " acceMultiples integer, simuAccuracy integer, randSeed integer)")};
    }

    void saveSimuConfiguration()
    {
        QFETCH(QStringList, setup);
        TempNetworkFile file;
        QVERIFY(file.exec(kFrame + setup));
        SimulateConfiguration config;
        config.mSimuTimeInterval = 7200;
        config.mbRecordTrace = true;
        config.mbRecordPedestrianTrace = true;
        config.mVehiQueueDataInterval = 60;
        config.mAcceMultiples = 2.7;
        config.mSimuAccuracy = 10;
        config.mRandSeed = 99;
        QVERIFY(DBTools::saveSimuConfiguration(gDB, 0, config, true));
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from SimulateConfiguration")).toInt(), 1);
        QCOMPARE(file.scalar(QStringLiteral("select acceMultiples from SimulateConfiguration")).toInt(), 2);

        SimulateConfiguration read;
        QVERIFY(DBTools::selectSimuConfiguration(gDB, 0, read));
        QCOMPARE(read.mSimuTimeInterval, 7200);
        QVERIFY(read.mbRecordTrace);
        QVERIFY(read.mbRecordPedestrianTrace);
        QCOMPARE(read.mVehiQueueDataInterval, 60);
        QCOMPARE(read.acceMultiples(), 2);
        QCOMPARE(read.mSimuAccuracy, 10);
        QCOMPARE(read.mRandSeed, 99);
    }

    void simuConfigurationEdges()
    {
        TempNetworkFile file;
        QVERIFY(file.exec(kFrame));
        SimulateConfiguration config;
        // A missing table is a failure, not a silent success.
        QVERIFY(!DBTools::saveSimuConfiguration(gDB, 0, config, true));
        QVERIFY(!DBTools::mlCallDbResult.isEmpty());
        config.mSimuTimeInterval = 123;
        QVERIFY(DBTools::selectSimuConfiguration(gDB, 0, config));
        QCOMPARE(config.mSimuTimeInterval, 123);
        QVERIFY(file.exec({kSimu, QStringLiteral("insert into SimulateConfiguration (simuTimeInterval, recordTrace)"
                                                 " values (60, 't')")}));
        config.mbRecordTrace = true;
        QVERIFY(DBTools::selectSimuConfiguration(gDB, 0, config));
        QVERIFY(!config.mbRecordTrace);
        QCOMPARE(config.mSimuTimeInterval, 60);
    }

    // ---- driving-model parameters

    void followedSetsByRow()
    {
        TempNetworkFile file;
        QVERIFY(file.exec(kFrame + QStringList{
            QStringLiteral("create table DriveFollowedModelParam (modelParamID bigint primary key, maxAcce, safeTimeInterval,"
                           " desireDece, spaceBetween, alfa, beit)"),
            QStringLiteral("insert into DriveFollowedModelParam values (1, 5, 1.5, 2, 2, 4, 2)")}));
        DriveFollowedModelParam motor;
        DriveFollowedModelParam nonMotor;
        nonMotor.modelParamID = 2;
        nonMotor.maxAcce = 0.25;
        QVERIFY(DBTools::selectDriveFollowedModelParam(gDB, 0, motor, nonMotor));
        QCOMPARE(motor.maxAcce, 5.0);
        QCOMPARE(nonMotor.maxAcce, 0.25);
        // A save of the missing row changes nothing and succeeds.
        QVERIFY(DBTools::saveDriveFollowedModelParam(gDB, 0, nonMotor, true));
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from DriveFollowedModelParam")).toInt(), 1);
        motor.beit = 3.5;
        QVERIFY(DBTools::saveDriveFollowedModelParam(gDB, 0, motor, true));
        QCOMPARE(file.scalar(QStringLiteral("select beit from DriveFollowedModelParam")).toDouble(), 3.5);
    }

    void ovmTableIsCreatedOnFirstRead()
    {
        TempNetworkFile file;
        QVERIFY(file.exec(kFrame));
        DriveFollowedModelParamOVM param;
        param.hc = 99.0;
        QVERIFY(DBTools::selectDriveFollowedModelParamOVM(gDB, 0, param));
        QCOMPARE(param.hc, 99.0);
        QVERIFY(DBTools::selectDriveFollowedModelParamOVM(gDB, 0, param));
        QCOMPARE(param.hc, 13.0);
        QCOMPARE(param.alpha, 0.4);
        // A table without row 1 keeps it so; saves update nothing and succeed.
        QVERIFY(file.exec({QStringLiteral("delete from DriveFollowedModelParamOVM")}));
        QVERIFY(DBTools::selectDriveFollowedModelParamOVM(gDB, 0, param));
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from DriveFollowedModelParamOVM")).toInt(), 0);
        QVERIFY(DBTools::saveDriveFollowedModelParamOVM(gDB, 0, param, true));
    }

    void laneChangeParameters()
    {
        TempNetworkFile file;
        QVERIFY(file.exec(kFrame));
        const DriveLaneChangedModelParam fresh;
        DriveLaneChangedModelParam param;
        QVERIFY(DBTools::selectDriveLaneChangedModelParam(gDB, 0, param));   // creates the empty table
        QVERIFY(DBTools::selectDriveLaneChangedModelParam(gDB, 0, param));
        for (const QString& name : DriveLaneChangedModelParam::storedNames())
            QCOMPARE(param.storedValue(name), fresh.storedValue(name));

        QVERIFY(file.exec({QStringLiteral("insert into DriveLaneChangedModelParam values ('old.name', '1', 1)")}));
        param.forceParam.searchStartMode = 2;
        param.followReductionFactorParam.oldLaneFrontFactor = 0.123;
        QVERIFY(DBTools::saveDriveLaneChangedModelParam(gDB, 0, param, true));
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from DriveLaneChangedModelParam where paramGroupID = 1")).toInt(), 36);
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from DriveLaneChangedModelParam where paramName = 'old.name'")).toInt(), 0);
        DriveLaneChangedModelParam read;
        QVERIFY(DBTools::selectDriveLaneChangedModelParam(gDB, 0, read));
        QCOMPARE(read.forceParam.searchStartMode, 2);
        QCOMPARE(read.followReductionFactorParam.oldLaneFrontFactor, 0.123);

        // Unparsable texts give 0; unknown names are skipped.
        QVERIFY(file.exec({QStringLiteral("update DriveLaneChangedModelParam set paramValue = 'fast'"
                                          " where paramName = 'traceParam.desiredTime'"),
                           QStringLiteral("update DriveLaneChangedModelParam set paramValue = '2.5'"
                                          " where paramName = 'forceParam.searchStartMode'"),
                           QStringLiteral("insert into DriveLaneChangedModelParam values ('other', 'x', 1)")}));
        QVERIFY(DBTools::selectDriveLaneChangedModelParam(gDB, 0, read));
        QCOMPARE(read.traceParam.desiredTime, 0.0);
        QCOMPARE(read.forceParam.searchStartMode, 0);
    }

    // ---- change log

    void logRowsAreNumbered()
    {
        TempNetworkFile file;
        QVERIFY(file.exec(kFrame + QStringList{kLogger}));
        QVERIFY(DBTools::logInfo(gDB, 0, QStringLiteral("create"), QStringLiteral("20260101120000"), 17));
        QVERIFY(DBTools::logInfoWithPlugin(gDB, 0, QStringLiteral("log"), QStringLiteral("20260101130000"), 17,
                                           QStringLiteral("name"), QStringLiteral("1.0"), QStringLiteral("uuid"),
                                           QStringLiteral("file.so"), QStringLiteral("code")));
        QList<Logger> rows{Logger()};
        QVERIFY(DBTools::selectLogger(gDB, 0, rows));
        QCOMPARE(rows.size(), 3);   // appended to the entry already there
        QCOMPARE(rows.at(1).logID, 1L);
        QCOMPARE(rows.at(1).installId, 17L);
        QVERIFY(!rows.at(1).appVersionName.isEmpty());
        QVERIFY(file.scalar(QStringLiteral("select pluginName from Logger where logID = 1")).isNull());
        QCOMPARE(rows.at(2).logID, 2L);
        QCOMPARE(rows.at(2).pluginName, QStringLiteral("name"));
        QCOMPARE(rows.at(2).pluginFileName, QStringLiteral("file.so"));
    }

    void copiedLogRowsKeepTheirNumbers()
    {
        TempNetworkFile file;
        QVERIFY(file.exec(kFrame + QStringList{kLogger}));
        for (long id = 1; id <= 3; ++id) {
            Logger row;
            row.logID = id;
            row.appVersionName = QStringLiteral("old");
            row.appVersionDate = QStringLiteral("20200101");
            row.operation = QStringLiteral("log");
            row.operDate = QStringLiteral("20200101000000");
            row.pluginName = QStringLiteral("n");
            row.pluginFileName = QStringLiteral("f");
            QVERIFY(DBTools::logInfo(gDB, 0, row));
        }
        QVERIFY(DBTools::logInfo(gDB, 0, QStringLiteral("updateToDBVer2"), QStringLiteral("20260101000000"), 1));
        QCOMPARE(file.scalar(QStringLiteral("select max(logID) from Logger where operation = 'updateToDBVer2'")).toInt(), 4);
        QCOMPARE(file.scalar(QStringLiteral("select pluginFileName from Logger where logID = 2")).toString(),
                 QStringLiteral("f"));
    }

    void oldLogTableAndFailures()
    {
        TempNetworkFile file;
        QVERIFY(file.exec(kFrame + QStringList{
            QStringLiteral("create table Logger (logID bigint, appVersionName varchar(32), appVersionDate varchar(32),"
                           " operation varchar(1000), operDate char(14))"),
            QStringLiteral("insert into Logger values (1, 'v1', '20180101', 'create', '20180101000000')")}));
        QList<Logger> rows;
        QVERIFY(DBTools::selectLogger(gDB, 0, rows));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().installId, 0L);
        QVERIFY(rows.first().pluginName.isEmpty());
        // The short table cannot take the row: the failure is reported.
        QVERIFY(!DBTools::logInfo(gDB, 0, QStringLiteral("log"), QStringLiteral("20260101000000"), 1));
        QVERIFY(!DBTools::mlCallDbResult.isEmpty());
        QVERIFY(file.exec({QStringLiteral("drop table Logger")}));
        QVERIFY(!DBTools::logInfo(gDB, 0, QStringLiteral("log"), QStringLiteral("20260101000000"), 1));
        QVERIFY(!DBTools::logInfoWithPlugin(gDB, 0, QStringLiteral("log"), QString(), 1, QString(), QString(),
                                            QString(), QString(), QString()));
    }
};

QUOREL_TEST_MAIN(TestDBToolsNet)
#include "tst_DBToolsNet.moc"
