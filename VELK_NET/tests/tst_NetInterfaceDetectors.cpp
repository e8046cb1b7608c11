// Detectors through the interface: data collectors and queue counters on
// lanes and lane connectors, travel-time detectors between links and lane
// connectors (two items sharing one record), their look-ups, lists, updates
// and removals, and the messages when storage gives no id.

#include "tst_api_fixture.h"

#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/records/_VehicleDrivInfoCollector.h"
#include "VelkInterfaces/records/_VehicleQueueCounter.h"
#include "tests/common/QuorelTest.h"

using namespace ApiFixture;

namespace {

// Link A (three lanes) joined to link B (two lanes) lane 2 to lane 1.
struct Pair
{
    explicit Pair(ApiNetwork& network)
    {
        a = network.addLink({QPointF(0, 0), QPointF(100, 0)}, {3.0, 3.0, 3.0});
        b = network.addLink({QPointF(140, 0), QPointF(240, 0)}, {3.0, 3.0});
        connector = network.connect(a, b, {2}, {1});
    }
    bool valid() const { return a && b && connector; }
    ILaneConnector* laneConnector() const { return connector->mlGLaneConnector.first(); }
    GLink* a = nullptr;
    GLink* b = nullptr;
    GConnector* connector = nullptr;
};

VehicleTravelDetector* travelRecordOf(IVehicleTravelDetector* detector)
{
    return GVehicleTravelDetector::iToGVehicleTravelDetector(detector)->mpVehicleTravelDetector;
}

} // namespace

class TestNetInterfaceDetectors : public QObject
{
    Q_OBJECT

private slots:
    void collectorsAndQueueCounters_data()
    {
        QTest::addColumn<bool>("queueCounter");
        QTest::addColumn<bool>("onConnector");
        QTest::newRow("collector on a lane") << false << false;
        QTest::newRow("collector on a lane connector") << false << true;
        QTest::newRow("queue counter on a lane") << true << false;
        QTest::newRow("queue counter on a lane connector") << true << true;
    }
    void collectorsAndQueueCounters()
    {
        QFETCH(bool, queueCounter);
        QFETCH(bool, onConnector);
        NetFile file;
        QVERIFY(file.open());
        TestRoot root;
        ApiNetwork network;
        gNet.config()->scale = 0.5;
        BuildingNet net(&network);
        root.net = &net;
        Pair pair(network);
        QVERIFY(pair.valid());
        ILane* lane = pair.a->lanes().at(1);
        int roadId = 0;
        int laneNumber = 0;
        int toLaneNumber = 0;
        double distance = 0.0;
        QPointF point;
        long id = 0;
        if (queueCounter) {
            IVehicleQueueCounter* counter =
                onConnector ? net.createVehiQueueCounterOnConnector(pair.laneConnector(), 10.0, UnitOfMeasure::Metric)
                            : net.createVehiQueueCounterOnLink(lane, 10.0, UnitOfMeasure::Metric);
            QVERIFY(counter);
            const VehicleQueueCounter* record = GVehicleQueueCounter::iToGVehicleQueueCounter(counter)->mpVehicleQueueCounter;
            roadId = record->roadID;
            laneNumber = record->laneNumber;
            toLaneNumber = record->toLaneNumber;
            distance = record->distance;
            point = QPointF(record->x, record->y);
            id = counter->id();
            QCOMPARE(record->name, QString::number(id));
            QCOMPARE(net.findVehiQueueCounter(id), counter);
            QCOMPARE(net.vehiQueueCounters(), QList<IVehicleQueueCounter*>{counter});
            _VehicleQueueCounter change;
            change.queueCounterID = int(id);
            change.x = point.x();
            change.y = point.y();
            change.dataInterval = 120;
            QCOMPARE(net.updateVehiQueueCounter(change), counter);
            QCOMPARE(record->dataInterval, 120);
            change.queueCounterID = 999999;
            QCOMPARE(net.updateVehiQueueCounter(change), nullptr);
            QVERIFY(net.removeVehiQueueCounter(counter));
            QVERIFY(net.vehiQueueCounters().isEmpty());
            QVERIFY(gpScene->mlRemovedGVehicleQueueCounter.contains(
                GVehicleQueueCounter::iToGVehicleQueueCounter(counter)));
        } else {
            IVehicleDrivInfoCollector* collector =
                onConnector ? net.createVehiCollectorOnConnector(pair.laneConnector(), 10.0, UnitOfMeasure::Metric)
                            : net.createVehiCollectorOnLink(lane, 10.0, UnitOfMeasure::Metric);
            QVERIFY(collector);
            const VehicleDrivInfoCollector* record =
                GVehicleDrivInfoCollector::iToGVehicleDrivInfoCollector(collector)->mpVehicleDrivInfoCollector;
            roadId = record->roadID;
            laneNumber = record->laneNumber;
            toLaneNumber = record->toLaneNumber;
            distance = record->distance;
            point = QPointF(record->x, record->y);
            id = collector->id();
            QCOMPARE(record->name, QString::number(id));
            QCOMPARE(net.findVehiInfoCollector(id), collector);
            QCOMPARE(net.vehiInfoCollectors(), QList<IVehicleDrivInfoCollector*>{collector});
            _VehicleDrivInfoCollector change;
            change.collecterID = int(id);
            change.x = point.x();
            change.y = point.y();
            change.dataInterval = 120;
            QCOMPARE(net.updateVehiCollector(change), collector);
            QCOMPARE(record->dataInterval, 120);
            QVERIFY(net.removeVehiCollector(collector));
            QVERIFY(net.vehiInfoCollectors().isEmpty());
        }
        // 10 m are 20 scene units; lane numbers count from 1 in the record.
        QCOMPARE(distance, 20.0);
        QCOMPARE(roadId, int(onConnector ? pair.connector->id() : pair.a->id()));
        QCOMPARE(laneNumber, 2);
        QCOMPARE(toLaneNumber, onConnector ? 1 : -1);
        QPointF expected;
        QVERIFY(onConnector ? pair.laneConnector()->getPointByDist(20.0, expected) : lane->getPointByDist(20.0, expected));
        QCOMPARE(point, expected);
    }

    void travelDetectors_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to link") << "link2link";
        QTest::newRow("link to lane connector") << "link2conn";
        QTest::newRow("lane connector to link") << "conn2link";
        QTest::newRow("lane connector to lane connector") << "conn2conn";
    }
    void travelDetectors()
    {
        QFETCH(QString, kind);
        NetFile file;
        QVERIFY(file.open());
        TestRoot root;
        ApiNetwork network;
        BuildingNet net(&network);
        root.net = &net;
        Pair pair(network);
        QVERIFY(pair.valid());
        ILaneConnector* laneConnector = pair.laneConnector();
        QList<IVehicleTravelDetector*> items;
        if (kind == QLatin1String("link2link"))
            items = net.createVehicleTravelDetector_link2link(pair.a, pair.b, 30.0, 40.0);
        else if (kind == QLatin1String("link2conn"))
            items = net.createVehicleTravelDetector_link2conn(pair.a, laneConnector, 30.0, 10.0);
        else if (kind == QLatin1String("conn2link"))
            items = net.createVehicleTravelDetector_conn2link(laneConnector, pair.b, 10.0, 40.0);
        else
            items = net.createVehicleTravelDetector_conn2conn(laneConnector, laneConnector, 5.0, 20.0);
        QCOMPARE(items.size(), 2);
        QVERIFY(items.at(0)->isStartDetector());
        QVERIFY(!items.at(1)->isStartDetector());
        VehicleTravelDetector* record = travelRecordOf(items.at(0));
        QCOMPARE(travelRecordOf(items.at(1)), record);
        QCOMPARE(record->name, QString::number(record->detectorId));
        QCOMPARE(net.findVehiTravelDetector(record->detectorId), items.at(0));
        QCOMPARE(net.vehiTravelDetectors(), QList<IVehicleTravelDetector*>{items.at(0)});
        QCOMPARE(gpScene->mlGVehicleTravelDetector.size(), 2);
        auto* start = GVehicleTravelDetector::iToGVehicleTravelDetector(items.at(0));
        auto* end = GVehicleTravelDetector::iToGVehicleTravelDetector(items.at(1));
        QCOMPARE(start->mpPartner, end);
        QCOMPARE(end->mpPartner, start);
        if (kind.startsWith(QLatin1String("link"))) {
            // The whole link: no lane numbers, and the middle of its first and last lane.
            QCOMPARE(record->start_laneNumber, -1);
            QCOMPARE(record->start_toLaneNumber, -1);
            QPointF first;
            QPointF last;
            QVERIFY(pair.a->lanes().first()->getPointByDist(30.0, first));
            QVERIFY(pair.a->lanes().last()->getPointByDist(30.0, last));
            QCOMPARE(QPointF(record->startX, record->startY), (first + last) / 2.0);
        } else {
            QCOMPARE(record->startRoadId, int(pair.connector->id()));
            QCOMPARE(record->start_laneNumber, 2);
            QCOMPARE(record->start_toLaneNumber, 1);
        }
        QVERIFY(net.removeVehicleTravelDetector(items.at(0)));
        QVERIFY(gpScene->mlGVehicleTravelDetector.isEmpty());
        QVERIFY(net.vehiTravelDetectors().isEmpty());
    }

    void travelDetector_endWithoutRoad()
    {
        NetFile file;
        QVERIFY(file.open());
        TestRoot root;
        ApiNetwork network;
        BuildingNet net(&network);
        root.net = &net;
        Pair pair(network);
        QVERIFY(pair.valid());
        // A link item the scene does not know.
        Link* record = network.linkRecords.last();
        std::unique_ptr<GLink> loose(gNetBuilder.wrapLink(record, false));
        const ListHash<GLane*> looseLanes = loose->mlGLane;
        for (GLane* lane : looseLanes)
            gpScene->mlGLane.remove(lane);
        gpScene->mlGLink.remove(pair.b);
        QVERIFY(net.createVehicleTravelDetector_link2link(pair.a, loose.get(), 30.0, 40.0).isEmpty());
        gpScene->mlGLink.append(pair.b);
        QVERIFY(gpScene->mlGVehicleTravelDetector.isEmpty());
    }

    void noIdMessages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("icon");
        QTest::newRow("collector") << "collector" << "VehicleDrivInfoCollecter" << 65 << int(QMessageBox::NoIcon);
        QTest::newRow("queue counter on a lane") << "queueOnLane" << "VehicleQueueCounter" << 66
                                                 << int(QMessageBox::NoIcon);
        QTest::newRow("queue counter on a lane connector") << "queueOnConnector" << "VehicleQueueCounter" << 67
                                                           << int(QMessageBox::Critical);
        QTest::newRow("travel detector") << "travel" << "VehicleTravelDetector" << 68 << int(QMessageBox::NoIcon);
    }
    void noIdMessages()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(int, entry);
        QFETCH(int, icon);
        NetFile file;
        QVERIFY(file.open());
        TestRoot root;
        ApiNetwork network;
        BuildingNet net(&network);
        root.net = &net;
        Pair pair(network);
        QVERIFY(pair.valid());
        QVERIFY(file.failSequence(table));
        for (bool withView : {false, true}) {
            std::unique_ptr<GraphicsView> view(withView ? new GraphicsView : nullptr);
            gpView = view.get();
            bool refused = false;
            if (kind == QLatin1String("collector"))
                refused = !net.createVehiCollectorOnLink(pair.a->lanes().first(), 10.0);
            else if (kind == QLatin1String("queueOnLane"))
                refused = !net.createVehiQueueCounterOnLink(pair.a->lanes().first(), 10.0);
            else if (kind == QLatin1String("queueOnConnector"))
                refused = !net.createVehiQueueCounterOnConnector(pair.laneConnector(), 5.0);
            else
                refused = net.createVehicleTravelDetector_link2link(pair.a, pair.b, 10.0, 10.0).isEmpty();
            gpView = nullptr;
            QVERIFY(refused);
        }
        // Only the call with a view said so.
        QCOMPARE(root.gui.boxes.size(), 1);
        QCOMPARE(root.gui.boxes.first().title, netTextTable()[63]);
        QCOMPARE(root.gui.boxes.first().text, netTextTable()[entry]);
        QCOMPARE(root.gui.boxes.first().buttons, int(QMessageBox::Yes));
        QCOMPARE(int(root.gui.boxes.first().icon), icon);
    }
};

QUOREL_TEST_MAIN(TestNetInterfaceDetectors)
#include "tst_NetInterfaceDetectors.moc"
