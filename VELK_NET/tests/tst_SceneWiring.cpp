// The scene working with the real item kinds: a link's adjust re-placing the
// items that stand on it, the soft removals with their undo records, lamps
// re-bound to rebuilt lanes, the link under a point, and the
// release of the items the scene lists.

#include "tst_arrow_fixture.h"
#include "tst_road_fixture.h"

#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QPointer>

#include <memory>
#include <vector>

using namespace RoadFixture;

namespace {

// gpScene with links it owns (the records stay the test's, freed after the
// scene) and the items a test files in its lists, which the scene frees.
struct Network {
    std::vector<std::unique_ptr<Link>> linkRecords;
    std::vector<std::unique_ptr<Lane>> laneRecords;   // lanes taken off a link
    std::vector<std::unique_ptr<VehicleDetector>> detectorRecords;
    std::unique_ptr<GraphicsScene> scene{new GraphicsScene()};

    Network() { gpScene = scene.get(); }
    ~Network()
    {
        scene->releaseItems();
        scene.reset();
        gpScene = nullptr;
    }

    GLink* addLink(long id, const QList<QVector3D>& points, const QList<double>& widths = {3.5})
    {
        linkRecords.emplace_back(makeLinkRecord(id, points, widths));
        auto* link = new GLink(linkRecords.back().get(), false);
        scene->addItemToList(link);
        return link;
    }

    GSignalLamp* lampOn(GLane* lane, QPointF at, int id = 7)
    {
        auto* record = new SignalLamp;
        record->signalLampID = id;
        record->laneID = lane ? int(lane->id()) : 0;
        record->x = at.x();
        record->y = at.y();
        auto* lamp = new GSignalLamp(lane, record);
        scene->mlGSignalLamp.append(lamp);
        return lamp;
    }

    GVehicleDetector* detectorOn(GLink* link, int id)
    {
        detectorRecords.emplace_back(new VehicleDetector);
        VehicleDetector* record = detectorRecords.back().get();
        record->vehicleDetectorId = id;
        record->roadId = int(link->id());
        record->laneNumber = 1;
        auto* detector = new GVehicleDetector(record);
        scene->mlGVehicleDetector.append(detector);
        return detector;
    }
};

void moveVertex(GVertex* vertex, const QPointF& p)
{
    vertex->mpVertex->x = p.x();
    vertex->mpVertex->y = p.y();
    vertex->setPos(p);
}

enum Kind { Lamp, Detector, Arrow, Departure };

} // namespace

class TestSceneWiring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DBTools::setImporting(true); }
    void init() { setScale(1.0); }

    void linkAdjustReplacesItemsOnIt_data();
    void linkAdjustReplacesItemsOnIt();
    void removalKeepsItemAndRecords_data();
    void removalKeepsItemAndRecords();
    void lampFollowsRebuiltLanes();
    void arrowFollowsRebuiltLanes_data();
    void arrowFollowsRebuiltLanes();
    void arrowOfVanishedLaneIsTakenOut();
    void reducedSpeedAreaFollowsRebuiltLanes();
    void lampOnVanishedLaneIsTakenOut();
    void batchOperationLeavesLampBinding();
    void linkUnderPoint();
    void releaseFreesListedItems();
};

void TestSceneWiring::linkAdjustReplacesItemsOnIt_data()
{
    QTest::addColumn<bool>("batch");
    QTest::addColumn<double>("lampX");

    // The lamp stood at x 150 on 0..200, 50 before the end; the link then
    // moves 10 down and grows by 100 at its end. Outside a batch operation the
    // lane first re-locates the lamp where it stands, so it keeps its place.
    QTest::newRow("lane re-locates the lamp first") << false << 150.0;
    // In a batch operation it keeps its 50 to the stop line of the longer lane.
    QTest::newRow("batch operation: follows the stop line") << true << 250.0;
}

void TestSceneWiring::linkAdjustReplacesItemsOnIt()
{
    QFETCH(bool, batch);
    QFETCH(double, lampX);
    ArrowFixture::DisplaySwitches switches;
    Network net;
    GLink* link = net.addLink(1, eastward(200.0));
    GLane* lane = link->mlGLane.at(0);
    auto* point = new GDecisionPoint(50.0, link);
    QVERIFY(point->mpDecisionPoint);
    net.scene->addItemToList(point);
    GSignalLamp* lamp = net.lampOn(lane, QPointF(150, 0));
    auto* arrow = new GGuideArrow(ArrowFixture::makeArrowRecord(31, 6.0, 20.0, 1), lane);
    net.scene->addItemToList(arrow);
    const double arrowX = arrow->getLocation().x();
    QUOREL_COMPARE_NEAR(lamp->pos().x(), 150.0, 1e-6);

    // Both ends move before the one adjust (a view would adjust after each).
    moveVertex(link->mlGVertex.first(), QPointF(0, 10));
    moveVertex(link->mlGVertex.last(), QPointF(300, 10));
    GraphicsView view;
    view.setBatchOperation(batch);
    gpView = &view;
    link->adjust(true);
    gpView = nullptr;

    // The lane record's length follows the geometry.
    QUOREL_COMPARE_NEAR(lane->length(), 300.0, 1e-6);
    // The decision point keeps its fraction of the segment, the arrow its
    // distance to the lane end.
    QUOREL_COMPARE_NEAR(point->pos().x(), 75.0, 1e-6);
    QUOREL_COMPARE_NEAR(point->pos().y(), 10.0, 1e-6);
    QUOREL_COMPARE_NEAR(lamp->pos().x(), lampX, 1e-6);
    QUOREL_COMPARE_NEAR(lamp->pos().y(), 10.0, 1e-6);
    QUOREL_COMPARE_NEAR(lamp->mpSignalLamp->x, lampX, 1e-6);
    QUOREL_COMPARE_NEAR(arrow->getLocation().x(), arrowX + 100.0, 1e-6);
    QUOREL_COMPARE_NEAR(arrow->getLocation().y(), 10.0, 1e-6);
    QCOMPARE(lamp->mpLaneObject, static_cast<ILaneObject*>(link->mlGLane.at(0)));
}

void TestSceneWiring::removalKeepsItemAndRecords_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mode");   // 0: into a given record, 1: a new record, 2: none
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("textRow");
    const struct {
        const char* name;
        Kind kind;
        int type;
        int textRow;
    } kinds[] = {{"lamp", Lamp, 65545, 30},
                 {"detector", Detector, 65555, 36},
                 {"arrow", Arrow, 65552, 27},
                 {"departure point", Departure, 65543, 31}};
    for (const auto& k : kinds) {
        QTest::newRow(QByteArray(k.name).append(", given record").constData()) << int(k.kind) << 0 << k.type
                                                                               << k.textRow;
        QTest::newRow(QByteArray(k.name).append(", new record").constData()) << int(k.kind) << 1 << k.type
                                                                             << k.textRow;
        QTest::newRow(QByteArray(k.name).append(", unrecorded").constData()) << int(k.kind) << 2 << k.type
                                                                             << k.textRow;
    }
}

void TestSceneWiring::removalKeepsItemAndRecords()
{
    QFETCH(int, kind);
    QFETCH(int, mode);
    QFETCH(int, type);
    QFETCH(int, textRow);
    ArrowFixture::DisplaySwitches switches;
    Network net;
    GraphicsView view;
    net.scene->attachView(&view);
    GLink* link = net.addLink(1, eastward(200.0));
    net.scene->addItemToScene(link);
    GLane* lane = link->mlGLane.at(0);

    QGraphicsItem* item = nullptr;
    long id = 0;
    OneOper given(QStringLiteral("edit"));
    OneOper* oper = mode == 0 ? &given : nullptr;
    const bool record = mode == 1;
    switch (Kind(kind)) {
    case Lamp: {
        GSignalLamp* lamp = net.lampOn(lane, QPointF(150, 0), 71);
        item = lamp;
        id = 71;
        lamp->setSelected(true);
        net.scene->removeGSignalLamp(lamp, oper, record);
        QVERIFY(!net.scene->mlGSignalLamp.contains(lamp));
        QCOMPARE(net.scene->mlParkedGSignalLamp, QList<GSignalLamp*>{lamp});
        break;
    }
    case Detector: {
        GVehicleDetector* detector = net.detectorOn(link, 72);
        item = detector;
        id = 72;
        detector->setSelected(true);
        net.scene->removeGVehicleDetector(detector, oper, record);
        QVERIFY(!net.scene->mlGVehicleDetector.contains(detector));
        QCOMPARE(net.scene->mlParkedGVehicleDetector, QList<GVehicleDetector*>{detector});
        break;
    }
    case Arrow: {
        auto* arrow = new GGuideArrow(ArrowFixture::makeArrowRecord(73, 6.0, 20.0, 1), lane);
        net.scene->addItemToList(arrow);
        item = arrow;
        id = 73;
        arrow->setSelected(true);
        net.scene->removeGGuideArrow(arrow, oper, record);
        QVERIFY(!net.scene->mlGGuideArrow.contains(arrow));
        QCOMPARE(net.scene->mlParkedGGuideArrow, QList<GGuideArrow*>{arrow});
        break;
    }
    case Departure: {
        auto* departureRecord = new DeparturePoint;
        departureRecord->departurePointID = 74;
        auto* departure = new GDeparturePoint(link, departureRecord);
        net.scene->addItemToList(departure);
        item = departure;
        id = 74;
        departure->setSelected(true);
        net.scene->removeGDeparturePoint(departure, oper, record);
        QVERIFY(!net.scene->mlGDeparturePoint.contains(departure));
        QCOMPARE(net.scene->mlParkedGDeparturePoint, QList<GDeparturePoint*>{departure});
        break;
    }
    }
    // Out of the Qt scene and unselected, but alive for undo.
    QVERIFY(!item->scene());
    QVERIFY(!item->isSelected());

    const QList<ModifiedItem*> entries =
        mode == 0 ? given.mlModifiedItem
                  : (net.scene->mlOneOper.isEmpty() ? QList<ModifiedItem*>() : net.scene->mlOneOper.last()->mlModifiedItem);
    if (mode == 2) {
        QVERIFY(net.scene->mlOneOper.isEmpty());
        return;
    }
    QCOMPARE(net.scene->mlOneOper.size(), mode == 1 ? 1 : 0);
    if (mode == 1)
        QCOMPARE(net.scene->mlOneOper.last()->mOperName, netTextTable()[textRow]);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first()->mItemType, type);
    QCOMPARE(entries.first()->mItemId, id);
    QCOMPARE(entries.first()->mModifyType, ModifiedItem::kRemoved);
    qDeleteAll(given.mlModifiedItem);
}

void TestSceneWiring::lampFollowsRebuiltLanes()
{
    Network net;
    GLink* link = net.addLink(1, eastward(200.0), {3.5, 3.5});
    GLane* oldLane = link->mlGLane.at(1);
    GSignalLamp* lamp = net.lampOn(oldLane, QPointF(150, -3.5));
    link->buildGLanes();
    GLane* newLane = link->mlGLane.at(1);
    QVERIFY(newLane != oldLane);
    QCOMPARE(net.scene->removedLane(oldLane->id()), oldLane);

    link->adjust(true);
    QCOMPARE(lamp->mpLaneObject, static_cast<ILaneObject*>(newLane));
    QCOMPARE(long(lamp->mpSignalLamp->laneID), newLane->id());
    QVERIFY(net.scene->mlGSignalLamp.contains(lamp));
    QUOREL_COMPARE_NEAR(lamp->pos().x(), 150.0, 1e-6);
}

void TestSceneWiring::arrowFollowsRebuiltLanes_data()
{
    QTest::addColumn<bool>("oldLaneDeleted");

    QTest::newRow("old lane kept for undo") << false;
    // A lane the scene's registry does not hold dies with the rebuild.
    QTest::newRow("old lane deleted") << true;
}

void TestSceneWiring::arrowFollowsRebuiltLanes()
{
    QFETCH(bool, oldLaneDeleted);
    ArrowFixture::DisplaySwitches switches;
    Network net;
    GLink* link = net.addLink(1, eastward(200.0), {3.5, 3.5});
    QPointer<GLane> oldLane = link->mlGLane.at(1);
    GuideArrow* record = ArrowFixture::makeArrowRecord(31, 6.0, 20.0, 1);
    record->laneID = int(oldLane->id());
    auto* arrow = new GGuideArrow(record, oldLane);
    net.scene->addItemToList(arrow);
    QUOREL_COMPARE_NEAR(arrow->getLocation().x(), 180.0, 1e-6);
    if (oldLaneDeleted)
        net.scene->mlGLane.remove(oldLane.data());

    link->buildGLanes();
    GLane* newLane = link->mlGLane.at(1);
    QVERIFY(newLane != oldLane.data());
    QCOMPARE(oldLane.isNull(), oldLaneDeleted);
    QCOMPARE(arrow->mpGLane, newLane);
    QCOMPARE(arrow->lane(), static_cast<ILane*>(newLane));
    QCOMPARE(long(arrow->mpGuideArrow->laneID), newLane->id());
    QVERIFY(net.scene->mlGGuideArrow.contains(arrow));

    // The link's next adjust places it along the new lane item.
    moveVertex(link->mlGVertex.last(), QPointF(300, 0));
    link->adjust(true);
    QUOREL_COMPARE_NEAR(arrow->getLocation().x(), 280.0, 1e-6);
    QCOMPARE(arrow->mpGLane, link->mlGLane.at(1));
}

void TestSceneWiring::arrowOfVanishedLaneIsTakenOut()
{
    ArrowFixture::DisplaySwitches switches;
    Network net;
    GLink* link = net.addLink(1, eastward(200.0), {3.5, 3.5});
    auto* kept = new GGuideArrow(ArrowFixture::makeArrowRecord(1, 6.0, 20.0, 1), link->mlGLane.at(0));
    kept->mpGuideArrow->laneID = int(link->mlGLane.at(0)->id());
    auto* lost = new GGuideArrow(ArrowFixture::makeArrowRecord(2, 6.0, 20.0, 1), link->mlGLane.at(1));
    lost->mpGuideArrow->laneID = int(link->mlGLane.at(1)->id());
    net.scene->addItemToList(kept);
    net.scene->addItemToList(lost);
    // The link loses its second lane; the removed lane keeps its record for undo.
    Link* record = link->mpLink;
    net.laneRecords.emplace_back(record->mlLane.takeLast());
    record->laneNumber = 1;
    link->buildGLanes();

    QCOMPARE(net.scene->mlGGuideArrow, QList<GGuideArrow*>{kept});
    QCOMPARE(net.scene->mlParkedGGuideArrow, QList<GGuideArrow*>{lost});
    QCOMPARE(kept->mpGLane, link->mlGLane.at(0));
    // Nothing of this is an undo step of its own.
    QVERIFY(net.scene->mlOneOper.isEmpty());
}

void TestSceneWiring::reducedSpeedAreaFollowsRebuiltLanes()
{
    std::unique_ptr<ReduceSpeedArea> record(new ReduceSpeedArea());
    record->reduceSpeedAreaID = 5;
    record->roadID = 1;
    record->laneNumber = 3;
    record->location = 50.0;
    record->areaLength = 40.0;
    Network net;
    GLink* link = net.addLink(1, eastward(200.0), {3.5, 3.5, 3.5});
    GLane* oldLane = link->mlGLane.at(2);
    QCOMPARE(oldLane->number(), 2);
    // The area rides on the link and dies with it; the scene only lists it.
    auto* area = new GReduceSpeedArea(oldLane, record.get());
    net.scene->mlGReduceSpeedArea.append(area);
    QVERIFY(record->isOnLink());

    link->buildGLanes();
    QVERIFY(link->mlGLane.at(2) != oldLane);
    QCOMPARE(area->mpLaneObject, static_cast<ILaneObject*>(link->mlGLane.at(2)));
    net.scene->mlGReduceSpeedArea.clear();
}

void TestSceneWiring::lampOnVanishedLaneIsTakenOut()
{
    Network net;
    GLink* link = net.addLink(1, eastward(200.0), {3.5, 3.5});
    GSignalLamp* onFirst = net.lampOn(link->mlGLane.at(0), QPointF(150, 0), 1);
    GSignalLamp* onSecond = net.lampOn(link->mlGLane.at(1), QPointF(150, -3.5), 2);
    // The link loses its second lane; the removed lane keeps its record for undo.
    Link* record = link->mpLink;
    net.laneRecords.emplace_back(record->mlLane.takeLast());
    record->laneNumber = 1;
    link->buildGLanes();

    net.scene->removeAndAdjustItemByGLane(GSignalLamp::kType, link);
    QCOMPARE(net.scene->mlGSignalLamp, QList<GSignalLamp*>{onFirst});
    QCOMPARE(net.scene->mlParkedGSignalLamp, QList<GSignalLamp*>{onSecond});
    QCOMPARE(onFirst->mpLaneObject, static_cast<ILaneObject*>(link->mlGLane.at(0)));
    // Nothing of this is an undo step of its own.
    QVERIFY(net.scene->mlOneOper.isEmpty());
}

void TestSceneWiring::batchOperationLeavesLampBinding()
{
    Network net;
    GLink* link = net.addLink(1, eastward(200.0));
    GLane* oldLane = link->mlGLane.at(0);
    GSignalLamp* lamp = net.lampOn(oldLane, QPointF(150, 0));
    link->buildGLanes();
    GraphicsView view;
    view.setBatchOperation(true);
    gpView = &view;
    lamp->adjust();
    gpView = nullptr;
    QCOMPARE(lamp->mpLaneObject, static_cast<ILaneObject*>(oldLane));
    lamp->adjust();
    QCOMPARE(lamp->mpLaneObject, static_cast<ILaneObject*>(link->mlGLane.at(0)));
}

void TestSceneWiring::linkUnderPoint()
{
    Network net;
    GLink* low = net.addLink(1, eastward(100.0));
    GLink* other = net.addLink(2, eastward(100.0, 50.0));
    GLink* high = net.addLink(3, {QVector3D(50, -20, 0), QVector3D(50, 20, 0)});
    high->setZValue(low->zValue() + 1.0);
    // Without a Qt scene no point finds anything.
    QVERIFY(!net.scene->scene());
    QCOMPARE(net.scene->identifyGLink(QPointF(20, 0.5)), static_cast<GLink*>(nullptr));
    // Shown in a view: the topmost link at the point.
    GraphicsView view;
    net.scene->attachView(&view);
    for (GLink* link : {low, other, high})
        net.scene->addItem(link);
    QCOMPARE(net.scene->identifyGLink(QPointF(20, 0.5)), low);
    QCOMPARE(net.scene->identifyGLink(QPointF(20, 50)), other);
    QCOMPARE(net.scene->identifyGLink(QPointF(50, 0)), high);
    QCOMPARE(net.scene->identifyGLink(QPointF(20, 25)), static_cast<GLink*>(nullptr));
}

void TestSceneWiring::releaseFreesListedItems()
{
    Network net;
    GLink* link = net.addLink(1, eastward(200.0));
    QPointer<GSignalLamp> loose = net.lampOn(nullptr, QPointF(5, 5), 1);
    QPointer<GSignalLamp> removed = net.lampOn(link->mlGLane.at(0), QPointF(150, 0), 2);
    net.scene->removeGSignalLamp(removed, nullptr, false);
    QPointer<GGuideArrow> arrow = new GGuideArrow(ArrowFixture::makeArrowRecord(3, 6.0, 20.0, 1), link->mlGLane.at(0));
    net.scene->addItemToList(arrow.data());
    net.scene->removeGGuideArrow(arrow, nullptr, false);
    auto* departureRecord = new DeparturePoint;
    QPointer<GDeparturePoint> departure = new GDeparturePoint(link, departureRecord);
    net.scene->addItemToList(departure.data());
    QPointer<GVehicleDetector> detector = net.detectorOn(link, 4);
    QVERIFY(!loose->parentItem());

    net.scene->releaseItems();
    QVERIFY(loose.isNull());
    QVERIFY(removed.isNull());
    QVERIFY(arrow.isNull());
    QVERIFY(departure.isNull());
    QVERIFY(detector.isNull());
    QVERIFY(net.scene->mlGSignalLamp.isEmpty());
    QVERIFY(net.scene->mlParkedGSignalLamp.isEmpty());
    QVERIFY(net.scene->mlParkedGGuideArrow.isEmpty());
    QVERIFY(net.scene->mlGDeparturePoint.isEmpty());
    QVERIFY(net.scene->mlGVehicleDetector.isEmpty());
}

QUOREL_TEST_MAIN(TestSceneWiring)
#include "tst_SceneWiring.moc"
