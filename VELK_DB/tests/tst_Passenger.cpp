#include "tests/common/QuorelTest.h"

#include "VELK_DB/records/transit/Passenger.h"

#include <QtCore/QSet>

#include <thread>
#include <vector>

class TestPassenger : public QObject
{
    Q_OBJECT

private slots:
    // Must run first: the counter is process-wide.
    void freshProcessNumbersFromZero()
    {
        const Passenger first;
        const Passenger second;
        const Passenger third;
        QCOMPARE(first.id, 0);
        QCOMPARE(second.id, 1);
        QCOMPARE(third.id, 2);
        QCOMPARE(first.time, 0);
        QVERIFY(!first.stationLine);
    }

    void givenValuesLeaveTheCounter()
    {
        const Passenger given(77, 1500, nullptr);
        QCOMPARE(given.id, 77);
        QCOMPARE(given.time, 1500);
        const Passenger next;
        QCOMPARE(next.id, 3);
    }

    void threadsNeverShareAnId()
    {
        constexpr int kThreads = 8;
        constexpr int kPerThread = 5000;
        std::vector<std::vector<int>> drawn(kThreads);
        std::vector<std::thread> workers;
        for (int t = 0; t < kThreads; ++t) {
            workers.emplace_back([&drawn, t] {
                drawn[t].reserve(kPerThread);
                for (int i = 0; i < kPerThread; ++i)
                    drawn[t].push_back(Passenger().id);
            });
        }
        for (std::thread& worker : workers)
            worker.join();

        QSet<int> unique;
        for (const std::vector<int>& ids : drawn) {
            for (int id : ids)
                unique.insert(id);
        }
        QCOMPARE(unique.size(), kThreads * kPerThread);
        QCOMPARE(Passenger().id, 4 + kThreads * kPerThread);
    }
};

QUOREL_TEST_MAIN(TestPassenger)
#include "tst_Passenger.moc"
