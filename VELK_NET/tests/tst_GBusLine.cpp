// Bus line item: outline over links and the lane connectors it uses, the route
// walk, its length, the stations in line order and the passengers of a run.

#include "tests/common/QuorelTest.h"
#include "tst_bus_fixture.h"

#include "VELK_DB/records/transit/Passenger.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/items/connector/GConnectorSeams.h"
#include "VELK_NET/items/connector/GLaneConnectorSeams.h"
#include "VELK_NET/items/road/GLinkSeams.h"

#include <QtTest/QtTest>

using namespace BusFixture;

namespace {

// Three eastward links of 400 pixels with gaps of 40 for the connectors.
struct ThreeLinks : BusScene {
    GLink* a;
    GLink* b;
    GLink* c;
    GConnector* ab = nullptr;
    GConnector* bc = nullptr;

    explicit ThreeLinks(double scale = 0.1)
        : BusScene(scale)
    {
        a = addEastLink(1, 0.0, 400.0, 2);
        b = addEastLink(2, 440.0, 400.0, 2);
        c = addEastLink(3, 880.0, 400.0, 2);
    }
    void joinAll()
    {
        ab = join(12, a, b, {{1, 1}, {2, 2}});
        bc = join(23, b, c, {{1, 1}, {2, 2}});
    }
};

void setBusLanes(GLink* link, const QList<int>& serials)
{
    for (GLane* lane : link->mlGLane)
        lane->mpLane->actionType = serials.contains(lane->mpLane->serialNumber) ? busLaneWord() : QString();
}

GLaneConnector* laneConnector(GConnector* connector, int fromSerial, int toSerial)
{
    for (GLaneConnector* lc : connector->mlGLaneConnector) {
        if (lc->mpFromGLane->mpLane->serialNumber == fromSerial && lc->mpToGLane->mpLane->serialNumber == toSerial)
            return lc;
    }
    return nullptr;
}

QPointF middleOf(GLaneConnector* lc)
{
    return lc->mlCenterPoint.at(lc->mlCenterPoint.size() / 2);
}

} // namespace

class TestGBusLine : public QObject
{
    Q_OBJECT

private slots:
    void oneLinkRoute();
    void missingLinkEndsTheOutline();
    void outlineFollowsBusLanes_data();
    void outlineFollowsBusLanes();
    void lengthAddsConnectors();
    void nextRoadWalksTheRoute();
    void stationsInLineOrder();
    void sortsStopsAlongTheRoute();
    void stopOrderOfTwoEntries_data();
    void stopOrderOfTwoEntries();
    void passengersOfARun();
    void hiddenLinksCannotBePicked();
    void recordValuesAndSeams();
};

void TestGBusLine::oneLinkRoute()
{
    ThreeLinks net;
    GBusLine* line = net.addLine(5, {net.a->mpLink});

    QCOMPARE(line->mlGLink, QList<GLink*>{net.a});
    QVERIFY(line->mPath.contains(QPointF(200.0, net.a->mlGLane.at(0)->mlCenterPoint.first().y())));
    QVERIFY(!line->mPath.contains(QPointF(600.0, 0.0)));
    QVERIFY(std::abs(line->length() - net.a->mpLink->length) < 1e-9);
    QVERIFY(std::abs(line->length(UnitOfMeasure::Metric) - net.a->mpLink->length * 0.1) < 1e-9);
    QCOMPARE(line->firstGLink(), net.a);
    QCOMPARE(line->links(), QList<ILink*>{net.a});
    QCOMPARE(line->zValue(), -100000.0);
    QCOMPARE(line->type(), 65551);
}

void TestGBusLine::missingLinkEndsTheOutline()
{
    ThreeLinks net;
    net.joinAll();
    Link* stray = net.strayLink(99);
    GBusLine* line = net.addLine(5, {net.a->mpLink, stray, net.c->mpLink});
    QCOMPARE(line->mlGLink, (QList<GLink*>{net.a, net.c}));

    // The last link is not added when it is missing as well.
    GBusLine* other = net.addLine(6, {net.a->mpLink, stray});
    QCOMPARE(other->mlGLink, QList<GLink*>{net.a});

    GBusLine* empty = net.addLine(7, {});
    QVERIFY(empty->mlGLink.isEmpty());
    QVERIFY(empty->mPath.isEmpty());
    QVERIFY(!empty->firstGLink());
    QCOMPARE(empty->length(), 0.0);
}

void TestGBusLine::outlineFollowsBusLanes_data()
{
    QTest::addColumn<QList<int>>("fromBusLanes");
    QTest::addColumn<QList<int>>("toBusLanes");
    QTest::addColumn<QList<int>>("kept");   // from*10+to of the lane connectors in the outline

    QTest::newRow("bus lane into a link without") << QList<int>{1} << QList<int>{} << QList<int>{11};
    QTest::newRow("bus lane, next bus lane not reached") << QList<int>{1} << QList<int>{2} << QList<int>{};
    QTest::newRow("bus lanes into a bus lane") << QList<int>{1, 2} << QList<int>{2} << QList<int>{22};
    QTest::newRow("no bus lanes") << QList<int>{} << QList<int>{} << QList<int>{11, 22};
    QTest::newRow("into a bus lane from a link without") << QList<int>{} << QList<int>{1} << QList<int>{11, 22};
}

void TestGBusLine::outlineFollowsBusLanes()
{
    QFETCH(QList<int>, fromBusLanes);
    QFETCH(QList<int>, toBusLanes);
    QFETCH(QList<int>, kept);

    ThreeLinks net;
    setBusLanes(net.a, fromBusLanes);
    setBusLanes(net.b, toBusLanes);
    GConnector* connector = net.join(12, net.a, net.b, {{1, 1}, {2, 2}});
    GBusLine* line = net.addLine(5, {net.a->mpLink, net.b->mpLink});

    QCOMPARE(line->mlGLink, (QList<GLink*>{net.a, net.b}));
    for (int pair : {11, 22}) {
        GLaneConnector* lc = laneConnector(connector, pair / 10, pair % 10);
        QVERIFY(lc);
        QVERIFY2(line->mPath.contains(middleOf(lc)) == kept.contains(pair), qPrintable(QString::number(pair)));
    }
}

void TestGBusLine::lengthAddsConnectors()
{
    ThreeLinks net(0.5);
    net.joinAll();
    GBusLine* line = net.addLine(5, {net.a->mpLink, net.b->mpLink, net.c->mpLink});
    const double expected = net.a->mpLink->length + net.ab->length() + net.b->mpLink->length + net.bc->length()
                            + net.c->mpLink->length;
    QVERIFY(net.ab->length() > 0.0);
    QVERIFY(std::abs(line->length() - expected) < 1e-9);
    QVERIFY(std::abs(line->length(UnitOfMeasure::Metric) - expected * 0.5) < 1e-9);

    // No connector between two route links: nothing added for the gap.
    GBusLine* jump = net.addLine(6, {net.a->mpLink, net.c->mpLink});
    QVERIFY(std::abs(jump->length() - (net.a->mpLink->length + net.c->mpLink->length)) < 1e-9);
}

void TestGBusLine::nextRoadWalksTheRoute()
{
    ThreeLinks net;
    net.joinAll();
    GBusLine* line = net.addLine(5, {net.a->mpLink, net.b->mpLink});

    QCOMPARE(line->nextRoad(net.a), static_cast<ISection*>(net.ab));
    QCOMPARE(line->nextRoad(net.ab), static_cast<ISection*>(net.b));
    QVERIFY(!line->nextRoad(net.b));   // last link of the route
    QVERIFY(!line->nextRoad(net.c));   // not on the route
    // A connector leads to its to-link, on the route or not.
    QCOMPARE(line->nextRoad(net.bc), static_cast<ISection*>(net.c));
    QVERIFY(!line->nextRoad(nullptr));

    // A route over links without a connector between them ends there.
    GBusLine* jump = net.addLine(6, {net.a->mpLink, net.c->mpLink});
    QVERIFY(!jump->nextRoad(net.a));
}

void TestGBusLine::stationsInLineOrder()
{
    ThreeLinks net(1.0);
    GBusStation* far = net.addStation(31, net.b, 1, 300.0, 20.0);
    GBusStation* near = net.addStation(32, net.b, 2, 100.0, 20.0);
    GBusStation* first = net.addStation(33, net.a, 1, 200.0, 20.0);
    GBusStation* offRoute = net.addStation(34, net.c, 1, 200.0, 20.0);
    GBusLine* line = net.addLine(5, {net.a->mpLink, net.b->mpLink});
    BusScene::addStop(line, 1, 31, 2);
    BusScene::addStop(line, 2, 34, 3);
    BusScene::addStop(line, 3, 32, 2);
    BusScene::addStop(line, 4, 99, 2);   // no such station
    BusStationLine* stopAtFirst = BusScene::addStop(line, 5, 33, 1);

    // Built on first use.
    QVERIFY(line->mlGBusStation.isEmpty());
    QCOMPARE(line->stations(), (QList<IBusStation*>{first, near, far}));
    QCOMPARE(line->mlGBusStation, (QList<GBusStation*>{first, near, far}));

    QCOMPARE(line->nextStation(first), near);
    QCOMPARE(line->nextStation(near), far);
    QVERIFY(!line->nextStation(far));
    QVERIFY(!line->nextStation(offRoute));
    QCOMPARE(line->busStationOnLink(net.b), (QList<GBusStation*>{near, far}));
    QVERIFY(line->busStationOnLink(net.c).isEmpty());
    QCOMPARE(line->busStationLine(first), stopAtFirst);
    QVERIFY(!line->busStationLine(nullptr));
    QCOMPARE(line->stationLines().size(), 5);

    // A link twice on the route lists its stations twice.
    GBusLine* loop = net.addLine(6, {net.b->mpLink, net.a->mpLink, net.b->mpLink});
    BusScene::addStop(loop, 6, 31, 2);
    loop->listGBusStation();
    QCOMPARE(loop->mlGBusStation, (QList<GBusStation*>{far, far}));
}

void TestGBusLine::sortsStopsAlongTheRoute()
{
    ThreeLinks net(1.0);
    net.addStation(31, net.b, 1, 300.0, 20.0);
    net.addStation(32, net.b, 2, 100.0, 20.0);
    net.addStation(33, net.a, 1, 200.0, 20.0);
    GBusLine* line = net.addLine(5, {net.a->mpLink, net.b->mpLink});
    BusStationLine* farOnB = BusScene::addStop(line, 1, 31, 2);
    BusStationLine* missing = BusScene::addStop(line, 2, 99, 2);
    BusStationLine* nearOnB = BusScene::addStop(line, 3, 32, 2);
    BusStationLine* onA = BusScene::addStop(line, 4, 33, 1);

    line->sortGBusStation();
    // A stop without a station goes after the placed stops of its link.
    QCOMPARE(line->mpBusLine->stationLines, (QList<BusStationLine*>{onA, nearOnB, farOnB, missing}));
}

void TestGBusLine::stopOrderOfTwoEntries_data()
{
    QTest::addColumn<int>("first");    // station of entry a (99: none)
    QTest::addColumn<int>("second");   // station of entry b
    QTest::addColumn<bool>("otherLine");
    QTest::addColumn<bool>("aBeforeB");
    QTest::addColumn<bool>("bBeforeA");
    // Stations 31 (link b, 300 along) and 32 (link b, 100), 33 (link a), 34 (link c, not on the route).
    QTest::newRow("same link: nearer the lane's start first") << 32 << 31 << false << true << false;
    QTest::newRow("same link, reversed") << 31 << 32 << false << false << true;
    QTest::newRow("earlier link of the route first") << 33 << 32 << false << true << false;
    QTest::newRow("link off the route counts as position -1") << 34 << 33 << false << true << false;
    QTest::newRow("stop without station after the placed ones of its link") << 31 << 99 << false << true << false;
    QTest::newRow("entries of other lines are not ordered") << 33 << 32 << true << false << false;
}

void TestGBusLine::stopOrderOfTwoEntries()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, otherLine);
    QFETCH(bool, aBeforeB);
    QFETCH(bool, bBeforeA);
    ThreeLinks net(1.0);
    net.addStation(31, net.b, 1, 300.0, 20.0);
    net.addStation(32, net.b, 2, 100.0, 20.0);
    net.addStation(33, net.a, 1, 200.0, 20.0);
    net.addStation(34, net.c, 1, 100.0, 20.0);
    GBusLine* line = net.addLine(5, {net.a->mpLink, net.b->mpLink});
    const QHash<int, long> linkOf{{31, net.b->mpLink->linkID}, {32, net.b->mpLink->linkID},
                                  {33, net.a->mpLink->linkID}, {34, net.c->mpLink->linkID},
                                  {99, net.b->mpLink->linkID}};
    BusStationLine* a = BusScene::addStop(line, 1, first, 1);
    BusStationLine* b = BusScene::addStop(line, 2, second, 1);
    a->linkID = int(linkOf.value(first));
    b->linkID = int(linkOf.value(second));
    if (otherLine)
        b->busLineID = 6;
    QCOMPARE(busStationLineLessThan(a, b), aBeforeB);
    QCOMPARE(busStationLineLessThan(b, a), bBeforeA);
    QVERIFY(!busStationLineLessThan(a, a));
}

void TestGBusLine::passengersOfARun()
{
    ThreeLinks net(1.0);
    GBusStation* station = net.addStation(31, net.a, 1, 200.0, 20.0);
    GBusStation* other = net.addStation(32, net.a, 2, 100.0, 20.0);
    GBusLine* line = net.addLine(5, {net.a->mpLink});
    BusStationLine* stop = BusScene::addStop(line, 7, 31, 1);

    auto* waiting1 = new Passenger(1, 0, stop);
    auto* waiting2 = new Passenger(2, 0, stop);
    auto* elsewhere = new Passenger(3, 0, nullptr);
    auto* boarded = new Passenger(4, 0, stop);
    line->mhWaitingPassenger.insert(7, waiting1);
    line->mhWaitingPassenger.insert(7, waiting2);
    line->mhWaitingPassenger.insert(8, elsewhere);
    line->mhBoardedPassenger.insert(7, boarded);
    // Filed in both registries by mistake: freed once.
    line->mhBoardedPassenger.insert(8, elsewhere);

    QList<Passenger*> atStation = line->passengerOnStation(station);
    std::sort(atStation.begin(), atStation.end());
    QList<Passenger*> expected{waiting1, waiting2};
    std::sort(expected.begin(), expected.end());
    QCOMPARE(atStation, expected);
    QVERIFY(line->passengerOnStation(other).isEmpty());   // the line does not stop there

    line->releasePassenger();
    QVERIFY(line->mhWaitingPassenger.isEmpty());
    QVERIFY(line->mhBoardedPassenger.isEmpty());
    QVERIFY(line->passengerOnStation(station).isEmpty());
    line->releasePassenger();
}

void TestGBusLine::hiddenLinksCannotBePicked()
{
    DisplayGuard guard;
    ThreeLinks net;
    GBusLine* line = net.addLine(5, {net.a->mpLink});
    const double m = 1.0 / 0.1;
    QCOMPARE(line->boundingRect(), line->mPath.boundingRect().adjusted(-m, -m, m, m));
    QCOMPARE(line->shape(), line->mPath);

    gNetDisplayConfig.mbLink_HideOrNot = true;
    QVERIFY(line->shape().isEmpty());
    QVERIFY(line->boundingRect().isEmpty());
}

void TestGBusLine::recordValuesAndSeams()
{
    ThreeLinks net(0.5);
    GBusLine* line = net.addLine(5, {net.a->mpLink, net.b->mpLink});

    QCOMPARE(line->dispatchFreq(), 300);
    QCOMPARE(line->dispatchStartTime(), 1);
    QCOMPARE(line->dispatchEndTime(), 3600);
    QCOMPARE(line->passCountAtStartTime(), 10);
    line->setDesirSpeed(10.0, UnitOfMeasure::Metric);
    QVERIFY(std::abs(line->mpBusLine->desirSpeed - 20.0) < 1e-9);
    QVERIFY(std::abs(line->desirSpeed(UnitOfMeasure::Metric) - 10.0) < 1e-9);
    line->setDispatchFreq(120);
    line->setDispatchStartTime(5);
    line->setDispatchEndTime(900);
    line->setPassCountAtStartTime(3);
    line->setName(QStringLiteral("环线"));
    QCOMPARE(line->dispatchFreq(), 120);
    QCOMPARE(line->dispatchStartTime(), 5);
    QCOMPARE(line->dispatchEndTime(), 900);
    QCOMPARE(line->passCountAtStartTime(), 3);
    QCOMPARE(line->name(), QStringLiteral("环线"));

    QCOMPARE(line->specialApplication(), netTextTable()[0]);
    line->setSpecialApplication(QStringLiteral("BRT"));
    QCOMPARE(line->specialApplication(), QStringLiteral("BRT"));

    QCOMPARE(GBusLine::iToBusLine(line), line);
    QVERIFY(!GBusLine::iToBusLine(nullptr));

    // What links, connectors and lane connectors ask of a line.
    GLinkSeams& link = linkSeams();
    QCOMPARE(link.busLineId(line), 5L);
    QCOMPARE(link.busLineName(line), QStringLiteral("环线"));
    QCOMPARE(link.busLineRouteLinkIds(line), (QList<long>{1, 2}));
    QCOMPARE(link.busLineLinks(line), (QList<GLink*>{net.a, net.b}));
    QCOMPARE(link.busLineItem(line), static_cast<QGraphicsItem*>(line));
    QCOMPARE(connectorSeams().busLineId(line), 5L);
    auto holds = laneConnectorSeams().busLineHoldsLinks;
    QVERIFY(holds(line, net.a->mpLink, net.b->mpLink));
    QVERIFY(!holds(line, net.a->mpLink, net.c->mpLink));
    QVERIFY(!holds(net.a, net.a->mpLink, net.b->mpLink));

    net.a->withGBusLine();
    QCOMPARE(net.a->mlGBusLine, QList<GBusLine*>{line});
    QVERIFY(net.a->mbFirstLinkOfBusLine);
}

QUOREL_TEST_MAIN(TestGBusLine)

#include "tst_GBusLine.moc"
