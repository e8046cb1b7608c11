#include "VelkInterfaces/records/_Connector.h"
#include "VelkInterfaces/records/_DecisionPoint.h"
#include "VelkInterfaces/records/_Lane.h"
#include "VelkInterfaces/records/_LaneLimitChange.h"
#include "VelkInterfaces/records/_Link.h"
#include "VelkInterfaces/records/_RoutingFLowRatio.h"
#include "VelkInterfaces/records/_VehicleDrivInfoCollector.h"
#include "VelkInterfaces/records/_VehicleQueueCounter.h"
#include "VelkInterfaces/records/_VehicleType.h"
#include "VelkInterfaces/views/IPedestrianType.h"

#include "tests/common/QuorelTest.h"

#include <limits>

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
} // namespace

// The plain structures that carry partial updates: a structure made on its own must
// hold the values that the records' updates read as "not given", or the documented
// defaults where the interface fixes them.
class TestPlainStructures : public QObject
{
    Q_OBJECT

private slots:
    void numbersOfNewStructure_data();
    void numbersOfNewStructure();
    void textsAndFlagsOfNewStructure();
    void notGivenMarker_data();
    void notGivenMarker();
};

void TestPlainStructures::numbersOfNewStructure_data()
{
    QTest::addColumn<double>("actual");
    QTest::addColumn<double>("expected");

    const _Link link;
    QTest::newRow("link id") << double(link.linkID) << 0.0;
    QTest::newRow("link net id") << double(link.netId) << 0.0;
    QTest::newRow("link lane number") << link.laneNumber << 0.0;
    QTest::newRow("link lane width") << link.laneWidth << 0.0;
    QTest::newRow("link length") << link.length << 0.0;
    QTest::newRow("link curvature") << link.curvature << 0.0;
    QTest::newRow("link non-linear coefficient not given") << link.nonLinearCoefficient << kInf;
    QTest::newRow("link saturation flow not given") << link.linkSaturationFlow << kInf;
    QTest::newRow("link traffic flow not given") << link.linkTrafficFlow << kInf;
    QTest::newRow("link desired speed") << link.desiredSpeed << 0.0;
    QTest::newRow("link limit speed") << link.limitSpeed << 0.0;
    QTest::newRow("link min speed") << link.minSpeed << 0.0;
    QTest::newRow("link add value not given") << link.addValue << kInf;

    const _Lane lane;
    QTest::newRow("lane id") << double(lane.laneID) << 0.0;
    QTest::newRow("lane serial number") << double(lane.serialNumber) << 0.0;
    QTest::newRow("lane width") << lane.width << 0.0;

    const _Connector connector;
    QTest::newRow("connector area id") << double(connector.connAreaId) << 0.0;
    QTest::newRow("connector length") << connector.length << 0.0;
    QTest::newRow("connector curvature not given") << connector.curvature << kInf;
    QTest::newRow("connector non-linear coefficient not given") << connector.nonLinearCoefficient << kInf;
    QTest::newRow("connector limit speed") << connector.limitSpeed << 0.0;
    QTest::newRow("connector ext size") << double(connector.extSize) << 0.0;

    const _DecisionPoint point;
    QTest::newRow("decision point id") << double(point.deciPointID) << 0.0;
    QTest::newRow("decision point x") << point.X << 0.0;
    QTest::newRow("decision point z") << point.Z << 0.0;

    const _VehicleType type;
    QTest::newRow("vehicle type code") << double(type.vehicleTypeCode) << 0.0;
    QTest::newRow("vehicle type length") << type.Length << 4.5;
    QTest::newRow("vehicle type length SD") << type.lengthSD << 0.5;
    QTest::newRow("vehicle type width") << type.width << 2.0;
    QTest::newRow("vehicle type width SD") << type.widthSD << 0.2;
    QTest::newRow("vehicle type average speed") << type.avgSpeed << 60.0;
    QTest::newRow("vehicle type speed SD") << type.speedSD << 10.0;
    QTest::newRow("vehicle type max speed") << type.maxSpeed << 80.0;
    QTest::newRow("vehicle type average acceleration") << type.avgAcce << 4.0;
    QTest::newRow("vehicle type acceleration SD") << type.acceSD << 0.5;
    QTest::newRow("vehicle type max acceleration") << type.maxAcce << 5.5;
    QTest::newRow("vehicle type average deceleration") << type.avgDece << 6.0;
    QTest::newRow("vehicle type deceleration SD") << type.deceSD << 0.5;
    QTest::newRow("vehicle type max deceleration") << type.maxDece << 7.5;
    QTest::newRow("vehicle type passenger capacity") << double(type.maxPassengerCapacity) << 1.0;
    QTest::newRow("vehicle type initial passengers") << double(type.initialPassengerCount) << 1.0;
    QTest::newRow("vehicle type base code") << double(type.vehicleTypeCodeBase) << 0.0;

    // The detector updates take a lane number only when it is 0 or more, times and
    // intervals only when above 0, the queue speeds only when 0 or more.
    const _VehicleDrivInfoCollector collector;
    QTest::newRow("collector lane not given") << double(collector.laneNumber) << -1.0;
    QTest::newRow("collector to-lane not given") << double(collector.toLaneNumber) << -1.0;
    QTest::newRow("collector start time not given") << double(collector.startTime) << 0.0;
    QTest::newRow("collector end time not given") << double(collector.endTime) << 0.0;
    QTest::newRow("collector interval not given") << double(collector.dataInterval) << 0.0;

    const _VehicleQueueCounter counter;
    QTest::newRow("queue counter lane not given") << double(counter.laneNumber) << -1.0;
    QTest::newRow("queue counter to-lane not given") << double(counter.toLaneNumber) << -1.0;
    QTest::newRow("queue counter low speed not given") << counter.speedLowLimit << -1.0;
    QTest::newRow("queue counter up speed not given") << counter.speedUpLimit << -1.0;
    QTest::newRow("queue counter gap not given") << counter.maxDistInterval << 0.0;
    QTest::newRow("queue counter length not given") << counter.maxQueueLength << 0.0;
    QTest::newRow("queue counter count interval not given") << double(counter.countInterval) << 0.0;

    const _RoutingFLowRatio ratio;
    QTest::newRow("flow ratio id not given") << double(ratio.RoutingFLowRatioID) << 0.0;
    QTest::newRow("flow ratio start not given") << double(ratio.startDateTime) << 0.0;

    const _LaneLimitChange change;
    QTest::newRow("lane-change restriction without id") << double(change.id) << 0.0;
    QTest::newRow("lane-change restriction direction") << double(change.direction) << 0.0;

    const IPedestrianType pedestrian;
    QTest::newRow("pedestrian type template") << double(pedestrian.templateCode) << 1.0;
    QTest::newRow("pedestrian type code") << double(pedestrian.pedestrianTypeCode) << 0.0;
}

void TestPlainStructures::numbersOfNewStructure()
{
    QFETCH(double, actual);
    QFETCH(double, expected);
    QCOMPARE(actual, expected);
}

void TestPlainStructures::textsAndFlagsOfNewStructure()
{
    const _Link link;
    QVERIFY(link.autoZ);
    QVERIFY(link.linkName.isEmpty() && link.laneColor.isEmpty() && link.linkType.isEmpty());
    QVERIFY(link.centerLinePointsJson.isEmpty() && link.otherAttrsJson.isEmpty());

    const _Lane lane;
    QVERIFY(!lane.emergencyLane);
    QVERIFY(lane.expectTravelDirection.isEmpty() && lane.actionType.isEmpty());

    const _Connector connector;
    QVERIFY(connector.connName.isEmpty() && connector.color.isEmpty());
    QVERIFY(connector.leftBreakPointsJson.isEmpty() && connector.rightBreakPointsJson.isEmpty());

    const _VehicleType type;
    QCOMPARE(type.vehicleTypeName, QStringLiteral("新建车型"));
    QVERIFY(!type.commercialVehicle);

    const _LaneLimitChange change;
    QVERIFY(!change.allowForcedChange && !change.fullLane);
}

// A default-made structure's infinite markers and a caller's NaN both leave the
// record's number alone; every finite number, zero and negatives included, is taken.
void TestPlainStructures::notGivenMarker_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("given");
    QTest::newRow("marker of a new structure") << _Link().addValue << false;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false;
    QTest::newRow("negative infinity") << -kInf << false;
    QTest::newRow("zero") << 0.0 << true;
    QTest::newRow("negative") << -2.5 << true;
    QTest::newRow("largest finite") << std::numeric_limits<double>::max() << true;
}

void TestPlainStructures::notGivenMarker()
{
    QFETCH(double, value);
    QFETCH(bool, given);
    QCOMPARE(NotGiven::isGiven(value), given);
}

QUOREL_TEST_MAIN(TestPlainStructures)
#include "tst_PlainStructures.moc"
