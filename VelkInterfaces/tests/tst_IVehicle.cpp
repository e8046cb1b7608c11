#include "VelkInterfaces/vehicle/IVehicle.h"
#include "tests/common/QuorelTest.h"
#include "tst_VtableSlot.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtCore/QTranslator>

namespace {

// Keeps a passenger count the way an implementation of the interface does, with
// the interface's own boarding and alighting arithmetic.
class CountingVehicle : public IVehicle
{
public:
    CountingVehicle(int capacity, int onBoard)
        : mCapacity(capacity)
        , mOnBoard(onBoard)
    {
    }

    int maxPassengerCapacity() override { return mCapacity; }
    int passengerCount() override { return mOnBoard; }

    int boardPassengers(int count) override
    {
        const int boarded = boardingCount(mCapacity, mOnBoard, count);
        mOnBoard += boarded;
        return boarded;
    }

    int alightPassengers(int count) override
    {
        const int alighted = alightingCount(mOnBoard, count);
        mOnBoard -= alighted;
        return alighted;
    }

private:
    int mCapacity;
    int mOnBoard;
};

// Translates the default vehicle-type name, as a loaded translation file would.
class VehicleTypeTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "IVehicle") == 0 && QString::fromUtf8(sourceText) == QStringLiteral("小客车"))
            return QStringLiteral("Passenger car");
        return {};
    }

    bool isEmpty() const override { return false; }
};

} // namespace

class TestIVehicle : public QObject
{
    Q_OBJECT

private slots:
    void defaultTypeNameTranslatedOnceAndShared();
    void boarding_data();
    void boarding();
    void alighting_data();
    void alighting();
    void operationOrder_data();
    void operationOrder();
};

void TestIVehicle::defaultTypeNameTranslatedOnceAndShared()
{
    // Must be the first use of the default name in this process.
    VehicleTypeTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    IVehicle first;
    QCOMPARE(first.vehicleTypeName(), QStringLiteral("Passenger car"));
    QCoreApplication::removeTranslator(&translator);

    IVehicle second;
    QCOMPARE(second.vehicleTypeName(), QStringLiteral("Passenger car"));
}

void TestIVehicle::boarding_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("onBoard");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("boarded");
    QTest::addColumn<int>("onBoardAfter");
    QTest::addColumn<int>("freeAfter");

    QTest::newRow("5 asked, 2 of 4 places free") << 4 << 2 << 5 << 2 << 4 << 0;
    QTest::newRow("fewer asked than free") << 6 << 1 << 3 << 3 << 4 << 2;
    QTest::newRow("exactly the free places asked") << 4 << 2 << 2 << 2 << 4 << 0;
    QTest::newRow("full vehicle") << 4 << 4 << 3 << 0 << 4 << 0;
    QTest::newRow("more aboard than places") << 4 << 6 << 1 << 0 << 6 << 0;
    QTest::newRow("none asked") << 4 << 1 << 0 << 0 << 1 << 3;
    QTest::newRow("negative request") << 4 << 2 << -3 << 0 << 2 << 2;
}

void TestIVehicle::boarding()
{
    QFETCH(int, capacity);
    QFETCH(int, onBoard);
    QFETCH(int, requested);
    QFETCH(int, boarded);
    QFETCH(int, onBoardAfter);
    QFETCH(int, freeAfter);

    CountingVehicle vehicle(capacity, onBoard);
    QCOMPARE(vehicle.boardPassengers(requested), boarded);
    QCOMPARE(vehicle.passengerCount(), onBoardAfter);
    QCOMPARE(vehicle.availableSeatCount(), freeAfter);
}

void TestIVehicle::alighting_data()
{
    QTest::addColumn<int>("onBoard");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("alighted");
    QTest::addColumn<int>("onBoardAfter");

    QTest::newRow("10 asked with 3 aboard") << 3 << 10 << 2 << 1;
    QTest::newRow("all aboard asked") << 3 << 3 << 2 << 1;
    QTest::newRow("all but the driver asked") << 3 << 2 << 2 << 1;
    QTest::newRow("fewer asked than aboard") << 5 << 2 << 2 << 3;
    QTest::newRow("only the driver aboard") << 1 << 1 << 0 << 1;
    QTest::newRow("none asked") << 3 << 0 << 0 << 3;
    QTest::newRow("negative request") << 3 << -2 << 0 << 3;
}

void TestIVehicle::alighting()
{
    QFETCH(int, onBoard);
    QFETCH(int, requested);
    QFETCH(int, alighted);
    QFETCH(int, onBoardAfter);

    CountingVehicle vehicle(8, onBoard);
    QCOMPARE(vehicle.alightPassengers(requested), alighted);
    QCOMPARE(vehicle.passengerCount(), onBoardAfter);
    QCOMPARE(vehicle.availableSeatCount(), 8 - onBoardAfter);
}

void TestIVehicle::operationOrder_data()
{
    if (!VtableSlot::abiSupported())
        QSKIP("virtual-table positions are read only under the Itanium ABI");
    VtableSlot::addColumns();

    {
        constexpr int destructor = 0;
        VTABLE_ROW(IVehicle, 1, long, (), id);
        VTABLE_ROW(IVehicle, 2, void, (long), setId);
        VTABLE_ROW(IVehicle, 3, QString, (), name);
        VTABLE_ROW(IVehicle, 4, double, (UnitOfMeasure), length);
        VTABLE_ROW(IVehicle, 5, void, (double, bool, UnitOfMeasure), setLength);
        VTABLE_ROW(IVehicle, 6, double, (), width);
        VTABLE_ROW(IVehicle, 7, QString, (), color);
        VTABLE_ROW(IVehicle, 8, void, (QString), setColor);
        VTABLE_ROW(IVehicle, 9, void, (int), setVehiType);
        VTABLE_ROW(IVehicle, 10, double, (), simuTimeOnCreate);
        VTABLE_ROW(IVehicle, 11, long, (), simuTimeOnStop);
        VTABLE_ROW(IVehicle, 12, double, (), desirSpeed);
        VTABLE_ROW(IVehicle, 13, void, (double), setDesirSpeed);
        VTABLE_ROW(IVehicle, 14, double, (), maxSpeed);
        VTABLE_ROW(IVehicle, 15, void, (double), setMaxSpeed);
        VTABLE_ROW(IVehicle, 16, double, (), maxAcce);
        VTABLE_ROW(IVehicle, 17, void, (double), setMaxAcce);
        VTABLE_ROW(IVehicle, 18, double, (), maxDece);
        VTABLE_ROW(IVehicle, 19, void, (double), setMaxDece);
        VTABLE_ROW(IVehicle, 20, double, (UnitOfMeasure), limitMaxSpeed);
        VTABLE_ROW(IVehicle, 21, double, (UnitOfMeasure), limitMinSpeed);
        VTABLE_ROW(IVehicle, 22, double, (), desirAcce);
        VTABLE_ROW(IVehicle, 23, void, (double), setDesirAcce);
        VTABLE_ROW(IVehicle, 24, double, (), desireDece);
        VTABLE_ROW(IVehicle, 25, void, (double), setDesireDece);
        VTABLE_ROW(IVehicle, 26, ILink*, (), startLink);
        VTABLE_ROW(IVehicle, 27, long, (), startSimuTime);
        VTABLE_ROW(IVehicle, 28, void*, (), road);
        VTABLE_ROW(IVehicle, 29, long, (), roadId);
        VTABLE_ROW(IVehicle, 30, ISection*, (), section);
        VTABLE_ROW(IVehicle, 31, bool, (), roadIsLink);
        VTABLE_ROW(IVehicle, 32, QString, (), roadName);
        VTABLE_ROW(IVehicle, 33, ILaneObject*, (), laneObj);
        VTABLE_ROW(IVehicle, 34, long, (), laneId);
        VTABLE_ROW(IVehicle, 35, long, (), toLaneId);
        VTABLE_ROW(IVehicle, 36, ILane*, (), lane);
        VTABLE_ROW(IVehicle, 37, ILane*, (), toLane);
        VTABLE_ROW(IVehicle, 38, ILaneConnector*, (), laneConnector);
        VTABLE_ROW(IVehicle, 39, int, (), segmIndex);
        VTABLE_ROW(IVehicle, 40, long, (), currBatchNumber);
        VTABLE_ROW(IVehicle, 41, int, (), roadType);
        VTABLE_ROW(IVehicle, 42, QList<QPointF>, (UnitOfMeasure), lLaneObjectVertex);
        VTABLE_ROW(IVehicle, 43, long, (), vehicleTypeCode);
        VTABLE_ROW(IVehicle, 44, QString, (), vehicleTypeName);
        VTABLE_ROW(IVehicle, 45, IVehicleDriving*, (), vehicleDriving);
        VTABLE_ROW(IVehicle, 46, void, (), driving);
        VTABLE_ROW(IVehicle, 47, double, (double, UnitOfMeasure), initSpeed);
        VTABLE_ROW(IVehicle, 48, void, (int, double, double, UnitOfMeasure), initLane);
        VTABLE_ROW(IVehicle, 49, void, (int, int, double, double, UnitOfMeasure), initLaneConnector);
        VTABLE_ROW(IVehicle, 50, void, (bool), useCache);
        VTABLE_ROW(IVehicle, 51, IRouting*, (), routing);
        VTABLE_ROW(IVehicle, 52, QPointF, (UnitOfMeasure), pos);
        VTABLE_ROW(IVehicle, 53, double, (UnitOfMeasure), zValue);
        VTABLE_ROW(IVehicle, 54, double, (), v3z);
        VTABLE_ROW(IVehicle, 55, double, (UnitOfMeasure), acce);
        VTABLE_ROW(IVehicle, 56, double, (UnitOfMeasure), currSpeed);
        VTABLE_ROW(IVehicle, 57, double, (), angle);
        VTABLE_ROW(IVehicle, 58, QPicture, (), picture);
        VTABLE_ROW(IVehicle, 59, bool, (), isStarted);
        VTABLE_ROW(IVehicle, 60, IVehicle*, (), vehicleFront);
        VTABLE_ROW(IVehicle, 61, IVehicle*, (), vehicleRear);
        VTABLE_ROW(IVehicle, 62, IVehicle*, (), vehicleLFront);
        VTABLE_ROW(IVehicle, 63, IVehicle*, (), vehicleLRear);
        VTABLE_ROW(IVehicle, 64, IVehicle*, (), vehicleRFront);
        VTABLE_ROW(IVehicle, 65, IVehicle*, (), vehicleRRear);
        VTABLE_ROW(IVehicle, 66, double, (UnitOfMeasure), vehiDistFront);
        VTABLE_ROW(IVehicle, 67, double, (UnitOfMeasure), vehiSpeedFront);
        VTABLE_ROW(IVehicle, 68, double, (UnitOfMeasure), vehiDistRear);
        VTABLE_ROW(IVehicle, 69, double, (UnitOfMeasure), vehiSpeedRear);
        VTABLE_ROW(IVehicle, 70, double, (UnitOfMeasure), vehiHeadwayFront);
        VTABLE_ROW(IVehicle, 71, double, (UnitOfMeasure), vehiHeadwaytoRear);
        VTABLE_ROW(IVehicle, 72, double, (UnitOfMeasure), vehiDistLLaneFront);
        VTABLE_ROW(IVehicle, 73, double, (UnitOfMeasure), vehiSpeedLLaneFront);
        VTABLE_ROW(IVehicle, 74, double, (UnitOfMeasure), vehiDistLLaneRear);
        VTABLE_ROW(IVehicle, 75, double, (UnitOfMeasure), vehiSpeedLLaneRear);
        VTABLE_ROW(IVehicle, 76, double, (UnitOfMeasure), vehiDistRLaneFront);
        VTABLE_ROW(IVehicle, 77, double, (UnitOfMeasure), vehiSpeedRLaneFront);
        VTABLE_ROW(IVehicle, 78, double, (UnitOfMeasure), vehiDistRLaneRear);
        VTABLE_ROW(IVehicle, 79, double, (UnitOfMeasure), vehiSpeedRLaneRear);
        VTABLE_ROW(IVehicle, 80, QPolygonF, (), boundingPolygon);
        VTABLE_ROW(IVehicle, 81, bool, (), isCommercialVehicle);
        VTABLE_ROW(IVehicle, 82, int, (), maxPassengerCapacity);
        VTABLE_ROW(IVehicle, 83, int, (), passengerCount);
        VTABLE_ROW(IVehicle, 84, int, (), availableSeatCount);
        VTABLE_ROW(IVehicle, 85, int, (int), boardPassengers);
        VTABLE_ROW(IVehicle, 86, int, (int), alightPassengers);
        VTABLE_ROW(IVehicle, 87, bool, (), isHookedUp);
        VTABLE_ROW(IVehicle, 88, void, (bool), setHookedUp);
        VTABLE_ROW(IVehicle, 89, void, (long), setTag);
        VTABLE_ROW(IVehicle, 90, long, (), tag);
        VTABLE_ROW(IVehicle, 91, void, (QString), setTextTag);
        VTABLE_ROW(IVehicle, 92, QString, (), textTag);
        VTABLE_ROW(IVehicle, 93, void, (void*), setDynaInfo);
        VTABLE_ROW(IVehicle, 94, void*, (), dynaInfo);
        VTABLE_ROW(IVehicle, 95, void, (QJsonObject), setJsonInfo);
        VTABLE_ROW(IVehicle, 96, QJsonObject, (), jsonInfo);
        VTABLE_ROW(IVehicle, 97, QVariant, (QString), jsonProperty);
        VTABLE_ROW(IVehicle, 98, void, (QString, QVariant), setJsonProperty);
        VTABLE_ROW(IVehicle, 99, QVariant, (int), otherProperty);
        VTABLE_ROW(IVehicle, 100, void, (int, QVariant), setOtherProperty);
        VTABLE_ROW(IVehicle, 101, void, (bool), setIsPermitForVehicleDraw);
        VTABLE_ROW(IVehicle, 102, void, (IAgent*), setAgent);
        VTABLE_ROW(IVehicle, 103, IAgent*, (), getAgent);
        VTABLE_ROW(IVehicle, 104, void, (int), setSteps_beforeNextPoint);
        VTABLE_ROW(IVehicle, 105, void, (int), setSteps_nextPoint);
        VTABLE_ROW(IVehicle, 106, void, (int), setSteps_afterStep);
        VTABLE_ROW(IVehicle, 107, void, (int), setSteps_isStopDriving);
        VTABLE_ROW(IVehicle, 108, void, (int), setSteps_judgeIfOnTargetLane);
        VTABLE_ROW(IVehicle, 109, void, (int), setSteps_reCalcdesirSpeed);
        VTABLE_ROW(IVehicle, 110, void, (int), setSteps_calcMaxLimitedSpeed);
        VTABLE_ROW(IVehicle, 111, void, (int), setSteps_calcLimitedLaneNumber);
        VTABLE_ROW(IVehicle, 112, void, (int), setSteps_calcSpeedLimitByLane);
        VTABLE_ROW(IVehicle, 113, void, (int), setSteps_calcDistToEventObj);
        VTABLE_ROW(IVehicle, 114, void, (int), setSteps_calcChangeLaneSafeDist);
        VTABLE_ROW(IVehicle, 115, void, (int), setSteps_reCalcToLeftLane);
        VTABLE_ROW(IVehicle, 116, void, (int), setSteps_reCalcToRightLane);
        VTABLE_ROW(IVehicle, 117, void, (int), setSteps_reCalcToLeftFreely);
        VTABLE_ROW(IVehicle, 118, void, (int), setSteps_reCalcToRightFreely);
        VTABLE_ROW(IVehicle, 119, void, (int), setSteps_afterCalcTracingType);
        VTABLE_ROW(IVehicle, 120, void, (int), setSteps_beforeMergingToLane);
        VTABLE_ROW(IVehicle, 121, void, (int), setSteps_reSetFollowingType);
        VTABLE_ROW(IVehicle, 122, void, (int), setSteps_calcAcce);
        VTABLE_ROW(IVehicle, 123, void, (int), setSteps_reSetAcce);
        VTABLE_ROW(IVehicle, 124, void, (int), setSteps_reSetSpeed);
        VTABLE_ROW(IVehicle, 125, void, (int), setSteps_reCalcAngle);
        VTABLE_ROW(IVehicle, 126, void, (int), setSteps_recentTimeOfSpeedAndPos);
        VTABLE_ROW(IVehicle, 127, void, (int), setSteps_travelOnChangingTrace);
        VTABLE_ROW(IVehicle, 128, void, (int), setSteps_leaveOffChangingTrace);
        VTABLE_ROW(IVehicle, 129, void, (int), setSteps_beforeNextRoad);
    }
}

void TestIVehicle::operationOrder()
{
    VtableSlot::compareRow();
}

QUOREL_TEST_MAIN(TestIVehicle)
#include "tst_IVehicle.moc"
