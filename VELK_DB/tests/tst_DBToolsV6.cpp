// Storage of a database that holds several networks, on a file made from the
// fullest empty template: id reservation per network and table, the network
// rows, wiping one network before it is saved again, writers that roll back
// what they wrote when a statement fails, and readers on partial data.
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/pedestrian/PedestrianDecisionPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathData.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/storage_v6/DBTools_V6.h"
#include "VELK_DB/tests/tst_RoadFixtures.h"
#include "VelkInterfaces/VelkInterface.h"
#include "tests/common/QuorelTest.h"
#include "tst_LoadingCaches.h"

#include <QtCore/QFile>
#include <QtCore/QJsonObject>
#include <QtCore/QPointF>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

#include <memory>

namespace {

const QString kMultiTemplate = QStringLiteral(":/Resources/EmptyNet/EmptyNet/EmptyNet_V4.1_V6.0.0");

class ConfigInterface : public VelkInterface
{
public:
    QJsonObject config() override { return QJsonObject(); }
};

QVariant scalar(const QString& sql)
{
    QSqlQuery query(gDB);
    if (!query.exec(sql) || !query.next())
        return QVariant();
    return query.value(0);
}

// A link with every column the link table needs.
Link* storableLink(long id, double length, const QList<double>& widths, long firstLaneId)
{
    Link* link = RoadTest::makeLink(id, {QPointF(0, 0), QPointF(length, 0)}, widths, firstLaneId);
    link->linkType = QStringLiteral("城市主干道");
    link->laneColor = QStringLiteral("ffffff");
    link->desiredSpeed = 50;
    link->minSpeed = 10;
    for (Lane* lane : qAsConst(link->mlLane)) {
        lane->actionType = QStringLiteral("机动车道");
        lane->expectTravelDirection = QStringLiteral("右侧");
    }
    return link;
}

// Debug output while a file is opened: a failed upgrade statement is only
// written there.
QStringList gOpeningMessages;
void keepOpeningMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    gOpeningMessages.append(message);
}

long draw(long netId, const QString& table)
{
    long id = -100;
    return DBTools_V6::getIDByTableName(gDB, netId, table, id) ? id : -100;
}

} // namespace

class TestDBToolsV6 : public QObject
{
    Q_OBJECT

private:
    ConfigInterface mInterface;
    QTemporaryDir mDir;
    int mFileNumber = 0;

    // gDB on a new file of the fullest template with networks 1 and 2.
    bool openNewFile()
    {
        const QString path = mDir.filePath(QStringLiteral("multi-%1.db").arg(++mFileNumber));
        if (!QFile::copy(kMultiTemplate, path))
            return false;
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        DBTools::mDbDriver = QStringLiteral("QSQLITE");
        if (!DBTools::openDatabase(gDB, path, false) || DBTools::dbVer() < 6)
            return false;
        return DBTools_V6::insertNet(gDB, 1, QStringLiteral("一"), QPointF(), QStringLiteral("file"), QString(), QString(), true,
                                     true)
               && DBTools_V6::insertNet(gDB, 2, QStringLiteral("二"), QPointF(), QStringLiteral("file"), QString(), QString(),
                                        false, true);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        gpVelkInterface = &mInterface;
    }

    void init() { QVERIFY(openNewFile()); }

    void cleanup()
    {
        gDB.close();
        DBTools::setDbVersion(2);
        freeLoadingCaches();
    }

    // Ids come in blocks of 100 per network and table; a block starts after
    // the reservation, the stored rows of that network and what this process
    // handed out, whichever is highest.
    void idBlocks_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<long>("first");
        QTest::addColumn<long>("reserved");
        QTest::newRow("empty table") << QStringList() << 1L << 100L;
        QTest::newRow("stored rows, no reservation")
            << QStringList{QStringLiteral("insert into Vertex(NetId, VertexID, X, Y, Z) values (1, 7, 0, 0, 0)")} << 8L
            << 107L;
        QTest::newRow("reservation above the rows")
            << QStringList{QStringLiteral("insert into Vertex(NetId, VertexID, X, Y, Z) values (1, 7, 0, 0, 0)"),
                           QStringLiteral("insert into IDGenerater values (1, 'Vertex', 300)")}
            << 301L << 400L;
        QTest::newRow("rows above the reservation")
            << QStringList{QStringLiteral("insert into Vertex(NetId, VertexID, X, Y, Z) values (1, 700, 0, 0, 0)"),
                           QStringLiteral("insert into IDGenerater values (1, 'Vertex', 300)")}
            << 701L << 800L;
        QTest::newRow("rows of the other network do not count")
            << QStringList{QStringLiteral("insert into Vertex(NetId, VertexID, X, Y, Z) values (2, 50, 0, 0, 0)")} << 1L
            << 100L;
    }
    void idBlocks()
    {
        QFETCH(QStringList, rows);
        QFETCH(long, first);
        QFETCH(long, reserved);
        for (const QString& row : qAsConst(rows)) {
            QSqlQuery query(gDB);
            QVERIFY2(query.exec(row), qPrintable(row));
        }
        QCOMPARE(draw(1, QStringLiteral("Vertex")), first);
        QCOMPARE(scalar(QStringLiteral("select ID from IDGenerater where NetId = 1 and TableName = 'Vertex'"))
                     .toLongLong(),
                 qlonglong(reserved));
        // The rest of the block comes from memory, in order.
        for (long i = 1; i < 100; ++i)
            QCOMPARE(draw(1, QStringLiteral("Vertex")), first + i);
        QCOMPARE(draw(1, QStringLiteral("Vertex")), reserved + 1);
        QCOMPARE(scalar(QStringLiteral("select ID from IDGenerater where NetId = 1 and TableName = 'Vertex'"))
                     .toLongLong(),
                 qlonglong(reserved + 100));
    }

    // Networks count apart; an id given back is the next one handed out, in
    // its own network only; names outside the schema reach no statement.
    void idsPerNetworkAndGivenBack()
    {
        QCOMPARE(draw(1, QStringLiteral("Link")), 1L);
        QCOMPARE(draw(1, QStringLiteral("Link")), 2L);
        QCOMPARE(draw(2, QStringLiteral("Link")), 1L);
        QVERIFY(DBTools_V6::setIDByTableName(gDB, 1, QStringLiteral("Link"), 1));
        QCOMPARE(draw(2, QStringLiteral("Link")), 2L);
        QCOMPARE(draw(1, QStringLiteral("Link")), 1L);
        QCOMPARE(draw(1, QStringLiteral("Link")), 3L);
        QVERIFY(DBTools_V6::setIDByTableName(gDB, 1, QStringLiteral("Link"), 0));
        QCOMPARE(draw(1, QStringLiteral("Link")), 4L);

        const int failures = DBTools::mlCallDbResult.size();
        for (const QString& name : {QStringLiteral("Link' or '1'='1"), QStringLiteral("sqlite_master")}) {
            long id = 5;
            QVERIFY(!DBTools_V6::getIDByTableName(gDB, 1, name, id));
            QCOMPARE(id, -1L);
        }
        QCOMPARE(DBTools::mlCallDbResult.size(), failures);
        QCOMPARE(scalar(QStringLiteral("select count(*) from IDGenerater")).toInt(), 2);
    }

    // Opening a file of several networks upgrades its schema (tables the
    // templates lack are made) without any id reservation outside a network:
    // the table keeps its network column, and every network reserves its
    // own ids from the first draw on.
    void openingWritesNoIdRowWithoutNetwork_data()
    {
        QTest::addColumn<QString>("emptyTemplate");
        QTest::newRow("smallest template") << QStringLiteral(":/Resources/EmptyNet/EmptyNet/EmptyNet_V6.0.0");
        QTest::newRow("release 4 template") << QStringLiteral(":/Resources/EmptyNet/EmptyNet/EmptyNet_V4_V6.0.0");
        QTest::newRow("fullest template") << kMultiTemplate;
    }
    void openingWritesNoIdRowWithoutNetwork()
    {
        QFETCH(QString, emptyTemplate);
        gDB.close();
        const QString path = mDir.filePath(QStringLiteral("opened-%1.db").arg(++mFileNumber));
        QVERIFY(QFile::copy(emptyTemplate, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        gOpeningMessages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepOpeningMessage);
        const bool opened = DBTools::openDatabase(gDB, path, false);
        qInstallMessageHandler(previous);
        QVERIFY(opened);
        QVERIFY(DBTools::dbVer() >= 6);
        QVERIFY2(gOpeningMessages.filter(QStringLiteral("IDGenerater"), Qt::CaseInsensitive).isEmpty(),
                 qPrintable(gOpeningMessages.join(QLatin1Char('\n'))));
        QVERIFY(DBTools::tableHasField(gDB, QStringLiteral("IDGenerater"), QStringLiteral("NetId")));
        QCOMPARE(scalar(QStringLiteral("select count(*) from IDGenerater")).toInt(), 0);

        // Tables the upgrade made draw per network like the template's own.
        for (long netId : {1L, 2L}) {
            QVERIFY(DBTools_V6::insertNet(gDB, netId, QString(), QPointF(), QStringLiteral("file"), QString(),
                                          QString(), netId == 1, true));
            QCOMPARE(draw(netId, QStringLiteral("ConnectorArea")), 1L);
        }
        QCOMPARE(scalar(QStringLiteral("select count(*) from IDGenerater where NetId in (1, 2) "
                                       "and TableName = 'ConnectorArea' and ID = 100"))
                     .toInt(),
                 2);
        QCOMPARE(scalar(QStringLiteral("select count(*) from IDGenerater")).toInt(), 2);

        // Opening the same file again leaves the reservations as they are.
        gDB.close();
        QVERIFY(DBTools::openDatabase(gDB, path, false));
        QCOMPARE(scalar(QStringLiteral("select count(*) from IDGenerater")).toInt(), 2);
        QCOMPARE(draw(2, QStringLiteral("ConnectorArea")), 101L);
    }

    // A failed reservation gives id 0 and false.
    void failedReservation()
    {
        QSqlQuery drop(gDB);
        QVERIFY(drop.exec(QStringLiteral("drop table IDGenerater")));
        long id = 9;
        QVERIFY(!DBTools_V6::getIDByTableName(gDB, 1, QStringLiteral("Link"), id));
        QCOMPARE(id, 0L);
    }

    // The network rows: a taken id is refused, empty names are stored as the
    // default name, an update rewrites only its own network.
    void networkRows()
    {
        const int failures = DBTools::mlCallDbResult.size();
        QVERIFY(!DBTools_V6::insertNet(gDB, 1, QStringLiteral("别的"), QPointF(5, 5), QString(), QString(),
                                       QString(), false, true));
        QCOMPARE(DBTools::mlCallDbResult.size(), failures);
        QCOMPARE(scalar(QStringLiteral("select name from Net where NetId = 1")).toString(), QStringLiteral("一"));
        QCOMPARE(scalar(QStringLiteral("select isDefault from Net where NetId = 1")).toString(), QStringLiteral("T"));

        QVERIFY(DBTools_V6::insertNet(gDB, 3, QString(), QPointF(1.5, -2.25), QStringLiteral("file"), QString(),
                                      QStringLiteral("{}"), false, true));
        QCOMPARE(scalar(QStringLiteral("select name from Net where NetId = 3")).toString(), QStringLiteral("QUOREL"));
        QCOMPARE(scalar(QStringLiteral("select centerY from Net where NetId = 3")).toDouble(), -2.25);

        QVERIFY(DBTools_V6::updateNet(gDB, 2, QString(), QStringLiteral("src"), QStringLiteral("file"),
                                      QStringLiteral("bg.png"), 3.5, 4.5, QStringLiteral("说明"),
                                      QStringLiteral("{\"a\":1}"), true, true));
        QCOMPARE(scalar(QStringLiteral("select name from Net where NetId = 2")).toString(), QStringLiteral("QUOREL"));
        QCOMPARE(scalar(QStringLiteral("select caption from Net where NetId = 2")).toString(), QStringLiteral("说明"));
        QCOMPARE(scalar(QStringLiteral("select centerX from Net where NetId = 2")).toDouble(), 3.5);
        QCOMPARE(scalar(QStringLiteral("select name from Net where NetId = 1")).toString(), QStringLiteral("一"));
        QCOMPARE(DBTools::selectNets(gDB).size(), 3);
    }

    // Wiping network 2 keeps network 1's objects and network 2's own row,
    // settings and reservations; the next ids continue after them.
    void removeNetDataKeepsTheOtherNetwork()
    {
        for (long netId : {1L, 2L}) {
            std::unique_ptr<Link> link(storableLink(1, netId * 10.0, {3.5}, 11));
            link->linkName = QStringLiteral("路 %1").arg(netId);
            QVERIFY(draw(netId, QStringLiteral("Link")) > 0);
            QVERIFY(DBTools_V6::insertLink(gDB, netId, link.get(), true));
            QVERIFY(DBTools_V6::saveConfiguration(gDB, netId, true));
        }
        QVERIFY(DBTools_V6::removeNetData(gDB, 2, true));
        QCOMPARE(scalar(QStringLiteral("select count(*) from Link where NetId = 2")).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("select count(*) from Lane where NetId = 2")).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("select count(*) from Vertex where NetId = 2")).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("select count(*) from Net where NetId = 2")).toInt(), 1);
        QCOMPARE(scalar(QStringLiteral("select count(*) from Configuration where NetId = 2")).toInt(), 1);
        QCOMPARE(scalar(QStringLiteral("select count(*) from IDGenerater where NetId = 2")).toInt(), 1);

        QList<long> ids;
        QVERIFY(DBTools_V6::selectLinkIDs(gDB, 1, ids));
        QCOMPARE(ids, QList<long>{1});
        std::unique_ptr<Link> kept(DBTools_V6::selectLinkByID(gDB, 1, 1));
        QVERIFY(kept);
        QCOMPARE(kept->linkName, QStringLiteral("路 1"));
        QCOMPARE(kept->mlVertex.size(), 2);
        QCOMPARE(kept->mlVertex.last()->x, 10.0);
        QCOMPARE(kept->mlLane.size(), 1);
        gNet.mhLink.clear();
        gNet.mhLane.clear();

        DBTools::mhId.clear();
        DBTools::mhNetMaxId.clear();
        QCOMPARE(draw(2, QStringLiteral("Link")), 101L);
    }

    // The display switches go into the configuration row of every network.
    void configSwitchesForEveryNetwork()
    {
        QVERIFY(DBTools_V6::saveConfiguration(gDB, 1, true));
        QVERIFY(DBTools_V6::saveConfiguration(gDB, 2, true));
        const bool grid = gNet.config()->showGrid;
        gNet.config()->showGrid = !grid;
        QVERIFY(DBTools_V6::updateConfigIfShowGrid(gDB, true));
        gNet.config()->showGrid = grid;
        QCOMPARE(scalar(QStringLiteral("select count(*) from Configuration where showGrid = '%1'")
                            .arg(grid ? QStringLiteral("F") : QStringLiteral("T")))
                     .toInt(),
                 2);
    }

    // A writer that owns its transaction and meets a failed statement keeps
    // nothing of what it wrote.
    void failedWriterRollsBack()
    {
        std::unique_ptr<Link> link(storableLink(1, 10, {3.5, 3.5}, 11));
        QVERIFY(DBTools_V6::insertLink(gDB, 1, link.get(), true));
        // The same lanes under another link id collide with the stored ones.
        std::unique_ptr<Link> clash(storableLink(5, 10, {3.5, 3.5}, 11));
        QVERIFY(!DBTools_V6::insertLink(gDB, 1, clash.get(), true));
        QCOMPARE(scalar(QStringLiteral("select count(*) from Link where NetId = 1")).toInt(), 1);
        QCOMPARE(scalar(QStringLiteral("select count(*) from Vertex where NetId = 1")).toInt(), 2);
        // The same link in the other network is no clash.
        QVERIFY(DBTools_V6::insertLink(gDB, 2, clash.get(), true));
    }

    // Pedestrian objects of two networks with the same ids: the decision
    // point keeps its name, each network reads its own.
    void pedestrianObjectsPerNetwork()
    {
        for (long netId : {1L, 2L}) {
            const QString name = QStringLiteral("分流点 %1").arg(netId);
            QVERIFY(DBTools_V6::insertPedestrianDecisionPoint(
                gDB, netId, PedestrianDecisionPoint(4, 9, name, {3.5, double(netId)}), true));
            QVERIFY(DBTools_V6::insertPedestrianPath(
                gDB, netId, PedestrianPathData(7, 3, 6, {12, int(netId)}), true));
        }
        for (long netId : {1L, 2L}) {
            std::unique_ptr<PedestrianDecisionPoint> point(DBTools_V6::selectPedestrianDecisionPoint(gDB, netId, 4));
            QVERIFY(point);
            QCOMPARE(point->name, QStringLiteral("分流点 %1").arg(netId));
            QCOMPARE(point->areaId, 9);
            QCOMPARE(point->pos, QPointF(3.5, double(netId)));
            std::unique_ptr<PedestrianPathData> path(DBTools_V6::selectPedestrianPath(gDB, netId, 7));
            QVERIFY(path);
            QCOMPARE(path->pedestrianPathId, 7);
            QCOMPARE(path->pedestrianPathMiddlePointIds, (QList<int>{12, int(netId)}));
            QList<long> ids;
            QVERIFY(DBTools_V6::selectPedestrianDecisionPointIds(gDB, netId, ids));
            QCOMPARE(ids, QList<long>{4});
        }
    }

    // A plan, phase or lamp without a name is stored with an empty one (the
    // plan and lamp name columns refuse NULL) and read back empty.
    void nullNamesAreStoredEmpty()
    {
        std::unique_ptr<Link> link(storableLink(1, 10, {3.5}, 11));
        QVERIFY(DBTools_V6::insertLink(gDB, 1, link.get(), true));
        SignalController controller;
        controller.TrafficLightId = 2;
        std::unique_ptr<SignalPlan> plan(new SignalPlan(20, QString(), 60, 0, 0, 3600));
        plan->TrafficLightId = 2;
        controller.addPlan(plan.get());
        std::unique_ptr<SignalPhase> phase(new SignalPhase);
        phase->mId = 5;
        phase->mSignalPlan = plan.get();
        plan->addPhase(phase.get());
        QVERIFY(DBTools::insertTrafficLight(gDB, 1, &controller, true));
        SignalLamp lamp;
        lamp.signalLampID = 4;
        lamp.laneID = 11;
        lamp.TrafficLightId = 2;
        QVERIFY(DBTools::insertSignalLamp(gDB, 1, &lamp, true));
        CrossWalkSignalLamp crossing;
        crossing.crossWalkTrafficLightId = 15;
        crossing.trafficLightId = 2;
        QVERIFY(DBTools::insertCrossWalkTrafficLight(gDB, 1, &crossing, true));
        for (const QString& table : {QStringLiteral("TrafficLight"), QStringLiteral("SignalPlan"),
                                     QStringLiteral("NweSignalPhase"), QStringLiteral("SignalLamp"),
                                     QStringLiteral("CrossWalkTrafficLight")})
            QCOMPARE(scalar(QStringLiteral("select count(*) from %1 where NetId = 1 and name = ''").arg(table)).toInt(),
                     1);

        std::unique_ptr<SignalLamp> readLamp(DBTools_V6::selectSignalLampByID(gDB, 1, 4));
        QVERIFY(readLamp);
        QVERIFY(readLamp->name.isEmpty());
        std::unique_ptr<CrossWalkSignalLamp> readCrossing(DBTools_V6::selectCrossWalkTrafficLight(gDB, 1, 15));
        QVERIFY(readCrossing);
        QVERIFY(readCrossing->name.isEmpty());
        SignalController* read = DBTools_V6::selectTrafficLightByID(gDB, 1, 2);
        QVERIFY(read);
        QCOMPARE(read->getPlans().size(), 1);
        QVERIFY(read->getPlans().at(0)->name().isEmpty());
        QCOMPARE(read->getPlans().at(0)->getPhases().size(), 1);
        gNet.mhTrafficLight.remove(read->id());
        for (SignalPlan* readPlan : read->getPlans()) {
            qDeleteAll(readPlan->getPhases());
            delete readPlan;
        }
        delete read;
    }

    // Readers on partial data answer without crashing: a link without lane
    // rows gets its lanes made, a lamp whose phase is not loaded has none.
    void partialData()
    {
        std::unique_ptr<Link> link(storableLink(1, 10, {3.5, 3.5}, 11));
        QVERIFY(DBTools_V6::insertLink(gDB, 1, link.get(), true));
        SignalLamp lamp;
        lamp.signalLampID = 4;
        lamp.name = QStringLiteral("灯");
        lamp.laneID = 11;
        lamp.toLaneID = 12;
        lamp.TrafficLightId = 9;
        QVERIFY(DBTools_V6::insertSignalLamp(gDB, 1, &lamp, true));
        // Phases that were never loaded.
        QSqlQuery query(gDB);
        QVERIFY(query.exec(QStringLiteral("update SignalLamp set signalPhaseID = 12345, "
                                          "signalPhaseIDs = '12345,6789' where NetId = 1")));
        std::unique_ptr<SignalLamp> readLamp(DBTools_V6::selectSignalLampByID(gDB, 1, 4));
        QVERIFY(readLamp);
        QCOMPARE(readLamp->name, lamp.name);
        QVERIFY(!readLamp->phase);
        QVERIFY(readLamp->phases.isEmpty());
        QVERIFY(!DBTools_V6::selectSignalLampByID(gDB, 2, 4));

        query.clear();
        QVERIFY(query.exec(QStringLiteral("delete from Lane where NetId = 1")));
        std::unique_ptr<Link> read(DBTools_V6::selectLinkByID(gDB, 1, 1));
        QVERIFY(read);
        QVERIFY(!read->mlLane.isEmpty());
        gNet.mhLink.clear();
        gNet.mhLane.clear();
        QVERIFY(!DBTools_V6::selectLinkByID(gDB, 2, 1));
    }
};

QUOREL_TEST_MAIN(TestDBToolsV6)
#include "tst_DBToolsV6.moc"
