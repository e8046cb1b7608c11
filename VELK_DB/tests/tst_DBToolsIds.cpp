#include "tests/common/QuorelTest.h"
#include "tst_RoadFixtures.h"

#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QSemaphore>
#include <QtCore/QSet>
#include <QtCore/QThread>

#include <algorithm>
#include <memory>

using namespace RoadTest;

namespace {

const QStringList kTables = {
    QStringLiteral("create table DbVersion (versionId bigint)"),
    QStringLiteral("insert into DbVersion values (5)"),
    QStringLiteral("create table IDGenerater (TableName varchar(32) not null, ID bigint not null)"),
    QStringLiteral("create table Link (linkID bigint primary key)"),
    QStringLiteral("create table Lane (laneID bigint primary key)"),
};

// Sets the generator's mode for one test and restores the default.
class CachedMode
{
public:
    explicit CachedMode(bool cached) { DBTools::setCachedId(cached); }
    ~CachedMode() { DBTools::setCachedId(true); }
};

long storedId(TempNetworkFile& file, const QString& table)
{
    return long(file.scalar(QStringLiteral("select ID from IDGenerater where TableName = '%1'").arg(table))
                    .toLongLong());
}

long draw(const QString& table)
{
    long id = 0;
    return DBTools::getIDByTableName(gDB, table, id) ? id : -100;
}

// Draws count ids of table Link on the given connection, from a new thread.
class DrawingThread : public QThread
{
public:
    DrawingThread(QString sourceConnection, bool ownClone, int count, int number)
        : mSource(std::move(sourceConnection)), mOwnClone(ownClone), mCount(count), mNumber(number)
    {
    }

    QList<long> ids;
    int failures = 0;

protected:
    void run() override
    {
        // As the loaders do: a clone of the network's connection per worker.
        const QString name = QStringLiteral("clone_%1").arg(mNumber);
        {
            QSqlDatabase clone;
            if (mOwnClone) {
                clone = QSqlDatabase::cloneDatabase(mSource, name);
                clone.open();
            }
            for (int i = 0; i < mCount; ++i) {
                long id = 0;
                if (DBTools::getIDByTableName(mOwnClone ? clone : gDB, QStringLiteral("Link"), id))
                    ids.append(id);
                else
                    ++failures;
            }
            clone.close();
        }
        if (mOwnClone)
            QSqlDatabase::removeDatabase(name);
    }

private:
    QString mSource;
    bool mOwnClone;
    int mCount;
    int mNumber;
};

// A worker that outlives network switches: it draws one Link id on gDB each
// time it is asked to, like a loader thread kept by a pool.
class LongLivedDrawer : public QThread
{
public:
    // Draws once on the worker; -100 when the draw failed.
    long drawOnce()
    {
        mGo.release();
        mDone.acquire();
        return mLast;
    }
    void finish()
    {
        mStop = true;
        mGo.release();
        wait();
    }

protected:
    void run() override
    {
        for (;;) {
            mGo.acquire();
            if (mStop)
                return;
            long id = 0;
            mLast = DBTools::getIDByTableName(gDB, QStringLiteral("Link"), id) ? id : -100;
            mDone.release();
        }
    }

private:
    QSemaphore mGo;
    QSemaphore mDone;
    long mLast = 0;
    bool mStop = false;
};

// Two network files opened in turn through the storage layer's own opening.
class TwoOpenedFiles
{
public:
    TwoOpenedFiles()
        : mOldName(DBTools::mDbName)
    {
        for (const QString& name : {QStringLiteral("first.velk"), QStringLiteral("second.velk")}) {
            const QString path = mDir.filePath(name);
            const QString connection = QStringLiteral("seed_") + name;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
                db.setDatabaseName(path);
                db.open();
                QSqlQuery query(db);
                for (const QString& statement : kTables)
                    query.exec(statement);
                db.close();
            }
            QSqlDatabase::removeDatabase(connection);
            paths.append(path);
        }
    }
    ~TwoOpenedFiles()
    {
        gDB.close();
        gDB = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
        DBTools::mDbName = mOldName;
        DBTools::setDbVersion(2);
    }
    bool open(int index) { return DBTools::openDatabase(gDB, paths.at(index), false); }
    // The stored ID of Link in one file, read on a connection of its own.
    long storedLink(int index)
    {
        const QString connection = QStringLiteral("peek");
        long value = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(paths.at(index));
            db.open();
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("select ID from IDGenerater where TableName = 'Link'")) && query.next())
                value = long(query.value(0).toLongLong());
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
        return value;
    }
    // Opens the file and sets its stored ID of Link.
    bool setStoredLink(int index, long value)
    {
        if (!open(index))
            return false;
        QSqlQuery clear(gDB);
        if (!clear.exec(QStringLiteral("delete from IDGenerater where TableName = 'Link'")))
            return false;
        QSqlQuery insert(gDB);
        insert.prepare(QStringLiteral("insert into IDGenerater (TableName, ID) values ('Link', :id)"));
        insert.bindValue(QStringLiteral(":id"), qlonglong(value));
        return insert.exec();
    }

    QStringList paths;

private:
    QTemporaryDir mDir;
    QString mOldName;
};

// A plug-in that declares one table of its own.
class TablePluginNet : public CustomerNet
{
public:
    QMap<QString, QString> customerTableDDL() override
    {
        return {{QStringLiteral("PluginSensor"), QStringLiteral("CREATE TABLE PluginSensor (sensorId Bigint)")}};
    }
};

class TablePlugin : public VelkPlugin
{
public:
    CustomerNet* customerNet() override { return &mNet; }

private:
    TablePluginNet mNet;
};

} // namespace

class TestDBToolsIds : public QObject
{
    Q_OBJECT

private slots:
    void init() { DBTools::mlCallDbResult.clear(); }

    // A block of 100 is reserved above the stored id and the table's ids;
    // the rest of the block comes from memory.
    void cachedBlocks_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<long>("first");
        QTest::addColumn<long>("stored");
        QTest::newRow("stored 0, links up to 57")
            << QStringList{QStringLiteral("insert into IDGenerater values ('Link', 0)"),
                           QStringLiteral("insert into Link values (12)"),
                           QStringLiteral("insert into Link values (57)")}
            << 58L << 157L;
        QTest::newRow("stored above the links")
            << QStringList{QStringLiteral("insert into IDGenerater values ('Link', 300)"),
                           QStringLiteral("insert into Link values (57)")}
            << 301L << 400L;
        QTest::newRow("no generator row") << QStringList() << 1L << 100L;
    }

    void cachedBlocks()
    {
        QFETCH(QStringList, rows);
        QFETCH(long, first);
        QFETCH(long, stored);
        TempNetworkFile file;
        QVERIFY(file.exec(kTables + rows));
        QCOMPARE(draw(QStringLiteral("Link")), first);
        QCOMPARE(storedId(file, QStringLiteral("Link")), stored);
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from IDGenerater")).toInt(), 1);

        // Without the table the block still serves its remaining 99 ids.
        QVERIFY(file.exec({QStringLiteral("drop table IDGenerater")}));
        for (long expected = first + 1; expected <= stored; ++expected)
            QCOMPARE(draw(QStringLiteral("Link")), expected);
        long id = 5;
        QVERIFY(!DBTools::getIDByTableName(gDB, QStringLiteral("Link"), id));
        QCOMPARE(id, 0L);
        QVERIFY(!DBTools::mlCallDbResult.isEmpty());
    }

    void givenBackIdComesNext()
    {
        TempNetworkFile file;
        QVERIFY(file.exec(kTables + QStringList{QStringLiteral("insert into IDGenerater values ('Link', 0)"),
                                                QStringLiteral("insert into Link values (57)")}));
        QCOMPARE(draw(QStringLiteral("Link")), 58L);
        QCOMPARE(draw(QStringLiteral("Link")), 59L);
        QVERIFY(DBTools::setIDByTableName(gDB, QStringLiteral("Link"), 58));
        QCOMPARE(draw(QStringLiteral("Link")), 58L);
        QCOMPARE(draw(QStringLiteral("Link")), 60L);
    }

    void givingBackRaisesTheFloorUncached()
    {
        CachedMode mode(false);
        TempNetworkFile file;
        QVERIFY(file.exec(kTables + QStringList{QStringLiteral("insert into IDGenerater values ('Link', 10)")}));
        QVERIFY(DBTools::setIDByTableName(gDB, QStringLiteral("Link"), 20));
        QCOMPARE(storedId(file, QStringLiteral("Link")), 20L);
        QVERIFY(DBTools::setIDByTableName(gDB, QStringLiteral("Link"), 15));
        QCOMPARE(storedId(file, QStringLiteral("Link")), 20L);
        QCOMPARE(draw(QStringLiteral("Link")), 21L);
        // Without a row nothing is stored.
        QVERIFY(DBTools::setIDByTableName(gDB, QStringLiteral("Lane"), 7));
        QVERIFY(file.scalar(QStringLiteral("select ID from IDGenerater where TableName = 'Lane'")).isNull());
    }

    // Names outside the file's tables and ids below 1 are refused without SQL.
    void refusedGiveBacks_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<long>("id");
        QTest::newRow("injection attempt") << QStringLiteral("Link'; drop table Link; --") << 5L;
        QTest::newRow("unknown table") << QStringLiteral("NoSuchTable") << 5L;
        QTest::newRow("id 0") << QStringLiteral("Link") << 0L;
        QTest::newRow("id -1") << QStringLiteral("Link") << -1L;
    }

    void refusedGiveBacks()
    {
        QFETCH(QString, table);
        QFETCH(long, id);
        TempNetworkFile file;
        QVERIFY(file.exec(kTables + QStringList{QStringLiteral("insert into IDGenerater values ('Link', 0)")}));
        QVERIFY(!DBTools::setIDByTableName(gDB, table, id));
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
        QCOMPARE(draw(QStringLiteral("Link")), 1L);
        // Importing mode refuses them too.
        DBTools::setImporting(true);
        QVERIFY(!DBTools::setIDByTableName(gDB, table, id));
        long drawn = 9;
        QVERIFY(!DBTools::getIDByTableName(gDB, QStringLiteral("NoSuchTable"), drawn));
        QCOMPARE(drawn, -1L);
        DBTools::setImporting(false);
    }

    // A name that is no id sequence of the file gives -1 and reaches no SQL,
    // in every mode of the generator.
    void unknownNamesGiveMinusOne_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("mode");   // 0 blocks, 1 one at a time, 2 importing
        const QStringList names = {QStringLiteral("Link'; drop table Link; --"), QStringLiteral("NoSuchTable"),
                                   QStringLiteral("link"), QString()};
        const char* modes[] = {"blocks", "one at a time", "importing"};
        for (int mode = 0; mode < 3; ++mode) {
            for (const QString& name : names)
                QTest::addRow("%s, \"%s\"", modes[mode], qPrintable(name)) << name << mode;
        }
    }

    void unknownNamesGiveMinusOne()
    {
        QFETCH(QString, table);
        QFETCH(int, mode);
        TempNetworkFile file;
        QVERIFY(file.exec(kTables + QStringList{QStringLiteral("insert into IDGenerater values ('Link', 0)")}));
        CachedMode cached(mode != 1);
        if (mode == 2)
            DBTools::setImporting(true);
        DBTools::mlCallDbResult.clear();
        long id = 9;
        const bool drawn = DBTools::getIDByTableName(gDB, table, id);
        const bool nothingFailed = DBTools::mlCallDbResult.isEmpty();
        if (mode == 2)
            DBTools::setImporting(false);
        QVERIFY(!drawn);
        QCOMPARE(id, -1L);
        QVERIFY(nothingFailed);
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from IDGenerater")).toInt(), 1);
        QVERIFY(file.scalar(QStringLiteral("select count(*) from Link")).isValid());
    }

    // The loaded plug-in's own tables have id sequences too; nothing else does.
    void pluginTablesDrawIds()
    {
        TempNetworkFile file;
        QVERIFY(file.exec(kTables));
        long id = 0;
        QVERIFY(!DBTools::getIDByTableName(gDB, QStringLiteral("PluginSensor"), id));
        TablePlugin plugin;
        gpVelkPlugin = &plugin;
        const bool drawn = DBTools::getIDByTableName(gDB, QStringLiteral("PluginSensor"), id);
        long otherId = 0;
        const bool other = DBTools::getIDByTableName(gDB, QStringLiteral("PluginOther"), otherId);
        gpVelkPlugin = nullptr;
        QVERIFY(drawn);
        QVERIFY(!other);
        QCOMPARE(id, 1L);
        QCOMPARE(otherId, -1L);
        QCOMPARE(storedId(file, QStringLiteral("PluginSensor")), 100L);
    }

    void updateIdsStoresTheNextFreeIdMinusOne()
    {
        TempNetworkFile file;
        QVERIFY(file.exec(kTables + QStringList{QStringLiteral("insert into IDGenerater values ('Link', 0)"),
                                                QStringLiteral("insert into Link values (57)")}));
        QCOMPARE(draw(QStringLiteral("Link")), 58L);
        QCOMPARE(draw(QStringLiteral("Link")), 59L);
        QVERIFY(DBTools::updateIds(gDB, true));
        QCOMPARE(storedId(file, QStringLiteral("Link")), 59L);
        // The block stays: ids continue from it.
        QCOMPARE(draw(QStringLiteral("Link")), 60L);
    }

    void updateIdsReportsAFailedWrite()
    {
        TempNetworkFile file;
        QVERIFY(file.exec(kTables));
        QCOMPARE(draw(QStringLiteral("Link")), 1L);
        QVERIFY(file.exec({QStringLiteral("drop table IDGenerater")}));
        QVERIFY(!DBTools::updateIds(gDB, true));
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);
    }

    void importingCountsInMemory()
    {
        TempNetworkFile file;
        QVERIFY(file.exec(kTables + QStringList{QStringLiteral("insert into IDGenerater values ('Link', 5)"),
                                                QStringLiteral("insert into IDGenerater values ('Lane', 0)")}));
        DBTools::setImporting(true);
        // Entering draws one id per sequence; importing continues after it.
        const long linkStoredOnEntry = storedId(file, QStringLiteral("Link"));
        QCOMPARE(draw(QStringLiteral("Link")), 7L);
        QCOMPARE(draw(QStringLiteral("Link")), 8L);
        QCOMPARE(draw(QStringLiteral("Lane")), 2L);
        QCOMPARE(storedId(file, QStringLiteral("Link")), linkStoredOnEntry);   // no database access
        QVERIFY(DBTools::setIDByTableName(gDB, QStringLiteral("Link"), 20));
        QCOMPARE(draw(QStringLiteral("Link")), 21L);
        DBTools::setImporting(false);
        QCOMPARE(storedId(file, QStringLiteral("Link")), 21L);
        QCOMPARE(storedId(file, QStringLiteral("Lane")), 2L);
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
        // Reserved blocks were dropped: the next id comes after the counter.
        QCOMPARE(draw(QStringLiteral("Link")), 22L);
    }

    void getIDName_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("pedestrian type") << QStringLiteral("PedestrianType") << QStringLiteral("pedestrianTypeId");
        QTest::newRow("link") << QStringLiteral("Link") << QStringLiteral("linkID");
        QTest::newRow("case differs") << QStringLiteral("link") << QString();
        QTest::newRow("outside the map") << QStringLiteral("LinkType") << QString();
    }

    void getIDName()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QCOMPARE(DBTools::getIDName(table), column);
    }

    void getMaxIDOfTable()
    {
        TempNetworkFile file;
        QVERIFY(file.exec(kTables + QStringList{QStringLiteral("insert into Link values (4)"),
                                                QStringLiteral("insert into Link values (31)")}));
        QCOMPARE(DBTools::getMaxID(gDB, 0, QStringLiteral("Link")), 31L);
        QCOMPARE(DBTools::getMaxID(gDB, 0, QStringLiteral("Lane")), 0L);
        QCOMPARE(DBTools::getMaxID(gDB, 0, QStringLiteral("Link; drop table Link")), 0L);
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from Link")).toInt(), 2);
    }

    void getIDDrawsTheGeneralSeries()
    {
        CachedMode mode(false);
        TempNetworkFile file;
        QVERIFY(file.exec(kTables + QStringList{QStringLiteral("insert into IDGenerater values ('General', 41)")}));
        long id = 0;
        QVERIFY(DBTools::getID(gDB, id));
        QCOMPARE(id, 42L);
        DBTools::mDbDriver = QStringLiteral("QODBC");
        QVERIFY(!DBTools::getID(gDB, id));
    }

    // Reserved blocks belong to their file: another file draws from its own.
    void blocksStayWithTheirFile()
    {
        {
            TempNetworkFile first;
            QVERIFY(first.exec(kTables));
            QCOMPARE(draw(QStringLiteral("Link")), 1L);
        }
        TempNetworkFile second;
        QVERIFY(second.exec(kTables + QStringList{QStringLiteral("insert into IDGenerater values ('Link', 500)")}));
        QCOMPARE(draw(QStringLiteral("Link")), 501L);
    }

    // On a multi-network file an id given back is the next one handed out.
    void multiNetworkGiveBackIsForwarded()
    {
        TempNetworkFile file(6);
        QVERIFY(DBTools::setIDByTableName(gDB, QStringLiteral("Link"), 5));
        QCOMPARE(draw(QStringLiteral("Link")), 5L);
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
    }

    // Loader threads draw at once: every id is handed out exactly once,
    // whether each thread brings its own clone or uses the main connection.
    void drawsFromSeveralThreads_data()
    {
        QTest::addColumn<bool>("cached");
        QTest::addColumn<bool>("ownClone");
        QTest::addColumn<int>("perThread");
        // Blocks: more than one block per thread; one at a time writes each id.
        QTest::newRow("blocks, clone per thread") << true << true << 130;
        QTest::newRow("one at a time, clone per thread") << false << true << 10;
        QTest::newRow("blocks, main connection") << true << false << 130;
        QTest::newRow("one at a time, main connection") << false << false << 10;
    }

    void drawsFromSeveralThreads()
    {
        QFETCH(bool, cached);
        QFETCH(bool, ownClone);
        QFETCH(int, perThread);
        constexpr int kThreads = 4;
        CachedMode mode(cached);
        TempNetworkFile file;
        QVERIFY(file.exec(kTables));
        std::vector<std::unique_ptr<DrawingThread>> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back(new DrawingThread(gDB.connectionName(), ownClone, perThread, i));
        for (auto& thread : threads)
            thread->start();
        QSet<long> all;
        for (auto& thread : threads) {
            QVERIFY(thread->wait());
            QCOMPARE(thread->failures, 0);
            for (long id : qAsConst(thread->ids))
                all.insert(id);
        }
        QCOMPARE(all.size(), kThreads * perThread);
        QCOMPARE(*std::max_element(all.cbegin(), all.cend()), long(kThreads * perThread));
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
    }
    // One at a time, an id whose write to IDGenerater fails is not handed out.
    void oneAtATimeFailedWriteFailsTheDraw_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("update refused") << QStringList{QStringLiteral("insert into IDGenerater values ('Link', 10)")}
                                        << QStringLiteral("update");
        QTest::newRow("insert refused") << QStringList() << QStringLiteral("insert");
    }

    void oneAtATimeFailedWriteFailsTheDraw()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, trigger);
        CachedMode mode(false);
        TempNetworkFile file;
        QVERIFY(file.exec(kTables + rows));
        QVERIFY(file.exec({QStringLiteral("create trigger refuse before %1 on IDGenerater "
                                          "begin select raise(abort, 'read only'); end")
                               .arg(trigger)}));
        long id = 0;
        QVERIFY(!DBTools::getIDByTableName(gDB, QStringLiteral("Link"), id));
        QCOMPARE(DBTools::mlCallDbResult.size(), 1);
        QVERIFY(DBTools::mlCallDbResult.first().errorText.contains(QStringLiteral("read only")));
        QCOMPARE(file.scalar(QStringLiteral("select count(*) from IDGenerater where TableName = 'Link' and ID > 10"))
                     .toInt(),
                 0);
        // Once writable, the id that failed is the next one handed out.
        QVERIFY(file.exec({QStringLiteral("drop trigger refuse")}));
        QCOMPARE(draw(QStringLiteral("Link")), rows.isEmpty() ? 1L : 11L);
    }

    // Every table of every compiled-in template, and the series that later
    // items draw from, have an id sequence.
    void templateTablesDrawIds()
    {
        QStringList tables;
        QDirIterator templates(QStringLiteral(":/Resources/EmptyNet/EmptyNet"));
        QTemporaryDir dir;
        while (templates.hasNext()) {
            const QString resource = templates.next();
            const QString path = dir.filePath(QFileInfo(resource).fileName());
            QVERIFY(QFile::copy(resource, path));
            const QString connection = QStringLiteral("template");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
                db.setDatabaseName(path);
                QVERIFY(db.open());
                QSqlQuery query(db);
                QVERIFY(query.exec(QStringLiteral("select name from sqlite_master where type = 'table' "
                                                  "and name not like 'sqlite_%'")));
                while (query.next())
                    tables.append(query.value(0).toString());
                db.close();
            }
            QSqlDatabase::removeDatabase(connection);
        }
        QVERIFY(tables.contains(QStringLiteral("LaneLimitChange")));
        tables << QStringLiteral("PedestrianPathPoint") << QStringLiteral("PedestrianRegion")
               << QStringLiteral("StaticPathVehicleDis") << QStringLiteral("LayerId") << QStringLiteral("General");
        TempNetworkFile file;
        QVERIFY(file.exec(kTables));
        for (const QString& table : qAsConst(tables)) {
            long id = 0;
            QVERIFY2(DBTools::getIDByTableName(gDB, table, id), qPrintable(table));
            QVERIFY2(id >= 1, qPrintable(table));
        }
        QVERIFY(DBTools::mlCallDbResult.isEmpty());
    }

    // A worker thread that outlives a switch of network files draws from the
    // file open now, and from none once the connection is closed.
    void longLivedThreadFollowsTheOpenFile()
    {
        CachedMode mode(false);
        TwoOpenedFiles files;
        QVERIFY(files.setStoredLink(1, 500));
        QVERIFY(files.setStoredLink(0, 10));
        LongLivedDrawer worker;
        worker.start();
        QCOMPARE(worker.drawOnce(), 11L);
        QVERIFY(files.open(1));
        QCOMPARE(worker.drawOnce(), 501L);
        QCOMPARE(files.storedLink(0), 11L);
        QCOMPARE(files.storedLink(1), 501L);
        // Opened again, the same file is reached through a fresh clone.
        QVERIFY(files.open(1));
        QCOMPARE(worker.drawOnce(), 502L);
        gDB.close();
        QCOMPARE(worker.drawOnce(), -100L);
        worker.finish();
        QCOMPARE(files.storedLink(0), 11L);
        QCOMPARE(files.storedLink(1), 502L);
    }
};

QUOREL_TEST_MAIN(TestDBToolsIds)
#include "tst_DBToolsIds.moc"
