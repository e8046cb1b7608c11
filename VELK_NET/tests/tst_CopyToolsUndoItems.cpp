// Undo of the items that stand on links and connectors, of connector edits,
// of pedestrian placements and of the layer list, replayed through
// CopyTools::restoreIncrement on a scene shown in an offscreen view.
#include "tst_CopyTools_fixture.h"

#include "VELK_DB/records/config/LayerDbInfo.h"
#include "VELK_DB/records/demand/DecisionPoint.h"
#include "VELK_DB/records/demand/DeparturePoint.h"
#include "VELK_DB/records/demand/Routing.h"
#include "VELK_DB/records/detectors/VehicleTravelDetector.h"
#include "VELK_DB/records/pedestrian/PedestrianRectArea.h"
#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/pedestrian/IPedestrianNetContext.h"
#include "VELK_NET/items/pedestrian/LayerManager.h"
#include "VELK_NET/items/pedestrian/PedestrianNetContextProvider.h"
#include "VELK_NET/items/pedestrian/PedestrianUndo.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianDecisionPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathEndPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathStartPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsRectItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GVertex.h"
#include "VELK_NET/items/signal/GSignalLamp.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QPointer>

#include <functional>
#include <memory>

using CopyFixture::Stage;

namespace {

// An undo entry as the editing code records it.
ModifiedItem* entry(int itemType, long id, int operType, void* data = nullptr)
{
    return new ModifiedItem{data, itemType, id, QPointF(), operType};
}

// The pedestrian model as far as undo needs it: a region announced to it is
// filed with the layer manager; paths are not drawn.
class LayerFilingContext : public IPedestrianNetContext
{
public:
    LayerFilingContext() { PedestrianNetContextProvider::registerContext(this); }
    ~LayerFilingContext() override { PedestrianNetContextProvider::registerContext(nullptr); }
    void regionItemAdded(IGraphicsRegionItem* item, bool, bool) override
    {
        if (gpLayerManager)
            gpLayerManager->regionItemAdded(item, false);
    }
    void releaseItems() override {}
    void showPedestrianPath(TGraphicsPedestrianPathPoint*) override { ++shown; }
    void showPedestrianPath(TGraphicsPedestrianPathEndPoint*) override { ++shown; }
    void showPedestrianPath(TGraphicsPedestrianPathStartPoint*) override { ++shown; }
    void hidPedestrianPath(TGraphicsPedestrianPathEndPoint*) override {}
    void hidPedestrianPath(TGraphicsPedestrianPathStartPoint*) override {}
    void restorePedestrianPathMiddlePoints(long, const QList<PedestrianPathMiddlePoint>&) override {}
    bool isConnected(TGraphicsPedestrianPathPoint*, bool) override { return true; }
    void updateRelatedPaths(TGraphicsPedestrianPathPoint*) override {}
    void recordRemoveOperation(TGraphicsPedestrianPathPoint*, OneOper*) override {}
    void recordRemovePedestrianPathOperation(QGraphicsItem*) override {}
    void restorePedestrianPath(PedestrianPathData*) override {}
    void restoreStartPointTrafficRatio(QPair<long, QList<PedestrianTrafficDistributionInfo>>*) override {}
    void recordRemoveStartPointOperation(TGraphicsPedestrianPathStartPoint*, OneOper*) override {}
    void restorePedestrianStartPoint(PedestrianPathStartPoint*) override {}
    void restoreStartPointConfigInfo(long, PedestrianPathStartPointConfigInfo*) override {}
    void recordRemoveEndPointOperation(TGraphicsPedestrianPathEndPoint*, OneOper*) override {}
    void restorePedestrianEndPoint(PedestrianPathEndPoint*) override {}
    void recordRemoveDecisionPointOperation(TGraphicsPedestrianDecisionPoint*, OneOper*) override {}
    void restorePedestrianDecisionPoint(PedestrianPathStartPoint*) override {}
    void restoreDecisionPointConfigInfo(long, PedestrianDecisionPointConfigInfo*) override {}
    void recordRegionSubItemRemoveOperation(IGraphicsRegionItem*, OneOper*) override {}
    void removePedestrianTravelDetectorById(long) override {}
    void recordRemoveTravelDetectorOperation(QGraphicsItem*, OneOper*) override {}
    void addPedestrianTravelDetector(PedestrianTravelDetector* detector) override { delete detector; }
    void restorePedestrianTravelDetector(PedestrianTravelDetector* detector) override { delete detector; }

    int shown = 0;
};

// The network interface of the program as the undo of pedestrian placements
// reaches it: cross-walk lamps from the scene, middle points from the model.
class PedestrianNet : public CopyFixture::Ids
{
public:
    ICrosswalkSignalLamp* findCrosswalkSignalLamp(long id) override
    {
        for (TGraphicsTrafficLightItem* lamp : qAsConst(gpScene->mlCrossWalkTrafficLight)) {
            if (lamp && lamp->id() == id)
                return lamp;
        }
        return nullptr;
    }
    IPedestrianPathPoint* findPedestrianPathMiddlePoint(long id) override
    {
        for (TGraphicsPedestrianPathPoint* point : qAsConst(middlePoints)) {
            if (point->getId() == id)
                return point;
        }
        return nullptr;
    }
    QList<TGraphicsPedestrianPathPoint*> middlePoints;
};

class PedestrianRoot : public SceneFixture::Root
{
public:
    NetInterface* netInterface() override { return &net; }
    PedestrianNet net;
};

// The layer manager of the test, with the layers given.
struct Layers {
    LayerManager manager;
    LayerManager* old = gpLayerManager;
    explicit Layers(const QList<long>& ids)
    {
        gpLayerManager = &manager;
        for (long id : ids) {
            LayerDbInfo record;
            record.id = id;
            record.name = QStringLiteral("L%1").arg(id);
            manager.updateLayerInfo(id, record);
        }
    }
    ~Layers() { gpLayerManager = old; }
};

TGraphicsRectItem* rectArea(long id, long layerId, const QRectF& box)
{
    PedestrianRectArea record;
    record.id = int(id);
    record.layerId = int(layerId);
    record.pos = box.center();
    record.rect = QRectF(-box.width() / 2.0, -box.height() / 2.0, box.width(), box.height());
    auto* area = new TGraphicsRectItem(&record, nullptr, false);
    gpScene->mlRectArea.append(area);
    gpScene->addItemToScene(area->getItem());
    if (gpLayerManager)
        gpLayerManager->regionItemAdded(area, false);
    return area;
}

// The layer ids in drawing order.
QList<long> layerIds(const LayerManager& manager)
{
    QList<long> ids;
    for (const LayerInfo& layer : manager.getLayersInfo())
        ids.append(layer.id);
    return ids;
}

bool inQtScene(QGraphicsItem* item)
{
    return item && gpScene && gpScene->scene() && item->scene() == gpScene->scene();
}

// A departure point on the link, as the loader files it.
GDeparturePoint* departurePoint(GLink* link, int id, const QString& name)
{
    auto* record = new DeparturePoint;
    record->departurePointID = id;
    record->name = name;
    record->link = link->mpLink;
    auto* item = new GDeparturePoint(link, record);
    gpScene->addItemToList(item);
    gpScene->addItem(item);
    return item;
}

// A lamp on the first lane of the link under controller `controllerId`.
GSignalLamp* signalLamp(GLink* link, int id, int controllerId, const QString& name)
{
    auto* record = new SignalLamp;
    record->signalLampID = id;
    record->name = name;
    record->TrafficLightId = controllerId;
    GLane* lane = link->mlGLane.toList().first();
    record->laneID = int(lane->mpLane->laneID);
    record->x = 50.0;
    record->y = 0.0;
    auto* item = new GSignalLamp(lane, record, nullptr);
    gpScene->addItemToList(item);
    gpScene->addItem(item);
    return item;
}

// A travel detector from 20 to 80 along the link: its start and end items.
QPair<GVehicleTravelDetector*, GVehicleTravelDetector*> travelDetector(GLink* link, int id)
{
    auto* record = new VehicleTravelDetector;
    record->detectorId = id;
    record->name = QStringLiteral("T%1").arg(id);
    record->startRoadId = int(link->mpLink->linkID);
    record->startDist = 20.0;
    record->teminalRoadId = int(link->mpLink->linkID);
    record->teminalDist = 80.0;
    auto* start = new GVehicleTravelDetector(record, true, nullptr);
    auto* end = new GVehicleTravelDetector(record, false, nullptr);
    start->mpPartner = end;
    end->mpPartner = start;
    for (GVehicleTravelDetector* item : {start, end}) {
        gpScene->addItemToList(item);
        gpScene->addItem(item);
    }
    return qMakePair(start, end);
}

} // namespace

class TestCopyToolsUndoItems : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { gpView = nullptr; }

    // The connector's record, its lane connectors and their items all come
    // back to the state saved before the edit; the lane connectors join the
    // links' own lanes again.
    void connectorEditIsUndone()
    {
        GraphicsView view;
        Stage stage(&view);
        GLink* a = stage.link(1, RoadFixture::eastward(100.0), {3.5, 3.5});
        GLink* b = stage.link(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)}, {3.5, 3.5});
        GConnector* connector = stage.connect(3, a, b, {{1, 1}});
        Connector* record = connector->mpConnector;
        record->connName = QStringLiteral("before");
        record->limitSpeed = 40.0;
        auto* saved = new Connector(0, nullptr, nullptr);
        Net::copyConnector(record, saved, nullptr);

        // The edit: another name and speed, a second lane connector.
        record->connName = QStringLiteral("after");
        record->limitSpeed = 60.0;
        auto* added = new LaneConnector(record, a->mpLink->mlLane.at(1), b->mpLink->mlLane.at(1));
        added->laneConnId = 901;
        record->mlLaneConnector.append(added);
        connector->buildGLaneConnectors();
        connector->adjust();
        QCOMPARE(connector->mlGLaneConnector.size(), 2);
        gpScene->appendOper(new OneOper(QStringLiteral("edit"),
                                        entry(GConnector::kType, 3, ModifiedItem::kDataChanged, saved)));

        CopyTools tools;
        QVERIFY(tools.restoreIncrement());
        QCOMPARE(connector->mpConnector, record);
        QCOMPARE(record->connID, 3L);
        QCOMPARE(record->connName, QStringLiteral("before"));
        QCOMPARE(record->limitSpeed, 40.0);
        QCOMPARE(record->mpFromLink, a->mpLink);
        QCOMPARE(record->mpToLink, b->mpLink);
        QCOMPARE(record->mlLaneConnector.size(), 1);
        const LaneConnector* laneConnector = record->mlLaneConnector.first();
        QCOMPARE(laneConnector->mpFromLane, a->mpLink->mlLane.at(0));
        QCOMPARE(laneConnector->mpToLane, b->mpLink->mlLane.at(0));
        // The links keep their own lanes.
        QCOMPARE(a->mpLink->mlLane.size(), 2);
        QCOMPARE(b->mpLink->mlLane.size(), 2);
        QCOMPARE(connector->mlGLaneConnector.size(), 1);
        GLaneConnector* item = connector->mlGLaneConnector.first();
        QCOMPARE(item->mpLaneConnector, laneConnector);
        QVERIFY(inQtScene(item));
        // The item in use is the one found by id, though the edit's own
        // rebuild kept the first item of this id for undo.
        QCOMPARE(gpScene->findGLaneConnectorByID(laneConnector->laneConnId), item);
        QCOMPARE(gpScene->mlGLaneConnector.size(), 1);
        QCOMPARE(connector->zValue(), a->mlGVertex.last()->zValue());

        // The records the copy replaced are the connector's own now: the
        // items taken out of use must not hand them to the teardown.
        for (GLaneConnector* out : gpScene->mlParkedGLaneConnector.toList() + gpScene->mlRetiredGLaneConnector) {
            if (!record->mlLaneConnector.contains(out->mpLaneConnector))
                out->mpLaneConnector = nullptr;
        }
    }

    // Undo of each item kind's removal, addition and edit (ids 0, 1, 2).
    void itemsOnLinks_data()
    {
        QTest::addColumn<int>("itemType");
        QTest::addColumn<bool>("withView");
        for (bool withView : {true, false}) {
            const char* where = withView ? "in a view" : "headless";
            QTest::addRow("departure point %s", where) << int(GDeparturePoint::kType) << withView;
            QTest::addRow("signal lamp %s", where) << int(GSignalLamp::kType) << withView;
            QTest::addRow("travel detector %s", where) << int(GVehicleTravelDetector::kType) << withView;
        }
    }
    void itemsOnLinks()
    {
        QFETCH(int, itemType);
        QFETCH(bool, withView);
        // The lamp's controller, with a phase that lists it beside another lamp.
        auto controller = std::make_unique<SignalController>();
        controller->TrafficLightId = 4;
        SignalPlan plan(6, QStringLiteral("P"), 60, 0, 0, 3600);
        controller->addPlan(&plan);
        SignalPhase phase;
        phase.mId = 61;
        phase.lsignalLampsId = QStringLiteral("5,8");
        plan.addPhase(&phase);
        GraphicsView view;
        Stage stage(withView ? &view : nullptr);
        GLink* link = stage.link(1, RoadFixture::eastward(100.0), {3.5, 3.5});
        gpScene->mlSignalController.append(controller.get());

        QList<QGraphicsItem*> items;
        std::function<QString()> name;
        std::function<void(const QString&)> rename;
        std::function<void*()> backup;
        std::function<void()> remove;
        std::function<bool()> live;
        long id = 0;
        if (itemType == GDeparturePoint::kType) {
            GDeparturePoint* point = departurePoint(link, 7, QStringLiteral("before"));
            id = 7;
            items = {point};
            name = [point] { return point->mpDeparturePoint->name; };
            rename = [point](const QString& text) { point->mpDeparturePoint->name = text; };
            backup = [point] { return static_cast<void*>(new DeparturePoint(*point->mpDeparturePoint)); };
            remove = [point] { gpScene->removeGDeparturePoint(point, nullptr, true); };
            live = [point] { return gpScene->mlGDeparturePoint.contains(point); };
        } else if (itemType == GSignalLamp::kType) {
            GSignalLamp* lamp = signalLamp(link, 8, 4, QStringLiteral("before"));
            lamp->mpSignalLamp->phases = {&phase};
            lamp->mpSignalLamp->phase = &phase;
            id = 8;
            items = {lamp};
            name = [lamp] { return lamp->mpSignalLamp->name; };
            rename = [lamp](const QString& text) { lamp->mpSignalLamp->name = text; };
            backup = [lamp] { return static_cast<void*>(new SignalLamp(*lamp->mpSignalLamp)); };
            remove = [lamp] { gpScene->removeGSignalLamp(lamp, nullptr, true); };
            live = [lamp] { return gpScene->mlGSignalLamp.contains(lamp); };
        } else {
            const auto pair = travelDetector(link, 9);
            id = 9;
            items = {pair.first, pair.second};
            VehicleTravelDetector* record = pair.first->mpVehicleTravelDetector;
            name = [record] { return record->name; };
            rename = [record](const QString& text) { record->name = text; };
            backup = [record] { return static_cast<void*>(new VehicleTravelDetector(*record)); };
            remove = [pair] { gpScene->removeGTravelDetector(pair.first, nullptr, true); };
            live = [pair] {
                return gpScene->mlGVehicleTravelDetector.contains(pair.first)
                    && gpScene->mlGVehicleTravelDetector.contains(pair.second);
            };
        }
        const QString before = name();
        CopyTools tools;

        // Edited: the saved record comes back into the item's own record.
        void* saved = backup();
        rename(QStringLiteral("edited"));
        gpScene->appendOper(new OneOper(QStringLiteral("edit"),
                                        entry(itemType, id, ModifiedItem::kDataChanged, saved)));
        QVERIFY(tools.restoreIncrement());
        QCOMPARE(name(), before);

        // Removed with a record: back in the registry and the Qt scene.
        const int records = gpScene->mlOneOper.size();
        remove();
        QCOMPARE(gpScene->mlOneOper.size(), records + 1);
        QVERIFY(!live());
        for (QGraphicsItem* item : qAsConst(items))
            QVERIFY(!inQtScene(item));
        if (itemType == GSignalLamp::kType)
            QCOMPARE(phase.lsignalLampsId, QStringLiteral("5"));
        QVERIFY(tools.restoreIncrement());
        QVERIFY(live());
        // A lamp is listed by its phases again.
        QCOMPARE(phase.lsignalLampsId, QStringLiteral("5,8"));
        for (QGraphicsItem* item : qAsConst(items)) {
            QCOMPARE(inQtScene(item), withView);
            QVERIFY(item->isVisible());
        }

        // Added: taken out again, without a new record.
        gpScene->appendOper(new OneOper(QStringLiteral("add"), entry(itemType, id, ModifiedItem::kCreated)));
        const int before2 = gpScene->mlOneOper.size();
        QVERIFY(tools.restoreIncrement());
        QCOMPARE(gpScene->mlOneOper.size(), before2 - 1);
        QVERIFY(!live());
        gpScene->mlSignalController.removeAll(controller.get());
    }

    // A decision point removed with its routings comes back on its link: the
    // link knows it again, it is drawn with the link, and the links on its
    // routes know the routings.
    void decisionPointBroughtBackFromRemoval_data()
    {
        QTest::addColumn<bool>("withView");
        QTest::newRow("in a view") << true;
        QTest::newRow("headless") << false;
    }
    void decisionPointBroughtBackFromRemoval()
    {
        QFETCH(bool, withView);
        GraphicsView view;
        Stage stage(withView ? &view : nullptr);
        GLink* a = stage.link(1, RoadFixture::eastward(100.0));
        GLink* b = stage.link(2, {QVector3D(120, 0, 0), QVector3D(220, 0, 0)});
        stage.connect(3, a, b, {{1, 1}});
        auto* point = new GDecisionPoint(10.0, a);
        QVERIFY(point->mpDecisionPoint);
        // As the network interface files a new one.
        point->setParentItem(a);
        a->mpGDecisionPoint = point;
        gpScene->mlGDecisionPoint.append(point);
        gpScene->addItemToScene(point);
        QList<GLink*> route{a, b};
        auto* routing = new GRouting(point, OneRouting(route));
        routing->mId = 8;
        point->mlGRouting.append(routing);
        gpScene->addItemToList(routing);
        a->withGRoutings();
        b->withGRoutings();
        const QPointF scenePos = point->scenePos();

        gpScene->removeGDecisionPoint(point, nullptr, true);
        QVERIFY(!gpScene->mlGDecisionPoint.contains(point));
        QVERIFY(!gpScene->mlGRouting.contains(routing));
        QVERIFY(!a->mpGDecisionPoint);

        CopyTools tools;
        QVERIFY(tools.restoreIncrement());
        QVERIFY(gpScene->mlGDecisionPoint.contains(point));
        QVERIFY(gpScene->mlGRouting.contains(routing));
        QVERIFY(point->mlGRouting.contains(routing));
        QCOMPARE(a->mpGDecisionPoint, point);
        QCOMPARE(point->parentItem(), static_cast<QGraphicsItem*>(a));
        QCOMPARE(inQtScene(point), withView);
        QVERIFY(point->isVisible());
        QCOMPARE(point->scenePos(), scenePos);
        QVERIFY(a->mlGRouting.contains(routing));
        QVERIFY(b->mlGRouting.contains(routing));
        // Routing records of a decision point belong to no item: the test frees them.
        qDeleteAll(point->mpDecisionPoint->routings);
        point->mpDecisionPoint->routings.clear();
    }

    // Removing a layer removes its regions; undo brings back the layer list
    // and the regions, filed on their layer again.
    void layerListAndItsRegionsAreUndone()
    {
        GraphicsView view;
        Stage stage(&view);
        Layers layers({1, 2});
        LayerFilingContext context;
        rectArea(31, 2, QRectF(0, 0, 10, 10));
        QList<LayerInfo> kept = layers.manager.getLayersInfo();
        kept.removeLast();

        layers.manager.setLayersInfo(kept, true);
        QCOMPARE(layerIds(layers.manager), QList<long>{1});
        QVERIFY(gpScene->mlRectArea.isEmpty());
        QCOMPARE(gpScene->mlOneOper.size(), 1);

        CopyTools tools;
        QVERIFY(tools.restoreIncrement());
        QCOMPARE(layerIds(layers.manager), (QList<long>{1, 2}));
        QCOMPARE(gpScene->mlRectArea.size(), 1);
        TGraphicsRectItem* back = gpScene->mlRectArea.first();
        QCOMPARE(back->getId(), 31L);
        QCOMPARE(back->getLayerId(), 2L);
        QVERIFY(inQtScene(back->getItem()));
        QCOMPARE(layers.manager.getLayersInfo().at(1).mlRegion.size(), 1);

        // The restore member on its own does the same for one entry.
        QList<LayerDbInfo> one;
        LayerDbInfo only;
        only.id = 1;
        one.append(only);
        ModifiedItem entry{&one, 65574, 0, QPointF(), ModifiedItem::kDataChanged};
        tools.restoreLayerInfo(&entry);
        QCOMPARE(layerIds(layers.manager), QList<long>{1});
    }

    // A cross-walk lamp dragged along its walk goes back where it was pressed.
    void crossWalkLampMovedBack()
    {
        GraphicsView view;
        Stage stage(&view);
        PedestrianRoot root;
        auto* walk = new TGraphicsCrossWalkItem(QLineF(0, 0, 10, 0));
        walk->setPosition(QPointF(40, 20));
        gpScene->mlCrossWalk.append(walk);
        gpScene->addItemToScene(walk->getItem());
        auto* record = new CrossWalkSignalLamp;
        record->crossWalkTrafficLightId = 12;
        record->direction = QVector2D(1, 0);
        TGraphicsTrafficLightItem* lamp = walk->addTrafficLight(record, QPointF(42, 20));
        QVERIFY(lamp);
        const QPointF before = lamp->pos();
        const QPointF sceneBefore = lamp->scenePos();

        // As the lamp's release records a drag: its position when pressed.
        lamp->setPos(before + QPointF(3, 0));
        void* pressed = PedestrianUndo::copyOf(before);
        gpScene->appendOper(new OneOper(QStringLiteral("move"),
                                        entry(TGraphicsTrafficLightItem::kType, 12, ModifiedItem::kMoved, pressed)));
        CopyTools tools;
        QVERIFY(tools.restoreIncrement());
        QCOMPARE(lamp->pos(), before);
        QCOMPARE(lamp->scenePos(), sceneBefore);

        // Another kind of entry, or an unknown lamp, leaves it alone.
        lamp->setPos(before + QPointF(5, 0));
        QPointF elsewhere(1, 1);
        ModifiedItem unknown{&elsewhere, TGraphicsTrafficLightItem::kType, 13, QPointF(), ModifiedItem::kMoved};
        ModifiedItem changed{&elsewhere, TGraphicsTrafficLightItem::kType, 12, QPointF(), ModifiedItem::kDataChanged};
        tools.restoreTGraphicsTrafficLightItem(&unknown);
        tools.restoreTGraphicsTrafficLightItem(&changed);
        QCOMPARE(lamp->pos(), before + QPointF(5, 0));
    }

    // A path point dragged into another region goes back under its former
    // region at its former place: a middle point found through the network
    // interface, the other kinds in the scene's lists.
    void pathPointMovedBackToItsRegion_data()
    {
        QTest::addColumn<int>("pointType");
        QTest::newRow("middle point") << int(TGraphicsPedestrianPathPoint::kType);
        QTest::newRow("start point") << int(TGraphicsPedestrianPathStartPoint::kType);
        QTest::newRow("end point") << int(TGraphicsPedestrianPathEndPoint::kType);
        QTest::newRow("decision point") << int(TGraphicsPedestrianDecisionPoint::kType);
    }
    void pathPointMovedBackToItsRegion()
    {
        QFETCH(int, pointType);
        GraphicsView view;
        Stage stage(&view);
        PedestrianRoot root;
        Layers layers({1});
        LayerFilingContext context;
        TGraphicsRectItem* first = rectArea(41, 1, QRectF(0, 0, 20, 20));
        TGraphicsRectItem* second = rectArea(42, 1, QRectF(50, 0, 20, 20));
        TGraphicsPedestrianPathPoint* point = nullptr;
        if (pointType == TGraphicsPedestrianPathStartPoint::kType) {
            auto* start = new TGraphicsPedestrianPathStartPoint(&context, first->getItem());
            gpScene->mlPathStartPoint.append(start);
            point = start;
        } else if (pointType == TGraphicsPedestrianPathEndPoint::kType) {
            auto* end = new TGraphicsPedestrianPathEndPoint(&context, first->getItem());
            gpScene->mlPathEndPoint.append(end);
            point = end;
        } else if (pointType == TGraphicsPedestrianDecisionPoint::kType) {
            auto* decision = new TGraphicsPedestrianDecisionPoint(&context, first->getItem());
            gpScene->mlPedestrianDecisionPoint.append(decision);
            point = decision;
        } else {
            point = new TGraphicsPedestrianPathPoint(&context, first->getItem());
            root.net.middlePoints.append(point);
        }
        QCOMPARE(point->type(), pointType);
        point->setId(77);
        point->setPos(2, 3);
        const QPointF sceneBefore = point->scenePos();

        point->backupDBData();
        point->setParentItem(second->getItem());
        point->setPos(-4, 1);
        QVERIFY(point->recordOperation());
        QCOMPARE(point->areaId(), 42L);

        CopyTools tools;
        QVERIFY(tools.restoreIncrement());
        QCOMPARE(point->parentItem(), static_cast<QGraphicsItem*>(first->getItem()));
        QCOMPARE(point->areaId(), 41L);
        QCOMPARE(point->pos(), QPointF(2, 3));
        QCOMPARE(point->scenePos(), sceneBefore);
        QCOMPARE(context.shown, 1);
        if (pointType != TGraphicsPedestrianPathPoint::kType)
            return;

        // An added middle point is deleted by undo.
        gpScene->appendOper(new OneOper(QStringLiteral("add"),
                                        entry(TGraphicsPedestrianPathPoint::kType, 77, ModifiedItem::kCreated)));
        QPointer<QObject> watch(point);
        QVERIFY(tools.restoreIncrement());
        QVERIFY(watch.isNull());
        root.net.middlePoints.clear();
    }
};

QUOREL_TEST_MAIN(TestCopyToolsUndoItems)
#include "tst_CopyToolsUndoItems.moc"
