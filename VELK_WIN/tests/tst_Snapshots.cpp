// Snapshots of a distributed run from the main window: the cluster's bytes
// stored unchanged per run and simulated time, and a chosen file handed back
// to the cluster after the run was stopped and started again.
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_SIMU/engine/RunControl.h"
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/console/IVelkCluster.h"

#include "tst_RunNetwork_fixture.h"
#include "tst_VELK_fixture.h"

#include <QtCore/QDir>

using namespace ShellTest;
using namespace RunFixture;

namespace {

class FakeProvider : public IVelkSnapshotProvider
{
public:
    std::string takeSnapshot() override
    {
        ++taken;
        return bytes;
    }
    std::string bytes;
    int taken = 0;
};

class FakeLoader : public IVelkSnapshotLoader
{
public:
    void loadSnapshot(QByteArray snapshot) override
    {
        loaded << snapshot;
        if (events)
            *events << QStringLiteral("loaded");
    }
    QList<QByteArray> loaded;
    QStringList* events = nullptr;
};

// A cluster published in gpVelkCluster for its lifetime; either engine may be absent.
class FakeCluster : public IVelkCluster
{
public:
    FakeCluster(bool bProvider, bool bLoader) : mbProvider(bProvider), mbLoader(bLoader) { gpVelkCluster = this; }
    ~FakeCluster() override { gpVelkCluster = nullptr; }
    void start() override {}
    IVelkSnapshotProvider* snapshotProvider() override { return mbProvider ? &provider : nullptr; }
    IDistributedManager* distributedManager() override { return nullptr; }
    bool createVehicle(Online::DynaVehiParam*, bool, bool) override { return false; }
    void clusterOperation5() override {}
    IVelkSnapshotLoader* snapshotLoader() override { return mbLoader ? &loader : nullptr; }
    void clusterOperation7() override {}
    void clusterOperation8() override {}

    FakeProvider provider;
    FakeLoader loader;

private:
    bool mbProvider;
    bool mbLoader;
};

SimuInterface* simu()
{
    return gpVelkInterface->simuInterface();
}

QStringList snapshotFiles()
{
    QStringList files;
    const QString root = FileHelper::snapshotDir();
    QDir dir(root);
    for (const QString& network : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir networkDir(dir.filePath(network));
        for (const QString& run : networkDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString& file : QDir(networkDir.filePath(run)).entryList(QDir::Files))
                files << network + QLatin1Char('/') + run + QLatin1Char('/') + file;
        }
    }
    return files;
}

// Releases one step and waits until the manager has run it.
bool oneStep(VELK& window)
{
    window.runStepMode();
    VehicleDrivingManagerTask* manager = window.runControl()->manager();
    return manager && serveUntil([&]() { return manager->batchNumber() > gSimuConfig.batchNumber(); });
}

} // namespace

class TestSnapshots : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetProcess();
        gNetDisplayConfig.mbSimuRunning = false;
        QDir(FileHelper::snapshotDir()).removeRecursively();
        writeConfig(QJsonObject{{"__allowspopup", false}, {"__writesimuresult", false}});
    }
    void cleanup()
    {
        UiPrompt::setFileAnswerer({});
        gSimuConfig.inital();
        gSimuConfig.setPauseAll(false);
        gNetDisplayConfig.mbSimuRunning = false;
        ghVehicleType.clear();
        ghVehicleComposition.clear();
        resetProcess();
    }

    void createNeedsRunAndEngine_data()
    {
        QTest::addColumn<bool>("run");
        QTest::addColumn<bool>("cluster");
        QTest::addColumn<bool>("engine");
        QTest::newRow("no run") << false << true << true;
        QTest::newRow("run without cluster") << true << false << false;
        QTest::newRow("cluster without running engine") << true << true << false;
    }

    // Nothing is asked of the cluster and no file appears.
    void createNeedsRunAndEngine()
    {
        QFETCH(bool, run);
        QFETCH(bool, cluster);
        QFETCH(bool, engine);
        RunNetwork net;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error), qPrintable(error));
        fastSettings(0);
        std::unique_ptr<FakeCluster> fake;
        if (cluster)
            fake = std::make_unique<FakeCluster>(engine, true);
        if (run)
            QVERIFY(oneStep(*window));
        window->createSnapshot();
        QVERIFY(snapshotFiles().isEmpty());
        if (fake)
            QCOMPARE(fake->provider.taken, 0);
        if (run)
            window->stopMode();
    }

    // Two snapshots 1000 simulated ms apart: one folder for the run, the
    // bytes unchanged, owner-only files, an existing file replaced.
    void createStoresBytesPerSimulatedTime()
    {
        RunNetwork net;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error), qPrintable(error));
        fastSettings(0);
        FakeCluster cluster(true, true);
        cluster.provider.bytes = std::string("\0\x01snap\xff\n", 8);

        QVERIFY(oneStep(*window));
        const long first = simu()->simuTimeIntervalWithAcceMutiples();
        const QString firstPath = VELK::snapshotFilePath(simu()->startMSecsSinceEpoch(), net.fileName(), first);
        // A file of the same time left world-writable is replaced and tightened.
        QVERIFY(QFile(firstPath).open(QIODevice::WriteOnly));
        QFile::setPermissions(firstPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                                             QFileDevice::WriteOther);
        window->createSnapshot();
        for (int k = 0; k < 10; ++k)
            QVERIFY(oneStep(*window));
        const long second = simu()->simuTimeIntervalWithAcceMutiples();
        QCOMPARE(second, first + 1000);
        cluster.provider.bytes = "later";
        window->createSnapshot();
        window->stopMode();

        const QString start = QDateTime::fromMSecsSinceEpoch(gSimuConfig.startMSecsSinceEpoch()).toString("yyyyMMddhhmmss");
        const QString folder = net.fileName() + QLatin1Char('/') + start + QLatin1Char('/');
        QStringList expected{folder + QStringLiteral("snapshot%1").arg(first),
                             folder + QStringLiteral("snapshot%1").arg(second)};
        QStringList files = snapshotFiles();
        std::sort(files.begin(), files.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(files, expected);
        QCOMPARE(readFile(firstPath), QByteArray("\0\x01snap\xff\n", 8));
        QCOMPARE(readFile(FileHelper::snapshotDir() + QLatin1Char('/') + folder + QStringLiteral("snapshot%1").arg(second)),
                 QByteArray("later"));
        QCOMPARE(QFile::permissions(firstPath) & (QFileDevice::ReadOther | QFileDevice::WriteOther |
                                                  QFileDevice::ReadGroup | QFileDevice::WriteGroup),
                 QFileDevice::Permissions());
        QCOMPARE(cluster.provider.taken, 2);
    }

    void loadHandsFileOver_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("handed");
        QTest::newRow("a snapshot file") << "snap.bin" << QByteArray("\x10\x00zz", 4) << true;
        QTest::newRow("an empty file hands empty bytes") << "empty.bin" << QByteArray() << true;
        QTest::newRow("chooser cancelled") << "" << QByteArray() << false;
        QTest::newRow("file missing") << "missing.bin" << QByteArray() << false;
    }

    // Without a going run the chosen file starts a run, then goes to the cluster.
    void loadHandsFileOver()
    {
        QFETCH(QString, choice);
        QFETCH(QByteArray, content);
        QFETCH(bool, handed);
        QTemporaryDir dir;
        if (choice.endsWith(QLatin1String(".bin")) && !choice.startsWith(QLatin1String("missing")))
            writeFile(dir.filePath(choice), content);
        RunNetwork net;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error), qPrintable(error));
        fastSettings(0);
        FakeCluster cluster(false, true);
        UiPrompt::FileRequest asked;
        UiPrompt::setFileAnswerer([&](const UiPrompt::FileRequest& request) {
            asked = request;
            return choice.isEmpty() ? QString() : dir.filePath(choice);
        });
        window->loadSnapshot();
        QCOMPARE(asked.caption, QStringLiteral("选择快照文件"));
        QCOMPARE(asked.filter, QStringLiteral("Snapshot (*.*)"));
        QCOMPARE(QDir(asked.dir).canonicalPath(), QDir(FileHelper::snapshotDir()).canonicalPath());
        QCOMPARE(cluster.loader.loaded.size(), handed ? 1 : 0);
        QCOMPARE(window->runControl()->isRunning(), handed);
        if (handed)
            QCOMPARE(cluster.loader.loaded.first(), content);
        window->stopMode();
    }

    // A going run is stopped and a new one started before the bytes go over.
    void loadStopsGoingRunFirst()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("snap"), "bytes");
        RunNetwork net;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error), qPrintable(error));
        fastSettings(0);
        FakeCluster cluster(false, true);
        QStringList events;
        cluster.loader.events = &events;
        connect(window.get(), &VELK::forFinishedSimu, this, [&]() { events << QStringLiteral("stopped"); });
        connect(window.get(), &VELK::forStartedSimu, this, [&]() { events << QStringLiteral("started"); });
        window->runMode();
        QVERIFY(serveUntil([]() { return gSimuConfig.batchNumber() > 3; }));
        events.clear();
        UiPrompt::setFileAnswerer([&](const UiPrompt::FileRequest&) { return dir.filePath("snap"); });
        window->loadSnapshot();
        QCOMPARE(events, (QStringList{"stopped", "started", "loaded"}));
        QCOMPARE(cluster.loader.loaded, QList<QByteArray>{QByteArray("bytes")});
        QVERIFY(window->runControl()->isRunning());
        window->stopMode();
    }

    // Without a receiving engine no file is asked for.
    void loadWithoutEngineAsksNothing()
    {
        auto window = makeWindow();
        FakeCluster cluster(true, false);
        bool bAsked = false;
        UiPrompt::setFileAnswerer([&](const UiPrompt::FileRequest&) {
            bAsked = true;
            return QString();
        });
        window->loadSnapshot();
        QVERIFY(!bAsked);
    }
};

QUOREL_TEST_MAIN(TestSnapshots)
#include "tst_Snapshots.moc"
