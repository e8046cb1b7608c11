// The live detector results of the simulation interface: a whole headless run
// (fixed seed, one worker) polled every step, checked against what the
// detector simulators hold, and hand-filled detectors for the edge cases.
#include "tests/common/QuorelTest.h"

#include "DetectorTestFixture.h"

#include "VELK_NET/common/VehiTravel.h"
#include "VELK_NET/common/VehicleStatus.h"
#include "VELK_NET/items/detector/VehiQueue.h"
#include "VELK_SIMU/detectors/VehicleDrivInfoCollecterSimulator.h"
#include "VELK_SIMU/detectors/VehicleQueueCounterSimulator.h"
#include "VELK_SIMU/detectors/VehicleTravelDetectorSimulator.h"
#include "VELK_SIMU/engine/EngineUnits.h"
#include "VELK_SIMU/engine/RunControl.h"
#include "VELK_SIMU/engine/SimuInterfaceBaseImpl.h"
#include "VelkInterfaces/online/OnlineDetectorRecords.h"

#include <QtCore/QMap>
#include <QtCore/QMutex>
#include <QtCore/QSet>

#include <cmath>

using namespace EngineTest;

namespace {

class DetectorHost : public SimuInterfaceBaseImpl
{
public:
    bool isRunning() override { return true; }
};

bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b));
}

// What the interface answered during the run, and every disagreement with the
// simulators found while the workers were parked.
struct Polled
{
    QList<Online::VehiInfoCollected> collected;
    QList<Online::VehiInfoAggregated> collectorRows;
    QList<Online::VehiQueueCounted> queueRows;
    QList<Online::VehiQueueAggregated> queueAggregated;
    QList<Online::VehiTravelDetected> travelled;
    QList<Online::VehiTravelAggregated> travelRows;
    QStringList faults;
};

} // namespace

class TestSimuInterfaceDetectors : public QObject
{
    Q_OBJECT

private slots:
    void init() { gSimuConfig.inital(); }
    void cleanup()
    {
        releaseEngineState();
        gSimuConfig.inital();
    }

    void resultsOfARunMatchTheSimulators()
    {
        Network net;
        net.addType(Network::carType(1));
        const VehicleComposition cons = Network::composition(1, {{1, 1.0}});
        ghVehicleComposition.insert(cons.vehicleConsCode, cons);
        GLink* link = net.addStraight(1, 0, 0, 700, 1);
        net.addDeparture(1, link, {Network::interval(1, 180, 60, cons)});
        Detectors d(net);
        // A fixed red phase long enough to build a queue back past the counter.
        const QList<Online::ColorInterval> colours{
            {QStringLiteral("G"), 20}, {QStringLiteral("Y"), 3}, {QStringLiteral("R"), 40}};
        SignalPlan* plan = d.addPlan(7, {colours});
        d.addLamp(1, link, 1, plan, 1);
        GVehicleDrivInfoCollector* collector = d.addCollector(2, link, 1, 300.0, 60, 3600);
        GVehicleQueueCounter* counter = d.addQueueCounter(3, link, 1, 690.0);
        d.addTravel(4, link, 100.0, link, 500.0, 60);

        RecordingPlugin plugin;
        FastRun settings(180, 1, 7);
        gSimuConfig.mVehiQueueDataInterval = 60;
        DetectorHost host;
        Polled polled;
        const double scale = EngineUnits::scale();
        plugin.recorder.onStep = [&](int step) {
            polled.collected += host.getVehisInfoCollected();

            const QList<Online::VehiInfoAggregated> collectorRows = host.getVehisInfoAggregated();
            for (const Online::VehiInfoAggregated& row : collectorRows) {
                double mean = 0.0;
                const int n = VehicleDrivInfoCollecterSimulator::countOfInterval(collector, row.timeId, mean);
                if (row.vehiCount != n || !near(row.avgSpeed, mean))
                    polled.faults << QStringLiteral("collector interval %1: %2 vehicles at %3 km/h, held %4 at %5")
                                         .arg(row.timeId).arg(row.vehiCount).arg(row.avgSpeed).arg(n).arg(mean);
            }
            polled.collectorRows += collectorRows;

            const QList<Online::VehiQueueCounted> queueRows = host.getVehisQueueCounted();
            for (const Online::VehiQueueCounted& row : queueRows) {
                double length = 0.0;
                int count = 0;
                // The counter measured in this very step: its latest record is
                // the row's (before its first second it has none, and the row is 0).
                const bool recent = host.queueRecently(3, length, count, UnitOfMeasure::Metric);
                if (recent ? count != row.vehiCount || !near(length, row.queueLength)
                           : row.vehiCount != 0 || row.queueLength != 0.0)
                    polled.faults << QStringLiteral("queue at %1 s: %2 vehicles, %3 m; latest %4, %5 m")
                                         .arg(row.simuTime).arg(row.vehiCount).arg(row.queueLength).arg(count).arg(length);
            }
            polled.queueRows += queueRows;
            polled.queueAggregated += host.getVehisQueueAggregated();

            polled.travelled += host.getVehisTravelDetected();
            const QList<Online::VehiTravelAggregated> travelRows = host.getVehisTravelAggregated();
            for (const Online::VehiTravelAggregated& row : travelRows) {
                double mean = 0.0;
                const int n = VehicleTravelDetectorSimulator::countOfInterval(4, row.timeId, mean);
                if (row.vehiCount != n || !near(row.avgTravelTime, mean))
                    polled.faults << QStringLiteral("travel interval %1: %2 vehicles, held %3").arg(row.timeId).arg(row.vehiCount).arg(n);
            }
            polled.travelRows += travelRows;

            // A second poll in the same interval reports nothing again.
            if (!host.getVehisInfoAggregated().isEmpty() || !host.getVehisQueueAggregated().isEmpty()
                || !host.getVehisTravelAggregated().isEmpty())
                polled.faults << QStringLiteral("step %1: an interval reported twice").arg(step);
        };
        RunControl control;
        control.start();
        QVERIFY(control.waitUntilFinished(240000));
        QVERIFY2(polled.faults.isEmpty(), qPrintable(polled.faults.join(QLatin1Char('\n'))));

        // Each completed interval once, numbered and bounded as the files are.
        QCOMPARE(polled.collectorRows.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(polled.collectorRows.at(i).timeId, i + 1);
            QCOMPARE(polled.collectorRows.at(i).fromTime, 60 * i + 1);
            QCOMPARE(polled.collectorRows.at(i).toTime, 60 * (i + 1));
            QVERIFY(polled.collectorRows.at(i).occupancy >= 0.0 && polled.collectorRows.at(i).occupancy <= 100.0);
        }
        QVERIFY(polled.collectorRows.at(0).vehiCount + polled.collectorRows.at(1).vehiCount > 3);

        // Every per-vehicle record is a sample the collector holds, with its
        // measured acceleration (decelerations included).
        QMap<int, VehicleStatus> held;
        for (int interval = 1; interval <= 3; ++interval) {
            for (const VehicleStatus& s : VehicleDrivInfoCollecterSimulator::samplesOfInterval(collector, interval))
                held.insert(s.mVehicleId, s);
        }
        QVERIFY(!polled.collected.isEmpty());
        QSet<int> collectedIds;
        for (const Online::VehiInfoCollected& info : qAsConst(polled.collected)) {
            QVERIFY2(held.contains(info.vehiId), qPrintable(QString::number(info.vehiId)));
            QVERIFY2(!collectedIds.contains(info.vehiId), "a vehicle reported twice");
            collectedIds.insert(info.vehiId);
            const VehicleStatus& s = held[info.vehiId];
            QCOMPARE(info.collectorId, 2);
            QVERIFY(near(info.length, s.mVehicleLength * scale));
            QVERIFY(near(info.avgSpeed, s.mMeanSpeed * scale * 3.6));
            const double a = s.mAcceleration * scale;
            QVERIFY2(std::abs(a) < 0.001 ? info.acce == 0.0 : near(info.acce, a),
                     qPrintable(QStringLiteral("%1 reported for %2").arg(info.acce).arg(a)));
        }

        // The queue: a row every counted second, and aggregates over them.
        QVERIFY(polled.queueRows.size() >= 170);
        double longest = 0.0;
        for (const Online::VehiQueueCounted& row : qAsConst(polled.queueRows))
            longest = std::max(longest, row.queueLength);
        QVERIFY2(longest > 7.0, "the red phase queued vehicles at the counter");
        QCOMPARE(polled.queueAggregated.size(), 2);
        for (const Online::VehiQueueAggregated& agg : qAsConst(polled.queueAggregated)) {
            QCOMPARE(agg.fromTime, 60 * (agg.timeId - 1) + 1);
            double sum = 0.0, maximum = 0.0;
            int n = 0;
            for (const Online::VehiQueueCounted& row : qAsConst(polled.queueRows)) {
                // The counter measures from its start second (1) on.
                if (row.timeId != agg.timeId || row.simuTime < 1)
                    continue;
                sum += row.queueLength;
                maximum = std::max(maximum, row.queueLength);
                ++n;
            }
            QVERIFY(n > 0);
            QVERIFY2(near(agg.avgQueueLength, sum / n), qPrintable(QStringLiteral("%1 != %2").arg(agg.avgQueueLength).arg(sum / n)));
            QVERIFY(near(agg.maxQueueLength, maximum));
        }

        // Travel: every vehicle that reached the end section after passing the
        // start, once, and the aggregates count the same passages.
        int held4 = 0;
        for (int interval = 1; interval <= 3; ++interval)
            held4 += VehicleTravelDetectorSimulator::passagesOfInterval(4, interval).size();
        QVERIFY(held4 > 3);
        QCOMPARE(polled.travelled.size(), held4);
        QMap<int, int> byInterval;
        for (const Online::VehiTravelDetected& p : qAsConst(polled.travelled)) {
            QVERIFY(p.travelTime > 0.0 && p.delay >= 0.0 && p.fromTime < p.toTime);
            QVERIFY(near(p.travelTime, p.toTime - p.fromTime));
            // About the 400 m between the sections.
            QVERIFY2(std::abs(p.travelDistance - 400.0) < 25.0, qPrintable(QString::number(p.travelDistance)));
            ++byInterval[(static_cast<int>(std::lround(p.toTime * 1000.0)) / 1000 - 1) / 60 + 1];
        }
        QCOMPARE(polled.travelRows.size(), 2);
        for (const Online::VehiTravelAggregated& row : qAsConst(polled.travelRows))
            QCOMPARE(row.vehiCount, byInterval.value(row.timeId));
        control.stop();
        control.release();
    }

    // Hand-filled records read at a chosen time.
    void queueIntervalWithoutSamples()
    {
        Network net;
        net.addType(Network::carType(1));
        GLink* link = net.addStraight(1, 0, 0, 100, 1);
        Detectors d(net);
        GVehicleQueueCounter* counter = d.addQueueCounter(3, link, 1, 90.0);
        gSimuConfig.mVehiQueueDataInterval = 60;
        DetectorHost host;
        setSimuTimeMs(61000);
        const QList<Online::VehiQueueAggregated> rows = host.getVehisQueueAggregated();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().timeId, 1);
        QCOMPARE(rows.first().fromTime, 1);
        QCOMPARE(rows.first().toTime, 60);
        QCOMPARE(rows.first().maxQueueLength, 0.0);
        QVERIFY(near(rows.first().minQueueLength, 1000000.0 * EngineUnits::scale()));
        QCOMPARE(rows.first().avgQueueLength, 0.0);
        QCOMPARE(rows.first().avgVehiCount, 0.0);
        QVERIFY(host.getVehisQueueAggregated().isEmpty());
        // Without any record there is no recent queue; an unknown id neither.
        double length = -1.0;
        int count = -1;
        QVERIFY(!host.queueRecently(3, length, count));
        QVERIFY(!host.queueRecently(99, length, count));
        QCOMPARE(length, -1.0);
        counter->releaseVehiQueue();
    }

    void travelPassages_data()
    {
        QTest::addColumn<double>("startTime");   // ms at the start section; 0 none
        QTest::addColumn<double>("endTime");
        QTest::addColumn<int>("rows");
        QTest::newRow("seen at both sections") << 10000.0 << 40000.0 << 1;
        QTest::newRow("no start passage") << 0.0 << 40000.0 << 0;
        QTest::newRow("end not after start") << 40000.0 << 40000.0 << 0;
    }
    void travelPassages()
    {
        QFETCH(double, startTime);
        QFETCH(double, endTime);
        QFETCH(int, rows);
        Network net;
        net.addType(Network::carType(1));
        GLink* link = net.addStraight(1, 0, 0, 700, 1);
        Detectors d(net);
        const auto pair = d.addTravel(4, link, 100.0, link, 500.0, 60);
        if (startTime > 0.0) {
            auto* start = new VehiTravel;
            start->mVehicleId = 9;
            start->mStartTime = startTime;
            start->mStartOdometer = EngineUnits::m(100.0);
            start->mStartOffset = EngineUnits::m(1.0);
            pair.first->mhVehiTravel.insert(1, start);
        }
        auto* end = new VehiTravel;
        end->mVehicleId = 9;
        end->mEndTime = endTime;
        end->mEndOdometer = EngineUnits::m(502.0);
        end->mEndOffset = EngineUnits::m(1.0);
        end->mDesiredSpeed = EngineUnits::mps(20.0);
        pair.second->mhVehiTravel.insert(1, end);
        pair.second->mhVehiTravelIndex.insert(static_cast<long>(endTime), end);
        DetectorHost host;
        setSimuTimeMs(static_cast<int>(endTime));
        const QList<Online::VehiTravelDetected> detected = host.getVehisTravelDetected();
        QCOMPARE(detected.size(), rows);
        if (rows == 1) {
            const Online::VehiTravelDetected& p = detected.first();
            QCOMPARE(p.detectorId, 4);
            QCOMPARE(p.vehiId, 9);
            QCOMPARE(p.fromTime, startTime / 1000.0);
            QCOMPARE(p.toTime, endTime / 1000.0);
            QCOMPARE(p.travelTime, 30.0);
            QVERIFY(near(p.travelDistance, 400.0));
            // 400 m at 20 m/s take 20 s: 10 s of delay.
            QVERIFY(near(p.delay, 10.0));
            QVERIFY(near(p.desiredSpeed, 72.0));
        }
        // Interval 1 is complete in the next one.
        setSimuTimeMs(61000);
        const QList<Online::VehiTravelAggregated> aggregated = host.getVehisTravelAggregated();
        QCOMPARE(aggregated.size(), 1);
        QCOMPARE(aggregated.first().vehiCount, rows);
        QCOMPARE(aggregated.first().avgTravelTime, rows ? 30.0 : 0.0);
        pair.first->releaseVehiTravel();
        pair.second->releaseVehiTravel();
    }

    void collectorRecordsAtTheirTime_data()
    {
        QTest::addColumn<double>("acceleration");   // m/s²
        QTest::addColumn<double>("reported");
        QTest::newRow("braking") << -2.5 << -2.5;
        QTest::newRow("speeding up") << 1.25 << 1.25;
        QTest::newRow("too small to show") << 0.0004 << 0.0;
        QTest::newRow("not finite") << double(INFINITY) << 0.0;
    }
    void collectorRecordsAtTheirTime()
    {
        QFETCH(double, acceleration);
        QFETCH(double, reported);
        Network net;
        net.addType(Network::carType(1));
        GLink* link = net.addStraight(1, 0, 0, 700, 1);
        Detectors d(net);
        GVehicleDrivInfoCollector* collector = d.addCollector(2, link, 1, 300.0, 60, 3600);
        auto* s = new VehicleStatus;
        s->mVehicleId = 5;
        s->mVehicleTypeCode = 1;
        s->mVehicleLength = EngineUnits::m(4.0);
        s->mMeanSpeed = EngineUnits::mps(10.0);
        s->mAcceleration = acceleration / EngineUnits::scale();
        s->mUpGap = EngineUnits::m(20.0);
        s->mDownGap = EngineUnits::m(30.0);
        s->mHeadway = 2.5;
        s->mTime = 30000;
        s->mIntervalId = 1;
        collector->mhVehicleStatus.insert(5, s);
        collector->mhStatusByKey.insert(s->mTime, s);
        collector->mhStatusByInterval.insert(1, s);
        DetectorHost host;
        setSimuTimeMs(30000);
        const QList<Online::VehiInfoCollected> rows = host.getVehisInfoCollected();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().vehiId, 5);
        QCOMPARE(rows.first().simuInterval, 30);
        QVERIFY(near(rows.first().length, 4.0));
        QVERIFY(near(rows.first().avgSpeed, 36.0));
        QVERIFY(near(rows.first().frontDistance, 25.0));
        QCOMPARE(rows.first().frontInterval, 2.5);
        QVERIFY2(near(rows.first().acce, reported), qPrintable(QString::number(rows.first().acce)));
        setSimuTimeMs(30100);
        QVERIFY(host.getVehisInfoCollected().isEmpty());
        // Interval 1 once complete: one vehicle, 4 m over 10 m/s in 60 s.
        setSimuTimeMs(61000);
        const QList<Online::VehiInfoAggregated> aggregated = host.getVehisInfoAggregated();
        QCOMPARE(aggregated.size(), 1);
        QCOMPARE(aggregated.first().vehiCount, 1);
        QVERIFY(near(aggregated.first().avgSpeed, 36.0));
        QVERIFY(near(aggregated.first().occupancy, 0.4 / 60.0 * 100.0));
        collector->relaeseVehiStatus();
    }
};

QUOREL_TEST_MAIN(TestSimuInterfaceDetectors)
#include "tst_SimuInterfaceDetectors.moc"
