// Bicycles and cars on a lane shared by motor and non-motor vehicles: each
// rides on a virtual lane of its band, follows the vehicles on the virtual
// lanes it occupies without touching them, and all leave the network.
#include "tests/common/QuorelTest.h"

#include "EngineTestRun.h"

#include "VELK_NET/geometry/GeometryTools.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/VirtualLane.h"
#include "VELK_NET/items/road/VirtualLaneConnector.h"
#include "VELK_SIMU/engine/RunControl.h"

#include <QtCore/QMap>
#include <QtGui/QVector3D>

using namespace EngineTest;

namespace {

struct Rider
{
    long id = 0;
    bool motor = false;
    int virtualLane = -1;
    double dist = 0.0;
    double length = 0.0;
    int tracing = 0;
};

VehicleType sharedLanesBicycle()
{
    VehicleType bicycle = Network::carType(5, 1.8, 15.0);
    bicycle.width = 0.6;
    return bicycle;
}

// A vehicle put by hand on virtual lane connector `virtualIndex` of `lc`,
// `dist` from its start, `toEnd` (the way left to the road end, kept by the
// movement) before the end; started, queued and registered on the connector.
GVehicle* onVirtualLaneConnector(GLaneConnector* lc, int virtualIndex, double dist, double toEnd, long seed,
                                 const VehicleType& type = sharedLanesBicycle())
{
    MemCache::MemNode<GVehicle>* node = gGVehicleMemPool.take();
    GVehicle* vehicle = &node->data;
    delete vehicle->mpVehicle;
    vehicle->mpVehicle = nullptr;
    vehicle->init(lc, new Vehicle(type, seed));
    vehicle->reInit();
    vehicle->initLaneConnector(lc->mpFromGLane->number(), lc->mpToGLane->number(), dist, 0.0, UnitOfMeasure::Default);
    VehicleDriving* driver = vehicle->driver();
    VirtualLaneConnector* vlc = lc->mlVirtualLaneConnector.at(virtualIndex);
    {
        QWriteLocker lock(&driver->mRoadLock);
        driver->mRoadAndSegm.mpVirtualLaneConnector = vlc;
    }
    driver->mVirtualLaneNumber = vlc->mFromNumber;
    QPointF at;
    int segment = -1;
    if (gGeometryTools.getPointAndIndexByPointAndDist(vlc->mlPoint.first(), dist, vlc->mlPoint, at, segment)) {
        driver->mX = at.x();
        driver->mY = at.y();
    }
    driver->mDistToRoadEnd = toEnd;
    vehicle->setStarted(true);
    vehicle->mbInQueue = true;
    gVehicleSupervisor.appendGVehicleToQueue(node);
    gVehicleSupervisor.put(vehicle, lc->mpGConnector, true);
    return vehicle;
}

} // namespace

class TestSharedLanes : public QObject
{
    Q_OBJECT

private slots:
    void init() { gVehicleSupervisor.removeAll(); }

    void cleanup()
    {
        releaseEngineState();
        gNetDisplayConfig.mbSimuRunning = false;
    }

    // Searches on the virtual lanes of one shared lane of four: bicycles A
    // (100 m) and B (60 m) on virtual lane 0, bicycle D (120 m) on 1, car C
    // (80 m) on 2, which it occupies with 1 and 3.
    void virtualNeighbourSearch()
    {
        Network net;
        GLink* link = net.addLink(1, {QPointF(0, 0), QPointF(400, 0)}, 1, 50.0, QStringLiteral("机非共享车道"), 3.5);
        GLane* lane = link->mlGLane.at(0);
        QCOMPARE(lane->virtualLaneCount(), 4);
        VehicleType bicycle = Network::carType(5, 1.8, 15.0);
        bicycle.width = 0.6;
        PlacedVehicles placed;
        auto put = [&](double dist, int virtualLane, const VehicleType& type) {
            GVehicle* v = placed.onLane(link, 0, dist, 0.0, type);
            v->driver()->mVirtualLaneNumber = virtualLane;
            return v;
        };
        GVehicle* A = put(100.0, 0, bicycle);
        GVehicle* B = put(60.0, 0, bicycle);
        GVehicle* C = put(80.0, 2, Network::carType(1));
        GVehicle* D = put(120.0, 1, bicycle);
        PlacedVehicles::index();
        auto front = [&](GVehicle* v, int virtualLane, bool own, double& gap) {
            return gVehicleSupervisor.calcVirtualFrontGVehicleByRange(lane->virtualLane(virtualLane), nullptr,
                                                                      v->driver()->mCurrDistanceInRoad, v, 200.0, gap, own);
        };
        auto rear = [&](GVehicle* v, int virtualLane, bool own, double& gap) {
            return gVehicleSupervisor.calcVirtualRearGVehicleByRange(lane->virtualLane(virtualLane), nullptr,
                                                                     v->driver()->mCurrDistanceInRoad, v, 200.0, gap, own);
        };
        double gap = 0.0;
        QCOMPARE(front(B, 0, true, gap), A);
        QCOMPARE(gap, 40.0);
        // First on its virtual lane with nothing downstream.
        QVERIFY(!front(A, 0, true, gap));
        // The car first on its own virtual lane finds the bicycle on a neighbour.
        QCOMPARE(front(C, 2, true, gap), D);
        QCOMPARE(gap, 40.0);
        // Its own entries in the neighbouring lists are never its follower.
        QVERIFY(!rear(C, 2, true, gap));
        QCOMPARE(rear(A, 0, true, gap), B);
        QCOMPARE(gap, 40.0);
        // A side search: what lies ahead of B on virtual lane 1.
        QCOMPARE(front(B, 1, false, gap), C);
        QCOMPARE(gap, 20.0);
        QVERIFY(!gVehicleSupervisor.calcVirtualFrontGVehicleByRange(nullptr, nullptr, 10.0, A, 200.0, gap, true));
        QVERIFY(!gVehicleSupervisor.calcVirtualFrontGVehicleByRange(lane->virtualLane(0), nullptr, 10.0, nullptr, 200.0,
                                                                    gap, true));
    }

    // A bicycle near the end of its lane looks downstream: a bicycle on a
    // diverging lane connector still inside the stretch it shares with the
    // chosen one is in the way; one beyond it is not.
    void downstreamOverDivergingLaneConnectors_data()
    {
        QTest::addColumn<double>("siblingDist");
        QTest::addColumn<double>("chosenDist");
        QTest::addColumn<bool>("ownLane");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sibling inside the shared stretch") << 3.0 << -1.0 << true << "sibling";
        QTest::newRow("sibling past the shared stretch") << 15.0 << -1.0 << true << "none";
        QTest::newRow("sibling behind one on the chosen") << 3.0 << 6.0 << true << "sibling";
        QTest::newRow("sibling ahead of one on the chosen") << 7.0 << 3.0 << true << "chosen";
        QTest::newRow("side search keeps the chosen only") << 3.0 << -1.0 << false << "none";
    }
    void downstreamOverDivergingLaneConnectors()
    {
        QFETCH(double, siblingDist);
        QFETCH(double, chosenDist);
        QFETCH(bool, ownLane);
        QFETCH(QString, expected);
        Network net;
        const QString shared = QStringLiteral("机非共享车道");
        GLink* from = net.addLink(1, {QPointF(0, 0), QPointF(200, 0)}, 1, 50.0, shared, 3.5);
        GLink* ahead = net.addLink(2, {QPointF(230, 0), QPointF(400, 0)}, 1, 50.0, shared, 3.5);
        GLink* right = net.addLink(3, {QPointF(230, 30), QPointF(400, 30)}, 2, 50.0, shared, 3.5);
        // Only the lane connector into the same lane number is chosen downstream.
        GLaneConnector* chosen = net.connect(10, from, ahead, {{0, 0}})->mlGLaneConnector.first();
        GLaneConnector* sibling = net.connect(11, from, right, {{0, 1}})->mlGLaneConnector.first();
        QCOMPARE(chosen->virtualLaneConnectorCount(), 4);
        QCOMPARE(sibling->virtualLaneConnectorCount(), 4);
        chosen->mhDivergeOverlap.insert(sibling, 8.0);
        sibling->mhDivergeOverlap.insert(chosen, 8.0);
        PlacedVehicles placed;
        GVehicle* rider = placed.onLane(from, 0, 190.0, 3.0, sharedLanesBicycle());
        rider->driver()->mVirtualLaneNumber = 0;
        GVehicle* onSibling = onVirtualLaneConnector(sibling, 0, siblingDist, 40.0, 501);
        GVehicle* onChosen = chosenDist >= 0.0 ? onVirtualLaneConnector(chosen, 0, chosenDist, 30.0, 502) : nullptr;
        PlacedVehicles::index();
        QCOMPARE(gVehicleSupervisor.lGVehicleInSameVirtualGLC(sibling, sibling->mlVirtualLaneConnector.first()).size(), 1);
        double gap = -1.0;
        GVehicle* found = gVehicleSupervisor.calcVirtualFrontGVehicleByRange(
            from->mlGLane.at(0)->virtualLane(0), nullptr, 190.0, rider, 100.0, gap, ownLane);
        GVehicle* want = expected == "sibling" ? onSibling : expected == "chosen" ? onChosen : nullptr;
        QCOMPARE(found, want);
        if (want)
            QVERIFY2(gap > 10.0 && gap < 10.0 + (expected == "sibling" ? siblingDist : chosenDist) + 1.0,
                     qPrintable(QString::number(gap)));
    }

    // A car at the start of a lane connector that divides from another: a
    // bicycle of the other one beside a neighbour of its virtual lane
    // connector does not hide the bicycle straight ahead of it.
    void carBesideADividingLaneConnectorKeepsItsLeader()
    {
        Network net;
        const QString shared = QStringLiteral("机非共享车道");
        GLink* from = net.addLink(1, {QPointF(0, 0), QPointF(200, 0)}, 1, 50.0, shared, 3.5);
        GLink* ahead = net.addLink(2, {QPointF(230, 0), QPointF(400, 0)}, 1, 50.0, shared, 3.5);
        GLink* right = net.addLink(3, {QPointF(230, 30), QPointF(400, 30)}, 2, 50.0, shared, 3.5);
        GLaneConnector* own = net.connect(10, from, ahead, {{0, 0}})->mlGLaneConnector.first();
        GLaneConnector* other = net.connect(11, from, right, {{0, 1}})->mlGLaneConnector.first();
        own->mhDivergeOverlap.insert(other, 8.0);
        other->mhDivergeOverlap.insert(own, 8.0);
        own->mDivergeOverlapLength = 8.0;
        const QList<VirtualLaneConnector*>& vlcs = own->mlVirtualLaneConnector;
        QCOMPARE(vlcs.size(), 4);
        vlcs.at(2)->mpNeighbor1 = vlcs.at(3);
        vlcs.at(2)->mpNeighbor2 = vlcs.at(1);
        PlacedVehicles placed;
        GVehicle* car = onVirtualLaneConnector(own, 2, 2.0, 60.0, 801, Network::carType(1));
        GVehicle* ahead1 = onVirtualLaneConnector(own, 2, 6.0, 56.0, 802);
        // On the other one, beside virtual lane 1, inside the shared stretch.
        onVirtualLaneConnector(other, 1, 1.5, 70.0, 803);
        PlacedVehicles::index();
        double gap = -1.0;
        GVehicle* found = gVehicleSupervisor.calcVirtualFrontGVehicleByRange(nullptr, vlcs.at(2), 2.0, car, 100.0, gap, true);
        QCOMPARE(found, ahead1);
        QCOMPARE(gap, 4.0);
    }

    // A bicycle near the end of its lane looks downstream: a bicycle on a
    // lane connector merging into the same lane, within the merging stretch,
    // is its leader unless one on the chosen lane connector comes first.
    void downstreamOverMergingLaneConnectors_data()
    {
        QTest::addColumn<double>("otherToEnd");
        QTest::addColumn<double>("chosenDist");
        QTest::addColumn<QString>("expected");
        QTest::newRow("merging bicycle within the stretch") << 5.0 << -1.0 << "merging";
        QTest::newRow("merging bicycle before the stretch") << 30.0 << -1.0 << "none";
        QTest::newRow("a bicycle on the chosen one comes first") << 5.0 << 3.0 << "chosen";
    }
    void downstreamOverMergingLaneConnectors()
    {
        QFETCH(double, otherToEnd);
        QFETCH(double, chosenDist);
        QFETCH(QString, expected);
        Network net;
        const QString shared = QStringLiteral("机非共享车道");
        GLink* a = net.addLink(1, {QPointF(0, 0), QPointF(200, 0)}, 1, 50.0, shared, 3.5);
        GLink* b = net.addLink(2, {QPointF(0, 30), QPointF(200, 30)}, 1, 50.0, shared, 3.5);
        GLink* c = net.addLink(3, {QPointF(240, 15), QPointF(400, 15)}, 1, 50.0, shared, 3.5);
        GLaneConnector* chosen = net.connect(10, a, c, {{0, 0}})->mlGLaneConnector.first();
        GLaneConnector* other = net.connect(11, b, c, {{0, 0}})->mlGLaneConnector.first();
        chosen->mhMergeOverlap.insert(other, 12.0);
        other->mhMergeOverlap.insert(chosen, 12.0);
        PlacedVehicles placed;
        GVehicle* rider = placed.onLane(a, 0, 190.0, 3.0, sharedLanesBicycle());
        rider->driver()->mVirtualLaneNumber = 0;
        GVehicle* merging = onVirtualLaneConnector(other, 0, other->length() - otherToEnd, otherToEnd, 701);
        GVehicle* onChosen = chosenDist >= 0.0
                                 ? onVirtualLaneConnector(chosen, 0, chosenDist, chosen->length() - chosenDist, 702)
                                 : nullptr;
        PlacedVehicles::index();
        double gap = -1.0;
        GVehicle* found = gVehicleSupervisor.calcVirtualFrontGVehicleByRange(a->mlGLane.at(0)->virtualLane(0), nullptr,
                                                                           190.0, rider, 100.0, gap, true);
        GVehicle* want = expected == "merging" ? merging : expected == "chosen" ? onChosen : nullptr;
        QCOMPARE(found, want);
        // The gap runs along the chosen lane connector to the vehicle's place beside it.
        if (want == merging && want)
            QVERIFY2(std::abs(gap - (10.0 + chosen->length() - otherToEnd)) < 1.5, qPrintable(QString::number(gap)));
        if (want == onChosen && want)
            QVERIFY2(std::abs(gap - (10.0 + chosenDist)) < 0.5, qPrintable(QString::number(gap)));
    }

    // A bicycle on a lane connector that merges with another into one lane:
    // the bicycle of the other one, nearer the common end, is its leader;
    // one farther from the end is not.
    void mergeCandidateOnAVirtualLaneConnector_data()
    {
        QTest::addColumn<double>("otherToEnd");
        QTest::addColumn<bool>("expectOther");
        QTest::newRow("other nearer the common end") << 4.0 << true;
        QTest::newRow("other farther from the end") << 20.0 << false;
    }
    void mergeCandidateOnAVirtualLaneConnector()
    {
        QFETCH(double, otherToEnd);
        QFETCH(bool, expectOther);
        Network net;
        const QString shared = QStringLiteral("机非共享车道");
        GLink* a = net.addLink(1, {QPointF(0, 0), QPointF(200, 0)}, 1, 50.0, shared, 3.5);
        GLink* b = net.addLink(2, {QPointF(0, 30), QPointF(200, 30)}, 1, 50.0, shared, 3.5);
        GLink* c = net.addLink(3, {QPointF(240, 15), QPointF(400, 15)}, 1, 50.0, shared, 3.5);
        GLaneConnector* own = net.connect(10, a, c, {{0, 0}})->mlGLaneConnector.first();
        GLaneConnector* other = net.connect(11, b, c, {{0, 0}})->mlGLaneConnector.first();
        own->mhMergeOverlap.insert(other, 12.0);
        other->mhMergeOverlap.insert(own, 12.0);
        PlacedVehicles placed;
        const double length = own->length();
        GVehicle* rider = onVirtualLaneConnector(own, 0, length - 10.0, 10.0, 601);
        GVehicle* merging = onVirtualLaneConnector(other, 0, other->length() - otherToEnd, otherToEnd, 602);
        PlacedVehicles::index();
        double gap = -1.0;
        GVehicle* found = gVehicleSupervisor.calcVirtualFrontGVehicleByRange(
            nullptr, own->mlVirtualLaneConnector.first(), length - 10.0, rider, 100.0, gap, true);
        if (expectOther) {
            QCOMPARE(found, merging);
            // No leader on its own: the gap is the difference of the ways to the end.
            QCOMPARE(gap, 10.0 - otherToEnd);
        } else {
            QVERIFY(found != merging);
        }
    }

    // A bicycle with a car close behind on its virtual lane makes way to the
    // right; it cannot go left past its band; the path is short.
    void bicycleMakesWayForACar()
    {
        Network net;
        GLink* link = net.addLink(1, {QPointF(0, 0), QPointF(400, 0)}, 1, 50.0, QStringLiteral("机非共享车道"), 3.5);
        VehicleType bicycle = Network::carType(5, 1.8, 15.0);
        bicycle.width = 0.6;
        PlacedVehicles placed;
        GVehicle* slow = placed.onLane(link, 0, 100.0, 0.0, bicycle);
        slow->driver()->mVirtualLaneNumber = 0;
        GVehicle* rider = placed.onLane(link, 0, 120.0, 3.0, bicycle);
        rider->driver()->mVirtualLaneNumber = 1;
        GVehicle* car = placed.onLane(link, 0, 90.0, 8.0, Network::carType(1));
        car->driver()->mVirtualLaneNumber = 2;
        PlacedVehicles::index();
        VehicleDriving* d = rider->driver();
        RoadAndSegmIndex index = d->roadAndSegm();
        d->calcVirtualNeighborVehicle(index);
        QCOMPARE(d->virtualNeighborVehicle().mpVehicleRear, car);
        QVERIFY(d->judgeChangeVirtualLaneToLeftOrRightFreely(index, false));
        // Virtual lane 1 is the left edge of a bicycle's band on four.
        QVERIFY(!d->judgeChangeVirtualLaneToLeftOrRightFreely(index, true));
        d->toRightVirtualLane(index);
        QCOMPARE(int(d->mTracingType), int(VehicleDriving::kToRightVirtual));
        QVERIFY(!d->mTrace.mlPoint.isEmpty());
        // Six vehicle lengths along the target line, a little more along the curve.
        QVERIFY2(d->mTrace.mrLength <= 6.0 * 1.8 * 1.1, qPrintable(QString::number(d->mTrace.mrLength)));
    }

    // With 3D vectors on, the path onto the next virtual lane of a climbing
    // lane ends at the lane's height there, not at the vehicle's own.
    void virtualLaneChangePathClimbsWithTheLane()
    {
        Network net;
        GLink* link = net.addLink(1, {QPointF(0, 0), QPointF(400, 0)}, 1, 50.0, QStringLiteral("机非共享车道"), 3.5);
        GLane* lane = link->mlGLane.at(0);
        QCOMPARE(lane->mlCenterPoint.size(), 2);
        lane->mlCenterPoint3D = {QVector3D(0, 0, 0), QVector3D(400, 0, 40)};
        PlacedVehicles placed;
        GVehicle* rider = placed.onLane(link, 0, 120.0, 3.0, sharedLanesBicycle());
        VehicleDriving* d = rider->driver();
        d->mVirtualLaneNumber = 1;
        d->mV3z = 12.0;
        PlacedVehicles::index();
        const bool old = gbIs3DwWidgetVehicleVector;
        gbIs3DwWidgetVehicleVector = true;
        RoadAndSegmIndex index = d->roadAndSegm();
        d->toRightVirtualLane(index);
        gbIs3DwWidgetVehicleVector = old;
        QCOMPARE(int(d->mTracingType), int(VehicleDriving::kToRightVirtual));
        QCOMPARE(d->mTrace.mlPoint2.size(), d->mTrace.mlPoint.size());
        QCOMPARE(double(d->mTrace.mlPoint2.first().z()), 12.0);
        // The path ends some metres on, where the lane has climbed by a tenth of that.
        const double endX = d->mTrace.mlPoint.last().x();
        QVERIFY(endX > 125.0);
        QVERIFY2(std::abs(d->mTrace.mlPoint2.last().z() - endX / 10.0) < 0.05,
                 qPrintable(QStringLiteral("%1 at %2").arg(d->mTrace.mlPoint2.last().z()).arg(endX)));
    }

    // Near the end of the road nobody changes virtual lanes freely; a little
    // farther back the same situation gives a change.
    void noFreeChangeNearTheRoadEnd_data()
    {
        QTest::addColumn<bool>("motor");
        QTest::addColumn<double>("dist");
        QTest::addColumn<int>("tracing");
        QTest::newRow("car 25 m before the end") << true << 375.0 << int(VehicleDriving::kOnLane);
        QTest::newRow("car 40 m before the end") << true << 360.0 << int(VehicleDriving::kToLeftVirtual);
        QTest::newRow("bicycle 8 m before the end") << false << 392.0 << int(VehicleDriving::kOnLane);
        QTest::newRow("bicycle 15 m before the end") << false << 385.0 << int(VehicleDriving::kToRightVirtual);
    }
    void noFreeChangeNearTheRoadEnd()
    {
        QFETCH(bool, motor);
        QFETCH(double, dist);
        QFETCH(int, tracing);
        Network net;
        GLink* link = net.addLink(1, {QPointF(0, 0), QPointF(400, 0)}, 1, 50.0, QStringLiteral("机非共享车道"), 5.0);
        QCOMPARE(link->mlGLane.at(0)->virtualLaneCount(), 6);
        VehicleType bicycle = Network::carType(5, 1.8, 15.0);
        bicycle.width = 0.6;
        PlacedVehicles placed;
        // A standing bicycle just ahead on the same virtual lane, both sides free.
        GVehicle* leader = placed.onLane(link, 0, dist + 6.0, 0.0, bicycle);
        GVehicle* v = placed.onLane(link, 0, dist, 2.0, motor ? Network::carType(1) : bicycle);
        leader->driver()->mVirtualLaneNumber = motor ? 3 : 1;
        v->driver()->mVirtualLaneNumber = motor ? 3 : 1;
        // The way left to the road's end is kept by the movement, which has not run.
        v->driver()->mDistToRoadEnd = 400.0 - dist;
        PlacedVehicles::index();
        RoadAndSegmIndex index = v->driver()->roadAndSegm();
        v->driver()->calcVirtualNeighborVehicle(index);
        NeighborVehicle n;
        QCOMPARE(v->driver()->judgeChangeVirtualLaneFreely(n, index), tracing != int(VehicleDriving::kOnLane));
        QCOMPARE(int(v->driver()->mTracingType), tracing);
    }

    void bicyclesAndCarsShareALane_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("virtualLanes");
        QTest::addColumn<int>("carLane");
        QTest::newRow("four virtual lanes") << 3.5 << 4 << 2;
        // Two virtual lanes leave the cars' band empty: they take the left one.
        QTest::newRow("two virtual lanes") << 2.4 << 2 << 1;
    }
    void bicyclesAndCarsShareALane()
    {
        QFETCH(double, width);
        QFETCH(int, virtualLanes);
        QFETCH(int, carLane);
        Network net;
        GLink* link = net.addLink(1, {QPointF(0, 0), QPointF(400, 0)}, 1, 50.0, QStringLiteral("机非共享车道"), width);
        QCOMPARE(link->mlGLane.at(0)->virtualLaneCount(), virtualLanes);
        VehicleType car = Network::carType(1, 4.5, 40.0);
        VehicleType bicycle = Network::carType(5, 1.8, 15.0);
        bicycle.width = 0.6;
        net.addType(car);
        net.addType(bicycle);
        const VehicleComposition cons = Network::composition(1, {{1, 0.4}, {5, 0.6}});
        ghVehicleComposition.insert(cons.vehicleConsCode, cons);
        net.addDeparture(1, link, {Network::interval(1, 60, 30, cons)});
        FastRun settings(240, 1, 13);
        RecordingPlugin plugin;
        QMap<long, QSet<int>> lanesOf;
        QMap<long, bool> motorOf;
        QString overlap;
        plugin.recorder.onStep = [&](int step) {
            QList<Rider> riders;
            for (GVehicle* v : gVehicleSupervisor.queuedVehicles()) {
                VehicleDriving* d = v->driver();
                if (!v->isStarted() || !d || !d->roadAndSegm().mpRoad || d->roadAndSegm().mpRoad->gtype() != GLink::kType)
                    continue;
                Rider r{v->id(), d->isMotor(), d->mVirtualLaneNumber, d->mCurrDistanceInRoad,
                        v->length(UnitOfMeasure::Default), d->mTracingType};
                riders.append(r);
                motorOf.insert(r.id, r.motor);
                if (r.tracing == VehicleDriving::kOnLane)
                    lanesOf[r.id].insert(r.virtualLane);
            }
            // Two vehicles on overlapping virtual lanes never overlap in length.
            for (const Rider& a : riders) {
                for (const Rider& b : riders) {
                    if (a.id >= b.id || a.tracing != VehicleDriving::kOnLane || b.tracing != VehicleDriving::kOnLane)
                        continue;
                    const int spanA = a.motor ? 1 : 0;
                    const int spanB = b.motor ? 1 : 0;
                    if (std::abs(a.virtualLane - b.virtualLane) > spanA + spanB)
                        continue;
                    const double along = std::abs(a.dist - b.dist);
                    if (along < (a.length + b.length) / 2.0 - 1e-6 && overlap.isEmpty())
                        overlap = QStringLiteral("step %1: %2 (lane %3) and %4 (lane %5) %6 apart")
                                      .arg(step).arg(a.id).arg(a.virtualLane).arg(b.id).arg(b.virtualLane).arg(along);
                }
            }
        };
        RunControl control;
        control.start();
        QVERIFY(control.waitUntilFinished(240000));
        control.stop();
        QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
        QCOMPARE(plugin.recorder.seenIds().size(), 30);
        QVERIFY(plugin.recorder.steps.last().isEmpty());
        int cars = 0;
        int bicycles = 0;
        for (auto it = lanesOf.constBegin(); it != lanesOf.constEnd(); ++it) {
            for (int v : it.value()) {
                QVERIFY2(v >= 0 && v < virtualLanes, qPrintable(QStringLiteral("vehicle %1 on %2").arg(it.key()).arg(v)));
                if (motorOf.value(it.key())) {
                    QCOMPARE(v, carLane);
                } else {
                    // Bicycles keep to the right part of the lane.
                    QVERIFY2(v < (virtualLanes + 1) / 2, qPrintable(QStringLiteral("bicycle %1 on %2").arg(it.key()).arg(v)));
                }
            }
            (motorOf.value(it.key()) ? cars : bicycles) += 1;
        }
        QVERIFY(cars > 0);
        QVERIFY(bicycles > 0);
    }

    // Bicycles and cars from two shared lanes merge into one, which then
    // divides again: on the shared stretches they keep out of each other's
    // way on the virtual lanes they occupy, everybody leaves, and the same
    // seed with one worker gives the same trajectories.
    void mergingAndDividingSharedLanes()
    {
        auto run = [](QVector<QVector<Sample>>& steps, QString& overlap) {
            Network net;
            const QString shared = QStringLiteral("机非共享车道");
            GLink* a = net.addLink(1, {QPointF(0, 0), QPointF(300, 0)}, 1, 50.0, shared, 3.5);
            // Of another length, so that the first vehicles of both do not reach the merge in one instant.
            GLink* b = net.addLink(2, {QPointF(-37, 40), QPointF(300, 40)}, 1, 50.0, shared, 3.5);
            GLink* c = net.addLink(3, {QPointF(340, 20), QPointF(700, 20)}, 1, 50.0, shared, 3.5);
            GLink* d = net.addLink(4, {QPointF(740, 0), QPointF(1000, 0)}, 1, 50.0, shared, 3.5);
            GLink* e = net.addLink(5, {QPointF(740, 40), QPointF(1000, 40)}, 1, 50.0, shared, 3.5);
            net.connect(10, a, c, {{0, 0}});
            net.connect(11, b, c, {{0, 0}});
            net.connect(12, c, d, {{0, 0}});
            net.connect(13, c, e, {{0, 0}});
            net.addType(Network::carType(1, 4.5, 40.0));
            net.addType(sharedLanesBicycle());
            const VehicleComposition cons = Network::composition(1, {{1, 0.3}, {5, 0.7}});
            ghVehicleComposition.insert(cons.vehicleConsCode, cons);
            net.addDeparture(1, a, {Network::interval(1, 60, 25, cons)});
            net.addDeparture(2, b, {Network::interval(2, 60, 25, cons)});
            FastRun settings(420, 1, 29);
            RecordingPlugin plugin;
            plugin.recorder.onStep = [&](int step) {
                // On a link, two vehicles on overlapping virtual lanes never overlap in length.
                QMultiMap<GLane*, Rider> riders;
                for (GVehicle* v : gVehicleSupervisor.queuedVehicles()) {
                    VehicleDriving* dr = v->driver();
                    if (!v->isStarted() || !dr || !dr->roadAndSegm().mpRoad
                        || dr->roadAndSegm().mpRoad->gtype() != GLink::kType || dr->mTracingType != VehicleDriving::kOnLane)
                        continue;
                    riders.insert(dr->roadAndSegm().mpLane, Rider{v->id(), dr->isMotor(), dr->mVirtualLaneNumber,
                                                                  dr->mCurrDistanceInRoad, v->length(UnitOfMeasure::Default),
                                                                  dr->mTracingType});
                }
                for (GLane* lane : riders.uniqueKeys()) {
                    const QList<Rider> on = riders.values(lane);
                    for (const Rider& x : on) {
                        for (const Rider& y : on) {
                            const int span = (x.motor ? 1 : 0) + (y.motor ? 1 : 0);
                            if (x.id >= y.id || std::abs(x.virtualLane - y.virtualLane) > span)
                                continue;
                            const double along = std::abs(x.dist - y.dist);
                            if (along < (x.length + y.length) / 2.0 - 1e-6 && overlap.isEmpty())
                                overlap = QStringLiteral("step %1 lane %2: %3 (virtual lane %4) and %5 (%6) %7 apart")
                                              .arg(step).arg(lane->id()).arg(x.id).arg(x.virtualLane).arg(y.id)
                                              .arg(y.virtualLane).arg(along);
                        }
                    }
                }
            };
            RunControl control;
            control.start();
            const bool finished = control.waitUntilFinished(240000);
            control.stop();
            steps = plugin.recorder.steps;
            return finished;
        };
        QVector<QVector<Sample>> first;
        QVector<QVector<Sample>> second;
        QString overlap;
        QVERIFY(run(first, overlap));
        QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
        QVERIFY(!first.isEmpty());
        QVERIFY(first.last().isEmpty());
        QSet<long> ids;
        QSet<long> roads;
        for (const QVector<Sample>& step : first) {
            for (const Sample& sample : step) {
                ids.insert(sample.id);
                roads.insert(sample.roadId);
            }
        }
        QCOMPARE(ids.size(), 50);
        // Through the merge and on past the division.
        QVERIFY(roads.contains(3));
        QVERIFY(roads.contains(4) || roads.contains(5));
        releaseEngineState();
        gVehicleSupervisor.removeAll();
        QString again;
        QVERIFY(run(second, again));
        QCOMPARE(second.size(), first.size());
        for (int i = 0; i < first.size(); ++i)
            QVERIFY2(first.at(i) == second.at(i), qPrintable(QStringLiteral("step %1 differs").arg(i)));
    }
};

QUOREL_TEST_MAIN(TestSharedLanes)
#include "tst_SharedLanes.moc"
