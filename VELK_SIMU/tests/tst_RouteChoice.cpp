// Route choice at a decision point: interval ratios met by counting what was
// already sent, and proportions drawn from the driver's own stream.
#include "tests/common/QuorelTest.h"

#include "EngineTestRun.h"

using namespace EngineTest;

namespace {

struct Junction
{
    Network net;
    GLink* a = nullptr;
    GLink* b = nullptr;
    GLink* c = nullptr;
    GDecisionPoint* point = nullptr;

    Junction(double proportionB, double proportionC)
    {
        a = net.addStraight(1, 0, 0, 300, 2);
        b = net.addLink(2, {QPointF(330, -20), QPointF(630, -120)}, 1);
        c = net.addLink(3, {QPointF(330, 20), QPointF(630, 120)}, 1);
        net.connect(11, a, b, {{1, 0}});
        net.connect(12, a, c, {{0, 0}});
        point = net.addDecisionPoint(a, 20.0, {{{a, b}, proportionB}, {{a, c}, proportionC}});
    }

    // Interval ratios ending at `endTime` seconds for the routings 1 (to b) and 2 (to c).
    void ratios(int endTime, double toB, double toC)
    {
        auto* interval = new RoutingFlowByInterval;
        interval->endTime = endTime;
        for (const auto& pair : {qMakePair(1, toB), qMakePair(2, toC)}) {
            auto* ratio = new RoutingFLowRatio;
            ratio->routingID = pair.first;
            ratio->ratio = pair.second;
            interval->ratios.append(ratio);
        }
        point->mpDecisionPoint->flowRatioIntervals.append(interval);
    }

    // The routings chosen by `n` successive draws of one driver.
    QList<long> choices(GVehicle* vehicle, int n)
    {
        QList<long> ids;
        VehicleDriving* driver = vehicle->driver();
        for (int i = 0; i < n; ++i) {
            RoadAndSegmIndex position = driver->roadAndSegm();
            driver->distributeRouting(point, position);
            ids.append(driver->mpRouting ? driver->mpRouting->id() : 0);
        }
        return ids;
    }
};

} // namespace

class TestRouteChoice : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        gSimuConfig.inital();
        gSimuConfig.mSimuAccuracy = 10;
        gSimuConfig.setBatchNumber(100);
    }

    void intervalRatiosAreMetByCounting_data()
    {
        QTest::addColumn<double>("toB");
        QTest::addColumn<double>("toC");
        QTest::addColumn<QList<long>>("expected");
        QTest::newRow("even ratios alternate") << 1.0 << 1.0 << QList<long>{1, 2, 1, 2, 1, 2};
        QTest::newRow("one to three") << 1.0 << 3.0 << QList<long>{2, 1, 2, 2, 2, 1, 2, 2};
    }

    void intervalRatiosAreMetByCounting()
    {
        QFETCH(double, toB);
        QFETCH(double, toC);
        QFETCH(QList<long>, expected);
        Junction j(1.0, 1.0);
        j.ratios(3600, toB, toC);
        PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(j.a, 0, 5, 10);
        QCOMPARE(j.choices(vehicle, expected.size()), expected);
        // The run counters hold what was sent.
        const QList<RoutingFLowRatio*>& ratios = j.point->mpDecisionPoint->flowRatioIntervals.first()->ratios;
        QCOMPARE(ratios.at(0)->vehiCount, int(expected.count(1)));
        QCOMPARE(ratios.at(1)->vehiCount, int(expected.count(2)));
    }

    void afterTheLastIntervalProportionsDecide()
    {
        Junction j(3.0, 1.0);
        // The interval ended at 5 s; the step is at 10 s.
        j.ratios(5, 0.0, 1.0);
        PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(j.a, 0, 5, 10);
        const QList<long> ids = j.choices(vehicle, 2000);
        const double share = double(ids.count(1)) / ids.size();
        QVERIFY2(share > 0.70 && share < 0.80, qPrintable(QString::number(share)));
        QCOMPARE(ids.count(0), 0);
    }

    void noProportionsChooseNothing()
    {
        Junction j(0.0, 0.0);
        PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(j.a, 0, 5, 10);
        QCOMPARE(j.choices(vehicle, 3), (QList<long>{0, 0, 0}));
    }
};

QUOREL_TEST_MAIN(TestRouteChoice)
#include "tst_RouteChoice.moc"
