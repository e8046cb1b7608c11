// The accident zone: its time intervals (adding, updating, removing and
// switching, also from another thread), its interface without a road, and the
// colours it paints.

#include "tst_zones_fixture.h"

#include "VELK_NET/items/road/GVertex.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QCoreApplication>

#include <thread>

using namespace ZonesFixture;

namespace {

const QList<double> kThreeLanes{3.5, 3.5, 3.5};

AccidentZoneInterval* interval(int id, int zoneId, int start, int end, float location, float length,
                               const QList<int>& lanes)
{
    auto* result = new AccidentZoneInterval;
    result->intervalID = id;
    result->accidentZoneID = zoneId;
    result->mStartTime = start;
    result->mEndTime = end;
    result->param->location = location;
    result->param->zoneLength = length;
    result->param->limitedSpeed = 5.0;
    result->param->controlLength = 50.0;
    result->param->laneNumbers = lanes;
    return result;
}

Online::DynaAccidentZoneIntervalParam param(int start, int end)
{
    Online::DynaAccidentZoneIntervalParam p;
    p.accidentZoneId = 3;
    p.startTime = start;
    p.endTime = end;
    p.length = 10.0;
    p.location = 20.0;
    p.limitedSpeed = 5.0;
    p.controlLength = 40.0;
    p.laneNumbers = {0, 1};
    return p;
}

} // namespace

class TestGAccidentZone : public QObject
{
    Q_OBJECT

private slots:
    void addInterval_data();
    void addInterval();
    void addIntervalWithoutId();
    void updateInterval_data();
    void updateInterval();
    void removeInterval();
    void switchInterval();
    void switchFromRunThread();
    void dragMovesFirstInterval();
    void withoutRoad();
    void paintColours_data();
    void paintColours();
};

void TestGAccidentZone::addInterval_data()
{
    QTest::addColumn<bool>("hasInterval");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<double>("location");
    QTest::addColumn<QList<int>>("lanes");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("starts where the last one ends") << true << 600 << 900 << 20.0 << QList<int>{0} << true;
    QTest::newRow("starts a second earlier") << true << 599 << 900 << 20.0 << QList<int>{0} << false;
    QTest::newRow("location 0") << true << 600 << 900 << 0.0 << QList<int>{0} << false;
    QTest::newRow("no lanes") << true << 600 << 900 << 20.0 << QList<int>{} << false;
    QTest::newRow("ends where it starts") << true << 900 << 900 << 20.0 << QList<int>{0} << false;
    QTest::newRow("the zone's first: nothing to follow") << false << 0 << 300 << 20.0 << QList<int>{0} << true;
}

void TestGAccidentZone::addInterval()
{
    QFETCH(bool, hasInterval);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(double, location);
    QFETCH(QList<int>, lanes);
    QFETCH(bool, accepted);

    ZoneScene scene(0.5);
    scene.addLink(1, RoadFixture::eastward(200.0), kThreeLanes);
    AccidentZone* record = accidentRecord(3, 1, 10.0, 20.0, {1});
    if (hasInterval)
        record->intervals.append(interval(1000, 3, 0, 600, 10.0f, 20.0f, {1}));
    auto* zone = scene.add(new GAccidentZone(record));
    Online::DynaAccidentZoneIntervalParam p = param(start, end);
    p.location = location;
    p.laneNumbers = lanes;

    IAccidentZoneInterval* added = zone->addAccidentZoneInterval(p);
    QCOMPARE(bool(added), accepted);
    QCOMPARE(zone->accidentZoneIntervals().size(), (hasInterval ? 1 : 0) + (accepted ? 1 : 0));
    if (!accepted)
        return;
    QVERIFY(added->intervalId() > 0);
    QCOMPARE(added->accidentZoneId(), 3L);
    QCOMPARE(added->startTime(), long(start));
    // Metres at half a metre per scene unit.
    QUOREL_COMPARE_NEAR(added->location(), 40.0, 1e-9);
    QUOREL_COMPARE_NEAR(added->length(), 20.0, 1e-9);
    QUOREL_COMPARE_NEAR(added->controlLength(), 80.0, 1e-9);
    QCOMPARE(added->laneNumbers(), lanes);
    QCOMPARE(zone->findAccidentZoneIntervalById(added->intervalId()), added);
    QCOMPARE(zone->findAccidentZoneIntervalByStartTime(start), added);
    // The zone's own parameters change only when the interval is made current.
    QCOMPARE(zone->mpAccidentZone->location, 10.0f);
}

void TestGAccidentZone::addIntervalWithoutId()
{
    // No network file to draw an id from: nothing is added.
    ZonesFixture::Root root;
    auto* zone = new GAccidentZone(accidentRecord(3, 1, 10.0, 20.0, {1}));
    QVERIFY(!zone->addAccidentZoneInterval(param(0, 300)));
    QVERIFY(zone->accidentZoneIntervals().isEmpty());
    delete zone;
}

void TestGAccidentZone::updateInterval_data()
{
    QTest::addColumn<int>("intervalId");
    QTest::addColumn<int>("zoneId");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("updated");

    QTest::newRow("first of two, its own times: before the last one's end") << 1 << 3 << 0 << 600 << false;
    QTest::newRow("after the last one") << 2 << 3 << 1200 << 1500 << true;
    QTest::newRow("another zone's id") << 2 << 4 << 1200 << 1500 << false;
    QTest::newRow("an interval the zone lacks") << 9 << 3 << 1200 << 1500 << false;
}

void TestGAccidentZone::updateInterval()
{
    QFETCH(int, intervalId);
    QFETCH(int, zoneId);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, updated);

    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(200.0), kThreeLanes);
    AccidentZone* record = accidentRecord(3, 1, 10.0, 20.0, {1});
    record->intervals.append(interval(1, 3, 0, 600, 10.0f, 20.0f, {1}));
    record->intervals.append(interval(2, 3, 600, 1200, 30.0f, 5.0f, {2}));
    auto* zone = scene.add(new GAccidentZone(record));
    Online::DynaAccidentZoneIntervalParam p = param(start, end);
    p.id = intervalId;
    p.accidentZoneId = zoneId;

    QCOMPARE(zone->updateAccidentZoneInterval(p), updated);
    IAccidentZoneInterval* changed = zone->findAccidentZoneIntervalById(2);
    QCOMPARE(changed->startTime(), updated ? 1200L : 600L);
    QUOREL_COMPARE_NEAR(changed->location(), updated ? 20.0 : 30.0, 1e-9);
    QCOMPARE(changed->laneNumbers(), (updated ? QList<int>{0, 1} : QList<int>{2}));
    QCOMPARE(zone->mpAccidentZone->location, 10.0f);
}

void TestGAccidentZone::removeInterval()
{
    ZoneScene scene;
    AccidentZone* record = accidentRecord(3, 1, 10.0, 20.0, {1});
    record->intervals.append(interval(1, 3, 0, 600, 10.0f, 20.0f, {1}));
    record->intervals.append(interval(2, 3, 600, 1200, 30.0f, 5.0f, {2}));
    auto* zone = scene.add(new GAccidentZone(record));
    zone->removeAccidentZoneInterval(7);
    QCOMPARE(zone->accidentZoneIntervals().size(), 2);
    zone->removeAccidentZoneInterval(1);
    QCOMPARE(zone->accidentZoneIntervals().size(), 1);
    QCOMPARE(zone->accidentZoneIntervals().first()->intervalId(), 2L);
}

void TestGAccidentZone::switchInterval()
{
    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(200.0), kThreeLanes);
    AccidentZone* record = accidentRecord(3, 1, 10.0, 20.0, {1});
    record->intervals.append(interval(1, 3, 0, 600, 10.0f, 20.0f, {1}));
    record->intervals.append(interval(2, 3, 600, 1200, 40.0f, 10.0f, {0, 1}));
    auto* zone = scene.add(new GAccidentZone(record));

    emit zone->sigSwitchAccidentZoneInterval(1);
    QCOMPARE(record->location, 40.0f);
    QCOMPARE(record->zoneLength, 10.0f);
    QCOMPARE(record->lanes.size(), 2);
    QCOMPARE(record->lanes.at(1)->laneNumber, 1);
    QVERIFY(record->intervals.at(1)->applied);
    // Two lanes: the handles stand on the border between them (y = 1.75).
    QUOREL_COMPARE_NEAR(QLineF(zone->mpStartVertex->pos(), QPointF(40, 1.75)).length(), 0.0, 1e-6);
    QUOREL_COMPARE_NEAR(QLineF(zone->mpEndVertex->pos(), QPointF(50, 1.75)).length(), 0.0, 1e-6);
    // A position the zone lacks changes nothing.
    emit zone->sigSwitchAccidentZoneInterval(5);
    QCOMPARE(record->location, 40.0f);
}

void TestGAccidentZone::switchFromRunThread()
{
    ZoneScene scene;
    scene.addLink(1, RoadFixture::eastward(200.0), kThreeLanes);
    AccidentZone* record = accidentRecord(3, 1, 10.0, 20.0, {1});
    record->intervals.append(interval(1, 3, 0, 600, 10.0f, 20.0f, {1}));
    record->intervals.append(interval(2, 3, 600, 1200, 40.0f, 10.0f, {1}));
    auto* zone = scene.add(new GAccidentZone(record));

    // Emitted on another thread, the switch waits for the item's own thread.
    std::thread run([zone] { emit zone->sigSwitchAccidentZoneInterval(1); });
    run.join();
    QCOMPARE(record->location, 10.0f);
    QCoreApplication::processEvents();
    QCOMPARE(record->location, 40.0f);
}

void TestGAccidentZone::dragMovesFirstInterval()
{
    ZoneScene scene;
    View view;
    scene.addLink(1, RoadFixture::eastward(200.0), kThreeLanes);
    AccidentZone* record = accidentRecord(3, 1, 10.0, 20.0, {1});
    record->intervals.append(interval(1, 3, 0, 600, 10.0f, 20.0f, {1}));
    record->intervals.append(interval(2, 3, 600, 1200, 40.0f, 10.0f, {1}));
    auto* zone = scene.add(new GAccidentZone(record));
    // A press with the left button on the selected end handle, then the drag.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.view.viewport(), &press);
    zone->mpEndVertex->setFlag(QGraphicsItem::ItemIsSelectable, true);
    zone->mpEndVertex->setSelected(true);
    zone->mpEndVertex->setPos(60.0, 0.0);
    QCOMPARE(record->zoneLength, 50.0f);
    QCOMPARE(record->intervals.at(0)->param->zoneLength, 50.0f);
    QCOMPARE(record->intervals.at(1)->param->zoneLength, 10.0f);
}

void TestGAccidentZone::withoutRoad()
{
    ZoneScene scene;
    auto* zone = scene.add(new GAccidentZone(accidentRecord(3, 99, 10.0, 20.0, {1})));
    QCOMPARE(zone->road(), nullptr);
    QCOMPARE(zone->roadId(), -1L);
    QCOMPARE(zone->roadType(), QString());
    QVERIFY(!zone->mpStartVertex);
    QVERIFY(zone->mPolygon.isEmpty());
    QCOMPARE(zone->type(), 66539);
    QCOMPARE(zone->tableName(), QStringLiteral("AccidentZone"));
    QCOMPARE(GAccidentZone::iToGAccidentZone(zone), zone);
    QCOMPARE(GAccidentZone::iToGAccidentZone(nullptr), nullptr);
}

void TestGAccidentZone::paintColours_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("outline");

    QTest::newRow("not selected: dark red, yellowish outline") << false << QColor(Qt::darkRed) << QColor("#cdcd00");
    QTest::newRow("selected: yellow") << true << QColor(Qt::yellow) << QColor(Qt::yellow);
}

void TestGAccidentZone::paintColours()
{
    QFETCH(bool, selected);
    QFETCH(QColor, fill);
    QFETCH(QColor, outline);

    // A tenth of a metre per scene unit: the lanes are 35 units wide.
    ZoneScene scene(0.1);
    scene.addLink(1, RoadFixture::eastward(1000.0), kThreeLanes);
    auto* zone = scene.add(new GAccidentZone(accidentRecord(3, 1, 100.0, 800.0, {1})));
    zone->setSelected(selected);
    const QImage image = render(zone, QRectF(0, -50, 1000, 100));
    QCOMPARE(pixel(image, QPointF(200, 50)), fill);
    // The outline is 0.2 m (2 units) wide along the lane's right border at y = 17.5.
    QCOMPARE(pixel(image, QPointF(200, 50 + 17)), outline);
}

QUOREL_TEST_MAIN(TestGAccidentZone)
#include "tst_GAccidentZone.moc"
