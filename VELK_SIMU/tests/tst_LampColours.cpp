// Lamp colours of fixed-time plans during a run, and the run counters reset
// at run start.
#include "tests/common/QuorelTest.h"

#include "EngineTestRun.h"

#include "VELK_DB/records/signal/SignalLamp.h"

using namespace EngineTest;

namespace {

const QList<Online::ColorInterval> kCycle{{QStringLiteral("R"), 30}, {QStringLiteral("G"), 25}, {QStringLiteral("Y"), 5}};

} // namespace

class TestLampColours : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { gNetDisplayConfig.mbSimuRunning = false; }

    void colourOfTheCycle_data()
    {
        QTest::addColumn<int>("phaseDifference");
        QTest::addColumn<int>("planStart");
        QTest::addColumn<int>("step");   // 10 steps a second
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("spent");
        QTest::addColumn<int>("left");
        QTest::newRow("early red") << 0 << 0 << 100 << QColor(Qt::red) << 10000 << 20000;
        QTest::newRow("last moment of red") << 0 << 0 << 300 << QColor(Qt::red) << 30000 << 0;
        QTest::newRow("green") << 0 << 0 << 400 << QColor(Qt::green) << 10000 << 15000;
        QTest::newRow("yellow") << 0 << 0 << 580 << QColor(Qt::yellow) << 3000 << 2000;
        QTest::newRow("next cycle") << 0 << 0 << 610 << QColor(Qt::red) << 1000 << 29000;
        // e = ((60 − 20)·1000 + 16000) mod 60000 = 56000: 1 s into yellow.
        QTest::newRow("phase difference") << 20 << 0 << 160 << QColor(Qt::yellow) << 1000 << 4000;
        // e = 55000 ends green exactly: a boundary belongs to the earlier colour.
        QTest::newRow("phase difference, end of green") << 20 << 0 << 150 << QColor(Qt::green) << 25000 << 0;
        // Time is counted from the plan's start.
        QTest::newRow("later plan") << 0 << 100 << 1100 << QColor(Qt::red) << 10000 << 20000;
        QTest::newRow("before the plan") << 0 << 100 << 500 << QColor(Qt::gray) << 0 << 0;
        // The plan is active strictly after its start.
        QTest::newRow("at the plan's start") << 0 << 0 << 0 << QColor(Qt::gray) << 0 << 0;
    }

    void colourOfTheCycle()
    {
        QFETCH(int, phaseDifference);
        QFETCH(int, planStart);
        QFETCH(int, step);
        QFETCH(QColor, colour);
        QFETCH(int, spent);
        QFETCH(int, left);
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 200, 1);
        GSignalLamp* lamp = net.addLamp(1, link, 0, 20.0, kCycle, phaseDifference, 100000);
        lamp->mpSignalLamp->phase->mSignalPlan->mStartTime = planStart;
        FastRun settings(0, 1, 1);
        gNetDisplayConfig.mbSimuRunning = true;
        gSimuConfig.setBatchNumber(step);
        VehicleDrivingManagerTask manager;
        manager.calcLampColor(lamp, step);
        QCOMPARE(lamp->lampColor(), colour);
        if (colour != QColor(Qt::gray)) {
            QCOMPARE(lamp->mColorElapsedMs, spent);
            QCOMPARE(lamp->mColorRemainingMs, left);
            QCOMPARE(lamp->mlLampColor.last().batchNumber, long(step));
        }
    }

    void colourLeftOrGrey_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("greenSeconds");
        QTest::addColumn<QColor>("colour");
        // Without the run flag every fixed-time lamp is grey.
        QTest::newRow("no run flag") << false << 60 << QColor(Qt::gray);
        // A cycle without time has no position: the lamp keeps its colour.
        QTest::newRow("cycle without time") << true << 0 << QColor(Qt::green);
    }

    void colourLeftOrGrey()
    {
        QFETCH(bool, running);
        QFETCH(int, greenSeconds);
        QFETCH(QColor, colour);
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 200, 1);
        GSignalLamp* lamp = net.addLamp(1, link, 0, 20.0, {{QStringLiteral("G"), greenSeconds}});
        lamp->setLampColor(QColor(Qt::green));
        FastRun settings(0, 1, 1);
        gNetDisplayConfig.mbSimuRunning = running;
        gSimuConfig.setBatchNumber(100);
        VehicleDrivingManagerTask manager;
        manager.calcLampColor(lamp, 100);
        QCOMPARE(lamp->lampColor(), colour);
    }

    void theLatestActivePhaseWins()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 200, 1);
        GSignalLamp* lamp = net.addLamp(1, link, 0, 20.0, kCycle);
        // A second phase of another plan, active too and listed later: all green.
        auto* plan = new SignalPlan(2, QStringLiteral("second"), 0, 0, 0, 100000);
        auto* phase = new SignalPhase;
        phase->mId = 2;
        phase->colorList = {{QStringLiteral("G"), 60}};
        phase->mSignalPlan = plan;
        plan->addPhase(phase);
        lamp->mpSignalLamp->phases.append(phase);
        FastRun settings(0, 1, 1);
        gNetDisplayConfig.mbSimuRunning = true;
        gSimuConfig.setBatchNumber(100);
        VehicleDrivingManagerTask manager;
        manager.calcLampColor(lamp, 100);
        QCOMPARE(lamp->lampColor(), QColor(Qt::green));
        QCOMPARE(lamp->mpSignalLamp->phase, phase);
        lamp->mpSignalLamp->phases.removeAll(phase);
        delete phase;
        delete plan;
    }

    void runCountersStartAtZero()
    {
        Network net;
        GLink* a = net.addStraight(1, 0, 0, 200, 1);
        GLink* b = net.addStraight(2, 210, 0, 200, 1);
        net.connect(11, a, b, {{0, 0}});
        GDecisionPoint* point = net.addDecisionPoint(a, 20.0, {{{a, b}, 1.0}});
        auto* interval = new RoutingFlowByInterval;
        auto* ratio = new RoutingFLowRatio;
        ratio->routingID = 1;
        ratio->vehiCount = 12;
        interval->ratios.append(ratio);
        point->mpDecisionPoint->flowRatioIntervals.append(interval);
        GSignalLamp* lamp = net.addLamp(1, a, 0, 20.0, kCycle);
        lamp->mpSignalLamp->phase->mCycleTime = 60;
        lamp->mpSignalLamp->phase->periodBeginTime = 9000;
        FastRun settings(0, 1, 1);
        VehicleDrivingManagerTask manager;
        manager.initGDecitions();
        manager.initSignalGroup();
        QCOMPARE(ratio->vehiCount, 0);
        QCOMPARE(lamp->mpSignalLamp->phase->mCycleTime, 0);
        QCOMPARE(lamp->mpSignalLamp->phase->periodBeginTime, 0LL);
    }
};

QUOREL_TEST_MAIN(TestLampColours)
#include "tst_LampColours.moc"
