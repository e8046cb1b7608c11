// Vehicle generation at departure points: evenly spaced departures, Poisson
// arrivals scaled onto the interval, the type mix of a composition, and plans
// created in full even when a creation has to wait.
#include "tests/common/QuorelTest.h"

#include "EngineTestRun.h"

#include "VELK_NET/items/control/GDeparturePoint.h"

#include <numeric>

using namespace EngineTest;

namespace {

// Runs the manager's generation calls over the steps [0, lastStep] as the
// step loop makes them (the first ten steps, then every tenth).
void generate(VehicleDrivingManagerTask& manager, GDeparturePoint* point, int lastStep)
{
    for (int step = 0; step <= lastStep; ++step) {
        gSimuConfig.setBatchNumber(step);
        if (step >= 10 && step % 10 != 1)
            continue;
        if (gSimuConfig.mbVehiDistWithPossion) {
            std::mt19937 unused;
            manager.createGVehiclesForDepartureWithPossion(point, unused);
        } else {
            manager.createGVehiclesForDeparture(point);
        }
    }
}

QList<double> startTimes(GDeparturePoint* point)
{
    QList<double> times;
    for (MemCache::MemNode<GVehicle>* node : point->mlNotStarted)
        times.append(node->data.mrStartSimuTime);
    std::sort(times.begin(), times.end());
    return times;
}

class Generation
{
public:
    explicit Generation(bool poisson)
        : mSettings(0, 1, 1)
    {
        gSimuConfig.mbVehiDistWithPossion = poisson;
        mNet.addType(Network::carType(1));
        mNet.addType(Network::carType(2, 12.0, 50.0));
        mLink = mNet.addStraight(1, 0, 0, 500, 2);
    }
    ~Generation() { releaseEngineState(); }

    GDeparturePoint* point(const QList<DepartureInterval>& intervals)
    {
        GDeparturePoint* p = mNet.addDeparture(1, mLink, intervals);
        p->mSerialNumber = 1;
        gVehicleSupervisor.init();
        mManager.initGDepartures();
        return p;
    }

    VehicleDrivingManagerTask& manager() { return mManager; }

private:
    FastRun mSettings;
    Network mNet;
    GLink* mLink = nullptr;
    VehicleDrivingManagerTask mManager;
};

} // namespace

class TestVehicleGeneration : public QObject
{
    Q_OBJECT

private slots:
    void scaledArrivals_data()
    {
        QTest::addColumn<long>("seed");
        QTest::addColumn<double>("duration");
        QTest::addColumn<int>("count");
        QTest::newRow("busy interval") << 3L << 600.0 << 400;
        QTest::newRow("below one vehicle a second") << 9L << 3600.0 << 30;
        QTest::newRow("a single vehicle") << 1L << 60.0 << 1;
    }

    void scaledArrivals()
    {
        QFETCH(long, seed);
        QFETCH(double, duration);
        QFETCH(int, count);
        std::queue<double> gaps = VehicleDrivingManagerTask::departuresScaledExp(seed, duration, count, count / duration);
        QCOMPARE(int(gaps.size()), count);
        std::queue<double> again = VehicleDrivingManagerTask::departuresScaledExp(seed, duration, count, count / duration);
        double sum = 0.0;
        while (!gaps.empty()) {
            QVERIFY(gaps.front() >= 0.0);
            // The same seed gives the same arrivals.
            QCOMPARE(gaps.front(), again.front());
            sum += gaps.front();
            gaps.pop();
            again.pop();
        }
        // The last arrival falls on the interval's end.
        QUOREL_COMPARE_NEAR(sum, duration, 1e-9 * duration);
    }

    void noArrivalsWithoutDemand_data()
    {
        QTest::addColumn<double>("duration");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("rate");
        QTest::newRow("no vehicles") << 60.0 << 0 << 1.0;
        QTest::newRow("no time") << 0.0 << 5 << 1.0;
        QTest::newRow("no rate") << 60.0 << 5 << 0.0;
    }

    void noArrivalsWithoutDemand()
    {
        QFETCH(double, duration);
        QFETCH(int, count);
        QFETCH(double, rate);
        QVERIFY(VehicleDrivingManagerTask::departuresScaledExp(1, duration, count, rate).empty());
    }

    void evenDeparturesSitAtSliceCentres()
    {
        Generation g(false);
        const VehicleComposition cons = Network::composition(1, {{1, 1.0}});
        GDeparturePoint* p = g.point({Network::interval(1, 6, 2, cons), Network::interval(2, 4, 4, cons)});
        // Created at most a second ahead: the departure at 1.5 s appears at 0.5 s.
        generate(g.manager(), p, 4);
        QCOMPARE(p->mVehiCount, 0);
        generate(g.manager(), p, 5);
        QCOMPARE(p->mVehiCount, 1);
        generate(g.manager(), p, 200);
        QCOMPARE(startTimes(p), (QList<double>{1500, 4500, 6500, 7500, 8500, 9500}));
        QCOMPARE(p->mVehiCount, 6);
        QCOMPARE(p->mTotalVehiCount, 6);
        // Ids are the point's sequence number and the running count.
        QList<long> ids;
        for (MemCache::MemNode<GVehicle>* node : p->mlNotStarted)
            ids.append(node->data.id());
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (QList<long>{100001, 100002, 100003, 100004, 100005, 100006}));
    }

    void typesFollowTheComposition()
    {
        Generation g(false);
        const VehicleComposition cons = Network::composition(1, {{1, 0.7}, {2, 0.3}});
        GDeparturePoint* p = g.point({Network::interval(1, 10, 10, cons)});
        generate(g.manager(), p, 200);
        QCOMPARE(p->mVehiCount, 10);
        QCOMPARE(p->mhVehiTypeCount.value(1), 7);
        QCOMPARE(p->mhVehiTypeCount.value(2), 3);
        int heavy = 0;
        for (MemCache::MemNode<GVehicle>* node : p->mlNotStarted)
            heavy += node->data.vehicleTypeCode() == 2 ? 1 : 0;
        QCOMPARE(heavy, 3);
    }

    void wholePlanIsCreated_data()
    {
        QTest::addColumn<bool>("poisson");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("count");
        QTest::newRow("even, busy") << false << 60 << 90;
        QTest::newRow("poisson, busy") << true << 60 << 90;
        // A rate below one vehicle a second still brings every vehicle.
        QTest::newRow("poisson, sparse") << true << 3600 << 30;
    }

    void wholePlanIsCreated()
    {
        QFETCH(bool, poisson);
        QFETCH(int, seconds);
        QFETCH(int, count);
        Generation g(poisson);
        const VehicleComposition cons = Network::composition(1, {{1, 1.0}});
        GDeparturePoint* p = g.point({Network::interval(1, seconds, count, cons)});
        // Creation at the very first step cannot succeed (no interval holds
        // time 0); the demand waits for the next generation step.
        generate(g.manager(), p, seconds * 10 + 20);
        QCOMPARE(p->mVehiCount, count);
        const QList<double> times = startTimes(p);
        QCOMPARE(times.size(), count);
        QVERIFY(times.first() > 0.0);
        QVERIFY(times.last() <= seconds * 1000.0);
    }
};

QUOREL_TEST_MAIN(TestVehicleGeneration)
#include "tst_VehicleGeneration.moc"
