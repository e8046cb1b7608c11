// The vehicle detector item: placement on a lane or lane connector, keeping
// the record inside the lane, the outline and its drawing, sliding along the
// lane, the detection records and the undo record of its removal.

#include "tests/common/QuorelTest.h"
#include "tst_signal_fixture.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/detectors/VehicleDetector.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/signal/GVehicleDetector.h"
#include "VELK_NET/items/signal/SignalItemUndo.h"

#include <cmath>
#include <memory>

using namespace SignalFixture;

namespace {

class ExposedDetector : public GVehicleDetector
{
public:
    using GVehicleDetector::GVehicleDetector;
    using GVehicleDetector::mouseMoveEvent;
    using GVehicleDetector::mousePressEvent;
    using GVehicleDetector::mouseReleaseEvent;
};

// Record of a detector on lane `laneNumber` of a link (toLaneNumber < 0) or on
// a lane connector; lengths in scene pixels.
std::unique_ptr<VehicleDetector> detectorRecord(int roadId, int laneNumber, int toLaneNumber, double length,
                                                double distToTerminal)
{
    auto record = std::make_unique<VehicleDetector>();
    record->vehicleDetectorId = 4;
    record->roadId = roadId;
    record->laneNumber = laneNumber;
    record->toLaneNumber = toLaneNumber;
    record->length = length;
    record->distToTerminal = distToTerminal;
    return record;
}

struct DisplayGuard {
    NetDisplayConfig& config = gNetDisplayConfig;
    bool simulating = config.mbSimuRunning;
    bool detail = config.mbShowDetail;
    ~DisplayGuard()
    {
        config.mbSimuRunning = simulating;
        config.mbShowDetail = detail;
    }
};

bool finitePolygon(const QPolygonF& polygon)
{
    for (const QPointF& p : polygon) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return false;
    }
    return true;
}

} // namespace

class TestGVehicleDetector : public QObject
{
    Q_OBJECT

private slots:
    void init() { RoadFixture::setScale(1.0); }

    void onLink();
    void adjust_data();
    void adjust();
    void outlineOnLink_data();
    void outlineOnLink();
    void boundsWidenedByMetres();
    void drawing_data();
    void drawing();
    void slidingAlongTheLane_data();
    void slidingAlongTheLane();
    void onLaneConnector();
    void missingRoad();
    void detectionRecords();
    void removalUndoRecord();
};

void TestGVehicleDetector::onLink()
{
    Network net;
    GLink* link = net.addLink(1, RoadFixture::eastward(100.0), {3.5, 3.5});
    auto record = detectorRecord(1, 2, -1, 4.0, 10.0);
    auto* detector = net.own(new GVehicleDetector(record.get(), nullptr));

    QCOMPARE(detector->type(), 65555);
    QCOMPARE(QString::fromLatin1(detector->metaObject()->className()), QStringLiteral("GVehicleDetector"));
    QCOMPARE(detector->mpRoadItem, static_cast<QGraphicsItem*>(link));
    QCOMPARE(detector->parentItem(), static_cast<QGraphicsItem*>(link));
    QCOMPARE(detector->zValue(), link->zValue() + 0.1);
    QCOMPARE(detector->lane(), link->mlGLane.at(1));
    QVERIFY(!detector->laneConnector());
    QVERIFY(detector->flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(!detector->mpCurrVehicle);
    QCOMPARE(detector->mDetectState, GVehicleDetector::kFree);
}

void TestGVehicleDetector::adjust_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("laneLength");
    QTest::addColumn<int>("laneNumber");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("dist");
    QTest::addColumn<double>("expectedLength");
    QTest::addColumn<double>("expectedDist");

    QTest::newRow("inside the lane: unchanged") << 1.0 << 100.0 << 1 << 4.0 << 10.0 << 4.0 << 10.0;
    // 2 - 0.001; the distance 1 still leaves half the length on both sides
    QTest::newRow("3 m long on a 2 m lane: 2 m minus 0.001 m") << 1.0 << 2.0 << 1 << 3.0 << 1.0 << 1.999 << 1.0;
    // 4 / 2 + 0.001
    QTest::newRow("closer to the end than half its length") << 1.0 << 100.0 << 1 << 4.0 << 1.0 << 4.0 << 2.001;
    // 100 - 4 / 2 - 0.001
    QTest::newRow("beyond the lane start") << 1.0 << 100.0 << 1 << 4.0 << 99.0 << 4.0 << 97.999;
    // at 0.5 m per px the margin 0.001 m is 0.002 px: 8 / 2 + 0.002
    QTest::newRow("margin in metres") << 0.5 << 100.0 << 1 << 8.0 << 1.0 << 8.0 << 4.002;
    QTest::newRow("lane number above the lane count: unchanged") << 1.0 << 2.0 << 3 << 3.0 << 1.0 << 3.0 << 1.0;
    QTest::newRow("lane number 0: unchanged") << 1.0 << 2.0 << 0 << 3.0 << 1.0 << 3.0 << 1.0;
}

void TestGVehicleDetector::adjust()
{
    QFETCH(double, scale);
    QFETCH(double, laneLength);
    QFETCH(int, laneNumber);
    QFETCH(double, length);
    QFETCH(double, dist);
    QFETCH(double, expectedLength);
    QFETCH(double, expectedDist);

    RoadFixture::setScale(scale);
    Network net;
    net.addLink(1, RoadFixture::eastward(laneLength), {3.5, 3.5});
    auto record = detectorRecord(1, laneNumber, -1, length, dist);
    auto* detector = net.own(new GVehicleDetector(record.get(), nullptr));
    detector->adjust();
    QUOREL_COMPARE_NEAR(record->length, expectedLength, 1e-9);
    QUOREL_COMPARE_NEAR(record->distToTerminal, expectedDist, 1e-9);
}

void TestGVehicleDetector::outlineOnLink_data()
{
    QTest::addColumn<QList<QVector3D>>("points");
    QTest::addColumn<int>("laneNumber");
    QTest::addColumn<double>("dist");
    QTest::addColumn<QRectF>("expected");   // null: no outline

    const QList<QVector3D> straight = RoadFixture::eastward(100.0);
    const QList<QVector3D> withVertex = {QVector3D(0, 0, 0), QVector3D(50, 0, 0), QVector3D(100, 0, 0)};
    // Lane 1 of two 3.5 m lanes lies 1.75 px right of the link line (y + 1.75);
    // the band is 4 px long and 3.5 - 0.7 = 2.8 px wide: y 0.35 .. 3.15.
    QTest::newRow("straight lane, 10 px before its end") << straight << 1 << 10.0 << QRectF(QPointF(88, 0.35), QPointF(92, 3.15));
    QTest::newRow("left lane") << straight << 2 << 10.0 << QRectF(QPointF(88, -3.15), QPointF(92, -0.35));
    QTest::newRow("over an inner vertex") << withVertex << 1 << 50.0 << QRectF(QPointF(48, 0.35), QPointF(52, 3.15));
    QTest::newRow("starting on an inner vertex") << withVertex << 1 << 48.0 << QRectF(QPointF(50, 0.35), QPointF(54, 3.15));
    QTest::newRow("lane number above the lane count: none") << straight << 3 << 10.0 << QRectF();
}

void TestGVehicleDetector::outlineOnLink()
{
    QFETCH(QList<QVector3D>, points);
    QFETCH(int, laneNumber);
    QFETCH(double, dist);
    QFETCH(QRectF, expected);

    Network net;
    net.addLink(1, points, {3.5, 3.5});
    auto record = detectorRecord(1, laneNumber, -1, 4.0, dist);
    auto* detector = net.own(new GVehicleDetector(record.get(), nullptr));

    const QPolygonF outline = detector->outline();
    if (expected.isNull()) {
        QVERIFY(outline.isEmpty());
        QVERIFY(detector->shape().isEmpty());
        return;
    }
    QVERIFY(outline.isClosed());
    QVERIFY(finitePolygon(outline));
    const QRectF box = outline.boundingRect();
    QUOREL_COMPARE_NEAR(box.left(), expected.left(), 1e-6);
    QUOREL_COMPARE_NEAR(box.right(), expected.right(), 1e-6);
    QUOREL_COMPARE_NEAR(box.top(), expected.top(), 1e-6);
    QUOREL_COMPARE_NEAR(box.bottom(), expected.bottom(), 1e-6);
    QVERIFY(detector->shape().contains(expected.center()));
}

void TestGVehicleDetector::boundsWidenedByMetres()
{
    RoadFixture::setScale(0.5);
    Network net;
    net.addLink(1, RoadFixture::eastward(100.0), {3.5, 3.5});
    auto record = detectorRecord(1, 1, -1, 4.0, 10.0);
    auto* detector = net.own(new GVehicleDetector(record.get(), nullptr));

    const QRectF box = detector->outline().boundingRect();
    // 5 m = 10 px before, 10 m = 20 px after
    QCOMPARE(detector->boundingRect(),
             QRectF(QPointF(box.left() - 10.0, box.top() - 10.0), QPointF(box.right() + 20.0, box.bottom() + 20.0)));
}

void TestGVehicleDetector::drawing_data()
{
    QTest::addColumn<bool>("detail");
    QTest::addColumn<bool>("simulating");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("edge");     // invalid: nothing drawn
    QTest::addColumn<QColor>("inside");

    QTest::newRow("not selected: yellow outline") << true << false << false << QColor(Qt::yellow) << QColor(Qt::white);
    QTest::newRow("selected: red outline, yellow fill") << true << false << true << QColor(Qt::red) << QColor(Qt::yellow);
    QTest::newRow("view wider than 2000 m: nothing") << false << false << true << QColor() << QColor();
    QTest::newRow("during a run: nothing") << true << true << true << QColor() << QColor();
}

void TestGVehicleDetector::drawing()
{
    QFETCH(bool, detail);
    QFETCH(bool, simulating);
    QFETCH(bool, selected);
    QFETCH(QColor, edge);
    QFETCH(QColor, inside);

    DisplayGuard display;
    display.config.mbShowDetail = detail;
    display.config.mbSimuRunning = simulating;
    Network net;
    net.addLink(1, RoadFixture::eastward(100.0), {3.5, 3.5});
    auto record = detectorRecord(1, 1, -1, 4.0, 10.0);
    auto* detector = net.own(new GVehicleDetector(record.get(), nullptr));
    detector->setSelected(selected);

    const QPointF origin(90.0, 1.75);
    const QImage image = render(detector, origin, 20.0);
    if (!edge.isValid()) {
        QVERIFY(isWhite(image));
        return;
    }
    // The band runs from x 88 to 92 and y 0.35 to 3.15.
    QCOMPARE(QColor(image.pixel(imagePixel(QPointF(88.0, 1.75), origin, 20.0))), edge);
    QCOMPARE(QColor(image.pixel(imagePixel(QPointF(90.0, 1.75), origin, 20.0))), inside);
    QCOMPARE(QColor(image.pixel(imagePixel(QPointF(90.0, 4.0), origin, 20.0))), QColor(Qt::white));
}

void TestGVehicleDetector::slidingAlongTheLane_data()
{
    QTest::addColumn<bool>("movable");
    QTest::addColumn<double>("releaseX");
    QTest::addColumn<double>("expectedDist");

    // Pressed at x 91 (9 px before the end) on a detector 10 px before it: offset -1.
    QTest::newRow("slid 10 px upstream") << true << 81.0 << 20.0;
    // 0.5 + 1 = 1.5, held at half the length (2)
    QTest::newRow("released near the end: held at half its length") << true << 99.5 << 2.0;
    // 100 + 1 = 101, held at 100 - 2 - 0.001
    QTest::newRow("released before the start: held inside") << true << -20.0 << 97.999;
    // foot at the end: d = 0, so 0 - (-1) = 1 without holding
    QTest::newRow("released past the end: distance minus the offset") << true << 105.0 << 1.0;
    QTest::newRow("not movable: unchanged") << false << 81.0 << 10.0;
}

void TestGVehicleDetector::slidingAlongTheLane()
{
    QFETCH(bool, movable);
    QFETCH(double, releaseX);
    QFETCH(double, expectedDist);

    Network net;
    net.addLink(1, RoadFixture::eastward(100.0), {3.5, 3.5});
    auto record = detectorRecord(1, 1, -1, 4.0, 10.0);
    auto* detector = net.own(new ExposedDetector(record.get(), nullptr));
    detector->setFlag(QGraphicsItem::ItemIsMovable, movable);

    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    aim(press, QPointF(91.0, 2.0));
    detector->mousePressEvent(&press);
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    aim(move, QPointF(releaseX, 2.5));
    detector->mouseMoveEvent(&move);
    if (movable) {
        QUOREL_COMPARE_NEAR(detector->mGrabOffset, -1.0, 1e-6);
        QCOMPARE(detector->pos(), QPointF(releaseX - 91.0, 0.5));
    }
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    aim(release, QPointF(releaseX, 2.5));
    detector->mouseReleaseEvent(&release);

    QUOREL_COMPARE_NEAR(record->distToTerminal, expectedDist, 1e-4);
    QCOMPARE(detector->pos(), QPointF(0.0, 0.0));
}

void TestGVehicleDetector::onLaneConnector()
{
    Network net;
    GLink* from = net.addLink(1, RoadFixture::eastward(100.0), {3.0, 3.0});
    GLink* to = net.addLink(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)}, {3.0, 3.0});
    GConnector* connector = net.addConnector(5, from, to, {{1, 1}, {2, 2}});
    GLaneConnector* left = connector->mlGLaneConnector.at(1);

    auto record = detectorRecord(5, 2, 2, 4.0, 5.0);
    auto* detector = net.own(new GVehicleDetector(record.get(), nullptr));
    QCOMPARE(detector->mpRoadItem, static_cast<QGraphicsItem*>(connector));
    QCOMPARE(detector->parentItem(), static_cast<QGraphicsItem*>(connector));
    QCOMPARE(detector->zValue(), connector->zValue() + 0.01);
    QCOMPARE(detector->laneConnector(), left);
    QVERIFY(!detector->lane());

    // The full width of the lane connector (3 m), 4 px long, 5 px before its end.
    const QPolygonF outline = detector->outline();
    QVERIFY(outline.isClosed());
    QVERIFY(finitePolygon(outline));
    QList<QPointF> curve = left->mlCenterPoint;
    const QPointF middle = gGeometryTools.pointOnLine(curve, left->length() - 5.0);
    QVERIFY(detector->shape().contains(middle));
    const QRectF box = outline.boundingRect();
    QUOREL_COMPARE_NEAR(box.height(), 3.0, 0.05);
    QUOREL_COMPARE_NEAR(box.width(), 4.0, 0.05);

    // Held inside the lane connector as on a lane.
    record->length = left->length() + 10.0;
    detector->adjust();
    QUOREL_COMPARE_NEAR(record->length, left->length() - 0.001, 1e-9);

    // A lane pair the connector does not join: no parent, no outline.
    auto across = detectorRecord(5, 1, 2, 4.0, 5.0);
    auto* stray = net.own(new GVehicleDetector(across.get(), nullptr));
    QCOMPARE(stray->mpRoadItem, static_cast<QGraphicsItem*>(connector));
    QVERIFY(!stray->parentItem());
    QVERIFY(stray->outline().isEmpty());
    const double before = across->distToTerminal;
    stray->adjust();
    QCOMPARE(across->distToTerminal, before);
}

void TestGVehicleDetector::missingRoad()
{
    Network net;
    auto onLink = detectorRecord(9, 1, -1, 4.0, 10.0);
    auto* first = net.own(new GVehicleDetector(onLink.get(), nullptr));
    QVERIFY(!first->mpRoadItem);
    QVERIFY(!first->parentItem());
    QVERIFY(first->shape().isEmpty());
    first->adjust();
    QCOMPARE(onLink->distToTerminal, 10.0);

    auto onConnector = detectorRecord(9, 1, 1, 4.0, 10.0);
    auto* second = net.own(new GVehicleDetector(onConnector.get(), nullptr));
    QVERIFY(!second->mpRoadItem);
    QVERIFY(second->outline().isEmpty());

    GVehicleDetector withoutScene(nullptr, nullptr);
    QVERIFY(withoutScene.shape().isEmpty());
    withoutScene.adjust();
}

void TestGVehicleDetector::detectionRecords()
{
    Network net;
    net.addLink(1, RoadFixture::eastward(100.0), {3.5});
    auto record = detectorRecord(1, 1, -1, 4.0, 10.0);
    auto* detector = net.own(new GVehicleDetector(record.get(), nullptr));
    for (int step = 1; step <= 3; ++step)
        detector->mlDetectInfo.append(new VehicleDetectInfo{nullptr, 100LL * step, GVehicleDetector::kSameVehicle});
    detector->releaseStatus();
    QVERIFY(detector->mlDetectInfo.isEmpty());
    detector->releaseStatus();

    // Records left at destruction go with the item (checked by the leak sanitizer).
    detector->mlDetectInfo.append(new VehicleDetectInfo{nullptr, 400, GVehicleDetector::kVehicleLeft});
}

void TestGVehicleDetector::removalUndoRecord()
{
    Network net;
    net.addLink(1, RoadFixture::eastward(100.0), {3.5});
    auto record = detectorRecord(1, 1, -1, 4.0, 10.0);
    auto* detector = net.own(new GVehicleDetector(record.get(), nullptr));

    QVERIFY(!SignalItemUndo::recordRemoval(detector, nullptr, false));
    QVERIFY(gpScene->mlOneOper.isEmpty());

    OneOper* oper = SignalItemUndo::recordRemoval(detector, nullptr, true);
    QVERIFY(oper);
    QCOMPARE(gpScene->mlOneOper, QList<OneOper*>{oper});
    QCOMPARE(oper->mOperName, netTextTable()[36]);
    QCOMPARE(oper->mOperName, QStringLiteral("移除检测器"));
    QCOMPARE(oper->mlModifiedItem.size(), 1);
    const ModifiedItem* item = oper->mlModifiedItem.first();
    QCOMPARE(item->mItemType, 65555);
    QCOMPARE(item->mItemId, 4L);
    QCOMPARE(item->mModifyType, ModifiedItem::kRemoved);
    QVERIFY(!item->mpBackup);

    // Into a given record: no new one.
    QCOMPARE(SignalItemUndo::recordRemoval(detector, oper, true), oper);
    QCOMPARE(oper->mlModifiedItem.size(), 2);
    QCOMPARE(gpScene->mlOneOper.size(), 1);
}

QUOREL_TEST_MAIN(TestGVehicleDetector)
#include "tst_GVehicleDetector.moc"
