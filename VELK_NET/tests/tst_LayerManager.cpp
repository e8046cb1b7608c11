// The layer manager: filing regions, z values, visibility and locks, the
// look-ups, list edits with their undo, and the stair rules.

#include "tst_pedestrian_fixture.h"

#include "VELK_NET/items/pedestrian/TGraphicsQueueRegionItem.h"

#include <QtTest/QSignalSpy>

using namespace PedestrianFixture;

namespace {

// The invariants that hold after every public operation.
bool invariantsHold(const LayerManager& manager)
{
    const QList<LayerInfo> layers = manager.getLayersInfo();
    QSet<long> ids;
    QSet<IGraphicsRegionItem*> filed;
    for (int index = 0; index < layers.size(); ++index) {
        const LayerInfo& layer = layers.at(index);
        if (ids.contains(layer.id) || !manager.validLayerId(layer.id)
            || manager.getZValueByLayerId(layer.id) != double(index))
            return false;
        ids.insert(layer.id);
        for (IGraphicsRegionItem* region : layer.mlRegion) {
            if (filed.contains(region) || region->getLayerId() != layer.id)
                return false;
            filed.insert(region);
        }
    }
    const QList<long> listed = manager.getLayersId();
    return QSet<long>(listed.begin(), listed.end()) == ids;
}

LayerDbInfo layerRecord(long id, const QString& name, double height = 0.0)
{
    LayerDbInfo record;
    record.id = id;
    record.name = name;
    record.height = height;
    return record;
}

} // namespace

class TestLayerManager : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }

    void regionsOfALayerStackByIdBelowTheNextLayer()
    {
        IdFile ids;
        Root root;
        Stage stage;
        stage.layers->updateLayerInfo(2, layerRecord(2, QStringLiteral("二")));
        stage.layers->updateLayerInfo(3, layerRecord(3, QStringLiteral("三")));
        stage.layers->updateLayerInfo(4, layerRecord(4, QStringLiteral("四")));
        TGraphicsRectItem* five = stage.rectWithId(5, QRectF(0, 0, 10, 10));
        TGraphicsRectItem* seven = stage.rectWithId(7, QRectF(0, 0, 10, 10));
        TGraphicsRectItem* upper = stage.rect(0, 0, 10, 10);
        five->setLayerId(3);
        seven->setLayerId(3);
        upper->setLayerId(4);
        stage.layers->applyLayersInfo();
        QCOMPARE(five->zValue(), 2.000000005);
        QCOMPARE(seven->zValue(), 2.000000007);
        QVERIFY(upper->zValue() > seven->zValue());
        QVERIFY(upper->zValue() >= 3.0);
        QVERIFY(invariantsHold(*stage.layers));
    }

    void unknownIdsAnswerZero()
    {
        Stage stage;
        QCOMPARE(stage.layers->getZValueByLayerId(77), 0.0);
        QCOMPARE(stage.layers->getLayerHeightById(77), 0.0);
        QVERIFY(!stage.layers->validLayerId(77));
        QVERIFY(!stage.layers->updateLayerInfo(77, QStringLiteral("x"), 1.0, true, false));
        // The first layer's z value is also 0.
        QCOMPARE(stage.layers->getZValueByLayerId(stage.firstLayer), 0.0);
    }

    void regionWithoutLayerIsFiled_data()
    {
        QTest::addColumn<long>("currentLayer");
        QTest::addColumn<long>("expected");
        QTest::newRow("current layer exists") << 2L << 2L;
        QTest::newRow("current layer unknown: the first") << 99L << 1L;
    }
    void regionWithoutLayerIsFiled()
    {
        QFETCH(long, currentLayer);
        QFETCH(long, expected);
        IdFile ids;
        Root root;
        Stage stage;
        stage.layers->updateLayerInfo(2, layerRecord(2, QStringLiteral("二")));
        stage.layers->setCurrentLayerId(currentLayer);
        QCOMPARE(stage.layers->getCurrentLayerId(), currentLayer);
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        QCOMPARE(area->getLayerId(), expected);
        QVERIFY(invariantsHold(*stage.layers));
    }

    void withoutLayersAFirstOneIsMade()
    {
        IdFile ids(100, 500, 20);
        Root root;
        Stage stage;
        stage.layers->clearLayerInfo();
        QSignalSpy refresh(stage.layers.get(), &LayerManager::sigRefreshLayerInfo);
        auto* area = new TGraphicsRectItem(QLineF(0, 0, 10, 10));
        stage.scene->mlRectArea.append(area);
        stage.layers->regionItemAdded(area, true);
        QCOMPARE(area->getLayerId(), 21L);
        const QList<LayerInfo> layers = stage.layers->getLayersInfo();
        QCOMPARE(layers.size(), 1);
        QCOMPARE(layers.first().name, QStringLiteral("图层"));
        QCOMPARE(layers.first().mlRegion, QList<IGraphicsRegionItem*>{area});
        QVERIFY(!refresh.isEmpty());
        QCOMPARE(refresh.last().first().toBool(), true);
        QVERIFY(invariantsHold(*stage.layers));
    }

    void failedIdDrawMakesNoLayer()
    {
        IdFile ids;
        Root root;
        Stage stage;
        ids.broken();
        const LayerInfo layer = stage.layers->addLayerInfo(QStringLiteral("x"), 1.0, true, false);
        QCOMPARE(layer.id, 0L);
        QCOMPARE(stage.layers->getLayersInfo().size(), 1);
        stage.layers->clearLayerInfo();
        PedestrianRectArea record;
        record.id = 3;
        record.layerId = -1;
        record.rect = QRectF(-1, -1, 2, 2);
        TGraphicsRectItem area(&record, nullptr, false);
        stage.layers->regionItemAdded(&area, true);
        QCOMPARE(area.getLayerId(), -1L);
        QVERIFY(stage.layers->getLayersInfo().isEmpty());
    }

    void fileringAgainChangesNothing()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        area->setZValue(42.0);
        QSignalSpy refresh(stage.layers.get(), &LayerManager::sigRefreshLayerInfo);
        stage.layers->regionItemAdded(area, true);
        QCOMPARE(refresh.count(), 0);
        QCOMPARE(area->zValue(), 42.0);
        QCOMPARE(stage.layers->getLayersInfo().first().mlRegion.size(), 1);
    }

    void removingAnUnlistedRegionStillRefreshes()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        stage.layers->onPedestrianRegionItemRemoved(area);
        QSignalSpy refresh(stage.layers.get(), &LayerManager::sigRefreshLayerInfo);
        stage.layers->onPedestrianRegionItemRemoved(area);
        QCOMPARE(refresh.count(), 1);
        stage.layers->onPedestrianRegionItemRemoved(nullptr);
        QCOMPARE(refresh.count(), 1);
    }

    void enteringAStoredLayerDropsItsRegions()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        stage.layers->updateLayerInfo(1, QStringLiteral("底层"), 2.5, false, true);
        QCOMPARE(stage.layers->getLayersInfo().first().mlRegion.size(), 1);
        QVERIFY(area->isVisible());   // not applied until applyLayersInfo
        stage.layers->applyLayersInfo();
        QVERIFY(!area->isVisible());
        QVERIFY(area->isLocked());
        QVERIFY(!area->isShowAllowed());
        QCOMPARE(area->getLayerHeight(), 2.5);
        stage.layers->updateLayerInfo(1, layerRecord(1, QStringLiteral("新")));
        QVERIFY(stage.layers->getLayersInfo().first().mlRegion.isEmpty());
    }

    void lockedLayerShowsNoHandles()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        stage.layers->updateLayerInfo(1, QStringLiteral("底层"), 0.0, true, true);
        stage.layers->applyLayersInfo();
        area->setSelected(true);
        for (QGraphicsItem* handle : area->helperPoints())
            QVERIFY(!handle->isVisible());
    }

    void replacingTheListDeletesRegionsOfDroppedLayersAndUndoBringsThemBack()
    {
        IdFile ids(100, 500, 1);
        Root root;
        Stage stage;
        const LayerInfo upper = stage.layers->addLayerInfo(QStringLiteral("上层"), 3.0, true, false);
        TGraphicsRectItem* kept = stage.rect(0, 0, 10, 10);
        TGraphicsRectItem* doomed = stage.rect(20, 0, 30, 10);
        doomed->setLayerId(upper.id);
        const long doomedId = doomed->getId();
        QList<LayerInfo> layers = stage.layers->getLayersInfo();
        layers.removeLast();
        QSignalSpy refresh(stage.layers.get(), &LayerManager::sigRefreshLayerInfo);
        stage.layers->setLayersInfo(layers, true);
        QCOMPARE(refresh.count(), 0);
        QCOMPARE(stage.scene->mlRectArea, QList<TGraphicsRectItem*>{kept});
        QVERIFY(!stage.layers->validLayerId(upper.id));
        QVERIFY(invariantsHold(*stage.layers));
        QCOMPARE(stage.undoCount(), 1);
        QCOMPARE(stage.lastOper()->mOperName, QStringLiteral("修改层级信息"));
        // The layers' entry comes last, so that undo restores it first.
        QCOMPARE(stage.lastOper()->mlModifiedItem.last()->mItemType, PedestrianUndo::kLayerListType);

        undoLast(*stage.scene);
        QVERIFY(stage.layers->validLayerId(upper.id));
        QCOMPARE(stage.scene->mlRectArea.size(), 2);
        TGraphicsRectItem* back = stage.scene->mlRectArea.last();
        QCOMPARE(back->getId(), doomedId);
        QCOMPARE(back->getLayerId(), upper.id);
        QCOMPARE(stage.layers->getLayersInfo().last().mlRegion, QList<IGraphicsRegionItem*>{back});
        QVERIFY(invariantsHold(*stage.layers));
    }

    void reorderingChangesOnlyZValues()
    {
        IdFile ids(100, 500, 1);
        Root root;
        Stage stage;
        const LayerInfo upper = stage.layers->addLayerInfo(QStringLiteral("上层"), 3.0, true, false);
        TGraphicsRectItem* lower = stage.rect(0, 0, 10, 10);
        TGraphicsRectItem* top = stage.rect(0, 0, 10, 10);
        top->setLayerId(upper.id);
        stage.layers->applyLayersInfo();
        QVERIFY(top->zValue() > lower->zValue());
        QList<LayerInfo> layers = stage.layers->getLayersInfo();
        layers.swapItemsAt(0, 1);
        QSignalSpy refresh(stage.layers.get(), &LayerManager::sigRefreshLayerInfo);
        stage.layers->setLayersInfo(layers, false);
        QVERIFY(lower->zValue() > top->zValue());
        QCOMPARE(stage.scene->mlRectArea.size(), 2);
        QCOMPARE(refresh.count(), 0);
        QCOMPARE(stage.undoCount(), 0);
        QVERIFY(invariantsHold(*stage.layers));
    }

    void restoringStoredStates_data()
    {
        QTest::addColumn<QList<int>>("keep");   // indices of the three layers to keep, in the new order
        QTest::newRow("nothing") << QList<int>{};
        QTest::newRow("the first dropped") << QList<int>{1, 2};
        QTest::newRow("all, reversed") << QList<int>{2, 1, 0};
    }
    void restoringStoredStates()
    {
        QFETCH(QList<int>, keep);
        IdFile ids(100, 500, 1);
        Root root;
        Stage stage;
        stage.layers->addLayerInfo(QStringLiteral("二"), 1.0, true, false);
        stage.layers->addLayerInfo(QStringLiteral("三"), 2.0, true, false);
        QList<LayerInfo> before = stage.layers->getLayersInfo();
        QList<TGraphicsRectItem*> regions;
        for (const LayerInfo& layer : before) {
            TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
            area->setLayerId(layer.id);
            regions.append(area);
        }
        QList<LayerDbInfo> records;
        for (int index : keep) {
            LayerDbInfo record = before.at(index);
            record.name += QStringLiteral("'");
            records.append(record);
        }
        stage.layers->restoreFromDbData(records);
        const QList<LayerInfo> after = stage.layers->getLayersInfo();
        QCOMPARE(after.size(), keep.size());
        QCOMPARE(stage.scene->mlRectArea.size(), keep.size());
        for (int i = 0; i < keep.size(); ++i) {
            QCOMPARE(after.at(i).id, before.at(keep.at(i)).id);
            QCOMPARE(after.at(i).name, before.at(keep.at(i)).name + QStringLiteral("'"));
            QCOMPARE(after.at(i).mlRegion, QList<IGraphicsRegionItem*>{regions.at(keep.at(i))});
        }
        for (int index = 0; index < 3; ++index)
            QCOMPARE(stage.layers->validLayerId(before.at(index).id), keep.contains(index));
        QVERIFY(invariantsHold(*stage.layers));
    }

    void stairsLieJustAboveTheirLayer_data()
    {
        QTest::addColumn<bool>("onTop");
        QTest::addColumn<bool>("endKnown");
        QTest::addColumn<double>("base");
        QTest::newRow("on its start layer") << false << true << 1.01;
        QTest::newRow("shown on top") << true << true << 3.01;
        QTest::newRow("on top, end layer unknown") << true << false << 1.01;
    }
    void stairsLieJustAboveTheirLayer()
    {
        QFETCH(bool, onTop);
        QFETCH(bool, endKnown);
        QFETCH(double, base);
        IdFile ids(100, 500, 1);
        Root root;
        Stage stage;
        for (int i = 0; i < 3; ++i)
            stage.layers->addLayerInfo(QStringLiteral("层"), i + 1.0, true, false);
        const QList<LayerInfo> layers = stage.layers->getLayersInfo();
        auto* stair = new TGraphicsQueueRegionItem(QLineF(0, 0, 10, 0));
        stage.scene->mlQueueRegion.append(stair);
        stage.scene->addItemToScene(stair);
        stair->setShowOnTop(onTop);
        stair->setLayerId(layers.at(1).id);
        if (endKnown)
            stair->setEndLayerId(layers.at(3).id);
        stage.layers->applyLayersInfo();
        QCOMPARE(stair->zValue(), base + stair->getId() * 1e-9);
    }

    void stairGetsTheCurrentLayerAsEndLayer()
    {
        IdFile ids(100, 500, 1);
        Root root;
        Stage stage;
        const LayerInfo upper = stage.layers->addLayerInfo(QStringLiteral("上层"), 4.0, true, false);
        stage.layers->setCurrentLayerId(upper.id);
        auto* stair = new TGraphicsQueueRegionItem(QLineF(0, 0, 10, 0));
        stage.scene->mlQueueRegion.append(stair);
        QCOMPARE(stair->getEndLayerId(), -1L);
        stage.layers->regionItemAdded(stair, false);
        QCOMPARE(stair->getEndLayerId(), upper.id);
        // Known end layers stay.
        stair->setEndLayerId(1);
        stage.layers->regionItemAdded(stair, false);
        QCOMPARE(stair->getEndLayerId(), 1L);
    }
};

QUOREL_TEST_MAIN(TestLayerManager)
#include "tst_LayerManager.moc"
