// The cone line of a road work zone: cones every 5 m along the closure, the
// taper of an edge zone, the entries and headings of the cones, and the 3D
// and polygon computations the zones share.

#include "tst_zones_fixture.h"

#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/road/RoadItemTools.h"

#include "tests/common/QuorelTest.h"

#include <QtTest/QSignalSpy>

using namespace ZonesFixture;

namespace {

using Pairs = QList<QPair<double, double>>;

QList<QPointF> xs(const QList<double>& values)
{
    QList<QPointF> points;
    for (double x : values)
        points << QPointF(x, 0.0);
    return points;
}

GRoadWorkZone* zoneWithoutRoad(ZoneScene& scene)
{
    return scene.add(new GRoadWorkZone(roadWorkRecord(5, 99, 100.0, 50.0, {0}), false));
}

} // namespace

class TestRoadWorkZoneCones : public QObject
{
    Q_OBJECT

private slots:
    void conesAlongLine_data();
    void conesAlongLine();
    void heightsAlongLine();
    void surplusConesGo();
    void coneEntries_data();
    void coneEntries();
    void edgeTaper();
    void noRoomBeforeTheZone();
    void connectorZone();
    void slopes_data();
    void slopes();
    void centroids_data();
    void centroids();
    void triangleAngles();
    void heightBetween();
};

void TestRoadWorkZoneCones::conesAlongLine_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<bool>("edge");
    QTest::addColumn<QList<QPointF>>("expected");

    QTest::newRow("9.9 m: nothing changes") << 9.9 << false << QList<QPointF>{};
    QTest::newRow("10 m") << 10.0 << false << xs({5, 10});
    QTest::newRow("10 m, edge zone: with the first point") << 10.0 << true << xs({0, 5, 10});
    QTest::newRow("20 m: no extra end cone") << 20.0 << false << xs({5, 10, 15, 20});
    QTest::newRow("21.9 m: none either") << 21.9 << false << xs({5, 10, 15, 20});
    QTest::newRow("22 m: one more at the end") << 22.0 << false << xs({5, 10, 15, 20, 22});
}

void TestRoadWorkZoneCones::conesAlongLine()
{
    QFETCH(double, length);
    QFETCH(bool, edge);
    QFETCH(QList<QPointF>, expected);

    ZoneScene scene;
    GRoadWorkZone* zone = zoneWithoutRoad(scene);
    zone->mbEdge = edge;
    QList<QPointF> line = xs({0, length});
    zone->calcBroachPoints(RoadItemTools::m2p(5.0), line, Pairs{{0.0, 0.0}, {0.0, 0.0}});
    QCOMPARE(zone->mlBroachPoint.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QUOREL_COMPARE_NEAR(QLineF(zone->mlBroachPoint.at(i), expected.at(i)).length(), 0.0, 1e-9);
    QCOMPARE(zone->mlBroachZAndPitch.size(), expected.size());
}

void TestRoadWorkZoneCones::heightsAlongLine()
{
    ZoneScene scene;
    GRoadWorkZone* zone = zoneWithoutRoad(scene);
    QList<QPointF> line = xs({0, 20, 40});
    zone->calcBroachPoints(5.0, line, Pairs{{0.0, 3.0}, {10.0, 4.0}, {10.0, 0.0}});
    // Height by the distance along its segment; pitch of the segment's start.
    QCOMPARE(zone->mlBroachZAndPitch.at(1), (QPair<double, double>(5.0, 3.0)));
    QCOMPARE(zone->mlBroachZAndPitch.at(5), (QPair<double, double>(10.0, 4.0)));

    // Without heights: first and last point always, no heights kept.
    zone->calcBroachPoints(5.0, line);
    QCOMPARE(zone->mlBroachPoint.first(), QPointF(0, 0));
    QCOMPARE(zone->mlBroachPoint.last(), QPointF(40, 0));
    QCOMPARE(zone->mlBroachPoint.size(), 10);
    QVERIFY(zone->mlBroachZAndPitch.isEmpty());
}

void TestRoadWorkZoneCones::surplusConesGo()
{
    ZoneScene scene;
    GRoadWorkZone* zone = zoneWithoutRoad(scene);
    QList<QPointF> twelve = xs({0, 60});
    zone->calcBroachPoints(5.0, twelve, Pairs{{0, 0}, {0, 0}});
    QCOMPARE(zone->mlBroachPoint.size(), 12);
    zone->adjustBroachItem();
    QVERIFY(zone->findLogoInfo(QStringLiteral("broach_11")));

    QSignalSpy removed(zone, &GRoadWorkZone::sigRemoveLogo);
    QList<QPointF> eight = xs({0, 40});
    zone->calcBroachPoints(5.0, eight, Pairs{{0, 0}, {0, 0}});
    QCOMPARE(zone->mlBroachPoint.size(), 8);
    QStringList names;
    for (const QList<QVariant>& signal : removed)
        names << signal.first().toString();
    QCOMPARE(names, (QStringList{"broach_8", "broach_9", "broach_10", "broach_11"}));
    QVERIFY(!zone->findLogoInfo(QStringLiteral("broach_8")));
    QVERIFY(zone->findLogoInfo(QStringLiteral("broach_7")));
}

void TestRoadWorkZoneCones::coneEntries_data()
{
    QTest::addColumn<QList<QPointF>>("positions");
    QTest::addColumn<bool>("edge");
    QTest::addColumn<bool>("remaining");
    QTest::addColumn<QList<double>>("angles");   // -1: no entry

    const QList<QPointF> ring{{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}};
    QTest::newRow("three positions: no entries") << ring.mid(0, 3) << false << false << QList<double>{-1, -1, -1};
    QTest::newRow("edge zone: each from its predecessor")
        << ring.mid(0, 5) << true << false << QList<double>{90, 90, 90, 180, 180};
    QTest::newRow("ring: the second half faces back")
        << ring << false << false << QList<double>{90, 90, 90, 180, 180, 90, 90, 180};
    QTest::newRow("remaining-lane zone: no cone at the ring's turn")
        << ring << false << true << QList<double>{90, 90, 90, 180, -1, 90, 90, 180};
}

void TestRoadWorkZoneCones::coneEntries()
{
    QFETCH(QList<QPointF>, positions);
    QFETCH(bool, edge);
    QFETCH(bool, remaining);
    QFETCH(QList<double>, angles);

    ZoneScene scene(0.5);
    GRoadWorkZone* zone = zoneWithoutRoad(scene);
    zone->mbEdge = edge;
    zone->mbRemainingLaneZone = remaining;
    zone->mlBroachPoint = positions;
    zone->mlBroachZAndPitch.clear();
    for (int i = 0; i < positions.size(); ++i)
        zone->mlBroachZAndPitch << QPair<double, double>(i * 0.5, 2.0);
    zone->adjustBroachItem();
    for (int i = 0; i < positions.size(); ++i) {
        const LogoInfo* info = zone->findLogoInfo(QStringLiteral("broach_%1").arg(i));
        QCOMPARE(bool(info), angles.at(i) >= 0.0);
        if (!info)
            continue;
        QUOREL_COMPARE_NEAR(info->angle, angles.at(i), 1e-9);
        QCOMPARE(info->imagePath, QStringLiteral(":/Resources/images/images/roadWorkZone/broach.svg"));
        // 1.5 m across, 2 m along, at half a metre per unit.
        QCOMPARE(info->bottomRight - info->topLeft, QPointF(3.0, 4.0));
        QCOMPARE((info->topLeft + info->bottomRight) / 2.0, positions.at(i));
        QCOMPARE(info->zValue, i * 0.5);
        QCOMPARE(info->pitch, 2.0);
    }
}

void TestRoadWorkZoneCones::edgeTaper()
{
    // Two 3.5 m lanes; lane 0 (the right one, 0 <= y <= 3.5) closed from 100 m.
    ZoneScene scene;
    scene.addLink(1, {QVector3D(0, 0, 0), QVector3D(20, 0, 0), QVector3D(40, 0, 0), QVector3D(60, 0, 0),
                      QVector3D(200, 0, 0)},
                  {3.5, 3.5});
    RoadWorkZone* record = roadWorkRecord(5, 1, 100.0, 50.0, {0});
    record->upBufferLength = 15.0;
    record->upTransitionLength = 50.0;
    auto* zone = scene.add(new GRoadWorkZone(record, false));
    QVERIFY(zone->mbEdge);

    // From the road's edge at 35 m across the lane to its far side at 85 m:
    // the edge's vertices k = 2, 3 move 3.5 m * e / 3 towards it.
    QList<QPointF> taper{{35, 3.5}, {40, 3.5 - 3.5 / 3.0}, {60, 3.5 - 7.0 / 3.0}, {85, 0},
                         {150, 0}, {150, 3.5}};
    const double length = gGeometryTools.lengthOfLine(taper);
    const int n = int(length / 5.0);
    QList<QPointF> expected{taper.first()};
    for (int i = 1; i <= n; ++i)
        expected << gGeometryTools.pointOnLine(taper, i * 5.0);
    if (length - n * 5.0 >= 2.0)
        expected << taper.last();
    QCOMPARE(zone->mlBroachPoint.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QUOREL_COMPARE_NEAR(QLineF(zone->mlBroachPoint.at(i), expected.at(i)).length(), 0.0, 1e-4);
    QVERIFY(zone->findLogoInfo(QStringLiteral("broach_%1").arg(expected.size() - 1)));
}

void TestRoadWorkZoneCones::noRoomBeforeTheZone()
{
    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(300.0), {3.5, 3.5, 3.5});
    RoadWorkZone* record = roadWorkRecord(5, 1, 100.0, 50.0, {1});
    record->upTransitionLength = 40.0;
    auto* zone = scene.add(new GRoadWorkZone(record, false));
    const QList<QPointF> before = zone->mlBroachPoint;
    QVERIFY(before.size() > 4);
    // The transition would begin at the road's start: the earlier cones stay.
    record->upTransitionLength = 100.0;
    zone->adjustBroach();
    QCOMPARE(zone->mlBroachPoint, before);
}

void TestRoadWorkZoneCones::connectorZone()
{
    ZoneScene scene;
    GLink* from = scene.addLink(1, RoadFixture::eastward(100.0), {3.5});
    GLink* to = scene.addLink(2, {QVector3D(140, 0, 0), QVector3D(240, 0, 0)}, {3.5});
    GConnector* connector = scene.roads.addConnector(9, from, to, {{1, 1}});
    gpScene->mlGConnector.append(connector);
    RoadWorkZone* record = roadWorkRecord(5, 9, 5.0, 20.0, {});
    record->roadType = QStringLiteral("connector");
    setLanes<RoadWorkZoneWithLane>(record, 5, {0}, 0);
    record->upBufferLength = 2.0;
    record->dispBufferLogo = true;
    auto* zone = scene.add(new GRoadWorkZone(record, true));
    QCOMPARE(zone->road(), static_cast<ISection*>(connector));
    QVERIFY(!zone->mPolygon.isEmpty());
    QVERIFY(zone->mBufferPolygon.isEmpty());
    QVERIFY(zone->mlBroachPoint.isEmpty());
    QVERIFY(zone->mlLogoInfo.isEmpty());
}

void TestRoadWorkZoneCones::slopes_data()
{
    QTest::addColumn<QVector3D>("b");
    QTest::addColumn<double>("degrees");

    QTest::newRow("level") << QVector3D(1, 0, 0) << 0.0;
    QTest::newRow("rising 1 over 1") << QVector3D(1, 0, 1) << 45.0;
    QTest::newRow("falling 1 over 1") << QVector3D(0, 1, -1) << -45.0;
    QTest::newRow("no length") << QVector3D(0, 0, 0) << 0.0;
}

void TestRoadWorkZoneCones::slopes()
{
    QFETCH(QVector3D, b);
    QFETCH(double, degrees);
    QUOREL_COMPARE_NEAR(GRoadWorkZone::calcEulerOfZ(QVector3D(0, 0, 0), b), degrees, 1e-4);
}

void TestRoadWorkZoneCones::centroids_data()
{
    QTest::addColumn<QPolygonF>("polygon");
    QTest::addColumn<QPointF>("centroid");

    QTest::newRow("square") << QPolygonF(QVector<QPointF>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}) << QPointF(1, 1);
    QTest::newRow("triangle") << QPolygonF(QVector<QPointF>{{0, 0}, {3, 0}, {0, 3}}) << QPointF(1, 1);
    QTest::newRow("no area: the mean of its points") << QPolygonF(QVector<QPointF>{{0, 0}, {4, 0}}) << QPointF(2, 0);
}

void TestRoadWorkZoneCones::centroids()
{
    QFETCH(QPolygonF, polygon);
    QFETCH(QPointF, centroid);
    QCOMPARE(GRoadWorkZone::findPolygonCentroid(polygon), centroid);
}

void TestRoadWorkZoneCones::triangleAngles()
{
    const QList<double> angles = GRoadWorkZone::calculateTriangleAngles({0, 0}, {4, 0}, {0, 3});
    QUOREL_COMPARE_NEAR(angles.at(0), 90.0, 1e-4);
    QUOREL_COMPARE_NEAR(angles.at(1), 36.8699, 1e-3);
    const QList<double> flat = GRoadWorkZone::calculateTriangleAngles({0, 0}, {0, 0}, {1, 0});
    QCOMPARE(flat, (QList<double>{0.0, 0.0}));
}

void TestRoadWorkZoneCones::heightBetween()
{
    QCOMPARE(GRoadWorkZone::calcZValueOfMiddleV3({0, 0, 2}, {10, 0, 6}, {5, 0}), 4.0);
    QCOMPARE(GRoadWorkZone::calcZValueOfMiddleV3({1, 1, 2}, {1, 1, 6}, {5, 3}), 2.0);
    const QList<QVector3D> lifted = GRoadWorkZone::calcV3sOfMiddle({0, 0, 0}, {10, 0, 10}, {{2.5, 0}, {10, 0}});
    QCOMPARE(lifted, (QList<QVector3D>{{2.5, 0, 2.5}, {10, 0, 10}}));
}

QUOREL_TEST_MAIN(TestRoadWorkZoneCones)
#include "tst_RoadWorkZoneCones.moc"
