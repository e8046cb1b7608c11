#include "tests/common/QuorelTest.h"

#include "VelkInterfaces/online/OnlineVehicleRecords.h"

#include <limits>
#include <type_traits>

using namespace Online;

class TestOnlineVehicleRecords : public QObject
{
    Q_OBJECT

private slots:
    void defaults_data();
    void defaults();
    void dynaVehiParamValidity_data();
    void dynaVehiParamValidity();
    void simuConfigApplies_data();
    void simuConfigApplies();
    void followingModelKey_data();
    void followingModelKey();
    void dispatchCopyIsIndependent();
    void cmdBatchDefaults();
    void cmdBatchCopies_data();
    void cmdBatchCopies();
};

void TestOnlineVehicleRecords::defaults_data()
{
    QTest::addColumn<QVariant>("actual");
    QTest::addColumn<QVariant>("expected");

    const DynaVehiParam vehi;
    QTest::newRow("vehicle name") << QVariant(vehi.name) << QVariant(QString());
    QTest::newRow("vehicle road") << QVariant(vehi.roadId) << QVariant(0);
    QTest::newRow("vehicle type 1") << QVariant(vehi.vehiTypeCode) << QVariant(1);
    QTest::newRow("vehicle lane 0") << QVariant(vehi.laneNumber) << QVariant(0);
    QTest::newRow("vehicle starts on a link") << QVariant(vehi.toLaneNumber) << QVariant(-1);
    QTest::newRow("vehicle at distance 0") << QVariant(vehi.dist) << QVariant(0.0);
    QTest::newRow("vehicle at speed 0") << QVariant(vehi.speed) << QVariant(0.0);
    QTest::newRow("vehicle colour chosen by system") << QVariant(vehi.color) << QVariant(QString());
    QTest::newRow("vehicle no further attributes") << QVariant(vehi.others.isEmpty()) << QVariant(true);
    QTest::newRow("default vehicle not on a connector") << QVariant(vehi.startsOnConnector()) << QVariant(false);

    QTest::newRow("batch timestamp") << QVariant(DynsVehiWithTimestamp().timestamp) << QVariant(qint64(0));

    const FollowingModelParam global;
    QTest::newRow("following key") << QVariant(global.key) << QVariant(0);
    QTest::newRow("following safe time") << QVariant(global.safeTimeInterval) << QVariant(1.5);
    QTest::newRow("following space") << QVariant(global.spaceBetween) << QVariant(2.0);
    QTest::newRow("following alfa") << QVariant(global.alfa) << QVariant(4.0);
    QTest::newRow("following beit") << QVariant(global.beit) << QVariant(2.0);
    const FollowingParamByVehiType byType;
    QTest::newRow("by-type key is type 1") << QVariant(byType.key) << QVariant(1);
    QTest::newRow("by-type safe time") << QVariant(byType.safeTimeInterval) << QVariant(1.5);
    QTest::newRow("by-type space") << QVariant(byType.spaceBetween) << QVariant(2.0);
    QTest::newRow("by-type alfa") << QVariant(byType.alfa) << QVariant(4.0);
    QTest::newRow("by-type beit") << QVariant(byType.beit) << QVariant(2.0);

    const SimuConfig config;
    QTest::newRow("config duration unset") << QVariant(config.simuTimeInterval) << QVariant(-1);
    QTest::newRow("config speed-up unset") << QVariant(config.acceMultiples) << QVariant(-1);
    QTest::newRow("config accuracy unset") << QVariant(config.simuAccuracy) << QVariant(-1);
    QTest::newRow("config threads unset") << QVariant(config.threadCount) << QVariant(-1);

    const VehicleParking parking;
    QTest::newRow("parking road type") << QVariant(parking.roadType) << QVariant(QStringLiteral("L"));
    QTest::newRow("parking 64-bit value") << QVariant(parking.timestamp) << QVariant(qint64(0));
    QTest::newRow("parking location") << QVariant(parking.location) << QVariant(0.0);

    const CallResult result;
    QTest::newRow("call failed by default") << QVariant(result.success) << QVariant(false);
    QTest::newRow("call value invalid") << QVariant(result.value.isValid()) << QVariant(false);
    QTest::newRow("call no values") << QVariant(result.values.size()) << QVariant(0);

    QTest::newRow("composition code") << QVariant(VehiComposition().vehiTypeCode) << QVariant(0);
    QTest::newRow("composition share") << QVariant(VehiComposition().proportion) << QVariant(0.0);
    QTest::newRow("lane limit zeroed") << QVariant(LimitSpeedByLane().limitSpeed) << QVariant(0.0);
}

void TestOnlineVehicleRecords::defaults()
{
    QFETCH(QVariant, actual);
    QFETCH(QVariant, expected);
    QCOMPARE(actual, expected);
}

void TestOnlineVehicleRecords::dynaVehiParamValidity_data()
{
    QTest::addColumn<int>("laneNumber");
    QTest::addColumn<int>("toLaneNumber");
    QTest::addColumn<double>("dist");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("onConnector");

    QTest::newRow("default record") << 0 << -1 << 0.0 << true << false;
    QTest::newRow("link start further along") << 2 << -1 << 35.5 << true << false;
    QTest::newRow("lane connector 1 to 0") << 1 << 0 << 3.0 << true << true;
    QTest::newRow("any negative to-lane means link") << 0 << -7 << 0.0 << true << false;
    QTest::newRow("negative distance refused") << 0 << -1 << -0.001 << false << false;
    QTest::newRow("NaN distance refused") << 0 << -1 << std::numeric_limits<double>::quiet_NaN() << false << false;
    QTest::newRow("negative lane refused") << -1 << -1 << 0.0 << false << false;
    QTest::newRow("negative upstream lane on connector refused") << -1 << 0 << 0.0 << false << true;
}

void TestOnlineVehicleRecords::dynaVehiParamValidity()
{
    QFETCH(int, laneNumber);
    QFETCH(int, toLaneNumber);
    QFETCH(double, dist);
    QFETCH(bool, valid);
    QFETCH(bool, onConnector);

    DynaVehiParam vehi;
    vehi.laneNumber = laneNumber;
    vehi.toLaneNumber = toLaneNumber;
    vehi.dist = dist;
    QString error;
    QCOMPARE(vehi.isValid(&error), valid);
    QCOMPARE(error.isEmpty(), valid);
    QCOMPARE(vehi.startsOnConnector(), onConnector);
    QCOMPARE(vehi.isValid(), valid);
}

void TestOnlineVehicleRecords::simuConfigApplies_data()
{
    QTest::addColumn<int>("simuTimeInterval");
    QTest::addColumn<int>("acceMultiples");
    QTest::addColumn<int>("simuAccuracy");
    QTest::addColumn<int>("threadCount");
    QTest::addColumn<QList<int>>("expected");

    // Configured before: 3600 s, speed-up 1, 10 steps per second, 4 threads.
    QTest::newRow("default record changes nothing") << -1 << -1 << -1 << -1 << QList<int>{3600, 1, 10, 4};
    QTest::newRow("everything in range") << 600 << 5 << 20 << 8 << QList<int>{600, 5, 20, 8};
    QTest::newRow("zero duration is applied") << 0 << -1 << -1 << -1 << QList<int>{0, 1, 10, 4};
    QTest::newRow("zero speed-up is not") << -1 << 0 << -1 << -1 << QList<int>{3600, 1, 10, 4};
    QTest::newRow("zero accuracy and threads are not") << -1 << -1 << 0 << 0 << QList<int>{3600, 1, 10, 4};
    QTest::newRow("one step and one thread are") << -1 << -1 << 1 << 1 << QList<int>{3600, 1, 1, 1};
    QTest::newRow("negative duration is not") << -5 << 2 << -1 << -1 << QList<int>{3600, 2, 10, 4};
}

void TestOnlineVehicleRecords::simuConfigApplies()
{
    QFETCH(int, simuTimeInterval);
    QFETCH(int, acceMultiples);
    QFETCH(int, simuAccuracy);
    QFETCH(int, threadCount);
    QFETCH(QList<int>, expected);

    SimuConfig config;
    config.simuTimeInterval = simuTimeInterval;
    config.acceMultiples = acceMultiples;
    config.simuAccuracy = simuAccuracy;
    config.threadCount = threadCount;

    int duration = 3600;
    int speedUp = 1;
    int accuracy = 10;
    int threads = 4;
    config.applyTo(duration, speedUp, accuracy, threads);
    QCOMPARE((QList<int>{duration, speedUp, accuracy, threads}), expected);
}

void TestOnlineVehicleRecords::followingModelKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("selects");
    QTest::newRow("first set") << 0 << true;
    QTest::newRow("second set") << 1 << true;
    QTest::newRow("key 2 changes nothing") << 2 << false;
    QTest::newRow("negative key changes nothing") << -1 << false;
}

void TestOnlineVehicleRecords::followingModelKey()
{
    QFETCH(int, key);
    QFETCH(bool, selects);
    FollowingModelParam param;
    param.key = key;
    QCOMPARE(param.selectsParameterSet(), selects);
}

void TestOnlineVehicleRecords::dispatchCopyIsIndependent()
{
    DispatchInterval interval;
    interval.intervalId = 7;
    interval.setVehicleConsDetails({VehiComposition(1, 0.8), VehiComposition(2, 0.2)});
    const DispatchWithSource source(QStringLiteral("detectors"), {interval});

    DispatchWithSource copy = source;
    copy.dispatchIntervals[0].vehiCount = 99;
    copy.dispatchIntervals[0].vehicleConsDetails[1].proportion = 0.5;
    copy.dispatchIntervals.append(DispatchInterval());

    QCOMPARE(source.dispatchIntervals.size(), 1);
    QCOMPARE(source.dispatchIntervals.at(0).vehiCount, 0);
    QCOMPARE(source.dispatchIntervals.at(0).vehicleConsDetails.at(1).proportion, 0.2);

    DispatchWithSource moved = std::move(copy);
    QCOMPARE(moved.dispatchIntervals.size(), 2);
    QCOMPARE(moved.source, QStringLiteral("detectors"));
}

void TestOnlineVehicleRecords::cmdBatchDefaults()
{
    const CmdBatch batch;
    QVERIFY(batch.jsonCmds1.isEmpty());
    QVERIFY(batch.jsonCmds2.isEmpty());
    QVERIFY(batch.hashCmds.isEmpty());
    QVERIFY(batch.listCmds.isEmpty());
    QVERIFY(batch.jsonCmds3.isEmpty());
    QCOMPARE((QList<int>{batch.counter1, batch.counter2, batch.counter3, batch.counter4, batch.state}),
             (QList<int>{1, 1, 1, 1, 0}));
    QCOMPARE(batch.stamp, qint64(0));
    // The largest int32, not 2147483648.
    QCOMPARE(batch.limit, 2147483647);
}

void TestOnlineVehicleRecords::cmdBatchCopies_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("copy construction") << 0;
    QTest::newRow("move construction") << 1;
    QTest::newRow("copy assignment") << 2;
    QTest::newRow("move assignment") << 3;
}

void TestOnlineVehicleRecords::cmdBatchCopies()
{
    QFETCH(int, how);

    CmdBatch source;
    source.jsonCmds2.insert(3, QJsonArray{1, 2});
    source.listCmds.insert(4, QVariantList{QStringLiteral("stop")});
    source.counter3 = 9;
    source.limit = 100;

    CmdBatch target;
    switch (how) {
    case 0: {
        CmdBatch copy(source);
        target = copy;
        break;
    }
    case 1: {
        CmdBatch copy(source);
        CmdBatch moved(std::move(copy));
        target = moved;
        break;
    }
    case 2:
        target = source;
        break;
    default: {
        CmdBatch copy(source);
        target = std::move(copy);
        break;
    }
    }

    QCOMPARE(target.jsonCmds2.value(3), (QJsonArray{1, 2}));
    QCOMPARE(target.listCmds.value(4).value(0).toString(), QStringLiteral("stop"));
    QCOMPARE(target.counter3, 9);
    QCOMPARE(target.limit, 100);

    // The copy is independent and no lock is left held on either side.
    target.jsonCmds2[3].append(3);
    QCOMPARE(source.jsonCmds2.value(3).size(), 2);
    QVERIFY(source.mutex.tryLock());
    source.mutex.unlock();
    QVERIFY(target.mutex.tryLock());
    target.mutex.unlock();

    // Assigning back the other way and onto itself neither deadlocks nor loses data.
    source = target;
    QCOMPARE(source.jsonCmds2.value(3).size(), 3);
    CmdBatch& alias = source;
    source = alias;
    QCOMPARE(source.counter3, 9);
}

QUOREL_TEST_MAIN(TestOnlineVehicleRecords)
#include "tst_OnlineVehicleRecords.moc"
