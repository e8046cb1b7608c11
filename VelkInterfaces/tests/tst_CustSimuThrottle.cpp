#include "VelkInterfaces/plugin/CustSimuThrottle.h"

#include "VelkInterfaces/StepsPerCall.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QList>

class TestCustSimuThrottle : public QObject
{
    Q_OBJECT

private slots:
    void singleStep_data();
    void singleStep();
    void periodOf300FromStep7();
    void runStartPeriodsThinTheHooks();

private:
    CustomerSimulator mHooks;
};

void TestCustSimuThrottle::singleStep_data()
{
    QTest::addColumn<bool>("hasHooks");
    QTest::addColumn<bool>("throttlingOn");
    QTest::addColumn<qint64>("step");
    QTest::addColumn<qint64>("startStep");
    QTest::addColumn<int>("period");
    QTest::addColumn<bool>("due");

    QTest::newRow("no hook object") << false << false << qint64(600) << qint64(0) << 300 << false;
    QTest::newRow("no hook object in the first steps")
        << false << true << qint64(0) << qint64(0) << 300 << false;
    QTest::newRow("throttling off, off-period step")
        << true << false << qint64(601) << qint64(0) << 300 << true;
    QTest::newRow("first step of the vehicle") << true << true << qint64(7) << qint64(7) << 300 << true;
    QTest::newRow("tenth step of the vehicle") << true << true << qint64(16) << qint64(7) << 300 << true;
    QTest::newRow("eleventh step of the vehicle")
        << true << true << qint64(17) << qint64(7) << 300 << false;
    QTest::newRow("whole multiple of the period")
        << true << true << qint64(900) << qint64(7) << 300 << true;
    QTest::newRow("one after a multiple") << true << true << qint64(901) << qint64(7) << 300 << false;
    QTest::newRow("period 1 every step") << true << true << qint64(12345) << qint64(0) << 1 << true;
    QTest::newRow("period 0 does not divide by zero")
        << true << true << qint64(12345) << qint64(0) << 0 << true;
    QTest::newRow("negative period counts as 1")
        << true << true << qint64(12345) << qint64(0) << -5 << true;
    QTest::newRow("step beyond 32 bits")
        << true << true << qint64(3000) * 2000000 << qint64(0) << 3000 << true;
}

void TestCustSimuThrottle::singleStep()
{
    QFETCH(bool, hasHooks);
    QFETCH(bool, throttlingOn);
    QFETCH(qint64, step);
    QFETCH(qint64, startStep);
    QFETCH(int, period);
    QFETCH(bool, due);

    QCOMPARE(CustSimuThrottle::isCallDue(hasHooks ? &mHooks : nullptr, throttlingOn, step,
                                         startStep, period),
             due);
}

void TestCustSimuThrottle::periodOf300FromStep7()
{
    QList<qint64> called;
    for (qint64 step = 7; step <= 1000; ++step) {
        if (CustSimuThrottle::isCallDue(&mHooks, true, step, 7, 300))
            called.append(step);
    }
    const QList<qint64> expected{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 300, 600, 900};
    QCOMPARE(called, expected);
}

void TestCustSimuThrottle::runStartPeriodsThinTheHooks()
{
    // Accuracy 10: most hooks once per 300 simulated seconds, the lane-change
    // hooks once per simulated second, after the vehicle's first ten steps.
    StepsPerCall periods;
    periods.setForRunStart(10);
    int accelerationCalls = 0;
    int laneChangeCalls = 0;
    for (qint64 step = 0; step < 6000; ++step) {
        accelerationCalls += CustSimuThrottle::isCallDue(&mHooks, true, step, 0, periods.mnCalcAcce);
        laneChangeCalls +=
            CustSimuThrottle::isCallDue(&mHooks, true, step, 0, periods.mnReCalcToLeftLane);
    }
    QCOMPARE(accelerationCalls, 10 + 1); // steps 0-9 and 3000
    QCOMPARE(laneChangeCalls, 10 + 599);  // steps 0-9, then every tenth step from 10
}

QUOREL_TEST_MAIN(TestCustSimuThrottle)
#include "tst_CustSimuThrottle.moc"
