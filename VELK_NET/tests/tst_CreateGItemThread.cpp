// Item creation runs through a loader: on the scene's thread, on a pool
// thread with a connection of its own (items moved to the scene's thread and
// admitted there), with a connection of another thread (nothing is used),
// without the Qt scene, and for ids without records.

#include "tst_scene_fixture.h"

#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/scene/CreateGItemThread.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_NET/scene/IRoadNetLoader.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QMutex>
#include <QtCore/QThread>
#include <QtSql/QSqlDatabase>
#include <QtTest/QtTest>

#include <memory>
#include <vector>

using namespace SceneFixture;

namespace {

// Builds links 1 and 2 from records it owns; other ids have no record. Notes
// the thread of every call and whether the connection was open.
class FakeLoader : public IRoadNetLoader
{
public:
    GLink* createGLink(QSqlDatabase& db, long, long id, bool addToScene) override
    {
        QMutexLocker lock(&mLock);
        ++calls;
        sawOpenConnection = sawOpenConnection && db.isOpen();
        if (addToScene)
            askedForScene = true;
        if (id != 1 && id != 2)
            return nullptr;
        records.emplace_back(RoadFixture::makeLinkRecord(
            id, {QVector3D(0, float(id) * 20, 0), QVector3D(100, float(id) * 20, 0)}, {3.5, 3.5}));
        auto* link = new GLink(records.back().get(), false);
        gpScene->addItemToList(link);
        return link;
    }

    std::vector<std::unique_ptr<Link>> records;
    int calls = 0;
    bool sawOpenConnection = true;
    bool askedForScene = false;

private:
    QMutex mLock;
};

// A connection opened on the calling thread, removed with the object.
class Connection
{
public:
    explicit Connection(const QString& name) : mName(name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
        database = db;
    }
    ~Connection()
    {
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(mName);
    }
    QSqlDatabase database;

private:
    QString mName;
};

// Runs f on a thread of its own and waits (a future's wait could run it here).
template <typename F>
void runElsewhere(F f)
{
    std::unique_ptr<QThread> thread(QThread::create(f));
    thread->start();
    thread->wait();
}

bool inQtScene(const QList<QGraphicsItem*>& items)
{
    for (QGraphicsItem* item : items) {
        if (!item->scene())
            return false;
    }
    return true;
}

} // namespace

class TestCreateGItemThread : public QObject
{
    Q_OBJECT

private slots:
    void runOnTheSceneThread_data();
    void runOnTheSceneThread();
    void runOnAPoolThread();
    void poolThreadOnlyReadsTheSceneLists();
    void connectionOfAnotherThreadIsNotUsed();
    void initReplacesTheRun();
};

void TestCreateGItemThread::runOnTheSceneThread_data()
{
    QTest::addColumn<QList<long>>("ids");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("addToScene");
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("created");

    QTest::newRow("links into the scene") << QList<long>{1, 2} << int(GLink::kType) << true << 2 << 2;
    QTest::newRow("registry only") << QList<long>{1, 2} << int(GLink::kType) << false << 2 << 2;
    QTest::newRow("missing record skipped") << QList<long>{7, 2} << int(GLink::kType) << true << 2 << 1;
    QTest::newRow("no ids") << QList<long>() << int(GLink::kType) << true << 0 << 0;
    QTest::newRow("kind without a loader call") << QList<long>{1} << 12345 << true << 0 << 0;
}

void TestCreateGItemThread::runOnTheSceneThread()
{
    QFETCH(QList<long>, ids);
    QFETCH(int, kind);
    QFETCH(bool, addToScene);
    QFETCH(int, calls);
    QFETCH(int, created);

    FakeLoader loader;
    GraphicsView view;
    SceneNet net(&view);
    Connection connection(QStringLiteral("scene-thread"));
    CreateGItemThread run;
    run.mstrName = QStringLiteral("links");
    run.init(&loader, &connection.database, 1, kind, ids, addToScene);
    QSignalSpy finished(run.mpThread, &QThread::finished);
    run.mpThread->start();
    run.runs();
    QVERIFY(run.mpThread->wait(5000));

    QCOMPARE(loader.calls, calls);
    QVERIFY(loader.sawOpenConnection);
    QVERIFY(!loader.askedForScene);
    const QList<QGraphicsItem*> items = run.items();
    QCOMPARE(items.size(), created);
    QCOMPARE(net.scene->mlGLink.size(), created);
    QCOMPARE(inQtScene(items), addToScene || items.isEmpty());
    for (QGraphicsItem* item : items)
        QCOMPARE(item->isVisible(), true);
}

void TestCreateGItemThread::runOnAPoolThread()
{
    FakeLoader loader;
    GraphicsView view;
    SceneNet net(&view);
    CreateGItemThread run;

    runElsewhere([&]() {
        Connection connection(QStringLiteral("pool-thread"));
        run.init(&loader, &connection.database, 1, GLink::kType, {1, 2}, true);
        run.runs();
    });

    const QList<QGraphicsItem*> items = run.items();
    QCOMPARE(items.size(), 2);
    QVERIFY(loader.sawOpenConnection);
    for (QGraphicsItem* item : items) {
        QGraphicsObject* object = item->toGraphicsObject();
        QCOMPARE(object->thread(), net.scene->thread());
        // Lanes are items of their own: they follow their link.
        for (GLane* lane : static_cast<GLink*>(item)->mlGLane.toList())
            QCOMPARE(lane->thread(), net.scene->thread());
    }
    // Admission is queued onto the scene's thread.
    QTRY_VERIFY(inQtScene(items));
    QCOMPARE(net.scene->mlGLink.size(), 2);
}

// Links of a network opened in parallel are built on several pool threads at
// once; a link's build that wrote to the scene's shared lists (a detach by a
// non-const walk) raced with the others.
void TestCreateGItemThread::poolThreadOnlyReadsTheSceneLists()
{
    FakeLoader loader;
    GraphicsView view;
    SceneNet net(&view);
    const QList<CustomerGraphicsObject*> customers = net.scene->mlCustomerItem;
    const QList<CustomerGraphicsObject*> future = net.scene->mlFutureCustomerItem;
    const QList<GBusLine*> lines = net.scene->mlGBusLine;
    CreateGItemThread run;

    runElsewhere([&]() {
        Connection connection(QStringLiteral("pool-thread-reads"));
        run.init(&loader, &connection.database, 1, GLink::kType, {1, 2}, false);
        run.runs();
    });

    QCOMPARE(run.items().size(), 2);
    QVERIFY(customers.isSharedWith(net.scene->mlCustomerItem));
    QVERIFY(future.isSharedWith(net.scene->mlFutureCustomerItem));
    QVERIFY(lines.isSharedWith(net.scene->mlGBusLine));
}

void TestCreateGItemThread::connectionOfAnotherThreadIsNotUsed()
{
    FakeLoader loader;
    SceneNet net;
    Connection connection(QStringLiteral("other-thread"));
    CreateGItemThread run;
    run.init(&loader, &connection.database, 1, GLink::kType, {1, 2}, true);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("database connection belongs to another thread"));
    runElsewhere([&]() { run.runs(); });

    QCOMPARE(loader.calls, 0);
    QVERIFY(run.items().isEmpty());
    QVERIFY(net.scene->mlGLink.isEmpty());
}

void TestCreateGItemThread::initReplacesTheRun()
{
    FakeLoader loader;
    SceneNet net;
    Connection connection(QStringLiteral("again"));
    CreateGItemThread run;
    run.init(&loader, &connection.database, 1, GLink::kType, {1}, false);
    run.runs();
    QCOMPARE(run.items().size(), 1);

    run.init(&loader, &connection.database, 4, GLink::kType, {2}, false);
    QVERIFY(run.items().isEmpty());
    QCOMPARE(run.mnNetId, 4L);
    QCOMPARE(run.mlIds, QList<long>{2});
    run.runs();
    QCOMPARE(run.items().size(), 1);
    QCOMPARE(static_cast<GLink*>(run.items().first())->id(), 2L);
}

QUOREL_TEST_MAIN(TestCreateGItemThread)
#include "tst_CreateGItemThread.moc"
