#include "tests/common/QuorelTest.h"

#include "VelkInterfaces/constants/NetItemType.h"
#include "VelkInterfaces/constants/VehicleOtherPropertyType.h"

#include <QtCore/QSet>

#include <type_traits>

namespace {

struct NamedType
{
    const char* name;
    int value;
    int offset;
};

// Declaration order of NetItemType with the published values and offsets.
const NamedType kItemTypes[] = {
    {"GVertexType", NetItemType::GVertexType, 1},
    {"GLinkType", NetItemType::GLinkType, 2},
    {"GLaneType", NetItemType::GLaneType, 3},
    {"GConnectorType", NetItemType::GConnectorType, 4},
    {"GLaneConnectorType", NetItemType::GLaneConnectorType, 5},
    {"GDecisionType", NetItemType::GDecisionType, 6},
    {"GDeparturePointType", NetItemType::GDeparturePointType, 7},
    {"GVehicleType", NetItemType::GVehicleType, 8},
    {"GSignalLampType", NetItemType::GSignalLampType, 9},
    {"GVehicleDrivInfoCollecterType", NetItemType::GVehicleDrivInfoCollecterType, 10},
    {"GVehicleQueueCounterType", NetItemType::GVehicleQueueCounterType, 11},
    {"GVehicleTravelDetectorType", NetItemType::GVehicleTravelDetectorType, 12},
    {"GReduceSpeedAreaType", NetItemType::GReduceSpeedAreaType, 13},
    {"GBusStationType", NetItemType::GBusStationType, 14},
    {"GBusLineType", NetItemType::GBusLineType, 15},
    {"GGuideArrowType", NetItemType::GGuideArrowType, 16},
    {"GConnectorAreaType", NetItemType::GConnectorAreaType, 17},
    {"GLinkCenterType", NetItemType::GLinkCenterType, 18},
    {"GVehicleDetectorType", NetItemType::GVehicleDetectorType, 19},
    {"GRectPedestrianAreaType", NetItemType::GRectPedestrianAreaType, 20},
    {"GEllipsePedestrianAreaType", NetItemType::GEllipsePedestrianAreaType, 21},
    {"GTrianglePedestrianAreaType", NetItemType::GTrianglePedestrianAreaType, 22},
    {"GFanShapePedestrianAreaType", NetItemType::GFanShapePedestrianAreaType, 23},
    {"GPolygonPedestrianAreaType", NetItemType::GPolygonPedestrianAreaType, 24},
    {"GSideWalkPedestrianAreaType", NetItemType::GSideWalkPedestrianAreaType, 25},
    {"GCrossWalkPedestrianAreaType", NetItemType::GCrossWalkPedestrianAreaType, 26},
    {"GStairRegionAreaType", NetItemType::GStairRegionAreaType, 27},
    {"GPedestrianGateGroupType", NetItemType::GPedestrianGateGroupType, 28},
    {"GPedestrianGateType", NetItemType::GPedestrianGateType, 29},
    {"GPedestrianPathPointType", NetItemType::GPedestrianPathPointType, 30},
    {"GPedestrianPathStartPointType", NetItemType::GPedestrianPathStartPointType, 31},
    {"GPedestrianPathEndPointType", NetItemType::GPedestrianPathEndPointType, 32},
    {"GPedestrianPathVirtualPointType", NetItemType::GPedestrianPathVirtualPointType, 33},
    {"GPedestrianPathType", NetItemType::GPedestrianPathType, 34},
    {"GCrossWalkTrafficLightType", NetItemType::GCrossWalkTrafficLightType, 35},
    {"GPedestrianDecisionPointType", NetItemType::GPedestrianDecisionPointType, 36},
    {"GPedestrianTravelDetectorType", NetItemType::GPedestrianTravelDetectorType, 37},
    {"LaneType", NetItemType::LaneType, 101},
    {"LaneConnectorType", NetItemType::LaneConnectorType, 102},
    {"GRsuType", NetItemType::GRsuType, 1001},
    {"GRoadWorkZoneType", NetItemType::GRoadWorkZoneType, 1002},
    {"GAccidentZoneType", NetItemType::GAccidentZoneType, 1003},
    {"GReconstructionType", NetItemType::GReconstructionType, 1005},
    {"GLimitedZoneType", NetItemType::GLimitedZoneType, 1004},
    {"GTollLane", NetItemType::GTollLane, 2001},
    {"GTollPoint", NetItemType::GTollPoint, 2002},
    {"GTollDeciPoint", NetItemType::GTollDeciPoint, 2003},
    {"GTollAddRouting", NetItemType::GTollAddRouting, 2004},
    {"GTollDelRouting", NetItemType::GTollDelRouting, 2005},
    {"GEvaluateAreaType", NetItemType::GEvaluateAreaType, 1050},
    {"GJunctionType", NetItemType::GJunctionType, 4001},
    {"GParkingGarageOffroad", NetItemType::GParkingGarageOffroad, 30000},
    {"GParkingRegion", NetItemType::GParkingRegion, 30001},
    {"GParkingStall", NetItemType::GParkingStall, 30002},
    {"GParkingDeciPoint", NetItemType::GParkingDeciPoint, 30003},
    {"GAddParkingDeciRouter", NetItemType::GAddParkingDeciRouter, 30004},
    {"GDelParkingDeciRouter", NetItemType::GDelParkingDeciRouter, 30005},
    {"GLimitLane", NetItemType::GLimitLane, 40001},
    {"GNetText", NetItemType::GNetText, 40002},
    {"GNetImage", NetItemType::GNetImage, 40003},
    {"GFlowerfedType", NetItemType::GFlowerfedType, 50005},
    {"G3DpointType", NetItemType::G3DpointType, 50004},
    {"GBaseSurfaceType", NetItemType::GBaseSurfaceType, 50006},
};

// Usable where a constant expression is needed, as item-kind switches do.
constexpr bool isZoneKind(int type)
{
    switch (type) {
    case NetItemType::GRoadWorkZoneType:
    case NetItemType::GAccidentZoneType:
    case NetItemType::GLimitedZoneType:
    case NetItemType::GReconstructionType:
        return true;
    default:
        return false;
    }
}

static_assert(isZoneKind(NetItemType::GReconstructionType), "zone kinds switch on the constants");
static_assert(!isZoneKind(NetItemType::GLinkType), "a link is no zone");
static_assert(std::has_virtual_destructor<VehicleOtherPropertyType>::value,
              "the key holder is polymorphic");
static_assert(std::is_copy_constructible<VehicleOtherPropertyType>::value
                  && std::is_copy_assignable<VehicleOtherPropertyType>::value,
              "the key holder is copyable");

} // namespace

class TestItemTypeConstants : public QObject
{
    Q_OBJECT

private slots:
    void itemTypeValues_data();
    void itemTypeValues();
    void itemTypesAreUnique();
    void declarationOrderIsNotValueOrder();
    void vehiclePropertyKeys();
};

void TestItemTypeConstants::itemTypeValues_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("offset");
    for (const NamedType& entry : kItemTypes)
        QTest::newRow(entry.name) << entry.value << entry.offset;
}

void TestItemTypeConstants::itemTypeValues()
{
    QFETCH(int, value);
    QFETCH(int, offset);
    QCOMPARE(value, 65536 + offset);
}

void TestItemTypeConstants::itemTypesAreUnique()
{
    QSet<int> seen;
    for (const NamedType& entry : kItemTypes) {
        QVERIFY2(!seen.contains(entry.value), entry.name);
        seen.insert(entry.value);
    }
    QCOMPARE(seen.size(), int(std::extent<decltype(kItemTypes)>::value));
}

void TestItemTypeConstants::declarationOrderIsNotValueOrder()
{
    // Reconstruction is declared before the limited zone, the flower bed before
    // the 3D point, but their values run the other way.
    QCOMPARE(NetItemType::GReconstructionType, 66541);
    QCOMPARE(NetItemType::GLimitedZoneType, 66540);
    QVERIFY(NetItemType::G3DpointType < NetItemType::GFlowerfedType);

    int descents = 0;
    for (size_t i = 1; i < std::extent<decltype(kItemTypes)>::value; ++i) {
        if (kItemTypes[i].value < kItemTypes[i - 1].value)
            ++descents;
    }
    // Also GEvaluateAreaType (1050) after the toll kinds (2001-2005).
    QCOMPARE(descents, 3);
}

void TestItemTypeConstants::vehiclePropertyKeys()
{
    QCOMPARE(VehicleOtherPropertyType::VehicleOriginalColor, 1001);
    QCOMPARE(VehicleOtherPropertyType::IntersectionAcceDeciderChangeAcce, 1002);
}

QUOREL_TEST_MAIN(TestItemTypeConstants)
#include "tst_ItemTypeConstants.moc"
