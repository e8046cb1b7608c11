// The run information the main window gathers from the engine: vehicle
// counts over the supervisor's queue and the departure points' waiting
// lists, and the paused line.

#include "tst_VELK_fixture.h"

#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_SIMU/engine/RunInfo.h"
#include "VELK_SIMU/tests/EngineTestRun.h"

#include <QtTest/QTest>

#include <memory>

namespace {

// A vehicle generated at a departure point, waiting there; a released one is
// in the supervisor's queue already, not yet started.
GVehicle* waitingVehicle(GLink* link, GDeparturePoint* point, long seed, bool released)
{
    MemCache::MemNode<GVehicle>* node = gGVehicleMemPool.take();
    GVehicle* vehicle = &node->data;
    delete vehicle->mpVehicle;
    vehicle->mpVehicle = nullptr;
    vehicle->init(link, new Vehicle(EngineTest::Network::carType(1), seed));
    vehicle->reInit();
    vehicle->setStarted(false);
    if (released) {
        vehicle->mbInQueue = true;
        gVehicleSupervisor.appendGVehicleToQueue(node);
    }
    point->appendNotStarted(node);
    return vehicle;
}

} // namespace

class TestRunInformation : public QObject
{
    Q_OBJECT

private slots:
    void init() { ShellTest::resetProcess(); }
    void cleanup()
    {
        EngineTest::releaseEngineState();
        gRunInfo.reset();
        ShellTest::resetProcess();
    }

    void vehicleCounts_data()
    {
        QTest::addColumn<int>("onRoad");
        QTest::addColumn<int>("paused");
        QTest::addColumn<int>("waiting");
        QTest::addColumn<bool>("released");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("running");
        QTest::newRow("two on the road") << 2 << 0 << 0 << false << qint64(2) << 2;
        QTest::newRow("one paused of three") << 3 << 1 << 0 << false << qint64(3) << 3;
        QTest::newRow("generated, not yet released") << 1 << 0 << 2 << false << qint64(3) << 1;
        QTest::newRow("released, not yet on its first link: counted once") << 1 << 0 << 2 << true << qint64(3) << 1;
    }

    void vehicleCounts()
    {
        QFETCH(int, onRoad);
        QFETCH(int, paused);
        QFETCH(int, waiting);
        QFETCH(bool, released);
        QFETCH(qint64, total);
        QFETCH(int, running);
        const auto window = ShellTest::makeWindow();
        GraphicsScene* pWindowScene = gpScene;
        {
            EngineTest::Network net;
            GLink* link = net.addStraight(1, 0, 0, 200, 1);
            GDeparturePoint* point = net.addDeparture(1, link, {});
            EngineTest::PlacedVehicles placed;
            for (int i = 0; i < onRoad; ++i) {
                GVehicle* vehicle = placed.onLane(link, 0, 20.0 + 30.0 * i, 10);
                if (i < paused)
                    vehicle->setPauseValue(true);
            }
            for (int i = 0; i < waiting; ++i)
                waitingVehicle(link, point, 500 + i, released);

            window->simuBaseInfo();
            QCOMPARE(gRunInfo.mTotalVehiCount, total);
            QCOMPARE(gRunInfo.mRunningVehiCount, running);
            QCOMPARE(gRunInfo.msRunInfoText.contains(QStringLiteral("暂停车辆数：%1\n").arg(paused)), paused > 0);
            QCOMPARE(gRunInfo.msRunInfoText.contains(QStringLiteral("暂停车辆数")), paused > 0);
            EngineTest::releaseEngineState();
        }
        gpScene = pWindowScene;
    }
};

QUOREL_TEST_MAIN(TestRunInformation)
#include "tst_RunInformation.moc"
