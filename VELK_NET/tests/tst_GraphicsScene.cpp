#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/scene/GMapTool.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"

#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"
#include "VelkInterfaces/views/ILaneConnector.h"

#include "tests/common/QuorelTest.h"
#include "tst_road_fixture.h"

#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>

// Stand-ins for the item kinds whose classes come later.
struct FakeConnector
{
    long id;
    int fromLinkId;
    int toLinkId;
};

struct FakeLamp
{
    ILaneObject* laneObject;
    int relocated;
};

namespace {

// A road-event zone of a given kind and id.
class FakeZone : public CustomerGraphicsObject
{
public:
    FakeZone(int type, long id) : mType(type), mId(id) {}
    int type() const override { return mType; }
    long identification() override { return mId; }

private:
    int mType;
    long mId;
};

template <typename Item, typename Fake>
Item* as(Fake& fake)
{
    return reinterpret_cast<Item*>(&fake);
}

template <typename Fake, typename Item>
Fake* fakeOf(Item* item)
{
    return reinterpret_cast<Fake*>(item);
}

} // namespace

class TestGraphicsScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        NetItemSeams& seams = netItemSeams();
        seams.connectorSectionId = [](GConnector* c) {
            return fakeOf<FakeConnector>(c)->id + kConnectorSectionIdOffset;
        };
        seams.connectorEndLinkIds = [](GConnector* c, int& from, int& to) {
            from = fakeOf<FakeConnector>(c)->fromLinkId;
            to = fakeOf<FakeConnector>(c)->toLinkId;
            return from != 0 && to != 0;
        };
        seams.signalLampStandsOn = [](GSignalLamp* lamp, ILaneObject* laneObject) {
            return fakeOf<FakeLamp>(lamp)->laneObject == laneObject;
        };
        seams.relocateSignalLamp = [](GSignalLamp* lamp) { ++fakeOf<FakeLamp>(lamp)->relocated; };
        // Only stand-ins live in these scenes: the item kinds' release stays out.
        seams.releaseSceneItems = nullptr;
    }

    void init() { gpScene = new GraphicsScene; }
    void cleanup() { delete gpScene; }

    void withoutAViewThereIsNoQtScene()
    {
        QVERIFY(!gpScene->scene());
        QCOMPARE(gpScene->sceneRect(), QRectF());
        QVERIFY(gpScene->selectedItems().isEmpty());
        QGraphicsRectItem item(0, 0, 10, 10);
        gpScene->addItemToScene(&item);
        gpScene->update(QRectF(0, 0, 5, 5));
        gpScene->clearSelection();
        gpScene->doSafeRemoveItem(&item);
        QVERIFY(!item.scene());
    }

    void withAViewItemsEnterAndLeaveTheQtScene()
    {
        GraphicsView view;
        gpScene->attachView(&view);
        QVERIFY(gpScene->scene());
        QCOMPARE(view.scene(), gpScene->scene());
        QGraphicsRectItem item(0, 0, 10, 10);
        item.setFlag(QGraphicsItem::ItemIsSelectable);
        gpScene->addItemToScene(&item);
        QCOMPARE(item.scene(), gpScene->scene());
        item.setSelected(true);
        QCOMPARE(gpScene->selectedItems().size(), 1);
        gpScene->clearSelection();
        QVERIFY(gpScene->selectedItems().isEmpty());
        gpScene->removeItem(&item);
        QVERIFY(!item.scene());
        // Removing an item that is not in the scene does nothing.
        gpScene->removeItem(&item);
    }

    void filesAndFindsConnectorsWithoutAView()
    {
        FakeConnector a{4, 1, 2};
        FakeConnector b{5, 2, 3};
        gpScene->addItemToList(as<GConnector>(a));
        gpScene->addItemToList(as<GConnector>(b));
        QCOMPARE(gpScene->mlGConnector.count(), 2);
        QCOMPARE(gpScene->findGConnectorByConnID(5), as<GConnector>(b));
        QCOMPARE(gpScene->findGConnectorByConnID(6), static_cast<GConnector*>(nullptr));
        QCOMPARE(gpScene->mhLinkPairConnector.value(qMakePair(1, 2)), as<GConnector>(a));
        QCOMPARE(gpScene->findGConnectorByTwoGLink(nullptr, nullptr), static_cast<GConnector*>(nullptr));
        QCOMPARE(gpScene->findGLinkByLinkID(1, true), static_cast<GLink*>(nullptr));

        gpScene->releaseItems();
        QVERIFY(gpScene->mhLinkPairConnector.isEmpty());
    }

    // Each lookup answers the lane connectors of one lane id, newest first.
    void laneConnectorLookupsNewestFirst()
    {
        int first = 0;
        int second = 0;
        int third = 0;
        auto* lc1 = as<GLaneConnector>(first);
        auto* lc2 = as<GLaneConnector>(second);
        auto* lc3 = as<GLaneConnector>(third);
        gpScene->addLaneConnectorLookup(lc1, 10, 20);
        gpScene->addLaneConnectorLookup(lc2, 10, 21);
        gpScene->addLaneConnectorLookup(lc3, 11, 20);
        QCOMPARE(gpScene->laneConnectorsFromLane(10), (QList<GLaneConnector*>{lc2, lc1}));
        QCOMPARE(gpScene->laneConnectorsToLane(20), (QList<GLaneConnector*>{lc3, lc1}));
        QVERIFY(gpScene->laneConnectorsToLane(99).isEmpty());
        gpScene->clearLaneConnectorLookups();
        QVERIFY(gpScene->laneConnectorsFromLane(10).isEmpty());
    }

    void signalLampsOnALaneObject()
    {
        auto* laneA = reinterpret_cast<ILaneObject*>(quintptr(0x1000));
        auto* laneB = reinterpret_cast<ILaneObject*>(quintptr(0x2000));
        FakeLamp onA{laneA, 0};
        FakeLamp onB{laneB, 0};
        gpScene->mlGSignalLamp << as<GSignalLamp>(onA) << as<GSignalLamp>(onB);
        QCOMPARE(gpScene->lGSignalLampOnLaneObject(laneA), (QList<GSignalLamp*>{as<GSignalLamp>(onA)}));
        QVERIFY(gpScene->lGSignalLampOnLaneObject(nullptr).isEmpty());
        gpScene->mlGSignalLamp.clear();
    }

    void initRestartsUndoNumbering()
    {
        gpScene->appendOper(new OneOper(QStringLiteral("a")));
        gpScene->mlUndoneOper.append(new OneOper(QStringLiteral("b")));
        gpScene->init();
        QVERIFY(gpScene->mlOneOper.isEmpty());
        QVERIFY(gpScene->mlUndoneOper.isEmpty());
        QCOMPARE(OneOper(QStringLiteral("c")).mId, 1);
    }

    // Links filed without a view are found by id; a link listed without a
    // hash entry (its key was taken by another and removed) is found by the
    // full search and filed again, once.
    void filesAndFindsLinksWithoutAView()
    {
        RoadFixture::setScale(1.0);
        std::unique_ptr<Link> recordA(RoadFixture::makeLinkRecord(1, RoadFixture::eastward(100), {3.5}));
        std::unique_ptr<Link> recordB(RoadFixture::makeLinkRecord(1, RoadFixture::eastward(100, 20), {3.5}));
        std::unique_ptr<Link> recordC(RoadFixture::makeLinkRecord(2, RoadFixture::eastward(100, 40), {3.5}));
        auto* linkA = new GLink(recordA.get(), false);
        auto* linkB = new GLink(recordB.get(), false);
        auto* linkC = new GLink(recordC.get(), false);
        gpScene->addItemToList(linkA);
        gpScene->addItemToList(linkB);
        gpScene->addItemToList(linkC);
        for (GLane* lane : linkA->mlGLane)
            gpScene->addItemToList(lane);
        QCOMPARE(gpScene->findGLinkByLinkID(2), linkC);

        gpScene->mlGLink.remove(linkB);
        QCOMPARE(gpScene->findGLinkByLinkID(1, false), static_cast<GLink*>(nullptr));
        QCOMPARE(gpScene->findGLinkByLinkID(1, true), linkA);
        QCOMPARE(gpScene->findGLinkByLinkID(1, false), linkA);
        QCOMPARE(gpScene->mlGLink.count(), 2);
        QCOMPARE(gpScene->findGLinkByLinkID(3, true), static_cast<GLink*>(nullptr));

        // The connector between two link items, by their record ids.
        FakeConnector joining{8, 1, 2};
        gpScene->addItemToList(as<GConnector>(joining));
        QCOMPARE(gpScene->findGConnectorByTwoGLink(linkA, linkC), as<GConnector>(joining));
        QCOMPARE(gpScene->findGConnectorByTwoGLink(linkC, linkA), static_cast<GConnector*>(nullptr));

        // A lane taken off its link waits in the removed registry; releasing
        // the scene frees it and the links (with their lanes) exactly once.
        GLane* removed = linkA->mlGLane.at(0);
        linkA->mlGLane.remove(removed);
        removed->setParentItem(nullptr);
        gpScene->addRemovedLane(removed);
        QCOMPARE(gpScene->removedLane(removed->id()), removed);
        delete linkB;
        gpScene->releaseItems();
        QCOMPARE(gpScene->mlGLink.count(), 0);
        QCOMPARE(gpScene->mlGLane.count(), 0);
        QCOMPARE(gpScene->removedLane(11), static_cast<GLane*>(nullptr));
        QVERIFY(gpScene->mhLinkPairConnector.isEmpty());
    }

    void removingAZoneKeepsItForUndo_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("givenRecord");
        QTest::addColumn<QString>("newRecordName");   // empty: no new record

        QTest::newRow("road work zone, new record") << int(NetItemType::GRoadWorkZoneType) << false
                                                    << QString("移除施工区");
        QTest::newRow("accident zone, new record") << int(NetItemType::GAccidentZoneType) << false
                                                   << QString("移除事故区");
        QTest::newRow("record given by the caller") << int(NetItemType::GRoadWorkZoneType) << true << QString();
        QTest::newRow("other kind: nothing to name it by") << int(NetItemType::GRsuType) << false << QString();
    }
    void removingAZoneKeepsItForUndo()
    {
        QFETCH(int, type);
        QFETCH(bool, givenRecord);
        QFETCH(QString, newRecordName);
        FakeZone zone(type, 42);
        gpScene->mlCustomerItem.append(&zone);
        OneOper given(QStringLiteral("given"));
        gpScene->removeCustomerItem(&zone, givenRecord ? &given : nullptr, true);
        QVERIFY(gpScene->mlCustomerItem.isEmpty());
        QCOMPARE(gpScene->mlRemovedCustomerItem, QList<CustomerGraphicsObject*>{&zone});
        OneOper* record = givenRecord ? &given : (gpScene->mlOneOper.isEmpty() ? nullptr : gpScene->mlOneOper.last());
        if (!givenRecord && newRecordName.isEmpty()) {
            QVERIFY(!record);
        } else {
            QVERIFY(record);
            if (!givenRecord)
                QCOMPARE(record->mOperName, newRecordName);
            QCOMPARE(record->mlModifiedItem.size(), 1);
            const ModifiedItem* item = record->mlModifiedItem.first();
            QCOMPARE(item->mItemType, type);
            QCOMPARE(item->mItemId, 42L);
            QCOMPARE(item->mModifyType, ModifiedItem::kRemoved);
        }
        qDeleteAll(given.mlModifiedItem);
        gpScene->mlRemovedCustomerItem.clear();
    }

    void destroyingTheSceneClearsTheGlobal()
    {
        delete gpScene;
        QVERIFY(!gpScene);
        gpScene = new GraphicsScene;
    }

    void viewZoomAndMapTool()
    {
        GraphicsView view;
        view.setScaleValue(2.0);
        view.zoomIn();
        QUOREL_COMPARE_NEAR(view.scaleValue(), 2.2, 1e-12);
        view.zoomOut();
        QUOREL_COMPARE_NEAR(view.scaleValue(), 2.0, 1e-12);
        QUOREL_COMPARE_NEAR(view.transform().m11(), 1.0, 1e-12);

        GMapTool tool;
        QVERIFY(!tool.action());
        view.setMapTool(&tool);
        QCOMPARE(view.mapTool(), &tool);
        QVERIFY(!view.isBatchOperation());
        view.setBatchOperation(true);
        QVERIFY(view.isBatchOperation());

        // A handle without a link reports nothing.
        int reports = 0;
        connect(&view, &GraphicsView::forVertexMouseRelease, this, [&reports] { ++reports; });
        view.vertexMouseRelease(nullptr, QPointF(), QPointF(1, 1));
        QCOMPARE(reports, 0);
    }
};

QUOREL_TEST_MAIN(TestGraphicsScene)
#include "tst_GraphicsScene.moc"
