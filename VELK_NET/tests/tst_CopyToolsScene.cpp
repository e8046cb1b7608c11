// Duplicating a scene into an empty one: the items on links and connectors,
// the decision points with their routings, and the zones come over under
// their own ids with records equal to the source's, referring to the target's
// own roads; what is not duplicated stays out.
#include "tst_CopyTools_fixture.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/detectors/VehicleQueueCounter.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_DB/records/pedestrian/PedestrianRectArea.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/zones/AccidentZone.h"
#include "VELK_DB/records/zones/AccidentZoneWithLane.h"
#include "VELK_DB/records/zones/RoadWorkZone.h"
#include "VELK_DB/records/zones/RoadWorkZoneWithLane.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/pedestrian/TGraphicsRectItem.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QSet>

using CopyFixture::Stage;

namespace {

using Pairs = QSet<QPair<long, QPair<int, int>>>;

Pairs pairsOf(GRouting* routing)
{
    Pairs pairs;
    QReadLocker locker(&routing->mLCStructLock);
    for (auto it = routing->mhLCStruct.cbegin(); it != routing->mhLCStruct.cend(); ++it)
        pairs.insert(qMakePair(long(it.key()), qMakePair(it.value()->laneID1, it.value()->laneID2)));
    return pairs;
}

template <typename Item>
Item* firstOf(const QList<Item*>& list)
{
    return list.isEmpty() ? nullptr : list.first();
}

template <typename Zone>
QList<Zone*> zonesOf(GraphicsScene& scene)
{
    QList<Zone*> zones;
    for (CustomerGraphicsObject* item : qAsConst(scene.mlCustomerItem)) {
        if (item && item->type() == Zone::kType)
            zones.append(static_cast<Zone*>(item));
    }
    return zones;
}

// The target's items first, then the records entered in its network.
void releaseTarget(GraphicsScene& target)
{
    GraphicsScene* live = gpScene;
    gpScene = &target;
    target.removeRelations();
    target.releaseItems();
    gpScene = live;
    Net* net = target.netSelf();
    const QList<Connector*> connectors = net->mhConnector.values();
    const QList<Link*> links = net->mhLink.values();
    net->mhConnector.clear();
    net->mhLane.clear();
    net->mhLink.clear();
    qDeleteAll(connectors);
    qDeleteAll(links);
}

} // namespace

class TestCopyToolsScene : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { gpView = nullptr; }

    void itemsOnTheRoadsAreDuplicated()
    {
        Stage stage;
        GLink* a = stage.link(1, RoadFixture::eastward(200.0), {3.5, 3.5});
        GLink* b = stage.link(2, {QVector3D(220, 0, 0), QVector3D(420, 0, 0)}, {3.5, 3.5});
        GConnector* connector = stage.connect(3, a, b, {{1, 1}, {2, 2}});

        // A decision point with one routing and its lane-connector choices.
        auto* pointRecord = new DecisionPoint;
        pointRecord->deciPointID = 11;
        pointRecord->deciPointName = QStringLiteral("D");
        pointRecord->link = a->mpLink;
        pointRecord->X = 30.0;
        pointRecord->Y = 0.0;
        pointRecord->randomRatio = 0.25;
        auto* routingRecord = new Routing;
        routingRecord->routingID = 12;
        routingRecord->routingName = QStringLiteral("R");
        routingRecord->proportion = 0.7;
        routingRecord->decisionPoint = pointRecord;
        routingRecord->linkSequences = {{1, 2}};
        pointRecord->routings = {routingRecord};
        auto* point = new GDecisionPoint(pointRecord, true);
        QVERIFY(point->mpDecisionPoint);
        QCOMPARE(point->mlGRouting.size(), 1);
        GRouting* routing = point->mlGRouting.first();
        {
            QWriteLocker locker(&routing->mLCStructLock);
            routing->mhLCStruct.insert(connector->id(), new LCStruct(101, 201));
            routing->mhLCStruct.insert(connector->id(), new LCStruct(102, 202));
        }
        gpScene->addItemToList(point);
        gpScene->addItemToList(routing);
        a->mpGDecisionPoint = point;

        auto* departureRecord = new DeparturePoint;
        departureRecord->departurePointID = 21;
        departureRecord->name = QStringLiteral("in");
        departureRecord->link = a->mpLink;
        gpScene->addItemToList(new GDeparturePoint(a, departureRecord));

        auto* collectorRecord = new VehicleDrivInfoCollector;
        collectorRecord->collecterID = 31;
        collectorRecord->name = QStringLiteral("C");
        collectorRecord->roadID = 2;
        collectorRecord->laneNumber = 2;
        collectorRecord->distance = 50.0;
        collectorRecord->dataInterval = 120;
        gpScene->addItemToList(new GVehicleDrivInfoCollector(collectorRecord));

        auto* counterRecord = new VehicleQueueCounter;
        counterRecord->queueCounterID = 41;
        counterRecord->name = QStringLiteral("Q");
        counterRecord->roadID = 3;
        counterRecord->laneNumber = 1;
        counterRecord->toLaneNumber = 1;
        counterRecord->distance = 2.0;
        gpScene->addItemToList(new GVehicleQueueCounter(counterRecord));

        auto* travelRecord = new VehicleTravelDetector;
        travelRecord->detectorId = 51;
        travelRecord->name = QStringLiteral("T");
        travelRecord->startRoadId = 1;
        travelRecord->startDist = 20.0;
        travelRecord->teminalRoadId = 2;
        travelRecord->teminalDist = 80.0;
        auto* start = new GVehicleTravelDetector(travelRecord, true);
        auto* end = new GVehicleTravelDetector(travelRecord, false);
        start->mpPartner = end;
        end->mpPartner = start;
        gpScene->addItemToList(start);
        gpScene->addItemToList(end);

        auto* roadWorkRecord = new RoadWorkZone;
        roadWorkRecord->roadWorkZoneId = 61;
        roadWorkRecord->name = QStringLiteral("W");
        roadWorkRecord->roadID = 2;
        roadWorkRecord->location = 100.0;
        roadWorkRecord->zoneLength = 40.0;
        auto* workLane = new RoadWorkZoneWithLane;
        workLane->roadWorkZoneId = 61;
        workLane->laneNumber = 1;
        roadWorkRecord->lanes.append(workLane);
        gpScene->addCustomerItem(new GRoadWorkZone(roadWorkRecord, false));

        auto* accidentRecord = new AccidentZone;
        accidentRecord->accidentZoneId = 71;
        accidentRecord->name = QStringLiteral("A");
        accidentRecord->roadId = 1;
        accidentRecord->location = 150.0f;
        accidentRecord->zoneLength = 20.0f;
        auto* accidentLane = new AccidentZoneWithLane;
        accidentLane->accidentZoneId = 71;
        accidentLane->laneNumber = 2;
        accidentRecord->lanes.append(accidentLane);
        gpScene->addCustomerItem(new GAccidentZone(accidentRecord));

        // Not duplicated: a lamp (the empty target has no phase for it) and
        // the pedestrian areas.
        auto* lampRecord = new SignalLamp;
        lampRecord->signalLampID = 81;
        lampRecord->laneID = int(a->mlGLane.toList().first()->mpLane->laneID);
        lampRecord->x = 190.0;
        gpScene->addItemToList(new GSignalLamp(a->mlGLane.toList().first(), lampRecord, nullptr));
        PedestrianRectArea areaRecord;
        areaRecord.id = 91;
        areaRecord.rect = QRectF(-5, -5, 10, 10);
        gpScene->mlRectArea.append(new TGraphicsRectItem(&areaRecord, nullptr, false));

        GraphicsScene target;
        CopyTools tools;
        tools.copyScene(gpScene, &target);
        QVERIFY(tools.mlItemCopied.isEmpty());
        GLink* copyA = target.findGLinkByLinkID(1, true);
        GLink* copyB = target.findGLinkByLinkID(2, true);
        QVERIFY(copyA && copyB);

        // Decision point and routing: same ids and values, on the target's link.
        QCOMPARE(target.mlGDecisionPoint.size(), 1);
        GDecisionPoint* pointCopy = target.mlGDecisionPoint.toList().first();
        QVERIFY(pointCopy != point);
        const DecisionPoint* pc = pointCopy->mpDecisionPoint;
        QVERIFY(pc && pc != pointRecord);
        QCOMPARE(pc->deciPointID, 11);
        QCOMPARE(pc->deciPointName, pointRecord->deciPointName);
        QCOMPARE(pc->X, pointRecord->X);
        QCOMPARE(pc->Y, pointRecord->Y);
        QCOMPARE(pc->randomRatio, 0.25);
        QCOMPARE(pc->link, copyA->mpLink);
        QCOMPARE(pointCopy->mpGLink, copyA);
        QCOMPARE(copyA->mpGDecisionPoint, pointCopy);
        QCOMPARE(pc->routings.size(), 1);
        QCOMPARE(pc->routings.first()->routingID, 12);
        QCOMPARE(pc->routings.first()->routingName, QStringLiteral("R"));
        QCOMPARE(pc->routings.first()->proportion, 0.7);
        QCOMPARE(pc->routings.first()->linkSequences, routingRecord->linkSequences);
        QCOMPARE(pointCopy->mlGRouting.size(), 1);
        GRouting* routingCopy = pointCopy->mlGRouting.first();
        QVERIFY(routingCopy != routing);
        QCOMPARE(routingCopy->mId, 12L);
        QCOMPARE(pairsOf(routingCopy), pairsOf(routing));
        // The routing is the target's: in its registry, known to its links.
        QCOMPARE(target.mlGRouting.toList(), QList<GRouting*>{routingCopy});
        QVERIFY(copyA->mlGRouting.contains(routingCopy));
        QVERIFY(!a->mlGRouting.contains(routingCopy));

        QCOMPARE(target.mlGDeparturePoint.size(), 1);
        const DeparturePoint* dc = target.mlGDeparturePoint.first()->mpDeparturePoint;
        QVERIFY(dc != departureRecord);
        QCOMPARE(dc->departurePointID, 21);
        QCOMPARE(dc->name, QStringLiteral("in"));
        QCOMPARE(dc->link, copyA->mpLink);

        QCOMPARE(target.mlGVehicleDrivInfoCollector.size(), 1);
        const VehicleDrivInfoCollector* cc = target.mlGVehicleDrivInfoCollector.first()->mpVehicleDrivInfoCollector;
        QVERIFY(cc != collectorRecord);
        QCOMPARE(cc->collecterID, 31);
        QCOMPARE(cc->name, collectorRecord->name);
        QCOMPARE(cc->roadID, 2);
        QCOMPARE(cc->laneNumber, 2);
        QCOMPARE(cc->distance, 50.0);
        QCOMPARE(cc->dataInterval, 120);

        QCOMPARE(target.mlGVehicleQueueCounter.size(), 1);
        const VehicleQueueCounter* qc = target.mlGVehicleQueueCounter.first()->mpVehicleQueueCounter;
        QVERIFY(qc != counterRecord);
        QCOMPARE(qc->queueCounterID, 41);
        QCOMPARE(qc->roadID, 3);
        QCOMPARE(qc->laneNumber, 1);
        QCOMPARE(qc->toLaneNumber, 1);
        QCOMPARE(qc->speedLowLimit, counterRecord->speedLowLimit);
        QCOMPARE(qc->maxQueueLength, counterRecord->maxQueueLength);

        // The travel detector: two items sharing one new record, partners.
        QCOMPARE(target.mlGVehicleTravelDetector.size(), 2);
        GVehicleTravelDetector* startCopy = target.mlGVehicleTravelDetector.at(0);
        GVehicleTravelDetector* endCopy = target.mlGVehicleTravelDetector.at(1);
        QCOMPARE(startCopy->mpVehicleTravelDetector, endCopy->mpVehicleTravelDetector);
        const VehicleTravelDetector* tc = startCopy->mpVehicleTravelDetector;
        QVERIFY(tc != travelRecord);
        QCOMPARE(tc->detectorId, 51);
        QCOMPARE(tc->startRoadId, 1);
        QCOMPARE(tc->startDist, 20.0);
        QCOMPARE(tc->teminalRoadId, 2);
        QCOMPARE(tc->teminalDist, 80.0);
        QCOMPARE(startCopy->mpPartner, endCopy);
        QCOMPARE(endCopy->mpPartner, startCopy);
        QCOMPARE(startCopy->mpRoadItem, static_cast<ISection*>(copyA));
        QCOMPARE(endCopy->mpRoadItem, static_cast<ISection*>(copyB));

        const QList<GRoadWorkZone*> works = zonesOf<GRoadWorkZone>(target);
        QCOMPARE(works.size(), 1);
        const RoadWorkZone* wc = works.first()->mpRoadWorkZone;
        QVERIFY(wc != roadWorkRecord);
        QCOMPARE(wc->roadWorkZoneId, 61);
        QCOMPARE(wc->roadID, 2);
        QCOMPARE(wc->location, 100.0);
        QCOMPARE(wc->zoneLength, 40.0);
        QCOMPARE(wc->lanes.size(), 1);
        QVERIFY(wc->lanes.first() != workLane);
        QCOMPARE(wc->lanes.first()->laneNumber, 1);
        QCOMPARE(works.first()->road(), static_cast<ISection*>(copyB));

        const QList<GAccidentZone*> accidents = zonesOf<GAccidentZone>(target);
        QCOMPARE(accidents.size(), 1);
        const AccidentZone* ac = accidents.first()->mpAccidentZone;
        QVERIFY(ac != accidentRecord);
        QCOMPARE(ac->accidentZoneId, 71);
        QCOMPARE(ac->roadId, 1);
        QCOMPARE(ac->location, 150.0f);
        QCOMPARE(ac->lanes.size(), 1);
        QCOMPARE(ac->lanes.first()->laneNumber, 2);
        QCOMPARE(accidents.first()->road(), static_cast<ISection*>(copyA));

        QVERIFY(target.mlGSignalLamp.isEmpty());
        QVERIFY(target.mlRectArea.isEmpty());
        // The source keeps its own.
        QCOMPARE(gpScene->mlGDecisionPoint.size(), 1);
        QCOMPARE(point->mpDecisionPoint, pointRecord);
        QCOMPARE(pairsOf(routing).size(), 2);
        QCOMPARE(gpScene->mlRectArea.size(), 1);

        // Routing records of a decision point belong to no item: the test
        // frees those of both points.
        const QList<Routing*> copiedRoutings = pc->routings;
        releaseTarget(target);
        qDeleteAll(copiedRoutings);
        qDeleteAll(pointRecord->routings);
        pointRecord->routings.clear();
    }
};

QUOREL_TEST_MAIN(TestCopyToolsScene)
#include "tst_CopyToolsScene.moc"
