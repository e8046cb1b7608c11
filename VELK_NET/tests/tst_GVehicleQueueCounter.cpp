// The queue counter item: what differs from the data collector (road as a
// section, no speed cap, construction without a road, 2 m band and rectangle,
// angle from the centre points, click handling, display switch) and the queue
// records of a run.

#include "tests/common/QuorelTest.h"
#include "tst_detector_fixture.h"

#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/VehiQueue.h"
#include "VelkInterfaces/views/ILane.h"
#include "VelkInterfaces/views/ILaneConnector.h"

#include <memory>
#include <stdexcept>

using namespace DetectorFixture;

namespace {

class Counter : public GVehicleQueueCounter
{
public:
    using GVehicleQueueCounter::GVehicleQueueCounter;
    using GVehicleQueueCounter::mousePressEvent;
    using GVehicleQueueCounter::mouseReleaseEvent;
};

VehicleQueueCounter* counterRecord(int roadId, int laneNumber, int toLaneNumber, double distance)
{
    auto* record = new VehicleQueueCounter();
    record->queueCounterID = 8;
    record->name = QStringLiteral("排队1");
    record->roadID = roadId;
    record->laneNumber = laneNumber;
    record->toLaneNumber = toLaneNumber;
    record->distance = distance;
    return record;
}

} // namespace

class TestGVehicleQueueCounter : public QObject
{
    Q_OBJECT

private slots:
    void init() { RoadFixture::setScale(1.0); }

    void onLink();
    void withoutRoad();
    void laneOutsideTheLink();
    void bandLongerThanCollector();
    void onLaneConnector_data();
    void onLaneConnector();
    void clicks_data();
    void clicks();
    void interfaceLookups();
    void painting_data();
    void painting();
    void releaseQueues();
};

void TestGVehicleQueueCounter::onLink()
{
    Network net;
    GLink* link = net.addLink(1, RoadFixture::eastward(100.0), {3.5, 3.5});
    VehicleQueueCounter* record = counterRecord(1, 1, 0, 20.0);
    record->x = 5.0;
    record->y = 6.0;
    auto* counter = net.own(new Counter(record, nullptr));
    QCOMPARE(counter->type(), 65547);
    QCOMPARE(QString::fromLatin1(counter->metaObject()->className()), QStringLiteral("GVehicleQueueCounter"));
    QCOMPARE(counter->mpRoadItem, static_cast<ISection*>(link));
    QCOMPARE(counter->mpGLane, link->mlGLane.at(0));
    QVERIFY(!counter->parent());
    QCOMPARE(counter->zValue(), link->zValue() + 0.1);
    QCOMPARE(record->z, counter->zValue());
    QCOMPARE(counter->mOriginalPoint, QPointF(5.0, 6.0));
    QCOMPARE(counter->mLastInterval, 1);
    QVERIFY(!counter->isMoved());
    counter->adjust();
    QVERIFY(counter->isMoved());
    QUOREL_COMPARE_NEAR(counter->point().x(), 20.0, 1e-6);
    QUOREL_COMPARE_NEAR(counter->point().y(), 1.75, 1e-6);
    QCOMPARE(GVehicleQueueCounter::iToGVehicleQueueCounter(counter), counter);
}

void TestGVehicleQueueCounter::withoutRoad()
{
    Network net;
    VehicleQueueCounter* record = counterRecord(9, 1, 0, 20.0);
    record->x = 5.0;
    record->y = 6.0;
    record->z = 2.0;
    auto* counter = net.own(new Counter(record, nullptr));
    // Without a road the record's z and the original point are left alone.
    QVERIFY(!counter->mpRoadItem);
    QCOMPARE(record->z, 2.0);
    QCOMPARE(counter->mOriginalPoint, QPointF());
    QVERIFY(counter->shape().isEmpty());
    QVERIFY(counter->polygon().isEmpty());
    QVERIFY(!counter->link());
    QVERIFY(!counter->lane());
}

void TestGVehicleQueueCounter::laneOutsideTheLink()
{
    Network net;
    net.addLink(1, RoadFixture::eastward(100.0), {3.5});
    std::unique_ptr<VehicleQueueCounter> record(counterRecord(1, 2, 0, 10.0));
    try {
        Counter counter(record.get(), nullptr);
        QFAIL("a lane number beyond the link's lanes must fail");
    } catch (const std::out_of_range& error) {
        QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("Index out of range in ListHash::at()"));
    }
}

void TestGVehicleQueueCounter::bandLongerThanCollector()
{
    Network net;
    net.addLink(1, RoadFixture::eastward(100.0), {3.5, 3.5});
    auto* counter = net.own(new Counter(counterRecord(1, 1, 0, 40.0), nullptr));
    auto* collectorRecord = new VehicleDrivInfoCollector();
    collectorRecord->roadID = 1;
    collectorRecord->laneNumber = 1;
    collectorRecord->toLaneNumber = 0;
    collectorRecord->distance = 40.0;
    auto* collector = net.own(new GVehicleDrivInfoCollector(collectorRecord));
    counter->adjust();
    collector->adjust();
    const QRectF counterBox = counter->shape().boundingRect();
    const QRectF collectorBox = collector->shape().boundingRect();
    QUOREL_COMPARE_NEAR(counterBox.width(), 2.0, 1e-6);
    QUOREL_COMPARE_NEAR(collectorBox.width(), 1.0, 1e-6);
    QUOREL_COMPARE_NEAR(counterBox.height(), 3.5, 1e-6);
    QUOREL_COMPARE_NEAR(collectorBox.height(), 3.5, 1e-6);
    QUOREL_COMPARE_NEAR(counterBox.center().x(), 40.0, 1e-6);
    QCOMPARE(counter->boundingRect(), counterBox.adjusted(-1, -1, 1, 1));
}

void TestGVehicleQueueCounter::onLaneConnector_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<int>("segment");
    QTest::addColumn<double>("angle");
    QTest::newRow("first segment") << 5.0 << 0 << 0.0;
    QTest::newRow("second segment, down the screen") << 15.0 << 1 << 90.0;
    QTest::newRow("beyond the end: no segment") << 50.0 << -1 << 0.0;
}

void TestGVehicleQueueCounter::onLaneConnector()
{
    QFETCH(double, distance);
    QFETCH(int, segment);
    QFETCH(double, angle);
    Network net;
    GLaneConnector* laneConnector = connectorNetwork(net, {QPointF(100, 2), QPointF(110, 2), QPointF(110, 12)});
    auto* counter = net.own(new Counter(counterRecord(7, 1, 1, distance), nullptr));
    QCOMPARE(counter->mpRoadItem, static_cast<ISection*>(net.connector));
    QCOMPARE(counter->mpGLaneConnector, laneConnector);
    QCOMPARE(counter->zValue(), net.connector->zValue() + 0.01);
    QCOMPARE(counter->mSegmIndex, segment);
    QUOREL_COMPARE_NEAR(counter->angle(), angle, 1e-9);
    if (segment < 0) {
        QVERIFY(counter->shape().isEmpty());
        QVERIFY(counter->polygon().isEmpty());
        return;
    }
    counter->adjust();
    QCOMPARE(counter->shape().boundingRect(), QRectF(-1.0, -1.75, 2.0, 3.5));
    const QRectF box = counter->polygon().boundingRect();
    const bool across = qFuzzyCompare(angle, 90.0);
    QUOREL_COMPARE_NEAR(box.width(), across ? 3.5 : 2.0, 1e-6);
    QUOREL_COMPARE_NEAR(box.height(), across ? 2.0 : 3.5, 1e-6);
}

void TestGVehicleQueueCounter::clicks_data()
{
    QTest::addColumn<bool>("onConnector");
    QTest::addColumn<QPointF>("click");
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("click on a lane: unchanged") << false << QPointF(60, 1) << QPointF(20, 1.75);
    QTest::newRow("click on a lane connector: snaps") << true << QPointF(111, 9) << QPointF(110, 9);
}

void TestGVehicleQueueCounter::clicks()
{
    QFETCH(bool, onConnector);
    QFETCH(QPointF, click);
    QFETCH(QPointF, expected);
    Network net;
    connectorNetwork(net, {QPointF(100, 2), QPointF(110, 2), QPointF(110, 12)});
    Counter* counter = onConnector ? net.own(new Counter(counterRecord(7, 1, 1, 5.0), nullptr))
                                   : net.own(new Counter(counterRecord(1, 1, 0, 20.0), nullptr));
    counter->adjust();
    counter->setFlag(QGraphicsItem::ItemIsMovable);
    pressAndRelease(counter, click, click);
    QUOREL_COMPARE_NEAR(counter->point().x(), expected.x(), 1e-6);
    QUOREL_COMPARE_NEAR(counter->point().y(), expected.y(), 1e-6);
    if (onConnector) {
        QUOREL_COMPARE_NEAR(counter->pos().x(), expected.x(), 1e-6);
        QUOREL_COMPARE_NEAR(counter->pos().y(), expected.y(), 1e-6);
        QCOMPARE(counter->mSegmIndex, 1);
        QUOREL_COMPARE_NEAR(counter->distToStart(), 17.0, 1e-6);
    }
}

void TestGVehicleQueueCounter::interfaceLookups()
{
    RoadFixture::setScale(0.5);
    Network net;
    GLaneConnector* laneConnector = connectorNetwork(net, {});
    auto* onLink = net.own(new Counter(counterRecord(2, 2, 0, 20.0), nullptr));
    auto* onConnector = net.own(new Counter(counterRecord(7, 1, 1, 4.0), nullptr));
    GLink* link = net.scene->findGLinkByLinkID(2);
    QCOMPARE(onLink->link(), static_cast<ILink*>(link));
    QCOMPARE(onLink->lane(), static_cast<ILane*>(link->mlGLane.at(1)));
    QVERIFY(!onLink->laneConnector());
    QCOMPARE(onConnector->connector(), static_cast<IConnector*>(net.connector));
    QCOMPARE(onConnector->laneConnector(), static_cast<ILaneConnector*>(laneConnector));
    QVERIFY(!onConnector->lane());
    QCOMPARE(onLink->distToStart(UnitOfMeasure::Metric), 10.0);
    onLink->setDistToStart(5.0, UnitOfMeasure::Metric);
    QCOMPARE(onLink->distToStart(), 10.0);
    QUOREL_COMPARE_NEAR(onLink->point().x(), 130.0, 1e-6);
    onLink->setName(QStringLiteral("排队2"));
    onLink->setFromTime(10);
    onLink->setToTime(20);
    onLink->setAggregateInterval(5);
    QCOMPARE(onLink->counterName(), QStringLiteral("排队2"));
    QCOMPARE(onLink->fromTime(), 10L);
    QCOMPARE(onLink->toTime(), 20L);
    QCOMPARE(onLink->aggregateInterval(), 5L);
}

void TestGVehicleQueueCounter::painting_data()
{
    QTest::addColumn<bool>("simulating");
    QTest::addColumn<bool>("showQueueCounter");
    QTest::addColumn<bool>("showCollector");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("editing") << false << false << false << true;
    QTest::newRow("simulating: nothing") << true << false << true << false;
    QTest::newRow("simulating, queue counters shown") << true << true << false << true;
}

void TestGVehicleQueueCounter::painting()
{
    QFETCH(bool, simulating);
    QFETCH(bool, showQueueCounter);
    QFETCH(bool, showCollector);
    QFETCH(bool, drawn);
    DisplayGuard guard;
    gNetDisplayConfig.mbSimuRunning = simulating;
    gNetDisplayConfig.mbQC_Simu_DispOrNot = showQueueCounter;
    gNetDisplayConfig.mbDC_Simu_DispOrNot = showCollector;
    Network net;
    net.addLink(1, RoadFixture::eastward(100.0), {3.5, 3.5});
    auto* counter = net.own(new Counter(counterRecord(1, 1, 0, 50.0), nullptr));
    counter->adjust();
    const QPointF centre(50.0, 1.75);
    const QImage image = render(counter, centre, 10.0);
    if (!drawn) {
        QVERIFY(isWhite(image));
        return;
    }
    QVERIFY(sameColour(image.pixel(imagePixel(centre, centre, 10.0)), Qt::gray));
    // 2 m long: 0.7 m from the point is still inside the band.
    QVERIFY(sameColour(image.pixel(imagePixel(QPointF(50.7, 1.75), centre, 10.0)), Qt::gray));
}

void TestGVehicleQueueCounter::releaseQueues()
{
    Network net;
    net.addLink(1, RoadFixture::eastward(100.0), {3.5});
    auto* counter = net.own(new Counter(counterRecord(1, 1, 0, 50.0), nullptr));
    auto* first = new VehiQueue();
    auto* second = new VehiQueue();
    first->mlVehicle.append(nullptr);
    counter->mhQueueByInterval.insert(1, first);
    counter->mhQueueByInterval.insert(2, second);
    counter->mhQueueByTime.insert(1000, first);
    counter->mlCountedVehicle.append(nullptr);
    counter->mLastInterval = 3;
    counter->releaseVehiQueue();
    QVERIFY(counter->mhQueueByInterval.isEmpty());
    QVERIFY(counter->mhQueueByTime.isEmpty());
    QVERIFY(counter->mlCountedVehicle.isEmpty());
    QCOMPARE(counter->mLastInterval, 1);
}

QUOREL_TEST_MAIN(TestGVehicleQueueCounter)
#include "tst_GVehicleQueueCounter.moc"
