#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/pedestrian/PedestrianCrossWalk.h"
#include "VELK_DB/records/pedestrian/PedestrianGateGroup.h"
#include "VELK_DB/records/pedestrian/PedestrianQueueRegion.h"
#include "VELK_DB/records/pedestrian/PedestrianSideWalk.h"

namespace {

PedestrianRegion evaluationRegion()
{
    return PedestrianRegion(12, 3, QPointF(4.0, -5.0), 1.5, 90.0, QStringLiteral("area"),
                            QStringLiteral("#123456"), 0.8, false, false, false, true);
}

} // namespace

class TestPedestrianRegion : public QObject
{
    Q_OBJECT

private slots:
    void defaultCommonPart()
    {
        const PedestrianRegion region;
        QCOMPARE(region.pos, QPointF(0, 0));
        QVERIFY(region.name.isEmpty());
        QVERIFY(region.color.isEmpty());
        QVERIFY(!region.isObstacle);
        QVERIFY(!region.isBoardingArea);
        QVERIFY(!region.isAlightingArea);
        QVERIFY(!region.isEvaluationArea);
    }

    void defaultGateGroup()
    {
        const PedestrianGateGroup group;
        QCOMPARE(group.startPoint, QPointF(0, 0));
        QCOMPARE(group.endPoint, QPointF(0, 0));
        QCOMPARE(group.width, 2.0);
        QCOMPARE(group.gateWidth, 1.0);
        QCOMPARE(group.gateInterval, 0.25);
        QCOMPARE(group.queueLength, 5.0);
        QCOMPARE(group.serviceTime, 1.0);
        QCOMPARE(group.stopPosRatio, 0.5);
        QCOMPARE(group.gateNumber, 0);
        QVERIFY(!group.hideIn3D);
    }

    void sideWalkCopyIsIndependent()
    {
        const QPolygonF main(QVector<QPointF>{QPointF(0, 0), QPointF(10, 0)});
        const QPolygonF left(QVector<QPointF>{QPointF(0, 1), QPointF(10, 1)});
        const QPolygonF right(QVector<QPointF>{QPointF(0, -1), QPointF(10, -1)});
        const PedestrianSideWalk source(evaluationRegion(), main, left, right, 2.0);

        PedestrianSideWalk copy(source);
        QCOMPARE(copy.mainControlPoints, main);
        QCOMPARE(copy.leftControlPoints, left);
        QCOMPARE(copy.rightControlPoints, right);
        QCOMPARE(copy.width, 2.0);
        QCOMPARE(copy.name, QStringLiteral("area"));
        copy.mainControlPoints[0] = QPointF(-3, -3);
        QCOMPARE(source.mainControlPoints.at(0), QPointF(0, 0));

        PedestrianSideWalk assigned;
        assigned = source;
        assigned.rightControlPoints[1].setY(7.0);
        QCOMPARE(source.rightControlPoints.at(1), QPointF(10, -1));
    }

    void crossWalkKeepsTheCommonPart()
    {
        const PedestrianCrossWalk walk(evaluationRegion(), QPointF(1, 2), QPointF(3, 4), 4.0, 1.3,
                                       45.0);
        QVERIFY(walk.isEvaluationArea);
        QCOMPARE(walk.id, 12);
        QCOMPARE(walk.layerId, 3);
        QCOMPARE(walk.pos, QPointF(4.0, -5.0));
        QCOMPARE(walk.expectSpeedFactor, 0.8);
        QCOMPARE(walk.startPoint, QPointF(1, 2));
        QCOMPARE(walk.endPoint, QPointF(3, 4));
        QCOMPARE(walk.redLightSpeedFactor, 1.3);
        QCOMPARE(walk.crossWalkAngle, 45.0);
    }

    // The stair constructor takes the kind and end layer after the landings,
    // not in member order.
    void stairConstructorArgumentOrder()
    {
        const PedestrianQueueRegion stair(evaluationRegion(), QPointF(0, 0), QPointF(8, 0), 1.2,
                                          2.0, 3.0, 1, 5, 0.75, 2.4, 1.1, true);
        QCOMPARE(stair.width, 1.2);
        QCOMPARE(stair.startConnectionAreaLength, 2.0);
        QCOMPARE(stair.endConnectionAreaLength, 3.0);
        QCOMPARE(stair.stairType, 1);
        QCOMPARE(stair.endLayerId, 5);
        QCOMPARE(stair.transmissionSpeed, 0.75);
        QCOMPARE(stair.headroom, 2.4);
        QCOMPARE(stair.clearWidth, 1.1);
        QVERIFY(stair.showOnTop);
        QCOMPARE(stair.layerId, 3);
    }
};

QUOREL_TEST_MAIN(TestPedestrianRegion)
#include "tst_PedestrianRegion.moc"
