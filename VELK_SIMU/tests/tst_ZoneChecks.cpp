// Road-event zones over simulated time: which zones are active, when they
// go back to wait for a later window and when accident zones switch their
// interval. The checks are called as the manager calls them each step.
#include "tests/common/QuorelTest.h"

#include "EngineTestRun.h"

#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_DB/records/zones/LimitedZone.h"
#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_SIMU/engine/BetweenSteps.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>

#include <QtTest/QSignalSpy>

using namespace EngineTest;

namespace {

// The simulated clock at whole seconds (one step per second).
void atSecond(long s)
{
    gSimuConfig.mSimuAccuracy = 1;
    gSimuConfig.mbByCpuTime = false;
    gSimuConfig.setBatchNumber(s);
}

AccidentZone* accident(int startTime, int duration, int level)
{
    auto* record = new AccidentZone;
    record->accidentZoneId = 1;
    record->roadId = 1;
    record->location = 50.0f;
    record->zoneLength = 20.0f;
    record->startTime = startTime;
    record->mDuration = duration;
    record->level = level;
    return record;
}

void addInterval(AccidentZone* zone, int id, int from, int to)
{
    auto* interval = new AccidentZoneInterval;
    interval->intervalID = id;
    interval->accidentZoneID = zone->accidentZoneId;
    interval->mStartTime = from;
    interval->mEndTime = to;
    zone->insertInterval(interval, true);
}

} // namespace

class TestZoneChecks : public QObject
{
    Q_OBJECT

private slots:
    void init() { gSimuConfig.inital(); }
    void cleanup() { gSimuConfig.inital(); }

    void roadWorkZoneWindow_data()
    {
        QTest::addColumn<long>("second");
        QTest::addColumn<bool>("active");
        QTest::newRow("before its start") << 59L << false;
        QTest::newRow("at its start") << 60L << true;
        QTest::newRow("at the end of its duration") << 180L << true;
        QTest::newRow("past its duration") << 181L << false;
    }
    void roadWorkZoneWindow()
    {
        QFETCH(long, second);
        QFETCH(bool, active);
        Network net;
        net.addStraight(1, 0, 0, 300, 2);
        auto* record = new RoadWorkZone;
        record->roadWorkZoneId = 1;
        record->roadID = 1;
        record->location = 100.0;
        record->zoneLength = 20.0;
        record->startTime = 60;
        record->duration = 120;
        auto* zone = new GRoadWorkZone(record, false);
        GraphicsScene& scene = net.scene();
        scene.addFutureCustomerItem(zone);
        VehicleDrivingManagerTask manager;
        // The zone passes every second up to the one asked for.
        for (long s = 0; s <= second; ++s) {
            atSecond(s);
            manager.roadWorkZoneCheck();
            manager.futureRoadWorkZoneCheck();
        }
        QCOMPARE(scene.mlCustomerItem.contains(zone), active);
        // Outside its window it waits in the future list for the next one.
        QCOMPARE(scene.mlFutureCustomerItem.contains(zone), !active);
        delete zone;
    }

    void accidentZoneOfLevelOneEndsAfterTenMinutes()
    {
        Network net;
        net.addStraight(1, 0, 0, 300, 2);
        auto* zone = new GAccidentZone(accident(0, 0, 1));
        GraphicsScene& scene = net.scene();
        scene.addCustomerItem(zone);
        VehicleDrivingManagerTask manager;
        atSecond(600);
        manager.accidentZoneCheck();
        QVERIFY(scene.mlCustomerItem.contains(zone));
        atSecond(601);
        manager.accidentZoneCheck();
        QVERIFY(!scene.mlCustomerItem.contains(zone));
        // Without a start time it is restored when the run stops.
        QVERIFY(scene.mlCustomerItemRemovedInSimu.contains(zone));
        QVERIFY(!scene.mlFutureCustomerItem.contains(zone));
        delete zone;
    }

    void accidentZoneIntervals()
    {
        Network net;
        net.addStraight(1, 0, 0, 300, 2);
        AccidentZone* record = accident(0, 1000, 1);
        addInterval(record, 1, 0, 100);
        addInterval(record, 2, 100, 200);
        addInterval(record, 3, 300, 400);
        auto* zone = new GAccidentZone(record);
        GraphicsScene& scene = net.scene();
        scene.addCustomerItem(zone);
        QSignalSpy switched(zone, &GAccidentZone::sigSwitchAccidentZoneInterval);
        VehicleDrivingManagerTask manager;
        // Interval 0 still covers second 100.
        atSecond(100);
        manager.accidentZoneCheck();
        QCOMPARE(switched.count(), 0);
        record->intervals.at(1)->applied = false;
        atSecond(101);
        manager.accidentZoneCheck();
        QCOMPARE(switched.count(), 1);
        QCOMPARE(switched.first().first().toInt(), 1);
        record->intervals.at(1)->applied = true;
        atSecond(150);
        manager.accidentZoneCheck();
        QCOMPARE(switched.count(), 1);
        // Between two intervals it waits for the next one.
        atSecond(201);
        manager.accidentZoneCheck();
        QVERIFY(!scene.mlCustomerItem.contains(zone));
        QVERIFY(scene.mlFutureCustomerItem.contains(zone));
        QCOMPARE(record->startTime, 300);
        QCOMPARE(record->mDuration, 100);
        delete zone;
    }

    void futureAccidentZoneWithoutStoredDurationNeverStarts()
    {
        Network net;
        net.addStraight(1, 0, 0, 300, 2);
        auto* zone = new GAccidentZone(accident(10, 0, 2));
        GraphicsScene& scene = net.scene();
        scene.addFutureCustomerItem(zone);
        VehicleDrivingManagerTask manager;
        for (long s = 0; s < 100; ++s) {
            atSecond(s);
            manager.futureAccidentZoneCheck();
        }
        QVERIFY(!scene.mlCustomerItem.contains(zone));
        delete zone;
    }

    void reconstructionWaitEndsOnStopAndServesHandedOverWork()
    {
        // The window is over and the link has more lanes than are borrowed:
        // the manager asks the GUI thread to close the passageway and waits.
        // Here the GUI thread is busy (it serves no events), as when it waits
        // for the manager to stop.
        Network net;
        GLink* link = net.addStraight(1, 0, 0, 300, 2);
        auto* record = new Reconstruction;
        record->startDateTime = 0;
        record->endDateTime = 1;
        auto* item = new GReconstruction(record, true);
        item->mpRoad = link;
        item->mBorrowedNum = 1;
        net.scene().addCustomerItem(item);
        atSecond(3);
        VehicleDrivingManagerTask manager;
        manager.setStopped(false);
        QThread* checker = QThread::create([&]() { manager.reconstructionCheck(); });
        gBetweenSteps.open(checker);
        checker->start();
        // Work that another thread hands over meanwhile is still served.
        bool served = false;
        QThread* other = QThread::create([&]() { served = gBetweenSteps.runAndWait([]() {}); });
        other->start();
        QVERIFY(other->wait(5000));
        QVERIFY(served);
        QVERIFY(checker->isRunning());
        // A stop ends the wait at once.
        QElapsedTimer timer;
        timer.start();
        manager.setStopped(true);
        QVERIFY(checker->wait(5000));
        QVERIFY(timer.elapsed() < 2000);
        QVERIFY(!item->mbPassagewayClosed.load());
        gBetweenSteps.close();
        delete other;
        delete checker;
        delete item;
    }

    void limitedZoneDuration_data()
    {
        QTest::addColumn<int>("duration");
        QTest::addColumn<long>("second");
        QTest::addColumn<bool>("active");
        QTest::newRow("no duration: never removed") << 0 << 100000L << true;
        QTest::newRow("within its duration") << 5 << 6L << true;
        QTest::newRow("past its duration") << 5 << 7L << false;
    }
    void limitedZoneDuration()
    {
        QFETCH(int, duration);
        QFETCH(long, second);
        QFETCH(bool, active);
        Network net;
        net.addStraight(1, 0, 0, 300, 2);
        auto* record = new LimitedZone;
        record->limitedZoneId = 1;
        record->roadId = 1;
        record->location = 50.0;
        record->zoneLength = 20.0;
        record->duration = duration;
        auto* zone = new GLimitedZone(record);
        // Created by the programming interface one second into the run.
        zone->mStartTimeMs = 1000;
        GraphicsScene& scene = net.scene();
        scene.addCustomerItem(zone);
        VehicleDrivingManagerTask manager;
        atSecond(second);
        manager.limitedZoneCheck();
        QCOMPARE(scene.mlCustomerItem.contains(zone), active);
        delete zone;
    }
};

QUOREL_TEST_MAIN(TestZoneChecks)
#include "tst_ZoneChecks.moc"
