// The lane connector item: finding its lanes, the interface accessors, the
// curve between the lane ends (control polygon, control distances, corner
// cutting to the connector's point count, heights), borders, dashes, stored
// point sets, the plug-in curve hook, neighbours, virtual lane connectors and
// the distance and point queries.

#include "tests/common/QuorelTest.h"
#include "tst_GLaneConnector_fixture.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/items/road/VirtualLaneConnector.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <cmath>

using namespace LaneConnectorFixture;
using RoadFixture::setScale;

typedef QList<QPointF> Points;
typedef QList<QPair<int, int>> Pairs;

namespace {

// A plug-in whose curve hook answers fixed control distances and counts its calls.
class FixedCurveNet : public CustomerNet
{
public:
    bool curvaturePrecision(int type, long id, double& a, double& b, double&) override
    {
        ++calls;
        lastType = type;
        lastId = id;
        a = answer;
        b = answer;
        return true;
    }
    int calls = 0;
    double answer = 1.0;
    int lastType = 0;
    long lastId = 0;
};

class FixedCurvePlugin : public VelkPlugin
{
public:
    CustomerNet* customerNet() override { return &net; }
    FixedCurveNet net;
};

// A host whose configuration holds "__efficiency".
class EfficientHost : public VelkInterface
{
public:
    explicit EfficientHost(int level) : level(level) {}
    QJsonObject config() override { return QJsonObject{{QStringLiteral("__efficiency"), level}}; }
    int level;
};

// Installs a plug-in (and optionally a host) for the lifetime of the guard.
struct HookGuard {
    FixedCurvePlugin plugin;
    std::unique_ptr<EfficientHost> host;
    explicit HookGuard(int efficiency = 0)
    {
        gpVelkPlugin = &plugin;
        if (efficiency > 0) {
            host.reset(new EfficientHost(efficiency));
            gpVelkInterface = host.get();
        }
    }
    ~HookGuard()
    {
        gpVelkPlugin = nullptr;
        if (host)
            gpVelkInterface = nullptr;
    }
};

// Everything a lane connector's geometry gives, to compare two computations.
struct Geometry {
    Points centre, centreLine, left, right;
    QList<QVector3D> centre3D, left3D, right3D;
    QList<Points> centreDashes, leftDashes, rightDashes;
    QList<double> segments;   // per segment: index, length, start distance, start and end points
    QList<double> segmentLengths;
    double length = 0.0;
    QPolygonF polygon;
    QRectF rect;
    QPainterPath shape;
    int virtuals = 0;

    explicit Geometry(GLaneConnector* item)
        : centre(item->mlCenterPoint), centreLine(item->mlCenterLinePoint), left(item->mlLeftBreakPoint)
        , right(item->mlRightBreakPoint), centre3D(item->mlCenterPoint3D), left3D(item->mlLeftBreakPoint3D)
        , right3D(item->mlRightBreakPoint3D), centreDashes(item->mlCenterLaneLine), leftDashes(item->mlLeftLaneLine)
        , rightDashes(item->mlRightLaneLine), length(item->mLength), polygon(item->polygon())
        , rect(item->mRect), shape(item->mShape), virtuals(item->virtualLaneConnectorCount())
    {
        for (const SegmData& s : item->mlSegmData) {
            segments << s.index << s.length << s.startDist << s.startPoint.x() << s.startPoint.y()
                     << s.endPoint.x() << s.endPoint.y();
        }
        for (int i = 0; i + 1 < item->mlCenterPoint.size(); ++i)
            segmentLengths << item->segmLength(i);
    }
    bool operator==(const Geometry& o) const
    {
        return centre == o.centre && centreLine == o.centreLine && left == o.left && right == o.right
               && centre3D == o.centre3D && left3D == o.left3D && right3D == o.right3D
               && centreDashes == o.centreDashes && leftDashes == o.leftDashes && rightDashes == o.rightDashes
               && segments == o.segments && segmentLengths == o.segmentLengths && length == o.length
               && polygon == o.polygon && rect == o.rect && shape == o.shape && virtuals == o.virtuals;
    }
};

// The lane connector computed line by line in the order of its adjust, as
// it was before the lines were kept.
Geometry recomputed(GLaneConnector* item)
{
    item->calculateCenterPoints();
    item->calculateLeftBreakPoints();
    item->calculateRightBreakPoints();
    item->buildVirtualLaneConnector();
    item->calculateLength();
    item->calcSegmLength();
    item->mlSegmData = SegmData::calcSegmData(item->mlCenterPoint);
    item->adjustShapeAndRect();
    item->calcPolygon();
    return Geometry(item);
}

bool finite(const QVector3D& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z());
}

} // namespace

class TestGLaneConnector : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }

    void interfaceAccessors();
    void routingSelectionCount();
    void laneMissingLeavesNoGeometry();
    void recordWithoutIdGetsOne();
    void laneWithoutCentreLine();
    void curveFollowsControlPolygon_data();
    void curveFollowsControlPolygon();
    void controlDistances_data();
    void controlDistances();
    void extSettingsGiveTwelvePointsOnEveryLine();
    void touchingLinksGiveStraightPiece();
    void zeroLengthCurveStaysFinite();
    void borderWithHeights();
    void storedCentreLineUsedUnchanged();
    void storedPointsRoundTrip();
    void reBuildPoints();
    void pluginCurveHook_data();
    void pluginCurveHook();
    void adjustAfterChange_data();
    void adjustAfterChange();
    void adjustAsksHookOncePerLine();
    void laneLineDashes_data();
    void laneLineDashes();
    void neighbours_data();
    void neighbours();
    void virtualLaneConnectors_data();
    void virtualLaneConnectors();
    void virtualLaneConnectorPointCount_data();
    void virtualLaneConnectorPointCount();
    void distancesWithSegmentIndex();
    void pointsFarFromCurve();
    void pointAtDistance();
    void metricQueries();
    void partialBorders();
};

void TestGLaneConnector::interfaceAccessors()
{
    auto junction = rightTurn();
    GConnector* connector = junction->build({{0, 0}});
    QCOMPARE(connector->mlGLaneConnector.size(), 1);
    GLaneConnector* item = junction->laneConnector(0);
    GLane* fromLane = junction->from.lane(0);
    GLane* toLane = junction->to.lane(0);

    QCOMPARE(item->type(), 65541);
    QCOMPARE(item->gtype(), 65541);
    QVERIFY(!item->isLane());
    QCOMPARE(item->id(), junction->record->mlLaneConnector.first()->laneConnId);
    QCOMPARE(item->castToLane(), static_cast<ILane*>(nullptr));
    QCOMPARE(item->castToLaneConnector(), static_cast<ILaneConnector*>(item));
    QCOMPARE(GLaneConnector::iToGLaneConnector(item), item);
    QCOMPARE(GLaneConnector::iToGLaneConnector(nullptr), static_cast<GLaneConnector*>(nullptr));
    QCOMPARE(item->section(), static_cast<ISection*>(connector));
    QCOMPARE(item->connector(), static_cast<IConnector*>(connector));
    // The argument is not used.
    QCOMPARE(item->fromLaneObject(123), static_cast<ILaneObject*>(fromLane));
    QCOMPARE(item->toLaneObject(0), static_cast<ILaneObject*>(toLane));
    QCOMPARE(item->fromLane(), static_cast<ILane*>(fromLane));
    QCOMPARE(item->toLane(), static_cast<ILane*>(toLane));
    QCOMPARE(item->parentItem(), static_cast<QGraphicsItem*>(connector));
    QCOMPARE(item->zValue(), connector->zValue() - 0.001);

    // Length: the record's, in pixels or metres.
    setScale(0.5);
    QCOMPARE(item->length(UnitOfMeasure::Metric), item->length(UnitOfMeasure::Default) * 0.5);

    LaneConnector* record = item->mpLaneConnector;
    const QJsonObject attrs{{QStringLiteral("k"), 1}};
    item->setOtherAttr(attrs);
    QCOMPARE(record->otherAttrsJson, attrs);
    item->setOtherAttr(QJsonObject());
    QCOMPARE(record->otherAttrsJson, attrs);
}

void TestGLaneConnector::routingSelectionCount()
{
    auto junction = rightTurn();
    junction->build({{0, 0}});
    GLaneConnector* item = junction->laneConnector(0);
    item->setRoutingSelected(false);
    QCOMPARE(item->mRoutingSelectedCount, 0);
    QVERIFY(!item->isRoutingSelected());
    item->setRoutingSelected(true);
    item->setRoutingSelected(true);
    item->setRoutingSelected(false);
    QCOMPARE(item->mRoutingSelectedCount, 1);
    QVERIFY(!item->isRoutingSelected());
}

void TestGLaneConnector::laneMissingLeavesNoGeometry()
{
    auto junction = rightTurn();
    junction->build({});
    // A record whose end lane belongs to the from-link, not the to-link.
    LaneConnector record(junction->record.get(), junction->from.record->mlLane.at(0),
                         junction->from.record->mlLane.at(0));
    std::unique_ptr<GLaneConnector> item(new GLaneConnector(junction->item.get(), &record));
    QCOMPARE(item->mpFromGLane, junction->from.lane(0));
    QCOMPARE(item->mpToGLane, static_cast<GLane*>(nullptr));
    QVERIFY(item->mlCenterPoint.isEmpty());
    QVERIFY(item->mlLeftBreakPoint.isEmpty());
    QCOMPARE(item->mLength, 0.0);
    QCOMPARE(item->toLane(), static_cast<ILane*>(nullptr));
    // Nothing to recompute without both lanes.
    item->calcuPointsAndLength();
    QVERIFY(item->mlCenterPoint.isEmpty());
}

void TestGLaneConnector::recordWithoutIdGetsOne()
{
    auto junction = rightTurn();
    junction->build({});
    LaneConnector record(junction->record.get(), junction->from.record->mlLane.at(0),
                         junction->to.record->mlLane.at(0));
    record.laneConnId = 0;
    std::unique_ptr<GLaneConnector> item(new GLaneConnector(junction->item.get(), &record));
    QVERIFY(record.laneConnId > 0);
    QCOMPARE(item->id(), record.laneConnId);
}

void TestGLaneConnector::laneWithoutCentreLine()
{
    auto junction = rightTurn();
    junction->build({{0, 0}});
    GLaneConnector* item = junction->laneConnector(0);
    QVERIFY(item->mLength > 0.0);
    GLane* fromLane = junction->from.lane(0);
    fromLane->mlCenterPoint = {QPointF(100, 0)};
    item->adjust();
    QVERIFY(item->mlCenterPoint.isEmpty());
    QVERIFY(item->mlCenterPoint3D.isEmpty());
    QVERIFY(item->mlSegmData.isEmpty());
    QCOMPARE(item->mLength, 0.0);
    QCOMPARE(item->length(UnitOfMeasure::Default), 0.0);
    QCOMPARE(item->segmLength(0), 0.0);
    QPointF point(1, 1);
    QVERIFY(!item->getPointByDist(0.0, point));
    QCOMPARE(item->distToStartPoint(QPointF(100, 0)), -1.0);
}

void TestGLaneConnector::curveFollowsControlPolygon_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<Points>("expected");
    QTest::addColumn<QList<double>>("heights");

    // P0 (0, 0), P1 (100, 0), P2 (110, 10), P3 (110, 100); c = |P1 P2| = 14.1421,
    // d = 0.293 c = 4.1436; C1 = P1 + d (1, 0) = (104.1436, 0); C2 = P2 + d (0, -1) = (110, 5.8564).
    QTest::newRow("4 points: the control polygon itself")
        << 4 << Points{{100, 0}, {104.1436, 0}, {110, 5.8564}, {110, 10}}
        << QList<double>{10, 12.5008, 17.4992, 20};
    // One cut at C1..C2: Q1 = C1 + (C2 - C1)·2/3, Q2 = C2 + (P2 - C2)/3.
    QTest::newRow("5 points: one corner cut")
        << 5 << Points{{100, 0}, {104.1436, 0}, {108.0479, 3.9042}, {110, 7.2376}, {110, 10}}
        << QList<double>{10, 12.5436, 15.9330, 18.3043, 20};
    // Then the corner at C1: P1 + (C1 - P1)·2/3 and C1 + (Q1 - C1)/3.
    QTest::newRow("6 points: two corner cuts")
        << 6 << Points{{100, 0}, {102.7624, 0}, {105.4451, 1.3014}, {108.0479, 3.9042}, {110, 7.2376}, {110, 10}}
        << QList<double>{10, 11.7211, 13.5788, 15.8722, 18.2789, 20};
    QTest::newRow("3 points: still the control polygon")
        << 3 << Points{{100, 0}, {104.1436, 0}, {110, 5.8564}, {110, 10}}
        << QList<double>{10, 12.5008, 17.4992, 20};
}

void TestGLaneConnector::curveFollowsControlPolygon()
{
    QFETCH(int, count);
    QFETCH(Points, expected);
    QFETCH(QList<double>, heights);

    auto junction = rightTurn();
    junction->build({{0, 0}});
    junction->withConnectorPointCount(count);
    GLaneConnector* item = junction->laneConnector(0);

    QCOMPARE(item->mlCenterPoint.size(), expected.size());
    QCOMPARE(item->mlCenterPoint3D.size(), expected.size());
    double length = 0.0;
    for (int i = 0; i < expected.size(); ++i) {
        QUOREL_COMPARE_NEAR(item->mlCenterPoint.at(i).x(), expected.at(i).x(), 1e-3);
        QUOREL_COMPARE_NEAR(item->mlCenterPoint.at(i).y(), expected.at(i).y(), 1e-3);
        // Heights run linearly with the distance along the curve from 10 to 20.
        QUOREL_COMPARE_NEAR(item->mlCenterPoint3D.at(i).z(), heights.at(i), 1e-3);
        if (i > 0)
            length += std::hypot(expected.at(i).x() - expected.at(i - 1).x(),
                                 expected.at(i).y() - expected.at(i - 1).y());
    }
    QUOREL_COMPARE_NEAR(item->mLength, length, 1e-3);
    QUOREL_COMPARE_NEAR(item->mpLaneConnector->mLength, length, 1e-3);
    QCOMPARE(item->mlCenterLinePoint, item->mlCenterPoint);
    QCOMPARE(item->mlSegmData.size(), expected.size() - 1);
    QUOREL_COMPARE_NEAR(item->segmLength(0), expected.at(1).x() - expected.at(0).x(), 1e-3);
    QCOMPARE(item->segmLength(expected.size() - 1), 0.0);
}

void TestGLaneConnector::controlDistances_data()
{
    QTest::addColumn<double>("gap");
    QTest::addColumn<double>("ext1");
    QTest::addColumn<double>("ext2");
    QTest::addColumn<Points>("expected");

    // Collinear ends 10 px (= 10 m) apart: P1 (100, 0), P2 (110, 0).
    QTest::newRow("default: 0.293 of a 10 m chord at both ends")
        << 10.0 << 0.0 << 0.0 << Points{{100, 0}, {102.93, 0}, {107.07, 0}, {110, 0}};
    QTest::newRow("ext1 0.4, ext2 0.6")
        << 10.0 << 0.4 << 0.6 << Points{{100, 0}, {104, 0}, {104, 0}, {110, 0}};
    // With ext2 = 0 the second control point is the to-lane's start.
    QTest::newRow("ext1 0.5, ext2 0") << 10.0 << 0.5 << 0.0 << Points{{100, 0}, {105, 0}, {110, 0}, {110, 0}};
}

void TestGLaneConnector::controlDistances()
{
    QFETCH(double, gap);
    QFETCH(double, ext1);
    QFETCH(double, ext2);
    QFETCH(Points, expected);

    auto junction = straightOn(gap, {4.0});
    junction->buildLinks();
    junction->record->ext1 = ext1;
    junction->record->ext2 = ext2;
    junction->build({{0, 0}});
    junction->withConnectorPointCount(4);
    const Points curve = junction->laneConnector(0)->mlCenterPoint;
    QCOMPARE(curve.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QUOREL_COMPARE_NEAR(curve.at(i).x(), expected.at(i).x(), 1e-9);
        QUOREL_COMPARE_NEAR(curve.at(i).y(), expected.at(i).y(), 1e-9);
    }
}

void TestGLaneConnector::extSettingsGiveTwelvePointsOnEveryLine()
{
    auto junction = rightTurn(2, 2);
    junction->buildLinks();
    junction->record->ext1 = 0.4;
    junction->record->ext2 = 0.6;
    junction->record->extSize = 12;
    GConnector* connector = junction->build({{0, 0}, {1, 1}});
    QCOMPARE(connector->mlCenterPoint.size(), 12);
    QCOMPARE(connector->mlLeftBreakPoint.size(), 12);
    QCOMPARE(connector->mlRightBreakPoint.size(), 12);
    for (GLaneConnector* item : connector->mlGLaneConnector) {
        QCOMPARE(item->mlCenterPoint.size(), 12);
        QCOMPARE(item->mlCenterPoint3D.size(), 12);
        QCOMPARE(item->mlLeftBreakPoint.size(), 12);
        QCOMPARE(item->mlLeftBreakPoint3D.size(), 12);
        QCOMPARE(item->mlRightBreakPoint.size(), 12);
        QCOMPARE(item->mlRightBreakPoint3D.size(), 12);
    }
}

void TestGLaneConnector::touchingLinksGiveStraightPiece()
{
    auto junction = straightOn(0.0, {3.0, 3.0});
    GConnector* connector = junction->build({{0, 0}, {1, 1}});
    QCOMPARE(connector->mlCenterPoint.size(), 2);
    for (GLaneConnector* item : connector->mlGLaneConnector) {
        const GLane* from = item->mpFromGLane;
        const GLane* to = item->mpToGLane;
        QCOMPARE(item->mlCenterPoint, (Points{from->mlCenterPoint.last(), to->mlCenterPoint.first()}));
        // The borders are cut to the centre line's count, which is never below 4.
        QCOMPARE(item->mlLeftBreakPoint.size(), 4);
        QCOMPARE(item->mlRightBreakPoint.size(), 4);
        QCOMPARE(item->mLength, 0.0);
    }
}

void TestGLaneConnector::zeroLengthCurveStaysFinite()
{
    auto junction = straightOn(0.0, {4.0});
    junction->from.record->mlVertex.last()->z = 5.0;
    junction->build({{0, 0}});
    // A connector line with more points makes the lane connector cut a curve of length 0.
    junction->withConnectorPointCount(6);
    GLaneConnector* item = junction->laneConnector(0);
    QCOMPARE(item->mlCenterPoint.size(), 6);
    QCOMPARE(item->mLength, 0.0);
    for (const QVector3D& p : item->mlCenterPoint3D) {
        QVERIFY(finite(p));
        QCOMPARE(p.z(), 5.0f);
    }
    for (const QVector3D& p : item->mlLeftBreakPoint3D + item->mlRightBreakPoint3D)
        QVERIFY(finite(p));
    for (const QList<QPointF>& dash : item->mlCenterLaneLine) {
        for (const QPointF& p : dash)
            QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
    }
    QPointF point;
    QVERIFY(item->getPointByDist(0.0, point));
    QCOMPARE(point, QPointF(100, 0));
    QCOMPARE(item->distToStartPoint(QPointF(100, 3)), 0.0);
}

void TestGLaneConnector::borderWithHeights()
{
    auto junction = rightTurn();
    junction->build({{0, 0}});
    junction->withConnectorPointCount(5);
    GLaneConnector* item = junction->laneConnector(0);

    // Left borders: from-lane y = -2 ending at (100, -2); to-lane x = 112 from (112, 10).
    // c = |(100,-2) (112,10)| = 16.9706, d = 0.293 c = 4.9724.
    const Points expected{{100, -2}, {104.9724, -2}, {109.6575, 2.6851}, {112, 6.6851}, {112, 10}};
    QCOMPARE(item->mlLeftBreakPoint.size(), expected.size());
    QCOMPARE(item->mlLeftBreakPoint3D.size(), expected.size());
    double T = 0.0;
    for (int i = 1; i < expected.size(); ++i)
        T += std::hypot(expected.at(i).x() - expected.at(i - 1).x(), expected.at(i).y() - expected.at(i - 1).y());
    double travelled = 0.0;
    for (int i = 0; i < expected.size(); ++i) {
        QUOREL_COMPARE_NEAR(item->mlLeftBreakPoint.at(i).x(), expected.at(i).x(), 1e-3);
        QUOREL_COMPARE_NEAR(item->mlLeftBreakPoint.at(i).y(), expected.at(i).y(), 1e-3);
        if (i > 0)
            travelled += std::hypot(expected.at(i).x() - expected.at(i - 1).x(),
                                    expected.at(i).y() - expected.at(i - 1).y());
        QUOREL_COMPARE_NEAR(item->mlLeftBreakPoint3D.at(i).z(), 10.0 + 10.0 * travelled / T, 1e-3);
    }
    // The ends are the lanes' own 3D points.
    QCOMPARE(item->mlLeftBreakPoint3D.first(), junction->from.lane(0)->mlLeftBreakPoint3D.last());
    QCOMPARE(item->mlLeftBreakPoint3D.last(), junction->to.lane(0)->mlLeftBreakPoint3D.first());
    QCOMPARE(item->mlRightBreakPoint.size(), 5);
    QVERIFY(!item->mlLeftLaneLine.isEmpty());
    QVERIFY(!item->mlRightLaneLine.isEmpty());

    // Outline: right border forward, then left border backward.
    QCOMPARE(item->mPolygon.size(), 10);
    QCOMPARE(item->mPolygon.first(), item->mlRightBreakPoint.first());
    QCOMPARE(item->mPolygon.last(), item->mlLeftBreakPoint.first());
    QCOMPARE(item->polygon(), item->mPolygon);
    // Bounds grown by 5 m to the left and top, 10 m to the right and bottom.
    const QRectF outline = item->mPolygon.boundingRect();
    QCOMPARE(item->mRect, outline.adjusted(-5, -5, 10, 10));
}

void TestGLaneConnector::storedCentreLineUsedUnchanged()
{
    auto junction = rightTurn();
    junction->build({{0, 0}});
    GLaneConnector* item = junction->laneConnector(0);
    QJsonArray data;
    data.append(QJsonObject{{"x", 100}, {"y", 0}, {"z", 3}});
    data.append(QJsonObject{{"x", 105}, {"y", 2}, {"z", 4}});
    data.append(QJsonObject{{"x", 110}, {"y", 10}});
    item->mpLaneConnector->centerLinePointsJson = QJsonObject{{"data", data}};
    item->adjust();
    QCOMPARE(item->mlCenterPoint3D, (QList<QVector3D>{{100, 0, 3}, {105, 2, 4}, {110, 10, 0}}));
    QCOMPARE(item->mlCenterPoint, (Points{{100, 0}, {105, 2}, {110, 10}}));
    QUOREL_COMPARE_NEAR(item->mLength, std::hypot(5, 2) + std::hypot(5, 8), 1e-9);
    // The borders are still computed from the lanes, with the stored line's count (at least 4).
    QCOMPARE(item->mlLeftBreakPoint.first(), QPointF(100, -2));
    QCOMPARE(item->mlLeftBreakPoint.last(), QPointF(112, 10));
    QCOMPARE(item->mlLeftBreakPoint.size(), 4);
}

void TestGLaneConnector::storedPointsRoundTrip()
{
    auto junction = rightTurn();
    junction->build({{0, 0}});
    junction->withConnectorPointCount(5);
    GLaneConnector* item = junction->laneConnector(0);
    const QList<QVector3D> centre = item->mlCenterPoint3D;
    item->buildJsonPoints();
    LaneConnector* record = item->mpLaneConnector;
    QCOMPARE(RoadItemTools::pointCount(record->centerLinePointsJson), 5);
    QCOMPARE(RoadItemTools::readPoints(record->leftBreakPointsJson), item->mlLeftBreakPoint3D);
    QCOMPARE(RoadItemTools::readPoints(record->rightBreakPointsJson), item->mlRightBreakPoint3D);
    // From now on the stored line is used, whatever the connector's count.
    junction->withConnectorPointCount(9);
    QCOMPARE(item->mlCenterPoint3D, centre);
}

void TestGLaneConnector::reBuildPoints()
{
    auto junction = rightTurn();
    junction->build({{0, 0}});
    GLaneConnector* item = junction->laneConnector(0);
    const Points before = item->mlCenterPoint;
    const double length = item->mLength;
    const QList<QVector3D> centre{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    const QList<QVector3D> left{{1, 0, 0}, {2, 0, 0}};
    const QList<QVector3D> right{{3, 0, 0}, {4, 0, 1}};

    // One list of a single point: nothing changes.
    item->reBuildPoints({{"center", centre}, {"left", left}, {"right", {QVector3D(1, 1, 1)}}});
    QCOMPARE(item->mlCenterPoint, before);
    // A missing key reads as an empty list.
    item->reBuildPoints({{"center", centre}, {"left", left}});
    QCOMPARE(item->mlCenterPoint, before);

    item->reBuildPoints({{"center", centre}, {"left", left}, {"right", right}});
    QCOMPARE(item->mlCenterPoint3D, centre);
    QCOMPARE(item->mlCenterPoint, (Points{{1, 2}, {4, 5}, {7, 8}}));
    QCOMPARE(item->mlLeftBreakPoint3D, left);
    QCOMPARE(item->mlRightBreakPoint, (Points{{3, 0}, {4, 0}}));
    // Nothing else is recomputed until the next adjust().
    QCOMPARE(item->mLength, length);
}

void TestGLaneConnector::pluginCurveHook_data()
{
    QTest::addColumn<int>("efficiency");
    QTest::addColumn<double>("centreControl");
    QTest::addColumn<double>("leftControl");

    // The hook answers 1 px for both ends; unhooked, d = 0.293 c (4.1436 centre, 4.9724 left border).
    QTest::newRow("hook shapes centre line and borders") << 0 << 101.0 << 101.0;
    QTest::newRow("__efficiency 2 skips it for the centre line only") << 2 << 104.1436 << 101.0;
    QTest::newRow("__efficiency 1 keeps it") << 1 << 101.0 << 101.0;
}

void TestGLaneConnector::pluginCurveHook()
{
    QFETCH(int, efficiency);
    QFETCH(double, centreControl);
    QFETCH(double, leftControl);

    auto junction = rightTurn();
    junction->build({{0, 0}});
    HookGuard hooks(efficiency);
    junction->withConnectorPointCount(4);
    GLaneConnector* item = junction->laneConnector(0);
    QUOREL_COMPARE_NEAR(item->mlCenterPoint.at(1).x(), centreControl, 1e-3);
    QUOREL_COMPARE_NEAR(item->mlLeftBreakPoint.at(1).x(), leftControl, 1e-3);
    // Asked with the connector's type and id, also for lane connectors.
    QCOMPARE(hooks.plugin.net.lastType, 65540);
    QCOMPARE(hooks.plugin.net.lastId, 7L);
}

void TestGLaneConnector::adjustAfterChange_data()
{
    QTest::addColumn<QString>("change");

    // Between the lane connectors' construction and the connector's adjust.
    QTest::newRow("nothing") << QString();
    QTest::newRow("from-lane end moved") << QStringLiteral("lane");
    QTest::newRow("lane end height") << QStringLiteral("height");
    QTest::newRow("connector point count") << QStringLiteral("count");
    QTest::newRow("ext settings") << QStringLiteral("ext");
    QTest::newRow("stored centre line") << QStringLiteral("stored");
    QTest::newRow("scale") << QStringLiteral("scale");
    QTest::newRow("hook answer") << QStringLiteral("hook");
    QTest::newRow("points set by the programming interface") << QStringLiteral("rebuild");
}

void TestGLaneConnector::adjustAfterChange()
{
    QFETCH(QString, change);

    FixedCurvePlugin plugin;
    gpVelkPlugin = &plugin;
    auto junction = rightTurn(2, 2);
    junction->buildLinks();
    junction->addRecord(0, 0);
    junction->addRecord(1, 1);
    GConnector* connector = new GConnector(junction->record.get(), junction->from.item.get(), junction->to.item.get());
    junction->item.reset(connector);
    connector->buildGLaneConnectors();

    GLaneConnector* item = junction->laneConnector(1);
    GLane* fromLane = item->mpFromGLane;
    if (change == QLatin1String("lane")) {
        fromLane->mlCenterPoint.last() += QPointF(0.0, -1.5);
        fromLane->mlLeftBreakPoint.last() += QPointF(0.0, -1.5);
        fromLane->mlRightBreakPoint.last() += QPointF(0.0, -1.5);
    } else if (change == QLatin1String("height")) {
        fromLane->mlLeftBreakPoint3D.last().setZ(30.0f);
        fromLane->mlCenterPoint3D.last().setZ(30.0f);
    } else if (change == QLatin1String("count")) {
        // The connector's own lines are recomputed by its adjust; a stored
        // point count on the record changes them.
        junction->record->ext1 = 0.3;
        junction->record->ext2 = 0.3;
        junction->record->extSize = 7;
    } else if (change == QLatin1String("ext")) {
        junction->record->ext1 = 0.2;
        junction->record->ext2 = 0.4;
    } else if (change == QLatin1String("stored")) {
        QJsonArray data;
        for (int i = 0; i < 5; ++i)
            data.append(QJsonObject{{QStringLiteral("x"), 100.0 + i}, {QStringLiteral("y"), double(i)},
                                    {QStringLiteral("z"), 12.0}});
        item->mpLaneConnector->centerLinePointsJson = QJsonObject{{QStringLiteral("data"), data}};
    } else if (change == QLatin1String("scale")) {
        setScale(0.5);
    } else if (change == QLatin1String("hook")) {
        plugin.net.answer = 7.0;
    } else if (change == QLatin1String("rebuild")) {
        QMap<QString, QList<QVector3D>> points;
        points.insert(QStringLiteral("center"), {QVector3D(100, 0, 1), QVector3D(110, 10, 1)});
        points.insert(QStringLiteral("left"), {QVector3D(100, -2, 1), QVector3D(112, 10, 1)});
        points.insert(QStringLiteral("right"), {QVector3D(100, 2, 1), QVector3D(108, 10, 1)});
        item->reBuildPoints(points);
    }
    connector->adjust();
    const Geometry adjusted(item);
    const Geometry reference = recomputed(item);
    gpVelkPlugin = nullptr;
    QVERIFY(adjusted == reference);
    QVERIFY(adjusted.centre.size() >= 2);
}

void TestGLaneConnector::adjustAsksHookOncePerLine()
{
    // Each computation of a curved lane connector asks the hook for its
    // centre line and both borders; an adjust owes those calls even when
    // the lines come out as they were.
    auto junction = rightTurn();
    junction->build({{0, 0}});
    junction->withConnectorPointCount(4);
    FixedCurvePlugin plugin;
    gpVelkPlugin = &plugin;
    GLaneConnector* item = junction->laneConnector(0);
    item->adjust();
    const Geometry first(item);
    QCOMPARE(plugin.net.calls, 3);
    item->adjust();
    QCOMPARE(plugin.net.calls, 6);
    QVERIFY(Geometry(item) == first);
    QVERIFY(recomputed(item) == first);
    gpVelkPlugin = nullptr;
}

void TestGLaneConnector::laneLineDashes_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<Points>("line");
    QTest::addColumn<QList<Points>>("dashes");

    QTest::newRow("7 m straight: 0-2, 3-5, 6-7")
        << 1.0 << Points{{0, 0}, {7, 0}}
        << QList<Points>{{{0, 0}, {2, 0}}, {{3, 0}, {5, 0}}, {{6, 0}, {7, 0}}};
    QTest::newRow("8 m straight: 0-2, 3-5, 6-8")
        << 1.0 << Points{{0, 0}, {8, 0}}
        << QList<Points>{{{0, 0}, {2, 0}}, {{3, 0}, {5, 0}}, {{6, 0}, {8, 0}}};
    // A gap across a bend: 2.5 m, then 5 m; the gap ends 0.5 m into the second segment.
    QTest::newRow("gap across a bend")
        << 1.0 << Points{{0, 0}, {2.5, 0}, {2.5, 5}}
        << QList<Points>{{{0, 0}, {2, 0}}, {{2.5, 0.5}, {2.5, 2.5}}, {{2.5, 3.5}, {2.5, 5}}};
    // A dash across a bend: 1 m, then 10 m; the first dash ends 1 m into the second segment.
    QTest::newRow("dash across a bend")
        << 1.0 << Points{{0, 0}, {1, 0}, {1, 10}}
        << QList<Points>{{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 2}, {1, 4}}, {{1, 5}, {1, 7}}, {{1, 8}, {1, 10}}};
    QTest::newRow("metres at 0.5 m per pixel")
        << 0.5 << Points{{0, 0}, {14, 0}}
        << QList<Points>{{{0, 0}, {4, 0}}, {{6, 0}, {10, 0}}, {{12, 0}, {14, 0}}};
    QTest::newRow("one point: none") << 1.0 << Points{{0, 0}} << QList<Points>();
}

void TestGLaneConnector::laneLineDashes()
{
    QFETCH(double, scale);
    QFETCH(Points, line);
    QFETCH(QList<Points>, dashes);

    auto junction = rightTurn();
    junction->build({{0, 0}});
    setScale(scale);
    QList<QList<QPointF>> actual{{QPointF(9, 9)}};
    junction->laneConnector(0)->calculateLaneLinePoint(line, actual);
    QCOMPARE(actual.size(), dashes.size());
    for (int i = 0; i < dashes.size(); ++i) {
        QCOMPARE(actual.at(i).size(), 2);
        for (int j = 0; j < 2; ++j) {
            QUOREL_COMPARE_NEAR(actual.at(i).at(j).x(), dashes.at(i).at(j).x(), 1e-9);
            QUOREL_COMPARE_NEAR(actual.at(i).at(j).y(), dashes.at(i).at(j).y(), 1e-9);
        }
    }
}

void TestGLaneConnector::neighbours_data()
{
    QTest::addColumn<Pairs>("pairs");
    QTest::addColumn<QList<int>>("left");
    QTest::addColumn<QList<int>>("right");

    // Indices into the connector's list; -1 for none.
    QTest::newRow("three parallel lane connectors")
        << Pairs{{0, 0}, {1, 1}, {2, 2}} << QList<int>{1, 2, -1} << QList<int>{-1, 0, 1};
    QTest::newRow("a lane shift beside a straight one")
        << Pairs{{0, 1}, {1, 1}} << QList<int>{-1, -1} << QList<int>{-1, -1};
    QTest::newRow("two shifts side by side")
        << Pairs{{0, 1}, {1, 2}} << QList<int>{1, -1} << QList<int>{-1, 0};
}

void TestGLaneConnector::neighbours()
{
    QFETCH(Pairs, pairs);
    QFETCH(QList<int>, left);
    QFETCH(QList<int>, right);

    auto junction = straightOn(10.0, {3.0, 3.0, 3.0});
    GConnector* connector = junction->build(pairs);
    const QList<GLaneConnector*> items = connector->mlGLaneConnector;
    QCOMPARE(items.size(), pairs.size());
    for (int i = 0; i < items.size(); ++i) {
        items.at(i)->calcNeighborGLaneConnector();
        QCOMPARE(items.at(i)->leftGLaneConnector(), left.at(i) < 0 ? nullptr : items.at(left.at(i)));
        QCOMPARE(items.at(i)->rightGLaneConnector(), right.at(i) < 0 ? nullptr : items.at(right.at(i)));
    }
}

void TestGLaneConnector::virtualLaneConnectors_data()
{
    QTest::addColumn<double>("fromWidth");
    QTest::addColumn<double>("toWidth");
    QTest::addColumn<Pairs>("expected");

    // Shared lanes of 3.3 m hold 4 virtual lanes, 2.5 m 3, 2.4 m 2; an ordinary lane none.
    QTest::newRow("4 into 2") << 3.3 << 2.4 << Pairs{{0, 0}, {1, 0}, {2, 0}, {3, 1}};
    QTest::newRow("2 into 4") << 2.4 << 3.3 << Pairs{{0, 0}, {0, 1}, {0, 2}, {1, 3}};
    QTest::newRow("3 into a lane without") << 2.5 << 0.0 << Pairs{{0, -1}, {1, -1}, {2, -1}};
    QTest::newRow("a lane without into 2") << 0.0 << 2.4 << Pairs{{-1, 0}, {-1, 1}};
    QTest::newRow("3 into 3") << 2.5 << 2.5 << Pairs{{0, 0}, {1, 1}, {2, 2}};
    QTest::newRow("two ordinary lanes") << 0.0 << 0.0 << Pairs();
}

void TestGLaneConnector::virtualLaneConnectors()
{
    QFETCH(double, fromWidth);
    QFETCH(double, toWidth);
    QFETCH(Pairs, expected);

    // Width 0 stands for an ordinary 3.5 m lane.
    auto junction = straightOn(10.0, {fromWidth > 0 ? fromWidth : 3.5});
    junction->to.record->mlLane.first()->width = toWidth > 0 ? toWidth : 3.5;
    const QString shared = gSpecialWords.getWord(QStringLiteral("机非共享"));
    if (fromWidth > 0)
        junction->from.record->mlLane.first()->actionType = shared;
    if (toWidth > 0)
        junction->to.record->mlLane.first()->actionType = shared;
    junction->build({{0, 0}});
    GLaneConnector* item = junction->laneConnector(0);
    QCOMPARE(item->virtualLaneConnectorCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const VirtualLaneConnector* virtualConnector = item->mlVirtualLaneConnector.at(i);
        QCOMPARE(virtualConnector->mFromNumber, expected.at(i).first);
        QCOMPARE(virtualConnector->mToNumber, expected.at(i).second);
        QVERIFY(virtualConnector->mLength > 0.0);
        QCOMPARE(virtualConnector->mlSegmData.size(), virtualConnector->mlPoint.size() - 1);
        QCOMPARE(virtualConnector->mpNeighbor1, static_cast<VirtualLaneConnector*>(nullptr));
    }
}

void TestGLaneConnector::virtualLaneConnectorPointCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected");
    QTest::newRow("7 points on the curve") << 7 << 7;
    QTest::newRow("3 points on the curve") << 3 << 4;
}

void TestGLaneConnector::virtualLaneConnectorPointCount()
{
    QFETCH(int, count);
    QFETCH(int, expected);

    auto junction = straightOn(10.0, {2.4});
    junction->to.record->mlLane.first()->width = 2.4;
    const QString shared = gSpecialWords.getWord(QStringLiteral("机非共享"));
    junction->from.record->mlLane.first()->actionType = shared;
    junction->to.record->mlLane.first()->actionType = shared;
    junction->build({{0, 0}});
    junction->withConnectorPointCount(count);
    GLaneConnector* item = junction->laneConnector(0);
    QCOMPARE(item->virtualLaneConnectorCount(), 2);
    for (const VirtualLaneConnector* virtualConnector : item->mlVirtualLaneConnector)
        QCOMPARE(virtualConnector->mlPoint.size(), expected);
}

// The queries run on the collinear curve (100, 0), (102.93, 0), (107.07, 0), (110, 0).
void TestGLaneConnector::distancesWithSegmentIndex()
{
    auto junction = straightOn(10.0, {4.0});
    junction->build({{0, 0}});
    junction->withConnectorPointCount(4);
    GLaneConnector* item = junction->laneConnector(0);
    QCOMPARE(item->mlSegmData.size(), 3);

    int index = 2;
    // With the index: the straight distance from the segment's start (no projection).
    QUOREL_COMPARE_NEAR(item->distToFirstPoint(QPointF(107.07, 3), index, true), 7.07 + 3.0, 1e-9);
    QUOREL_COMPARE_NEAR(item->distToLastPoint(QPointF(107.07, 3), index, true), 10.0 - 7.07 - 3.0, 1e-9);
    QCOMPARE(index, 2);
    // Without: the foot point on the curve.
    QUOREL_COMPARE_NEAR(item->distToFirstPoint(QPointF(108, 3), index, false), 8.0, 1e-9);
    QUOREL_COMPARE_NEAR(item->distToLastPoint(QPointF(108, 3), index, false), 2.0, 1e-9);
    QUOREL_COMPARE_NEAR(item->distToStartPointWithSegmIndex(QPointF(101, 1), 0, true), std::hypot(1, 1), 1e-9);
    // An index outside the table with useIndex: 0 for the remaining length, a search for the distance.
    index = -1;
    QCOMPARE(item->distToLastPoint(QPointF(105, 0), index, true), 0.0);
    index = 3;
    QCOMPARE(item->distToLastPoint(QPointF(105, 0), index, true), 0.0);
    QUOREL_COMPARE_NEAR(item->distToFirstPoint(QPointF(105, 0), index, true), 5.0, 1e-9);

    QUOREL_COMPARE_NEAR(item->segmLength(0), 2.93, 1e-9);
    QUOREL_COMPARE_NEAR(item->segmLength(1), 4.14, 1e-9);
    QCOMPARE(item->segmLength(3), 0.0);
    QCOMPARE(item->segmLength(-1), 0.0);
}

void TestGLaneConnector::pointsFarFromCurve()
{
    auto junction = straightOn(10.0, {4.0});
    junction->build({{0, 0}});
    junction->withConnectorPointCount(4);
    GLaneConnector* item = junction->laneConnector(0);
    const QPointF far(105, 200000);
    int index = 0;
    QCOMPARE(item->distToFirstPoint(far, index, false), 0.0);
    QCOMPARE(item->distToLastPoint(far, index, false), 0.0);
    QCOMPARE(item->distToStartPoint(far), -1.0);
    QCOMPARE(item->distToStartPoint(far, UnitOfMeasure::Metric), -1.0);
    QVERIFY(item->leftBreak3DsPartly(far, QPointF(105, 0)).isEmpty());
    QVERIFY(item->rightBreak3DsPartly(QPointF(105, 0), far).isEmpty());
}

void TestGLaneConnector::pointAtDistance()
{
    auto junction = straightOn(10.0, {4.0});
    junction->build({{0, 0}});
    junction->withConnectorPointCount(4);
    GLaneConnector* item = junction->laneConnector(0);

    QPointF point(-7, -7);
    int index = 42;
    QVERIFY(!item->getPointAndIndexByDist(11.0, point, index));
    QCOMPARE(point, QPointF(-7, -7));
    QCOMPARE(index, 42);

    QVERIFY(item->getPointAndIndexByDist(5.0, point, index));
    QUOREL_COMPARE_NEAR(point.x(), 105.0, 1e-9);
    QCOMPARE(index, 1);

    QVERIFY(item->getPointByDist(item->length(UnitOfMeasure::Default), point));
    QUOREL_COMPARE_NEAR(point.x(), 110.0, 1e-9);
    QUOREL_COMPARE_NEAR(point.y(), 0.0, 1e-9);
    QVERIFY(!item->getPointByDist(-0.1, point));
    QVERIFY(!item->getPointByDist(10.1, point));
}

void TestGLaneConnector::metricQueries()
{
    auto junction = straightOn(10.0, {4.0});
    junction->build({{0, 0}});
    junction->withConnectorPointCount(4);
    GLaneConnector* item = junction->laneConnector(0);
    setScale(0.5);
    const QPointF p(104, 1);
    QUOREL_COMPARE_NEAR(item->distToStartPoint(p, UnitOfMeasure::Metric),
                        item->distToStartPoint(p / 0.5, UnitOfMeasure::Default) * 0.5, 1e-9);
    QUOREL_COMPARE_NEAR(item->distToStartPoint(QPointF(52.5, 0), UnitOfMeasure::Metric), 2.5, 1e-9);

    QPointF point;
    int index = -1;
    QVERIFY(item->getPointAndIndexByDist(2.5, point, index, UnitOfMeasure::Metric));
    QUOREL_COMPARE_NEAR(point.x(), 52.5, 1e-9);
    QCOMPARE(index, 1);
    QVERIFY(item->getPointByDist(5.0, point, UnitOfMeasure::Metric));
    QVERIFY(!item->getPointByDist(5.1, point, UnitOfMeasure::Metric));

    QCOMPARE(item->centerBreakPoints(UnitOfMeasure::Metric).last(), QPointF(55, 0));
    QCOMPARE(item->centerBreakPoints().last(), QPointF(110, 0));
    QCOMPARE(item->leftBreakPoint3Ds(UnitOfMeasure::Metric).first(), item->mlLeftBreakPoint3D.first() * 0.5f);
    QCOMPARE(item->rightBreakPoints(UnitOfMeasure::Metric).size(), item->mlRightBreakPoint.size());
}

void TestGLaneConnector::partialBorders()
{
    auto junction = straightOn(10.0, {4.0});
    junction->build({{0, 0}});
    junction->withConnectorPointCount(4);
    GLaneConnector* item = junction->laneConnector(0);
    // Left border y = -2 with the curve's points.
    const QList<QVector3D> left = item->leftBreak3DsPartly(QPointF(101, 0), QPointF(109, 0));
    QCOMPARE(left.size(), 4);
    QUOREL_COMPARE_NEAR(left.at(0).x(), 101.0, 1e-4);
    QUOREL_COMPARE_NEAR(left.at(0).y(), -2.0, 1e-4);
    QUOREL_COMPARE_NEAR(left.at(1).x(), 102.93, 1e-4);
    QUOREL_COMPARE_NEAR(left.at(2).x(), 107.07, 1e-4);
    QUOREL_COMPARE_NEAR(left.at(3).x(), 109.0, 1e-4);
    const QList<QVector3D> right = item->rightBreak3DsPartly(QPointF(101, 0), QPointF(102, 0));
    QCOMPARE(right.size(), 2);
    QUOREL_COMPARE_NEAR(right.at(1).y(), 2.0, 1e-4);
    setScale(0.5);
    const QList<QVector3D> metric = item->leftBreak3DsPartly(QPointF(50.5, 0), QPointF(54.5, 0),
                                                            UnitOfMeasure::Metric);
    QCOMPARE(metric.size(), 4);
    QUOREL_COMPARE_NEAR(metric.first().x(), 50.5, 1e-4);
    QUOREL_COMPARE_NEAR(metric.first().y(), -1.0, 1e-4);
}

QUOREL_TEST_MAIN(TestGLaneConnector)
#include "tst_GLaneConnector.moc"
