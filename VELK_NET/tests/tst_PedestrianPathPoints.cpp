// Path start, middle, end and decision points: ids and names, dragging with
// the map tool of their kind and the model's consent, undo records, random
// generation positions, and their end.

#include "tst_pedestrian_fixture.h"

#include "VELK_NET/items/pedestrian/TGraphicsPedestrianDecisionPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathEndPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathStartPoint.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QSignalSpy>

using namespace PedestrianFixture;

namespace {

enum PointKind { Middle, Start, End, Decision };

TGraphicsPedestrianPathPoint* addPoint(IGraphicsRegionItem* region, TestContext* context, PointKind kind, QPointF at)
{
    switch (kind) {
    case Middle: return region->addPedestrianPathPoint(context, at);
    case Start: return region->addPedestrianPathStartPoint(context, at);
    case End: return region->addPedestrianPathEndPoint(context, at);
    case Decision: return region->addPedestrianDecisionPoint(context, at);
    }
    return nullptr;
}

int typeOf(PointKind kind)
{
    switch (kind) {
    case Middle: return NetItemType::GPedestrianPathPointType;
    case Start: return NetItemType::GPedestrianPathStartPointType;
    case End: return NetItemType::GPedestrianPathEndPointType;
    case Decision: return NetItemType::GPedestrianDecisionPointType;
    }
    return 0;
}

} // namespace

class TestPedestrianPathPoints : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }

    void pointsOfEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("middle") << int(Middle) << QColor(Qt::yellow);
        QTest::newRow("start") << int(Start) << QColor(Qt::green);
        QTest::newRow("end") << int(End) << QColor(Qt::red);
        QTest::newRow("decision") << int(Decision) << QColor(Qt::blue);
    }
    void pointsOfEachKind()
    {
        QFETCH(int, kind);
        QFETCH(QColor, colour);
        IdFile ids(100, 41);
        Root root;
        Stage stage;
        TestContext context;
        TGraphicsRectItem* area = stage.rect(0, 0, 20, 20);
        TGraphicsPedestrianPathPoint* point = addPoint(area, &context, PointKind(kind), QPointF(4, 6));
        QVERIFY(point);
        QCOMPARE(point->type(), typeOf(PointKind(kind)));
        QCOMPARE(point->getId(), 42L);
        QCOMPARE(point->brush().color(), colour);
        QCOMPARE(point->pen().style(), Qt::NoPen);
        QCOMPARE(point->getDbData().areaId, int(area->getId()));
        QCOMPARE(point->getDbData().pos, QPointF(-6, -4));
        if (auto* start = dynamic_cast<TGraphicsPedestrianPathStartPoint*>(point))
            QCOMPARE(start->getName(), QStringLiteral("42"));
        Scale scale(0.5);
        QCOMPARE(point->getScenePos(UnitOfMeasure::Metric), QPointF(2, 3));
        QCOMPARE(point->getScenePos(), QPointF(4, 6));
    }

    void hoverDoublesTheDrawnRadius()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        TGraphicsRectItem* area = stage.rect(0, 0, 20, 20);
        TGraphicsPedestrianPathPoint* point = addPoint(area, &context, Middle, QPointF(10, 10));
        QCOMPARE(point->path().boundingRect().width(), 2.0);
        QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
        stage.qscene()->sendEvent(point, &enter);
        QCOMPARE(point->path().boundingRect().width(), 4.0);
        QCOMPARE(point->getRadius(), 1.0);
        QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
        stage.qscene()->sendEvent(point, &leave);
        QCOMPARE(point->path().boundingRect().width(), 2.0);
        point->setRadius(3.0);
        QCOMPARE(point->path().boundingRect().width(), 6.0);
        QCOMPARE(point->getRadius(), 1.0);
    }

    void draggingNeedsTheToolOfItsKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("moves");
        QTest::newRow("start point, start tool") << int(Start) << NetItemType::GPedestrianPathStartPointType << true;
        QTest::newRow("end point, start tool") << int(End) << NetItemType::GPedestrianPathStartPointType << false;
        QTest::newRow("end point, end tool") << int(End) << NetItemType::GPedestrianPathEndPointType << true;
        QTest::newRow("middle point, path tool") << int(Middle) << NetItemType::GPedestrianPathType << true;
        QTest::newRow("middle point, start tool") << int(Middle) << NetItemType::GPedestrianPathStartPointType << false;
        QTest::newRow("decision point, its tool") << int(Decision) << NetItemType::GPedestrianDecisionPointType << true;
        QTest::newRow("no tool") << int(Start) << 0 << false;
    }
    void draggingNeedsTheToolOfItsKind()
    {
        QFETCH(int, kind);
        QFETCH(int, tool);
        QFETCH(bool, moves);
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        TGraphicsRectItem* area = stage.rect(0, 0, 20, 20);
        TGraphicsPedestrianPathPoint* point = addPoint(area, &context, PointKind(kind), QPointF(5, 5));
        const PedestrianPathMiddlePoint before = point->getDbData();
        TypedTool mapTool(tool);
        if (tool)
            stage.view->setMapTool(&mapTool);
        drag(stage.qscene(), QPointF(5, 5), QPointF(12, 9));
        stage.view->setMapTool(nullptr);
        QCOMPARE(point->scenePos(), moves ? QPointF(12, 9) : QPointF(5, 5));
        QCOMPARE(stage.undoCount(), moves ? 1 : 0);
        QCOMPARE(point->opacity(), 1.0);
        QCOMPARE(stage.networkItems().size(), area->childItems().size() + 1);   // the drag marker is gone
        if (moves) {
            QCOMPARE(stage.lastOper()->mOperName, QStringLiteral("移动行人路径点"));
            ModifiedItem* entry = stage.lastOper()->mlModifiedItem.first();
            QCOMPARE(entry->mModifyType, int(ModifiedItem::kMoved));
            QCOMPARE(entry->mItemType, typeOf(PointKind(kind)));
            QCOMPARE(entry->mItemId, point->getId());
            QCOMPARE(context.asked, QList<TGraphicsPedestrianPathPoint*>{point});
            if (kind == Middle)
                QCOMPARE(static_cast<PedestrianPathMiddlePoint*>(entry->mpBackup)->pos, before.pos);
        }
    }

    void refusedOrRunningPointsStay_data()
    {
        QTest::addColumn<bool>("modelSaysNo");
        QTest::addColumn<bool>("running");
        QTest::newRow("the model refuses") << true << false;
        QTest::newRow("simulation running") << false << true;
    }
    void refusedOrRunningPointsStay()
    {
        QFETCH(bool, modelSaysNo);
        QFETCH(bool, running);
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        context.connectedAnswer = !modelSaysNo;
        TGraphicsRectItem* area = stage.rect(0, 0, 20, 20);
        TGraphicsPedestrianPathPoint* point = addPoint(area, &context, Middle, QPointF(5, 5));
        TypedTool pathTool(NetItemType::GPedestrianPathType);
        stage.view->setMapTool(&pathTool);
        root.simu.running = running;
        drag(stage.qscene(), QPointF(5, 5), QPointF(12, 9));
        stage.view->setMapTool(nullptr);
        QCOMPARE(point->scenePos(), QPointF(5, 5));
        QCOMPARE(stage.undoCount(), 0);
        QVERIFY(!point->verifyNewPosition() || !modelSaysNo);
    }

    void releaseWhereItWasPressedRecordsNothing()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        TGraphicsRectItem* area = stage.rect(0, 0, 20, 20);
        auto* start = static_cast<TGraphicsPedestrianPathStartPoint*>(addPoint(area, &context, Start, QPointF(5, 5)));
        TypedTool tool(NetItemType::GPedestrianPathStartPointType);
        stage.view->setMapTool(&tool);
        dragAlong(stage.qscene(), {QPointF(5, 5), QPointF(9, 9), QPointF(5, 5)});
        stage.view->setMapTool(nullptr);
        QCOMPARE(start->scenePos(), QPointF(5, 5));
        QCOMPARE(stage.undoCount(), 0);
        start->backupDBData();
        QVERIFY(!start->recordOperation());
        start->setName(QStringLiteral("入口"));
        QVERIFY(start->recordOperation());
    }

    void removalRecordsWhatTheModelLoses_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ownEntries");
        QTest::newRow("middle") << int(Middle) << QStringLiteral("删除行人路径点") << 0;
        QTest::newRow("start") << int(Start) << QStringLiteral("删除行人路径起点") << 1;
        QTest::newRow("end") << int(End) << QStringLiteral("删除行人路径终点") << 1;
        QTest::newRow("decision") << int(Decision) << QStringLiteral("删除行人路径决策点") << 1;
    }
    void removalRecordsWhatTheModelLoses()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(int, ownEntries);
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        TGraphicsRectItem* area = stage.rect(0, 0, 20, 20);
        TGraphicsPedestrianPathPoint* point = addPoint(area, &context, PointKind(kind), QPointF(5, 5));
        point->recordRemoveOperation(nullptr);
        QCOMPARE(stage.lastOper()->mOperName, text);
        QCOMPARE(context.removals, QList<const void*>{point});
        QCOMPARE(stage.lastOper()->mlModifiedItem.size(), ownEntries);
        if (ownEntries)
            QCOMPARE(stage.lastOper()->mlModifiedItem.first()->mModifyType, int(ModifiedItem::kRemoved));
    }

    void randomGenerationPositions()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        auto* area = stage.rect(0, 0, 20, 20);
        area->setRotation(20);
        auto* start = static_cast<TGraphicsPedestrianPathStartPoint*>(
            addPoint(area, &context, Start, area->mapToScene(QPointF(-9.5, 0))));   // near an edge
        QRandomGenerator first(QuorelTest::kFixedSeed);
        QRandomGenerator second(QuorelTest::kFixedSeed);
        for (int i = 0; i < 500; ++i) {
            const QPointF at = start->getRandomGenPdPos(first);
            QVERIFY(area->contains(area->mapFromScene(at)));
            QVERIFY(QLineF(at, start->scenePos()).length() < 1.5);
            QCOMPARE(start->getRandomGenPdPos(second), at);   // the caller's seed decides
        }
    }

    void randomPositionGivesUpOutsideItsRegion()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        TGraphicsRectItem* area = stage.rect(0, 0, 20, 20);
        auto* start = static_cast<TGraphicsPedestrianPathStartPoint*>(addPoint(area, &context, Start, QPointF(5, 5)));
        start->setPos(QPointF(40, 40));   // left outside after a reshaping
        QRandomGenerator generator(QuorelTest::kFixedSeed);
        QCOMPARE(start->getRandomGenPdPos(generator), start->scenePos());
    }

    void creationStatusOutline()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        TGraphicsRectItem* area = stage.rect(0, 0, 20, 20);
        auto* start = static_cast<TGraphicsPedestrianPathStartPoint*>(addPoint(area, &context, Start, QPointF(5, 5)));
        start->setAsCreatePathStatus(true);
        QCOMPARE(start->pen().color(), QColor(Qt::red));
        QCOMPARE(start->pen().style(), Qt::DashLine);
        start->setAsCreatePathStatus(false);
        QCOMPARE(start->pen().style(), Qt::NoPen);
        start->onSceneScaleChanged(2.0);
        QCOMPARE(start->path().boundingRect().width(), 1.0);
    }

    void endOfAPoint()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        TGraphicsRectItem* area = stage.rect(0, 0, 20, 20);
        auto* decision = static_cast<TGraphicsPedestrianDecisionPoint*>(addPoint(area, &context, Decision, QPointF(5, 5)));
        stage.scene->mlPedestrianDecisionPoint.append(decision);
        decision->setSelected(true);
        stage.view->setCurrentItem(decision);
        QSignalSpy startRemoved(decision, &TGraphicsPedestrianPathStartPoint::sigStartPointRemoved);
        QSignalSpy pointRemoved(decision, &TGraphicsPedestrianPathPoint::sigPointRemoved);
        stage.scene->removeGPedestrianDecisionPoint(decision);
        QCOMPARE(startRemoved.count(), 2);   // from the decision point and from its start point part
        QCOMPARE(pointRemoved.count(), 1);
        QVERIFY(!stage.view->currentItem());
        QVERIFY(stage.scene->mlPedestrianDecisionPoint.isEmpty());
    }

    void pointsThatGoWithTheirRegionLeaveTheSceneLists()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        TGraphicsRectItem* area = stage.rect(0, 0, 20, 20);
        stage.scene->mlPathStartPoint.append(
            static_cast<TGraphicsPedestrianPathStartPoint*>(addPoint(area, &context, Start, QPointF(2, 2))));
        stage.scene->mlPathEndPoint.append(
            static_cast<TGraphicsPedestrianPathEndPoint*>(addPoint(area, &context, End, QPointF(3, 3))));
        auto* survivor = new TGraphicsRectItem(QLineF(30, 0, 40, 10));
        stage.scene->mlRectArea.append(survivor);
        survivor->setPosition(QPointF(35, 5));
        stage.scene->mlPathEndPoint.append(
            static_cast<TGraphicsPedestrianPathEndPoint*>(addPoint(survivor, &context, End, QPointF(35, 5))));
        stage.scene->removeGRectPedestrianArea(area, false, false);
        QVERIFY(stage.scene->mlPathStartPoint.isEmpty());
        QCOMPARE(stage.scene->mlPathEndPoint.size(), 1);
        // Releasing the scene frees the rest once (the stage releases it).
    }
};

QUOREL_TEST_MAIN(TestPedestrianPathPoints)
#include "tst_PedestrianPathPoints.moc"
