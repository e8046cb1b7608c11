// Zones along a road: where the end handles go for a location and a length,
// what a drag of a handle writes back, the outline over the covered lanes,
// the upright label and the damaged or missing lane entries.

#include "tst_zones_fixture.h"

#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"

#include "tests/common/QuorelTest.h"

using namespace ZonesFixture;

namespace {

// Three 3.5 m lanes along a straight eastward link: lane 0 (rightmost) is
// centred at y = 3.5, lane 1 at y = 0, lane 2 at y = -3.5.
const QList<double> kThreeLanes{3.5, 3.5, 3.5};

QPointF handlePoint(GVertex* handle)
{
    return handle ? handle->pos() : QPointF(-1.0, -1.0);
}

} // namespace

class TestZoneFootprint : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void accidentZoneStoresFloats();
    void drag_data();
    void drag();
    void controlDragKeepsPlace_data();
    void controlDragKeepsPlace();
    void outlineFollowsCurvedLanes();
    void uprightLetters_data();
    void uprightLetters();
    void damagedLanes_data();
    void damagedLanes();
    void connectorZone_data();
    void connectorZone();
};

void TestZoneFootprint::placement_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("linkLength");
    QTest::addColumn<QList<int>>("lanes");
    QTest::addColumn<double>("location");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("expectedLocation");
    QTest::addColumn<double>("expectedLength");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");

    QTest::newRow("three lanes: the middle lane's centre line")
        << 1.0 << 100.0 << QList<int>{0, 1, 2} << 10.0 << 20.0 << 10.0 << 20.0 << QPointF(10, 0) << QPointF(30, 0);
    QTest::newRow("two lanes: the border between them")
        << 1.0 << 100.0 << QList<int>{0, 1} << 10.0 << 20.0 << 10.0 << 20.0 << QPointF(10, 1.75)
        << QPointF(30, 1.75);
    QTest::newRow("from the start and longer than the road")
        << 1.0 << 100.0 << QList<int>{1} << 0.0 << 150.0 << 0.0 << 100.0 << QPointF(0, 0) << QPointF(100, 0);
    QTest::newRow("past the road's end") << 1.0 << 100.0 << QList<int>{1} << 90.0 << 30.0 << 90.0 << 10.0
                                         << QPointF(90, 0) << QPointF(100, 0);
    QTest::newRow("0.4 m in the middle: 1 m, starting 0.6 m earlier")
        << 1.0 << 100.0 << QList<int>{1} << 50.0 << 0.4 << 49.4 << 1.0 << QPointF(49.4, 0) << QPointF(50.4, 0);
    QTest::newRow("0.4 m at half a metre per unit: 1 m is 2 units")
        << 0.5 << 100.0 << QList<int>{1} << 50.0 << 0.8 << 48.8 << 2.0 << QPointF(48.8, 0) << QPointF(50.8, 0);
    QTest::newRow("a line shorter than 1 m: the whole line")
        << 1.0 << 0.6 << QList<int>{1} << 0.0 << 5.0 << 0.0 << 0.6 << QPointF(0, 0) << QPointF(0.6, 0);
}

void TestZoneFootprint::placement()
{
    QFETCH(double, scale);
    QFETCH(double, linkLength);
    QFETCH(QList<int>, lanes);
    QFETCH(double, location);
    QFETCH(double, length);
    QFETCH(double, expectedLocation);
    QFETCH(double, expectedLength);
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);

    ZoneScene scene(scale);
    GLink* link = scene.addLink(1, RoadFixture::eastward(linkLength), kThreeLanes);
    auto* zone = scene.add(new GLimitedZone(limitedRecord(7, 1, location, length, lanes)));

    QCOMPARE(zone->road(), static_cast<ISection*>(link));
    QCOMPARE(zone->parentItem(), static_cast<QGraphicsItem*>(link));
    // Link vertices are stored in single precision.
    QUOREL_COMPARE_NEAR(zone->mpLimitedZone->location, expectedLocation, 1e-6);
    QUOREL_COMPARE_NEAR(zone->mpLimitedZone->zoneLength, expectedLength, 1e-6);
    QVERIFY(zone->mpStartVertex && zone->mpEndVertex);
    QUOREL_COMPARE_NEAR(QLineF(handlePoint(zone->mpStartVertex), start).length(), 0.0, 1e-6);
    QUOREL_COMPARE_NEAR(QLineF(handlePoint(zone->mpEndVertex), end).length(), 0.0, 1e-6);
    QCOMPARE(zone->mStartPoint, handlePoint(zone->mpStartVertex));
    QCOMPARE(zone->mEndPoint, handlePoint(zone->mpEndVertex));
}

void TestZoneFootprint::accidentZoneStoresFloats()
{
    // The accident zone keeps location and length as floats, the limited zone as doubles.
    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(100.0), kThreeLanes);
    auto* accident = scene.add(new GAccidentZone(accidentRecord(3, 1, 50.0, 0.4, {1})));
    QCOMPARE(accident->mpAccidentZone->location, float(49.4));
    QCOMPARE(accident->mpAccidentZone->zoneLength, 1.0f);
    // The accident zone answers in scene units, the limited zone in metres.
    RoadFixture::setScale(0.5);
    auto* limited = scene.add(new GLimitedZone(limitedRecord(4, 1, 20.0, 30.0, {1})));
    QUOREL_COMPARE_NEAR(limited->distToStartPoint(), 10.0, 1e-9);
    QUOREL_COMPARE_NEAR(limited->length(), 15.0, 1e-9);
    QUOREL_COMPARE_NEAR(accident->distToStartPoint(), double(float(49.4)), 1e-9);
}

void TestZoneFootprint::drag_data()
{
    QTest::addColumn<bool>("startHandle");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("expectedLocation");
    QTest::addColumn<double>("expectedLength");
    QTest::addColumn<QPointF>("handleAt");

    // The zone starts at 10 m and is 20 m long on a 100 m link.
    QTest::newRow("end beyond the link's end: stops at the end")
        << false << QPointF(130, 0) << 10.0 << 90.0 << QPointF(100, 0);
    QTest::newRow("end within 1 m of the start: values kept, handle follows")
        << false << QPointF(10.5, 0) << 10.0 << 20.0 << QPointF(10.5, 0);
    QTest::newRow("start before the link's start: from 0")
        << true << QPointF(-20, 0) << 0.0 << 30.0 << QPointF(0, 0);
    QTest::newRow("start beside the line: its foot")
        << true << QPointF(15, 3) << 15.0 << 15.0 << QPointF(15, 0);
}

void TestZoneFootprint::drag()
{
    QFETCH(bool, startHandle);
    QFETCH(QPointF, to);
    QFETCH(double, expectedLocation);
    QFETCH(double, expectedLength);
    QFETCH(QPointF, handleAt);

    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(100.0), kThreeLanes);
    for (bool accident : {false, true}) {
        CustomerGraphicsObject* zone = nullptr;
        GVertex* handle = nullptr;
        if (accident) {
            auto* item = scene.add(new GAccidentZone(accidentRecord(3, 1, 10.0, 20.0, {1})));
            handle = startHandle ? item->mpStartVertex : item->mpEndVertex;
            zone = item;
        } else {
            auto* item = scene.add(new GLimitedZone(limitedRecord(4, 1, 10.0, 20.0, {1})));
            handle = startHandle ? item->mpStartVertex : item->mpEndVertex;
            zone = item;
        }
        QVERIFY(handle);
        // The handle reports the move to its zone, as a drag does.
        handle->setPos(to);
        QUOREL_COMPARE_NEAR(zone->distToStartPoint(), expectedLocation, 1e-5);
        QUOREL_COMPARE_NEAR(zone->length(), expectedLength, 1e-5);
        QUOREL_COMPARE_NEAR(QLineF(handle->pos(), handleAt).length(), 0.0, 1e-5);
        QVERIFY(!zone->shape().isEmpty());
    }
}

void TestZoneFootprint::controlDragKeepsPlace_data()
{
    QTest::addColumn<bool>("controlHeld");
    QTest::addColumn<double>("expectedLength");
    QTest::addColumn<QPointF>("endAt");

    QTest::newRow("Control held: the handle goes back") << true << 20.0 << QPointF(30, 0);
    QTest::newRow("no Control: the drag is taken") << false << 30.0 << QPointF(40, 0);
}

void TestZoneFootprint::controlDragKeepsPlace()
{
    QFETCH(bool, controlHeld);
    QFETCH(double, expectedLength);
    QFETCH(QPointF, endAt);

    ZoneScene scene;
    View view;
    scene.addLink(1, RoadFixture::eastward(100.0), kThreeLanes);
    auto* zone = scene.add(new GLimitedZone(limitedRecord(4, 1, 10.0, 20.0, {1})));
    view.view.setMovingItems(controlHeld);
    zone->mpEndVertex->setPos(40.0, 0.0);
    QUOREL_COMPARE_NEAR(zone->mpLimitedZone->location, 10.0, 1e-9);
    QUOREL_COMPARE_NEAR(zone->mpLimitedZone->zoneLength, expectedLength, 1e-9);
    QUOREL_COMPARE_NEAR(QLineF(zone->mpEndVertex->pos(), endAt).length(), 0.0, 1e-9);
}

void TestZoneFootprint::outlineFollowsCurvedLanes()
{
    ZoneScene scene;
    GLink* link = scene.addLink(1, {QVector3D(0, 0, 0), QVector3D(50, 0, 0), QVector3D(100, 50, 0)}, {3.5, 3.5});
    auto* zone = scene.add(new GAccidentZone(accidentRecord(3, 1, 10.0, 80.0, {0, 1})));
    const QPolygonF outline = zone->mPolygon;
    const QList<QPointF>& upperLeft = link->mlGLane.at(1)->mlLeftBreakPoint;
    const QList<QPointF>& lowerRight = link->mlGLane.at(0)->mlRightBreakPoint;
    // Start on the upper lane's left, its bend, end; back along the lower lane's right with its bend.
    QCOMPARE(outline.size(), 6);
    QCOMPARE(outline.at(1), upperLeft.at(1));
    QCOMPARE(outline.at(4), lowerRight.at(1));
    for (int i : {0, 2})
        QVERIFY(QLineF(outline.at(i), ZoneFootprint::foot(upperLeft, outline.at(i))).length() < 1e-6);
    for (int i : {3, 5})
        QVERIFY(QLineF(outline.at(i), ZoneFootprint::foot(lowerRight, outline.at(i))).length() < 1e-6);
    QCOMPARE(zone->shape().boundingRect(), outline.boundingRect());
    // The item may paint its label 5 m around and beyond the outline.
    QVERIFY(zone->boundingRect().contains(outline.boundingRect().adjusted(-5, -5, 10, 10)));
}

void TestZoneFootprint::uprightLetters_data()
{
    QTest::addColumn<QList<QPointF>>("line");
    QTest::addColumn<int>("segment");
    QTest::addColumn<double>("angle");

    const QList<QPointF> eastThenWest{{0, 0}, {10, 0}, {0, 0.001}};
    QTest::newRow("eastward: level") << QList<QPointF>{{0, 0}, {10, 0}} << 0 << 0.0;
    QTest::newRow("westward: turned a further 180, upright") << QList<QPointF>{{10, 0}, {0, 0}} << 0 << 0.0;
    QTest::newRow("southward (scene y down)") << QList<QPointF>{{0, 0}, {0, 10}} << 0 << 90.0;
    QTest::newRow("on the last point: the segment before it")
        << QList<QPointF>{{0, 0}, {0, 10}} << 1 << 90.0;
    QTest::newRow("no segment") << QList<QPointF>{{0, 0}} << 0 << 0.0;
}

void TestZoneFootprint::uprightLetters()
{
    QFETCH(QList<QPointF>, line);
    QFETCH(int, segment);
    QFETCH(double, angle);
    QUOREL_COMPARE_NEAR(ZoneFootprint::uprightAngle(line, segment), angle, 1e-9);
}

void TestZoneFootprint::damagedLanes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("lanes");
    QTest::addColumn<bool>("handles");

    QTest::newRow("accident zone naming a lane the link lacks") << 0 << QList<int>{5} << false;
    QTest::newRow("accident zone without lanes") << 0 << QList<int>{} << false;
    QTest::newRow("limited zone whose highest lane the link lacks: placed, no outline")
        << 1 << QList<int>{1, 2, 3} << true;
    QTest::newRow("limited zone whose middle lane the link lacks") << 1 << QList<int>{2, 3, 4} << false;
    QTest::newRow("road work zone without lanes") << 2 << QList<int>{} << false;
    QTest::newRow("road work zone naming a negative lane") << 2 << QList<int>{-1} << false;
}

void TestZoneFootprint::damagedLanes()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, lanes);
    QFETCH(bool, handles);

    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(100.0), kThreeLanes);
    CustomerGraphicsObject* zone = nullptr;
    GVertex* start = nullptr;
    if (kind == 0) {
        auto* item = scene.add(new GAccidentZone(accidentRecord(3, 1, 10.0, 20.0, lanes)));
        start = item->mpStartVertex;
        QCOMPARE(item->roadId(), 1L);
        QVERIFY(item->calcGeometryBaseInfo().vertexes.isEmpty());
        zone = item;
    } else if (kind == 1) {
        auto* item = scene.add(new GLimitedZone(limitedRecord(4, 1, 10.0, 20.0, lanes)));
        start = item->mpStartVertex;
        zone = item;
    } else {
        auto* item = scene.add(new GRoadWorkZone(roadWorkRecord(5, 1, 10.0, 20.0, lanes), true));
        start = item->mpStartVertex;
        QVERIFY(item->laneObjects().isEmpty());
        zone = item;
    }
    // The zone keeps its road but gets no outline or label, and nothing fails.
    QCOMPARE(bool(start), handles);
    QVERIFY(zone->shape().isEmpty());
    zone->adjust();
    QImage image(200, 50, QImage::Format_ARGB32);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    zone->paint(&painter, &option, nullptr);
}

void TestZoneFootprint::connectorZone_data()
{
    QTest::addColumn<int>("toLane");
    QTest::addColumn<bool>("placed");

    QTest::newRow("lane connector joining lanes 0 and 0") << 0 << true;
    QTest::newRow("no lane connector joins lanes 0 and 1") << 1 << false;
}

void TestZoneFootprint::connectorZone()
{
    QFETCH(int, toLane);
    QFETCH(bool, placed);

    ZoneScene scene;
    GLink* from = scene.addLink(1, RoadFixture::eastward(100.0), {3.5, 3.5});
    GLink* to = scene.addLink(2, {QVector3D(140, 0, 0), QVector3D(240, 0, 0)}, {3.5, 3.5});
    GConnector* connector = scene.roads.addConnector(9, from, to, {{1, 1}});
    gpScene->mlGConnector.append(connector);

    auto* zone = scene.add(new GLimitedZone(limitedRecord(4, 9, 5.0, 20.0, {0}, toLane)));
    QCOMPARE(zone->road(), static_cast<ISection*>(connector));
    QCOMPARE(zone->sectionType(), QStringLiteral("connector"));
    QCOMPARE(bool(zone->mpStartVertex), placed);
    QCOMPARE(zone->mPolygon.isEmpty(), !placed);
    if (placed) {
        const GLaneConnector* laneConnector = connector->mlGLaneConnector.first();
        QVERIFY(QLineF(zone->mpStartVertex->pos(), ZoneFootprint::foot(laneConnector->mlCenterPoint,
                                                                        zone->mpStartVertex->pos()))
                    .length()
                < 1e-6);
        // Dragging to within 1 m of the start puts the handles back on a connector.
        const QPointF before = zone->mpEndVertex->pos();
        zone->mpEndVertex->setPos(zone->mpStartVertex->pos() + QPointF(0.5, 0.0));
        QCOMPARE(zone->mpEndVertex->pos(), before);
        QUOREL_COMPARE_NEAR(zone->mpLimitedZone->zoneLength, 20.0, 1e-9);
    }
}

QUOREL_TEST_MAIN(TestZoneFootprint)
#include "tst_ZoneFootprint.moc"
