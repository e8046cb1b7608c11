// The connector item: interface answers, building its lane connectors from the
// stored lane pairs, its centre line and borders across the gap between the
// links, the items re-placed by adjust(), and the scene's connector map.

#include "tests/common/QuorelTest.h"
#include "tst_connector_fixture.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_NET/common/SceneConnectorMap.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnectorSeams.h"
#include "VELK_NET/items/road/RoadItemTools.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"

#include <QtCore/QJsonArray>

using namespace ConnectorFixture;
using RoadFixture::eastward;
using RoadFixture::setScale;

namespace {

// A plug-in object standing on a given road; counts its re-placings.
class RoadObject : public CustomerGraphicsObject
{
public:
    explicit RoadObject(ISection* road) : mRoad(road) {}
    ISection* road() override { return mRoad; }
    void adjust() override { ++adjusted; }
    int adjusted = 0;

private:
    ISection* mRoad;
};

// Stand-in for a reduced-speed area: its record's roadID and how often its end points were recomputed.
struct FakeArea {
    long roadId;
    int recomputed;
};

// Stand-ins for a signal lamp (the lanes its record joins) and a detector (its road).
struct FakeLamp {
    long laneId;
    long toLaneId;
    int adjusted;
};

struct FakeDetector {
    ISection* road;
    int adjusted;
};

// Plug-in hooks that replace the centre line's control distances and precision.
class PrecisionHooks : public CustomerNet
{
public:
    bool curvaturePrecision(int type, long id, double& a, double& b, double& step) override
    {
        askedType = type;
        askedId = id;
        a = 5.0;
        b = 5.0;
        step = 1000.0;
        return true;
    }
    int askedType = 0;
    long askedId = 0;
};

QJsonObject pointSet(const QList<QVector3D>& points)
{
    return RoadItemTools::toJson(points);
}

QList<QPointF> expectedCurve(QPointF P0, QPointF E, QPointF S, QPointF P3, double d, double precision)
{
    QList<QPointF> out;
    gGeometryTools.curvature(P0, E, S, P3, d, d, out, precision);
    return out;
}

void compareLines(const QList<QPointF>& actual, const QList<QPointF>& expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        QUOREL_COMPARE_NEAR(actual.at(i).x(), expected.at(i).x(), 1e-9);
        QUOREL_COMPARE_NEAR(actual.at(i).y(), expected.at(i).y(), 1e-9);
    }
}

} // namespace

class TestGConnector : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        setScale(0.5);
        gNetDisplayConfig.init();
    }
    void cleanup()
    {
        setScale(1.0);
        gNetDisplayConfig.init();
        connectorSeams() = GConnectorSeams();
    }

    void interfaceAnswers();
    void missingLinksAnswerNull();
    void secondConstructorFindsLinksInScene();
    void routingSelectionCountAndCache();

    void buildKeepsPairsOfTheTwoLinks_data();
    void buildKeepsPairsOfTheTwoLinks();
    void buildTwiceRetiresFirstSet();
    void rebuildWithKeptIdsLeavesRegistriesAlone();
    void reBuildGLaneConnectorsNeedsOneMapEach();
    void laneConnectorAttrsNeedOneObjectEach();

    void centreLineAcrossGap_data();
    void centreLineAcrossGap();
    void extSettingsFixPointCounts();
    void bordersBendOnlyWithBothGapsOpen_data();
    void bordersBendOnlyWithBothGapsOpen();
    void coincidentEndsGiveStraightLines();
    void storedBorderTakesPrecedence();
    void storedLaneConnectorCurveFixesPointCount();
    void pluginReplacesCentrePrecision();
    void outlineShapeAndBounds_data();
    void outlineShapeAndBounds();
    void adjustReplacesItemsOnTheConnector();
    void adjustAfterChange_data();
    void adjustAfterChange();

    void mapKeepsOtherConnectorsOnRemoval();
    void mapKeepsOtherConnectorsWhenALinkDies();
};

void TestGConnector::interfaceAnswers()
{
    ConnectorScene net;
    GLink* from = net.addLink(1, eastward(100.0), {3.5, 3.5});
    GLink* to = net.addLink(2, {QVector3D(140, 0, 0), QVector3D(240, 0, 0)}, {3.5, 3.5});
    from->mpLink->limitSpeed = 60.0;
    from->mpLink->minSpeed = 5.0;
    GConnector* connector = net.addConnector(7, from, to, {{1, 1}, {2, 2}});

    QCOMPARE(connector->sectionId(), 10000007L);
    QCOMPARE(connector->id(), 7L);
    QCOMPARE(connector->gtype(), 65540);
    QCOMPARE(connector->type(), 65540);
    QVERIFY(!connector->isLink());
    connector->setName(QStringLiteral("东进口"));
    QCOMPARE(connector->name(), QStringLiteral("东进口"));
    QCOMPARE(connector->castToConnector(), static_cast<IConnector*>(connector));
    QCOMPARE(connector->castToLink(), static_cast<ILink*>(nullptr));
    QCOMPARE(connector->fromSection(99), static_cast<ISection*>(from));
    QCOMPARE(connector->toSection(99), static_cast<ISection*>(to));
    QCOMPARE(connector->fromLink(), static_cast<ILink*>(from));
    QCOMPARE(connector->toLink(), static_cast<ILink*>(to));
    QCOMPARE(GConnector::iToGConnector(connector), connector);
    QCOMPARE(GConnector::iToGConnector(nullptr), static_cast<GConnector*>(nullptr));

    // Speeds as stored whatever the unit; lengths and heights scaled (0.5 m/px).
    QCOMPARE(connector->limitSpeed(Default), 60.0);
    QCOMPARE(connector->limitSpeed(Metric), 60.0);
    QCOMPARE(connector->minSpeed(Metric), 5.0);
    QVERIFY(connector->length(Default) > 0.0);
    QCOMPARE(connector->length(Metric), connector->length(Default) * 0.5);
    connector->setZValue(8.0);
    QCOMPARE(connector->v3z(Metric), 4.0);
    QCOMPARE(connector->z(Default), 8.0);

    QCOMPARE(connector->laneConnectors().size(), 2);
    QCOMPARE(connector->laneObjects().size(), 2);
    QCOMPARE(connector->laneConnectors().at(1), static_cast<ILaneConnector*>(connector->mlGLaneConnector.at(1)));
    QCOMPARE(connector->laneObjects().at(0), static_cast<ILaneObject*>(connector->mlGLaneConnector.at(0)));

    QCOMPARE(connector->workerKey(), -1);
    QCOMPARE(connector->fromWorkerKey(), -1);
    connector->setWorkerKey(3);
    connector->setFromWorkerKey(4);
    QCOMPARE(connector->workerKey(), 3);
    QCOMPARE(connector->fromWorkerKey(), 4);

    QJsonObject attrs{{QStringLiteral("k"), 1}};
    connector->setOtherAttr(attrs);
    connector->setOtherAttr(QJsonObject());
    QCOMPARE(connector->mpConnector->otherAttrsJson, attrs);
    QCOMPARE(connector->polygon(), connector->mPolygon);
    QVERIFY(!connector->polygon().isEmpty());
}

void TestGConnector::missingLinksAnswerNull()
{
    ConnectorScene net;
    GLink* from = net.addLink(1, eastward(100.0), {3.5});
    Connector* record = net.addRecord(5, from, nullptr, {});
    GConnector* connector = net.build(record, from, nullptr);
    QCOMPARE(connector->toSection(0), static_cast<ISection*>(nullptr));
    QCOMPARE(connector->toLink(), static_cast<ILink*>(nullptr));
    QVERIFY(connector->mlCenterPoint.isEmpty());
    QVERIFY(connector->mlGLaneConnector.isEmpty());
    QCOMPARE(connector->length(Default), 0.0);
    QCOMPARE(record->length, 0.0);

    GConnector bare(record, static_cast<GLink*>(nullptr), static_cast<GLink*>(nullptr));
    QCOMPARE(bare.fromSection(0), static_cast<ISection*>(nullptr));
    QCOMPARE(bare.limitSpeed(Default), 0.0);
    QCOMPARE(bare.minSpeed(Metric), 0.0);
}

void TestGConnector::secondConstructorFindsLinksInScene()
{
    ConnectorScene net;
    GLink* from = net.addLink(1, {QVector3D(0, 0, 6), QVector3D(100, 0, 6)}, {3.5});
    GLink* to = net.addLink(2, {QVector3D(140, 0, 0), QVector3D(240, 0, 0)}, {3.5});
    Connector* record = net.addRecord(9, from, to, {{1, 1}});

    GConnector byRecords(record, from->mpLink, to->mpLink);
    QCOMPARE(byRecords.mpFromGLink, from);
    QCOMPARE(byRecords.mpToGLink, to);
    QVERIFY(byRecords.flags() & QGraphicsItem::ItemSendsGeometryChanges);
    QCOMPARE(byRecords.cacheMode(), QGraphicsItem::NoCache);
    // Height of the from-link's last vertex.
    QCOMPARE(byRecords.zValue(), 6.0);
    QCOMPARE(byRecords.mlCenterPoint.first(), QPointF(100, 0));
    QCOMPARE(byRecords.mlCenterPoint.last(), QPointF(140, 0));

    GConnector byItems(record, from, to);
    QCOMPARE(byItems.cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    QVERIFY(!byItems.mbDeviceCache);
    QCOMPARE(byItems.zValue(), 6.0);
}

void TestGConnector::routingSelectionCountAndCache()
{
    ConnectorScene net;
    GLink* from = net.addLink(1, eastward(100.0), {3.5});
    GLink* to = net.addLink(2, {QVector3D(140, 0, 0), QVector3D(240, 0, 0)}, {3.5});
    GConnector* connector = net.addConnector(3, from, to, {{1, 1}});

    connector->setRoutingSelected(false);
    QCOMPARE(connector->mRoutingSelectedCount, 0);
    connector->setRoutingSelected(true);
    connector->setRoutingSelected(true);
    connector->setRoutingSelected(false);
    QCOMPARE(connector->mRoutingSelectedCount, 1);
    QVERIFY(!connector->mbRoutingSelected);

    gNetDisplayConfig.mbSimuRunning = true;
    connector->cusSetCacheMode();
    QCOMPARE(connector->cacheMode(), QGraphicsItem::NoCache);
    QVERIFY(!(connector->flags() & QGraphicsItem::ItemSendsGeometryChanges));
    QVERIFY(!connector->mbDeviceCache);
    gNetDisplayConfig.mbSimuRunning = false;
    connector->cusSetCacheMode();
    QCOMPARE(connector->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    QVERIFY(connector->flags() & QGraphicsItem::ItemSendsGeometryChanges);
    QVERIFY(connector->mbDeviceCache);
}

void TestGConnector::buildKeepsPairsOfTheTwoLinks_data()
{
    QTest::addColumn<bool>("withStrangeLane");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<int>("kept");

    QTest::newRow("three pairs, one names a lane of another link") << true << 2 << 2;
    QTest::newRow("two pairs of the two links") << false << 2 << 2;
    QTest::newRow("no pairs") << false << 0 << 0;
}

void TestGConnector::buildKeepsPairsOfTheTwoLinks()
{
    QFETCH(bool, withStrangeLane);
    QFETCH(int, pairs);
    QFETCH(int, kept);

    ConnectorScene net;
    GLink* from = net.addLink(1, eastward(100.0), {3.5, 3.5});
    GLink* to = net.addLink(2, {QVector3D(140, 0, 0), QVector3D(200, 60, 0)}, {3.5, 3.5});
    GLink* other = net.addLink(3, eastward(100.0, 50.0), {3.5});
    QList<QPair<int, int>> lanePairs{{1, 1}, {2, 2}};
    Connector* record = net.addRecord(4, from, to, lanePairs.mid(0, pairs));
    LaneConnector* strange = nullptr;
    if (withStrangeLane) {
        strange = new LaneConnector(record, ConnectorScene::laneRecord(from, 1), ConnectorScene::laneRecord(other, 1));
        // A build takes it out of the list; the connector still frees it.
        record->mlLaneConnector.insert(1, strange);
    }
    GConnector* connector = net.build(record, from, to);

    QCOMPARE(connector->mlGLaneConnector.size(), kept);
    QCOMPARE(record->mlLaneConnector.size(), kept);
    QVERIFY(!record->mlLaneConnector.contains(strange) || !strange);
    QCOMPARE(gpScene->mlGLaneConnector.count(), kept);
    double longest = 0.0;
    for (int i = 0; i < kept; ++i) {
        GLaneConnector* laneConnector = connector->mlGLaneConnector.at(i);
        QCOMPARE(laneConnector->mpLaneConnector, record->mlLaneConnector.at(i));
        QCOMPARE(laneConnector->parentItem(), static_cast<QGraphicsItem*>(connector));
        QVERIFY(gpScene->mlGLaneConnector.contains(laneConnector));
        longest = std::max(longest, laneConnector->length(Default));
    }
    // The turn makes the two curves differ; the connector takes the longer one.
    QCOMPARE(connector->mLength, longest);
    QCOMPARE(record->length, longest);
    if (kept == 2)
        QVERIFY(connector->mlGLaneConnector.at(0)->length(Default) != connector->mlGLaneConnector.at(1)->length(Default));
}

void TestGConnector::buildTwiceRetiresFirstSet()
{
    ConnectorScene net;
    GraphicsView view;
    gpScene->attachView(&view);
    GLink* from = net.addLink(1, eastward(100.0), {3.5, 3.5});
    GLink* to = net.addLink(2, {QVector3D(140, 0, 0), QVector3D(240, 0, 0)}, {3.5, 3.5});
    GConnector* connector = net.addConnector(4, from, to, {{1, 1}, {2, 2}});
    gpScene->addItemToScene(connector);
    const QList<GLaneConnector*> first = connector->mlGLaneConnector;
    QCOMPARE(first.at(0)->scene(), gpScene->scene());

    connector->buildGLaneConnectors();
    const QList<GLaneConnector*> second = connector->mlGLaneConnector;
    QCOMPARE(second.size(), 2);
    QCOMPARE(gpScene->mlGLaneConnector.count(), 2);
    QVERIFY(gpScene->mlParkedGLaneConnector.toList() == first);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(!second.contains(first.at(i)));
        QVERIFY(!first.at(i)->parentItem());
        QVERIFY(!first.at(i)->scene());
        QCOMPARE(second.at(i)->parentItem(), static_cast<QGraphicsItem*>(connector));
        QCOMPARE(gpScene->mlGLaneConnector.value(second.at(i)->id()), second.at(i));
    }
    gpScene->removeItem(connector);
}

void TestGConnector::rebuildWithKeptIdsLeavesRegistriesAlone()
{
    ConnectorScene net;
    GLink* from = net.addLink(1, eastward(100.0), {3.5, 3.5});
    GLink* to = net.addLink(2, {QVector3D(140, 0, 0), QVector3D(240, 0, 0)}, {3.5, 3.5});
    GConnector* connector = net.addConnector(4, from, to, {{1, 1}, {2, 2}});
    const QList<GLaneConnector*> first = connector->mlGLaneConnector;
    connector->buildGLaneConnectors();
    const QList<GLaneConnector*> second = connector->mlGLaneConnector;
    // The registry of removed lane connectors now holds the ids of the second set.
    connector->buildGLaneConnectors();
    const QList<GLaneConnector*> third = connector->mlGLaneConnector;

    QCOMPARE(third.size(), 2);
    QVERIFY(gpScene->mlParkedGLaneConnector.toList() == first);
    QCOMPARE(gpScene->mlGLaneConnector.count(), 0);
    // The second set is not kept for undo, but the scene still frees it.
    QVERIFY(gpScene->mlRetiredGLaneConnector == second);
    for (GLaneConnector* laneConnector : second)
        QVERIFY(!laneConnector->parentItem());
    for (GLaneConnector* laneConnector : third)
        QCOMPARE(laneConnector->parentItem(), static_cast<QGraphicsItem*>(connector));
}

void TestGConnector::reBuildGLaneConnectorsNeedsOneMapEach()
{
    ConnectorScene net;
    GLink* from = net.addLink(1, eastward(100.0), {3.5, 3.5});
    GLink* to = net.addLink(2, {QVector3D(140, 0, 0), QVector3D(240, 0, 0)}, {3.5, 3.5});
    GConnector* connector = net.addConnector(4, from, to, {{1, 1}, {2, 2}});
    const QJsonObject stored = pointSet({QVector3D(1, 2, 3), QVector3D(4, 5, 6)});
    for (GLaneConnector* laneConnector : connector->mlGLaneConnector) {
        laneConnector->mpLaneConnector->centerLinePointsJson = stored;
        laneConnector->mpLaneConnector->leftBreakPointsJson = stored;
        laneConnector->mpLaneConnector->rightBreakPointsJson = stored;
    }
    QMap<QString, QList<QVector3D>> lines;
    lines.insert(QStringLiteral("center"), {QVector3D(100, 0, 0), QVector3D(120, 0, 0), QVector3D(140, 0, 0)});
    lines.insert(QStringLiteral("left"), {QVector3D(100, -3, 0), QVector3D(120, -3, 0), QVector3D(140, -3, 0)});
    lines.insert(QStringLiteral("right"), {QVector3D(100, 3, 0), QVector3D(120, 3, 0), QVector3D(140, 3, 0)});

    connector->reBuildGLaneConnectors({lines});
    for (GLaneConnector* laneConnector : connector->mlGLaneConnector)
        QCOMPARE(laneConnector->mpLaneConnector->centerLinePointsJson, stored);

    connector->reBuildGLaneConnectors({lines, lines});
    GLaneConnector* first = connector->mlGLaneConnector.first();
    QVERIFY(first->mpLaneConnector->centerLinePointsJson != stored);
    QVERIFY(first->mpLaneConnector->leftBreakPointsJson != stored);
    QCOMPARE(first->mlCenterPoint, (QList<QPointF>{QPointF(100, 0), QPointF(120, 0), QPointF(140, 0)}));
}

void TestGConnector::laneConnectorAttrsNeedOneObjectEach()
{
    ConnectorScene net;
    GLink* from = net.addLink(1, eastward(100.0), {3.5, 3.5});
    GLink* to = net.addLink(2, {QVector3D(140, 0, 0), QVector3D(240, 0, 0)}, {3.5, 3.5});
    GConnector* connector = net.addConnector(4, from, to, {{1, 1}, {2, 2}});
    const QJsonObject a{{QStringLiteral("a"), 1}};
    const QJsonObject b{{QStringLiteral("b"), 2}};

    connector->setLaneConnectorOtherAtrrs({a});
    QVERIFY(connector->mlGLaneConnector.at(0)->mpLaneConnector->otherAttrsJson.isEmpty());
    connector->setLaneConnectorOtherAtrrs({a, b});
    QCOMPARE(connector->mlGLaneConnector.at(0)->mpLaneConnector->otherAttrsJson, a);
    QCOMPARE(connector->mlGLaneConnector.at(1)->mpLaneConnector->otherAttrsJson, b);
    // An empty object leaves its lane connector's attributes alone.
    connector->setLaneConnectorOtherAtrrs({QJsonObject(), a});
    QCOMPARE(connector->mlGLaneConnector.at(0)->mpLaneConnector->otherAttrsJson, a);
    QCOMPARE(connector->mlGLaneConnector.at(1)->mpLaneConnector->otherAttrsJson, a);
}

void TestGConnector::centreLineAcrossGap_data()
{
    QTest::addColumn<QList<QVector3D>>("fromPoints");
    QTest::addColumn<QList<QVector3D>>("toPoints");
    QTest::addColumn<QPointF>("P0");
    QTest::addColumn<QPointF>("P3");
    QTest::addColumn<double>("control");

    // Scale 0.5 m/px: 40 px = 20 m apart, control 0.293 × 40 px = 11.72 px (5.86 m), precision 2 px (1 m).
    QTest::newRow("straight, 20 m apart")
        << QList<QVector3D>{QVector3D(0, 0, 0), QVector3D(100, 0, 0)}
        << QList<QVector3D>{QVector3D(140, 0, 0), QVector3D(240, 0, 0)} << QPointF(0, 0) << QPointF(240, 0)
        << 11.72;
    // Chord |(100,0)-(120,20)| = 28.2843 px; 0.293 × 28.2843 = 8.28729 px.
    QTest::newRow("right turn")
        << QList<QVector3D>{QVector3D(0, 0, 0), QVector3D(100, 0, 0)}
        << QList<QVector3D>{QVector3D(120, 20, 0), QVector3D(120, 120, 0)} << QPointF(0, 0) << QPointF(120, 120)
        << 8.28729;
    // The last piece (0.001 px) is shorter than 0.001 m: P0 is the third-to-last point;
    // chord 39.999 px, control 11.7197 px.
    QTest::newRow("tiny last piece of the from-link")
        << QList<QVector3D>{QVector3D(0, 0, 0), QVector3D(50, 30, 0), QVector3D(100, 0, 0), QVector3D(100.001f, 0, 0)}
        << QList<QVector3D>{QVector3D(140, 0, 0), QVector3D(240, 0, 0)} << QPointF(50, 30) << QPointF(240, 0)
        << 0.293 * (140.0 - double(100.001f));
}

void TestGConnector::centreLineAcrossGap()
{
    QFETCH(QList<QVector3D>, fromPoints);
    QFETCH(QList<QVector3D>, toPoints);
    QFETCH(QPointF, P0);
    QFETCH(QPointF, P3);
    QFETCH(double, control);

    ConnectorScene net;
    GLink* from = net.addLink(1, fromPoints, {3.5});
    GLink* to = net.addLink(2, toPoints, {3.5});
    GConnector* connector = net.addConnector(4, from, to, {{1, 1}});
    const QPointF E = fromPoints.last().toPointF();
    const QPointF S = toPoints.first().toPointF();

    QCOMPARE(connector->mlCenterPoint.first(), E);
    QCOMPARE(connector->mlCenterPoint.last(), S);
    const QList<QPointF> expected = expectedCurve(P0, E, S, P3, control, 2.0);
    QCOMPARE(connector->mlCenterPoint.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QUOREL_COMPARE_NEAR(connector->mlCenterPoint.at(i).x(), expected.at(i).x(), 1e-3);
        QUOREL_COMPARE_NEAR(connector->mlCenterPoint.at(i).y(), expected.at(i).y(), 1e-3);
    }
}

void TestGConnector::extSettingsFixPointCounts()
{
    ConnectorScene net;
    GLink* from = net.addLink(1, eastward(100.0), {3.5, 3.5});
    GLink* to = net.addLink(2, {QVector3D(130, 30, 0), QVector3D(130, 130, 0)}, {3.5, 3.5});
    Connector* record = net.addRecord(4, from, to, {{1, 1}, {2, 2}});
    record->ext1 = 0.4;
    record->ext2 = 0.6;
    record->extSize = 12;
    GConnector* connector = net.build(record, from, to);

    QCOMPARE(connector->mlCenterPoint.size(), 12);
    QCOMPARE(connector->mlLeftBreakPoint.size(), 12);
    QCOMPARE(connector->mlRightBreakPoint.size(), 12);
    for (GLaneConnector* laneConnector : connector->mlGLaneConnector)
        QCOMPARE(laneConnector->mlCenterPoint.size(), 12);

    // Control distances 0.4 and 0.6 of the chord |(100,0)-(130,30)|.
    const double c = std::sqrt(1800.0);
    QList<QPointF> expected;
    gGeometryTools.curvature2(QPointF(0, 0), QPointF(100, 0), QPointF(130, 30), QPointF(130, 130), 0.4 * c, 0.6 * c,
                              expected, 12);
    compareLines(connector->mlCenterPoint, expected);
}

void TestGConnector::bordersBendOnlyWithBothGapsOpen_data()
{
    QTest::addColumn<QList<QVector3D>>("toPoints");
    QTest::addColumn<bool>("bent");

    // One lane of 4 m (8 px at 0.5 m/px): borders 4 px either side of the centre line.
    // Turned 60° to the right with its left border start 0.05 px (0.025 m) beyond
    // the from-link's: left gap below 0.1 m, right gap about 8 px.
    const double rad = 60.0 * GeometryTools::kPi / 180.0;
    const QPointF leftNormal(std::sin(rad), -std::cos(rad));
    const QPointF start = QPointF(100.05, -4.0) - 4.0 * leftNormal;
    const QPointF end = start + 100.0 * QPointF(std::cos(rad), std::sin(rad));
    QTest::newRow("left gap closed, right gap open")
        << QList<QVector3D>{QVector3D(start), QVector3D(end)} << false;
    QTest::newRow("both gaps open")
        << QList<QVector3D>{QVector3D(130, 30, 0), QVector3D(130, 130, 0)} << true;
}

void TestGConnector::bordersBendOnlyWithBothGapsOpen()
{
    QFETCH(QList<QVector3D>, toPoints);
    QFETCH(bool, bent);

    ConnectorScene net;
    GLink* from = net.addLink(1, eastward(100.0), {4.0});
    GLink* to = net.addLink(2, toPoints, {4.0});
    GConnector* connector = net.addConnector(4, from, to, {{1, 1}});
    const double leftGap = QLineF(from->mlLeftBreakPoint.last(), to->mlLeftBreakPoint.first()).length();
    const double rightGap = QLineF(from->mlRightBreakPoint.last(), to->mlRightBreakPoint.first()).length();
    QVERIFY(rightGap >= RoadItemTools::m2p(0.1));
    QCOMPARE(leftGap >= RoadItemTools::m2p(0.1), bent);

    const QList<QPointF> straightLeft{from->mlLeftBreakPoint.last(), to->mlLeftBreakPoint.first()};
    const QList<QPointF> straightRight{from->mlRightBreakPoint.last(), to->mlRightBreakPoint.first()};
    if (!bent) {
        QCOMPARE(connector->mlLeftBreakPoint, straightLeft);
        QCOMPARE(connector->mlRightBreakPoint, straightRight);
        return;
    }
    // One control distance for both ends, 0.293 of the border's own chord, refined to 1 px.
    const QList<QPointF>& fl = from->mlLeftBreakPoint;
    const QList<QPointF>& tl = to->mlLeftBreakPoint;
    QList<QPointF> expected;
    gGeometryTools.curvature(fl.at(fl.size() - 2), fl.last(), tl.first(), tl.at(1), 0.293 * leftGap, expected, 1.0);
    compareLines(connector->mlLeftBreakPoint, expected);
    QVERIFY(connector->mlRightBreakPoint.size() > 2);
}

void TestGConnector::coincidentEndsGiveStraightLines()
{
    ConnectorScene net;
    GLink* from = net.addLink(1, eastward(100.0), {3.5});
    GLink* to = net.addLink(2, {QVector3D(100, 0, 0), QVector3D(200, 0, 0)}, {3.5});
    GConnector* connector = net.addConnector(4, from, to, {{1, 1}});
    QCOMPARE(connector->mlCenterPoint, (QList<QPointF>{QPointF(100, 0), QPointF(100, 0)}));
    QCOMPARE(connector->mlLeftBreakPoint,
             (QList<QPointF>{from->mlLeftBreakPoint.last(), to->mlLeftBreakPoint.first()}));
    QCOMPARE(connector->mlRightBreakPoint,
             (QList<QPointF>{from->mlRightBreakPoint.last(), to->mlRightBreakPoint.first()}));
    QCOMPARE(connector->mlLeftBreakPoint.first(), connector->mlLeftBreakPoint.last());
}

void TestGConnector::storedBorderTakesPrecedence()
{
    ConnectorScene net;
    GLink* from = net.addLink(1, eastward(100.0), {3.5});
    GLink* to = net.addLink(2, {QVector3D(130, 30, 0), QVector3D(130, 130, 0)}, {3.5});
    Connector* record = net.addRecord(4, from, to, {{1, 1}});
    QJsonArray data;
    for (int i = 0; i < 4; ++i)
        data.append(QJsonObject{{QStringLiteral("x"), 10.0 * i}, {QStringLiteral("y"), 5.0 * i}});
    data.append(QJsonObject{{QStringLiteral("x"), 77.0}});   // no "y": read as 0
    record->leftBreakPointsJson = QJsonObject{{QStringLiteral("data"), data}};
    GConnector* connector = net.build(record, from, to);

    const QList<QPointF> stored{QPointF(0, 0), QPointF(10, 5), QPointF(20, 10), QPointF(30, 15), QPointF(77, 0)};
    QCOMPARE(connector->mlLeftBreakPoint, stored);
    QVERIFY(connector->mlRightBreakPoint.size() > 2);
}

void TestGConnector::storedLaneConnectorCurveFixesPointCount()
{
    ConnectorScene net;
    GLink* from = net.addLink(1, eastward(100.0), {3.5});
    GLink* to = net.addLink(2, {QVector3D(130, 30, 0), QVector3D(130, 130, 0)}, {3.5});
    Connector* record = net.addRecord(4, from, to, {{1, 1}});
    QList<QVector3D> curve;
    for (int i = 0; i < 7; ++i)
        curve.append(QVector3D(100 + 5 * i, 5 * i, 0));
    record->mlLaneConnector.first()->centerLinePointsJson = pointSet(curve);
    GConnector* connector = net.build(record, from, to);

    const int n = connector->mlGLaneConnector.first()->mlCenterPoint3D.size();
    QVERIFY(n > 0);
    QCOMPARE(connector->mlCenterPoint.size(), n);
    QCOMPARE(connector->mlCenterPoint.first(), QPointF(100, 0));
    QCOMPARE(connector->mlCenterPoint.last(), QPointF(130, 30));
}

void TestGConnector::adjustAfterChange_data()
{
    QTest::addColumn<QString>("change");

    // Between the connector's construction and the adjust after its lane
    // connectors are built, as the loader does.
    QTest::newRow("nothing") << QString();
    QTest::newRow("from-link end moved") << QStringLiteral("link");
    QTest::newRow("ext settings") << QStringLiteral("ext");
    QTest::newRow("stored border") << QStringLiteral("border");
    QTest::newRow("stored lane connector curve") << QStringLiteral("stored");
    QTest::newRow("scale") << QStringLiteral("scale");
    QTest::newRow("plug-in hook") << QStringLiteral("hook");
    QTest::newRow("centre line computed on its own, then replaced") << QStringLiteral("outside");
}

void TestGConnector::adjustAfterChange()
{
    QFETCH(QString, change);

    ConnectorScene net;
    GLink* from = net.addLink(1, eastward(100.0), {3.5, 3.5});
    GLink* to = net.addLink(2, {QVector3D(130, 30, 0), QVector3D(130, 130, 0)}, {3.5, 3.5});
    Connector* record = net.addRecord(4, from, to, {{1, 1}, {2, 2}});
    auto* connector = new GConnector(record, from, to);
    net.connectors.append(connector);
    connector->buildGLaneConnectors();

    PrecisionHooks hooks;
    if (change == QLatin1String("link")) {
        from->mlCenterPoint.last() += QPointF(0.0, 2.0);
        from->mlLeftBreakPoint.last() += QPointF(0.0, 2.0);
        from->mlRightBreakPoint.last() += QPointF(0.0, 2.0);
    } else if (change == QLatin1String("ext")) {
        record->ext1 = 0.4;
        record->ext2 = 0.6;
        record->extSize = 9;
    } else if (change == QLatin1String("border")) {
        record->leftBreakPointsJson = pointSet({QVector3D(100, -2, 0), QVector3D(132, 28, 0)});
    } else if (change == QLatin1String("stored")) {
        QList<QVector3D> curve;
        for (int i = 0; i < 7; ++i)
            curve.append(QVector3D(100 + 5 * i, 5 * i, 0));
        record->mlLaneConnector.first()->centerLinePointsJson = pointSet(curve);
        connector->mlGLaneConnector.first()->calculateCenterPoints();
    } else if (change == QLatin1String("scale")) {
        setScale(0.25);
    } else if (change == QLatin1String("hook")) {
        connector->mpCustomerNet = &hooks;
    } else if (change == QLatin1String("outside")) {
        connector->calculateCenterPoint();
        connector->mlCenterPoint = {QPointF(1, 1), QPointF(2, 2)};
    }
    connector->adjust();
    const QList<QList<QPointF>> adjusted{connector->mlCenterPoint, connector->mlLeftBreakPoint,
                                         connector->mlRightBreakPoint};
    const QPolygonF outline = connector->mPolygon;
    connector->calculateCenterPoint();
    connector->calculateLeftBreakPoints();
    connector->calculateRightBreakPoints();
    connector->calcPolygon();
    connector->mpCustomerNet = nullptr;
    const QList<QList<QPointF>> recomputed{connector->mlCenterPoint, connector->mlLeftBreakPoint,
                                           connector->mlRightBreakPoint};
    QCOMPARE(adjusted, recomputed);
    QCOMPARE(outline, connector->mPolygon);
    QVERIFY(adjusted.first().size() >= 2);
}

void TestGConnector::pluginReplacesCentrePrecision()
{
    ConnectorScene net;
    GLink* from = net.addLink(1, eastward(100.0), {3.5});
    GLink* to = net.addLink(2, {QVector3D(130, 30, 0), QVector3D(130, 130, 0)}, {3.5});
    GConnector* connector = net.addConnector(4, from, to, {{1, 1}});
    const int plain = connector->mlCenterPoint.size();
    PrecisionHooks hooks;
    connector->mpCustomerNet = &hooks;
    connector->calculateCenterPoint();
    connector->mpCustomerNet = nullptr;
    QCOMPARE(hooks.askedType, 65540);
    QCOMPARE(hooks.askedId, 4L);
    QVERIFY(connector->mlCenterPoint.size() < plain);
    QCOMPARE(connector->mlCenterPoint.first(), QPointF(100, 0));
    QCOMPARE(connector->mlCenterPoint.last(), QPointF(130, 30));
}

void TestGConnector::outlineShapeAndBounds_data()
{
    QTest::addColumn<bool>("hideConnectors");
    QTest::addColumn<bool>("hideAreas");
    QTest::newRow("shown") << false << false;
    QTest::newRow("connectors hidden") << true << false;
    QTest::newRow("connector areas hidden") << false << true;
}

void TestGConnector::outlineShapeAndBounds()
{
    QFETCH(bool, hideConnectors);
    QFETCH(bool, hideAreas);

    ConnectorScene net;
    GLink* from = net.addLink(1, eastward(100.0), {3.5});
    GLink* to = net.addLink(2, {QVector3D(130, 30, 0), QVector3D(130, 130, 0)}, {3.5});
    GConnector* connector = net.addConnector(4, from, to, {{1, 1}});

    QPolygonF outline;
    for (const QPointF& p : connector->mlRightBreakPoint)
        outline.append(p);
    for (int i = connector->mlLeftBreakPoint.size() - 1; i >= 0; --i)
        outline.append(connector->mlLeftBreakPoint.at(i));
    QCOMPARE(connector->mPolygon, outline);
    // 1 m margin = 2 px at 0.5 m/px.
    QCOMPARE(connector->mRect, connector->mShape.boundingRect().adjusted(-2, -2, 2, 2));

    gNetDisplayConfig.mbConn_HideOrNot = hideConnectors;
    gNetDisplayConfig.mbConn_Area_HideOrNot = hideAreas;
    const bool hidden = hideConnectors || hideAreas;
    QCOMPARE(connector->boundingRect().isEmpty(), hidden);
    QCOMPARE(connector->shape().isEmpty(), hidden);
    if (!hidden) {
        QCOMPARE(connector->boundingRect(), connector->mRect);
        QVERIFY(connector->shape().contains(connector->mlCenterPoint.at(connector->mlCenterPoint.size() / 2)));
    }
}

void TestGConnector::adjustReplacesItemsOnTheConnector()
{
    ConnectorScene net;
    GLink* from = net.addLink(1, eastward(100.0), {3.5});
    GLink* to = net.addLink(2, {QVector3D(130, 30, 0), QVector3D(130, 130, 0)}, {3.5});
    GConnector* connector = net.addConnector(4, from, to, {{1, 1}});
    const long fromLane = ConnectorScene::laneRecord(from, 1)->laneID;
    const long toLane = ConnectorScene::laneRecord(to, 1)->laneID;

    RoadObject onConnector(connector);
    RoadObject onLink(from);
    RoadObject future(connector);
    gpScene->mlCustomerItem = {&onConnector, &onLink};
    gpScene->mlFutureCustomerItem = {&future};
    FakeArea mine{4, 0};
    FakeArea other{5, 0};
    gpScene->mlGReduceSpeedArea = {reinterpret_cast<GReduceSpeedArea*>(&mine),
                                   reinterpret_cast<GReduceSpeedArea*>(&other)};
    GConnectorSeams& seams = connectorSeams();
    seams.reduceSpeedAreaRoadId = [](GReduceSpeedArea* area) { return reinterpret_cast<FakeArea*>(area)->roadId; };
    seams.reduceSpeedAreaCalcTerminalVertex = [](GReduceSpeedArea* area) {
        ++reinterpret_cast<FakeArea*>(area)->recomputed;
    };
    FakeLamp lampOn{fromLane, toLane, 0};
    FakeLamp lampElsewhere{fromLane, toLane + 1, 0};
    gpScene->mlGSignalLamp = {reinterpret_cast<GSignalLamp*>(&lampOn), reinterpret_cast<GSignalLamp*>(&lampElsewhere)};
    seams.signalLampJoinsLanes = [](GSignalLamp* lamp, long laneId, long toLaneId) {
        auto* fake = reinterpret_cast<FakeLamp*>(lamp);
        return fake->laneId == laneId && fake->toLaneId == toLaneId;
    };
    seams.adjustSignalLamp = [](GSignalLamp* lamp) { ++reinterpret_cast<FakeLamp*>(lamp)->adjusted; };
    FakeDetector collectorOn{connector, 0};
    FakeDetector collectorOnLink{from, 0};
    gpScene->mlGVehicleDrivInfoCollector = {reinterpret_cast<GVehicleDrivInfoCollector*>(&collectorOn),
                                            reinterpret_cast<GVehicleDrivInfoCollector*>(&collectorOnLink)};
    seams.drivInfoCollectorRoad = [](GVehicleDrivInfoCollector* collector) {
        return reinterpret_cast<FakeDetector*>(collector)->road;
    };
    seams.adjustDrivInfoCollector = [](GVehicleDrivInfoCollector* collector) {
        ++reinterpret_cast<FakeDetector*>(collector)->adjusted;
    };

    connector->adjust();
    connector->adjust();
    QCOMPARE(onConnector.adjusted, 2);
    QCOMPARE(future.adjusted, 2);
    QCOMPARE(onLink.adjusted, 0);
    QCOMPARE(mine.recomputed, 2);
    QCOMPARE(other.recomputed, 0);
    QCOMPARE(lampOn.adjusted, 2);
    QCOMPARE(lampElsewhere.adjusted, 0);
    QCOMPARE(collectorOn.adjusted, 2);
    QCOMPARE(collectorOnLink.adjusted, 0);

    gpScene->mlCustomerItem.clear();
    gpScene->mlFutureCustomerItem.clear();
    gpScene->mlGReduceSpeedArea.clear();
    gpScene->mlGSignalLamp.clear();
    gpScene->mlGVehicleDrivInfoCollector.clear();
}

void TestGConnector::mapKeepsOtherConnectorsOnRemoval()
{
    ConnectorScene net;
    GLink* one = net.addLink(1, eastward(100.0), {3.5});
    GLink* two = net.addLink(2, {QVector3D(140, 0, 0), QVector3D(240, 0, 0)}, {3.5});
    GLink* three = net.addLink(3, {QVector3D(280, 0, 0), QVector3D(380, 0, 0)}, {3.5});
    GConnector* a = net.addConnector(10, one, two, {{1, 1}});
    GConnector* b = net.addConnector(11, two, three, {{1, 1}});
    gpScene->addItemToList(a);
    gpScene->addItemToList(b);
    QCOMPARE(gpScene->findGConnectorByTwoGLink(one, two), a);
    QCOMPARE(gpScene->findGConnectorByTwoGLink(two, three), b);
    QCOMPARE(gpScene->findGConnectorByConnID(11), b);

    // A second connector on the same pair of links takes the entry over.
    GConnector* c = net.addConnector(12, one, two, {{1, 1}});
    gpScene->addItemToList(c);
    QCOMPARE(gpScene->findGConnectorByTwoGLink(one, two), c);

    // Removing the replaced connector leaves the entry of the one that replaced it.
    gpScene->mlGConnector.remove(a);
    QCOMPARE(gpScene->findGConnectorByTwoGLink(one, two), c);
    QCOMPARE(gpScene->findGConnectorByTwoGLink(two, three), b);

    gpScene->mlGConnector.remove(c);
    QCOMPARE(gpScene->findGConnectorByTwoGLink(one, two), static_cast<GConnector*>(nullptr));
    QCOMPARE(gpScene->findGConnectorByTwoGLink(two, three), b);
}

void TestGConnector::mapKeepsOtherConnectorsWhenALinkDies()
{
    ConnectorScene net;
    GLink* one = net.addLink(1, eastward(100.0), {3.5});
    GLink* two = net.addLink(2, {QVector3D(140, 0, 0), QVector3D(240, 0, 0)}, {3.5});
    auto* three = new RoadFixture::LinkUnderTest(3, {QVector3D(280, 0, 0), QVector3D(380, 0, 0)}, {3.5});
    GLink* threeItem = three->build();
    GConnector* a = net.addConnector(10, one, two, {{1, 1}});
    GConnector* b = net.addConnector(11, two, threeItem, {{1, 1}});
    gpScene->addItemToList(a);
    gpScene->addItemToList(b);
    one->mlToGConnector.append(a);
    two->mlFromGConnector.append(a);
    two->mlToGConnector.append(b);
    threeItem->mlFromGConnector.append(b);

    // The third link goes: only its own connector leaves the map.
    delete three;
    QCOMPARE(gpScene->findGConnectorByTwoGLink(one, two), a);
    QCOMPARE(gpScene->mhGConnectorByLinkIds.size(), 1);
    b->mpToGLink = nullptr;
    for (GLaneConnector* laneConnector : b->mlGLaneConnector)
        laneConnector->mpToGLane = nullptr;
    two->mlToGConnector.clear();
    QCOMPARE(gpScene->findGConnectorByTwoGLink(one, two), a);
}

QUOREL_TEST_MAIN(TestGConnector)
#include "tst_GConnector.moc"
