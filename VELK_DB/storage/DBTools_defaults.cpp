// Default content of one network in a database whose tables carry NetId:
// the rows a new network needs before it can be edited or simulated.
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/storage/DBTools_upgrade_engine.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

using Row = QVariantList;

const char* const kSequenceNames[] = {
    "Vertex", "Link", "Lane", "Connector", "LaneConnector", "DecisionPoint", "DeparturePoint", "BusLine",
    "BusStation", "DepartureInterval", "DriveFollowModelParam", "DriveFollowModelParamOVM",
    "DriveFollowModelParamWiedemann74", "DriveFollowModelParamWiedemann99", "Node", "ReduceSpeedArea",
    "ReduceSpeedInterval", "Routing", "SignalGroup", "SignalPhase", "VehicleConstitutent",
    "VehicleDrivInfoCollecter", "VehicleQueueCounter", "VehicleTravelDetector", "General", "SignalLamp",
    "BusStationLine", "EventArea", "ParkingLot", "RoutingFLowRatio", "GuideArrow", "VehicleDetector", "Net",
    "VehicleDrivInfoCollector",
};

struct LinkTypeRow
{
    const char* zh;
    const char* en;
    int capacity;
    int trafficSpeed;
    int limitSpeed;
    int minSpeed;
    int desiredSpeed; // 0: not stored
};

const LinkTypeRow kLinkTypes[] = {
    {"城市主干道", "TrunkRoad", 1600, 60, 80, 40, 60},
    {"城市次干道", "SecondaryRoad", 1200, 40, 60, 20, 40},
    {"城市支路", "LocalStreet", 900, 30, 40, 10, 30},
    {"高速路", "Highway", 2200, 100, 120, 60, 100},
    {"城市快速路", "Expressway", 1600, 60, 80, 40, 60},
    {"匝道", "Ramp", 0, 30, 40, 20, 0},
    {"公交专用道", "BusLane", 0, 40, 60, 20, 0},
    {"非机动车道", "NonMotorizedLane", 0, 20, 30, 5, 0},
    {"机非共享车道", "MixedLane", 0, 20, 30, 5, 0},
    {"人行道", "PedestrianCrossing", 0, 5, 8, 1, 0},
};

struct VehicleTypeRow
{
    const char* zh;
    const char* en;
    double values[15]; // Length .. maxDece, in column order
};

const VehicleTypeRow kVehicleTypes[] = {
    {"小客车", "Car", {4.5, 0.5, 2, 0.2, 60, 10, 80, 4, 0.5, 5.5, 6, 0.5, 7.5}},
    {"大客车", "Coach", {12, 0.6, 2.5, 0.25, 50, 5, 70, 3, 0.5, 5, 5, 0.5, 7.5}},
    {"公交车", "Bus", {12, 0.6, 2.5, 0.25, 50, 5, 70, 3, 0.5, 5, 5, 0.5, 7.5}},
    {"货车", "Truck", {8, 2, 2.5, 0.25, 50, 5, 70, 2.5, 0.4, 4.5, 4, 0.5, 5.5}},
    {"电动车", "Escooter", {2.5, 0.15, 0.7, 0.07, 25, 5, 30, 3.5, 0.5, 1.9, 5, 1, 2.3}},
    {"自行车", "Bicycle", {1.8, 0.15, 0.6, 0.06, 12, 2, 15, 3.5, 0.5, 1.5, 5, 1, 1.7}},
    {"行人", "Pedestrian", {0.5, 0.1, 0.5, 0.05, 4.5, 1, 6, 3, 1, 4, 9, 3, 12}},
    {"工程车", "EngineeringVehicle", {8.8, 0, 3, 0, 50, 5, 70, 2.5, 0.4, 4, 4, 0.5, 5.5}},
    {"消防车", "FireEngine", {10.2, 0, 3, 0, 60, 10, 80, 4, 0.5, 5, 6, 0.5, 7.5}},
    {"救护车", "Ambulance", {5.8, 0, 2.5, 0, 60, 10, 80, 4, 0.5, 5.5, 6, 0.5, 7.5}},
    {"大型飞机", "Plane", {40, 0, 17.2, 0, 120, 20, 300, 4, 0.5, 5.5, 6, 0.5, 7.5}},
    {"小型飞机", "Helicopter", {23.7, 0, 12.2, 0, 120, 20, 300, 4, 0.5, 5.5, 6, 0.5, 7.5}},
};
constexpr int kVehicleTypeValueCount = 13;

// Writes the default rows of one network, keeping the chained checks: after
// the first failed check later statements still run but are not recorded.
class DefaultWriter
{
public:
    DefaultWriter(QSqlDatabase& db, long netId)
        : mQuery(db)
        , mNetId(netId)
    {
    }

    void check()
    {
        if (mOk)
            mOk = DBTools::validateQuery(mQuery);
    }

    // Whether the table has no row of the network yet; a failed count
    // (no NetId column, no table) answers false.
    bool isEmpty(const QString& table, bool perNetwork = true)
    {
        if (perNetwork) {
            mQuery.prepare(QStringLiteral("select count(*) from %1 where NetId = :netId").arg(table));
            mQuery.bindValue(QStringLiteral(":netId"), qint64(mNetId));
        } else {
            mQuery.prepare(QStringLiteral("select count(*) from %1").arg(table));
        }
        return mQuery.exec() && mQuery.next() && mQuery.value(0).toLongLong() == 0;
    }

    // Inserts the rows (NetId first, then the given columns); each value list
    // follows the column list.
    void insert(const QString& table, const QStringList& columns, const QList<Row>& rows)
    {
        const QStringList names = QStringList{QStringLiteral("NetId")} + columns;
        UpgradeEngine::prepareInsert(mQuery, table, names);
        for (const Row& row : rows) {
            UpgradeEngine::bindRow(mQuery, names, Row{qint64(mNetId)} + row);
            mQuery.exec();
        }
    }

    // Count, insert when the network has no row, check the last statement.
    void fill(const QString& table, const QStringList& columns, const QList<Row>& rows)
    {
        if (isEmpty(table))
            insert(table, columns, rows);
        check();
    }

    bool ok() const { return mOk; }
    QSqlQuery& query() { return mQuery; }

private:
    QSqlQuery mQuery;
    long mNetId;
    bool mOk = true;
};

void writeNetRow(QSqlDatabase& db, DefaultWriter& w)
{
    if (!w.isEmpty(QStringLiteral("Net")))
        return;
    QStringList columns{QStringLiteral("name"), QStringLiteral("sourceUrl"), QStringLiteral("sourceType"),
                        QStringLiteral("backgroundUrl")};
    Row row{QStringLiteral("Template"), QVariant(), QStringLiteral("QUOREL"), QVariant()};
    if (DBTools::tableHasField(db, QStringLiteral("Net"), QStringLiteral("centerX"))) {
        columns << QStringLiteral("centerX") << QStringLiteral("centerY");
        row << 0 << 0;
        if (DBTools::tableHasField(db, QStringLiteral("Net"), QStringLiteral("isDefault"))) {
            columns << QStringLiteral("isDefault");
            row << QStringLiteral("F");
        }
        if (DBTools::tableHasField(db, QStringLiteral("Net"), QStringLiteral("caption"))) {
            columns << QStringLiteral("caption");
            row << QVariant();
        }
    }
    columns << QStringLiteral("otherAttrsJson");
    row << QVariant();
    w.insert(QStringLiteral("Net"), columns, {row});
    w.check();
}

void writeSequences(QSqlDatabase& db, DefaultWriter& w)
{
    const bool perNetwork = DBTools::tableHasField(db, QStringLiteral("IDGenerater"), QStringLiteral("NetId"));
    const bool empty = w.isEmpty(QStringLiteral("IDGenerater"), perNetwork);
    w.check();
    if (!empty)
        return;
    QList<Row> rows;
    for (const char* name : kSequenceNames)
        rows.append(Row{QString::fromLatin1(name), 0});
    w.insert(QStringLiteral("IDGenerater"), {QStringLiteral("TableName"), QStringLiteral("ID")}, rows);
    w.check();
}

void writeModelAndSettings(DefaultWriter& w)
{
    w.fill(QStringLiteral("DriveFollowedModelParam"),
           {QStringLiteral("modelParamID"), QStringLiteral("maxAcce"), QStringLiteral("safeTimeInterval"),
            QStringLiteral("desireDece"), QStringLiteral("spaceBetween"), QStringLiteral("alfa"),
            QStringLiteral("beit")},
           {Row{1, 5, 1.5, 2, 2, 4, 2}, Row{2, 3, 1.5, 1.5, 0.5, 4, 2}});
    w.fill(QStringLiteral("DriveFollowedModelParamOVM"),
           {QStringLiteral("modelParamID"), QStringLiteral("hc"), QStringLiteral("alpha")}, {Row{1, 13.0, 0.4}});
    w.fill(QStringLiteral("DriveFollowedModelParamWiedemann74"),
           {QStringLiteral("modelParamID"), QStringLiteral("AXAdd"), QStringLiteral("AXMult"),
            QStringLiteral("BXAdd"), QStringLiteral("BXMult"), QStringLiteral("EXAdd"), QStringLiteral("EXMult"),
            QStringLiteral("OPDVAdd"), QStringLiteral("OPDVMult"), QStringLiteral("CX"),
            QStringLiteral("BNULLMult"), QStringLiteral("BMAXadd"), QStringLiteral("BMINadd")},
           {Row{1, 1.25, 2.5, 2.0, 1.0, 1.5, 0.55, 1.5, 1.5, 40.0, 0.1, 3.5, -20.0}});
    w.fill(QStringLiteral("DriveFollowedModelParamWiedemann99"),
           {QStringLiteral("modelParamID"), QStringLiteral("CC0"), QStringLiteral("CC1"), QStringLiteral("CC2"),
            QStringLiteral("CC3"), QStringLiteral("CC4"), QStringLiteral("CC5"), QStringLiteral("CC6"),
            QStringLiteral("BNULLmult"), QStringLiteral("BMAXadd"), QStringLiteral("BMINadd")},
           {Row{1, 2.5, 2.0, 4.0, -8.0, -0.35, 0.35, 11.44, 0.1, 3.5, -20.0}});
    w.fill(QStringLiteral("Configuration"),
           {QStringLiteral("sceneWidth"), QStringLiteral("sceneHeight"), QStringLiteral("scale"),
            QStringLiteral("backgroundMap"), QStringLiteral("showBackgroundMap"), QStringLiteral("showGrid"),
            QStringLiteral("saveDate")},
           {Row{600, 400, 1, QVariant(), QStringLiteral("T"), QStringLiteral("T"),
                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))}});
    w.fill(QStringLiteral("SimulateConfiguration"),
           {QStringLiteral("simuTimeInterval"), QStringLiteral("recordTrace"), QStringLiteral("recordPedestrianTrace"),
            QStringLiteral("vehiCollectDataInterval"), QStringLiteral("vehiQueueDataInterval"),
            QStringLiteral("vehiTravelDataInterval"), QStringLiteral("acceMultiples"), QStringLiteral("simuAccuracy"),
            QStringLiteral("randSeed")},
           {Row{3600, QStringLiteral("F"), 0, 0, 0, 0, 1, 20, 0}});
    Row allFalse;
    for (int i = 0; i < DBTools::vehicleTraceOptionColumns().size(); ++i)
        allFalse << QStringLiteral("F");
    w.fill(QStringLiteral("VehicleTraceOption"), DBTools::vehicleTraceOptionColumns(), {allFalse});
}

void writeTypesAndComposition(DefaultWriter& w, bool english)
{
    QList<Row> linkTypes;
    int id = 1;
    for (const LinkTypeRow& t : kLinkTypes) {
        linkTypes.append(Row{id++, QString::fromUtf8(english ? t.en : t.zh), t.capacity, t.trafficSpeed,
                             t.limitSpeed, t.minSpeed, t.desiredSpeed ? QVariant(t.desiredSpeed) : QVariant()});
    }
    w.fill(QStringLiteral("LinkType"),
           {QStringLiteral("linkTypeID"), QStringLiteral("typeName"), QStringLiteral("trafficCapacity"),
            QStringLiteral("trafficSpeed"), QStringLiteral("limitSpeed"), QStringLiteral("minSpeed"),
            QStringLiteral("desiredSpeed")},
           linkTypes);

    QList<Row> vehicleTypes;
    int code = 1;
    for (const VehicleTypeRow& t : kVehicleTypes) {
        Row row{code++, QString::fromUtf8(english ? t.en : t.zh)};
        for (int i = 0; i < kVehicleTypeValueCount; ++i)
            row << t.values[i];
        row << 0 << 1; // commercialVehicle, maxPassengerCapacity
        vehicleTypes.append(row);
    }
    w.fill(QStringLiteral("VehicleType"),
           {QStringLiteral("vehicleTypeCode"), QStringLiteral("vehicleTypeName"), QStringLiteral("Length"),
            QStringLiteral("lengthSD"), QStringLiteral("width"), QStringLiteral("widthSD"), QStringLiteral("avgSpeed"),
            QStringLiteral("speedSD"), QStringLiteral("maxSpeed"), QStringLiteral("avgAcce"), QStringLiteral("acceSD"),
            QStringLiteral("maxAcce"), QStringLiteral("avgDece"), QStringLiteral("deceSD"), QStringLiteral("maxDece"),
            QStringLiteral("commercialVehicle"), QStringLiteral("maxPassengerCapacity")},
           vehicleTypes);

    // The composition: with Chinese words each of its statements is checked,
    // with English words only the last.
    if (w.isEmpty(QStringLiteral("VehicleConstitutent"))) {
        w.insert(QStringLiteral("VehicleConstitutent"),
                 {QStringLiteral("vehicleConsCode"), QStringLiteral("name"), QStringLiteral("IsDefault")},
                 {Row{1, english ? QStringLiteral("default") : QStringLiteral("默认"), QStringLiteral("F")}});
        if (!english)
            w.check();
        const QStringList detail{QStringLiteral("vehicleConsCode"), QStringLiteral("vehicleTypeCode"),
                                 QStringLiteral("proportion")};
        w.insert(QStringLiteral("VehicleConsDetail"), detail, {Row{1, 1, 90}});
        if (!english)
            w.check();
        w.insert(QStringLiteral("VehicleConsDetail"), detail, {Row{1, 2, 10}});
    }
    w.check();
}

} // namespace

const QStringList& DBTools::vehicleTraceOptionColumns()
{
    static const QStringList kColumns{
        QStringLiteral("recordTrace"), QStringLiteral("startTime"), QStringLiteral("endTime"),
        QStringLiteral("acce"), QStringLiteral("timeIntervalToFront"), QStringLiteral("distToFront"),
        QStringLiteral("timeInterval"), QStringLiteral("distance"), QStringLiteral("delay"),
        QStringLiteral("roadId"), QStringLiteral("laneIdOrNumber"), QStringLiteral("linkOrConnector"),
        QStringLiteral("vehiIdFront"), QStringLiteral("vehiSpeedFront")};
    return kColumns;
}

bool DBTools::initDictionary(QSqlDatabase& db, long netId, bool english)
{
    db.transaction();
    DefaultWriter writer(db, netId);
    writeNetRow(db, writer);
    writeSequences(db, writer);
    writeModelAndSettings(writer);
    writeTypesAndComposition(writer, english);

    db.commit();
    if (db.lastError().isValid()) {
        db.rollback();
        mlCallDbResult.append(CallDbResult(QString(), 0, db.lastError().text()));
        return false;
    }
    return writer.ok();
}
