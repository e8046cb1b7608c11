// Pedestrian objects through the interface: layers added, changed and
// removed, regions and path points found by id and removed without a
// question, and cross-walk lamps made once per direction on their walk.

#include "tst_api_fixture.h"
#include "tst_pedestrian_fixture.h"

#include "VELK_DB/records/pedestrian/PedestrianComposition.h"
#include "VELK_DB/records/pedestrian/PedestrianType.h"
#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianDecisionPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VelkInterfaces/online/OnlineFacilityRecords.h"
#include "VelkInterfaces/views/ICrosswalkSignalLamp.h"
#include "VelkInterfaces/online/OnlineSignalRecords.h"
#include "VelkInterfaces/views/ISignalController.h"
#include "VelkInterfaces/views/ISignalPlan.h"
#include "VelkInterfaces/views/IPedestrianType.h"

namespace {

// A 10 m cross walk from (0, 0) to (10, 0), its id from the region sequence.
TGraphicsCrossWalkItem* addWalk(PedestrianFixture::Stage& stage)
{
    auto* walk = new TGraphicsCrossWalkItem(QLineF(0, 0, 10, 0));
    walk->setPosition(QPointF(5, 0));
    stage.scene->mlCrossWalk.append(walk);
    stage.scene->addItemToScene(walk);
    return walk;
}

class FakeController : public ISignalController
{
public:
    long id() override { return 5; }
};

} // namespace

class TestNetInterfacePedestrians : public QObject
{
    Q_OBJECT

private slots:
    void init() { PedestrianFixture::setScale(1.0); }
    // Signal controllers a released scene handed over are freed as a closing network frees them.
    void cleanup() { Net::releaseNet(); }

    // Values copied from the global tables; a type named twice in a
    // composition keeps its later share.
    void typesAndCompositions()
    {
        const QHash<long, PedestrianType> oldTypes = ghPedestrianType;
        const QHash<long, PedestrianComposition> oldCompositions = ghPedestrianComposition;
        ghPedestrianType.clear();
        ghPedestrianComposition.clear();
        ghPedestrianType.insert(7, PedestrianType(7, 2, QStringLiteral("老人"), 0.25, 0.02, 0.9, 0.1, 60.0, 8.0));
        PedestrianComposition composition;
        composition.compositionCode = 3;
        composition.compositionName = QStringLiteral("早高峰");
        composition.details = {{7, 0.2}, {8, 0.5}, {7, 0.3}};
        ghPedestrianComposition.insert(3, composition);
        NetInterfaceBaseImpl net;
        const QList<IPedestrianType> types = net.pedestrianTypes();
        const QList<Online::Pedestrian::PedestrianComposition> compositions = net.pedestrianCompositions();
        ghPedestrianType = oldTypes;
        ghPedestrianComposition = oldCompositions;
        QCOMPARE(types.size(), 1);
        QCOMPARE(types.first().pedestrianTypeCode, 7);
        QCOMPARE(types.first().templateCode, 2);
        QCOMPARE(types.first().pedestrianTypeName, QStringLiteral("老人"));
        QCOMPARE(types.first().desiredSpeed, 0.9);
        QCOMPARE(types.first().weightStandardDeviation, 8.0);
        QCOMPARE(compositions.size(), 1);
        QCOMPARE(compositions.first().compositionCode, 3);
        QCOMPARE(compositions.first().name, QStringLiteral("早高峰"));
        QCOMPARE(compositions.first().compositionDetail, (QMap<int, double>{{7, 0.3}, {8, 0.5}}));
    }

    void layers()
    {
        PedestrianFixture::IdFile ids;
        ApiFixture::TestRoot root;
        PedestrianFixture::Stage stage;
        NetInterfaceBaseImpl net;
        root.net = &net;
        const Online::Pedestrian::LayerInfo added = net.addLayerInfo(QStringLiteral("二层"), 3.0, true, false);
        QCOMPARE(added.id, 11);
        QCOMPARE(added.name, QStringLiteral("二层"));
        QCOMPARE(added.height, 3.0);
        QVERIFY(added.regions.isEmpty());
        QCOMPARE(net.layerInfos().size(), 2);

        QVERIFY(net.updateLayerInfo(11, QStringLiteral("改"), 4.0, false, true));
        const Online::Pedestrian::LayerInfo changed = net.layerInfos().last();
        QCOMPARE(changed.name, QStringLiteral("改"));
        QCOMPARE(changed.height, 4.0);
        QCOMPARE(changed.visible, false);
        QCOMPARE(changed.locked, true);
        QVERIFY(!net.updateLayerInfo(999, QStringLiteral("无"), 1.0, true, false));

        // An unknown id leaves the layers as they are.
        net.removeLayerInfo(999);
        QCOMPARE(net.layerInfos().size(), 2);
        net.removeLayerInfo(11);
        QCOMPARE(net.layerInfos().size(), 1);
        QCOMPARE(net.layerInfos().first().id, 1);
    }

    void layersWithoutAManager()
    {
        ApiFixture::TestRoot root;
        LayerManager* old = gpLayerManager;
        gpLayerManager = nullptr;
        NetInterfaceBaseImpl net;
        QVERIFY(net.layerInfos().isEmpty());
        QVERIFY(!net.updateLayerInfo(1, QStringLiteral("x"), 0.0, true, false));
        net.removeLayerInfo(1);
        gpLayerManager = old;
    }

    void regionsById()
    {
        PedestrianFixture::IdFile ids;
        ApiFixture::TestRoot root;
        PedestrianFixture::Stage stage;
        NetInterfaceBaseImpl net;
        root.net = &net;
        TGraphicsRectItem* rect = stage.rectWithId(7, QRectF(20, 20, 10, 10));
        TGraphicsCrossWalkItem* walk = addWalk(stage);
        const long walkId = walk->getId();
        QVERIFY(walkId > 0 && walkId != 7);

        QCOMPARE(net.findPedestrianRegion(7), static_cast<IPedestrianRegion*>(rect));
        QCOMPARE(net.findPedestrianRectRegion(7), static_cast<IPedestrianRectRegion*>(rect));
        QCOMPARE(net.findPedestrianStairRegion(7), nullptr);
        QCOMPARE(net.findPedestrianCrossWalkRegion(walkId), static_cast<IPedestrianCrossWalkRegion*>(walk));
        QCOMPARE(net.findPedestrianRegion(walkId), static_cast<IPedestrianRegion*>(walk));
        QCOMPARE(net.findPedestrianRegion(999), nullptr);
        QCOMPARE(net.pedestrianRegions().size(), 2);
        QCOMPARE(net.pedestrianRectRegions(), QList<IPedestrianRectRegion*>{rect});
        QCOMPARE(net.pedestrianCrossWalkRegions(), QList<IPedestrianCrossWalkRegion*>{walk});

        // Deleted at once: during a run only between two steps (no executor here).
        root.simu.running = true;
        net.removePedestrianRectRegion(rect);
        QCOMPARE(net.findPedestrianRectRegion(7), static_cast<IPedestrianRectRegion*>(rect));
        root.simu.running = false;

        // Removed without a question and without an undo record.
        const int undo = stage.undoCount();
        net.removePedestrianCrossWalkRegion(nullptr);
        net.removePedestrianRectRegion(rect);
        QVERIFY(stage.scene->mlRectArea.isEmpty());
        QCOMPARE(net.findPedestrianRegion(7), nullptr);
        QCOMPARE(stage.undoCount(), undo);
        QVERIFY(root.gui.boxes.isEmpty());
    }

    // A decision point is a start point by class; asked to go as a start point
    // it stays, since it is listed as a decision point.
    void decisionPointGoesOnlyAsADecisionPoint()
    {
        PedestrianFixture::IdFile ids;
        ApiFixture::TestRoot root;
        PedestrianFixture::Stage stage;
        PedestrianFixture::TestContext context;
        NetInterfaceBaseImpl net;
        root.net = &net;
        TGraphicsRectItem* area = stage.rect(0, 0, 20, 20);
        auto* decision =
            static_cast<TGraphicsPedestrianDecisionPoint*>(area->addPedestrianDecisionPoint(&context, QPointF(5, 5)));
        QVERIFY(decision);
        stage.scene->mlPedestrianDecisionPoint.append(decision);
        const long id = decision->getId();
        QCOMPARE(net.findPedestrianDecisionPoint(id), static_cast<IPedestrianPathPoint*>(decision));
        QCOMPARE(net.findPedestrianPathStartPoint(id), nullptr);

        net.removePedestrianPathStartPoint(decision);
        QCOMPARE(net.pedestrianPathDecisionPoints(), QList<IPedestrianPathPoint*>{decision});
        net.removePedestrianDecisionPoint(decision);
        QVERIFY(net.pedestrianPathDecisionPoints().isEmpty());
        QCOMPARE(net.findPedestrianDecisionPoint(id), nullptr);
    }

    void crossWalkLamps_data()
    {
        QTest::addColumn<QString>("walk");        // "known", "unknown"
        QTest::addColumn<bool>("withController");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<bool>("created");
        QTest::newRow("on the walk") << "known" << true << QPointF(5, 0) << true;
        QTest::newRow("beside the walk") << "known" << true << QPointF(5, 50) << false;
        QTest::newRow("a walk id no walk has") << "unknown" << true << QPointF(5, 0) << false;
        QTest::newRow("no controller") << "known" << false << QPointF(5, 0) << false;
    }
    void crossWalkLamps()
    {
        QFETCH(QString, walk);
        QFETCH(bool, withController);
        QFETCH(QPointF, position);
        QFETCH(bool, created);
        PedestrianFixture::IdFile ids;
        ApiFixture::TestRoot root;
        PedestrianFixture::Stage stage;
        NetInterfaceBaseImpl net;
        root.net = &net;
        TGraphicsCrossWalkItem* crossWalk = addWalk(stage);
        ids.setNext(QStringLiteral("SignalLamp"), 300);
        FakeController fake;
        ISignalController* controller = withController ? &fake : nullptr;
        const long walkId = walk == QLatin1String("known") ? crossWalk->getId() : 999;

        ICrosswalkSignalLamp* lamp =
            net.createCrossWalkSignalLamp(controller, QStringLiteral("人行灯"), walkId, position, true);
        QCOMPARE(lamp != nullptr, created);
        QCOMPARE(net.crosswalkSignalLamps().size(), created ? 1 : 0);
        if (!created)
            return;
        auto* item = dynamic_cast<TGraphicsTrafficLightItem*>(lamp);
        QVERIFY(item && item->record());
        QCOMPARE(lamp->id(), 301L);
        QCOMPARE(item->record()->trafficLightId, 5);
        QCOMPARE(item->record()->crossWalkId, int(walkId));
        QCOMPARE(net.findCrosswalkSignalLamp(lamp->id()), lamp);
        // One lamp per direction.
        QCOMPARE(net.createCrossWalkSignalLamp(controller, QString(), walkId, position, true), nullptr);
        ICrosswalkSignalLamp* reverse = net.createCrossWalkSignalLamp(controller, QString(), walkId, position, false);
        QVERIFY(reverse);
        QCOMPARE(net.crosswalkSignalLamps().size(), 2);

        net.removeCrossWalkSignalLamp(lamp);
        QCOMPARE(net.crosswalkSignalLamps(), QList<ICrosswalkSignalLamp*>{reverse});
    }

    // A cross-walk lamp takes one phase per plan; the first is its primary phase.
    void crossWalkLampPhases()
    {
        PedestrianFixture::IdFile ids;
        ApiFixture::TestRoot root;
        PedestrianFixture::Stage stage;
        NetInterfaceBaseImpl net;
        root.net = &net;
        for (const char* sequence : {"SignalLamp", "TrafficLight", "SignalPlan", "SignalPhase"})
            ids.setNext(QLatin1String(sequence), 300);
        TGraphicsCrossWalkItem* crossWalk = addWalk(stage);
        ISignalController* controller = net.createSignalController(QStringLiteral("信号机"));
        QVERIFY(controller);
        ISignalPlan* plan = net.createSignalPlan(controller, QStringLiteral("早"), 60, 0, 0, 3600);
        QVERIFY(plan);
        auto* first = dynamic_cast<SignalPhase*>(net.createSignalPlanSignalPhase(plan, QString(), {}));
        auto* second = dynamic_cast<SignalPhase*>(net.createSignalPlanSignalPhase(plan, QString(), {}));
        QVERIFY(first && second);
        ICrosswalkSignalLamp* lamp =
            net.createCrossWalkSignalLamp(controller, QString(), crossWalk->getId(), QPointF(5, 0), true);
        QVERIFY(lamp);
        CrossWalkSignalLamp* record = dynamic_cast<TGraphicsTrafficLightItem*>(lamp)->record();
        net.addCrossWalkSignalPhaseToLamp(int(first->id()), lamp);
        QCOMPARE(record->phase, first);
        QCOMPARE(record->phases, QList<SignalPhase*>{first});
        QCOMPARE(first->lsignalLampsId, QString::number(lamp->id()));
        // A second phase of the same plan changes nothing.
        net.addCrossWalkSignalPhaseToLamp(int(second->id()), lamp);
        QCOMPARE(record->phases, QList<SignalPhase*>{first});
        QVERIFY(second->lsignalLampsId.isEmpty());
        net.addCrossWalkSignalPhaseToLamp(999999, lamp);
        net.addCrossWalkSignalPhaseToLamp(int(first->id()), nullptr);
        QCOMPARE(record->phases.size(), 1);
    }
};

QUOREL_TEST_MAIN(TestNetInterfacePedestrians)
#include "tst_NetInterfacePedestrians.moc"
