#include "VELK_NET/common/ListHash.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QThread>

#include <memory>
#include <vector>

// A registry element of the test's own: its key is the number it carries.
struct FakeItem
{
    long key;
};

long listHashKeyOf(FakeItem* item)
{
    return item->key;
}

using Registry = ListHash<FakeItem*>;

namespace {

// The message of the exception of type E that `call` throws; empty when none.
template <typename E, typename Call>
QString thrownMessage(Call call)
{
    try {
        call();
    } catch (const E& error) {
        return QString::fromLatin1(error.what());
    }
    return QString();
}

} // namespace

class TestListHash : public QObject
{
    Q_OBJECT

private slots:
    void appendTwiceListsTwiceHashesOnce()
    {
        FakeItem a{7};
        Registry registry;
        registry << &a << &a;
        QCOMPARE(registry.count(), 2);
        QCOMPARE(registry.at(0), &a);
        QCOMPARE(registry.at(1), &a);
        QCOMPARE(registry.value(7), &a);

        registry.remove(&a);
        QCOMPARE(registry.count(), 0);
        QVERIFY(!registry.contains(&a));
        QVERIFY_EXCEPTION_THROWN(registry.at(0), std::out_of_range);
    }

    // Two elements under one key: the later one is hashed, removing either
    // drops the key, the other stays listed without a hash entry.
    void sharedKey_data()
    {
        QTest::addColumn<int>("removed");
        QTest::newRow("remove the first appended") << 0;
        QTest::newRow("remove the second appended") << 1;
    }
    void sharedKey()
    {
        QFETCH(int, removed);
        FakeItem items[2] = {{5}, {5}};
        Registry registry;
        registry.append(&items[0]);
        registry.append(&items[1]);
        QCOMPARE(registry.value(5), &items[1]);
        QVERIFY(registry.contains(&items[0]));
        QVERIFY(registry.contains(&items[1]));

        registry.remove(&items[removed]);
        FakeItem* kept = &items[1 - removed];
        QCOMPARE(registry.count(), 1);
        QCOMPARE(registry.at(0), kept);
        QCOMPARE(registry.value(5), static_cast<FakeItem*>(nullptr));
        QVERIFY(!registry.contains(kept));

        // The hash is empty now; the list removal still happens.
        registry.remove(kept);
        QCOMPARE(registry.count(), 0);
    }

    void findByKey()
    {
        FakeItem a{1};
        FakeItem b{2};
        FakeItem minusOne{-1};
        Registry registry;
        registry << &a << &b;
        QCOMPARE(registry.value(2), &b);
        QCOMPARE(registry.value(3), static_cast<FakeItem*>(nullptr));
        QVERIFY(!registry.contains(nullptr));
        // A null element is looked up under key -1.
        registry.append(&minusOne);
        QVERIFY(registry.contains(nullptr));
    }

    void removeOneTakesFirstOccurrence()
    {
        FakeItem a{1};
        FakeItem b{2};
        Registry registry;
        QVERIFY(!registry.removeOne(&a));
        registry << &a << &b << &a;
        QVERIFY(registry.removeOne(&a));
        QCOMPARE(registry.count(), 2);
        QCOMPARE(registry.at(0), &b);
        QCOMPARE(registry.at(1), &a);
        QCOMPARE(registry.value(1), static_cast<FakeItem*>(nullptr));
    }

    void clearEmptiesEverything()
    {
        FakeItem a{1};
        Registry registry;
        registry << &a << &a;
        registry.clear();
        QCOMPARE(registry.count(), 0);
        QVERIFY(!registry.contains(&a));
        QVERIFY(registry.begin() == registry.end());
    }

    void atOutOfRange_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("index");
        QTest::newRow("index -1") << 2 << -1;
        QTest::newRow("index equal to the length") << 2 << 2;
        QTest::newRow("index 0 of an empty registry") << 0 << 0;
    }
    void atOutOfRange()
    {
        QFETCH(int, size);
        QFETCH(int, index);
        std::vector<FakeItem> items(size_t(size), FakeItem{1});
        Registry registry;
        for (FakeItem& item : items)
            registry.append(&item);
        QCOMPARE(thrownMessage<std::out_of_range>([&] { registry.at(index); }),
                 QStringLiteral("Index out of range in ListHash::at()"));
        QCOMPARE(registry.count(), size);
        // The list lock was released: a writer gets through.
        FakeItem extra{9};
        registry.append(&extra);
        QCOMPARE(registry.count(), size + 1);
    }

    void appendNullThrowsAndChangesNothing()
    {
        FakeItem a{1};
        Registry registry;
        registry.append(&a);
        QCOMPARE(thrownMessage<std::invalid_argument>([&] { registry.append(nullptr); }),
                 QStringLiteral("Null pointer not allowed"));
        QCOMPARE(registry.count(), 1);
        QCOMPARE(registry.value(-1), static_cast<FakeItem*>(nullptr));
    }

    void copiesAreIndependent()
    {
        FakeItem a{1};
        FakeItem b{2};
        Registry registry;
        registry.append(&a);
        const Registry copy(registry);
        registry.append(&b);
        QCOMPARE(copy.count(), 1);
        QCOMPARE(registry.count(), 2);
        QCOMPARE(registry.value(2), &b);
        Registry walked = copy;
        QCOMPARE(walked.value(2), static_cast<FakeItem*>(nullptr));

        Registry assigned;
        assigned = registry;
        QCOMPARE(assigned.count(), 2);
        assigned.remove(&a);
        QCOMPARE(registry.value(1), &a);

        Registry& self = assigned;
        assigned = self;
        QCOMPARE(assigned.count(), 1);
        QCOMPARE(assigned.at(0), &b);
    }

    // Writers append and remove while readers look up, copy and walk; every
    // element of a writer that stays must be found afterwards.
    void concurrentReadersAndWriters()
    {
        constexpr int kWriters = 4;
        constexpr int kPerWriter = 500;
        std::vector<FakeItem> items(kWriters * kPerWriter);
        for (size_t i = 0; i < items.size(); ++i)
            items[i].key = long(i);
        Registry registry;
        Registry other;
        std::atomic<bool> stop{false};

        std::vector<std::unique_ptr<QThread>> threads;
        for (int w = 0; w < kWriters; ++w) {
            threads.emplace_back(QThread::create([&, w] {
                for (int i = 0; i < kPerWriter; ++i) {
                    FakeItem* item = &items[size_t(w * kPerWriter + i)];
                    registry.append(item);
                    if (i % 5 == 0) {
                        registry.remove(item);
                        registry.append(item);
                    }
                }
            }));
        }
        for (int r = 0; r < 2; ++r) {
            threads.emplace_back(QThread::create([&] {
                while (!stop.load()) {
                    const Registry copy = registry;
                    long sum = 0;
                    for (FakeItem* item : copy)
                        sum += item->key;
                    Q_UNUSED(sum);
                    registry.value(long(copy.count()));
                    registry.contains(&items[0]);
                    other = registry;
                }
            }));
        }
        // Two containers assigned to each other in opposite directions at once.
        Registry left;
        Registry right;
        left.append(&items[0]);
        threads.emplace_back(QThread::create([&] {
            while (!stop.load())
                left = right;
        }));
        threads.emplace_back(QThread::create([&] {
            while (!stop.load())
                right = left;
        }));
        for (auto& thread : threads)
            thread->start();
        for (int w = 0; w < kWriters; ++w)
            threads[size_t(w)]->wait();
        stop.store(true);
        for (auto& thread : threads)
            thread->wait();

        for (FakeItem& item : items)
            QVERIFY(registry.contains(&item));
    }
};

QUOREL_TEST_MAIN(TestListHash)
#include "tst_ListHash.moc"
