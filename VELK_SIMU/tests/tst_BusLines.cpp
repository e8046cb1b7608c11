// Bus lines: the timetable of departures, passengers arriving by the windows
// of each stop, the dwell at a stop, the stopping position, standstill
// episodes, and whole runs of a line serving two stations.
#include "tests/common/QuorelTest.h"

#include "EngineTestRun.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_DB/records/transit/PassengerArriving.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_SIMU/demand/BusLineDemand.h"
#include "VELK_SIMU/driving/BusStopRules.h"
#include "VELK_SIMU/engine/RunControl.h"
#include "VELK_SIMU/vehicle/EnteringBusStation.h"

#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QReadWriteLock>

using namespace EngineTest;

namespace {

// One leg of a bus as seen at the end of a step.
struct Leg
{
    long stationId = 0;   // 0: no station
    int state = 0;
    double arrival = 0.0;
    double departure = 0.0;
    double dwell = 0.0;
    int out = 0;
    int on = 0;
    int passCount = 0;
};

// A line over one link of one lane with two roadside stations; the fixture
// frees the line, its stations and their records before the network goes.
class BusFixture
{
public:
    BusFixture(Network& net, GLink* link, int freq, int endTime, int passengersAtStart)
        : mNet(net)
    {
        VehicleType bus = Network::carType(3, 12.0, 36.0);
        bus.vehicleTypeName = gSpecialWords.getWord(QStringLiteral("公交车"));
        net.addType(bus);
        auto* record = new BusLine;
        record->busLineID = 1;
        record->name = QStringLiteral("line 1");
        record->dischargeFreq = freq;
        record->dischargeStartTime = 0;
        record->dischargeEndTime = endTime;
        record->desirSpeed = 10.0;   // scene units per second at scale 1
        record->speedSD = 0.0;
        record->passCountAtStartTime = passengersAtStart;
        record->links.append(link->mpLink);
        record->roadIds.append(int(link->mpLink->linkID));
        addStop(record, link, 11, 150.0, 10);
        addStop(record, link, 12, 400.0, 6);
        mLine = new GBusLine(record, &net.scene());
        net.scene().mlGBusLine.append(mLine);
        mLine->listGBusStation();
    }

    ~BusFixture()
    {
        mNet.scene().mlGBusLine.removeAll(mLine);
        for (GBusStation* station : qAsConst(mStations))
            mNet.scene().mlGBusStation.removeAll(station);
        mLine->releasePassenger();
        delete mLine;
        qDeleteAll(mStations);
        qDeleteAll(mStationRecords);
    }

    BusFixture(const BusFixture&) = delete;
    BusFixture& operator=(const BusFixture&) = delete;

    GBusLine* line() const { return mLine; }
    GBusStation* station(int i) const { return mStations.at(i); }

private:
    // A stop of 30 m whose start lies `start` along the lane: 10 s base
    // dwell, half the passengers alight (1 s each), 2 s to board each;
    // `perMinute` passengers a minute arrive in one window of an hour.
    void addStop(BusLine* record, GLink* link, int id, double start, int perMinute)
    {
        auto* station = new BusStation(link->mpLink, 1);
        station->busStationID = id;
        station->length = 30.0;
        station->x = start + 15.0;
        station->y = 0.0;
        station->type = gSpecialWords.getWord(QStringLiteral("路侧式"));
        mStationRecords.append(station);
        auto* item = new GBusStation(station);
        mStations.append(item);
        mNet.scene().mlGBusStation.append(item);
        auto* stop = new BusStationLine;
        stop->stationLineID = 100 + id;
        stop->busStationID = id;
        stop->busLineID = record->busLineID;
        stop->parkingTime = 10;
        stop->leavingPercent = 50.0;
        stop->getOutTimePerson = 1.0;
        stop->getOnTimePerson = 2.0;
        stop->passengerArrivings.append(new PassengerArriving(1, 0, 3600, perMinute * 60));
        record->stationLines.append(stop);
    }

    Network& mNet;
    GBusLine* mLine = nullptr;
    QList<BusStation*> mStationRecords;
    QList<GBusStation*> mStations;
};

// Per bus: when it was first seen (simulation ms), its planned start and its
// legs as the last step saw them.
struct BusLog
{
    QMap<long, double> firstSeen;
    QMap<long, double> plannedStart;
    QMap<long, QVector<Leg>> legs;
    QMap<double, int> waitingAt;    // waiting passengers at the first stop by simulation ms
};

void logBuses(BusLog& log, GBusLine* line)
{
    const double now = gSimuConfig.simuTimeIntervalWithAcceMutiples();
    for (GVehicle* vehicle : gVehicleSupervisor.queuedVehicles()) {
        if (vehicle->getGBusLine() != line || !vehicle->driver())
            continue;
        const long id = vehicle->id();
        if (!log.firstSeen.contains(id)) {
            log.firstSeen.insert(id, now);
            log.plannedStart.insert(id, vehicle->mrStartSimuTime);
        }
        QVector<Leg> legs;
        for (const EnteringBusStation* record : vehicle->driver()->mlEnteringBusStation) {
            Leg leg;
            leg.stationId = record->mpBusStation ? record->mpBusStation->id() : 0;
            leg.state = record->miState;
            leg.arrival = record->mrArrivalTime;
            leg.departure = record->mrDepartureTime;
            leg.dwell = record->mrParkingTime;
            leg.out = record->miGetOutCount;
            leg.on = record->miGetOnCount;
            leg.passCount = record->miPassCount;
            legs.append(leg);
        }
        log.legs.insert(id, legs);
    }
    QReadLocker lock(&line->mWaitingLock);
    log.waitingAt.insert(now, line->mhWaitingPassenger.count(111));
}

bool runToEnd(RunControl& control)
{
    control.start();
    return control.waitUntilFinished(240000);
}

QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing %1>").arg(path)};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

PassengerArriving* window(int start, int end, int count)
{
    return new PassengerArriving(0, start, end, count);
}

} // namespace

class TestBusLines : public QObject
{
    Q_OBJECT

private slots:
    void init() { gVehicleSupervisor.removeAll(); }

    void cleanup()
    {
        releaseEngineState();
        gNetDisplayConfig.mbSimuRunning = false;
    }

    void departureTimes_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("freq");
        QTest::addColumn<int>("start");
        QTest::addColumn<double>("expected");
        QTest::newRow("first bus at the dispatch start") << 0 << 300 << 0 << 0.0;
        QTest::newRow("second bus one interval later") << 1 << 300 << 0 << 300000.0;
        QTest::newRow("late start") << 2 << 120 << 600 << 840000.0;
    }
    void departureTimes()
    {
        QFETCH(int, k);
        QFETCH(int, freq);
        QFETCH(int, start);
        QFETCH(double, expected);
        QCOMPARE(BusLineDemand::departureTimeMs(k, freq, start), expected);
    }

    void expectedArrivals_data()
    {
        QTest::addColumn<QList<QList<int>>>("windows");
        QTest::addColumn<double>("nowMs");
        QTest::addColumn<int>("expected");
        QTest::newRow("half of one window") << QList<QList<int>>{{0, 600, 60}} << 300000.0 << 30;
        QTest::newRow("window complete") << QList<QList<int>>{{0, 600, 60}} << 600000.0 << 60;
        QTest::newRow("second window running") << QList<QList<int>>{{0, 600, 60}, {600, 1200, 30}} << 900000.0 << 75;
        // Windows read as consecutive from 0: the first (of 600 s length)
        // counts whole at 600 s though it ends at 1000 s.
        QTest::newRow("offset window complete by its length") << QList<QList<int>>{{400, 1000, 60}, {1000, 1600, 60}}
                                                              << 600000.0 << 60;
        QTest::newRow("before the window's own start") << QList<QList<int>>{{400, 1000, 60}} << 100000.0 << 0;
        QTest::newRow("window of no length counts whole") << QList<QList<int>>{{100, 100, 5}, {0, 600, 60}} << 60000.0 << 11;
        QTest::newRow("no windows") << QList<QList<int>>{} << 60000.0 << 0;
    }
    void expectedArrivals()
    {
        QFETCH(QList<QList<int>>, windows);
        QFETCH(double, nowMs);
        QFETCH(int, expected);
        QList<PassengerArriving*> list;
        for (const QList<int>& w : windows)
            list.append(window(w.at(0), w.at(1), w.at(2)));
        QCOMPARE(BusLineDemand::expectedArrivals(list, nowMs), expected);
        qDeleteAll(list);
    }

    void dwell_data()
    {
        QTest::addColumn<int>("onBoard");
        QTest::addColumn<double>("outPercent");
        QTest::addColumn<int>("waiting");
        QTest::addColumn<int>("alighting");
        QTest::addColumn<double>("dwellSeconds");
        // 25 % of 10 is 3 (rounded up), 3 · 2 s = 6 s; 4 · 1.5 s = 6 s; 20 + 6.
        QTest::newRow("alighting and boarding alike") << 10 << 25.0 << 4 << 3 << 26.0;
        QTest::newRow("nobody on board or waiting") << 0 << 25.0 << 0 << 0 << 20.0;
        QTest::newRow("boarding takes longer") << 4 << 50.0 << 10 << 2 << 35.0;
        QTest::newRow("an exact share is not rounded up") << 8 << 25.0 << 0 << 2 << 24.0;
    }
    void dwell()
    {
        QFETCH(int, onBoard);
        QFETCH(double, outPercent);
        QFETCH(int, waiting);
        QFETCH(int, alighting);
        QFETCH(double, dwellSeconds);
        const BusStopRules::Dwell d = BusStopRules::dwellAt(onBoard, outPercent, 2.0, waiting, 1.5, 20);
        QCOMPARE(d.alighting, alighting);
        QCOMPARE(d.boarding, waiting);
        QCOMPARE(d.dwell, dwellSeconds);
    }

    void stoppingPosition_data()
    {
        QTest::addColumn<double>("d");
        QTest::addColumn<bool>("arrived");
        // Station 100 … 130, bus of 12: the front at d + 6 must be within 6 of 130.
        QTest::newRow("front exactly L/2 before the end") << 118.0 << true;
        QTest::newRow("a little farther back") << 117.9 << false;
        QTest::newRow("past the end") << 127.0 << true;
    }
    void stoppingPosition()
    {
        QFETCH(double, d);
        QFETCH(bool, arrived);
        QCOMPARE(BusStopRules::atStoppingPosition(100.0, 30.0, d, 12.0), arrived);
    }

    void standstill_data()
    {
        QTest::addColumn<QList<double>>("times");    // newest first
        QTest::addColumn<QList<double>>("xs");
        QTest::addColumn<bool>("episode");
        QTest::addColumn<double>("startTime");
        QTest::newRow("0.8 s with 2 samples is not parking") << QList<double>{5800, 5000} << QList<double>{10, 10}
                                                             << false << 0.0;
        QTest::newRow("3 samples within 0.8 s all still") << QList<double>{5800, 5400, 5000}
                                                          << QList<double>{10, 10, 10} << true << 5000.0;
        QTest::newRow("more than a second below 1 km/h") << QList<double>{6200, 5000} << QList<double>{10.1, 10}
                                                         << true << 5000.0;
        QTest::newRow("moving at walking pace") << QList<double>{6200, 5000} << QList<double>{12, 10} << false << 0.0;
        QTest::newRow("sub-steps of one step") << QList<double>{5000, 5000, 5000} << QList<double>{10, 10, 10}
                                               << false << 0.0;
        QTest::newRow("the episode begins after the last movement")
            << QList<double>{7200, 6600, 6000, 5000} << QList<double>{20, 20, 20, 10} << true << 6000.0;
    }
    void standstill()
    {
        QFETCH(QList<double>, times);
        QFETCH(QList<double>, xs);
        QFETCH(bool, episode);
        QFETCH(double, startTime);
        QVector<BusStopRules::Sample> samples;
        for (int i = 0; i < times.size(); ++i)
            samples.append({times.at(i), QPointF(xs.at(i), 0.0)});
        QPointF start;
        double t = 0.0;
        QCOMPARE(BusStopRules::newStandstill(samples.constData(), samples.size(), 1.0 / 3.6, 0.1 / 3.6, start, t), episode);
        if (episode)
            QCOMPARE(t, startTime);
    }

    // One bus serves both stations: it stops at each station's end, dwells
    // the base time plus the longer of alighting and boarding, leaves, and
    // does not stop at a served station again; passengers arrive meanwhile.
    void busServesTwoStations()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 700, 1);
        BusFixture fixture(net, link, 600, 0, 10);
        FastRun settings(150, 1, 3);
        gSimuConfig.mbWriteSimuResult = true;
        RecordingPlugin plugin;
        BusLog log;
        plugin.recorder.onStep = [&](int) { logBuses(log, fixture.line()); };
        RunControl control;
        QVERIFY(runToEnd(control));
        control.stop();
        QVERIFY(control.lastResultsWritten());

        // One bus (the dispatch window closes at 0 s), numbered after the line.
        QCOMPARE(log.legs.size(), 1);
        const long id = log.legs.firstKey();
        QCOMPARE(id, 100000L + 1);
        const QVector<Leg> legs = log.legs.first();
        QCOMPARE(legs.size(), 3);
        // First stop: 10 on board, half alight: 5 · 1 s; boarding 2 s each.
        const Leg& first = legs.at(0);
        QCOMPARE(first.stationId, 11L);
        QCOMPARE(first.passCount, 10);
        QCOMPARE(first.out, 5);
        QVERIFY(first.on > 0);
        QCOMPARE(first.dwell, 10.0 + std::max(5.0, 2.0 * first.on));
        QVERIFY2(first.departure - first.arrival >= first.dwell * 1000.0
                     && first.departure - first.arrival < first.dwell * 1000.0 + 200.0,
                 qPrintable(QStringLiteral("stood %1 ms for %2 s").arg(first.departure - first.arrival).arg(first.dwell)));
        // Second stop: the 5 left on board and those who boarded at the first; half alight.
        const Leg& second = legs.at(1);
        QCOMPARE(second.stationId, 12L);
        QCOMPARE(second.passCount, 5 + first.on);
        QCOMPARE(second.out, (second.passCount + 1) / 2);
        QVERIFY(second.arrival > first.departure);
        QVERIFY(second.departure - second.arrival >= second.dwell * 1000.0);
        // No station after the last.
        QCOMPARE(legs.at(2).stationId, 0L);
        QCOMPARE(legs.at(2).passCount, second.passCount - second.out + second.on);

        // The line's result files hold one sample line per leg, from the
        // records the bus kept, and one aggregated line for the bus.
        const QStringList rows = readLines(control.lastResultFolder() + QStringLiteral("/公交_样本数据_line 1.csv"));
        QCOMPARE(rows.size(), 4);
        QStringList labels;
        for (int i = 1; i < rows.size(); ++i) {
            const QStringList f = rows.at(i).split(QLatin1Char(','));
            QCOMPARE(f.size(), 21);
            QCOMPARE(f.at(2), QString::number(id));
            labels << f.at(3);
            const Leg& leg = legs.at(i - 1);
            QCOMPARE(f.at(4).toInt(), leg.passCount);
            QCOMPARE(f.at(12).toInt(), leg.on);
            QCOMPARE(f.at(13).toInt(), leg.out);
            QCOMPARE(f.at(10), QString::number(leg.dwell, 'f', 2));
        }
        QCOMPARE(labels, (QStringList{QStringLiteral("->11"), QStringLiteral("11->12"), QStringLiteral("12->")}));
        const QStringList aggregated = readLines(control.lastResultFolder() + QStringLiteral("/公交_集计数据_line 1.csv"));
        QCOMPARE(aggregated.size(), 2);
        // Boarded in total: those on board at dispatch and those who boarded at both stops.
        QCOMPARE(aggregated.at(1).split(QLatin1Char(',')).at(3).toInt(), 10 + first.on + second.on);

        // While standing the bus's front is at the station's end.
        const double stationEnd = fixture.station(0)->distance() + fixture.station(0)->length();
        const int arrivalStep = int(first.arrival / 100.0);
        bool seenStanding = false;
        for (const QVector<Sample>& step : plugin.recorder.steps) {
            for (const Sample& s : step) {
                if (s.id != id || s.step <= arrivalStep + 1 || s.step * 100.0 >= first.departure)
                    continue;
                seenStanding = true;
                // Standing (below 1 km/h) with the front at most L/2 before the end.
                QVERIFY2(s.speed < 1.0 / 3.6, qPrintable(QStringLiteral("speed %1 at step %2").arg(s.speed).arg(s.step)));
                QVERIFY2(s.dist + s.length / 2.0 <= stationEnd + 1e-6 && s.dist + s.length / 2.0 >= stationEnd - s.length / 2.0,
                         qPrintable(QStringLiteral("front at %1, station end %2").arg(s.dist + s.length / 2.0).arg(stationEnd)));
            }
        }
        QVERIFY(seenStanding);

        // The waiting passengers board when the bus leaves the first stop:
        // right after its departure at most one newcomer waits there.
        int checked = 0;
        for (auto it = log.waitingAt.constBegin(); it != log.waitingAt.constEnd(); ++it) {
            if (it.key() > first.departure && it.key() < first.departure + 1000.0) {
                QVERIFY2(it.value() <= 1, qPrintable(QStringLiteral("%1 waiting at %2 ms").arg(it.value()).arg(it.key())));
                ++checked;
            }
        }
        QVERIFY(checked > 0);
    }

    // Departures every 60 s until 60 s: the first bus at the first step, the
    // second created a second ahead of 60 s, and none after the window.
    void busesFollowTheTimetable()
    {
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 700, 1);
        BusFixture fixture(net, link, 60, 60, 0);
        FastRun settings(130, 1, 3);
        RecordingPlugin plugin;
        BusLog log;
        plugin.recorder.onStep = [&](int) { logBuses(log, fixture.line()); };
        RunControl control;
        QVERIFY(runToEnd(control));
        control.stop();
        QCOMPARE(log.firstSeen.size(), 2);
        const QList<long> ids = log.firstSeen.keys();
        QCOMPARE(log.plannedStart.value(ids.at(0)), 0.0);
        QCOMPARE(log.plannedStart.value(ids.at(1)), 60000.0);
        QVERIFY2(log.firstSeen.value(ids.at(1)) >= 59000.0 && log.firstSeen.value(ids.at(1)) < 60000.0,
                 qPrintable(QString::number(log.firstSeen.value(ids.at(1)))));
    }

    void oneWorkerBusRunsRepeatExactly()
    {
        auto runOnce = []() {
            Network net;
            GLink* link = net.addStraight(1, 0, 0, 700, 1);
            BusFixture fixture(net, link, 30, 60, 4);
            FastRun settings(90, 1, 17);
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
            QVERIFY2(first.at(i) == second.at(i), qPrintable(QStringLiteral("step %1 differs").arg(i)));
    }
};

QUOREL_TEST_MAIN(TestBusLines)
#include "tst_BusLines.moc"
