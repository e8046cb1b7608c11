// The scene's registries, admission of items, customer items, the queued
// vehicle slots, the selection handler and the look-ups by id and by point,
// with and without a view.

#include "tst_scene_fixture.h"

#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_DB/records/signal/TrafficLightMainline.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GBackgroundMap.h"
#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/views/CustomerGraphicsObject.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QThread>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsItemGroup>
#include <QtWidgets/QGraphicsLineItem>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>

#include <memory>

using SceneFixture::SceneNet;
using namespace RoadFixture;

namespace {

// A customer item of a given kind and id on a given road.
class Customer : public CustomerGraphicsObject
{
public:
    Customer(int type, long id, ISection* road = nullptr) : mType(type), mId(id), mpRoad(road) {}
    int type() const override { return mType; }
    long identification() override { return mId; }
    ISection* road() override { return mpRoad; }

private:
    int mType;
    long mId;
    ISection* mpRoad;
};

SignalLamp* lampRecord(int id, GLane* lane)
{
    auto* record = new SignalLamp;
    record->signalLampID = id;
    record->laneID = int(lane->id());
    record->x = 20.0;
    record->y = lane->centerPoints()->first().y();
    return record;
}

} // namespace

class TestGraphicsScene : public QObject
{
    Q_OBJECT

private slots:
    void admissionByKind_data();
    void admissionByKind();
    void linkAdmittedTwice();
    void connectorEntersTheLiveScenePairIndex();
    void customerItems();
    void itemsTakenOutInARunAreShownOnTheSceneThread();
    void vehicleItemsEnterThroughQueuedSlots();
    void oneLampPerLaneObjectInTheIndex();
    void assignmentSharesTheRegistries();
    void sceneWithoutViewIsAFullContainer();
    void removeItemsLeavesTheRegistries();
    void selectionLightsTravelDetectorPartner();
    void linkLookUpRepairsItsIndex();
    void laneLookUpUsesTheIndexOnly();
    void connectorLookUps();
    void lookUpByIdAndKind_data();
    void lookUpByIdAndKind();
    void signalControlLookUps();
    void pointLookUps();
    void probeSquareFollowsTheScale_data();
    void probeSquareFollowsTheScale();
    void idChecks_data();
    void idChecks();
    void lanePairCheck_data();
    void lanePairCheck();
    // Last: a reset empties the global network record.
    void resetKeepsTheBackgroundMapAndGridShown();
};

void TestGraphicsScene::admissionByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("admitted");
    QTest::newRow("road work zone") << int(NetItemType::GRoadWorkZoneType) << true;
    QTest::newRow("accident zone") << int(NetItemType::GAccidentZoneType) << true;
    QTest::newRow("limited zone: not here") << int(NetItemType::GLimitedZoneType) << false;
    QTest::newRow("reconstruction: not here") << int(NetItemType::GReconstructionType) << false;
    QTest::newRow("vehicle: never") << int(NetItemType::GVehicleType) << false;
}

void TestGraphicsScene::admissionByKind()
{
    QFETCH(int, kind);
    QFETCH(bool, admitted);
    SceneNet net;
    Customer item(kind, 3);
    net.scene->addItemToList(&item);
    QCOMPARE(net.scene->mlCustomerItem.contains(&item), admitted);
    // Admission never touches the road index or the Qt scene.
    QVERIFY(net.scene->mhCustomerItemByRoad.isEmpty());
    net.scene->mlCustomerItem.clear();
}

void TestGraphicsScene::linkAdmittedTwice()
{
    SceneNet net;
    GLink* link = net.link(1, eastward(100));
    net.scene->addItemToList(link);
    QCOMPARE(net.scene->mlGLink.size(), 2);
    QCOMPARE(net.scene->mlGLink.count(), 2);
    QCOMPARE(net.scene->findGLinkByLinkID(1), link);
    // Listed twice, released once.
    net.scene->mlGLink.removeOne(link);
}

void TestGraphicsScene::connectorEntersTheLiveScenePairIndex()
{
    SceneNet net;
    GLink* a = net.link(1, eastward(100), {3.5});
    GLink* b = net.link(2, {QVector3D(130, 0, 0), QVector3D(230, 0, 0)}, {3.5});
    GConnector* connector = net.connect(5, a, b, {{1, 1}});
    QCOMPARE(net.scene->findGConnectorByLinkIds(1, 2), connector);
    QCOMPARE(net.scene->findGConnectorByLinkIds(2, 1), static_cast<GConnector*>(nullptr));

    // A copy container enters the pair index of the live scene, not its own.
    GraphicsScene copy;
    copy.addItemToList(connector);
    QVERIFY(copy.mhGConnectorByLinkIds.isEmpty());
    QCOMPARE(net.scene->mhGConnectorByLinkIds.value(qMakePair(1L, 2L)), connector);
    copy.mlGConnector.clear();

    // Without a live scene there is no pair index to enter.
    GraphicsScene* live = gpScene;
    gpScene = nullptr;
    GraphicsScene lonely;
    lonely.addItemToList(connector);
    QVERIFY(lonely.mhGConnectorByLinkIds.isEmpty());
    lonely.mlGConnector.clear();
    gpScene = live;
}

void TestGraphicsScene::customerItems()
{
    GraphicsView view;
    SceneNet net(&view);
    GLink* link = net.link(1, eastward(100));
    auto* zone = new Customer(NetItemType::GRoadWorkZoneType, 9, link);
    net.scene->addCustomerItem(zone);
    QCOMPARE(zone->scene(), net.scene->scene());
    QCOMPARE(net.scene->mhCustomerItemByRoad.values(link), QList<CustomerGraphicsObject*>{zone});
    // Once only: a second call neither lists it again nor re-enters the index.
    net.scene->removeItem(zone);
    net.scene->addCustomerItem(zone);
    QCOMPARE(net.scene->mlCustomerItem.count(zone), 1);
    QVERIFY(!zone->scene());
    QCOMPARE(net.scene->mhCustomerItemByRoad.size(), 1);

    // A parked item that is to start later leaves the parked list once.
    auto* later = new Customer(NetItemType::GAccidentZoneType, 4);
    net.scene->mlParkedCustomerItem << later << later;
    net.scene->addFutureCustomerItem(later);
    net.scene->addFutureCustomerItem(later);
    QVERIFY(net.scene->mlParkedCustomerItem.isEmpty());
    QCOMPARE(net.scene->mlFutureCustomerItem, QList<CustomerGraphicsObject*>{later});
}

void TestGraphicsScene::itemsTakenOutInARunAreShownOnTheSceneThread()
{
    GraphicsView view;
    SceneNet net(&view);
    auto* zone = new Customer(NetItemType::GAccidentZoneType, 2);
    zone->setFlag(QGraphicsItem::ItemIsSelectable);
    net.scene->addCustomerItem(zone);
    zone->setVisible(false);
    // The manager thread lists it at once; the Qt side waits for the scene's thread.
    std::unique_ptr<QThread> manager(QThread::create([&] { net.scene->addCustomerItemRemoveInSimu(zone); }));
    manager->start();
    QVERIFY(manager->wait(5000));
    QCOMPARE(net.scene->mlCustomerItemRemovedInSimu, QList<CustomerGraphicsObject*>{zone});
    QVERIFY(!zone->isVisible());
    QTRY_VERIFY(zone->isVisible());
    QVERIFY(zone->isSelected());
}

void TestGraphicsScene::vehicleItemsEnterThroughQueuedSlots()
{
    GraphicsView view;
    SceneNet net(&view);
    QGraphicsRectItem vehicle(0, 0, 4, 2);
    std::unique_ptr<QThread> worker(QThread::create([&] {
        QMetaObject::invokeMethod(net.scene, "doSafeAddItem", Qt::QueuedConnection,
                                  Q_ARG(QGraphicsItem*, &vehicle));
    }));
    worker->start();
    QVERIFY(worker->wait(5000));
    QTRY_COMPARE(vehicle.scene(), net.scene->scene());
    QMetaObject::invokeMethod(net.scene, "doSafeRemoveItem", Qt::QueuedConnection, Q_ARG(QGraphicsItem*, &vehicle));
    QTRY_VERIFY(!vehicle.scene());
}

void TestGraphicsScene::oneLampPerLaneObjectInTheIndex()
{
    SceneNet net;
    GLink* link = net.link(1, eastward(100), {3.5});
    GLane* lane = link->mlGLane.at(0);
    auto* first = new GSignalLamp(lane, lampRecord(1, lane));
    auto* second = new GSignalLamp(lane, lampRecord(2, lane));
    net.scene->mlGSignalLamp << first << second;
    net.scene->putGSignalLampToMap(first);
    net.scene->putGSignalLampToMap(second);
    net.scene->putGSignalLampToMap(nullptr);
    QCOMPARE(net.scene->lGSignalLampOnLaneObject(lane), QList<GSignalLamp*>{first});
    // The relations index every lamp of the lane object.
    net.scene->buildRelations();
    QCOMPARE(net.scene->lGSignalLampOnLaneObject(lane).size(), 2);
}

void TestGraphicsScene::assignmentSharesTheRegistries()
{
    SceneNet net;
    GLink* link = net.link(1, eastward(100));
    auto* zone = new Customer(NetItemType::GRoadWorkZoneType, 1);
    net.scene->mlCustomerItem.append(zone);
    net.scene->mlParkedCustomerItem.append(zone);
    *net.scene = *net.scene;
    QCOMPARE(net.scene->mlGLink.size(), 1);
    {
        GraphicsScene copy;
        copy = *net.scene;
        QCOMPARE(copy.findGLinkByLinkID(1), link);
        QCOMPARE(copy.mlGLane.size(), 1);
        QCOMPARE(copy.mlCustomerItem, QList<CustomerGraphicsObject*>{zone});
        // Parked lists are not copied, and the copy frees nothing when it goes.
        QVERIFY(copy.mlParkedCustomerItem.isEmpty());
    }
    QCOMPARE(link->id(), 1L);
    net.scene->mlParkedCustomerItem.clear();
}

void TestGraphicsScene::sceneWithoutViewIsAFullContainer()
{
    SceneNet net;
    GLink* link = net.link(1, eastward(100));
    QVERIFY(!net.scene->scene());
    QVERIFY(!net.scene->backgroundMap());
    QCOMPARE(net.scene->sceneRect(), QRectF());
    QVERIFY(net.scene->items().isEmpty());
    QVERIFY(!net.scene->itemAt(QPointF(10, 0), QTransform()));
    QVERIFY(!net.scene->identifyGLink(QPointF(10, 0)));
    QVERIFY(!net.scene->identifyGLane(QPointF(10, 0)));
    net.scene->clear();
    net.scene->clearSelection();
    net.scene->update();
    QMetaObject::invokeMethod(net.scene, "onSelectionChanged");
    QCOMPARE(net.scene->findGLinkByLinkID(1), link);
}

void TestGraphicsScene::removeItemsLeavesTheRegistries()
{
    GraphicsView view;
    SceneNet net(&view);
    GLink* link = net.link(1, eastward(100));
    link->setSelected(true);
    net.scene->removeItems();
    QVERIFY(!link->scene());
    QVERIFY(!link->isSelected());
    QCOMPARE(net.scene->findGLinkByLinkID(1), link);
    QVERIFY(net.scene->scene()->items().isEmpty());
}

void TestGraphicsScene::selectionLightsTravelDetectorPartner()
{
    GraphicsView view;
    SceneNet net(&view);
    auto* record = new VehicleTravelDetector;
    record->detectorId = 6;
    auto* start = new GVehicleTravelDetector(record, true);
    auto* end = new GVehicleTravelDetector(record, false);
    net.scene->mlGVehicleTravelDetector << start << end;
    for (GVehicleTravelDetector* item : {start, end}) {
        item->setFlag(QGraphicsItem::ItemIsSelectable);
        net.scene->addItem(item);
    }
    start->setSelected(true);
    QCOMPARE(end->splash(), 1);
    QCOMPARE(start->splash(), 0);
}

void TestGraphicsScene::linkLookUpRepairsItsIndex()
{
    SceneNet net;
    GLink* link = net.link(1, eastward(100));
    GLink* twin = net.link(1, eastward(100, 20));
    // The twin took the index entry; removing it drops the entry of both.
    net.scene->mlGLink.remove(twin);
    QCOMPARE(net.scene->findGLinkByLinkID(1, false), static_cast<GLink*>(nullptr));
    QCOMPARE(net.scene->findGLinkByLinkID(1, true), link);
    QCOMPARE(net.scene->findGLinkByLinkID(1, false), link);
    QCOMPARE(net.scene->mlGLink.size(), 1);
    QCOMPARE(net.scene->mlGLink.count(), 1);
    net.scene->mlParkedGLink.append(twin);
}

void TestGraphicsScene::laneLookUpUsesTheIndexOnly()
{
    SceneNet net;
    GLink* link = net.link(1, eastward(100), {3.5, 3.5});
    GLane* lane = link->mlGLane.at(1);
    QCOMPARE(net.scene->findGLaneByLaneID(lane->id()), lane);
    net.scene->mlGLane.reindex(link->mlGLane.at(0));
    net.scene->mlGLane.remove(lane);
    QCOMPARE(net.scene->findGLaneByLaneID(lane->id()), static_cast<GLane*>(nullptr));
}

void TestGraphicsScene::connectorLookUps()
{
    SceneNet net;
    GLink* a = net.link(1, eastward(100), {3.5, 3.5});
    GLink* b = net.link(2, {QVector3D(130, 0, 0), QVector3D(230, 0, 0)}, {3.5, 3.5});
    GConnector* connector = net.connect(5, a, b, {{1, 1}, {2, 2}, {2, 1}});
    QCOMPARE(net.scene->findGConnectorByConnID(5), connector);
    QCOMPARE(net.scene->findGConnectorByTwoGLink(a, b), connector);
    QCOMPARE(net.scene->findGConnectorByTwoGLink(a, nullptr), static_cast<GConnector*>(nullptr));
    GLaneConnector* twoToOne = connector->mlGLaneConnector.at(2);
    QCOMPARE(net.scene->findGLaneConnectorByID(a->mlGLane.at(1)->id(), b->mlGLane.at(0)->id()), twoToOne);
    QCOMPARE(net.scene->findGLaneConnectorByID(twoToOne->id()), twoToOne);
    QCOMPARE(net.scene->findGLaneConnectorByFromGLaneAndToGLink(a->mlGLane.at(1), b),
             (QList<GLaneConnector*>{connector->mlGLaneConnector.at(1), twoToOne}));
    QVERIFY(net.scene->findGLaneConnectorByFromGLaneAndToGLink(nullptr, b).isEmpty());
    QCOMPARE(net.scene->lLinkId(), (QList<long>{1, 2}));
    QCOMPARE(net.scene->lConnectorId(), QList<long>{5});
}

void TestGraphicsScene::lookUpByIdAndKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("found");
    QTest::newRow("link") << int(NetItemType::GLinkType) << true;
    // Zones are found by their own id (see the zone tests); a plug-in item
    // that only claims a zone's kind is not taken for one.
    QTest::newRow("plug-in item with a road work zone's kind") << int(NetItemType::GRoadWorkZoneType) << false;
    QTest::newRow("plug-in item with an accident zone's kind, waiting") << int(NetItemType::GAccidentZoneType)
                                                                        << false;
    QTest::newRow("signal lamp: not by kind") << int(NetItemType::GSignalLampType) << false;
    QTest::newRow("lane connector: not by kind") << int(NetItemType::GLaneConnectorType) << false;
}

void TestGraphicsScene::lookUpByIdAndKind()
{
    QFETCH(int, kind);
    QFETCH(bool, found);
    SceneNet net;
    net.link(1, eastward(100));
    auto* shown = new Customer(NetItemType::GRoadWorkZoneType, 1);
    auto* waiting = new Customer(NetItemType::GAccidentZoneType, 1);
    net.scene->mlCustomerItem.append(shown);
    net.scene->mlFutureCustomerItem.append(waiting);
    QCOMPARE(net.scene->findGraphicsItemByIdAndType(1, kind) != nullptr, found);
    QCOMPARE(net.scene->findItemById(1, kind) != nullptr, found);
    // The shown list only.
    QVERIFY(!net.scene->findItemByTypeAndId(NetItemType::GAccidentZoneType, 1));
}

void TestGraphicsScene::signalControlLookUps()
{
    SceneNet net;
    auto* first = new SignalController;
    first->TrafficLightId = 1;
    first->mName = QStringLiteral("A");
    auto* second = new SignalController;
    second->TrafficLightId = 1;
    second->mName = QStringLiteral("A");
    auto* planA = new SignalPlan(10, QStringLiteral("P"), 60, 0, 0, 3600);
    auto* planB = new SignalPlan(10, QStringLiteral("P"), 60, 0, 0, 3600);
    first->addPlan(planA);
    second->addPlan(planB);
    auto* phaseA = new SignalPhase;
    phaseA->mId = 100;
    auto* phaseB = new SignalPhase;
    phaseB->mId = 100;
    planA->addPhase(phaseA);
    planB->addPhase(phaseB);
    net.scene->mlSignalController << first << second;
    auto* mainline = new TrafficLightMainline;
    net.scene->mlTrafficLightMainline << mainline;

    QCOMPARE(net.scene->findTrafficLightById(1), second);
    QCOMPARE(net.scene->findTrafficLightByName(QStringLiteral("A")), second);
    QCOMPARE(net.scene->findTrafficLightByName(QStringLiteral("a")), static_cast<SignalController*>(nullptr));
    QCOMPARE(net.scene->findSignalPlanById(10), planA);
    QCOMPARE(net.scene->findSignalPlanByName(QStringLiteral("P")), planB);
    QCOMPARE(net.scene->findSignalPhaseById(100), phaseB);
    QCOMPARE(net.scene->findTrafficLightMainlineById(mainline->id()), mainline);
    // The controllers are the test's: controllers own no plans, plans no phases.
    net.scene->mlSignalController.clear();
    qDeleteAll(QList<SignalPhase*>{phaseA, phaseB});
    qDeleteAll(QList<SignalPlan*>{planA, planB});
    qDeleteAll(QList<SignalController*>{first, second});
}

void TestGraphicsScene::pointLookUps()
{
    GraphicsView view;
    SceneNet net(&view);
    GLink* link = net.link(1, eastward(100), {3.5, 3.5});
    GLink* other = net.link(2, eastward(100, 40), {3.5});
    // Over a lane: its link; over empty canvas: nothing, however near.
    const QPointF onLane = link->mlGLane.at(0)->centerPoints()->at(0) + QPointF(50, 0);
    QCOMPARE(net.scene->identifyGLink(onLane), link);
    QCOMPARE(net.scene->identifyGLink(QPointF(50, 40)), other);
    QCOMPARE(net.scene->identifyGLink(QPointF(50, 25)), static_cast<GLink*>(nullptr));
    // A lane is found under its link.
    QCOMPARE(net.scene->identifyGLane(onLane), link->mlGLane.at(0));
    QCOMPARE(net.scene->identifyGLane(QPointF(50, 25)), static_cast<GLane*>(nullptr));
    QVERIFY(net.scene->items(onLane).contains(link));
    QVERIFY(net.scene->items().contains(other));
}

void TestGraphicsScene::probeSquareFollowsTheScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("offset");   // scene units beside the item's outline
    QTest::addColumn<bool>("found");
    QTest::newRow("1 m per unit, 0.05 m beside") << 1.0 << 0.05 << true;
    QTest::newRow("1 m per unit, 0.2 m beside") << 1.0 << 0.2 << false;
    QTest::newRow("2 m per unit, 0.04 units beside") << 2.0 << 0.04 << true;
    QTest::newRow("2 m per unit, 0.06 units beside") << 2.0 << 0.06 << false;
}

void TestGraphicsScene::probeSquareFollowsTheScale()
{
    QFETCH(double, scale);
    QFETCH(double, offset);
    QFETCH(bool, found);
    GraphicsView view;
    SceneNet net(&view);
    setScale(scale);
    auto* marker = new QGraphicsRectItem(0, 0, 10, 1);
    marker->setPen(Qt::NoPen);
    net.scene->addItem(marker);
    QCOMPARE(net.scene->identifyItem(QPointF(5, -offset), QGraphicsRectItem::Type) == marker, found);
    net.scene->removeItem(marker);
    delete marker;
}

namespace {

enum Check { ConnectorCheck, LinkLaneCheck, LinkVertexCheck };

} // namespace

void TestGraphicsScene::idChecks_data()
{
    // Links 1 and 2 joined by connector 10; lane ids link * 10 + serial, vertex ids link * 100 + index.
    QTest::addColumn<int>("check");
    QTest::addColumn<long>("id");
    QTest::addColumn<long>("a");
    QTest::addColumn<long>("b");
    QTest::addColumn<bool>("idOnly");
    QTest::addColumn<bool>("free");

    QTest::newRow("connector id taken") << int(ConnectorCheck) << 10L << 0L << 0L << true << false;
    QTest::newRow("connector id free") << int(ConnectorCheck) << 11L << 0L << 0L << true << true;
    QTest::newRow("connector id joining the same links") << int(ConnectorCheck) << 10L << 1L << 2L << false << false;
    QTest::newRow("connector id joining the links the other way") << int(ConnectorCheck) << 10L << 2L << 1L << false
                                                                  << true;
    QTest::newRow("unknown connector id") << int(ConnectorCheck) << 11L << 1L << 2L << false << true;
    QTest::newRow("link id taken") << int(LinkLaneCheck) << 1L << 0L << 0L << true << false;
    QTest::newRow("link id free") << int(LinkLaneCheck) << 3L << 0L << 0L << true << true;
    QTest::newRow("registered link: the lane id is not consulted") << int(LinkLaneCheck) << 1L << 21L << 0L << false
                                                                   << true;
    QTest::newRow("unknown link, lane id in use") << int(LinkLaneCheck) << 3L << 21L << 0L << false << false;
    QTest::newRow("unknown link, lane id free") << int(LinkLaneCheck) << 3L << 99L << 0L << false << true;
    QTest::newRow("vertex id on the link") << int(LinkVertexCheck) << 1L << 101L << 0L << false << false;
    QTest::newRow("vertex id free on the link") << int(LinkVertexCheck) << 1L << 201L << 0L << false << true;
    QTest::newRow("vertex id on an unknown link") << int(LinkVertexCheck) << 3L << 101L << 0L << false << true;
    QTest::newRow("link id taken, vertex check") << int(LinkVertexCheck) << 2L << 0L << 0L << true << false;
}

void TestGraphicsScene::idChecks()
{
    QFETCH(int, check);
    QFETCH(long, id);
    QFETCH(long, a);
    QFETCH(long, b);
    QFETCH(bool, idOnly);
    QFETCH(bool, free);
    SceneNet net;
    GLink* first = net.link(1, eastward(100));
    GLink* second = net.link(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)});
    net.connect(10, first, second, {{1, 1}});
    GraphicsScene* scene = net.scene;
    bool result = false;
    switch (check) {
    case ConnectorCheck:
        result = scene->checkConnector(id, a, b, idOnly);
        break;
    case LinkLaneCheck:
        result = scene->checkLinkLane(id, a, idOnly);
        break;
    default:
        result = scene->checkLinkVertex(id, a, idOnly);
        break;
    }
    QCOMPARE(result, free);
}

void TestGraphicsScene::lanePairCheck_data()
{
    QTest::addColumn<long>("connectorId");
    QTest::addColumn<QList<int>>("toSerials");
    QTest::addColumn<bool>("free");
    // Registered connector 10 joins lane 1 of link 1 to lane 1 of link 2.
    QTest::newRow("the registered connector is not compared with itself") << 10L << QList<int>{1} << true;
    QTest::newRow("a new connector repeating its pair") << 11L << QList<int>{1} << false;
    QTest::newRow("a new connector with a new pair") << 11L << QList<int>{2} << true;
    QTest::newRow("a pair repeated within the record") << 12L << QList<int>{2, 2} << false;
}

void TestGraphicsScene::lanePairCheck()
{
    QFETCH(long, connectorId);
    QFETCH(QList<int>, toSerials);
    QFETCH(bool, free);
    SceneNet net;
    GLink* first = net.link(1, eastward(100), {3.5, 3.5});
    GLink* second = net.link(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)}, {3.5, 3.5});
    net.connect(10, first, second, {{1, 1}});
    auto record = std::make_unique<Connector>(connectorId, first->mpLink, second->mpLink);
    for (int serial : toSerials)
        record->mlLaneConnector.append(new LaneConnector(record.get(), first->mpLink->mlLane.at(0),
                                                         second->mpLink->mlLane.at(serial - 1)));
    QCOMPARE(net.scene->checkLaneConnector(record.get()), free);
    QVERIFY(net.scene->checkLaneConnector(nullptr));
}

void TestGraphicsScene::resetKeepsTheBackgroundMapAndGridShown()
{
    GraphicsView view;
    SceneNet net(&view);
    GLink* link = net.link(1, eastward(100));
    Q_UNUSED(link);
    QGraphicsScene* qtScene = net.scene->scene();
    GBackgroundMap* map = net.scene->backgroundMap();
    QGraphicsItemGroup* grid = net.scene->gridGroup();
    QVERIFY(map && grid);
    grid->addToGroup(new QGraphicsLineItem(0, 0, 10, 0));

    net.scene->init();
    // The network's items are gone; the scene's own two items are back in
    // the Qt scene, emptied for the next network.
    QCOMPARE(net.scene->backgroundMap(), map);
    QCOMPARE(net.scene->gridGroup(), grid);
    const QList<QGraphicsItem*> items = qtScene->items();
    QCOMPARE(items.size(), 2);
    QVERIFY(items.contains(map));
    QVERIFY(items.contains(grid));
    QVERIFY(map->pixmap().isNull());
    QVERIFY(grid->childItems().isEmpty());
    QVERIFY(!net.scene->findGLinkByLinkID(1));

    // The next network's background shows.
    QPixmap picture(20, 20);
    picture.fill(Qt::red);
    map->setPixmap(picture);
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        qtScene->render(&painter, QRectF(0, 0, 40, 40), QRectF(-20, -20, 40, 40));
    }
    QCOMPARE(image.pixelColor(20, 20), QColor(Qt::red));
}

QUOREL_TEST_MAIN(TestGraphicsScene)
#include "tst_GraphicsScene.moc"
