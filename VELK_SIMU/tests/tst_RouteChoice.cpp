// Route choice at a decision point: interval ratios met by counting what was
// already sent, and proportions drawn from the driver's own stream; a
// routing's lane pairs changed through the network interface during a run.
#include "tests/common/QuorelTest.h"

#include "EngineTestRun.h"

#include "VELK_NET/api/NetInterfaceBaseImpl.h"
#include "VELK_SIMU/engine/RunControl.h"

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

// When a routing a -> b keeps only the pair onto b's lane 1.
enum class Narrowing { Never, BeforeTheRun, DuringTheRun };

// A run of 40 vehicles from a (one lane) over a connector splitting onto
// both lanes of b, all on one routing; the steps as recorded.
QVector<QVector<Sample>> runSplit(Narrowing narrowing)
{
    Network net;
    GLink* a = net.addStraight(1, 0, 0, 300, 1);
    GLink* b = net.addStraight(2, 320, 0, 300, 2);
    GConnector* connector = net.connect(11, a, b, {{0, 0}, {0, 1}});
    GDecisionPoint* point = net.addDecisionPoint(a, 20.0, {{{a, b}, 1.0}});
    net.addType(Network::carType(1));
    const VehicleComposition cons = Network::composition(1, {{1, 1.0}});
    ghVehicleComposition.insert(cons.vehicleConsCode, cons);
    net.addDeparture(1, a, {Network::interval(1, 60, 40, cons)});
    GRouting* routing = point->mlGRouting.first();
    NetInterfaceBaseImpl api;
    auto narrow = [&] {
        const GLaneConnector* onto1 = nullptr;
        for (GLaneConnector* lc : connector->mlGLaneConnector) {
            if (lc->mpToGLane->number() == 1)
                onto1 = lc;
        }
        return api.updateRoutingLaneConnector(routing, connector, {onto1->mpFromGLane->id()},
                                              {onto1->mpToGLane->id()});
    };
    if (narrowing == Narrowing::BeforeTheRun && !narrow())
        return {};
    FastRun settings(100, 1, 23);
    RecordingPlugin plugin;
    bool narrowed = narrowing != Narrowing::DuringTheRun;
    // After the first step, with the workers parked: no vehicle is near the
    // connector yet, so the run must be the one narrowed before it.
    plugin.recorder.onStep = [&](int) {
        if (!narrowed)
            narrowed = narrow();
    };
    RunControl control;
    control.start();
    const bool finished = control.waitUntilFinished(240000);
    control.stop();
    releaseEngineState();
    if (!finished || !narrowed)
        return {};
    return plugin.recorder.steps;
}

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

    // The engine reads the routings when a run starts; lane pairs changed
    // through the interface during the run are obeyed from then on, as if
    // they had been set before it.
    void lanePairsChangedDuringTheRunAreObeyed()
    {
        const QVector<QVector<Sample>> before = runSplit(Narrowing::BeforeTheRun);
        const QVector<QVector<Sample>> during = runSplit(Narrowing::DuringTheRun);
        const QVector<QVector<Sample>> never = runSplit(Narrowing::Never);
        QVERIFY(!before.isEmpty());
        QCOMPARE(during.size(), before.size());
        for (int i = 0; i < before.size(); ++i)
            QVERIFY2(during.at(i) == before.at(i), qPrintable(QStringLiteral("step %1 differs").arg(i + 1)));
        // The pairs matter here: vehicles reach b's lane 0 only when not narrowed.
        auto onLaneOfB = [](const QVector<QVector<Sample>>& steps, int number) {
            QSet<long> ids;
            for (const QVector<Sample>& step : steps) {
                for (const Sample& s : step) {
                    if (s.onLink && s.roadId == 2 && s.laneNumber == number)
                        ids.insert(s.id);
                }
            }
            return ids;
        };
        QVERIFY(onLaneOfB(before, 0).isEmpty());
        QVERIFY(!onLaneOfB(before, 1).isEmpty());
        QVERIFY(!onLaneOfB(never, 0).isEmpty());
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
