// The guide arrow item: placement and turning on its lane, the 9 m rule,
// accessors by unit, bounds and hit area by display switch, the outline it
// keeps, sliding it along its lane, and who frees its record.

#include "tests/common/QuorelTest.h"
#include "tst_arrow_fixture.h"

#include "VELK_NET/items/arrow/GuideArrowDrawer.h"
#include "VELK_NET/scene/GraphicsView.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <memory>

using namespace ArrowFixture;
using namespace RoadFixture;

namespace {

// Makes gpView exist, with the given message seam, for the lifetime of the guard.
struct ViewGuard {
    std::unique_ptr<GraphicsView> view;
    explicit ViewGuard(GuiInterface* gui) : view(new GraphicsView(gui)) { gpView = view.get(); }
    ~ViewGuard() { gpView = nullptr; }
};

void sendMouse(QGraphicsScene& scene, QGraphicsItem* item, QEvent::Type type, QPointF scenePos)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scenePos);
    event.setButton(Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setButtonDownScenePos(Qt::LeftButton, scenePos);
    scene.sendEvent(item, &event);
}

// A Qt scene showing the link item, which the scene gives back (the test owns the item).
struct InScene {
    QGraphicsScene scene;
    QGraphicsItem* item;
    explicit InScene(QGraphicsItem* shown) : item(shown) { scene.addItem(item); }
    ~InScene() { scene.removeItem(item); }
};

// Paints the item once into a small image (the painter's own state does not matter here).
void paintOnce(GGuideArrow* arrow)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    arrow->paint(&painter, nullptr, nullptr);
}

} // namespace

class TestGGuideArrow : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }
    void cleanup() { setScale(1.0); }

    void construction()
    {
        ArrowOnLane on(eastward(100.0), 6.0, 20.0, 0);
        GGuideArrow* arrow = on.arrow;
        QCOMPARE(arrow->type(), 65552);
        QCOMPARE(arrow->flags(), QGraphicsItem::GraphicsItemFlags(QGraphicsItem::ItemIsSelectable));
        QCOMPARE(arrow->parentItem(), static_cast<QGraphicsItem*>(on.link.item.get()));
        QCOMPARE(arrow->zValue(), on.link.item->zValue() + 0.01);
        QCOMPARE(arrow->id(), 701L);
        QCOMPARE(arrow->lane(), static_cast<ILane*>(on.lane()));
        QCOMPARE(int(arrow->arrowType()), 0);
        IGuidArrow* face = arrow;
        QCOMPARE(GGuideArrow::iToGGuideArrow(face), arrow);
        IGuidArrow plain;
        QCOMPARE(GGuideArrow::iToGGuideArrow(&plain), static_cast<GGuideArrow*>(nullptr));
    }

    // The arrow stands distToTerminal before the lane end, on the segment holding that point.
    void placement_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("dist");
        QTest::addColumn<QPointF>("location");
        QTest::addColumn<int>("segment");
        QTest::newRow("20 m before the end of a 100 m lane") << 1.0 << 20.0 << QPointF(80, 0) << 0;
        QTest::newRow("scale 0.5: 20 m are 40 pixels") << 0.5 << 20.0 << QPointF(60, 0) << 0;
        QTest::newRow("beyond the end: left at the origin") << 1.0 << -50.0 << QPointF(0, 0) << -1;
    }
    void placement()
    {
        QFETCH(double, scale);
        QFETCH(double, dist);
        QFETCH(QPointF, location);
        QFETCH(int, segment);
        setScale(scale);
        ArrowOnLane on({QVector3D(0, 0, 0), QVector3D(100, 0, 0)}, 6.0, dist, 0);
        QUOREL_COMPARE_NEAR(on.arrow->getLocation().x(), location.x(), 1e-6);
        QUOREL_COMPARE_NEAR(on.arrow->getLocation().y(), location.y(), 1e-6);
        QCOMPARE(on.arrow->mSegmIndex, segment);
        QCOMPARE(on.arrow->pos(), on.arrow->getLocation());
        if (segment < 0)
            QCOMPARE(on.arrow->rotation(), 0.0);
    }

    void rotationFollowsLane_data()
    {
        QTest::addColumn<QList<QVector3D>>("points");
        QTest::addColumn<double>("rotation");
        QTest::newRow("towards negative y") << QList<QVector3D>{{0, 100, 0}, {0, 0, 0}} << 0.0;
        QTest::newRow("towards positive x") << QList<QVector3D>{{0, 0, 0}, {100, 0, 0}} << 90.0;
        QTest::newRow("towards positive y") << QList<QVector3D>{{0, 0, 0}, {0, 100, 0}} << 180.0;
        QTest::newRow("towards negative x") << QList<QVector3D>{{100, 0, 0}, {0, 0, 0}} << 270.0;
        QTest::newRow("up and to the right") << QList<QVector3D>{{0, 100, 0}, {100, 0, 0}} << 45.0;
        QTest::newRow("bent: the second segment counts")
            << QList<QVector3D>{{0, 0, 0}, {60, 0, 0}, {60, 60, 0}} << 180.0;
    }
    void rotationFollowsLane()
    {
        QFETCH(QList<QVector3D>, points);
        QFETCH(double, rotation);
        ArrowOnLane on(points, 6.0, 20.0, 0);
        QVERIFY(on.arrow->mSegmIndex >= 0);
        QUOREL_COMPARE_NEAR(on.arrow->mRotation, rotation, 1e-6);
        QUOREL_COMPARE_NEAR(on.arrow->rotation(), rotation, 1e-6);
    }

    // Both distances in metres; the arrow's own length plays no part.
    void distanceRule_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("laneLength");
        QTest::addColumn<double>("dist");
        QTest::addColumn<double>("arrowLength");
        QTest::addColumn<bool>("valid");
        QTest::newRow("9 m on an 18 m lane") << 1.0 << 18.0 << 9.0 << 6.0 << true;
        QTest::newRow("8.999 m from the end") << 1.0 << 18.0 << 8.999 << 6.0 << false;
        QTest::newRow("8.999 m left before the start") << 1.0 << 18.0 << 9.001 << 6.0 << false;
        QTest::newRow("long arrow on a short lane") << 1.0 << 18.0 << 9.0 << 50.0 << true;
        QTest::newRow("scale 0.5: 36 pixels are 18 m") << 0.5 << 36.0 << 9.0 << 6.0 << true;
        QTest::newRow("scale 0.5: 30 pixels are 15 m") << 0.5 << 30.0 << 9.0 << 6.0 << false;
    }
    void distanceRule()
    {
        QFETCH(double, scale);
        QFETCH(double, laneLength);
        QFETCH(double, dist);
        QFETCH(double, arrowLength);
        QFETCH(bool, valid);
        setScale(scale);
        ArrowOnLane on(eastward(laneLength), arrowLength, dist, 0);
        QCOMPARE(on.arrow->validate(), valid);
        // An arrow that breaks the rule is still placed but gets no outline.
        QCOMPARE(on.arrow->polygon().isEmpty(), !valid);
    }

    void arrowWithoutLane()
    {
        GGuideArrow arrow(makeArrowRecord(3, 6.0, 20.0, 0), nullptr);
        QVERIFY(!arrow.validate());
        QCOMPARE(arrow.getLocation(), QPointF(0, 0));
        QCOMPARE(arrow.mSegmIndex, -1);
        QVERIFY(arrow.polygon().isEmpty());
        QCOMPARE(arrow.lane(), static_cast<ILane*>(nullptr));
        QCOMPARE(arrow.parentItem(), static_cast<QGraphicsItem*>(nullptr));
    }

    void accessorsByUnit_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("dist");
        QTest::newRow("metric") << 0.5 << int(UnitOfMeasure::Metric) << 6.0 << 20.0;
        QTest::newRow("pixels at scale 0.5") << 0.5 << int(UnitOfMeasure::Default) << 12.0 << 40.0;
        QTest::newRow("pixels at scale 2") << 2.0 << int(UnitOfMeasure::Default) << 3.0 << 10.0;
        QTest::newRow("any other unit means pixels") << 0.5 << 7 << 12.0 << 40.0;
    }
    void accessorsByUnit()
    {
        QFETCH(double, scale);
        QFETCH(int, unit);
        QFETCH(double, length);
        QFETCH(double, dist);
        setScale(scale);
        ArrowOnLane on(eastward(400.0), 6.0, 20.0, 0);
        QUOREL_COMPARE_NEAR(on.arrow->length(UnitOfMeasure(unit)), length, 1e-9);
        QUOREL_COMPARE_NEAR(on.arrow->distToTerminal(UnitOfMeasure(unit)), dist, 1e-9);
    }

    // Bounds and hit area are fixed squares (10 m and 4 m) that do not grow with the arrow.
    void boundsAndHitArea_data()
    {
        QTest::addColumn<bool>("arrowsShown");
        QTest::addColumn<bool>("linksHidden");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRectF>("bounds");
        QTest::addColumn<QRectF>("hit");
        QTest::newRow("shown, scale 1") << true << false << 1.0 << QRectF(-5, -5, 10, 10) << QRectF(-2, -2, 4, 4);
        QTest::newRow("shown, scale 0.5") << true << false << 0.5 << QRectF(-10, -10, 20, 20)
                                          << QRectF(-4, -4, 8, 8);
        QTest::newRow("arrows switched off") << false << false << 1.0 << QRectF() << QRectF();
        QTest::newRow("links hidden") << true << true << 1.0 << QRectF() << QRectF();
    }
    void boundsAndHitArea()
    {
        QFETCH(bool, arrowsShown);
        QFETCH(bool, linksHidden);
        QFETCH(double, scale);
        QFETCH(QRectF, bounds);
        QFETCH(QRectF, hit);
        DisplaySwitches switches(arrowsShown);
        gNetDisplayConfig.mbLink_HideOrNot = linksHidden;
        setScale(scale);
        ArrowOnLane on(eastward(200.0), 30.0, 50.0, 0);
        QCOMPARE(on.arrow->boundingRect(), bounds);
        QCOMPARE(on.arrow->shape().boundingRect(), hit);

        InScene shown(on.link.item.get());
        const QList<QGraphicsItem*> atArrow = shown.scene.items(on.arrow->getLocation());
        QCOMPARE(atArrow.contains(on.arrow), !bounds.isNull());
    }

    // The outline is made by the constructor and refreshed by each permitted paint.
    void outlineKeptAndRefreshedByPaint()
    {
        DisplaySwitches switches;
        ArrowOnLane on(eastward(200.0), 30.0, 50.0, 0);
        const QPolygonF built = on.arrow->polygon();
        QVERIFY(!built.isEmpty());
        QCOMPARE(built, GuideArrowDrawer(on.arrow, nullptr).buildOutline());

        on.arrow->mpGuideArrow->arrowType = 6;
        QCOMPARE(on.arrow->polygon(), built);
        paintOnce(on.arrow);
        QCOMPARE(on.arrow->polygon(), GuideArrowDrawer(on.arrow, nullptr).buildOutline());
        QVERIFY(on.arrow->polygon() != built);

        // A paint that the switches forbid keeps the outline.
        const QPolygonF kept = on.arrow->polygon();
        on.arrow->mpGuideArrow->arrowType = 0;
        gNetDisplayConfig.mbLane_Arrow_DispOrNot = false;
        paintOnce(on.arrow);
        QCOMPARE(on.arrow->polygon(), kept);
        gNetDisplayConfig.mbLane_Arrow_DispOrNot = true;
        gNetDisplayConfig.mbShowDetail = false;
        paintOnce(on.arrow);
        QCOMPARE(on.arrow->polygon(), kept);

        // A paint of an arrow that now breaks the rule empties it.
        gNetDisplayConfig.mbShowDetail = true;
        on.arrow->mpGuideArrow->distToTerminal = 5.0;
        paintOnce(on.arrow);
        QVERIFY(on.arrow->polygon().isEmpty());
    }

    void adjustFollowsRecord()
    {
        ArrowOnLane on(eastward(200.0), 6.0, 50.0, 0);
        on.arrow->mpGuideArrow->distToTerminal = 120.0;
        on.arrow->adjust();
        QUOREL_COMPARE_NEAR(on.arrow->getLocation().x(), 80.0, 1e-6);
        QCOMPARE(on.arrow->pos(), on.arrow->getLocation());
    }

    // Sliding along the lane: the release point's foot on the centre line gives the new distance.
    void slide_data()
    {
        QTest::addColumn<bool>("movable");
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<QPointF>("release");
        QTest::addColumn<double>("dist");
        QTest::addColumn<int>("messages");
        QTest::newRow("slid back 30 m") << true << QPointF(150, 0) << QPointF(120, 2) << 80.0 << 0;
        QTest::newRow("released where pressed") << true << QPointF(150, 0) << QPointF(150, 0) << 50.0 << 0;
        QTest::newRow("not movable") << false << QPointF(150, 0) << QPointF(120, 0) << 50.0 << 0;
        QTest::newRow("too near the lane end: refused") << true << QPointF(150, 0) << QPointF(195, 0) << 50.0 << 1;
        QTest::newRow("too near the lane start: refused") << true << QPointF(150, 0) << QPointF(4, 0) << 50.0 << 1;
        QTest::newRow("exactly 9 m from the end") << true << QPointF(150, 0) << QPointF(191, 0) << 9.0 << 0;
    }
    void slide()
    {
        QFETCH(bool, movable);
        QFETCH(QPointF, press);
        QFETCH(QPointF, release);
        QFETCH(double, dist);
        QFETCH(int, messages);
        DisplaySwitches switches;
        RecordingGui gui;
        ViewGuard view(&gui);
        ArrowOnLane on(eastward(200.0), 6.0, 50.0, 0);
        on.arrow->setFlag(QGraphicsItem::ItemIsMovable, movable);
        InScene shown(on.link.item.get());
        QGraphicsScene& scene = shown.scene;

        sendMouse(scene, on.arrow, QEvent::GraphicsSceneMousePress, press);
        QCOMPARE(on.arrow->mPressPos, press);
        // Dragging moves the item freely; the release snaps it back onto the lane.
        on.arrow->setPos(release);
        sendMouse(scene, on.arrow, QEvent::GraphicsSceneMouseRelease, release);

        QUOREL_COMPARE_NEAR(on.arrow->mpGuideArrow->distToTerminal, dist, 1e-6);
        QUOREL_COMPARE_NEAR(on.arrow->pos().x(), 200.0 - dist, 1e-6);
        QUOREL_COMPARE_NEAR(on.arrow->pos().y(), 0.0, 1e-6);
        QCOMPARE(gui.texts.size(), messages);
        if (messages) {
            QCOMPARE(gui.titles.first(), QString());
            QCOMPARE(gui.texts.first(), QStringLiteral("导向箭头距离路段起终点不能小于9米"));
            QCOMPARE(gui.lastButtons, QFlags<QMessageBox::StandardButton>(QMessageBox::Ok));
            QCOMPARE(gui.lastParent, view.view->window());
        }
    }

    void refusedSlideWithoutView()
    {
        ArrowOnLane on(eastward(200.0), 6.0, 50.0, 0);
        on.arrow->setFlag(QGraphicsItem::ItemIsMovable);
        InScene shown(on.link.item.get());
        sendMouse(shown.scene, on.arrow, QEvent::GraphicsSceneMousePress, QPointF(150, 0));
        sendMouse(shown.scene, on.arrow, QEvent::GraphicsSceneMouseRelease, QPointF(196, 0));
        QCOMPARE(on.arrow->mpGuideArrow->distToTerminal, 50.0);
    }

    // The lane record lists the arrow's record too; it must be freed once only.
    void recordFreedOnceWhenItsLinkGoes()
    {
        LinkUnderTest link(7, eastward(200.0), {3.5});
        link.build();
        GuideArrow* record = makeArrowRecord(9, 6.0, 50.0, 0);
        link.record->mlLane.first()->mlGuideArrow.append(record);
        GuideArrow* other = makeArrowRecord(10, 6.0, 60.0, 0);
        link.record->mlLane.first()->mlGuideArrow.append(other);
        new GGuideArrow(record, link.lane(0));
        // The link item deletes its lanes first, then the arrow.
        link.item.reset();
        QCOMPARE(link.record->mlLane.first()->mlGuideArrow, QList<GuideArrow*>{other});
    }

    void recordFreedOnceWhenArrowGoes()
    {
        LinkUnderTest link(7, eastward(200.0), {3.5});
        link.build();
        GuideArrow* record = makeArrowRecord(9, 6.0, 50.0, 0);
        link.record->mlLane.first()->mlGuideArrow.append(record);
        delete new GGuideArrow(record, link.lane(0));
        QVERIFY(link.record->mlLane.first()->mlGuideArrow.isEmpty());
    }
};

QUOREL_TEST_MAIN(TestGGuideArrow)
#include "tst_GGuideArrow.moc"
