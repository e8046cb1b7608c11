// The link's relations to the items standing on it, through the scene's lists
// and the kinds' entries (linkSeams): routings and decision points, bus lines,
// the cut and vertex-removal tests, heights of attached items, connectors.
// The attached items here are small stand-ins whose entries the tests fill.

#include "tests/common/QuorelTest.h"
#include "tst_road_fixture.h"

#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/items/road/GLinkSeams.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsRectItem>

#include <memory>
#include <vector>

using namespace RoadFixture;

namespace {

// Stand-ins for the items of later stages, reached only through pointers.
struct FakeDecisionPoint {
    long id = 0;
    GLink* link = nullptr;
    QGraphicsRectItem item;
    int routings = 0;
    double distance = 0.0;
    GVertex* from = nullptr;
    GVertex* to = nullptr;
    int ratioRecalculated = 0;
    int adjusted = 0;
};
struct FakeRouting {
    long id = 0;
    FakeDecisionPoint* point = nullptr;
    bool selected = false;
    QList<QList<GLink*>> pieces;
};
struct BusLineItem : QGraphicsRectItem {
    int type() const override { return NetItemType::GBusLineType; }
};
struct FakeBusLine {
    long id = 0;
    BusLineItem item;
    QList<GLink*> links;
};
// Any attached item: the link it stands on and its graphics item.
struct FakeAttached {
    GLink* link = nullptr;
    GConnector* connector = nullptr;
    QGraphicsRectItem item;
    int adjusted = 0;
    // As a connector: its centre line's ends and its outline.
    QPointF first;
    QPointF last;
    QPolygonF polygon;
};
struct FakeArea {
    QGraphicsRectItem item;
    QPointF centre;
    QPolygonF polygon;
    QList<GConnector*> connectors;
    int united = 0;
    int adjusted = 0;
};
// A road-event zone (road work, accident or limited zone) of the later subsystem.
struct FakeZone : CustomerGraphicsObject {
    int zoneType = NetItemType::GRoadWorkZoneType;
    ISection* onRoad = nullptr;
    long recordLinkId = 0;   // the link its record names
    QList<GLinkSeams::ZoneLaneEntry> entries;
    QList<ILaneObject*> laneObjects;
    int terminals = 0;
    int adjusted = 0;

    explicit FakeZone(int type = NetItemType::GRoadWorkZoneType) : zoneType(type) {}
    int type() const override { return zoneType; }
    ISection* road() override { return onRoad; }
    void adjust() override { ++adjusted; }
};
FakeZone* zn(void* p) { return static_cast<FakeZone*>(static_cast<CustomerGraphicsObject*>(p)); }
QList<GLinkSeams::ZoneLaneEntry> lanesNamed(const QList<int>& numbers, int target = -1)
{
    QList<GLinkSeams::ZoneLaneEntry> entries;
    for (int number : numbers)
        entries.append({number, target});
    return entries;
}
FakeArea* ar(GConnectorArea* p) { return reinterpret_cast<FakeArea*>(p); }
GConnectorArea* asArea(FakeArea& a) { return reinterpret_cast<GConnectorArea*>(&a); }
FakeAttached* cn(GConnector* c) { return reinterpret_cast<FakeAttached*>(c); }
// Areas made by the join in the current test.
std::vector<std::unique_ptr<FakeArea>> gCreatedAreas;

FakeDecisionPoint* dp(GDecisionPoint* p) { return reinterpret_cast<FakeDecisionPoint*>(p); }
FakeRouting* rt(GRouting* p) { return reinterpret_cast<FakeRouting*>(p); }
FakeBusLine* bl(GBusLine* p) { return reinterpret_cast<FakeBusLine*>(p); }
FakeAttached* at(void* p) { return static_cast<FakeAttached*>(p); }
GDecisionPoint* asPoint(FakeDecisionPoint& p) { return reinterpret_cast<GDecisionPoint*>(&p); }
GRouting* asRouting(FakeRouting& r) { return reinterpret_cast<GRouting*>(&r); }
GBusLine* asLine(FakeBusLine& l) { return reinterpret_cast<GBusLine*>(&l); }
template <typename T>
T* asItem(FakeAttached& a) { return reinterpret_cast<T*>(&a); }

void fillSeams()
{
    NetItemSeams& keys = netItemSeams();
    keys.decisionPointId = [](GDecisionPoint* p) { return dp(p)->id; };
    keys.routingId = [](GRouting* r) { return rt(r)->id; };
    // Stand-in connectors have a key and no end links (never in the connector map).
    keys.connectorSectionId = [](GConnector*) { return -1L; };
    keys.connectorEndLinkIds = [](GConnector*, int&, int&) { return false; };

    GLinkSeams& seams = linkSeams();
    seams.decisionPointLink = [](GDecisionPoint* p) { return dp(p)->link; };
    seams.decisionPointItem = [](GDecisionPoint* p) -> QGraphicsItem* { return &dp(p)->item; };
    seams.decisionPointRoutingCount = [](GDecisionPoint* p) { return dp(p)->routings; };
    seams.decisionPointDistance = [](GDecisionPoint* p) { return dp(p)->distance; };
    seams.decisionPointFromVertex = [](GDecisionPoint* p) { return dp(p)->from; };
    seams.decisionPointToVertex = [](GDecisionPoint* p) { return dp(p)->to; };
    seams.setDecisionPointVertices = [](GDecisionPoint* p, GVertex* from, GVertex* to) {
        dp(p)->from = from;
        dp(p)->to = to;
    };
    seams.calculateScaleFromToPos = [](GDecisionPoint* p) { ++dp(p)->ratioRecalculated; };
    seams.adjustDecisionPoint = [](GDecisionPoint* p) { ++dp(p)->adjusted; };
    seams.routingDecisionPoint = [](GRouting* r) { return reinterpret_cast<GDecisionPoint*>(rt(r)->point); };
    seams.routingSelected = [](GRouting* r) { return rt(r)->selected; };
    seams.routingPieces = [](GRouting* r) { return rt(r)->pieces; };
    seams.busLineItem = [](GBusLine* l) -> QGraphicsItem* { return &bl(l)->item; };
    seams.busLineId = [](GBusLine* l) { return bl(l)->id; };
    seams.busLineName = [](GBusLine* l) { return QStringLiteral("line %1").arg(bl(l)->id); };
    seams.busLineLinks = [](GBusLine* l) { return bl(l)->links; };
    seams.busLineRouteLinkIds = [](GBusLine* l) {
        QList<long> ids;
        for (GLink* link : bl(l)->links)
            ids.append(link->id());
        return ids;
    };
    seams.connectorItem = [](GConnector* c) -> QGraphicsItem* { return &reinterpret_cast<FakeAttached*>(c)->item; };
    // The stand-in connectors have no interface for the lanes to ask.
    seams.connectorInterface = nullptr;

    GLinkSeams::AreaJoin& areas = seams.areas;
    areas.areaItem = [](GConnectorArea* a) -> QGraphicsItem* { return &ar(a)->item; };
    areas.areaCentre = [](GConnectorArea* a) { return ar(a)->centre; };
    areas.areaPolygon = [](GConnectorArea* a) { return ar(a)->polygon; };
    areas.areaHasConnector = [](GConnectorArea* a, GConnector* c) { return ar(a)->connectors.contains(c); };
    areas.addConnector = [](GConnectorArea* a, GConnector* c) { ar(a)->connectors.append(c); };
    areas.unite = [](GConnectorArea* a, bool adjust) {
        ++ar(a)->united;
        ar(a)->adjusted += adjust ? 1 : 0;
    };
    areas.createArea = [](GConnector* c) {
        gCreatedAreas.emplace_back(new FakeArea());
        FakeArea* area = gCreatedAreas.back().get();
        area->connectors.append(c);
        // The connector's lane connectors become its children.
        new QGraphicsRectItem(&area->item);
        return asArea(*area);
    };
    areas.connectorEnds = [](GConnector* c, QPointF& first, QPointF& last) {
        first = cn(c)->first;
        last = cn(c)->last;
        return true;
    };
    areas.connectorPolygon = [](GConnector* c) { return cn(c)->polygon; };
    // The stand-in areas are in no area index: every area of the list is looked at.
    areas.areasMeeting = nullptr;
    areas.childlessAreas = nullptr;
    areas.areaMeets = nullptr;

    GLinkSeams::AttachedKind kind;
    kind.standsOn = [](void* item, GLink* link) { return at(item)->link == link; };
    kind.standsOnConnector = [](void* item, GConnector* connector) {
        return connector && at(item)->connector == connector;
    };
    kind.adjust = [](void* item) { ++at(item)->adjusted; };
    kind.graphicsItem = [](void* item) -> QGraphicsItem* { return &at(item)->item; };
    for (int type : {NetItemType::GDeparturePointType, NetItemType::GSignalLampType,
                     NetItemType::GVehicleDrivInfoCollecterType, NetItemType::GVehicleQueueCounterType,
                     NetItemType::GVehicleTravelDetectorType, NetItemType::GReduceSpeedAreaType,
                     NetItemType::GBusStationType, NetItemType::GGuideArrowType})
        seams.attached.insert(type, kind);

    GLinkSeams::AttachedKind zones;
    zones.onLink = [](void* item, GLink* link) { return zn(item)->recordLinkId == link->id(); };
    zones.laneEntries = [](void* item) { return zn(item)->entries; };
    zones.laneObjects = [](void* item) { return &zn(item)->laneObjects; };
    zones.calcTeminalVertex = [](void* item) { ++zn(item)->terminals; };
    zones.adjust = [](void* item) { zn(item)->adjust(); };
    for (int type : {NetItemType::GRoadWorkZoneType, NetItemType::GAccidentZoneType, NetItemType::GLimitedZoneType})
        seams.attached.insert(type, zones);
}

void clearLinkSeams()
{
    linkSeams() = GLinkSeams();
}

} // namespace

class TestGLinkRelations : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        setScale(1.0);
        mSavedKeys = netItemSeams();
        mSavedLinkSeams = linkSeams();
        fillSeams();
        mScene.reset(new GraphicsScene());
        gpScene = mScene.get();
    }
    void cleanup()
    {
        // The stand-ins are not the scene's to delete.
        mScene->mlGDecisionPoint.clear();
        mScene->mlGRouting.clear();
        mScene->mlGBusLine.clear();
        mScene->mlGDeparturePoint.clear();
        mScene->mlGGuideArrow.clear();
        mScene->mlGVehicleTravelDetector.clear();
        mScene->mlGConnectorArea.clear();
        mScene->mlParkedGConnectorArea.clear();
        mScene->mlCustomerItem.clear();
        mScene->mlFutureCustomerItem.clear();
        mScene->mlParkedCustomerItem.clear();
        freeParkedLanes(mScene.get());
        gpScene = nullptr;
        mScene.reset();
        netItemSeams() = mSavedKeys;
        linkSeams() = mSavedLinkSeams;
        gCreatedAreas.clear();
    }

    void routingOverLinkReportedOnce_data();
    void routingOverLinkReportedOnce();
    void firstDecisionPointOfRegistry();
    void busLinesOverLink();
    void decisionPointHighlight_data();
    void decisionPointHighlight();
    void otherRoutingAndJoint();
    void attachedItemsBlockCutAndVertexRemoval_data();
    void attachedItemsBlockCutAndVertexRemoval();
    void adjustReplacesItemsAndRaisesConnectors();
    void heightsFollowLinkOnly();
    void decisionPointFollowsInsertedVertex_data();
    void decisionPointFollowsInsertedVertex();
    void polygonFromDecisionPoint();
    void pressedBusLineHighlight_data();
    void pressedBusLineHighlight();
    void connectorJoinsArea_data();
    void connectorJoinsArea();
    void upstreamJoinCreatesNoArea();
    void withoutEntriesNothingStands();
    void zoneLanesMustFitLink_data();
    void zoneLanesMustFitLink();
    void zoneLanesFollowRebuiltLanes();
    void zonesBlockCut_data();
    void zonesBlockCut();
    void zonesFollowLinkAdjust_data();
    void zonesFollowLinkAdjust();

private:
    std::unique_ptr<GraphicsScene> mScene;
    NetItemSeams mSavedKeys;
    GLinkSeams mSavedLinkSeams;
};

void TestGLinkRelations::routingOverLinkReportedOnce_data()
{
    QTest::addColumn<bool>("allAtOnce");
    QTest::newRow("asked link by link") << false;
    QTest::newRow("refreshed for all links in one pass") << true;
}

void TestGLinkRelations::routingOverLinkReportedOnce()
{
    QFETCH(bool, allAtOnce);
    LinkUnderTest a(1, eastward(100.0), {3.5});
    LinkUnderTest b(2, eastward(100.0, 50.0), {3.5});
    LinkUnderTest c(3, eastward(100.0, 100.0), {3.5});
    GLink* linkA = a.build();
    GLink* linkB = b.build();
    GLink* linkC = c.build();
    FakeRouting twice{101, nullptr, false, {{linkA, linkB}, {linkB, linkA}}};
    FakeRouting elsewhere{102, nullptr, false, {{linkB}}};
    FakeRouting gone{103, nullptr, false, {{linkC}}};
    mScene->mlGRouting.append(asRouting(elsewhere));
    mScene->mlGRouting.append(asRouting(twice));
    // A list left from a routing no longer registered is dropped.
    linkC->mlGRouting = {asRouting(gone)};
    if (allAtOnce) {
        GLink::withGRoutingsForAll({linkA, linkB, linkC});
    } else {
        linkA->withGRoutings();
        linkB->withGRoutings();
        linkC->withGRoutings();
    }
    QCOMPARE(linkA->mlGRouting, QList<GRouting*>{asRouting(twice)});
    // Registry order, each routing once.
    QCOMPARE(linkB->mlGRouting, (QList<GRouting*>{asRouting(elsewhere), asRouting(twice)}));
    QVERIFY(linkC->mlGRouting.isEmpty());
}

void TestGLinkRelations::firstDecisionPointOfRegistry()
{
    LinkUnderTest a(1, eastward(100.0), {3.5});
    GLink* link = a.build();
    QVERIFY(!link->withGDeciPoint());
    FakeDecisionPoint first;
    first.id = 1;
    first.link = link;
    FakeDecisionPoint second;
    second.id = 2;
    second.link = link;
    mScene->mlGDecisionPoint.append(asPoint(first));
    mScene->mlGDecisionPoint.append(asPoint(second));
    QCOMPARE(link->withGDeciPoint(), asPoint(first));
}

void TestGLinkRelations::busLinesOverLink()
{
    LinkUnderTest a(1, eastward(100.0), {3.5});
    LinkUnderTest b(2, eastward(100.0, 50.0), {3.5});
    GLink* linkA = a.build();
    GLink* linkB = b.build();
    FakeBusLine starting;
    starting.id = 1;
    starting.links = {linkA, linkB};
    FakeBusLine other;
    other.id = 2;
    other.links = {linkB};
    mScene->mlGBusLine = {asLine(starting), asLine(other)};

    linkA->withGBusLine();
    QCOMPARE(linkA->mlGBusLine, QList<GBusLine*>{asLine(starting)});
    QVERIFY(linkA->mbFirstLinkOfBusLine);
    linkB->withGBusLine();
    QCOMPARE(linkB->mlGBusLine.size(), 2);
    QVERIFY(linkB->mbFirstLinkOfBusLine);   // first link of the other line

    bool first = true;
    bool selected = true;
    QCOMPARE(linkA->withGBusLines(first, selected).size(), 1);
    QVERIFY(first);
    QVERIFY(!selected);
    // Any selected line of the scene counts, also one that does not run over the link.
    other.item.setFlag(QGraphicsItem::ItemIsSelectable);
    other.item.setSelected(true);
    linkA->withGBusLines(first, selected);
    QVERIFY(selected);
    QVERIFY(!linkA->judgeIfMayCut());
}

void TestGLinkRelations::decisionPointHighlight_data()
{
    QTest::addColumn<int>("routings");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("expected");

    QTest::newRow("pressed, with routings") << 2 << true << true;
    QTest::newRow("pressed, without routings") << 0 << true << false;
    QTest::newRow("not pressed") << 2 << false << false;
}

void TestGLinkRelations::decisionPointHighlight()
{
    QFETCH(int, routings);
    QFETCH(bool, pressed);
    QFETCH(bool, expected);
    GraphicsView view;
    gpView = &view;
    LinkUnderTest a(1, eastward(100.0), {3.5});
    GLink* link = a.build();
    FakeDecisionPoint point;
    point.id = 1;
    point.link = link;
    point.routings = routings;
    link->mpGDecisionPoint = asPoint(point);
    if (pressed)
        view.setCurrentItem(&point.item);
    link->judgeWithGRoutingsIsSelected();
    QCOMPARE(link->mbDeciPointSelected, expected);
    gpView = nullptr;
}

void TestGLinkRelations::otherRoutingAndJoint()
{
    LinkUnderTest a(1, eastward(100.0), {3.5});
    LinkUnderTest b(2, eastward(100.0, 50.0), {3.5});
    LinkUnderTest c(3, eastward(100.0, 100.0), {3.5});
    GLink* linkA = a.build();
    GLink* linkB = b.build();
    GLink* linkC = c.build();
    FakeDecisionPoint point;
    point.id = 1;
    point.link = linkA;
    point.routings = 1;
    point.item.setFlag(QGraphicsItem::ItemIsSelectable);
    // Two pieces meeting on link B.
    FakeRouting routing{101, &point, false, {{linkA, linkB}, {linkB, linkC}}};
    mScene->mlGRouting.append(asRouting(routing));
    mScene->mlGDecisionPoint.append(asPoint(point));
    linkB->withGRoutings();
    linkC->withGRoutings();

    linkB->judgeWithGRoutingsIsSelected();
    QVERIFY(!linkB->mbOtherRoutingSelected);
    point.item.setSelected(true);
    linkB->judgeWithGRoutingsIsSelected();
    QVERIFY(linkB->mbOtherRoutingSelected);
    QVERIFY(linkB->mbRoutingJoint);
    linkC->judgeWithGRoutingsIsSelected();
    QVERIFY(linkC->mbOtherRoutingSelected);
    QVERIFY(!linkC->mbRoutingJoint);
}

void TestGLinkRelations::attachedItemsBlockCutAndVertexRemoval_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("blocksRemoval");

    QTest::newRow("departure point") << int(NetItemType::GDeparturePointType) << true;
    QTest::newRow("travel detector") << int(NetItemType::GVehicleTravelDetectorType) << true;
    QTest::newRow("guide arrow: cut only") << int(NetItemType::GGuideArrowType) << false;
}

void TestGLinkRelations::attachedItemsBlockCutAndVertexRemoval()
{
    QFETCH(int, type);
    QFETCH(bool, blocksRemoval);
    LinkUnderTest a(1, {QVector3D(0, 0, 0), QVector3D(50, 0, 0), QVector3D(100, 0, 0)}, {3.5});
    GLink* link = a.build();
    QVERIFY(link->judgeIfMayCut());
    FakeAttached item;
    item.link = link;
    if (type == NetItemType::GDeparturePointType)
        mScene->mlGDeparturePoint.append(asItem<GDeparturePoint>(item));
    else if (type == NetItemType::GVehicleTravelDetectorType)
        mScene->mlGVehicleTravelDetector.append(asItem<GVehicleTravelDetector>(item));
    else
        mScene->mlGGuideArrow.append(asItem<GGuideArrow>(item));
    QVERIFY(!link->judgeIfMayCut());
    QCOMPARE(link->removeGVertxt(link->mlGVertex.at(1)), !blocksRemoval);
}

void TestGLinkRelations::adjustReplacesItemsAndRaisesConnectors()
{
    // Heights 0 and 4: link and handles at 2, downstream connectors at 4.
    LinkUnderTest a(1, {QVector3D(0, 0, 0), QVector3D(100, 0, 4)}, {3.5});
    GLink* link = a.build();
    FakeAttached connector;
    link->mlToGConnector.append(asItem<GConnector>(connector));
    FakeAttached arrow;
    arrow.link = link;
    FakeAttached elsewhere;
    mScene->mlGGuideArrow = {asItem<GGuideArrow>(arrow), asItem<GGuideArrow>(elsewhere)};
    FakeDecisionPoint point;
    point.id = 1;
    point.link = link;
    mScene->mlGDecisionPoint.append(asPoint(point));

    link->adjust(false);
    QCOMPARE(link->zValue(), 2.0);
    for (GVertex* handle : link->mlGVertex)
        QCOMPARE(handle->zValue(), 2.0);
    QCOMPARE(connector.item.zValue(), 4.0);
    QCOMPARE(arrow.adjusted, 1);
    QCOMPARE(elsewhere.adjusted, 0);
    QCOMPARE(point.adjusted, 1);
    link->mlToGConnector.clear();
}

void TestGLinkRelations::heightsFollowLinkOnly()
{
    setScale(0.5);
    LinkUnderTest a(1, {QVector3D(0, 0, 0), QVector3D(100, 0, 4)}, {3.5});
    GLink* link = a.build();
    FakeAttached connector;
    link->mlToGConnector.append(asItem<GConnector>(connector));
    FakeAttached onLink;
    onLink.link = link;
    FakeAttached onConnector;
    onConnector.connector = asItem<GConnector>(connector);
    FakeAttached elsewhere;
    elsewhere.item.setZValue(-7.0);
    mScene->mlGVehicleTravelDetector = {asItem<GVehicleTravelDetector>(onLink),
                                        asItem<GVehicleTravelDetector>(onConnector),
                                        asItem<GVehicleTravelDetector>(elsewhere)};
    FakeZone zoneOnLink;
    zoneOnLink.onRoad = link;
    FakeZone futureZoneOnLink;
    futureZoneOnLink.onRoad = link;
    FakeZone zoneElsewhere;
    zoneElsewhere.setZValue(-7.0);
    mScene->mlCustomerItem = {&zoneOnLink, &zoneElsewhere};
    mScene->mlFutureCustomerItem = {&futureZoneOnLink};
    link->setZValue(10.0);   // last handle stays at 2
    // 0.01 m at 0.5 m/px is 0.02 px, in single precision.
    const double dz = double(0.02f);
    QCOMPARE(onLink.item.zValue(), 10.0 + dz);
    QCOMPARE(onConnector.item.zValue(), 2.0 + dz);
    QCOMPARE(elsewhere.item.zValue(), -7.0);
    QCOMPARE(zoneOnLink.zValue(), 10.0 + dz);
    QCOMPARE(futureZoneOnLink.zValue(), 10.0 + dz);
    QCOMPARE(zoneElsewhere.zValue(), -7.0);
    link->mlToGConnector.clear();
}

void TestGLinkRelations::decisionPointFollowsInsertedVertex_data()
{
    QTest::addColumn<double>("newX");
    QTest::addColumn<bool>("becomesUpstream");

    // Decision point at x 60 between handles at 0 and 100.
    QTest::newRow("between old handle and point: new upstream handle") << 40.0 << true;
    QTest::newRow("beyond the point: new downstream handle") << 80.0 << false;
}

void TestGLinkRelations::decisionPointFollowsInsertedVertex()
{
    QFETCH(double, newX);
    QFETCH(bool, becomesUpstream);
    LinkUnderTest a(1, eastward(100.0), {3.5});
    GLink* link = a.build();
    FakeDecisionPoint point;
    point.id = 1;
    point.link = link;
    point.item.setPos(60, 0);
    point.from = link->mlGVertex.first();
    point.to = link->mlGVertex.last();
    mScene->mlGDecisionPoint.append(asPoint(point));
    auto* handle = new GVertex(link, new Vertex(9, newX, 0));
    link->insertGVertex(link->mlGVertex.first(), handle);
    QCOMPARE(point.from, becomesUpstream ? handle : link->mlGVertex.first());
    QCOMPARE(point.to, becomesUpstream ? link->mlGVertex.last() : handle);
    QCOMPARE(point.ratioRecalculated, 1);
}

void TestGLinkRelations::polygonFromDecisionPoint()
{
    // 4 m link along y = 0 with handles at 0, 50, 100; decision point at x 30.
    LinkUnderTest a(1, {QVector3D(0, 0, 0), QVector3D(50, 0, 0), QVector3D(100, 0, 0)}, {4.0});
    GLink* link = a.build();
    FakeDecisionPoint point;
    point.item.setPos(30, 0);
    point.to = link->mlGVertex.at(1);
    const QPolygonF polygon = link->polygonFromDeciPoint(asPoint(point));
    QCOMPARE(polygon.size(), 6);
    QCOMPARE(polygon.first(), QPointF(30, -2));
    QCOMPARE(polygon.at(1), QPointF(50, -2));
    QCOMPARE(polygon.at(2), QPointF(100, -2));
    QCOMPARE(polygon.at(3), QPointF(100, 2));
    QCOMPARE(polygon.last(), QPointF(30, 2));

    // A downstream handle that is not one of the link's: nothing.
    LinkUnderTest b(2, eastward(100.0), {4.0});
    point.to = b.build()->mlGVertex.last();
    QVERIFY(link->polygonFromDeciPoint(asPoint(point)).isEmpty());
    QVERIFY(link->polygonFromDeciPoint(nullptr).isEmpty());
}

void TestGLinkRelations::withoutEntriesNothingStands()
{
    clearLinkSeams();
    LinkUnderTest a(1, {QVector3D(0, 0, 0), QVector3D(50, 0, 0), QVector3D(100, 0, 0)}, {3.5});
    GLink* link = a.build();
    FakeAttached item;
    item.link = link;
    mScene->mlGDeparturePoint.append(asItem<GDeparturePoint>(item));
    QVERIFY(link->withGRoutings().isEmpty());
    QVERIFY(link->fromConnectors().isEmpty());
    QVERIFY(!link->fromSection(0));
    QVERIFY(link->judgeIfMayCut());
    QVERIFY(link->adjustToConnectorArea(true).isEmpty());
    QVERIFY(link->removeGVertxt(link->mlGVertex.at(1)));
}

void TestGLinkRelations::pressedBusLineHighlight_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("simulating");

    QTest::newRow("pressed and selected") << true << false;
    QTest::newRow("pressed, not selected") << false << false;
    // No label is drawn while simulating, but the highlight is still kept.
    QTest::newRow("pressed and selected, simulating") << true << true;
}

void TestGLinkRelations::pressedBusLineHighlight()
{
    QFETCH(bool, selected);
    QFETCH(bool, simulating);
    GraphicsView view;
    gpView = &view;
    LinkUnderTest a(1, eastward(100.0), {3.5});
    GLink* link = a.build();
    FakeBusLine line;
    line.id = 7;
    line.links = {link};
    line.item.setFlag(QGraphicsItem::ItemIsSelectable);
    line.item.setSelected(selected);
    FakeBusLine other;
    other.id = 8;
    other.links = {link};
    mScene->mlGBusLine = {asLine(other), asLine(line)};
    view.setCurrentItem(&line.item);
    gNetDisplayConfig.mbSimuRunning = simulating;

    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    link->paintLinkLabel(&painter);
    QCOMPARE(link->mbBusLineSelected, selected);
    QCOMPARE(link->mlGBusLine, selected ? QList<GBusLine*>{asLine(line)} : QList<GBusLine*>{});
    link->mlGBusLine = {asLine(other)};
    link->mbBusLineSelected = !selected;
    link->paint(&painter, nullptr, nullptr);
    QCOMPARE(link->mbBusLineSelected, selected);
    QCOMPARE(link->mlGBusLine, selected ? QList<GBusLine*>{asLine(line)} : QList<GBusLine*>{});
    painter.end();
    gNetDisplayConfig.mbSimuRunning = false;
    gpView = nullptr;
}

void TestGLinkRelations::connectorJoinsArea_data()
{
    QTest::addColumn<double>("areaZ");
    QTest::addColumn<QPointF>("areaCentre");
    QTest::addColumn<bool>("joined");

    // Scale 1 m/px; the connector at z 0 runs from (0, 0) to (10, 0).
    QTest::newRow("overlapping area at the same height") << 0.0 << QPointF(5, 0) << true;
    QTest::newRow("overlapping area 3 m above: a new area") << 3.0 << QPointF(5, 0) << false;
    QTest::newRow("both ends farther than 200 m from the centre: a new area") << 0.0 << QPointF(300, 0) << false;
}

void TestGLinkRelations::connectorJoinsArea()
{
    QFETCH(double, areaZ);
    QFETCH(QPointF, areaCentre);
    QFETCH(bool, joined);
    LinkUnderTest a(1, eastward(100.0), {3.5});
    GLink* link = a.build();
    FakeAttached connector;
    connector.first = QPointF(0, 0);
    connector.last = QPointF(10, 0);
    connector.polygon = QPolygonF(QRectF(0, -2, 10, 4));
    connector.item.setRect(0, -2, 10, 4);
    link->mlToGConnector.append(asItem<GConnector>(connector));
    FakeArea area;
    area.item.setRect(-400, -50, 800, 100);
    area.item.setZValue(areaZ);
    area.centre = areaCentre;
    area.polygon = QPolygonF(QRectF(-400, -50, 800, 100));
    mScene->mlGConnectorArea.append(asArea(area));

    const QList<GConnectorArea*> created = link->adjustToConnectorArea(false);
    QCOMPARE(created.isEmpty(), joined);
    if (joined) {
        QCOMPARE(area.connectors, QList<GConnector*>{asItem<GConnector>(connector)});
        QCOMPARE(area.item.zValue(), -0.1);   // 0.1 below the connector
        QCOMPARE(area.adjusted, 1);
    } else {
        QVERIFY(area.connectors.isEmpty());
        QCOMPARE(area.item.zValue(), areaZ);
        FakeArea* made = ar(created.first());
        QCOMPARE(made->item.zValue(), -0.1);
        QCOMPARE(mScene->mlGConnectorArea.last(), created.first());
        QCOMPARE(made->adjusted, 1);
    }
    link->mlToGConnector.clear();
}

void TestGLinkRelations::upstreamJoinCreatesNoArea()
{
    LinkUnderTest a(1, eastward(100.0), {3.5});
    GLink* link = a.build();
    FakeAttached connector;
    connector.first = QPointF(0, 0);
    connector.last = QPointF(10, 0);
    connector.polygon = QPolygonF(QRectF(0, -2, 10, 4));
    connector.item.setRect(0, -2, 10, 4);
    link->mlFromGConnector.append(asItem<GConnector>(connector));
    // Far away and without children: no join, and it leaves the scene's list.
    FakeArea lonely;
    lonely.item.setRect(1000, 1000, 10, 10);
    lonely.polygon = QPolygonF(QRectF(1000, 1000, 10, 10));
    lonely.centre = QPointF(1005, 1005);
    FakeArea busy;
    new QGraphicsRectItem(&busy.item);
    busy.item.setRect(2000, 2000, 10, 10);
    busy.centre = QPointF(2005, 2005);
    mScene->mlGConnectorArea = {asArea(lonely), asArea(busy)};

    link->adjustFromConnectorArea(false);
    QVERIFY(gCreatedAreas.empty());
    QCOMPARE(mScene->mlGConnectorArea, QList<GConnectorArea*>{asArea(busy)});
    QCOMPARE(mScene->mlParkedGConnectorArea, QList<GConnectorArea*>{asArea(lonely)});
    link->mlFromGConnector.clear();
}

void TestGLinkRelations::zoneLanesMustFitLink_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<long>("recordLinkId");
    QTest::addColumn<QList<int>>("laneNumbers");
    QTest::addColumn<int>("targetLane");
    QTest::addColumn<bool>("removed");

    // The link has three lanes, numbers 0, 1 and 2.
    QTest::newRow("road work naming lane 3: removed")
        << int(NetItemType::GRoadWorkZoneType) << 1L << QList<int>{3} << -1 << true;
    QTest::newRow("road work naming lanes 0 and 2: stays")
        << int(NetItemType::GRoadWorkZoneType) << 1L << QList<int>{0, 2} << -1 << false;
    QTest::newRow("accident naming lanes 0 and 3: removed at the second")
        << int(NetItemType::GAccidentZoneType) << 1L << QList<int>{0, 3} << -1 << true;
    QTest::newRow("accident naming a negative lane: removed")
        << int(NetItemType::GAccidentZoneType) << 1L << QList<int>{-1} << -1 << true;
    QTest::newRow("road work on a lane connector: removed")
        << int(NetItemType::GRoadWorkZoneType) << 1L << QList<int>{0} << 0 << true;
    QTest::newRow("road work of another link: stays")
        << int(NetItemType::GRoadWorkZoneType) << 2L << QList<int>{3} << -1 << false;
    QTest::newRow("limited zone is not looked at")
        << int(NetItemType::GLimitedZoneType) << 1L << QList<int>{3} << -1 << false;
}

void TestGLinkRelations::zoneLanesMustFitLink()
{
    QFETCH(int, type);
    QFETCH(long, recordLinkId);
    QFETCH(QList<int>, laneNumbers);
    QFETCH(int, targetLane);
    QFETCH(bool, removed);
    LinkUnderTest a(1, eastward(100.0), {3.5, 3.5, 3.5});
    GLink* link = a.build();
    FakeZone zone(type);
    zone.recordLinkId = recordLinkId;
    zone.entries = lanesNamed(laneNumbers, targetLane);
    zone.setFlag(QGraphicsItem::ItemIsSelectable);
    zone.setSelected(true);
    FakeZone fitting;
    fitting.recordLinkId = 1;
    fitting.entries = lanesNamed({1});
    mScene->mlCustomerItem = {&zone, &fitting};

    link->removeCustomerItemByLane();
    QCOMPARE(mScene->mlCustomerItem.contains(&zone), !removed);
    QVERIFY(mScene->mlCustomerItem.contains(&fitting));
    QCOMPARE(mScene->mlParkedCustomerItem.contains(&zone), removed);
    // A removed zone is deselected and its removal is an undo step.
    QCOMPARE(zone.isSelected(), !removed);
    QCOMPARE(mScene->mlOneOper.size(), removed ? 1 : 0);
}

void TestGLinkRelations::zoneLanesFollowRebuiltLanes()
{
    LinkUnderTest a(1, eastward(100.0), {3.5, 3.5, 3.5});
    LinkUnderTest b(2, eastward(100.0, 50.0), {3.5});
    GLink* link = a.build();
    GLink* other = b.build();
    GLane* oldThird = link->mlGLane.at(2);
    GLane* oldFirst = link->mlGLane.at(0);
    FakeZone onLink;
    onLink.onRoad = link;
    onLink.laneObjects = {oldThird, oldFirst};
    FakeZone onOther;
    onOther.onRoad = other;
    onOther.laneObjects = {oldThird};
    mScene->mlCustomerItem = {&onLink, &onOther};

    link->buildGLanes();
    QVERIFY(link->mlGLane.at(2) != oldThird);
    QCOMPARE(onLink.laneObjects,
             (QList<ILaneObject*>{link->mlGLane.at(2), link->mlGLane.at(0)}));
    // Only the zones whose road is the rebuilt link.
    QCOMPARE(onOther.laneObjects, QList<ILaneObject*>{oldThird});
}

void TestGLinkRelations::zonesBlockCut_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("future");
    QTest::addColumn<bool>("onRoad");
    QTest::addColumn<long>("recordLinkId");
    QTest::addColumn<bool>("mayCut");

    QTest::newRow("customer item whose road is the link")
        << int(CustomerGraphicsObject::kType) << false << true << 0L << false;
    QTest::newRow("road work naming the link") << int(NetItemType::GRoadWorkZoneType) << false << false << 1L << false;
    QTest::newRow("future road work naming the link")
        << int(NetItemType::GRoadWorkZoneType) << true << false << 1L << false;
    QTest::newRow("accident naming the link") << int(NetItemType::GAccidentZoneType) << false << false << 1L << false;
    QTest::newRow("limited zone naming the link") << int(NetItemType::GLimitedZoneType) << false << false << 1L << false;
    QTest::newRow("future accident naming the link is not counted")
        << int(NetItemType::GAccidentZoneType) << true << false << 1L << true;
    QTest::newRow("road work naming another link") << int(NetItemType::GRoadWorkZoneType) << false << false << 2L << true;
}

void TestGLinkRelations::zonesBlockCut()
{
    QFETCH(int, type);
    QFETCH(bool, future);
    QFETCH(bool, onRoad);
    QFETCH(long, recordLinkId);
    QFETCH(bool, mayCut);
    LinkUnderTest a(1, eastward(100.0), {3.5});
    GLink* link = a.build();
    FakeZone zone(type);
    zone.onRoad = onRoad ? link : nullptr;
    zone.recordLinkId = recordLinkId;
    (future ? mScene->mlFutureCustomerItem : mScene->mlCustomerItem).append(&zone);
    QCOMPARE(link->judgeIfMayCut(), mayCut);
}

void TestGLinkRelations::zonesFollowLinkAdjust_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("future");
    QTest::addColumn<bool>("moving");
    QTest::addColumn<int>("terminals");
    QTest::addColumn<int>("adjusted");

    // The zones lie on another link: every road work and limited zone of the
    // scene follows, not only those of the adjusted link.
    QTest::newRow("road work") << int(NetItemType::GRoadWorkZoneType) << false << false << 1 << 1;
    QTest::newRow("limited zone") << int(NetItemType::GLimitedZoneType) << false << false << 1 << 1;
    QTest::newRow("accident zone is left alone") << int(NetItemType::GAccidentZoneType) << false << false << 0 << 0;
    QTest::newRow("future road work") << int(NetItemType::GRoadWorkZoneType) << true << false << 1 << 1;
    QTest::newRow("future limited zone is left alone") << int(NetItemType::GLimitedZoneType) << true << false << 0 << 0;
    // While dragging only the end handles follow.
    QTest::newRow("road work, while moving") << int(NetItemType::GRoadWorkZoneType) << false << true << 1 << 0;
    QTest::newRow("future road work, while moving") << int(NetItemType::GRoadWorkZoneType) << true << true << 1 << 0;
}

void TestGLinkRelations::zonesFollowLinkAdjust()
{
    QFETCH(int, type);
    QFETCH(bool, future);
    QFETCH(bool, moving);
    QFETCH(int, terminals);
    QFETCH(int, adjusted);
    LinkUnderTest a(1, eastward(100.0), {3.5});
    LinkUnderTest b(2, eastward(100.0, 50.0), {3.5});
    GLink* link = a.build();
    GLink* other = b.build();
    FakeZone zone(type);
    zone.onRoad = other;
    zone.recordLinkId = other->id();
    (future ? mScene->mlFutureCustomerItem : mScene->mlCustomerItem).append(&zone);

    if (moving)
        link->adjustForMoving();
    else
        link->adjust(false);
    QCOMPARE(zone.terminals, terminals);
    QCOMPARE(zone.adjusted, adjusted);
}

QUOREL_TEST_MAIN(TestGLinkRelations)
#include "tst_GLinkRelations.moc"
