// The relations built before a run on small junctions: lane connectors per
// lane, same-area lists and crossings of two crossing lane connectors,
// diverge and merge overlaps, decision points on links, virtual lane
// neighbours and spread lengths, and their removal.

#include "tst_scene_fixture.h"

#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/VirtualLaneConnector.h"
#include "tests/common/QuorelTest.h"

using SceneFixture::SceneNet;
using namespace RoadFixture;

namespace {

// Two links in line (west 0..100, east 130..230) with two lanes each, and a
// north-south pair (north ends at y = -15, south starts at y = 15) crossing
// the gap at x = 115, all four connectors in one junction area.
struct Crossroads {
    SceneNet net;
    GLink* west = nullptr;
    GLink* east = nullptr;
    GLink* north = nullptr;
    GLink* south = nullptr;
    GConnector* straight = nullptr;   // west -> east, lane 1 -> 1 and 2 -> 2
    GConnector* across = nullptr;     // north -> south, lane 1 -> 1

    Crossroads()
    {
        west = net.link(1, eastward(100), {3.5, 3.5});
        east = net.link(2, {QVector3D(130, 0, 0), QVector3D(230, 0, 0)}, {3.5, 3.5});
        north = net.link(3, {QVector3D(115, -115, 0), QVector3D(115, -15, 0)}, {3.5});
        south = net.link(4, {QVector3D(115, 15, 0), QVector3D(115, 115, 0)}, {3.5});
        straight = net.connect(10, west, east, {{1, 1}, {2, 2}});
        across = net.connect(20, north, south, {{1, 1}});
        net.area({straight, across});
    }
};

} // namespace

class TestSceneRelations : public QObject
{
    Q_OBJECT

private slots:
    // Decision points draw their ids from the in-memory generator.
    void initTestCase() { DBTools::setImporting(true); }
    void init() { gbEnableDivergeMergeOverlapStaticCalc = true; }

    void laneConnectorsPerLane();
    void crossingLaneConnectors();
    void sameAreaLists();
    void laneConnectorOutsideAreas();
    void divergeOverlap();
    void mergeOverlap();
    void overlapSwitchedOff();
    void decisionPointOnItsLink();
    void removeRelationsEmptiesEverything();
    void virtualNeighboursAndSpread();
    void roadNetArea();
};

void TestSceneRelations::laneConnectorsPerLane()
{
    SceneNet net;
    GLink* a = net.link(1, eastward(100), {3.5, 3.5});
    GLink* b = net.link(2, {QVector3D(130, 0, 0), QVector3D(230, 0, 0)}, {3.5, 3.5, 3.5});
    GConnector* c = net.connect(5, a, b, {{1, 1}, {1, 2}, {2, 2}, {2, 3}});
    net.scene->buildRelations();
    const long fromLane = a->mlGLane.at(0)->id();
    const long toLane = b->mlGLane.at(1)->id();
    QCOMPARE(net.scene->laneConnectorsFromLane(fromLane).size(), 2);
    // Ending on the middle lane: 1 -> 2 and 2 -> 2, newest first.
    QCOMPARE(net.scene->lGLaneConnectorMerging(toLane),
             (QList<GLaneConnector*>{c->mlGLaneConnector.at(2), c->mlGLaneConnector.at(1)}));
    QVERIFY(net.scene->lGLaneConnectorMerging(a->mlGLane.at(0)->id()).isEmpty());
    // The lanes see them through the scene.
    QCOMPARE(b->mlGLane.at(1)->fromLaneConnectors().size(), 2);
    QCOMPARE(a->mlGLane.at(1)->toLaneConnectors().size(), 2);
}

void TestSceneRelations::crossingLaneConnectors()
{
    Crossroads x;
    x.net.scene->buildRelations();
    GLaneConnector* across = x.across->mlGLaneConnector.at(0);
    for (GLaneConnector* straight : x.straight->mlGLaneConnector) {
        QVERIFY(x.net.scene->judgeGlcHaveCrossPoint(straight));
        const QList<CrossPointInfo*>* crossings = x.net.scene->lCrossPointInfo(straight);
        QVERIFY(crossings);
        QCOMPARE(crossings->size(), 1);
        const CrossPointInfo* info = crossings->first();
        QCOMPARE(info->mpGLaneConnector, straight);
        QCOMPARE(info->mpCrossGLaneConnector, across);
        // The crossing lies on the north-south curve, measured along it.
        QUOREL_COMPARE_NEAR(info->mPoint.x(), across->mlCenterPoint.first().x(), 0.5);
        QUOREL_COMPARE_NEAR(info->mdDistance, info->mPoint.y() - across->mlCenterPoint.first().y(), 0.5);
        QVERIFY(info->mnSegmentIndex >= 0);
    }
    // The north-south lane connector crosses both, ascending along them.
    const QList<CrossPointInfo*>* crossings = x.net.scene->lCrossPointInfo(across);
    QVERIFY(crossings);
    QCOMPARE(crossings->size(), 2);
    QVERIFY(crossings->at(0)->mdDistance <= crossings->at(1)->mdDistance);
    // Lane connectors of one connector never cross each other.
    for (const CrossPointInfo* info : *x.net.scene->lCrossPointInfo(x.straight->mlGLaneConnector.at(0)))
        QVERIFY(info->mpCrossGLaneConnector->mpGConnector != x.straight);
}

void TestSceneRelations::sameAreaLists()
{
    Crossroads x;
    x.net.scene->buildRelations();
    GLaneConnector* across = x.across->mlGLaneConnector.at(0);
    const QList<GLaneConnector*>* same = x.net.scene->lGLaneConnectorInSameArea(across);
    QVERIFY(same);
    QCOMPARE(*same, x.straight->mlGLaneConnector);
}

void TestSceneRelations::laneConnectorOutsideAreas()
{
    // An empty same-area list, and an entry without crossings.
    SceneNet net;
    GLink* a = net.link(1, eastward(100));
    GLink* b = net.link(2, {QVector3D(130, 0, 0), QVector3D(230, 0, 0)});
    GLaneConnector* lc = net.connect(3, a, b, {{1, 1}})->mlGLaneConnector.at(0);
    net.scene->buildRelations();
    QVERIFY(net.scene->lGLaneConnectorInSameArea(lc)->isEmpty());
    QVERIFY(net.scene->judgeGlcHaveCrossPoint(lc));
    QVERIFY(net.scene->lCrossPointInfo(lc)->isEmpty());
    QVERIFY(!net.scene->lCrossPointInfo(nullptr));
}

void TestSceneRelations::divergeOverlap()
{
    SceneNet net;
    GLink* a = net.link(1, eastward(100), {3.5, 3.5});
    GLink* b = net.link(2, {QVector3D(130, 0, 0), QVector3D(230, 0, 0)}, {3.5, 3.5});
    GConnector* c = net.connect(5, a, b, {{1, 1}, {1, 2}});
    net.scene->buildRelations();
    GLaneConnector* toFirst = c->mlGLaneConnector.at(0);
    GLaneConnector* toSecond = c->mlGLaneConnector.at(1);
    QCOMPARE(toFirst->mhDivergeOverlap.size(), 1);
    QCOMPARE(toSecond->mhDivergeOverlap.size(), 1);
    const double first = toFirst->mhDivergeOverlap.value(toSecond);
    const double second = toSecond->mhDivergeOverlap.value(toFirst);
    // Found from the ends backwards, less half a box length (6.3 m).
    QVERIFY(first > 0.0 && first <= toFirst->length() - 6.3 + 1e-9);
    QVERIFY(second > 0.0 && second <= toSecond->length() - 6.3 + 1e-9);
    QUOREL_COMPARE_NEAR(toFirst->mDivergeOverlapLength, first, 1e-9);
    // Diverging lane connectors of one connector do not cross.
    QVERIFY(net.scene->lCrossPointInfo(toFirst)->isEmpty());
    QVERIFY(toFirst->mhMergeOverlap.isEmpty());
}

void TestSceneRelations::mergeOverlap()
{
    SceneNet net;
    GLink* a = net.link(1, eastward(100), {3.5, 3.5});
    GLink* b = net.link(2, {QVector3D(130, 0, 0), QVector3D(230, 0, 0)}, {3.5, 3.5});
    GConnector* c = net.connect(5, a, b, {{1, 2}, {2, 2}});
    net.scene->buildRelations();
    GLaneConnector* fromFirst = c->mlGLaneConnector.at(0);
    GLaneConnector* fromSecond = c->mlGLaneConnector.at(1);
    QCOMPARE(fromFirst->mhMergeOverlap.size(), 1);
    const double value = fromFirst->mhMergeOverlap.value(fromSecond);
    QVERIFY(value > 0.0 && value <= fromFirst->length() - 6.3 + 1e-9);
    QVERIFY(fromSecond->mhMergeOverlap.contains(fromFirst));
    QVERIFY(fromFirst->mhDivergeOverlap.isEmpty());
}

void TestSceneRelations::overlapSwitchedOff()
{
    SceneNet net;
    GLink* a = net.link(1, eastward(100), {3.5, 3.5});
    GLink* b = net.link(2, {QVector3D(130, 0, 0), QVector3D(230, 0, 0)}, {3.5, 3.5});
    GConnector* c = net.connect(5, a, b, {{1, 1}, {1, 2}});
    GLaneConnector* lc = c->mlGLaneConnector.at(0);
    lc->mhDivergeOverlap.insert(nullptr, 42.0);
    gbEnableDivergeMergeOverlapStaticCalc = false;
    net.scene->buildRelations();
    QCOMPARE(lc->mhDivergeOverlap.value(nullptr), 42.0);
    gbEnableDivergeMergeOverlapStaticCalc = true;
    net.scene->buildRelations();
    QVERIFY(!lc->mhDivergeOverlap.contains(nullptr));
}

void TestSceneRelations::decisionPointOnItsLink()
{
    SceneNet net;
    GLink* a = net.link(1, eastward(100));
    auto* point = new GDecisionPoint(30.0, a);
    net.scene->addItemToList(point);
    QCOMPARE(a->mDecisionPointDist, -1.0);
    net.scene->buildRelations();
    QCOMPARE(a->mpGDecisionPoint, point);
    QUOREL_COMPARE_NEAR(a->mDecisionPointDist, point->pos().x(), 1e-6);
}

void TestSceneRelations::removeRelationsEmptiesEverything()
{
    Crossroads x;
    GraphicsScene* scene = x.net.scene;
    auto* point = new GDecisionPoint(30.0, x.west);
    scene->addItemToList(point);
    scene->buildRelations();
    scene->removeRelations();
    GLaneConnector* lc = x.straight->mlGLaneConnector.at(0);
    QVERIFY(!scene->judgeGlcHaveCrossPoint(lc));
    QVERIFY(!scene->lCrossPointInfo(lc));
    QVERIFY(!scene->lGLaneConnectorInSameArea(lc));
    QVERIFY(scene->lGLaneConnectorMerging(x.east->mlGLane.at(0)->id()).isEmpty());
    QVERIFY(scene->laneConnectorsFromLane(x.west->mlGLane.at(0)->id()).isEmpty());
    QVERIFY(!x.west->mpGDecisionPoint);
    QCOMPARE(x.west->mDecisionPointDist, -1.0);
    QVERIFY(scene->mhCustomerItemByRoad.isEmpty());
}

void TestSceneRelations::virtualNeighboursAndSpread()
{
    SceneNet net;
    // A wide shared lane divides itself into virtual lanes; a narrow one does not.
    GLink* wide = net.link(1, eastward(100), {7.0});
    wide->mpLink->mlLane.at(0)->actionType = QStringLiteral("机非共享");
    wide->buildGLanes();
    GLink* narrow = net.link(2, {QVector3D(130, 0, 0), QVector3D(230, 0, 0)}, {3.5});
    GConnector* c = net.connect(5, wide, narrow, {{1, 1}});
    GLaneConnector* lc = c->mlGLaneConnector.at(0);
    GLink* plainFrom = net.link(3, eastward(100, 50), {3.5});
    GLink* plainTo = net.link(4, {QVector3D(130, 50, 0), QVector3D(230, 50, 0)}, {3.5});
    GLaneConnector* plain = net.connect(6, plainFrom, plainTo, {{1, 1}})->mlGLaneConnector.at(0);
    net.scene->buildRelations();
    QCOMPARE(plain->mVirtualSeparateDist, -1.0);
    const QList<VirtualLaneConnector*>& list = lc->mlVirtualLaneConnector;
    QVERIFY(list.size() >= 2);
    for (VirtualLaneConnector* v : list) {
        QCOMPARE(v->mpNeighbor1 ? v->mpNeighbor1->number() : v->number() + 1, v->number() + 1);
        QCOMPARE(v->mpNeighbor2 ? v->mpNeighbor2->number() : v->number() - 1, v->number() - 1);
    }
    QVERIFY(list.first()->mpNeighbor1);
    QVERIFY(!list.first()->mpNeighbor2);
    QVERIFY(!list.last()->mpNeighbor1);
    // Measured from the end without virtual lanes, in steps of 0.2 m.
    QVERIFY(lc->mVirtualSeparateDist > 0.0);
    QVERIFY(lc->mVirtualSeparateDist <= lc->length() + 0.2);
}

void TestSceneRelations::roadNetArea()
{
    SceneNet net;
    net.link(1, eastward(100));
    QCOMPARE(net.scene->calcRoadNetArea(), 0.0);
    net.link(2, {QVector3D(0, 40, 0), QVector3D(100, 40, 0)});
    QUOREL_COMPARE_NEAR(net.scene->calcRoadNetArea(), 4000.0, 1e-6);
    setScale(2.0);
    QUOREL_COMPARE_NEAR(net.scene->calcRoadNetArea(), 16000.0, 1e-6);
}

QUOREL_TEST_MAIN(TestSceneRelations)
#include "tst_SceneRelations.moc"
