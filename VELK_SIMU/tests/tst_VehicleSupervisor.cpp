// The vehicle supervisor: vehicles by road, the per-step lane index, the
// front and rear searches and the side-lane lists.
#include "tests/common/QuorelTest.h"

#include "EngineTestRun.h"

#include "VELK_NET/api/NetInterfaceBaseImpl.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_SIMU/vehicle/VehiPassingSection.h"

using namespace EngineTest;

namespace {

GLane* laneOf(GLink* link, int number)
{
    for (GLane* lane : link->mlGLane) {
        if (lane->number() == number)
            return lane;
    }
    return nullptr;
}

QList<double> distances(const QList<GVehicle*>& list)
{
    QList<double> result;
    for (GVehicle* vehicle : list)
        result.append(vehicle->driver()->mCurrDistanceInRoad);
    return result;
}

} // namespace

class TestVehicleSupervisor : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        gSimuConfig.inital();
        gSimuConfig.mSimuAccuracy = 10;
        Vehicle::generId = 0;
    }

    void indexOrdersFrontFirst()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 200, 2);
        GLink* other = net.addStraight(2, 0, 50, 200, 1);
        PlacedVehicles placed;
        GVehicle* rear = placed.onLane(link, 0, 50, 10);
        GVehicle* front = placed.onLane(link, 0, 120, 10);
        GVehicle* middle = placed.onLane(link, 0, 80, 10);
        GVehicle* left = placed.onLane(link, 1, 100, 10);
        PlacedVehicles::index();
        const QList<GVehicle*>& lane0 = gVehicleSupervisor.lGVehicleInSameLane(laneOf(link, 0));
        QCOMPARE(lane0, (QList<GVehicle*>{front, middle, rear}));
        QCOMPARE(front->mnIndexInLane, 0);
        QCOMPARE(middle->mnIndexInLane, 1);
        QCOMPARE(rear->mnIndexInLane, 2);
        QCOMPARE(gVehicleSupervisor.lGVehicleInSameLane(left), (QList<GVehicle*>{left}));
        // The vehicle nearest to a lane's start, or none at 1000 m.
        double dist = 0.0;
        QCOMPARE(gVehicleSupervisor.distanceNearestToStartInLane(laneOf(link, 0), dist), rear);
        QUOREL_COMPARE_NEAR(dist, 50.0, 1e-9);
        QCOMPARE(gVehicleSupervisor.distanceNearestToStartInLane(laneOf(other, 0), dist), static_cast<GVehicle*>(nullptr));
        QUOREL_COMPARE_NEAR(dist, 1000.0, 1e-9);
        // The public view of a lane lists the same vehicles.
        QCOMPARE(gVehicleSupervisor.vehisInLane(laneOf(link, 0)->id()).size(), 3);
    }

    void equalPositionsOrderById()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 200, 1);
        PlacedVehicles placed;
        GVehicle* first = placed.onLane(link, 0, 60, 10);
        GVehicle* second = placed.onLane(link, 0, 60, 10);
        QVERIFY(first->id() < second->id());
        PlacedVehicles::index();
        QCOMPARE(gVehicleSupervisor.lGVehicleInSameLane(first), (QList<GVehicle*>{first, second}));
    }

    void onlyChangedLanesAreRebuilt()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 200, 1);
        PlacedVehicles placed;
        GVehicle* a = placed.onLane(link, 0, 50, 10);
        GVehicle* b = placed.onLane(link, 0, 100, 10);
        PlacedVehicles::index();
        QCOMPARE(distances(gVehicleSupervisor.lGVehicleInSameLane(a)), (QList<double>{100, 50}));
        // Moving without a mark leaves the list as it was ...
        a->driver()->mCurrDistanceInRoad = 150.0;
        PlacedVehicles::index();
        QCOMPARE(gVehicleSupervisor.lGVehicleInSameLane(a), (QList<GVehicle*>{b, a}));
        // ... a changed mark has it rebuilt at the next pass.
        gVehicleSupervisor.markLaneChanged(laneOf(link, 0));
        PlacedVehicles::index();
        QCOMPARE(gVehicleSupervisor.lGVehicleInSameLane(a), (QList<GVehicle*>{a, b}));
    }

    void roadTableFollowsPutAndRemove()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 200, 1);
        PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(link, 0, 30, 10);
        QCOMPARE(gVehicleSupervisor.lGVehicleOnRoad(1, GLink::kType), (QList<GVehicle*>{vehicle}));
        QCOMPARE(gVehicleSupervisor.vehisInLink(1).size(), 1);
        // A worker's refill replaces what its list held, for links and connectors apart.
        QList<GVehicle*> refilled{nullptr, nullptr};
        gVehicleSupervisor.fillGVehicleOnRoad(1, GLink::kType, refilled);
        QCOMPARE(refilled, (QList<GVehicle*>{vehicle}));
        gVehicleSupervisor.fillGVehicleOnRoad(1, GConnector::kType, refilled);
        QVERIFY(refilled.isEmpty());
        QCOMPARE(gVehicleSupervisor.findVehicleById(vehicle->id()), static_cast<IVehicle*>(vehicle));
        gSimuConfig.setBatchNumber(25);
        gVehicleSupervisor.remove(vehicle, true);
        QVERIFY(gVehicleSupervisor.lGVehicleOnRoad(1, GLink::kType).isEmpty());
        // Leaving notes the time; the road's record is closed.
        QCOMPARE(vehicle->driver()->mLeaveNetTime.load(), qint64(2500));
        QVERIFY(!vehicle->driver()->mlPassingSection.isEmpty());
        QCOMPARE(vehicle->driver()->mlPassingSection.last()->miLeaveTime, 2500);
        // A node that the queue does not hold is not released twice.
        MemCache::MemNode<GVehicle>* loose = gGVehicleMemPool.take();
        QVERIFY(!gVehicleSupervisor.releaseNode(loose));
        gGVehicleMemPool.give(loose);
    }

    // The first-vehicle pass walks a kept list of the queue: vehicles that
    // join or leave the queue between passes are seen at the next one.
    void firstVehicleFlagsFollowTheQueue()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 200, 1);
        GLink* other = net.addStraight(2, 0, 50, 200, 1);
        PlacedVehicles placed;
        GVehicle* front = placed.onLane(link, 0, 120, 10);
        PlacedVehicles::index();
        QVERIFY(front->driver()->mbFirstVehi.load());
        QCOMPARE(gVehicleSupervisor.queuedVehiclesKept(), (QVector<GVehicle*>{front}));

        GVehicle* follower = placed.onLane(link, 0, 60, 10);
        GVehicle* alone = placed.onLane(other, 0, 60, 10);
        follower->driver()->mNeighbor.mpVehicleFront = front;
        alone->driver()->mNeighbor.mpVehicleFront = front;
        follower->driver()->mbFirstVehi = true;
        alone->driver()->mbFirstVehi = false;
        PlacedVehicles::index();
        // A leader on the same road makes a follower; one on another road does not.
        QVERIFY(!follower->driver()->mbFirstVehi.load());
        QVERIFY(alone->driver()->mbFirstVehi.load());

        alone->driver()->mNeighbor.mpVehicleFront = nullptr;
        gVehicleSupervisor.remove(alone, true);
        QVERIFY(gVehicleSupervisor.releaseNode(reinterpret_cast<MemCache::MemNode<GVehicle>*>(alone)));
        QCOMPARE(gVehicleSupervisor.queuedVehiclesKept(), (QVector<GVehicle*>{front, follower}));
        gVehicleSupervisor.releaseQueue();
        QVERIFY(gVehicleSupervisor.queuedVehiclesKept().isEmpty());
    }

    void frontAndRearOnTheSameLane()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 200, 1);
        PlacedVehicles placed;
        GVehicle* rear = placed.onLane(link, 0, 50, 10);
        GVehicle* front = placed.onLane(link, 0, 80, 10);
        PlacedVehicles::index();
        GLane* lane = laneOf(link, 0);
        double gap = 0.0;
        QCOMPARE(gVehicleSupervisor.calcFrontGVehicleByRange(lane, 50, rear, 500, gap, true), front);
        QUOREL_COMPARE_NEAR(gap, 30.0, 1e-9);
        QCOMPARE(gVehicleSupervisor.calcRearGVehicleByRange(lane, 80, front, 500, gap, true), rear);
        QUOREL_COMPARE_NEAR(gap, 30.0, 1e-9);
    }

    void frontSearchLooksOneRoadDownstream()
    {
        Network net;
        GLink* a = net.addStraight(1, 0, 0, 200, 1);
        GLink* b = net.addStraight(2, 220, 0, 200, 1);
        GConnector* connector = net.connect(11, a, b, {{0, 0}});
        GLaneConnector* lc = connector->mlGLaneConnector.first();
        PlacedVehicles placed;
        GVehicle* follower = placed.onLane(a, 0, 150, 10);
        GVehicle* leader = placed.onLane(b, 0, 30, 10);
        PlacedVehicles::index();
        double gap = -1.0;
        // From the link the search ends on the empty lane connector: the next
        // link is two roads ahead.
        QCOMPARE(gVehicleSupervisor.calcFrontGVehicleByRange(laneOf(a, 0), 150, follower, 500, gap, true),
                 static_cast<GVehicle*>(nullptr));
        QCOMPARE(gap, -1.0);
        // From the lane connector the vehicle nearest to the start of the
        // downstream lane is the leader, once the range reaches past its end.
        QVERIFY(follower->driver()->moveToLaneConnector(lc, 5.0, UnitOfMeasure::Default));
        PlacedVehicles::index();
        const double rest = lc->length() - 5.0;
        QCOMPARE(gVehicleSupervisor.calcFrontGVehicleByRange(lc, 5.0, follower, rest + 1.0, gap, true), leader);
        QUOREL_COMPARE_NEAR(gap, rest + 30.0, 1e-6);
        QCOMPARE(gVehicleSupervisor.calcFrontGVehicleByRange(lc, 5.0, follower, rest, gap, true),
                 static_cast<GVehicle*>(nullptr));
    }

    // Beyond a lane's end the searches continue on one lane connector of the
    // connector between links a (3 lanes) and b (2 lanes), one vehicle on
    // each of its lane connectors, 5 units in: behind b's lane 0 the last
    // one from a lane of the same number, else the first; ahead of a's lane
    // (no routing) the last one ending on a lane of the same number, else
    // the first.
    void searchesEnterTheChosenLaneConnector_data()
    {
        QTest::addColumn<bool>("rear");
        QTest::addColumn<int>("lane");
        QTest::addColumn<QList<int>>("pairs");   // from, to, from, to, ...
        QTest::addColumn<int>("expected");       // index of the lane connector
        QTest::newRow("rear: from the lane of the same number") << true << 0 << QList<int>{1, 0, 0, 0, 2, 0} << 1;
        QTest::newRow("rear: none of the same number, the first") << true << 0 << QList<int>{2, 0, 1, 0} << 0;
        QTest::newRow("front: onto the lane of the same number") << false << 1 << QList<int>{1, 0, 1, 1} << 1;
        QTest::newRow("front: none of the same number, the first") << false << 2 << QList<int>{2, 1, 2, 0} << 0;
    }

    void searchesEnterTheChosenLaneConnector()
    {
        QFETCH(bool, rear);
        QFETCH(int, lane);
        QFETCH(QList<int>, pairs);
        QFETCH(int, expected);
        Network net;
        GLink* a = net.addStraight(1, 0, 0, 200, 3);
        GLink* b = net.addStraight(2, 220, 0, 200, 2);
        QList<QPair<int, int>> lanePairs;
        for (int i = 0; i + 1 < pairs.size(); i += 2)
            lanePairs.append({pairs.at(i), pairs.at(i + 1)});
        GConnector* connector = net.connect(11, a, b, lanePairs);
        PlacedVehicles placed;
        QList<GVehicle*> onConnector;
        for (GLaneConnector* lc : connector->mlGLaneConnector) {
            GVehicle* vehicle = placed.onLane(a, lc->mpFromGLane->number(), 190, 10);
            QVERIFY(vehicle->driver()->moveToLaneConnector(lc, 5.0, UnitOfMeasure::Default));
            onConnector.append(vehicle);
        }
        GVehicle* searcher = placed.onLane(rear ? b : a, rear ? lane : 0, rear ? 10 : 150, 10);
        PlacedVehicles::index();
        double gap = -1.0;
        if (rear) {
            QCOMPARE(gVehicleSupervisor.calcRearGVehicleByRange(laneOf(b, lane), 10, searcher, 500, gap, true),
                     onConnector.at(expected));
            QUOREL_COMPARE_NEAR(gap, connector->length() + 10.0 - 5.0, 1e-6);
        } else {
            // A side-lane search: only the lane connector's own list counts.
            QCOMPARE(gVehicleSupervisor.calcFrontGVehicleByRange(laneOf(a, lane), 150, searcher, 500, gap, false),
                     onConnector.at(expected));
            QUOREL_COMPARE_NEAR(gap, laneOf(a, lane)->length() - 150.0 + 5.0, 1e-6);
        }
    }

    void sideLanesListTheirVehicles()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 200, 3);
        PlacedVehicles placed;
        GVehicle* right = placed.onLane(link, 0, 40, 10);
        GVehicle* centre = placed.onLane(link, 1, 60, 10);
        GVehicle* left1 = placed.onLane(link, 2, 90, 10);
        GVehicle* left2 = placed.onLane(link, 2, 20, 10);
        PlacedVehicles::index();
        QCOMPARE(gVehicleSupervisor.lGVehicleInLeftLane(centre), (QList<GVehicle*>{left1, left2}));
        QCOMPARE(gVehicleSupervisor.lGVehicleInRightLane(centre), (QList<GVehicle*>{right}));
        // No lane right of the rightmost, none left of the leftmost.
        QVERIFY(gVehicleSupervisor.lGVehicleInRightLane(right).isEmpty());
        QVERIFY(gVehicleSupervisor.lGVehicleInLeftLane(left1).isEmpty());
    }
    // Ahead of a lane the search follows the searcher's routing: of the lane
    // connectors from its lane, those of the routing's lane pairs first. The
    // engine reads the pairs when the run starts (here: when the vehicles
    // are placed); changes through the network interface afterwards, which
    // a run makes between two steps, are followed from the next search on,
    // for a routing held since the start as for one made after it.
    void frontSearchFollowsRoutingChanges_data()
    {
        QTest::addColumn<bool>("madeAfterStart");
        QTest::newRow("routing held since the start") << false;
        QTest::newRow("routing made after the start") << true;
    }

    void frontSearchFollowsRoutingChanges()
    {
        QFETCH(bool, madeAfterStart);
        Network net;
        GLink* a = net.addStraight(1, 0, 0, 200, 2);
        GLink* b = net.addStraight(2, 220, 0, 200, 2);
        GConnector* connector = net.connect(11, a, b, {{0, 0}, {0, 1}, {1, 1}});
        GDecisionPoint* point = net.addDecisionPoint(a, 20.0, {{{a, b}, 1.0}});
        NetInterfaceBaseImpl api;
        PlacedVehicles placed;
        GRouting* routing = madeAfterStart ? GRouting::iToGRouting(api.createRouting({a, b}))
                                           : point->mlGRouting.first();
        QVERIFY(routing);
        QList<GVehicle*> onConnector;
        for (GLaneConnector* lc : connector->mlGLaneConnector) {
            GVehicle* vehicle = placed.onLane(a, lc->mpFromGLane->number(), 190, 10);
            QVERIFY(vehicle->driver()->moveToLaneConnector(lc, 5.0, UnitOfMeasure::Default));
            onConnector.append(vehicle);
        }
        GVehicle* searcher = placed.onLane(a, 0, 150, 10);
        QVERIFY(searcher->driver()->setRouting(routing));
        PlacedVehicles::index();
        auto leader = [&] {
            double gap = -1.0;
            return gVehicleSupervisor.calcFrontGVehicleByRange(laneOf(a, 0), 150, searcher, 500, gap, false);
        };
        auto keep = [&](const QList<int>& toNumbers) {
            QList<long> from;
            QList<long> to;
            for (int number : toNumbers) {
                from.append(laneOf(a, 0)->id());
                to.append(laneOf(b, number)->id());
            }
            return api.updateRoutingLaneConnector(routing, connector, from, to);
        };
        // Both pairs from lane 0: the one onto the same number.
        QCOMPARE(leader(), onConnector.at(0));
        QVERIFY(keep({1}));
        QCOMPARE(leader(), onConnector.at(1));
        QVERIFY(keep({1, 0}));
        QCOMPARE(leader(), onConnector.at(0));
        QVERIFY(keep({1}));
        QCOMPARE(leader(), onConnector.at(1));
        // Laying the routing anew over the same links gives it every pair again.
        QVERIFY(api.updateRouting(routing, {a, b}));
        QCOMPARE(leader(), onConnector.at(0));
        // Without a routing: the lane's diverging ones, by the same rule.
        QVERIFY(keep({1}));
        QVERIFY(searcher->driver()->setRouting(nullptr));
        QCOMPARE(leader(), onConnector.at(0));
    }
};

QUOREL_TEST_MAIN(TestVehicleSupervisor)
#include "tst_VehicleSupervisor.moc"
