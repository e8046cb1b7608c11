// Damaged network files: a small stored network (links, lanes, connectors, a
// signal, detectors, zones, demand) is copied and damaged a few hundred ways
// by a seeded generator (bytes flipped, pages cut off, cells set to NULL or
// to values of the wrong type or range, rows deleted under their referents,
// oversize texts and blobs, tables and columns missing, a wrong stored
// version), and every copy is opened through the silent entry the console
// runner uses. Each case must end with an answer, a failure with its reason,
// within a time limit, and leave the scene reusable for the next case.
//
// QUOREL_FUZZ_CASES sets the number of cases (scripts/fuzz-netfiles.sh runs
// ten thousand), QUOREL_FUZZ_SEED the generator's seed.

#include "tst_NetLoading_fixture.h"

#include "VELK_DB/records/signal/SignalController.h"
#include "VELK_DB/records/signal/SignalLamp.h"
#include "VELK_DB/records/signal/SignalPhase.h"
#include "VELK_DB/records/signal/SignalPlan.h"

#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlRecord>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

using namespace LoadingFixture;

namespace {

constexpr const char* kMutatorConnection = "netfile_mutator";

// Aborts the process when one case runs longer than its limit, naming it:
// a hang must fail the suite, not stall it.
class CaseWatchdog
{
public:
    explicit CaseWatchdog(int seconds) : mSeconds(seconds), mThread([this] { watch(); }) {}
    ~CaseWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mStop = true;
        }
        mWake.notify_all();
        mThread.join();
    }
    void begin(const QString& name)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mName = name.toStdString();
        mActive = true;
        ++mGeneration;
        mWake.notify_all();
    }
    void end()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mActive = false;
        mWake.notify_all();
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        while (!mStop) {
            if (!mActive) {
                mWake.wait(lock);
                continue;
            }
            const quint64 generation = mGeneration;
            if (!mWake.wait_for(lock, std::chrono::seconds(mSeconds),
                                [&] { return mStop || !mActive || mGeneration != generation; })) {
                std::fprintf(stderr, "damaged network case hangs (> %d s): %s\n", mSeconds, mName.c_str());
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    const int mSeconds;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mStop = false;
    bool mActive = false;
    quint64 mGeneration = 0;
    std::string mName;
    std::thread mThread;
};

struct ColumnInfo
{
    QString table;
    QString column;
    QString type;
};

// A copy opened under its own connection name for damaging.
class Mutator
{
public:
    explicit Mutator(const QString& path)
    {
        mDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kMutatorConnection));
        mDb.setDatabaseName(path);
        mOpen = mDb.open();
    }
    ~Mutator()
    {
        mDb.close();
        mDb = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(kMutatorConnection));
    }
    bool open() const { return mOpen; }
    // Runs one statement; damage the engine refuses (a constraint) is not an error of the test.
    bool run(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery query(mDb);
        if (!query.prepare(sql))
            return false;
        for (const QVariant& value : values)
            query.addBindValue(value);
        return query.exec();
    }
    QList<qlonglong> rowids(const QString& table)
    {
        QList<qlonglong> ids;
        QSqlQuery query(mDb);
        if (query.exec(QStringLiteral("select rowid from \"%1\"").arg(table))) {
            while (query.next())
                ids << query.value(0).toLongLong();
        }
        return ids;
    }

private:
    QSqlDatabase mDb;
    bool mOpen = false;
};

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

class TestNetFileMutation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void damagedCopiesEndWithAnAnswer();
    void regressions_data();
    void regressions();

private:
    // Applies damage number `index` to the file at `path`; answers what it did.
    QString damage(const QString& path, QRandomGenerator& random, int index);
    QString damageBytes(const QString& path, QRandomGenerator& random, bool truncate);
    QString damageRows(const QString& path, QRandomGenerator& random, int kind);
    // Opens path through the silent entry; false with a reason on failure.
    bool openDamaged(const QString& path, QString& reason);
    void unloadScene();
    QString freshCopy(const QString& stem);

    QTemporaryDir mDir;
    QString mStoredPath;
    QList<ColumnInfo> mColumns;       // columns of tables that hold rows
    QStringList mTables;              // tables that hold rows
    std::unique_ptr<GraphicsView> mpView;
    int mCopies = 0;
};

namespace {

// A fixed-time controller with one plan and phase and a lamp on lane 11 of
// link 1, added to the loading tests' stored network.
bool addSignal(const QString& path, QString& failure)
{
    if (!DBTools::openDatabase(gDB, path, false)) {
        failure = QStringLiteral("reopen: ") + lastStorageFailure();
        return false;
    }
    DBTools::selectNetIdByName(gDB, QString());
    const long netId = gNet.netId;
    SignalController controller;
    controller.TrafficLightId = 5;
    SignalPlan plan(5, QStringLiteral("plan"), 53, 0, 0, 100000);
    SignalPhase phase;
    phase.mId = 51;
    phase.serialNumber = 1;
    phase.colorList = {{QStringLiteral("G"), 20}, {QStringLiteral("Y"), 3}, {QStringLiteral("R"), 30}};
    phase.mSignalPlan = &plan;
    plan.addPhase(&phase);
    plan.controller = &controller;
    controller.planList.append(&plan);
    SignalLamp lamp;
    lamp.signalLampID = 60;
    lamp.name = QStringLiteral("灯");
    lamp.phases = {&phase};
    lamp.phase = &phase;
    lamp.TrafficLightId = 5;
    lamp.laneID = 11;
    lamp.x = 95.0;
    lamp.y = 0.0;
    bool ok = gDB.transaction();
    ok = ok && DBTools::insertTrafficLight(gDB, netId, &controller, false);
    ok = ok && DBTools::insertSignalLamp(gDB, netId, &lamp, false);
    ok = ok && gDB.commit();
    if (!ok) {
        gDB.rollback();
        failure = QStringLiteral("cannot store the signal: ") + lastStorageFailure();
    }
    plan.controller = nullptr;
    controller.planList.clear();
    closeNetworkFile();
    return ok;
}

} // namespace

void TestNetFileMutation::initTestCase()
{
    QVERIFY(mDir.isValid());
    mStoredPath = mDir.filePath(QStringLiteral("stored.velk"));
    QString failure;
    QVERIFY2(writeNetworkFile(mStoredPath, failure), qPrintable(failure));
    closeNetworkFile();
    QVERIFY2(addSignal(mStoredPath, failure), qPrintable(failure));
    gNet.removeNet();
    Net::releaseNet();

    // The tables that hold rows, and their columns: where row damage bites.
    Mutator reader(mStoredPath);
    QVERIFY(reader.open());
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(kMutatorConnection));
    const QStringList tables = db.tables(QSql::Tables);
    for (const QString& table : tables) {
        if (table.startsWith(QLatin1String("sqlite_")) || reader.rowids(table).isEmpty())
            continue;
        mTables << table;
        QSqlQuery info(db);
        info.exec(QStringLiteral("pragma table_info(%1)").arg(quoted(table)));
        while (info.next())
            mColumns.append({table, info.value(1).toString(), info.value(2).toString().toLower()});
    }
    QVERIFY(mTables.contains(QStringLiteral("Link")));
    QVERIFY(!mColumns.isEmpty());
}

void TestNetFileMutation::init()
{
    gJsonConfig = QJsonObject();
    gJsonConfig.insert(QStringLiteral("__allowspopup"), false);
    DBTools::mDbDriver = QStringLiteral("QSQLITE");
    mpView = std::make_unique<GraphicsView>();
    gpView = mpView.get();
    gpScene = new GraphicsScene;
    gpScene->attachView(mpView.get());
}

void TestNetFileMutation::cleanup()
{
    unloadScene();
    gJsonConfig = QJsonObject();
}

void TestNetFileMutation::unloadScene()
{
    if (gpScene) {
        SceneRecords records;
        records.take();
        gpScene->removeRelations();
        gpScene->releaseItems();
        gpScene->netSelf()->removeNet();
        delete gpScene;
        gpScene = nullptr;
    }
    gpView = nullptr;
    mpView.reset();
    closeNetworkFile();
    gNet.removeNet();
    Net::releaseNet();
    MessageSeam::setHandler({});
}

QString TestNetFileMutation::freshCopy(const QString& stem)
{
    const QString path = mDir.filePath(QStringLiteral("%1-%2.velk").arg(stem).arg(++mCopies));
    QFile::remove(path);
    QFile::copy(mStoredPath, path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

bool TestNetFileMutation::openDamaged(const QString& path, QString& reason)
{
    OpenFileWatcherWindow window(nullptr);
    const bool opened = window.openFileByPath(gDB, path, -1);
    reason = window.lastErrorText();
    return opened;
}

QString TestNetFileMutation::damageBytes(const QString& path, QRandomGenerator& random, bool truncate)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return QStringLiteral("(file did not open)");
    QByteArray bytes = file.readAll();
    QString what;
    if (truncate) {
        // Whole pages or an odd length; never empty, which is a separate case.
        const int pageSize = 1024;
        const int length = random.bounded(2) == 0
                               ? qMax(1, int(random.bounded(qMax(1, bytes.size() / pageSize))) * pageSize)
                               : int(random.bounded(1, qMax(2, bytes.size())));
        bytes.truncate(length);
        what = QStringLiteral("cut to %1 bytes").arg(length);
    } else {
        const int flips = int(random.bounded(1, 17));
        // The first 100 bytes (the file header) are hit more often than their share.
        QStringList at;
        for (int i = 0; i < flips; ++i) {
            const int offset = random.bounded(4) == 0 ? int(random.bounded(qMin(100, bytes.size())))
                                                      : int(random.bounded(bytes.size()));
            bytes[offset] = char(bytes[offset] ^ char(1 << random.bounded(8)));
            at << QString::number(offset);
        }
        what = QStringLiteral("bits flipped at %1").arg(at.join(QLatin1Char(',')));
    }
    file.resize(0);
    file.seek(0);
    file.write(bytes);
    return what;
}

QString TestNetFileMutation::damageRows(const QString& path, QRandomGenerator& random, int kind)
{
    Mutator mutator(path);
    if (!mutator.open())
        return QStringLiteral("(copy did not open)");
    const ColumnInfo& column = mColumns.at(int(random.bounded(mColumns.size())));
    const QString table = quoted(column.table);
    const QString name = quoted(column.column);
    const QList<qlonglong> rows = mutator.rowids(column.table);
    const qlonglong row = rows.isEmpty() ? -1 : rows.at(int(random.bounded(rows.size())));
    const QString where = QStringLiteral(" where rowid = %1").arg(row);
    const QString cell = QStringLiteral("%1.%2 row %3").arg(column.table, column.column).arg(row);

    switch (kind) {
    case 0:
        mutator.run(QStringLiteral("update %1 set %2 = null").arg(table, name) + where);
        return QStringLiteral("NULL in ") + cell;
    case 1: {
        const QVariantList wrong{QStringLiteral("not a number"), QByteArray::fromHex("00ff10ee"),
                                 QStringLiteral("{\"broken\": [1, 2"), QStringLiteral(""), 3.75};
        const QVariant value = wrong.at(int(random.bounded(wrong.size())));
        mutator.run(QStringLiteral("update %1 set %2 = ?").arg(table, name) + where, {value});
        return QStringLiteral("wrong type %1 in %2").arg(value.toString(), cell);
    }
    case 2: {
        const QVariantList range{qlonglong(-1), qlonglong(0), qlonglong(2147483648LL),
                                 qlonglong(-2147483649LL), std::numeric_limits<qlonglong>::max(),
                                 std::numeric_limits<qlonglong>::min(), 1e308, -1e308, qlonglong(99999)};
        const QVariant value = range.at(int(random.bounded(range.size())));
        mutator.run(QStringLiteral("update %1 set %2 = ?").arg(table, name) + where, {value});
        return QStringLiteral("value %1 in %2").arg(value.toString(), cell);
    }
    case 3: {
        const QString victim = mTables.at(int(random.bounded(mTables.size())));
        const QList<qlonglong> victims = mutator.rowids(victim);
        const qlonglong gone = victims.at(int(random.bounded(victims.size())));
        mutator.run(QStringLiteral("delete from %1 where rowid = %2").arg(quoted(victim)).arg(gone));
        return QStringLiteral("row %1 of %2 deleted").arg(gone).arg(victim);
    }
    case 4: {
        // A long text, a deeply nested JSON text or a large blob.
        QVariant value;
        QString what;
        switch (random.bounded(3)) {
        case 0:
            value = QString(2 * 1024 * 1024, QLatin1Char('x'));
            what = QStringLiteral("2 MB text");
            break;
        case 1:
            value = QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'));
            what = QStringLiteral("JSON nested 100000 deep");
            break;
        default:
            value = QByteArray(4 * 1024 * 1024, '\x7f');
            what = QStringLiteral("4 MB blob");
        }
        mutator.run(QStringLiteral("update %1 set %2 = ?").arg(table, name) + where, {value});
        return what + QStringLiteral(" in ") + cell;
    }
    case 5: {
        const QString victim = mTables.at(int(random.bounded(mTables.size())));
        mutator.run(QStringLiteral("drop table %1").arg(quoted(victim)));
        return QStringLiteral("table %1 dropped").arg(victim);
    }
    case 6:
        // Fails for key columns; then the column is renamed away instead.
        if (!mutator.run(QStringLiteral("alter table %1 drop column %2").arg(table, name))) {
            mutator.run(QStringLiteral("alter table %1 rename column %2 to %3")
                            .arg(table, name, quoted(column.column + QStringLiteral("_gone"))));
        }
        return QStringLiteral("column %1.%2 removed").arg(column.table, column.column);
    default: {
        const QVariantList versions{qlonglong(0), qlonglong(1), qlonglong(5), qlonglong(6), qlonglong(7),
                                    qlonglong(-3), qlonglong(1000000)};
        const QVariant value = versions.at(int(random.bounded(versions.size())));
        if (random.bounded(4) == 0) {
            mutator.run(QStringLiteral("delete from DbVersion"));
            return QStringLiteral("stored version removed");
        }
        mutator.run(QStringLiteral("update DbVersion set versionId = ?"), {value});
        return QStringLiteral("stored version %1").arg(value.toString());
    }
    }
}

QString TestNetFileMutation::damage(const QString& path, QRandomGenerator& random, int index)
{
    // Byte damage in a quarter of the cases, row damage in the rest.
    const int kind = index % 12;
    if (kind == 0)
        return damageBytes(path, random, false);
    if (kind == 1)
        return damageBytes(path, random, true);
    if (kind == 2) {
        QFile::resize(path, 0);
        return QStringLiteral("empty file");
    }
    return damageRows(path, random, (kind - 3) % 8);
}

void TestNetFileMutation::damagedCopiesEndWithAnAnswer()
{
    bool numberOk = false;
    int cases = qEnvironmentVariableIntValue("QUOREL_FUZZ_CASES", &numberOk);
    if (!numberOk || cases <= 0)
        cases = 240;
    quint32 seed = quint32(qEnvironmentVariableIntValue("QUOREL_FUZZ_SEED", &numberOk));
    if (!numberOk)
        seed = 20261217u;
    QRandomGenerator random(seed);
    CaseWatchdog watchdog(qEnvironmentVariableIsSet("QUOREL_FUZZ_CASE_SECONDS")
                              ? qEnvironmentVariableIntValue("QUOREL_FUZZ_CASE_SECONDS")
                              : 120);
    int opened = 0;
    int refused = 0;
    for (int i = 0; i < cases; ++i) {
        const QString path = freshCopy(QStringLiteral("damaged"));
        const QString what = damage(path, random, i);
        const QString name = QStringLiteral("case %1 (seed %2): %3").arg(i).arg(seed).arg(what);
        watchdog.begin(name);
        QString reason;
        const bool ok = openDamaged(path, reason);
        watchdog.end();
        QVERIFY2(ok || !reason.trimmed().isEmpty(), qPrintable(name + QStringLiteral(": refused without a reason")));
        ok ? ++opened : ++refused;
        unloadScene();
        init();
        QFile::remove(path);
    }
    qInfo("%d damaged copies: %d opened, %d refused with a reason (seed %u)", cases, opened, refused, seed);
}

// Damage that once crashed or hung the loading, one row each.
void TestNetFileMutation::regressions_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("opens");
    QTest::newRow("intact") << QStringList() << true;
    QTest::newRow("vertex far away") << QStringList{QStringLiteral("update Vertex set X = 9223372036854775807 where rowid = 2")} << true;
}

void TestNetFileMutation::regressions()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, opens);
    const QString path = freshCopy(QStringLiteral("regression"));
    {
        Mutator mutator(path);
        QVERIFY(mutator.open());
        for (const QString& statement : qAsConst(statements))
            QVERIFY2(mutator.run(statement), qPrintable(statement));
    }
    QString reason;
    const bool ok = openDamaged(path, reason);
    QCOMPARE(ok, opens);
    if (!ok)
        QVERIFY(!reason.isEmpty());
}

QUOREL_TEST_MAIN(TestNetFileMutation)
#include "tst_NetFileMutation.moc"
