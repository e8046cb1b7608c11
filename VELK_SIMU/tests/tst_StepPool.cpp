// The manager's pool: every job of a round runs once, on at most the allowed
// threads, and the round ends only when all have finished.
#include "tests/common/QuorelTest.h"

#include "VELK_SIMU/engine/StepPool.h"

#include <QtCore/QVector>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

class TestStepPool : public QObject
{
    Q_OBJECT

private slots:
    void everyJobRunsOncePerRound_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("jobs");
        QTest::addColumn<int>("rounds");
        QTest::newRow("one thread") << 1 << 7 << 3;
        QTest::newRow("one job on four threads") << 4 << 1 << 3;
        QTest::newRow("fewer jobs than threads") << 8 << 3 << 50;
        QTest::newRow("many short rounds back to back") << 4 << 9 << 3000;
        QTest::newRow("many jobs") << 3 << 1000 << 20;
    }

    void everyJobRunsOncePerRound()
    {
        QFETCH(int, threads);
        QFETCH(int, jobs);
        QFETCH(int, rounds);
        StepPool pool;
        pool.setMaxThreadCount(threads);
        std::vector<std::atomic<int>> runs(static_cast<size_t>(jobs));
        std::mutex mutex;
        std::set<std::thread::id> seen;
        for (int round = 0; round < rounds; ++round) {
            for (std::atomic<int>& count : runs)
                count.store(0);
            pool.run(jobs, [&](int i) {
                runs[size_t(i)].fetch_add(1);
                std::lock_guard<std::mutex> lock(mutex);
                seen.insert(std::this_thread::get_id());
            });
            // Everything is done when run() returns, and nothing ran twice
            // (a late thread must not take a job of the next round).
            for (int i = 0; i < jobs; ++i) {
                const int count = runs[size_t(i)].load();
                if (count != 1)
                    QFAIL(qPrintable(QStringLiteral("round %1: job %2 ran %3 times").arg(round).arg(i).arg(count)));
            }
        }
        QVERIFY(seen.size() <= size_t(threads));
    }

    void oneThreadRunsJobsInOrderOnTheCaller()
    {
        StepPool pool;
        pool.setMaxThreadCount(1);
        QVector<int> order;
        pool.run(5, [&](int i) {
            QCOMPARE(std::this_thread::get_id(), mainThread);
            order.append(i);
        });
        QCOMPARE(order, (QVector<int>{0, 1, 2, 3, 4}));
    }

    void stopAndResizeKeepWorking()
    {
        StepPool pool;
        std::atomic<int> total{0};
        for (int threads : {4, 2, 4, 1, 3}) {
            pool.setMaxThreadCount(threads);
            pool.run(10, [&](int) { total.fetch_add(1); });
            pool.stop();
        }
        QCOMPARE(total.load(), 50);
    }

private:
    const std::thread::id mainThread = std::this_thread::get_id();
};

QUOREL_TEST_MAIN(TestStepPool)
#include "tst_StepPool.moc"
