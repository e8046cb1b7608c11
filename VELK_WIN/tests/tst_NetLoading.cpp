// Opening a stored network: a small network is written into a network file
// made from the empty template, then opened through the loading sequence on
// both creation paths (chunks on the GUI thread, tasks on the thread pool),
// and the scene's registries are compared with what was stored. Also the
// run settings taken from the configuration, the stored view, the entries'
// failures (no file, a file that does not open, a scrambled head) and the
// chunking of the bulk creation.

#include "VELK_WIN/tests/tst_NetLoading_fixture.h"

#include "VELK_WIN/mainwindow/SaveDataWatcherWindow.h"

#include "VELK_DB/log/MessageSeam.h"
#include "VELK_DB/records/transit/BusStationLine.h"
#include "VELK_NET/items/road/DrawPermission.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VelkInterfaces/GuiInterface.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"
#include "platform/velksupport/JsonConfig.h"
#include "tests/common/QuorelTest.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFutureWatcher>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QLabel>

#include <memory>

using namespace LoadingFixture;

namespace {

// A run interface whose start is only counted.
class CountingSimu : public SimuInterface
{
public:
    void startSimu() override { ++starts; }
    int starts = 0;
};

// A main window of 1030 x 723 pixels.
class SizedGui : public GuiInterface
{
public:
    double winWidth() override { return 1030.0; }
    double winHeight() override { return 723.0; }
};

class LoadingInterface : public VelkInterface
{
public:
    QJsonObject config() override { return QJsonObject(); }
    SimuInterface* simuInterface() override { return &simu; }
    GuiInterface* guiInterface() override { return &gui; }
    CountingSimu simu;
    SizedGui gui;
};

// A plug-in whose network part answers the drawing permission as told.
class PermissionNet : public CustomerNet
{
public:
    bool isPermitForCustDraw() override { return permits; }
    bool permits = false;
};

class PermissionPlugin : public VelkPlugin
{
public:
    PermissionPlugin() : VelkPlugin(QStringLiteral("permission")) {}
    CustomerNet* customerNet() override { return &net; }
    PermissionNet net;
};

bool noCloneLeft()
{
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (name.startsWith(QLatin1String("clone_")))
            return false;
    }
    return true;
}

} // namespace

class TestNetLoading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void storedNetworkOpensOnBothPaths_data();
    void storedNetworkOpensOnBothPaths();
    void everyBulkKindOnThePool();
    void existingLinkOrConnectorIsAnsweredWithoutReading_data();
    void existingLinkOrConnectorIsAnsweredWithoutReading();
    void databaseWithoutNetworkGetsNetworkZero();
    void runSettingsFromTheConfiguration_data();
    void runSettingsFromTheConfiguration();
    void runStartsAfterLoadingWhenAsked_data();
    void runStartsAfterLoadingWhenAsked();
    void busLineStopsInDrivingOrder();
    void drawingPermissionFollowsThePlugin_data();
    void drawingPermissionFollowsThePlugin();
    void storedViewIsRestored();
    void interactiveOpenFailures_data();
    void interactiveOpenFailures();
    void scrambledHeadIsUndone();
    void emptyPathOnAFileDatabaseDoesNothing();
    void chunkObjectsPerKind_data();
    void chunkObjectsPerKind();
    void emptyKindShowsProgressOnce();
    void finishedFutureItemsJoinTheScene();
    void cloneThatDoesNotOpenFailsTheKind_data();
    void cloneThatDoesNotOpenFailsTheKind();
    void unplacedSpeedAreaSurvivesASave();

private:
    QString networkFile();

    QTemporaryDir mDir;
    QString mStoredPath;
    std::unique_ptr<GraphicsView> mpView;
    int mFileCount = 0;
};

void TestNetLoading::initTestCase()
{
    QVERIFY(mDir.isValid());
    mStoredPath = mDir.filePath(QStringLiteral("stored.velk"));
    QString failure;
    QVERIFY2(writeNetworkFile(mStoredPath, failure), qPrintable(failure));
    gNet.removeNet();
    Net::releaseNet();
}

void TestNetLoading::init()
{
    gJsonConfig = QJsonObject();
    DBTools::mDbDriver = QStringLiteral("QSQLITE");
    mpView = std::make_unique<GraphicsView>();
    gpView = mpView.get();
    gpScene = new GraphicsScene;
    gpScene->attachView(mpView.get());
}

void TestNetLoading::cleanup()
{
    SceneRecords records;
    records.take();
    gpScene->removeRelations();
    gpScene->releaseItems();
    gpScene->netSelf()->removeNet();
    delete gpScene;
    gpScene = nullptr;
    gpView = nullptr;
    mpView.reset();
    closeNetworkFile();
    gNet.removeNet();
    Net::releaseNet();
    gJsonConfig = QJsonObject();
    MessageSeam::setHandler({});
    gpVelkInterface = nullptr;
}

// A copy of the stored network of its own for each test.
QString TestNetLoading::networkFile()
{
    const QString path = mDir.filePath(QStringLiteral("copy-%1.velk").arg(++mFileCount));
    QFile::copy(mStoredPath, path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

void TestNetLoading::storedNetworkOpensOnBothPaths_data()
{
    QTest::addColumn<bool>("parallel");
    QTest::newRow("chunks on the GUI thread") << false;
    QTest::newRow("tasks on the thread pool") << true;
}

void TestNetLoading::storedNetworkOpensOnBothPaths()
{
    QFETCH(bool, parallel);
    gJsonConfig.insert(QStringLiteral("__enableloadnetmultithread"), parallel);
    const QString path = networkFile();

    OpenFileWatcherWindow window(nullptr);
    QVERIFY2(window.openFileByPath(gDB, path, -1), qPrintable(window.lastErrorText()));

    QCOMPARE(registries(), kExpectedRegistries);
    QCOMPARE(gsDbPath, path);
    QVERIFY(window.chunkObjects().isEmpty());
    QVERIFY(noCloneLeft());
    for (GLink* link : gpScene->mlGLink.toList())
        QCOMPARE(link->thread(), gpScene->thread());
    // Every connector lies in a junction area.
    for (GConnector* connector : gpScene->mlGConnector.toList())
        QVERIFY(connector->mpGConnectorArea);
    QVERIFY(DBTools::mhRouting.isEmpty());
    QVERIFY(DBTools::mhRoutingLC.isEmpty());
}

// The thread-safe creators of every bulk kind, run on the pool in the
// sequence's order, give the registries that the plain creators give.
void TestNetLoading::everyBulkKindOnThePool()
{
    OpenFileWatcherWindow window(nullptr);
    QVERIFY2(window.openFileByPath(gDB, networkFile(), -1), qPrintable(window.lastErrorText()));
    cleanup();
    init();
    QVERIFY(DBTools::openDatabase(gDB, networkFile(), false));
    const long netId = window.netId();
    QVERIFY(DBTools::selectNetById(gDB, netId));
    const QList<QPair<int, bool (*)(QSqlDatabase&, long, QList<long>&)>> kinds{
        {GLink::kType, &DBTools::selectLinkIDs},
        {GGuideArrow::kType, &DBTools::selectGuideArrowIDs},
        {GConnector::kType, &DBTools::selectConnectorIDs},
        {GBusStation::kType, &DBTools::selectBusStationIds},
        {GBusLine::kType, &DBTools::selectBusLineIds},
        {GDecisionPoint::kType, &DBTools::selectDecisionPointIDs},
        {GDeparturePoint::kType, &DBTools::selectDeparturePointIds},
        {GVehicleDrivInfoCollector::kType, &DBTools::selectVehicleDrivInfoCollectorIds},
        {GVehicleQueueCounter::kType, &DBTools::selectVehicleQueueCounterIds},
        {GVehicleTravelDetector::kType, &DBTools::selectVehicleTravelDetectorIds},
        {GReduceSpeedArea::kType, &DBTools::selectReduceSpeedAreaIds}};
    for (const auto& kind : kinds) {
        QList<long> ids;
        QVERIFY(kind.second(gDB, netId, ids));
        if (kind.first == GDecisionPoint::kType) {
            DBTools::selectRoutings(gDB, netId);
            DBTools::selectRoutingLCs(gDB, netId);
        }
        QVERIFY2(window.createItemsMultiThread(gDB, kind.first, ids), qPrintable(window.lastErrorText()));
    }
    QStringList expected = kExpectedRegistries;
    expected.replaceInStrings(QRegularExpression(QStringLiteral("^vehicle detectors .*")),
                              QStringLiteral("vehicle detectors "));
    expected.replaceInStrings(QRegularExpression(QStringLiteral("^accident zones .*")),
                              QStringLiteral("accident zones "));
    QCOMPARE(registries(), expected);
    QVERIFY(noCloneLeft());
    // What the routings did not take of the loading caches.
    for (Routing* record : qAsConst(DBTools::mhRouting)) {
        bool owned = false;
        for (GRouting* routing : gpScene->mlGRouting.toList())
            owned = owned || routing->mpOwnedRecord == record;
        if (!owned)
            delete record;
    }
    DBTools::mhRouting.clear();
    DBTools::mhRoutingLC.clear();
}

void TestNetLoading::existingLinkOrConnectorIsAnsweredWithoutReading_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<long>("id");
    QTest::newRow("link 1") << int(GLink::kType) << 1L;
    QTest::newRow("connector 4") << int(GConnector::kType) << 4L;
}

void TestNetLoading::existingLinkOrConnectorIsAnsweredWithoutReading()
{
    QFETCH(int, kind);
    QFETCH(long, id);
    OpenFileWatcherWindow window(nullptr);
    QVERIFY2(window.openFileByPath(gDB, networkFile(), -1), qPrintable(window.lastErrorText()));
    const long netId = window.netId();
    QGraphicsItem* existing = kind == GLink::kType ? static_cast<QGraphicsItem*>(gpScene->findGLinkByLinkID(id))
                                                   : gpScene->findGConnectorByConnID(id);
    QVERIFY(existing);
    // With the connection closed only an answer that reads nothing can succeed.
    gDB.close();
    QGraphicsItem* again = kind == GLink::kType
                               ? static_cast<QGraphicsItem*>(window.createGLink(gDB, netId, id, true))
                               : window.createGConnector(gDB, netId, id, true);
    QCOMPARE(again, existing);
    QCOMPARE(gpScene->mlGLink.size(), 3);
    QCOMPARE(gpScene->mlGConnector.size(), 2);
}

void TestNetLoading::databaseWithoutNetworkGetsNetworkZero()
{
    const QString path = mDir.filePath(QStringLiteral("no-network-%1.velk").arg(++mFileCount));
    QVERIFY(QFile::copy(kLoadingTemplate, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(DBTools::openDatabase(gDB, path, false));
    QSqlQuery emptying(gDB);
    QVERIFY(emptying.exec(QStringLiteral("delete from Net")));
    emptying.finish();
    closeNetworkFile();

    OpenFileWatcherWindow window(nullptr);
    QVERIFY2(window.openFileByPath(gDB, path, -1), qPrintable(window.lastErrorText()));
    QCOMPARE(window.netId(), 0L);
    QCOMPARE(gNet.netId, 0L);
    QVERIFY(gpScene->mlGLink.isEmpty());
}

void TestNetLoading::runSettingsFromTheConfiguration_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("expected");

    const int ideal = QThread::idealThreadCount();
    QTest::newRow("no worker threads asked: one") << "__threadcount" << 0 << "threads" << 1;
    QTest::newRow("as many threads as cores: one less, never none")
        << "__threadcount" << ideal << "threads" << std::max(1, ideal - 1);
    QTest::newRow("more threads than cores") << "__threadcount" << ideal + 8 << "threads" << std::max(1, ideal - 1);
    QTest::newRow("accuracy 0 gives 1") << "__simuaccuracy" << 0 << "accuracy" << 1;
    QTest::newRow("accuracy 250 gives 100") << "__simuaccuracy" << 250 << "accuracy" << 100;
    QTest::newRow("speed-up 0 gives 1") << "__accemultiples" << 0 << "speed-up" << 1;
    QTest::newRow("duration taken as it is") << "__simutimeinterval" << 1800 << "duration" << 1800;
}

void TestNetLoading::runSettingsFromTheConfiguration()
{
    QFETCH(QString, key);
    QFETCH(int, value);
    QFETCH(QString, setting);
    QFETCH(int, expected);
    gJsonConfig.insert(key, value);

    OpenFileWatcherWindow window(nullptr);
    QVERIFY2(window.openFileByPath(gDB, networkFile(), -1), qPrintable(window.lastErrorText()));

    const QHash<QString, int> actual{{QStringLiteral("threads"), gSimuConfig.mThreadCount},
                                     {QStringLiteral("accuracy"), gSimuConfig.mSimuAccuracy},
                                     {QStringLiteral("speed-up"), gSimuConfig.acceMultiples()},
                                     {QStringLiteral("duration"), gSimuConfig.mSimuTimeInterval}};
    QCOMPARE(actual.value(setting), expected);
}

void TestNetLoading::runStartsAfterLoadingWhenAsked_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("starts");
    QTest::newRow("true") << QJsonValue(true) << 1;
    QTest::newRow("false") << QJsonValue(false) << 0;
    QTest::newRow("null") << QJsonValue() << 0;
}

void TestNetLoading::runStartsAfterLoadingWhenAsked()
{
    QFETCH(QJsonValue, value);
    QFETCH(int, starts);
    LoadingInterface root;
    gpVelkInterface = &root;
    gJsonConfig.insert(QStringLiteral("__simuafterload"), value);

    OpenFileWatcherWindow window(nullptr);
    QVERIFY2(window.openFileByPath(gDB, networkFile(), -1), qPrintable(window.lastErrorText()));
    QCOMPARE(root.simu.starts, starts);
}

// Stops stored against the driving order on one link (and the stored
// station 50 between them) come back along the line.
void TestNetLoading::busLineStopsInDrivingOrder()
{
    const QString path = networkFile();
    {
        QVERIFY(DBTools::openDatabase(gDB, path, false));
        const long netId = gNet.netId;
        for (const auto& station : {qMakePair(52, 80.0), qMakePair(53, 10.0)}) {
            std::unique_ptr<Link> link(RoadTest::makeLink(1, {QPointF(0, 0), QPointF(100, 0)}, {3.5, 3.5}, 11));
            BusStation record(link.get(), 1);
            record.busStationID = station.first;
            record.name = QStringLiteral("S%1").arg(station.first);
            record.x = station.second;
            record.y = 1.75;
            record.length = 5.0;
            QVERIFY(DBTools::insertBusStation(gDB, netId, &record, true));
        }
        QSqlQuery query(gDB);
        // Stored far first: 52 (80), 50 (40.5), 53 (10).
        for (const auto& stop : {qMakePair(1, 52), qMakePair(2, 50), qMakePair(3, 53)}) {
            query.prepare(QStringLiteral("insert into BusStationLine(stationLineID, busStationID, busLineID, parkingTime, "
                                         "leavingPercent, getOnTimePerson, getOutTimePerson) values(?, ?, 51, 5, 10, 2, 1)"));
            query.addBindValue(stop.first);
            query.addBindValue(stop.second);
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        }
        closeNetworkFile();
        gNet.removeNet();
        Net::releaseNet();
    }

    OpenFileWatcherWindow window(nullptr);
    QVERIFY2(window.openFileByPath(gDB, path, -1), qPrintable(window.lastErrorText()));
    GBusLine* line = gpScene->findGBusLineByID(51);
    QVERIFY(line && line->mpBusLine);
    QList<int> order;
    for (const BusStationLine* stop : qAsConst(line->mpBusLine->stationLines))
        order << stop->busStationID;
    QCOMPARE(order, (QList<int>{53, 50, 52}));
}

void TestNetLoading::drawingPermissionFollowsThePlugin_data()
{
    QTest::addColumn<bool>("plugin");
    QTest::addColumn<bool>("permits");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::newRow("plug-in permits") << true << true << false << true;
    QTest::newRow("plug-in refuses") << true << false << true << false;
    QTest::newRow("no plug-in: unchanged") << false << false << true << true;
}

void TestNetLoading::drawingPermissionFollowsThePlugin()
{
    QFETCH(bool, plugin);
    QFETCH(bool, permits);
    QFETCH(bool, before);
    QFETCH(bool, after);
    PermissionPlugin hooks;
    hooks.net.permits = permits;
    gpVelkPlugin = plugin ? &hooks : nullptr;
    gbIsPermittedToDraw = before;
    OpenFileWatcherWindow window(nullptr);
    const bool opened = window.openFileByPath(gDB, networkFile(), -1);
    gpVelkPlugin = nullptr;
    const bool permitted = gbIsPermittedToDraw;
    gbIsPermittedToDraw = false;
    QVERIFY2(opened, qPrintable(window.lastErrorText()));
    QCOMPARE(permitted, after);
}

void TestNetLoading::storedViewIsRestored()
{
    mpView->scaleBy(7.0);
    OpenFileWatcherWindow window(nullptr);
    QVERIFY2(window.openFileByPath(gDB, networkFile(), -1), qPrintable(window.lastErrorText()));

    QCOMPARE(mpView->transform().m11(), kStoredScale);
    QCOMPARE(mpView->scaleValue(), kStoredScale);
    QCOMPARE(mpView->mCenterPoint, kStoredCentre);
    QCOMPARE(gpScene->backgroundMap()->pos(), QPointF(3, 4));
}

void TestNetLoading::interactiveOpenFailures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("messageShown");
    QTest::newRow("a path that names no file: nothing shown") << QByteArray() << false << false;
    QTest::newRow("a file that is no network: reported") << QByteArray("not a database at all, just text") << true
                                                          << true;
}

void TestNetLoading::interactiveOpenFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QFETCH(bool, messageShown);

    // A network is open before: it is closed whatever comes next.
    OpenFileWatcherWindow before(nullptr);
    QVERIFY2(before.openFileByPath(gDB, networkFile(), -1), qPrintable(before.lastErrorText()));

    const QString path = mDir.filePath(QStringLiteral("broken-%1.velk").arg(++mFileCount));
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QList<MessageSeam::Message> shown;
    MessageSeam::setHandler([&shown](const MessageSeam::Message& message) {
        shown.append(message);
        return int(QMessageBox::Yes);
    });

    OpenFileWatcherWindow window(nullptr);
    QSignalSpy loaded(&window, &OpenFileWatcherWindow::forLoadedNetFile);
    QSignalSpy closed(&window, &OpenFileWatcherWindow::signalCloseWindow);
    QVERIFY(!window.openWindow(path, -1, false));

    QCOMPARE(loaded.count(), 0);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!window.isVisible());
    QVERIFY(!gDB.isOpen() || !DBTools::selectNetById(gDB, 0));
    QVERIFY(gpScene->mlGLink.isEmpty());
    QCOMPARE(shown.size(), messageShown ? 1 : 0);
    if (messageShown) {
        QCOMPARE(shown.first().title, QStringLiteral("错误信息"));
        QVERIFY2(shown.first().text.startsWith(QStringLiteral("打开数据文件时发生错误")), qPrintable(shown.first().text));
        if (!DBTools::mlCallDbResult.isEmpty())
            QCOMPARE(shown.first().text, QStringLiteral("打开数据文件时发生错误( %1 )")
                                             .arg(DBTools::mlCallDbResult.last().errorText));
        QCOMPARE(shown.first().buttons, QMessageBox::StandardButtons(QMessageBox::Yes));
        QCOMPARE(window.lastErrorText(), shown.first().text);
    }
    QVERIFY(!window.lastErrorText().isEmpty());
}

void TestNetLoading::scrambledHeadIsUndone()
{
    // Keys of the file-head scramble are read once; these stand for the configured ones.
    DBTools::encryptDecryptFileByKey1(gDB, QString(), 0);
    DBTools::encryptKey1 = QStringLiteral("loader-key");
    DBTools::encryptKey1_ver2 = QStringLiteral("loader-key-2");
    const QString path = networkFile();
    DBTools::setDbVersion(2);
    QVERIFY(DBTools::encryptDecryptFileByKey1(gDB, path, 0));

    auto head = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.read(16) : QByteArray();
    };
    QVERIFY(!head(path).startsWith("SQLite format 3"));

    OpenFileWatcherWindow window(nullptr);
    QSignalSpy loaded(&window, &OpenFileWatcherWindow::forLoadedNetFile);
    QVERIFY2(window.openWindow(path, -1, false), qPrintable(window.lastErrorText()));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(registries(), kExpectedRegistries);
    QVERIFY(head(path).startsWith("SQLite format 3"));

    // Leaving it for another network closes its connection and stores its
    // head scrambled again; the other file opens as before.
    const QString other = networkFile();
    QVERIFY2(window.openFileByPath(gDB, other, -1), qPrintable(window.lastErrorText()));
    QVERIFY(!head(path).startsWith("SQLite format 3"));
    QCOMPARE(gsDbPath, other);
    QCOMPARE(registries(), kExpectedRegistries);
    // And it opens again through the scramble attempts.
    QVERIFY2(window.openFileByPath(gDB, path, -1), qPrintable(window.lastErrorText()));
    QCOMPARE(registries(), kExpectedRegistries);
    DBTools::mlCallDbResult.clear();
}

void TestNetLoading::emptyPathOnAFileDatabaseDoesNothing()
{
    LoadingInterface root;
    gpVelkInterface = &root;
    OpenFileWatcherWindow window(nullptr);
    QSignalSpy closed(&window, &OpenFileWatcherWindow::signalCloseWindow);
    QVERIFY(!window.openWindow(QString(), 3, true));
    // Centred on the main window all the same.
    QCOMPARE(window.pos(), QPoint(300, 300));
    QVERIFY(!window.isVisible());
    QCOMPARE(closed.count(), 0);
    QVERIFY(!gDB.isOpen());
    QVERIFY(gpScene->mlGLink.isEmpty());
}

void TestNetLoading::chunkObjectsPerKind_data()
{
    QTest::addColumn<int>("ids");
    QTest::addColumn<int>("chunks");
    QTest::newRow("200 ids in chunks of 200") << 200 << 1;
    QTest::newRow("201 ids: 200 and 1") << 201 << 2;
    QTest::newRow("no ids: one idle chunk") << 0 << 1;
}

void TestNetLoading::chunkObjectsPerKind()
{
    QFETCH(int, ids);
    QFETCH(int, chunks);
    OpenFileWatcherWindow window(nullptr);
    window.createThreadForCreateItems(200, ids);
    QCOMPARE(window.chunkObjects().size(), chunks);
    window.releaseThreadForCreateItems();
    QVERIFY(window.chunkObjects().isEmpty());
}

void TestNetLoading::emptyKindShowsProgressOnce()
{
    OpenFileWatcherWindow window(nullptr);
    const QString path = networkFile();
    QVERIFY(DBTools::openDatabase(gDB, path, false));
    QVERIFY(window.createItemsByThread(gDB, GLink::kType, 200, QList<long>()));
    QCOMPARE(window.messageLabel()->text(), QStringLiteral("正在创建0/0"));
    QVERIFY(gpScene->mlGLink.isEmpty());
    QVERIFY(noCloneLeft());
    QVERIFY(window.createItemsMultiThread(gDB, GLink::kType, QList<long>()));
}

void TestNetLoading::finishedFutureItemsJoinTheScene()
{
    OpenFileWatcherWindow window(nullptr);
    QGraphicsRectItem first(0, 0, 5, 5);
    QGraphicsRectItem second(10, 0, 5, 5);
    QFutureWatcher<QList<QGraphicsItem*>> watcher;
    connect(&watcher, &QFutureWatcher<QList<QGraphicsItem*>>::finished, &window,
            &OpenFileWatcherWindow::addItemsToScene);
    QSignalSpy finished(&watcher, &QFutureWatcher<QList<QGraphicsItem*>>::finished);
    const QList<QGraphicsItem*> items{&first, &second};
    watcher.setFuture(QtConcurrent::run([items]() { return items; }));
    QVERIFY(finished.wait(5000) || finished.count() == 1);
    QCOMPARE(first.scene(), gpScene->scene());
    QCOMPARE(second.scene(), gpScene->scene());
    gpScene->removeItem(&first);
    gpScene->removeItem(&second);
}

void TestNetLoading::cloneThatDoesNotOpenFailsTheKind_data()
{
    QTest::addColumn<bool>("parallel");
    QTest::newRow("chunks on the GUI thread") << false;
    QTest::newRow("tasks on the thread pool") << true;
}

void TestNetLoading::cloneThatDoesNotOpenFailsTheKind()
{
    QFETCH(bool, parallel);
    {
        // SQLite cannot make a file in a folder that does not exist.
        QSqlDatabase unreachable = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("unreachable"));
        unreachable.setDatabaseName(mDir.filePath(QStringLiteral("no-such-folder/net.velk")));
        OpenFileWatcherWindow window(nullptr);
        const bool created = parallel ? window.createItemsMultiThread(unreachable, GLink::kType, {1, 2})
                                      : window.createItemsByThread(unreachable, GLink::kType, 200, {1, 2});
        QVERIFY(!created);
        QVERIFY(!window.lastErrorText().isEmpty());
        QVERIFY(gpScene->mlGLink.isEmpty());
        QVERIFY(noCloneLeft());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("unreachable"));
}

// A reduced-speed area whose lane pair the network lacks stays out of view,
// and saving the network keeps it in the file.
void TestNetLoading::unplacedSpeedAreaSurvivesASave()
{
    OpenFileWatcherWindow window(nullptr);
    QVERIFY2(window.openFileByPath(gDB, networkFile(), -1), qPrintable(window.lastErrorText()));
    QCOMPARE(gpScene->mlUnplacedGReduceSpeedArea.size(), 1);

    SaveDataWatcherWindow saver(nullptr);
    QVERIFY(saver.writeNet(gDB, gNet.netId, true));

    QList<long> ids;
    QVERIFY(DBTools::selectReduceSpeedAreaIds(gDB, gNet.netId, ids));
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (QList<long>{40, 41}));
}

QUOREL_TEST_MAIN(TestNetLoading)
#include "tst_NetLoading.moc"
