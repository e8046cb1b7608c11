// The routing item: road list, nextRoad, lane-connector sets, a gap in a
// route, lengths, flow ratios by interval, records, highlighting and outline.

#include "tests/common/QuorelTest.h"
#include "tst_routing_fixture.h"

#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/geometry/Proof.h"
#include "VELK_NET/items/road/GVertex.h"

using namespace RoadFixture;
using namespace RoutingFixture;

namespace {

QList<ISection*> sections(std::initializer_list<ISection*> list)
{
    return QList<ISection*>(list);
}

QList<ILink*> links(std::initializer_list<GLink*> list)
{
    QList<ILink*> result;
    for (GLink* link : list)
        result.append(link);
    return result;
}

// A chain L1 -> L2 -> L3 of eastward links 100 px long, 20 px apart.
struct Chain {
    Network net;
    GLink* l1;
    GLink* l2;
    GLink* l3;
    GConnector* c12;
    GConnector* c23;
    explicit Chain(bool joinSecond = true)
    {
        l1 = net.addStraight(1, 0, 0, 100);
        l2 = net.addStraight(2, 120, 0, 100);
        l3 = net.addStraight(3, 240, 0, 100);
        c12 = net.connect(l1, l2, {{0, 0}}, 20.0);
        c23 = joinSecond ? net.connect(l2, l3, {{0, 0}}, 20.0) : nullptr;
    }
};

int pairCount(GRouting* routing)
{
    QReadLocker locker(&routing->mLCStructLock);
    return routing->mhLCStruct.size();
}

} // namespace

class TestGRouting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Nothing in this process has made a routing yet.
        QCOMPARE(GRouting::generId, 1000000L);
        countIdsInMemory();
    }
    void init() { setScale(0.5); }
    void cleanup() { setScale(1.0); }

    void firstRuntimeIdsCountFromTheCounter();
    void oneRoutingValues();
    void roadListOfChain();
    void nextRoadAndContain_data();
    void nextRoadAndContain();
    void singleLinkRouting();
    void twoPiecesShareTheirJoint();
    void gapCutsOnlyItsOwnPiece_data();
    void gapCutsOnlyItsOwnPiece();
    void laneConnectorSetsAndRelease();
    void containsConnector();
    void lengthInPixelsAndMetres();
    void lengthFromDecisionPoint();
    void deciPointIdWithoutDecisionPoint();
    void currRatioByInterval_data();
    void currRatioByInterval();
    void zAboveCoveredItems();
    void getRoutingNumbersAndKeepsOneRecord();
    void createRoutingSkipsEmptyPieces();
    void recordsWithoutDecisionPoint();
    void selectMarksUsedLaneConnectorsOnly();
    void outlineCoversRouteWithMargin();
    void registryKeyIsRoutingId();
    void sceneRemovalKeepsRatiosAndUndoRestoresThem();
};

void TestGRouting::firstRuntimeIdsCountFromTheCounter()
{
    Chain chain;
    GRouting* first = chain.net.routing({chain.l1, chain.l2});
    first->mId = ++GRouting::generId;
    GRouting* second = chain.net.routing({chain.l2, chain.l3});
    second->mId = ++GRouting::generId;
    QCOMPARE(first->id(), 1000001L);
    QCOMPARE(second->id(), 1000002L);
}

void TestGRouting::oneRoutingValues()
{
    Chain chain;
    QList<GLink*> list{chain.l1, chain.l2};
    OneRouting plain;
    QCOMPARE(plain.mLength, 0.0);
    QVERIFY(plain.mlGLink.isEmpty());
    OneRouting withLength(list, 42.5);
    OneRouting copy = withLength;
    QCOMPARE(copy.mLength, 42.5);
    QCOMPARE(copy.mlGLink, list);
    copy.calculateLangth();
    QCOMPARE(copy.mLength, 0.0);
    QCOMPARE(copy.mlGLink, list);
    QCOMPARE(OneRouting(list).mLength, 0.0);
}

void TestGRouting::roadListOfChain()
{
    Chain chain;
    GRouting* routing = chain.net.routing({chain.l1, chain.l2, chain.l3});
    QCOMPARE(routing->mpEndGLink, chain.l3);
    QCOMPARE(routing->mProportion, 1.0);
    QCOMPARE(routing->type(), int(QGraphicsItem::UserType));
    routing->buildRoadList();
    QCOMPARE(routing->mlRoad, sections({chain.l1, chain.c12, chain.l2, chain.c23, chain.l3}));
    QCOMPARE(routing->getLinks(), links({chain.l1, chain.l2, chain.l3}));
    QCOMPARE(GRouting::iToGRouting(routing), routing);
    QVERIFY(!GRouting::iToGRouting(nullptr));
}

void TestGRouting::nextRoadAndContain_data()
{
    QTest::addColumn<int>("given");   // index into L1, C12, L2, C23, L3, outsider, null
    QTest::addColumn<int>("next");    // same indexes; -1 for null
    QTest::addColumn<bool>("onRoute");
    QTest::newRow("link to its connector") << 0 << 1 << true;
    QTest::newRow("connector to its to-link") << 1 << 2 << true;
    QTest::newRow("second connector") << 3 << 4 << true;
    QTest::newRow("end of the route") << 4 << -1 << true;
    QTest::newRow("link not on the route") << 5 << -1 << false;
    QTest::newRow("null section") << 6 << -1 << false;
}

void TestGRouting::nextRoadAndContain()
{
    QFETCH(int, given);
    QFETCH(int, next);
    QFETCH(bool, onRoute);
    Chain chain;
    GLink* outsider = chain.net.addStraight(9, 0, 50, 100);
    GRouting* routing = chain.net.routing({chain.l1, chain.l2, chain.l3});
    routing->buildRoadList();
    const QList<ISection*> all{chain.l1, chain.c12, chain.l2, chain.c23, chain.l3, outsider, nullptr};
    ISection* expected = next < 0 ? nullptr : all.at(next);
    QCOMPARE(routing->nextRoad(all.at(given)), expected);
    QCOMPARE(routing->contain(all.at(given)), onRoute);
    QCOMPARE(routing->isInRouting(all.at(given)), onRoute);
}

void TestGRouting::singleLinkRouting()
{
    Chain chain;
    GRouting* routing = chain.net.routing({chain.l1});
    routing->buildRoadList();
    routing->buildLCS();
    QCOMPARE(routing->mlRoad, sections({chain.l1}));
    QCOMPARE(pairCount(routing), 0);
    QVERIFY(!routing->nextRoad(chain.l1));
    QCOMPARE(routing->getLinks(), links({chain.l1}));
}

void TestGRouting::twoPiecesShareTheirJoint()
{
    Chain chain;
    GRouting* routing = chain.net.routing({chain.l1, chain.l2});
    QList<GLink*> second{chain.l2, chain.l3};
    routing->mlOneRouting.append(OneRouting(second));
    routing->buildRoadList();
    QCOMPARE(routing->mlRoad, sections({chain.l1, chain.c12, chain.l2, chain.c23, chain.l3}));
    QCOMPARE(routing->getLinks(), links({chain.l1, chain.l2, chain.l3}));
    // Both pieces counted once each link: 3 links of 100 px and two connectors of 20 px.
    QUOREL_COMPARE_NEAR(routing->calcuLength(UnitOfMeasure::Default), 340.0, 1e-9);
}

void TestGRouting::gapCutsOnlyItsOwnPiece_data()
{
    // Links 1..4 in a row; connectors 1->2, 2->3, but not 3->4.
    QTest::addColumn<QList<QList<int>>>("pieces");
    QTest::addColumn<QList<QList<int>>>("after");
    QTest::newRow("gap in the only piece") << QList<QList<int>>{{1, 2, 3, 4}} << QList<QList<int>>{{1, 2, 3}};
    QTest::newRow("gap in the second piece keeps the first")
        << QList<QList<int>>{{1, 2}, {2, 3, 4}} << QList<QList<int>>{{1, 2}, {2, 3}};
    QTest::newRow("gap in the first piece keeps the second")
        << QList<QList<int>>{{2, 3, 4}, {1, 2}} << QList<QList<int>>{{2, 3}, {1, 2}};
    QTest::newRow("gap right after the first link") << QList<QList<int>>{{3, 4, 1}} << QList<QList<int>>{{3}};
}

void TestGRouting::gapCutsOnlyItsOwnPiece()
{
    QFETCH(QList<QList<int>>, pieces);
    QFETCH(QList<QList<int>>, after);
    Network net;
    QList<GLink*> all{nullptr};
    for (int i = 1; i <= 4; ++i)
        all.append(net.addStraight(i, (i - 1) * 120.0, 0, 100));
    net.connect(all[1], all[2]);
    net.connect(all[2], all[3]);

    auto toLinks = [&](const QList<int>& ids) {
        QList<GLink*> result;
        for (int id : ids)
            result.append(all.at(id));
        return result;
    };
    GRouting* routing = net.routing(toLinks(pieces.first()));
    for (int p = 1; p < pieces.size(); ++p) {
        QList<GLink*> piece = toLinks(pieces.at(p));
        routing->mlOneRouting.append(OneRouting(piece));
    }
    routing->buildRoadList();
    QVERIFY(routing->mlRoad.contains(nullptr));   // the gap is recorded as a null section
    QCOMPARE(routing->calcuLength(UnitOfMeasure::Default), 0.0);

    routing->buildLCS();
    QCOMPARE(routing->mlOneRouting.size(), after.size());
    for (int p = 0; p < after.size(); ++p)
        QCOMPARE(routing->mlOneRouting.at(p).mlGLink, toLinks(after.at(p)));
}

void TestGRouting::laneConnectorSetsAndRelease()
{
    Network net;
    GLink* l1 = net.addStraight(1, 0, 0, 100, 2);
    GLink* l2 = net.addStraight(2, 120, 0, 100, 2);
    GConnector* c = net.connect(l1, l2, {{0, 0}, {1, 1}});
    QCOMPARE(c->mlGLaneConnector.size(), 2);
    GRouting* routing = net.routing({l1, l2});
    routing->buildLCS();

    QList<QPair<int, int>> pairs;
    {
        QReadLocker locker(&routing->mLCStructLock);
        QCOMPARE(routing->mhLCStruct.uniqueKeys(), QList<long>{c->id()});
        for (const LCStruct* pair : routing->mhLCStruct.values(c->id()))
            pairs.append(qMakePair(pair->laneID1, pair->laneID2));
    }
    std::sort(pairs.begin(), pairs.end());
    // Lane ids are link id * 10 + serial number.
    QCOMPARE(pairs, (QList<QPair<int, int>>{{11, 21}, {12, 22}}));

    routing->releaseLCStruct();
    QCOMPARE(pairCount(routing), 0);
    // Rebuilding after a release gives the same sets again.
    routing->buildLCS();
    QCOMPARE(pairCount(routing), 2);
}

void TestGRouting::containsConnector()
{
    Chain chain;
    GLink* outsider = chain.net.addStraight(9, 0, 50, 100);
    GConnector* c19 = chain.net.connect(chain.l1, outsider);
    GRouting* routing = chain.net.routing({chain.l3, chain.l2, chain.l1});   // any order in a piece
    QVERIFY(routing->containsConnector(chain.c12));
    QVERIFY(routing->containsConnector(chain.c23));
    QVERIFY(!routing->containsConnector(c19));
    QVERIFY(!routing->containsConnector(nullptr));
    routing->mlOneRouting.prepend(OneRouting());   // an empty piece matches nothing
    QVERIFY(routing->containsConnector(chain.c12));
}

void TestGRouting::lengthInPixelsAndMetres()
{
    Chain chain;
    GRouting* routing = chain.net.routing({chain.l1, chain.l2, chain.l3});
    // 3 × 100 px links + 2 × 20 px connectors = 340 px; × 0.5 m/px = 170 m
    QUOREL_COMPARE_NEAR(routing->calcuLength(UnitOfMeasure::Default), 340.0, 1e-9);
    QUOREL_COMPARE_NEAR(routing->calcuLength(UnitOfMeasure::Metric), 170.0, 1e-9);

    Chain broken(false);
    GRouting* gap = broken.net.routing({broken.l1, broken.l2, broken.l3});
    QCOMPARE(gap->calcuLength(UnitOfMeasure::Default), 0.0);
}

void TestGRouting::lengthFromDecisionPoint()
{
    Chain chain;
    GDecisionPoint* point = chain.net.keep(new GDecisionPoint(30.0, chain.l1));
    QVERIFY(point->mpDecisionPoint);
    GRouting* fromPoint = chain.net.routing({chain.l1, chain.l2}, point);
    // The part of L1 upstream of the point (30 px) is not counted: 70 + 20 + 100.
    QUOREL_COMPARE_NEAR(fromPoint->calcuLength(UnitOfMeasure::Default), 190.0, 1e-6);
    // A routing whose first link is not the point's link counts that link in full.
    GRouting* further = chain.net.routing({chain.l2, chain.l3}, point);
    QUOREL_COMPARE_NEAR(further->calcuLength(UnitOfMeasure::Default), 220.0, 1e-6);
}

void TestGRouting::deciPointIdWithoutDecisionPoint()
{
    Chain chain;
    GRouting* bare = chain.net.routing({chain.l1, chain.l2});
    QCOMPARE(bare->deciPointId(), GRouting::kNoDecisionPointId);

    GDecisionPoint* point = chain.net.keep(new GDecisionPoint(10.0, chain.l1));
    GRouting* owned = chain.net.routing({chain.l1, chain.l2}, point);
    QVERIFY(point->id() > 0);
    QCOMPARE(owned->deciPointId(), point->id());

    // A decision point that could not be placed has no record: still no id, no crash.
    GDecisionPoint* unplaced = chain.net.keep(new GDecisionPoint(1000.0, chain.l1));
    QVERIFY(!unplaced->mpDecisionPoint);
    GRouting* orphan = chain.net.routing({chain.l1, chain.l2}, unplaced);
    QCOMPARE(orphan->deciPointId(), GRouting::kNoDecisionPointId);
    QCOMPARE(orphan->currRatio(), 1.0);
}

void TestGRouting::currRatioByInterval_data()
{
    QTest::addColumn<long>("timeMs");
    QTest::addColumn<bool>("withPoint");
    QTest::addColumn<double>("ratio");
    // Intervals ending at 3600 s (this routing 0.3) and 7200 s (only another routing).
    QTest::newRow("no decision point") << 100L << false << 1.0;
    QTest::newRow("start of the run") << 0L << true << 0.3;
    QTest::newRow("last millisecond of the first interval") << 3599999L << true << 0.3;
    QTest::newRow("second interval has no entry for it") << 3600000L << true << 1.0;
    QTest::newRow("after every interval") << 7200000L << true << 1.0;
}

void TestGRouting::currRatioByInterval()
{
    QFETCH(long, timeMs);
    QFETCH(bool, withPoint);
    QFETCH(double, ratio);
    RunTime clock;
    clock.setMs(timeMs);
    Chain chain;
    GDecisionPoint* point = withPoint ? chain.net.keep(new GDecisionPoint(10.0, chain.l1)) : nullptr;
    GRouting* routing = chain.net.routing({chain.l1, chain.l2}, point);
    routing->mId = 77;
    if (point) {
        auto* first = new RoutingFlowByInterval;
        first->endTime = 3600;
        auto* other = new RoutingFLowRatio;
        other->routingID = 78;
        other->ratio = 0.7;
        auto* mine = new RoutingFLowRatio;
        mine->routingID = 77;
        mine->ratio = 0.3;
        first->ratios << other << mine;
        auto* second = new RoutingFlowByInterval;
        second->endTime = 7200;
        auto* onlyOther = new RoutingFLowRatio;
        onlyOther->routingID = 78;
        onlyOther->ratio = 0.4;
        second->ratios << onlyOther;
        point->mpDecisionPoint->flowRatioIntervals << first << second;
    }
    QCOMPARE(routing->currRatio(), ratio);
}

void TestGRouting::zAboveCoveredItems()
{
    Chain chain;
    GRouting* low = chain.net.routing({chain.l1, chain.l2, chain.l3});
    QCOMPARE(low->zValue(), 1000000.001);
    chain.c23->setZValue(2000000.0);
    GRouting* high = chain.net.routing({chain.l1, chain.l2, chain.l3});
    QCOMPARE(high->zValue(), 2000000.001);
    chain.l1->setZValue(3000000.0);
    GRouting* higher = chain.net.routing({chain.l1, chain.l2});
    QCOMPARE(higher->zValue(), 3000000.001);
}

void TestGRouting::getRoutingNumbersAndKeepsOneRecord()
{
    Chain chain;
    GDecisionPoint* point = chain.net.keep(new GDecisionPoint(10.0, chain.l1));
    GRouting* routing = chain.net.routing({chain.l1, chain.l2, chain.l3}, point);
    routing->mId = 17;
    Routing* record = routing->getRouting();
    QVERIFY(record);
    QCOMPARE(record->routingName, QStringLiteral("17"));
    QCOMPARE(routing->mName, QStringLiteral("17"));
    QCOMPARE(record->routingID, 17);
    QCOMPARE(record->proportion, 1.0);
    QCOMPARE(record->decisionPoint, point->mpDecisionPoint);
    QCOMPARE(record->linkSequences, (QList<QList<qint64>>{{1, 2, 3}}));
    QCOMPARE(routing->getRouting(), record);
    QCOMPARE(point->mpDecisionPoint->routings.count(record), 1);
    point->mpDecisionPoint->routings.removeAll(record);
    delete record;
}

void TestGRouting::createRoutingSkipsEmptyPieces()
{
    Chain chain;
    GDecisionPoint* point = chain.net.keep(new GDecisionPoint(10.0, chain.l1));
    GRouting* routing = chain.net.routing({chain.l1, chain.l2}, point);
    routing->mId = 5;
    routing->mName = QStringLiteral("north");
    routing->mlOneRouting.append(OneRouting());
    QList<GLink*> second{chain.l2, chain.l3};
    routing->mlOneRouting.append(OneRouting(second));
    std::unique_ptr<Routing> record(routing->createRouting());
    QCOMPARE(record->routingName, QStringLiteral("north"));
    QCOMPARE(record->linkSequences, (QList<QList<qint64>>{{1, 2}, {2, 3}}));
    // The caller owns it: the decision point's list is not touched.
    QVERIFY(point->mpDecisionPoint->routings.isEmpty());
}

void TestGRouting::recordsWithoutDecisionPoint()
{
    Chain chain;
    GRouting* routing = chain.net.routing({chain.l1, chain.l2});
    routing->mId = 9;
    QVERIFY(!routing->getRouting());
    QVERIFY(routing->mName.isEmpty());
    std::unique_ptr<Routing> record(routing->createRouting());
    QVERIFY(!record->decisionPoint);
    QCOMPARE(record->linkSequences, (QList<QList<qint64>>{{1, 2}}));
}

void TestGRouting::selectMarksUsedLaneConnectorsOnly()
{
    Network net;
    GLink* l1 = net.addStraight(1, 0, 0, 100, 2);
    GLink* l2 = net.addStraight(2, 120, 0, 100, 2);
    GLink* l3 = net.addStraight(3, 240, 0, 100, 2);
    GConnector* c12 = net.connect(l1, l2, {{0, 0}, {1, 1}});
    GConnector* c23 = net.connect(l2, l3, {{0, 0}, {1, 1}});
    GRouting* routing = net.routing({l1, l2, l3});
    routing->mId = 31;
    // Lane pairs stored for lanes 1 -> 1 of C12 only; none for C23.
    {
        QWriteLocker locker(&routing->mLCStructLock);
        routing->mhLCStruct.insert(c12->id(), new LCStruct(11, 21));
    }
    GLaneConnector* used = c12->mlGLaneConnector.at(0);
    GLaneConnector* unused = c12->mlGLaneConnector.at(1);
    unused->mlGRouting.append(routing);   // left over from an earlier highlight

    routing->selectGLinkAndGConnector(true);
    QVERIFY(routing->mbSelected);
    for (GLink* link : {l1, l2, l3})
        QVERIFY(link->isRoutingSelected());
    QVERIFY(used->isRoutingSelected());
    QVERIFY(used->mlGRouting.contains(routing));
    QVERIFY(!unused->isRoutingSelected());
    QVERIFY(!unused->mlGRouting.contains(routing));
    QCOMPARE(unused->mlGRouting.count(), 0);
    for (GLaneConnector* laneConnector : c23->mlGLaneConnector) {
        QVERIFY(laneConnector->isRoutingSelected());
        QCOMPARE(laneConnector->mlGRouting.count(), 1);
    }
    // Selecting again does not file the routing twice.
    routing->selectGLinkAndGConnector(true);
    QCOMPARE(used->mlGRouting.count(), 1);

    routing->selectGLinkAndGConnector(false);
    QVERIFY(!routing->mbSelected);
    for (GLink* link : {l1, l2, l3})
        QVERIFY(!link->isRoutingSelected());
    QVERIFY(!used->isRoutingSelected());
    for (GLaneConnector* laneConnector : c23->mlGLaneConnector)
        QVERIFY(!laneConnector->isRoutingSelected());
}

void TestGRouting::outlineCoversRouteWithMargin()
{
    Chain chain;
    GRouting* empty = chain.net.routing({});
    QVERIFY(empty->shape().isEmpty());

    GRouting* routing = chain.net.routing({chain.l1, chain.l2, chain.l3});
    const QPainterPath outline = routing->shape();
    // The later links and the connectors between them are covered.
    QVERIFY(outline.contains(QPointF(170.0, 0.0)));
    QVERIFY(outline.contains(QPointF(110.0, 0.0)));
    QVERIFY(outline.contains(QPointF(300.0, 0.0)));
    QVERIFY(!outline.contains(QPointF(170.0, 40.0)));
    // Bounds: the outline's rectangle grown by 5 m (10 px at 0.5 m/px) on every side.
    const QRectF expected = outline.boundingRect().adjusted(-10.0, -10.0, 10.0, 10.0);
    QCOMPARE(routing->boundingRect(), expected);

    // A routing whose first link carries its decision point starts there.
    GDecisionPoint* point = chain.net.keep(new GDecisionPoint(30.0, chain.l1));
    GRouting* fromPoint = chain.net.routing({chain.l1, chain.l2}, point);
    const QPainterPath fromPointOutline = fromPoint->shape();
    QVERIFY(fromPointOutline.contains(QPointF(60.0, 0.0)));
    QVERIFY(fromPointOutline.contains(QPointF(170.0, 0.0)));
    QVERIFY(!fromPointOutline.contains(QPointF(10.0, 0.0)));
}

void TestGRouting::registryKeyIsRoutingId()
{
    Chain chain;
    GRouting* routing = chain.net.routing({chain.l1, chain.l2});
    routing->mId = 4242;
    chain.net.scene().addItemToList(routing);
    QCOMPARE(chain.net.scene().mlGRouting.value(4242), routing);
    chain.net.scene().mlGRouting.remove(routing);
}

void TestGRouting::sceneRemovalKeepsRatiosAndUndoRestoresThem()
{
    Chain chain;
    GraphicsScene& scene = chain.net.scene();
    GDecisionPoint* point = chain.net.keep(new GDecisionPoint(10.0, chain.l1));
    DecisionPoint* record = point->mpDecisionPoint;
    QVERIFY(record);
    QList<GRouting*> routings;
    for (long id : {31L, 32L}) {
        GRouting* routing = chain.net.routing({chain.l1, chain.l2}, point);
        routing->mId = id;
        point->mlGRouting.append(routing);
        scene.addItemToList(routing);
        routing->getRouting();
        routings << routing;
    }
    GRouting* removedRouting = routings.first();
    std::unique_ptr<Routing> removedRecord(removedRouting->getRouting());
    QList<RoutingFLowRatio*> removedRatios;
    for (int end : {1800, 3600}) {
        auto* interval = new RoutingFlowByInterval;
        interval->endTime = end;
        for (int routingId : {31, 32}) {
            auto* ratio = new RoutingFLowRatio;
            ratio->routingID = routingId;
            ratio->endDateTime = end;
            ratio->ratio = routingId == 31 ? 0.25 : 0.75;
            interval->ratios << ratio;
            if (routingId == 31)
                removedRatios << ratio;
        }
        record->flowRatioIntervals << interval;
    }

    scene.removeGRouting(removedRouting, nullptr, true);
    QVERIFY(!scene.mlGRouting.value(31));
    QCOMPARE(scene.mlParkedGRouting, QList<GRouting*>{removedRouting});
    QCOMPARE(point->mlGRouting, QList<GRouting*>{routings.last()});
    QVERIFY(!record->routings.contains(removedRecord.get()));
    // Its ratios leave the intervals without being freed; the others stay.
    for (int i = 0; i < 2; ++i) {
        const RoutingFlowByInterval* interval = record->flowRatioIntervals.at(i);
        QCOMPARE(interval->ratios.size(), 1);
        QCOMPARE(interval->ratios.first()->routingID, 32);
        QCOMPARE(interval->removedRatios, QList<RoutingFLowRatio*>{removedRatios.at(i)});
    }
    QCOMPARE(removedRouting->currRatio(), 1.0);
    QCOMPARE(scene.mlOneOper.size(), 1);
    QCOMPARE(scene.mlOneOper.first()->mOperName, netTextTable()[29]);
    const ModifiedItem* entry = scene.mlOneOper.first()->mlModifiedItem.first();
    QCOMPARE(entry->mItemType, 65587);
    QCOMPARE(entry->mItemId, 31L);
    QCOMPARE(entry->mModifyType, ModifiedItem::kRemoved);

    QVERIFY(!scene.restoreGRouting(99));
    QCOMPARE(scene.restoreGRouting(31), removedRouting);
    QCOMPARE(scene.mlGRouting.value(31), removedRouting);
    QVERIFY(scene.mlParkedGRouting.isEmpty());
    QVERIFY(point->mlGRouting.contains(removedRouting));
    Routing* restoredRecord = nullptr;
    for (Routing* candidate : qAsConst(record->routings)) {
        if (candidate->routingID == 31)
            restoredRecord = candidate;
    }
    QVERIFY(restoredRecord);
    // The very ratios come back, with their values.
    for (int i = 0; i < 2; ++i) {
        const RoutingFlowByInterval* interval = record->flowRatioIntervals.at(i);
        QVERIFY(interval->ratios.contains(removedRatios.at(i)));
        QVERIFY(interval->removedRatios.isEmpty());
    }
    QCOMPARE(removedRouting->currRatio(), 0.25);
    // Nothing is left to restore.
    QVERIFY(!scene.restoreGRouting(31));

    scene.mlGRouting.clear();
    const QList<Routing*> records = record->routings;
    record->routings.clear();
    qDeleteAll(records);
}

QUOREL_TEST_MAIN(TestGRouting)
#include "tst_GRouting.moc"
