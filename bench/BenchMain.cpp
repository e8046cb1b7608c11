// quorel-bench: builds the reference grid network and times headless runs of
// the engine over it, or times opening a saved grid. One JSON line per run on
// the standard output; errors go to the error stream with a non-zero exit.

#include "bench/BenchGrid.h"

#include "VELK_NET/api/NetInterfaceBaseImpl.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/RunControl.h"
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QThread>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsScene>

#include "platform/velksupport/JsonConfig.h"

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The configuration the engine reads: no result files, no message boxes.
class BenchRoot : public VelkInterface
{
public:
    QJsonObject config() override { return configuration; }
    NetInterface* netInterface() override { return net; }
    QJsonObject configuration;
    NetInterface* net = nullptr;
};

// The heap as glibc sees it: bytes in use (small blocks of every arena plus
// blocks served by mmap), and bytes it holds from the system, which adds the
// free blocks it keeps for reuse.
struct BenchHeap
{
    qint64 inUse = 0;
    qint64 held = 0;
};

BenchHeap benchHeap()
{
    const struct mallinfo2 info = mallinfo2();
    return BenchHeap{qint64(info.uordblks + info.hblkhd), qint64(info.arena + info.hblkhd)};
}

// Counts the running vehicles at the end of every step, while the workers
// are parked; its own time is measured so it can be told apart. It also
// takes the heap in use whenever the running count has grown by a twentieth
// since the last reading: reading it walks every free list of every arena
// (about a millisecond on the default grid), too slow for every new peak.
class BenchCounter : public CustomerSimulator
{
public:
    void afterOneStep() override
    {
        mHookTimer.start();
        qint64 running = 0;
        for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles()) {
            if (vehicle->isStarted())
                ++running;
        }
        ++steps;
        updates += running;
        peakRunning = std::max(peakRunning, running);
        if (running > heapRunning + heapRunning / 20) {
            heapRunning = running;
            heapAtHeapRunning = benchHeap();
        }
        hookNs += mHookTimer.nsecsElapsed();
    }
    qint64 steps = 0;
    qint64 updates = 0;
    qint64 peakRunning = 0;
    // The running count at the last heap reading, and the heap then.
    qint64 heapRunning = 0;
    BenchHeap heapAtHeapRunning;
    qint64 hookNs = 0;

private:
    QElapsedTimer mHookTimer;
};

class BenchPlugin : public VelkPlugin
{
public:
    BenchPlugin() : mOld(gpVelkPlugin) { gpVelkPlugin = this; }
    ~BenchPlugin() override { gpVelkPlugin = mOld; }
    BenchPlugin(const BenchPlugin&) = delete;
    BenchPlugin& operator=(const BenchPlugin&) = delete;
    CustomerSimulator* customerSimulator() override { return &counter; }
    BenchCounter counter;

private:
    VelkPlugin* mOld;
};

// Peak resident memory of the process in bytes.
qint64 benchPeakRssBytes()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return -1;
    return qint64(usage.ru_maxrss) * 1024;
}

// A "Vm...:" line of /proc/self/status in bytes; -1 when it cannot be read.
qint64 benchProcStatusBytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(key) + ':';
    std::string text;
    while (std::getline(status, text)) {
        if (text.compare(0, prefix.size(), prefix) == 0)
            return std::stoll(text.substr(prefix.size())) * 1024;
    }
    return -1;
}

// Resident memory now, and its high-water mark since the last reset.
qint64 benchRssBytes() { return benchProcStatusBytes("VmRSS"); }
qint64 benchRssHighWaterBytes() { return benchProcStatusBytes("VmHWM"); }

// Sets the high-water mark to the resident memory now, so the next reading
// is the peak of what follows; false where the kernel does not allow it (the
// mark then still holds the peak since the process started). getrusage()
// cannot serve here: it keeps the peak of every thread that has ended.
bool benchResetRssHighWater()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return bool(clearRefs);
}

void benchPrint(const QJsonObject& line)
{
    std::fputs(QJsonDocument(line).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int benchFail(const QString& message)
{
    std::fprintf(stderr, "quorel-bench: %s\n", qPrintable(message));
    return 1;
}

// Parses "1,2,4,all"; false on anything else.
bool benchWorkerList(const QString& text, QList<int>& workers)
{
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (part.trimmed() == QLatin1String("all")) {
            workers.append(std::max(1, QThread::idealThreadCount()));
            continue;
        }
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        if (!ok || value < 1)
            return false;
        workers.append(value);
    }
    return !workers.isEmpty();
}

struct BenchArgs
{
    BenchGridOptions grid;
    QList<int> workers;
    int efficiency = 1;
    int seed = 1;
    bool load = false;
};

// One timed run over the grid in the scene; false when it did not finish.
bool benchRun(const BenchArgs& args, int workers, BenchRoot& root, QJsonObject& line, QString& errorText)
{
    BenchPlugin plugin;
    gSimuConfig.inital();
    root.configuration = QJsonObject{{QStringLiteral("__allowspopup"), false},
                                     {QStringLiteral("__writesimuresult"), false},
                                     {QStringLiteral("__efficiency"), args.efficiency}};
    RunControl::applyConfigSwitches(root.configuration);
    gSimuConfig.mSimuTimeInterval = args.grid.seconds;
    gSimuConfig.mThreadCount = workers;
    gSimuConfig.mRandSeed = args.seed;
    gSimuConfig.mSimuAccuracy = 10;
    gSimuConfig.mbWriteSimuResult = false;
    // A speed-up this large keeps the pacing sleep from ever triggering.
    gSimuConfig.setAcceMultiples(1000000);

    RunControl control;
    // Qt builds the scene's item index from a timer of the event loop, which
    // this program first serves while the run goes on; the program builds it
    // long before anyone starts a run. Asking for items by area builds it now,
    // so it counts with the network.
    if (QGraphicsScene* scene = gpScene ? gpScene->scene() : nullptr) {
        QCoreApplication::sendPostedEvents();
        scene->items(scene->sceneRect());
    }
    // The baseline: the network and whatever earlier runs left in use. Free
    // heap glibc still holds from building the grid or an earlier run goes
    // back to the system first, so it does not hide the run's own growth.
    malloc_trim(0);
    const qint64 networkRss = benchRssBytes();
    const qint64 networkHeap = benchHeap().inUse;
    const bool peakReset = benchResetRssHighWater();
    QElapsedTimer wall;
    wall.start();
    control.start();
    // Generous: a run that stalls is reported rather than waited for forever.
    const bool finished = control.waitUntilFinished(24 * 3600 * 1000);
    const double seconds = wall.nsecsElapsed() / 1e9;
    const qint64 created = Vehicle::generId.load();
    const qint64 serialNs = control.manager() ? control.manager()->serialNsecs() : 0;
    const qint64 poolNs = control.manager() ? control.manager()->poolNsecs() : 0;
    const qint64 runPeakRss = peakReset ? benchRssHighWaterBytes() : -1;
    const qint64 indexNs = control.manager() ? control.manager()->indexNsecs() : 0;
    const qint64 lampsNs = control.manager() ? control.manager()->lampsNsecs() : 0;
    const qint64 busyNs = control.manager() ? control.manager()->workersBusyNsecs() : 0;
    const qint64 slowestNs = control.manager() ? control.manager()->slowestWorkerNsecs() : 0;
    control.stop();
    control.release();
    const qint64 releasedHeap = benchHeap().inUse;
    if (!finished) {
        errorText = QStringLiteral("the run did not finish");
        return false;
    }
    const BenchCounter& c = plugin.counter;
    const auto perVehicle = [](qint64 bytes, qint64 vehicles) {
        return vehicles > 0 ? double(bytes) / double(vehicles) : 0.0;
    };
    // A sanitizer's allocator stands in for glibc's and reports no heap:
    // the heap figures are then unknown, not zero.
    const bool heapKnown = networkHeap > 0;
    const auto heap = [heapKnown](const QJsonValue& value) { return heapKnown ? value : QJsonValue(); };
    line = QJsonObject{{QStringLiteral("mode"), QStringLiteral("run")},
                       {QStringLiteral("n"), args.grid.size},
                       {QStringLiteral("q"), args.grid.flowPerHour},
                       {QStringLiteral("t"), args.grid.seconds},
                       {QStringLiteral("w"), workers},
                       {QStringLiteral("e"), args.efficiency},
                       {QStringLiteral("steps"), c.steps},
                       {QStringLiteral("wall_s"), seconds},
                       {QStringLiteral("vehicles_created"), created},
                       {QStringLiteral("vehicle_updates"), c.updates},
                       {QStringLiteral("updates_per_s"), seconds > 0.0 ? double(c.updates) / seconds : 0.0},
                       {QStringLiteral("peak_running"), c.peakRunning},
                       {QStringLiteral("peak_rss_bytes"), benchPeakRssBytes()},
                       {QStringLiteral("network_rss_bytes"), networkRss},
                       {QStringLiteral("run_peak_rss_bytes"), runPeakRss},
                       {QStringLiteral("bytes_per_running_vehicle"),
                        runPeakRss >= 0 ? QJsonValue(perVehicle(runPeakRss - networkRss, c.peakRunning))
                                        : QJsonValue()},
                       {QStringLiteral("network_heap_bytes"), heap(networkHeap)},
                       {QStringLiteral("run_heap_bytes"), heap(c.heapAtHeapRunning.inUse)},
                       {QStringLiteral("run_heap_held_bytes"), heap(c.heapAtHeapRunning.held)},
                       {QStringLiteral("run_heap_running"), c.heapRunning},
                       {QStringLiteral("heap_bytes_per_running_vehicle"),
                        heap(perVehicle(c.heapAtHeapRunning.inUse - networkHeap, c.heapRunning))},
                       {QStringLiteral("released_heap_bytes"), heap(releasedHeap)},
                       {QStringLiteral("serial_share"), seconds > 0.0 ? serialNs / 1e9 / seconds : 0.0},
                       {QStringLiteral("pool_share"), seconds > 0.0 ? poolNs / 1e9 / seconds : 0.0},
                       {QStringLiteral("index_share"), seconds > 0.0 ? indexNs / 1e9 / seconds : 0.0},
                       {QStringLiteral("lamps_share"), seconds > 0.0 ? lampsNs / 1e9 / seconds : 0.0},
                       {QStringLiteral("workers_busy_share"),
                        seconds > 0.0 && workers > 0 ? busyNs / 1e9 / workers / seconds : 0.0},
                       {QStringLiteral("slowest_worker_share"), seconds > 0.0 ? slowestNs / 1e9 / seconds : 0.0},
                       {QStringLiteral("counting_s"), c.hookNs / 1e9}};
    return true;
}

// The ids of the scene's registries in their order, to compare two opens.
QList<qint64> benchSceneOrder()
{
    QList<qint64> ids;
    if (!gpScene)
        return ids;
    const auto append = [&ids](const auto& items) {
        ids.append(-1);   // a separator, so that registries cannot run into each other
        for (auto* item : items)
            ids.append(item ? qint64(item->id()) : 0);
    };
    append(gpScene->mlGLink.toList());
    append(gpScene->mlGConnector.toList());
    append(gpScene->mlGConnectorArea);
    append(gpScene->mlGDecisionPoint.toList());
    append(gpScene->mlGRouting.toList());
    append(gpScene->mlGDeparturePoint);
    append(gpScene->mlGSignalLamp);
    return ids;
}

// Opens the saved grid again with the multi-threaded loader; its time in
// seconds, or a negative value with the reason in errorText.
double benchOpenMultiThread(BenchGrid& grid, const BenchGridCounts& built, const QList<qint64>& order,
                            QString& errorText)
{
    const QString key = QStringLiteral("__enableloadnetmultithread");
    gJsonConfig.insert(key, true);
    QElapsedTimer timer;
    timer.start();
    const bool opened = grid.reopen(errorText);
    const double seconds = timer.nsecsElapsed() / 1e9;
    gJsonConfig.remove(key);
    if (!opened)
        return -1.0;
    const BenchGridCounts& read = grid.counts();
    if (!read.sameScene(built)) {
        errorText = QStringLiteral("multi-threaded open read %1; built %2").arg(read.text(), built.text());
        return -1.0;
    }
    if (benchSceneOrder() != order) {
        errorText = QStringLiteral("the multi-threaded open filed the items in another order");
        return -1.0;
    }
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    // Headless by default: the scene needs a widget application, no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorel-bench"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the engine on an N x N grid of signalised junctions."));
    parser.addHelpOption();
    const QCommandLineOption nOption(QStringLiteral("n"), QStringLiteral("Junctions per side (10)."),
                                     QStringLiteral("N"), QStringLiteral("10"));
    const QCommandLineOption qOption(QStringLiteral("q"), QStringLiteral("Vehicles per hour at each departure point (150)."),
                                     QStringLiteral("Q"), QStringLiteral("150"));
    const QCommandLineOption tOption(QStringLiteral("t"), QStringLiteral("Simulated seconds (900)."),
                                     QStringLiteral("T"), QStringLiteral("900"));
    const QCommandLineOption wOption(QStringLiteral("workers"),
                                     QStringLiteral("Driving workers, a list such as 1,2,4,all (1)."),
                                     QStringLiteral("LIST"), QStringLiteral("1"));
    const QCommandLineOption eOption(QStringLiteral("e"), QStringLiteral("The \"__efficiency\" value (1)."),
                                     QStringLiteral("E"), QStringLiteral("1"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Random seed (1)."),
                                        QStringLiteral("SEED"), QStringLiteral("1"));
    const QCommandLineOption loadOption(QStringLiteral("load"),
                                        QStringLiteral("Save the grid and time opening it again."));
    parser.addOptions({nOption, qOption, tOption, wOption, eOption, seedOption, loadOption});
    parser.process(app);

    BenchArgs args;
    bool okN = false;
    bool okQ = false;
    bool okT = false;
    bool okE = false;
    bool okSeed = false;
    args.grid.size = parser.value(nOption).toInt(&okN);
    args.grid.flowPerHour = parser.value(qOption).toDouble(&okQ);
    args.grid.seconds = parser.value(tOption).toInt(&okT);
    args.efficiency = parser.value(eOption).toInt(&okE);
    args.seed = parser.value(seedOption).toInt(&okSeed);
    args.load = parser.isSet(loadOption);
    if (!okN || args.grid.size < 2)
        return benchFail(QStringLiteral("--n must be a whole number of at least 2"));
    if (!okQ || args.grid.flowPerHour < 0.0)
        return benchFail(QStringLiteral("--q must be a number of vehicles per hour, 0 or more"));
    if (!okT || args.grid.seconds < 1)
        return benchFail(QStringLiteral("--t must be a whole number of seconds, 1 or more"));
    if (!okE || args.efficiency < 1)
        return benchFail(QStringLiteral("--e must be a whole number, 1 or more"));
    if (!okSeed)
        return benchFail(QStringLiteral("--seed must be a whole number"));
    if (!benchWorkerList(parser.value(wOption), args.workers))
        return benchFail(QStringLiteral("--workers must be a list of positive numbers or \"all\", such as 1,2,4,all"));

    BenchRoot root;
    // No message box may wait for an answer in a headless run, building included.
    root.configuration = QJsonObject{{QStringLiteral("__allowspopup"), false}};
    gpVelkInterface = &root;
    int status = 0;
    {
        BenchGrid grid;
        QString errorText;
        QElapsedTimer buildTimer;
        buildTimer.start();
        if (!grid.build(args.grid, errorText)) {
            gpVelkInterface = nullptr;
            return benchFail(errorText);
        }
        const double buildSeconds = buildTimer.nsecsElapsed() / 1e9;
        if (args.load) {
            const BenchGridCounts built = grid.counts();
            QElapsedTimer timer;
            timer.start();
            if (!grid.save(errorText)) {
                status = benchFail(errorText);
            } else {
                const double saveSeconds = timer.nsecsElapsed() / 1e9;
                timer.restart();
                if (!grid.reopen(errorText)) {
                    status = benchFail(errorText);
                } else {
                    const double openSeconds = timer.nsecsElapsed() / 1e9;
                    const BenchGridCounts& read = grid.counts();
                    const QList<qint64> order = benchSceneOrder();
                    double openMtSeconds = -1.0;
                    if (!read.sameScene(built)) {
                        status = benchFail(QStringLiteral("read %1; built %2").arg(read.text(), built.text()));
                    } else if ((openMtSeconds = benchOpenMultiThread(grid, built, order, errorText)) < 0.0) {
                        status = benchFail(errorText);
                    } else {
                        benchPrint(QJsonObject{{QStringLiteral("mode"), QStringLiteral("load")},
                                               {QStringLiteral("n"), args.grid.size},
                                               {QStringLiteral("links"), read.links},
                                               {QStringLiteral("connectors"), read.connectors},
                                               {QStringLiteral("connector_areas"), read.connectorAreas},
                                               {QStringLiteral("decision_points"), read.decisionPoints},
                                               {QStringLiteral("routings"), read.routings},
                                               {QStringLiteral("departure_points"), read.departurePoints},
                                               {QStringLiteral("lamps"), read.lamps},
                                               {QStringLiteral("signal_controllers"), read.signalControllers},
                                               {QStringLiteral("build_s"), buildSeconds},
                                               {QStringLiteral("save_s"), saveSeconds},
                                               {QStringLiteral("open_s"), openSeconds},
                                               {QStringLiteral("open_mt_s"), openMtSeconds},
                                               {QStringLiteral("peak_rss_bytes"), benchPeakRssBytes()}});
                    }
                }
            }
        } else {
            for (int workers : qAsConst(args.workers)) {
                QJsonObject line;
                if (!benchRun(args, workers, root, line, errorText)) {
                    status = benchFail(errorText);
                    break;
                }
                line.insert(QStringLiteral("links"), grid.counts().links);
                line.insert(QStringLiteral("build_s"), buildSeconds);
                benchPrint(line);
            }
        }
    }
    gpVelkInterface = nullptr;
    return status;
}
