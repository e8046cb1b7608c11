// Undo of editing records, the saved states of undo entries, and the
// duplication of a scene into another.
#include "tst_CopyTools_fixture.h"

#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/LCStruct.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/detectors/VehicleDrivInfoCollector.h"
#include "VELK_DB/records/pedestrian/PedestrianDecisionPointConfigInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianPathEndPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathStartPoint.h"
#include "VELK_DB/records/pedestrian/PedestrianPathStartPointConfigInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianRectArea.h"
#include "VELK_DB/records/config/LayerDbInfo.h"
#include "VELK_DB/records/pedestrian/PedestrianTravelDetector.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/records/transit/BusLine.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_DB/records/zones/ReduceSpeedArea.h"
#include "VELK_DB/records/zones/ReduceSpeedInterval.h"
#include "VELK_DB/records/zones/ReduceSpeedVehiType.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/pedestrian/IPedestrianNetContext.h"
#include "VELK_NET/items/pedestrian/LayerManager.h"
#include "VELK_NET/items/pedestrian/PedestrianNetContextProvider.h"
#include "VELK_NET/items/pedestrian/PedestrianUndo.h"
#include "VELK_NET/items/pedestrian/TGraphicsRectItem.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GVertex.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QRegularExpression>

#include <memory>

using CopyFixture::Stage;

namespace {

// Every record the pedestrian model is handed by undo, and what it was asked.
class RecordingContext : public IPedestrianNetContext
{
public:
    RecordingContext() { PedestrianNetContextProvider::registerContext(this); }
    ~RecordingContext() override
    {
        PedestrianNetContextProvider::registerContext(nullptr);
        qDeleteAll(startPoints);
        qDeleteAll(endPoints);
        qDeleteAll(startConfigs);
        qDeleteAll(decisionConfigs);
        qDeleteAll(detectors);
    }
    void regionItemAdded(IGraphicsRegionItem*, bool, bool) override {}
    void releaseItems() override {}
    void showPedestrianPath(TGraphicsPedestrianPathPoint*) override {}
    void showPedestrianPath(TGraphicsPedestrianPathEndPoint*) override {}
    void showPedestrianPath(TGraphicsPedestrianPathStartPoint*) override {}
    void hidPedestrianPath(TGraphicsPedestrianPathEndPoint*) override {}
    void hidPedestrianPath(TGraphicsPedestrianPathStartPoint*) override {}
    void restorePedestrianPathMiddlePoints(long pathId, const QList<PedestrianPathMiddlePoint>& points) override
    {
        calls << QStringLiteral("middle points %1 (%2)").arg(pathId).arg(points.size());
    }
    bool isConnected(TGraphicsPedestrianPathPoint*, bool) override { return true; }
    void updateRelatedPaths(TGraphicsPedestrianPathPoint*) override {}
    void recordRemoveOperation(TGraphicsPedestrianPathPoint*, OneOper*) override {}
    void recordRemovePedestrianPathOperation(QGraphicsItem*) override {}
    void restorePedestrianPath(PedestrianPathData*) override { calls << QStringLiteral("path"); }
    void restoreStartPointTrafficRatio(QPair<long, QList<PedestrianTrafficDistributionInfo>>*) override {}
    void recordRemoveStartPointOperation(TGraphicsPedestrianPathStartPoint*, OneOper*) override {}
    void restorePedestrianStartPoint(PedestrianPathStartPoint* point) override
    {
        startPoints << point;
        calls << QStringLiteral("start point");
    }
    void restoreStartPointConfigInfo(long pointId, PedestrianPathStartPointConfigInfo* info) override
    {
        startConfigs << info;
        calls << QStringLiteral("start config %1").arg(pointId);
    }
    void recordRemoveEndPointOperation(TGraphicsPedestrianPathEndPoint*, OneOper*) override {}
    void restorePedestrianEndPoint(PedestrianPathEndPoint* point) override
    {
        endPoints << point;
        calls << QStringLiteral("end point");
    }
    void recordRemoveDecisionPointOperation(TGraphicsPedestrianDecisionPoint*, OneOper*) override {}
    void restorePedestrianDecisionPoint(PedestrianPathStartPoint* point) override
    {
        startPoints << point;
        calls << QStringLiteral("decision point");
    }
    void restoreDecisionPointConfigInfo(long pointId, PedestrianDecisionPointConfigInfo* info) override
    {
        decisionConfigs << info;
        calls << QStringLiteral("decision config %1").arg(pointId);
    }
    void recordRegionSubItemRemoveOperation(IGraphicsRegionItem*, OneOper*) override {}
    void removePedestrianTravelDetectorById(long id) override { calls << QStringLiteral("remove detector %1").arg(id); }
    void recordRemoveTravelDetectorOperation(QGraphicsItem*, OneOper*) override {}
    void addPedestrianTravelDetector(PedestrianTravelDetector* detector) override
    {
        detectors << detector;
        calls << QStringLiteral("add detector");
    }
    void restorePedestrianTravelDetector(PedestrianTravelDetector* detector) override
    {
        detectors << detector;
        calls << QStringLiteral("restore detector");
    }

    QStringList calls;
    QList<PedestrianPathStartPoint*> startPoints;
    QList<PedestrianPathEndPoint*> endPoints;
    QList<PedestrianPathStartPointConfigInfo*> startConfigs;
    QList<PedestrianDecisionPointConfigInfo*> decisionConfigs;
    QList<PedestrianTravelDetector*> detectors;
};

// Saved states handed to the item kinds' own deleter.
struct DeleterSpy {
    void (*previous)(int, void*) = netItemSeams().deleteBackup;
    DeleterSpy()
    {
        calls().clear();
        netItemSeams().deleteBackup = [](int type, void* data) { calls().append(qMakePair(type, data)); };
    }
    ~DeleterSpy() { netItemSeams().deleteBackup = previous; }
    static QList<QPair<int, void*>>& calls()
    {
        static QList<QPair<int, void*>> list;
        return list;
    }
};

ModifiedItem* entry(int type, long id, int kind, void* data = nullptr, QPointF offset = QPointF())
{
    return new ModifiedItem{data, type, id, offset, kind};
}

} // namespace

class TestCopyToolsUndo : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { gpView = nullptr; }

    void oldAndNewFieldNamesShareAnEntry()
    {
        int value = 0;
        ModifiedItem item{&value, 65538, 12, QPointF(1, 2), ModifiedItem::kRotated};
        QCOMPARE(item.mpBackup, static_cast<void*>(&value));
        QCOMPARE(item.mItemId, 12L);
        QCOMPARE(item.mModifyType, 4);
        item.mItemId = 13;
        QCOMPARE(item.mId, 13L);
    }

    void savedStateIsFreedByItemKindAndOperationKind_data()
    {
        QTest::addColumn<int>("itemType");
        QTest::addColumn<int>("operType");
        QTest::addColumn<bool>("toItemDeleter");
        QTest::newRow("pasted plug-in item: the scene owns it") << 66600 << 1 << false;
        QTest::newRow("pedestrian area angle") << 65556 << 4 << true;
        QTest::newRow("plug-in item's own data") << 66600 << 2 << true;
        QTest::newRow("path point placement") << 65566 << 3 << true;
    }
    void savedStateIsFreedByItemKindAndOperationKind()
    {
        QFETCH(int, itemType);
        QFETCH(int, operType);
        QFETCH(bool, toItemDeleter);
        DeleterSpy spy;
        int marker = 0;
        ModifiedItem::deleteBackup(itemType, operType, &marker);
        QCOMPARE(DeleterSpy::calls().size(), toItemDeleter ? 1 : 0);
        // A saved road record is freed here, never handed on.
        ModifiedItem::deleteBackup(65538, ModifiedItem::kDataChanged, new Link);
        ModifiedItem::deleteBackup(65537, ModifiedItem::kDataChanged, new Vertex);
        QCOMPARE(DeleterSpy::calls().size(), toItemDeleter ? 1 : 0);
    }

    void nothingToUndo()
    {
        GraphicsView view;
        Stage stage(&view);
        GLink* link = stage.link(1, RoadFixture::eastward(100.0));
        view.setCurrentItem(link);
        CopyTools tools;
        QVERIFY(!tools.restoreIncrement());
        QCOMPARE(view.currentItem(), static_cast<QGraphicsItem*>(link));

        gpScene->appendOper(new OneOper(QStringLiteral("empty")));
        QVERIFY(!tools.restoreIncrement());
        QVERIFY(gpScene->mlOneOper.isEmpty());
        QVERIFY(gpScene->mlReleasedOneOper.isEmpty());
    }

    void undoingAMoveOfLinksMovesTheirConnectors()
    {
        GraphicsView view;
        Stage stage(&view);
        GLink* a = stage.link(1, RoadFixture::eastward(100.0));
        GLink* b = stage.link(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)});
        GLink* c = stage.link(3, {QVector3D(240, 0, 0), QVector3D(340, 0, 0)});
        GConnector* between = stage.connect(4, a, b, {{1, 1}});
        GConnector* toStill = stage.connect(5, b, c, {{1, 1}});
        for (GConnector* connector : {between, toStill})
            connector->mlGLaneConnector.first()->buildJsonPoints();
        stage.area({between});
        const QVector3D betweenBefore = between->mlGLaneConnector.first()->mlCenterPoint3D.first();
        view.setCurrentItem(a);

        auto* oper = new OneOper(QStringLiteral("move"));
        oper->mlModifiedItem << entry(GLink::kType, 1, ModifiedItem::kMoved, nullptr, QPointF(-10, 0))
                             << entry(GLink::kType, 2, ModifiedItem::kMoved, nullptr, QPointF(-10, 0));
        gpScene->appendOper(oper);

        // The area of the moved connector was rebuilt at least once.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^GConnectorArea::testCount: [1-9][0-9]*$")));
        CopyTools tools;
        QVERIFY(tools.restoreIncrement());
        QCOMPARE(a->mpLink->mlVertex.first()->x, -10.0);
        QCOMPARE(b->mpLink->mlVertex.first()->x, 110.0);
        QCOMPARE(c->mpLink->mlVertex.first()->x, 240.0);
        QCOMPARE(between->mlGLaneConnector.first()->mlCenterPoint3D.first().x(), betweenBefore.x() - 10.0f);
        QVERIFY(!between->mlGLaneConnector.first()->mpLaneConnector->centerLinePointsJson.isEmpty());
        // Joining a moved link to an unmoved one: recalculated from the lanes.
        QVERIFY(toStill->mlGLaneConnector.first()->mpLaneConnector->centerLinePointsJson.isEmpty());
        QCOMPARE(view.currentItem(), static_cast<QGraphicsItem*>(nullptr));
        QVERIFY(!view.isMovingItems());
        QCOMPARE(gpScene->mlReleasedOneOper, QList<OneOper*>{oper});
        QCOMPARE(oper->mlRestoredItem.size(), 2);
        // Replayed newest first.
        QCOMPARE(oper->mlRestoredItem.first()->mId, 2L);
    }

    void undoingAVertexEditKeepsStoredLanesInStep()
    {
        Stage stage;
        GLink* link = stage.link(1, {QVector3D(0, 0, 0), QVector3D(50, 0, 0), QVector3D(100, 0, 0)});
        link->buildJsonPoints();
        for (GLane* lane : link->mlGLane.toList())
            lane->buildJsonPoints();
        Vertex* middle = link->mlGVertex.at(1)->mpVertex;
        const QVector3D laneBefore = CopyFixture::jsonPoint(link->mlGLane.at(0)->mpLane->centerLinePointsJson, 1);
        auto* saved = new Vertex(middle->vertexID, 50.0, 6.0);
        saved->z = 2.0;
        gpScene->appendOper(new OneOper(QStringLiteral("vertex"),
                                        entry(GVertex::kType, middle->vertexID, ModifiedItem::kDataChanged, saved)));

        QTest::ignoreMessage(QtDebugMsg, "GConnectorArea::testCount: 0");
        CopyTools tools;
        QVERIFY(tools.restoreIncrement());
        QCOMPARE(middle->y, 6.0);
        QCOMPARE(middle->z, 2.0);
        QVERIFY(middle != saved);
        const QVector3D linkPoint = CopyFixture::jsonPoint(link->mpLink->centerLinePointsJson, 1);
        QCOMPARE(linkPoint.y(), 6.0f);
        QCOMPARE(linkPoint.z(), 2.0f);
        QCOMPARE(CopyFixture::jsonPoint(link->mpLink->centerLinePointsJson, 0).y(), 0.0f);
        const QVector3D lanePoint = CopyFixture::jsonPoint(link->mlGLane.at(0)->mpLane->centerLinePointsJson, 1);
        QVERIFY(qAbs(lanePoint.y() - (laneBefore.y() + 6.0f)) < 1e-3f);
    }

    void undoingADecisionPointEditTakesOnlyTheSavedPairs()
    {
        Stage stage;
        GLink* a = stage.link(1, RoadFixture::eastward(100.0));
        GLink* b = stage.link(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)});
        GConnector* connector = stage.connect(3, a, b, {{1, 1}});
        auto* point = new GDecisionPoint(10.0, a);
        QVERIFY(point->mpDecisionPoint);
        gpScene->addItemToList(point);
        QList<GLink*> route{a, b};
        auto* routing = new GRouting(point, OneRouting(route));
        routing->mId = 8;
        point->mlGRouting.append(routing);
        gpScene->addItemToList(routing);
        {
            QWriteLocker locker(&routing->mLCStructLock);
            routing->mhLCStruct.insert(connector->id(), new LCStruct(99, 98));
        }
        auto* saved = new DecisionPoint(*point->mpDecisionPoint);
        saved->deciPointName = QStringLiteral("before");
        auto* table = new RoutingLCCacheEntry;
        table->lcStructs.insert(int(connector->id()), new LCStruct(11, 21));
        table->lcStructs.insert(int(connector->id()), new LCStruct(12, 22));
        saved->routingLcCache.insert(8, table);
        gpScene->appendOper(new OneOper(QStringLiteral("edit"),
                                        entry(GDecisionPoint::kType, point->mpDecisionPoint->deciPointID,
                                              ModifiedItem::kDataChanged, saved)));

        CopyTools tools;
        QVERIFY(tools.restoreIncrement());
        QCOMPARE(point->mpDecisionPoint->deciPointName, QStringLiteral("before"));
        QReadLocker locker(&routing->mLCStructLock);
        QCOMPARE(routing->mhLCStruct.size(), 2);
        QSet<int> firstLanes;
        for (const LCStruct* pair : routing->mhLCStruct.values(connector->id())) {
            firstLanes.insert(pair->laneID1);
            for (const LCStruct* kept : table->lcStructs)
                QVERIFY(pair != kept);
        }
        QCOMPARE(firstLanes, (QSet<int>{11, 12}));
    }

    void routingAndBusLineRemovalsAreUndone()
    {
        Stage stage;
        GLink* a = stage.link(1, RoadFixture::eastward(100.0));
        GLink* b = stage.link(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)});
        stage.connect(3, a, b, {{1, 1}});
        auto* point = new GDecisionPoint(10.0, a);
        gpScene->addItemToList(point);
        QList<GLink*> route{a, b};
        auto* routing = new GRouting(point, OneRouting(route));
        routing->mId = 8;
        point->mlGRouting.append(routing);
        gpScene->addItemToList(routing);
        a->withGRoutings();
        QVERIFY(a->mlGRouting.contains(routing));
        auto* record = new BusLine;
        record->busLineID = 6;
        record->links = {a->mpLink, b->mpLink};
        record->roadIds = {1, 2};
        auto* line = new GBusLine(record, gpScene);
        line->mlGLink = {a, b};
        gpScene->addItemToList(line);
        gpScene->addItem(line);

        gpScene->removeGRouting(routing, nullptr, true);
        gpScene->removeGBusLine(line, nullptr, true);
        QCOMPARE(gpScene->mlOneOper.size(), 2);
        CopyTools tools;
        QVERIFY(tools.restoreIncrement());
        QVERIFY(gpScene->mlGBusLine.contains(line));
        a->mlGBusLine.clear();
        a->withGRoutings();
        QVERIFY(!a->mlGRouting.contains(routing));

        QVERIFY(tools.restoreIncrement());
        QVERIFY(gpScene->mlGRouting.contains(routing));
        // The links on its route know it again, and every link its bus lines.
        QVERIFY(a->mlGRouting.contains(routing));
        QVERIFY(b->mlGRouting.contains(routing));
        QVERIFY(a->mlGBusLine.contains(line));
        // Routing records of a decision point belong to no item: the test frees them.
        const QList<Routing*> records = point->mpDecisionPoint->routings;

        // An added routing is taken out again, and its links forget it.
        gpScene->appendOper(new OneOper(QStringLiteral("add"), entry(GRouting::kUndoType, 8, ModifiedItem::kCreated)));
        QVERIFY(tools.restoreIncrement());
        QVERIFY(!gpScene->mlGRouting.contains(routing));
        QVERIFY(!a->mlGRouting.contains(routing));
        point->mpDecisionPoint->routings.clear();
        qDeleteAll(records);
    }

    void pedestrianPathPointKinds()
    {
        Stage stage;
        RecordingContext context;
        PedestrianPathStartPoint start(21, 4, QStringLiteral("in"), QPointF(1, 2));
        PedestrianPathEndPoint end(22, 4, QPointF(3, 4));
        PedestrianPathStartPointConfigInfo startConfig;
        PedestrianDecisionPointConfigInfo decisionConfig;
        PedestrianTravelDetector detector;
        auto* oper = new OneOper(QStringLiteral("pedestrian"));
        // Saved states stay with the entries: the model gets copies.
        oper->mlModifiedItem << entry(65567, 21, ModifiedItem::kRemoved, &start)
                             << entry(65568, 22, ModifiedItem::kRemoved, &end)
                             << entry(65567, 21, ModifiedItem::kRotated, &startConfig)
                             << entry(65572, 23, ModifiedItem::kRotated, &decisionConfig)
                             << entry(65572, 23, ModifiedItem::kRemoved, &start)
                             << entry(65573, 24, ModifiedItem::kRemoved, &detector)
                             << entry(65573, 24, ModifiedItem::kCreated)
                             << entry(65573, 24, ModifiedItem::kMoved, &detector)
                             << entry(65568, 99, ModifiedItem::kMoved, &end);
        gpScene->appendOper(oper);
        CopyTools tools;
        QVERIFY(tools.restoreIncrement());
        QCOMPARE(context.calls, (QStringList{"restore detector", "remove detector 24", "add detector",
                                             "decision point", "decision config 23", "start config 21",
                                             "end point", "start point"}));
        QCOMPARE(context.startPoints.size(), 2);
        for (PedestrianPathStartPoint* handed : context.startPoints) {
            QVERIFY(handed != &start);
            QCOMPARE(handed->pedestrianPathStartPointId, 21);
        }
        QVERIFY(context.endPoints.first() != &end);
        QCOMPARE(context.endPoints.first()->pos, QPointF(3, 4));
        for (PedestrianTravelDetector* handed : context.detectors)
            QVERIFY(handed != &detector);
        // The entries keep what they saved; nobody frees it twice.
        for (ModifiedItem* item : oper->mlRestoredItem)
            item->mpData = nullptr;
    }

    void pedestrianAreaPastedMovedTurnedAndUndone()
    {
        Stage stage;
        LayerManager layers;
        LayerManager* oldLayers = gpLayerManager;
        gpLayerManager = &layers;
        LayerDbInfo layer;
        layer.id = 1;
        layers.updateLayerInfo(1, layer);
        PedestrianRectArea record;
        record.id = 70;
        record.layerId = 1;
        record.pos = QPointF(100, 50);
        record.rect = QRectF(-10, -5, 20, 10);
        auto source = std::make_unique<TGraphicsRectItem>(&record, nullptr, false);
        GraphicsScene selection;
        selection.mlRectArea.append(source.get());

        CopyTools tools;
        tools.copyNetByScene(&selection, QPointF(30, -10), true);
        selection.mlRectArea.clear();
        QCOMPARE(gpScene->mlRectArea.size(), 1);
        TGraphicsRectItem* copy = gpScene->mlRectArea.first();
        const long id = copy->getId();
        QVERIFY(id != 70);
        QCOMPARE(copy->getDbData().pos, QPointF(130, 40));
        QCOMPARE(copy->getDbData().rect, record.rect);
        QCOMPARE(source->getDbData().pos, QPointF(100, 50));
        OneOper* paste = gpScene->mlOneOper.last();
        QCOMPARE(paste->mlModifiedItem.size(), 1);
        QCOMPARE(paste->mlModifiedItem.first()->mItemType, int(TGraphicsRectItem::kType));
        QCOMPARE(paste->mlModifiedItem.first()->mId, id);

        copy->getItem()->setRotation(30.0);
        gpScene->appendOper(new OneOper(QStringLiteral("turn"), entry(TGraphicsRectItem::kType, id,
                                                                     ModifiedItem::kRotated,
                                                                     PedestrianUndo::copyOf(0.0))));
        copy->setPosition(QPointF(135, 45));
        gpScene->appendOper(new OneOper(QStringLiteral("move"), entry(TGraphicsRectItem::kType, id,
                                                                     ModifiedItem::kMoved, nullptr, QPointF(-5, -5))));
        QVERIFY(tools.restoreIncrement());
        QCOMPARE(copy->getPosition(), QPointF(130, 40));
        QVERIFY(tools.restoreIncrement());
        QCOMPARE(copy->getItem()->rotation(), 0.0);
        QVERIFY(tools.restoreIncrement());
        QVERIFY(gpScene->mlRectArea.isEmpty());
        gpLayerManager = oldLayers;
    }

    void sceneDuplicateIntoAnEmptyScene()
    {
        Stage stage;
        GLink* a = stage.link(1, RoadFixture::eastward(100.0), {3.5, 3.5});
        GLink* b = stage.link(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)});
        stage.connect(3, a, b, {{1, 1}, {2, 1}});
        GraphicsScene* live = gpScene;

        GraphicsScene target;
        CopyTools tools;
        tools.copyScene(gpScene, &target);
        QCOMPARE(gpScene, live);
        QCOMPARE(target.mlGLink.size(), 2);
        GLink* copyA = target.findGLinkByLinkID(1, true);
        GLink* copyB = target.findGLinkByLinkID(2, true);
        QVERIFY(copyA && copyB);
        QVERIFY(copyA != a);
        QVERIFY(copyA->mpLink != a->mpLink);
        QCOMPARE(copyA->mlGLane.size(), 2);
        GConnector* connector = target.findGConnectorByConnID(3);
        QVERIFY(connector);
        QCOMPARE(connector->mpFromGLink, copyA);
        QCOMPARE(connector->mpToGLink, copyB);
        QCOMPARE(connector->mlGLaneConnector.size(), 2);
        QVERIFY(copyA->mlToGConnector.contains(connector));
        QVERIFY(tools.mlItemCopied.isEmpty());

        // Items first, then the target network's records.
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

    void sceneDuplicateRecords()
    {
        Stage stage;
        GLink* a = stage.link(1, RoadFixture::eastward(100.0), {3.5, 3.5});
        GraphicsScene target;
        Link* copy = Net::copyLinkTo(a->mpLink, target.netSelf());
        QVERIFY(copy);
        CopyTools tools;

        // A routing none of whose links exists in the target is left out.
        DecisionPoint point;
        point.link = a->mpLink;
        Routing kept;
        kept.routingID = 1;
        kept.linkSequences = {{1}};
        Routing lost;
        lost.routingID = 2;
        lost.linkSequences = {{7, 8}};
        point.routings = {&kept, &lost};
        std::unique_ptr<DecisionPoint> pointCopy(tools.copyDecisionPoint(&point, &target));
        QVERIFY(pointCopy);
        QCOMPARE(pointCopy->link, copy);
        QCOMPARE(pointCopy->routings.size(), 1);
        QVERIFY(pointCopy->routings.first() != &kept);
        QCOMPARE(pointCopy->routings.first()->decisionPoint, pointCopy.get());
        QCOMPARE(point.routings.size(), 2);
        qDeleteAll(pointCopy->routings);

        // A collector on a lane the target link lacks is left out.
        VehicleDrivInfoCollector collector;
        collector.roadID = 1;
        collector.laneNumber = 3;
        collector.toLaneNumber = 0;
        QVERIFY(!tools.copyVehicleDrivInfoCollector(&collector, &target));
        collector.laneNumber = 2;
        std::unique_ptr<VehicleDrivInfoCollector> collectorCopy(tools.copyVehicleDrivInfoCollector(&collector, &target));
        QVERIFY(collectorCopy);

        // The source area keeps all its vehicle-type rows.
        ReduceSpeedArea area;
        auto* interval = new ReduceSpeedInterval;
        interval->vehiTypes.append(new ReduceSpeedVehiType);
        area.intervals.append(interval);
        std::unique_ptr<ReduceSpeedArea> areaCopy(tools.copyReduceSpeedArea(&area, &target));
        QVERIFY(areaCopy->intervals.first() != interval);
        areaCopy.reset();
        QCOMPARE(area.intervals.first()->vehiTypes.size(), 1);

        target.netSelf()->mhLink.clear();
        target.netSelf()->mhLane.clear();
        delete copy;
    }
};

QUOREL_TEST_MAIN(TestCopyToolsUndo)
#include "tst_CopyToolsUndo.moc"
