#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/config/SimulateConfiguration.h"

#include <QtCore/QDateTime>
#include <QtCore/QThread>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

class TestSimulateConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void newRecordDefaults()
    {
        SimulateConfiguration config;
        QCOMPARE(config.mSimuTimeInterval, 0);
        QCOMPARE(config.mSimuAccuracy, 20);
        QCOMPARE(config.mAcceMultiples.load(), 1.0);
        QCOMPARE(config.mRandSeed, 0);
        QCOMPARE(config.mEfficiency, 1);
        QVERIFY(config.mbVehiDistWithPossion);
        QVERIFY(config.mbPedestrianDistWithPossion);
        QVERIFY(config.mbWriteSimuResult);
        const int ideal = QThread::idealThreadCount();
        QCOMPARE(config.mThreadCount, ideal <= 1 ? ideal : ideal - 1);
        QCOMPARE(config.mIntervalWindow, 2000);
        QCOMPARE(config.mIntervalLastPeio.load(), 10.0);
        QVERIFY(!config.isPauseAll());
        QCOMPARE(config.batchNumber(), 0L);
    }

    void simulatedTimeFromSteps_data()
    {
        QTest::addColumn<int>("accuracy");
        QTest::addColumn<long>("step");
        QTest::addColumn<double>("expected");
        QTest::newRow("default accuracy, step 100") << 20 << 100L << 5000.0;
        QTest::newRow("one simulated hour") << 20 << 72000L << 3600000.0;
        QTest::newRow("division not rounded") << 3 << 1L << 1000.0 / 3.0;
        QTest::newRow("first step") << 20 << 0L << 0.0;
        // A stored accuracy of 0 or below falls back to the default of 20.
        QTest::newRow("accuracy 0") << 0 << 100L << 5000.0;
        QTest::newRow("negative accuracy") << -5 << 100L << 5000.0;
    }

    void simulatedTimeFromSteps()
    {
        QFETCH(int, accuracy);
        QFETCH(long, step);
        QFETCH(double, expected);
        SimulateConfiguration config;
        config.mSimuAccuracy = accuracy;
        config.setBatchNumber(step);
        const double actual = config.simuTimeIntervalWithAcceMutiples();
        QVERIFY(std::isfinite(actual));
        QCOMPARE(actual, expected);
    }

    void simulatedTimeByCpuClock()
    {
        SimulateConfiguration config;
        config.mbByCpuTime = true;
        config.setStartMSecsSinceEpoch(1000);
        config.setCurrPeriodStartMSecsSinceEpoch(9000);
        config.setPauseTimeLength(500.9);
        config.setBatchNumber(123456);
        QCOMPARE(config.simuTimeIntervalWithAcceMutiples(), 7500.0);
        // A pause in progress is not subtracted.
        config.mPauseStartMSecsSinceEpoch = 8000;
        config.mbPauseAll = true;
        QCOMPARE(config.simuTimeIntervalWithAcceMutiples(), 7500.0);
    }

    void setAcceMultiples_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<double>("expected");
        QTest::newRow("zero") << QList<int>({0}) << 1.0;
        QTest::newRow("negative") << QList<int>({-4}) << 1.0;
        QTest::newRow("five") << QList<int>({5}) << 5.0;
        QTest::newRow("five twice") << QList<int>({5, 5}) << 5.0;
        QTest::newRow("back below one") << QList<int>({8, 0}) << 1.0;
    }

    void setAcceMultiples()
    {
        QFETCH(QList<int>, values);
        QFETCH(double, expected);
        SimulateConfiguration config;
        for (int value : values)
            config.setAcceMultiples(value);
        QCOMPARE(config.mAcceMultiples.load(), expected);
        QCOMPARE(config.acceMultiples(), int(expected));
    }

    void acceMultiplesTruncates()
    {
        SimulateConfiguration config;
        config.mAcceMultiples = 2.9;
        QCOMPARE(config.acceMultiples(), 2);
    }

    void pauseBookkeeping()
    {
        SimulateConfiguration config;
        config.setPauseAll(true);
        QVERIFY(config.isPauseAll());
        QVERIFY(config.mPauseStartMSecsSinceEpoch.load() != 0);

        // Pausing again keeps the first start.
        const qint64 earlier = QDateTime::currentMSecsSinceEpoch() - 5000;
        config.mPauseStartMSecsSinceEpoch = earlier;
        config.setPauseAll(true);
        QCOMPARE(config.mPauseStartMSecsSinceEpoch.load(), earlier);
        QVERIFY(config.pauseTimeLength() >= 5000);

        config.setPauseAll(false);
        QVERIFY(!config.isPauseAll());
        QCOMPARE(config.mPauseStartMSecsSinceEpoch.load(), qint64(0));
        const qint64 closed = config.pauseTimeLength();
        QVERIFY(closed >= 5000);
        QCOMPARE(config.pauseTimeLength(), closed);   // no longer grows
        config.setPauseAll(false);
        QCOMPARE(config.pauseTimeLength(), closed);
    }

    void recordStopDateTime()
    {
        SimulateConfiguration config;
        config.setPauseTimeLength(123);
        config.recordStopDateTime();
        QCOMPARE(config.pauseTimeLength(), qint64(123));
        QVERIFY(!config.isPauseAll());

        config.setPauseAll(true);
        config.mPauseStartMSecsSinceEpoch = QDateTime::currentMSecsSinceEpoch() - 2000;
        config.setStopMSecsSinceEpoch(77);
        config.recordStopDateTime();
        QVERIFY(!config.isPauseAll());
        QCOMPARE(config.mPauseStartMSecsSinceEpoch.load(), qint64(0));
        QVERIFY(config.pauseTimeLength() >= 2123);
        QCOMPARE(config.stopMSecsSinceEpoch(), qint64(77));   // left to the main window
    }

    void initalKeepsRunSettings()
    {
        SimulateConfiguration config;
        config.mTraceDirPath = QStringLiteral("/traces");
        config.mTraceHeader = QStringLiteral("header");
        config.mSignalLampStatusDirPath = QStringLiteral("/lamps");
        config.mSignalLampStatusHeader = QStringLiteral("lamp header");
        config.mActivedModels = {QStringLiteral("roadWorkZoneModel")};
        config.mbRecordPedestrianTrace = true;
        config.mbAutoAcce = true;
        config.mbPauseAll = true;
        config.mPauseStartMSecsSinceEpoch = 5;
        config.setCurrPeriodStartMSecsSinceEpoch(4000);
        config.setStopMSecsSinceEpoch(9000);
        config.mSimuAccuracy = 5;
        config.mSimuTimeInterval = 3600;
        config.mbRecordTrace = true;
        config.setBatchNumber(40);
        config.mqIntervalLastPeio.enqueue(12.0);

        config.inital();
        QCOMPARE(config.mTraceDirPath, QStringLiteral("/traces"));
        QCOMPARE(config.mTraceHeader, QStringLiteral("header"));
        QCOMPARE(config.mSignalLampStatusDirPath, QStringLiteral("/lamps"));
        QCOMPARE(config.mSignalLampStatusHeader, QStringLiteral("lamp header"));
        QCOMPARE(config.mActivedModels, QSet<QString>({QStringLiteral("roadWorkZoneModel")}));
        QVERIFY(config.mbRecordPedestrianTrace);
        QVERIFY(config.mbAutoAcce);
        QVERIFY(config.isPauseAll());
        QCOMPARE(config.currPeriodStartMSecsSinceEpoch(), qint64(4000));
        QCOMPARE(config.stopMSecsSinceEpoch(), qint64(9000));

        QCOMPARE(config.mSimuAccuracy, 20);
        QCOMPARE(config.mSimuTimeInterval, 0);
        QVERIFY(!config.mbRecordTrace);
        QCOMPARE(config.batchNumber(), 0L);
        QVERIFY(config.mqIntervalLastPeio.isEmpty());
    }

    void startResetsSpeedUpOnCpuClock_data()
    {
        QTest::addColumn<bool>("byCpuTime");
        QTest::addColumn<double>("expected");
        QTest::newRow("nominal steps keep the speed-up") << false << 6.0;
        QTest::newRow("real clock resets it") << true << 1.0;
    }

    void startResetsSpeedUpOnCpuClock()
    {
        QFETCH(bool, byCpuTime);
        QFETCH(double, expected);
        SimulateConfiguration config;
        config.mbByCpuTime = byCpuTime;
        config.setAcceMultiples(6);
        config.setStartMSecsSinceEpoch(100);
        config.setBatchNumber(9);
        config.initStartDateTime();
        QCOMPARE(config.startMSecsSinceEpoch(), qint64(0));
        QCOMPARE(config.batchNumber(), 0L);
        QCOMPARE(config.mAcceMultiples.load(), expected);
    }

    // The engine's manager thread advances the clock while the GUI and the
    // workers read it; run under the thread sanitizer this shows any race.
    void clockSharedBetweenThreads()
    {
        SimulateConfiguration config;
        std::atomic<bool> done{false};
        std::vector<std::thread> readers;
        std::atomic<double> sink{0.0};
        for (int i = 0; i < 3; ++i) {
            readers.emplace_back([&] {
                double last = 0.0;
                while (!done.load()) {
                    last = config.simuTimeIntervalWithAcceMutiples() + config.pauseTimeLength()
                           + config.mAcceMultiples.load() + config.mIntervalLastPeio.load()
                           + (config.isPauseAll() ? 1.0 : 0.0) + (config.mbStepMode ? 1.0 : 0.0);
                }
                sink = last;
            });
        }
        for (int step = 1; step <= 20000; ++step) {
            config.setBatchNumber(step);
            config.setCurrPeriodStartMSecsSinceEpoch(step);
            config.mIntervalLastPeio = 50.0;
            if (step % 1000 == 0) {
                config.setPauseAll(step % 2000 == 0);
                config.setAcceMultiples(step / 1000);
                config.mbStepMode = !config.mbStepMode;
            }
        }
        done = true;
        for (std::thread& reader : readers)
            reader.join();
        QCOMPARE(config.batchNumber(), 20000L);
    }
};

QUOREL_TEST_MAIN(TestSimulateConfiguration)
#include "tst_SimulateConfiguration.moc"
