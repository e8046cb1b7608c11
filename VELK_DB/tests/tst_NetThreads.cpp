#include "tests/common/QuorelTest.h"
#include "tst_RoadFixtures.h"

#include <QtCore/QSet>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using namespace RoadTest;

namespace {
constexpr int kWriters = 3;
constexpr int kReaders = 3;
constexpr int kLinksPerWriter = 150;
constexpr int kLaneConnectorThreads = 4;
constexpr int kLaneConnectorsPerThread = 500;
} // namespace

// Loaders insert into the indexes while other threads look records up; the
// class-wide locks keep the indexes whole (the thread sanitizer run checks it).
class TestNetThreads : public QObject
{
    Q_OBJECT

private slots:
    void lookUpsWhileLoadersInsert()
    {
        Net net;
        // Records are made up front; the threads only index and read them.
        std::vector<std::vector<Link*>> links(kWriters);
        std::vector<std::vector<Connector*>> connectors(kWriters);
        for (int w = 0; w < kWriters; ++w) {
            for (int i = 0; i < kLinksPerWriter; ++i) {
                const long id = w * kLinksPerWriter + i + 1;
                links[w].push_back(makeLink(id, {QPointF(0, 0), QPointF(1, 0)}, {3.0}, id * 10));
            }
            for (int i = 0; i + 1 < kLinksPerWriter; ++i)
                connectors[w].push_back(makeConnector(links[w][i]->linkID, links[w][i], links[w][i + 1], 1));
        }

        std::atomic<int> wrongRecords{0};
        std::atomic<bool> loading{true};
        std::vector<std::thread> threads;
        for (int w = 0; w < kWriters; ++w) {
            threads.emplace_back([&, w] {
                for (int i = 0; i < kLinksPerWriter; ++i) {
                    indexLink(net, links[w][i]);
                    if (i > 0)
                        net.insertConnector(connectors[w][i - 1]);
                }
            });
        }
        for (int r = 0; r < kReaders; ++r) {
            threads.emplace_back([&, r] {
                const long total = long(kWriters) * kLinksPerWriter;
                long id = r + 1;
                while (loading.load()) {
                    id = id % total + 1;
                    if (Link* link = net.getLinkById(id); link && link->linkID != id)
                        ++wrongRecords;
                    if (Lane* lane = net.getLaneById(id * 10); lane && lane->laneID != id * 10)
                        ++wrongRecords;
                    if (Connector* c = net.getConnectorById(id); c && c->connID != id)
                        ++wrongRecords;
                    if (LaneConnector* lc = net.getLaneConnectorById(id * 10, id * 10 + 10);
                        lc && lc->mpFromLane->laneID != id * 10)
                        ++wrongRecords;
                    for (Link* link : net.lLink())
                        if (!link)
                            ++wrongRecords;
                    if (net.lConnector().size() > total)
                        ++wrongRecords;
                }
            });
        }
        for (int w = 0; w < kWriters; ++w)
            threads[w].join();
        loading = false;
        for (size_t t = kWriters; t < threads.size(); ++t)
            threads[t].join();

        QCOMPARE(wrongRecords.load(), 0);
        QCOMPARE(net.mhLink.size(), kWriters * kLinksPerWriter);
        QCOMPARE(net.mhLane.size(), kWriters * kLinksPerWriter);
        QCOMPARE(net.mhConnector.size(), kWriters * (kLinksPerWriter - 1));
        QCOMPARE(net.getLaneConnectorById(20, 30)->mpConnector->connID, 2L);
        releaseAll(net);
    }

    void laneConnectorIdsAreUniqueAcrossThreads()
    {
        std::vector<std::vector<long>> ids(kLaneConnectorThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kLaneConnectorThreads; ++t) {
            threads.emplace_back([&ids, t] {
                for (int i = 0; i < kLaneConnectorsPerThread; ++i) {
                    LaneConnector laneConnector(nullptr, nullptr, nullptr);
                    ids[t].push_back(laneConnector.laneConnId);
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        QSet<long> unique;
        for (const std::vector<long>& list : ids)
            unique.unite(QSet<long>(list.begin(), list.end()));
        QCOMPARE(unique.size(), kLaneConnectorThreads * kLaneConnectorsPerThread);
    }
};

QUOREL_TEST_MAIN(TestNetThreads)
#include "tst_NetThreads.moc"
