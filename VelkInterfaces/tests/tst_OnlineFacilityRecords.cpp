#include "tests/common/QuorelTest.h"

#include "VelkInterfaces/online/OnlineFacilityRecords.h"

#include <type_traits>

using namespace Online;

// Producers fill these whole, field by field or by brace initialisation.
static_assert(std::is_aggregate<ParkingLot::DynaParkingStall>::value, "plain aggregate");
static_assert(std::is_aggregate<TollStation::DynaTollDisInfo>::value, "plain aggregate");
static_assert(std::is_aggregate<TollStation::DynaTollParkingTimeDis>::value, "plain aggregate");
static_assert(std::is_aggregate<Intersection::IntersectionParam>::value, "plain aggregate");
static_assert(std::is_aggregate<Intersection::ConnectorAreaIntersectionParam>::value, "plain aggregate");

class TestOnlineFacilityRecords : public QObject
{
    Q_OBJECT

private slots:
    void defaults_data();
    void defaults();
    void crossPointKey_data();
    void crossPointKey();
};

void TestOnlineFacilityRecords::defaults_data()
{
    QTest::addColumn<QVariant>("actual");
    QTest::addColumn<QVariant>("expected");

    const ParkingLot::DynaParkingRegion region;
    QTest::newRow("region opens at 0") << QVariant(region.startTime) << QVariant(0);
    QTest::newRow("region closes at 999999") << QVariant(region.endTime) << QVariant(999999);
    QTest::newRow("region parks at 5 m/s") << QVariant(region.parkingSpeed) << QVariant(5.0);
    QTest::newRow("region rejoins with a 5 s gap") << QVariant(region.joinGap) << QVariant(5.0);
    QTest::newRow("region variance") << QVariant(region.variance) << QVariant(1.0);
    QTest::newRow("region strategy and stall position")
        << QVariant(QVariantList{region.findParkingStallStrategy, region.parkingStallPos})
        << QVariant(QVariantList{-1, -1});
    QTest::newRow("region no stalls") << QVariant(region.stalls.size()) << QVariant(0);

    const ParkingLot::DynaParkRegionVehicleDisDetail detail;
    QTest::newRow("parking detail type 1, rest 0")
        << QVariant(QVariantList{detail.parkingRoutingId, detail.parkingRegionId, detail.vehicleType,
                                 detail.prop, detail.parkingTimeDisId, detail.parkingSelection})
        << QVariant(QVariantList{0, 0, 1, 0.0, 0, 0});

    const ParkingLot::DynaParkDisInfo disInfo;
    QTest::newRow("parking assignment has no route") << QVariant(disInfo.pRouting == nullptr) << QVariant(true);
    QTest::newRow("parking assignment has no intervals") << QVariant(disInfo.vehicleDisInfos.size()) << QVariant(0);
    QTest::newRow("parking-time distribution id") << QVariant(ParkingLot::DynaParkingTimeDis().id) << QVariant(-1);

    const TollStation::DynaTollPoint tollPoint;
    QTest::newRow("toll point closed") << QVariant(tollPoint.enabled) << QVariant(false);
    QTest::newRow("toll point type") << QVariant(tollPoint.tollType) << QVariant(-1);
    QTest::newRow("toll assignment has no route")
        << QVariant(TollStation::DynaTollDisInfo().pRouting == nullptr) << QVariant(true);

    const Junction::FlowTurning flow;
    QTest::newRow("flow turning empty")
        << QVariant(QVariantList{flow.pJunction == nullptr, flow.turning.pFromLink == nullptr,
                                 flow.timeInterval.timeId, flow.inputFlow, flow.relativeError})
        << QVariant(QVariantList{true, true, 0, 0, 0.0});

    const Intersection::IntersectionParam cross;
    QTest::newRow("cross point considered") << QVariant(cross.dontCare) << QVariant(false);
    QTest::newRow("cross point equal right of way") << QVariant(cross.priorityType) << QVariant(3);

    const Pedestrian::LayerInfo layer;
    QTest::newRow("layer name") << QVariant(layer.name) << QVariant(QStringLiteral("图层"));
    QTest::newRow("layer visible") << QVariant(layer.visible) << QVariant(true);
    QTest::newRow("layer unlocked") << QVariant(layer.locked) << QVariant(false);
    QTest::newRow("layer height") << QVariant(layer.height) << QVariant(0.0);
    QTest::newRow("layer no regions") << QVariant(layer.regions.size()) << QVariant(0);

    QTest::newRow("generation composition unset")
        << QVariant(Pedestrian::GenPedestrianInfo().compositionCode) << QVariant(-1);

    const Pedestrian::PedestrianStatus status;
    QTest::newRow("pedestrian state zero")
        << QVariant(QVariantList{status.pedestrianId, status.pos.x(), status.pos.y(), status.elevation,
                                 status.speedVector.x(), status.speedVector.y(), status.acceleration.x(),
                                 status.acceleration.y(), status.direction.x(), status.direction.y(),
                                 status.pedestrianType, status.auxVector.x(), status.auxVector.y(),
                                 status.auxVector.z(), status.radius})
        << QVariant(QVariantList{0, 0.0, 0.0, 0.0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, 0.0f, 0.0f, 0.0});
}

void TestOnlineFacilityRecords::defaults()
{
    QFETCH(QVariant, actual);
    QFETCH(QVariant, expected);
    QCOMPARE(actual, expected);
}

void TestOnlineFacilityRecords::crossPointKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("four numbers") << QStringLiteral("1,2,3,4") << true;
    QTest::newRow("long ids") << QStringLiteral("10021,10022,20031,2147483647") << true;
    QTest::newRow("leading zeros are still decimal") << QStringLiteral("01,2,3,4") << true;
    QTest::newRow("three numbers") << QStringLiteral("1,2,3") << false;
    QTest::newRow("five numbers") << QStringLiteral("1,2,3,4,5") << false;
    QTest::newRow("blank after a comma") << QStringLiteral("1, 2,3,4") << false;
    QTest::newRow("leading blank") << QStringLiteral(" 1,2,3,4") << false;
    QTest::newRow("minus sign") << QStringLiteral("-1,2,3,4") << false;
    QTest::newRow("plus sign") << QStringLiteral("1,+2,3,4") << false;
    QTest::newRow("empty number") << QStringLiteral("1,,3,4") << false;
    QTest::newRow("leading comma") << QStringLiteral(",1,2,3") << false;
    QTest::newRow("trailing comma") << QStringLiteral("1,2,3,4,") << false;
    QTest::newRow("trailing line end") << QStringLiteral("1,2,3,4\n") << false;
    QTest::newRow("letters") << QStringLiteral("a,b,c,d") << false;
    QTest::newRow("decimal point") << QStringLiteral("1.5,2,3,4") << false;
    QTest::newRow("semicolons") << QStringLiteral("1;2;3;4") << false;
    QTest::newRow("full-width digit") << QStringLiteral("１,2,3,4") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestOnlineFacilityRecords::crossPointKey()
{
    QFETCH(QString, key);
    QFETCH(bool, accepted);
    QCOMPARE(Intersection::isCrossPointKey(key), accepted);
}

QUOREL_TEST_MAIN(TestOnlineFacilityRecords)
#include "tst_OnlineFacilityRecords.moc"
