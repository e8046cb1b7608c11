// The engine's simulation interface: run settings, the clock without a
// manager, snapshots, vehicles created on demand with their refusals, and
// the status and trace of vehicles.
#include "tests/common/QuorelTest.h"

#include "EngineTestRun.h"

#include "VELK_SIMU/engine/BetweenSteps.h"
#include "VELK_SIMU/engine/SimuInterfaceBaseImpl.h"
#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/Passenger.h"
#include "VELK_SIMU/vehicle/EnteringBusStation.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VelkInterfaces/console/IVelkCluster.h"
#include "VelkInterfaces/online/OnlineDetectorRecords.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>

using namespace EngineTest;

namespace {

// A host without a run control: its running state is set by the test.
class Host : public SimuInterfaceBaseImpl
{
public:
    bool isRunning() override { return running; }
    bool running = false;
};

class FakeProvider : public IVelkSnapshotProvider
{
public:
    std::string takeSnapshot() override { return bytes; }
    std::string bytes;
};

class FakeLoader : public IVelkSnapshotLoader
{
public:
    void loadSnapshot(QByteArray snapshot) override { loaded.append(snapshot); }
    QList<QByteArray> loaded;
};

class FakeCluster : public IVelkCluster
{
public:
    FakeCluster() { gpVelkCluster = this; }
    ~FakeCluster() override { gpVelkCluster = nullptr; }
    void start() override {}
    IVelkSnapshotProvider* snapshotProvider() override { return withServices ? &provider : nullptr; }
    IDistributedManager* distributedManager() override { return nullptr; }
    bool createVehicle(Online::DynaVehiParam*, bool, bool) override { return false; }
    void clusterOperation5() override {}
    IVelkSnapshotLoader* snapshotLoader() override { return withServices ? &loader : nullptr; }
    void clusterOperation7() override {}
    void clusterOperation8() override {}
    bool withServices = true;
    FakeProvider provider;
    FakeLoader loader;
};

// A two-lane link of 100 m, a one-lane link of 80 m and a connector joining
// lane 0 of the first to lane 0 of the second.
struct Roads
{
    explicit Roads(Network& net)
    {
        net.addType(Network::carType(1));
        first = net.addStraight(1, 0, 0, 100, 2);
        second = net.addStraight(2, 110, 0, 80, 1);
        connector = net.connect(3, first, second, {{0, 0}});
    }
    GLink* first = nullptr;
    GLink* second = nullptr;
    GConnector* connector = nullptr;
};

Online::DynaVehiParam request(int roadId, int lane, int toLane, double dist)
{
    Online::DynaVehiParam param;
    param.roadId = roadId;
    param.vehiTypeCode = 1;
    param.laneNumber = lane;
    param.toLaneNumber = toLane;
    param.dist = dist;
    param.speed = 10.0;
    return param;
}

} // namespace

class TestSimuInterface : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        gSimuConfig.inital();
        gVehicleSupervisor.init();
        Vehicle::generId = 0;
    }
    void cleanup()
    {
        releaseEngineState();
        gSimuConfig.inital();
    }

    void handedOverWorkEndsWithTheRun()
    {
        QThread manager;   // only the identity of a manager thread
        gBetweenSteps.open(&manager);
        std::atomic<int> result{-1};
        QThread* caller = QThread::create([&]() { result = gBetweenSteps.runAndWait([]() {}) ? 1 : 0; });
        caller->start();
        QTest::qWait(50);
        // The run ends before the manager served it: the caller is let go.
        gBetweenSteps.close();
        QVERIFY(caller->wait(5000));
        delete caller;
        QCOMPARE(result.load(), 0);
        // Work is served in the order posted; a driving thread cannot wait.
        gBetweenSteps.open(&manager);
        QList<int> order;
        gBetweenSteps.post([&]() { order << 1; });
        gBetweenSteps.post([&]() { order << 2; });
        gBetweenSteps.runPending();
        QCOMPARE(order, (QList<int>{1, 2}));
        bool waited = true;
        QThread* worker = QThread::create([&]() {
            const BetweenSteps::DrivingThreadMark mark;
            waited = gBetweenSteps.canWait();
        });
        worker->start();
        QVERIFY(worker->wait(5000));
        delete worker;
        QVERIFY(!waited);
        gBetweenSteps.close();
    }

    void setThreadCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected");
        const int ideal = QThread::idealThreadCount();
        QTest::newRow("zero is ignored") << 0 << 3;
        QTest::newRow("negative is ignored") << -4 << 3;
        QTest::newRow("one worker") << 1 << 1;
        // Never zero workers, also on a single processor.
        QTest::newRow("the ideal count leaves one processor") << ideal << std::max(1, ideal - 1);
        QTest::newRow("far above the processors") << 64 * ideal << std::max(1, ideal - 1);
    }
    void setThreadCount()
    {
        QFETCH(int, count);
        QFETCH(int, expected);
        Host host;
        gSimuConfig.mThreadCount = 3;
        host.setThreadCount(count);
        QCOMPARE(gSimuConfig.mThreadCount, expected);
        QVERIFY(gSimuConfig.mThreadCount >= 1);
    }

    void setSimuIntervalScheming_data()
    {
        QTest::addColumn<long>("seconds");
        QTest::addColumn<long>("expected");
        QTest::newRow("negative keeps the duration") << -5L << 100L;
        QTest::newRow("zero is an open-ended run") << 0L << 0L;
        QTest::newRow("a new duration") << 30L << 30L;
    }
    void setSimuIntervalScheming()
    {
        QFETCH(long, seconds);
        QFETCH(long, expected);
        Host host;
        host.setSimuIntervalScheming(100);
        host.setSimuIntervalScheming(seconds);
        QCOMPARE(host.simuIntervalScheming(), expected);
    }

    void settingsRoundTrip()
    {
        Host host;
        host.setAcceMultiples(7);
        QCOMPARE(host.acceMultiples(), 7);
        host.setSimuAccuracy(20);
        QCOMPARE(host.simuAccuracy(), 20);
        host.setRandSeed(42);
        QCOMPARE(host.randSeed(), 42);
        host.setIsRecordTrace(true);
        QVERIFY(host.isRecordTrace());
        host.setIsRecordSignalLampStatus(true);
        QVERIFY(host.isRecordSignalLampStatus());
    }

    void setByCpuTimeIsRefusedDuringARun()
    {
        Host host;
        host.running = true;
        QVERIFY(!host.setByCpuTime(true));
        QVERIFY(!host.byCpuTime());
        host.running = false;
        QVERIFY(host.setByCpuTime(true));
        QVERIFY(host.byCpuTime());
    }

    void clockWithoutManagerIsZero()
    {
        Host host;
        QCOMPARE(host.acceMultiplesReally(), 0.0);
        QCOMPARE(host.timeOnBatchNumber(3), qint64(0));
        QCOMPARE(host.batchIntervalReally(), 0.0);
    }

    void snapshotsWithoutClusterAreEmpty()
    {
        Host host;
        host.running = true;
        QVERIFY(host.catchSnapshotAsString().isEmpty());
        QVERIFY(!host.loadSnapshotFromString(QStringLiteral("AAEC")));
    }

    void snapshotTextIsBase64OfTheBytes()
    {
        Host host;
        FakeCluster cluster;
        cluster.provider.bytes = std::string("\x00\x01\xff snapshot", 12);
        // Before a run nothing is caught, whatever the cluster holds.
        QVERIFY(host.catchSnapshotAsString().isEmpty());
        host.running = true;
        const QString text = host.catchSnapshotAsString();
        const QByteArray raw(cluster.provider.bytes.data(), int(cluster.provider.bytes.size()));
        QCOMPARE(text, QString::fromLatin1(raw.toBase64()));
        QVERIFY(host.loadSnapshotFromString(text));
        QCOMPARE(cluster.loader.loaded.size(), 1);
        QCOMPARE(cluster.loader.loaded.first(), raw);
        QVERIFY(!host.loadSnapshotFromString(QString()));
        cluster.withServices = false;
        QVERIFY(host.catchSnapshotAsString().isEmpty());
        QVERIFY(!host.loadSnapshotFromString(text));
    }

    void snapshotFileIsLoadedRaw()
    {
        Host host;
        FakeCluster cluster;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("snap.bin"));
        QByteArray raw;
        for (int i = 0; i < 3000; ++i)
            raw.append(char(i % 251));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(raw);
        file.close();
        const QJsonObject old = gJsonConfig;
        // Without the key nothing is loaded.
        gJsonConfig = QJsonObject();
        host.loadSnapshotByConfig();
        QVERIFY(cluster.loader.loaded.isEmpty());
        gJsonConfig.insert(QStringLiteral("__snapshotfilepath"), path + QStringLiteral(".missing"));
        host.loadSnapshotByConfig();
        QVERIFY(cluster.loader.loaded.isEmpty());
        gJsonConfig.insert(QStringLiteral("__snapshotfilepath"), path);
        host.loadSnapshotByConfig();
        gJsonConfig = old;
        QCOMPARE(cluster.loader.loaded.size(), 1);
        QCOMPARE(cluster.loader.loaded.first(), raw);
    }

    void createGVehicleRefusals_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("roadId");
        QTest::addColumn<int>("lane");
        QTest::addColumn<int>("toLane");
        QTest::addColumn<double>("dist");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("message");
        const int warning = int(QtWarningMsg);
        const int critical = int(QtCriticalMsg);
        QTest::newRow("no run") << false << 1 << 0 << -1 << 10.0 << warning
                                << QStringLiteral("failed to create dynaVehi: is not running");
        QTest::newRow("negative distance") << true << 1 << 0 << -1 << -1.0 << critical
                                           << QStringLiteral("dynaVehi dist is -1.000000 (negative)");
        QTest::newRow("lane number equal to the lane count")
            << true << 1 << 2 << -1 << 10.0 << critical << QStringLiteral("GLink: dynaVehi laneNumber 2 is illegal");
        QTest::newRow("one unit beyond the lane's end")
            << true << 1 << 0 << -1 << 101.0 << critical << QStringLiteral("GLink: dynaVehi laneNumber 0 is illegal");
        QTest::newRow("neither link nor connector")
            << true << 99 << 0 << -1 << 10.0 << critical
            << QStringLiteral("link and connector are both null, road id: 99, laneNum: 0, toLaneNum: -1");
        QTest::newRow("no lane connector between the lanes")
            << true << 3 << 1 << 0 << 1.0 << critical << QStringLiteral("GConnector: can't find right LaneConnector");
    }
    void createGVehicleRefusals()
    {
        QFETCH(bool, running);
        QFETCH(int, roadId);
        QFETCH(int, lane);
        QFETCH(int, toLane);
        QFETCH(double, dist);
        QFETCH(int, type);
        QFETCH(QString, message);
        Network net;
        Roads roads(net);
        Host host;
        host.running = running;
        QTest::ignoreMessage(QtMsgType(type), qPrintable(message));
        QVERIFY(!host.createGVehicle(request(roadId, lane, toLane, dist), true, true));
        QCOMPARE(gVehicleSupervisor.queuedVehicles().size(), 0);
    }

    void createGVehicleOnLinkAndConnector()
    {
        Network net;
        Roads roads(net);
        Host host;
        host.running = true;
        // At the lane's very end is still on the lane.
        const double end = roads.first->mlGLane.at(1)->length();
        IVehicle* onLink = host.createGVehicle(request(1, 1, -1, end), true, true);
        QVERIFY(onLink);
        QCOMPARE(onLink->roadId(), 1L);
        QCOMPARE(onLink->laneId(), roads.first->mlGLane.at(1)->id());
        QVERIFY(onLink->isStarted());
        // Clear of the ids of generated vehicles: (points + lines) x 100000 + 100000.
        QVERIFY(onLink->id() > 100000);
        IVehicle* onConnector = host.createGVehicle(request(3, 0, 0, 1.0), false, false);
        QVERIFY(onConnector);
        QCOMPARE(onConnector->roadId(), 3L);
        QVERIFY(!onConnector->isStarted());
        QCOMPARE(host.vehiCountRunning(), 1L);
        QCOMPARE(host.vehiCountTotal(), 2L);
        QCOMPARE(host.allVehicle().size(), 2);
        QVERIFY(host.allVehiStarted() == QList<IVehicle*>{onLink});
        QVERIFY(host.getVehicle(onLink->id()) == onLink);
        host.stopVehicleDriving(onLink);
        QVERIFY(!onLink->isStarted());
    }

    void aNameMakesTheRequestIdempotent()
    {
        Network net;
        Roads roads(net);
        Host host;
        host.running = true;
        Online::DynaVehiParam param = request(1, 0, -1, 20.0);
        param.name = QStringLiteral("probe");
        IVehicle* first = host.createGVehicle(param, true, true);
        QVERIFY(first);
        param.laneNumber = 1;
        param.dist = 50.0;
        QTest::ignoreMessage(QtWarningMsg, "find vehi by name, name: probe");
        QVERIFY(host.createGVehicle(param, true, true) == first);
        QCOMPARE(host.allVehicle().size(), 1);
        QCOMPARE(first->name(), QStringLiteral("probe"));
    }

    void onDemandVehiclesRepeatWithTheSeed()
    {
        // The vehicle's seed comes from the run's seeded stream: the same run
        // seed gives the same vehicle twice.
        auto make = [](int seed) {
            gRandomNumberManager.mlSeed = seed;
            gRandomNumberManager.mlSeedAux = seed;
            gRandomNumberManager.init();
            Vehicle::generId = 0;
            Network net;
            Roads roads(net);
            Host host;
            host.running = true;
            IVehicle* vehicle = host.createGVehicle(request(1, 0, -1, 20.0), true, true);
            const QPair<long, QString> look(GVehicle::iToGVehicle(vehicle)->vehicle()->miSeed, vehicle->color());
            releaseEngineState();
            gVehicleSupervisor.init();
            return look;
        };
        QCOMPARE(make(11), make(11));
        QVERIFY(make(11).first != make(12).first);
    }

    void busOnDemand()
    {
        Network net;
        Roads roads(net);
        VehicleType bus = Network::carType(3, 12.0, 40.0);
        bus.vehicleTypeName = gSpecialWords.getWord(QStringLiteral("公交车"));
        bus.speedSD = 10.0;
        net.addType(bus);
        Host host;
        auto desiredSpeedOfABus = [&](int seed) {
            gRandomNumberManager.mlSeed = seed;
            gRandomNumberManager.mlSeedAux = seed;
            gRandomNumberManager.init();
            auto* record = new BusLine;
            record->busLineID = 5;
            record->links.append(roads.first->mpLink);
            GBusLine line(record, &net.scene());
            line.mSerialNumber = 4;
            // A line of the scene: the run's release frees its passengers.
            net.scene().mlGBusLine.append(&line);
            const auto leaveScene = qScopeGuard([&] { net.scene().mlGBusLine.removeAll(&line); });
            IVehicle* created = host.createBus(&line, 5000.0);
            GVehicle* vehicle = GVehicle::iToGVehicle(created);
            if (!vehicle)
                return -1.0;
            const auto release = qScopeGuard([] {
                releaseEngineState();
                gVehicleSupervisor.init();
            });
            // Created hidden and waiting, queued at once, on the line's first link.
            if (vehicle->isStarted() || vehicle->isVisible() || vehicle->startSimuTime() != 5000
                || vehicle->id() != 400001 || vehicle->vehicleTypeCode() != 3 || vehicle->color() != QStringLiteral("#00CD00")
                || !line.mlPendingBus.contains(created) || vehicle->getGBusLine() != &line
                || vehicle->roadId() != 1 || gVehicleSupervisor.queuedVehicles().size() != 1)
                return -2.0;
            return vehicle->desirSpeed();
        };
        const double first = desiredSpeedOfABus(21);
        QVERIFY2(first > 0.0, qPrintable(QString::number(first)));
        // The spread comes from the run's seeded stream.
        QCOMPARE(desiredSpeedOfABus(21), first);
        // A line without links makes no bus.
        auto* empty = new BusLine;
        GBusLine line(empty, &net.scene());
        QVERIFY(!host.createBus(&line, 0.0));
    }

    void busOnDemandCarriesItsStartingPassengers_data()
    {
        QTest::addColumn<int>("atStart");
        QTest::addColumn<int>("onBoard");
        QTest::newRow("three on board") << 3 << 3;
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("a negative count boards no one") << -2 << 0;
    }
    void busOnDemandCarriesItsStartingPassengers()
    {
        QFETCH(int, atStart);
        QFETCH(int, onBoard);
        Network net;
        Roads roads(net);
        Host host;
        gSimuConfig.mSimuAccuracy = 10;
        gSimuConfig.setBatchNumber(123);
        auto* record = new BusLine;
        record->busLineID = 5;
        record->passCountAtStartTime = atStart;
        record->links.append(roads.first->mpLink);
        GBusLine line(record, &net.scene());
        net.scene().mlGBusLine.append(&line);
        GVehicle* bus = GVehicle::iToGVehicle(host.createBus(&line, 20000.0));
        QVERIFY(bus);
        QCOMPARE(bus->mlPassenger.size(), onBoard);
        for (const Passenger* passenger : qAsConst(bus->mlPassenger)) {
            QCOMPARE(passenger->time, 12300);
            QVERIFY(!passenger->stationLine);
        }
        // Filed with the line, which owns them until the run ends.
        QCOMPARE(line.mhBoardedPassenger.size(), onBoard);
        // The record of the leg to the first station, from now on.
        const QList<EnteringBusStation*>& legs = bus->driver()->mlEnteringBusStation;
        QCOMPARE(legs.size(), 1);
        QCOMPARE(legs.first()->miPassCount, onBoard);
        QCOMPARE(legs.first()->mrLegStartTime, 12300.0);
        // Unlike the line's own buses it waits without a next road yet.
        QVERIFY(!bus->driver()->mpNextRoad);
        // The run's release frees them once (the bus's list is only a view).
        releaseEngineState();
        QVERIFY(line.mhBoardedPassenger.isEmpty());
        QVERIFY(line.mhWaitingPassenger.isEmpty());
        net.scene().mlGBusLine.removeAll(&line);
    }

    void statusReportsMeasuredDeceleration()
    {
        Network net(0.5);
        Roads roads(net);
        PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(roads.first, 0, 40.0, 8.0);
        VehicleDriving* driver = vehicle->driver();
        driver->mAcce = -2.0;
        driver->recordSpeedAndPosition(100.0);
        Host host;
        const QList<Online::VehicleStatus> metric = host.getVehisStatus(0, UnitOfMeasure::Metric);
        QCOMPARE(metric.size(), 1);
        const Online::VehicleStatus& s = metric.first();
        QCOMPARE(s.vehiId, int(vehicle->id()));
        // Braking is reported as braking, in m/s².
        QCOMPARE(s.acce, -1.0);
        QCOMPARE(s.speed, driver->mCurrSpeed.load() * 0.5);
        QCOMPARE(s.roadType, QStringLiteral("L"));
        QCOMPARE(s.roadId, 1);
        QCOMPARE(s.laneCount, 2);
        QCOMPARE(s.posX, float(driver->mX.load() * 0.5));
        const QList<Online::VehicleStatus> scene = host.getVehisStatus(0, UnitOfMeasure::Default);
        QCOMPARE(scene.first().posX, float(driver->mX.load()));
        // A step older than the last five samples leaves the vehicle out.
        QVERIFY(host.getVehisStatus(12345, UnitOfMeasure::Metric).isEmpty());
    }

    void traceIsReturnedAsPositions()
    {
        Network net(0.5);
        Roads roads(net);
        PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(roads.first, 0, 10.0, 5.0);
        for (int i = 0; i < 3; ++i) {
            vehicle->setCurrBatchNumber(i + 1);
            vehicle->recordTrace();
        }
        Host host;
        const QList<Online::VehiclePosition> points = host.getVehiTrace(vehicle->id(), UnitOfMeasure::Metric);
        QCOMPARE(points.size(), 3);
        QCOMPARE(points.at(2).batchNumber, 3);
        QCOMPARE(double(points.first().x), double(float(vehicle->driver()->mX.load())) * 0.5);
        QVERIFY(host.getVehiTrace(vehicle->id() + 1000, UnitOfMeasure::Metric).isEmpty());
        vehicle->releaseTrace();
    }
};

QUOREL_TEST_MAIN(TestSimuInterface)
#include "tst_SimuInterface.moc"
