// The polygon area on an offscreen view: inserting and removing vertices by
// dropping handles, refusing self-crossing drops, re-centring, undo entries,
// records, and deferred edits of an area deleted meanwhile.

#include "tst_pedestrian_fixture.h"

#include "VELK_NET/items/pedestrian/TGraphicsHelpPolygonVetexItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPolygonItem.h"

using namespace PedestrianFixture;

namespace {

const QPolygonF kSquare({QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)});

TGraphicsPolygonItem* square(Stage& stage)
{
    auto* area = new TGraphicsPolygonItem(kSquare);
    stage.scene->mlPolygonArea.append(area);
    stage.scene->addItemToScene(area);
    stage.layers->regionItemAdded(area, false);
    area->setSelected(true);
    return area;
}

} // namespace

class TestTGraphicsPolygonItem : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }

    void drawnPolygonIsCentredOnItsBounds()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsPolygonItem* area = square(stage);
        QCOMPARE(area->pos(), QPointF(5, 5));
        QCOMPARE(area->getPolygon(false).boundingRect().center(), QPointF(0, 0));
        QVERIFY(samePoints(area->getPolygon(true), kSquare));
        QCOMPARE(area->vertexHandles().size(), 4);
        QCOMPARE(area->edgeHandles().size(), 4);
    }

    void dropsEditTheOutline_data()
    {
        QTest::addColumn<QPointF>("grab");
        QTest::addColumn<QPointF>("drop");
        QTest::addColumn<QPolygonF>("outline");
        QTest::addColumn<int>("records");
        QTest::newRow("edge handle inserts a vertex") << QPointF(5, 0) << QPointF(5, -2)
            << QPolygonF({QPointF(0, 0), QPointF(5, -2), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)}) << 1;
        QTest::newRow("vertex within 0.5 m of a neighbour goes") << QPointF(10, 0) << QPointF(0.4, 0)
            << QPolygonF({QPointF(0, 0), QPointF(10, 10), QPointF(0, 10)}) << 1;
        QTest::newRow("vertex beyond 0.5 m moves") << QPointF(10, 0) << QPointF(0.6, 0)
            << QPolygonF({QPointF(0, 0), QPointF(0.6, 0), QPointF(10, 10), QPointF(0, 10)}) << 1;
        QTest::newRow("crossing drop is refused") << QPointF(10, 10) << QPointF(-2, 5) << kSquare << 0;
        QTest::newRow("outward drop is taken") << QPointF(10, 10) << QPointF(12, 12)
            << QPolygonF({QPointF(0, 0), QPointF(10, 0), QPointF(12, 12), QPointF(0, 10)}) << 1;
        QTest::newRow("crossing edge insertion is refused") << QPointF(10, 5) << QPointF(-3, 5) << kSquare << 0;
        QTest::newRow("dropped where it was") << QPointF(0, 10) << QPointF(0, 10) << kSquare << 0;
    }
    void dropsEditTheOutline()
    {
        QFETCH(QPointF, grab);
        QFETCH(QPointF, drop);
        QFETCH(QPolygonF, outline);
        QFETCH(int, records);
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsPolygonItem* area = square(stage);
        dropAndSettle(stage.qscene(), grab, drop);
        // A message built as a QString: QTest::toString hands back memory the caller must free.
        const QPointF first = area->getPolygon(true).first();
        QVERIFY2(samePoints(area->getPolygon(true), outline),
                 qPrintable(QStringLiteral("first point (%1, %2)").arg(first.x()).arg(first.y())));
        QCOMPARE(stage.undoCount(), records);
        if (records)
            QCOMPARE(stage.lastOper()->mOperName, QStringLiteral("修改行人面域"));
        // Handles: one per vertex and one per edge, each on its place; the origin in the middle.
        const QPolygonF local = area->getPolygon(false);
        QCOMPARE(area->vertexHandles().size(), local.size());
        QCOMPARE(area->edgeHandles().size(), local.size());
        for (int i = 0; i < local.size(); ++i) {
            QVERIFY(nearPoint(area->vertexHandles().at(i)->pos(), local.at(i), 1e-9));
            QCOMPARE(area->vertexHandles().at(i)->index(), i);
            QCOMPARE(area->edgeHandles().at(i)->kind(), PolygonEdgeDot);
        }
        QVERIFY(nearPoint(local.boundingRect().center(), QPointF(0, 0), 1e-9));
        QVERIFY(area->isSelected());
    }

    void triangleKeepsItsVertices()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsPolygonItem* area = square(stage);
        dropAndSettle(stage.qscene(), QPointF(10, 0), QPointF(0.4, 0));
        QCOMPARE(area->getPolygon(false).size(), 3);
        dropAndSettle(stage.qscene(), QPointF(10, 10), QPointF(0.2, 0.2));
        QCOMPARE(area->getPolygon(false).size(), 3);
    }

    void deleteKeyLeavesTheVertex()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsPolygonItem* area = square(stage);
        TGraphicsHelpPolygonVetexItem* handle = area->vertexHandles().at(1);
        pressKey(stage.qscene(), handle, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::processEvents();
        QVERIFY(samePoints(area->getPolygon(true), kSquare));
        QCOMPARE(stage.undoCount(), 0);
    }

    void pathPointsStayWhereTheyAre()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        TGraphicsPolygonItem* area = square(stage);
        TGraphicsPedestrianPathPoint* point = area->addPedestrianPathPoint(&context, QPointF(2, 8));
        QVERIFY(point);
        dropAndSettle(stage.qscene(), QPointF(5, 0), QPointF(5, -6));
        QVERIFY(nearPoint(point->scenePos(), QPointF(2, 8), 1e-9));
        QVERIFY(!(area->pos() == QPointF(5, 5)));
        PedestrianPolygonArea record = area->getDbData();
        record.pos += QPointF(4, 4);
        area->restoreFromDbData(&record);
        QVERIFY(nearPoint(point->scenePos(), QPointF(2, 8), 1e-9));
    }

    void undoBringsTheFormerOutlineBack()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsPolygonItem* area = square(stage);
        dropAndSettle(stage.qscene(), QPointF(5, 0), QPointF(5, -2));
        ModifiedItem* entry = stage.lastOper()->mlModifiedItem.first();
        QCOMPARE(entry->mItemType, TGraphicsPolygonItem::kType);
        area->restoreFromDbData(static_cast<PedestrianPolygonArea*>(entry->mpBackup));
        QVERIFY(samePoints(area->getPolygon(true), kSquare));
        QCOMPARE(area->vertexHandles().size(), 4);
    }

    void recordWithANewIdKeepsTheRest()
    {
        IdFile ids(60);
        Root root;
        Stage stage;
        PedestrianPolygonArea record;
        record.id = 3;
        record.layerId = 1;
        record.name = QStringLiteral("站台");
        record.color = QStringLiteral("#405060");
        record.isAlightingArea = true;
        record.polygon = QPolygonF({QPointF(-1, -1), QPointF(1, -1), QPointF(0, 1)});
        TGraphicsPolygonItem copy(&record, nullptr, true);
        const PedestrianPolygonArea out = copy.getDbData();
        QCOMPARE(out.id, 61);
        QCOMPARE(out.name, record.name);
        QCOMPARE(out.color, record.color);
        QVERIFY(out.isAlightingArea);
        QCOMPARE(out.polygon.size(), 3);
    }

    void anyRegionBecomesAPolygon()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* rect = stage.rect(0, 0, 8, 6);
        rect->setRotation(90);
        std::unique_ptr<TGraphicsPolygonItem> copy(rect->getPolygonItem());
        QVERIFY(copy);
        QVERIFY(copy->getId() != rect->getId());
        QVERIFY(!copy->scene());
        QVERIFY(samePoints(copy->getPolygon(true), rect->getPolygon(true)));
    }

    void deferredEditsSkipAnAreaDeletedMeanwhile_data()
    {
        QTest::addColumn<QPointF>("grab");
        QTest::addColumn<QPointF>("drop");
        QTest::newRow("removal") << QPointF(10, 0) << QPointF(0.3, 0);
        QTest::newRow("insertion") << QPointF(5, 10) << QPointF(5, 13);
    }
    void deferredEditsSkipAnAreaDeletedMeanwhile()
    {
        QFETCH(QPointF, grab);
        QFETCH(QPointF, drop);
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsPolygonItem* area = square(stage);
        drag(stage.qscene(), grab, drop);   // the edit waits for the event loop
        stage.scene->removeGPolygonPedestrianArea(area, false, false);
        QVERIFY(stage.scene->mlPolygonArea.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(stage.undoCount(), 0);
    }

    void sceneKeepsAnAreaWhileAHandleIsDragged()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsPolygonItem* area = square(stage);
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        press.setScenePos(QPointF(10, 10));
        QCoreApplication::sendEvent(stage.qscene(), &press);
        QVERIFY(area->helperPointsMoving());
        stage.scene->removeGPolygonPedestrianArea(area, false, false);
        QCOMPARE(stage.scene->mlPolygonArea.size(), 1);
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setButton(Qt::LeftButton);
        release.setScenePos(QPointF(10, 10));
        QCoreApplication::sendEvent(stage.qscene(), &release);
        QVERIFY(!area->helperPointsMoving());
        stage.scene->removeGPolygonPedestrianArea(area, false, false);
        QVERIFY(stage.scene->mlPolygonArea.isEmpty());
    }
};

QUOREL_TEST_MAIN(TestTGraphicsPolygonItem)
#include "tst_TGraphicsPolygonItem.moc"
