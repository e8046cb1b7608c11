#include "tests/common/QuorelTest.h"

#include "platform/velksupport/RandomNumber.h"
#include "platform/velksupport/RandomNumberManager.h"

#include <QtCore/QThread>

#include <vector>

namespace {

std::vector<long> draw(const RandomNumber& stream, long seed, int count)
{
    std::vector<long> values;
    for (int i = 0; i < count; ++i)
        values.push_back(stream.rand(seed));
    return values;
}

} // namespace

class TestRandomNumber : public QObject
{
    Q_OBJECT

private slots:
    void sameSeedSameStream_data()
    {
        QTest::addColumn<long>("base");
        QTest::addColumn<long>("seed");
        QTest::newRow("zero seed") << 0L << 0L;
        QTest::newRow("departure point 12, first vehicle") << 7L << 12L;
        QTest::newRow("negative seed") << 3L << -5L;
        QTest::newRow("largest 32-bit seed") << 1L << 2147483647L;
    }

    void sameSeedSameStream()
    {
        QFETCH(long, base);
        QFETCH(long, seed);
        const RandomNumber a(base);
        const RandomNumber b(base);
        QCOMPARE(draw(a, seed, 200), draw(b, seed, 200));
    }

    void valuesStayInRangeAndSpread()
    {
        const RandomNumber stream(42);
        long seed = 1;
        long lowest = RandomNumber::kMax;
        long highest = 0;
        long odd = 0;
        const int count = 20000;
        for (int i = 0; i < count; ++i) {
            const long value = stream.rand(seed);
            QVERIFY(value >= 0 && value <= RandomNumber::kMax);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
            odd += value % 2;
        }
        QVERIFY(lowest < 100);
        QVERIFY(highest > RandomNumber::kMax - 100);
        QVERIFY(odd > count * 45 / 100 && odd < count * 55 / 100);
    }

    void drawAdvancesTheSeed()
    {
        const RandomNumber stream(0);
        long seed = 10;
        stream.rand(seed);
        QVERIFY(seed != 10);
        long again = 10;
        const long first = stream.rand(again);
        long copy = 10;
        QCOMPARE(stream.rand(copy), first);
        // A copied key draws the same number and leaves the owner's key alone.
        QCOMPARE(again, copy);
    }

    void runSeedChangesTheStreams()
    {
        RandomNumberManager manager;
        manager.mlSeed = 1;
        manager.mlSeedAux = 1;
        manager.init();
        const std::vector<long> one = draw(*manager.randomNumber(), 99, 50);
        manager.mlSeed = 2;
        manager.mlSeedAux = 2;
        manager.init();
        const std::vector<long> two = draw(*manager.randomNumber(), 99, 50);
        QVERIFY(one != two);
        manager.mlSeed = 1;
        manager.mlSeedAux = 1;
        manager.init();
        QCOMPARE(draw(*manager.randomNumber(), 99, 50), one);
        QVERIFY(draw(*manager.randomNumber(1), 99, 50) != one);
        QCOMPARE(manager.randomNumber(-1), manager.randomNumber(0));
        QCOMPARE(manager.randomNumber(RandomNumberManager::kStreamCount), manager.randomNumber(0));
    }

    void drawsFromSeveralThreadsMatchOneThread()
    {
        const RandomNumber stream(5);
        const std::vector<long> expected = draw(stream, 77, 1000);
        std::vector<std::vector<long>> results(4);
        std::vector<QThread*> threads;
        for (auto& result : results)
            threads.push_back(QThread::create([&stream, &result] { result = draw(stream, 77, 1000); }));
        for (QThread* thread : threads)
            thread->start();
        for (QThread* thread : threads) {
            thread->wait();
            delete thread;
        }
        for (const auto& result : results)
            QCOMPARE(result, expected);
    }
};

QUOREL_TEST_MAIN(TestRandomNumber)
#include "tst_RandomNumber.moc"
