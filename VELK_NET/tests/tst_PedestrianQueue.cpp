// The gate queue stepped with pedestrians of its own, and the drawn
// pedestrians and their generator.

#include "tst_pedestrian_fixture.h"

#include "VELK_NET/items/pedestrian/IPedestrianGenerator.h"
#include "VELK_NET/items/pedestrian/PedestrianQueue.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianItem.h"
#include "VelkInterfaces/views/IPedestrian.h"

#include <QtCore/QPointer>

using namespace PedestrianFixture;

namespace {

// A pedestrian that goes where the queue tells it at once (the model would
// during the step); positions in metres.
class Walker : public IPedestrian
{
public:
    explicit Walker(QPointF at, double speed = 1.0) : pos(at), speed(speed) {}
    int getId() override { return 0; }
    double getRadius() override { return 0.3; }
    double getWeight() override { return 70.0; }
    QString getColorName() override { return QString(); }
    QPointF getPos() override { return pos; }
    double getAngle() override { return 0.0; }
    QVector2D getDirection() override { return QVector2D(); }
    double getElevation() override { return 0.0; }
    QVector2D getVelocity() override { return QVector2D(); }
    double getDesiredSpeed() override { return speed; }
    double getMaxSpeed() override { return speed; }
    QVector2D getAcce() override { return QVector2D(); }
    double getMaxAcce() override { return 1.0; }
    QVector3D getDirectionEuler() override { return QVector3D(); }
    QVector3D getVelocityEuler() override { return QVector3D(); }
    QVector2D getWallDirection() override { return QVector2D(); }
    IPedestrianRegion* getRegion() override { return nullptr; }
    int getTypeCode() override { return 0; }
    void setPath(QPainterPath) override {}
    void setNextPosition(QPointF next, QPointF target) override
    {
        pos = next;
        facing = target;
    }
    void setGoal(QPointF point) override { goal = point; }
    double distanceToGoal() override { return QLineF(pos, goal).length(); }
    int getQueueStatus() override { return status; }
    void setQueueStatus(int value) override { status = value; }
    IPedestrianQueue* getQueue() override { return queue; }
    void setQueue(IPedestrianQueue* value) override { queue = value; }
    void stop() override {}

    QPointF pos;
    double speed;
    QPointF facing;
    QPointF goal;
    int status = -1;
    IPedestrianQueue* queue = reinterpret_cast<IPedestrianQueue*>(1);
};

QPainterPath straight(double length)
{
    QPainterPath path(QPointF(0, 0));
    path.lineTo(length, 0);
    return path;
}

} // namespace

class TestPedestrianQueue : public QObject
{
    Q_OBJECT

private slots:
    void init() { setScale(1.0); }

    void pathSetsTheQueuePlaces()
    {
        Scale scale(0.5);
        PedestrianQueue queue(straight(20));   // 10 m
        QCOMPARE(queue.getStartPos(), QPointF(10, 0));
        QCOMPARE(queue.getEnqueuePos(), QPointF(10, 0));
        QCOMPARE(queue.getEndPos(), QPointF(0, 0));
        QCOMPARE(queue.getMiddlePos(), QPointF(5, 0));
    }

    void walkerIsGuidedThenJoins()
    {
        PedestrianQueue queue(straight(10));
        Walker walker(QPointF(30, 0));
        queue.addPedestrian(&walker);
        queue.addPedestrian(nullptr);
        QCOMPARE(queue.approachingPedestrians().size(), 1);
        queue.moveQueue(1.0);
        QCOMPARE(walker.goal, QPointF(10, 0));
        QCOMPARE(walker.pos, QPointF(30, 0));   // 20 m away: not guided
        walker.pos = QPointF(11.5, 0);
        queue.moveQueue(1.0);
        QCOMPARE(walker.pos, QPointF(10.5, 0)); // guided one step of its speed
        QCOMPARE(walker.facing, QPointF(10, 0));
        QVERIFY(queue.queuedPedestrians().isEmpty());
        queue.moveQueue(1.0);
        QVERIFY(queue.queuedPedestrians().isEmpty());   // 0.5 m is not yet within 0.5 m
        queue.moveQueue(1.0);
        QCOMPARE(queue.queuedPedestrians(), QList<IPedestrian*>{&walker});
        QCOMPARE(walker.status, PedestrianQueue::kStateQueued);
        QCOMPARE(queue.placeOf(&walker), 10.0);
        QCOMPARE(queue.getEnqueuePos(), QPointF(9, 0));
    }

    void frontLeavesAfterTheServiceTime_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("leavesAtStep");
        QTest::newRow("whole seconds") << 1.0 << 6;
        QTest::newRow("0.4 s steps") << 0.4 << 14;
    }
    void frontLeavesAfterTheServiceTime()
    {
        QFETCH(double, step);
        QFETCH(int, leavesAtStep);
        PedestrianQueue queue(straight(10));
        Walker front(QPointF(10, 0));
        Walker second(QPointF(9, 0), 0.5);
        queue.addPedestrian(&front);
        queue.addPedestrian(&second);
        queue.moveQueue(step);   // both join
        QCOMPARE(queue.queuedPedestrians().size(), 2);
        int steps = 0;
        while (queue.queuedPedestrians().size() == 2 && steps < 100) {
            queue.moveQueue(step);
            ++steps;
        }
        QCOMPARE(steps, leavesAtStep);
        QCOMPARE(front.status, PedestrianQueue::kStateNone);
        QCOMPARE(queue.placeOf(&front), -1.0);
        // The next one moves up at its own speed in the same step.
        QCOMPARE(queue.placeOf(&second), 9.0 + 0.5 * step);
    }

    void passableLetsTheFrontGoAtOnce()
    {
        PedestrianQueue queue(straight(10));
        Walker front(QPointF(10, 0));
        queue.addPedestrian(&front);
        queue.moveQueue(0.1);
        queue.setPassable(true);
        queue.moveQueue(0.1);
        QVERIFY(queue.queuedPedestrians().isEmpty());
        QVERIFY(!queue.isPassable());
    }

    void spacingDecidesHowManyFit_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("fit");
        QTest::newRow("3 m: three") << 3.0 << 3;
        QTest::newRow("3.5 m: four") << 3.5 << 4;
    }
    void spacingDecidesHowManyFit()
    {
        QFETCH(double, length);
        QFETCH(int, fit);
        PedestrianQueue queue(straight(length));
        QList<std::shared_ptr<Walker>> walkers;
        for (int i = 0; i < 4; ++i) {
            walkers.append(std::make_shared<Walker>(QPointF(length - i, 0)));
            queue.addPedestrian(walkers.last().get());
        }
        for (int i = 0; i < 3; ++i)
            queue.moveQueue(0.1);
        QCOMPARE(queue.queuedPedestrians().size(), fit);
        for (int i = 0; i < fit; ++i)
            QCOMPARE(queue.placeOf(walkers.at(i).get()), length - i);
        if (fit < 4) {
            // The last one aims at the tail end and is neither guided nor admitted.
            QCOMPARE(walkers.last()->goal, QPointF(0, 0));
            QCOMPARE(walkers.last()->pos, QPointF(length - 3, 0));
            QCOMPARE(queue.getEnqueuePos(), QPointF(0, 0));
        }
    }

    void resetKeepsServiceTimeAndPassable()
    {
        PedestrianQueue queue(straight(10));
        Walker walker(QPointF(10, 0));
        queue.addPedestrian(&walker);
        queue.moveQueue(1.0);
        queue.setServiceTime(2.5);
        queue.setPassable(true);
        queue.reset();
        QVERIFY(queue.queuedPedestrians().isEmpty());
        QVERIFY(queue.approachingPedestrians().isEmpty());
        QCOMPARE(queue.serviceTime(), 2.5);
        QVERIFY(queue.isPassable());
        QCOMPARE(queue.getEnqueuePos(), queue.getStartPos());
        // Without a path a step does nothing.
        queue.addPedestrian(&walker);
        queue.moveQueue(1.0);
        QCOMPARE(queue.approachingPedestrians().size(), 1);
    }

    void emptyOrPointPathsNeitherDivideNorCrash()
    {
        PedestrianQueue empty;
        Walker walker(QPointF(1, 1));
        empty.addPedestrian(&walker);
        empty.moveQueue(1.0);
        QCOMPARE(empty.getEnqueuePos(), QPointF());
        QPainterPath stub(QPointF(4, 4));
        stub.lineTo(4, 4 + 1e-9);   // next to no length
        PedestrianQueue point(stub);
        point.addPedestrian(&walker);
        point.moveQueue(1.0);
        QVERIFY(point.queuedPedestrians().isEmpty());
        QVERIFY(nearPoint(walker.goal, QPointF(4, 4), 1e-6));
    }

    void drawnPedestrianIsADrop()
    {
        Root root;
        Scale scale(0.1);
        TGraphicsPedestrianItem pedestrian(QColor(Qt::cyan), 0.3);
        const double r = 3.0;   // 0.3 m in pixels
        QCOMPARE(pedestrian.getRadius(), 0.3);
        QCOMPARE(pedestrian.brush().color(), QColor(Qt::cyan));
        QCOMPARE(pedestrian.pen().widthF(), 1.0);
        QCOMPARE(pedestrian.type(), int(QGraphicsPathItem::Type));
        QCOMPARE(pedestrian.path().boundingRect(), QRectF(-r, -r, 2 * r, 2 * r));
        QVERIFY(pedestrian.path().contains(QPointF(0.9 * r, 0)));     // the point ahead
        QVERIFY(!pedestrian.path().contains(QPointF(0.7 * r, 0.7 * r)));
        QVERIFY(pedestrian.path().contains(QPointF(-0.7 * r, 0.7 * r)));   // round behind
    }

    void drawnPedestrianGoesOnTheEventLoop()
    {
        QGraphicsPathItem holder;
        QPointer<TGraphicsPedestrianItem> pedestrian(new TGraphicsPedestrianItem(QColor(Qt::red), 0.3, &holder));
        pedestrian->setGVisible(false);
        QVERIFY(!pedestrian->isVisible());
        pedestrian->removeLater();
        QVERIFY(holder.childItems().isEmpty());
        QVERIFY(pedestrian);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!pedestrian);
    }

    void generatorMakesPedestriansInItsScene()
    {
        class Spot : public IPedestrianGenerator
        {
        public:
            QPointF generationPoint() const override { return pos(); }
        };
        Root root;
        QGraphicsScene qscene;
        auto* spot = new Spot;
        qscene.addItem(spot);
        QPainterPath outline;
        outline.addRect(0, 0, 8, 4);
        spot->setPath(outline);
        spot->setPos(10, 20);
        QCOMPARE(spot->brush().color(), QColor(Qt::yellow));
        QCOMPARE(spot->pen().color(), QColor(Qt::red));
        TGraphicsPedestrianItem* pedestrian = spot->generatePedestrian(QColor(Qt::green));
        QCOMPARE(pedestrian->scene(), &qscene);
        QCOMPARE(pedestrian->brush().color(), QColor(Qt::green));
        spot->onSceneScaleChanged(2.0);
        QCOMPARE(spot->pos(), QPointF(5, 10));
        QCOMPARE(spot->path().boundingRect(), QRectF(0, 0, 4, 2));
    }
};

QUOREL_TEST_MAIN(TestPedestrianQueue)
#include "tst_PedestrianQueue.moc"
