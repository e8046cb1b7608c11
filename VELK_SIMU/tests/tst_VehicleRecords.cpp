// The vehicle records: attribute draws, scene-unit conversion of defaults,
// traces, passed-road ordering, and the engine's vehicle pool.
#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_NET/common/RandomNumbers.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/NeighborVehicle.h"
#include "VELK_SIMU/vehicle/SpeedAndPosition.h"
#include "VELK_SIMU/vehicle/Trace.h"
#include "VELK_SIMU/vehicle/VehiPassingSection.h"
#include "VELK_SIMU/vehicle/Vehicle.h"
#include "VELK_SIMU/vehicle/VirtualNeighborVehicle.h"

namespace {

// The network scale for one test.
class Scale
{
public:
    explicit Scale(double metresPerUnit) : mOld(gNet.config()->scale) { gNet.config()->scale = metresPerUnit; }
    ~Scale() { gNet.config()->scale = mOld; }

private:
    double mOld;
};

VehicleType typeWithSpread(double spread)
{
    VehicleType type;
    type.vehicleTypeCode = 4;
    type.Length = 5.0;
    type.lengthSD = spread;
    type.width = 2.0;
    type.widthSD = spread / 10.0;
    type.avgSpeed = 54.0;
    type.speedSD = spread * 3.6;
    type.maxSpeed = 108.0;
    type.avgAcce = 2.0;
    type.acceSD = spread / 5.0;
    type.maxAcce = 3.0;
    type.avgDece = 4.0;
    type.deceSD = spread / 5.0;
    type.maxDece = 8.0;
    return type;
}

} // namespace

class TestVehicleRecords : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        gRandomNumberManager.mlSeed = 7;
        gRandomNumberManager.init();
        Vehicle::generId = 0;
    }

    void withoutSpreadTheMeansAreTaken_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("one metre per unit") << 1.0;
        QTest::newRow("two metres per unit halve every length") << 2.0;
    }

    void withoutSpreadTheMeansAreTaken()
    {
        QFETCH(double, scale);
        Scale s(scale);
        const Vehicle vehicle(typeWithSpread(0.0), 1234);
        QUOREL_COMPARE_NEAR(vehicle.mrLength, 5.0 / scale, 1e-12);
        QUOREL_COMPARE_NEAR(vehicle.mrWidth, 2.0 / scale, 1e-12);
        QUOREL_COMPARE_NEAR(vehicle.mrDesirSpeed, 15.0 / scale, 1e-12);
        QUOREL_COMPARE_NEAR(vehicle.mrMaxSpeed, 30.0 / scale, 1e-12);
        QUOREL_COMPARE_NEAR(vehicle.mrLengthPart1, 0.6 * 5.0 / scale, 1e-12);
        QUOREL_COMPARE_NEAR(vehicle.mrLengthPart2, 0.3 * 5.0 / scale, 1e-12);
        QUOREL_COMPARE_NEAR(vehicle.mrInnerWidth, (2.0 - 0.2) / scale, 1e-12);
        QUOREL_COMPARE_NEAR(vehicle.mrMaxDece, 8.0 / scale, 1e-12);
        // The generators' form keeps the seed; the draws advance a copy.
        QCOMPARE(vehicle.miSeed, 1234);
    }

    void oneDrawSpreadsEveryAttributeAlike()
    {
        // percent = r1 % 101 and sign = r2 % 2 of the stream keyed by the seed.
        long seed = 99;
        const long r1 = gRandomNumberManager.randomNumber(0)->rand(seed);
        const long r2 = gRandomNumberManager.randomNumber(0)->rand(seed);
        const double f = (r2 % 2 != 0 ? 1 : -1) * double(r1 % 101);
        const Vehicle vehicle(typeWithSpread(1.0), 99);
        QUOREL_COMPARE_NEAR(vehicle.mrLength, f * 1.0 / 100.0 + 5.0, 1e-12);
        QUOREL_COMPARE_NEAR(vehicle.mrDesirSpeed, (f * 3.6 / 100.0 + 54.0) / 3.6, 1e-12);
        QUOREL_COMPARE_NEAR(vehicle.mrDesirAcce, f * 0.2 / 100.0 + 2.0, 1e-12);
        // The maxima are not drawn.
        QUOREL_COMPARE_NEAR(vehicle.mrMaxAcce, 3.0, 1e-12);
    }

    void idsAreHandedOutOnceEach()
    {
        const Vehicle a(typeWithSpread(0.0), 1);
        const Vehicle b;
        const Vehicle c(typeWithSpread(0.0));
        QCOMPARE(a.miId, 1);
        QCOMPARE(b.miId, 2);
        QCOMPARE(c.miId, 3);
        // Without a given seed the id is the seed, advanced by the draws.
        QVERIFY(c.miSeed != 3);
    }

    void defaultsAreConvertedByTheScale()
    {
        Scale s(2.0);
        NeighborVehicle n;
        QUOREL_COMPARE_NEAR(n.mrDistFront, 500.0, 1e-9);
        QUOREL_COMPARE_NEAR(n.mrFrontRange, 50.0, 1e-9);
        QUOREL_COMPARE_NEAR(n.mrSpeedFront, 75.0, 1e-9);
        QUOREL_COMPARE_NEAR(n.mrHeadwayFront, 3600.0, 1e-9);
        VirtualNeighborVehicle v;
        QUOREL_COMPARE_NEAR(v.mrSpeedFront, 150.0 / 3.6 / 2.0, 1e-9);
        SpeedAndPosition sample;
        QUOREL_COMPARE_NEAR(sample.mrFrontDist, 500.0, 1e-9);
        QCOMPARE(sample.miFollowingType, 1);
    }

    void traceLength_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("segments");
        QTest::newRow("no point") << QList<QPointF>() << 0.0 << 0;
        QTest::newRow("one point") << QList<QPointF>{QPointF(1, 1)} << 0.0 << 0;
        QTest::newRow("three points") << QList<QPointF>{QPointF(0, 0), QPointF(3, 4), QPointF(3, 10)} << 11.0 << 2;
    }

    void traceLength()
    {
        QFETCH(QList<QPointF>, points);
        QFETCH(double, length);
        QFETCH(int, segments);
        Trace trace;
        trace.mlPoint = points;
        QUOREL_COMPARE_NEAR(trace.calcLength(), length, 1e-12);
        QCOMPARE(trace.mlSegmLength.size(), segments);
        // A copy is independent of its source.
        Trace copy = trace;
        trace.init();
        QCOMPARE(copy.mlPoint.size(), points.size());
        QVERIFY(trace.mlPoint.isEmpty());
        QVERIFY(trace.mlSegmLength.isEmpty());
        // Recomputed over another path, the lengths are replaced, not appended.
        copy.mlPoint = {QPointF(0, 0), QPointF(0, 2), QPointF(0, 5)};
        QUOREL_COMPARE_NEAR(copy.calcLength(), 5.0, 1e-12);
        QCOMPARE(copy.mlSegmLength, (QList<double>{2.0, 3.0}));
    }

    void passedRoadsOrderByEntryTimeOnly()
    {
        VehiPassingSection a;
        VehiPassingSection b;
        a.miEntryTime = 100;
        b.miEntryTime = 100;
        b.mrDrivDistanceOnEntry = 50.0;
        QVERIFY(!(a < b));
        QVERIFY(!(b < a));
        b.miEntryTime = 101;
        QVERIFY(a < b);
    }

    void vehicleNodesAreTheirItems()
    {
        MemCache::MemNode<GVehicle>* node = gGVehicleMemPool.take();
        QVERIFY(node);
        // The item is the node's first part: one address for both.
        QCOMPARE(static_cast<void*>(node), static_cast<void*>(&node->data));
        QCOMPARE(node->data.node(), node);
        QCOMPARE(node->data.type(), 65544);
        node->data.miTag = 17;
        gGVehicleMemPool.give(node);
        MemCache::MemNode<GVehicle>* again = gGVehicleMemPool.take();
        QCOMPARE(again, node);
        // Given back and taken again: the same object with what it held.
        QCOMPARE(again->data.miTag, 17);
        gGVehicleMemPool.give(again);
        gGVehicleMemPool.releaseAll();
        QCOMPARE(gGVehicleMemPool.blockCount(), 0);
    }
};

QUOREL_TEST_MAIN(TestVehicleRecords)
#include "tst_VehicleRecords.moc"
