// The main window's run commands driven headless on a small network built in
// the window's scene: start, single steps, pause, stop with its result files,
// the vetoes, the end of a run by its duration, the display intervals and the
// run summary line, and the simulation interface's run operations.
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/config/SimulateConfiguration.h"
#include "VELK_DB/records/demand/VehicleComposition.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_NET/api/NetBuilder.h"
#include "VELK_NET/api/NetInterfaceBaseImpl.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/RunControl.h"
#include "VELK_SIMU/engine/RunInfo.h"
#include "VELK_NET/common/RecordPools.h"
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VelkInterfaces/engine/IVehicleDrivingTask.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/model/IModelSimu.h"
#include "VelkInterfaces/model/IVelkModel.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"
#include "VelkInterfaces/views/IDispatchPoint.h"
#include "platform/velksupport/JsonConfig.h"

#include "tst_RunNetwork_fixture.h"
#include "tst_VELK_fixture.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QVector3D>
#include <QtNetwork/QHostAddress>
#include <QtWebSockets/QWebSocket>
#include <QtWebSockets/QWebSocketServer>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QLineEdit>

#include <atomic>
#include <cmath>
#include <thread>

using namespace ShellTest;
using namespace RunFixture;

namespace {

// Plug-in hooks: a veto switch, step and hook counts, the result folders named.
class RunHooks : public CustomerSimulator
{
public:
    void beforeStart(bool& keepOn) override
    {
        ++starts;
        keepOn = allow;
    }
    // Counts the step; pauses the run between two steps when asked, as a
    // user's pause there would.
    void afterOneStep() override
    {
        if (steps.load() + 1 == pauseAtStep.load()) {
            pausedAfter = int(gSimuConfig.batchNumber());
            gSimuConfig.setPauseAll(true);
        }
        ++steps;
    }
    void afterStop() override { ++stops; }
    void writeSimuResult(QString folder) override { folders << folder; }

    bool allow = true;
    std::atomic<int> steps{0};
    std::atomic<int> pauseAtStep{-1};
    std::atomic<int> pausedAfter{-1};
    int starts = 0;
    int stops = 0;
    QStringList folders;
};

class RunPlugin : public VelkPlugin
{
public:
    RunPlugin() { gpVelkPlugin = this; }
    ~RunPlugin() override { gpVelkPlugin = nullptr; }
    CustomerSimulator* customerSimulator() override { return &hooks; }
    RunHooks hooks;
};

class VetoSimu : public IModelSimu
{
public:
    void beforeStart(bool& keepOn) override { keepOn = allow; }
    void afterStop() override { ++stops; }
    bool allow = true;
    int stops = 0;
};

class VetoModel : public IVelkModel
{
public:
    VetoModel() { gpPubModel = this; }
    ~VetoModel() override { gpPubModel = nullptr; }
    IModelSimu* modelSimu() override { return &simu; }
    VetoSimu simu;
};

QString resultRoot(const QString& networkFile)
{
    return FileHelper::appDir() + QStringLiteral("SimuResult/") + networkFile;
}

int resultFolderCount(const QString& networkFile)
{
    return QDir(resultRoot(networkFile)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

} // namespace

class TestRunControlWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetProcess();
        gNetDisplayConfig.mbSimuRunning = false;
    }
    void cleanup()
    {
        gSimuConfig.inital();
        gSimuConfig.setPauseAll(false);
        gNetDisplayConfig.mbSimuRunning = false;
        ghVehicleType.clear();
        ghVehicleComposition.clear();
        resetProcess();
    }

    void displayIntervals_data()
    {
        QTest::addColumn<double>("accuracy");
        QTest::addColumn<double>("speedUp");
        QTest::addColumn<int>("refreshMs");
        QTest::addColumn<int>("infoMs");
        QTest::newRow("10 steps a second at real time") << 10.0 << 1.0 << 97 << 1000;
        QTest::newRow("fewer than one step a real second") << 1.0 << 0.5 << 1 << 2000;
        QTest::newRow("500 steps a real second") << 10.0 << 50.0 << 1 << 20;
        QTest::newRow("speed-up of 1000") << 10.0 << 1000.0 << 1 << 1;
        QTest::newRow("fractional speed-up truncated after the product") << 3.0 << 1.5 << 247 << 666;
        QTest::newRow("speed-up below one") << 10.0 << 0.5 << 197 << 2000;
    }

    void displayIntervals()
    {
        QFETCH(double, accuracy);
        QFETCH(double, speedUp);
        QFETCH(int, refreshMs);
        QFETCH(int, infoMs);
        QCOMPARE(VELK::refreshIntervalMs(accuracy, speedUp), refreshMs);
        QCOMPARE(VELK::runInfoIntervalMs(speedUp), infoMs);
    }

    void smoothing_data()
    {
        QTest::addColumn<double>("accuracy");
        QTest::addColumn<double>("speedUp");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("direct");
        // View bounds 4 and 30 steps a second; the previous state is 3 frames, interpolating.
        QTest::newRow("10 steps at 60 Hz") << 10.0 << 1.0 << 60.0 << 5 << false;
        QTest::newRow("speed-up above 3 places directly") << 5.0 << 4.0 << 60.0 << 0 << true;
        QTest::newRow("at the lower bound") << 4.0 << 1.0 << 60.0 << 0 << true;
        QTest::newRow("at the upper bound") << 30.0 << 1.0 << 60.0 << 0 << true;
        QTest::newRow("half a frame rounds away from zero") << 20.0 << 1.0 << 50.0 << 2 << false;
        QTest::newRow("under two frames keeps the previous state") << 20.0 << 1.0 << 25.0 << 3 << false;
    }

    void smoothing()
    {
        QFETCH(double, accuracy);
        QFETCH(double, speedUp);
        QFETCH(double, rate);
        QFETCH(int, frames);
        QFETCH(bool, direct);
        const VELK::Smoothing result = VELK::smoothingFor(accuracy, speedUp, rate, 4.0, 30.0, VELK::Smoothing{3, false});
        QCOMPARE(result.frames, frames);
        QCOMPARE(result.direct, direct);
    }

    void runInfoText_data()
    {
        QTest::addColumn<qint64>("simuMs");
        QTest::addColumn<bool>("withFrameRate");
        QTest::addColumn<QString>("text");
        QTest::newRow("59999 ms shows 59 s")
            << qint64(59999) << false
            << QStringLiteral("仿真时间:59秒,仿真倍速:2倍,总车数:7辆,实时车数:3辆,总人数:0人,实时人数:0人");
        QTest::newRow("frame rate appended")
            << qint64(1000) << true
            << QStringLiteral("仿真时间:1秒,仿真倍速:2倍,总车数:7辆,实时车数:3辆,总人数:0人,实时人数:0人,帧率:60HZ");
    }

    void runInfoText()
    {
        QFETCH(qint64, simuMs);
        QFETCH(bool, withFrameRate);
        QFETCH(QString, text);
        RunInfo info;
        info.mSimuMSecs = simuMs;
        info.mTotalVehiCount = 7;
        info.mRunningVehiCount = 3;
        QCOMPARE(VELK::runInfoText(info, 2.0, withFrameRate), text);
    }

    // Step, step, run, pause, resume, stop: one run of threads throughout,
    // one step per step command, and the actions of each state.
    void stepRunPauseStop()
    {
        writeConfig(QJsonObject{{"__allowspopup", false}, {"__writesimuresult", false}, {"__efficiency", 1}});
        RunNetwork net;
        RunPlugin plugin;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error), qPrintable(error));
        fastSettings(0);
        RunControl* control = window->runControl();

        window->runStepMode();
        QVERIFY(control->isRunning());
        QVERIFY(gNetDisplayConfig.mbSimuRunning);
        VehicleDrivingManagerTask* manager = control->manager();
        // The manager has run the released step and waits before the next.
        auto caughtUp = [&]() { return manager->batchNumber() > gSimuConfig.batchNumber(); };
        QVERIFY(serveUntil(caughtUp));
        const int first = plugin.hooks.steps.load();
        for (int k = 1; k <= 3; ++k) {
            window->runStepMode();
            QVERIFY(serveUntil(caughtUp));
            // The manager never runs past the released step.
            QCOMPARE(manager->batchNumber(), long(gSimuConfig.batchNumber()) + 1);
            QCOMPARE(plugin.hooks.steps.load(), first + k);
        }
        // A step command does not free the run's commands.
        QVERIFY(!window->form().actionNewFile->isEnabled());
        // Vetoes are asked once, when the step command starts the run.
        QCOMPARE(plugin.hooks.starts, 1);

        window->runMode();
        QCOMPARE(control->manager(), manager);
        QVERIFY(serveUntil([&]() { return plugin.hooks.steps.load() > first + 20; }));
        QVERIFY(window->form().actionPause->isEnabled());
        QVERIFY(window->form().actionStop->isEnabled());
        QVERIFY(!window->form().actionRun->isEnabled());
        // The settings window takes no duration while the run goes, and
        // opened now it keeps the thread count of the going workers.
        QWidget* settings = nullptr;
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (child->inherits("SimulateConfigurationEditor"))
                settings = child;
        }
        QVERIFY(settings && settings->inherits("SimulateConfigurationEditor"));
        auto* duration = settings->findChild<QWidget*>(QStringLiteral("leSimuInterval"));
        auto* threads = settings->findChild<QWidget*>(QStringLiteral("cbxThreadCount"));
        QVERIFY(duration && threads);
        QVERIFY(!duration->isEnabled());
        window->simuConfigMode();
        QVERIFY(!threads->isEnabledTo(threads->parentWidget()));
        settings->close();
        // A run command during the run asks the vetoes again but keeps the threads.
        window->runMode();
        QCOMPARE(plugin.hooks.starts, 2);
        QCOMPARE(control->manager(), manager);

        // Paused between two steps, a step command runs exactly one step.
        const int pauseAt = plugin.hooks.steps.load() + 5;
        plugin.hooks.pauseAtStep = pauseAt;
        QVERIFY(serveUntil([&]() { return plugin.hooks.steps.load() >= pauseAt; }));
        QVERIFY(gSimuConfig.isPauseAll());
        // The manager has finished that step and stands before the next.
        QVERIFY(serveUntil([&]() { return gSimuConfig.batchNumber() > plugin.hooks.pausedAfter.load(); }));
        window->runStepMode();
        QVERIFY(serveUntil(caughtUp));
        QCOMPARE(plugin.hooks.steps.load(), pauseAt + 1);

        window->pauseMode();
        QVERIFY(gSimuConfig.isPauseAll());
        QVERIFY(window->form().actionRun->isEnabled());
        QVERIFY(window->form().actionStepSimu->isEnabled());
        const int starts = plugin.hooks.starts;
        window->runMode();
        // Resuming asks no veto and keeps the threads.
        QCOMPARE(plugin.hooks.starts, starts);
        QVERIFY(!gSimuConfig.isPauseAll());
        QCOMPARE(control->manager(), manager);

        window->stopMode();
        QVERIFY(!control->isRunning());
        QVERIFY(!gNetDisplayConfig.mbSimuRunning);
        QCOMPARE(plugin.hooks.stops, 1);
        QVERIFY(duration->isEnabled());
        QVERIFY(window->form().actionRun->isEnabled());
        QVERIFY(window->form().actionNewFile->isEnabled());
        QVERIFY(!window->form().actionStop->isEnabled());
        QVERIFY(!window->form().actionPause->isEnabled());
        QVERIFY(!window->form().actionStepSimu->isEnabled());
        // Writing was off: no result folder.
        QCOMPARE(resultFolderCount(net.fileName()), 0);
        // Every driving worker that ended has its line in the process log.
        const QString finished = uiTextTable()[530].arg(0);
        QVERIFY(serveUntil([&]() { return window->processLog().contains(finished); }));
        window.reset();
    }

    // A run that reaches its duration stops itself; the result files are
    // written once, and the plug-in's writer gets the same folder.
    void runEndsAtDurationWithResultsOnce()
    {
        writeConfig(QJsonObject{{"__allowspopup", false}, {"__writesimuresult", true}, {"__efficiency", 1}});
        RunNetwork net;
        RunPlugin plugin;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error), qPrintable(error));
        fastSettings(5);
        RunControl* control = window->runControl();

        window->runMode();
        QVERIFY(serveUntil([]() { return !gNetDisplayConfig.mbSimuRunning; }));
        QVERIFY(!control->isRunning());
        QVERIFY(window->form().actionRun->isEnabled());
        QVERIFY(!control->lastResultFolder().isEmpty());
        QVERIFY(control->lastResultsWritten());
        QVERIFY(!QDir(control->lastResultFolder()).entryList(QDir::Files).isEmpty());
        QCOMPARE(resultFolderCount(net.fileName()), 1);
        QCOMPARE(plugin.hooks.folders, QStringList{control->lastResultFolder()});
        QCOMPARE(plugin.hooks.stops, 1);
        // A later stop command of the stopped run changes nothing.
        window->stopMode();
        QCOMPARE(plugin.hooks.folders.size(), 1);
        QCOMPARE(resultFolderCount(net.fileName()), 1);
        window.reset();
    }

    void vetoes_data()
    {
        QTest::addColumn<bool>("pluginAllows");
        QTest::addColumn<bool>("modelAllows");
        QTest::addColumn<bool>("step");
        QTest::newRow("plug-in refuses the run command") << false << true << false;
        QTest::newRow("model refuses the run command") << true << false << false;
        QTest::newRow("plug-in refuses the step command") << false << true << true;
        QTest::newRow("model refuses the step command") << true << false << true;
    }

    // A veto runs the stop sequence: hooks told, no threads, editing state back.
    void vetoes()
    {
        QFETCH(bool, pluginAllows);
        QFETCH(bool, modelAllows);
        QFETCH(bool, step);
        writeConfig(QJsonObject{{"__allowspopup", false}, {"__writesimuresult", true}});
        RunNetwork net;
        RunPlugin plugin;
        plugin.hooks.allow = pluginAllows;
        VetoModel model;
        model.simu.allow = modelAllows;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error), qPrintable(error));
        fastSettings(0);

        if (step)
            window->runStepMode();
        else
            window->runMode();
        QVERIFY(!window->runControl()->isRunning());
        QVERIFY(!window->runControl()->manager());
        QVERIFY(!gNetDisplayConfig.mbSimuRunning);
        QCOMPARE(plugin.hooks.steps.load(), 0);
        QCOMPARE(plugin.hooks.stops, 1);
        QCOMPARE(model.simu.stops, 1);
        QVERIFY(window->form().actionRun->isEnabled());
        QVERIFY(!window->form().actionStop->isEnabled());
        QCOMPARE(resultFolderCount(net.fileName()), 0);
        window.reset();
    }

    // The run information tick fills the status bar's field.
    void runInformationShown()
    {
        writeConfig(QJsonObject{{"__allowspopup", false}, {"__writesimuresult", false}, {"__efficiency", 1}});
        RunNetwork net;
        RunPlugin plugin;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error), qPrintable(error));
        fastSettings(0);
        window->runMode();
        QVERIFY(serveUntil([&]() { return plugin.hooks.steps.load() > 50; }));
        // In step mode the engine stands still between two steps.
        window->runStepMode();
        VehicleDrivingManagerTask* manager = window->runControl()->manager();
        QVERIFY(serveUntil([&]() { return manager->batchNumber() > gSimuConfig.batchNumber(); }));
        // The refresh tick puts every started vehicle into the scene at its place.
        window->doVehiRefreshTimer();
        int placed = 0;
        for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles()) {
            if (!vehicle->isStarted())
                continue;
            ++placed;
            QCOMPARE(vehicle->scene(), gpScene->scene());
            QCOMPARE(vehicle->QGraphicsItem::pos(), QPointF(vehicle->mfDrawX, vehicle->mfDrawY));
        }
        QVERIFY(placed > 0);
        window->doVehiInfoTimer();
        auto* field = window->findChild<QLineEdit*>(QStringLiteral("mpRunInfoEdit"));
        QVERIFY(field);
        QVERIFY2(field->text().startsWith(QStringLiteral("仿真时间:")), qPrintable(field->text()));
        QCOMPARE(field->cursorPosition(), 0);
        window->stopMode();
        window.reset();
    }

    void threadRestart_data()
    {
        QTest::addColumn<long>("id");
        QTest::addColumn<bool>("duringRun");
        QTest::addColumn<bool>("restarted");
        QTest::newRow("a worker of the going run") << 1L << true << true;
        QTest::newRow("a negative id") << -1L << true << false;
        QTest::newRow("an id past the workers") << 2L << true << false;
        QTest::newRow("a worker stopped with its run") << 0L << false << false;
    }

    // Only a worker of the run that was not stopped on purpose is restarted.
    void threadRestart()
    {
        QFETCH(long, id);
        QFETCH(bool, duringRun);
        QFETCH(bool, restarted);
        writeConfig(QJsonObject{{"__allowspopup", false}, {"__writesimuresult", false}, {"__efficiency", 1}});
        RunNetwork net;
        RunPlugin plugin;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error), qPrintable(error));
        fastSettings(0);
        window->runMode();
        window->pauseMode();
        if (!duringRun)
            window->stopMode();
        auto* label = window->findChild<QLabel*>(QStringLiteral("mpStatusMessageLabel"));
        QVERIFY(label);
        label->clear();
        QVERIFY(QMetaObject::invokeMethod(window.get(), "doThreadNotRunning", Q_ARG(long, id)));
        QCOMPARE(label->text(), restarted ? uiTextTable()[529].arg(id) : QString());
        if (!duringRun) {
            for (IVehicleDrivingTask* task : window->vehicleDrivingTasks())
                QVERIFY(!task->running());
        }
        window->stopMode();
        window.reset();
    }

    // The restart for a plug-in starts a run only when none goes.
    void restartForPlugin()
    {
        writeConfig(QJsonObject{{"__allowspopup", false}, {"__writesimuresult", false}, {"__efficiency", 1}});
        RunNetwork net;
        RunPlugin plugin;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error), qPrintable(error));
        fastSettings(0);
        QVERIFY(QMetaObject::invokeMethod(window.get(), "checkIfReStartSimu"));
        QVERIFY(window->runControl()->isRunning());
        VehicleDrivingManagerTask* manager = window->runControl()->manager();
        QVERIFY(QMetaObject::invokeMethod(window.get(), "checkIfReStartSimu"));
        QCOMPARE(window->runControl()->manager(), manager);
        QCOMPARE(plugin.hooks.starts, 1);
        window->stopMode();
        window.reset();
    }

    void freshStartSettings_data()
    {
        QTest::addColumn<QJsonObject>("switches");
        QTest::addColumn<int>("refreshMs");
        QTest::addColumn<int>("infoMs");
        QTest::addColumn<int>("speedUpAfter");
        QTest::addColumn<double>("viewRate");
        // Accuracy 10 and speed-up 4 before the start; the view's lowest rate is 4.
        QTest::newRow("processor time: timers sized before the speed-up drops to 1")
            << QJsonObject{{"__timebycpu", true}} << 22 << 250 << 1 << 60.0;
        QTest::newRow("processor time stored as a number is ignored")
            << QJsonObject{{"__timebycpu", 1}} << 22 << 250 << 4 << 60.0;
        QTest::newRow("refresh rate below the view's lowest") << QJsonObject{{"__refreshrate", 2}} << 22 << 250 << 4 << 4.0;
        QTest::newRow("refresh rate above the screen's") << QJsonObject{{"__refreshrate", 1000}} << 22 << 250 << 4 << -1.0;
        QTest::newRow("refresh rate within the bounds") << QJsonObject{{"__refreshrate", 50}} << 22 << 250 << 4 << 50.0;
    }

    // A fresh start sizes the display timers from the settings as they stand,
    // then applies the configuration's switches.
    void freshStartSettings()
    {
        QFETCH(QJsonObject, switches);
        QFETCH(int, refreshMs);
        QFETCH(int, infoMs);
        QFETCH(int, speedUpAfter);
        QFETCH(double, viewRate);
        QJsonObject config{{"__allowspopup", false}, {"__writesimuresult", false}, {"__efficiency", 1}};
        for (auto it = switches.begin(); it != switches.end(); ++it)
            config.insert(it.key(), it.value());
        writeConfig(config);
        RunNetwork net;
        RunPlugin plugin;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error), qPrintable(error));
        fastSettings(0);
        gSimuConfig.setAcceMultiples(4);
        gpView->mdMinStepsPerSecond = 4.0;
        gpView->mdRefreshRate = 60.0;
        window->runMode();
        auto* refresh = window->findChild<QTimer*>(QStringLiteral("mpVehiRefreshTimer"));
        auto* info = window->findChild<QTimer*>(QStringLiteral("mpVehiInfoTimer"));
        QCOMPARE(refresh->interval(), refreshMs);
        QCOMPARE(info->interval(), infoMs);
        QVERIFY(refresh->isActive());
        QCOMPARE(gSimuConfig.acceMultiples(), speedUpAfter);
        // -1: the primary screen's own rate.
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        QCOMPARE(gpView->mdRefreshRate, viewRate < 0.0 ? std::trunc(screen->refreshRate()) : viewRate);
        window->stopMode();
        QVERIFY(!refresh->isActive());
        QVERIFY(!info->isActive());
        window.reset();
    }

    // The window going during a run stops the run before anything it uses goes.
    void teardownDuringRun()
    {
        writeConfig(QJsonObject{{"__allowspopup", false}, {"__writesimuresult", false}, {"__efficiency", 1}});
        RunNetwork net;
        RunPlugin plugin;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error), qPrintable(error));
        fastSettings(0);
        window->runMode();
        QVERIFY(serveUntil([&]() { return plugin.hooks.steps.load() > 10; }));
        window.reset();
        QCOMPARE(plugin.hooks.stops, 1);
        QVERIFY(!gNetDisplayConfig.mbSimuRunning);
        QCOMPARE(gGVehicleMemPool.blockCount(), 0);
    }

    void settingsChanged_data()
    {
        QTest::addColumn<double>("accuracy");
        QTest::addColumn<double>("speedUp");
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("refreshMs");
        QTest::addColumn<int>("infoMs");
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("direct");
        // View: 60 Hz, 4 to 30 steps a second, speed-up limit 2.
        QTest::newRow("10 steps at real time during a run") << 10.0 << 1.0 << true << 97 << 1000 << 5 << false;
        QTest::newRow("without a run the timers stay off") << 10.0 << 1.0 << false << 97 << 1000 << 5 << false;
        QTest::newRow("at the speed-up limit") << 5.0 << 2.0 << true << 97 << 500 << 0 << true;
        QTest::newRow("500 steps a real second") << 10.0 << 50.0 << true << 1 << 20 << 0 << true;
        QTest::newRow("25 steps at real time") << 25.0 << 1.0 << true << 37 << 1000 << 1 << false;
    }

    // New settings re-time the display of a going run.
    void settingsChanged()
    {
        QFETCH(double, accuracy);
        QFETCH(double, speedUp);
        QFETCH(bool, running);
        QFETCH(int, refreshMs);
        QFETCH(int, infoMs);
        QFETCH(int, frames);
        QFETCH(bool, direct);
        auto window = makeWindow();
        GraphicsView* view = gpView;
        QVERIFY(view);
        view->mdRefreshRate = 60.0;
        view->mdMinStepsPerSecond = 4.0;
        view->mdMaxStepsPerSecond = 30.0;
        view->mdMaxSpeedUp = 2.0;
        gSimuConfig.mSimuAccuracy = int(accuracy);
        gSimuConfig.mAcceMultiples = speedUp;
        gNetDisplayConfig.mbSimuRunning = running;
        window->doSimuConfigChanged();
        auto* refresh = window->findChild<QTimer*>(QStringLiteral("mpVehiRefreshTimer"));
        auto* info = window->findChild<QTimer*>(QStringLiteral("mpVehiInfoTimer"));
        QCOMPARE(refresh->interval(), refreshMs);
        QCOMPARE(info->interval(), infoMs);
        QCOMPARE(refresh->isActive(), running);
        QCOMPARE(info->isActive(), running);
        QCOMPARE(view->mnSmoothFrames, frames);
        QCOMPARE(view->mbNoInterpolation, direct);
        refresh->stop();
        info->stop();
        gNetDisplayConfig.mbSimuRunning = false;
        window.reset();
    }

    // The undo controls follow the scene's undo records.
    void upkeepUndoControls()
    {
        auto window = makeWindow();
        window->doUpkeepTimer();
        QVERIFY(!window->form().operInfoToolBar->isEnabled());
        gpScene->mlOneOper.append(new OneOper(QStringLiteral("moved")));
        window->doUpkeepTimer();
        QVERIFY(window->form().operInfoToolBar->isEnabled());
        delete gpScene->mlOneOper.takeLast();
        window->doUpkeepTimer();
        QVERIFY(!window->form().operInfoToolBar->isEnabled());
        window.reset();
    }

    // The parallel-run message goes to the loopback peer whatever host and
    // port are named, once per configured peer.
    void parallelRunMessage()
    {
        QWebSocketServer server(QStringLiteral("peer"), QWebSocketServer::NonSecureMode);
        QVERIFY2(server.listen(QHostAddress::LocalHost, 8881), "port 8881 of the loopback address is taken");
        QList<QByteArray> messages;
        QList<QHostAddress> peers;
        connect(&server, &QWebSocketServer::newConnection, &server, [&]() {
            QWebSocket* socket = server.nextPendingConnection();
            socket->setParent(&server);
            peers << socket->peerAddress();
            connect(socket, &QWebSocket::binaryMessageReceived, &server,
                    [&messages](const QByteArray& message) { messages << message; });
        });
        writeConfig(QJsonObject{{"__allowspopup", false},
                                {"parallel_info", QJsonArray{QJsonObject{{"velk_key", "a"}, {"velk_host", "192.0.2.7"}, {"velk_port", 9}},
                                                             QJsonObject{{"velk_key", "b"}, {"velk_host", "peer.example"}}}}});
        auto window = makeWindow();
        QCOMPARE(window->sendSnapshot("192.0.2.7", 1, "snap"), 0);
        QVERIFY(serveUntil([&]() { return messages.size() == 1; }));
        QCOMPARE(messages.first(), QByteArray("snap"));
        window->doParallelSimu();
        QVERIFY(serveUntil([&]() { return messages.size() == 3; }));
        QCOMPARE(messages.at(1), QByteArray());
        QCOMPARE(messages.at(2), QByteArray());
        for (const QHostAddress& address : qAsConst(peers))
            QVERIFY(address.isLoopback());
        server.close();
        // Nobody listening: the message is dropped without waiting for the limit.
        QElapsedTimer took;
        took.start();
        QCOMPARE(window->sendSnapshot("127.0.0.1", 8881, "lost"), 0);
        QVERIFY(took.elapsed() < 20000);
        window.reset();
    }

    // The simulation interface reaches the same commands.
    void simulationInterface()
    {
        writeConfig(QJsonObject{{"__allowspopup", false}, {"__writesimuresult", false}, {"__efficiency", 1}});
        RunNetwork net;
        RunPlugin plugin;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error), qPrintable(error));
        fastSettings(0);
        SimuInterface* simu = gpVelkInterface->simuInterface();

        // No run yet: not pausing even with the pause flag set.
        gSimuConfig.setPauseAll(true);
        QVERIFY(!simu->isPausing());
        gSimuConfig.setPauseAll(false);
        QVERIFY(!simu->isRunning());
        QVERIFY(!simu->vehicleDrivingManagerTask());

        simu->startSimu();
        QVERIFY(simu->isRunning() || serveUntil([&]() { return simu->isRunning(); }));
        QCOMPARE(simu->vehicleDrivingTasks().size(), 2);
        QVERIFY(serveUntil([&]() { return plugin.hooks.steps.load() > 10; }));

        // A step on a running run pauses it and releases one step.
        simu->stepSimu();
        VehicleDrivingManagerTask* manager = window->runControl()->manager();
        auto caughtUp = [&]() { return manager->batchNumber() > gSimuConfig.batchNumber(); };
        QVERIFY(serveUntil(caughtUp));
        const int held = plugin.hooks.steps.load();
        simu->stepSimu();
        QVERIFY(serveUntil(caughtUp));
        QCOMPARE(plugin.hooks.steps.load(), held + 1);

        simu->pauseSimuOrNot();
        QVERIFY(simu->isPausing());
        simu->pauseSimuOrNot();
        QVERIFY(!gSimuConfig.isPauseAll());

        // A stop asked from another thread runs later on the GUI thread.
        std::thread caller([simu]() { simu->stopSimu(); });
        caller.join();
        QVERIFY(window->runControl()->isRunning());
        QVERIFY(serveUntil([&]() { return !window->runControl()->isRunning(); }));
        QVERIFY(!gNetDisplayConfig.mbSimuRunning);
        window.reset();
    }

    // "__exitAfterSimuIntervalArrived" leaves the event loop after the stop.
    // Last of all: once the application has quit, no later event loop of
    // the process waits any more.
    void quitsAfterDurationWhenAsked()
    {
        writeConfig(QJsonObject{{"__allowspopup", false},
                                {"__writesimuresult", false},
                                {"__efficiency", 1},
                                {"__exitAfterSimuIntervalArrived", true}});
        RunNetwork net;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error), qPrintable(error));
        fastSettings(3);
        QEventLoop loop;
        // Only a guard against a hang: the quit ends the loop with 0.
        QTimer::singleShot(60000, &loop, [&loop]() { loop.exit(1); });
        QTimer::singleShot(0, window.get(), &VELK::runMode);
        QCOMPARE(loop.exec(), 0);
        QVERIFY(!window->runControl()->isRunning());
        QVERIFY(!gNetDisplayConfig.mbSimuRunning);
        window.reset();
    }

    // A close request is served later by the event loop, never inside the caller.
    void closeRequestServedLater()
    {
        auto window = makeWindow();
        window->show();
        window->emitForCloseWindow();
        QVERIFY(window->isVisible());
        QVERIFY(serveUntil([&]() { return !window->isVisible(); }));
        window.reset();
    }
};

QUOREL_TEST_MAIN(TestRunControlWindow)
#include "tst_RunControlWindow.moc"
