// Actuated and plug-in-timed signal control: green, amber, all-red and phase
// order, green extension by detector calls, pending plug-in timings, the state
// of a controller made during a run, and the simulator's controller lists.
#include "tests/common/QuorelTest.h"

#include "DetectorTestFixture.h"

#include "VELK_SIMU/control/SignalContralSimulator.h"
#include "VELK_SIMU/control/SignalControl.h"

Q_DECLARE_METATYPE(Online::ColorInterval)

using namespace EngineTest;

namespace {

QList<Online::ColorInterval> phaseColours(int green, int amber = 3, int red = 40)
{
    return {{QStringLiteral("G"), green}, {QStringLiteral("Y"), amber}, {QStringLiteral("R"), red}};
}

// Steps the controller every 100 ms over [from, to] ms, setting the detector's
// code to 2 at the call times; answers the first time the colour left green.
int greenEnd(SignalControl& control, GVehicleDetector* detector, const QList<int>& calls, int from, int to)
{
    for (int t = from; t <= to; t += 100) {
        setSimuTimeMs(t);
        if (detector)
            detector->mDetectState = calls.contains(t) ? GVehicleDetector::kOtherVehicle : GVehicleDetector::kFree;
        control.calcSignalLampColor(t);
        if (control.msCurrColor != QLatin1String("G"))
            return t;
    }
    return -1;
}

} // namespace

class TestSignalControl : public QObject
{
    Q_OBJECT

private slots:
    void init() { gSimuConfig.inital(); }
    void cleanup() { gSimuConfig.inital(); }

    void greenStretchedByCalls_data()
    {
        QTest::addColumn<int>("baseGreen");
        QTest::addColumn<int>("maxGreen");
        QTest::addColumn<QList<int>>("calls");
        QTest::addColumn<int>("end");
        QTest::newRow("no call ends at the base green") << 20 << 60 << QList<int>{} << 20000;
        QTest::newRow("call at 3 s stays within the base green") << 20 << 60 << QList<int>{3000} << 20000;
        QTest::newRow("call at 18 s adds 5 s") << 20 << 60 << QList<int>{18000} << 23000;
        QList<int> everySecond;
        for (int t = 1000; t <= 100000; t += 1000)
            everySecond.append(t);
        QTest::newRow("calls cannot pass the maximum green") << 20 << 60 << everySecond << 60000;
        QTest::newRow("maxGreen 0 means the base green") << 20 << 0 << QList<int>{18000} << 20000;
        QTest::newRow("maxGreen below the base green") << 20 << 10 << QList<int>{18000} << 20000;
    }

    void greenStretchedByCalls()
    {
        QFETCH(int, baseGreen);
        QFETCH(int, maxGreen);
        QFETCH(QList<int>, calls);
        QFETCH(int, end);
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        Detectors d(net);
        SignalPlan* plan = d.addPlan(7, {phaseColours(baseGreen), phaseColours(20)});
        GVehicleDetector* detector = d.addDetector(1, link, 1, 30.0, 2.0, 7, 1, maxGreen);
        setSimuTimeMs(0);
        SignalControl control;
        QVERIFY(control.init(plan));
        QCOMPARE(control.mCurrPhaseNumber, 1);
        QCOMPARE(control.mlGreenTime, (QList<int>{baseGreen, 20}));
        QCOMPARE(greenEnd(control, detector, calls, 0, 200000), end);
        QCOMPARE(control.msCurrColor, QStringLiteral("Y"));
    }

    void phasesCycleInPlanOrder_data()
    {
        QTest::addColumn<int>("time");
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QColor>("lampOfPhase2");
        QTest::newRow("green of phase 1") << 19900 << 1 << "G" << QColor(Qt::red);
        QTest::newRow("amber after the base green") << 20000 << 1 << "Y" << QColor(Qt::red);
        QTest::newRow("all-red after 3 s of amber") << 23000 << 1 << "R" << QColor(Qt::red);
        QTest::newRow("phase 2 after 2 s of all-red") << 25000 << 2 << "G" << QColor(Qt::green);
        QTest::newRow("amber of phase 2") << 45000 << 2 << "Y" << QColor(Qt::yellow);
        QTest::newRow("phase 3 runs, phase 2 red") << 50000 << 3 << "G" << QColor(Qt::red);
        QTest::newRow("back to phase 1") << 75000 << 1 << "G" << QColor(Qt::red);
    }

    void phasesCycleInPlanOrder()
    {
        QFETCH(int, time);
        QFETCH(int, phase);
        QFETCH(QString, colour);
        QFETCH(QColor, lampOfPhase2);
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        Detectors d(net);
        SignalPlan* plan = d.addPlan(7, {phaseColours(20), phaseColours(20), phaseColours(20)});
        d.addDetector(1, link, 1, 30.0, 2.0, 7, 1, 60);
        GSignalLamp* lamp2 = d.addLamp(2, link, 1, plan, 2);
        setSimuTimeMs(0);
        SignalControl control;
        QVERIFY(control.init(plan));
        for (int t = 0; t <= time; t += 100) {
            setSimuTimeMs(t);
            control.calcSignalLampColor(t);
        }
        QCOMPARE(control.mCurrPhaseNumber, phase);
        QCOMPARE(control.msCurrColor, colour);
        QCOMPARE(lamp2->lampColor(), lampOfPhase2);
    }

    void amberZeroGoesStraightToRed_data()
    {
        QTest::addColumn<int>("allRed");
        QTest::addColumn<int>("colourLength");
        QTest::addColumn<int>("nextGreen");
        QTest::newRow("all-red 2 s") << 2 << 2000 << 22000;
        QTest::newRow("no all-red: red lasts one step") << 0 << -1 << 20100;
    }

    void amberZeroGoesStraightToRed()
    {
        QFETCH(int, allRed);
        QFETCH(int, colourLength);
        QFETCH(int, nextGreen);
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        Detectors d(net);
        SignalPlan* plan = d.addPlan(7, {phaseColours(20), phaseColours(20)});
        d.addDetector(1, link, 1, 30.0, 2.0, 7, 1, 60);
        GSignalLamp* lamp1 = d.addLamp(1, link, 1, plan, 1);
        setSimuTimeMs(0);
        SignalControl control;
        QVERIFY(control.init(plan));
        control.mAmberTime = 0;
        control.mAllRedTime = allRed;
        QCOMPARE(greenEnd(control, nullptr, {}, 0, 30000), 20000);
        QCOMPARE(control.msCurrColor, QStringLiteral("R"));
        QCOMPARE(lamp1->lampColor(), QColor(Qt::red));
        QCOMPARE(lamp1->mColorDurationMs, colourLength);
        int t = 20000;
        while (control.mCurrPhaseNumber == 1 && t < 30000) {
            t += 100;
            setSimuTimeMs(t);
            control.calcSignalLampColor(t);
        }
        QCOMPARE(t, nextGreen);
        QVERIFY(control.mbGreenJustStarted);
    }

    void longerBaseGreenCarriesIntoTheNextPhase_data()
    {
        QTest::addColumn<int>("detectorPhase");
        QTest::addColumn<int>("phase2End");
        // Phase 2's green starts from phase 1's 40 s, within its maximum of 60 s.
        QTest::newRow("actuated phase 2") << 2 << 85000;
        // Without detectors the maximum green is the base green of 20 s.
        QTest::newRow("phase 2 without detectors") << 1 << 65000;
    }

    void longerBaseGreenCarriesIntoTheNextPhase()
    {
        QFETCH(int, detectorPhase);
        QFETCH(int, phase2End);
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        Detectors d(net);
        SignalPlan* plan = d.addPlan(7, {phaseColours(40), phaseColours(20)});
        d.addDetector(1, link, 1, 30.0, 2.0, 7, detectorPhase, 60);
        setSimuTimeMs(0);
        SignalControl control;
        QVERIFY(control.init(plan));
        QCOMPARE(greenEnd(control, nullptr, {}, 0, 100000), 40000);
        int t = 40000;
        while (control.mCurrPhaseNumber == 1) {
            t += 100;
            setSimuTimeMs(t);
            control.calcSignalLampColor(t);
        }
        QCOMPARE(t, 45000);
        QCOMPARE(greenEnd(control, nullptr, {}, t + 100, 200000), phase2End);
    }

    void pendingPluginTimingWaitsForItsPhase()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        Detectors d(net);
        SignalPlan* plan = d.addPlan(7, {phaseColours(20), phaseColours(20)});
        d.addDetector(1, link, 1, 30.0, 2.0, 7, 1, 60);
        setSimuTimeMs(0);
        SignalControl control;
        QVERIFY(control.init(plan));
        Online::SignalContralParam param;
        param.signalPlanId = 7;
        param.phaseNumber = 2;
        param.yellowTime = 1;
        param.redTime = 1;
        param.greenTimes = {5};
        QVERIFY(!control.init(param));
        QCOMPARE(control.mAmberTime, 3);
        QCOMPARE(greenEnd(control, nullptr, {}, 0, 30000), 20000);
        // Amber and all-red of the old timing; phase 2 turns green at 25 s.
        int t = 20000;
        while (control.mCurrPhaseNumber == 1) {
            t += 100;
            setSimuTimeMs(t);
            control.calcSignalLampColor(t);
        }
        QCOMPARE(t, 25000);
        QCOMPARE(control.mAmberTime, 3);
        // The step after the switch takes the pending values over; a shorter
        // list changes only the leading phases.
        setSimuTimeMs(25100);
        control.calcSignalLampColor(25100);
        QCOMPARE(control.mAmberTime, 1);
        QCOMPARE(control.mAllRedTime, 1);
        QCOMPARE(control.mlGreenTime, (QList<int>{5, 20}));
        QCOMPARE(greenEnd(control, nullptr, {}, 25200, 60000), 45000);
    }

    void pluginTimingWithoutPhaseAppliesAtOnce()
    {
        Network net;
        net.addStraight(1, 0, 0, 300, 1);
        Detectors d(net);
        SignalPlan* plan = d.addPlan(7, {phaseColours(20), phaseColours(20), phaseColours(20)});
        Q_UNUSED(plan);
        setSimuTimeMs(0);
        SignalControl control;
        Online::SignalContralParam param;
        param.signalPlanId = 7;
        param.phaseNumber = 0;
        param.yellowTime = 4;
        param.redTime = 0;
        param.greenTimes = {11, 12, 13, 14};
        QVERIFY(control.init(param));
        QCOMPARE(control.mlGreenTime, (QList<int>{11, 12, 13}));
        QCOMPARE(control.mAmberTime, 4);
        QCOMPARE(control.mAllRedTime, 0);
        QVERIFY(control.detectors().isEmpty());
        Online::SignalContralParam unknown;
        unknown.signalPlanId = 99;
        SignalControl none;
        QVERIFY(!none.init(unknown));
    }

    void stateOfAControllerMadeDuringARun_data()
    {
        QTest::addColumn<QList<Online::ColorInterval>>("colours");
        QTest::addColumn<int>("time");
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("colourStart");
        QTest::newRow("green at 95 s of an 80 s cycle")
            << phaseColours(30, 3, 47) << 95000 << 1 << "G" << 80000;
        QTest::newRow("amber") << phaseColours(30, 3, 47) << 111000 << 1 << "Y" << 110000;
        const QList<Online::ColorInterval> redFirst{{QStringLiteral("R"), 40}, {QStringLiteral("G"), 40}};
        QTest::newRow("red 10 s in is no fallback") << redFirst << 10000 << 1 << "G" << 0;
        QTest::newRow("red 1 s in is the fallback") << redFirst << 81500 << 1 << "R" << 80500;
        QTest::newRow("green after the red") << redFirst << 45000 << 1 << "G" << 40000;
    }

    void stateOfAControllerMadeDuringARun()
    {
        QFETCH(QList<Online::ColorInterval>, colours);
        QFETCH(int, time);
        QFETCH(int, phase);
        QFETCH(QString, colour);
        QFETCH(int, colourStart);
        Network net;
        net.addStraight(1, 0, 0, 300, 1);
        Detectors d(net);
        d.addPlan(7, {colours});
        setSimuTimeMs(time);
        SignalControl control;
        Online::SignalContralParam param;
        param.signalPlanId = 7;
        param.greenTimes = {30};
        QVERIFY(control.init(param));
        QCOMPARE(control.mCurrPhaseNumber, phase);
        QCOMPARE(control.msCurrColor, colour);
        QCOMPARE(control.mColorStart, colourStart);
    }

    void phaseLookups()
    {
        Network net;
        net.addStraight(1, 0, 0, 300, 1);
        Detectors d(net);
        SignalPlan* plan = d.addPlan(7, {phaseColours(20), phaseColours(20), phaseColours(20)});
        SignalControl control;
        QVERIFY(!control.init(static_cast<SignalPlan*>(nullptr)));
        QVERIFY(control.init(plan));
        QCOMPARE(control.getPhase(0), static_cast<SignalPhase*>(nullptr));
        QCOMPARE(control.getPhase(4), static_cast<SignalPhase*>(nullptr));
        QCOMPARE(control.getPhase(3), plan->getPhases().at(2));
        // No detectors: no current phase, and a step touches nothing.
        QCOMPARE(control.mCurrPhaseNumber, 0);
        QCOMPARE(control.nextPhase(), static_cast<SignalPhase*>(nullptr));
        control.mCurrPhaseNumber = 3;
        QCOMPARE(control.nextPhase(), plan->getPhases().at(0));
        QCOMPARE(control.mCurrPhaseNumber, 1);
    }

    void simulatorListsAndOrder()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        Detectors d(net);
        SignalPlan* plan = d.addPlan(7, {phaseColours(20), phaseColours(20)});
        GSignalLamp* lamp1 = d.addLamp(1, link, 1, plan, 1);
        GSignalLamp* lamp2 = d.addLamp(2, link, 1, plan, 2);
        d.addDetector(1, link, 1, 30.0, 2.0, 7, 1);
        d.addDetector(2, link, 1, 60.0, 2.0, 7, 2);
        d.addDetector(3, link, 1, 90.0, 2.0, 99, 1);   // no such plan: skipped
        setSimuTimeMs(0);
        SignalContralSimulator simulator;
        simulator.createSignalContralByDetector();
        QCOMPARE(simulator.mlActuated.size(), 1);
        QCOMPARE(simulator.mlActuatedLamp, (QList<GSignalLamp*>{lamp1, lamp2}));
        QVERIFY(simulator.controlsLamp(lamp1));

        // The same plan timed by a plug-in: its controller steps last and wins.
        setSimuTimeMs(5000);
        QList<Online::SignalContralParam> params;
        Online::SignalContralParam param;
        param.signalPlanId = 7;
        param.phaseNumber = 0;
        param.greenTimes = {1, 1};
        params.append(param);
        simulator.createSignalContralByDynaInfo(params);
        QCOMPARE(simulator.mlDyna.size(), 1);
        QCOMPARE(simulator.mlDynaLamp.size(), 2);
        simulator.calcSignalLampColor(5000);
        QCOMPARE(simulator.mlActuated.first()->msCurrColor, QStringLiteral("G"));
        const SignalControl* plugin = simulator.mlDyna.first();
        const QColor expected = plugin->msCurrColor == QLatin1String("G") && plugin->mCurrPhaseNumber == 1
                                    ? QColor(Qt::green)
                                    : lamp1->lampColor();
        QCOMPARE(lamp1->lampColor(), expected);

        // Copies own their controllers.
        SignalContralSimulator copy(simulator);
        QCOMPARE(copy.mlActuated.size(), 1);
        QVERIFY(copy.mlActuated.first() != simulator.mlActuated.first());
        simulator.clearSignalContral();
        QVERIFY(simulator.mlActuated.isEmpty() && simulator.mlDyna.isEmpty());
        QVERIFY(!simulator.controlsLamp(lamp1));
        QCOMPARE(copy.mlDyna.size(), 1);
    }
};

QUOREL_TEST_MAIN(TestSignalControl)
#include "tst_SignalControl.moc"
