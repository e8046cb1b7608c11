// Reconstructions on real links: borrowing the opposite link's lanes and
// reverting exactly, refused borrowings and reverts, the zones a borrowing
// makes, the passageway's ends, the piles, and the run's hand-shake from
// another thread without an event loop there.

#include "tst_zones_fixture.h"

#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/zones/PassagewayLanePoint.h"
#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/zones/HerringbonePile.h"
#include "VELK_NET/items/zones/ZoneFootprint.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QCoreApplication>

#include <atomic>
#include <thread>

using namespace ZonesFixture;

namespace {

struct LaneGeometry {
    QList<QVector3D> centre;
    QList<QVector3D> left;
    QList<QVector3D> right;
    bool operator==(const LaneGeometry& other) const
    {
        return centre == other.centre && left == other.left && right == other.right;
    }
};

QList<LaneGeometry> geometryOf(GLink* link)
{
    QList<LaneGeometry> lanes;
    for (GLane* lane : ListHash<GLane*>(link->mlGLane))
        lanes.append({lane->mlCenterPoint3D, lane->mlLeftBreakPoint3D, lane->mlRightBreakPoint3D});
    return lanes;
}

QList<QPointF> vertexPoints(GLink* link)
{
    QList<QPointF> points;
    for (const Vertex* vertex : link->mpLink->mlVertex)
        points.append(QPointF(vertex->x, vertex->y));
    return points;
}

// A work link eastward along y = 0 and the opposite link westward along
// y = -10 (its innermost lane next to the median), a road work zone on the
// work link's innermost lanes and a limited zone on the opposite link.
struct Diversion {
    ZoneScene scene;
    GLink* work = nullptr;
    GLink* opposite = nullptr;
    GRoadWorkZone* zone = nullptr;
    GLimitedZone* limited = nullptr;
    GReconstruction* reconstruction = nullptr;

    Diversion(int workLanes, const QList<int>& zoneLanes, int borrowed, double passageway = 30.0)
    {
        work = scene.addLink(1, RoadFixture::eastward(600.0), QVector<double>(workLanes, 3.5).toList());
        opposite = scene.addLink(2, {QVector3D(600, -10, 0), QVector3D(0, -10, 0)}, {3.5, 3.5});
        RoadWorkZone* record = roadWorkRecord(41, 1, 250.0, 100.0, zoneLanes);
        record->upBufferLength = 20.0;
        record->upTransitionLength = 50.0;
        record->downTransitionLength = 30.0;
        record->dispBufferLogo = true;
        record->dispUpTransitionLogo = true;
        record->dispDownTransitionLogo = true;
        zone = scene.add(new GRoadWorkZone(record, false));
        limited = scene.add(new GLimitedZone(limitedRecord(21, 2, 100.0, 300.0, {0})));
        auto* reconstructionRecord = new Reconstruction;
        reconstructionRecord->reconstructionId = 51;
        reconstructionRecord->roadWorkZoneId = 41;
        reconstructionRecord->limitedZoneId = 21;
        reconstructionRecord->passagewayLength = passageway;
        reconstructionRecord->borrowedNum = borrowed;
        reconstructionRecord->endDateTime = 1800;
        reconstruction = scene.add(new GReconstruction(reconstructionRecord, true));
    }
};

// Runs fn on another thread while this (the items') thread serves its events.
template <typename Fn>
void runElsewhere(Fn fn)
{
    std::atomic<bool> done{false};
    std::thread other([&] {
        fn();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents();
    other.join();
}

} // namespace

class TestGReconstruction : public QObject
{
    Q_OBJECT

private slots:
    void borrowAndRevert();
    void remainingLanes();
    void refusedBorrow_data();
    void refusedBorrow();
    void refusedRevert_data();
    void refusedRevert();
    void passagewayEnds_data();
    void passagewayEnds();
    void curves_data();
    void curves();
    void piles_data();
    void piles();
    void runHandshake();
    void boundedWait();
    void restoreAfterRun();
    void accessors();
};

void TestGReconstruction::borrowAndRevert()
{
    Diversion d(2, {1}, 1);
    const QList<LaneGeometry> before = geometryOf(d.work);
    const QList<QPointF> vertices = vertexPoints(d.work);

    QVERIFY(d.reconstruction->borrowLanes(true));
    QVERIFY(d.reconstruction->isLanesBorrowed());
    // Two lanes, four points each per line (left, centre, right), were stored.
    QCOMPARE(d.reconstruction->mpReconstruction->passagewayLanePoints.size(), 2 * 3 * 2);
    // The road work zone leaves the scene; the borrowed-lane zone takes its lane.
    QVERIFY(!gpScene->mlCustomerItem.contains(d.zone));
    QVERIFY(!gpScene->mlParkedCustomerItem.contains(d.zone));
    GRoadWorkZone* borrowedZone = d.reconstruction->mpBorrowedGRoadWorkZone;
    QVERIFY(borrowedZone);
    QVERIFY(!d.reconstruction->mpRemainingGRoadWorkZone);
    QVERIFY(gpScene->mlCustomerItem.contains(borrowedZone));
    QVERIFY(borrowedZone->isBorrowed());
    QCOMPARE(borrowedZone->mpReconstruction, d.reconstruction);
    QCOMPARE(borrowedZone->mpRoadWorkZone->duration, 1800);
    QCOMPARE(borrowedZone->mlLogoName, d.zone->mlLogoName);
    // The limited zone lies on the opposite link's innermost lane, between the transitions.
    QCOMPARE(d.limited->mpLimitedZone->lanes.size(), 1);
    QCOMPARE(d.limited->mpLimitedZone->lanes.first()->laneNumber, 1);
    QCOMPARE(d.limited->mpLimitedZone->duration, 11800);
    QCOMPARE(d.zone->mpRoadWorkZone->duration, 1800);
    QUOREL_COMPARE_NEAR(d.limited->getCoginitionLength(), 18.0, 1e-9);
    QUOREL_COMPARE_NEAR(d.limited->getControlLength(), 36.0 + d.limited->length(), 1e-9);
    QUOREL_COMPARE_NEAR(d.reconstruction->mrPassagewayStart, 180.0, 1e-9);
    QUOREL_COMPARE_NEAR(d.reconstruction->mrPassagewayEnd, 380.0, 1e-9);
    // The work link follows the diverted middle line; its lanes keep equal point counts.
    QCOMPARE(d.work->mpLink->mlVertex.size(), d.reconstruction->mlCenterLinePoints.size());
    QVERIFY(d.work->mbBorrowedLanes);
    const QList<LaneGeometry> diverted = geometryOf(d.work);
    QCOMPARE(diverted.at(0).centre.size(), diverted.at(1).centre.size());
    QCOMPARE(diverted.at(1).left.size(), diverted.at(1).centre.size());
    QVERIFY(std::any_of(diverted.at(1).centre.cbegin(), diverted.at(1).centre.cend(),
                        [](const QVector3D& p) { return p.y() < -7.0; }));
    QVERIFY(!d.work->flags().testFlag(QGraphicsItem::ItemIsSelectable));
    QVERIFY(!d.work->mlGVertex.first()->isVisible());
    QVERIFY(!d.reconstruction->mlMedianEdgePiles.isEmpty());
    QVERIFY(!d.reconstruction->mlBorrowedEdgePiles.isEmpty());
    QVERIFY(!d.reconstruction->mPolygon.isEmpty());

    // A second borrowing without a revert is refused and changes nothing.
    const int vertexCount = d.work->mpLink->mlVertex.size();
    const int zones = gpScene->mlCustomerItem.size();
    QVERIFY(!d.reconstruction->borrowLanes(false));
    QCOMPARE(d.work->mpLink->mlVertex.size(), vertexCount);
    QCOMPARE(gpScene->mlCustomerItem.size(), zones);

    // The revert gives back the stored geometry exactly.
    QVERIFY(d.reconstruction->revert(true));
    QCOMPARE(vertexPoints(d.work), vertices);
    QCOMPARE(geometryOf(d.work), before);
    QVERIFY(!d.work->mbBorrowedLanes);
    QVERIFY(d.work->mpLink->centerLinePointsJson.isEmpty());
    QVERIFY(d.work->flags().testFlag(QGraphicsItem::ItemIsSelectable));
    QVERIFY(d.work->mlGVertex.first()->isVisible());
    QVERIFY(!d.reconstruction->mpBorrowedGRoadWorkZone);
    QVERIFY(!gpScene->mlCustomerItem.contains(borrowedZone));
    QVERIFY(gpScene->mlCustomerItem.contains(d.zone));
    QVERIFY(d.zone->isSelected());
    QVERIFY(!d.zone->mpReconstruction);
    QVERIFY(!d.reconstruction->mpGLimitedZone);
    QVERIFY(!gpScene->mlCustomerItem.contains(d.limited));
    QVERIFY(d.reconstruction->mlMedianEdgePiles.isEmpty());
    QVERIFY(!d.reconstruction->mpMedianEdgePileItem);
}

void TestGReconstruction::remainingLanes()
{
    Diversion d(3, {0, 1, 2}, 1);
    QVERIFY(d.reconstruction->borrowLanes(true));
    GRoadWorkZone* remaining = d.reconstruction->mpRemainingGRoadWorkZone;
    GRoadWorkZone* borrowedZone = d.reconstruction->mpBorrowedGRoadWorkZone;
    QVERIFY(remaining && borrowedZone);
    QCOMPARE(ZoneFootprint::entriesOf(remaining->mpRoadWorkZone->lanes).size(), 2);
    QCOMPARE(remaining->mpRoadWorkZone->lanes.last()->laneNumber, 1);
    QCOMPARE(borrowedZone->mpRoadWorkZone->lanes.size(), 1);
    QCOMPARE(borrowedZone->mpRoadWorkZone->lanes.first()->laneNumber, 2);
    QVERIFY(!remaining->isBorrowed());
    // The lanes that stay: a zone over the whole old stretch with its transitions.
    QUOREL_COMPARE_NEAR(remaining->mpRoadWorkZone->location, 180.0, 1e-3);
    // 180 m from the link's start is more than 30 m + 20 m: the remaining zone tapers off.
    QVERIFY(remaining->mbRemainingLaneZone);
    QVERIFY(remaining->mpRoadWorkZone->dispUpTransitionLogo);
    QUOREL_COMPARE_NEAR(remaining->mpRoadWorkZone->upTransitionLength, 20.0, 1e-9);
    QVERIFY(!d.reconstruction->mlClosurePiles.isEmpty());
    // Its handles stand on the border between the two lanes that stay.
    QUOREL_COMPARE_NEAR(remaining->mpStartVertex->pos().y(), d.work->mlGLane.at(1)->mlRightBreakPoint.first().y(),
                        1e-4);
    QVERIFY(!remaining->flags().testFlag(QGraphicsItem::ItemIsSelectable));
    QVERIFY(d.reconstruction->revert(false));
    QVERIFY(!d.reconstruction->mpRemainingGRoadWorkZone);
    QVERIFY(gpScene->mlCustomerItem.contains(d.limited));
}

void TestGReconstruction::refusedBorrow_data()
{
    QTest::addColumn<int>("borrowed");
    QTest::addColumn<double>("zoneLocation");
    QTest::addColumn<bool>("createPoints");

    QTest::newRow("nothing to borrow") << 0 << 250.0 << true;
    QTest::newRow("passageway before the work link's start") << 1 << 40.0 << true;
    QTest::newRow("no stored points and none to be made") << 1 << 250.0 << false;
}

void TestGReconstruction::refusedBorrow()
{
    QFETCH(int, borrowed);
    QFETCH(double, zoneLocation);
    QFETCH(bool, createPoints);

    Diversion d(2, {1}, borrowed);
    d.zone->mpRoadWorkZone->location = zoneLocation;
    const QList<LaneGeometry> before = geometryOf(d.work);
    QVERIFY(!d.reconstruction->borrowLanes(createPoints));
    // The limited zone stays, in the scene and with its lanes, since the record names it.
    QCOMPARE(d.reconstruction->mpGLimitedZone, d.limited);
    QVERIFY(gpScene->mlCustomerItem.contains(d.limited));
    QCOMPARE(d.limited->mpLimitedZone->lanes.first()->laneNumber, 0);
    QVERIFY(gpScene->mlCustomerItem.contains(d.zone));
    QCOMPARE(geometryOf(d.work), before);
    QVERIFY(!d.reconstruction->isLanesBorrowed());
}

void TestGReconstruction::refusedRevert_data()
{
    QTest::addColumn<int>("badStatus");
    QTest::addColumn<bool>("dropPoints");

    QTest::newRow("a point of unknown kind") << 3 << false;
    QTest::newRow("no stored points") << 1 << true;
}

void TestGReconstruction::refusedRevert()
{
    QFETCH(int, badStatus);
    QFETCH(bool, dropPoints);

    Diversion d(2, {1}, 1);
    QVERIFY(d.reconstruction->borrowLanes(true));
    QList<PassagewayLanePoint*>& points = d.reconstruction->mpReconstruction->passagewayLanePoints;
    points.last()->status = badStatus;
    if (dropPoints) {
        qDeleteAll(points);
        points.clear();
    }
    const QList<LaneGeometry> diverted = geometryOf(d.work);
    const int vertexCount = d.work->mpLink->mlVertex.size();
    // Checked first: the link keeps its geometry and the diversion stays whole.
    QVERIFY(!d.reconstruction->revert(true));
    QCOMPARE(geometryOf(d.work), diverted);
    QCOMPARE(d.work->mpLink->mlVertex.size(), vertexCount);
    QVERIFY(d.work->mbBorrowedLanes);
    QVERIFY(d.reconstruction->mpBorrowedGRoadWorkZone);
    QVERIFY(d.reconstruction->isLanesBorrowed());
}

void TestGReconstruction::passagewayEnds_data()
{
    QTest::addColumn<QList<bool>>("signs");   // up transition, buffer, down transition
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");

    QTest::newRow("transition signs") << QList<bool>{true, true, true} << 180.0 << 380.0;
    QTest::newRow("buffer sign only") << QList<bool>{false, true, false} << 220.0 << 370.0;
    QTest::newRow("neither") << QList<bool>{false, false, false} << 230.0 << 370.0;
}

void TestGReconstruction::passagewayEnds()
{
    QFETCH(QList<bool>, signs);
    QFETCH(double, start);
    QFETCH(double, end);

    Diversion d(2, {1}, 1);
    RoadWorkZone& record = *d.zone->mpRoadWorkZone;
    record.dispUpTransitionLogo = signs.at(0);
    record.dispBufferLogo = signs.at(1);
    record.dispDownTransitionLogo = signs.at(2);
    d.reconstruction->adjustPassageway();
    QUOREL_COMPARE_NEAR(d.reconstruction->mrPassagewayStart, start, 1e-9);
    QUOREL_COMPARE_NEAR(d.reconstruction->mrPassagewayEnd, end, 1e-9);
    QUOREL_COMPARE_NEAR(d.reconstruction->mrEndToLinkEnd, 600.0 - end, 1e-9);
    // The limited zone lies between the two transitions of 30 m, on the opposite link.
    QUOREL_COMPARE_NEAR(d.limited->mpLimitedZone->zoneLength, end - start - 60.0, 1e-3);
    QUOREL_COMPARE_NEAR(d.limited->mpLimitedZone->location, 600.0 - end + 30.0, 1e-3);
}

void TestGReconstruction::curves_data()
{
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("p2");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("size");

    QTest::newRow("ends closer than a millionth metre: the straight pair") << QPointF(10, 0) << QPointF(10, 0)
                                                                           << -1 << 2;
    QTest::newRow("refined to a count") << QPointF(10, 0) << QPointF(40, -10) << 9 << 9;
    QTest::newRow("refined to 5 m pieces") << QPointF(10, 0) << QPointF(40, -10) << -1 << -1;
}

void TestGReconstruction::curves()
{
    QFETCH(QPointF, p1);
    QFETCH(QPointF, p2);
    QFETCH(int, count);
    QFETCH(int, size);

    ZoneScene scene;
    auto* reconstruction = scene.add(new GReconstruction(new Reconstruction, true));
    // p1 lies on line1's point 1: the tangent point behind it is point 0.
    const QList<QPointF> line1{{0, 0}, {10, 0}, {20, 0}, {30, 0}};
    const QList<QPointF> line2{{40, -10}, {50, -10}, {60, -10}, {70, -10}};
    QList<QPointF> out{{-1, -1}};
    reconstruction->passagewayCurvature(p1, p2, 1, 1, line1, line2, out, count);
    QCOMPARE(out.first(), p1);
    QCOMPARE(out.last(), p2);
    if (size > 0) {
        QCOMPARE(out.size(), size);
    } else {
        for (int i = 0; i + 1 < out.size(); ++i)
            QVERIFY(QLineF(out.at(i), out.at(i + 1)).length() <= 5.0 + 1e-9);
    }
    // The curve leaves along line1 (from point 0 through p1) when there is one.
    if (out.size() > 2)
        QUOREL_COMPARE_NEAR(out.at(1).y(), 0.0, 1.0);
}

void TestGReconstruction::piles_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<int>("piles");

    QTest::newRow("shorter than 8 m: none") << 7.9 << 0;
    QTest::newRow("8 m") << 8.0 << 4;
    QTest::newRow("just under 12 m") << 11.9 << 4;
    QTest::newRow("exactly 12 m: the last two at one place") << 12.0 << 5;
}

void TestGReconstruction::piles()
{
    QFETCH(double, length);
    QFETCH(int, piles);

    ZoneScene scene;
    auto* reconstruction = scene.add(new GReconstruction(new Reconstruction, true));
    reconstruction->mlBorrowedEdgePoints = {{0, 0}, {length, 0}};
    reconstruction->mlBorrowedEdgePoint3Ds = {{0, 0, 0}, {float(length), 0, float(length)}};
    reconstruction->calcHerringbonePile3D();
    const QList<HerringbonePile*>& row = reconstruction->mlBorrowedEdgePiles;
    QCOMPARE(row.size(), piles);
    QVERIFY(reconstruction->mpBorrowedEdgePileItem);
    QCOMPARE(reconstruction->mpBorrowedEdgePileItem->parentItem(), static_cast<QGraphicsItem*>(reconstruction));
    QCOMPARE(reconstruction->mpBorrowedEdgePileItem->pen().color(), QColor("#FF9900"));
    if (piles == 0)
        return;
    QCOMPARE(row.at(1)->position, QVector3D(4, 0, 4));
    QCOMPARE(row.first()->angle, 90);
    QUOREL_COMPARE_NEAR(row.first()->pitch, 45.0, 1e-3);
    QCOMPARE(row.last()->angle, row.at(row.size() - 2)->angle);
    reconstruction->removePileLineItem();
    QVERIFY(reconstruction->mlBorrowedEdgePiles.isEmpty());
    QVERIFY(!reconstruction->mpBorrowedEdgePileItem);
}

void TestGReconstruction::runHandshake()
{
    Diversion d(3, {1, 2}, 1);
    QVERIFY(d.reconstruction->borrowLanes(true));
    QVERIFY(d.reconstruction->mpRemainingGRoadWorkZone);
    GRoadWorkZone* borrowedZone = d.reconstruction->mpBorrowedGRoadWorkZone;
    const GReconstruction::LanePoints before = d.reconstruction->mlLanePoints;

    bool closed = false;
    runElsewhere([&] { closed = d.reconstruction->closePassagewayAndWait(5000); });
    QVERIFY(closed);
    QVERIFY(d.reconstruction->mbPassagewayClosed.load());
    QVERIFY(!d.reconstruction->mpRemainingGRoadWorkZone);
    QVERIFY(d.reconstruction->mlMedianEdgePiles.isEmpty());
    QVERIFY(borrowedZone->mbPassagewayClosed);

    bool reverted = false;
    runElsewhere([&] { reverted = d.reconstruction->revertInSimuAndWait(5000); });
    QVERIFY(reverted);
    QVERIFY(d.reconstruction->mbRevertedInSimu.load());
    QVERIFY(!d.reconstruction->mbPassagewayClosed.load());
    QVERIFY(!d.reconstruction->mpBorrowedGRoadWorkZone);
    QVERIFY(!borrowedZone->mbPassagewayClosed);
    QVERIFY(!gpScene->mlCustomerItem.contains(d.limited));
    QCOMPARE(d.reconstruction->mpGLimitedZone, d.limited);
    // One diverted lane of three: only the innermost lane's lines come back.
    const GReconstruction::LanePoints& after = d.reconstruction->mlLanePoints;
    QCOMPARE(after.at(0), before.at(0));
    QCOMPARE(after.at(1), before.at(1));
    QVERIFY(after.at(2) != before.at(2));
    QCOMPARE(after.at(2).value("center").size(), before.at(2).value("center").size());
    for (const QVector3D& p : after.at(2).value("center"))
        QUOREL_COMPARE_NEAR(p.y(), -3.5, 1e-4);
}

void TestGReconstruction::boundedWait()
{
    Diversion d(2, {1}, 1);
    QVERIFY(d.reconstruction->borrowLanes(true));
    // The items' thread serves no events while the run waits: the wait ends.
    bool closed = true;
    std::thread other([&] { closed = d.reconstruction->closePassagewayAndWait(50); });
    other.join();
    QVERIFY(!closed);
    QCoreApplication::processEvents();
    QVERIFY(d.reconstruction->mbPassagewayClosed.load());
    // Called on the items' own thread it acts at once.
    QVERIFY(d.reconstruction->revertInSimuAndWait(0));
    QVERIFY(d.reconstruction->mbRevertedInSimu.load());
}

void TestGReconstruction::restoreAfterRun()
{
    Diversion d(2, {1}, 1);
    QVERIFY(d.reconstruction->borrowLanes(true));
    d.reconstruction->revertInSimu();
    QVERIFY(!d.reconstruction->mpBorrowedGRoadWorkZone);
    gpScene->restoreReconstruction();
    QVERIFY(d.reconstruction->isLanesBorrowed());
    QVERIFY(d.reconstruction->mpBorrowedGRoadWorkZone);
    QVERIFY(gpScene->mlCustomerItem.contains(d.limited));
    QVERIFY(!gpScene->mlCustomerItem.contains(d.zone));
    QVERIFY(!d.reconstruction->mbRevertedInSimu.load());
    QVERIFY(d.reconstruction->isVisible());
    // Removing it reverts it first.
    gpScene->removeGReconstruction(d.reconstruction, nullptr, false);
    QVERIFY(!d.reconstruction->isLanesBorrowed());
    QVERIFY(gpScene->mlParkedCustomerItem.contains(d.reconstruction));
    QVERIFY(gpScene->mlCustomerItem.contains(d.zone));
}

void TestGReconstruction::accessors()
{
    ZoneScene scene(0.5);
    auto* record = new Reconstruction;
    record->reconstructionId = 51;
    record->passagewayLimitedSpeed = 10.0;
    record->passagewayLength = 40.0;
    record->R = 100.0;
    record->phih = 0.15;
    auto* reconstruction = scene.add(new GReconstruction(record, true));
    QUOREL_COMPARE_NEAR(reconstruction->passagewayLimitedSpeed(UnitOfMeasure::Metric), 18.0, 1e-9);
    QUOREL_COMPARE_NEAR(reconstruction->passagewayLimitedSpeed(), 36.0, 1e-9);
    QCOMPARE(reconstruction->duration(), 3600L);
    QCOMPARE(reconstruction->createCPUTime(), 0LL);
    QCOMPARE(reconstruction->distToStartPoint(), -1.0);
    const Online::DynaReconstructionParam p = reconstruction->dynaReconstructionParam();
    QCOMPARE(p.id, 51);
    QCOMPARE(p.passagewayLength, 20.0);
    QCOMPARE(p.turnRadius, 50.0);
    QCOMPARE(p.frictionCoeff, 0.15);
    QCOMPARE(p.limitedZoneId, -1);
    QVERIFY(reconstruction->mPolygon.isEmpty());
    QCOMPARE(reconstruction->type(), 66541);
    QCOMPARE(GReconstruction::iToGReconstruction(reconstruction), reconstruction);

    GReconstruction empty(nullptr, true);
    QCOMPARE(empty.id(), -1L);
    QCOMPARE(empty.passagewayLength(), -1.0);
    QVERIFY(!empty.borrowLanes(true));
}

QUOREL_TEST_MAIN(TestGReconstruction)
#include "tst_GReconstruction.moc"
