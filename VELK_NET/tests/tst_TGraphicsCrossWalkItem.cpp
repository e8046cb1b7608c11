// The cross walk: stripes, skewed ends, handle limits, white-block polygons
// in metres, waiting areas and crossing, records and undo, scale changes.

#include "tst_pedestrian_fixture.h"

#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsHelpModifySizeDotItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"

#include <QtCore/QtMath>

#include <cmath>

using namespace PedestrianFixture;

namespace {

TGraphicsCrossWalkItem* crossWalk(Stage& stage, QLineF line)
{
    auto* walk = new TGraphicsCrossWalkItem(line);
    walk->setPosition(line.center());
    stage.scene->mlCrossWalk.append(walk);
    stage.scene->addItemToScene(walk);
    stage.layers->regionItemAdded(walk, false);
    return walk;
}

// The stripes' extents along the line, in metres from the start.
QList<QPair<double, double>> stripes(TGraphicsCrossWalkItem* walk)
{
    QList<QPair<double, double>> extents;
    const double start = walk->localLine().p1().x();
    for (QGraphicsItem* child : walk->childItems()) {
        auto* block = dynamic_cast<QGraphicsPathItem*>(child);
        if (!block || block->zValue() != -1.0)
            continue;
        const QRectF box = block->path().boundingRect();
        extents.append(qMakePair(p2m(box.left() - start), p2m(box.right() - start)));
    }
    std::sort(extents.begin(), extents.end());
    return extents;
}

double distanceToLine(QPointF p, QLineF line)
{
    const QPointF d = line.p2() - line.p1();
    return std::abs(d.x() * (p.y() - line.p1().y()) - d.y() * (p.x() - line.p1().x())) / line.length();
}

} // namespace

class TestTGraphicsCrossWalkItem : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }

    void stripesAlongTheLine_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("firstFrom");
        QTest::addColumn<double>("lastTo");
        QTest::newRow("10 m") << 10.0 << 7 << 0.75 << 8.75;
        QTest::newRow("2.5 m") << 2.5 << 1 << 0.75 << 1.25;
        QTest::newRow("1.25 m") << 1.25 << 0 << 0.0 << 0.0;
        QTest::newRow("0.5 m") << 0.5 << 0 << 0.0 << 0.0;
    }
    void stripesAlongTheLine()
    {
        QFETCH(double, length);
        QFETCH(int, count);
        QFETCH(double, firstFrom);
        QFETCH(double, lastTo);
        IdFile ids;
        Root root;
        Scale scale(0.5);
        Stage stage;
        TGraphicsCrossWalkItem* walk = crossWalk(stage, QLineF(0, 0, m2p(length), 0));
        const QList<QPair<double, double>> extents = stripes(walk);
        QCOMPARE(extents.size(), count);
        QCOMPARE(walk->whiteBlockCount(), count);
        if (count == 0)
            return;
        QUOREL_COMPARE_NEAR(extents.first().first, firstFrom, 1e-9);
        QUOREL_COMPARE_NEAR(extents.first().second - extents.first().first, 0.5, 1e-9);
        QUOREL_COMPARE_NEAR(extents.last().second, lastTo, 1e-9);
    }

    void skewedEnds()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsCrossWalkItem* walk = crossWalk(stage, QLineF(0, 0, 20, 0));
        walk->setAngle(30.0);
        QUOREL_COMPARE_NEAR(walk->getAngleWidth(), 6.0 / std::cos(qDegreesToRadians(30.0)), 1e-12);
        const QPolygonF corners = walk->getPolygon(false);
        QCOMPARE(corners.size(), 5);
        QCOMPARE(corners.first(), corners.last());
        // The start end is 6.93 m long; the long edges stay 6 m apart.
        QUOREL_COMPARE_NEAR(QLineF(corners.at(0), corners.at(3)).length(), 6.0 / std::cos(qDegreesToRadians(30.0)), 1e-9);
        QUOREL_COMPARE_NEAR(distanceToLine(corners.at(2), QLineF(corners.at(0), corners.at(1))), 6.0, 1e-9);
        QUOREL_COMPARE_NEAR(distanceToLine(corners.at(0), walk->localLine()), 3.0, 1e-9);
    }

    void lineFromTheDragAndItsDirection()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsCrossWalkItem* walk = crossWalk(stage, QLineF(10, 10, 10, 30));   // downwards
        QCOMPARE(walk->rotation(), -270.0);   // minus the line's angle
        const QList<QPointF> ends = walk->getCenterPoints();
        QVERIFY(nearPoint(ends.at(0), QPointF(10, 10), 1e-9));
        QVERIFY(nearPoint(ends.at(1), QPointF(10, 30), 1e-9));
        QVERIFY(qFuzzyCompare(walk->getUnitDirectionFromStartToEnd().y(), 1.0f));
        QCOMPARE(walk->getLocalUnitDirectionFromStartToEnd(), QVector2D(1, 0));
        Scale metric(0.5);
        QVERIFY(nearPoint(walk->getSceneLine(UnitOfMeasure::Metric).p2(), QPointF(5, 15), 1e-9));
    }

    void handlesKeepTheLineAndBand_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QPointF>("drop");   // scene; the walk runs from (0, 0) to (10, 0)
        QTest::addColumn<QLineF>("line");    // scene
        QTest::addColumn<double>("width");
        QTest::newRow("end past the start") << 1 << QPointF(-6, 3) << QLineF(0, 0, 2, 0) << 6.0;
        QTest::newRow("start towards the end") << 0 << QPointF(4, 0) << QLineF(4, 0, 10, 0) << 6.0;
        QTest::newRow("left edge across the middle") << 2 << QPointF(5, 8) << QLineF(0, 2.5, 10, 2.5) << 1.0;
        QTest::newRow("left edge out by 2 m") << 2 << QPointF(5, -5) << QLineF(0, -1, 10, -1) << 8.0;
        QTest::newRow("right edge out by 2 m") << 3 << QPointF(5, 5) << QLineF(0, 1, 10, 1) << 8.0;
    }
    void handlesKeepTheLineAndBand()
    {
        QFETCH(int, index);
        QFETCH(QPointF, drop);
        QFETCH(QLineF, line);
        QFETCH(double, width);
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsCrossWalkItem* walk = crossWalk(stage, QLineF(0, 0, 10, 0));
        walk->setSelected(true);
        const QPointF grab = walk->mapToScene(walk->getPos(ControlPointDot, index));
        drag(stage.qscene(), grab, drop);
        QUOREL_COMPARE_NEAR(walk->getWidth(), width, 1e-9);
        const QList<QPointF> ends = walk->getCenterPoints();
        QVERIFY2(nearPoint(ends.at(0), line.p1(), 1e-9) && nearPoint(ends.at(1), line.p2(), 1e-9),
                 qPrintable(QStringLiteral("(%1, %2) (%3, %4)").arg(ends.at(0).x()).arg(ends.at(0).y())
                                .arg(ends.at(1).x()).arg(ends.at(1).y())));
        QCOMPARE(stage.undoCount(), 1);
        QVERIFY(nearPoint(walk->boundingRect().center(), QPointF(0, 0), 1e-9));
    }

    void whiteBlocksInMetres()
    {
        IdFile ids;
        Root root;
        Scale scale(0.1);
        Stage stage;
        TGraphicsCrossWalkItem* walk = crossWalk(stage, QLineF(100, 50, 200, 50));   // 10 m
        const QList<QPolygonF> blocks = walk->getWhiteBlockPolygons();
        QCOMPARE(blocks.size(), 7);
        const QRectF first = blocks.first().boundingRect();
        // 0.75 m to 1.25 m after the start (10 m), 6 m across (2 m to 8 m).
        QUOREL_COMPARE_NEAR(first.left(), 10.75, 1e-9);
        QUOREL_COMPARE_NEAR(first.right(), 11.25, 1e-9);
        QUOREL_COMPARE_NEAR(first.top(), 2.0, 1e-9);
        QUOREL_COMPARE_NEAR(first.bottom(), 8.0, 1e-9);
    }

    void waitingAreasAreTheOverlapsWithWalkableRegions()
    {
        IdFile ids(100, 500, 1);
        Root root;
        Stage stage;
        TGraphicsCrossWalkItem* walk = crossWalk(stage, QLineF(0, 0, 20, 0));
        auto* towardsStart = new CrossWalkSignalLamp;
        towardsStart->crossWalkTrafficLightId = 8;
        towardsStart->direction = QVector2D(-1, 0);
        TGraphicsTrafficLightItem* light = walk->addTrafficLight(towardsStart, QPointF(15, 0));
        QVERIFY(light);
        TGraphicsRectItem* nearStart = stage.rect(-5, -5, 2, 5);
        TGraphicsRectItem* nearEnd = stage.rect(18, -5, 25, 5);
        TGraphicsRectItem* pillar = stage.rect(8, -5, 9, 5);
        pillar->setObstacle(true);
        TGraphicsRectItem* upstairs = stage.rect(11, -5, 12, 5);
        upstairs->setLayerId(stage.layers->addLayerInfo(QStringLiteral("上"), 5.0, true, false).id);
        crossWalk(stage, QLineF(14, -10, 14, 10));
        walk->initIntersectInfo();
        const CrossWalkIntersectInfo& info = walk->getIntersectInfo();
        QCOMPARE(info.waitingAreas.size(), 2);
        for (const CrossWalkIntersectArea& waiting : info.waitingAreas) {
            if (waiting.region == nearStart) {
                QCOMPARE(waiting.direction, QVector2D(1, 0));
                QVERIFY(!waiting.trafficLight);
                QVERIFY(waiting.area.contains(QPointF(1, 0)));
            } else {
                QCOMPARE(waiting.region, static_cast<IGraphicsRegionItem*>(nearEnd));
                QCOMPARE(waiting.direction, QVector2D(-1, 0));
                QCOMPARE(waiting.trafficLight, light);
                QVERIFY(nearPoint(waiting.center, QPointF(19, 0), 1e-6));
            }
            QVERIFY(!waiting.id.isNull());
        }
        QVERIFY(!info.crossingArea.contains(QPointF(1, 0)));
        QVERIFY(info.crossingArea.contains(QPointF(10, 0)));
        QVERIFY(!info.crossingArea.contains(QPointF(19, 0)));
        // Without a Qt scene the scene's regions are searched instead.
        stage.qscene()->removeItem(walk);
        walk->initIntersectInfo();
        QCOMPARE(walk->getIntersectInfo().waitingAreas.size(), 2);
    }

    void crossingWithoutNeighboursIsTheWholeCrossWalk()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsCrossWalkItem* walk = crossWalk(stage, QLineF(0, 0, 20, 0));
        walk->initIntersectInfo();
        QVERIFY(walk->getIntersectInfo().waitingAreas.isEmpty());
        QVERIFY(walk->getIntersectInfo().crossingArea.contains(QPointF(1, 0)));
    }

    void recordsAndUndo()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        PedestrianCrossWalk record;
        record.id = 31;
        record.layerId = 1;
        record.pos = QPointF(40, 40);
        record.rotation = 15.0;
        record.name = QStringLiteral("斑马线");
        record.color = QStringLiteral("#223344");
        record.startPoint = QPointF(-8, 0);
        record.endPoint = QPointF(8, 0);
        record.width = 4.0;
        record.redLightSpeedFactor = 1.5;
        record.crossWalkAngle = 10.0;
        auto* walk = new TGraphicsCrossWalkItem(&record, nullptr, false);
        stage.scene->mlCrossWalk.append(walk);
        const PedestrianCrossWalk out = walk->getDbData();
        QCOMPARE(out.id, 31);
        QCOMPARE(out.pos, record.pos);
        QCOMPARE(out.startPoint, record.startPoint);
        QCOMPARE(out.endPoint, record.endPoint);
        QCOMPARE(out.width, 4.0);
        QCOMPARE(out.redLightSpeedFactor, 1.5);
        QCOMPARE(out.crossWalkAngle, 10.0);
        QCOMPARE(out.name, record.name);
        walk->backupDBData();
        QVERIFY(!walk->recordOperation());
        walk->setWidth(4.5);
        QVERIFY(walk->recordOperation());
        const auto* backup = static_cast<PedestrianCrossWalk*>(stage.lastOper()->mlModifiedItem.first()->mpBackup);
        QCOMPARE(backup->width, 4.0);
        // A restore at another position moves the walk, not its path points.
        TGraphicsPedestrianPathPoint* point = walk->addPedestrianPathPoint(&context, walk->mapToScene(QPointF(2, 0)));
        QVERIFY(point);
        const QPointF at = point->scenePos();
        PedestrianCrossWalk moved = out;
        moved.pos = QPointF(60, 40);
        walk->restoreFromDbData(&moved);
        QCOMPARE(walk->pos(), QPointF(60, 40));
        QVERIFY(nearPoint(point->scenePos(), at, 1e-9));
        walk->recordRemoveOperation(nullptr);
        QCOMPARE(stage.lastOper()->mOperName, QStringLiteral("移除行人面域"));
        QCOMPARE(stage.lastOper()->mlModifiedItem.last()->mModifyType, int(ModifiedItem::kRemoved));
    }

    void scaleChangeKeepsTheBand()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsCrossWalkItem* walk = crossWalk(stage, QLineF(0, 0, 20, 0));
        const QRectF band = walk->boundingRect();
        setScale(2.0);
        walk->onSceneScaleChanged(2.0);
        QCOMPARE(walk->getWidth(), 12.0);
        QCOMPARE(walk->boundingRect(), band);
    }

    void paintingAndTheRightButton()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsCrossWalkItem* walk = crossWalk(stage, QLineF(0, 0, 20, 0));
        walk->setRegionColor(QColor(Qt::blue));
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            QStyleOptionGraphicsItem option;
            walk->paint(&painter, &option, nullptr);
        }
        QCOMPARE(image.pixelColor(20, 20), QColor(Qt::black));
        // With a widget: blue band and white stripes.
        const QImage drawn = render(walk, QRectF(-2, -5, 24, 10));
        QSet<QRgb> colours;
        for (int x = 0; x < drawn.width(); ++x)
            colours.insert(drawn.pixel(x, drawn.height() / 2));
        QVERIFY(colours.contains(QColor(Qt::white).rgb()));
        QVERIFY(colours.contains(QColor(Qt::blue).rgb()));
        dragAlong(stage.qscene(), {QPointF(10, 1)}, Qt::RightButton);
        QVERIFY(!walk->isSelected());
    }
};

QUOREL_TEST_MAIN(TestTGraphicsCrossWalkItem)
#include "tst_TGraphicsCrossWalkItem.moc"
