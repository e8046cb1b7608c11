// The stair region: geometry from a line, connection areas, handle limits,
// elevation along the slope, hollow areas, caches, records and undo.

#include "tst_pedestrian_fixture.h"

#include "VELK_NET/items/pedestrian/TGraphicsQueueRegionItem.h"

#include <cmath>

using namespace PedestrianFixture;

namespace {

struct Floors {
    long low = 0;
    long high = 0;
};

// Two layers 0 m and 4 m high besides the stage's first one.
Floors floors(Stage& stage)
{
    Floors result;
    result.low = stage.layers->addLayerInfo(QStringLiteral("一层"), 0.0, true, false).id;
    result.high = stage.layers->addLayerInfo(QStringLiteral("二层"), 4.0, true, false).id;
    return result;
}

// A stair 12 m long from (0, 0) to (12, 0): connection areas of 1.5 m, a
// main part of 9 m.
TGraphicsQueueRegionItem* stair(Stage& stage, long startLayer, long endLayer)
{
    auto* item = new TGraphicsQueueRegionItem(QLineF(0, 0, 12, 0));
    item->setPosition(QPointF(6, 0));
    stage.scene->mlQueueRegion.append(item);
    stage.scene->addItemToScene(item);
    item->setLayerId(startLayer);
    item->setEndLayerId(endLayer);
    return item;
}

QRectF sceneBox(const QPainterPath& path)
{
    return path.boundingRect();
}

bool sameBox(const QRectF& a, const QRectF& b)
{
    return nearPoint(a.topLeft(), b.topLeft(), 1e-9) && nearPoint(a.bottomRight(), b.bottomRight(), 1e-9);
}

} // namespace

class TestTGraphicsQueueRegionItem : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }

    void stairFromALine()
    {
        IdFile ids;
        Root root;
        Stage stage;
        auto* item = new TGraphicsQueueRegionItem(QLineF(0, 0, 10 * std::cos(M_PI / 6), -10 * std::sin(M_PI / 6)));
        stage.scene->mlQueueRegion.append(item);
        QCOMPARE(item->getDbData().startPoint, QPointF(-5, 0));
        QCOMPARE(item->getDbData().endPoint, QPointF(5, 0));
        QUOREL_COMPARE_NEAR(item->rotation(), -30.0, 1e-9);
        QVERIFY(nearPoint(item->boundingRect().center(), QPointF(0, 0), 1e-9));
        QCOMPARE(item->getWidth(), 2.0);
        QCOMPARE(item->getStairType(), Escalator);
    }

    void connectionAreasAndTheirColours_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QColor>("endColour");
        QTest::newRow("escalator") << int(Escalator) << QColor(Qt::red);
        QTest::newRow("staircase") << int(Staircase) << QColor(Qt::green);
        QTest::newRow("conveyor") << int(Conveyer) << QColor(Qt::red);
    }
    void connectionAreasAndTheirColours()
    {
        QFETCH(int, type);
        QFETCH(QColor, endColour);
        IdFile ids;
        Root root;
        Stage stage;
        const Floors layers = floors(stage);
        TGraphicsQueueRegionItem* item = stair(stage, layers.low, layers.high);
        item->setStairType(StairType(type));
        QVERIFY(sameBox(sceneBox(item->getStartSceneRegion()), QRectF(0, -1, 1.5, 2)));
        QVERIFY(sameBox(sceneBox(item->getEndSceneRegion()), QRectF(10.5, -1, 1.5, 2)));
        QVERIFY(sameBox(sceneBox(item->getMainStairRegion()), QRectF(1.5, -1, 9, 2)));
        QVERIFY(sameBox(item->getMainStairPolygon().boundingRect(), QRectF(1.5, -1, 9, 2)));
        QVERIFY(nearPoint(item->getStartRegionCenterPoint(), QPointF(0.75, 0), 1e-9));
        QVERIFY(nearPoint(item->getEndRegionCenterPoint(), QPointF(11.25, 0), 1e-9));
        QCOMPARE(item->getPolygon(true).size(), 4);
        QVERIFY(sameBox(item->getFullStairRegionPolygon().boundingRect(), QRectF(0, -1, 12, 2)));
        const QImage image = render(item, QRectF(0, -1, 12, 2), false, 120);
        QCOMPARE(image.pixelColor(5, 10), QColor(Qt::green));
        QCOMPARE(image.pixelColor(115, 10), endColour);
    }

    void elevationAlongTheSlope_data()
    {
        QTest::addColumn<bool>("rising");
        QTest::addColumn<double>("x");   // scene metres along the stair
        QTest::addColumn<double>("elevation");
        QTest::newRow("behind the start") << true << -1.0 << 0.0;
        QTest::newRow("on the start area") << true << 1.0 << 0.0;
        QTest::newRow("a third up") << true << 4.5 << 4.0 / 3.0;
        QTest::newRow("beyond the main part") << true << 11.0 << 4.0;
        QTest::newRow("falling: a third down") << false << 4.5 << 4.0 - 4.0 / 3.0;
        QTest::newRow("falling: beyond") << false << 12.5 << 0.0;
    }
    void elevationAlongTheSlope()
    {
        QFETCH(bool, rising);
        QFETCH(double, x);
        QFETCH(double, elevation);
        IdFile ids;
        Root root;
        Stage stage;
        const Floors layers = floors(stage);
        TGraphicsQueueRegionItem* item = rising ? stair(stage, layers.low, layers.high)
                                                : stair(stage, layers.high, layers.low);
        item->calcGeometryInfoBeforeSimu(4.0);
        QUOREL_COMPARE_NEAR(item->getHeight(), 4.0, 0.0);
        QUOREL_COMPARE_NEAR(item->getSlopeLength(), std::sqrt(81.0 + 16.0), 1e-12);
        QUOREL_COMPARE_NEAR(item->getElevationWithLayerHeight(QPointF(x, 0.3)), elevation, 1e-9);
    }

    void withoutRiseTheStartHeightHoldsAllAlong()
    {
        IdFile ids;
        Root root;
        Stage stage;
        const Floors layers = floors(stage);
        TGraphicsQueueRegionItem* item = stair(stage, layers.low, layers.high);
        QUOREL_COMPARE_NEAR(item->getElevationWithLayerHeight(QPointF(6, 0)), 0.0, 0.0);
        QUOREL_COMPARE_NEAR(item->getStartHeight(), 0.0, 0.0);
        QUOREL_COMPARE_NEAR(item->getEndHeight(), 4.0, 0.0);
        // No floor lies between equal heights: no hollow, and no division by the rise.
        QVERIFY(item->getHollowArea(0.0, true).isEmpty());
        QVERIFY(item->getHollowArea(2.0, false).isEmpty());
    }

    void hollowAreas_data()
    {
        QTest::addColumn<double>("headroom");
        QTest::addColumn<double>("floor");
        QTest::addColumn<QRectF>("hollow");   // scene, the main part runs from x 1.5 to 10.5
        // main part 9 m, rise 4.5 m
        QTest::newRow("floor at the start height") << 2.0 << 0.0 << QRectF(1.5, -1, 4, 2);
        QTest::newRow("halfway") << 2.0 << 2.25 << QRectF(2, -1, 8, 2);
        QTest::newRow("headroom above the rise: all") << 5.0 << 0.0 << QRectF(1.5, -1, 9, 2);
    }
    void hollowAreas()
    {
        QFETCH(double, headroom);
        QFETCH(double, floor);
        QFETCH(QRectF, hollow);
        IdFile ids;
        Root root;
        Stage stage;
        const Floors layers = floors(stage);
        TGraphicsQueueRegionItem* item = stair(stage, layers.low, layers.high);
        item->setHeadroom(headroom);
        item->calcGeometryInfoBeforeSimu(4.5);
        const QRectF box = sceneBox(item->getHollowArea(floor, true));
        QVERIFY2(sameBox(box, hollow), qPrintable(QStringLiteral("%1 %2 %3 %4").arg(box.x()).arg(box.y())
                                                      .arg(box.width()).arg(box.height())));
    }

    void hollowLengthFollowsTheHeadroom()
    {
        IdFile ids;
        Root root;
        Stage stage;
        const Floors layers = floors(stage);
        // Headroom 2 m, rise 4 m, main part 8 m: 4 m of hollow.
        auto* item = new TGraphicsQueueRegionItem(QLineF(0, 0, 11, 0));
        item->setPosition(QPointF(5.5, 0));
        stage.scene->mlQueueRegion.append(item);
        item->setLayerId(layers.low);
        item->calcGeometryInfoBeforeSimu(4.0);
        QVERIFY(sameBox(sceneBox(item->getStartHollowArea(true)), QRectF(1.5, -1, 4, 2)));
        QVERIFY(sameBox(sceneBox(item->getEndHollowArea(true)), QRectF(5.5, -1, 4, 2)));
        QVERIFY(sameBox(sceneBox(item->getStartHollowArea(false)), sceneBox(item->getEndHollowArea(true))));
        QVERIFY(sameBox(sceneBox(item->getEndHollowArea(false)), sceneBox(item->getStartHollowArea(true))));
    }

    void handlesKeepTheStairUsable_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QPointF>("drop");   // scene
        QTest::addColumn<QLineF>("line");    // scene, after the drag
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("startArea");
        QTest::addColumn<double>("endArea");
        QTest::addColumn<double>("initialWidth");
        QTest::newRow("start beyond the end") << 0 << QPointF(20, 1) << QLineF(8, 0, 12, 0) << 2.0 << 1.5 << 1.5 << 2.0;
        QTest::newRow("end beyond the start") << 1 << QPointF(-9, 0) << QLineF(0, 0, 4, 0) << 2.0 << 1.5 << 1.5 << 2.0;
        QTest::newRow("left side across the centre stops 1 m from it")
            << 2 << QPointF(6, 5) << QLineF(0, 0.5, 12, 0.5) << 3.0 << 1.5 << 1.5 << 4.0;
        QTest::newRow("right side outwards") << 3 << QPointF(6, 3) << QLineF(0, 1, 12, 1) << 4.0 << 1.5 << 1.5 << 2.0;
        QTest::newRow("start area into the end") << 4 << QPointF(30, 0) << QLineF(0, 0, 12, 0) << 2.0 << 9.5 << 1.5
                                                 << 2.0;
        QTest::newRow("end area lengthened") << 5 << QPointF(10, 0) << QLineF(0, 0, 12, 0) << 2.0 << 1.5 << 2.0 << 2.0;
        QTest::newRow("end area at least 1 m") << 5 << QPointF(14, 0) << QLineF(0, 0, 12, 0) << 2.0 << 1.5 << 1.0
                                               << 2.0;
    }
    void handlesKeepTheStairUsable()
    {
        QFETCH(int, index);
        QFETCH(QPointF, drop);
        QFETCH(QLineF, line);
        QFETCH(double, width);
        QFETCH(double, startArea);
        QFETCH(double, endArea);
        QFETCH(double, initialWidth);
        IdFile ids;
        Root root;
        Stage stage;
        const Floors layers = floors(stage);
        TGraphicsQueueRegionItem* item = stair(stage, layers.low, layers.high);
        item->setWidth(initialWidth);
        item->setSelected(true);
        // One move: the side rule is measured from the middle as it stands at each move.
        dragAlong(stage.qscene(), {item->mapToScene(item->getPos(ControlPointDot, index)), drop});
        QVERIFY2(nearPoint(item->getStartPoint(), line.p1(), 1e-9) && nearPoint(item->getEndPoint(), line.p2(), 1e-9),
                 qPrintable(QStringLiteral("(%1, %2) (%3, %4)").arg(item->getStartPoint().x()).arg(item->getStartPoint().y())
                                .arg(item->getEndPoint().x()).arg(item->getEndPoint().y())));
        QUOREL_COMPARE_NEAR(item->getWidth(), width, 1e-9);
        QUOREL_COMPARE_NEAR(item->getStartConnectionAreaLength(), startArea, 1e-9);
        QUOREL_COMPARE_NEAR(item->getEndConnectionAreaLength(), endArea, 1e-9);
        QCOMPARE(stage.undoCount(), 1);
    }

    void cachesBeforeTheRun()
    {
        IdFile ids;
        Root root;
        Stage stage;
        const Floors layers = floors(stage);
        TGraphicsQueueRegionItem* item = stair(stage, layers.low, layers.high);
        item->initCacheInfoBeforeSimuStart({});
        QVERIFY(item->reachStartRegion(QPointF(0.5, 0)));
        QVERIFY(!item->reachMainRegion(QPointF(0.5, 0)));
        QVERIFY(item->reachMainRegion(QPointF(6, 0.5)));
        QVERIFY(item->reachEndRegion(QPointF(11.5, 0)));
        QVERIFY(!item->reachEndRegion(QPointF(13, 0)));
        QVERIFY(item->containsScenePos(QPointF(6, 0)));
    }

    void recordsComeBackWhole_data()
    {
        QTest::addColumn<bool>("newId");
        QTest::newRow("loaded") << false;
        QTest::newRow("pasted") << true;
    }
    void recordsComeBackWhole()
    {
        QFETCH(bool, newId);
        IdFile ids(70);
        Root root;
        Stage stage;
        const Floors layers = floors(stage);
        PedestrianQueueRegion record;
        record.id = 8;
        record.layerId = int(layers.low);
        record.pos = QPointF(20, 30);
        record.rotation = 12.0;
        record.elevation = 0.25;
        record.name = QStringLiteral("扶梯");
        record.color = QStringLiteral("#334455");
        record.expectSpeedFactor = 0.7;
        record.isEvaluationArea = true;
        record.isBoardingArea = true;
        record.stairType = Staircase;
        record.startPoint = QPointF(-7, 0);
        record.endPoint = QPointF(7, 0);
        record.width = 3.0;
        record.startConnectionAreaLength = 2.0;
        record.endConnectionAreaLength = 2.5;
        record.endLayerId = int(layers.high);
        record.transmissionSpeed = 0.75;
        record.headroom = 2.4;
        record.clearWidth = 1.2;
        record.showOnTop = true;
        TGraphicsQueueRegionItem item(&record, nullptr, newId);
        const PedestrianQueueRegion out = item.getDbData();
        QCOMPARE(out.id, newId ? 71 : 8);
        QCOMPARE(out.layerId, record.layerId);
        QCOMPARE(out.pos, record.pos);
        QCOMPARE(out.rotation, record.rotation);
        QCOMPARE(out.elevation, record.elevation);
        QCOMPARE(out.name, record.name);
        QCOMPARE(out.color, record.color);
        QCOMPARE(out.expectSpeedFactor, record.expectSpeedFactor);
        QCOMPARE(out.isEvaluationArea, true);
        QCOMPARE(out.isBoardingArea, true);
        QCOMPARE(out.stairType, int(Staircase));
        QCOMPARE(out.startPoint, record.startPoint);
        QCOMPARE(out.endPoint, record.endPoint);
        QCOMPARE(out.width, 3.0);
        QCOMPARE(out.startConnectionAreaLength, 2.0);
        QCOMPARE(out.endConnectionAreaLength, 2.5);
        QCOMPARE(out.endLayerId, record.endLayerId);
        QCOMPARE(out.transmissionSpeed, 0.75);
        QCOMPARE(out.headroom, 2.4);
        QCOMPARE(out.clearWidth, 1.2);
        QCOMPARE(out.showOnTop, true);
    }

    void undoRestoresEveryField()
    {
        IdFile ids;
        Root root;
        Stage stage;
        const Floors layers = floors(stage);
        TGraphicsQueueRegionItem* item = stair(stage, layers.low, layers.high);
        item->backupDBData();
        QVERIFY(!item->recordOperation());
        item->setEvaluationRegion(true);
        item->setTransmissionSpeed(2.0);
        item->setEndLayerId(77);   // unknown: ignored
        QCOMPARE(item->getEndLayerId(), layers.high);
        QVERIFY(item->recordOperation());
        const auto* before = static_cast<PedestrianQueueRegion*>(stage.lastOper()->mlModifiedItem.first()->mpBackup);
        QCOMPARE(stage.lastOper()->mlModifiedItem.first()->mItemType, TGraphicsQueueRegionItem::kType);
        item->restoreFromDbData(before);
        QVERIFY(!item->isEvaluationRegion());
        QCOMPARE(item->getTransmissionSpeed(), 1.0);
        item->recordRemoveOperation(nullptr);
        QCOMPARE(stage.lastOper()->mlModifiedItem.last()->mModifyType, int(ModifiedItem::kRemoved));
    }
};

QUOREL_TEST_MAIN(TestTGraphicsQueueRegionItem)
#include "tst_TGraphicsQueueRegionItem.moc"
