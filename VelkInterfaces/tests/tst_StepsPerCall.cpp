#include "VelkInterfaces/StepsPerCall.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QVector>

#include <limits>

namespace {

// The 25 periods in their declared order (positions 1 to 25).
QVector<int> periods(const StepsPerCall& s)
{
    return {s.mnBeforeNextPoint, s.mnNextPoint, s.mnAfterStep, s.mnIsStopDriving, s.mnReCalcdesirSpeed,
            s.mnCalcMaxLimitedSpeed, s.mnCalcLimitedLaneNumber, s.mnCalcSpeedLimitByLane,
            s.mnCalcChangeLaneSafeDist, s.mnReCalcToLeftLane, s.mnReCalcToRightLane, s.mnReCalcToLeftFreely,
            s.mnReCalcToRightFreely, s.mnAfterCalcTracingType, s.mnBeforeMergingToLane, s.mnReSetFollowingType,
            s.mnReCalcDismissChangeLane, s.mnCalcAcce, s.mnReSetAcce, s.mnReSetSpeed, s.mnReCalcAngle,
            s.mnRecentTimeOfSpeedAndPos, s.mnTravelOnChangingTrace, s.mnLeaveOffChangingTrace,
            s.mnBeforeNextRoad};
}

// Positions 7 to 13 are asked once per simulated second, the rest once per
// 300 simulated seconds.
QVector<int> expectedAtRunStart(int everySecond)
{
    QVector<int> expected(25, everySecond * 300);
    for (int position = 7; position <= 13; ++position)
        expected[position - 1] = everySecond;
    return expected;
}

} // namespace

class TestStepsPerCall : public QObject
{
    Q_OBJECT

private slots:
    void freshRecordPermitsDrawingAndCallsEveryStep()
    {
        const StepsPerCall steps;
        QVERIFY(steps.mbPermitForVehicleDraw);
        QCOMPARE(periods(steps), QVector<int>(25, 1));
        QCOMPARE(periods(gStepsPerCall), QVector<int>(25, 1));
    }

    void runStart_data()
    {
        QTest::addColumn<int>("accuracy");
        QTest::addColumn<QVector<int>>("expected");
        QTest::newRow("accuracy 10") << 10 << expectedAtRunStart(10);
        QTest::newRow("accuracy 1") << 1 << expectedAtRunStart(1);
        QTest::newRow("accuracy 20") << 20 << expectedAtRunStart(20);
        // A period of 0 would make the engine divide by zero.
        QTest::newRow("accuracy 0 counts as 1") << 0 << expectedAtRunStart(1);
        QTest::newRow("negative accuracy counts as 1") << -5 << expectedAtRunStart(1);
    }

    void runStart()
    {
        QFETCH(int, accuracy);
        QFETCH(QVector<int>, expected);
        StepsPerCall steps;
        steps.mbPermitForVehicleDraw = false;
        steps.setForRunStart(accuracy);
        QVERIFY(steps.mbPermitForVehicleDraw);
        QCOMPARE(periods(steps), expected);
    }

    void hugeAccuracyKeepsPeriodsPositive()
    {
        StepsPerCall steps;
        steps.setForRunStart(std::numeric_limits<int>::max());
        for (int period : periods(steps))
            QVERIFY(period >= 1);
    }

    void copiesAreIndependent()
    {
        StepsPerCall original;
        original.setForRunStart(10);
        original.mbPermitForVehicleDraw = false;
        StepsPerCall copy(original);
        QCOMPARE(periods(copy), periods(original));
        QVERIFY(!copy.mbPermitForVehicleDraw);

        // A vehicle's copy changes without touching the record it came from.
        copy.mnCalcAcce = 7;
        QCOMPARE(original.mnCalcAcce, 3000);

        StepsPerCall assigned;
        assigned = original;
        QCOMPARE(periods(assigned), periods(original));
        QVERIFY(!assigned.mbPermitForVehicleDraw);
    }
};

QUOREL_TEST_MAIN(TestStepsPerCall)
#include "tst_StepsPerCall.moc"
