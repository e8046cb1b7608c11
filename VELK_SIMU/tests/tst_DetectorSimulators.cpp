// The per-step logic of the vehicle detector, data collector, queue counter
// and travel detector simulators on small hand-built lanes, and the manager's
// timing of queue counting and travel detection.
#include "tests/common/QuorelTest.h"

#include "DetectorTestFixture.h"

#include "VELK_NET/common/VehiTravel.h"
#include "VELK_NET/common/VehicleStatus.h"
#include "VELK_NET/items/detector/VehiQueue.h"
#include "VELK_SIMU/detectors/VehicleDetectorSimulator.h"
#include "VELK_SIMU/detectors/VehicleDrivInfoCollecterSimulator.h"
#include "VELK_SIMU/detectors/VehicleQueueCounterSimulator.h"
#include "VELK_SIMU/detectors/VehicleTravelDetectorSimulator.h"
#include "VELK_SIMU/output/ResultFile.h"
#include "VELK_SIMU/output/VELK_SIMU_Words.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/console/IDistributedManager.h"
#include "VelkInterfaces/console/IVelkCluster.h"
#include "VelkInterfaces/online/IConjDsWithVelk.h"
#include "VelkInterfaces/online/OnlineDetectorRecords.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <memory>

using namespace EngineTest;

namespace {

// Puts a placed vehicle at `dist` along its straight eastward lane.
void moveTo(GVehicle* vehicle, double dist, double laneLength, double speed = -1.0)
{
    VehicleDriving* driver = vehicle->driver();
    driver->mCurrDistanceInRoad = dist;
    driver->mDistToRoadEnd = laneLength - dist;
    driver->mX = dist;
    if (speed >= 0.0)
        driver->mCurrSpeed = speed;
}

// The detector data of a node in a distributed run: records what the
// detectors hand over and answers as told.
class NodeDetectorData : public IConjDsWithVelk
{
public:
    bool isInnerQC(long) override { return counterHere; }
    bool isInnerSec(long sectionId) override { return sectionId != sectionElsewhere; }
    bool recordSubQueueCalcJob(IVehicleQueueCounter* counter, ILaneConnector* laneConnector, long intervalId,
                               long timeMs, double length, long count) override
    {
        borderQueues.append({counter, intervalId, timeMs, length, count});
        borderLaneConnectors.append(laneConnector);
        return acceptsBorderQueue;
    }
    void recordLocalQueueCalcRes(IVehicleQueueCounter* counter, long intervalId, long timeMs, double length,
                                 long count) override
    {
        queues.append({counter, intervalId, timeMs, length, count});
    }
    void addTravelSamples(IVehicleTravelDetector* item, long intervalId) override
    {
        travel.append(qMakePair(item, intervalId));
    }
    const VehiInfoAggsByBatch& getVehiInfoAggs() const override { return aggregated; }

    struct Queue
    {
        IVehicleQueueCounter* counter;
        long intervalId;
        long timeMs;
        double length;
        long count;
    };
    bool counterHere = true;
    long sectionElsewhere = -1;
    bool acceptsBorderQueue = true;
    QList<Queue> queues;
    QList<Queue> borderQueues;
    QList<ILaneConnector*> borderLaneConnectors;
    QList<QPair<IVehicleTravelDetector*, long>> travel;
    VehiInfoAggsByBatch aggregated;
};

class NodeManager : public IDistributedManager
{
public:
    void managerOperation() override {}
    std::shared_ptr<IConjDsWithVelk> getConj() override { return data; }
    std::shared_ptr<NodeDetectorData> data = std::make_shared<NodeDetectorData>();
};

// A cluster that runs this node's manager while it lives.
class NodeCluster : public IVelkCluster
{
public:
    NodeCluster() { gpVelkCluster = this; }
    ~NodeCluster() override { gpVelkCluster = nullptr; }
    void start() override {}
    IVelkSnapshotProvider* snapshotProvider() override { return nullptr; }
    IDistributedManager* distributedManager() override { return &manager; }
    bool createVehicle(Online::DynaVehiParam*, bool, bool) override { return false; }
    void clusterOperation5() override {}
    IVelkSnapshotLoader* snapshotLoader() override { return nullptr; }
    void clusterOperation7() override {}
    void clusterOperation8() override {}
    NodeManager manager;
    NodeDetectorData& data() { return *manager.data; }
};

} // namespace

class TestDetectorSimulators : public QObject
{
    Q_OBJECT

private slots:
    void init() { gSimuConfig.inital(); }
    void cleanup() { gSimuConfig.inital(); }

    // Positions per step of one or two vehicles (−1: not on the lane) and the
    // detector codes they give; zone centre 150 m, 2 m long, vehicles 4 m.
    void detectionCodes_data()
    {
        QTest::addColumn<QList<double>>("first");
        QTest::addColumn<QList<double>>("second");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<int>("lines");
        QTest::newRow("crossing over five steps")
            << QList<double>{140, 148, 149, 151, 152, 158, 170} << QList<double>{} << QList<int>{0, 2, 1, 1, 1, 3, 0}
            << 5;
        QTest::newRow("in the zone for one step") << QList<double>{140, 150, 170} << QList<double>{}
                                                  << QList<int>{0, 2, 0} << 1;
        // Front at 149 touches the zone start (c + hv = p − h): outside.
        QTest::newRow("touching the zone start") << QList<double>{147, 146} << QList<double>{} << QList<int>{0, 0} << 0;
        // The second vehicle comes first in the lane list once the first has gone.
        QTest::newRow("two close vehicles, no 3 between")
            << QList<double>{149, 151, 170} << QList<double>{140, 146, 150} << QList<int>{2, 1, 2} << 3;
    }

    void detectionCodes()
    {
        QFETCH(QList<double>, first);
        QFETCH(QList<double>, second);
        QFETCH(QList<int>, codes);
        QFETCH(int, lines);
        Network net;
        net.addType(Network::carType(1, 4.0));
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        Detectors d(net);
        d.addPlan(7, {{{QStringLiteral("G"), 20}}});
        GVehicleDetector* detector = d.addDetector(1, link, 1, 150.0, 2.0, 7, 1);
        PlacedVehicles placed;
        GVehicle* a = placed.onLane(link, 0, 1.0, 5, Network::carType(1, 4.0));
        GVehicle* b = second.isEmpty() ? nullptr : placed.onLane(link, 0, 1.0, 5, Network::carType(1, 4.0));
        VehicleDetectorSimulator simulator;
        for (int step = 0; step < codes.size(); ++step) {
            moveTo(a, first.at(step), 300);
            if (b)
                moveTo(b, second.at(step), 300);
            PlacedVehicles::index();
            setSimuTimeMs(1000 + step * 100);
            simulator.detect(detector);
            QCOMPARE(detector->mDetectState, codes.at(step));
        }
        int written = 0;
        for (const VehicleDetectInfo* info : qAsConst(detector->mlDetectInfo))
            written += info->mState != 0 ? 1 : 0;
        QCOMPARE(written, lines);
        QCOMPARE(detector->mlDetectInfo.size(), codes.size());
        detector->releaseStatus();
        QCOMPARE(detector->mpCurrVehicle, static_cast<GVehicle*>(nullptr));
        QCOMPARE(detector->mDetectState, 0);
    }

    void detectorsThatNeverDetect_data()
    {
        QTest::addColumn<int>("laneNumber");
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("vehicleType");
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("onConnector");
        QTest::newRow("lane number 0") << 0 << 1 << 1 << 1 << false;
        QTest::newRow("lane number beyond the link") << 3 << 1 << 1 << 1 << false;
        QTest::newRow("vehicle type not detected") << 1 << 1 << 2 << 1 << false;
        // Stored on a lane connector: never detects.
        QTest::newRow("on a lane connector") << 1 << 1 << 1 << 1 << true;
        // Unbound: not even a step record.
        QTest::newRow("phase number 0") << 1 << 0 << 1 << 0 << false;
    }

    void detectorsThatNeverDetect()
    {
        QFETCH(int, laneNumber);
        QFETCH(int, phase);
        QFETCH(int, vehicleType);
        QFETCH(int, records);
        QFETCH(bool, onConnector);
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 2);
        Detectors d(net);
        GVehicleDetector* detector = d.addDetector(1, link, laneNumber, 150.0, 2.0, 7, phase);
        if (onConnector)
            detector->mpVehicleDetector->toLaneNumber = 1;
        PlacedVehicles placed;
        GVehicle* a = placed.onLane(link, 0, 1.0, 5, Network::carType(vehicleType, 4.0));
        moveTo(a, 150.0, 300);
        PlacedVehicles::index();
        setSimuTimeMs(1000);
        VehicleDetectorSimulator simulator;
        simulator.detect(detector);
        QCOMPARE(detector->mDetectState, 0);
        QCOMPARE(detector->mlDetectInfo.size(), records);
    }

    void connectorDetectorsAreReportedAtRunStart()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 2);
        Detectors d(net);
        d.addDetector(1, link, 1, 150.0, 2.0, 7, 1);
        GVehicleDetector* onConnector = d.addDetector(2, link, 1, 150.0, 2.0, 7, 1);
        onConnector->mpVehicleDetector->toLaneNumber = 1;
        // One warning, for the detector on the lane connector only.
        QTest::ignoreMessage(QtWarningMsg, "vehicle detector 2 lies on a lane connector and detects nothing");
        VehicleDetectorSimulator::warnConnectorDetectors();
    }

    void queueStartRule_data()
    {
        QTest::addColumn<double>("frontGap");   // m from the first vehicle's front to the counter
        QTest::addColumn<double>("speedKmh");
        QTest::addColumn<int>("queued");
        QTest::newRow("standing 4.9 m before") << 4.9 << 0.0 << 2;
        QTest::newRow("standing 5.0 m before") << 5.0 << 0.0 << 0;
        QTest::newRow("6 km/h starts no queue") << 1.0 << 6.0 << 0;
    }

    void queueStartRule()
    {
        QFETCH(double, frontGap);
        QFETCH(double, speedKmh);
        QFETCH(int, queued);
        Network net;
        net.addType(Network::carType(1, 4.0));
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        Detectors d(net);
        GVehicleQueueCounter* counter = d.addQueueCounter(1, link, 1, 280.0);
        PlacedVehicles placed;
        GVehicle* front = placed.onLane(link, 0, 1.0, 0, Network::carType(1, 4.0));
        GVehicle* back = placed.onLane(link, 0, 1.0, 0, Network::carType(1, 4.0));
        const double frontPos = 280.0 - frontGap - 2.0;
        moveTo(front, frontPos, 300, speedKmh / 3.6);
        moveTo(back, frontPos - 10.0, 300, 0.0);
        PlacedVehicles::index();
        setSimuTimeMs(5100);
        VehicleQueueCounterSimulator simulator;
        simulator.detect(counter);
        QCOMPARE(counter->mlCountedVehicle.size(), queued);
        double length = -1.0;
        int count = -1;
        QVERIFY(simulator.queueLast(counter, length, count));
        QCOMPARE(count, queued);
        // Two 4 m vehicles 6 m apart bumper to bumper: 14 m.
        QUOREL_COMPARE_NEAR(length, queued ? 14.0 : 0.0, 1e-9);
    }

    void queueJoinsAndCuts_data()
    {
        QTest::addColumn<QList<double>>("gaps");   // bumper-to-bumper gaps behind the first, m
        QTest::addColumn<QList<double>>("speeds"); // km/h of the followers
        QTest::addColumn<double>("maxLength");
        QTest::addColumn<int>("count");
        QTest::newRow("9 km/h still joins") << QList<double>{5} << QList<double>{9} << 500.0 << 2;
        QTest::newRow("11 km/h does not") << QList<double>{5} << QList<double>{11} << 500.0 << 1;
        QTest::newRow("21 m apart: only the first") << QList<double>{21} << QList<double>{0} << 500.0 << 1;
        QTest::newRow("cut to the maximum length") << QList<double>{2, 2, 2} << QList<double>{0, 0, 0} << 15.0 << 2;
    }

    void queueJoinsAndCuts()
    {
        QFETCH(QList<double>, gaps);
        QFETCH(QList<double>, speeds);
        QFETCH(double, maxLength);
        QFETCH(int, count);
        Network net;
        net.addType(Network::carType(1, 4.0));
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        Detectors d(net);
        GVehicleQueueCounter* counter = d.addQueueCounter(1, link, 1, 280.0);
        counter->mpVehicleQueueCounter->maxQueueLength = maxLength;
        PlacedVehicles placed;
        GVehicle* front = placed.onLane(link, 0, 1.0, 0, Network::carType(1, 4.0));
        double pos = 277.0;
        moveTo(front, pos, 300, 0.0);
        for (int i = 0; i < gaps.size(); ++i) {
            pos -= gaps.at(i) + 4.0;
            GVehicle* follower = placed.onLane(link, 0, 1.0, 0, Network::carType(1, 4.0));
            moveTo(follower, pos, 300, speeds.at(i) / 3.6);
        }
        PlacedVehicles::index();
        setSimuTimeMs(5100);
        VehicleQueueCounterSimulator simulator;
        simulator.detect(counter);
        QCOMPARE(counter->mlCountedVehicle.size(), count);
    }

    void queueContinuesOverAConnector_data()
    {
        QTest::addColumn<double>("gap");   // m from the upstream vehicle's front to the queue's rear
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("count");
        // 4 m on the counter's link, the gap, 4 m on the upstream link.
        QTest::newRow("12 m gap joins") << 12.0 << 20.0 << 2;
        QTest::newRow("21 m gap does not") << 21.0 << 4.0 << 1;
    }

    void queueContinuesOverAConnector()
    {
        QFETCH(double, gap);
        QFETCH(double, length);
        QFETCH(int, count);
        Network net;
        net.addType(Network::carType(1, 4.0));
        GLink* upstream = net.addStraight(1, 0, 0, 200, 1);
        GLink* link = net.addStraight(2, 210, 0, 200, 1);
        net.connect(11, upstream, link, {{0, 0}});
        Detectors d(net);
        GVehicleQueueCounter* counter = d.addQueueCounter(1, link, 1, 10.0);
        PlacedVehicles placed;
        GVehicle* front = placed.onLane(link, 0, 1.0, 0, Network::carType(1, 4.0));
        moveTo(front, 4.0, 200, 0.0);
        front->driver()->mX = 214.0;
        GVehicle* behind = placed.onLane(upstream, 0, 1.0, 0, Network::carType(1, 4.0));
        moveTo(behind, 195.0, 200, 0.0);
        behind->driver()->mNeighbor.mpVehicleFront = front;
        behind->driver()->mNeighbor.mrDistFront = gap;
        PlacedVehicles::index();
        setSimuTimeMs(5100);
        VehicleQueueCounterSimulator simulator;
        simulator.detect(counter);
        double measured = 0.0;
        int vehicles = 0;
        QVERIFY(simulator.queueLast(counter, measured, vehicles));
        QCOMPARE(vehicles, count);
        QUOREL_COMPARE_NEAR(measured, length, 1e-9);
    }

    void queueCountingOncePerSecond_data()
    {
        QTest::addColumn<int>("time");
        QTest::addColumn<bool>("counted");
        QTest::newRow("first step after a second") << 1100 << true;
        QTest::newRow("the full second itself") << 1000 << false;
        QTest::newRow("second step after it") << 1200 << false;
        QTest::newRow("after the window") << 3601100 << false;
    }

    void queueCountingOncePerSecond()
    {
        QFETCH(int, time);
        QFETCH(bool, counted);
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        Detectors d(net);
        GVehicleQueueCounter* counter = d.addQueueCounter(1, link, 1, 280.0);
        VehicleQueueCounterSimulator simulator;
        gpVehicleQueueCounterSimulator = &simulator;
        PlacedVehicles placed;
        PlacedVehicles::index();
        setSimuTimeMs(time);
        VehicleDrivingManagerTask manager;
        manager.queueCount();
        gpVehicleQueueCounterSimulator = nullptr;
        double length = 0.0;
        int count = 0;
        QCOMPARE(simulator.queueLast(counter, length, count), counted);
    }

    void queuedFlagsFollowTheCounter()
    {
        Network net;
        net.addType(Network::carType(1, 4.0));
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        Detectors d(net);
        GVehicleQueueCounter* counter = d.addQueueCounter(1, link, 1, 280.0);
        counter->mpVehicleQueueCounter->endTime = 10;
        PlacedVehicles placed;
        GVehicle* front = placed.onLane(link, 0, 1.0, 0, Network::carType(1, 4.0));
        moveTo(front, 277.0, 300, 0.0);
        PlacedVehicles::index();
        VehicleQueueCounterSimulator simulator;
        gpVehicleQueueCounterSimulator = &simulator;
        VehicleDrivingManagerTask manager;
        setSimuTimeMs(1100);
        manager.queueCount();
        QCOMPARE(counter->mlCountedVehicle, QList<GVehicle*>{front});
        // Flagged once it is still queued at the next count.
        setSimuTimeMs(2100);
        manager.queueCount();
        QVERIFY(front->isQueued());
        // The counter's window has ended: the vehicles it still lists are released.
        setSimuTimeMs(11100);
        manager.queueCount();
        QVERIFY(!front->isQueued());
        gpVehicleQueueCounterSimulator = nullptr;
    }

    void travelWindowOpensOneSecondEarly_data()
    {
        QTest::addColumn<int>("time");
        QTest::addColumn<bool>("observed");
        QTest::newRow("one second early") << 59100 << true;
        QTest::newRow("before that") << 59000 << false;
        QTest::newRow("at the window's end") << 120000 << true;
        QTest::newRow("after the window") << 120100 << false;
    }

    void travelWindowOpensOneSecondEarly()
    {
        QFETCH(int, time);
        QFETCH(bool, observed);
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        Detectors d(net);
        auto items = d.addTravel(1, link, 100.0, link, 250.0);
        items.first->mpVehicleTravelDetector->startTime = 60;
        items.first->mpVehicleTravelDetector->endTime = 120;
        PlacedVehicles placed;
        GVehicle* v = placed.onLane(link, 0, 1.0, 10);
        moveTo(v, 90.0, 300);
        PlacedVehicles::index();
        VehicleTravelDetectorSimulator simulator;
        gpVehicleTravelDetectorSimulator = &simulator;
        setSimuTimeMs(time);
        VehicleDrivingManagerTask manager;
        manager.travelDetect();
        gpVehicleTravelDetectorSimulator = nullptr;
        QCOMPARE(simulator.vehiTravelStartedByGVehicle(items.first, v->id()) != nullptr, observed);
    }

    // A distributed run: queues go to the cluster; a counter handled on this
    // node keeps only zero records, one handled elsewhere keeps none.
    void queuesOfADistributedRun_data()
    {
        QTest::addColumn<bool>("counterHere");
        QTest::addColumn<bool>("zeroKept");
        QTest::newRow("counter handled on this node") << true << true;
        QTest::newRow("counter handled elsewhere") << false << false;
    }

    void queuesOfADistributedRun()
    {
        QFETCH(bool, counterHere);
        QFETCH(bool, zeroKept);
        NodeCluster cluster;
        cluster.data().counterHere = counterHere;
        Network net;
        net.addType(Network::carType(1, 4.0));
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        Detectors d(net);
        GVehicleQueueCounter* counter = d.addQueueCounter(1, link, 1, 280.0);
        PlacedVehicles placed;
        GVehicle* front = placed.onLane(link, 0, 1.0, 0, Network::carType(1, 4.0));
        GVehicle* back = placed.onLane(link, 0, 1.0, 0, Network::carType(1, 4.0));
        moveTo(front, 276.0, 300, 0.0);
        moveTo(back, 266.0, 300, 0.0);
        PlacedVehicles::index();
        setSimuTimeMs(5100);
        VehicleQueueCounterSimulator simulator;
        simulator.detect(counter);

        QCOMPARE(cluster.data().queues.size(), 1);
        const NodeDetectorData::Queue handed = cluster.data().queues.first();
        QCOMPARE(handed.counter, static_cast<IVehicleQueueCounter*>(counter));
        QCOMPARE(handed.timeMs, 5100L);
        QCOMPARE(handed.count, 2L);
        QUOREL_COMPARE_NEAR(handed.length, 14.0, 1e-9);
        double length = -1.0;
        int count = -1;
        QCOMPARE(simulator.queueLast(counter, length, count), zeroKept);
        if (zeroKept) {
            QCOMPARE(count, 0);
            QCOMPARE(length, 0.0);
        }
    }

    // A queue that reaches an empty lane connector from a link another node
    // handles is handed to the cluster there.
    void queueAtANodeBorder_data()
    {
        QTest::addColumn<bool>("upstreamElsewhere");
        QTest::addColumn<int>("handedOver");
        QTest::newRow("upstream link on another node") << true << 1;
        QTest::newRow("upstream link on this node") << false << 0;
    }

    void queueAtANodeBorder()
    {
        QFETCH(bool, upstreamElsewhere);
        QFETCH(int, handedOver);
        NodeCluster cluster;
        Network net;
        net.addType(Network::carType(1, 4.0));
        GLink* upstream = net.addStraight(1, 0, 0, 200, 1);
        GLink* link = net.addStraight(2, 210, 0, 200, 1);
        net.connect(11, upstream, link, {{0, 0}});
        cluster.data().sectionElsewhere = upstreamElsewhere ? upstream->id() : -1;
        Detectors d(net);
        GVehicleQueueCounter* counter = d.addQueueCounter(1, link, 1, 10.0);
        PlacedVehicles placed;
        GVehicle* front = placed.onLane(link, 0, 1.0, 0, Network::carType(1, 4.0));
        moveTo(front, 4.0, 200, 0.0);
        front->driver()->mX = 214.0;
        PlacedVehicles::index();
        setSimuTimeMs(5100);
        VehicleQueueCounterSimulator simulator;
        simulator.detect(counter);
        QCOMPARE(cluster.data().borderQueues.size(), handedOver);
        if (handedOver) {
            const NodeDetectorData::Queue border = cluster.data().borderQueues.first();
            QCOMPARE(border.counter, static_cast<IVehicleQueueCounter*>(counter));
            QCOMPARE(border.count, 1L);
            QUOREL_COMPARE_NEAR(border.length, 4.0, 1e-9);
            QVERIFY(cluster.data().borderLaneConnectors.first());
        }
        // The queue found on this node goes to the cluster as well.
        QCOMPARE(cluster.data().queues.size(), 1);
    }

    void travelItemsReportedInADistributedRun()
    {
        NodeCluster cluster;
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        Detectors d(net);
        auto items = d.addTravel(1, link, 100.0, link, 250.0);
        PlacedVehicles placed;
        GVehicle* v = placed.onLane(link, 0, 1.0, 10);
        moveTo(v, 90.0, 300);
        PlacedVehicles::index();
        setSimuTimeMs(2000);
        VehicleTravelDetectorSimulator simulator;
        simulator.detect(items.first);
        simulator.detect(items.second);
        QCOMPARE(cluster.data().travel.size(), 2);
        QCOMPARE(cluster.data().travel.at(0).first, static_cast<IVehicleTravelDetector*>(items.first));
        QCOMPARE(cluster.data().travel.at(1).first, static_cast<IVehicleTravelDetector*>(items.second));
        QCOMPARE(cluster.data().travel.at(0).second, 1L);
        // The observations themselves are kept as in an ordinary run.
        QVERIFY(simulator.vehiTravelStartedByGVehicle(items.first, v->id()));
    }

    // The aggregated file of a distributed run holds the cluster's records of
    // this collector, the first per batch in batch order; no sample lines.
    void collectorFileOfADistributedRun()
    {
        NodeCluster cluster;
        auto row = [](int collector, int timeId, double speed) {
            Online::VehiInfoAggregated r;
            r.collectorId = collector;
            r.timeId = timeId;
            r.fromTime = (timeId - 1) * 300 + 1;
            r.toTime = timeId * 300;
            r.avgSpeed = speed;
            r.occupancy = 1.5;
            r.vehiCount = 7;
            return r;
        };
        cluster.data().aggregated[2] = {row(4, 2, 30.0), row(4, 2, 99.0)};
        cluster.data().aggregated[1] = {row(9, 1, 11.0), row(4, 1, 45.25)};
        cluster.data().aggregated[3] = {row(9, 3, 11.0)};
        QTemporaryDir dir;
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 400, 1);
        Detectors d(net);
        GVehicleDrivInfoCollector* collector = d.addCollector(4, link, 1, 200.0, 300, 601);
        QMap<int, QList<VehicleStatus*>> written;
        VehicleDrivInfoCollecterSimulator simulator;
        QVERIFY(simulator.writeToFile(collector, dir.path(), written));
        auto read = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        QCOMPARE(read(dir.path() + QStringLiteral("/数据采集点_集计数据_col4(ID4).csv")),
                 ResultFile::headerLine(simuWord(74))
                     + QStringLiteral("1,1,300,45.2500,1.5000,7\n2,301,600,30.0000,1.5000,7\n"));
        QCOMPARE(read(dir.path() + QStringLiteral("/数据采集点_样本数据_col4(ID4).csv")),
                 ResultFile::headerLine(simuWord(75)));
    }

    // A collector on a road another node handles is collected there.
    void collectorsOfThisNode_data()
    {
        QTest::addColumn<bool>("distributed");
        QTest::addColumn<long>("elsewhere");
        QTest::addColumn<bool>("here");
        QTest::newRow("ordinary run") << false << 1L << true;
        QTest::newRow("road on this node") << true << 2L << true;
        QTest::newRow("road on another node") << true << 1L << false;
    }
    void collectorsOfThisNode()
    {
        QFETCH(bool, distributed);
        QFETCH(long, elsewhere);
        QFETCH(bool, here);
        std::unique_ptr<NodeCluster> cluster(distributed ? new NodeCluster : nullptr);
        if (cluster)
            cluster->data().sectionElsewhere = elsewhere;
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 400, 1);
        Detectors d(net);
        GVehicleDrivInfoCollector* collector = d.addCollector(4, link, 1, 200.0, 300, 601);
        QCOMPARE(VehicleDrivInfoCollecterSimulator::collectsOnThisNode(collector), here);
    }

    void travelZone_data()
    {
        QTest::addColumn<double>("before");   // m before the start section
        QTest::addColumn<bool>("observed");
        QTest::newRow("19.9 m before") << 19.9 << true;
        QTest::newRow("20 m before") << 20.0 << false;
        QTest::newRow("on the section") << 0.0 << false;
    }

    void travelZone()
    {
        QFETCH(double, before);
        QFETCH(bool, observed);
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        Detectors d(net);
        auto items = d.addTravel(1, link, 100.0, link, 250.0);
        PlacedVehicles placed;
        GVehicle* v = placed.onLane(link, 0, 1.0, 10);
        moveTo(v, 100.0 - before, 300);
        PlacedVehicles::index();
        setSimuTimeMs(2000);
        VehicleTravelDetectorSimulator simulator;
        simulator.detect(items.first);
        QCOMPARE(simulator.vehiTravelStartedByGVehicle(items.first, v->id()) != nullptr, observed);
    }

    void travelKeepsLastStartAndFirstEnd()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 400, 1);
        Detectors d(net);
        auto items = d.addTravel(1, link, 100.0, link, 250.0);
        PlacedVehicles placed;
        GVehicle* v = placed.onLane(link, 0, 1.0, 10);
        VehicleTravelDetectorSimulator simulator;
        const QList<double> positions{85, 90, 95, 255, 260, 265};
        for (int i = 0; i < positions.size(); ++i) {
            moveTo(v, positions.at(i), 400);
            v->driver()->mVehiDrivDistance = positions.at(i);
            PlacedVehicles::index();
            setSimuTimeMs(2000 + i * 1000);
            simulator.detect(items.first);
            simulator.detect(items.second);
        }
        const VehiTravel* start = simulator.vehiTravelStartedByGVehicle(items.first, v->id());
        const VehiTravel* end = simulator.vehiTravelStartedByGVehicle(items.second, v->id());
        QVERIFY(start && end);
        QCOMPARE(start->mStartTime, 4000.0);
        QCOMPARE(start->mStartOffset, 5.0);
        QCOMPARE(end->mEndTime, 5000.0);
        QCOMPARE(end->mEndOffset, 5.0);
    }

    void collectorOneSamplePerVehicle()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 400, 1);
        Detectors d(net);
        GVehicleDrivInfoCollector* collector = d.addCollector(1, link, 1, 200.0);
        PlacedVehicles placed;
        GVehicle* v = placed.onLane(link, 0, 1.0, 10);
        VehicleDrivInfoCollecterSimulator simulator;
        // Approaching, passing, and passing again later (a loop route).
        const QList<double> positions{180, 190, 198, 205, 215, 180, 205};
        for (int i = 0; i < positions.size(); ++i) {
            moveTo(v, positions.at(i), 400, 10.0);
            PlacedVehicles::index();
            setSimuTimeMs(2000 + i * 1000);
            simulator.collect(collector);
        }
        QCOMPARE(collector->mhVehicleStatus.size(), 1);
        const VehicleStatus* s = collector->mhVehicleStatus.value(v->id());
        QVERIFY(s->mbDone);
        QCOMPARE(s->mUpTime, 4000.0);     // the last observation before the section
        QCOMPARE(s->mDownTime, 5000.0);   // the first one past it
        QCOMPARE(collector->mhStatusByInterval.size(), 1);
        QCOMPARE(simulator.timeId(collector, 5000.0), 1);
        double mean = 0.0;
        QCOMPARE(VehicleDrivInfoCollecterSimulator::countOfInterval(collector, 1, mean), 1);
        collector->relaeseVehiStatus();
    }

    void collectorNearTheStartOfAnEntryLink_data()
    {
        QTest::addColumn<bool>("incoming");
        QTest::addColumn<bool>("finished");
        // A vehicle that appears just past the section is still sampled there.
        QTest::newRow("entry link") << false << true;
        QTest::newRow("link with an incoming connector") << true << false;
    }

    void collectorNearTheStartOfAnEntryLink()
    {
        QFETCH(bool, incoming);
        QFETCH(bool, finished);
        Network net;
        GLink* feeder = net.addStraight(1, -300, 0, 290, 1);
        GLink* link = net.addStraight(2, 0, 0, 400, 1);
        if (incoming)
            net.connect(11, feeder, link, {{0, 0}});
        Detectors d(net);
        GVehicleDrivInfoCollector* collector = d.addCollector(1, link, 1, 10.0);
        PlacedVehicles placed;
        GVehicle* v = placed.onLane(link, 0, 1.0, 10);
        VehicleDrivInfoCollecterSimulator simulator;
        const QList<double> positions{15, 20};
        for (int i = 0; i < positions.size(); ++i) {
            moveTo(v, positions.at(i), 400, 10.0);
            PlacedVehicles::index();
            setSimuTimeMs(2000 + i * 1000);
            simulator.collect(collector);
        }
        const VehicleStatus* s = collector->mhVehicleStatus.value(v->id());
        QVERIFY(s);
        QCOMPARE(s->mbDone, finished);
        collector->relaeseVehiStatus();
    }

    void intervalNumbering_data()
    {
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("runWide");
        QTest::addColumn<double>("time");
        QTest::addColumn<int>("id");
        QTest::newRow("second 0 is interval 1") << 300 << 0 << 0.0 << 1;
        QTest::newRow("second 300 ends interval 1") << 300 << 0 << 300999.0 << 1;
        QTest::newRow("second 301 starts interval 2") << 300 << 0 << 301000.0 << 2;
        QTest::newRow("run-wide interval overrides") << 300 << 60 << 61000.0 << 2;
    }

    void intervalNumbering()
    {
        QFETCH(int, own);
        QFETCH(int, runWide);
        QFETCH(double, time);
        QFETCH(int, id);
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 400, 1);
        Detectors d(net);
        GVehicleDrivInfoCollector* collector = d.addCollector(1, link, 1, 200.0, own);
        GVehicleQueueCounter* counter = d.addQueueCounter(1, link, 1, 200.0);
        counter->mpVehicleQueueCounter->dataInterval = own;
        auto items = d.addTravel(1, link, 100.0, link, 250.0, own);
        gSimuConfig.mVehiCollectDataInterval = runWide;
        gSimuConfig.mVehiQueueDataInterval = runWide;
        gSimuConfig.mVehiTravelDataInterval = runWide;
        QCOMPARE(VehicleDrivInfoCollecterSimulator().timeId(collector, time), id);
        QCOMPARE(VehicleQueueCounterSimulator().timeId(counter, long(time)), id);
        QCOMPARE(VehicleTravelDetectorSimulator().timeId(items.first, long(time)), id);
    }
};

QUOREL_TEST_MAIN(TestDetectorSimulators)
#include "tst_DetectorSimulators.moc"
