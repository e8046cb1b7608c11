// Signal lamps read from a network file into the scene: placed on the lane
// the scene holds, skipped when their lane or lane connector is not there,
// and linked with the phases that list them.

#include "VELK_DB/tests/tst_DBToolsSignals_controlFile.h"

#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include "tests/common/QuorelTest.h"

#include <memory>

using namespace ControlTest;

namespace {

// A file with links 1 and 2 (lanes 11 and 21) in gNet and in the file; the
// scene holds only link 1. Controller 1 has one plan whose phases list lamps.
struct LampNet {
    ControlFile file{QFINDTESTDATA("../../VELK_DB/storage/templates/control.sql")};
    std::unique_ptr<ControlNet> net;
    GraphicsScene scene;
    GraphicsScene* oldScene = gpScene;
    SignalController* controller = new SignalController;
    SignalPlan* plan = new SignalPlan(5, QStringLiteral("plan"), 90, 0, 0, 3600);

    LampNet()
    {
        net = std::make_unique<ControlNet>(file, QList<long>{1, 2});
        gpScene = &scene;
        scene.addItemToList(new GLink(net->links.value(1), false));
        controller->TrafficLightId = 1;
        plan->TrafficLightId = 1;
        controller->addPlan(plan);
        scene.mlSignalController.append(controller);
    }
    ~LampNet()
    {
        scene.mlSignalController.clear();
        for (SignalPhase* phase : plan->getPhases())
            delete phase;
        delete plan;
        delete controller;
        scene.releaseItems();
        gpScene = oldScene;
    }
    SignalPhase* phase(int id, const QString& lampIds)
    {
        auto* item = new SignalPhase;
        item->mId = id;
        item->lsignalLampsId = lampIds;
        item->mSignalPlan = plan;
        plan->addPhase(item);
        return item;
    }
    bool lamp(int id, long laneId, long toLaneId, double x)
    {
        return file.exec({QStringLiteral("insert into SignalLamp (signalLampID, signalPhaseID, name, laneID, toLaneID,"
                                         " x, y, z, TrafficLightId) values (%1, -1, 'l', %2, %3, %4, 0, 0, 1)")
                              .arg(id)
                              .arg(laneId)
                              .arg(toLaneId)
                              .arg(x)});
    }
};

} // namespace

class TestSceneSignalLoading : public QObject
{
    Q_OBJECT

private slots:
    void lampsStandOnTheScenesLanes_data()
    {
        QTest::addColumn<long>("laneId");
        QTest::addColumn<long>("toLaneId");
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("made");
        QTest::addColumn<double>("fraction");
        QTest::newRow("on the first centre point") << 11L << 0L << 0.0 << true << 0.0;
        QTest::newRow("a quarter along the lane") << 11L << 0L << 25.0 << true << 0.25;
        QTest::newRow("lane of a link the scene does not hold") << 21L << 0L << 25.0 << false << 0.0;
        QTest::newRow("lane pair without a lane connector") << 11L << 21L << 25.0 << false << 0.0;
    }
    void lampsStandOnTheScenesLanes()
    {
        QFETCH(long, laneId);
        QFETCH(long, toLaneId);
        QFETCH(double, x);
        QFETCH(bool, made);
        QFETCH(double, fraction);
        LampNet n;
        QVERIFY2(n.file.ready(), qPrintable(n.file.lastError()));
        QVERIFY(n.lamp(7, laneId, toLaneId, x));
        n.scene.loadSignalLamp(n.file.db(), 0);
        QCOMPARE(n.scene.mlGSignalLamp.size(), made ? 1 : 0);
        if (!made)
            return;
        GSignalLamp* lamp = n.scene.mlGSignalLamp.first();
        QCOMPARE(lamp->id(), 7L);
        QCOMPARE(lamp->mTrafficLightId, 1);
        QCOMPARE(lamp->mSegmIndex, 0);
        QUOREL_COMPARE_NEAR(lamp->mSegmRatio, fraction, 1e-9);
        GLane* lane = n.scene.findGLaneByLaneID(11);
        QVERIFY(lane);
        QCOMPARE(n.scene.lGSignalLampOnLaneObject(lane), QList<GSignalLamp*>{lamp});
    }

    void phasesAndLampsLearnOfEachOther()
    {
        LampNet n;
        QVERIFY(n.file.ready());
        // An empty part between two ids; a phase naming a lamp twice.
        SignalPhase* first = n.phase(51, QStringLiteral("3,,5"));
        SignalPhase* second = n.phase(52, QStringLiteral("3,3"));
        SignalPhase* none = n.phase(53, QStringLiteral("9"));
        QVERIFY(n.lamp(3, 11, 0, 10.0));
        QVERIFY(n.lamp(5, 11, 0, 30.0));
        n.scene.loadSignalLamp(n.file.db(), 0);
        QCOMPARE(n.scene.mlGSignalLamp.size(), 2);
        GSignalLamp* three = n.scene.findGSignalLampById(3);
        GSignalLamp* five = n.scene.findGSignalLampById(5);
        QVERIFY(three && five);
        QCOMPARE(three->mpSignalLamp->phases, (QList<SignalPhase*>{first, second}));
        QCOMPARE(five->mpSignalLamp->phases, QList<SignalPhase*>{first});
        QVERIFY(!three->mpSignalLamp->phases.contains(none));
    }
};

QUOREL_TEST_MAIN(TestSceneSignalLoading)
#include "tst_SceneSignalLoading.moc"
