#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_DB/records/transit/PassengerArriving.h"
#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneInterval.h"
#include "VELK_DB/records/zones/AccidentZoneVariableParam.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_DB/records/zones/PassagewayLanePoint.h"
#include "VELK_DB/records/zones/Reconstruction.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/ReduceSpeedInterval.h"
#include "VELK_DB/records/zones/ReduceSpeedVehiType.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"

#include <memory>

// Each copy must own what it copied: the source is deleted before the copy
// is read, and the address sanitizer run sees any sharing.
class TestNetCopyOthers : public QObject
{
    Q_OBJECT

private slots:
    void routingKeepsLinkSequences()
    {
        Routing source;
        source.routingID = 4;
        source.routingName = QStringLiteral("north");
        source.proportion = 0.3;
        source.linkSequences = {{1, 2}};
        Routing destination;
        destination.linkSequences = {{7, 8, 9}};
        Net::copyRouting(&source, &destination);
        QCOMPARE(destination.routingID, 4);
        QCOMPARE(destination.routingName, QStringLiteral("north"));
        QCOMPARE(destination.proportion, 0.3);
        QCOMPARE(destination.linkSequences, (QList<QList<qint64>>{{7, 8, 9}}));
    }

    void decisionPointOwnsIntervalsAndCache()
    {
        Routing route;
        auto source = std::make_unique<DecisionPoint>();
        source->deciPointID = 3;
        source->routings.append(&route);
        auto* interval = new RoutingFlowByInterval;
        interval->endTime = 900;
        interval->ratios.append(new RoutingFLowRatio);
        interval->ratios.first()->ratio = 0.75;
        source->flowRatioIntervals.append(interval);
        auto* entry = new RoutingLCCacheEntry;
        entry->lcStructs.insert(5, new LCStruct(11, 21));
        source->routingLcCache.insert(1, entry);

        DecisionPoint destination;
        Net::copyDecisionPoint(source.get(), &destination);
        source.reset();
        QCOMPARE(destination.deciPointID, 3);
        QCOMPARE(destination.routings, QList<Routing*>{&route});
        QCOMPARE(destination.flowRatioIntervals.size(), 1);
        QCOMPARE(destination.flowRatioIntervals.first()->endTime, 900);
        QCOMPARE(destination.flowRatioIntervals.first()->ratios.first()->ratio, 0.75);
        RoutingLCCacheEntry* copied = destination.routingLcCache.value(1);
        QVERIFY(copied);
        QCOMPARE(copied->lcStructs.value(5)->laneID2, 21);
    }

    void busLineStopsWithOwnArrivals()
    {
        auto source = std::make_unique<BusLine>();
        source->busLineID = 2;
        auto* stop = new BusStationLine;
        stop->stationLineID = 6;
        stop->parkingTime = 30;
        for (int i = 0; i < 3; ++i)
            stop->passengerArrivings.append(new PassengerArriving(i + 1, i * 60, i * 60 + 60, 5 + i));
        source->stationLines.append(stop);
        const QList<PassengerArriving*> sourceArrivals = stop->passengerArrivings;

        BusLine destination;
        destination.removedStationLines.append(new BusStationLine);
        Net::copyBusLine(source.get(), &destination);
        QCOMPARE(destination.stationLines.size(), 1);
        BusStationLine* copied = destination.stationLines.first();
        QVERIFY(copied != stop);
        QCOMPARE(copied->parkingTime, 30);
        QCOMPARE(copied->passengerArrivings.size(), 3);
        for (PassengerArriving* arrival : qAsConst(copied->passengerArrivings))
            QVERIFY(!sourceArrivals.contains(arrival));
        QVERIFY(destination.removedStationLines.isEmpty());
        source.reset();
        QCOMPARE(copied->passengerArrivings.last()->passengerCount, 7);
    }

    void accidentZoneIntervalsNotApplied()
    {
        auto source = std::make_unique<AccidentZone>();
        source->accidentZoneId = 9;
        auto* lane = new AccidentZoneWithLane;
        lane->laneNumber = 2;
        source->lanes.append(lane);
        auto* interval = new AccidentZoneInterval;
        interval->intervalID = 4;
        interval->mEndTime = 600;
        interval->param->laneNumbers = {1, 2};
        interval->applied = true;
        source->intervals.append(interval);

        AccidentZone destination;
        Net::copyAccidentZone(source.get(), &destination);
        source.reset();
        QCOMPARE(destination.accidentZoneId, 9);
        QCOMPARE(destination.lanes.first()->laneNumber, 2);
        AccidentZoneInterval* copied = destination.intervals.first();
        QCOMPARE(copied->intervalID, 4);
        QCOMPARE(copied->mEndTime, 600);
        QCOMPARE(copied->param->laneNumbers, (QList<int>{1, 2}));
        QVERIFY(!copied->applied);
    }

    void reconstructionAndRoadWork()
    {
        auto reconstruction = std::make_unique<Reconstruction>();
        reconstruction->reconstructionId = 3;
        auto* point = new PassagewayLanePoint;
        point->x = 12.5;
        reconstruction->passagewayLanePoints.append(point);
        Reconstruction reconstructionCopy;
        Net::copyReconstruction(reconstruction.get(), &reconstructionCopy);
        reconstruction.reset();
        QCOMPARE(reconstructionCopy.reconstructionId, 3);
        QCOMPARE(reconstructionCopy.passagewayLanePoints.first()->x, 12.5);

        auto roadWork = std::make_unique<RoadWorkZone>();
        roadWork->name = QStringLiteral("work");
        auto* closed = new RoadWorkZoneWithLane;
        closed->laneNumber = 1;
        roadWork->lanes.append(closed);
        RoadWorkZone roadWorkCopy;
        Net::copyRoadWorkZone(roadWork.get(), &roadWorkCopy);
        roadWork.reset();
        QCOMPARE(roadWorkCopy.name, QStringLiteral("work"));
        QCOMPARE(roadWorkCopy.lanes.first()->laneNumber, 1);
    }

    void reduceSpeedAreaOnlyIntervals()
    {
        auto source = std::make_unique<ReduceSpeedArea>();
        source->name = QStringLiteral("source");
        source->location = 5;
        source->areaLength = 50;
        auto* interval = new ReduceSpeedInterval;
        interval->intervalID = 2;
        interval->endTime = 300;
        auto* type = new ReduceSpeedVehiType;
        type->vehicleTypeCode = 1;
        type->avgSpeed = 30;
        interval->vehiTypes.append(type);
        source->intervals.append(interval);

        ReduceSpeedArea destination;
        destination.name = QStringLiteral("kept");
        destination.location = 1;
        destination.areaLength = 10;
        Net::copyReduceSpeedArea(source.get(), &destination);
        source.reset();
        QCOMPARE(destination.name, QStringLiteral("kept"));
        QCOMPARE(destination.location, 1.0);
        QCOMPARE(destination.areaLength, 10.0);
        QCOMPARE(destination.intervals.size(), 1);
        QCOMPARE(destination.intervals.first()->endTime, 300);
        QCOMPARE(destination.intervals.first()->vehiTypes.first()->avgSpeed, 30.0);
    }
};

QUOREL_TEST_MAIN(TestNetCopyOthers)
#include "tst_NetCopyOthers.moc"
