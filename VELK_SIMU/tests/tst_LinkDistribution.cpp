// Distribution of links over the driving workers by the vehicles they carry.
#include "tests/common/QuorelTest.h"

#include "EngineTestRun.h"

#include "VELK_SIMU/engine/VehicleDrivingTask.h"

using namespace EngineTest;

namespace {

// "1 2" → {1, 2}
QList<long> idsOf(const QString& text)
{
    QList<long> ids;
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        ids.append(part.toLong());
    return ids;
}

QString linksOf(VehicleDrivingTask* task)
{
    QStringList ids;
    for (LinkVehicles* entry : task->mlLinkVehicles)
        ids.append(QString::number(entry->mpGLink->id()));
    return ids.join(QLatin1Char(' '));
}

} // namespace

class TestLinkDistribution : public QObject
{
    Q_OBJECT

private slots:
    void init() { gSimuConfig.inital(); }

    void linksGoToTheLeastLoadedWorker_data()
    {
        QTest::addColumn<QList<int>>("loads");        // vehicles on links 1, 2, …
        QTest::addColumn<QStringList>("groups");      // link ids per group
        QTest::addColumn<int>("workers");
        QTest::addColumn<QStringList>("expected");    // link ids per worker, in list order
        QTest::addColumn<bool>("groupMode");
        QTest::newRow("no groups: registry order, smallest load")
            << QList<int>{5, 0, 7, 1} << QStringList() << 3 << QStringList{"1", "2 3", "4"} << false;
        QTest::newRow("one group: heaviest first, empty workers first")
            << QList<int>{9, 4, 4, 1} << QStringList{"1 2 3 4"} << 2 << QStringList{"1", "2 3 4"} << false;
        QTest::newRow("a group per worker") << QList<int>{1, 2, 3, 4} << QStringList{"1 2", "3 4"} << 2
                                            << QStringList{"2 1", "4 3"} << true;
        QTest::newRow("more groups than workers merge into one")
            << QList<int>{3, 1, 2, 5} << QStringList{"1", "2", "3", "4"} << 2 << QStringList{"4 2", "1 3"} << false;
        QTest::newRow("unknown links are skipped") << QList<int>{2, 1} << QStringList{"1 99 2"} << 2
                                                   << QStringList{"1", "2"} << false;
    }

    void linksGoToTheLeastLoadedWorker()
    {
        QFETCH(QList<int>, loads);
        QFETCH(QStringList, groups);
        QFETCH(int, workers);
        QFETCH(QStringList, expected);
        QFETCH(bool, groupMode);
        Network net;
        QList<GLink*> links;
        for (int i = 0; i < loads.size(); ++i)
            links.append(net.addStraight(i + 1, 0, 50 * i, 400, 1));
        PlacedVehicles placed;
        for (int i = 0; i < loads.size(); ++i) {
            for (int k = 0; k < loads.at(i); ++k)
                placed.onLane(links.at(i), 0, 10 + 20 * k, 5);
        }
        VehicleDrivingManagerTask manager;
        QVector<VehicleDrivingTask*> tasks;
        for (int i = 0; i < workers; ++i)
            tasks.append(new VehicleDrivingTask(i, workers, &manager, VehicleDrivingTask::kDrivingKind));
        manager.appendVehicleDrivingTask(tasks);
        for (const QString& group : groups)
            manager.mlLinkGroups.append(idsOf(group));
        manager.distributeLinkForTaskThread();
        QStringList got;
        for (VehicleDrivingTask* task : tasks)
            got.append(linksOf(task));
        QCOMPARE(got, expected);
        QCOMPARE(gSimuConfig.mbDistrLinkByMetis, groupMode);
        QVERIFY(manager.mbLinksDistributed);
        // A second call without a re-balance request changes nothing.
        const QString before = linksOf(tasks.first());
        manager.distributeLinkForTaskThread();
        QCOMPARE(linksOf(tasks.first()), before);
        qDeleteAll(tasks);
        gSimuConfig.mbDistrLinkByMetis = false;
    }

    void theGroupWaysListOnlyVehiclesStillOnTheLink()
    {
        Network net;
        GLink* a = net.addStraight(1, 0, 0, 200, 1);
        GLink* b = net.addStraight(2, 220, 0, 200, 1);
        net.connect(11, a, b, {{0, 0}});
        PlacedVehicles placed;
        placed.onLane(a, 0, 50, 5);
        GVehicle* moved = placed.onLane(a, 0, 100, 5);
        // The supervisor still lists it on link 1, its driver is on link 2.
        {
            QWriteLocker lock(&moved->driver()->mRoadLock);
            moved->driver()->mRoadAndSegm.mpRoad = b;
            moved->driver()->mRoadAndSegm.mpLink = b;
        }
        VehicleDrivingManagerTask manager;
        auto* task = new VehicleDrivingTask(0, 1, &manager, VehicleDrivingTask::kDrivingKind);
        manager.appendVehicleDrivingTask({task});
        manager.distributeLinkForTaskThread(QList<long>{1});
        QCOMPARE(task->mlLinkVehicles.size(), 1);
        QCOMPARE(task->mlLinkVehicles.first()->mlGVehicle.size(), 1);
        // The greedy way takes what the supervisor lists.
        manager.mbLinksDistributed = false;
        manager.distributeLinkForTaskThread();
        QCOMPARE(task->mlLinkVehicles.first()->mlGVehicle.size(), 2);
        {
            QWriteLocker lock(&moved->driver()->mRoadLock);
            moved->driver()->mRoadAndSegm.mpRoad = a;
            moved->driver()->mRoadAndSegm.mpLink = a;
        }
        delete task;
    }
};

QUOREL_TEST_MAIN(TestLinkDistribution)
#include "tst_LinkDistribution.moc"
