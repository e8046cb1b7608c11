// The pedestrian region base: ids, layer filing, move refusal, the walkable
// mesh and its point test, hiding paths, region decorations, and the context
// rendezvous.

#include "tst_pedestrian_fixture.h"

#include "VELK_NET/items/pedestrian/PedestrianNetContextProvider.h"
#include "VELK_NET/items/pedestrian/TGraphicsEllipseItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathEndPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathStartPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPolygonItem.h"
#include "VELK_NET/items/pedestrian/RegionMessager.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>

using namespace PedestrianFixture;

namespace {

// The finest cells of the mesh counted by testing each on its own against the
// path (no coarse-to-fine refinement): inside, crossed.
QPair<int, int> bruteForceCells(const QPainterPath& path, double cell)
{
    const QRectF bounds = path.boundingRect();
    const int columns = int(bounds.width() / cell + 1.0);
    const int rows = int(bounds.height() / cell + 1.0);
    int inside = 0;
    int crossed = 0;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const QRectF square(bounds.left() + c * cell, bounds.top() + r * cell, cell, cell);
            if (path.contains(square))
                ++inside;
            else if (path.intersects(square))
                ++crossed;
        }
    }
    return qMakePair(inside, crossed);
}

} // namespace

class TestIGraphicsRegionItem : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }

    void newRegionTakesTheDrawnIdAsItsName()
    {
        IdFile ids(16);
        Root root;
        Stage stage;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        QCOMPARE(area->getId(), 17L);
        QCOMPARE(area->getName(), QStringLiteral("17"));
        QVERIFY(area->isIdValid());
    }

    void failedIdDrawMakesNothing()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        PedestrianRectArea record;
        record.id = 7;
        record.layerId = 1;
        record.pos = QPointF(5, 5);
        record.rect = QRectF(-5, -5, 10, 10);
        auto* area = new TGraphicsRectItem(&record, nullptr, false);
        stage.scene->mlRectArea.append(area);
        ids.broken();
        std::unique_ptr<TGraphicsRectItem> orphan(new TGraphicsRectItem(QLineF(0, 0, 5, 5)));
        QVERIFY(!orphan->isIdValid());
        QCOMPARE(orphan->getId(), 0L);
        QVERIFY(orphan->getName().isEmpty());
        // Neither a polygon copy nor a path point can be made without an id.
        QVERIFY(!area->getPolygonItem());
        QVERIFY(!area->addPedestrianPathStartPoint(&context, QPointF(5, 5)));
        QVERIFY(!area->addPedestrianPathPoint(&context, QPointF(5, 5)));
        QVERIFY(area->getItem()->childItems().size() == area->helperPoints().size());
    }

    void pathPointsAreMadeOnlyInsideTheRegion()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        QVERIFY(!area->addPedestrianPathEndPoint(&context, QPointF(15, 5)));
        TGraphicsPedestrianPathEndPoint* point = area->addPedestrianPathEndPoint(&context, QPointF(2, 3));
        QVERIFY(point);
        QCOMPARE(point->parentItem(), static_cast<QGraphicsItem*>(area));
        QVERIFY(nearPoint(point->scenePos(), QPointF(2, 3)));
    }

    void layerIdTakenOnlyWhenKnown()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        QCOMPARE(area->getLayerId(), 1L);
        QSignalSpy refresh(stage.layers.get(), &LayerManager::sigRefreshLayerInfo);
        area->setLayerId(99);
        QCOMPARE(area->getLayerId(), 1L);
        QCOMPARE(refresh.count(), 0);
        const LayerInfo second = stage.layers->addLayerInfo(QStringLiteral("上层"), 4.0, true, false);
        refresh.clear();
        area->setLayerId(second.id);
        QCOMPARE(area->getLayerId(), second.id);
        QCOMPARE(refresh.count(), 1);
        QCOMPARE(area->getLayerHeight(), 4.0);
        area->setElevation(0.5);
        QCOMPARE(area->getElevationWithLayerHeight(), 4.5);
    }

    void movesAreRefusedWhileRunningOrLocked()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        const QPointF start = area->pos();
        root.simu.running = true;
        area->setPos(start + QPointF(3, 0));
        QCOMPARE(area->pos(), start);
        root.simu.running = false;
        area->restrictModify(true);
        area->setPos(start + QPointF(3, 0));
        QCOMPARE(area->pos(), start);
        area->restrictModify(false);
        area->setPos(start + QPointF(3, 0));
        QCOMPARE(area->pos(), start + QPointF(3, 0));
    }

    void positionInMetres()
    {
        IdFile ids;
        Root root;
        Stage stage;
        Scale scale(0.1);
        TGraphicsRectItem* area = stage.rect(0, 0, 100, 100);
        area->setPosition(QPointF(3, 4), UnitOfMeasure::Metric);
        QCOMPARE(area->pos(), QPointF(30, 40));
        QCOMPARE(area->getPosition(UnitOfMeasure::Metric), QPointF(3, 4));
        QCOMPARE(area->getPosition(), QPointF(30, 40));
    }

    void meshCountsInsideAndCrossedCells_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<bool>("ellipse");
        QTest::addColumn<double>("tolerance");
        // Qt flattens curves a little differently for large and small cells:
        // on an ellipse a cell or two may come out otherwise than alone.
        QTest::newRow("10 m square, 1 m per pixel") << 1.0 << QRectF(0, 0, 10, 10) << false << 1e-9;
        QTest::newRow("off-grid rectangle, 1 m per pixel") << 1.0 << QRectF(3.3, -7.1, 37.7, 21.9) << false << 1e-9;
        QTest::newRow("ellipse, 0.5 m per pixel") << 0.5 << QRectF(0, 0, 90, 50) << true << 8.0;
        QTest::newRow("large ellipse, 1 m per pixel") << 1.0 << QRectF(-150, -80, 300, 160) << true << 8.0;
    }
    void meshCountsInsideAndCrossedCells()
    {
        QFETCH(double, scale);
        QFETCH(QRectF, box);
        QFETCH(bool, ellipse);
        QFETCH(double, tolerance);
        IdFile ids;
        Root root;
        Stage stage;
        Scale networkScale(scale);
        const QLineF line(box.topLeft(), box.bottomRight());
        std::unique_ptr<IGraphicsRegionItem> region;
        if (ellipse)
            region.reset(new TGraphicsEllipseItem(line));
        else
            region.reset(new TGraphicsRectItem(line));
        region->setPosition(box.center());
        region->initCacheInfoBeforeSimuStart({});

        const QPainterPath path = region->getSceneShape();
        const double cell = 2.0 / scale;   // 2 m in pixels
        const QPair<int, int> cells = bruteForceCells(path, cell);
        // Each inside cell counts 4 m², each crossed cell 2 m².
        QUOREL_COMPARE_NEAR(region->getAreaSize(), 4.0 * cells.first + 2.0 * cells.second, tolerance);
        // And the area is the region's own within half a cell along its outline.
        const double trueArea = (ellipse ? M_PI / 4.0 : 1.0) * box.width() * box.height() * scale * scale;
        const double perimeter = 2.0 * (box.width() + box.height()) * scale;
        QVERIFY2(std::abs(region->getAreaSize() - trueArea) <= perimeter * 2.0,
                 qPrintable(QStringLiteral("%1 against %2").arg(region->getAreaSize()).arg(trueArea)));
    }

    void pointTestAgreesWithTheOutline()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsEllipseItem* ring = new TGraphicsEllipseItem(QLineF(0, 0, 80, 50));
        stage.scene->mlEllipseArea.append(ring);
        ring->setPosition(QPointF(40, 25));
        ring->initCacheInfoBeforeSimuStart({});
        const QPainterPath outline = ring->getSceneShape();
        int inside = 0;
        for (double x = -5.17; x < 90.0; x += 0.731) {
            for (double y = -5.13; y < 60.0; y += 0.677) {
                const QPointF p(x, y);
                QCOMPARE(ring->containsScenePos(p), outline.contains(p));
                inside += ring->containsScenePos(p) ? 1 : 0;
            }
        }
        QVERIFY(inside > 1000);
        // Beyond the walkable bounds the answer is no, whatever the path says.
        QVERIFY(!ring->containsScenePos(QPointF(-0.01, 25)));
        QVERIFY(!ring->containsScenePos(QPointF(40, 50.01)));
    }

    void emptyWalkablePathHoldsNothing()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        // Covered entirely by an obstacle of its own layer.
        TGraphicsRectItem* cover = stage.rect(-1, -1, 11, 11);
        cover->setObstacle(true);
        area->initCacheInfoBeforeSimuStart({cover});
        QCOMPARE(area->getAreaSize(), 0.0);
        QVERIFY(!area->containsScenePos(QPointF(5, 5)));
        QVERIFY(!area->containsScenePos(QPointF(0, 0)));
    }

    void obstaclesOfTheSameLayerAreCutOut_data()
    {
        QTest::addColumn<bool>("sameLayer");
        QTest::newRow("same layer") << true;
        QTest::newRow("other layer") << false;
    }
    void obstaclesOfTheSameLayerAreCutOut()
    {
        QFETCH(bool, sameLayer);
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* floor = stage.rect(0, 0, 20, 20);
        TGraphicsRectItem* pillar = stage.rect(6, 6, 14, 14);
        pillar->setObstacle(true);
        if (!sameLayer) {
            const LayerInfo upper = stage.layers->addLayerInfo(QStringLiteral("上层"), 3.0, true, false);
            pillar->setLayerId(upper.id);
        }
        floor->initCacheInfoBeforeSimuStart({});
        const double whole = floor->getAreaSize();
        floor->initCacheInfoBeforeSimuStart({pillar, nullptr});
        QCOMPARE(floor->containsScenePos(QPointF(10, 10)), !sameLayer);
        QVERIFY(floor->containsScenePos(QPointF(2, 2)));
        // The pillar's 8 m x 8 m: its inner cells count as outside.
        if (sameLayer)
            QVERIFY2(floor->getAreaSize() <= whole - 40.0, qPrintable(QString::number(whole - floor->getAreaSize())));
        else
            QCOMPARE(floor->getAreaSize(), whole);
    }

    void meshingOnThePoolIsRepeatable()
    {
        // Many columns per level: the tasks run side by side on the pool (the
        // thread-sanitizer build checks that they share nothing they write).
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsEllipseItem* hall = new TGraphicsEllipseItem(QLineF(0, 0, 500, 300));
        stage.scene->mlEllipseArea.append(hall);
        hall->setPosition(QPointF(250, 150));
        hall->initCacheInfoBeforeSimuStart({});
        const double first = hall->getAreaSize();
        hall->initCacheInfoBeforeSimuStart({});
        QCOMPARE(hall->getAreaSize(), first);
        // The model's threads ask at the same time during a run.
        QList<QPointF> points;
        for (int i = 0; i < 2000; ++i)
            points.append(QPointF((i * 37) % 500, (i * 53) % 300));
        QList<QFuture<QList<bool>>> parts;
        for (int part = 0; part < 4; ++part) {
            parts.append(QtConcurrent::run([hall, points, part] {
                QList<bool> answers;
                for (int i = part; i < points.size(); i += 4)
                    answers.append(hall->containsScenePos(points.at(i)));
                return answers;
            }));
        }
        const QPainterPath outline = hall->getSceneShape();
        for (int part = 0; part < 4; ++part) {
            const QList<bool> answers = parts[part].result();
            for (int k = 0, i = part; i < points.size(); ++k, i += 4)
                QCOMPARE(answers.at(k), outline.contains(points.at(i)));
        }
    }

    void hidingHidesThePathsOfStartAndEndPoints()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        TGraphicsPedestrianPathStartPoint* start = area->addPedestrianPathStartPoint(&context, QPointF(2, 2));
        TGraphicsPedestrianPathEndPoint* end = area->addPedestrianPathEndPoint(&context, QPointF(8, 8));
        QVERIFY(area->addPedestrianPathPoint(&context, QPointF(5, 5)));
        area->setVisible(false);
        QCOMPARE(context.hiddenFrom.size(), 2);
        QVERIFY(context.hiddenFrom.contains(start));
        QVERIFY(context.hiddenFrom.contains(end));
    }

    void removalRecordAsksTheModelFirst()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        {
            TestContext context;
            area->recordRemoveOperation(nullptr);
            QCOMPARE(context.regionRemovals, QList<IGraphicsRegionItem*>{area});
        }
        // Without a model only the region's own entry is recorded.
        area->recordRemoveOperation(nullptr);
        QCOMPARE(stage.undoCount(), 2);
        QCOMPARE(stage.lastOper()->mOperName, QStringLiteral("移除行人面域"));
        QCOMPARE(stage.lastOper()->mlModifiedItem.size(), 1);
    }

    void destructionIsAnnounced()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        IGraphicsRegionItem* announced = nullptr;
        QObject::connect(area->getRegionMessager(), &RegionMessager::sigRegionToBeDestroyed,
                         [&announced](IGraphicsRegionItem* region) { announced = region; });
        stage.scene->removeGPedestrianArea(area, nullptr);
        QCOMPARE(announced, static_cast<IGraphicsRegionItem*>(area));
        // The layer no longer lists it.
        QVERIFY(stage.layers->getLayersInfo().first().mlRegion.isEmpty());
    }

    void obstacleIsStripedAndShowsNoHeatMap_data()
    {
        QTest::addColumn<bool>("obstacle");
        QTest::newRow("obstacle") << true;
        QTest::newRow("walkable") << false;
    }
    void obstacleIsStripedAndShowsNoHeatMap()
    {
        QFETCH(bool, obstacle);
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* area = stage.rect(0, 0, 40, 40);
        area->setRegionColor(QColor(Qt::blue));
        area->setObstacle(obstacle);
        auto* heat = new QImage(4, 4, QImage::Format_ARGB32);
        heat->fill(QColor(Qt::magenta));
        area->updateHeatMap(heat);
        render(area, QRectF(-5, -5, 50, 50));   // the decoration's brush shows from the next frame
        const QImage image = render(area, QRectF(-5, -5, 50, 50));
        int white = 0, blue = 0, magenta = 0;
        for (int i = 30; i < 170; ++i) {
            const QColor pixel = image.pixelColor(i, i);
            white += pixel.red() > 200 && pixel.green() > 200 && pixel.blue() > 200;
            blue += pixel.red() < 60 && pixel.green() < 60 && pixel.blue() > 200;
            magenta += pixel.red() > 200 && pixel.green() < 60 && pixel.blue() > 200;
        }
        if (obstacle) {
            QVERIFY2(white > 5 && blue > 5, qPrintable(QStringLiteral("white %1 blue %2").arg(white).arg(blue)));
            QCOMPARE(magenta, 0);
        } else {
            QVERIFY(magenta > 100);
            QCOMPARE(white, 0);
        }
    }

    void selectionShowsARedOutline()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* area = stage.rect(0, 0, 40, 40);
        area->setRegionColor(QColor(Qt::blue));
        auto redOnBorder = [&](bool selected) {
            const QImage image = render(area, QRectF(-5, -5, 50, 50), selected);
            int red = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    red += pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60;
                }
            }
            return red;
        };
        QCOMPARE(redOnBorder(false), 0);
        QVERIFY(redOnBorder(true) > 100);
    }

    void contextRendezvous()
    {
        QVERIFY(!PedestrianNetContextProvider::getContext());
        {
            TestContext context;
            QCOMPARE(PedestrianNetContextProvider::getContext(), static_cast<IPedestrianNetContext*>(&context));
        }
        QVERIFY(!PedestrianNetContextProvider::getContext());
    }
};

QUOREL_TEST_MAIN(TestIGraphicsRegionItem)
#include "tst_IGraphicsRegionItem.moc"
