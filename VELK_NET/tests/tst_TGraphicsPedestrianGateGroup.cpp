// Gate groups and gates: laying out and counting gates, finding the gate at
// a point, path points on gates, queues in front of them, the run-time state,
// removing a gate with undo, records.

#include "tst_pedestrian_fixture.h"

#include "VELK_NET/items/pedestrian/PedestrianQueue.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianGate.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianGateGroup.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathPoint.h"

#include <QtTest/QSignalSpy>

#include <cmath>
#include <limits>

using namespace PedestrianFixture;

namespace {

// A row along the x axis from (0, 0) to (length, 0) in the scene.
TGraphicsPedestrianGateGroup* row(Stage& stage, double length)
{
    auto* group = new TGraphicsPedestrianGateGroup(QLineF(0, 0, length, 0));
    stage.scene->mlPedestrianGateGroup.append(group);
    stage.scene->addItemToScene(group);
    return group;
}

double rowLength(TGraphicsPedestrianGateGroup* group)
{
    return QLineF(group->startPoint(), group->endPoint()).length();
}

} // namespace

class TestTGraphicsPedestrianGateGroup : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }

    void newRowFillsWithGates_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("gates");
        QTest::addColumn<double>("used");
        QTest::newRow("10 m: eight") << 10.0 << 8 << 9.75;
        QTest::newRow("exactly two") << 2.25 << 2 << 2.25;
        QTest::newRow("shorter than a gate: none") << 0.9 << 0 << 0.9;
    }
    void newRowFillsWithGates()
    {
        QFETCH(double, length);
        QFETCH(int, gates);
        QFETCH(double, used);
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsPedestrianGateGroup* group = row(stage, length);
        QCOMPARE(group->getPedestrianGates().size(), 0);
        const QPointF start = group->mapToScene(group->startPoint());
        group->initPedestrianGates();
        QCOMPARE(group->getPedestrianGates().size(), gates);
        QUOREL_COMPARE_NEAR(rowLength(group), used, 1e-9);
        QVERIFY(nearPoint(group->mapToScene(group->startPoint()), start, 1e-9));
        // Gate k stands at 0.5 + 1.25 k m from the start.
        for (int k = 0; k < gates; ++k) {
            const QPointF centre = group->getPedestrianGates().at(k)->getScenePos();
            QUOREL_COMPARE_NEAR(centre.x() - start.x(), 0.5 + 1.25 * k, 1e-9);
        }
        QVERIFY(group->isObstacle());
    }

    void countAfterADrag_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("gates");
        QTest::newRow("9.75 m: eight") << 9.75 << 8;
        QTest::newRow("2.245 m: two, within 1 % of a gate") << 2.245 << 2;
        QTest::newRow("2.2 m: one") << 2.2 << 1;
        QTest::newRow("shorter than a gate: none") << 0.9 << 0;
    }
    void countAfterADrag()
    {
        QFETCH(double, length);
        QFETCH(int, gates);
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsPedestrianGateGroup* group = row(stage, length);
        group->backupDBData();
        group->onHelperDotMoveOnStatusChanged(false);   // the end of a handle drag
        QCOMPARE(group->getPedestrianGates().size(), gates);
        QCOMPARE(group->getDbData().gateNumber, gates);
    }

    void gateAtAPoint()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsPedestrianGateGroup* group = row(stage, 10);
        QVERIFY(!group->getValidPedestrianGate(QPointF(0.5, 0)));   // no gates yet
        group->initPedestrianGates();
        const QList<TGraphicsPedestrianGate*> gates = group->getPedestrianGates();
        QCOMPARE(group->getValidPedestrianGate(QPointF(0.5, 0)), gates.at(0));
        QCOMPARE(group->getValidPedestrianGate(QPointF(1.5, 0.7)), gates.at(1));   // across the row does not count
        QVERIFY(!group->getValidPedestrianGate(QPointF(1.1, 0)));    // in an interval
        QVERIFY(!group->getValidPedestrianGate(QPointF(-0.2, 0)));
        QVERIFY(!group->getValidPedestrianGate(QPointF(9.9, 0)));
    }

    void pathPointsStandOnGatesAndMoveWithThem()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TestContext context;
        TGraphicsPedestrianGateGroup* group = row(stage, 10);
        group->initPedestrianGates();
        QVERIFY(!group->addPedestrianPathPoint(&context, QPointF(1.1, 0)));
        TGraphicsPedestrianPathPoint* point = group->addPedestrianPathPoint(&context, QPointF(2.9, 0.4));
        QVERIFY(point);
        TGraphicsPedestrianGate* gate = group->getPedestrianGates().at(2);
        QCOMPARE(gate->getPedestrianPathPoints(), QList<TGraphicsPedestrianPathPoint*>{point});
        QVERIFY(nearPoint(point->scenePos(), gate->getScenePos(), 1e-9));
        group->setGateInterval(0.5);   // the row is laid out again
        QVERIFY(nearPoint(point->scenePos(), gate->getScenePos(), 1e-9));
        QUOREL_COMPARE_NEAR(gate->getScenePos().x(), 0.5 + 2 * 1.5, 1e-9);   // the third gate, 1.5 m apart
        group->removePedestrianPathPoint(point);
        QVERIFY(gate->getPedestrianPathPoints().isEmpty());
    }

    void gatesTakeTheRowsSettings()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsPedestrianGateGroup* group = row(stage, 10);
        group->setQueueLength(7.0);
        group->setServiceTime(2.0);
        group->setStopPosRatio(0.3);
        group->setGateNumber(3);
        for (TGraphicsPedestrianGate* gate : group->getPedestrianGates()) {
            QCOMPARE(gate->getQueueLength(), 7.0);
            QCOMPARE(gate->getStopTime(), 2.0);
            QCOMPARE(gate->getStopPosRatio(), 0.3);
            QCOMPARE(gate->getLength(), 2.0);
            QCOMPARE(gate->getWidth(), 1.0);
        }
        QUOREL_COMPARE_NEAR(rowLength(group), 3.5, 1e-9);
        group->setGateWidth(1.5);
        QUOREL_COMPARE_NEAR(rowLength(group), 5.0, 1e-9);
        group->setGateNumber(-4);   // a damaged count means none
        QVERIFY(group->getPedestrianGates().isEmpty());
        QUOREL_COMPARE_NEAR(rowLength(group), 5.0, 1e-9);   // the line stays without gates
        group->setGateInterval(0.1);
        group->appendPedestrianGate();
        QCOMPARE(group->getPedestrianGates().size(), 1);
        QCOMPARE(group->getPedestrianGates().first()->getQueueLength(), 7.0);
    }

    void countingWithoutAGateWidthDoesNotDivideByZero()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsPedestrianGateGroup* group = row(stage, 10);
        group->setGateNumber(2);
        group->setGateWidth(0.0);
        group->setGateInterval(0.0);
        group->backupDBData();
        group->onHelperDotMoveOnStatusChanged(false);
        QCOMPARE(group->getPedestrianGates().size(), 2);
        group->initPedestrianGates();
        QVERIFY(group->getPedestrianGates().isEmpty());
    }

    void gateQueueAndRunState()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsPedestrianGate lone;   // a gate without a row
        QCOMPARE(lone.getQueueLength(), 5.0);
        QCOMPARE(lone.getStopTime(), 1.0);
        QCOMPARE(lone.getStopPosRatio(), 0.5);
        QCOMPARE(lone.getCurrentPedestrianWaitTime(), 0.0);
        QVERIFY(!lone.isOpened());
        QVERIFY(!lone.getPassingPedestrian());
        QVERIFY(lone.isWaitingPedestrianEmpty());
        QVERIFY(!lone.getQueue());
        QCOMPARE(lone.type(), NetItemType::GPedestrianGateType);

        TGraphicsPedestrianGateGroup* group = row(stage, 10);
        group->setGateNumber(1);
        TGraphicsPedestrianGate* gate = group->getPedestrianGates().first();
        // Passage line: 1 m before and behind the 2 m passage, across the row (+y).
        const QLineF pass = gate->getPassGateLine();
        QVERIFY(nearPoint(pass.p1(), gate->getScenePos() + QPointF(0, -2), 1e-9));
        QVERIFY(nearPoint(pass.p2(), gate->getScenePos() + QPointF(0, 2), 1e-9));
        QCOMPARE(gate->getPassLength(), 4.0);
        QCOMPARE(gate->getStartPrepareScenePoint(), pass.p1());
        QCOMPARE(gate->getPassedGateScenePoint(), pass.p2());
        QCOMPARE(gate->getSceneAngle(), 270.0);
        QCOMPARE(gate->getScenePolygon().boundingRect().size(), QSizeF(1, 2));

        PedestrianQueue* queue = gate->prepareQueue();
        QVERIFY(queue);
        QVERIFY(queue->isPassable());
        QCOMPARE(queue->serviceTime(), std::numeric_limits<double>::infinity());
        QVERIFY(nearPoint(queue->getStartPos(), pass.p1(), 1e-9));            // the join point is the front
        QVERIFY(nearPoint(queue->getEndPos(), pass.p1() + QPointF(0, -5), 1e-9));
        QCOMPARE(gate->prepareQueue(), queue);   // kept
        gate->setQueueLength(0.05);
        QVERIFY(!gate->prepareQueue());

        int a = 0, b = 0;
        auto* first = reinterpret_cast<IPedestrian*>(&a);
        auto* second = reinterpret_cast<IPedestrian*>(&b);
        QVERIFY(!gate->dispathPassingPedestrian());
        gate->addWaitingPedestrian(first);
        gate->addWaitingPedestrian(second);
        gate->addWaitingPedestrian(first);
        QCOMPARE(gate->dispathPassingPedestrian(), first);
        QCOMPARE(gate->getPassingPedestrian(), first);
        QVERIFY(!gate->isWaitingPedestrianEmpty());
        gate->emptyWaitingPedestrians();
        QVERIFY(gate->isWaitingPedestrianEmpty());
        gate->emptyPassingPedestrian();
        QVERIFY(!gate->getPassingPedestrian());

        QSignalSpy opened(gate, &TGraphicsPedestrianGate::gateOpenStatusChanged);
        gate->setOpened(true);
        gate->setOpened(true);
        QCOMPARE(opened.count(), 1);
        group->closeAllGates();
        QVERIFY(!gate->isOpened());
        QCOMPARE(opened.count(), 2);
    }

    void removingAGateIsUndone()
    {
        IdFile ids;
        Root root;
        Stage stage;
        TGraphicsPedestrianGateGroup* group = row(stage, 10);
        group->initPedestrianGates();
        TGraphicsPedestrianGate* gate = group->getPedestrianGates().at(3);
        stage.scene->removeGPedestrianGate(gate);
        QCOMPARE(group->getPedestrianGates().size(), 7);
        QUOREL_COMPARE_NEAR(rowLength(group), 8.5, 1e-9);
        QCOMPARE(stage.lastOper()->mOperName, QStringLiteral("删除行人闸机"));
        undoLast(*stage.scene);
        QCOMPARE(group->getPedestrianGates().size(), 8);
        QUOREL_COMPARE_NEAR(rowLength(group), 9.75, 1e-9);
    }

    void recordsComeBack()
    {
        IdFile ids;
        Root root;
        Stage stage;
        PedestrianGateGroup record;
        record.id = 14;
        record.layerId = 1;
        record.pos = QPointF(30, 30);
        record.name = QStringLiteral("闸机");
        record.color = QStringLiteral("#999999");
        record.startPoint = QPointF(-3, 0);
        record.endPoint = QPointF(3, 0);
        record.width = 2.5;
        record.gateWidth = 0.8;
        record.gateInterval = 0.3;
        record.queueLength = 4.0;
        record.serviceTime = 1.5;
        record.stopPosRatio = 0.4;
        record.gateNumber = 4;
        record.hideIn3D = true;
        auto* group = new TGraphicsPedestrianGateGroup(&record, nullptr, false);
        stage.scene->mlPedestrianGateGroup.append(group);
        const PedestrianGateGroup out = group->getDbData();
        QCOMPARE(out.id, 14);
        QCOMPARE(out.gateNumber, 4);
        QCOMPARE(out.gateWidth, 0.8);
        QCOMPARE(out.gateInterval, 0.3);
        QCOMPARE(out.queueLength, 4.0);
        QCOMPARE(out.serviceTime, 1.5);
        QCOMPARE(out.stopPosRatio, 0.4);
        QCOMPARE(out.hideIn3D, true);
        QCOMPARE(out.width, 2.5);
        // The stored end is replaced by the laid-out one: 4 × 0.8 + 3 × 0.3.
        QUOREL_COMPARE_NEAR(rowLength(group), 4.1, 1e-9);
        QCOMPARE(group->getPedestrianGates().first()->getLength(), 2.5);
        group->backupDBData();
        QVERIFY(!group->recordOperation());
        group->setHideIn3D(false);
        QVERIFY(group->recordOperation());
    }

    void groupGoesFromTheScene()
    {
        IdFile ids;
        Root root;
        Stage stage;
        root.gui.answer = QMessageBox::Yes;
        TGraphicsPedestrianGateGroup* group = row(stage, 10);
        group->initPedestrianGates();
        stage.scene->removeGPedestrianGateGroup(group, true, true);
        QVERIFY(stage.scene->mlPedestrianGateGroup.isEmpty());
        QCOMPARE(root.gui.texts, QStringList{QStringLiteral("确定删除所选面域吗？")});
        QCOMPARE(stage.lastOper()->mlModifiedItem.last()->mItemType, TGraphicsPedestrianGateGroup::kType);
    }
};

QUOREL_TEST_MAIN(TestTGraphicsPedestrianGateGroup)
#include "tst_TGraphicsPedestrianGateGroup.moc"
