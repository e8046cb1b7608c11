#include "tests/common/QuorelTest.h"
#include "tst_DBToolsSignals_controlFile.h"
#include "tst_LoadingCaches.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"

#include <memory>

using namespace ControlTest;

namespace {

using Sequences = QList<QList<qint64>>;

RoutingFLowRatio* ratio(int id, int routingId, double value)
{
    auto* r = new RoutingFLowRatio;
    r->RoutingFLowRatioID = id;
    r->routingID = routingId;
    r->ratio = value;
    return r;
}

RoutingFlowByInterval* interval(int end, const QList<RoutingFLowRatio*>& ratios)
{
    auto* i = new RoutingFlowByInterval;
    i->endTime = end;
    i->ratios = ratios;
    return i;
}

} // namespace

class TestDBToolsRoutes : public QObject
{
    Q_OBJECT

private:
    const QString mTemplate = QFINDTESTDATA("../storage/templates/control.sql");

private slots:
    // A decision point with its routings and flow ratios is written and read back whole.
    void decisionPointRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("randomRatio");
        QTest::addColumn<Sequences>("sequences");
        QTest::newRow("two sequences sharing a first link") << QStringLiteral("决策点") << 0.5 << Sequences{{1, 2}, {1, 3}};
        QTest::newRow("one long sequence, ratio 0") << QStringLiteral("d") << 0.0 << Sequences{{1, 2, 3}};
        QTest::newRow("empty name, ratio 1") << QString() << 1.0 << Sequences{{3}};
    }

    void decisionPointRoundTrip()
    {
        QFETCH(QString, name);
        QFETCH(double, randomRatio);
        QFETCH(Sequences, sequences);
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {1, 2, 3});
        LoadingCacheGuard caches;

        DecisionPoint point;
        point.deciPointID = 4;
        point.deciPointName = name;
        point.link = net.links.value(1);
        point.X = 10.5;
        point.Y = -20.25;
        point.Z = 1.0;
        point.randomRatio = randomRatio;
        Routing first;
        first.routingID = 41;
        first.routingName = QStringLiteral("straight");
        first.proportion = 0.75;
        first.decisionPoint = &point;
        first.linkSequences = sequences;
        Routing second;
        second.routingID = 42;
        second.routingName = QStringLiteral("left");
        second.proportion = 0.25;
        second.decisionPoint = &point;
        second.linkSequences = {{1, 3}};
        point.routings = {&first, &second};
        point.flowRatioIntervals = {interval(900, {ratio(1, 41, 3), ratio(2, 42, 1)}),
                                    interval(3600, {ratio(3, 41, 1), ratio(4, 42, 2)})};
        QVERIFY(DBTools::insertDecisionPoint(file.db(), 0, &point, true));
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
        point.routings.clear();

        if (sequences == Sequences{{1, 2}, {1, 3}}) {
            QCOMPARE(file.scalar(QStringLiteral("select group_concat(linkID || ':' || num1 || ',' || num2, ' ') from "
                                                "(select * from RoutingLink where routingID = 41 order by num1, num2)"))
                         .toString(),
                     QStringLiteral("1:1,1 2:1,2 1:2,1 3:2,2"));
        }

        DBTools::selectRoutings(file.db(), 0);
        DBTools::selectRoutingLCs(file.db(), 0);
        QList<long> ids;
        QVERIFY(DBTools::selectDecisionPointIDs(file.db(), 0, ids));
        QCOMPARE(ids, QList<long>{4});
        std::unique_ptr<DecisionPoint> read(DBTools::selectDecisionPointByID(file.db(), 0, 4));
        QVERIFY(read != nullptr);
        QCOMPARE(read->deciPointName, name);
        QCOMPARE(read->link, net.links.value(1));
        QCOMPARE(read->X, 10.5);
        QCOMPARE(read->Y, -20.25);
        QCOMPARE(read->Z, 1.0);
        QCOMPARE(read->randomRatio, randomRatio);
        QCOMPARE(read->routings.size(), 2);
        QCOMPARE(read->routings.at(0)->routingID, 41);
        QCOMPARE(read->routings.at(0)->routingName, QStringLiteral("straight"));
        QCOMPARE(read->routings.at(0)->proportion, 0.75);
        QCOMPARE(read->routings.at(0)->linkSequences, sequences);
        QCOMPARE(read->routings.at(0)->decisionPoint, read.get());
        QCOMPARE(read->routings.at(1)->linkSequences, (Sequences{{1, 3}}));
        QCOMPARE(read->flowRatioIntervals.size(), 2);
        QCOMPARE(read->flowRatioIntervals.at(0)->endTime, 900);
        QCOMPARE(read->flowRatioIntervals.at(1)->endTime, 3600);
        const RoutingFLowRatio* last = read->flowRatioIntervals.at(1)->ratios.at(1);
        QCOMPARE(last->RoutingFLowRatioID, 4);
        QCOMPARE(last->routingID, 42);
        QCOMPARE(last->startDateTime, 901);
        QCOMPARE(last->endDateTime, 3600);
        QCOMPARE(last->ratio, 2.0);
        QCOMPARE(DBTools::selectRoutingByID(file.db(), 0, 41), read->routings.at(0));
    }

    // Intervals are written with consecutive starts; ratios of routings the point lost are dropped.
    void flowRatioStartsAndStrayRatios()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {1});
        DecisionPoint point;
        point.deciPointID = 5;
        point.link = net.links.value(1);
        Routing routing;
        routing.routingID = 51;
        routing.decisionPoint = &point;
        routing.linkSequences = {{1}};
        point.routings = {&routing};
        point.flowRatioIntervals = {interval(900, {ratio(1, 51, 1), ratio(2, 99, 1)}), interval(1800, {ratio(3, 51, 2)}),
                                    interval(3600, {ratio(4, 51, 3)})};
        QVERIFY(DBTools::insertDecisionPoint(file.db(), 0, &point, false));
        point.routings.clear();
        QCOMPARE(file.scalar(QStringLiteral("select group_concat(startDateTime, ',') from "
                                            "(select startDateTime from RoutingFLowRatio order by endDateTime)"))
                     .toString(),
                 QStringLiteral("1,901,1801"));
        QCOMPARE(file.count(QStringLiteral("select count(*) from RoutingFLowRatio where routingID = 99")), 0);
        QCOMPARE(point.flowRatioIntervals.at(0)->ratios.size(), 1);
    }

    // Ratios of two routings per end become one interval per end; a missing ratio is simply absent.
    void intervalsFromStoredRatios()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {1});
        LoadingCacheGuard caches;
        QVERIFY(file.exec({
            QStringLiteral("insert into DecisionPoint values (6, 'p', 1, 0, 0, 0, 0.5)"),
            QStringLiteral("insert into Routing values (61, 6, 'a', 1)"),
            QStringLiteral("insert into Routing values (62, 6, 'b', 1)"),
            QStringLiteral("insert into RoutingLink values (61, 1, 1, 1)"),
            QStringLiteral("insert into RoutingLink values (62, 1, 1, 1)"),
            QStringLiteral("insert into RoutingFLowRatio values (1, 61, 1801, 3600, 2)"),
            QStringLiteral("insert into RoutingFLowRatio values (2, 61, 1, 1800, 1)"),
            QStringLiteral("insert into RoutingFLowRatio values (3, 62, 1, 1800, 4)"),
            QStringLiteral("insert into RoutingFLowRatio values (4, 62, 1, 1800, 5)"),
        }));
        DBTools::selectRoutings(file.db(), 0);
        std::unique_ptr<DecisionPoint> read(DBTools::selectDecisionPointByID(file.db(), 0, 6));
        QVERIFY(read != nullptr);
        QCOMPARE(read->flowRatioIntervals.size(), 2);
        const RoutingFlowByInterval* early = read->flowRatioIntervals.at(0);
        QCOMPARE(early->endTime, 1800);
        QCOMPARE(early->ratios.size(), 2);
        QCOMPARE(early->ratios.at(0)->routingID, 61);
        QCOMPARE(early->ratios.at(1)->routingID, 62);
        QCOMPARE(early->ratios.at(1)->ratio, 4.0);   // the second ratio of one routing is left out
        const RoutingFlowByInterval* late = read->flowRatioIntervals.at(1);
        QCOMPARE(late->endTime, 3600);
        QCOMPARE(late->ratios.size(), 1);
        QCOMPARE(late->ratios.at(0)->routingID, 61);
    }

    // A table without randomRatio reads 1; points on missing links and missing rows read null.
    void decisionPointEdgeRows()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {1});
        QVERIFY(file.exec({
            QStringLiteral("drop table DecisionPoint"),
            QStringLiteral("create table DecisionPoint (deciPointID Bigint not null primary key, deciPointName "
                           "Varchar(32), linkID Bigint not null, X Numeric(15,5), Y Numeric(15,5), Z Numeric(15,5))"),
            QStringLiteral("insert into DecisionPoint values (7, 'old', 1, 1, 2, 3)"),
            QStringLiteral("insert into DecisionPoint values (8, 'gone', 404, 1, 2, 3)"),
        }));
        std::unique_ptr<DecisionPoint> old(DBTools::selectDecisionPointByID(file.db(), 0, 7));
        QVERIFY(old != nullptr);
        QCOMPARE(old->randomRatio, 1.0);
        QVERIFY(old->routings.isEmpty());
        QVERIFY(DBTools::selectDecisionPointByID(file.db(), 0, 8) == nullptr);
        QVERIFY(DBTools::selectDecisionPointByID(file.db(), 0, 9) == nullptr);
    }

    // Links gone from the network drop out of their sequences; a routing left without any is not cached.
    void routingLinksOfMissingLinks_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<Sequences>("expected");
        QTest::newRow("middle link gone")
            << QStringList{QStringLiteral("1, 1, 1"), QStringLiteral("404, 1, 2"), QStringLiteral("2, 1, 3")}
            << Sequences{{1, 2}};
        QTest::newRow("whole first sequence gone")
            << QStringList{QStringLiteral("404, 1, 1"), QStringLiteral("2, 2, 1")} << Sequences{{2}};
        QTest::newRow("every link gone") << QStringList{QStringLiteral("404, 1, 1"), QStringLiteral("405, 2, 1")}
                                         << Sequences{};
    }

    void routingLinksOfMissingLinks()
    {
        QFETCH(QStringList, rows);
        QFETCH(Sequences, expected);
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {1, 2});
        LoadingCacheGuard caches;
        for (const QString& row : rows)
            QVERIFY(file.exec({QStringLiteral("insert into RoutingLink (routingID, linkID, num1, num2) values (70, %1)")
                                   .arg(row)}));
        QVERIFY(file.exec({QStringLiteral("insert into RoutingLink values (71, 1, 1, 1)"),
                           QStringLiteral("insert into Routing values (70, 1, 'r', 0.5)")}));
        DBTools::selectRoutings(file.db(), 0);
        QVERIFY(DBTools::mhRouting.contains(71));
        Routing* routing = DBTools::selectRoutingByID(file.db(), 0, 70);
        if (expected.isEmpty()) {
            QVERIFY(routing == nullptr);
            return;
        }
        QVERIFY(routing != nullptr);
        QCOMPARE(routing->linkSequences, expected);
        QCOMPARE(routing->routingName, QStringLiteral("r"));
        QCOMPARE(routing->proportion, 0.5);
        QVERIFY(DBTools::selectRoutingByID(file.db(), 0, 72) == nullptr);
    }

    // Only lane pairs joined by a lane connector of the connector reach the caches.
    void routingLaneConnectors()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        ControlNet net(file, {1, 2}, 2);
        LoadingCacheGuard caches;
        net.connect(100, 1, 2, 2);   // lanes 11->21 and 12->22
        QVERIFY(DBTools::insertRoutingLaneConnector(file.db(), 0, 80, 100, 11, 21, true));
        QVERIFY(DBTools::insertRoutingLaneConnector(file.db(), 0, 80, 100, 12, 22, false));
        QVERIFY(DBTools::insertRoutingLaneConnector(file.db(), 0, 80, 100, 11, 22, false));   // not joined
        QVERIFY(DBTools::insertRoutingLaneConnector(file.db(), 0, 81, 404, 11, 21, false));   // no connector
        QVERIFY(!DBTools::insertRoutingLaneConnector(file.db(), 0, 80, 100, 11, 21, false));  // duplicate key
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);

        DBTools::selectRoutingLCs(file.db(), 0);
        QCOMPARE(DBTools::mhRoutingLC.size(), 2);
        QVERIFY(DBTools::mhRoutingLC.value(81).isEmpty());
        const QList<LCStruct*> cached = DBTools::mhRoutingLC.value(80).value(100);
        QCOMPARE(cached.size(), 2);
        QCOMPARE(cached.at(0)->laneID1, 11);
        QCOMPARE(cached.at(0)->laneID2, 21);
        QCOMPARE(cached.at(1)->laneID1, 12);

        const QList<LCStruct*> direct = DBTools::selectRoutingLaneConnector(file.db(), 0, 80, 100);
        QCOMPARE(direct.size(), 2);
        qDeleteAll(direct);
        QVERIFY(DBTools::selectRoutingLaneConnector(file.db(), 0, 81, 404).isEmpty());
    }

    // Failed reads are reported, not taken for empty tables.
    void readsOfMissingTables()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        QVERIFY(file.exec({QStringLiteral("drop table RoutingFLowRatio"), QStringLiteral("drop table DecisionPoint")}));
        QList<RoutingFLowRatio*> ratios;
        QVERIFY(!DBTools::selectRoutingPartitionByID(file.db(), 0, ratios, 1));
        QList<long> ids;
        QVERIFY(!DBTools::selectDecisionPointIDs(file.db(), 0, ids));
        QVERIFY(ratios.isEmpty());
        QVERIFY(ids.isEmpty());
        QCOMPARE(DBTools::mlCallDbResult.size(), 2);
    }

    void insertRoutingOfNothing()
    {
        ControlFile file(mTemplate);
        QVERIFY(file.ready());
        QVERIFY(DBTools::insertRouting(file.db(), 0, nullptr, true));
        QCOMPARE(file.count(QStringLiteral("select count(*) from Routing")), 0);
    }
};

QUOREL_TEST_MAIN(TestDBToolsRoutes)
#include "tst_DBToolsRoutes.moc"
