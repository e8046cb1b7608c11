// Connector-area outline and elevation: edges of the union polygon, the outer
// boundary without link cross sections, and the height inside a junction.

#include "tests/common/QuorelTest.h"
#include "tst_areas_fixture.h"

#include "VELK_NET/items/area/ConnectorAreaGeometry.h"
#include "VELK_NET/items/area/GConnectorArea.h"

using namespace AreasFixture;
using ConnectorAreaGeometry::Chord;

Q_DECLARE_METATYPE(QList<QLineF>)
Q_DECLARE_METATYPE(QList<Chord>)

namespace {

QPolygonF square(double x0, double y0, double size)
{
    return QPolygonF(QVector<QPointF>{QPointF(x0, y0), QPointF(x0 + size, y0), QPointF(x0 + size, y0 + size), QPointF(x0, y0 + size)});
}

} // namespace

class TestGConnectorAreaOutline : public QObject
{
    Q_OBJECT

private slots:
    void init() { RoadFixture::setScale(1.0); }
    void cleanup() { RoadFixture::setScale(1.0); }

    void polygonEdges_data();
    void polygonEdges();
    void outerBoundaryLeavesOutLinkEnds();
    void shortEdges_data();
    void shortEdges();
    void largestPartOnly();
    void tooFewPoints();
    void elevation_data();
    void elevation();
    void areaQueriesOnAJunction();
};

void TestGConnectorAreaOutline::polygonEdges_data()
{
    QTest::addColumn<QPolygonF>("polygon");
    QTest::addColumn<int>("count");

    QTest::newRow("empty") << QPolygonF() << 0;
    QTest::newRow("one point") << QPolygonF(QVector<QPointF>{QPointF(1, 1)}) << 0;
    QTest::newRow("two points: there and back") << QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(3, 4)}) << 2;
    QTest::newRow("square: last edge closes") << square(0, 0, 10) << 4;
}

void TestGConnectorAreaOutline::polygonEdges()
{
    QFETCH(QPolygonF, polygon);
    QFETCH(int, count);
    const QList<QLineF> edges = ConnectorAreaGeometry::polygonEdges(polygon);
    QCOMPARE(edges.size(), count);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(edges.at(i).p1(), polygon.at(i));
        QCOMPARE(edges.at(i).p2(), polygon.at((i + 1) % count));
    }
}

void TestGConnectorAreaOutline::outerBoundaryLeavesOutLinkEnds()
{
    // A square whose west side is the from-link's end and east side the to-link's start
    // (each given one way round only: the other is matched reversed).
    const QPolygonF polygon = square(0, 0, 10);
    const QList<QLineF> linkEnds = {QLineF(QPointF(0, 10), QPointF(0, 0)), QLineF(QPointF(10, 0), QPointF(10, 10))};
    const QList<QLineF> edges = ConnectorAreaGeometry::outerBoundaryEdges(polygon, linkEnds);
    QCOMPARE(edges.size(), 2);
    // The north and south sides remain, in polygon order (orientation as simplified).
    for (const QLineF& edge : edges) {
        QCOMPARE(edge.length(), 10.0);
        QCOMPARE(edge.p1().y(), edge.p2().y());
    }
    QVERIFY(edges.at(0).p1().y() != edges.at(1).p1().y());
}

void TestGConnectorAreaOutline::shortEdges_data()
{
    QTest::addColumn<double>("cut");
    QTest::addColumn<int>("count");

    QTest::newRow("edges of 0.1 are dropped") << 0.1 << 2;
    QTest::newRow("edges of 0.1000001 stay") << 0.1000001 << 4;
}

void TestGConnectorAreaOutline::shortEdges()
{
    QFETCH(double, cut);
    QFETCH(int, count);
    // A strip `cut` wide and 100 long: its two short sides are at the limit.
    const QPolygonF strip({QPointF(0, 0), QPointF(cut, 0), QPointF(cut, 100), QPointF(0, 100)});
    const QList<QLineF> edges = ConnectorAreaGeometry::outerBoundaryEdges(strip, {});
    QCOMPARE(edges.size(), count);
}

void TestGConnectorAreaOutline::largestPartOnly()
{
    // A large and a small separate square in one ring (joined by a zero-width seam).
    QPolygonF polygon = square(0, 0, 50);
    polygon << QPointF(0, 0) << QPointF(100, 100) << QPointF(105, 100) << QPointF(105, 105) << QPointF(100, 105)
            << QPointF(100, 100) << QPointF(0, 0);
    const QList<QLineF> edges = ConnectorAreaGeometry::outerBoundaryEdges(polygon, {});
    QVERIFY(!edges.isEmpty());
    for (const QLineF& edge : edges) {
        QVERIFY2(edge.p1().x() <= 50.0 + 1e-9 && edge.p1().y() <= 50.0 + 1e-9, qPrintable(QString("%1,%2").arg(edge.p1().x()).arg(edge.p1().y())));
        QVERIFY(edge.p2().x() <= 50.0 + 1e-9 && edge.p2().y() <= 50.0 + 1e-9);
    }
    double perimeter = 0.0;
    for (const QLineF& edge : edges)
        perimeter += edge.length();
    QUOREL_COMPARE_NEAR(perimeter, 200.0, 1e-9);
}

void TestGConnectorAreaOutline::tooFewPoints()
{
    QVERIFY(ConnectorAreaGeometry::outerBoundaryEdges(QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(5, 0)}), {}).isEmpty());
    QVERIFY(ConnectorAreaGeometry::outerBoundaryEdges(QPolygonF(), {}).isEmpty());
}

void TestGConnectorAreaOutline::elevation_data()
{
    QTest::addColumn<QList<Chord>>("chords");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("height");

    const Chord straight{QPointF(0, 0), QPointF(10, 0), 2.0, 4.0};
    QTest::newRow("no connector") << QList<Chord>() << QPointF(5, 3) << 0.0;
    QTest::newRow("beside the middle of the chord") << QList<Chord>{straight} << QPointF(5, 3) << 3.0;
    QTest::newRow("beyond the end: clamped") << QList<Chord>{straight} << QPointF(20, 0) << 4.0;
    QTest::newRow("before the start: clamped") << QList<Chord>{straight} << QPointF(-7, 1) << 2.0;
    const Chord other{QPointF(0, 6), QPointF(10, 6), 8.0, 8.0};
    QTest::newRow("equal distance: the first wins") << QList<Chord>{straight, other} << QPointF(5, 3) << 3.0;
    QTest::newRow("equal distance, other order") << QList<Chord>{other, straight} << QPointF(5, 3) << 8.0;
    QTest::newRow("nearer chord wins") << QList<Chord>{straight, other} << QPointF(5, 4) << 8.0;
    const Chord point{QPointF(3, 3), QPointF(3, 3), 5.0, 9.0};
    QTest::newRow("coincident ends: from-link height") << QList<Chord>{point} << QPointF(0, 0) << 5.0;
}

void TestGConnectorAreaOutline::elevation()
{
    QFETCH(QList<Chord>, chords);
    QFETCH(QPointF, point);
    QFETCH(double, height);
    QUOREL_COMPARE_NEAR(ConnectorAreaGeometry::elevationAt(point, chords), height, 1e-12);
}

void TestGConnectorAreaOutline::areaQueriesOnAJunction()
{
    RoadFixture::setScale(0.5);
    GConnectorArea area;
    // From-link ends at (100, 0) at height 2, to-link starts at (110, 0) at height 4.
    Junction junction(1, {QVector3D(0, 0, 2), QVector3D(100, 0, 2)}, {QVector3D(110, 0, 4), QVector3D(200, 0, 4)});
    area.addGConnector(junction.connector());
    area.unitGConnectors();

    QUOREL_COMPARE_NEAR(area.calculateElevationAtPoint(QPointF(105, 3), UnitOfMeasure::Default), 3.0, 1e-9);
    QUOREL_COMPARE_NEAR(area.calculateElevationAtPoint(QPointF(120, 0), UnitOfMeasure::Default), 4.0, 1e-9);
    QUOREL_COMPARE_NEAR(area.calculateElevationAtPoint(QPointF(105, 3), UnitOfMeasure::Metric), 1.5, 1e-9);
    QUOREL_COMPARE_NEAR(area.calculateElevationAtPoint(QPointF(120, 0), UnitOfMeasure::Metric), 2.0, 1e-9);

    // The outline keeps the connector's sides and leaves out the two cross sections.
    const GLink* from = junction.from->item.get();
    const GLink* to = junction.to->item.get();
    const QLineF fromEnd(from->mlLeftBreakPoint.last(), from->mlRightBreakPoint.last());
    const QLineF toStart(to->mlLeftBreakPoint.first(), to->mlRightBreakPoint.first());
    const QList<QLineF> edges = area.getOuterBoundaryEdges();
    QVERIFY(!edges.isEmpty());
    for (const QLineF& edge : edges) {
        for (const QLineF& end : {fromEnd, toStart}) {
            const bool same = (edge.p1() == end.p1() && edge.p2() == end.p2())
                              || (edge.p1() == end.p2() && edge.p2() == end.p1());
            QVERIFY2(!same, qPrintable(QString("%1,%2 -> %3,%4").arg(edge.p1().x()).arg(edge.p1().y()).arg(edge.p2().x()).arg(edge.p2().y())));
        }
    }
    QCOMPARE(area.getPolygonEdges().size(), area.mPolygon.size());

    const auto withHeights = area.getOuterBoundaryEdgesWithElevation(UnitOfMeasure::Metric);
    QCOMPARE(withHeights.size(), edges.size());
    for (int i = 0; i < edges.size(); ++i) {
        QCOMPARE(withHeights.at(i).first, edges.at(i));   // coordinates stay in pixels
        QUOREL_COMPARE_NEAR(withHeights.at(i).second.first,
                            area.calculateElevationAtPoint(edges.at(i).p1(), UnitOfMeasure::Metric), 1e-12);
        QUOREL_COMPARE_NEAR(withHeights.at(i).second.second,
                            area.calculateElevationAtPoint(edges.at(i).p2(), UnitOfMeasure::Metric), 1e-12);
    }
}

QUOREL_TEST_MAIN(TestGConnectorAreaOutline)
#include "tst_GConnectorAreaOutline.moc"
