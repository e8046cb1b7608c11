// Copies of network records under fresh ids, moving and rescaling, and the
// paste of a selection as one undo record.
#include "tst_CopyTools_fixture.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/RoutingFLowRatio.h"
#include "VELK_DB/records/demand/RoutingFlowByInterval.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_DB/records/transit/BusStation.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/ReduceSpeedInterval.h"
#include "VELK_DB/records/zones/ReduceSpeedVehiType.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GVertex.h"

#include "tests/common/QuorelTest.h"

#include <cmath>
#include <limits>
#include <memory>

using CopyFixture::Stage;

namespace {

constexpr int kLaneType = 65539;

QList<QVector3D> threePoints(double y = 0.0)
{
    return {QVector3D(0.0f, float(y), 0.0f), QVector3D(50.0f, float(y), 1.0f), QVector3D(100.0f, float(y), 2.0f)};
}

// A collector record on a road, lane numbers as given.
VehicleDrivInfoCollector* collectorOn(long roadId, int lane, int toLane)
{
    auto* collector = new VehicleDrivInfoCollector;
    collector->collecterID = 7;
    collector->roadID = int(roadId);
    collector->laneNumber = lane;
    collector->toLaneNumber = toLane;
    collector->distance = 10.0;
    return collector;
}

ReduceSpeedArea* areaWithIntervals(long roadId, int lane, int intervals)
{
    auto* area = new ReduceSpeedArea;
    area->reduceSpeedAreaID = 3;
    area->roadID = int(roadId);
    area->laneNumber = lane;
    area->toLaneNumber = 0;
    area->location = 5.0;
    area->areaLength = 20.0;
    for (int i = 0; i < intervals; ++i) {
        auto* interval = new ReduceSpeedInterval;
        interval->intervalID = 40 + i;
        interval->reduceSpeedAreaID = 3;
        interval->startTime = i * 100;
        interval->endTime = i * 100 + 99;
        auto* type = new ReduceSpeedVehiType;
        type->reduceSpeedVehiTypeId = 90 + i;
        type->reduceSpeedAreaID = 3;
        type->reduceSpeedIntervalId = 40 + i;
        type->vehicleTypeCode = 1;
        type->avgSpeed = 30.0 + i;
        type->speedSD = 2.0;
        interval->vehiTypes.append(type);
        area->intervals.append(interval);
    }
    return area;
}

} // namespace

class TestCopyTools : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { gpView = nullptr; }

    void linkCopyHasFreshIdsAndOwnLanes()
    {
        Stage stage;
        GLink* source = stage.link(5, threePoints(), {3.0, 4.0});
        Lane* firstLane = source->mpLink->mlLane.first();
        _LaneLimitChange whole;
        whole.id = 1;
        whole.fullLane = true;
        _LaneLimitChange stretch;
        stretch.id = 2;
        firstLane->mlLimitChange = {whole, stretch};

        CopyTools tools;
        Link* copy = tools.copyLink(source->mpLink, gNet);
        QVERIFY(copy);
        QVERIFY(copy != source->mpLink);
        QCOMPARE(copy->linkID, 1001L);
        QCOMPARE(copy->linkName, QStringLiteral("1001"));
        QCOMPARE(gNet.getLinkById(1001), copy);
        QCOMPARE(copy->mlVertex.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(copy->mlVertex.at(i) != source->mpLink->mlVertex.at(i));
            QCOMPARE(copy->mlVertex.at(i)->vertexID, 1001L + i);
            QCOMPARE(copy->mlVertex.at(i)->x, source->mpLink->mlVertex.at(i)->x);
            QCOMPARE(copy->mlVertex.at(i)->z, source->mpLink->mlVertex.at(i)->z);
        }
        QCOMPARE(copy->mpStartNode->mpVertex, copy->mlVertex.first());
        QCOMPARE(copy->mpEndNode->mpVertex, copy->mlVertex.last());
        QVERIFY(copy->mpStartNode->nodeID < copy->mpEndNode->nodeID);
        QCOMPARE(copy->mlLane.size(), 2);
        for (int i = 0; i < 2; ++i) {
            Lane* lane = copy->mlLane.at(i);
            QVERIFY(lane != source->mpLink->mlLane.at(i));
            QCOMPARE(lane->linkID, copy->linkID);
            QCOMPARE(lane->serialNumber, i + 1);
            QCOMPARE(gNet.getLaneById(lane->laneID), lane);
        }
        // Only whole-lane restrictions travel with the copy.
        QCOMPARE(copy->mlLane.first()->mlLimitChange.size(), 1);
        QCOMPARE(copy->mlLane.first()->mlLimitChange.first().id, 1);
        QCOMPARE(copy->laneNumber, 2.0);
        QCOMPARE(copy->laneWidth, 3.5);
        // The map: one lane entry per lane in lane order, then the link.
        QCOMPARE(tools.mlItemCopied.size(), 3);
        QCOMPARE(tools.mlItemCopied.at(0).oldId, firstLane->laneID);
        QCOMPARE(tools.mlItemCopied.at(0).itemType, kLaneType);
        QCOMPARE(tools.mlItemCopied.at(2).oldId, 5L);
        QCOMPARE(tools.mlItemCopied.at(2).newId, 1001L);
        QCOMPARE(tools.mlItemCopied.at(2).itemType, int(GLink::kType));
    }

    void linkCopyWithMissingIds_data()
    {
        QTest::addColumn<int>("vertexCount");
        QTest::addColumn<QString>("failingTable");
        QTest::addColumn<int>("failingCall");   // 0: every call
        QTest::addColumn<bool>("copied");
        QTest::addColumn<int>("lanes");
        QTest::addColumn<double>("laneWidth");

        QTest::newRow("single vertex") << 1 << QString() << 0 << false << 0 << 0.0;
        QTest::newRow("second lane gets no id") << 2 << "Lane" << 2 << true << 2 << 4.0;
        QTest::newRow("no lane gets an id") << 2 << "Lane" << 0 << true << 0 << 3.25;
        QTest::newRow("no link id") << 2 << "Link" << 0 << false << 0 << 0.0;
        QTest::newRow("no node id") << 2 << "Node" << 0 << false << 0 << 0.0;
    }
    void linkCopyWithMissingIds()
    {
        QFETCH(int, vertexCount);
        QFETCH(QString, failingTable);
        QFETCH(int, failingCall);
        QFETCH(bool, copied);
        QFETCH(int, lanes);
        QFETCH(double, laneWidth);

        Stage stage;
        auto source = std::unique_ptr<Link>(
            RoadFixture::makeLinkRecord(9, threePoints().mid(0, vertexCount), {3.0, 4.0, 5.0}));
        source->laneWidth = 3.25;
        if (!failingTable.isEmpty()) {
            if (failingCall == 0)
                stage.root.ids.failing.insert(failingTable);
            else
                stage.root.ids.failAt.insert(failingTable, failingCall);
        }
        CopyTools tools;
        Link* copy = tools.copyLink(source.get(), gNet);
        QCOMPARE(copy != nullptr, copied);
        if (!copied) {
            QVERIFY(tools.mlItemCopied.isEmpty());
            QVERIFY(gNet.mhLink.isEmpty());
            return;
        }
        QCOMPARE(copy->mlLane.size(), lanes);
        QCOMPARE(copy->laneNumber, double(lanes));
        QCOMPARE(copy->laneWidth, laneWidth);
        QVERIFY(std::isfinite(copy->laneWidth));
        for (int i = 0; i < lanes; ++i)
            QCOMPARE(copy->mlLane.at(i)->serialNumber, i + 1);
        QCOMPARE(CopyFixture::copiedIds(tools, kLaneType).size(), lanes);
    }

    void connectorCopyFollowsCopiedLinksAndLanes_data()
    {
        QTest::addColumn<bool>("copyTo");
        QTest::addColumn<bool>("sameLink");
        QTest::addColumn<int>("failingLaneCall");
        QTest::addColumn<int>("laneConnectors");   // -1: not copied

        QTest::newRow("both links copied") << true << false << 0 << 2;
        QTest::newRow("to-link not copied") << false << false << 0 << -1;
        QTest::newRow("from and to the same link") << true << true << 0 << -1;
        // Lanes of link 1 are drawn first: its first lane gets no id.
        QTest::newRow("one lane connector loses its lane") << true << false << 1 << 1;
    }
    void connectorCopyFollowsCopiedLinksAndLanes()
    {
        QFETCH(bool, copyTo);
        QFETCH(bool, sameLink);
        QFETCH(int, failingLaneCall);
        QFETCH(int, laneConnectors);

        Stage stage;
        GLink* a = stage.link(1, RoadFixture::eastward(100.0), {3.5, 3.5});
        GLink* b = stage.link(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)}, {3.5, 3.5});
        Connector* source = sameLink ? stage.connect(3, a, a, {{1, 1}})->mpConnector
                                     : stage.connect(3, a, b, {{1, 1}, {2, 2}})->mpConnector;
        source->mlLaneConnector.first()->weight = 7;
        if (failingLaneCall > 0)
            stage.root.ids.failAt.insert("Lane", failingLaneCall);
        CopyTools tools;
        Link* newA = tools.copyLink(a->mpLink, gNet);
        Link* newB = copyTo ? tools.copyLink(b->mpLink, gNet) : nullptr;
        Connector* copy = tools.copyConnector(source, gNet);
        if (laneConnectors < 0) {
            QVERIFY(!copy);
            QVERIFY(CopyFixture::copiedIds(tools, GConnector::kType).isEmpty());
            return;
        }
        QVERIFY(copy);
        QCOMPARE(copy->mpFromLink, newA);
        QCOMPARE(copy->mpToLink, newB);
        QCOMPARE(copy->connName, QStringLiteral("%1-%2").arg(newA->linkID).arg(newB->linkID));
        QCOMPARE(gNet.getConnectorById(copy->connID), copy);
        QCOMPARE(copy->mlLaneConnector.size(), laneConnectors);
        for (LaneConnector* laneConnector : copy->mlLaneConnector) {
            QCOMPARE(laneConnector->mpConnector, copy);
            QVERIFY(newA->mlLane.contains(laneConnector->mpFromLane));
            QVERIFY(newB->mlLane.contains(laneConnector->mpToLane));
            for (LaneConnector* old : source->mlLaneConnector)
                QVERIFY(laneConnector->laneConnId != old->laneConnId);
        }
        QCOMPARE(CopyFixture::copiedIds(tools, GConnector::kType), QList<long>{copy->connID});
    }

    void connectorWhoseLanesWereNotCopiedIsDiscarded()
    {
        Stage stage;
        GLink* a = stage.link(1, RoadFixture::eastward(100.0), {3.5});
        GLink* b = stage.link(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)}, {3.5});
        GConnector* source = stage.connect(3, a, b, {{1, 1}});
        stage.root.ids.failing.insert("Lane");
        CopyTools tools;
        QVERIFY(tools.copyLink(a->mpLink, gNet));
        QVERIFY(tools.copyLink(b->mpLink, gNet));
        QVERIFY(!tools.copyConnector(source->mpConnector, gNet));
        QCOMPARE(gNet.mhConnector.size(), 1);
    }

    void namesOfCopies()
    {
        Stage stage;
        GLink* a = stage.link(1, RoadFixture::eastward(100.0), {3.5});
        stage.root.ids.next.insert("DeparturePoint", 56);
        stage.root.ids.next.insert("AccidentZone", 11);
        CopyTools tools;
        tools.copyLink(a->mpLink, gNet);

        DeparturePoint point;
        point.departurePointID = 4;
        point.name = QStringLiteral("gate");
        point.link = a->mpLink;
        point.intervals = {DepartureInterval(), DepartureInterval()};
        std::unique_ptr<DeparturePoint> pointCopy(tools.copyDeparturePoint(&point, gNet));
        QVERIFY(pointCopy);
        QCOMPARE(pointCopy->name, QStringLiteral("ID1057"));
        QCOMPARE(pointCopy->link->linkID, 1001L);
        QCOMPARE(pointCopy->intervals.size(), 2);
        QVERIFY(pointCopy->intervals.at(0).departureIntervalD != pointCopy->intervals.at(1).departureIntervalD);
        QCOMPARE(point.intervals.at(0).departureIntervalD, 0);

        AccidentZone zone;
        zone.accidentZoneId = 2;
        zone.roadId = 1;
        auto* lane = new AccidentZoneWithLane;
        lane->accidentZoneId = 2;
        lane->laneNumber = 1;
        zone.lanes.append(lane);
        std::unique_ptr<AccidentZone> zoneCopy(tools.copyAccidentZone(&zone, gNet));
        QVERIFY(zoneCopy);
        QCOMPARE(zoneCopy->name, QStringLiteral("1012"));
        QCOMPARE(zoneCopy->roadId, 1001);
        QCOMPARE(zoneCopy->lanes.size(), 1);
        QVERIFY(zoneCopy->lanes.first() != lane);
        QCOMPARE(zoneCopy->lanes.first()->accidentZoneId, 1012);
        QCOMPARE(lane->accidentZoneId, 2);
    }

    void departurePointWithoutIntervalIdIsNotCopied()
    {
        Stage stage;
        GLink* a = stage.link(1, RoadFixture::eastward(100.0), {3.5});
        CopyTools tools;
        tools.copyLink(a->mpLink, gNet);
        DeparturePoint point;
        point.link = a->mpLink;
        point.intervals = {DepartureInterval()};
        stage.root.ids.failing.insert("DepartureInterval");
        QVERIFY(!tools.copyDeparturePoint(&point, gNet));
    }

    void otherRecordCopiesFollowTheCopiedLink()
    {
        Stage stage;
        GLink* a = stage.link(1, RoadFixture::eastward(100.0), {3.5, 3.5});
        GLink* b = stage.link(2, {QVector3D(0, 40, 0), QVector3D(100, 40, 0)}, {3.5});
        a->mpLink->mlLane.at(1)->mlGuideArrow.append(new GuideArrow);
        GuideArrow* arrow = a->mpLink->mlLane.at(1)->mlGuideArrow.first();
        arrow->guideArrowID = 4;
        arrow->laneID = a->mpLink->mlLane.at(1)->laneID;
        arrow->arrowType = 2;
        arrow->distToTerminal = 12.0;
        CopyTools tools;
        Link* copy = tools.copyLink(a->mpLink, gNet);
        auto* copyItem = new GLink(copy, true);
        gpScene->addItemToList(copyItem);
        // The arrows of a lane are not carried by the link copy itself.
        QVERIFY(copy->mlLane.at(1)->mlGuideArrow.isEmpty());

        GuideArrow* arrowCopy = tools.copyGuideArrow(arrow, gNet);
        QVERIFY(arrowCopy);
        QCOMPARE(arrowCopy->laneID, copy->mlLane.at(1)->laneID);
        QCOMPARE(arrowCopy->arrowType, 2);
        QCOMPARE(arrowCopy->distToTerminal, 12.0);
        QVERIFY(arrowCopy->guideArrowID != 4);
        QCOMPARE(copy->mlLane.at(1)->mlGuideArrow, QList<GuideArrow*>{arrowCopy});

        RoadWorkZone work;
        work.roadID = 1;
        auto* workLane = new RoadWorkZoneWithLane;
        workLane->roadWorkZoneId = 5;
        work.lanes.append(workLane);
        std::unique_ptr<RoadWorkZone> workCopy(tools.copyRoadWorkZone(&work, gNet));
        QVERIFY(workCopy);
        QCOMPARE(workCopy->roadID, int(copy->linkID));
        QCOMPARE(workCopy->name, QString::number(workCopy->roadWorkZoneId));
        QCOMPARE(workCopy->lanes.first()->roadWorkZoneId, workCopy->roadWorkZoneId);

        BusStation station;
        station.link = a->mpLink;
        station.laneNumber = 1;
        std::unique_ptr<BusStation> stationCopy(tools.copyBusStation(&station, gNet));
        QVERIFY(stationCopy);
        QCOMPARE(stationCopy->link, copy);
        QCOMPARE(stationCopy->name, QString::number(stationCopy->busStationID));
        station.link = b->mpLink;   // a link that was not copied
        QVERIFY(!std::unique_ptr<BusStation>(tools.copyBusStation(&station, gNet)));

        VehicleQueueCounter counter;
        counter.roadID = 1;
        counter.laneNumber = 2;
        std::unique_ptr<VehicleQueueCounter> counterCopy(tools.copyVehicleQueueCounter(&counter, gNet));
        QVERIFY(counterCopy);
        QCOMPARE(counterCopy->roadID, int(copy->linkID));

        DecisionPoint point;
        point.deciPointName = QStringLiteral("north");
        point.link = a->mpLink;
        auto* flow = new RoutingFlowByInterval;
        flow->ratios.append(new RoutingFLowRatio);
        point.flowRatioIntervals.append(flow);
        std::unique_ptr<DecisionPoint> pointCopy(tools.copyDecisionPoint(&point, gNet));
        QVERIFY(pointCopy);
        QCOMPARE(pointCopy->link, copy);
        QCOMPARE(pointCopy->deciPointName, QStringLiteral("north"));
        QCOMPARE(pointCopy->flowRatioIntervals.size(), 1);
        QVERIFY(pointCopy->flowRatioIntervals.first() != flow);
        QVERIFY(pointCopy->flowRatioIntervals.first()->ratios.first() != flow->ratios.first());
        QVERIFY(pointCopy->routings.isEmpty());
    }

    void collectorOnConnectorNeedsItsLanes_data()
    {
        QTest::addColumn<int>("lane");
        QTest::addColumn<int>("toLane");
        QTest::addColumn<bool>("copied");
        QTest::newRow("lanes within both links") << 2 << 1 << true;
        QTest::newRow("lane 3 of a two-lane from-link") << 3 << 1 << false;
        QTest::newRow("to-lane beyond the to-link") << 1 << 2 << false;
    }
    void collectorOnConnectorNeedsItsLanes()
    {
        QFETCH(int, lane);
        QFETCH(int, toLane);
        QFETCH(bool, copied);

        Stage stage;
        GLink* a = stage.link(1, RoadFixture::eastward(100.0), {3.5, 3.5});
        GLink* b = stage.link(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)}, {3.5});
        GConnector* connector = stage.connect(3, a, b, {{1, 1}, {2, 1}});
        CopyTools tools;
        QVERIFY(tools.copyGLink(a, gNet, QPointF(), true));
        QVERIFY(tools.copyGLink(b, gNet, QPointF(), true));
        GConnector* connectorCopy = tools.copyGConnector(connector, gNet, QPointF(), false, true);
        QVERIFY(connectorCopy);

        std::unique_ptr<VehicleDrivInfoCollector> source(collectorOn(3, lane, toLane));
        std::unique_ptr<VehicleDrivInfoCollector> copy(tools.copyVehicleDrivInfoCollector(source.get(), gNet));
        QCOMPARE(copy != nullptr, copied);
        if (copy) {
            QCOMPARE(copy->roadID, int(connectorCopy->mpConnector->connID));
            QCOMPARE(copy->name, QString::number(copy->collecterID));
        }
        // A zone in the same place does not test lane numbers.
        AccidentZone zone;
        zone.roadId = 3;
        zone.roadType = QStringLiteral("connector");
        auto* entry = new AccidentZoneWithLane;
        entry->laneNumber = lane;
        entry->toLaneNumber = toLane;
        zone.lanes.append(entry);
        std::unique_ptr<AccidentZone> zoneCopy(tools.copyAccidentZone(&zone, gNet));
        QVERIFY(zoneCopy);
        QCOMPARE(zoneCopy->roadId, int(connectorCopy->mpConnector->connID));
    }

    void reducedSpeedAreaCopies_data()
    {
        QTest::addColumn<int>("lane");
        QTest::addColumn<int>("failingInterval");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<int>("intervals");
        QTest::newRow("lane 2 of a copied link") << 2 << 0 << true << 3;
        QTest::newRow("one interval without id") << 2 << 2 << true << 0;
        QTest::newRow("lane outside the link") << 3 << 0 << false << 0;
        QTest::newRow("lane number 0") << 0 << 0 << false << 0;
    }
    void reducedSpeedAreaCopies()
    {
        QFETCH(int, lane);
        QFETCH(int, failingInterval);
        QFETCH(bool, copied);
        QFETCH(int, intervals);

        Stage stage;
        GLink* a = stage.link(1, RoadFixture::eastward(100.0), {3.5, 3.5});
        CopyTools tools;
        Link* linkCopy = tools.copyLink(a->mpLink, gNet);
        auto* linkItem = new GLink(linkCopy, true);
        gpScene->addItemToList(linkItem);
        if (failingInterval > 0)
            stage.root.ids.failAt.insert("ReduceSpeedInterval", failingInterval);

        std::unique_ptr<ReduceSpeedArea> source(areaWithIntervals(1, lane, 3));
        std::unique_ptr<ReduceSpeedArea> copy(tools.copyReduceSpeedArea(source.get(), gNet));
        QCOMPARE(copy != nullptr, copied);
        // The source keeps all it had.
        QCOMPARE(source->intervals.size(), 3);
        for (ReduceSpeedInterval* interval : source->intervals)
            QCOMPARE(interval->vehiTypes.size(), 1);
        if (!copy)
            return;
        QCOMPARE(copy->roadID, int(linkCopy->linkID));
        QCOMPARE(copy->laneNumber, linkCopy->mlLane.at(lane - 1)->serialNumber);
        QCOMPARE(copy->toLaneNumber, 0);
        QCOMPARE(copy->location, 5.0);
        QCOMPARE(copy->name, QString::number(copy->reduceSpeedAreaID));
        QCOMPARE(copy->intervals.size(), intervals);
        QSet<int> typeIds;
        for (int i = 0; i < copy->intervals.size(); ++i) {
            ReduceSpeedInterval* interval = copy->intervals.at(i);
            QVERIFY(interval != source->intervals.at(i));
            QCOMPARE(interval->reduceSpeedAreaID, copy->reduceSpeedAreaID);
            QCOMPARE(interval->startTime, source->intervals.at(i)->startTime);
            QCOMPARE(interval->vehiTypes.size(), 1);
            ReduceSpeedVehiType* type = interval->vehiTypes.first();
            QVERIFY(type != source->intervals.at(i)->vehiTypes.first());
            QCOMPARE(type->reduceSpeedAreaID, copy->reduceSpeedAreaID);
            QCOMPARE(type->reduceSpeedIntervalId, interval->intervalID);
            QCOMPARE(type->avgSpeed, 30.0 + i);
            QVERIFY(type->reduceSpeedVehiTypeId != source->intervals.at(i)->vehiTypes.first()->reduceSpeedVehiTypeId);
            typeIds.insert(type->reduceSpeedVehiTypeId);
        }
        QCOMPARE(typeIds.size(), copy->intervals.size());
        // The copy outlives its source intact.
        source.reset();
        for (ReduceSpeedInterval* interval : copy->intervals)
            QCOMPARE(interval->vehiTypes.first()->vehicleTypeCode, 1);
    }

    void moveWithFlagFalseChangesNothing()
    {
        Stage stage;
        GLink* link = stage.link(1, threePoints(), {3.5});
        const QList<QPointF> before = link->mlCenterPoint;
        CopyTools tools;
        tools.moveGLink(link, QPointF(10, 10), false);
        QCOMPARE(link->mlCenterPoint, before);
        QCOMPARE(link->mpLink->mlVertex.first()->x, 0.0);
    }

    void moveShiftsStoredLaneGeometryInSinglePrecision()
    {
        Stage stage;
        const QList<QVector3D> points = {QVector3D(100000.0f, 0, 1), QVector3D(100100.0f, 0, 2)};
        GLink* link = stage.link(1, points, {3.5});
        link->buildJsonPoints();
        for (GLane* lane : link->mlGLane.toList())
            lane->buildJsonPoints();
        QVERIFY(!link->mpLink->centerLinePointsJson.isEmpty());
        const QList<QVector3D> laneBefore = link->mlGLane.at(0)->mlCenterPoint3D;

        CopyTools tools;
        tools.moveGLink(link, QPointF(0.1, -2.0), true);
        QCOMPARE(link->mpLink->mlVertex.first()->x, 100000.1);
        const QList<QVector3D> laneAfter = link->mlGLane.at(0)->mlCenterPoint3D;
        QCOMPARE(laneAfter.size(), laneBefore.size());
        for (int i = 0; i < laneBefore.size(); ++i) {
            QCOMPARE(laneAfter.at(i).x(), float(double(laneBefore.at(i).x()) + 0.1));
            QCOMPARE(laneAfter.at(i).y(), float(double(laneBefore.at(i).y()) - 2.0));
            QCOMPARE(laneAfter.at(i).z(), laneBefore.at(i).z());
        }
        const QVector3D stored = CopyFixture::jsonPoint(link->mlGLane.at(0)->mpLane->centerLinePointsJson, 0);
        QCOMPARE(stored.x(), laneAfter.first().x());
    }

    void zoomDividesEverythingAndRefusesBadFactors_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("applied");
        QTest::newRow("factor 2") << 2.0 << true;
        QTest::newRow("zero") << 0.0 << false;
        QTest::newRow("negative") << -2.0 << false;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false;
    }
    void zoomDividesEverythingAndRefusesBadFactors()
    {
        QFETCH(double, factor);
        QFETCH(bool, applied);

        Stage stage;
        GLink* link = stage.link(1, {QVector3D(10, 20, 4), QVector3D(110, 20, 8)}, {3.5});
        GLink* next = stage.link(2, {QVector3D(130, 20, 8), QVector3D(230, 20, 8)}, {3.5});
        GConnector* connector = stage.connect(3, link, next, {{1, 1}});
        link->buildJsonPoints();
        for (GLane* lane : link->mlGLane.toList())
            lane->buildJsonPoints();
        for (GLaneConnector* laneConnector : connector->mlGLaneConnector)
            laneConnector->buildJsonPoints();
        const QList<QVector3D> laneBefore = link->mlGLane.at(0)->mlCenterPoint3D;
        const QList<QVector3D> lcBefore = connector->mlGLaneConnector.first()->mlCenterPoint3D;

        CopyTools tools;
        tools.zoomGLink(link, factor);
        tools.zoomGConnector(connector, factor);
        const double scale = applied ? factor : 1.0;
        QCOMPARE(link->mpLink->mlVertex.first()->x, 10.0 / scale);
        QCOMPARE(link->mpLink->mlVertex.first()->z, 4.0 / scale);
        const QList<QVector3D> laneAfter = link->mlGLane.at(0)->mlCenterPoint3D;
        for (int i = 0; i < laneBefore.size(); ++i) {
            QCOMPARE(laneAfter.at(i).x(), float(double(laneBefore.at(i).x()) / scale));
            QCOMPARE(laneAfter.at(i).z(), float(double(laneBefore.at(i).z()) / scale));
        }
        const QList<QVector3D> lcAfter = connector->mlGLaneConnector.first()->mlCenterPoint3D;
        QCOMPARE(lcAfter.first().x(), float(double(lcBefore.first().x()) / scale));
    }

    void connectorWithOneStoredLaneConnectorMovesAll()
    {
        Stage stage;
        GLink* a = stage.link(1, RoadFixture::eastward(100.0), {3.5, 3.5});
        GLink* b = stage.link(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)}, {3.5, 3.5});
        GConnector* connector = stage.connect(3, a, b, {{1, 1}, {2, 2}});
        GLaneConnector* first = connector->mlGLaneConnector.at(0);
        GLaneConnector* second = connector->mlGLaneConnector.at(1);
        first->buildJsonPoints();
        QVERIFY(second->mpLaneConnector->centerLinePointsJson.isEmpty());
        const QVector3D before = second->mlCenterPoint3D.first();

        CopyTools tools;
        tools.moveGConnector(connector, QPointF(5, 0), true);
        QCOMPARE(second->mlCenterPoint3D.first().x(), before.x() + 5.0f);
        QVERIFY(!second->mpLaneConnector->centerLinePointsJson.isEmpty());
        QCOMPARE(CopyFixture::jsonPoint(second->mpLaneConnector->centerLinePointsJson, 0).x(), before.x() + 5.0f);
    }

    void syncEditsOneElement_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<bool>("edited");
        QTest::newRow("a real shift") << 2.0 << -1.0 << true;
        QTest::newRow("1e-13 counts as no shift") << 1e-13 << 0.0 << false;
        QTest::newRow("1e-11 in y is a shift") << 1e-13 << 1e-11 << true;
    }
    void syncEditsOneElement()
    {
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(bool, edited);

        Stage stage;
        GLink* link = stage.link(1, threePoints(), {3.5, 3.5});
        Link* record = link->mpLink;
        const QList<QVector3D> three = threePoints();
        record->centerLinePointsJson = CopyFixture::pointsJson(three);
        record->leftBreakPointsJson = CopyFixture::pointsJson(three);
        record->rightBreakPointsJson = CopyFixture::pointsJson(three);
        record->mlLane.at(0)->centerLinePointsJson = CopyFixture::pointsJson(three);
        // A lane whose arrays have two elements only keeps them.
        record->mlLane.at(1)->centerLinePointsJson = CopyFixture::pointsJson(three.mid(0, 2));
        const QJsonObject shortBefore = record->mlLane.at(1)->centerLinePointsJson;

        CopyTools tools;
        tools.syncLinkLaneJsonPointsByVertex(link, link->mlGVertex.at(2)->mpVertex, dx, dy, 9.0);
        const QVector3D centre = CopyFixture::jsonPoint(record->centerLinePointsJson, 2);
        const QVector3D left = CopyFixture::jsonPoint(record->leftBreakPointsJson, 2);
        const QVector3D lane = CopyFixture::jsonPoint(record->mlLane.at(0)->centerLinePointsJson, 2);
        QCOMPARE(CopyFixture::jsonPoint(record->centerLinePointsJson, 1), three.at(1));
        if (edited) {
            QCOMPARE(double(centre.x()), double(float(100.0 + dx)));
            QCOMPARE(centre.z(), 9.0f);
            QCOMPARE(left.z(), three.at(2).z());   // no "z" written on the borders
            QCOMPARE(double(lane.y()), double(float(dy)));
        } else {
            QCOMPARE(centre, three.at(2));
            QCOMPARE(lane, three.at(2));
        }
        QCOMPARE(record->mlLane.at(1)->centerLinePointsJson, shortBefore);
        // A vertex of another link is not on this one.
        Vertex stranger(1, 0, 0);
        tools.syncLinkLaneJsonPointsByVertex(link, &stranger, 5.0, 5.0, 0.0);
        QCOMPARE(CopyFixture::jsonPoint(record->centerLinePointsJson, 0), three.at(0));
    }

    void moveCurrNetReportsThroughTheSeam()
    {
        GraphicsView view;
        Stage stage(&view);
        stage.link(1, RoadFixture::eastward(100.0), {3.5});
        CopyTools tools;
        tools.moveCurrNet(QPointF(3, 4), true);
        QCOMPARE(gNet.getLinkById(1)->mlVertex.first()->x, 3.0);
        QCOMPARE(stage.root.gui.texts, QStringList{QStringLiteral("移动当前路网完成")});
    }

    void pasteTwoLinksAndTheirConnector()
    {
        GraphicsView view;
        Stage stage(&view);
        GLink* a = stage.link(1, RoadFixture::eastward(100.0), {3.5, 3.5});
        GLink* b = stage.link(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)}, {3.5});
        GConnector* connector = stage.connect(3, a, b, {{1, 1}, {2, 1}});
        GraphicsScene selection;
        selection.mlGLink.append(a);
        selection.mlGLink.append(b);
        selection.mlGConnector.append(connector);
        const int opersBefore = gpScene->mlOneOper.size();

        CopyTools tools;
        tools.copyNetByScene(&selection, QPointF(0, 30), true);
        selection.mlGLink.clear();
        selection.mlGConnector.clear();

        QCOMPARE(gpScene->mlGLink.size(), 4);
        QCOMPARE(gpScene->mlGConnector.size(), 2);
        QCOMPARE(gpScene->mlOneOper.size(), opersBefore + 1);
        OneOper* oper = gpScene->mlOneOper.last();
        QCOMPARE(oper->mOperName, QStringLiteral("复制路网"));
        QCOMPARE(oper->mlModifiedItem.size(), 3);
        QList<int> kinds;
        for (ModifiedItem* entry : oper->mlModifiedItem) {
            kinds.append(entry->mItemType);
            QCOMPARE(entry->mOperType, ModifiedItem::kCreated);
            QVERIFY(!entry->mpData);
        }
        QCOMPARE(kinds, (QList<int>{GLink::kType, GLink::kType, GConnector::kType}));

        GLink* newA = gpScene->findGLinkByLinkID(oper->mlModifiedItem.at(0)->mId, true);
        GConnector* newConnector = gpScene->findGConnectorByConnID(oper->mlModifiedItem.at(2)->mId);
        QVERIFY(newA && newConnector);
        QCOMPARE(newA->mpLink->mlVertex.first()->y, 30.0);
        QCOMPARE(newA->mpLink->mlVertex.first()->x, 0.0);
        QCOMPARE(newConnector->mpFromGLink, newA);
        QVERIFY(newA->mlToGConnector.contains(newConnector));
        QCOMPARE(newConnector->mlGLaneConnector.size(), 2);
        QVERIFY(newA->isSelected());
        QVERIFY(newConnector->isSelected());
        QVERIFY(!a->isSelected());
        // The sources stay where they were.
        QCOMPARE(a->mpLink->mlVertex.first()->y, 0.0);

        QVERIFY(tools.restoreIncrement());
        QCOMPARE(gpScene->mlGLink.size(), 2);
        QCOMPARE(gpScene->mlGConnector.size(), 1);
        QVERIFY(gpScene->findGLinkByLinkID(1, true));
        QVERIFY(gpScene->findGConnectorByConnID(3));
    }

    void wholeNetworkCopiedOntoItself()
    {
        Stage stage;
        GLink* a = stage.link(1, RoadFixture::eastward(100.0), {3.5});
        GLink* b = stage.link(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)}, {3.5});
        stage.connect(3, a, b, {{1, 1}});
        const int opersBefore = gpScene->mlOneOper.size();
        CopyTools tools;
        tools.copyCurrNet(QPointF(50, 50), true);
        QCOMPARE(gpScene->mlGLink.size(), 4);
        QCOMPARE(gpScene->mlGConnector.size(), 2);
        // No undo record, and the copies lie on top of their sources.
        QCOMPARE(gpScene->mlOneOper.size(), opersBefore);
        GLink* copy = gpScene->findGLinkByLinkID(CopyFixture::copiedIds(tools, GLink::kType).first(), true);
        QVERIFY(copy && copy != a);
        QCOMPARE(copy->mpLink->mlVertex.first()->x, 0.0);
        QCOMPARE(copy->mpLink->mlVertex.first()->y, 0.0);
    }

    void pasteLeavesOutWhatItCannotCopy()
    {
        Stage stage;
        GLink* a = stage.link(1, RoadFixture::eastward(100.0), {3.5});
        GLink* b = stage.link(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)}, {3.5});
        GConnector* connector = stage.connect(3, a, b, {{1, 1}});
        GraphicsScene selection;
        selection.mlGConnector.append(connector);
        const int opersBefore = gpScene->mlOneOper.size();
        CopyTools tools;
        tools.copyNetByScene(&selection, QPointF(10, 10), true);
        selection.mlGConnector.clear();
        // A connector without its links pastes nothing: no record either.
        QCOMPARE(gpScene->mlGConnector.size(), 1);
        QCOMPARE(gNet.mhConnector.size(), 1);
        QCOMPARE(gpScene->mlOneOper.size(), opersBefore);

        // Copied link records without items: the connector record made for
        // them is taken out of the network again.
        QVERIFY(tools.copyLink(a->mpLink, gNet));
        QVERIFY(tools.copyLink(b->mpLink, gNet));
        QVERIFY(!tools.copyGConnector(connector, gNet, QPointF(), false, true));
        QCOMPARE(gNet.mhConnector.size(), 1);
        QVERIFY(CopyFixture::copiedIds(tools, GConnector::kType).isEmpty());
    }

    void pastedCollectorIsUndoneAsACollector()
    {
        Stage stage;
        GLink* a = stage.link(1, RoadFixture::eastward(100.0), {3.5, 3.5});
        auto* collector = new GVehicleDrivInfoCollector(collectorOn(1, 2, 0));
        gpScene->addItemToList(collector);
        gpScene->addItem(collector);
        GraphicsScene selection;
        selection.mlGLink.append(a);
        selection.mlGVehicleDrivInfoCollector.append(collector);
        CopyTools tools;
        tools.copyNetByScene(&selection, QPointF(0, 20), true);
        selection.mlGLink.clear();
        selection.mlGVehicleDrivInfoCollector.clear();

        QCOMPARE(gpScene->mlGVehicleDrivInfoCollector.size(), 2);
        OneOper* oper = gpScene->mlOneOper.last();
        QCOMPARE(oper->mlModifiedItem.size(), 2);
        QCOMPARE(oper->mlModifiedItem.last()->mItemType, int(GVehicleDrivInfoCollector::kType));
        GVehicleDrivInfoCollector* copy = gpScene->mlGVehicleDrivInfoCollector.last();
        QCOMPARE(copy->mpVehicleDrivInfoCollector->roadID, int(oper->mlModifiedItem.first()->mId));
        QVERIFY(tools.restoreIncrement());
        QCOMPARE(gpScene->mlGVehicleDrivInfoCollector.size(), 1);
        QCOMPARE(gpScene->mlGVehicleDrivInfoCollector.first(), collector);
    }
};

QUOREL_TEST_MAIN(TestCopyTools)
#include "tst_CopyTools.moc"
