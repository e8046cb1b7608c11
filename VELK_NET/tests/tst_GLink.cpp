// The link item: interface answers in scene units and metres, lanes and the
// middle lane, elevations, stored point sets, borders and vertex editing.

#include "tests/common/QuorelTest.h"
#include "tst_road_fixture.h"

#include "VELK_NET/items/road/GLinkCenterLine.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"

#include <QtCore/QJsonArray>

#include <cmath>

using namespace RoadFixture;

namespace {

QJsonObject pointSet(const QList<QVector3D>& points)
{
    return RoadItemTools::toJson(points);
}

bool finite(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

class TestGLink : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(0.5); }
    void cleanup() { setScale(1.0); }

    void widthAndLengthByUnit_data();
    void widthAndLengthByUnit();
    void recordSetters();
    void middleLaneAnswersQueries_data();
    void middleLaneAnswersQueries();
    void bordersAroundPolyline();
    void degenerateLinksAnswerFailureValues_data();
    void degenerateLinksAnswerFailureValues();
    void elevationFromEndVertices();
    void autoZInterpolatesInnerVertices_data();
    void autoZInterpolatesInnerVertices();
    void storedPointSets();
    void vertexHandles();
    void limitLanesByVehicleType();
    void laneListsChangeOnlyWithMatchingCount();
    void addLaneOfWrappedRecordOnlyAdjusts();
    void addLaneAtIndex();
    void buildGLanesHandsOldLanesToScene();
    void neighbourCentreLines();
    void reBuildGLanes();
    void removeAndInsertVertices();
    void hiddenLinksHaveNoBounds();
};

void TestGLink::widthAndLengthByUnit_data()
{
    QTest::addColumn<QList<double>>("widths");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("length");

    // 3.5 + 3.25 = 6.75 m; 200 px × 0.5 m/px = 100 m
    QTest::newRow("two lanes, metres") << QList<double>{3.5, 3.25} << int(Metric) << 6.75 << 100.0;
    // 6.75 m / 0.5 = 13.5 px; length as stored, 200 px
    QTest::newRow("two lanes, pixels") << QList<double>{3.5, 3.25} << int(Default) << 13.5 << 200.0;
    // any unit other than 2 means pixels
    QTest::newRow("unit 7 means pixels") << QList<double>{3.5, 3.25} << 7 << 13.5 << 200.0;
    // one lane of 3 m: 3 m, 6 px
    QTest::newRow("one lane, metres") << QList<double>{3.0} << int(Metric) << 3.0 << 100.0;
}

void TestGLink::widthAndLengthByUnit()
{
    QFETCH(QList<double>, widths);
    QFETCH(int, unit);
    QFETCH(double, width);
    QFETCH(double, length);
    LinkUnderTest link(1, eastward(200.0), widths);
    GLink* item = link.build();
    QUOREL_COMPARE_NEAR(item->width(UnitOfMeasure(unit)), width, 1e-9);
    QUOREL_COMPARE_NEAR(item->length(UnitOfMeasure(unit)), length, 1e-9);
    QCOMPARE(item->laneCount(), widths.size());
    QCOMPARE(item->lanes().size(), widths.size());
    QCOMPARE(item->type(), 65538);
    QCOMPARE(GLink::iToGLink(item), item);
}

void TestGLink::recordSetters()
{
    LinkUnderTest link(2, eastward(100.0), {3.5});
    GLink* item = link.build();
    item->setLimitSpeed(60.0, Metric);
    QCOMPARE(item->limitSpeed(Metric), 60.0);
    QCOMPARE(item->limitSpeed(Default), 60.0);

    item->setMinSpeed(10.0);
    item->setMinSpeed(-1.0);
    QCOMPARE(item->minSpeed(), 10.0);

    QJsonObject attrs{{"k", 1}};
    item->setOtherAttr(attrs);
    item->setOtherAttr(QJsonObject());
    QCOMPARE(item->otherAttr(), attrs);

    QVERIFY(!item->fromSection(0));
    QVERIFY(!item->toSection(0));
    QCOMPARE(item->castToLink(), static_cast<ILink*>(item));
    QVERIFY(!item->castToConnector());
}

void TestGLink::middleLaneAnswersQueries_data()
{
    QTest::addColumn<int>("laneCount");
    QTest::addColumn<double>("expectedY");

    // lanes of 2 m at 1 m/px; lane k centre at W/2 - 2(k-1) - 1 to the right (+y)
    // one lane: lane 1, 1 - 0 - 1 = 0
    QTest::newRow("one lane uses lane 1") << 1 << 0.0;
    // two lanes: index 1 = lane 2, 2 - 2 - 1 = -1
    QTest::newRow("two lanes use lane 2") << 2 << -1.0;
    // three lanes: index 1 = lane 2, 3 - 2 - 1 = 0
    QTest::newRow("three lanes use lane 2") << 3 << 0.0;
    // four lanes: index 2 = lane 3, 4 - 4 - 1 = -1
    QTest::newRow("four lanes use lane 3") << 4 << -1.0;
}

void TestGLink::middleLaneAnswersQueries()
{
    QFETCH(int, laneCount);
    QFETCH(double, expectedY);
    setScale(1.0);
    LinkUnderTest link(3, eastward(100.0), QVector<double>(laneCount, 2.0).toList());
    GLink* item = link.build();
    QPointF point;
    QVERIFY(item->getPointByDist(0.0, point));
    QUOREL_COMPARE_NEAR(point.x(), 0.0, 1e-9);
    QUOREL_COMPARE_NEAR(point.y(), expectedY, 1e-9);
    // (40, y) lies 40 px along the middle lane
    QUOREL_COMPARE_NEAR(item->distToStartPoint(QPointF(40.0, expectedY)), 40.0, 1e-9);
    int index = -1;
    QVERIFY(item->getPointAndIndexByDist(100.0, point, index));
    QCOMPARE(index, 0);
}

void TestGLink::bordersAroundPolyline()
{
    // 3.5 + 3.5 = 7 m at 0.5 m/px = 14 px: borders at ±7 px
    LinkUnderTest link(4, eastward(100.0, 10.0), {3.5, 3.5});
    GLink* item = link.build();
    QCOMPARE(item->leftBreakPoints().size(), 2);
    QUOREL_COMPARE_NEAR(item->leftBreakPoints().first().y(), 3.0, 1e-9);    // 10 - 7
    QUOREL_COMPARE_NEAR(item->rightBreakPoints().first().y(), 17.0, 1e-9);  // 10 + 7
    // metric: 17 px × 0.5 = 8.5 m
    QUOREL_COMPARE_NEAR(item->rightBreakPoints(Metric).first().y(), 8.5, 1e-9);
    const QPolygonF polygon = item->polygon();
    QCOMPARE(polygon.size(), 4);
    QCOMPARE(polygon.at(0), QPointF(0, 17));    // right border in order
    QCOMPARE(polygon.at(2), QPointF(100, 3));   // then left border reversed
    // the outer lanes' borders with heights: lane 2 left, lane 1 right
    QUOREL_COMPARE_NEAR(item->leftBreakPoint3Ds().first().y(), 3.0, 1e-5);
    QUOREL_COMPARE_NEAR(item->rightBreakPoint3Ds(Metric).first().y(), 8.5, 1e-5);
    // bounding rectangle grown by 1 m = 2 px on every side
    QCOMPARE(item->boundingRect(), QRectF(-2, 1, 104, 18));
}

void TestGLink::degenerateLinksAnswerFailureValues_data()
{
    QTest::addColumn<QList<QVector3D>>("points");
    QTest::addColumn<QList<double>>("widths");

    QTest::newRow("no lanes") << eastward(100.0) << QList<double>{};
    QTest::newRow("one-point polyline") << QList<QVector3D>{QVector3D(5, 5, 0)} << QList<double>{3.5};
    QTest::newRow("no vertices") << QList<QVector3D>{} << QList<double>{3.5, 3.5};
    QTest::newRow("zero-length polyline") << QList<QVector3D>{QVector3D(5, 5, 0), QVector3D(5, 5, 0)}
                                          << QList<double>{3.5};
}

void TestGLink::degenerateLinksAnswerFailureValues()
{
    QFETCH(QList<QVector3D>, points);
    QFETCH(QList<double>, widths);
    LinkUnderTest link(5, points, widths);
    GLink* item = link.build();
    QPointF point(1, 2);
    int index = 7;
    const double dist = item->distToStartPoint(QPointF(3, 3));
    QVERIFY(std::isfinite(dist));
    if (widths.isEmpty() || points.size() < 2)
        QCOMPARE(dist, -1.0);
    QVERIFY(!item->getPointByDist(1.0, point));
    item->getPointAndIndexByDist(50.0, point, index);
    QVERIFY(finite(point));
    QVERIFY(std::isfinite(item->length(Metric)));
    QVERIFY(std::isfinite(item->width(Default)));
    QVERIFY(std::isfinite(item->distToLastPoint(QPointF(3, 3))));
    if (widths.isEmpty()) {
        QVERIFY(item->leftBreakPoint3Ds().isEmpty());
        QVERIFY(item->rightBreakPoint3Ds().isEmpty());
    }
    for (const QPointF& p : item->leftBreakPoints() + item->rightBreakPoints())
        QVERIFY(finite(p));
}

void TestGLink::elevationFromEndVertices()
{
    // (0 + 10) / 2 = 5
    LinkUnderTest link(6, {QVector3D(0, 0, 0), QVector3D(100, 0, 10)}, {3.5});
    GLink* item = link.build();
    QCOMPARE(item->zValue(), 5.0);
    QCOMPARE(item->z(Metric), 2.5);   // 5 px × 0.5
    for (GVertex* handle : item->mlGVertex)
        QCOMPARE(handle->zValue(), 5.0);
    QCOMPARE(item->mpCenterLine->zValue(), 5.0);
    QCOMPARE(item->mlGLane.at(0)->zValue(), 5.0 - 0.0001);

    // adjust after the end heights changed: (0 + 4) / 2 = 2
    link.record->mlVertex.last()->z = 4.0;
    item->adjust(false);
    QCOMPARE(item->zValue(), 2.0);
    QCOMPARE(item->mlGVertex.last()->zValue(), 2.0);
}

void TestGLink::autoZInterpolatesInnerVertices_data()
{
    QTest::addColumn<bool>("autoZ");
    QTest::addColumn<double>("middleZ");

    // 0 + (10 - 0) × 25 / 100 = 2.5
    QTest::newRow("autoZ set") << true << 2.5;
    // kept: its own 7
    QTest::newRow("autoZ cleared") << false << 7.0;
}

void TestGLink::autoZInterpolatesInnerVertices()
{
    QFETCH(bool, autoZ);
    QFETCH(double, middleZ);
    LinkUnderTest link(7, {QVector3D(0, 0, 0), QVector3D(25, 0, 7), QVector3D(100, 0, 10)}, {3.5});
    link.record->autoZ = autoZ;
    GLink* item = link.build();
    QUOREL_COMPARE_NEAR(link.record->mlVertex.at(1)->z, middleZ, 1e-9);
    QUOREL_COMPARE_NEAR(item->centerBreakPoint3Ds().at(1).z(), middleZ, 1e-6);
    // heights convert with the rest: 10 × 0.5 = 5
    QUOREL_COMPARE_NEAR(item->centerBreakPoint3Ds(Metric).last().z(), 5.0, 1e-6);
}

void TestGLink::storedPointSets()
{
    // A stored left border is used as stored, whatever the width says.
    {
        LinkUnderTest link(8, eastward(100.0), {3.5});
        link.record->leftBreakPointsJson = pointSet({QVector3D(0, -50, 1), QVector3D(100, -50, 2)});
        GLink* item = link.build();
        QCOMPARE(item->mlLeftBreakPoint, (QList<QPointF>{QPointF(0, -50), QPointF(100, -50)}));
        QCOMPARE(item->mlLeftBreakPoint3D.last().z(), 2.0f);
        QUOREL_COMPARE_NEAR(item->mlRightBreakPoint.first().y(), 3.5, 1e-9);   // 3.5 m / 2 / 0.5
    }
    // A centre set of 3 points on a 2-vertex link empties all three and is written anew.
    {
        LinkUnderTest link(9, eastward(100.0), {3.5});
        link.record->centerLinePointsJson = pointSet({QVector3D(), QVector3D(1, 1, 1), QVector3D(2, 2, 2)});
        link.record->leftBreakPointsJson = pointSet({QVector3D(0, -50, 0), QVector3D(100, -50, 0)});
        GLink* item = link.build();
        QCOMPARE(RoadItemTools::pointCount(link.record->centerLinePointsJson), 2);
        QUOREL_COMPARE_NEAR(item->mlLeftBreakPoint.first().y(), -3.5, 1e-9);
        QUOREL_COMPARE_NEAR(RoadItemTools::readPoints(link.record->centerLinePointsJson).last().x(), 100.0, 1e-6);
        QVERIFY(item->isWithLanePoints() == false);
    }
}

void TestGLink::vertexHandles()
{
    LinkUnderTest link(10, {QVector3D(0, 0, 0), QVector3D(50, 10, 0), QVector3D(100, 0, 0)}, {3.5});
    GLink* item = link.build();
    QCOMPARE(item->mlGVertex.size(), 3);
    QCOMPARE(item->mlGVertex.at(0)->mVertexKind, 1);
    QCOMPARE(item->mlGVertex.at(1)->mVertexKind, 3);
    QCOMPARE(item->mlGVertex.at(2)->mVertexKind, 2);
    QCOMPARE(item->mlGVertex.at(1)->pos(), QPointF(50, 10));
    QCOMPARE(item->mlGVertex.at(1)->parentItem(), static_cast<QGraphicsItem*>(item));
    QCOMPARE(item->mlGVertex.at(1)->type(), 65537);
    QCOMPARE(item->mlGVertex.at(2)->indexInLink(), 2);
    // rebuilding keeps the end handles and makes new inner ones
    GVertex* first = item->mlGVertex.first();
    item->buildSelf(false);
    QCOMPARE(item->mlGVertex.first(), first);
    QCOMPARE(item->mlGVertex.size(), 3);
}

void TestGLink::limitLanesByVehicleType()
{
    LinkUnderTest link(11, eastward(100.0), {3.5, 3.5, 3.5});
    VehicleType bus;
    bus.vehicleTypeCode = 7;
    link.record->mlLane.at(2)->mlLimitVehicle.append(bus);
    link.record->mlLane.at(0)->mlLimitVehicle.append(bus);
    link.record->mlLane.at(0)->mlLimitVehicle.append(bus);
    GLink* item = link.build();
    // lanes 3 and 1 → indices 0 and 2, ascending, once each
    QCOMPARE(item->getLimitLane(7), (QList<int>{0, 2}));
    QVERIFY(item->getLimitLane(8).isEmpty());
}

void TestGLink::laneListsChangeOnlyWithMatchingCount()
{
    LinkUnderTest link(12, eastward(100.0), {3.5, 3.5});
    GLink* item = link.build();
    const QString before = item->mlGLane.at(0)->actionType();
    item->setLaneTypes({"a", "b", "c"});
    QCOMPARE(item->mlGLane.at(0)->actionType(), before);
    item->setLaneTypes({"a", "b"});
    QCOMPARE(item->mlGLane.at(1)->actionType(), QString("b"));
    item->setLaneOtherAtrrs({QJsonObject{{"x", 1}}});
    QVERIFY(link.record->mlLane.at(0)->otherAttrsJson.isEmpty());
    item->setLaneOtherAtrrs({QJsonObject{{"x", 1}}, QJsonObject{{"x", 2}}});
    QCOMPARE(link.record->mlLane.at(1)->otherAttrsJson.value("x").toInt(), 2);
}

void TestGLink::addLaneOfWrappedRecordOnlyAdjusts()
{
    LinkUnderTest link(13, eastward(100.0), {3.5, 3.5});
    GLink* item = link.build();
    item->addLane(link.record->mlLane.at(0), -1);
    item->addLane(nullptr, -1);
    QCOMPARE(item->mlGLane.count(), 2);
    QCOMPARE(link.record->mlLane.size(), 2);
}

void TestGLink::addLaneAtIndex()
{
    LinkUnderTest link(14, eastward(100.0), {3.5});
    GLink* item = link.build();
    auto* lane = new Lane();   // owned by the link record from now on
    lane->laneID = 999;
    lane->serialNumber = 1;
    lane->width = 3.0;
    item->addLane(lane, 0);
    QCOMPARE(item->mlGLane.count(), 2);
    QCOMPARE(item->mlGLane.at(0)->id(), 999L);
    QCOMPARE(link.record->mlLane.first(), lane);
    QCOMPARE(gNet.mhLane.value(999), lane);
    gNet.mhLane.remove(999);
}

void TestGLink::buildGLanesHandsOldLanesToScene()
{
    GraphicsScene scene;
    gpScene = &scene;
    {
        LinkUnderTest link(15, eastward(100.0), {3.5, 3.5});
        GLink* item = link.build();
        QCOMPARE(scene.mlGLane.count(), 2);
        GLane* old = item->mlGLane.at(0);
        item->buildGLanes();
        QCOMPARE(scene.removedLane(old->id()), old);
        QVERIFY(!old->parentItem());
        QVERIFY(item->mlGLane.at(0) != old);
        QCOMPARE(item->mlGLane.count(), 2);
        QCOMPARE(scene.mlGLane.count(), 2);
        QCOMPARE(scene.mlGLane.value(old->id()), item->mlGLane.at(0));
        scene.mlGLane.clear();
        freeParkedLanes(&scene);
    }
    gpScene = nullptr;
}

void TestGLink::neighbourCentreLines()
{
    setScale(1.0);
    LinkUnderTest link(16, eastward(100.0), {2.0, 2.0});
    GLink* item = link.build();
    // lane 1 centre at +1, lane 2 at -1
    QCOMPARE(item->mlGLane.at(0)->mlLeftNeighbourCenterPoint, item->mlGLane.at(1)->mlCenterPoint);
    QVERIFY(item->mlGLane.at(0)->mlRightNeighbourCenterPoint.isEmpty());
    QCOMPARE(item->mlGLane.at(1)->mlRightNeighbourCenterPoint, item->mlGLane.at(0)->mlCenterPoint);
    QVERIFY(item->mlGLane.at(1)->mlLeftNeighbourCenterPoint.isEmpty());
}

void TestGLink::reBuildGLanes()
{
    setScale(1.0);
    LinkUnderTest link(17, eastward(100.0), {2.0, 2.0});
    GLink* item = link.build();
    const QList<QPointF> before = item->mlLeftBreakPoint;
    QMap<QString, QList<QVector3D>> lane1{{"left", {QVector3D(0, 0, 0), QVector3D(100, 0, 0)}},
                                          {"center", {QVector3D(0, 2, 0), QVector3D(100, 2, 0)}},
                                          {"right", {QVector3D(0, 4, 0), QVector3D(100, 4, 0)}}};
    QMap<QString, QList<QVector3D>> lane2{{"left", {QVector3D(0, -4, 0), QVector3D(100, -4, 0)}},
                                          {"center", {QVector3D(0, -2, 0), QVector3D(100, -2, 0)}},
                                          {"right", {QVector3D(0, 0, 0), QVector3D(100, 0, 0)}}};
    item->reBuildGLanes({lane1});   // one map for two lanes: nothing changes
    QCOMPARE(item->mlLeftBreakPoint, before);
    item->reBuildGLanes({lane1, lane2});
    QCOMPARE(item->mlLeftBreakPoint.first(), QPointF(0, -4));
    QCOMPARE(item->mlRightBreakPoint.first(), QPointF(0, 4));
    QCOMPARE(item->mlGLane.at(0)->mlLeftNeighbourCenterPoint.first(), QPointF(0, -2));
    // width = mean border distance 4 px × 1 m/px
    QCOMPARE(link.record->mlLane.at(0)->width, 4.0);
}

void TestGLink::removeAndInsertVertices()
{
    LinkUnderTest link(18, {QVector3D(0, 0, 0), QVector3D(50, 0, 0), QVector3D(100, 0, 0)}, {3.5});
    GLink* item = link.build();
    QVERIFY(item->judgeIfMayCut());
    QVERIFY(!item->removeGVertxt(item->mlGVertex.first()));
    QVERIFY(!item->removeGVertxt(item->mlGVertex.last()));
    QVERIFY(item->removeGVertxt(item->mlGVertex.at(1)));
    QCOMPARE(item->mlGVertex.size(), 2);
    QCOMPARE(link.record->mlVertex.size(), 2);
    QCOMPARE(item->mlGLane.at(0)->mlCenterPoint.size(), 2);

    auto* vertex = new Vertex(555, 40, 0);
    auto* handle = new GVertex(item, vertex);
    item->insertGVertex(item->mlGVertex.first(), handle);
    QCOMPARE(item->mlGVertex.at(1), handle);
    QCOMPARE(link.record->mlVertex.at(1), vertex);
    QCOMPARE(item->mlGLane.at(0)->mlCenterPoint.size(), 3);
    QCOMPARE(item->mlLeftBreakPoint.size(), 3);
}

void TestGLink::hiddenLinksHaveNoBounds()
{
    LinkUnderTest link(19, eastward(100.0), {3.5});
    GLink* item = link.build();
    QVERIFY(!item->boundingRect().isEmpty());
    gNetDisplayConfig.mbLink_HideOrNot = true;
    QVERIFY(item->boundingRect().isEmpty());
    QVERIFY(item->shape().isEmpty());
    QVERIFY(item->mlGLane.at(0)->boundingRect().isEmpty());
    QVERIFY(item->mlGLane.at(0)->shape().isEmpty());
    QVERIFY(item->mpCenterLine->shape().isEmpty());
    gNetDisplayConfig.mbLink_HideOrNot = false;
}

QUOREL_TEST_MAIN(TestGLink)
#include "tst_GLink.moc"
