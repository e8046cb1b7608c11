// The decision point item: placement on its link, loading of stored routings,
// flow ratios, removal of a routing, the marker and the mouse handling.

#include "tests/common/QuorelTest.h"
#include "tst_routing_fixture.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_NET/geometry/Proof.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/scene/GMapTool.h"
#include "VELK_NET/scene/GraphicsView.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <cmath>

using namespace RoadFixture;
using namespace RoutingFixture;

// Vertex handles on an axis-parallel segment are nudged by 1e-8 by the
// geometry searches, so positions are compared within a tolerance.
#define COMPARE_POINT(actual, expected)                                  \
    do {                                                                 \
        const QPointF a_ = (actual);                                     \
        const QPointF e_ = (expected);                                   \
        QUOREL_COMPARE_NEAR(a_.x(), e_.x(), 1e-6);                       \
        QUOREL_COMPARE_NEAR(a_.y(), e_.y(), 1e-6);                       \
    } while (false)

namespace {

class ToolOfKind : public GMapTool
{
public:
    explicit ToolOfKind(int kind) : mKind(kind) {}
    int type() const override { return mKind; }

private:
    int mKind;
};

// The network view for one test: gpView, a Qt scene, and the given links shown.
class ViewUnderTest
{
public:
    ViewUnderTest(Network& net, const QList<GLink*>& links) : mNet(net)
    {
        gpView = &view;
        net.scene().attachView(&view);
        for (GLink* link : links)
            net.scene().addItemToScene(link);
    }
    ~ViewUnderTest()
    {
        view.setMapTool(nullptr);
        gpView = nullptr;
    }
    QGraphicsScene* qtScene() { return mNet.scene().scene(); }
    GraphicsView view;

private:
    Network& mNet;
};

void sendMouse(QGraphicsScene* scene, QGraphicsItem* item, QEvent::Type type, const QPointF& scenePos)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scenePos);
    event.setPos(item->mapFromScene(scenePos));
    event.setButton(Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setButtonDownScenePos(Qt::LeftButton, scenePos);
    scene->sendEvent(item, &event);
}

// A decision point made by the editor at the foot of p on segment `segment` of the link.
GDecisionPoint* editorPoint(Network& net, GLink* link, const QPointF& p, int segment = 0)
{
    const Proof proof(p, link->mlGVertex.at(segment), link->mlGVertex.at(segment + 1));
    return net.keep(new GDecisionPoint(proof, link));
}

void moveVertex(GVertex* vertex, const QPointF& p)
{
    vertex->mpVertex->x = p.x();
    vertex->mpVertex->y = p.y();
    vertex->setPos(p);
}

struct StoredRouting {
    std::unique_ptr<Routing> record{new Routing};
    StoredRouting(int id, QList<QList<qint64>> pieces)
    {
        record->routingID = id;
        record->routingName = QStringLiteral("R%1").arg(id);
        record->proportion = 0.25 * id;
        record->linkSequences = pieces;
    }
};

RoutingFLowRatio* ratio(int id, int routingId, double value)
{
    auto* entry = new RoutingFLowRatio;
    entry->RoutingFLowRatioID = id;
    entry->routingID = routingId;
    entry->startDateTime = 0;
    entry->endDateTime = 3600;
    entry->ratio = value;
    return entry;
}

} // namespace

class TestGDecisionPoint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { countIdsInMemory(); }
    void init() { setScale(0.5); }
    void cleanup()
    {
        setScale(1.0);
        gNetDisplayConfig.mbSimuRunning = false;
    }

    void placedByDistance();
    void distanceBeyondLinkLeavesNoRecord();
    void distanceByUnit();
    void adjustKeepsFractionOfSegment_data();
    void adjustKeepsFractionOfSegment();
    void loadsConnectedRoutingsOnly();
    void recordOffEverySegmentIsNotTaken();
    void verticalSegmentHoldsPoint_data();
    void verticalSegmentHoldsPoint();
    void removeRoutingMovesOnlyItsRatios();
    void flowRatiosAndFlags();
    void markerSideFollowsMapTool_data();
    void markerSideFollowsMapTool();
    void markerTriangle_data();
    void markerTriangle();
    void paintsMarkerWithSelectionColours();
    void pressMakesLastPressedAndDeselectsOthers();
    void releasePlacesOrRestores_data();
    void releasePlacesOrRestores();
    void loadedPointsAreNotMovable();
    void lastPressedClearedWhenDestroyed();
    void sceneResetAndReleaseReachPointsAndRoutings();
};

void TestGDecisionPoint::placedByDistance()
{
    Network net;
    GLink* link = net.addLink(1, {QVector3D(0, 0, 0), QVector3D(100, 0, 0), QVector3D(160, 80, 0)});
    link->setZValue(3.0);
    GDecisionPoint* point = net.keep(new GDecisionPoint(150.0, link));
    QVERIFY(point->mpDecisionPoint);
    QVERIFY(point->id() > 0);
    QCOMPARE(point->type(), 65542);
    QCOMPARE(point->mpGLink, link);
    QCOMPARE(point->link(), static_cast<ILink*>(link));
    COMPARE_POINT(point->pos(), QPointF(130.0, 40.0));
    COMPARE_POINT(QPointF(point->mpDecisionPoint->X, point->mpDecisionPoint->Y), QPointF(130.0, 40.0));
    QCOMPARE(point->mpDecisionPoint->link, link->mpLink);
    QCOMPARE(point->mpFromGVertex, link->mlGVertex.at(1));
    QCOMPARE(point->mpToGVertex, link->mlGVertex.at(2));
    COMPARE_POINT(point->mpDecisionPoint->vertexPos1, QPointF(100.0, 0.0));
    COMPARE_POINT(point->mpDecisionPoint->vertexPos2, QPointF(160.0, 80.0));
    QUOREL_COMPARE_NEAR(point->mScaleFromToPos, 0.5, 1e-9);
    QUOREL_COMPARE_NEAR(point->locate(), 150.0, 1e-6);
    QCOMPARE(point->zValue(), 3.002);
    QCOMPARE(point->mpDecisionPoint->Z, 3.0);
    QVERIFY(!(point->flags() & QGraphicsItem::ItemIsSelectable));
    QVERIFY(!point->parentItem());
    QCOMPARE(GDecisionPoint::iToGDecisionPoint(point), point);
}

void TestGDecisionPoint::distanceBeyondLinkLeavesNoRecord()
{
    Network net;
    GLink* link = net.addStraight(1, 0, 0, 100);
    GDecisionPoint* point = net.keep(new GDecisionPoint(101.0, link));
    QVERIFY(!point->mpDecisionPoint);
    QCOMPARE(point->id(), -1L);
    QVERIFY(point->name().isEmpty());
    QVERIFY(point->polygon().isEmpty());
    QCOMPARE(point->distance(UnitOfMeasure::Metric), 0.0);
    point->adjust();   // nothing to place, no crash
}

void TestGDecisionPoint::distanceByUnit()
{
    Network net;
    GLink* link = net.addStraight(1, 0, 0, 200);
    GDecisionPoint* point = net.keep(new GDecisionPoint(80.0, link));
    QVERIFY(point->mpDecisionPoint);
    // 80 px along the link; × 0.5 m/px = 40 m
    QUOREL_COMPARE_NEAR(point->distance(UnitOfMeasure::Default), 80.0, 1e-6);
    QUOREL_COMPARE_NEAR(point->distance(UnitOfMeasure::Metric), 40.0, 1e-6);
    QUOREL_COMPARE_NEAR(point->distance(UnitOfMeasure(1)), 80.0, 1e-6);
}

void TestGDecisionPoint::adjustKeepsFractionOfSegment_data()
{
    QTest::addColumn<QPointF>("newEnd");
    QTest::addColumn<QPointF>("expected");
    // The point stands at a quarter of the segment (0, 0) - (100, 0).
    QTest::newRow("end moved along the segment") << QPointF(200, 0) << QPointF(50, 0);
    QTest::newRow("end moved sideways") << QPointF(100, 100) << QPointF(25, 25);
    QTest::newRow("end not moved") << QPointF(100, 0) << QPointF(25, 0);
}

void TestGDecisionPoint::adjustKeepsFractionOfSegment()
{
    QFETCH(QPointF, newEnd);
    QFETCH(QPointF, expected);
    Network net;
    GLink* link = net.addStraight(1, 0, 0, 100);
    GDecisionPoint* point = net.keep(new GDecisionPoint(25.0, link));
    QUOREL_COMPARE_NEAR(point->mScaleFromToPos, 0.25, 1e-9);
    moveVertex(link->mlGVertex.last(), newEnd);
    point->adjust();
    QUOREL_COMPARE_NEAR(point->pos().x(), expected.x(), 1e-6);
    QUOREL_COMPARE_NEAR(point->pos().y(), expected.y(), 1e-6);
    QUOREL_COMPARE_NEAR(point->mpDecisionPoint->X, expected.x(), 1e-6);
    QUOREL_COMPARE_NEAR(point->mpDecisionPoint->Y, expected.y(), 1e-6);
    COMPARE_POINT(point->mpDecisionPoint->vertexPos2, newEnd);
    QUOREL_COMPARE_NEAR(point->mScaleFromToPos, 0.25, 1e-9);
}

void TestGDecisionPoint::loadsConnectedRoutingsOnly()
{
    Network net;
    GLink* l1 = net.addStraight(1, 0, 0, 100);
    GLink* l2 = net.addStraight(2, 120, 0, 100);
    GLink* l3 = net.addStraight(3, 240, 0, 100);
    GLink* lonely = net.addStraight(9, 0, 50, 100);
    GConnector* c12 = net.connect(l1, l2);
    net.connect(l2, l3);

    StoredRouting straight(1, {{1, 2, 3}});
    StoredRouting broken(2, {{1, 9}});
    StoredRouting twoPieces(3, {{1, 2}, {2, 3}});
    StoredRouting noPieces(4, {});
    auto* record = new DecisionPoint;
    record->deciPointID = 40;
    record->X = 30.0;
    record->Y = 0.0;
    record->link = l1->mpLink;
    record->routings << straight.record.get() << broken.record.get() << twoPieces.record.get()
                     << noPieces.record.get();

    GDecisionPoint* point = net.keep(new GDecisionPoint(record, true));
    for (GRouting* routing : point->mlGRouting)
        net.routings.append(routing);
    QCOMPARE(point->mpDecisionPoint, record);
    QCOMPARE(point->parentItem(), static_cast<QGraphicsItem*>(l1));
    QCOMPARE(point->flags(), QGraphicsItem::ItemIsSelectable);
    COMPARE_POINT(point->mpDecisionPoint->vertexPos1, QPointF(0.0, 0.0));
    COMPARE_POINT(point->mpDecisionPoint->vertexPos2, QPointF(100.0, 0.0));

    QCOMPARE(point->mlGRouting.size(), 2);
    GRouting* first = point->mlGRouting.at(0);
    GRouting* second = point->mlGRouting.at(1);
    QCOMPARE(first->id(), 1L);
    QCOMPARE(first->mName, QStringLiteral("R1"));
    QCOMPARE(first->mProportion, 0.25);
    QCOMPARE(first->mpGDecisionPoint, point);
    QCOMPARE(second->id(), 3L);
    QCOMPARE(second->mlOneRouting.size(), 2);
    // The road list covers the first piece until it is rebuilt.
    QCOMPARE(second->mlRoad, (QList<ISection*>{l1, c12, l2}));
    // The broken routing is dropped with its record; a record without pieces stays.
    QCOMPARE(record->routings,
             (QList<Routing*>{straight.record.get(), twoPieces.record.get(), noPieces.record.get()}));
    QVERIFY(!lonely->mlGRouting.contains(nullptr));
    QVERIFY(lonely->mlGRouting.isEmpty());
    QCOMPARE(l2->mlGRouting, (QList<GRouting*>{first, second}));
    QCOMPARE(net.scene().mlGRouting.count(), 2);
    QCOMPARE(net.scene().mlGRouting.value(3), second);
    QCOMPARE(point->routings(), (QList<IRouting*>{first, second}));
}

void TestGDecisionPoint::recordOffEverySegmentIsNotTaken()
{
    Network net;
    GLink* link = net.addStraight(1, 0, 0, 100);
    std::unique_ptr<DecisionPoint> record(new DecisionPoint);
    StoredRouting straight(1, {{1}});
    record->X = -50.0;
    record->Y = 10.0;
    record->link = link->mpLink;
    record->routings << straight.record.get();
    GDecisionPoint* point = net.keep(new GDecisionPoint(record.get(), true));
    QVERIFY(!point->mpDecisionPoint);
    QVERIFY(point->mlGRouting.isEmpty());
    QCOMPARE(record->X, -50.0 + 1e-8);   // nudged once, kept by the record
    QCOMPARE(record->routings.size(), 1);
}

void TestGDecisionPoint::verticalSegmentHoldsPoint_data()
{
    QTest::addColumn<QList<QVector3D>>("points");
    QTest::addColumn<QPointF>("stored");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("segment");
    const QList<QVector3D> down{QVector3D(0, 0, 0), QVector3D(0, 100, 0), QVector3D(100, 100, 0)};
    const QList<QVector3D> up{QVector3D(0, 100, 0), QVector3D(0, 0, 0), QVector3D(100, 0, 0)};
    QTest::newRow("middle of a segment running down") << down << QPointF(0, 30) << true << 0;
    QTest::newRow("middle of a segment running up") << up << QPointF(0, 30) << true << 0;
    QTest::newRow("after the bend") << down << QPointF(40, 100) << true << 1;
    QTest::newRow("beyond the vertical end") << down << QPointF(-5, 300) << false << -1;
    QTest::newRow("before the vertical start") << down << QPointF(-5, -40) << false << -1;
}

void TestGDecisionPoint::verticalSegmentHoldsPoint()
{
    QFETCH(QList<QVector3D>, points);
    QFETCH(QPointF, stored);
    QFETCH(bool, taken);
    QFETCH(int, segment);
    Network net;
    GLink* link = net.addLink(1, points);
    auto* record = new DecisionPoint;
    std::unique_ptr<DecisionPoint> keepIfRefused(record);
    record->deciPointID = 50;
    record->X = stored.x();
    record->Y = stored.y();
    record->link = link->mpLink;
    GDecisionPoint* point = net.keep(new GDecisionPoint(record, true));
    QCOMPARE(point->mpDecisionPoint != nullptr, taken);
    if (!taken)
        return;
    keepIfRefused.release();
    QCOMPARE(point->mpFromGVertex, link->mlGVertex.at(segment));
    QCOMPARE(point->mpToGVertex, link->mlGVertex.at(segment + 1));
    // The foot of the stored point on its segment.
    const QPointF from = link->mlGVertex.at(segment)->pos();
    const QPointF expected = segment == 0 ? QPointF(from.x(), stored.y()) : QPointF(stored.x(), from.y());
    COMPARE_POINT(point->pos(), expected);
}

void TestGDecisionPoint::removeRoutingMovesOnlyItsRatios()
{
    Network net;
    GLink* l1 = net.addStraight(1, 0, 0, 100);
    GLink* l2 = net.addStraight(2, 120, 0, 100);
    GLink* l3 = net.addStraight(3, 120, 100, 100);
    net.connect(l1, l2);
    net.connect(l1, l3);
    StoredRouting east(11, {{1, 2}});
    StoredRouting south(12, {{1, 3}});
    auto* record = new DecisionPoint;
    record->deciPointID = 41;
    record->X = 10.0;
    record->link = l1->mpLink;
    record->routings << east.record.get() << south.record.get();
    for (int i = 0; i < 2; ++i) {
        auto* interval = new RoutingFlowByInterval;
        interval->endTime = 3600 * (i + 1);
        interval->ratios << ratio(100 + i, 11, 0.6) << ratio(200 + i, 12, 0.4);
        record->flowRatioIntervals << interval;
    }
    GDecisionPoint* point = net.keep(new GDecisionPoint(record, true));
    for (GRouting* routing : point->mlGRouting)
        net.routings.append(routing);
    QCOMPARE(point->mlGRouting.size(), 2);
    GRouting* eastRouting = point->mlGRouting.at(0);
    eastRouting->selectGLinkAndGConnector(true);
    QCOMPARE(point->routingFLowRatios().size(), 4);

    point->removeGRouting(eastRouting);
    QVERIFY(!eastRouting->mbSelected);
    QCOMPARE(point->mlGRouting.size(), 1);
    QCOMPARE(record->routings, (QList<Routing*>{south.record.get()}));
    const QList<_RoutingFLowRatio> left = point->routingFLowRatios();
    QCOMPARE(left.size(), 2);
    for (const _RoutingFLowRatio& entry : left) {
        QCOMPARE(entry.routingID, 12);
        QCOMPARE(entry.ratio, 0.4);
    }
    QCOMPARE(left.at(0).RoutingFLowRatioID, 200);
    QCOMPARE(left.at(1).RoutingFLowRatioID, 201);
    // The removed routing's ratios are kept aside in their intervals, for undo.
    for (int i = 0; i < 2; ++i) {
        const QList<RoutingFLowRatio*> kept = record->flowRatioIntervals.at(i)->removedRatios;
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first()->RoutingFLowRatioID, 100 + i);
        QCOMPARE(kept.first()->ratio, 0.6);
    }
}

void TestGDecisionPoint::flowRatiosAndFlags()
{
    Network net;
    GLink* link = net.addStraight(1, 0, 0, 100);
    GDecisionPoint* point = net.keep(new GDecisionPoint(20.0, link));
    QVERIFY(point->routingFLowRatios().isEmpty());
    QCOMPARE(point->randomRatio(), 0.5);
    QCOMPARE(point->mDistributeTolerance, 2.0);
    QVERIFY(!point->isDynaSetted());
    point->setDynaModified(true);
    QVERIFY(point->isDynaSetted());
    point->setDynaSetted(false);
    QVERIFY(!point->isDynaSetted());

    auto* interval = new RoutingFlowByInterval;
    interval->ratios << ratio(7, 3, 0.75);
    point->mpDecisionPoint->flowRatioIntervals << interval;
    const QList<_RoutingFLowRatio> ratios = point->routingFLowRatios();
    QCOMPARE(ratios.size(), 1);
    QCOMPARE(ratios.at(0).RoutingFLowRatioID, 7);
    QCOMPARE(ratios.at(0).routingID, 3);
    QCOMPARE(ratios.at(0).startDateTime, 0);
    QCOMPARE(ratios.at(0).endDateTime, 3600);
    QCOMPARE(ratios.at(0).ratio, 0.75);
}

void TestGDecisionPoint::markerSideFollowsMapTool_data()
{
    QTest::addColumn<bool>("withView");
    QTest::addColumn<int>("tool");   // 0: no tool
    QTest::addColumn<double>("side");
    QTest::newRow("no view") << false << 0 << 4.0;
    QTest::newRow("view without tool") << true << 0 << 4.0;
    QTest::newRow("adding decision points") << true << 65542 << 12.0;
    QTest::newRow("adding routings") << true << 65746 << 12.0;
    QTest::newRow("deleting routings") << true << 65747 << 12.0;
    QTest::newRow("another tool") << true << 65538 << 4.0;
}

void TestGDecisionPoint::markerSideFollowsMapTool()
{
    QFETCH(bool, withView);
    QFETCH(int, tool);
    QFETCH(double, side);
    Network net;
    GLink* link = net.addStraight(1, 0, 0, 100);
    GDecisionPoint* point = net.keep(new GDecisionPoint(50.0, link));
    // The tool outlives the view, which deactivates it when it goes.
    ToolOfKind mapTool(tool);
    std::unique_ptr<ViewUnderTest> view(withView ? new ViewUnderTest(net, {link}) : nullptr);
    if (view && tool != 0)
        view->view.setMapTool(&mapTool);
    QCOMPARE(GDecisionPoint::markerSideMetres(), side);
    // The polygon's side, in metres, is the marker side.
    const QPolygonF triangle = point->polygon();
    QCOMPARE(triangle.size(), 3);
    const QPointF edge = triangle.at(1) - triangle.at(0);
    QUOREL_COMPARE_NEAR(std::hypot(edge.x(), edge.y()) * 0.5, side, 1e-9);
}

void TestGDecisionPoint::markerTriangle_data()
{
    QTest::addColumn<QPointF>("direction");
    QTest::addColumn<QPointF>("tip");
    QTest::addColumn<QPointF>("second");
    QTest::addColumn<QPointF>("third");
    // Side 4 m at 0.5 m/px = 8 px; around the point (10, 20).
    const double back = 4.0 - 8.0 * std::cos(M_PI / 6.0);
    QTest::newRow("segment running in +x")
        << QPointF(1, 0) << QPointF(14, 20) << QPointF(10 + back, 24) << QPointF(10 + back, 16);
    QTest::newRow("segment running down (+y)")
        << QPointF(0, 1) << QPointF(10, 24) << QPointF(6, 20 + back) << QPointF(14, 20 + back);
    QTest::newRow("segment running up (-y)")
        << QPointF(0, -1) << QPointF(10, 16) << QPointF(14, 20 - back) << QPointF(6, 20 - back);
}

void TestGDecisionPoint::markerTriangle()
{
    QFETCH(QPointF, direction);
    QFETCH(QPointF, tip);
    QFETCH(QPointF, second);
    QFETCH(QPointF, third);
    const QPolygonF triangle =
        GDecisionPoint::markerTriangle(QPointF(10, 20), QPointF(0, 0), direction * 50.0, 4.0);
    QCOMPARE(triangle.size(), 3);
    const QList<QPointF> expected{tip, second, third};
    for (int i = 0; i < 3; ++i) {
        QUOREL_COMPARE_NEAR(triangle.at(i).x(), expected.at(i).x(), 1e-9);
        QUOREL_COMPARE_NEAR(triangle.at(i).y(), expected.at(i).y(), 1e-9);
    }
}

void TestGDecisionPoint::paintsMarkerWithSelectionColours()
{
    setScale(0.05);   // 4 m = 80 px, pens 0.1 m = 2 px and 0.15 m = 3 px
    Network net;
    GLink* link = net.addStraight(1, 0, 0, 1000);
    GDecisionPoint* point = editorPoint(net, link, QPointF(500, 0));
    QVERIFY(point->mpDecisionPoint);
    QVERIFY(point->shape().isEmpty());   // nothing painted yet

    auto render = [&] {
        QImage image(200, 200, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.translate(100, 100);
        point->paint(&painter, nullptr, nullptr);
        painter.end();
        return image;
    };
    // Triangle: tip (40, 0), corners (40 − 69.3, ±40); inside at (−6, 0).
    QImage plain = render();
    QCOMPARE(plain.pixelColor(100 - 6, 100), QColor(Qt::white));
    QCOMPARE(plain.pixelColor(100 + 39, 100), QColor(Qt::red));
    QCOMPARE(plain.pixelColor(100 + 60, 100), QColor(Qt::black));
    QCOMPARE(plain.pixelColor(105, 120), QColor(Qt::red));   // middle of an edge
    QVERIFY(point->shape().contains(QPointF(-6, 0)));
    QVERIFY(!point->shape().contains(QPointF(60, 0)));

    point->setSelected(true);
    QImage selected = render();
    QCOMPARE(selected.pixelColor(100 - 6, 100), QColor(Qt::yellow));
    QCOMPARE(selected.pixelColor(100 + 39, 100), QColor(Qt::red));

    // While a run is going on nothing is drawn and the outline stays.
    const QPainterPath before = point->shape();
    gNetDisplayConfig.mbSimuRunning = true;
    QImage running = render();
    for (int y = 0; y < running.height(); y += 5) {
        for (int x = 0; x < running.width(); x += 5)
            QCOMPARE(running.pixelColor(x, y), QColor(Qt::black));
    }
    QCOMPARE(point->shape(), before);

    // Bounds: ±5 m around the point whatever the marker size.
    QCOMPARE(point->boundingRect(), QRectF(-100, -100, 200, 200));
}

void TestGDecisionPoint::pressMakesLastPressedAndDeselectsOthers()
{
    Network net;
    GLink* l1 = net.addStraight(1, 0, 0, 100);
    GLink* l2 = net.addStraight(2, 120, 0, 100);
    net.connect(l1, l2);
    ViewUnderTest view(net, {l1, l2});
    GDecisionPoint* a = editorPoint(net, l1, QPointF(20, 0));
    GDecisionPoint* b = editorPoint(net, l1, QPointF(60, 0));
    QVERIFY(!GDecisionPoint::spGDecisionPoint);
    GRouting* routing = net.routing({l1, l2}, a);
    a->mlGRouting.append(routing);
    routing->selectGLinkAndGConnector(true);

    sendMouse(view.qtScene(), a, QEvent::GraphicsSceneMousePress, QPointF(20, 0));
    QCOMPARE(GDecisionPoint::spGDecisionPoint, a);
    QVERIFY(a->isSelected());
    COMPARE_POINT(a->mPressPos, QPointF(20, 0));
    QCOMPARE(a->mPressScenePos, QPointF(20, 0));
    QVERIFY(routing->mbSelected);

    // Pressing the last pressed point again keeps its routings highlighted.
    sendMouse(view.qtScene(), a, QEvent::GraphicsSceneMousePress, QPointF(20, 0));
    QVERIFY(routing->mbSelected);

    sendMouse(view.qtScene(), b, QEvent::GraphicsSceneMousePress, QPointF(60, 0));
    QCOMPARE(GDecisionPoint::spGDecisionPoint, b);
    QVERIFY(!routing->mbSelected);
    QVERIFY(!l1->isRoutingSelected());
    QVERIFY(b->isSelected());
    QVERIFY(!a->isSelected());

    // A new point made by the editor clears the last pressed one.
    editorPoint(net, l2, QPointF(150, 0));
    QVERIFY(!GDecisionPoint::spGDecisionPoint);
}

void TestGDecisionPoint::releasePlacesOrRestores_data()
{
    QTest::addColumn<QPointF>("release");
    QTest::addColumn<QPointF>("expected");
    // Pressed at (20, 0) on link 1 (0..100 along y = 0); link 2 lies at y = 50.
    QTest::newRow("released further along its own link") << QPointF(70, 1) << QPointF(70, 0);
    QTest::newRow("released on another link") << QPointF(50, 50) << QPointF(20, 0);
    QTest::newRow("released off every link") << QPointF(50, -40) << QPointF(20, 0);
    QTest::newRow("released where it was pressed") << QPointF(20, 0) << QPointF(20, 0);
}

void TestGDecisionPoint::releasePlacesOrRestores()
{
    QFETCH(QPointF, release);
    QFETCH(QPointF, expected);
    Network net;
    GLink* l1 = net.addStraight(1, 0, 0, 100);
    GLink* l2 = net.addStraight(2, 0, 50, 100);
    ViewUnderTest view(net, {l1, l2});
    GDecisionPoint* point = editorPoint(net, l1, QPointF(20, 0));
    sendMouse(view.qtScene(), point, QEvent::GraphicsSceneMousePress, QPointF(20, 0));
    point->setPos(release);   // where dragging left it
    sendMouse(view.qtScene(), point, QEvent::GraphicsSceneMouseRelease, release);
    QUOREL_COMPARE_NEAR(point->pos().x(), expected.x(), 1e-6);
    QUOREL_COMPARE_NEAR(point->pos().y(), expected.y(), 1e-6);
    QUOREL_COMPARE_NEAR(point->mpDecisionPoint->X, expected.x(), 1e-6);
    QUOREL_COMPARE_NEAR(point->mpDecisionPoint->Y, expected.y(), 1e-6);
    QUOREL_COMPARE_NEAR(point->mScaleFromToPos, expected.x() / 100.0, 1e-6);
}

void TestGDecisionPoint::loadedPointsAreNotMovable()
{
    Network net;
    GLink* l1 = net.addStraight(1, 0, 0, 100);
    ViewUnderTest view(net, {l1});
    auto* record = new DecisionPoint;
    record->deciPointID = 42;
    record->X = 20.0;
    record->link = l1->mpLink;
    GDecisionPoint* point = net.keep(new GDecisionPoint(record, true));
    QVERIFY(point->mpDecisionPoint);
    sendMouse(view.qtScene(), point, QEvent::GraphicsSceneMousePress, QPointF(20, 0));
    QCOMPARE(GDecisionPoint::spGDecisionPoint, point);
    sendMouse(view.qtScene(), point, QEvent::GraphicsSceneMouseRelease, QPointF(70, 0));
    COMPARE_POINT(point->pos(), QPointF(20, 0));
    QUOREL_COMPARE_NEAR(record->X, 20.0, 1e-6);
}

void TestGDecisionPoint::lastPressedClearedWhenDestroyed()
{
    Network net;
    GLink* l1 = net.addStraight(1, 0, 0, 100);
    ViewUnderTest view(net, {l1});
    GDecisionPoint* point = editorPoint(net, l1, QPointF(20, 0));
    sendMouse(view.qtScene(), point, QEvent::GraphicsSceneMousePress, QPointF(20, 0));
    QCOMPARE(GDecisionPoint::spGDecisionPoint, point);
    net.decisionPoints.removeAll(point);
    delete point;
    QVERIFY(!GDecisionPoint::spGDecisionPoint);
}

void TestGDecisionPoint::sceneResetAndReleaseReachPointsAndRoutings()
{
    Network net;
    GLink* l1 = net.addStraight(1, 0, 0, 100);
    GLink* l2 = net.addStraight(2, 120, 0, 100);
    net.connect(l1, l2);
    auto* point = new GDecisionPoint(20.0, l1);
    auto* routing = new GRouting(point, OneRouting(QList<GLink*>() << l1 << l2));
    routing->mId = 5;
    point->mlGRouting.append(routing);
    QPointer<GDecisionPoint> watchPoint(point);
    QPointer<GRouting> watchRouting(routing);

    // A second scene, holding only these two items.
    GraphicsScene other;
    other.addItemToList(point);
    other.addItemToList(routing);
    GDecisionPoint::spGDecisionPoint = point;
    other.init();
    QVERIFY(!GDecisionPoint::spGDecisionPoint);
    other.releaseItems();
    QVERIFY(watchPoint.isNull());
    QVERIFY(watchRouting.isNull());
    QCOMPARE(other.mlGRouting.count(), 0);
    QCOMPARE(other.mlGDecisionPoint.count(), 0);
}

QUOREL_TEST_MAIN(TestGDecisionPoint)
#include "tst_GDecisionPoint.moc"
