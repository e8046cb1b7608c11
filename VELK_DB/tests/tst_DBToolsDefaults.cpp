// Default content of a new network in a database whose tables carry NetId.
#include "VELK_DB/storage/DBTools.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

namespace {

const QString kConnection = QStringLiteral("defaults");
const QString kCurrentTemplate = QStringLiteral(":/Resources/EmptyNet/EmptyNet/EmptyNet_V4.1_V2.1.1");

// Tables of a multi-network database, as far as the default content writes them.
const char kMultiNetworkSql[] = R"SQL(
create table Net (NetId Bigint not null primary key, name Varchar(128) not null, sourceUrl Varchar(256),
  sourceType Varchar(64) not null, backgroundUrl Varchar(256), centerX NUMBER(12, 6) default 0,
  centerY NUMBER(12, 6) default 0, caption Varchar(128), otherAttrsJson Varchar(102400), isDefault Char(1));
create table IDGenerater (NetId Bigint not null, TableName Varchar(32) not null, ID Bigint not null);
create table DriveFollowedModelParam (NetId Bigint not null, modelParamID Bigint not null, maxAcce Numeric,
  safeTimeInterval Numeric, desireDece Numeric, spaceBetween Numeric, alfa Numeric, beit Numeric);
create table DriveFollowedModelParamOVM (NetId Bigint not null, modelParamID Bigint not null, hc Float,
  alpha Float);
create table DriveFollowedModelParamWiedemann74 (NetId Bigint not null, modelParamID Bigint not null,
  AXAdd Float, AXMult Float, BXAdd Float, BXMult Float, EXAdd Float, EXMult Float, OPDVAdd Float,
  OPDVMult Float, CX Float, BNULLMult Float, BMAXadd Float, BMINadd Float);
create table DriveFollowedModelParamWiedemann99 (NetId Bigint not null, modelParamID Bigint not null,
  CC0 Float, CC1 Float, CC2 Float, CC3 Float, CC4 Float, CC5 Float, CC6 Float, BNULLmult Float, BMAXadd Float,
  BMINadd Float);
create table Configuration (NetId Bigint not null, sceneWidth Numeric(10,2), sceneHeight Numeric(10,2),
  scale Numeric(10,2), backgroundMap IMAGE, showBackgroundMap Char(1), showGrid Char(1), saveDate DATETIME,
  scaleFactor Numeric(6, 2) not null default 1.0);
create table SimulateConfiguration (NetId Bigint not null, simuTimeInterval Integer, recordTrace Char(1),
  recordPedestrianTrace Integer, vehiCollectDataInterval Integer, vehiQueueDataInterval Integer,
  vehiTravelDataInterval Integer, acceMultiples Integer, simuAccuracy Integer, randSeed Integer);
create table VehicleTraceOption (NetId Bigint not null, recordTrace Char(1) not null, startTime Char(1) not null,
  endTime Char(1) not null, acce Char(1) not null, timeIntervalToFront Char(1) not null,
  distToFront Char(1) not null, timeInterval Char(1) not null, distance Char(1) not null, delay Char(1) not null,
  roadId Char(1) not null, laneIdOrNumber Char(1) not null, linkOrConnector Char(1) not null,
  vehiIdFront Char(1) not null, vehiSpeedFront Char(1) not null);
create table LinkType (NetId Bigint not null, linkTypeID Bigint not null, typeName Varchar(32),
  trafficCapacity Integer, trafficSpeed Numeric, limitSpeed Numeric, minSpeed Numeric, desiredSpeed Numeric);
create table VehicleType (NetId Bigint not null, vehicleTypeCode Bigint not null, vehicleTypeName Varchar(32),
  Length Numeric, lengthSD Numeric, width Numeric, widthSD Numeric, avgSpeed Numeric, speedSD Numeric,
  maxSpeed Numeric, avgAcce Numeric, acceSD Numeric, maxAcce Numeric, avgDece Numeric, deceSD Numeric,
  maxDece Numeric, commercialVehicle INTEGER, maxPassengerCapacity INTEGER, initialPassengerCount INTEGER default 1);
create table VehicleConstitutent (NetId Bigint not null, vehicleConsCode Bigint not null, name Varchar(32),
  IsDefault Char(1));
create table VehicleConsDetail (NetId Bigint not null, vehicleConsCode Bigint not null,
  vehicleTypeCode Bigint not null, proportion Numeric);
)SQL";

const char* const kWrittenTables[] = {
    "Net", "IDGenerater", "DriveFollowedModelParam", "DriveFollowedModelParamOVM",
    "DriveFollowedModelParamWiedemann74", "DriveFollowedModelParamWiedemann99", "Configuration",
    "SimulateConfiguration", "VehicleTraceOption", "LinkType", "VehicleType", "VehicleConstitutent",
    "VehicleConsDetail",
};

QVariant scalar(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (q.exec(sql) && q.next())
        return q.value(0);
    return QVariant();
}

QMap<QString, int> rowCounts(QSqlDatabase& db)
{
    QMap<QString, int> counts;
    for (const char* table : kWrittenTables)
        counts.insert(QString::fromLatin1(table),
                      scalar(db, QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table))).toInt());
    return counts;
}

} // namespace

class TestDBToolsDefaults : public QObject
{
    Q_OBJECT

private:
    QSqlDatabase databaseFromSql(const QString& sql)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(mDir->filePath(QStringLiteral("multi.db")));
        db.open();
        QSqlQuery q(db);
        for (const QString& statement : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!statement.trimmed().isEmpty() && !q.exec(statement))
                qWarning().noquote() << q.lastError().text() << statement;
        }
        return db;
    }

    std::unique_ptr<QTemporaryDir> mDir;

private slots:
    void init()
    {
        mDir = std::make_unique<QTemporaryDir>();
        DBTools::mlCallDbResult.clear();
    }

    void cleanup()
    {
        QSqlDatabase::database(kConnection, false).close();
        QSqlDatabase::removeDatabase(kConnection);
    }

    void newNetworkGetsEveryDefaultRow_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("linkType4");
        QTest::addColumn<QString>("vehicleType8");
        QTest::addColumn<QString>("composition");
        QTest::newRow("Chinese words") << false << QStringLiteral("高速路") << QStringLiteral("工程车")
                                       << QStringLiteral("默认");
        QTest::newRow("English words") << true << QStringLiteral("Highway") << QStringLiteral("EngineeringVehicle")
                                       << QStringLiteral("default");
    }

    void newNetworkGetsEveryDefaultRow()
    {
        QFETCH(bool, english);
        QFETCH(QString, linkType4);
        QFETCH(QString, vehicleType8);
        QFETCH(QString, composition);
        QSqlDatabase db = databaseFromSql(QString::fromUtf8(kMultiNetworkSql));
        QVERIFY(DBTools::initDictionary(db, 7, english));
        QVERIFY(DBTools::mlCallDbResult.isEmpty());

        const QMap<QString, int> expected = {
            {QStringLiteral("Net"), 1}, {QStringLiteral("IDGenerater"), 34},
            {QStringLiteral("DriveFollowedModelParam"), 2}, {QStringLiteral("DriveFollowedModelParamOVM"), 1},
            {QStringLiteral("DriveFollowedModelParamWiedemann74"), 1},
            {QStringLiteral("DriveFollowedModelParamWiedemann99"), 1}, {QStringLiteral("Configuration"), 1},
            {QStringLiteral("SimulateConfiguration"), 1}, {QStringLiteral("VehicleTraceOption"), 1},
            {QStringLiteral("LinkType"), 10}, {QStringLiteral("VehicleType"), 12},
            {QStringLiteral("VehicleConstitutent"), 1}, {QStringLiteral("VehicleConsDetail"), 2},
        };
        QCOMPARE(rowCounts(db), expected);
        for (const char* table : kWrittenTables)
            QVERIFY2(scalar(db, QStringLiteral("select count(*) from %1 where NetId <> 7").arg(QLatin1String(table)))
                             .toInt()
                         == 0,
                     table);

        QCOMPARE(scalar(db, QStringLiteral("select name || isDefault || sourceType from Net")).toString(),
                 QStringLiteral("TemplateFQUOREL"));
        QCOMPARE(scalar(db, QStringLiteral("select count(*) from IDGenerater where ID <> 0")).toInt(), 0);
        QCOMPARE(scalar(db, QStringLiteral("select count(*) from IDGenerater where TableName in "
                                           "('VehicleDrivInfoCollecter', 'VehicleDrivInfoCollector')"))
                     .toInt(),
                 2);
        QCOMPARE(scalar(db, QStringLiteral("select sceneWidth || 'x' || sceneHeight from Configuration")).toString(),
                 QStringLiteral("600x400"));
        QCOMPARE(scalar(db, QStringLiteral("select simuTimeInterval || '/' || simuAccuracy from SimulateConfiguration"))
                     .toString(),
                 QStringLiteral("3600/20"));
        QCOMPARE(scalar(db, QStringLiteral("select recordTrace || startTime || vehiSpeedFront from "
                                           "VehicleTraceOption"))
                     .toString(),
                 QStringLiteral("FFF"));
        QCOMPARE(scalar(db, QStringLiteral("select typeName from LinkType where linkTypeID = 4")).toString(), linkType4);
        QVERIFY(scalar(db, QStringLiteral("select desiredSpeed from LinkType where linkTypeID = 6")).isNull());
        QCOMPARE(scalar(db, QStringLiteral("select vehicleTypeName from VehicleType where vehicleTypeCode = 8"))
                     .toString(),
                 vehicleType8);
        QCOMPARE(scalar(db, QStringLiteral("select maxDece from VehicleType where vehicleTypeCode = 5")).toDouble(), 2.3);
        QCOMPARE(scalar(db, QStringLiteral("select name from VehicleConstitutent")).toString(), composition);
        QCOMPARE(scalar(db, QStringLiteral("select group_concat(vehicleTypeCode || ':' || proportion) from "
                                           "VehicleConsDetail"))
                     .toString(),
                 QStringLiteral("1:90,2:10"));
        QCOMPARE(scalar(db, QStringLiteral("select maxAcce || '/' || desireDece from DriveFollowedModelParam where "
                                           "modelParamID = 2"))
                     .toString(),
                 QStringLiteral("3/1.5"));
    }

    void secondCallWritesNothing()
    {
        QSqlDatabase db = databaseFromSql(QString::fromUtf8(kMultiNetworkSql));
        QVERIFY(DBTools::initDictionary(db, 7, false));
        const QMap<QString, int> first = rowCounts(db);
        QVERIFY(DBTools::initDictionary(db, 7, false));
        QCOMPARE(rowCounts(db), first);
        // Another network gets its own rows beside the first.
        QVERIFY(DBTools::initDictionary(db, 8, false));
        QCOMPARE(scalar(db, QStringLiteral("select count(*) from LinkType where NetId = 8")).toInt(), 10);
    }

    void tablesWithoutNetIdFailTheFirstCheck()
    {
        // As in a multi-network file made from the current template.
        QString sql = QString::fromUtf8(kMultiNetworkSql);
        for (const char* model : {"OVM", "Wiedemann74", "Wiedemann99"}) {
            const QString table = QStringLiteral("DriveFollowedModelParam%1 (").arg(QLatin1String(model));
            sql.replace(table + QStringLiteral("NetId Bigint not null, "), table);
        }
        QSqlDatabase db = databaseFromSql(sql);
        QVERIFY(!DBTools::initDictionary(db, 7, false));
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);
        QVERIFY(DBTools::mlCallDbResult.first().sql.contains(QLatin1String("DriveFollowedModelParamOVM")));
        QCOMPARE(scalar(db, QStringLiteral("select count(*) from DriveFollowedModelParamOVM")).toInt(), 0);
        // Later tables are still written.
        QCOMPARE(scalar(db, QStringLiteral("select count(*) from VehicleType")).toInt(), 12);
        QCOMPARE(scalar(db, QStringLiteral("select count(*) from VehicleConsDetail")).toInt(), 2);
    }

    void singleNetworkFileChangesNothing()
    {
        const QString path = mDir->filePath(QStringLiteral("single.db"));
        if (!QFile::copy(kCurrentTemplate, path))
            QSKIP("the empty-network template is not compiled in");
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QMap<QString, int> before;
        for (const char* table : kWrittenTables)
            before.insert(QLatin1String(table),
                          scalar(db, QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt());

        QVERIFY(!DBTools::initDictionary(db, 0, false));
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);
        QCOMPARE(rowCounts(db), before);
    }
};

QUOREL_TEST_MAIN(TestDBToolsDefaults)
#include "tst_DBToolsDefaults.moc"
