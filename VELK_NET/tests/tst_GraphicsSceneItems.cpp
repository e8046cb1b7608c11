// The scene with the item kinds that stand on lanes and lane connectors: the
// re-binding of each kind after its link rebuilt its lanes or its connector
// its lane connectors, the soft removal of the detector, area and station
// kinds, the look-up of stations by id and the release of these kinds.

#include "tst_road_fixture.h"

#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/arrow/GGuideArrow.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/views/ILaneConnector.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QPointer>

#include <memory>
#include <vector>

using namespace RoadFixture;

namespace {

enum Kind { Lamp, Collector, QueueCounter, TravelDetector, Area, Station, Arrow };

// gpScene owning links 1 and 2 (two lanes each, ids 11, 12 and 21, 22) joined
// by connector 7 with lane connectors 1 -> 1 and 2 -> 2, and the items a test
// files in its lists. Records the items never delete stay here and are freed
// after the scene.
struct Network {
    std::vector<std::unique_ptr<Link>> linkRecords;
    std::vector<std::unique_ptr<Lane>> laneRecords;   // lanes taken off a link
    std::unique_ptr<Connector> connectorRecord;
    std::vector<std::unique_ptr<LaneConnector>> laneConnectorRecords;   // taken off the connector
    std::vector<std::unique_ptr<BusStation>> stationRecords;
    std::vector<std::unique_ptr<ReduceSpeedArea>> areaRecords;
    std::unique_ptr<GraphicsScene> scene{new GraphicsScene()};
    GLink* first = nullptr;
    GLink* second = nullptr;
    GConnector* connector = nullptr;

    Network()
    {
        gpScene = scene.get();
        first = addLink(1, eastward(200.0));
        second = addLink(2, {QVector3D(220, 0, 0), QVector3D(420, 0, 0)});
        connectorRecord.reset(new Connector(7, first->mpLink, second->mpLink));
        for (int serial : {1, 2})
            connectorRecord->mlLaneConnector.append(new LaneConnector(
                connectorRecord.get(), first->mpLink->mlLane.at(serial - 1), second->mpLink->mlLane.at(serial - 1)));
        connector = new GConnector(connectorRecord.get(), first, second);
        connector->buildGLaneConnectors();
        connector->adjust();
        scene->addItemToList(connector);
        first->mlToGConnector.append(connector);
        second->mlFromGConnector.append(connector);
    }
    ~Network()
    {
        scene->releaseItems();
        scene.reset();
        gpScene = nullptr;
    }

    GLink* addLink(long id, const QList<QVector3D>& points)
    {
        linkRecords.emplace_back(makeLinkRecord(id, points, {3.5, 3.5}));
        auto* link = new GLink(linkRecords.back().get(), false);
        scene->addItemToList(link);
        return link;
    }

    GLaneConnector* laneConnector(int serial) const { return connector->mlGLaneConnector.at(serial - 1); }

    // Rebuilds the link's lanes, the second lane replaced by a new record (id 99)
    // or taken away (the link keeps one lane).
    enum LaneChange { SameRecords, NewRecord, LaneGone };
    void rebuildLanes(GLink* link, LaneChange change)
    {
        Link* record = link->mpLink;
        if (change != SameRecords)
            laneRecords.emplace_back(record->mlLane.takeLast());
        if (change == NewRecord) {
            auto* lane = new Lane();
            lane->laneID = 99;
            lane->serialNumber = 2;
            lane->width = 3.5;
            record->mlLane.append(lane);
        }
        record->laneNumber = record->mlLane.size();
        // As while a network opens: the link leaves its items to the scene's walk.
        GraphicsView view;
        view.setBatchOperation(true);
        gpView = &view;
        link->buildGLanes();
        gpView = nullptr;
    }

    // Rebuilds the connector's lane connectors, the one 2 -> 2 dropped when asked.
    void rebuildLaneConnectors(bool dropSecond)
    {
        if (dropSecond)
            laneConnectorRecords.emplace_back(connectorRecord->mlLaneConnector.takeLast());
        connector->buildGLaneConnectors();
        connector->adjust();
    }

    // An item of the kind on the second lane of the first link, or on the lane
    // connector 2 -> 2; filed in the scene's list of its kind.
    QGraphicsObject* make(Kind kind, bool onConnector, long id = 5)
    {
        GLane* lane = first->mlGLane.at(1);
        GLaneConnector* laneConnector = this->laneConnector(2);
        const QPointF onLane(100.0, -3.5);
        switch (kind) {
        case Lamp: {
            auto* record = new SignalLamp;
            record->signalLampID = int(id);
            record->laneID = int(onConnector ? laneConnector->mpFromGLane->id() : lane->id());
            record->toLaneID = onConnector ? int(laneConnector->mpToGLane->id()) : 0;
            const QPointF at = onConnector ? laneConnector->mlCenterPoint.at(1) : onLane;
            record->x = at.x();
            record->y = at.y();
            auto* lamp = onConnector ? new GSignalLamp(static_cast<ILaneConnector*>(laneConnector), record)
                                     : new GSignalLamp(lane, record);
            scene->mlGSignalLamp.append(lamp);
            return lamp;
        }
        case Collector: {
            auto* record = new VehicleDrivInfoCollector;
            record->collecterID = int(id);
            record->roadID = onConnector ? 7 : 1;
            record->laneNumber = 2;
            record->toLaneNumber = onConnector ? 2 : -1;
            record->distance = 5.0;
            auto* collector = new GVehicleDrivInfoCollector(record);
            scene->mlGVehicleDrivInfoCollector.append(collector);
            return collector;
        }
        case QueueCounter: {
            auto* record = new VehicleQueueCounter;
            record->queueCounterID = int(id);
            record->roadID = onConnector ? 7 : 1;
            record->laneNumber = 2;
            record->toLaneNumber = onConnector ? 2 : 0;
            record->distance = 5.0;
            auto* counter = new GVehicleQueueCounter(record);
            scene->mlGVehicleQueueCounter.append(counter);
            return counter;
        }
        case TravelDetector: {
            // Starts on the lane connector (or link 1), ends on link 2; the
            // record goes with the scene.
            auto* record = new VehicleTravelDetector;
            record->detectorId = int(id);
            record->startRoadId = onConnector ? 7 : 1;
            record->start_laneNumber = onConnector ? 2 : 0;
            record->start_toLaneNumber = onConnector ? 2 : 0;
            record->startDist = 5.0;
            record->teminalRoadId = 2;
            record->teminalDist = 50.0;
            auto* start = new GVehicleTravelDetector(record, true);
            auto* end = new GVehicleTravelDetector(record, false);
            start->mpPartner = end;
            end->mpPartner = start;
            scene->mlGVehicleTravelDetector << start << end;
            return start;
        }
        case Area: {
            areaRecords.emplace_back(new ReduceSpeedArea);
            ReduceSpeedArea* record = areaRecords.back().get();
            record->reduceSpeedAreaID = int(id);
            record->roadID = onConnector ? 7 : 1;
            record->laneNumber = 2;
            record->toLaneNumber = onConnector ? 2 : 0;
            record->location = onConnector ? 2.0 : 50.0;
            record->areaLength = onConnector ? 5.0 : 20.0;
            auto* area = new GReduceSpeedArea(record, scene.get());
            scene->mlGReduceSpeedArea.append(area);
            return area;
        }
        case Station: {
            stationRecords.emplace_back(new BusStation(first->mpLink, 2));
            BusStation* record = stationRecords.back().get();
            record->busStationID = int(id);
            record->x = onLane.x();
            record->y = onLane.y();
            record->length = 20.0;
            auto* station = new GBusStation(record);
            scene->mlGBusStation.append(station);
            return station;
        }
        case Arrow: {
            auto* record = new GuideArrow;
            record->guideArrowID = id;
            record->laneID = lane->id();
            // The lane record lists its arrows, as a loaded network has them.
            lane->mpLane->mlGuideArrow.append(record);
            auto* arrow = new GGuideArrow(record, lane);
            scene->addItemToList(arrow);
            return arrow;
        }
        }
        return nullptr;
    }
};

GLane* asLane(ILaneObject* object)
{
    ILane* lane = object ? object->castToLane() : nullptr;
    return lane ? GLane::iToGLane(lane) : nullptr;
}

GLaneConnector* asLaneConnector(ILaneObject* object)
{
    ILaneConnector* laneConnector = object ? object->castToLaneConnector() : nullptr;
    return laneConnector ? GLaneConnector::iToGLaneConnector(laneConnector) : nullptr;
}

// The lane or lane connector the item stands on by its own account.
GLane* laneOf(Kind kind, QGraphicsObject* item)
{
    switch (kind) {
    case Lamp:
        return asLane(static_cast<GSignalLamp*>(item)->mpLaneObject);
    case Collector:
        return static_cast<GVehicleDrivInfoCollector*>(item)->mpGLane;
    case QueueCounter:
        return static_cast<GVehicleQueueCounter*>(item)->mpGLane;
    case Area:
        return asLane(static_cast<GReduceSpeedArea*>(item)->mpLaneObject);
    case Station:
        return static_cast<GBusStation*>(item)->mpGLane;
    case Arrow:
        return static_cast<GGuideArrow*>(item)->mpGLane;
    case TravelDetector:
        break;
    }
    return nullptr;
}

GLaneConnector* laneConnectorOf(Kind kind, QGraphicsObject* item)
{
    switch (kind) {
    case Lamp:
        return asLaneConnector(static_cast<GSignalLamp*>(item)->mpLaneObject);
    case Collector:
        return static_cast<GVehicleDrivInfoCollector*>(item)->mpGLaneConnector;
    case QueueCounter:
        return static_cast<GVehicleQueueCounter*>(item)->mpGLaneConnector;
    case TravelDetector:
        return static_cast<GVehicleTravelDetector*>(item)->mpGLaneConnector;
    case Area:
        return asLaneConnector(static_cast<GReduceSpeedArea*>(item)->mpLaneObject);
    case Station:
    case Arrow:
        break;
    }
    return nullptr;
}

template <typename T>
bool holds(const QList<T*>& list, QGraphicsObject* item)
{
    return list.contains(static_cast<T*>(item));
}

// Whether the scene lists the item as in use, and as removed (kept for undo).
bool listed(GraphicsScene* scene, Kind kind, QGraphicsObject* item)
{
    switch (kind) {
    case Lamp:
        return holds(scene->mlGSignalLamp, item);
    case Collector:
        return holds(scene->mlGVehicleDrivInfoCollector, item);
    case QueueCounter:
        return holds(scene->mlGVehicleQueueCounter, item);
    case TravelDetector:
        return holds(scene->mlGVehicleTravelDetector, item);
    case Area:
        return holds(scene->mlGReduceSpeedArea, item);
    case Station:
        return holds(scene->mlGBusStation, item);
    case Arrow:
        return holds(scene->mlGGuideArrow, item);
    }
    return false;
}

bool removed(GraphicsScene* scene, Kind kind, QGraphicsObject* item)
{
    switch (kind) {
    case Lamp:
        return holds(scene->mlParkedGSignalLamp, item);
    case Collector:
        return holds(scene->mlParkedGVehicleDrivInfoCollector, item);
    case QueueCounter:
        return holds(scene->mlParkedGVehicleQueueCounter, item);
    case TravelDetector:
        return holds(scene->mlParkedGVehicleTravelDetector, item);
    case Area:
        return holds(scene->mlParkedGReduceSpeedArea, item);
    case Station:
        return holds(scene->mlParkedGBusStation, item);
    case Arrow:
        return holds(scene->mlParkedGGuideArrow, item);
    }
    return false;
}

enum Walk { OwnLink, EveryLink, OtherLink };

} // namespace

class TestGraphicsSceneItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DBTools::setImporting(true); }
    void init() { setScale(1.0); }

    void laneItemsFollowTheirLane_data();
    void laneItemsFollowTheirLane();
    void laneConnectorItemsFollowTheirLaneConnector_data();
    void laneConnectorItemsFollowTheirLaneConnector();
    void otherTypesAreLeftAlone();
    void removalKeepsItemAndRecordsIt_data();
    void removalKeepsItemAndRecordsIt();
    void findsBusStationById_data();
    void findsBusStationById();
    void releaseFreesEveryItemOnce();
};

void TestGraphicsSceneItems::laneItemsFollowTheirLane_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("walk");
    QTest::addColumn<bool>("kept");

    const QList<QPair<Kind, const char*>> kinds{{Lamp, "lamp"},           {Collector, "collector"},
                                                {QueueCounter, "queue counter"}, {Area, "reduced-speed area"},
                                                {Station, "bus station"},    {Arrow, "guide arrow"}};
    for (const auto& kind : kinds) {
        const QByteArray name = kind.second;
        QTest::newRow(name + ": lanes rebuilt, its link walked")
            << int(kind.first) << int(Network::SameRecords) << int(OwnLink) << true;
        QTest::newRow(name + ": its lane replaced by a new record, every link walked")
            << int(kind.first) << int(Network::NewRecord) << int(EveryLink) << true;
        QTest::newRow(name + ": its lane gone, its link walked")
            << int(kind.first) << int(Network::LaneGone) << int(OwnLink) << false;
        QTest::newRow(name + ": its lane gone, another link walked")
            << int(kind.first) << int(Network::LaneGone) << int(OtherLink) << true;
    }
}

void TestGraphicsSceneItems::laneItemsFollowTheirLane()
{
    QFETCH(int, kind);
    QFETCH(int, change);
    QFETCH(int, walk);
    QFETCH(bool, kept);
    Network net;
    QGraphicsObject* item = net.make(Kind(kind), false);
    GLane* oldLane = net.first->mlGLane.at(1);
    QCOMPARE(laneOf(Kind(kind), item), oldLane);
    Lane* oldRecord = oldLane->mpLane;

    net.rebuildLanes(net.first, Network::LaneChange(change));
    GLink* walked = walk == OwnLink ? net.first : walk == OtherLink ? net.second : nullptr;
    net.scene->removeAndAdjustItemByGLane(item->type(), walked);

    QCOMPARE(listed(net.scene.get(), Kind(kind), item), kept);
    QCOMPARE(removed(net.scene.get(), Kind(kind), item), !kept);
    // Re-binding and taking out make no undo step.
    QVERIFY(net.scene->mlOneOper.isEmpty());
    if (!kept || walk == OtherLink)
        return;
    GLane* current = net.first->mlGLane.at(1);
    QVERIFY(current != oldLane);
    QCOMPARE(laneOf(Kind(kind), item), current);
    // Records that name their lane by id follow it.
    if (kind == Lamp)
        QCOMPARE(long(static_cast<GSignalLamp*>(item)->mpSignalLamp->laneID), current->id());
    if (kind == Arrow) {
        GuideArrow* record = static_cast<GGuideArrow*>(item)->mpGuideArrow;
        QCOMPARE(record->laneID, current->id());
        QVERIFY(current->mpLane->mlGuideArrow.contains(record));
        if (change == Network::NewRecord)
            QVERIFY(!oldRecord->mlGuideArrow.contains(record));
    }
}

void TestGraphicsSceneItems::laneConnectorItemsFollowTheirLaneConnector_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<long>("connectorId");
    QTest::addColumn<bool>("kept");

    const QList<QPair<Kind, const char*>> kinds{{Lamp, "lamp"},
                                                {Collector, "collector"},
                                                {QueueCounter, "queue counter"},
                                                {TravelDetector, "travel detector"},
                                                {Area, "reduced-speed area"}};
    for (const auto& kind : kinds) {
        const QByteArray name = kind.second;
        QTest::newRow(name + ": lane connectors rebuilt") << int(kind.first) << false << 7L << true;
        QTest::newRow(name + ": its lane connector gone") << int(kind.first) << true << 7L << false;
        QTest::newRow(name + ": its lane connector gone, another connector listed")
            << int(kind.first) << true << 8L << true;
    }
}

void TestGraphicsSceneItems::laneConnectorItemsFollowTheirLaneConnector()
{
    QFETCH(int, kind);
    QFETCH(bool, dropped);
    QFETCH(long, connectorId);
    QFETCH(bool, kept);
    Network net;
    QGraphicsObject* item = net.make(Kind(kind), true);
    GLaneConnector* old = net.laneConnector(2);
    QCOMPARE(laneConnectorOf(Kind(kind), item), old);
    // The other end of a travel detector lies on link 2.
    QGraphicsObject* partner = kind == TravelDetector ? static_cast<GVehicleTravelDetector*>(item)->mpPartner : nullptr;

    net.rebuildLaneConnectors(dropped);
    net.scene->removeAndAdjustItemByGLaneConnector(item->type(), {connectorId});

    QCOMPARE(listed(net.scene.get(), Kind(kind), item), kept);
    QCOMPARE(removed(net.scene.get(), Kind(kind), item), !kept);
    if (partner) {
        // The two ends of a travel detector go together.
        QCOMPARE(listed(net.scene.get(), Kind(kind), partner), kept);
        QCOMPARE(removed(net.scene.get(), Kind(kind), partner), !kept);
    }
    QVERIFY(net.scene->mlOneOper.isEmpty());
    if (dropped)
        return;
    GLaneConnector* current = net.laneConnector(2);
    QVERIFY(current != old);
    QCOMPARE(laneConnectorOf(Kind(kind), item), current);
    if (kind == Lamp) {
        const SignalLamp* record = static_cast<GSignalLamp*>(item)->mpSignalLamp;
        QCOMPARE(long(record->laneID), current->mpFromGLane->id());
        QCOMPARE(long(record->toLaneID), current->mpToGLane->id());
    }
}

void TestGraphicsSceneItems::otherTypesAreLeftAlone()
{
    Network net;
    QGraphicsObject* station = net.make(Station, false);
    QGraphicsObject* detector = net.make(TravelDetector, true);
    net.rebuildLanes(net.first, Network::LaneGone);
    net.rebuildLaneConnectors(true);
    // A travel detector holds no lane, a station no lane connector: nothing happens.
    net.scene->removeAndAdjustItemByGLane(GVehicleTravelDetector::kType, nullptr);
    net.scene->removeAndAdjustItemByGLaneConnector(GBusStation::kType, {7});
    net.scene->removeAndAdjustItemByGLaneConnector(GVehicleTravelDetector::kType, {});
    QVERIFY(listed(net.scene.get(), Station, station));
    QVERIFY(listed(net.scene.get(), TravelDetector, detector));
}

void TestGraphicsSceneItems::removalKeepsItemAndRecordsIt_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("onConnector");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("textRow");

    QTest::newRow("collector") << int(Collector) << false << 65546 << 32;
    QTest::newRow("queue counter") << int(QueueCounter) << false << 65547 << 33;
    QTest::newRow("travel detector") << int(TravelDetector) << true << 65548 << 34;
    QTest::newRow("reduced-speed area on a lane") << int(Area) << false << 65549 << 35;
    QTest::newRow("reduced-speed area on a lane connector") << int(Area) << true << 65549 << 35;
    QTest::newRow("bus station") << int(Station) << false << 65550 << 37;
}

void TestGraphicsSceneItems::removalKeepsItemAndRecordsIt()
{
    QFETCH(int, kind);
    QFETCH(bool, onConnector);
    QFETCH(int, type);
    QFETCH(int, textRow);
    Network net;
    QGraphicsObject* item = net.make(Kind(kind), onConnector, 41);
    QGraphicsObject* partner = kind == TravelDetector ? static_cast<GVehicleTravelDetector*>(item)->mpPartner : nullptr;
    item->setFlag(QGraphicsItem::ItemIsSelectable);
    item->setSelected(true);

    switch (Kind(kind)) {
    case Collector:
        net.scene->removeGCollector(static_cast<GVehicleDrivInfoCollector*>(item), nullptr, true);
        break;
    case QueueCounter:
        net.scene->removeGQueueCounter(static_cast<GVehicleQueueCounter*>(item), nullptr, true);
        break;
    case TravelDetector:
        net.scene->removeGTravelDetector(static_cast<GVehicleTravelDetector*>(item), nullptr, true);
        break;
    case Area:
        net.scene->removeGReduceSpeedArea(static_cast<GReduceSpeedArea*>(item), nullptr, true);
        // Off its link or connector: deleting that road cannot take the kept area along.
        QVERIFY(!item->parentItem());
        break;
    case Station:
        net.scene->removeGBusStation(static_cast<GBusStation*>(item), nullptr, true);
        break;
    default:
        QFAIL("kind without a removal here");
    }

    QVERIFY(!item->isSelected());
    QVERIFY(!listed(net.scene.get(), Kind(kind), item));
    QVERIFY(removed(net.scene.get(), Kind(kind), item));
    if (partner) {
        QVERIFY(!listed(net.scene.get(), Kind(kind), partner));
        QVERIFY(removed(net.scene.get(), Kind(kind), partner));
    }
    QCOMPARE(net.scene->mlOneOper.size(), 1);
    const OneOper* oper = net.scene->mlOneOper.first();
    QCOMPARE(oper->mOperName, netTextTable()[textRow]);
    // One entry, also for the two items of a travel detector.
    QCOMPARE(oper->mlModifiedItem.size(), 1);
    QCOMPARE(oper->mlModifiedItem.first()->mItemType, type);
    QCOMPARE(oper->mlModifiedItem.first()->mItemId, 41L);
    QCOMPARE(oper->mlModifiedItem.first()->mModifyType, ModifiedItem::kRemoved);

    // Removed again into a given record, without a new one; kept once.
    OneOper given(QStringLiteral("given"));
    switch (Kind(kind)) {
    case Collector:
        net.scene->removeGCollector(static_cast<GVehicleDrivInfoCollector*>(item), &given, false);
        QCOMPARE(net.scene->mlParkedGVehicleDrivInfoCollector.size(), 1);
        break;
    case Station:
        net.scene->removeGBusStation(static_cast<GBusStation*>(item), &given, false);
        QCOMPARE(net.scene->mlParkedGBusStation.size(), 1);
        break;
    default:
        break;
    }
    QCOMPARE(net.scene->mlOneOper.size(), 1);
    qDeleteAll(given.mlModifiedItem);
}

void TestGraphicsSceneItems::findsBusStationById_data()
{
    QTest::addColumn<long>("id");
    QTest::addColumn<int>("expected");   // index of the station made, -1 for none

    QTest::newRow("the only station with the id") << 3L << 0;
    QTest::newRow("the first of two with the id") << 4L << 1;
    QTest::newRow("an id no station has") << 9L << -1;
    QTest::newRow("id 0 of a station without record") << 0L << -1;
}

void TestGraphicsSceneItems::findsBusStationById()
{
    QFETCH(long, id);
    QFETCH(int, expected);
    Network net;
    QList<GBusStation*> stations;
    for (long stationId : {3L, 4L, 4L})
        stations << static_cast<GBusStation*>(net.make(Station, false, stationId));
    // A station without a record answers no id.
    auto* bare = new GBusStation(nullptr);
    net.scene->mlGBusStation.prepend(bare);

    QCOMPARE(net.scene->findGBusStationByID(id), expected < 0 ? nullptr : stations.at(expected));
}

void TestGraphicsSceneItems::releaseFreesEveryItemOnce()
{
    Network net;
    QList<QPointer<QGraphicsObject>> items;
    // Each kind on a lane and on a lane connector, one of each kept removed.
    for (Kind kind : {Collector, QueueCounter, TravelDetector, Area}) {
        QGraphicsObject* onLane = net.make(kind, false, 1);
        QGraphicsObject* onConnector = net.make(kind, true, 2);
        items << onLane << onConnector;
        if (kind == TravelDetector) {
            items << static_cast<GVehicleTravelDetector*>(onLane)->mpPartner
                  << static_cast<GVehicleTravelDetector*>(onConnector)->mpPartner;
            net.scene->removeGTravelDetector(static_cast<GVehicleTravelDetector*>(onConnector), nullptr, false);
        }
        if (kind == Collector)
            net.scene->removeGCollector(static_cast<GVehicleDrivInfoCollector*>(onConnector), nullptr, false);
        if (kind == QueueCounter)
            net.scene->removeGQueueCounter(static_cast<GVehicleQueueCounter*>(onConnector), nullptr, false);
        if (kind == Area)
            net.scene->removeGReduceSpeedArea(static_cast<GReduceSpeedArea*>(onConnector), nullptr, false);
    }
    QGraphicsObject* station = net.make(Station, false, 3);
    QGraphicsObject* removedStation = net.make(Station, false, 4);
    net.scene->removeGBusStation(static_cast<GBusStation*>(removedStation), nullptr, false);
    items << station << removedStation;
    auto* lineRecord = new BusLine;
    lineRecord->busLineID = 9;
    lineRecord->links.append(net.first->mpLink);
    lineRecord->roadIds.append(1);
    auto* line = new GBusLine(lineRecord, net.scene.get());
    net.scene->mlGBusLine.append(line);
    net.first->mlGBusLine.append(line);
    items << line;

    net.scene->releaseItems();
    for (const QPointer<QGraphicsObject>& item : qAsConst(items))
        QVERIFY(item.isNull());
    QVERIFY(net.scene->mlGVehicleDrivInfoCollector.isEmpty());
    QVERIFY(net.scene->mlParkedGVehicleDrivInfoCollector.isEmpty());
    QVERIFY(net.scene->mlGVehicleQueueCounter.isEmpty());
    QVERIFY(net.scene->mlParkedGVehicleQueueCounter.isEmpty());
    QVERIFY(net.scene->mlGVehicleTravelDetector.isEmpty());
    QVERIFY(net.scene->mlParkedGVehicleTravelDetector.isEmpty());
    QVERIFY(net.scene->mlGReduceSpeedArea.isEmpty());
    QVERIFY(net.scene->mlParkedGReduceSpeedArea.isEmpty());
    QVERIFY(net.scene->mlGBusStation.isEmpty());
    QVERIFY(net.scene->mlParkedGBusStation.isEmpty());
    QVERIFY(net.scene->mlGBusLine.isEmpty());
    // A second release finds nothing left to free.
    net.scene->releaseItems();
}

QUOREL_TEST_MAIN(TestGraphicsSceneItems)
#include "tst_GraphicsSceneItems.moc"
