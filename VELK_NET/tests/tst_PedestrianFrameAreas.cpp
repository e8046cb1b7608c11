// The rectangle, ellipse and triangle areas: records in and out, change
// detection with its tolerances, geometry from lines and handles,
// re-centring with path points, painting and mouse handling.

#include "tst_pedestrian_fixture.h"

#include "VELK_NET/items/pedestrian/TGraphicsEllipseItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsTriangleItem.h"

#include <cmath>

using namespace PedestrianFixture;

namespace {

enum Kind { RectKind, EllipseKind, TriangleKind };

template <typename Record>
Record sampleRecord(long id)
{
    Record record;
    record.id = int(id);
    record.layerId = 1;
    record.pos = QPointF(12.5, -3.25);
    record.elevation = 1.75;
    record.rotation = 33.0;
    record.name = QStringLiteral("候车区");
    record.color = QStringLiteral("#12ab34");
    record.expectSpeedFactor = 0.8;
    record.isObstacle = false;
    record.isBoardingArea = true;
    record.isAlightingArea = false;
    record.isEvaluationArea = true;
    record.rect = QRectF(-4, -2, 8, 4);
    return record;
}

template <typename Record>
void compareRecords(const Record& actual, const Record& expected)
{
    QCOMPARE(actual.id, expected.id);
    QCOMPARE(actual.layerId, expected.layerId);
    QCOMPARE(actual.pos, expected.pos);
    QCOMPARE(actual.elevation, expected.elevation);
    QCOMPARE(actual.rotation, expected.rotation);
    QCOMPARE(actual.name, expected.name);
    QCOMPARE(actual.color, expected.color);
    QCOMPARE(actual.expectSpeedFactor, expected.expectSpeedFactor);
    QCOMPARE(actual.isObstacle, expected.isObstacle);
    QCOMPARE(actual.isBoardingArea, expected.isBoardingArea);
    QCOMPARE(actual.isAlightingArea, expected.isAlightingArea);
    QCOMPARE(actual.isEvaluationArea, expected.isEvaluationArea);
    QCOMPARE(actual.rect, expected.rect);
}

template <typename Area, typename Record>
void roundTrip(bool newId)
{
    IdFile ids(40);
    Root root;
    Stage stage;
    Record record = sampleRecord<Record>(9);
    Area area(&record, nullptr, newId);
    Record expected = record;
    if (newId)
        expected.id = 41;
    compareRecords(area.getDbData(), expected);
    // The record was copied: changing it afterwards changes nothing.
    record.rect = QRectF();
    QCOMPARE(area.getDbData().rect, expected.rect);
}

// One change applied between backup and record, and whether it counts.
using Change = std::function<void(IGraphicsRegionItem*)>;

template <typename Area, typename Record>
void changeDetection(const Change& change, bool recorded)
{
    IdFile ids;
    Root root;
    Stage stage;
    Record record = sampleRecord<Record>(9);
    record.pos = QPointF(0.0, 5.0);
    record.elevation = 0.0;
    Area area(&record, nullptr, false);
    area.backupDBData();
    const Record before = area.getDbData();
    change(&area);
    QCOMPARE(area.recordOperation(), recorded);
    QCOMPARE(stage.undoCount(), recorded ? 1 : 0);
    if (recorded) {
        ModifiedItem* entry = stage.lastOper()->mlModifiedItem.first();
        QCOMPARE(entry->mModifyType, int(ModifiedItem::kDataChanged));
        QCOMPARE(entry->mItemType, Area::kType);
        QCOMPARE(entry->mItemId, 9L);
        compareRecords(*static_cast<Record*>(entry->mpBackup), before);
    }
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TestPedestrianFrameAreas : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }

    void recordsComeBackAsTheyWent_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("newId");
        QTest::newRow("rectangle, loaded") << int(RectKind) << false;
        QTest::newRow("rectangle, pasted") << int(RectKind) << true;
        QTest::newRow("ellipse, loaded") << int(EllipseKind) << false;
        QTest::newRow("triangle, pasted") << int(TriangleKind) << true;
    }
    void recordsComeBackAsTheyWent()
    {
        QFETCH(int, kind);
        QFETCH(bool, newId);
        if (kind == RectKind)
            roundTrip<TGraphicsRectItem, PedestrianRectArea>(newId);
        else if (kind == EllipseKind)
            roundTrip<TGraphicsEllipseItem, PedestrianEllipseArea>(newId);
        else
            roundTrip<TGraphicsTriangleItem, PedestrianTriangleArea>(newId);
    }

    void changesAreRecordedBeyondTheTolerances_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("recorded");
        const auto frame = [](double dx) {
            return Change([dx](IGraphicsRegionItem* region) {
                auto* area = dynamic_cast<QGraphicsItem*>(region);
                if (auto* rect = dynamic_cast<TGraphicsRectItem*>(area)) {
                    PedestrianRectArea record = rect->getDbData();
                    record.rect.moveLeft(record.rect.left() * (1.0 + dx));
                    rect->restoreFromDbData(&record);
                }
            });
        };
        QTest::newRow("nothing") << int(RectKind) << Change([](IGraphicsRegionItem*) {}) << false;
        QTest::newRow("frame by one part in 10^13") << int(RectKind) << frame(1e-13) << false;
        QTest::newRow("frame by one part in 10^6") << int(RectKind) << frame(1e-6) << true;
        QTest::newRow("elevation by 10^-14") << int(EllipseKind)
                                             << Change([](IGraphicsRegionItem* r) { r->setElevation(1e-14); }) << false;
        QTest::newRow("elevation by 10^-6") << int(EllipseKind)
                                            << Change([](IGraphicsRegionItem* r) { r->setElevation(1e-6); }) << true;
        QTest::newRow("zero x by 2 x 10^-12") << int(TriangleKind)
                                              << Change([](IGraphicsRegionItem* r) { r->setPosition(QPointF(2e-12, 5.0)); })
                                              << true;
        QTest::newRow("name") << int(TriangleKind)
                              << Change([](IGraphicsRegionItem* r) { r->setName(QStringLiteral("出口")); }) << true;
        QTest::newRow("obstacle flag") << int(RectKind) << Change([](IGraphicsRegionItem* r) { r->setObstacle(true); })
                                       << true;
        QTest::newRow("colour") << int(EllipseKind)
                                << Change([](IGraphicsRegionItem* r) { r->setRegionColor(QColor(Qt::red)); }) << true;
        QTest::newRow("speed factor") << int(RectKind)
                                      << Change([](IGraphicsRegionItem* r) { r->setExpectSpeedFactor(0.9); }) << true;
    }
    void changesAreRecordedBeyondTheTolerances()
    {
        QFETCH(int, kind);
        QFETCH(Change, change);
        QFETCH(bool, recorded);
        if (kind == RectKind)
            changeDetection<TGraphicsRectItem, PedestrianRectArea>(change, recorded);
        else if (kind == EllipseKind)
            changeDetection<TGraphicsEllipseItem, PedestrianEllipseArea>(change, recorded);
        else
            changeDetection<TGraphicsTriangleItem, PedestrianTriangleArea>(change, recorded);
    }

    void areaFromALineCoversTheDraggedBox_data()
    {
        QTest::addColumn<QLineF>("line");
        QTest::addColumn<QRectF>("frame");
        QTest::newRow("down and right") << QLineF(2, 3, 12, 9) << QRectF(-5, -3, 10, 6);
        QTest::newRow("up and left") << QLineF(12, 9, 2, 3) << QRectF(-5, -3, 10, 6);
        QTest::newRow("horizontal: no height") << QLineF(0, 4, 6, 4) << QRectF(-3, 0, 6, 0);
    }
    void areaFromALineCoversTheDraggedBox()
    {
        QFETCH(QLineF, line);
        QFETCH(QRectF, frame);
        IdFile ids;
        Root root;
        TGraphicsRectItem area(line);
        QCOMPARE(area.frameRect(), frame);
        QCOMPARE(area.rect(), frame);
        area.setSceneLine(QLineF(0, 0, 4, 8));
        QCOMPARE(area.frameRect(), QRectF(-2, -4, 4, 8));
    }

    void triangleFollowsItsFrame()
    {
        IdFile ids;
        Root root;
        Stage stage;
        auto* triangle = new TGraphicsTriangleItem(QLineF(0, 0, 10, 8));
        stage.scene->mlTriangleArea.append(triangle);
        QCOMPARE(triangle->getPolygon(false), QPolygonF({QPointF(-5, 4), QPointF(5, 4), QPointF(0, -4)}));
        triangle->onHelperPointPositionChanged(QPointF(0, -7), TopDot, 0);
        QCOMPARE(triangle->polygon().at(2), QPointF(0, -7));
        triangle->onHelperPointPositionChanged(QPointF(-9, 0), LeftDot, 0);
        const QPolygonF outline = triangle->polygon();
        // The base widens to the left; the apex stays over its middle.
        QCOMPARE(outline.at(0), QPointF(-9, 4));
        QCOMPARE(outline.at(2).x(), (outline.at(0).x() + outline.at(1).x()) / 2.0);
    }

    void polygonsOfTheFamily()
    {
        IdFile ids;
        Root root;
        TGraphicsRectItem rect(QLineF(0, 0, 4, 2));
        TGraphicsEllipseItem ellipse(QLineF(0, 0, 40, 20));
        QCOMPARE(rect.getPolygon(false),
                 QPolygonF({QPointF(-2, -1), QPointF(2, -1), QPointF(2, 1), QPointF(-2, 1)}));
        rect.setPosition(QPointF(10, 10));
        QCOMPARE(rect.getPolygon(true).first(), QPointF(8, 9));
        const QPolygonF round = ellipse.getPolygon(false);
        QVERIFY(round.size() > 8);
        for (const QPointF& p : round)
            QUOREL_COMPARE_NEAR(p.x() * p.x() / 400.0 + p.y() * p.y() / 100.0, 1.0, 0.02);
    }

    void recentringKeepsTheAreaAndItsPointsInPlace()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        area->setRotation(30);
        TGraphicsPedestrianPathPoint* point = area->addPedestrianPathPoint(&context, area->mapToScene(QPointF(2, 1)));
        QVERIFY(point);
        const QPointF pointBefore = point->scenePos();
        const QPointF cornerBefore = area->mapToScene(QPointF(-5, -5));
        area->backupDBData();
        // A bottom-right drag without the re-centring that ends it.
        area->onHelperPointPositionChanged(QPointF(9, 7), BottomRightDot, 0);
        QVERIFY(nearPoint(area->mapToScene(QPointF(-5, -5)), cornerBefore, 1e-9));
        area->onHelperDotMoveOnStatusChanged(false);   // the drag ends
        QVERIFY(nearPoint(area->frameRect().center(), QPointF(0, 0), 1e-12));
        QVERIFY(nearPoint(area->pos(), area->mapToScene(QPointF(0, 0)), 1e-12));
        QVERIFY(nearPoint(area->mapToScene(area->frameRect().topLeft()), cornerBefore, 1e-9));
        QVERIFY(nearPoint(point->scenePos(), pointBefore, 1e-9));
        QCOMPARE(stage.undoCount(), 1);
    }

    void restoringMovesTheAreaButNotItsPoints_data()
    {
        QTest::addColumn<QPointF>("shift");
        QTest::newRow("same position") << QPointF(0, 0);
        QTest::newRow("other position") << QPointF(7, -3);
    }
    void restoringMovesTheAreaButNotItsPoints()
    {
        QFETCH(QPointF, shift);
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        TGraphicsPedestrianPathPoint* point = area->addPedestrianPathPoint(&context, QPointF(3, 3));
        PedestrianRectArea record = area->getDbData();
        record.pos += shift;
        record.rect = QRectF(-6, -6, 12, 12);
        area->restoreFromDbData(&record);
        QCOMPARE(area->pos(), record.pos);
        QCOMPARE(area->frameRect(), record.rect);
        QVERIFY(nearPoint(point->scenePos(), QPointF(3, 3), 1e-9));
    }

    void paintsNothingWithoutAWidgetAndLeavesTheRightButton()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        QImage image(50, 50, QImage::Format_ARGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            QStyleOptionGraphicsItem option;
            area->paint(&painter, &option, nullptr);
        }
        QCOMPARE(image.pixelColor(25, 25), QColor(Qt::black));
        dragAlong(stage.qscene(), {QPointF(5, 5)}, Qt::RightButton);
        QVERIFY(!area->isSelected());
        dragAlong(stage.qscene(), {QPointF(5, 5)}, Qt::LeftButton);
        QVERIFY(area->isSelected());
    }

    void outlinePens()
    {
        IdFile ids;
        Root root;
        Scale scale(0.001);   // the base width is m2p(0.01) = 10.0 pixels
        PedestrianRectArea rect = sampleRecord<PedestrianRectArea>(1);
        PedestrianEllipseArea ellipse;
        static_cast<PedestrianRegion&>(ellipse) = rect;
        TGraphicsRectItem rectItem(&rect, nullptr, false);
        TGraphicsEllipseItem ellipseItem(&ellipse, nullptr, false);
        setScale(0.003);      // 3.33 pixels
        TGraphicsRectItem fineRect(QLineF(0, 0, 1, 1));
        TGraphicsTriangleItem fineTriangle(QLineF(0, 0, 1, 1));
        QUOREL_COMPARE_NEAR(fineRect.pen().widthF(), 0.01 / 0.003, 1e-9);
        QCOMPARE(fineTriangle.pen().widthF(), 3.0);
        QCOMPARE(rectItem.pen().widthF(), 10.0);
        QCOMPARE(ellipseItem.pen().widthF(), 10.0);
        // The outline takes the colour the region had before its record was applied.
        QCOMPARE(rectItem.pen().color(), QColor(QStringLiteral("#AAA8B3")));
        QCOMPARE(rectItem.brush().color(), QColor(QStringLiteral("#12ab34")));
    }

    void removalIsRecordedWithTheCurrentState()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        const long id = area->getId();
        stage.scene->removeGRectPedestrianArea(area, false, true);
        QVERIFY(stage.scene->mlRectArea.isEmpty());
        QCOMPARE(stage.lastOper()->mOperName, QStringLiteral("移除行人面域"));
        ModifiedItem* entry = stage.lastOper()->mlModifiedItem.last();
        QCOMPARE(entry->mModifyType, int(ModifiedItem::kRemoved));
        QCOMPARE(entry->mItemId, id);
        undoLast(*stage.scene);
        QCOMPARE(stage.scene->mlRectArea.size(), 1);
        QCOMPARE(stage.scene->mlRectArea.first()->getId(), id);
        QCOMPARE(stage.scene->mlRectArea.first()->frameRect(), QRectF(-5, -5, 10, 10));
    }
};


QUOREL_TEST_MAIN(TestPedestrianFrameAreas)
#include "tst_PedestrianFrameAreas.moc"
