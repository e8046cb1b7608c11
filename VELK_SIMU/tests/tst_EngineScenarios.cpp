// Whole runs on small networks with a fixed seed: vehicles are generated,
// follow each other, stop at red and go at green, choose routes at a
// decision point, change lanes where a lane ends, leave the network and are
// freed; runs repeat exactly with one worker.
#include "tests/common/QuorelTest.h"

#include "EngineTestRun.h"

#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_SIMU/engine/RunControl.h"
#include "VELK_SIMU/engine/SimuInterfaceBaseImpl.h"
#include "VELK_SIMU/engine/VehicleDrivingTask.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"

#include <QtCore/QMap>

#include <algorithm>

using namespace EngineTest;

namespace {

const Online::ColorInterval kRed{QStringLiteral("R"), 30};
const Online::ColorInterval kGreen{QStringLiteral("G"), 30};

// A one-type demand of `count` vehicles over `seconds` at the link's start.
void demand(Network& net, int pointId, GLink* link, int seconds, int count)
{
    net.addType(Network::carType(1));
    const VehicleComposition cons = Network::composition(1, {{1, 1.0}});
    ghVehicleComposition.insert(cons.vehicleConsCode, cons);
    net.addDeparture(pointId, link, {Network::interval(pointId, seconds, count, cons)});
}

// Runs to the configured duration and stops; false when it did not finish.
bool runToEnd(RunControl& control, int timeoutMs = 240000)
{
    control.start();
    const bool finished = control.waitUntilFinished(timeoutMs);
    return finished;
}

struct Overlap
{
    int step = 0;
    long front = 0;
    long rear = 0;
    double gap = 0.0;
};

// The smallest bumper-to-bumper gap between vehicles that keep to one lane
// object (the front vehicle's rear minus the rear vehicle's front), over all steps.
Overlap smallestGap(const Recorder& recorder)
{
    Overlap worst;
    worst.gap = 1e9;
    for (const QVector<Sample>& step : recorder.steps) {
        QMap<QPair<bool, long>, QVector<Sample>> byLane;
        for (const Sample& s : step) {
            if (s.tracing == VehicleDriving::kOnLane)
                byLane[qMakePair(s.onLink, s.laneObjectId)].append(s);
        }
        for (QVector<Sample>& lane : byLane) {
            std::sort(lane.begin(), lane.end(), [](const Sample& a, const Sample& b) { return a.dist > b.dist; });
            for (int i = 1; i < lane.size(); ++i) {
                const double gap = lane.at(i - 1).dist - lane.at(i - 1).length - lane.at(i).dist;
                if (gap < worst.gap) {
                    worst.gap = gap;
                    worst.step = lane.at(i).step;
                    worst.front = lane.at(i - 1).id;
                    worst.rear = lane.at(i).id;
                }
            }
        }
    }
    return worst;
}

// Empty when no two vehicles ever overlapped on a lane object, else the worst case.
QString overlapReport(const Recorder& recorder)
{
    const Overlap worst = smallestGap(recorder);
    if (worst.gap > 0.0)
        return QString();
    return QStringLiteral("vehicles %1 and %2 overlap by %3 at step %4")
        .arg(worst.front)
        .arg(worst.rear)
        .arg(-worst.gap)
        .arg(worst.step);
}

// Vehicles never move backwards along their road.
bool progressIsMonotonic(const Recorder& recorder, QString& why)
{
    QHash<long, Sample> last;
    for (const QVector<Sample>& step : recorder.steps) {
        for (const Sample& s : step) {
            const auto it = last.constFind(s.id);
            if (it != last.constEnd() && it->roadId == s.roadId && it->onLink == s.onLink
                && it->laneObjectId == s.laneObjectId && s.dist < it->dist - 1e-6) {
                why = QStringLiteral("vehicle %1 went back from %2 to %3 at step %4")
                          .arg(s.id)
                          .arg(it->dist)
                          .arg(s.dist)
                          .arg(s.step);
                return false;
            }
            last.insert(s.id, s);
        }
    }
    return true;
}

QSet<long> idsOnRoad(const Recorder& recorder, long roadId, bool onLink)
{
    QSet<long> ids;
    for (const QVector<Sample>& step : recorder.steps) {
        for (const Sample& s : step) {
            if (s.roadId == roadId && s.onLink == onLink)
                ids.insert(s.id);
        }
    }
    return ids;
}

// Where two recordings of one step part: the first vehicle that differs.
QString firstDifference(const QVector<Sample>& a, const QVector<Sample>& b)
{
    auto text = [](const Sample& s) {
        return QStringLiteral("id %1 road %2 lane object %3 lane %4 tracing %5 dist %6 speed %7")
            .arg(s.id)
            .arg(s.roadId)
            .arg(s.laneObjectId)
            .arg(s.laneNumber)
            .arg(s.tracing)
            .arg(s.dist, 0, 'g', 17)
            .arg(s.speed, 0, 'g', 17);
    };
    const int n = std::min(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        if (!(a.at(i) == b.at(i)))
            return QStringLiteral("step %1: %2 against %3").arg(a.at(i).step).arg(text(a.at(i)), text(b.at(i)));
    }
    return QStringLiteral("%1 vehicles against %2").arg(a.size()).arg(b.size());
}

// The simulation interface of a host that runs the engine with a run control.
class RunHost : public SimuInterfaceBaseImpl
{
public:
    explicit RunHost(RunControl& control) : mControl(control) {}
    bool isRunning() override { return mControl.isRunning(); }
    IVehicleDrivingManagerTask* vehicleDrivingManagerTask() override { return mControl.vehicleDrivingManagerTask(); }

private:
    RunControl& mControl;
};

} // namespace

class TestEngineScenarios : public QObject
{
    Q_OBJECT

private slots:
    void init() { gVehicleSupervisor.removeAll(); }

    void cleanup()
    {
        releaseEngineState();
        gNetDisplayConfig.mbSimuRunning = false;
    }

    void vehiclesFollowLeaveAndAreFreed()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 500, 1);
        demand(net, 1, link, 60, 30);
        FastRun settings(150, 1, 5);
        RecordingPlugin plugin;
        RunControl control;
        QVERIFY(runToEnd(control));
        const Recorder& recorder = plugin.recorder;
        QVERIFY(!recorder.steps.isEmpty());
        // Every planned vehicle drove.
        QCOMPARE(recorder.seenIds().size(), 30);
        QString why;
        QVERIFY2(progressIsMonotonic(recorder, why), qPrintable(why));
        const QString overlap = overlapReport(recorder);
        QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
        // All have left by the end and their nodes went back to the pool.
        QVERIFY(recorder.steps.last().isEmpty());
        QCOMPARE(gVehicleSupervisor.mGVehicleQueue.mnCount, 0);
        QVERIFY(gVehicleSupervisor.mGVehicleQueue.mnReleased >= 30);
        control.stop();
        QVERIFY(!control.isRunning());
        for (VehicleDrivingTask* task : control.drivingTasks())
            QVERIFY(task->isFinished());
    }

    void platoonBehindABrakingLeaderKeepsGaps()
    {
        // A dense platoon meets a lamp that turns red just before its leader
        // arrives: every follower brakes behind it without touching.
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 600, 1, 70.0);
        demand(net, 1, link, 40, 30);
        net.addLamp(1, link, 0, 150.0, {Online::ColorInterval{QStringLiteral("G"), 30}, kRed, kGreen}, 0, 100000);
        FastRun settings(110, 1, 11);
        RecordingPlugin plugin;
        RunControl control;
        QVERIFY(runToEnd(control));
        const QString overlap = overlapReport(plugin.recorder);
        QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
        // Someone really stopped.
        bool stopped = false;
        for (const QVector<Sample>& step : plugin.recorder.steps) {
            for (const Sample& s : step)
                stopped |= s.speed < 0.01;
        }
        QVERIFY(stopped);
        control.stop();
    }

    void queueAtRedDischargesAtGreen()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 400, 1);
        demand(net, 1, link, 30, 12);
        // Red for the first 60 s, then green.
        GSignalLamp* lamp = net.addLamp(1, link, 0, 100.0, {Online::ColorInterval{QStringLiteral("R"), 60}, kGreen, kGreen}, 0, 100000);
        const double stopLine = 300.0;
        Q_UNUSED(lamp);
        FastRun settings(150, 1, 3);
        RecordingPlugin plugin;
        RunControl control;
        QVERIFY(runToEnd(control));
        const Recorder& recorder = plugin.recorder;
        int queuedAtRed = 0;
        for (const QVector<Sample>& step : recorder.steps) {
            if (step.isEmpty() || step.first().step != 590)
                continue;
            for (const Sample& s : step) {
                // During red nobody is past the stop line; the queue stands.
                QVERIFY2(s.dist <= stopLine + 1e-6, qPrintable(QStringLiteral("vehicle %1 at %2").arg(s.id).arg(s.dist)));
                if (s.speed < 0.1)
                    ++queuedAtRed;
            }
        }
        QVERIFY(queuedAtRed >= 5);
        // After green every vehicle went through and left.
        QCOMPARE(recorder.seenIds().size(), 12);
        QVERIFY(recorder.steps.last().isEmpty());
        control.stop();
    }

    void decisionPointSplitsInItsRatios()
    {
        Network net;
        GLink* a = net.addStraight(1, 0, 0, 300, 2);
        GLink* b = net.addLink(2, {QPointF(330, -20), QPointF(630, -120)}, 1);
        GLink* c = net.addLink(3, {QPointF(330, 20), QPointF(630, 120)}, 1);
        net.connect(11, a, b, {{1, 0}});
        net.connect(12, a, c, {{0, 0}});
        demand(net, 1, a, 400, 200);
        net.addDecisionPoint(a, 20.0, {{{a, b}, 0.7}, {{a, c}, 0.3}});
        FastRun settings(470, 1, 17);
        RecordingPlugin plugin;
        RunControl control;
        QVERIFY(runToEnd(control));
        const int toB = idsOnRoad(plugin.recorder, 2, true).size();
        const int toC = idsOnRoad(plugin.recorder, 3, true).size();
        QCOMPARE(toB + toC, 200);
        // 70 % and 30 % within a few percent of the whole.
        QVERIFY2(std::abs(toB - 140) <= 14, qPrintable(QStringLiteral("%1 to B, %2 to C").arg(toB).arg(toC)));
        control.stop();
    }

    void laneDropForcesLaneChanges()
    {
        Network net;
        GLink* a = net.addStraight(1, 0, 0, 500, 2);
        GLink* b = net.addStraight(2, 520, 0, 300, 1);
        net.connect(11, a, b, {{0, 0}});
        demand(net, 1, a, 120, 60);
        FastRun settings(260, 1, 23);
        RecordingPlugin plugin;
        RunControl control;
        QVERIFY(runToEnd(control));
        const Recorder& recorder = plugin.recorder;
        // Some vehicles started on the dropped lane and all reached the next link.
        QSet<long> onLeftLane;
        for (const QVector<Sample>& step : recorder.steps) {
            for (const Sample& s : step) {
                if (s.onLink && s.roadId == 1 && s.laneNumber == 1)
                    onLeftLane.insert(s.id);
            }
        }
        QVERIFY(!onLeftLane.isEmpty());
        const QSet<long> onB = idsOnRoad(recorder, 2, true);
        QCOMPARE(onB.size(), 60);
        QVERIFY(onB.contains(onLeftLane));
        const QString overlap = overlapReport(recorder);
        QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
        control.stop();
    }

    void oneWorkerRunsRepeatExactly()
    {
        auto runOnce = []() {
            Network net;
            GLink* a = net.addStraight(1, 0, 0, 400, 2);
            GLink* b = net.addStraight(2, 420, 0, 300, 1);
            net.connect(11, a, b, {{0, 0}});
            demand(net, 1, a, 60, 40);
            FastRun settings(90, 1, 29);
            RecordingPlugin plugin;
            RunControl control;
            runToEnd(control);
            control.stop();
            releaseEngineState();
            return plugin.recorder.steps;
        };
        const QVector<QVector<Sample>> first = runOnce();
        const QVector<QVector<Sample>> second = runOnce();
        QVERIFY(!first.isEmpty());
        QCOMPARE(first.size(), second.size());
        for (int i = 0; i < first.size(); ++i)
            QVERIFY2(first.at(i) == second.at(i), qPrintable(firstDifference(first.at(i), second.at(i))));
    }

    // Several workers share the vehicle index out over the manager's pool;
    // the run is the one-worker run all the same.
    void workerCountsGiveTheSameRun_data()
    {
        QTest::addColumn<int>("workers");
        QTest::newRow("two workers") << 2;
        QTest::newRow("four workers") << 4;
    }

    void workerCountsGiveTheSameRun()
    {
        QFETCH(int, workers);
        auto runWith = [](int count) {
            Network net;
            // Corridors with a lane drop into a shared second stretch, so
            // connectors, their areas and several links carry vehicles.
            for (int k = 0; k < 3; ++k) {
                GLink* a = net.addStraight(10 * k + 1, 0, 100 * k, 400, 2);
                GLink* b = net.addStraight(10 * k + 2, 420, 100 * k, 300, 1);
                net.connect(100 + k, a, b, {{0, 0}, {1, 0}});
                demand(net, k + 1, a, 60, 30);
            }
            FastRun settings(120, count, 31);
            RecordingPlugin plugin;
            RunControl control;
            runToEnd(control);
            control.stop();
            releaseEngineState();
            return plugin.recorder.steps;
        };
        const QVector<QVector<Sample>> one = runWith(1);
        const QVector<QVector<Sample>> several = runWith(workers);
        QVERIFY(!one.isEmpty());
        QCOMPARE(several.size(), one.size());
        for (int i = 0; i < one.size(); ++i)
            QVERIFY2(several.at(i) == one.at(i), qPrintable(firstDifference(one.at(i), several.at(i))));
    }

    void fourWorkersKeepTheRules()
    {
        Network net;
        QList<GLink*> links;
        // Four corridors with a lane drop each, so every worker has work.
        for (int k = 0; k < 4; ++k) {
            GLink* a = net.addStraight(10 * k + 1, 0, 100 * k, 400, 2);
            GLink* b = net.addStraight(10 * k + 2, 420, 100 * k, 300, 1);
            net.connect(100 + k, a, b, {{0, 0}});
            demand(net, k + 1, a, 60, 30);
            links << a << b;
        }
        FastRun settings(140, 4, 31);
        RecordingPlugin plugin;
        RunControl control;
        QVERIFY(runToEnd(control));
        const Recorder& recorder = plugin.recorder;
        QCOMPARE(recorder.seenIds().size(), 120);
        QString why;
        QVERIFY2(progressIsMonotonic(recorder, why), qPrintable(why));
        const QString overlap = overlapReport(recorder);
        QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
        control.stop();
        for (VehicleDrivingTask* task : control.drivingTasks())
            QVERIFY(task->isFinished());
    }

    void vehiclesCreatedOnDemandFromAnotherThread()
    {
        // A plug-in thread asks for vehicles while the workers drive: each
        // comes between two steps, placed where asked, and is driven.
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 500, 2);
        demand(net, 1, link, 20, 8);
        FastRun settings(40, 2, 7);
        RecordingPlugin plugin;
        RunControl control;
        RunHost host(control);
        QList<long> ids;
        QList<long> lanes;
        QThread* caller = QThread::create([&]() {
            while (plugin.recorder.count.load() < 20)
                QThread::msleep(1);
            for (int i = 0; i < 5; ++i) {
                Online::DynaVehiParam param;
                param.roadId = 1;
                param.vehiTypeCode = 1;
                param.laneNumber = 1;
                param.dist = 30.0 + 40.0 * i;
                param.speed = 10.0;
                IVehicle* vehicle = host.createGVehicle(param, true, true);
                ids.append(vehicle ? vehicle->id() : 0);
                lanes.append(vehicle ? vehicle->laneId() : 0);
            }
        });
        caller->start();
        QVERIFY(runToEnd(control));
        QVERIFY(caller->wait(10000));
        delete caller;
        control.stop();
        QCOMPARE(ids.size(), 5);
        const QSet<long> seen = plugin.recorder.seenIds();
        for (int i = 0; i < ids.size(); ++i) {
            // One departure point: on-demand ids start above 200000.
            QVERIFY2(ids.at(i) > 200000, qPrintable(QString::number(ids.at(i))));
            QCOMPARE(lanes.at(i), link->mlGLane.at(1)->id());
            QVERIFY(seen.contains(ids.at(i)));
        }
        QCOMPARE(QSet<long>(ids.begin(), ids.end()).size(), 5);
    }

    void tracesAreRecordedAndReturnedToThePool()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 1);
        demand(net, 1, link, 20, 15);
        FastRun settings(80, 2, 9);
        gSimuConfig.mbRecordTrace = true;
        RecordingPlugin plugin;
        int maxListed = 0;
        int released = 0;
        QString leak;
        // With the workers parked: every node taken from the pool is listed
        // on a vehicle still held, so none is lost when vehicles are freed.
        plugin.recorder.onStep = [&](int step) {
            const int taken = gVehicleTraceMemPool.blockCount() * kEnginePoolBlock - gVehicleTraceMemPool.freeCount();
            int listed = 0;
            for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles()) {
                QReadLocker lock(&vehicle->mTraceLock);
                listed += vehicle->miTraceCount;
            }
            maxListed = std::max(maxListed, listed);
            released = gVehicleSupervisor.mGVehicleQueue.mnReleased;
            if (taken != listed && leak.isEmpty())
                leak = QStringLiteral("step %1: %2 nodes taken, %3 listed").arg(step).arg(taken).arg(listed);
        };
        RunControl control;
        QVERIFY(runToEnd(control));
        control.stop();
        QVERIFY2(leak.isEmpty(), qPrintable(leak));
        QVERIFY(maxListed > 100);
        // Vehicles were freed during the run, their points with them.
        QVERIFY(released > 0);
    }

    void roadWorkZoneStartsMidRun()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 2);
        demand(net, 1, link, 20, 10);
        auto* record = new RoadWorkZone;
        record->roadWorkZoneId = 1;
        record->roadID = 1;
        record->location = 150.0;
        record->zoneLength = 30.0;
        record->startTime = 3;
        record->duration = 4;
        auto* zone = new GRoadWorkZone(record, false);
        net.scene().addFutureCustomerItem(zone);
        FastRun settings(10, 1, 3);
        RecordingPlugin plugin;
        QString wrong;
        int activeSteps = 0;
        plugin.recorder.onStep = [&](int step) {
            const qint64 t = qint64(gSimuConfig.simuTimeIntervalWithAcceMutiples());
            const bool active = gpScene->mlCustomerItem.contains(zone);
            // Active from its start until its duration has passed.
            const bool expected = t >= 3000 && t - 3000 <= 4000;
            activeSteps += active ? 1 : 0;
            if (active != expected && wrong.isEmpty())
                wrong = QStringLiteral("step %1 at %2 ms: active %3").arg(step).arg(t).arg(active);
            if (active == gpScene->mlFutureCustomerItem.contains(zone) && wrong.isEmpty())
                wrong = QStringLiteral("step %1: in both lists or in neither").arg(step);
        };
        RunControl control;
        QVERIFY(runToEnd(control));
        control.stop();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QVERIFY(activeSteps > 30);
        // The stop returns the scene to editing: the zone is shown again,
        // faded because it starts later in a run.
        QVERIFY(!gpScene->mlFutureCustomerItem.contains(zone));
        QVERIFY(gpScene->mlCustomerItem.contains(zone));
        QCOMPARE(zone->opacity(), 0.5);
        GraphicsScene& scene = net.scene();
        scene.mlFutureCustomerItem.removeAll(zone);
        scene.mlCustomerItem.removeAll(zone);
        scene.mlParkedCustomerItem.removeAll(zone);
        scene.mlCustomerItemRemovedInSimu.removeAll(zone);
        scene.mhCustomerItemByRoad.remove(zone->road(), zone);
        delete zone;
    }
};

QUOREL_TEST_MAIN(TestEngineScenarios)
#include "tst_EngineScenarios.moc"
