// The travel detector items: a start and an end item sharing one record,
// placement on a link or lane connector, the interface for both ends from
// either item, drawing with the shared highlight, dragging and the travel
// records of a run.

#include "tests/common/QuorelTest.h"
#include "tst_detector_fixture.h"

#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_NET/common/VehiTravel.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VelkInterfaces/views/ILaneConnector.h"

#include <memory>

using namespace DetectorFixture;

namespace {

class Detector : public GVehicleTravelDetector
{
public:
    using GVehicleTravelDetector::GVehicleTravelDetector;
    using GVehicleTravelDetector::mousePressEvent;
    using GVehicleTravelDetector::mouseReleaseEvent;
};

// Start on link 1 at startDist, end on the lane connector 1 -> 1 of connector 7.
std::unique_ptr<VehicleTravelDetector> pairRecord(double startDist, double endDist)
{
    auto record = std::make_unique<VehicleTravelDetector>();
    record->detectorId = 5;
    record->name = QStringLiteral("行程1");
    record->startRoadId = 1;
    record->startDist = startDist;
    record->teminalRoadId = 7;
    record->teminal_laneNumber = 1;
    record->teminal_toLaneNumber = 1;
    record->teminalDist = endDist;
    return record;
}

struct Pair {
    Detector* start = nullptr;
    Detector* end = nullptr;
};

Pair makePair(Network& net, VehicleTravelDetector* record)
{
    Pair pair;
    pair.start = net.own(new Detector(record, true, nullptr));
    pair.end = net.own(new Detector(record, false, nullptr));
    pair.start->mpPartner = pair.end;
    pair.end->mpPartner = pair.start;
    return pair;
}

const QList<QPointF> kBend = {QPointF(100, 2), QPointF(110, 2), QPointF(110, 12)};

} // namespace

class TestGVehicleTravelDetector : public QObject
{
    Q_OBJECT

private slots:
    void init() { RoadFixture::setScale(1.0); }

    void pairOnLinkAndConnector();
    void endsAnsweredByEitherItem();
    void settingADistanceReplacesThatEnd();
    void pointOfALinkEndIsTheLinkMiddle();
    void polygons();
    void painting_data();
    void painting();
    void hiddenWhileSimulating_data();
    void hiddenWhileSimulating();
    void dragging();
    void missingRoad();
    void deletingOneEnd();
    void releaseTravels();
};

void TestGVehicleTravelDetector::pairOnLinkAndConnector()
{
    Network net;
    GLaneConnector* laneConnector = connectorNetwork(net, kBend);
    GLink* link = net.scene->findGLinkByLinkID(1);
    auto record = pairRecord(30.0, 15.0);
    const Pair pair = makePair(net, record.get());

    QCOMPARE(pair.start->type(), 65548);
    QCOMPARE(QString::fromLatin1(pair.start->metaObject()->className()), QStringLiteral("GVehicleTravelDetector"));
    QVERIFY(pair.start->isStartDetector());
    QVERIFY(!pair.end->isStartDetector());
    QCOMPARE(pair.start->mpRoadItem, static_cast<ISection*>(link));
    QVERIFY(!pair.start->mpGLaneConnector);
    QCOMPARE(pair.start->zValue(), link->zValue() + 0.1);
    QCOMPARE(pair.start->pos(), QPointF(0, 0));
    QCOMPARE(pair.end->mpRoadItem, static_cast<ISection*>(net.connector));
    QCOMPARE(pair.end->mpGLaneConnector, laneConnector);
    QCOMPARE(pair.end->zValue(), net.connector->zValue() + 0.01);
    QCOMPARE(pair.end->mSegmIndex, 1);
    QUOREL_COMPARE_NEAR(pair.end->angle(), 90.0, 1e-9);
    QCOMPARE(pair.start->mLastInterval, 1);

    pair.start->adjust();
    pair.end->adjust();
    QUOREL_COMPARE_NEAR(record->startX, 30.0, 1e-6);
    QUOREL_COMPARE_NEAR(record->startY, 0.0, 1e-6);
    QUOREL_COMPARE_NEAR(record->teminalX, 110.0, 1e-6);
    QUOREL_COMPARE_NEAR(record->teminalY, 7.0, 1e-6);
    QCOMPARE(pair.end->pos(), QPointF(110, 7));
    QUOREL_COMPARE_NEAR(pair.end->rotation(), 90.0, 1e-9);
    QCOMPARE(GVehicleTravelDetector::iToGVehicleTravelDetector(pair.end), static_cast<GVehicleTravelDetector*>(pair.end));
}

void TestGVehicleTravelDetector::endsAnsweredByEitherItem()
{
    RoadFixture::setScale(0.5);
    Network net;
    GLaneConnector* laneConnector = connectorNetwork(net, {});
    GLink* link = net.scene->findGLinkByLinkID(1);
    auto record = pairRecord(30.0, 4.0);
    const Pair pair = makePair(net, record.get());
    for (Detector* item : {pair.start, pair.end}) {
        QCOMPARE(item->id(), 5L);
        QCOMPARE(item->detectorName(), QStringLiteral("行程1"));
        QVERIFY(item->isOnLink_startDetector());
        QVERIFY(!item->isOnLink_endDetector());
        QVERIFY(!item->laneConnector_startDetector());
        QCOMPARE(item->laneConnector_endDetector(), static_cast<ILaneConnector*>(laneConnector));
        QCOMPARE(item->link_startDetector(), static_cast<ILink*>(link));
        QVERIFY(!item->link_endDetector());
        QCOMPARE(item->distance_startDetector(UnitOfMeasure::Metric), 15.0);
        QCOMPARE(item->distance_endDetector(), 4.0);
    }
    QPointF expected;
    QVERIFY(laneConnector->getPointByDist(4.0, expected));
    QCOMPARE(pair.start->point_endDetector(), expected);
    QCOMPARE(pair.start->point_endDetector(UnitOfMeasure::Metric), expected * 0.5);

    pair.end->setName(QStringLiteral("行程2"));
    pair.end->setFromTime(2);
    pair.end->setToTime(900);
    pair.end->setAggregateInterval(60);
    QCOMPARE(pair.start->detectorName(), QStringLiteral("行程2"));
    QCOMPARE(pair.start->fromTime(), 2L);
    QCOMPARE(pair.start->toTime(), 900L);
    QCOMPARE(pair.start->aggregateInterval(), 60L);
}

void TestGVehicleTravelDetector::settingADistanceReplacesThatEnd()
{
    RoadFixture::setScale(0.5);
    Network net;
    connectorNetwork(net, kBend);
    auto record = pairRecord(30.0, 5.0);
    const Pair pair = makePair(net, record.get());
    pair.start->adjust();
    // Given to the end item, the start's new distance re-places the start item.
    pair.end->setDistance_startDetector(20.0, UnitOfMeasure::Metric);
    QCOMPARE(record->startDist, 40.0);
    QUOREL_COMPARE_NEAR(record->startX, 40.0, 1e-6);
    pair.start->setDistance_endDetector(15.0);
    QCOMPARE(record->teminalDist, 15.0);
    QUOREL_COMPARE_NEAR(record->teminalX, 110.0, 1e-6);
    QUOREL_COMPARE_NEAR(record->teminalY, 7.0, 1e-6);
    QCOMPARE(pair.end->pos(), QPointF(110, 7));
    QCOMPARE(pair.end->mSegmIndex, 1);
}

void TestGVehicleTravelDetector::pointOfALinkEndIsTheLinkMiddle()
{
    Network net;
    GLink* link = net.addLink(1, RoadFixture::eastward(100.0, 10.0), {3.5, 3.5, 3.5});
    auto record = pairRecord(30.0, 0.0);
    record->teminalRoadId = 1;
    record->teminal_laneNumber = 0;
    record->teminal_toLaneNumber = 0;
    record->teminalDist = 80.0;
    const Pair pair = makePair(net, record.get());
    QPointF first, third;
    QVERIFY(link->mlGLane.at(0)->getPointByDist(30.0, first));
    QVERIFY(link->mlGLane.at(2)->getPointByDist(30.0, third));
    const QPointF middle = pair.end->point_startDetector();
    QCOMPARE(middle, (first + third) / 2.0);
    QUOREL_COMPARE_NEAR(middle.y(), 10.0, 1e-6);
    QUOREL_COMPARE_NEAR(pair.start->point_endDetector().x(), 80.0, 1e-6);
    // No such point: (0, 0).
    record->startDist = 500.0;
    QCOMPARE(pair.start->point_startDetector(), QPointF(0, 0));
}

void TestGVehicleTravelDetector::polygons()
{
    DisplayGuard guard;
    Network net;
    connectorNetwork(net, kBend);
    auto record = pairRecord(30.0, 5.0);
    const Pair pair = makePair(net, record.get());
    pair.start->adjust();
    pair.end->adjust();
    // The start: a band 2 m long across the whole link (two 3.5 m lanes).
    const QRectF startBox = pair.end->polygon_startDetector().boundingRect();
    QUOREL_COMPARE_NEAR(startBox.left(), 29.0, 1e-6);
    QUOREL_COMPARE_NEAR(startBox.right(), 31.0, 1e-6);
    QUOREL_COMPARE_NEAR(startBox.top(), -3.5, 1e-6);
    QUOREL_COMPARE_NEAR(startBox.bottom(), 3.5, 1e-6);
    QCOMPARE(pair.start->polygon_startDetector(), pair.end->polygon_startDetector());
    QCOMPARE(pair.start->boundingRect(), pair.start->shape().boundingRect().adjusted(-1, -1, 1, 1));
    // The end: 2 m along and 3.5 m across the lane connector, in scene coordinates.
    const QRectF endBox = pair.start->polygon_endDetector().boundingRect();
    QUOREL_COMPARE_NEAR(endBox.left(), 104.0, 1e-6);
    QUOREL_COMPARE_NEAR(endBox.right(), 106.0, 1e-6);
    QUOREL_COMPARE_NEAR(endBox.top(), 0.25, 1e-6);
    QUOREL_COMPARE_NEAR(endBox.bottom(), 3.75, 1e-6);
    QCOMPARE(pair.end->shape().boundingRect(), QRectF(-1.0, -1.75, 2.0, 3.5));
    // Without a partner the other end has no polygon.
    pair.start->mpPartner = nullptr;
    QVERIFY(pair.start->polygon_endDetector().isEmpty());
    pair.start->mpPartner = pair.end;
}

void TestGVehicleTravelDetector::painting_data()
{
    QTest::addColumn<bool>("startItem");
    QTest::addColumn<int>("selected");   // 0 none, 1 this item, 2 the partner
    QTest::addColumn<QColor>("expected");
    QTest::newRow("start: green") << true << 0 << QColor(Qt::green);
    QTest::newRow("end: red") << false << 0 << QColor(Qt::red);
    QTest::newRow("start selected: yellow") << true << 1 << QColor(Qt::yellow);
    QTest::newRow("partner selected: yellow") << true << 2 << QColor(Qt::yellow);
    QTest::newRow("end with its start selected: yellow") << false << 2 << QColor(Qt::yellow);
}

void TestGVehicleTravelDetector::painting()
{
    QFETCH(bool, startItem);
    QFETCH(int, selected);
    QFETCH(QColor, expected);
    DisplayGuard guard;
    Network net;
    net.addLink(1, RoadFixture::eastward(100.0), {3.5, 3.5});
    auto record = pairRecord(30.0, 0.0);
    record->teminalRoadId = 1;
    record->teminal_laneNumber = 0;
    record->teminal_toLaneNumber = 0;
    record->teminalDist = 70.0;
    const Pair pair = makePair(net, record.get());
    pair.start->adjust();
    pair.end->adjust();
    Detector* item = startItem ? pair.start : pair.end;
    if (selected == 1)
        item->setSelected(true);
    else if (selected == 2)
        item->mpPartner->setSelected(true);
    const QPointF centre = startItem ? QPointF(30, 0) : QPointF(70, 0);
    const QImage image = render(item, centre, 10.0);
    QVERIFY(sameColour(image.pixel(imagePixel(centre, centre, 10.0)), expected));
    QVERIFY(sameColour(image.pixel(imagePixel(centre + QPointF(0.9, 3.0), centre, 10.0)), expected));
    QVERIFY(sameColour(image.pixel(imagePixel(centre + QPointF(1.5, 0.0), centre, 10.0)), Qt::white));
}

void TestGVehicleTravelDetector::hiddenWhileSimulating_data()
{
    QTest::addColumn<bool>("simulating");
    QTest::addColumn<bool>("showInSimu");
    QTest::addColumn<bool>("hideLinks");
    QTest::addColumn<bool>("shown");
    QTest::newRow("simulating") << true << false << false << false;
    QTest::newRow("simulating, shown in runs") << true << true << false << true;
    QTest::newRow("links hidden") << false << false << true << false;
}

void TestGVehicleTravelDetector::hiddenWhileSimulating()
{
    QFETCH(bool, simulating);
    QFETCH(bool, showInSimu);
    QFETCH(bool, hideLinks);
    QFETCH(bool, shown);
    DisplayGuard guard;
    Network net;
    connectorNetwork(net, kBend);
    auto record = pairRecord(30.0, 5.0);
    const Pair pair = makePair(net, record.get());
    pair.start->adjust();
    pair.end->adjust();
    gNetDisplayConfig.mbSimuRunning = simulating;
    gNetDisplayConfig.mbTC_Simu_DispOrNot = showInSimu;
    gNetDisplayConfig.mbLink_HideOrNot = hideLinks;
    for (Detector* item : {pair.start, pair.end}) {
        QCOMPARE(item->shape().isEmpty(), !shown);
        QCOMPARE(item->boundingRect().isEmpty(), !shown);
    }
    QCOMPARE(isWhite(render(pair.start, QPointF(30, 0), 10.0)), !shown);
}

void TestGVehicleTravelDetector::dragging()
{
    Network net;
    connectorNetwork(net, kBend);
    auto record = pairRecord(30.0, 5.0);
    const Pair pair = makePair(net, record.get());
    pair.start->adjust();
    pair.end->adjust();
    pair.start->setFlag(QGraphicsItem::ItemIsMovable);
    pair.end->setFlag(QGraphicsItem::ItemIsMovable);

    pressAndRelease(pair.start, QPointF(30, 1), QPointF(30, 1));
    QCOMPARE(record->startDist, 30.0);
    pressAndRelease(pair.start, QPointF(30, 1), QPointF(64, -2));
    QUOREL_COMPARE_NEAR(record->startDist, 64.0, 1e-6);
    QUOREL_COMPARE_NEAR(record->startX, 64.0, 1e-6);
    QUOREL_COMPARE_NEAR(record->startY, 0.0, 1e-6);
    QCOMPARE(pair.start->pos(), QPointF(0, 0));

    pressAndRelease(pair.end, QPointF(105, 2), QPointF(111, 9));
    QUOREL_COMPARE_NEAR(record->teminalDist, 17.0, 1e-6);
    QUOREL_COMPARE_NEAR(pair.end->pos().x(), 110.0, 1e-6);
    QUOREL_COMPARE_NEAR(pair.end->pos().y(), 9.0, 1e-6);
    QUOREL_COMPARE_NEAR(pair.end->angle(), 90.0, 1e-9);
}

void TestGVehicleTravelDetector::missingRoad()
{
    Network net;
    net.addLink(1, RoadFixture::eastward(100.0), {3.5});
    auto record = pairRecord(30.0, 5.0);
    record->startRoadId = 9;
    record->startX = 3.0;
    const Pair pair = makePair(net, record.get());
    for (Detector* item : {pair.start, pair.end}) {
        QVERIFY(!item->mpRoadItem);
        item->adjust();
        QVERIFY(item->shape().isEmpty());
    }
    QCOMPARE(record->startX, 3.0);
    QVERIFY(!pair.start->link_startDetector());
    QVERIFY(!pair.start->laneConnector_endDetector());
    QCOMPARE(pair.start->point_startDetector(), QPointF(0, 0));
    QCOMPARE(pair.start->point_endDetector(), QPointF(0, 0));
    QVERIFY(pair.start->polygon_endDetector().isEmpty());
}

void TestGVehicleTravelDetector::deletingOneEnd()
{
    Network net;
    net.addLink(1, RoadFixture::eastward(100.0), {3.5});
    auto record = pairRecord(30.0, 5.0);
    auto* start = new Detector(record.get(), true, nullptr);
    auto* end = net.own(new Detector(record.get(), false, nullptr));
    start->mpPartner = end;
    end->mpPartner = start;
    delete start;
    // The other end no longer answers through the deleted item.
    QVERIFY(!end->mpPartner);
    QVERIFY(end->polygon_startDetector().isEmpty());
    QCOMPARE(record->detectorId, 5);
}

void TestGVehicleTravelDetector::releaseTravels()
{
    Network net;
    net.addLink(1, RoadFixture::eastward(100.0), {3.5});
    auto record = pairRecord(30.0, 5.0);
    const Pair pair = makePair(net, record.get());
    auto* first = new VehiTravel();
    auto* second = new VehiTravel();
    pair.start->mhVehiTravel.insert(1, first);
    pair.start->mhVehiTravel.insert(1, second);
    pair.start->mhVehiTravelIndex.insert(101, first);
    pair.start->mLastInterval = 4;
    pair.start->releaseVehiTravel();
    QVERIFY(pair.start->mhVehiTravel.isEmpty());
    QVERIFY(pair.start->mhVehiTravelIndex.isEmpty());
    QCOMPARE(pair.start->mLastInterval, 1);
}

QUOREL_TEST_MAIN(TestGVehicleTravelDetector)
#include "tst_GVehicleTravelDetector.moc"
