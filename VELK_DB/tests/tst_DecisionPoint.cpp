#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VelkInterfaces/records/NotGiven.h"
#include "VelkInterfaces/records/_DecisionPoint.h"
#include "VelkInterfaces/records/_RoutingFLowRatio.h"

#include <QtCore/QSet>

#include <limits>
#include <memory>
#include <utility>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

RoutingFlowByInterval* makeInterval(int endTime, const QList<double>& ratios)
{
    auto* interval = new RoutingFlowByInterval;
    interval->endTime = endTime;
    int routeId = 1;
    for (double value : ratios) {
        auto* ratio = new RoutingFLowRatio;
        ratio->routingID = routeId++;
        ratio->endDateTime = endTime;
        ratio->ratio = value;
        interval->ratios.append(ratio);
    }
    return interval;
}

// Adds the lane pairs to the cache entry of a route, in the given order.
void addPairs(DecisionPoint& point, int routeId, int connectorId,
              const QList<QPair<int, int>>& pairs)
{
    RoutingLCCacheEntry*& entry = point.routingLcCache[routeId];
    if (entry == nullptr)
        entry = new RoutingLCCacheEntry;
    for (const auto& pair : pairs)
        entry->lcStructs.insert(connectorId, new LCStruct(pair.first, pair.second));
}

// The lane pairs of a route's connector as (from, to), in lookup order.
QList<QPair<int, int>> pairsOf(const DecisionPoint& point, int routeId, int connectorId)
{
    QList<QPair<int, int>> result;
    const RoutingLCCacheEntry* entry = point.routingLcCache.value(routeId);
    if (entry == nullptr)
        return result;
    const QList<LCStruct*> values = entry->lcStructs.values(connectorId);
    for (const LCStruct* pair : values)
        result.append(qMakePair(pair->laneID1, pair->laneID2));
    return result;
}

// Every object a decision point owns, to show that a copy shares none of them.
QSet<const void*> ownedObjects(const DecisionPoint& point)
{
    QSet<const void*> owned;
    for (const RoutingFlowByInterval* interval : point.flowRatioIntervals) {
        owned.insert(interval);
        for (const RoutingFLowRatio* ratio : interval->ratios + interval->removedRatios)
            owned.insert(ratio);
    }
    for (auto it = point.routingLcCache.cbegin(); it != point.routingLcCache.cend(); ++it) {
        owned.insert(it.value());
        for (const LCStruct* pair : it.value()->lcStructs)
            owned.insert(pair);
    }
    return owned;
}

std::unique_ptr<DecisionPoint> makeFilledPoint()
{
    auto point = std::make_unique<DecisionPoint>();
    point->deciPointID = 12;
    point->deciPointName = QStringLiteral("决策点");
    point->randomRatio = 0.8;
    point->flowRatioIntervals = {makeInterval(1800, {1.0, 3.0}), makeInterval(3600, {2.0, 2.0})};
    point->flowRatioIntervals.first()->removedRatios.append(new RoutingFLowRatio);
    addPairs(*point, 1, 40, {{1, 2}, {3, 4}});
    addPairs(*point, 2, 41, {{5, 6}});
    return point;
}

void verifyFilledCopy(const DecisionPoint& copy)
{
    QCOMPARE(copy.deciPointID, 12);
    QCOMPARE(copy.deciPointName, QStringLiteral("决策点"));
    QCOMPARE(copy.randomRatio, 0.8);
    QCOMPARE(copy.flowRatioIntervals.size(), 2);
    QCOMPARE(copy.flowRatioIntervals.at(0)->endTime, 1800);
    QCOMPARE(copy.flowRatioIntervals.at(0)->ratios.size(), 2);
    QCOMPARE(copy.flowRatioIntervals.at(0)->ratios.at(1)->ratio, 3.0);
    QCOMPARE(copy.flowRatioIntervals.at(0)->removedRatios.size(), 1);
    QCOMPARE(copy.flowRatioIntervals.at(1)->ratios.at(0)->routingID, 1);
    // Every pair of a connector is copied, in the same lookup order.
    QCOMPARE(pairsOf(copy, 1, 40), (QList<QPair<int, int>>{{3, 4}, {1, 2}}));
    QCOMPARE(pairsOf(copy, 2, 41), (QList<QPair<int, int>>{{5, 6}}));
}

} // namespace

class TestDecisionPoint : public QObject
{
    Q_OBJECT

private slots:
    void ratioUpdateTakesOnlyGivenFields_data();
    void ratioUpdateTakesOnlyGivenFields();
    void pointUpdateTakesOnlyGivenFields_data();
    void pointUpdateTakesOnlyGivenFields();

    void intervalCopyOwnsItsRatios();
    void intervalListedTwiceIsDeletedOnce();
    void intervalCopyKeepsRemovedRatiosApart();
    void ratioInBothListsIsDeletedOnce();

    void copyOwnsItsIntervalsAndCache();
    void assignmentReplacesWhatTheDestinationOwned();
    void selfAssignmentKeepsThePoint();

    void releaseRoutingLCStructEmptiesTheCache();
    void routingInitKeepsNameAndLinks();
};

void TestDecisionPoint::ratioUpdateTakesOnlyGivenFields_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("routingId");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("expectedId");
    QTest::addColumn<int>("expectedStart");
    QTest::addColumn<int>("expectedEnd");
    QTest::addColumn<double>("expectedRatio");

    // The record holds id 1, routing 2, interval 100..200 and ratio 1.0 before the update.
    QTest::newRow("all given") << 5 << 6 << 300 << 400 << 0.25 << 5 << 300 << 400 << 0.25;
    QTest::newRow("ratio -1 and start 0 keep the old values")
        << 0 << 0 << 0 << 500 << -1.0 << 1 << 100 << 500 << 1.0;
    QTest::newRow("ratio 0 is given") << 0 << 0 << 0 << 0 << 0.0 << 1 << 100 << 200 << 0.0;
    QTest::newRow("negative ids and times are not given")
        << -3 << -3 << -3 << -3 << 2.0 << 1 << 100 << 200 << 2.0;
    QTest::newRow("ratio marked not given") << 0 << 0 << 0 << 0 << NotGiven::kNumber << 1 << 100
                                            << 200 << 1.0;
    QTest::newRow("ratio NaN") << 0 << 0 << 0 << 0 << kNaN << 1 << 100 << 200 << 1.0;
}

void TestDecisionPoint::ratioUpdateTakesOnlyGivenFields()
{
    QFETCH(int, id);
    QFETCH(int, routingId);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(double, ratio);
    QFETCH(int, expectedId);
    QFETCH(int, expectedStart);
    QFETCH(int, expectedEnd);
    QFETCH(double, expectedRatio);

    RoutingFLowRatio record;
    QCOMPARE(record.ratio, 1.0);
    record.RoutingFLowRatioID = 1;
    record.routingID = 2;
    record.startDateTime = 100;
    record.endDateTime = 200;

    const _RoutingFLowRatio given{id, routingId, start, end, ratio};
    record = given;

    QCOMPARE(record.RoutingFLowRatioID, expectedId);
    QCOMPARE(record.routingID, routingId > 0 ? routingId : 2);
    QCOMPARE(record.startDateTime, expectedStart);
    QCOMPARE(record.endDateTime, expectedEnd);
    QCOMPARE(record.ratio, expectedRatio);
}

void TestDecisionPoint::pointUpdateTakesOnlyGivenFields_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<int>("expectedId");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<double>("expectedX");
    QTest::addColumn<double>("expectedY");
    QTest::addColumn<double>("expectedZ");

    // The record holds id 3, name "old" and position (1, 2, 3) before the update.
    QTest::newRow("x NaN, y 5") << 0 << "" << kNaN << 5.0 << kNaN << 3 << "old" << 1.0 << 5.0
                                << 3.0;
    QTest::newRow("all given") << 8 << "new" << -4.0 << 0.0 << 7.5 << 8 << "new" << -4.0 << 0.0
                               << 7.5;
    QTest::newRow("coordinates marked not given")
        << 0 << "" << NotGiven::kNumber << NotGiven::kNumber << NotGiven::kNumber << 3 << "old"
        << 1.0 << 2.0 << 3.0;
    QTest::newRow("negative id not given") << -1 << "" << 0.0 << 0.0 << 0.0 << 3 << "old" << 0.0
                                           << 0.0 << 0.0;
}

void TestDecisionPoint::pointUpdateTakesOnlyGivenFields()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(int, expectedId);
    QFETCH(QString, expectedName);
    QFETCH(double, expectedX);
    QFETCH(double, expectedY);
    QFETCH(double, expectedZ);

    DecisionPoint point;
    point.deciPointID = 3;
    point.deciPointName = QStringLiteral("old");
    point.X = 1.0;
    point.Y = 2.0;
    point.Z = 3.0;
    point.flowRatioIntervals = {makeInterval(3600, {1.0})};

    const _DecisionPoint given{id, name, x, y, z};
    point = given;

    QCOMPARE(point.deciPointID, expectedId);
    QCOMPARE(point.deciPointName, expectedName);
    QCOMPARE(point.X, expectedX);
    QCOMPARE(point.Y, expectedY);
    QCOMPARE(point.Z, expectedZ);
    // A partial update touches no owned records.
    QCOMPARE(point.flowRatioIntervals.size(), 1);
}

void TestDecisionPoint::intervalCopyOwnsItsRatios()
{
    auto source = std::unique_ptr<RoutingFlowByInterval>(makeInterval(900, {1.0, 2.0}));
    source->ratios.append(source->ratios.first());
    RoutingFlowByInterval copy(*source);
    RoutingFlowByInterval assigned;
    assigned.ratios.append(new RoutingFLowRatio);
    assigned = *source;
    source.reset();

    for (const RoutingFlowByInterval* interval : {&copy, &assigned}) {
        QCOMPARE(interval->endTime, 900);
        QCOMPARE(interval->ratios.size(), 3);
        QCOMPARE(interval->ratios.at(1)->ratio, 2.0);
        // The ratio listed twice stays one record in the copy.
        QCOMPARE(interval->ratios.at(2), interval->ratios.at(0));
    }
    QVERIFY(copy.ratios.first() != assigned.ratios.first());
}

void TestDecisionPoint::intervalListedTwiceIsDeletedOnce()
{
    // A second delete would abort the test process here.
    auto* point = new DecisionPoint;
    RoutingFlowByInterval* interval = makeInterval(3600, {1.0});
    interval->ratios.append(interval->ratios.first());
    point->flowRatioIntervals = {interval, interval};
    delete point;
}

void TestDecisionPoint::intervalCopyKeepsRemovedRatiosApart()
{
    auto source = std::unique_ptr<RoutingFlowByInterval>(makeInterval(900, {1.0, 2.0}));
    source->removedRatios.append(source->ratios.takeLast());
    // A ratio listed in both lists stays one record in the copy.
    source->removedRatios.append(source->ratios.first());
    RoutingFlowByInterval copy(*source);
    RoutingFlowByInterval assigned;
    assigned.removedRatios.append(new RoutingFLowRatio);
    assigned = *source;
    const QSet<const RoutingFLowRatio*> sourceRatios{source->ratios.first(), source->removedRatios.first()};
    source.reset();

    for (const RoutingFlowByInterval* interval : {&copy, &assigned}) {
        QCOMPARE(interval->ratios.size(), 1);
        QCOMPARE(interval->removedRatios.size(), 2);
        QCOMPARE(interval->ratios.first()->routingID, 1);
        QCOMPARE(interval->removedRatios.first()->routingID, 2);
        QCOMPARE(interval->removedRatios.first()->ratio, 2.0);
        QCOMPARE(interval->removedRatios.at(1), interval->ratios.first());
        QVERIFY(!sourceRatios.contains(interval->removedRatios.first()));
    }
    QVERIFY(copy.removedRatios.first() != assigned.removedRatios.first());
}

void TestDecisionPoint::ratioInBothListsIsDeletedOnce()
{
    // A second delete would abort the test process here.
    auto* interval = makeInterval(3600, {1.0, 2.0});
    interval->removedRatios = {interval->ratios.first(), interval->ratios.first()};
    auto* point = new DecisionPoint;
    point->flowRatioIntervals = {interval};
    delete point;
}

void TestDecisionPoint::copyOwnsItsIntervalsAndCache()
{
    auto source = makeFilledPoint();
    Routing route;
    source->routings = {&route};
    const QSet<const void*> sourceOwned = ownedObjects(*source);

    DecisionPoint copy(*source);

    QVERIFY(!ownedObjects(copy).intersects(sourceOwned));
    // The routes are not owned and stay shared.
    QCOMPARE(copy.routings, (QList<Routing*>{&route}));
    source.reset();
    verifyFilledCopy(copy);
}

void TestDecisionPoint::assignmentReplacesWhatTheDestinationOwned()
{
    auto source = makeFilledPoint();
    DecisionPoint destination;
    destination.flowRatioIntervals = {makeInterval(600, {9.0})};
    addPairs(destination, 1, 40, {{7, 8}});
    addPairs(destination, 3, 50, {{9, 10}});

    destination = *source;

    QVERIFY(!ownedObjects(destination).intersects(ownedObjects(*source)));
    QVERIFY(!destination.routingLcCache.contains(3));
    source.reset();
    verifyFilledCopy(destination);
}

void TestDecisionPoint::selfAssignmentKeepsThePoint()
{
    auto point = makeFilledPoint();
    DecisionPoint& self = *point;
    *point = self;
    verifyFilledCopy(*point);
}

void TestDecisionPoint::releaseRoutingLCStructEmptiesTheCache()
{
    DecisionPoint empty;
    empty.releaseRoutingLCStruct();
    QVERIFY(empty.routingLcCache.isEmpty());

    DecisionPoint point;
    addPairs(point, 1, 40, {{1, 2}, {3, 4}});
    addPairs(point, 2, 41, {{5, 6}});
    // The same pair under two connectors is freed once.
    auto* shared = new LCStruct(7, 8);
    point.routingLcCache[2]->lcStructs.insert(41, shared);
    point.routingLcCache[2]->lcStructs.insert(42, shared);

    point.releaseRoutingLCStruct();
    QVERIFY(point.routingLcCache.isEmpty());
    point.releaseRoutingLCStruct();
    QVERIFY(point.routingLcCache.isEmpty());
}

void TestDecisionPoint::routingInitKeepsNameAndLinks()
{
    DecisionPoint point;
    Routing route;
    route.routingID = 4;
    route.routingName = QStringLiteral("北向");
    route.proportion = 0.3;
    route.decisionPoint = &point;
    route.linkSequences = {{1, 2}, {1, 3}};

    route.init();

    QCOMPARE(route.routingID, 0);
    QCOMPARE(route.proportion, 1.0);
    QCOMPARE(route.routingName, QStringLiteral("北向"));
    QCOMPARE(route.decisionPoint, &point);
    QCOMPARE(route.linkSequences, (QList<QList<qint64>>{{1, 2}, {1, 3}}));
}

QUOREL_TEST_MAIN(TestDecisionPoint)
#include "tst_DecisionPoint.moc"
