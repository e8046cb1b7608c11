// The run control and the step hand-shake: start, single steps, pause and
// resume, stop joining every thread, a failing step that does not stall the
// run, and the settings a fresh start applies.
#include "tests/common/QuorelTest.h"

#include "EngineTestRun.h"

#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_SIMU/engine/RunControl.h"
#include "VELK_SIMU/engine/VehicleDrivingTask.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonObject>

using namespace EngineTest;

namespace {

// Serves events until the condition holds; false after the time-out.
template <typename Condition>
bool waitFor(Condition condition, int timeoutMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

int stepsSeen(Recorder& recorder)
{
    // The recorder is appended to on the manager thread while the workers wait;
    // reading its size is safe once the manager is parked, and good enough as a
    // progress probe otherwise through this mutex-free counter.
    return recorder.count.load();
}

void addDemand(Network& net, GLink* link, int seconds, int count)
{
    net.addType(Network::carType(1));
    const VehicleComposition cons = Network::composition(1, {{1, 1.0}});
    ghVehicleComposition.insert(cons.vehicleConsCode, cons);
    net.addDeparture(1, link, {Network::interval(1, seconds, count, cons)});
}

} // namespace

class TestRunControl : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        releaseEngineState();
        gNetDisplayConfig.mbSimuRunning = false;
    }

    void configSwitches_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<bool>("byCpu");
        QTest::addColumn<int>("efficiency");
        QTest::addColumn<bool>("bySteps");
        QTest::addColumn<bool>("writeResults");
        QTest::addColumn<bool>("metis");
        QTest::newRow("keys absent take the defaults")
            << QJsonObject{{QStringLiteral("other"), 1}} << false << 1 << false << true << false;
        QTest::newRow("every key set") << QJsonObject{{QStringLiteral("__timebycpu"), true},
                                                      {QStringLiteral("__efficiency"), 2},
                                                      {QStringLiteral("__custsimubysteps"), true},
                                                      {QStringLiteral("__writesimuresult"), false},
                                                      {QStringLiteral("__distrlinkbymetis"), true}}
                                       << true << 2 << true << false << true;
        QTest::newRow("cpu time only as a JSON boolean")
            << QJsonObject{{QStringLiteral("__timebycpu"), 1}} << false << 1 << false << true << false;
    }

    void configSwitches()
    {
        QFETCH(QJsonObject, config);
        QFETCH(bool, byCpu);
        QFETCH(int, efficiency);
        QFETCH(bool, bySteps);
        QFETCH(bool, writeResults);
        QFETCH(bool, metis);
        gSimuConfig.inital();
        RunControl::applyConfigSwitches(config);
        QCOMPARE(gSimuConfig.mbByCpuTime, byCpu);
        QCOMPARE(gSimuConfig.mEfficiency, efficiency);
        QCOMPARE(gbCustSimuBySteps, bySteps);
        QCOMPARE(gSimuConfig.mbWriteSimuResult, writeResults);
        QCOMPARE(gSimuConfig.mbDistrLinkByMetis, metis);
        gbCustSimuBySteps = false;
        gSimuConfig.inital();
    }

    void emptyConfigChangesNothing()
    {
        gSimuConfig.inital();
        gSimuConfig.mEfficiency = 3;
        RunControl::applyConfigSwitches(QJsonObject());
        QCOMPARE(gSimuConfig.mEfficiency, 3);
        gSimuConfig.inital();
    }

    void freshStartPreparesTheRun()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        addDemand(net, link, 60, 10);
        auto* second = net.addDeparture(2, link, {});
        GBusLine line(new BusLine, &net.scene());
        net.scene().mlGBusLine.append(&line);
        FastRun settings(0, 2, 4242);
        gbEnableInteraction = true;
        Vehicle::generId = 77;
        RecordingPlugin plugin;
        RunControl control;
        control.start();
        QVERIFY(waitFor([&]() { return stepsSeen(plugin.recorder) > 3; }));
        QCOMPARE(gRandomNumberManager.mlSeed, 4242L);
        QVERIFY(!gbEnableInteraction);
        QVERIFY(gNetDisplayConfig.mbSimuRunning);
        QCOMPARE(net.scene().mlGDeparturePoint.at(0)->mSerialNumber, 1);
        QCOMPARE(second->mSerialNumber, 2);
        QCOMPARE(line.mSerialNumber, 3);
        QCOMPARE(control.drivingTasks().size(), 2);
        control.stop();
        net.scene().mlGBusLine.clear();
        // The run flag falls with the stop: lamps go grey again.
        QVERIFY(!gNetDisplayConfig.mbSimuRunning);
    }

    void stopJoinsEveryThread()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 2);
        addDemand(net, link, 600, 300);
        // No duration: only stop ends the run.
        FastRun settings(0, 3, 1);
        RecordingPlugin plugin;
        RunControl control;
        control.start();
        QVERIFY(waitFor([&]() { return stepsSeen(plugin.recorder) > 30; }));
        QVERIFY(control.isRunning());
        control.stop();
        QVERIFY(!control.isRunning());
        QVERIFY(control.manager()->isFinished());
        for (VehicleDrivingTask* task : control.drivingTasks())
            QVERIFY(task->isFinished());
        // The pools gave everything back.
        QCOMPARE(gGVehicleMemPool.blockCount(), 0);
        QCOMPARE(gVehicleSupervisor.mGVehicleQueue.mnCount, 0);
    }

    void singleStepsAdvanceOneStepEach()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        addDemand(net, link, 60, 10);
        FastRun settings(0, 2, 1);
        RecordingPlugin plugin;
        RunControl control;
        // The first step of a fresh run also runs the set-up step 0 (no driving).
        control.step();
        QVERIFY(waitFor([&]() { return stepsSeen(plugin.recorder) >= 1; }));
        QThread::msleep(50);
        const int first = stepsSeen(plugin.recorder);
        QVERIFY(first <= 2);
        for (int k = 1; k <= 4; ++k) {
            control.step();
            QVERIFY(waitFor([&]() { return stepsSeen(plugin.recorder) >= first + k; }));
            // The run waits for the next step: the manager does not run ahead.
            QThread::msleep(50);
            QCOMPARE(stepsSeen(plugin.recorder), first + k);
        }
        control.stop();
        QVERIFY(!control.isRunning());
    }

    void pauseHoldsTheRunAndStartResumes()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        addDemand(net, link, 600, 100);
        FastRun settings(0, 2, 1);
        RecordingPlugin plugin;
        RunControl control;
        control.start();
        QVERIFY(waitFor([&]() { return stepsSeen(plugin.recorder) > 10; }));
        control.pause();
        QVERIFY(control.isPaused());
        // At most the step in progress completes.
        QThread::msleep(30);
        const int held = stepsSeen(plugin.recorder);
        QThread::msleep(100);
        QVERIFY(stepsSeen(plugin.recorder) <= held + 1);
        control.start();
        QVERIFY(!control.isPaused());
        QVERIFY(waitFor([&]() { return stepsSeen(plugin.recorder) > held + 10; }));
        control.stop();
    }

    void aFailingStepDoesNotStallTheRun()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        addDemand(net, link, 10, 10);
        FastRun settings(12, 3, 1);
        RecordingPlugin plugin;
        plugin.recorder.throwAtStep = 5;
        RunControl control;
        control.start();
        QVERIFY(control.waitUntilFinished(120000));
        // The failed step was done again and the run went on to its end.
        QVERIFY(plugin.recorder.throwAtStep < 0);
        QVERIFY(plugin.recorder.count.load() >= 120);
        control.stop();
        for (VehicleDrivingTask* task : control.drivingTasks())
            QVERIFY(task->isFinished());
    }

    void overtimeIsSignalledOnce()
    {
        Network net;
        net.addStraight(1, 0, 0, 300, 1);
        FastRun settings(3, 1, 1);
        RunControl control;
        int overtime = 0;
        connect(&control, &RunControl::overtime, this, [&overtime]() { ++overtime; });
        control.start();
        QVERIFY(control.waitUntilFinished(60000));
        QCoreApplication::processEvents();
        QCOMPARE(overtime, 1);
        control.stop();
    }
};

QUOREL_TEST_MAIN(TestRunControl)
#include "tst_RunControl.moc"
