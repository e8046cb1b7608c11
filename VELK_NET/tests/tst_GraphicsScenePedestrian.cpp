// The scene's pedestrian lists: removals with their question through the
// message seam and their undo records, the region list of the pedestrian
// model, and the release of every pedestrian item with the scene.

#include "tst_pedestrian_fixture.h"

#include "VELK_DB/log/MessageSeam.h"
#include "VELK_DB/records/signal/CrossWalkSignalLamp.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsEllipseItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsFanShapeItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianDecisionPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianGate.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathEndPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathStartPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPolygonItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsQueueRegionItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsSideWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTriangleItem.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QGraphicsRectItem>

#include <memory>

using namespace PedestrianFixture;

namespace {

enum AreaKind { Rect, SideWalk, CrossWalk, Stair, GateGroup };

// Makes a region of the kind, filed in the scene; answers its list's size.
IGraphicsRegionItem* makeArea(Stage& stage, AreaKind kind)
{
    GraphicsScene& scene = *stage.scene;
    IGraphicsRegionItem* region = nullptr;
    switch (kind) {
    case Rect:
        return stage.rect(0, 0, 10, 10);
    case SideWalk: {
        auto* walk = new TGraphicsSideWalkItem(QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(10, 0)}));
        scene.mlSideWalk.append(walk);
        region = walk;
        break;
    }
    case CrossWalk: {
        auto* walk = new TGraphicsCrossWalkItem(QLineF(0, 0, 10, 0));
        scene.mlCrossWalk.append(walk);
        region = walk;
        break;
    }
    case Stair: {
        auto* stair = new TGraphicsQueueRegionItem(QLineF(0, 0, 10, 0));
        scene.mlQueueRegion.append(stair);
        region = stair;
        break;
    }
    case GateGroup: {
        auto* group = new TGraphicsPedestrianGateGroup(QLineF(0, 0, 10, 0));
        scene.mlPedestrianGateGroup.append(group);
        region = group;
        break;
    }
    }
    scene.addItemToScene(region->getItem());
    return region;
}

int listed(Stage& stage, AreaKind kind)
{
    switch (kind) {
    case Rect: return stage.scene->mlRectArea.size();
    case SideWalk: return stage.scene->mlSideWalk.size();
    case CrossWalk: return stage.scene->mlCrossWalk.size();
    case Stair: return stage.scene->mlQueueRegion.size();
    case GateGroup: return stage.scene->mlPedestrianGateGroup.size();
    }
    return -1;
}

// A region of any kind, filed in the scene, with the given id.
IGraphicsRegionItem* makeRegionWithId(Stage& stage, int type, long id)
{
    GraphicsScene& scene = *stage.scene;
    IGraphicsRegionItem* region = nullptr;
    switch (type) {
    case NetItemType::GEllipsePedestrianAreaType: {
        auto* item = new TGraphicsEllipseItem(QLineF(0, 0, 2, 2));
        scene.mlEllipseArea.append(item);
        region = item;
        break;
    }
    case NetItemType::GFanShapePedestrianAreaType: {
        auto* item = new TGraphicsFanShapeItem(QLineF(0, 0, 2, 2));
        scene.mlFanShapeArea.append(item);
        region = item;
        break;
    }
    case NetItemType::GPolygonPedestrianAreaType: {
        auto* item = new TGraphicsPolygonItem(QPolygonF(QRectF(0, 0, 2, 2)));
        scene.mlPolygonArea.append(item);
        region = item;
        break;
    }
    case NetItemType::GSideWalkPedestrianAreaType:
        region = makeArea(stage, SideWalk);
        break;
    case NetItemType::GCrossWalkPedestrianAreaType:
        region = makeArea(stage, CrossWalk);
        break;
    case NetItemType::GStairRegionAreaType:
        region = makeArea(stage, Stair);
        break;
    case NetItemType::GPedestrianGateGroupType:
        region = makeArea(stage, GateGroup);
        break;
    default:
        region = makeArea(stage, Rect);
        break;
    }
    region->setId(id);
    return region;
}

// An item of the junction kind: its outline is looked through by the region pick.
class JunctionOutline : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    int type() const override { return NetItemType::GJunctionType; }
};

void removeAsked(Stage& stage, AreaKind kind, IGraphicsRegionItem* region, bool ask, bool record)
{
    switch (kind) {
    case Rect: stage.scene->removeGRectPedestrianArea(dynamic_cast<TGraphicsRectItem*>(region), ask, record); break;
    case SideWalk:
        stage.scene->removeGSideWalkPedestrianArea(dynamic_cast<TGraphicsSideWalkItem*>(region), ask, record);
        break;
    case CrossWalk:
        stage.scene->removeGCrossWalkPedestrianArea(dynamic_cast<TGraphicsCrossWalkItem*>(region), ask, record);
        break;
    case Stair: stage.scene->removeGQueueRegionArea(dynamic_cast<TGraphicsQueueRegionItem*>(region), ask, record); break;
    case GateGroup:
        stage.scene->removeGPedestrianGateGroup(dynamic_cast<TGraphicsPedestrianGateGroup*>(region), ask, record);
        break;
    }
}

} // namespace

class TestGraphicsScenePedestrian : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }

    void removalAsksThroughTheMessageSeam_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("question");
        QTest::newRow("area") << int(Rect) << QStringLiteral("确定删除所选面域吗？");
        QTest::newRow("side walk") << int(SideWalk) << QStringLiteral("确定删除所选人行道吗？");
        QTest::newRow("cross walk") << int(CrossWalk) << QStringLiteral("确定删除所选人行横道吗？");
        QTest::newRow("stair") << int(Stair) << QStringLiteral("确定删除所选扶梯吗？");
        QTest::newRow("gate group") << int(GateGroup) << QStringLiteral("确定删除所选面域吗？");
    }
    void removalAsksThroughTheMessageSeam()
    {
        QFETCH(int, kind);
        QFETCH(QString, question);
        IdFile ids;
        Root root;
        Stage stage;
        IGraphicsRegionItem* region = makeArea(stage, AreaKind(kind));
        root.gui.answer = QMessageBox::No;
        removeAsked(stage, AreaKind(kind), region, true, true);
        QCOMPARE(listed(stage, AreaKind(kind)), 1);
        QCOMPARE(stage.undoCount(), 0);
        QCOMPARE(root.gui.texts, QStringList{question});
        QCOMPARE(root.gui.titles, QStringList{QStringLiteral("提示信息")});
        QCOMPARE(root.gui.lastButtons, QMessageBox::Yes | QMessageBox::No);
        root.gui.answer = QMessageBox::Yes;
        removeAsked(stage, AreaKind(kind), region, true, true);
        QCOMPARE(listed(stage, AreaKind(kind)), 0);
        QCOMPARE(stage.undoCount(), 1);
        QCOMPARE(stage.lastOper()->mOperName, QStringLiteral("移除行人面域"));
        QVERIFY(stage.networkItems().isEmpty());
    }

    // Nobody to ask: the answer is no and the region stays.
    void unansweredQuestionKeepsTheRegion_data()
    {
        QTest::addColumn<bool>("popupsOff");
        QTest::addColumn<bool>("handler");
        QTest::newRow("pop-ups off") << true << false;
        QTest::newRow("pop-ups off, handler installed") << true << true;
    }
    void unansweredQuestionKeepsTheRegion()
    {
        QFETCH(bool, popupsOff);
        QFETCH(bool, handler);
        IdFile ids;
        Root root;
        if (popupsOff)
            root.configuration.insert(QStringLiteral("__allowspopup"), false);
        int handled = 0;
        if (handler) {
            MessageSeam::setHandler([&handled](const MessageSeam::Message&) {
                ++handled;
                return int(QMessageBox::Yes);
            });
        }
        const auto restore = qScopeGuard([] { MessageSeam::setHandler(MessageSeam::Handler()); });
        Stage stage;
        IGraphicsRegionItem* region = makeArea(stage, Rect);
        removeAsked(stage, Rect, region, true, true);
        QCOMPARE(handled, 0);
        QVERIFY(root.gui.texts.isEmpty());
        QCOMPARE(listed(stage, Rect), 1);
        QCOMPARE(stage.undoCount(), 0);
    }

    void questionReachesAnInstalledHandler()
    {
        IdFile ids;
        Root root;
        MessageSeam::Message asked;
        MessageSeam::setHandler([&asked](const MessageSeam::Message& message) {
            asked = message;
            return int(QMessageBox::Yes);
        });
        const auto restore = qScopeGuard([] { MessageSeam::setHandler(MessageSeam::Handler()); });
        Stage stage;
        IGraphicsRegionItem* region = makeArea(stage, Rect);
        removeAsked(stage, Rect, region, true, false);
        QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(!asked.text.isEmpty());
        QVERIFY(root.gui.texts.isEmpty());
        QCOMPARE(listed(stage, Rect), 0);
    }

    void noViewNoQuestion()
    {
        IdFile ids;
        Root root;
        Stage stage(false);
        IGraphicsRegionItem* region = makeArea(stage, Stair);
        removeAsked(stage, Stair, region, true, false);
        QVERIFY(root.gui.texts.isEmpty());
        QCOMPARE(listed(stage, Stair), 0);
        QCOMPARE(stage.undoCount(), 0);
    }

    void removalIntoAGivenRecord_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("area") << int(Rect);
        QTest::newRow("stair") << int(Stair);
        QTest::newRow("gate group") << int(GateGroup);
    }
    void removalIntoAGivenRecord()
    {
        QFETCH(int, kind);
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        IGraphicsRegionItem* region = makeArea(stage, AreaKind(kind));
        auto* oper = new OneOper(QStringLiteral("批量"));
        stage.scene->appendOper(oper);
        stage.scene->removeGPedestrianArea(region, oper);
        QCOMPARE(listed(stage, AreaKind(kind)), 0);
        QCOMPARE(context.regionRemovals.size(), 1);
        QCOMPARE(oper->mlModifiedItem.size(), 1);
        QCOMPARE(oper->mlModifiedItem.first()->mModifyType, int(ModifiedItem::kRemoved));

    }

    void regionsOfThePedestrianModel()
    {
        IdFile ids;
        Root root;
        Stage stage;
        GraphicsScene& scene = *stage.scene;
        stage.rect(0, 0, 1, 1);
        scene.mlEllipseArea.append(new TGraphicsEllipseItem(QLineF(0, 0, 2, 2)));
        scene.mlTriangleArea.append(new TGraphicsTriangleItem(QLineF(0, 0, 2, 2)));
        scene.mlFanShapeArea.append(new TGraphicsFanShapeItem(QLineF(0, 0, 2, 2)));
        scene.mlPolygonArea.append(new TGraphicsPolygonItem(QPolygonF(QRectF(0, 0, 2, 2))));
        makeArea(stage, SideWalk);
        makeArea(stage, CrossWalk);
        makeArea(stage, Stair);
        makeArea(stage, GateGroup);
        QList<int> types;
        for (IGraphicsRegionItem* region : scene.getAllPedestrianRegions())
            types.append(region->getGType());
        QCOMPARE(types, (QList<int>{NetItemType::GRectPedestrianAreaType, NetItemType::GEllipsePedestrianAreaType,
                                    NetItemType::GTrianglePedestrianAreaType, NetItemType::GFanShapePedestrianAreaType,
                                    NetItemType::GPolygonPedestrianAreaType, NetItemType::GSideWalkPedestrianAreaType,
                                    NetItemType::GCrossWalkPedestrianAreaType, NetItemType::GStairRegionAreaType,
                                    NetItemType::GPedestrianGateGroupType}));
    }

    void pointRemovals()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        TGraphicsRectItem* area = stage.rect(0, 0, 10, 10);
        auto* start = area->addPedestrianPathStartPoint(&context, QPointF(1, 1));
        auto* end = area->addPedestrianPathEndPoint(&context, QPointF(2, 2));
        stage.scene->mlPathStartPoint.append(start);
        stage.scene->mlPathEndPoint.append(end);
        stage.scene->removeGPedestrianPathStartPoint(start);
        stage.scene->removeGPedestrianPathEndPoint(end);
        stage.scene->removeGPedestrianPathStartPoint(nullptr);
        QVERIFY(stage.scene->mlPathStartPoint.isEmpty());
        QVERIFY(stage.scene->mlPathEndPoint.isEmpty());
        QCOMPARE(area->childItems().size(), area->helperPoints().size());
    }

    void regionLookUpByIdPrefersTheEarlierList_data()
    {
        QTest::addColumn<int>("madeFirst");
        QTest::addColumn<int>("madeSecond");
        QTest::addColumn<int>("winner");
        QTest::newRow("rectangle over an ellipse made before it")
            << int(NetItemType::GEllipsePedestrianAreaType) << int(NetItemType::GRectPedestrianAreaType)
            << int(NetItemType::GRectPedestrianAreaType);
        QTest::newRow("polygon over a fan made before it")
            << int(NetItemType::GFanShapePedestrianAreaType) << int(NetItemType::GPolygonPedestrianAreaType)
            << int(NetItemType::GPolygonPedestrianAreaType);
        QTest::newRow("cross walk over a stair region")
            << int(NetItemType::GStairRegionAreaType) << int(NetItemType::GCrossWalkPedestrianAreaType)
            << int(NetItemType::GCrossWalkPedestrianAreaType);
        QTest::newRow("stair region over a gate group")
            << int(NetItemType::GPedestrianGateGroupType) << int(NetItemType::GStairRegionAreaType)
            << int(NetItemType::GStairRegionAreaType);
    }
    void regionLookUpByIdPrefersTheEarlierList()
    {
        QFETCH(int, madeFirst);
        QFETCH(int, madeSecond);
        QFETCH(int, winner);
        IdFile ids;
        Root root;
        Stage stage;
        makeRegionWithId(stage, madeFirst, 7);
        makeRegionWithId(stage, madeSecond, 7);
        IGraphicsRegionItem* found = stage.scene->findPedestrianAreaById(7);
        QVERIFY(found);
        QCOMPARE(found->getGType(), winner);
        QVERIFY(!stage.scene->findPedestrianAreaById(8));
    }

    void crossWalkAndItsLightByTheirIds()
    {
        IdFile ids;
        Root root;
        Stage stage;
        auto* other = dynamic_cast<TGraphicsCrossWalkItem*>(makeRegionWithId(stage, NetItemType::GCrossWalkPedestrianAreaType, 4));
        auto* walk = dynamic_cast<TGraphicsCrossWalkItem*>(makeRegionWithId(stage, NetItemType::GCrossWalkPedestrianAreaType, 5));
        // A rectangle with the cross walk's id is not a cross walk.
        makeRegionWithId(stage, NetItemType::GRectPedestrianAreaType, 6);
        QCOMPARE(stage.scene->findCrossWalkByid(5), walk);
        QCOMPARE(stage.scene->findCrossWalkByid(4), other);
        QVERIFY(!stage.scene->findCrossWalkByid(6));

        auto* lamp = new CrossWalkSignalLamp;
        lamp->crossWalkTrafficLightId = 31;
        lamp->direction = QVector2D(1, 0);
        QVERIFY(walk->addTrafficLight(lamp, walk->mapToScene(QPointF(0, 0))));
        TGraphicsTrafficLightItem* light = stage.scene->findGraphicsTrafficLightById(31);
        QVERIFY(light);
        QCOMPARE(light->id(), 31L);
        QVERIFY(!stage.scene->findGraphicsTrafficLightById(32));
    }

    void regionUnderAPoint_data()
    {
        QTest::addColumn<QString>("onTop");
        QTest::addColumn<bool>("found");
        QTest::newRow("the region alone") << QString() << true;
        QTest::newRow("a point of the region on top") << QStringLiteral("point") << true;
        QTest::newRow("a junction outline on top") << QStringLiteral("junction") << true;
        QTest::newRow("a hidden item on top") << QStringLiteral("hidden") << true;
        QTest::newRow("another kind on top hides it") << QStringLiteral("other") << false;
        QTest::newRow("empty canvas") << QStringLiteral("away") << false;
    }
    void regionUnderAPoint()
    {
        QFETCH(QString, onTop);
        QFETCH(bool, found);
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        TGraphicsRectItem* area = stage.rect(0, 0, 20, 20);
        QPointF p = area->sceneBoundingRect().center();
        std::unique_ptr<QGraphicsItem> cover;
        if (onTop == QLatin1String("point")) {
            auto* point = area->addPedestrianPathStartPoint(&context, p);
            QVERIFY(point);
            stage.scene->mlPathStartPoint.append(point);
            point->setZValue(10);
        } else if (onTop == QLatin1String("junction")) {
            cover.reset(new JunctionOutline(QRectF(p - QPointF(5, 5), QSizeF(10, 10))));
        } else if (onTop == QLatin1String("hidden") || onTop == QLatin1String("other")) {
            cover.reset(new QGraphicsRectItem(QRectF(p - QPointF(5, 5), QSizeF(10, 10))));
            cover->setVisible(onTop == QLatin1String("other"));
        } else if (onTop == QLatin1String("away")) {
            p += QPointF(500, 500);
        }
        if (cover) {
            cover->setZValue(area->zValue() + 10);
            stage.qscene()->addItem(cover.get());
        }
        IGraphicsRegionItem* region = stage.scene->identifyGPedestrianArea(p);
        QCOMPARE(region != nullptr, found);
        if (found)
            QCOMPARE(region, static_cast<IGraphicsRegionItem*>(area));
        if (cover)
            stage.qscene()->removeItem(cover.get());
        // A scene without a view looks at nothing.
        Stage bare(false);
        bare.rect(0, 0, 20, 20);
        QVERIFY(!bare.scene->identifyGPedestrianArea(p));
    }

    void gateListsItsPathPointsApart()
    {
        TGraphicsPedestrianGate gate;
        int a = 0, b = 0;
        auto* first = reinterpret_cast<TGraphicsPedestrianPathPoint*>(&a);
        auto* second = reinterpret_cast<TGraphicsPedestrianPathPoint*>(&b);
        gate.addPedestrianPathPoint(first);
        gate.addPedestrianPathPoint(second);
        gate.addPedestrianPathPoint(first);
        QList<TGraphicsPedestrianPathPoint*> copy = gate.getPedestrianPathPoints();
        copy.clear();
        QCOMPARE(gate.getPedestrianPathPoints().size(), 3);
        // Every entry of a point listed twice goes.
        gate.removePedestrianPathPoint(first);
        QCOMPARE(gate.getPedestrianPathPoints(), QList<TGraphicsPedestrianPathPoint*>{second});
        gate.removePedestrianPathPoint(first);
        QCOMPARE(gate.getPedestrianPathPoints(), QList<TGraphicsPedestrianPathPoint*>{second});
        gate.removePedestrianPathPoint(second);
        QVERIFY(gate.getPedestrianPathPoints().isEmpty());
    }

    void releaseFreesEveryPedestrianItemOnce()
    {
        IdFile ids;
        Root root;
        TestContext context;
        {
            Stage stage;
            GraphicsScene& scene = *stage.scene;
            TGraphicsRectItem* area = stage.rect(0, 0, 20, 20);
            scene.mlPathStartPoint.append(area->addPedestrianPathStartPoint(&context, QPointF(1, 1)));
            scene.mlPedestrianDecisionPoint.append(area->addPedestrianDecisionPoint(&context, QPointF(2, 2)));
            scene.mlPathEndPoint.append(area->addPedestrianPathEndPoint(&context, QPointF(3, 3)));
            area->addPedestrianPathPoint(&context, QPointF(4, 4));
            auto* walk = dynamic_cast<TGraphicsCrossWalkItem*>(makeArea(stage, CrossWalk));
            auto* lamp = new CrossWalkSignalLamp;
            lamp->direction = QVector2D(1, 0);
            QVERIFY(walk->addTrafficLight(lamp, walk->mapToScene(QPointF(0, 0))));
            makeArea(stage, Stair);
            auto* group = dynamic_cast<TGraphicsPedestrianGateGroup*>(makeArea(stage, GateGroup));
            group->initPedestrianGates();
            QVERIFY(group->addPedestrianPathPoint(&context, group->getPedestrianGates().first()->getScenePos()));
            scene.releaseItems();
            QCOMPARE(context.releases, 1);
            QVERIFY(scene.mlRectArea.isEmpty());
            QVERIFY(scene.mlCrossWalk.isEmpty());
            QVERIFY(scene.mlCrossWalkTrafficLight.isEmpty());
            QVERIFY(scene.mlQueueRegion.isEmpty());
            QVERIFY(scene.mlPedestrianGateGroup.isEmpty());
            QVERIFY(scene.mlPathStartPoint.isEmpty());
            QVERIFY(scene.mlPedestrianDecisionPoint.isEmpty());
            QVERIFY(scene.mlPathEndPoint.isEmpty());
            QVERIFY(stage.networkItems().isEmpty());
            QVERIFY(stage.layers->getLayersInfo().first().mlRegion.isEmpty());
        }
    }
};

QUOREL_TEST_MAIN(TestGraphicsScenePedestrian)
#include "tst_GraphicsScenePedestrian.moc"
