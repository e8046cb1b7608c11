// Items standing on lane connectors (signal lamps, vehicle detectors, data
// collectors, queue counters, travel detectors, reduced-speed areas) after
// their connector rebuilt its lane connectors: the scene moves each onto the
// new lane connector of the same record, takes out those whose pair of lanes
// vanished and leaves the items of other connectors alone.

#include "tests/common/QuorelTest.h"
#include "tst_road_fixture.h"

#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GConnectorSeams.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

// Links 1 -> 2 -> 3 in a row and, apart, 4 -> 5; two 3.5 m lanes each.
// Connectors 12, 23 and 45 join lane 1 to lane 1 and lane 2 to lane 2.
// The scene releases the items (and the travel detectors' records); the
// records of links, connectors, vehicle detectors and reduced-speed areas,
// which their items never delete, are freed here after it.
struct Network {
    std::unique_ptr<GraphicsScene> scene{new GraphicsScene()};
    std::vector<std::unique_ptr<Link>> linkRecords;
    std::vector<std::unique_ptr<Connector>> connectorRecords;
    std::vector<std::unique_ptr<LaneConnector>> droppedRecords;
    std::vector<std::unique_ptr<VehicleDetector>> detectorRecords;
    std::vector<std::unique_ptr<ReduceSpeedArea>> areaRecords;
    GLink* links[6] = {};
    GConnector* c12 = nullptr;
    GConnector* c23 = nullptr;
    GConnector* c45 = nullptr;

    Network()
    {
        gpScene = scene.get();
        RoadFixture::setScale(1.0);
        links[1] = addLink(1, 0.0, 0.0);
        links[2] = addLink(2, 130.0, 0.0);
        links[3] = addLink(3, 260.0, 0.0);
        links[4] = addLink(4, 0.0, 100.0);
        links[5] = addLink(5, 130.0, 100.0);
        c12 = addConnector(12, links[1], links[2]);
        c23 = addConnector(23, links[2], links[3]);
        c45 = addConnector(45, links[4], links[5]);
    }
    ~Network()
    {
        scene->releaseItems();
        scene.reset();
        gpScene = nullptr;
    }
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    GLink* addLink(long id, double x, double y)
    {
        linkRecords.emplace_back(RoadFixture::makeLinkRecord(
            id, {QVector3D(float(x), float(y), 0.0f), QVector3D(float(x + 100.0), float(y), 0.0f)}, {3.5, 3.5}));
        auto* link = new GLink(linkRecords.back().get(), false);
        scene->addItemToList(link);
        return link;
    }

    GConnector* addConnector(long id, GLink* from, GLink* to)
    {
        connectorRecords.emplace_back(new Connector(id, from->mpLink, to->mpLink));
        Connector* record = connectorRecords.back().get();
        for (int serial = 1; serial <= 2; ++serial)
            record->mlLaneConnector.append(new LaneConnector(record, from->mpLink->mlLane.at(serial - 1),
                                                             to->mpLink->mlLane.at(serial - 1)));
        auto* connector = new GConnector(record, from, to);
        connector->buildGLaneConnectors();
        connector->adjust();
        scene->addItemToList(connector);
        // The link's registries of its upstream and downstream connectors.
        from->mlToGConnector.append(connector);
        to->mlFromGConnector.append(connector);
        return connector;
    }

    // The connector's record no longer joins the lanes with this serial number.
    void dropPair(GConnector* connector, int serial)
    {
        QList<LaneConnector*>& records = connector->mpConnector->mlLaneConnector;
        for (LaneConnector* record : records) {
            if (record->mpFromLane->serialNumber == serial) {
                records.removeOne(record);
                droppedRecords.emplace_back(record);
                return;
            }
        }
        QFAIL("no such pair");
    }
};

GLaneConnector* laneConnectorOf(GConnector* connector, int serial)
{
    for (GLaneConnector* laneConnector : connector->mlGLaneConnector) {
        if (laneConnector->mpFromGLane->mpLane->serialNumber == serial)
            return laneConnector;
    }
    return nullptr;
}

QPointF pointAlong(GLaneConnector* laneConnector, double distance)
{
    const QList<QPointF>& line = laneConnector->mlCenterPoint;
    QPointF point = line.first();
    int index = -1;
    gGeometryTools.getPointAndIndexByPointAndDist(line.first(), distance, line, point, index);
    return point;
}

bool onCentreLine(QPointF point, GLaneConnector* laneConnector)
{
    QPointF foot;
    int index = -1;
    gGeometryTools.getNearestProofFromPointToPoints(point, &laneConnector->mlCenterPoint, foot, index, 0);
    return index >= 0 && gGeometryTools.distanceTwoPoint(point, foot) < 0.01;
}

constexpr double kDistance = 10.0;   // pixels from the lane connector's start (or, detectors, to its end)

// What the tests need of one kind of item.
struct Kind {
    const char* name;
    int type;
    // A new item on the lane connector of `connector` joining lane `serial`
    // to lane `serial`, filed in the scene's list of its kind.
    std::function<void*(Network&, GConnector*, int serial)> place;
    // The lane connector the item refers to now.
    std::function<GLaneConnector*(void*)> standsOn;
    // The item's record names the lanes of the lane connector.
    std::function<bool(void*, GLaneConnector*)> recordNames;
    // The item stands on the lane connector's curve.
    std::function<bool(void*, GLaneConnector*)> onCurve;
    std::function<bool(GraphicsScene*, void*)> listed;
    // Kept for undo in the scene's removed list of its kind.
    std::function<bool(GraphicsScene*, void*)> keptRemoved;
};

bool serialsName(int from, int to, GLaneConnector* laneConnector)
{
    return from == laneConnector->mpFromGLane->mpLane->serialNumber
           && to == laneConnector->mpToGLane->mpLane->serialNumber;
}

const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all = {
        {"signal lamp", GSignalLamp::kType,
         [](Network& net, GConnector* connector, int serial) -> void* {
             GLaneConnector* laneConnector = laneConnectorOf(connector, serial);
             auto* record = new SignalLamp();
             record->signalLampID = int(connector->id()) * 10 + serial;
             record->laneID = int(laneConnector->mpFromGLane->id());
             record->toLaneID = int(laneConnector->mpToGLane->id());
             const QPointF at = pointAlong(laneConnector, kDistance);
             record->x = at.x();
             record->y = at.y();
             auto* lamp = new GSignalLamp(laneConnector, record);
             net.scene->mlGSignalLamp.append(lamp);
             return lamp;
         },
         [](void* item) {
             ILaneObject* object = static_cast<GSignalLamp*>(item)->mpLaneObject;
             return GLaneConnector::iToGLaneConnector(object ? object->castToLaneConnector() : nullptr);
         },
         [](void* item, GLaneConnector* laneConnector) {
             const SignalLamp* record = static_cast<GSignalLamp*>(item)->mpSignalLamp;
             return record->laneID == laneConnector->mpFromGLane->id()
                    && record->toLaneID == laneConnector->mpToGLane->id();
         },
         [](void* item, GLaneConnector* laneConnector) {
             return onCentreLine(static_cast<GSignalLamp*>(item)->scenePos(), laneConnector);
         },
         [](GraphicsScene* scene, void* item) { return scene->mlGSignalLamp.contains(static_cast<GSignalLamp*>(item)); },
         [](GraphicsScene* scene, void* item) {
             return scene->mlParkedGSignalLamp.contains(static_cast<GSignalLamp*>(item));
         }},
        {"vehicle detector", GVehicleDetector::kType,
         [](Network& net, GConnector* connector, int serial) -> void* {
             net.detectorRecords.emplace_back(new VehicleDetector());
             VehicleDetector* record = net.detectorRecords.back().get();
             record->vehicleDetectorId = int(connector->id()) * 10 + serial;
             record->roadId = int(connector->id());
             record->roadType = QStringLiteral("C");
             record->laneNumber = serial;
             record->toLaneNumber = serial;
             record->distToTerminal = kDistance;
             record->length = 2.0;
             auto* detector = new GVehicleDetector(record);
             detector->adjust();
             net.scene->mlGVehicleDetector.append(detector);
             return detector;
         },
         [](void* item) { return static_cast<GVehicleDetector*>(item)->laneConnector(); },
         [](void* item, GLaneConnector* laneConnector) {
             const VehicleDetector* record = static_cast<GVehicleDetector*>(item)->mpVehicleDetector;
             return serialsName(record->laneNumber, record->toLaneNumber, laneConnector);
         },
         [](void* item, GLaneConnector* laneConnector) {
             // The band covers the point at its distance from the end.
             const QPointF middle = pointAlong(laneConnector, laneConnector->length() - kDistance);
             return static_cast<GVehicleDetector*>(item)->outline().containsPoint(middle, Qt::OddEvenFill);
         },
         [](GraphicsScene* scene, void* item) {
             return scene->mlGVehicleDetector.contains(static_cast<GVehicleDetector*>(item));
         },
         [](GraphicsScene* scene, void* item) {
             return scene->mlParkedGVehicleDetector.contains(static_cast<GVehicleDetector*>(item));
         }},
        {"data collector", GVehicleDrivInfoCollector::kType,
         [](Network& net, GConnector* connector, int serial) -> void* {
             auto* record = new VehicleDrivInfoCollector();
             record->collecterID = int(connector->id()) * 10 + serial;
             record->roadID = int(connector->id());
             record->laneNumber = serial;
             record->toLaneNumber = serial;
             record->distance = kDistance;
             auto* collector = new GVehicleDrivInfoCollector(record);
             collector->adjust();
             net.scene->mlGVehicleDrivInfoCollector.append(collector);
             return collector;
         },
         [](void* item) { return static_cast<GVehicleDrivInfoCollector*>(item)->mpGLaneConnector; },
         [](void* item, GLaneConnector* laneConnector) {
             const VehicleDrivInfoCollector* record =
                 static_cast<GVehicleDrivInfoCollector*>(item)->mpVehicleDrivInfoCollector;
             return serialsName(record->laneNumber, record->toLaneNumber, laneConnector);
         },
         [](void* item, GLaneConnector* laneConnector) {
             const VehicleDrivInfoCollector* record =
                 static_cast<GVehicleDrivInfoCollector*>(item)->mpVehicleDrivInfoCollector;
             return onCentreLine(QPointF(record->x, record->y), laneConnector);
         },
         [](GraphicsScene* scene, void* item) {
             return scene->mlGVehicleDrivInfoCollector.contains(static_cast<GVehicleDrivInfoCollector*>(item));
         },
         [](GraphicsScene* scene, void* item) {
             return scene->mlParkedGVehicleDrivInfoCollector.contains(static_cast<GVehicleDrivInfoCollector*>(item));
         }},
        {"queue counter", GVehicleQueueCounter::kType,
         [](Network& net, GConnector* connector, int serial) -> void* {
             auto* record = new VehicleQueueCounter();
             record->queueCounterID = int(connector->id()) * 10 + serial;
             record->roadID = int(connector->id());
             record->laneNumber = serial;
             record->toLaneNumber = serial;
             record->distance = kDistance;
             auto* counter = new GVehicleQueueCounter(record, nullptr);
             counter->adjust();
             net.scene->mlGVehicleQueueCounter.append(counter);
             return counter;
         },
         [](void* item) { return static_cast<GVehicleQueueCounter*>(item)->mpGLaneConnector; },
         [](void* item, GLaneConnector* laneConnector) {
             const VehicleQueueCounter* record = static_cast<GVehicleQueueCounter*>(item)->mpVehicleQueueCounter;
             return serialsName(record->laneNumber, record->toLaneNumber, laneConnector);
         },
         [](void* item, GLaneConnector* laneConnector) {
             const VehicleQueueCounter* record = static_cast<GVehicleQueueCounter*>(item)->mpVehicleQueueCounter;
             return onCentreLine(QPointF(record->x, record->y), laneConnector);
         },
         [](GraphicsScene* scene, void* item) {
             return scene->mlGVehicleQueueCounter.contains(static_cast<GVehicleQueueCounter*>(item));
         },
         [](GraphicsScene* scene, void* item) {
             return scene->mlParkedGVehicleQueueCounter.contains(static_cast<GVehicleQueueCounter*>(item));
         }},
        {"travel detector start", GVehicleTravelDetector::kType,
         [](Network& net, GConnector* connector, int serial) -> void* {
             auto* record = new VehicleTravelDetector();
             record->detectorId = int(connector->id()) * 10 + serial;
             record->startRoadId = int(connector->id());
             record->start_laneNumber = serial;
             record->start_toLaneNumber = serial;
             record->startDist = kDistance;
             // The end lies on link 3.
             record->teminalRoadId = 3;
             record->teminalDist = 50.0;
             auto* detector = new GVehicleTravelDetector(record, true, nullptr);
             detector->adjust();
             net.scene->mlGVehicleTravelDetector.append(detector);
             return detector;
         },
         [](void* item) { return static_cast<GVehicleTravelDetector*>(item)->mpGLaneConnector; },
         [](void* item, GLaneConnector* laneConnector) {
             const VehicleTravelDetector* record = static_cast<GVehicleTravelDetector*>(item)->mpVehicleTravelDetector;
             return serialsName(record->start_laneNumber, record->start_toLaneNumber, laneConnector);
         },
         [](void* item, GLaneConnector* laneConnector) {
             const VehicleTravelDetector* record = static_cast<GVehicleTravelDetector*>(item)->mpVehicleTravelDetector;
             return onCentreLine(QPointF(record->startX, record->startY), laneConnector);
         },
         [](GraphicsScene* scene, void* item) {
             return scene->mlGVehicleTravelDetector.contains(static_cast<GVehicleTravelDetector*>(item));
         },
         [](GraphicsScene* scene, void* item) {
             return scene->mlParkedGVehicleTravelDetector.contains(static_cast<GVehicleTravelDetector*>(item));
         }},
        {"reduced-speed area", GReduceSpeedArea::kType,
         [](Network& net, GConnector* connector, int serial) -> void* {
             net.areaRecords.emplace_back(new ReduceSpeedArea());
             ReduceSpeedArea* record = net.areaRecords.back().get();
             record->reduceSpeedAreaID = int(connector->id()) * 10 + serial;
             record->roadID = int(connector->id());
             record->laneNumber = serial;
             record->toLaneNumber = serial;
             record->location = kDistance;
             record->areaLength = 5.0;
             auto* area = new GReduceSpeedArea(record, net.scene.get());
             net.scene->mlGReduceSpeedArea.append(area);
             return area;
         },
         [](void* item) {
             ILaneObject* object = static_cast<GReduceSpeedArea*>(item)->mpLaneObject;
             return GLaneConnector::iToGLaneConnector(object ? object->castToLaneConnector() : nullptr);
         },
         [](void* item, GLaneConnector* laneConnector) {
             const ReduceSpeedArea* record = static_cast<GReduceSpeedArea*>(item)->mpReduceSpeedArea;
             return serialsName(record->laneNumber, record->toLaneNumber, laneConnector);
         },
         [](void* item, GLaneConnector* laneConnector) {
             auto* area = static_cast<GReduceSpeedArea*>(item);
             return onCentreLine(area->mStartPoint, laneConnector) && onCentreLine(area->mEndPoint, laneConnector);
         },
         [](GraphicsScene* scene, void* item) {
             return scene->mlGReduceSpeedArea.contains(static_cast<GReduceSpeedArea*>(item));
         },
         [](GraphicsScene* scene, void* item) {
             return scene->mlParkedGReduceSpeedArea.contains(static_cast<GReduceSpeedArea*>(item));
         }},
    };
    return all;
}

// Stands on the lane connector, as its record says, and is still listed.
void verifyOn(const Kind& kind, GraphicsScene* scene, void* item, GLaneConnector* laneConnector)
{
    QVERIFY(kind.listed(scene, item));
    QCOMPARE(kind.standsOn(item), laneConnector);
    QVERIFY(kind.recordNames(item, laneConnector));
    QVERIFY(kind.onCurve(item, laneConnector));
}

// Taken out of the scene's list and kept for undo.
void verifyTakenOut(const Kind& kind, GraphicsScene* scene, void* item)
{
    QVERIFY(!kind.listed(scene, item));
    QVERIFY(kind.keptRemoved(scene, item));
}

} // namespace

class TestLaneConnectorItems : public QObject
{
    Q_OBJECT

private slots:
    void everyKindIsFilled();
    void rebuildOfOneConnector_data();
    void rebuildOfOneConnector();
    void vanishedPairIsTakenOut_data();
    void vanishedPairIsTakenOut();
    void vertexDragCommitCoversBothEndsOfTheLink_data();
    void vertexDragCommitCoversBothEndsOfTheLink();

private:
    static void kindRows();
};

void TestLaneConnectorItems::kindRows()
{
    QTest::addColumn<int>("kind");
    for (int i = 0; i < int(kinds().size()); ++i)
        QTest::newRow(kinds().at(i).name) << i;
}

void TestLaneConnectorItems::everyKindIsFilled()
{
    const QHash<int, GConnectorSeams::OnLaneConnectorKind> filled = connectorSeams().onLaneConnector;
    for (const Kind& kind : kinds()) {
        QVERIFY2(filled.contains(kind.type), kind.name);
        const GConnectorSeams::OnLaneConnectorKind& entry = filled.value(kind.type);
        QVERIFY2(entry.items && entry.laneObject && entry.reattach && entry.remove, kind.name);
    }
}

void TestLaneConnectorItems::rebuildOfOneConnector_data()
{
    kindRows();
}

void TestLaneConnectorItems::rebuildOfOneConnector()
{
    QFETCH(int, kind);
    const Kind& k = kinds().at(kind);
    Network net;
    void* kept = k.place(net, net.c12, 1);
    void* other = k.place(net, net.c45, 1);
    GLaneConnector* otherLaneConnector = net.c45->mlGLaneConnector.first();
    GLaneConnector* before = laneConnectorOf(net.c12, 1);
    verifyOn(k, net.scene.get(), kept, before);
    const long recordId = before->id();

    net.dropPair(net.c12, 2);
    net.c12->buildGLaneConnectors();
    net.scene->removeItemsByGLaneConnector(nullptr, net.c12);

    GLaneConnector* after = laneConnectorOf(net.c12, 1);
    QVERIFY(after && after != before);
    QCOMPARE(after->id(), recordId);
    verifyOn(k, net.scene.get(), kept, after);
    verifyOn(k, net.scene.get(), other, otherLaneConnector);
}

void TestLaneConnectorItems::vanishedPairIsTakenOut_data()
{
    kindRows();
}

void TestLaneConnectorItems::vanishedPairIsTakenOut()
{
    QFETCH(int, kind);
    const Kind& k = kinds().at(kind);
    Network net;
    void* vanishing = k.place(net, net.c12, 2);
    void* other = k.place(net, net.c45, 2);
    verifyOn(k, net.scene.get(), vanishing, laneConnectorOf(net.c12, 2));

    net.dropPair(net.c12, 2);
    net.c12->buildGLaneConnectors();
    QCOMPARE(net.c12->mlGLaneConnector.size(), 1);
    net.scene->removeItemsByGLaneConnector(nullptr, net.c12);

    verifyOn(k, net.scene.get(), other, laneConnectorOf(net.c45, 2));
    verifyTakenOut(k, net.scene.get(), vanishing);
}

void TestLaneConnectorItems::vertexDragCommitCoversBothEndsOfTheLink_data()
{
    kindRows();
}

// As the release of a dragged vertex of link 2 does: every connector of the
// link rebuilds its lane connectors and its geometry, then the scene looks at
// the items on lane connectors of the link's connectors.
void TestLaneConnectorItems::vertexDragCommitCoversBothEndsOfTheLink()
{
    QFETCH(int, kind);
    const Kind& k = kinds().at(kind);
    Network net;
    void* upstream = k.place(net, net.c12, 1);
    void* downstream = k.place(net, net.c23, 1);
    void* vanishing = k.place(net, net.c23, 2);
    void* other = k.place(net, net.c45, 2);
    GLaneConnector* otherLaneConnector = laneConnectorOf(net.c45, 2);

    net.dropPair(net.c23, 2);
    GLink* link = net.links[2];
    const QList<GConnector*> connectors = {net.c12, net.c23};
    QCOMPARE(link->mlFromGConnector.count() + link->mlToGConnector.count(), 2);
    for (GConnector* connector : connectors) {
        connector->buildGLaneConnectors();
        connector->adjust();
    }
    net.scene->removeItemsByGLaneConnector(link, nullptr);

    verifyOn(k, net.scene.get(), upstream, laneConnectorOf(net.c12, 1));
    verifyOn(k, net.scene.get(), downstream, laneConnectorOf(net.c23, 1));
    verifyOn(k, net.scene.get(), other, otherLaneConnector);
    verifyTakenOut(k, net.scene.get(), vanishing);
}

QUOREL_TEST_MAIN(TestLaneConnectorItems)
#include "tst_LaneConnectorItems.moc"
