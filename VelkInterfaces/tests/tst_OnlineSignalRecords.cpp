#include "tests/common/QuorelTest.h"

#include "VelkInterfaces/online/OnlineSignalRecords.h"

using namespace Online;

class TestOnlineSignalRecords : public QObject
{
    Q_OBJECT

private slots:
    void defaults_data();
    void defaults();
    void greenTimeOfPhase_data();
    void greenTimeOfPhase();
    void appliesAtOnce_data();
    void appliesAtOnce();
};

void TestOnlineSignalRecords::defaults_data()
{
    QTest::addColumn<QVariant>("actual");
    QTest::addColumn<QVariant>("expected");

    const ColorInterval dark;
    QTest::newRow("interval is dark") << QVariant(dark.color) << QVariant(QStringLiteral("gray"));
    QTest::newRow("interval has no length") << QVariant(dark.interval) << QVariant(0);

    const SignalContralParam timing;
    QTest::newRow("amber 3 s") << QVariant(timing.yellowTime) << QVariant(3);
    QTest::newRow("red clearance 2 s") << QVariant(timing.redTime) << QVariant(2);
    QTest::newRow("phase number 1") << QVariant(timing.phaseNumber) << QVariant(1);
    QTest::newRow("no green times") << QVariant(timing.greenTimes.size()) << QVariant(0);
    QTest::newRow("plan 0") << QVariant(timing.signalPlanId) << QVariant(0);
    QTest::newRow("carried values") << QVariant(QList<QVariant>{timing.fromTime, timing.toTime, timing.cycleTime, timing.controlState})
                                    << QVariant(QList<QVariant>{1, 3600, 60, 0});

    const SignalPhaseColor state;
    QTest::newRow("phase colour empty") << QVariant(state.color) << QVariant(QString());
    QTest::newRow("phase timing zero") << QVariant(state.intervalSetMs + state.intervalElapsedMs) << QVariant(0);
}

void TestOnlineSignalRecords::defaults()
{
    QFETCH(QVariant, actual);
    QFETCH(QVariant, expected);
    QCOMPARE(actual, expected);
}

void TestOnlineSignalRecords::greenTimeOfPhase_data()
{
    QTest::addColumn<QList<int>>("greenTimes");
    QTest::addColumn<int>("phaseNumber");
    QTest::addColumn<int>("green");

    const QList<int> two{30, 25};
    QTest::newRow("first phase") << two << 1 << 30;
    QTest::newRow("second phase") << two << 2 << 25;
    QTest::newRow("phase beyond a short list gets 10 s") << two << 3 << 10;
    QTest::newRow("empty list gives 10 s") << QList<int>() << 1 << 10;
    QTest::newRow("phase number 0 has no entry") << two << 0 << 10;
    QTest::newRow("negative phase number has no entry") << two << -4 << 10;
    QTest::newRow("explicit zero green kept") << QList<int>{0} << 1 << 0;
}

void TestOnlineSignalRecords::greenTimeOfPhase()
{
    QFETCH(QList<int>, greenTimes);
    QFETCH(int, phaseNumber);
    QFETCH(int, green);

    SignalContralParam timing;
    timing.greenTimes = greenTimes;
    QCOMPARE(timing.greenTimeOfPhase(phaseNumber), green);
}

void TestOnlineSignalRecords::appliesAtOnce_data()
{
    QTest::addColumn<int>("phaseNumber");
    QTest::addColumn<bool>("controllerRunning");
    QTest::addColumn<bool>("atOnce");

    QTest::newRow("running controller waits for phase 1") << 1 << true << false;
    QTest::newRow("running controller waits for phase 3") << 3 << true << false;
    QTest::newRow("phase 0 applies at once") << 0 << true << true;
    QTest::newRow("negative phase applies at once") << -1 << true << true;
    QTest::newRow("new controller applies at once") << 2 << false << true;
}

void TestOnlineSignalRecords::appliesAtOnce()
{
    QFETCH(int, phaseNumber);
    QFETCH(bool, controllerRunning);
    QFETCH(bool, atOnce);

    SignalContralParam timing;
    timing.phaseNumber = phaseNumber;
    QCOMPARE(timing.appliesAtOnce(controllerRunning), atOnce);
}

QUOREL_TEST_MAIN(TestOnlineSignalRecords)
#include "tst_OnlineSignalRecords.moc"
