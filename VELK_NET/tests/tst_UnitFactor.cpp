#include "VELK_NET/common/ListHash.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/common/SceneConnectorMap.h"
#include "VELK_NET/common/UnitFactor.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"

#include "tests/common/QuorelTest.h"

// Stand-in connector: its record id and its end links' record ids (0: unset).
struct FakeConnector
{
    long id;
    int fromLinkId;
    int toLinkId;
};

namespace {

FakeConnector* fake(GConnector* connector)
{
    return reinterpret_cast<FakeConnector*>(connector);
}

GConnector* asConnector(FakeConnector& connector)
{
    return reinterpret_cast<GConnector*>(&connector);
}

QPair<int, int> pairOf(int from, int to)
{
    return qMakePair(from, to);
}

} // namespace

class TestUnitFactor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        NetItemSeams& seams = netItemSeams();
        seams.connectorSectionId = [](GConnector* c) { return fake(c)->id + kConnectorSectionIdOffset; };
        seams.connectorEndLinkIds = [](GConnector* c, int& from, int& to) {
            from = fake(c)->fromLinkId;
            to = fake(c)->toLinkId;
            return from != 0 && to != 0;
        };
    }

    void init() { gpScene = new GraphicsScene; }

    void cleanup()
    {
        delete gpScene;
        gNet.config()->scale = 1.0;
    }

    void withLMByUnitAndScale_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("factor");
        QTest::newRow("metric at 0.5 m per pixel") << int(Metric) << 0.5 << 0.5;
        QTest::newRow("pixels at 0.5 m per pixel") << int(Default) << 0.5 << 1.0;
        QTest::newRow("an unnamed unit counts as pixels") << 5 << 0.5 << 1.0;
        QTest::newRow("metric with scale 0 stays usable") << int(Metric) << 0.0 << 1.0;
        QTest::newRow("metric with a negative scale stays usable") << int(Metric) << -2.0 << 1.0;
    }
    void withLMByUnitAndScale()
    {
        QFETCH(int, unit);
        QFETCH(double, scale);
        QFETCH(double, factor);
        gNet.config()->scale = scale;
        QCOMPARE(withLM(UnitOfMeasure(unit)), factor);
        // A value in the unit divided by the factor is back in pixels, never infinite.
        QVERIFY(std::isfinite(10.0 / withLM(UnitOfMeasure(unit))));
    }

    void overlappingLinkPairsKeepEachOther()
    {
        FakeConnector a{1, 1, 2};
        FakeConnector b{2, 2, 3};
        sceneInsertConnector(asConnector(a));
        sceneInsertConnector(asConnector(b));
        sceneRemoveConnector(asConnector(a));
        QCOMPARE(gpScene->mhGConnectorByLinkIds.value(pairOf(2, 3)), asConnector(b));
        QVERIFY(!gpScene->mhGConnectorByLinkIds.contains(pairOf(1, 2)));
    }

    // At most one connector per ordered pair: the later one replaces the
    // earlier; removing the replaced one leaves the other's entry alone.
    void samePairReplacesAndRemovingTheOldKeepsTheNew()
    {
        FakeConnector first{1, 1, 2};
        FakeConnector second{2, 1, 2};
        sceneInsertConnector(asConnector(first));
        sceneInsertConnector(asConnector(second));
        QCOMPARE(gpScene->mhGConnectorByLinkIds.value(pairOf(1, 2)), asConnector(second));
        sceneRemoveConnector(asConnector(first));
        QCOMPARE(gpScene->mhGConnectorByLinkIds.value(pairOf(1, 2)), asConnector(second));
        sceneRemoveConnector(asConnector(second));
        QVERIFY(gpScene->mhGConnectorByLinkIds.isEmpty());
    }

    // A connector whose links changed after it was filed leaves no stale entry.
    void removingAfterLinksChangedDropsTheOldEntry()
    {
        FakeConnector moved{1, 1, 2};
        FakeConnector other{2, 3, 4};
        sceneInsertConnector(asConnector(moved));
        sceneInsertConnector(asConnector(other));
        moved.toLinkId = 0;
        sceneRemoveConnector(asConnector(moved));
        QCOMPARE(gpScene->mhGConnectorByLinkIds.size(), 1);
        QCOMPARE(gpScene->mhGConnectorByLinkIds.value(pairOf(3, 4)), asConnector(other));
    }

    void unusableConnectorsLeaveTheMapUnchanged()
    {
        FakeConnector noToLink{1, 1, 0};
        sceneInsertConnector(asConnector(noToLink));
        sceneInsertConnector(nullptr);
        QVERIFY(gpScene->mhGConnectorByLinkIds.isEmpty());
        sceneRemoveConnector(asConnector(noToLink));
        sceneRemoveConnector(nullptr);
        QVERIFY(gpScene->mhGConnectorByLinkIds.isEmpty());

        // In the registry but not in the map.
        ListHash<GConnector*> registry;
        registry.append(asConnector(noToLink));
        QCOMPARE(registry.count(), 1);
        QCOMPARE(registry.value(1 + kConnectorSectionIdOffset), asConnector(noToLink));
        QVERIFY(gpScene->mhGConnectorByLinkIds.isEmpty());
    }

    void withoutASceneNothingHappens()
    {
        delete gpScene;
        gpScene = nullptr;
        FakeConnector a{1, 1, 2};
        ListHash<GConnector*> registry;
        registry.append(asConnector(a));
        sceneInsertConnector(asConnector(a));
        sceneRemoveConnector(asConnector(a));
        sceneClearConnectorMap();
        registry.clear();
        QCOMPARE(registry.count(), 0);
        gpScene = new GraphicsScene;
    }

    // A link keeps its connectors in registries of its own and clears them
    // when it is destroyed: only those connectors leave the map.
    void destroyingALinkRemovesOnlyItsOwnEntries()
    {
        FakeConnector in{1, 1, 2};
        FakeConnector out{2, 2, 3};
        FakeConnector elsewhere{3, 4, 5};
        ListHash<GConnector*> sceneRegistry;
        sceneRegistry << asConnector(in) << asConnector(out) << asConnector(elsewhere);
        QCOMPARE(gpScene->mhGConnectorByLinkIds.size(), 3);

        // Link 2's registries (the map is kept by the scene's registry).
        ListHash<GConnector*> toConnectors;
        ListHash<GConnector*> fromConnectors;
        toConnectors.append(asConnector(in));
        fromConnectors.append(asConnector(out));
        toConnectors.clear();
        fromConnectors.clear();

        QCOMPARE(gpScene->mhGConnectorByLinkIds.size(), 1);
        QCOMPARE(gpScene->mhGConnectorByLinkIds.value(pairOf(4, 5)), asConnector(elsewhere));
        QCOMPARE(toConnectors.count(), 0);
        QCOMPARE(sceneRegistry.count(), 3);
    }

    void registryRemovalAndSceneRelease()
    {
        FakeConnector a{1, 1, 2};
        FakeConnector b{2, 1, 3};
        gpScene->mlGConnector.append(asConnector(a));
        gpScene->mlGConnector.append(asConnector(b));
        gpScene->mlGConnector.remove(asConnector(a));
        QCOMPARE(gpScene->mhGConnectorByLinkIds.size(), 1);
        QCOMPARE(gpScene->mhGConnectorByLinkIds.value(pairOf(1, 3)), asConnector(b));

        gpScene->mlGConnector.removeOne(asConnector(b));
        sceneClearConnectorMap();
        QVERIFY(gpScene->mhGConnectorByLinkIds.isEmpty());
    }
};

QUOREL_TEST_MAIN(TestUnitFactor)
#include "tst_UnitFactor.moc"
