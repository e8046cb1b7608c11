// A plug-in's dispatch and flow-ratio intervals rewriting the plan of a
// departure point or a decision point after now. Times: the run started at
// second A of the day and has reached second B.
#include "tests/common/QuorelTest.h"

#include "EngineTestRun.h"

#include "VELK_SIMU/engine/RunControl.h"

#include <QtCore/QDateTime>

#include "VELK_DB/records/demand/DepartureInterval.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_SIMU/demand/DynamicPlans.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"

namespace {

constexpr long kA = 36000;   // 10:00:00

DepartureInterval planned(int id, int seconds, int count)
{
    DepartureInterval interval;
    interval.departureIntervalD = id;
    interval.interval = seconds;
    interval.vehiCount = count;
    interval.vehiCons.vehicleConsCode = 7;
    return interval;
}

Online::DispatchInterval entry(int from, int to, int count)
{
    Online::DispatchInterval e;
    e.dispatchPointId = 1;
    e.fromTime = from;
    e.toTime = to;
    e.vehiCount = count;
    e.vehicleConsDetails = {Online::VehiComposition(3, 0.6), Online::VehiComposition(4, 0.4)};
    return e;
}

// Only routings 1 and 2 exist.
bool routingExists(long id, void*)
{
    return id == 1 || id == 2;
}

QList<RoutingFlowByInterval*> flowPlan(const QList<int>& ends)
{
    QList<RoutingFlowByInterval*> plan;
    for (int end : ends) {
        auto* interval = new RoutingFlowByInterval;
        interval->endTime = end;
        auto* ratio = new RoutingFLowRatio;
        ratio->routingID = 1;
        interval->ratios.append(ratio);
        plan.append(interval);
    }
    return plan;
}

// The second of the day the simulation has reached, as the engine counts it.
long secondOfDay(double simulationMs)
{
    const QTime time =
        QDateTime::fromMSecsSinceEpoch(gSimuConfig.startMSecsSinceEpoch() + static_cast<qint64>(simulationMs)).time();
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

// A plug-in that, once the simulation reaches `atMs`, asks departure point 1
// for `count` more vehicles over the next 30 s.
class DispatchingRecorder : public EngineTest::Recorder
{
public:
    QList<Online::DispatchInterval> calcDynaDispatchParameters() override
    {
        const double now = gSimuConfig.simuTimeIntervalWithAcceMutiples();
        if (sent || now < atMs)
            return {};
        sent = true;
        const long B = secondOfDay(now);
        Online::DispatchInterval e;
        e.dispatchPointId = 1;
        e.fromTime = int(B);
        e.toTime = int(B + 29);
        e.vehiCount = count;
        e.vehicleConsDetails = {Online::VehiComposition(1, 1.0)};
        return {e};
    }

    double atMs = 20000.0;
    int count = 15;
    bool sent = false;
};

class DispatchingPlugin : public VelkPlugin
{
public:
    DispatchingPlugin() : mOld(gpVelkPlugin) { gpVelkPlugin = this; }
    ~DispatchingPlugin() override { gpVelkPlugin = mOld; }
    CustomerSimulator* customerSimulator() override { return &recorder; }
    DispatchingRecorder recorder;

private:
    VelkPlugin* mOld;
};

} // namespace

class TestDynamicPlans : public QObject
{
    Q_OBJECT

private slots:
    void init() { gVehicleSupervisor.removeAll(); }

    void cleanup()
    {
        EngineTest::releaseEngineState();
        gNetDisplayConfig.mbSimuRunning = false;
    }

    // A run whose plug-in adds demand at 20 s: the 6 vehicles over 60 s had
    // created 2; the new interval brings its 15 plus the 4 not yet created.
    void dispatchChangedMidRun()
    {
        using namespace EngineTest;
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 500, 1);
        net.addType(Network::carType(1));
        const VehicleComposition cons = Network::composition(1, {{1, 1.0}});
        ghVehicleComposition.insert(cons.vehicleConsCode, cons);
        GDeparturePoint* point = net.addDeparture(1, link, {Network::interval(1, 60, 6, cons)});
        FastRun settings(120, 1, 7);
        DispatchingPlugin plugin;
        RunControl control;
        control.start();
        QVERIFY(control.waitUntilFinished(240000));
        control.stop();
        QVERIFY(plugin.recorder.sent);
        QVERIFY(point->isDynaSetted());
        QCOMPARE(plugin.recorder.seenIds().size(), 2 + 15 + 4);
        QCOMPARE(point->mTotalVehiCount, 21);
    }

    void dispatchEntryInThePastChangesNothing()
    {
        QList<DepartureInterval> plan{planned(1, 600, 60)};
        const long B = kA + 100;
        const auto result = DynamicPlans::applyDispatch(plan, true, entry(kA, kA + 50, 10), kA, B, 60, 10);
        QVERIFY(!result.applied);
        QCOMPARE(plan.size(), 1);
        QCOMPARE(plan.first().startTime, 0);
    }

    void dispatchEntryWithoutTypesOrReversedIsSkipped_data()
    {
        QTest::addColumn<bool>("emptyTypes");
        QTest::newRow("no vehicle types") << true;
        QTest::newRow("end before start") << false;
    }
    void dispatchEntryWithoutTypesOrReversedIsSkipped()
    {
        QFETCH(bool, emptyTypes);
        QList<DepartureInterval> plan{planned(1, 600, 60)};
        Online::DispatchInterval e = entry(kA + 200, kA + 400, 10);
        if (emptyTypes)
            e.vehicleConsDetails.clear();
        else
            e.fromTime = kA + 500;
        QVERIFY(!DynamicPlans::applyDispatch(plan, true, e, kA, kA + 100, 60, 10).applied);
        QCOMPARE(plan.size(), 1);
    }

    // The first entry for a point drops the planned intervals starting after
    // now and keeps the others, their starts turned into seconds of the day.
    void firstEntryDropsIntervalsStartingAfterNow()
    {
        QList<DepartureInterval> plan{planned(1, 600, 60), planned(2, 600, 30), planned(3, 600, 30)};
        const long B = kA + 300;
        const auto result = DynamicPlans::applyDispatch(plan, true, entry(kA + 300, kA + 899, 30), kA, B, 120, 20);
        QVERIFY(result.applied);
        QCOMPARE(result.removedIds, (QList<int>{3, 2}));
        QCOMPARE(plan.size(), 2);
        QCOMPARE(plan.at(0).departureIntervalD, 1);
        QCOMPARE(plan.at(0).startTime, int(kA + 1));
        // Cut at now.
        QCOMPARE(plan.at(0).interval, 299);
        QCOMPARE(plan.at(1).startTime, int(B));
    }

    // A running interval of 60 vehicles over 600 s that created 20 keeps 20;
    // the other 40 come on top of the new interval's own share.
    void runningIntervalKeepsWhatItCreated()
    {
        QList<DepartureInterval> plan{planned(1, 600, 60)};
        const long B = kA + 300;
        const auto result = DynamicPlans::applyDispatch(plan, true, entry(kA + 300, kA + 899, 30), kA, B, 60, 20);
        QVERIFY(result.applied);
        QCOMPARE(plan.size(), 2);
        QCOMPARE(plan.at(0).vehiCount, 20);
        const DepartureInterval& added = plan.at(1);
        QCOMPARE(added.departureIntervalD, 2);
        QCOMPARE(added.startTime, int(B));
        QCOMPARE(added.interval, 600);
        QCOMPARE(added.vehiCount, 30 + 40);
        QCOMPARE(added.vehiCons.vehicleConsCode, 8);
        QCOMPARE(added.vehiCons.name, QStringLiteral("8"));
        QCOMPARE(added.vehiCons.details.size(), 2);
        QCOMPARE(added.vehiCons.details.at(1).vehicleTypeCode, 4);
        QCOMPARE(added.vehiCons.details.at(1).proportion, 0.4);
    }

    void entryAtThisVerySecondGivesOneSecond()
    {
        QList<DepartureInterval> plan;
        const long B = kA + 50;
        const auto result = DynamicPlans::applyDispatch(plan, true, entry(B, B, 5), kA, B, 0, 0);
        QVERIFY(result.applied);
        // A filler up to now, then the new interval of one second.
        QCOMPARE(plan.size(), 2);
        QCOMPARE(plan.at(0).vehiCount, 0);
        QCOMPARE(plan.at(0).interval, 51);
        QCOMPARE(plan.at(1).departureIntervalD, 2);
        QCOMPARE(plan.at(1).interval, 1);
        QCOMPARE(plan.at(1).vehiCons.vehicleConsCode, 1);
    }

    void endedPlanGetsAFillerUpToNow()
    {
        QList<DepartureInterval> plan{planned(1, 100, 10)};
        const long B = kA + 300;
        DynamicPlans::applyDispatch(plan, true, entry(kA + 300, kA + 599, 30), kA, B, 10, 10);
        QCOMPARE(plan.size(), 3);
        QCOMPARE(plan.at(1).departureIntervalD, 2);
        QCOMPARE(plan.at(1).startTime, int(kA + 101));
        QCOMPARE(plan.at(1).interval, 199);
        QCOMPARE(plan.at(1).vehiCount, 0);
        QCOMPARE(plan.at(2).departureIntervalD, 3);
        QCOMPARE(plan.at(2).vehiCount, 30);
    }

    void flowRatioPlanIsCutAtNowAndExtended()
    {
        QList<RoutingFlowByInterval*> plan = flowPlan({600, 1200, 1800});
        const long B = kA + 700;
        Online::DecipointFlowRatioByInterval e;
        e.deciPointId = 1;
        e.startTime = int(B);
        e.endTime = int(B + 299);
        e.routingFlowRatios = {Online::RoutingFlowRatio(1, 0.3), Online::RoutingFlowRatio(2, 0.7),
                               Online::RoutingFlowRatio(9, 1.0)};
        QVERIFY(DynamicPlans::applyFlowRatio(plan, true, e, kA, B, &routingExists, nullptr));
        // Kept: the first interval, the running one cut at 700 s, then the new one.
        QCOMPARE(plan.size(), 3);
        QCOMPARE(plan.at(0)->endTime, 600);
        QCOMPARE(plan.at(1)->endTime, 700);
        QCOMPARE(plan.at(2)->endTime, 1000);
        // The routing that does not exist is left out.
        QCOMPARE(plan.at(2)->ratios.size(), 2);
        QCOMPARE(plan.at(2)->ratios.at(1)->routingID, 2);
        QCOMPARE(plan.at(2)->ratios.at(1)->ratio, 0.7);
        QCOMPARE(plan.at(2)->ratios.at(1)->startDateTime, 701);
        QCOMPARE(plan.at(2)->ratios.at(1)->endDateTime, 1000);
        qDeleteAll(plan);
    }

    void flowRatioWithoutExistingRoutingsOrInThePast()
    {
        QList<RoutingFlowByInterval*> plan;
        const long B = kA + 100;
        Online::DecipointFlowRatioByInterval e;
        e.startTime = int(B);
        e.endTime = int(B + 99);
        e.routingFlowRatios = {Online::RoutingFlowRatio(9, 1.0)};
        QVERIFY(DynamicPlans::applyFlowRatio(plan, false, e, kA, B, &routingExists, nullptr));
        // A filler up to now and the new interval, both without ratios.
        QCOMPARE(plan.size(), 2);
        QCOMPARE(plan.at(0)->endTime, 100);
        QVERIFY(plan.at(0)->ratios.isEmpty());
        QCOMPARE(plan.at(1)->endTime, 200);
        QVERIFY(plan.at(1)->ratios.isEmpty());
        e.endTime = int(B);
        QVERIFY(!DynamicPlans::applyFlowRatio(plan, false, e, kA, B, &routingExists, nullptr));
        QCOMPARE(plan.size(), 2);
        qDeleteAll(plan);
    }
};

QUOREL_TEST_MAIN(TestDynamicPlans)
#include "tst_DynamicPlans.moc"
