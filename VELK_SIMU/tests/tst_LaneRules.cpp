// Lane rules and geometry during whole runs: speed bands by vehicle type,
// lane-change restrictions added or removed through the lane's interface and
// heights rewritten while the run goes on (the engine keeps a copy of them
// per run and must notice).
#include "tests/common/QuorelTest.h"

#include "EngineTestRun.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/engine/RunControl.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtGui/QVector3D>

#include <algorithm>

using namespace EngineTest;

namespace {

void demand(Network& net, GLink* link, int seconds, int count)
{
    net.addType(Network::carType(1));
    const VehicleComposition cons = Network::composition(1, {{1, 1.0}});
    ghVehicleComposition.insert(cons.vehicleConsCode, cons);
    net.addDeparture(1, link, {Network::interval(1, seconds, count, cons)});
}

bool runToEnd(RunControl& control)
{
    control.start();
    return control.waitUntilFinished(240000);
}

_LaneLimitChange noChangeToTheRight(int id)
{
    _LaneLimitChange change;
    change.id = id;
    change.fullLane = true;
    change.allowForcedChange = false;
    change.direction = _LaneLimitChange::kNoChangeToRight;
    return change;
}

// Lane changes towards `direction` (to the right unless given) that start on
// lane `lane` of road `roadId`, as (before step `step`, from it on).
QPair<int, int> changesStarted(const Recorder& recorder, long roadId, int lane, int step,
                               int direction = VehicleDriving::kToRight)
{
    QPair<int, int> counts;
    QHash<long, Sample> last;
    for (const QVector<Sample>& samples : recorder.steps) {
        for (const Sample& s : samples) {
            const auto before = last.constFind(s.id);
            if (before != last.constEnd() && before->onLink && before->roadId == roadId && before->laneNumber == lane
                && before->tracing == VehicleDriving::kOnLane && s.tracing == direction)
                ++(s.step < step ? counts.first : counts.second);
            last.insert(s.id, s);
        }
    }
    return counts;
}

} // namespace

class TestLaneRules : public QObject
{
    Q_OBJECT

private slots:
    void init() { gVehicleSupervisor.removeAll(); }

    void cleanup()
    {
        releaseEngineState();
        gNetDisplayConfig.mbSimuRunning = false;
    }

    void laneSpeedBandByType_data()
    {
        QTest::addColumn<int>("bandType");
        QTest::addColumn<bool>("capped");
        QTest::newRow("band of the vehicles' type") << 1 << true;
        QTest::newRow("band of another type") << 2 << false;
    }

    void laneSpeedBandByType()
    {
        QFETCH(int, bandType);
        QFETCH(bool, capped);
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 600, 1);
        LaneLimitSpeed band;
        band.vehicleTypeCode = bandType;
        band.maxSpeed = 30.0;
        band.minSpeed = 0.0;
        link->mlGLane.at(0)->mpLane->mlLimitSpeed.append(band);
        demand(net, link, 40, 10);
        FastRun settings(90, 1, 7);
        RecordingPlugin plugin;
        RunControl control;
        QVERIFY(runToEnd(control));
        control.stop();
        double fastest = 0.0;
        for (const QVector<Sample>& step : plugin.recorder.steps) {
            for (const Sample& s : step)
                fastest = std::max(fastest, s.speed);
        }
        const double band30 = EngineUnits::kmh(30.0);
        if (capped)
            QVERIFY2(fastest <= band30 + 1e-9, qPrintable(QString::number(fastest)));
        else
            QVERIFY2(fastest > EngineUnits::kmh(40.0), qPrintable(QString::number(fastest)));
    }

    // Vehicles on the left lane of a two-lane link must change right before
    // it narrows to one lane; a restriction forbidding that is added, or the
    // one there from the start removed, at 40 s.
    void restrictionEditedDuringTheRun_data()
    {
        QTest::addColumn<bool>("addIt");
        QTest::newRow("added") << true;
        QTest::newRow("removed") << false;
    }

    void restrictionEditedDuringTheRun()
    {
        QFETCH(bool, addIt);
        const int editStep = 400;
        Network net;
        GLink* a = net.addStraight(1, 0, 0, 500, 2);
        GLink* b = net.addStraight(2, 520, 0, 300, 1);
        net.connect(11, a, b, {{0, 0}});
        demand(net, a, 120, 60);
        ILane* left = a->mlGLane.at(1);
        long existing = 0;
        if (!addIt) {
            existing = left->addLimitChange(noChangeToTheRight(1)).id;
            QVERIFY(existing > 0);
        }
        FastRun settings(160, 1, 23);
        RecordingPlugin plugin;
        bool edited = false;
        plugin.recorder.onStep = [&](int step) {
            // Between steps, the workers parked, as an interface call is applied.
            if (step != editStep)
                return;
            edited = addIt ? left->addLimitChange(noChangeToTheRight(2)).id > 0 : left->delLimitChange(existing);
        };
        RunControl control;
        QVERIFY(runToEnd(control));
        control.stop();
        QVERIFY(edited);
        // A change already under way at the edit is finished; none starts
        // against the restriction.
        const QPair<int, int> started = changesStarted(plugin.recorder, 1, 1, editStep + 1);
        if (addIt) {
            QVERIFY(started.first > 0);
            QCOMPARE(started.second, 0);
        } else {
            QCOMPARE(started.first, 0);
            QVERIFY(started.second > 0);
        }
    }

    // The right lane becomes a bus lane through the lane's interface during
    // the run: the cars on it leave it for the left lane from the next step
    // (none did before, both lanes lead on).
    void laneTypeSetDuringTheRun()
    {
        const int editStep = 400;
        Network net;
        GLink* a = net.addStraight(1, 0, 0, 500, 2);
        GLink* b = net.addStraight(2, 520, 0, 300, 1);
        net.connect(11, a, b, {{0, 0}, {1, 0}});
        demand(net, a, 120, 60);
        ILane* right = a->mlGLane.at(0);
        FastRun settings(160, 1, 23);
        RecordingPlugin plugin;
        plugin.recorder.onStep = [&](int step) {
            if (step == editStep)
                right->setLaneType(gSpecialWords.getWord(QStringLiteral("公交专用道")));
        };
        RunControl control;
        QVERIFY(runToEnd(control));
        control.stop();
        const QPair<int, int> left = changesStarted(plugin.recorder, 1, 0, editStep + 1, VehicleDriving::kToLeft);
        QCOMPARE(left.first, 0);
        QVERIFY(left.second > 0);
    }

    // The lane's heights are rewritten between two steps (as the network
    // interface does): the vehicles on it take the new height at once.
    void heightsEditedDuringTheRun()
    {
        const int editStep = 200;
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 500, 1);
        demand(net, link, 40, 15);
        GLane* lane = link->mlGLane.at(0);
        FastRun settings(60, 1, 5);
        RecordingPlugin plugin;
        int before = 0;
        int after = 0;
        QString wrong;
        plugin.recorder.onStep = [&](int step) {
            if (step == editStep) {
                QMap<QString, QList<QVector3D>> points;
                for (auto kind : {std::make_pair(QStringLiteral("left"), &lane->mlLeftBreakPoint3D),
                                  std::make_pair(QStringLiteral("center"), &lane->mlCenterPoint3D),
                                  std::make_pair(QStringLiteral("right"), &lane->mlRightBreakPoint3D)}) {
                    QList<QVector3D> raised = *kind.second;
                    for (QVector3D& p : raised)
                        p.setZ(5.0f);
                    points.insert(kind.first, raised);
                }
                lane->reBuildCenterAndMarginPoints(points);
                return;
            }
            for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles()) {
                VehicleDriving* driver = vehicle->driver();
                if (!vehicle->isStarted() || !driver || driver->roadAndSegm().mpLink != link)
                    continue;
                const double z = driver->mV3z;
                const double expected = step < editStep ? 0.0 : 5.0;
                ++(step < editStep ? before : after);
                if (z != expected && wrong.isEmpty())
                    wrong = QStringLiteral("step %1: height %2").arg(step).arg(z);
            }
        };
        RunControl control;
        QVERIFY(runToEnd(control));
        control.stop();
        QVERIFY(before > 0);
        QVERIFY(after > 0);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QUOREL_TEST_MAIN(TestLaneRules)
#include "tst_LaneRules.moc"
