#include "tst_VtableSlot.h"

#include "VelkInterfaces/online/OnlineFacilityRecords.h"
#include "VelkInterfaces/online/OnlineSignalRecords.h"
#include "VelkInterfaces/online/OnlineVehicleRecords.h"
#include "VelkInterfaces/online/OnlineZoneRecords.h"
#include "VelkInterfaces/views/IAccidentZone.h"
#include "VelkInterfaces/views/IAccidentZoneInterval.h"
#include "VelkInterfaces/views/IBusLine.h"
#include "VelkInterfaces/views/IBusStation.h"
#include "VelkInterfaces/views/IBusStationLine.h"
#include "VelkInterfaces/views/IConnector.h"
#include "VelkInterfaces/views/IConnectorArea.h"
#include "VelkInterfaces/views/ICrosswalkSignalLamp.h"
#include "VelkInterfaces/views/IDecisionPoint.h"
#include "VelkInterfaces/views/IDispatchPoint.h"
#include "VelkInterfaces/views/IEvaluateArea.h"
#include "VelkInterfaces/views/IGuidArrow.h"
#include "VelkInterfaces/views/IHelpModifyPedestrianRegionSizeDotItem.h"
#include "VelkInterfaces/views/IJunction.h"
#include "VelkInterfaces/views/ILane.h"
#include "VelkInterfaces/views/ILaneConnector.h"
#include "VelkInterfaces/views/ILimitedZone.h"
#include "VelkInterfaces/views/ILink.h"
#include "VelkInterfaces/views/IParkingDecisionPoint.h"
#include "VelkInterfaces/views/IParkingRegion.h"
#include "VelkInterfaces/views/IParkingRouting.h"
#include "VelkInterfaces/views/IParkingStall.h"
#include "VelkInterfaces/views/IPedestrian.h"
#include "VelkInterfaces/views/IPedestrianCrossWalkRegion.h"
#include "VelkInterfaces/views/IPedestrianFanShapeRegion.h"
#include "VelkInterfaces/views/IPedestrianPath.h"
#include "VelkInterfaces/views/IPedestrianPathPoint.h"
#include "VelkInterfaces/views/IPedestrianSideWalkRegion.h"
#include "VelkInterfaces/views/IPedestrianStairRegion.h"
#include "VelkInterfaces/views/IReconstruction.h"
#include "VelkInterfaces/views/IReduceSpeedArea.h"
#include "VelkInterfaces/views/IReduceSpeedInterval.h"
#include "VelkInterfaces/views/IReduceSpeedVehiType.h"
#include "VelkInterfaces/views/IRoadNet.h"
#include "VelkInterfaces/views/IRoadWorkZone.h"
#include "VelkInterfaces/views/IRouting.h"
#include "VelkInterfaces/views/ISignalController.h"
#include "VelkInterfaces/views/ISignalGroup.h"
#include "VelkInterfaces/views/ISignalLamp.h"
#include "VelkInterfaces/views/ISignalPhase.h"
#include "VelkInterfaces/views/ISignalPlan.h"
#include "VelkInterfaces/views/ITollDecisionPoint.h"
#include "VelkInterfaces/views/ITollLane.h"
#include "VelkInterfaces/views/ITollPoint.h"
#include "VelkInterfaces/views/ITollRouting.h"
#include "VelkInterfaces/views/ITrafficLightMainline.h"
#include "VelkInterfaces/views/IVehicleDrivInfoCollector.h"
#include "VelkInterfaces/views/IVehicleQueueCounter.h"
#include "VelkInterfaces/views/IVehicleTravelDetector.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QPointer>

#include <functional>

namespace {

// Implementations that override nothing: they answer with the interfaces' defaults.
struct BareRoadNet : IRoadNet {};
struct BareSignalLamp : ISignalLamp {};
struct BareCollector : IVehicleDrivInfoCollector {};
struct BareQueueCounter : IVehicleQueueCounter {};
struct BareTravelDetector : IVehicleTravelDetector {};
struct BareBusStation : IBusStation {};
struct BareParkingRegion : IParkingRegion {};
struct BareSignalPhase : ISignalPhase {};

using Times = std::function<QList<long>()>;

} // namespace

Q_DECLARE_METATYPE(Times)

class TestViewInterfaces : public QObject
{
    Q_OBJECT

private slots:
    void defaultAnswers();
    void detectorTimes_data();
    void detectorTimes();
    void signalPlanBelongsToItsParent();
    void operationPositions_data();
    void operationPositions();
};

// The defaults that plug-ins and models rely on when an implementation keeps them.
void TestViewInterfaces::defaultAnswers()
{
    QCOMPARE(BareRoadNet().type(), QStringLiteral("QUOREL"));
    QCOMPARE(BareSignalLamp().color(), QStringLiteral("gray"));
    QCOMPARE(BareBusStation().stationType(), 1);

    BareTravelDetector travel;
    QCOMPARE(travel.distance_startDetector(), -1.0);
    QCOMPARE(travel.distance_endDetector(Metric), -1.0);

    const Online::ParkingLot::DynaParkingRegion region = BareParkingRegion().dynaParkingRegion();
    QCOMPARE(region.endTime, 999999);

    const Online::SignalPhaseColor color = BareSignalPhase().phaseColor();
    QVERIFY(color.color.isEmpty());
    QCOMPARE(color.phaseId, 0);
    QCOMPARE(color.intervalSetMs, 0);
}

// Every detector kind that keeps its time accessors collects from second 1 to
// second 3600 in 300-second intervals.
void TestViewInterfaces::detectorTimes_data()
{
    QTest::addColumn<Times>("times");
    QTest::newRow("data collector") << Times([] {
        BareCollector d;
        return QList<long>{d.fromTime(), d.toTime(), d.aggregateInterval()};
    });
    QTest::newRow("queue counter") << Times([] {
        BareQueueCounter d;
        return QList<long>{d.fromTime(), d.toTime(), d.aggregateInterval()};
    });
    QTest::newRow("travel-time detector") << Times([] {
        BareTravelDetector d;
        return QList<long>{d.fromTime(), d.toTime(), d.aggregateInterval()};
    });
}

void TestViewInterfaces::detectorTimes()
{
    QFETCH(Times, times);
    QCOMPARE(times(), (QList<long>{1, 3600, 300}));
}

// A plan takes its parent from the constructor, so the parent's destruction takes it along.
void TestViewInterfaces::signalPlanBelongsToItsParent()
{
    struct Plan : ISignalPlan { using ISignalPlan::ISignalPlan; };

    auto* parent = new QObject;
    QPointer<QObject> plan = new Plan(parent);
    QCOMPARE(plan->parent(), parent);
    QVERIFY(qobject_cast<ISignalPlan*>(plan.data()));
    delete parent;
    QVERIFY(plan.isNull());
}

// Plug-ins call by table position. The first and the last operation of each view
// sit where their tables put them, so an operation lost, added or moved before the
// last one shows here; the views that are Qt objects or scene items number on from
// the operations of their Qt base (QObject: 11 operations with the destructor at 3;
// a path item: 36 with the destructor at 0).
void TestViewInterfaces::operationPositions_data()
{
    if (!VtableSlot::abiSupported())
        QSKIP("table positions are read with the Itanium C++ ABI only");
    VtableSlot::addColumns();
    {
        constexpr int destructor = 0;
        using U = UnitOfMeasure;
        VTABLE_ROW(ISection, 1, long, (), sectionId);
        VTABLE_ROW(ISection, 7, double, (U), v3z);
        VTABLE_ROW(ISection, 19, void, (int), setFromWorkerKey);
        VTABLE_ROW(ILink, 20, QJsonObject, (), otherAttr);
        VTABLE_ROW(ILink, 38, QList<QVector3D>, (U), rightBreakPoint3Ds);
        VTABLE_ROW(ILink, 43, bool, (double, QPointF&, U), getPointByDist);
        VTABLE_ROW(IConnector, 20, double, (U), z);
        VTABLE_ROW(IConnector, 26, void, (QList<QJsonObject>), setLaneConnectorOtherAtrrs);
        VTABLE_ROW(ILaneObject, 1, int, (), gtype);
        VTABLE_ROW(ILaneObject, 17, double, (QPointF, int, bool, U), distToStartPointWithSegmIndex);
        VTABLE_ROW(ILaneObject, 22, ILaneConnector*, (), castToLaneConnector);
        VTABLE_ROW(ILane, 23, QPolygonF, (), polygon);
        VTABLE_ROW(ILane, 31, _LaneLimitChange, (const _LaneLimitChange&), addLimitChange);
        VTABLE_ROW(ILane, 37, QList<ILaneConnector*>, (), toLaneConnectors);
        VTABLE_ROW(ILaneConnector, 23, IConnector*, (), connector);
        VTABLE_ROW(ILaneConnector, 25, ILane*, (), toLane);
        VTABLE_ROW(IConnectorArea, 1, long, (), id);
        VTABLE_ROW(IConnectorArea, 5, void, (int), setWorkerKey);
        VTABLE_ROW(IRoadNet, 1, long, (), id);
        VTABLE_ROW(IRoadNet, 8, QPointF, (U), centerPoint);
        VTABLE_ROW(IGuidArrow, 1, long, (), id);
        VTABLE_ROW(IGuidArrow, 6, QPolygonF, (), polygon);

        VTABLE_ROW(IDecisionPoint, 1, long, (), id);
        VTABLE_ROW(IDecisionPoint, 9, QPolygonF, (), polygon);
        VTABLE_ROW(IRouting, 1, long, (), id);
        VTABLE_ROW(IRouting, 8, void, (bool), setVehiStopAtEnd);
        VTABLE_ROW(IDispatchPoint, 5, long, (long, int, int), addDispatchInterval);
        VTABLE_ROW(IDispatchPoint, 9, QPolygonF, (), polygon);
        VTABLE_ROW(ISignalController, 1, long, (), id);
        VTABLE_ROW(ISignalController, 7, bool, (), isValid);
        VTABLE_ROW(ISignalPhase, 1, long, (), id);
        VTABLE_ROW(ISignalPhase, 10, void, (QString), setPhaseName);
        VTABLE_ROW(ISignalGroup, 1, long, (), id);
        VTABLE_ROW(ISignalGroup, 10, void, (long), setToTime);
        VTABLE_ROW(ISignalLamp, 1, long, (), id);
        VTABLE_ROW(ISignalLamp, 5, QString, (), color);
        VTABLE_ROW(ISignalLamp, 14, double, (), angle);
        VTABLE_ROW(ICrosswalkSignalLamp, 15, IPedestrianCrossWalkRegion*, () const, getICrossWalk);
        VTABLE_ROW(IBusLine, 1, long, (), id);
        VTABLE_ROW(IBusLine, 17, void, (int), setPassCountAtStartTime);
        VTABLE_ROW(IBusStation, 1, long, (), id);
        VTABLE_ROW(IBusStation, 16, QLineF, (), directionLine);
        VTABLE_ROW(IBusStationLine, 1, long, (), id);
        VTABLE_ROW(IBusStationLine, 11, void, (double), setGetOutTimePerPerson);
        VTABLE_ROW(IVehicleDrivInfoCollector, 2, QString, (), collName);
        VTABLE_ROW(IVehicleDrivInfoCollector, 19, double, (), angle);
        VTABLE_ROW(IVehicleQueueCounter, 2, QString, (), counterName);
        VTABLE_ROW(IVehicleQueueCounter, 19, double, (), angle);
        VTABLE_ROW(IVehicleTravelDetector, 1, long, (), id);
        VTABLE_ROW(IVehicleTravelDetector, 25, double, (), angle);
        VTABLE_ROW(IReduceSpeedArea, 1, long, (), id);
        VTABLE_ROW(IReduceSpeedArea, 14, QPolygonF, (), polygon);
        VTABLE_ROW(IReduceSpeedInterval, 1, long, (), id);
        VTABLE_ROW(IReduceSpeedInterval, 10, IReduceSpeedVehiType*, (long), findReduceSpeedVehiTypeByCode);
        VTABLE_ROW(IReduceSpeedVehiType, 1, long, (), id);
        VTABLE_ROW(IReduceSpeedVehiType, 6, double, (U), speedStandardDeviation);

        VTABLE_ROW(IAccidentZone, 1, long, (), id);
        VTABLE_ROW(IAccidentZone, 16, IAccidentZoneInterval*, (long), findAccidentZoneIntervalByStartTime);
        VTABLE_ROW(IAccidentZoneInterval, 1, long, (), intervalId);
        VTABLE_ROW(IAccidentZoneInterval, 9, QList<int>, (), laneNumbers);
        VTABLE_ROW(IRoadWorkZone, 1, long, (), id);
        VTABLE_ROW(IRoadWorkZone, 20, void, (bool), setBorrowed);
        VTABLE_ROW(ILimitedZone, 1, long, (), id);
        VTABLE_ROW(ILimitedZone, 10, long, (), duration);
        VTABLE_ROW(IReconstruction, 1, long, (), id);
        VTABLE_ROW(IReconstruction, 9, Online::DynaReconstructionParam, (), dynaReconstructionParam);
        VTABLE_ROW(IJunction, 1, int, (), id);
        VTABLE_ROW(IJunction, 7, Online::Junction::TurnningBaseInfo, (int), turning);
        VTABLE_ROW(IEvaluateArea, 1, long, (), id);
        VTABLE_ROW(IEvaluateArea, 3, void, (QString), setName);
        VTABLE_ROW(IParkingDecisionPoint, 1, long, (), id);
        VTABLE_ROW(IParkingDecisionPoint, 8, QPolygonF, (), polygon);
        VTABLE_ROW(IParkingRegion, 1, long, () const, id);
        VTABLE_ROW(IParkingRegion, 6, QPolygonF, (), polygon);
        VTABLE_ROW(IParkingRouting, 1, long, (), id);
        VTABLE_ROW(IParkingRouting, 7, QList<ILink*>, (), getLinks);
        VTABLE_ROW(IParkingStall, 1, long, (), id);
        VTABLE_ROW(IParkingStall, 7, bool, (), isUsed);
        VTABLE_ROW(ITollDecisionPoint, 1, long, (), id);
        VTABLE_ROW(ITollDecisionPoint, 8, QPolygonF, (), polygon);
        VTABLE_ROW(ITollLane, 1, long, () const, id);
        VTABLE_ROW(ITollLane, 7, QList<ITollPoint*>, (), tollPoints);
        VTABLE_ROW(ITollPoint, 1, long, (), id);
        VTABLE_ROW(ITollPoint, 10, bool, (int), setTimeDisId);
        VTABLE_ROW(ITollRouting, 1, long, (), id);
        VTABLE_ROW(ITollRouting, 8, QList<IConnector*>, (), getConns);

        VTABLE_ROW(IPedestrianPathRegionBase, 1, long, () const, getId);
        VTABLE_ROW(IPedestrianPathRegionBase, 10, void, (bool), setEvaluationRegion);
        VTABLE_ROW(IPedestrianPath, 1, long, (), getId);
        VTABLE_ROW(IPedestrianPath, 5, bool, (), isLocalPath);
        VTABLE_ROW(IPedestrian, 1, int, (), getId);
        VTABLE_ROW(IPedestrian, 27, void, (), stop);
        VTABLE_ROW(IPedestrianPathPoint, 36, long, () const, getId);
        VTABLE_ROW(IPedestrianPathPoint, 39, bool, (), verifyNewPosition);
        VTABLE_ROW(IPedestrianStairRegion, 36, double, () const, getWidth);
        VTABLE_ROW(IPedestrianStairRegion, 52, StairType, () const, getStairType);
        VTABLE_ROW(IPedestrianStairRegion, 67, IHelpModifyPedestrianRegionSizeDotItem*, () const,
                   getEndConnectionAreaControlPoint);
        VTABLE_ROW(IPedestrianFanShapeRegion, 36, double, () const, getInnerRadius);
        VTABLE_ROW(IPedestrianFanShapeRegion, 39, double, () const, getSweepAngle);
        VTABLE_ROW(IPedestrianSideWalkRegion, 36, double, (), getWidth);
        VTABLE_ROW(IPedestrianSideWalkRegion, 43, void, (QPointF, int), insertVetex);
        VTABLE_ROW(IPedestrianCrossWalkRegion, 36, double, (), getWidth);
        VTABLE_ROW(IPedestrianCrossWalkRegion, 53, QList<QPolygonF>, (), getWhiteBlockPolygons);
    }
    {
        constexpr int destructor = 3;
        VTABLE_ROW(ISignalPlan, 11, long, (), id);
        VTABLE_ROW(ISignalPlan, 23, void, (long), setPhaseDifference);
        VTABLE_ROW(ITrafficLightMainline, 11, int, (), id);
        VTABLE_ROW(ITrafficLightMainline, 14, QList<Mainline>, (), mainlines);
        VTABLE_ROW(ITrafficLightMainline, 16, void, (), removeAllMainlines);
        VTABLE_ROW(IHelpModifyPedestrianRegionSizeDotItem, 11, void, (QPointF), moveTo);
        VTABLE_ROW(IHelpModifyPedestrianRegionSizeDotItem, 12, QPointF, (bool) const, position);
    }
}

void TestViewInterfaces::operationPositions()
{
    QFETCH(int, expected);
    QFETCH(int, actual);
    QCOMPARE(actual, expected);
}

QUOREL_TEST_MAIN(TestViewInterfaces)
#include "tst_ViewInterfaces.moc"
