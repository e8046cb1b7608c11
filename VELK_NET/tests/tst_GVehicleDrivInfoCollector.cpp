// The data collector item: placement on a lane or lane connector, the angle of
// its segment, the band it is drawn as, dragging, the interface lookups, the
// re-placing by its connector and the vehicle statuses of a run.

#include "tests/common/QuorelTest.h"
#include "tst_detector_fixture.h"

#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_NET/common/VehicleStatus.h"
#include "VELK_NET/items/detector/DetectorPlacement.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VelkInterfaces/views/ILane.h"
#include "VelkInterfaces/views/ILaneConnector.h"

#include <memory>
#include <stdexcept>

using namespace DetectorFixture;

namespace {

class Collector : public GVehicleDrivInfoCollector
{
public:
    using GVehicleDrivInfoCollector::GVehicleDrivInfoCollector;
    using GVehicleDrivInfoCollector::mousePressEvent;
    using GVehicleDrivInfoCollector::mouseReleaseEvent;
};

// A record (handed to the item, which owns it) on lane `laneNumber` of road
// `roadId`; toLaneNumber <= 0 puts it on a link.
VehicleDrivInfoCollector* collectorRecord(int roadId, int laneNumber, int toLaneNumber, double distance)
{
    auto* record = new VehicleDrivInfoCollector();
    record->collecterID = 3;
    record->name = QStringLiteral("断面1");
    record->roadID = roadId;
    record->laneNumber = laneNumber;
    record->toLaneNumber = toLaneNumber;
    record->distance = distance;
    return record;
}

} // namespace

class TestGVehicleDrivInfoCollector : public QObject
{
    Q_OBJECT

private slots:
    void init() { RoadFixture::setScale(1.0); }

    void onLink();
    void newRecordCountsAsOnLink();
    void limitSpeed_data();
    void limitSpeed();
    void laneOutsideTheLink();
    void missingRoad();
    void adjustOnLane_data();
    void adjustOnLane();
    void segmentAngle_data();
    void segmentAngle();
    void onLaneConnector_data();
    void onLaneConnector();
    void bandAcrossTheLane();
    void draggingOnLink_data();
    void draggingOnLink();
    void clickOnLaneConnectorSnaps();
    void interfaceLookups();
    void connectorReplacesCollector();
    void painting_data();
    void painting();
    void releaseStatuses();
};

void TestGVehicleDrivInfoCollector::onLink()
{
    RoadFixture::setScale(0.5);
    Network net;
    GLink* link = net.addLink(1, RoadFixture::eastward(100.0), {3.5, 3.5});
    auto* collector = net.own(new Collector(collectorRecord(1, 2, -1, 10.0)));

    QCOMPARE(collector->type(), 65546);
    QCOMPARE(QString::fromLatin1(collector->metaObject()->className()), QStringLiteral("GVehicleDrivInfoCollector"));
    QCOMPARE(collector->mpRoadItem, static_cast<QGraphicsItem*>(link));
    QCOMPARE(collector->mpGLane, link->mlGLane.at(1));
    QVERIFY(!collector->mpGLaneConnector);
    QVERIFY(!collector->parentItem());
    QVERIFY(collector->flags() & QGraphicsItem::ItemIsSelectable);
    QCOMPARE(collector->zValue(), link->zValue() + 0.1);
    QCOMPARE(collector->mpVehicleDrivInfoCollector->z, collector->zValue());
    // 30 m at 0.5 m per pixel
    QCOMPARE(collector->mdRange, 60.0);
    QCOMPARE(collector->mLastInterval, 1);
    QCOMPARE(collector->mSegmIndex, -1);
    QCOMPARE(collector->angle(), 0.0);
    QVERIFY(collector->onLink());
    QCOMPARE(collector->id(), 3L);
    QCOMPARE(collector->collName(), QStringLiteral("断面1"));
    QCOMPARE(GVehicleDrivInfoCollector::iToGVehicleDrivInfoCollector(collector), collector);
    QVERIFY(!GVehicleDrivInfoCollector::iToGVehicleDrivInfoCollector(nullptr));
}

void TestGVehicleDrivInfoCollector::newRecordCountsAsOnLink()
{
    VehicleDrivInfoCollector record;
    QCOMPARE(record.laneNumber, -1);
    QCOMPARE(record.toLaneNumber, -1);
    QVERIFY(record.isOnLink());
}

void TestGVehicleDrivInfoCollector::limitSpeed_data()
{
    QTest::addColumn<double>("linkLimitKmh");
    QTest::addColumn<double>("expectedMetresPerSecond");
    QTest::newRow("link limit 72 km/h") << 72.0 << 20.0;
    QTest::newRow("link limit above 150 km/h: capped") << 200.0 << 150.0 / 3.6;
}

void TestGVehicleDrivInfoCollector::limitSpeed()
{
    QFETCH(double, linkLimitKmh);
    QFETCH(double, expectedMetresPerSecond);
    RoadFixture::setScale(0.5);
    Network net;
    GLink* link = net.addLink(1, RoadFixture::eastward(100.0), {3.5});
    link->mpLink->limitSpeed = linkLimitKmh;
    auto* collector = net.own(new Collector(collectorRecord(1, 1, -1, 10.0)));
    QUOREL_COMPARE_NEAR(collector->mdLimitSpeed, expectedMetresPerSecond / 0.5, 1e-9);
}

void TestGVehicleDrivInfoCollector::laneOutsideTheLink()
{
    Network net;
    net.addLink(1, RoadFixture::eastward(100.0), {3.5, 3.5});
    std::unique_ptr<VehicleDrivInfoCollector> record(collectorRecord(1, 3, -1, 10.0));
    try {
        Collector collector(record.get());
        QFAIL("a lane number beyond the link's lanes must fail");
    } catch (const std::out_of_range& error) {
        QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("Index out of range in ListHash::at()"));
    }
}

void TestGVehicleDrivInfoCollector::missingRoad()
{
    Network net;
    net.addLink(1, RoadFixture::eastward(100.0), {3.5});
    auto* onLink = net.own(new Collector(collectorRecord(9, 1, -1, 10.0)));
    auto* onConnector = net.own(new Collector(collectorRecord(9, 1, 1, 10.0)));
    for (Collector* collector : {onLink, onConnector}) {
        QVERIFY(!collector->mpRoadItem);
        QVERIFY(!collector->mpGLane);
        QVERIFY(!collector->mpGLaneConnector);
        QVERIFY(collector->shape().isEmpty());
        QVERIFY(collector->polygon().isEmpty());
        collector->adjust();
        QVERIFY(!collector->link());
        QVERIFY(!collector->lane());
        QVERIFY(!collector->connector());
        QVERIFY(!collector->laneConnector());
    }
}

void TestGVehicleDrivInfoCollector::adjustOnLane_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<QPointF>("expected");
    // Lane 1 of two 3.5 m lanes lies 1.75 px right of the link line.
    QTest::newRow("30 px along lane 1") << 30.0 << QPointF(30.0, 1.75);
    QTest::newRow("at the lane start") << 0.0 << QPointF(0.0, 1.75);
    QTest::newRow("beyond the lane end: last centre point") << 150.0 << QPointF(100.0, 1.75);
}

void TestGVehicleDrivInfoCollector::adjustOnLane()
{
    QFETCH(double, distance);
    QFETCH(QPointF, expected);
    Network net;
    net.addLink(1, RoadFixture::eastward(100.0), {3.5, 3.5});
    auto* collector = net.own(new Collector(collectorRecord(1, 1, -1, distance)));
    collector->adjust();
    QUOREL_COMPARE_NEAR(collector->point().x(), expected.x(), 1e-6);
    QUOREL_COMPARE_NEAR(collector->point().y(), expected.y(), 1e-6);
    QCOMPARE(collector->mPoint, collector->point());
    QCOMPARE(collector->mpVehicleDrivInfoCollector->laneNumber, 1);
    QVERIFY(collector->isMoved());
    QCOMPARE(collector->pos(), QPointF(0.0, 0.0));
}

void TestGVehicleDrivInfoCollector::segmentAngle_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("expected");
    QTest::newRow("towards rising x") << QPointF(0, 0) << QPointF(10, 0) << 0.0;
    QTest::newRow("towards falling x") << QPointF(10, 0) << QPointF(0, 0) << 360.0;
    QTest::newRow("down the screen") << QPointF(0, 0) << QPointF(0, 10) << 90.0;
    QTest::newRow("up the screen") << QPointF(0, 10) << QPointF(0, 0) << -90.0;
    QTest::newRow("down and to falling x") << QPointF(10, 0) << QPointF(0, 10) << 315.0;
    QTest::newRow("too short") << QPointF(0, 0) << QPointF(0.00005, 0) << 0.0;
}

void TestGVehicleDrivInfoCollector::segmentAngle()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(double, expected);
    QUOREL_COMPARE_NEAR(DetectorPlacement::segmentAngle(from, to), expected, 1e-9);
}

void TestGVehicleDrivInfoCollector::onLaneConnector_data()
{
    QTest::addColumn<QList<QPointF>>("centre");
    QTest::addColumn<double>("distance");
    QTest::addColumn<int>("segment");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QPointF>("point");
    const QList<QPointF> bend = {QPointF(100, 2), QPointF(110, 2), QPointF(110, 12)};
    QTest::newRow("first segment, towards rising x") << bend << 5.0 << 0 << 0.0 << QPointF(105, 2);
    QTest::newRow("second segment, down the screen") << bend << 15.0 << 1 << 90.0 << QPointF(110, 7);
    QTest::newRow("towards falling x") << QList<QPointF>{QPointF(120, 2), QPointF(100, 2)} << 5.0 << 0 << 360.0
                                       << QPointF(115, 2);
}

void TestGVehicleDrivInfoCollector::onLaneConnector()
{
    QFETCH(QList<QPointF>, centre);
    QFETCH(double, distance);
    QFETCH(int, segment);
    QFETCH(double, angle);
    QFETCH(QPointF, point);
    Network net;
    GLaneConnector* laneConnector = connectorNetwork(net, centre);
    auto* collector = net.own(new Collector(collectorRecord(7, 1, 1, distance)));

    QCOMPARE(collector->mpRoadItem, static_cast<QGraphicsItem*>(net.connector));
    QCOMPARE(collector->mpGLaneConnector, laneConnector);
    QVERIFY(!collector->mpGLane);
    QVERIFY(!collector->onLink());
    QCOMPARE(collector->zValue(), net.connector->zValue() + 0.01);
    QCOMPARE(collector->mSegmIndex, segment);
    QUOREL_COMPARE_NEAR(collector->angle(), angle, 1e-9);

    collector->adjust();
    QUOREL_COMPARE_NEAR(collector->point().x(), point.x(), 1e-6);
    QUOREL_COMPARE_NEAR(collector->point().y(), point.y(), 1e-6);
    QCOMPARE(collector->pos(), collector->point());
    QUOREL_COMPARE_NEAR(collector->rotation(), angle, 1e-9);
    QCOMPARE(collector->mpVehicleDrivInfoCollector->laneNumber, 1);
    QCOMPARE(collector->mpVehicleDrivInfoCollector->toLaneNumber, 1);

    // Shape: 1 m along and 3.5 m across, around the item's position.
    QCOMPARE(collector->shape().boundingRect(), QRectF(-0.5, -1.75, 1.0, 3.5));
    QCOMPARE(collector->boundingRect(), QRectF(-1.5, -2.75, 3.0, 5.5));
    // The polygon is the same rectangle in scene coordinates.
    const QRectF box = collector->polygon().boundingRect();
    const bool across = qFuzzyCompare(angle, 90.0);
    QUOREL_COMPARE_NEAR(box.width(), across ? 3.5 : 1.0, 1e-6);
    QUOREL_COMPARE_NEAR(box.height(), across ? 1.0 : 3.5, 1e-6);
    QUOREL_COMPARE_NEAR(box.center().x(), point.x(), 1e-6);
    QUOREL_COMPARE_NEAR(box.center().y(), point.y(), 1e-6);
}

void TestGVehicleDrivInfoCollector::bandAcrossTheLane()
{
    RoadFixture::setScale(0.5);
    Network net;
    net.addLink(1, RoadFixture::eastward(200.0), {3.5, 3.5});
    auto* collector = net.own(new Collector(collectorRecord(1, 1, -1, 60.0)));
    collector->adjust();
    // 1 m long (2 px) across the whole 7 px wide lane 1 (y 0 .. 7).
    const QRectF box = collector->shape().boundingRect();
    QUOREL_COMPARE_NEAR(box.left(), 59.0, 1e-6);
    QUOREL_COMPARE_NEAR(box.right(), 61.0, 1e-6);
    QUOREL_COMPARE_NEAR(box.top(), 0.0, 1e-6);
    QUOREL_COMPARE_NEAR(box.bottom(), 7.0, 1e-6);
    QCOMPARE(collector->polygon().boundingRect(), box);
    // grown by 1 m (2 px)
    QCOMPARE(collector->boundingRect(), box.adjusted(-2, -2, 2, 2));
}

void TestGVehicleDrivInfoCollector::draggingOnLink_data()
{
    QTest::addColumn<bool>("movable");
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QPointF>("release");
    QTest::addColumn<double>("expectedDistance");
    QTest::newRow("dragged along the lane") << true << QPointF(30, 1) << QPointF(55, 3) << 55.0;
    QTest::newRow("released where pressed: unchanged") << true << QPointF(42, 1) << QPointF(42, 1) << 30.0;
    QTest::newRow("not movable: unchanged") << false << QPointF(30, 1) << QPointF(55, 3) << 30.0;
}

void TestGVehicleDrivInfoCollector::draggingOnLink()
{
    QFETCH(bool, movable);
    QFETCH(QPointF, press);
    QFETCH(QPointF, release);
    QFETCH(double, expectedDistance);
    Network net;
    net.addLink(1, RoadFixture::eastward(100.0), {3.5, 3.5});
    auto* collector = net.own(new Collector(collectorRecord(1, 1, -1, 30.0)));
    collector->adjust();
    collector->setFlag(QGraphicsItem::ItemIsMovable, movable);
    pressAndRelease(collector, press, release);
    QCOMPARE(collector->mPressPoint, press);
    QUOREL_COMPARE_NEAR(collector->distToStart(), expectedDistance, 1e-6);
    QUOREL_COMPARE_NEAR(collector->point().x(), expectedDistance, 1e-6);
    QUOREL_COMPARE_NEAR(collector->point().y(), 1.75, 1e-6);
    QCOMPARE(collector->pos(), QPointF(0, 0));
}

void TestGVehicleDrivInfoCollector::clickOnLaneConnectorSnaps()
{
    Network net;
    connectorNetwork(net, {QPointF(100, 2), QPointF(110, 2), QPointF(110, 12)});
    auto* collector = net.own(new Collector(collectorRecord(7, 1, 1, 5.0)));
    collector->adjust();
    collector->setFlag(QGraphicsItem::ItemIsMovable);
    // A click without movement still snaps the collector onto the centre line.
    pressAndRelease(collector, QPointF(111, 9), QPointF(111, 9));
    QUOREL_COMPARE_NEAR(collector->point().x(), 110.0, 1e-6);
    QUOREL_COMPARE_NEAR(collector->point().y(), 9.0, 1e-6);
    QUOREL_COMPARE_NEAR(collector->distToStart(), 17.0, 1e-6);
    QCOMPARE(collector->mSegmIndex, 1);
    QUOREL_COMPARE_NEAR(collector->angle(), 90.0, 1e-9);
    QUOREL_COMPARE_NEAR(collector->pos().x(), 110.0, 1e-6);
    QUOREL_COMPARE_NEAR(collector->pos().y(), 9.0, 1e-6);
}

void TestGVehicleDrivInfoCollector::interfaceLookups()
{
    RoadFixture::setScale(0.5);
    Network net;
    GLaneConnector* laneConnector = connectorNetwork(net, {});
    GLink* link = net.scene->findGLinkByLinkID(1);
    auto* onLink = net.own(new Collector(collectorRecord(1, 2, 0, 20.0)));
    auto* onConnector = net.own(new Collector(collectorRecord(7, 1, 1, 4.0)));

    QCOMPARE(onLink->link(), static_cast<ILink*>(link));
    QCOMPARE(onLink->lane(), static_cast<ILane*>(link->mlGLane.at(1)));
    QVERIFY(!onLink->connector());
    QVERIFY(!onLink->laneConnector());
    onLink->mpVehicleDrivInfoCollector->laneNumber = 3;
    QVERIFY(!onLink->lane());

    QCOMPARE(onConnector->connector(), static_cast<IConnector*>(net.connector));
    QCOMPARE(onConnector->laneConnector(), static_cast<ILaneConnector*>(laneConnector));
    QVERIFY(!onConnector->link());
    QVERIFY(!onConnector->lane());

    // Metric values at 0.5 m per pixel.
    QCOMPARE(onLink->distToStart(UnitOfMeasure::Metric), 10.0);
    onLink->mpVehicleDrivInfoCollector->laneNumber = 2;
    onLink->setDistToStart(15.0, UnitOfMeasure::Metric);
    QCOMPARE(onLink->distToStart(), 30.0);
    QUOREL_COMPARE_NEAR(onLink->point().x(), 30.0, 1e-6);
    QUOREL_COMPARE_NEAR(onLink->point(UnitOfMeasure::Metric).x(), 15.0, 1e-6);

    onLink->setName(QStringLiteral("北进口"));
    onLink->setFromTime(60);
    onLink->setToTime(1800);
    onLink->setAggregateInterval(120);
    QCOMPARE(onLink->collName(), QStringLiteral("北进口"));
    QCOMPARE(onLink->fromTime(), 60L);
    QCOMPARE(onLink->toTime(), 1800L);
    QCOMPARE(onLink->aggregateInterval(), 120L);
}

void TestGVehicleDrivInfoCollector::connectorReplacesCollector()
{
    Network net;
    GLaneConnector* laneConnector = connectorNetwork(net, {});
    auto* collector = net.own(new Collector(collectorRecord(7, 1, 1, 4.0)));
    collector->mpVehicleDrivInfoCollector->x = -50.0;
    net.scene->mlGVehicleDrivInfoCollector.append(collector);
    net.connector->adjust();
    net.scene->mlGVehicleDrivInfoCollector.clear();
    QPointF expected;
    QVERIFY(laneConnector->getPointByDist(4.0, expected));
    QUOREL_COMPARE_NEAR(collector->point().x(), expected.x(), 1e-6);
    QUOREL_COMPARE_NEAR(collector->point().y(), expected.y(), 1e-6);
}

void TestGVehicleDrivInfoCollector::painting_data()
{
    QTest::addColumn<bool>("detail");
    QTest::addColumn<bool>("simulating");
    QTest::addColumn<bool>("showInSimu");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("expected");   // invalid: nothing drawn
    QTest::newRow("grey band") << true << false << false << false << QColor(Qt::gray);
    QTest::newRow("selected: yellow") << true << false << false << true << QColor(Qt::yellow);
    QTest::newRow("no detail: nothing") << false << false << false << false << QColor();
    QTest::newRow("simulating: nothing") << true << true << false << false << QColor();
    QTest::newRow("simulating, shown in runs") << true << true << true << false << QColor(Qt::gray);
}

void TestGVehicleDrivInfoCollector::painting()
{
    QFETCH(bool, detail);
    QFETCH(bool, simulating);
    QFETCH(bool, showInSimu);
    QFETCH(bool, selected);
    QFETCH(QColor, expected);
    DisplayGuard guard;
    gNetDisplayConfig.mbShowDetail = detail;
    gNetDisplayConfig.mbSimuRunning = simulating;
    gNetDisplayConfig.mbDC_Simu_DispOrNot = showInSimu;
    Network net;
    net.addLink(1, RoadFixture::eastward(100.0), {3.5, 3.5});
    auto* collector = net.own(new Collector(collectorRecord(1, 1, -1, 50.0)));
    collector->adjust();
    collector->setSelected(selected);

    const QPointF centre(50.0, 1.75);
    const QImage image = render(collector, centre, 10.0);
    if (!expected.isValid()) {
        QVERIFY(isWhite(image));
        return;
    }
    QVERIFY(sameColour(image.pixel(imagePixel(centre, centre, 10.0)), expected));
    // The white outline (0.2 m) lies on the band's edge; beyond it nothing.
    QVERIFY(sameColour(image.pixel(imagePixel(QPointF(50.5, 1.75), centre, 10.0)), Qt::white));
    QVERIFY(sameColour(image.pixel(imagePixel(QPointF(52.0, 1.75), centre, 10.0)), Qt::white));
}

void TestGVehicleDrivInfoCollector::releaseStatuses()
{
    Network net;
    net.addLink(1, RoadFixture::eastward(100.0), {3.5});
    auto* collector = net.own(new Collector(collectorRecord(1, 1, -1, 50.0)));
    auto* first = new VehicleStatus();
    auto* second = new VehicleStatus();
    auto* third = new VehicleStatus();
    collector->mhVehicleStatus.insert(11, first);
    collector->mhVehicleStatus.insert(11, second);
    collector->mhVehicleStatus.insert(12, third);
    // A status filed under a second vehicle as well is freed once.
    collector->mhVehicleStatus.insert(13, third);
    collector->mhStatusByKey.insert(1, first);
    collector->mhStatusByKey.insert(2, third);
    collector->mhStatusByInterval.insert(1, first);
    collector->mLastInterval = 5;

    collector->relaeseVehiStatus();
    QVERIFY(collector->mhVehicleStatus.isEmpty());
    QVERIFY(collector->mhStatusByKey.isEmpty());
    QVERIFY(collector->mhStatusByInterval.isEmpty());
    QCOMPARE(collector->mLastInterval, 1);
    // Releasing again (as the destructor does) finds nothing to free.
    collector->relaeseVehiStatus();
    QVERIFY(collector->mhVehicleStatus.isEmpty());
}

QUOREL_TEST_MAIN(TestGVehicleDrivInfoCollector)
#include "tst_GVehicleDrivInfoCollector.moc"
