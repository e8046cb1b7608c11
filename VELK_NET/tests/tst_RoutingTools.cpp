// The shortest routing between links: the cheaper of alternative routes,
// networks with cycles, the reachability pre-check, the cache and its reset.

#include "tests/common/QuorelTest.h"
#include "tst_routing_fixture.h"

#include "VELK_NET/items/control/RoutingTools.h"

using namespace RoadFixture;
using namespace RoutingFixture;

namespace {

QList<ILink*> ilinks(std::initializer_list<GLink*> list)
{
    QList<ILink*> result;
    for (GLink* link : list)
        result.append(link);
    return result;
}

// Links 1..n laid out side by side (their geometry only feeds the estimate);
// every link 100 px long unless the test sets a length.
struct Graph {
    Network net;
    QList<GLink*> link{nullptr};
    explicit Graph(int count)
    {
        for (int i = 1; i <= count; ++i)
            link.append(net.addStraight(i, (i - 1) * 150.0, 0, 100));
    }
    GConnector* join(int from, int to, double length = 10.0)
    {
        return net.connect(link.at(from), link.at(to), {{0, 0}}, length);
    }
};

bool hasRepeats(const QList<ILink*>& route)
{
    for (int i = 0; i < route.size(); ++i) {
        if (route.indexOf(route.at(i)) != i)
            return true;
    }
    return false;
}

} // namespace

class TestRoutingTools : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        setScale(1.0);
        gRoutingTools.init();
    }

    void fromItselfIsEmpty();
    void chainIsFollowed();
    void cheaperAlternativeWins();
    void equalCostsKeepFirstFound();
    void cyclicNetworkTerminates();
    void precheckStopsAtDeadEndWithoutSearching();
    void precheckStopsOnUpstreamCycle();
    void staticEntryLeavesListWhenNoRoute();
    void staticEntrySearchStartsEmpty_data();
    void staticEntrySearchStartsEmpty();
    void cacheKeepsBestPartsUntilInit();
    void findRoutingInStoredRoutings();
    void copyAndMove();
};

void TestRoutingTools::fromItselfIsEmpty()
{
    Graph g(2);
    g.join(1, 2);
    QVERIFY(gRoutingTools.shortestRouting(g.link[1], g.link[1]).isEmpty());
    QList<OneRouting> result{OneRouting()};
    GRouting::calcuShortestRouting(g.link[1], g.link[1], result);
    QCOMPARE(result.size(), 1);
    QVERIFY(result.first().mlGLink.isEmpty());
    QVERIFY(gRoutingTools.mhBestPart.isEmpty());
}

void TestRoutingTools::chainIsFollowed()
{
    Graph g(4);
    g.join(1, 2);
    g.join(2, 3);
    g.join(3, 4);
    QCOMPARE(gRoutingTools.shortestRouting(g.link[1], g.link[4]), ilinks({g.link[1], g.link[2], g.link[3], g.link[4]}));
    QList<OneRouting> result;
    GRouting::calcuShortestRouting(g.link[2], g.link[4], result);
    QCOMPARE(result.size(), 1);
    QCOMPARE(result.first().mlGLink, (QList<GLink*>{g.link[2], g.link[3], g.link[4]}));
    // Cost: 100 + (10 + 100) × 2
    QCOMPARE(result.first().mLength, 320.0);
}

void TestRoutingTools::cheaperAlternativeWins()
{
    // 1 -> 2 -> 4 and 1 -> 3 -> 4; link 2 is long, so the way over 3 is cheaper.
    Graph g(4);
    g.join(1, 2);
    g.join(2, 4);
    g.join(1, 3);
    g.join(3, 4);
    g.net.setLength(g.link[2], 500.0);
    QCOMPARE(gRoutingTools.shortestRouting(g.link[1], g.link[4]), ilinks({g.link[1], g.link[3], g.link[4]}));
    // A long connector makes the other way cheaper.
    gRoutingTools.init();
    g.net.setLength(g.link[2], 100.0);
    g.net.connectors.at(2)->mLength = 1000.0;   // 1 -> 3
    QCOMPARE(gRoutingTools.shortestRouting(g.link[1], g.link[4]), ilinks({g.link[1], g.link[2], g.link[4]}));
}

void TestRoutingTools::equalCostsKeepFirstFound()
{
    // Both ways cost the same. Link 2 comes first in the registry, but the
    // estimate tries link 3 first (its end lies nearer to link 4), and the
    // later route over link 2, equally cheap, does not replace it.
    Graph g(4);
    g.join(1, 2);
    g.join(1, 3);
    g.join(2, 4);
    g.join(3, 4);
    QList<OneRouting> result;
    GRouting::calcuShortestRouting(g.link[1], g.link[4], result);
    QCOMPARE(result.size(), 1);
    QCOMPARE(result.first().mlGLink, (QList<GLink*>{g.link[1], g.link[3], g.link[4]}));
}

void TestRoutingTools::cyclicNetworkTerminates()
{
    // 1 -> 2 -> 3 -> 1 is a loop; 3 -> 4 leaves it, 4 -> 2 enters it again.
    Graph g(5);
    g.join(1, 2);
    g.join(2, 3);
    g.join(3, 1);
    g.join(3, 4);
    g.join(4, 2);
    g.join(4, 5);
    g.join(5, 1);
    const QList<ILink*> route = gRoutingTools.shortestRouting(g.link[1], g.link[5]);
    QCOMPARE(route, ilinks({g.link[1], g.link[2], g.link[3], g.link[4], g.link[5]}));
    QVERIFY(!hasRepeats(route));
    // Every link reaches every other one; no route repeats a link.
    for (int from = 1; from <= 5; ++from) {
        for (int to = 1; to <= 5; ++to) {
            const QList<ILink*> any = gRoutingTools.shortestRouting(g.link[from], g.link[to]);
            QCOMPARE(any.isEmpty(), from == to);
            QVERIFY(!hasRepeats(any));
        }
    }
}

void TestRoutingTools::precheckStopsAtDeadEndWithoutSearching()
{
    // 5 -> 6 -> 7: link 7 is reached only from 5, which nothing enters; 1 is elsewhere.
    Graph g(7);
    g.join(1, 2);
    g.join(5, 6);
    g.join(6, 7);
    QVERIFY(gRoutingTools.shortestRouting(g.link[1], g.link[7]).isEmpty());
    QVERIFY(gRoutingTools.mhBestPart.isEmpty());
    QList<OneRouting> result;
    GRouting::calcuShortestRouting(g.link[1], g.link[7], result);
    QVERIFY(result.isEmpty());
    QVERIFY(gRoutingTools.mhBestPart.isEmpty());
}

void TestRoutingTools::precheckStopsOnUpstreamCycle()
{
    // 5 <-> 6 each with a single incoming connector, 6 -> 7: walking upstream
    // from 7 comes round the loop without meeting link 1.
    Graph g(7);
    g.join(1, 2);
    g.join(5, 6);
    g.join(6, 5);
    g.join(6, 7);
    QVERIFY(gRoutingTools.shortestRouting(g.link[1], g.link[7]).isEmpty());
    // The walk could not decide, so the search ran (and found nothing).
    QVERIFY(gRoutingTools.mhBestPart.contains(1));
}

void TestRoutingTools::staticEntryLeavesListWhenNoRoute()
{
    Graph g(3);
    g.join(1, 2);
    g.join(3, 2);
    QList<GLink*> previous{g.link[3]};
    QList<OneRouting> result{OneRouting(previous, 5.0)};
    GRouting::calcuShortestRouting(g.link[1], g.link[3], result);   // nothing enters 3
    QCOMPARE(result.size(), 1);
    QCOMPARE(result.first().mlGLink, previous);
    QCOMPARE(result.first().mLength, 5.0);
}

void TestRoutingTools::staticEntrySearchStartsEmpty_data()
{
    QTest::addColumn<bool>("routeExists");
    QTest::newRow("leftover cheaper than the route found") << true;
    QTest::newRow("search finds no route") << false;
}

void TestRoutingTools::staticEntrySearchStartsEmpty()
{
    QFETCH(bool, routeExists);
    // With a route: 1 -> 2 -> 3 and 4 -> 2. Without: 1 -> 2, 4 -> 3 and
    // 5 -> 3. Either way the pre-check meets a fork and the search runs.
    Graph g(5);
    g.join(1, 2);
    if (routeExists) {
        g.join(4, 2);
        g.join(2, 3);
    } else {
        g.join(4, 3);
        g.join(5, 3);
    }
    QList<GLink*> leftover{g.link[4]};
    QList<OneRouting> result{OneRouting(leftover, 5.0), OneRouting()};
    GRouting::calcuShortestRouting(g.link[1], g.link[3], result);
    if (!routeExists) {
        QVERIFY(result.isEmpty());
        return;
    }
    QCOMPARE(result.size(), 1);
    QCOMPARE(result.first().mlGLink, (QList<GLink*>{g.link[1], g.link[2], g.link[3]}));
    QCOMPARE(result.first().mLength, 320.0);
}

void TestRoutingTools::cacheKeepsBestPartsUntilInit()
{
    Graph g(4);
    g.join(1, 2);
    g.join(2, 4);
    g.join(1, 3);
    g.join(3, 4);
    g.net.setLength(g.link[3], 300.0);
    QCOMPARE(gRoutingTools.shortestRouting(g.link[1], g.link[4]), ilinks({g.link[1], g.link[2], g.link[4]}));
    QVERIFY(gRoutingTools.mhBestPart.contains(1));
    const QHash<long, OneRouting> row = gRoutingTools.mhBestPart.value(1);
    QCOMPARE(row.value(1).mLength, 100.0);
    QCOMPARE(row.value(2).mLength, 210.0);
    QCOMPARE(row.value(2).mlGLink, (QList<GLink*>{g.link[1], g.link[2]}));

    // The network changes: after init the costs are computed anew.
    g.net.setLength(g.link[2], 1000.0);
    gRoutingTools.init();
    QVERIFY(gRoutingTools.mhBestPart.isEmpty());
    QCOMPARE(gRoutingTools.shortestRouting(g.link[1], g.link[4]), ilinks({g.link[1], g.link[3], g.link[4]}));
    QCOMPARE(gRoutingTools.mhBestPart.value(1).value(3).mLength, 410.0);
}

void TestRoutingTools::findRoutingInStoredRoutings()
{
    Graph g(5);
    RoutingTools tools;
    QVERIFY(tools.findRouting(g.link[1], g.link[2]).mlGLink.isEmpty());
    QList<GLink*> first{g.link[1], g.link[2], g.link[3]};
    QList<GLink*> second{g.link[4], g.link[5]};
    tools.mlOneRouting << OneRouting(first, 7.0) << OneRouting(second);
    const OneRouting found = tools.findRouting(g.link[2], g.link[4]);
    // From the first occurrence of the start on, links after the end included.
    QCOMPARE(found.mlGLink, (QList<GLink*>{g.link[2], g.link[3], g.link[4], g.link[5]}));
    QCOMPARE(found.mLength, 0.0);
    QVERIFY(tools.findRouting(g.link[2], nullptr).mlGLink.isEmpty());
    tools.init();
    QVERIFY(tools.mlOneRouting.isEmpty());
}

void TestRoutingTools::copyAndMove()
{
    Graph g(2);
    RoutingTools tools;
    QList<GLink*> links{g.link[1], g.link[2]};
    tools.mlOneRouting << OneRouting(links);
    tools.mhBestPart[1][2] = OneRouting(links, 110.0);
    RoutingTools copy(tools);
    QCOMPARE(copy.mlOneRouting.size(), 1);
    QCOMPARE(copy.mhBestPart.value(1).value(2).mLength, 110.0);
    RoutingTools moved(std::move(tools));
    QCOMPARE(moved.mhBestPart.size(), 1);
    QVERIFY(tools.mhBestPart.isEmpty());   // NOLINT: a moved-from object is empty by design
    QVERIFY(tools.mlOneRouting.isEmpty());
}

QUOREL_TEST_MAIN(TestRoutingTools)
#include "tst_RoutingTools.moc"
