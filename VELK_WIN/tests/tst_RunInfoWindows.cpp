// The run information window filled from its record, and the vehicle
// property window on hand-placed vehicles: its texts by the engine's codes,
// the debug highlight of the buttons, a vehicle the run has freed, and the
// recompute step held back while the run's workers drive.

#include "VELK_WIN/editors/settings/SimulateBaseInfo.h"
#include "VELK_WIN/editors/settings/VehicleDrivingProperties.h"

#include "VELK_SIMU/engine/RunInfo.h"
#include "VELK_SIMU/tests/EngineTestRun.h"
#include "tests/common/QuorelTest.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

#include <limits>
#include <memory>

namespace {

QString labelText(QWidget* window, const char* name)
{
    QLabel* label = window->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

void clickButton(QWidget* window, const char* name)
{
    QTest::mouseClick(window->findChild<QAbstractButton*>(QLatin1String(name)), Qt::LeftButton);
}

} // namespace

class TestRunInfoWindows : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        EngineTest::releaseEngineState();
        VehicleDriving::mrDebugVehicleID = 0;
        gNetDisplayConfig.mbSimuRunning = false;
        gSimuConfig.setPauseAll(false);
    }

    // ---- run information

    void baseInfoDurations_data()
    {
        QTest::addColumn<qint64>("msecs");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << qint64(0) << QString();
        QTest::newRow("just under a minute") << qint64(59999) << QStringLiteral("0分59秒");
        QTest::newRow("minutes are not carried into hours") << qint64(3600000) << QStringLiteral("60分0秒");
        QTest::newRow("two minutes five") << qint64(125400) << QStringLiteral("2分5秒");
    }
    void baseInfoDurations()
    {
        QFETCH(qint64, msecs);
        QFETCH(QString, shown);
        SimulateBaseInfo window(nullptr);
        RunInfo info;
        info.mSimuMSecs = msecs;
        info.mPauseMSecs = msecs;
        window.openWindow(info);
        QCOMPARE(labelText(&window, "lblSimulateTimeLength"), shown);
        QCOMPARE(labelText(&window, "lblPauseTimeLength"), shown);
        QCOMPARE(labelText(&window, "lblVehiCount"), QStringLiteral("0"));
        QCOMPARE(window.windowTitle(), QStringLiteral("仿真基本信息"));
    }

    void baseInfoReplacesEverything()
    {
        SimulateBaseInfo window(nullptr);
        RunInfo first;
        first.mTotalVehiCount = 1200;
        first.mRunningVehiCount = 87;
        first.mRunInfoValue = 3;
        first.mPauseMSecs = 5000;
        first.msRunInfoText = QStringLiteral("process message");
        window.openWindow(first);
        QCOMPARE(labelText(&window, "lblVehiCount"), QStringLiteral("1200"));
        QCOMPARE(labelText(&window, "lblVehiCountRunning"), QStringLiteral("87"));
        QCOMPARE(labelText(&window, "lblThreadCount"), QStringLiteral("3"));
        auto* text = window.findChild<QTextEdit*>(QStringLiteral("teInfo"));
        QCOMPARE(text->toPlainText(), QStringLiteral("process message"));
        window.openWindow(RunInfo());
        QCOMPARE(labelText(&window, "lblVehiCount"), QStringLiteral("0"));
        QVERIFY(labelText(&window, "lblPauseTimeLength").isEmpty());
        QVERIFY(text->toPlainText().isEmpty());
        clickButton(&window, "btnClose");
        QVERIFY(!window.isVisible());
    }

    // ---- vehicle property texts

    void followingTypeTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("emergency stop") << 0 << QStringLiteral("急停");
        QTest::newRow("following") << 1 << QStringLiteral("正常跟驰");
        QTest::newRow("type 2 has none") << 2 << QString();
        QTest::newRow("merging") << 7 << QStringLiteral("汇入");
        QTest::newRow("accelerating to wait") << 12 << QStringLiteral("加速待转");
        QTest::newRow("unknown") << 13 << QString();
    }
    void followingTypeTexts()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QCOMPARE(VehicleDrivingProperties::followingTypeText(type), text);
    }

    void laneChangeTexts_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("traceEmpty");
        QTest::addColumn<bool>("onTarget");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("tracing");
        QTest::addColumn<QString>("intent");
        QTest::newRow("two to the left, not begun") << 2 << true << false << 0 << QStringLiteral("尚未变道")
                                                   << QStringLiteral("左2次变道");
        QTest::newRow("one to the right, changing") << -1 << false << false << 1 << QStringLiteral("正在变道，未至目标车道")
                                                   << QStringLiteral("右1次变道");
        QTest::newRow("on the target lane") << 1 << false << true << 1
                                            << QStringLiteral("已变至目标车道，但未完成") << QStringLiteral("左1次变道");
        QTest::newRow("cancelled") << 0 << true << false << -1 << QString() << QStringLiteral("撤销变道");
        QTest::newRow("on its lane") << 0 << true << false << 0 << QString() << QString();
    }
    void laneChangeTexts()
    {
        QFETCH(int, k);
        QFETCH(bool, traceEmpty);
        QFETCH(bool, onTarget);
        QFETCH(int, state);
        QFETCH(QString, tracing);
        QFETCH(QString, intent);
        QCOMPARE(VehicleDrivingProperties::tracingStateText(k, traceEmpty, onTarget), tracing);
        QCOMPARE(VehicleDrivingProperties::laneChangeIntentText(k, state), intent);
    }

    void headway_data()
    {
        QTest::addColumn<double>("gap");
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("headway");
        QTest::newRow("standing behind a leader") << 10.0 << 0.0 << 3600.0;
        QTest::newRow("undefined") << 0.0 << 0.0 << 0.0;
        QTest::newRow("two seconds") << 20.0 << 10.0 << 2.0;
        QTest::newRow("negative gap") << -5.0 << 10.0 << 0.0;
        QTest::newRow("very slow") << 100.0 << 0.001 << 3600.0;
    }
    void headway()
    {
        QFETCH(double, gap);
        QFETCH(double, speed);
        QFETCH(double, headway);
        QCOMPARE(VehicleDrivingProperties::headwayFront(gap, speed), headway);
    }

    // ---- vehicle property window on vehicles

    void noVehicleShowsNothing()
    {
        VehicleDrivingProperties window;
        window.openWindow(nullptr);
        QVERIFY(labelText(&window, "lblXLoc").isEmpty());
        VehicleDriving::mrDebugVehicleID = 77;
        for (const char* button : {"btnVehcleSelf", "btnVehcleFront", "btnReCalculate", "btnRefresh"})
            clickButton(&window, button);
        QVERIFY(labelText(&window, "lblXLoc").isEmpty());
        QCOMPARE(VehicleDriving::mrDebugVehicleID, 77L);
        window.close();
    }

    void showsPlacedVehicle()
    {
        EngineTest::Network net(1.0);
        GLink* link = net.addStraight(1, 0, 0, 200, 2);
        EngineTest::PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(link, 0, 10.0, 5.0);
        EngineTest::PlacedVehicles::index();
        VehicleDrivingProperties window;
        VehicleDriving::mrDebugVehicleID = 0;
        window.openWindow(vehicle);
        QCOMPARE(window.windowTitle(), QStringLiteral("车辆%1的行车信息").arg(vehicle->id()));
        QCOMPARE(labelText(&window, "lblRoadID"), QStringLiteral("1  (Link)"));
        QCOMPARE(labelText(&window, "lblLaneNumber"), QStringLiteral("1"));
        QCOMPARE(labelText(&window, "lblSpeed"), QStringLiteral("18.00 (km/h)"));
        QVERIFY(labelText(&window, "lblVirtualLaneNumber").isEmpty());
        QVERIFY(labelText(&window, "lblHeadwayFront").isEmpty());
        QVERIFY(labelText(&window, "lblDistToVehiFront").isEmpty());
        // Opening leaves the highlight alone; the self button sets it.
        QCOMPARE(VehicleDriving::mrDebugVehicleID, 0L);
        clickButton(&window, "btnVehcleSelf");
        QCOMPARE(VehicleDriving::mrDebugVehicleID, vehicle->id());
        // A side without a neighbour empties the values and the highlight.
        clickButton(&window, "btnVehcleLFront");
        QVERIFY(labelText(&window, "lblXLoc").isEmpty());
        QCOMPARE(VehicleDriving::mrDebugVehicleID, 0L);
        clickButton(&window, "btnRefresh");
        QVERIFY(!labelText(&window, "lblXLoc").isEmpty());
        QCOMPARE(VehicleDriving::mrDebugVehicleID, 0L);
        window.close();
    }

    void infoBoxTexts_data()
    {
        QTest::addColumn<bool>("queued");
        QTest::addColumn<bool>("noPath");
        QTest::addColumn<QString>("shown");
        const QString noPath = QStringLiteral("受限行措施、事件区阻挡等因素影响，车辆无后续通路，停车等待。");
        QTest::newRow("driving") << false << false << QString();
        QTest::newRow("queued") << true << false << QStringLiteral("正在排队");
        QTest::newRow("no onward path") << false << true << noPath;
        QTest::newRow("queued without onward path") << true << true << QStringLiteral("正在排队\n") + noPath;
    }
    void infoBoxTexts()
    {
        QFETCH(bool, queued);
        QFETCH(bool, noPath);
        QFETCH(QString, shown);
        EngineTest::Network net(1.0);
        GLink* link = net.addStraight(1, 0, 0, 200, 1);
        EngineTest::PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(link, 0, 10.0, 5.0);
        vehicle->setQueued(queued);
        vehicle->driver()->mbOnLimitedLane = noPath;
        VehicleDrivingProperties window;
        window.openWindow(vehicle);
        QCOMPARE(window.findChild<QTextEdit*>(QStringLiteral("teInfo"))->toPlainText(), shown);
        window.close();
    }

    // The run frees its vehicles; the window must not reach them afterwards.
    void freedVehicleIsNotReached()
    {
        EngineTest::Network net(1.0);
        GLink* link = net.addStraight(1, 0, 0, 200, 1);
        VehicleDrivingProperties window;
        {
            EngineTest::PlacedVehicles placed;
            GVehicle* vehicle = placed.onLane(link, 0, 10.0, 5.0);
            window.openWindow(vehicle);
            QVERIFY(!labelText(&window, "lblXLoc").isEmpty());
        }
        gNetDisplayConfig.mbSimuRunning = false;
        for (const char* button : {"btnVehcleSelf", "btnVehcleFront", "btnVehicleRear", "btnVehcleRRear",
                                   "btnReCalculate", "btnRefresh"}) {
            clickButton(&window, button);
            QVERIFY2(labelText(&window, "lblXLoc").isEmpty(), button);
        }
        window.close();
    }

    void recomputeOnlyWhileWorkersWait_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("steps");
        QTest::newRow("stopped") << false << false << true;
        QTest::newRow("paused") << true << true << true;
        QTest::newRow("running") << true << false << false;
    }
    void recomputeOnlyWhileWorkersWait()
    {
        QFETCH(bool, running);
        QFETCH(bool, paused);
        QFETCH(bool, steps);
        EngineTest::Network net(1.0);
        EngineTest::FastRun run(60, 1, 7);
        GLink* link = net.addStraight(1, 0, 0, 200, 1);
        EngineTest::PlacedVehicles placed;
        GVehicle* vehicle = placed.onLane(link, 0, 10.0, 10.0);
        EngineTest::PlacedVehicles::index();
        VehicleDrivingProperties window;
        window.openWindow(vehicle);
        const double before = vehicle->driver()->getVehiDrivDistance(UnitOfMeasure::Default);
        gNetDisplayConfig.mbSimuRunning = running;
        gSimuConfig.setPauseAll(paused);
        VehicleDriving::mrDebugVehicleID = 0;
        clickButton(&window, "btnReCalculate");
        const double after = vehicle->driver()->getVehiDrivDistance(UnitOfMeasure::Default);
        QCOMPARE(after > before, steps);
        QCOMPARE(VehicleDriving::mrDebugVehicleID, steps ? vehicle->id() : 0L);
        gSimuConfig.setPauseAll(false);
        gNetDisplayConfig.mbSimuRunning = false;
        window.close();
    }
};

QUOREL_TEST_MAIN(TestRunInfoWindows)
#include "tst_RunInfoWindows.moc"
