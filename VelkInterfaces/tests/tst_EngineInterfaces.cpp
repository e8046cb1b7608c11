#include "VelkInterfaces/engine/IVehicleDriving.h"
#include "VelkInterfaces/engine/IVehicleDrivingManagerTask.h"
#include "VelkInterfaces/engine/IVehicleDrivingTask.h"
#include "VelkInterfaces/engine/IVehicleSupervisor.h"
#include "VelkInterfaces/engine/groupdict.h"
#include "tests/common/QuorelTest.h"
#include "tst_VtableSlot.h"

#include <QtCore/QObject>

namespace {

// A driver bound to a vehicle item, as the engine's driver is.
class BoundDriver : public IVehicleDriving
{
public:
    explicit BoundDriver(GVehicle* vehicle) { mpVehicle = vehicle; }
    GVehicle* vehicleItem() const { return mpVehicle; }
};

// Only passed through and compared, never dereferenced.
GVehicle* fakeVehicleItem(quintptr address)
{
    return reinterpret_cast<GVehicle*>(address);
}

} // namespace

class TestEngineInterfaces : public QObject
{
    Q_OBJECT

private slots:
    void copiedDriverDrivesTheSameVehicle();
    void freshTimingRecordsReadZero();
    void operationOrder_data();
    void operationOrder();
};

void TestEngineInterfaces::copiedDriverDrivesTheSameVehicle()
{
    const BoundDriver driver(fakeVehicleItem(0x1000));

    const BoundDriver copy(driver);
    QCOMPARE(copy.vehicleItem(), fakeVehicleItem(0x1000));

    BoundDriver assigned(fakeVehicleItem(0x2000));
    assigned = driver;
    QCOMPARE(assigned.vehicleItem(), fakeVehicleItem(0x1000));
}

void TestEngineInterfaces::freshTimingRecordsReadZero()
{
    // The green-band computation adds into these fields.
    const phasedict phase;
    QCOMPARE(phase.phaseId, 0);
    QCOMPARE(phase.greenStart, 0);
    QCOMPARE(phase.green + phase.yellow + phase.red, 0);

    const groupdict group;
    QCOMPARE(group.cycleTime, 0);
    QVERIFY(group.phases.isEmpty());
    QVERIFY(group.phaseIds.isEmpty());
    QVERIFY(group.phaseIdsCoordinatedLast.isEmpty());
}

void TestEngineInterfaces::operationOrder_data()
{
    if (!VtableSlot::abiSupported())
        QSKIP("virtual-table positions are read only under the Itanium ABI");
    VtableSlot::addColumns();

    {
        constexpr int destructor = 0;
        VTABLE_ROW(IVehicleDriving, 1, IVehicle*, (), vehicle);
        VTABLE_ROW(IVehicleDriving, 2, long, (), getRandomNumber);
        VTABLE_ROW(IVehicleDriving, 3, bool, (), nextPoint);
        VTABLE_ROW(IVehicleDriving, 4, long, (), zeroSpeedInterval);
        VTABLE_ROW(IVehicleDriving, 5, bool, (), isOnRouting);
        VTABLE_ROW(IVehicleDriving, 6, bool, (), isHavingDeciPointOnLink);
        VTABLE_ROW(IVehicleDriving, 7, void, (), stopVehicle);
        VTABLE_ROW(IVehicleDriving, 8, int, (), followingType);
        VTABLE_ROW(IVehicleDriving, 9, void, (), initTrace);
        VTABLE_ROW(IVehicleDriving, 10, void, (QList<QPointF>&, UnitOfMeasure), setTrace);
        VTABLE_ROW(IVehicleDriving, 11, void, (), calcTraceLength);
        VTABLE_ROW(IVehicleDriving, 12, int, (), tracingType);
        VTABLE_ROW(IVehicleDriving, 13, void, (int), setTracingType);
        VTABLE_ROW(IVehicleDriving, 14, double, (), angle);
        VTABLE_ROW(IVehicleDriving, 15, void, (double), setAngle);
        VTABLE_ROW(IVehicleDriving, 16, QVector3D, (bool), euler);
        VTABLE_ROW(IVehicleDriving, 17, double, (UnitOfMeasure), desirSpeed);
        VTABLE_ROW(IVehicleDriving, 18, double, (UnitOfMeasure), limitMaxSpeed);
        VTABLE_ROW(IVehicleDriving, 19, double, (UnitOfMeasure), limitMinSpeed);
        VTABLE_ROW(IVehicleDriving, 20, ISection*, (), getCurrRoad);
        VTABLE_ROW(IVehicleDriving, 21, ISection*, (), getNextRoad);
        VTABLE_ROW(IVehicleDriving, 22, ISignalLamp*, (), getCurrSignalLamp);
        VTABLE_ROW(IVehicleDriving, 23, int, (), differToTargetLaneNumber);
        VTABLE_ROW(IVehicleDriving, 24, void, (bool), toLeftLane);
        VTABLE_ROW(IVehicleDriving, 25, void, (bool), toRightLane);
        VTABLE_ROW(IVehicleDriving, 26, int, (), laneNumber);
        VTABLE_ROW(IVehicleDriving, 27, void, (int), setLaneNumber);
        VTABLE_ROW(IVehicleDriving, 28, void, (double, UnitOfMeasure), setCurrDistanceInRoad);
        VTABLE_ROW(IVehicleDriving, 29, double, (UnitOfMeasure), currDistanceInRoad);
        VTABLE_ROW(IVehicleDriving, 30, void, (double, UnitOfMeasure), setCurrDistanceInSegment);
        VTABLE_ROW(IVehicleDriving, 31, double, (UnitOfMeasure), currDistanceInSegment);
        VTABLE_ROW(IVehicleDriving, 32, void, (int), setSegmentIndex);
        VTABLE_ROW(IVehicleDriving, 33, void, (double, UnitOfMeasure), setVehiDrivDistance);
        VTABLE_ROW(IVehicleDriving, 34, double, (UnitOfMeasure), getVehiDrivDistance);
        VTABLE_ROW(IVehicleDriving, 35, void, (double, UnitOfMeasure), setCurrDistanceInTrace);
        VTABLE_ROW(IVehicleDriving, 36, void, (int), setIndexOfSegmInTrace);
        VTABLE_ROW(IVehicleDriving, 37, void, (bool), setChangingTracingType);
        VTABLE_ROW(IVehicleDriving, 38, double, (UnitOfMeasure), currDistance);
        VTABLE_ROW(IVehicleDriving, 39, void, (double, UnitOfMeasure), setX);
        VTABLE_ROW(IVehicleDriving, 40, void, (double, UnitOfMeasure), setY);
        VTABLE_ROW(IVehicleDriving, 41, void, (double, UnitOfMeasure), setV3z);
        VTABLE_ROW(IVehicleDriving, 42, void, (int, int, IVehicle*), setFollowingType);
        VTABLE_ROW(IVehicleDriving, 43, IVehicle*, (), getVehicleNegotiated);
        VTABLE_ROW(IVehicleDriving, 44, QList<QPointF>, (UnitOfMeasure), changingTrace);
        VTABLE_ROW(IVehicleDriving, 45, double, (UnitOfMeasure), changingTraceLength);
        VTABLE_ROW(IVehicleDriving, 46, double, (bool, bool, UnitOfMeasure), distToStartPoint);
        VTABLE_ROW(IVehicleDriving, 47, double, (bool, bool, UnitOfMeasure), distToEndpoint);
        VTABLE_ROW(IVehicleDriving, 48, bool, (IRouting*), setRouting);
        VTABLE_ROW(IVehicleDriving, 49, IRouting*, (), routing);
        VTABLE_ROW(IVehicleDriving, 50, bool, (ILane*, double, UnitOfMeasure), moveToLane);
        VTABLE_ROW(IVehicleDriving, 51, bool, (ILaneConnector*, double, UnitOfMeasure), moveToLaneConnector);
        VTABLE_ROW(IVehicleDriving, 52, bool, (ILaneObject*, double, UnitOfMeasure), move);
        VTABLE_ROW(IVehicleDriving, 53, double, (), safeTimeInterval);
        VTABLE_ROW(IVehicleDriving, 54, double, (), stoppingDistance);
        VTABLE_ROW(IVehicleDriving, 55, void, (double), setSafeTimeInterval);
        VTABLE_ROW(IVehicleDriving, 56, void, (double), setStoppingDistance);
        VTABLE_ROW(IVehicleDriving, 57, bool, (bool), isFirstVehi);
        VTABLE_ROW(IVehicleDriving, 58, double, (bool), distToRoadStart);
        VTABLE_ROW(IVehicleDriving, 59, double, (bool), distToRoadEnd);
    }
    {
        constexpr int destructor = 0;
        VTABLE_ROW(IVehicleDrivingManagerTask, 1, bool, (), finished);
        VTABLE_ROW(IVehicleDrivingManagerTask, 2, bool, (), running);
        VTABLE_ROW(IVehicleDrivingManagerTask, 3, long, (), currBatchNumber);
        VTABLE_ROW(IVehicleDrivingManagerTask, 4, void, (long), setBatchNumber);
        VTABLE_ROW(IVehicleDrivingManagerTask, 5, void, (bool), setStopped);
        VTABLE_ROW(IVehicleDrivingManagerTask, 6, bool, (), isStoppeed);
        VTABLE_ROW(IVehicleDrivingManagerTask, 7, double, (), acceMultiplesReally);
        VTABLE_ROW(IVehicleDrivingManagerTask, 8, long long, (long), timeOnBatchNumber);
        VTABLE_ROW(IVehicleDrivingManagerTask, 9, double, (), batchIntervalReally);
        VTABLE_ROW(IVehicleDrivingManagerTask, 10, void, (), releaseVehiclesAndDetecInfos);
    }
    {
        constexpr int destructor = 0;
        VTABLE_ROW(IVehicleDrivingTask, 1, long, (), id);
        VTABLE_ROW(IVehicleDrivingTask, 2, bool, (), finished);
        VTABLE_ROW(IVehicleDrivingTask, 3, bool, (), running);
        VTABLE_ROW(IVehicleDrivingTask, 4, bool, (), outTime);
        VTABLE_ROW(IVehicleDrivingTask, 5, int, (), semaphoreAvailable);
        VTABLE_ROW(IVehicleDrivingTask, 6, long, (), currBatchNumber);
        VTABLE_ROW(IVehicleDrivingTask, 7, void, (long), startTask);
        VTABLE_ROW(IVehicleDrivingTask, 8, void, (bool), setStopped);
    }
    {
        constexpr int destructor = 0;
        VTABLE_ROW(IVehicleSupervisor, 1, QList<IVehicle*>, (long), vehisInLink);
        VTABLE_ROW(IVehicleSupervisor, 2, QList<IVehicle*>, (long), vehisInLane);
        VTABLE_ROW(IVehicleSupervisor, 3, QList<IVehicle*>, (long), vehisInConnector);
        VTABLE_ROW(IVehicleSupervisor, 4, QList<IVehicle*>, (long, long, long), vehisInLaneConnector);
        VTABLE_ROW(IVehicleSupervisor, 5, double, (IVehicle*, IVehicle*), distanceTwoVehicle);
    }
}

void TestEngineInterfaces::operationOrder()
{
    VtableSlot::compareRow();
}

QUOREL_TEST_MAIN(TestEngineInterfaces)
#include "tst_EngineInterfaces.moc"
