// The lane item: lane offsets from the link polyline, stored point sets,
// heights, segment table, lane-line dashes (with a view only), and the
// distance and point queries in scene units and metres.

#include "tests/common/QuorelTest.h"
#include "tst_road_fixture.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsView.h"

#include <QtCore/QJsonArray>

#include <cmath>
#include <memory>

using namespace RoadFixture;

namespace {

bool finite(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Makes gpView exist for the lifetime of the guard.
struct ViewGuard {
    std::unique_ptr<GraphicsView> view{new GraphicsView()};
    ViewGuard() { gpView = view.get(); }
    ~ViewGuard() { gpView = nullptr; }
};

} // namespace

class TestGLane : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }

    void offsetsFromLinkPolyline_data();
    void offsetsFromLinkPolyline();
    void bentLinkKeepsOnePointPerVertex();
    void storedCentreLine_data();
    void storedCentreLine();
    void storedBorderHeights();
    void laneLineDashes_data();
    void laneLineDashes();
    void segmentLengths();
    void rebuildFromPointSets();
    void accessorsByUnit();
    void degenerateLanes_data();
    void degenerateLanes();
    void distToStartPoint_data();
    void distToStartPoint();
    void distToFirstPoint_data();
    void distToFirstPoint();
    void pointAndIndexByDist_data();
    void pointAndIndexByDist();
    void pointByDist_data();
    void pointByDist();
    void partialBorders_data();
    void partialBorders();
};

void TestGLane::offsetsFromLinkPolyline_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("centre");
    QTest::addColumn<double>("left");

    // widths 3, 3.5, 4 m at 1 m/px: W = 10.5, W/2 = 5.25; y grows to the right of travel (east)
    // lane 1: 5.25; 5.25 - 1.5 = 3.75; 5.25 - 3 = 2.25
    QTest::newRow("lane 1, rightmost") << 0 << 5.25 << 3.75 << 2.25;
    // lane 2: 5.25 - 3 = 2.25; 2.25 - 1.75 = 0.5; 2.25 - 3.5 = -1.25
    QTest::newRow("lane 2") << 1 << 2.25 << 0.5 << -1.25;
    // lane 3: -1.25; -1.25 - 2 = -3.25; -1.25 - 4 = -5.25
    QTest::newRow("lane 3, leftmost") << 2 << -1.25 << -3.25 << -5.25;
}

void TestGLane::offsetsFromLinkPolyline()
{
    QFETCH(int, index);
    QFETCH(double, right);
    QFETCH(double, centre);
    QFETCH(double, left);
    LinkUnderTest link(1, eastward(100.0), {3.0, 3.5, 4.0});
    link.build();
    GLane* lane = link.lane(index);
    QCOMPARE(lane->mlCenterPoint.size(), 2);
    QUOREL_COMPARE_NEAR(lane->mlRightBreakPoint.at(1).y(), right, 1e-9);
    QUOREL_COMPARE_NEAR(lane->mlCenterPoint.at(1).y(), centre, 1e-9);
    QUOREL_COMPARE_NEAR(lane->mlLeftBreakPoint.at(1).y(), left, 1e-9);
    QUOREL_COMPARE_NEAR(lane->mlCenterPoint.at(1).x(), 100.0, 1e-9);
    QCOMPARE(lane->mlCenterLinePoint, lane->mlCenterPoint);
    QCOMPARE(lane->number(), index);
    QCOMPARE(lane->type(), 65539);
    // the same offsets in metres at 0.5 m/px: twice the pixels, the same metres
    setScale(0.5);
    link.item->adjust(false);
    QUOREL_COMPARE_NEAR(lane->mlCenterPoint.at(1).y(), 2.0 * centre, 1e-9);
    QUOREL_COMPARE_NEAR(lane->centerBreakPoints(Metric).at(1).y(), centre, 1e-9);
}

void TestGLane::bentLinkKeepsOnePointPerVertex()
{
    // one lane equal to the link: centre on the polyline, borders at ±1 px
    LinkUnderTest link(2, {QVector3D(0, 0, 1), QVector3D(100, 0, 2), QVector3D(100, 100, 3)}, {2.0});
    link.build();
    GLane* lane = link.lane(0);
    QCOMPARE(lane->mlCenterPoint, (QList<QPointF>{QPointF(0, 0), QPointF(100, 0), QPointF(100, 100)}));
    QCOMPARE(lane->mlLeftBreakPoint.size(), 3);
    // the left corner of a right turn lies outside; a vertical second segment
    // places it by itself, level with the vertex: (101, 0)
    QUOREL_COMPARE_NEAR(lane->mlLeftBreakPoint.at(1).x(), 101.0, 1e-9);
    QUOREL_COMPARE_NEAR(lane->mlLeftBreakPoint.at(1).y(), 0.0, 1e-9);
    // heights are those of the link's vertices
    QCOMPARE(lane->mlCenterPoint3D.at(2).z(), 3.0f);
    QCOMPARE(lane->mlRightBreakPoint3D.at(1).z(), 2.0f);
    // 100 + 100 px
    QUOREL_COMPARE_NEAR(lane->length(), 200.0, 1e-9);
}

void TestGLane::storedCentreLine_data()
{
    QTest::addColumn<int>("storedPoints");
    QTest::addColumn<bool>("used");

    QTest::newRow("as many points as vertices: used") << 2 << true;
    QTest::newRow("one point more: all three cleared") << 3 << false;
}

void TestGLane::storedCentreLine()
{
    QFETCH(int, storedPoints);
    QFETCH(bool, used);
    LinkUnderTest link(3, eastward(100.0), {2.0});
    QList<QVector3D> stored;
    for (int i = 0; i < storedPoints; ++i)
        stored.append(QVector3D(float(i * 50), 30.0f, 4.0f));
    Lane* record = link.record->mlLane.first();
    record->centerLinePointsJson = RoadItemTools::toJson(stored);
    record->leftBreakPointsJson = RoadItemTools::toJson(stored);
    link.build();
    GLane* lane = link.lane(0);
    if (used) {
        QCOMPARE(lane->mlCenterPoint.first(), QPointF(0, 30));
        QCOMPARE(lane->mlCenterPoint3D.first().z(), 4.0f);
        QVERIFY(!record->centerLinePointsJson.isEmpty());
    } else {
        QCOMPARE(lane->mlCenterPoint.first(), QPointF(0, 0));
        QVERIFY(record->centerLinePointsJson.isEmpty());
        QVERIFY(record->leftBreakPointsJson.isEmpty());
        QVERIFY(record->rightBreakPointsJson.isEmpty());
        QCOMPARE(lane->mlLeftBreakPoint.first(), QPointF(0, -1));
    }
}

void TestGLane::storedBorderHeights()
{
    LinkUnderTest link(4, {QVector3D(0, 0, 6), QVector3D(100, 0, 8)}, {2.0});
    QJsonArray data;
    data.append(QJsonObject{{"x", 0}, {"y", 5}, {"z", QJsonValue::Null}});   // null: vertex 0's 6
    data.append(QJsonObject{{"x", 100}, {"y", 5}});                           // missing: 0
    link.record->mlLane.first()->rightBreakPointsJson = QJsonObject{{"data", data}};
    link.build();
    GLane* lane = link.lane(0);
    QCOMPARE(lane->mlRightBreakPoint.last(), QPointF(100, 5));
    QCOMPARE(lane->mlRightBreakPoint3D.at(0).z(), 6.0f);
    QCOMPARE(lane->mlRightBreakPoint3D.at(1).z(), 0.0f);
}

void TestGLane::laneLineDashes_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<bool>("withView");
    QTest::addColumn<QList<double>>("dashes");   // start and end x of each dash

    // 0–6 m; the next would start at 15 m > 14 - 3
    QTest::newRow("14 m: one dash") << 14.0 << true << QList<double>{0, 6};
    // 0–6 and 15–18.5 (3.5 m ≥ 3 m)
    QTest::newRow("18.5 m: short last dash kept") << 18.5 << true << QList<double>{0, 6, 15, 18.5};
    // 15–17.9 is 2.9 m < 3 m
    QTest::newRow("17.9 m: short last dash dropped") << 17.9 << true << QList<double>{0, 6};
    // 0–6, 15–21, 30–36
    QTest::newRow("36 m: three dashes") << 36.0 << true << QList<double>{0, 6, 15, 21, 30, 36};
    QTest::newRow("no view: no dashes") << 36.0 << false << QList<double>{};
}

void TestGLane::laneLineDashes()
{
    QFETCH(double, length);
    QFETCH(bool, withView);
    QFETCH(QList<double>, dashes);
    std::unique_ptr<ViewGuard> view(withView ? new ViewGuard() : nullptr);
    setScale(0.5);
    // 0.5 m/px: a border of L metres is 2L px long
    LinkUnderTest link(5, eastward(2.0 * length), {3.0});
    link.build();
    GLane* lane = link.lane(0);
    QCOMPARE(lane->mlLaneLine.size(), dashes.size() / 2);
    for (int i = 0; i < lane->mlLaneLine.size(); ++i) {
        QUOREL_COMPARE_NEAR(lane->mlLaneLine.at(i).first().x() * 0.5, dashes.at(2 * i), 1e-6);
        QUOREL_COMPARE_NEAR(lane->mlLaneLine.at(i).last().x() * 0.5, dashes.at(2 * i + 1), 1e-6);
    }
}

void TestGLane::segmentLengths()
{
    // segments of 30, 40 (a 3-4-5 corner) and 0 px
    LinkUnderTest link(6, {QVector3D(0, 0, 0), QVector3D(30, 0, 0), QVector3D(30, 40, 0), QVector3D(30, 40, 0)},
                       {2.0});
    link.record->mlLane.first()->centerLinePointsJson = RoadItemTools::toJson(
        {QVector3D(0, 0, 0), QVector3D(30, 0, 0), QVector3D(30, 40, 0), QVector3D(30, 40, 0)});
    link.build();
    GLane* lane = link.lane(0);
    QCOMPARE(lane->segmLength(0), 30.0);
    QCOMPARE(lane->segmLength(1), 40.0);
    QCOMPARE(lane->segmLength(2), 0.0);
    QCOMPARE(lane->segmLength(-1), 0.0);
    QCOMPARE(lane->segmLength(3), 0.0);   // n - 1
    QCOMPARE(lane->mlSegmData.size(), 3);
    QCOMPARE(lane->mlSegmData.at(2).startDist, 70.0);
    QCOMPARE(lane->length(), 70.0);
    QCOMPARE(link.record->mlLane.first()->length(), 70.0);
}

void TestGLane::rebuildFromPointSets()
{
    setScale(0.5);
    LinkUnderTest link(7, eastward(100.0), {2.0});
    link.build();
    GLane* lane = link.lane(0);
    const QList<QPointF> before = lane->mlCenterPoint;
    const QList<QVector3D> three{QVector3D(0, 0, 0), QVector3D(50, 0, 0), QVector3D(100, 0, 0)};
    QList<QVector3D> four = three;
    four.append(QVector3D(150, 0, 0));
    lane->reBuildCenterAndMarginPoints({{"left", three}, {"center", three}, {"right", four}});
    QCOMPARE(lane->mlCenterPoint, before);
    QList<QVector3D> right;
    for (const QVector3D& p : three)
        right.append(p + QVector3D(0, 6, 0));
    QList<QVector3D> centre;
    for (const QVector3D& p : three)
        centre.append(p + QVector3D(0, 3, 0));
    lane->reBuildCenterAndMarginPoints({{"left", three}, {"center", centre}, {"right", right}});
    QCOMPARE(lane->mlCenterPoint.size(), 3);
    QCOMPARE(lane->mlCenterLinePoint, lane->mlCenterPoint);
    // mean border distance 6 px × 0.5 m/px = 3 m
    QCOMPARE(link.record->mlLane.first()->width, 3.0);
    QCOMPARE(lane->mlSegmData.size(), 2);
    lane->buildJsonPoints();
    QCOMPARE(RoadItemTools::readPoints(link.record->mlLane.first()->rightBreakPointsJson).at(1), right.at(1));
}

void TestGLane::accessorsByUnit()
{
    setScale(0.5);
    LinkUnderTest link(8, eastward(100.0), {3.5});
    link.build();
    GLane* lane = link.lane(0);
    QCOMPARE(lane->length(Metric), lane->length(Default) * 0.5);
    QCOMPARE(lane->width(Metric), 3.5);
    QCOMPARE(lane->width(Default), 7.0);   // 3.5 m / 0.5
    QCOMPARE(lane->section(), static_cast<ISection*>(link.item.get()));
    QCOMPARE(lane->castToLane(), static_cast<ILane*>(lane));
    QVERIFY(!lane->castToLaneConnector());
    QVERIFY(!lane->fromLaneObject(0));
    QVERIFY(!lane->toLaneObject(0));
    QCOMPARE(GLane::iToGLane(lane), lane);
    lane->setLaneType(QString());
    lane->setLaneType("x");
    lane->setLaneType(QString());
    QCOMPARE(lane->actionType(), QString("x"));
    // borders in metres, heights too
    QCOMPARE(lane->leftBreakPoint3Ds(Metric).first().y(), -1.75f);
    QCOMPARE(lane->polygon().size(), 4);
}

void TestGLane::degenerateLanes_data()
{
    QTest::addColumn<QList<QVector3D>>("points");
    QTest::addColumn<int>("centrePoints");

    QTest::newRow("one vertex: nothing") << QList<QVector3D>{QVector3D(10, 10, 0)} << 0;
    QTest::newRow("zero-length polyline") << QList<QVector3D>{QVector3D(10, 10, 0), QVector3D(10, 10, 0)} << 2;
    QTest::newRow("zero-length inner segment")
        << QList<QVector3D>{QVector3D(0, 0, 0), QVector3D(50, 0, 0), QVector3D(50, 0, 0), QVector3D(100, 0, 0)}
        << 4;
}

void TestGLane::degenerateLanes()
{
    QFETCH(QList<QVector3D>, points);
    QFETCH(int, centrePoints);
    std::unique_ptr<ViewGuard> view(new ViewGuard());
    LinkUnderTest link(9, points, {3.0});
    link.build();
    GLane* lane = link.lane(0);
    QCOMPARE(lane->mlCenterPoint.size(), centrePoints);
    lane->adjust();
    QCOMPARE(lane->mlCenterPoint.size(), centrePoints);
    for (const QPointF& p : lane->mlCenterPoint + lane->mlLeftBreakPoint + lane->mlRightBreakPoint)
        QVERIFY(finite(p));
    QPointF point(1, 1);
    int index = 5;
    for (double d : {-3.0, 0.0, 25.0, 50.0, 75.0, 1000.0}) {
        lane->getPointAndIndexByDist(d, point, index);
        QVERIFY(finite(point));
        lane->getPointByDist(d, point, Metric);
        QVERIFY(finite(point));
    }
    QVERIFY(std::isfinite(lane->distToStartPoint(QPointF(50, 3))));
    int hint = 1;
    QVERIFY(std::isfinite(lane->distToFirstPoint(QPointF(50, 3), hint, true)));
    QVERIFY(std::isfinite(lane->distToLastPoint(QPointF(50, 3), hint, false)));
    for (const QVector3D& v : lane->leftBreak3DsPartly(QPointF(0, 0), QPointF(100, 0)))
        QVERIFY(std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()));
    if (centrePoints == 0) {
        QCOMPARE(lane->distToStartPoint(QPointF(10, 10)), -1.0);
        QVERIFY(!lane->getPointByDist(0.0, point));
        QVERIFY(lane->leftBreak3DsPartly(QPointF(0, 0), QPointF(1, 0)).isEmpty());
    }
}

// The lane of most query tests: a right-angle corner at 0.5 m/px, centre line
// (0,0) → (30,0) → (30,40), 70 px = 35 m, one 2 m lane (1 px to each side).
namespace {
std::unique_ptr<LinkUnderTest> cornerLane()
{
    std::unique_ptr<LinkUnderTest> link(
        new LinkUnderTest(10, {QVector3D(0, 0, 0), QVector3D(30, 0, 2), QVector3D(30, 40, 4)}, {1.0}));
    link->build();
    return link;
}
} // namespace

void TestGLane::distToStartPoint_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("expected");

    // foot (10, 0): 10 px
    QTest::newRow("beside the first segment") << QPointF(10, -3) << int(Default) << 10.0;
    // foot (30, 20): 30 + 20 = 50 px
    QTest::newRow("beside the second segment") << QPointF(33, 20) << int(Default) << 50.0;
    // (15, 10) m = (30, 20) px → 50 px × 0.5 = 25 m
    QTest::newRow("metric point and result") << QPointF(15, 10) << int(Metric) << 25.0;
    // before the start: the segment's nearer end, 0
    QTest::newRow("behind the start") << QPointF(-5, 0) << int(Default) << 0.0;
    // nothing within 100000 px
    QTest::newRow("too far away") << QPointF(500000, 0) << int(Default) << -1.0;
    QTest::newRow("too far away, metric") << QPointF(500000, 0) << int(Metric) << -1.0;
}

void TestGLane::distToStartPoint()
{
    QFETCH(QPointF, point);
    QFETCH(int, unit);
    QFETCH(double, expected);
    setScale(0.5);
    auto link = cornerLane();
    // The foot on the vertical segment comes out within about 1e-7 px.
    QUOREL_COMPARE_NEAR(link->lane(0)->distToStartPoint(point, UnitOfMeasure(unit)), expected, 1e-6);
}

void TestGLane::distToFirstPoint_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("useIndex");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("toLast");

    // segment 1 starts at (30, 0), 30 px along: |(33,20)-(30,0)| = sqrt(9 + 400) + 30
    const double beside = std::sqrt(409.0) + 30.0;
    QTest::newRow("with index: straight distance, no projection") << QPointF(33, 20) << 1 << true << beside
                                                                   << 70.0 - beside;
    // index 5 is beyond the 2 segments: search, foot (30, 20) → 50
    QTest::newRow("index too large: search") << QPointF(33, 20) << 5 << true << 50.0 << 20.0;
    QTest::newRow("index below 0: search") << QPointF(33, 20) << -1 << true << 50.0 << 20.0;
    // without useIndex the index is only a hint
    QTest::newRow("hint only") << QPointF(10, 2) << 1 << false << 10.0 << 60.0;
    // cannot be placed: 0 from the start, the whole length to the end
    QTest::newRow("too far away") << QPointF(0, 500000) << 0 << false << 0.0 << 70.0;
}

void TestGLane::distToFirstPoint()
{
    QFETCH(QPointF, point);
    QFETCH(int, index);
    QFETCH(bool, useIndex);
    QFETCH(double, expected);
    QFETCH(double, toLast);
    setScale(0.5);
    auto link = cornerLane();
    GLane* lane = link->lane(0);
    int segIndex = index;
    // Feet on the vertical segment come out within about 1e-7 px.
    QUOREL_COMPARE_NEAR(lane->distToFirstPoint(point, segIndex, useIndex), expected, 1e-6);
    QCOMPARE(segIndex, index);   // read, never written
    QUOREL_COMPARE_NEAR(lane->distToLastPoint(point, segIndex, useIndex), toLast, 1e-6);
    QUOREL_COMPARE_NEAR(lane->distToStartPointWithSegmIndex(point, index, useIndex), expected, 1e-6);
    // metric: point and result scaled by 0.5
    QUOREL_COMPARE_NEAR(lane->distToFirstPoint(point * 0.5, segIndex, useIndex, Metric), expected * 0.5, 1e-6);
}

void TestGLane::pointAndIndexByDist_data()
{
    QTest::addColumn<double>("dist");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("index");

    QTest::newRow("start") << 0.0 << int(Default) << true << QPointF(0, 0) << 0;
    // 10 px along the first segment
    QTest::newRow("inside the first segment") << 10.0 << int(Default) << true << QPointF(10, 0) << 0;
    // exactly on the inner vertex: the segment that ends there
    QTest::newRow("on the inner vertex") << 30.0 << int(Default) << true << QPointF(30, 0) << 0;
    // 30 + 20
    QTest::newRow("inside the second segment") << 50.0 << int(Default) << true << QPointF(30, 20) << 1;
    // behind the start on the first segment's line
    QTest::newRow("negative distance") << -4.0 << int(Default) << true << QPointF(-4, 0) << 0;
    // 25 m = 50 px → (30, 20) px = (15, 10) m
    QTest::newRow("metric") << 25.0 << int(Metric) << true << QPointF(15, 10) << 1;
    // 80 px: the pre-set extrapolation of the last segment, (30, 50), index 1
    QTest::newRow("beyond the end") << 80.0 << int(Default) << false << QPointF(30, 50) << 1;
    // 40 m = 80 px: the extrapolation stays in pixels
    QTest::newRow("beyond the end, metric") << 40.0 << int(Metric) << false << QPointF(30, 50) << 1;
}

void TestGLane::pointAndIndexByDist()
{
    QFETCH(double, dist);
    QFETCH(int, unit);
    QFETCH(bool, found);
    QFETCH(QPointF, point);
    QFETCH(int, index);
    setScale(0.5);
    auto link = cornerLane();
    QPointF actual(-99, -99);
    int actualIndex = -7;
    QCOMPARE(link->lane(0)->getPointAndIndexByDist(dist, actual, actualIndex, UnitOfMeasure(unit)), found);
    QUOREL_COMPARE_NEAR(actual.x(), point.x(), 1e-9);
    QUOREL_COMPARE_NEAR(actual.y(), point.y(), 1e-9);
    QCOMPARE(actualIndex, index);
}

void TestGLane::pointByDist_data()
{
    QTest::addColumn<double>("dist");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QPointF>("point");

    QTest::newRow("just below 0") << -0.1 << int(Default) << false << QPointF();
    // length(0) = 70 px: the last centre point
    QTest::newRow("the whole length") << 70.0 << int(Default) << true << QPointF(30, 40);
    // 35 m is the whole length in metres: (15, 20) m
    QTest::newRow("whole length, metric") << 35.0 << int(Metric) << true << QPointF(15, 20);
    QTest::newRow("beyond the length, metric") << 35.5 << int(Metric) << false << QPointF();
}

void TestGLane::pointByDist()
{
    QFETCH(double, dist);
    QFETCH(int, unit);
    QFETCH(bool, found);
    QFETCH(QPointF, point);
    setScale(0.5);
    auto link = cornerLane();
    QPointF actual;
    QCOMPARE(link->lane(0)->getPointByDist(dist, actual, UnitOfMeasure(unit)), found);
    if (found) {
        QUOREL_COMPARE_NEAR(actual.x(), point.x(), 1e-9);
        QUOREL_COMPARE_NEAR(actual.y(), point.y(), 1e-9);
    }
}

void TestGLane::partialBorders_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QList<QVector3D>>("left");

    // The left border (1 m lane at 0.5 m/px: 1 px to the left) is (0,-1) → (31,0) → (31,40)
    // (the vertical second segment places the corner level with the vertex), heights 0, 2, 4.
    // From foot (10,0) (ratio 1/3 of segment 0) to foot (30,20) (ratio 1/2 of segment 1):
    // start (0,-1,0) + 1/3 × (31, 1, 2); then (31,0,2); end (31, 20, 3)
    QTest::newRow("across the corner")
        << QPointF(10, 5) << QPointF(35, 20) << int(Default)
        << QList<QVector3D>{QVector3D(31.0f / 3, -2.0f / 3, 2.0f / 3), QVector3D(31, 0, 2), QVector3D(31, 20, 3)};
    // both in segment 0: exactly two vectors, ratios 0.5 and 0.75 of (31, 1, 2)
    QTest::newRow("one segment") << QPointF(15, 0) << QPointF(22.5, 0) << int(Default)
                                 << QList<QVector3D>{QVector3D(15.5f, -0.5f, 1), QVector3D(23.25f, -0.25f, 1.5f)};
    // metric: (7.5, 0) m and (11.25, 0) m are the same points; results × 0.5
    QTest::newRow("one segment, metric") << QPointF(7.5, 0) << QPointF(11.25, 0) << int(Metric)
                                         << QList<QVector3D>{QVector3D(7.75f, -0.25f, 0.5f),
                                                             QVector3D(11.625f, -0.125f, 0.75f)};
    QTest::newRow("a point too far away") << QPointF(0, 0) << QPointF(900000, 0) << int(Default)
                                          << QList<QVector3D>{};
}

void TestGLane::partialBorders()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(int, unit);
    QFETCH(QList<QVector3D>, left);
    setScale(0.5);
    auto link = cornerLane();
    const QList<QVector3D> actual = link->lane(0)->leftBreak3DsPartly(from, to, UnitOfMeasure(unit));
    QCOMPARE(actual.size(), left.size());
    for (int i = 0; i < actual.size(); ++i) {
        QUOREL_COMPARE_NEAR(actual.at(i).x(), left.at(i).x(), 1e-4);
        QUOREL_COMPARE_NEAR(actual.at(i).y(), left.at(i).y(), 1e-4);
        QUOREL_COMPARE_NEAR(actual.at(i).z(), left.at(i).z(), 1e-4);
    }
    QCOMPARE(link->lane(0)->rightBreak3DsPartly(from, to, UnitOfMeasure(unit)).size(), left.size());
}

QUOREL_TEST_MAIN(TestGLane)
#include "tst_GLane.moc"
