#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/common/netTextTable.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/scene/GraphicsScene.h"

#include "tests/common/QuorelTest.h"

#include <QtCore/QSet>
#include <QtCore/QThread>

#include <memory>
#include <vector>

namespace {

ModifiedItem* removedItem(int type, long id)
{
    return new ModifiedItem{nullptr, type, id, QPointF(), ModifiedItem::kRemoved};
}

} // namespace

class TestOneOper : public QObject
{
    Q_OBJECT

private slots:
    void init() { OneOper::generId = 0; }

    void numbersRestartWithAClearedScene()
    {
        GraphicsScene scene;
        scene.appendOper(new OneOper(netTextTable()[25], removedItem(65538, 4)));
        scene.appendOper(new OneOper(netTextTable()[26]));
        scene.init();
        QCOMPARE(OneOper::generId.load(), 0);
        QVERIFY(scene.mlOneOper.isEmpty());

        OneOper first(netTextTable()[27]);
        OneOper second(netTextTable()[27], QList<ModifiedItem*>());
        QCOMPARE(first.mId, 1);
        QCOMPARE(second.mId, 2);
        QCOMPARE(first.mOperName, QStringLiteral("移除导向箭头"));
    }

    void copyKeepsTheNumberAndMoveEmptiesTheSource()
    {
        ModifiedItem item = {nullptr, 65552, 3, QPointF(), ModifiedItem::kRemoved};
        OneOper oper(QStringLiteral("x"), &item);
        oper.mlRestoredItem.append(&item);

        const OneOper copy(oper);
        QCOMPARE(copy.mId, oper.mId);
        QCOMPARE(copy.mlModifiedItem, oper.mlModifiedItem);
        QCOMPARE(OneOper::generId.load(), 1);

        OneOper moved(std::move(oper));
        QCOMPARE(moved.mId, 1);
        QCOMPARE(moved.mlModifiedItem.size(), 1);
        QVERIFY(oper.mlModifiedItem.isEmpty());
        QVERIFY(oper.mlRestoredItem.isEmpty());

        OneOper target(QStringLiteral("y"));
        target = std::move(moved);
        QCOMPARE(target.mId, 1);
        QCOMPARE(target.mlRestoredItem.size(), 1);
        QVERIFY(moved.mlRestoredItem.isEmpty());
    }

    void itemsKeepTheirOrder()
    {
        const QList<ModifiedItem*> items = {removedItem(65538, 1), removedItem(65540, 2)};
        OneOper oper(QStringLiteral("x"), items);
        QCOMPARE(oper.mlModifiedItem, items);
        qDeleteAll(items);
    }

    // Records made on several threads at once never share a number.
    void numbersFromSeveralThreadsAreDistinct()
    {
        constexpr int kThreads = 4;
        constexpr int kPerThread = 1000;
        std::vector<std::vector<int>> ids(kThreads);
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back(QThread::create([&ids, t] {
                for (int i = 0; i < kPerThread; ++i)
                    ids[size_t(t)].push_back(OneOper(QStringLiteral("x")).mId);
            }));
        }
        for (auto& thread : threads)
            thread->start();
        for (auto& thread : threads)
            thread->wait();

        QSet<int> all;
        for (const auto& perThread : ids)
            for (int id : perThread)
                all.insert(id);
        QCOMPARE(all.size(), kThreads * kPerThread);
        QCOMPARE(OneOper::generId.load(), kThreads * kPerThread);
        QVERIFY(all.contains(1));
        QVERIFY(all.contains(kThreads * kPerThread));
    }

    // The scene frees every record and every entry once, also an entry that
    // two records share; a backup of a kind that the undo records do not know
    // (a plug-in item's data) is handed to its kind's deleter.
    void sceneReleasesRecordsAndBackups()
    {
        static int deleted = 0;
        deleted = 0;
        netItemSeams().deleteBackup = [](int type, void* backup) {
            QCOMPARE(type, 66600);
            delete static_cast<int*>(backup);
            ++deleted;
        };
        GraphicsScene scene;
        auto* oper = new OneOper(QStringLiteral("x"), removedItem(65540, 1));
        oper->mlRestoredItem.append(new ModifiedItem{new int(5), 66600, 2, QPointF(), ModifiedItem::kDataChanged});
        scene.appendOper(oper);
        auto* second = new OneOper(QStringLiteral("y"), removedItem(65545, 3));
        second->mlModifiedItem.append(oper->mlModifiedItem.first());
        scene.appendOper(second);
        scene.releaseOperInfo();
        QVERIFY(scene.mlOneOper.isEmpty());
        QVERIFY(scene.mlReleasedOneOper.isEmpty());
        QCOMPARE(deleted, 1);
        netItemSeams().deleteBackup = nullptr;
    }
};

QUOREL_TEST_MAIN(TestOneOper)
#include "tst_OneOper.moc"
