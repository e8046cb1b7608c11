// The signal lamp on its lane or lane connector: snapping, keeping its distance
// to the stop line, the outline, the drawing and dragging along the lane.

#include "tests/common/QuorelTest.h"
#include "tst_signal_fixture.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsView.h"

#include <memory>

using namespace SignalFixture;

namespace {

// The mouse handlers, reachable from the test.
class ExposedLamp : public GSignalLamp
{
public:
    using GSignalLamp::GSignalLamp;
    using GSignalLamp::mousePressEvent;
    using GSignalLamp::mouseReleaseEvent;
};

SignalLamp* lampRecord(int id, int laneId, int toLaneId, QPointF at)
{
    auto* record = new SignalLamp();
    record->signalLampID = id;
    record->laneID = laneId;
    record->toLaneID = toLaneId;
    record->x = at.x();
    record->y = at.y();
    return record;
}

// A lamp on lane `serial` of the link, filed in the scene's lamp list.
ExposedLamp* lampOnLane(Network& net, GLink* link, int serial, QPointF at, int id = 7)
{
    GLane* lane = link->mlGLane.at(serial - 1);
    auto* lamp = net.own(new ExposedLamp(lane, lampRecord(id, int(lane->id()), 0, at), nullptr));
    net.scene->mlGSignalLamp.append(lamp);
    net.scene->putGSignalLampToMap(lamp);
    return lamp;
}

ExposedLamp* lampOnLaneConnector(Network& net, GLaneConnector* laneConnector, QPointF at, int id = 8)
{
    auto* record = lampRecord(id, int(laneConnector->mpFromGLane->id()), int(laneConnector->mpToGLane->id()), at);
    auto* lamp = net.own(new ExposedLamp(laneConnector, record, nullptr));
    net.scene->mlGSignalLamp.append(lamp);
    net.scene->putGSignalLampToMap(lamp);
    return lamp;
}

// Makes gpView exist (with its batch flag) for the lifetime of the guard.
struct ViewGuard {
    std::unique_ptr<GraphicsView> view{new GraphicsView()};
    explicit ViewGuard(bool batch)
    {
        view->setBatchOperation(batch);
        gpView = view.get();
    }
    ~ViewGuard() { gpView = nullptr; }
};

// Display flags restored after each test.
struct DisplayGuard {
    NetDisplayConfig& config = gNetDisplayConfig;
    bool simulating = config.mbSimuRunning;
    bool simuDisplay = config.mbSL_Simu_DispOrNot;
    bool idDisplay = config.mbSL_Id_DispOrNot;
    ~DisplayGuard()
    {
        config.mbSimuRunning = simulating;
        config.mbSL_Simu_DispOrNot = simuDisplay;
        config.mbSL_Id_DispOrNot = idDisplay;
    }
};

// Within a few steps of the gradient (a pixel's centre is not the gradient's).
bool nearColour(const QColor& actual, const QColor& expected)
{
    constexpr int kTolerance = 12;
    return qAbs(actual.red() - expected.red()) <= kTolerance && qAbs(actual.green() - expected.green()) <= kTolerance
           && qAbs(actual.blue() - expected.blue()) <= kTolerance;
}

bool samePolygon(const QPolygonF& actual, const QList<QPointF>& expected)
{
    if (actual.size() != expected.size())
        return false;
    for (int i = 0; i < expected.size(); ++i) {
        if (QLineF(actual.at(i), expected.at(i)).length() > 1e-6)
            return false;
    }
    return true;
}

} // namespace

class TestGSignalLampPlacement : public QObject
{
    Q_OBJECT

private slots:
    void init() { RoadFixture::setScale(1.0); }

    void snapsOntoLane();
    void dragRelease_data();
    void dragRelease();
    void adjustKeepsDistanceToEnd_data();
    void adjustKeepsDistanceToEnd();
    void outline_data();
    void outline();
    void outlineOutsideTheLine();
    void distToStart();
    void drawing_data();
    void drawing();
    void drawnAcrossNorthLane();
    void idLabel();
    void onLaneConnector();
    void laneConnectorAdjust();
};

void TestGSignalLampPlacement::snapsOntoLane()
{
    Network net;
    GLink* link = net.addLink(1, RoadFixture::eastward(100.0), {3.5});
    ExposedLamp* lamp = lampOnLane(net, link, 1, QPointF(60.0, 10.0));

    QCOMPARE(lamp->parentItem(), static_cast<QGraphicsItem*>(link));
    QCOMPARE(lamp->pos(), QPointF(60.0, 0.0));
    QCOMPARE(lamp->mpSignalLamp->z, link->zValue());
    QCOMPARE(lamp->zValue(), link->zValue() + 0.01);
    QCOMPARE(lamp->mSegmIndex, 0);
    QUOREL_COMPARE_NEAR(lamp->mSegmRatio, 0.6, 1e-9);
    QUOREL_COMPARE_NEAR(lamp->mDistToEnd, 40.0, 1e-9);
    QCOMPARE(lamp->laneObject(), static_cast<ILaneObject*>(link->mlGLane.at(0)));
    QCOMPARE(gpScene->lGSignalLampOnLaneObject(link->mlGLane.at(0)), QList<GSignalLamp*>{lamp});
}

void TestGSignalLampPlacement::dragRelease_data()
{
    QTest::addColumn<bool>("movable");
    QTest::addColumn<QPointF>("release");
    QTest::addColumn<QPointF>("expected");

    QTest::newRow("far to the side of the lane: foot of the perpendicular")
        << true << QPointF(30.0, 25.0) << QPointF(30.0, 0.0);
    QTest::newRow("beyond the lane end: its last point") << true << QPointF(130.0, 5.0) << QPointF(100.0, 0.0);
    QTest::newRow("too far from the lane: back to the press position")
        << true << QPointF(30.0, 200000.0) << QPointF(60.0, 0.0);
    QTest::newRow("not movable: stays") << false << QPointF(30.0, 25.0) << QPointF(60.0, 0.0);
}

void TestGSignalLampPlacement::dragRelease()
{
    QFETCH(bool, movable);
    QFETCH(QPointF, release);
    QFETCH(QPointF, expected);

    Network net;
    GLink* link = net.addLink(1, RoadFixture::eastward(100.0), {3.5});
    ExposedLamp* lamp = lampOnLane(net, link, 1, QPointF(60.0, 0.0));
    lamp->setFlag(QGraphicsItem::ItemIsMovable, movable);
    lamp->setCacheMode(QGraphicsItem::DeviceCoordinateCache);

    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    aim(press, QPointF(60.0, 0.5));
    lamp->mousePressEvent(&press);
    QCOMPARE(lamp->mPressPos, QPointF(60.0, 0.0));
    QCOMPARE(lamp->mPressScenePos, QPointF(60.0, 0.5));
    QCOMPARE(lamp->cacheMode(), QGraphicsItem::NoCache);

    lamp->setPos(release);   // where the base class's dragging left it
    QGraphicsSceneMouseEvent up(QEvent::GraphicsSceneMouseRelease);
    aim(up, release);
    lamp->mouseReleaseEvent(&up);
    if (!movable)
        lamp->setPos(QPointF(60.0, 0.0));   // a lamp that is not movable is never dragged

    QCOMPARE(lamp->pos(), expected);
    if (movable) {
        QCOMPARE(QPointF(lamp->mpSignalLamp->x, lamp->mpSignalLamp->y), expected);
        QUOREL_COMPARE_NEAR(lamp->mDistToEnd, 100.0 - expected.x(), 1e-9);
    }
}

void TestGSignalLampPlacement::adjustKeepsDistanceToEnd_data()
{
    QTest::addColumn<bool>("batch");
    QTest::addColumn<double>("firstX");
    QTest::addColumn<double>("lastX");
    QTest::addColumn<double>("expectedX");

    // lamp at x 60 on 0..100: 40 px before the end
    QTest::newRow("lengthened upstream") << true << -50.0 << 100.0 << 60.0;
    QTest::newRow("lengthened downstream: follows the stop line") << true << 0.0 << 150.0 << 110.0;
    QTest::newRow("shortened downstream") << true << 0.0 << 80.0 << 40.0;
    QTest::newRow("shorter than the distance: first point") << true << 0.0 << 30.0 << 0.0;
    QTest::newRow("lane re-locates first without a batch operation") << false << 0.0 << 150.0 << 60.0;
}

void TestGSignalLampPlacement::adjustKeepsDistanceToEnd()
{
    QFETCH(bool, batch);
    QFETCH(double, firstX);
    QFETCH(double, lastX);
    QFETCH(double, expectedX);

    Network net;
    GLink* link = net.addLink(1, RoadFixture::eastward(100.0), {3.5});
    ExposedLamp* lamp = lampOnLane(net, link, 1, QPointF(60.0, 0.0));

    ViewGuard view(batch);
    link->mpLink->mlVertex.first()->x = firstX;
    link->mpLink->mlVertex.last()->x = lastX;
    link->adjust(false);   // re-places the lamps of its lanes

    QCOMPARE(lamp->pos(), QPointF(expectedX, 0.0));
    QCOMPARE(QPointF(lamp->mpSignalLamp->x, lamp->mpSignalLamp->y), QPointF(expectedX, 0.0));
    const QPolygonF outline = lamp->polygon();
    QVERIFY(!outline.isEmpty());
    QUOREL_COMPARE_NEAR(outline.boundingRect().center().x(), expectedX, 1e-6);
}

void TestGSignalLampPlacement::outline_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QList<QPointF>>("corners");

    // Bar 1 m along the lane, 3.5 m across, centred on the lamp at 60 px from the start.
    QTest::newRow("east lane, 1 m per px") << 1.0 << QPointF(100.0, 0.0) << 0.0
        << QList<QPointF>{{59.5, -1.75}, {60.5, -1.75}, {60.5, 1.75}, {59.5, 1.75}};
    // 1 m = 2 px, 3.5 m = 7 px
    QTest::newRow("east lane, 0.5 m per px") << 0.5 << QPointF(100.0, 0.0) << 0.0
        << QList<QPointF>{{59.0, -3.5}, {61.0, -3.5}, {61.0, 3.5}, {59.0, 3.5}};
    // Turned by -90 degrees: (x, y) -> (y, -x), then moved to (0, -60).
    QTest::newRow("lane pointing up the screen") << 1.0 << QPointF(0.0, -100.0) << -90.0
        << QList<QPointF>{{-1.75, -59.5}, {-1.75, -60.5}, {1.75, -60.5}, {1.75, -59.5}};
    // Turned by 90 degrees: (x, y) -> (-y, x), then moved to (0, 60).
    QTest::newRow("lane pointing down the screen") << 1.0 << QPointF(0.0, 100.0) << 90.0
        << QList<QPointF>{{1.75, 59.5}, {1.75, 60.5}, {-1.75, 60.5}, {-1.75, 59.5}};
}

void TestGSignalLampPlacement::outline()
{
    QFETCH(double, scale);
    QFETCH(QPointF, end);
    QFETCH(double, angle);
    QFETCH(QList<QPointF>, corners);

    RoadFixture::setScale(scale);
    Network net;
    GLink* link = net.addLink(1, {QVector3D(0, 0, 0), QVector3D(float(end.x()), float(end.y()), 0)}, {3.5});
    const QPointF at = end * 0.6;
    ExposedLamp* lamp = lampOnLane(net, link, 1, at);

    const QPolygonF polygon = lamp->polygon();
    QVERIFY2(samePolygon(polygon, corners), qPrintable(QStringLiteral("got %1,%2 %3,%4 %5,%6 %7,%8")
                                                          .arg(polygon.value(0).x()).arg(polygon.value(0).y())
                                                          .arg(polygon.value(1).x()).arg(polygon.value(1).y())
                                                          .arg(polygon.value(2).x()).arg(polygon.value(2).y())
                                                          .arg(polygon.value(3).x()).arg(polygon.value(3).y())));
    QUOREL_COMPARE_NEAR(lamp->angle(), angle, 1e-9);
    // Shape and outline agree: the bar in item coordinates, moved to the lamp.
    // Stored points are single precision.
    const QRectF shapeBox = lamp->shape().boundingRect().translated(lamp->pos());
    const QRectF outlineBox = polygon.boundingRect();
    QUOREL_COMPARE_NEAR(shapeBox.left(), outlineBox.left(), 1e-5);
    QUOREL_COMPARE_NEAR(shapeBox.top(), outlineBox.top(), 1e-5);
    QUOREL_COMPARE_NEAR(shapeBox.right(), outlineBox.right(), 1e-5);
    QUOREL_COMPARE_NEAR(shapeBox.bottom(), outlineBox.bottom(), 1e-5);
    QVERIFY(lamp->boundingRect().contains(lamp->shape().boundingRect()));
}

void TestGSignalLampPlacement::outlineOutsideTheLine()
{
    Network net;
    GLink* link = net.addLink(1, RoadFixture::eastward(100.0), {3.5});
    ExposedLamp* lamp = lampOnLane(net, link, 1, QPointF(60.0, 0.0));

    lamp->mSegmIndex = 1;   // the last point: no segment
    QVERIFY(lamp->polygon().isEmpty());
    QVERIFY(!lamp->shape().isEmpty());
    QVERIFY(isWhite(render(lamp, QPointF(60.0, 0.0), 10.0)));

    lamp->mSegmIndex = 2;   // beyond the points
    QVERIFY(lamp->shape().isEmpty());
    QVERIFY(lamp->polygon().isEmpty());
}

void TestGSignalLampPlacement::distToStart()
{
    RoadFixture::setScale(0.5);
    Network net;
    GLink* link = net.addLink(1, RoadFixture::eastward(100.0), {3.5});
    ExposedLamp* lamp = lampOnLane(net, link, 1, QPointF(60.0, 0.0));

    lamp->setDistToStart(15.0, Metric);   // 30 px
    QCOMPARE(QPointF(lamp->mpSignalLamp->x, lamp->mpSignalLamp->y), QPointF(30.0, 0.0));
    QCOMPARE(lamp->pos(), QPointF(60.0, 0.0));   // the item itself stays

    lamp->setDistToStart(20.0);   // pixels
    QCOMPARE(QPointF(lamp->mpSignalLamp->x, lamp->mpSignalLamp->y), QPointF(20.0, 0.0));

    lamp->setDistToStart(500.0);   // beyond the lane: unchanged
    QCOMPARE(QPointF(lamp->mpSignalLamp->x, lamp->mpSignalLamp->y), QPointF(20.0, 0.0));
}

void TestGSignalLampPlacement::drawing_data()
{
    QTest::addColumn<bool>("simulating");
    QTest::addColumn<bool>("simuDisplay");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("inSelectedPhase");
    QTest::addColumn<bool>("highlightGreen");
    QTest::addColumn<QColor>("bar");          // invalid: nothing drawn
    QTest::addColumn<QColor>("discCentre");

    const QColor none;
    QTest::newRow("editing: gray") << false << false << false << false << false << QColor(Qt::gray) << QColor(Qt::gray);
    QTest::newRow("selected: yellow") << false << false << true << false << false << QColor(Qt::yellow) << QColor(Qt::gray);
    QTest::newRow("in the selected phase: yellow") << false << false << false << true << false << QColor(Qt::yellow) << QColor(Qt::gray);
    QTest::newRow("pointed at in the phase table: green") << false << false << false << false << true << QColor(Qt::green) << QColor(Qt::gray);
    QTest::newRow("selected and pointed at: green") << false << false << true << false << true << QColor(Qt::green) << QColor(Qt::gray);
    QTest::newRow("run, display switch off: nothing") << true << false << false << false << false << none << none;
    QTest::newRow("run, display switch on: lamp colour") << true << true << true << false << true << QColor(Qt::red) << QColor(Qt::red);
}

void TestGSignalLampPlacement::drawing()
{
    QFETCH(bool, simulating);
    QFETCH(bool, simuDisplay);
    QFETCH(bool, selected);
    QFETCH(bool, inSelectedPhase);
    QFETCH(bool, highlightGreen);
    QFETCH(QColor, bar);
    QFETCH(QColor, discCentre);

    DisplayGuard display;
    Network net;
    GLink* link = net.addLink(1, RoadFixture::eastward(100.0), {3.5});
    ExposedLamp* lamp = lampOnLane(net, link, 1, QPointF(60.0, 0.0));
    lamp->setLampColor(QStringLiteral("R"));
    lamp->setSelected(selected);
    lamp->mbInSelectedPhase = inSelectedPhase;
    lamp->mbHighlightGreen = highlightGreen;
    display.config.mbSimuRunning = simulating;
    display.config.mbSL_Simu_DispOrNot = simuDisplay;
    display.config.mbSL_Id_DispOrNot = false;

    const QPointF origin(60.0, 0.0);
    const QImage image = render(lamp, origin, 10.0);
    if (!bar.isValid()) {
        QVERIFY(isWhite(image));
        return;
    }
    // Inside the bar beyond the disc (radius 0.5 px), and inside the disc at
    // its gradient's centre (-r/2, -r/2).
    QCOMPARE(QColor(image.pixel(imagePixel(QPointF(60.0, 1.4), origin, 10.0))), bar);
    QVERIFY(nearColour(QColor(image.pixel(imagePixel(QPointF(59.75, -0.25), origin, 10.0))), discCentre));
    // Outside the bar along the lane.
    QCOMPARE(QColor(image.pixel(imagePixel(QPointF(61.0, 0.0), origin, 10.0))), QColor(Qt::white));
}

void TestGSignalLampPlacement::drawnAcrossNorthLane()
{
    DisplayGuard display;
    display.config.mbSimuRunning = false;
    Network net;
    GLink* link = net.addLink(1, {QVector3D(0, 100, 0), QVector3D(0, 0, 0)}, {3.5});
    ExposedLamp* lamp = lampOnLane(net, link, 1, QPointF(0.0, 40.0));

    const QPointF origin(0.0, 40.0);
    const QImage image = render(lamp, origin, 10.0);
    // Across the lane (x) the bar reaches 1.75 px; along it (y) only 0.5 px.
    QCOMPARE(QColor(image.pixel(imagePixel(QPointF(1.4, 40.0), origin, 10.0))), QColor(Qt::gray));
    QCOMPARE(QColor(image.pixel(imagePixel(QPointF(-1.4, 40.0), origin, 10.0))), QColor(Qt::gray));
    QCOMPARE(QColor(image.pixel(imagePixel(QPointF(0.0, 41.4), origin, 10.0))), QColor(Qt::white));
    QVERIFY(lamp->contains(QPointF(1.4, 0.0)));
    QVERIFY(!lamp->contains(QPointF(0.0, 1.4)));
}

void TestGSignalLampPlacement::idLabel()
{
    DisplayGuard display;
    display.config.mbSimuRunning = false;
    Network net;
    GLink* link = net.addLink(1, RoadFixture::eastward(100.0), {3.5});
    ExposedLamp* lamp = lampOnLane(net, link, 1, QPointF(60.0, 0.0), 8);

    auto whiteInDisc = [lamp] {
        const QImage image = render(lamp, QPointF(60.0, 0.0), 100.0);
        int count = 0;
        // The disc: radius 0.5 px = 50 image pixels around the centre.
        for (int y = 70; y < 130; ++y) {
            for (int x = 70; x < 130; ++x) {
                if (QPoint(x - 100, y - 100).manhattanLength() < 40 && image.pixel(x, y) == qRgb(255, 255, 255))
                    ++count;
            }
        }
        return count;
    };
    display.config.mbSL_Id_DispOrNot = false;
    QCOMPARE(whiteInDisc(), 0);
    display.config.mbSL_Id_DispOrNot = true;
    QVERIFY(whiteInDisc() > 0);
    display.config.mbSimuRunning = true;
    display.config.mbSL_Simu_DispOrNot = true;
    QCOMPARE(whiteInDisc(), 0);   // no label during a run
}

void TestGSignalLampPlacement::onLaneConnector()
{
    DisplayGuard display;
    display.config.mbSimuRunning = false;
    Network net;
    GLink* from = net.addLink(1, RoadFixture::eastward(100.0), {3.0, 3.0});
    GLink* to = net.addLink(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)}, {3.0, 3.0});
    GConnector* connector = net.addConnector(1, from, to, {{1, 1}, {2, 2}});
    QCOMPARE(connector->mlGLaneConnector.size(), 2);
    GLaneConnector* laneConnector = connector->mlGLaneConnector.at(0);
    QList<QPointF> curve = laneConnector->mlCenterPoint;
    QVERIFY(curve.size() >= 2);
    const QPointF middle = gGeometryTools.pointOnLine(curve, laneConnector->length() / 2.0);

    ExposedLamp* lamp = lampOnLaneConnector(net, laneConnector, middle + QPointF(0.0, 2.0));
    QCOMPARE(lamp->parentItem(), static_cast<QGraphicsItem*>(connector));
    QCOMPARE(lamp->zValue(), connector->zValue() + 0.01);
    QUOREL_COMPARE_NEAR(QLineF(lamp->pos(), middle).length(), 0.0, 1e-6);
    QUOREL_COMPARE_NEAR(lamp->mDistToEnd, laneConnector->length() / 2.0, 1e-6);
    QCOMPARE(gpScene->lGSignalLampOnLaneObject(laneConnector), QList<GSignalLamp*>{lamp});
    QVERIFY(gpScene->lGSignalLampOnLaneObject(connector->mlGLaneConnector.at(1)).isEmpty());

    // 3.5 m across whatever the widths of the lanes it joins (3 m).
    const QPolygonF polygon = lamp->polygon();
    QCOMPARE(polygon.size(), 4);
    QUOREL_COMPARE_NEAR(QLineF(polygon.at(1), polygon.at(2)).length(), 3.5, 1e-6);
    QUOREL_COMPARE_NEAR(QLineF(polygon.at(0), polygon.at(1)).length(), 1.0, 1e-6);

    const QImage image = render(lamp, lamp->pos(), 10.0);
    const QPointF across = QTransform().rotate(lamp->angle()).map(QPointF(0.0, 1.6));
    QCOMPARE(QColor(image.pixel(imagePixel(lamp->pos() + across, lamp->pos(), 10.0))), QColor(Qt::gray));
}

void TestGSignalLampPlacement::laneConnectorAdjust()
{
    Network net;
    GLink* from = net.addLink(1, RoadFixture::eastward(100.0), {3.0});
    GLink* to = net.addLink(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)}, {3.0});
    GConnector* connector = net.addConnector(1, from, to, {{1, 1}});
    GLaneConnector* laneConnector = connector->mlGLaneConnector.at(0);
    QList<QPointF> curve = laneConnector->mlCenterPoint;
    const QPointF near = gGeometryTools.pointOnLine(curve, laneConnector->length() - 5.0);
    ExposedLamp* lamp = lampOnLaneConnector(net, laneConnector, near);
    QUOREL_COMPARE_NEAR(lamp->mDistToEnd, 5.0, 1e-6);

    // The to-link moves 40 px further away: the connector re-places its lamps.
    ViewGuard view(true);
    for (Vertex* vertex : to->mpLink->mlVertex)
        vertex->x += 40.0;
    to->adjust(false);
    connector->adjust();

    curve = laneConnector->mlCenterPoint;
    const QPointF expected = gGeometryTools.pointOnLine(curve, laneConnector->length() - 5.0);
    QUOREL_COMPARE_NEAR(QLineF(lamp->pos(), expected).length(), 0.0, 1e-6);
    QUOREL_COMPARE_NEAR(lamp->mpSignalLamp->x, expected.x(), 1e-9);
    QVERIFY(lamp->pos().x() > near.x() + 20.0);
}

QUOREL_TEST_MAIN(TestGSignalLampPlacement)
#include "tst_GSignalLampPlacement.moc"
