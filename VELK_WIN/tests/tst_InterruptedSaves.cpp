// Saves cut off by a kill, a full disk or a second process: a child program
// (netfile_saver) opens a stored network in an offscreen main window, adds a
// link and saves, saves as or converts; the test kills it (SIGKILL) at points
// spread over the command's run time. Afterwards the network file must hold
// the network as it was before the command or as the completed command
// leaves it, field by field; a copy or converted file must be absent or
// whole; and no visible partial file may be left beside the network.

#include "tst_NetLoading_fixture.h"

#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtSql/QSqlRecord>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

using namespace LoadingFixture;

namespace {

constexpr int kKillPoints = 8;

// Every table but the log, row by row in storage order: the network as stored.
QStringList storedRows(const QString& path)
{
    QStringList rows;
    const QString name = QStringLiteral("interrupted-reader");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            return {QStringLiteral("(does not open: %1)").arg(db.lastError().text())};
        QStringList tables = db.tables(QSql::Tables);
        tables.sort();
        for (const QString& table : qAsConst(tables)) {
            // The log and the id counters are bookkeeping, not the network (an
            // opened network reserves a block of ids at once).
            if (table == QLatin1String("Logger") || table == QLatin1String("IDGenerater") ||
                table.startsWith(QLatin1String("sqlite_")))
                continue;
            QSqlQuery query(db);
            if (!query.exec(QStringLiteral("select * from \"%1\" order by rowid").arg(table))) {
                rows << QStringLiteral("%1: unreadable: %2").arg(table, query.lastError().text());
                continue;
            }
            while (query.next()) {
                QStringList fields;
                const QSqlRecord record = query.record();
                for (int i = 0; i < record.count(); ++i) {
                    // The time of the save is the one field that differs run by run.
                    const bool stamp = record.fieldName(i) == QLatin1String("saveDate");
                    fields << record.fieldName(i) + QLatin1Char('=') +
                                  (stamp ? QStringLiteral("(time)") : query.value(i).toString());
                }
                rows << table + QLatin1String(": ") + fields.join(QLatin1Char(','));
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// A converted file is upgraded when the program opens it: a kill can come
// before or during that upkeep, which the next opening completes. Both sides
// of a comparison are opened that way first.
void openAsTheProgramDoes(const QString& path)
{
    DBTools::openDatabase(gDB, path, true);
    closeNetworkFile();
}

struct ChildRun
{
    bool ready = false;
    bool finished = false;   // printed its "done" line
    QString output;
    qint64 runNs = 0;        // from "ready" to "done"
};

// Runs the saver; killAfterNs >= 0 kills it that long after it is ready.
ChildRun runSaver(const QString& command, const QString& net, const QString& program, const QString& target,
                  qint64 sizeLimit = 0, qint64 killAfterNs = -1)
{
    ChildRun run;
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral(NETFILE_SAVER),
                {command, net, program, target, QString::number(sizeLimit)});
    if (!child.waitForStarted(30000))
        return run;
    QElapsedTimer clock;
    while (!run.ready && child.state() != QProcess::NotRunning) {
        child.waitForReadyRead(1000);
        run.output += QString::fromUtf8(child.readAll());
        run.ready = run.output.contains(QLatin1String("ready\n"));
    }
    clock.start();
    if (run.ready && killAfterNs >= 0) {
        const qint64 until = killAfterNs;
        while (clock.nsecsElapsed() < until) {
        }
        ::kill(pid_t(child.processId()), SIGKILL);
    }
    child.waitForFinished(120000);
    run.runNs = clock.nsecsElapsed();
    run.output += QString::fromUtf8(child.readAll());
    run.finished = run.output.contains(QLatin1String("done "));
    return run;
}

// The first rows that set a file apart from both expected networks.
QString differences(const QStringList& rows, const QStringList& before, const QStringList& after)
{
    const QSet<QString> have(rows.cbegin(), rows.cend());
    const QSet<QString> was(before.cbegin(), before.cend());
    const QSet<QString> will(after.cbegin(), after.cend());
    QStringList lines;
    for (const QString& row : (was - have).values().mid(0, 2))
        lines << QStringLiteral("lost from before: ") + row.left(120);
    for (const QString& row : (have - was).values().mid(0, 2))
        lines << QStringLiteral("not before: ") + row.left(120);
    for (const QString& row : (will - have).values().mid(0, 2))
        lines << QStringLiteral("lost from after: ") + row.left(120);
    for (const QString& row : (have - will).values().mid(0, 2))
        lines << QStringLiteral("not after: ") + row.left(120);
    lines << QStringLiteral("rows %1, before %2, after %3").arg(rows.size()).arg(before.size()).arg(after.size());
    return lines.join(QLatin1Char('\n'));
}

QStringList visibleFiles(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files);
    names.sort();
    return names;
}

// One case's folders: the network in net/, the program folder in program/.
struct CaseFolder
{
    CaseFolder(const QString& root, const QString& name, const QString& stored)
        : net(root + QLatin1Char('/') + name + QStringLiteral("/net")),
          program(root + QLatin1Char('/') + name + QStringLiteral("/program"))
    {
        QDir().mkpath(net);
        QDir().mkpath(program);
        file = net + QStringLiteral("/n.velk");
        QFile::copy(stored, file);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }
    QString target() const { return net + QStringLiteral("/copy.velk"); }
    QString converted() const { return net + QStringLiteral("/n_ver6.velk"); }
    QString net;
    QString program;
    QString file;
};

} // namespace

class TestInterruptedSaves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        mStored = mDir.filePath(QStringLiteral("stored.velk"));
        QString failure;
        QVERIFY2(writeNetworkFile(mStored, failure), qPrintable(failure));
        closeNetworkFile();
        gNet.removeNet();
        Net::releaseNet();

        // The network as the command finds it: opened and edited, not saved.
        CaseFolder before(mDir.path(), QStringLiteral("before"), mStored);
        const ChildRun run = runSaver(QStringLiteral("none"), before.file, before.program, QString());
        QVERIFY2(run.finished, qPrintable(run.output));
        mBefore = storedRows(before.file);
        QVERIFY(!mBefore.isEmpty());
    }

    void killedCommandsLeaveOneWholeNetwork_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("save (with its backup)") << "save";
        QTest::newRow("save as") << "saveas";
        QTest::newRow("conversion to the multi-network form") << "convert";
    }
    void killedCommandsLeaveOneWholeNetwork()
    {
        QFETCH(QString, command);
        // The completed command: what an uninterrupted run leaves.
        CaseFolder full(mDir.path(), command + QStringLiteral("-full"), mStored);
        const ChildRun complete = runSaver(command, full.file, full.program, full.target());
        if (qEnvironmentVariableIsSet("QUOREL_SHOW_SAVER"))
            qInfo().noquote() << complete.output;
        QVERIFY2(complete.finished && complete.output.contains(QLatin1String("done ok")),
                 qPrintable(complete.output));
        const QStringList after = storedRows(full.file);
        const QString product = command == QLatin1String("saveas")    ? full.target()
                                : command == QLatin1String("convert") ? full.converted()
                                                                       : QString();
        if (!product.isEmpty())
            openAsTheProgramDoes(product);
        const QStringList productRows = product.isEmpty() ? QStringList() : storedRows(product);
        const QStringList backups = QDir(full.program + QStringLiteral("/Backup")).entryList(QDir::Files);
        const qint64 backupSize =
            backups.isEmpty() ? -1 : QFileInfo(full.program + QStringLiteral("/Backup/") + backups.first()).size();
        if (command == QLatin1String("save"))
            QVERIFY(after != mBefore);

        for (int point = 0; point < kKillPoints; ++point) {
            const QString name = QStringLiteral("%1-kill-%2").arg(command).arg(point);
            CaseFolder cut(mDir.path(), name, mStored);
            const qint64 delay = complete.runNs * (2 * point + 1) / (2 * kKillPoints);
            const ChildRun run = runSaver(command, cut.file, cut.program, cut.target(), 0, delay);
            QVERIFY2(run.ready, qPrintable(name + QStringLiteral(": ") + run.output));

            const QStringList rows = storedRows(cut.file);
            // A save-as writes the network into the open file before copying it
            // to its target, then gives the open file its old content back.
            const bool written = command == QLatin1String("saveas") && rows == productRows;
            QVERIFY2(rows == mBefore || rows == after || written,
                     qPrintable(name + QStringLiteral(": the network file holds neither network: ") +
                                differences(rows, mBefore, productRows.isEmpty() ? after : productRows)));
            const QString cutProduct = command == QLatin1String("saveas")    ? cut.target()
                                       : command == QLatin1String("convert") ? cut.converted()
                                                                              : QString();
            if (!cutProduct.isEmpty() && QFileInfo::exists(cutProduct))
                openAsTheProgramDoes(cutProduct);
            if (!cutProduct.isEmpty() && QFileInfo::exists(cutProduct))
                QVERIFY2(storedRows(cutProduct) == productRows,
                         qPrintable(name + QStringLiteral(": partial product: ") +
                                    differences(storedRows(cutProduct), productRows, productRows)));

            // Beside the network only what belongs there: the network, its
            // journal (the next opening rolls it back) and the finished product.
            for (const QString& file : visibleFiles(cut.net)) {
                const QString path = cut.net + QLatin1Char('/') + file;
                // The old content of a save-as's open file, whole, under its own name.
                if (command == QLatin1String("saveas") && file == QLatin1String("n-savedataastemp.velk")) {
                    QVERIFY2(storedRows(path) == mBefore, qPrintable(name + QStringLiteral(": partial safety copy")));
                    continue;
                }
                const bool expected = path == cut.file || path == cut.file + QStringLiteral("-journal") ||
                                      (!cutProduct.isEmpty() && (path == cutProduct ||
                                                                 path == cutProduct + QStringLiteral("-journal")));
                QVERIFY2(expected, qPrintable(name + QStringLiteral(": left behind: ") + file));
            }
            // A backup that has its name is whole.
            for (const QString& file : visibleFiles(cut.program + QStringLiteral("/Backup")))
                QCOMPARE(QFileInfo(cut.program + QStringLiteral("/Backup/") + file).size(), backupSize);
            QDir(mDir.path() + QLatin1Char('/') + name).removeRecursively();
        }
    }

    void aFullDiskReportsTheFailureAndKeepsTheFile()
    {
        CaseFolder full(mDir.path(), QStringLiteral("full-disk"), mStored);
        // Every file write past 4 KiB fails as on a full disk.
        const ChildRun run = runSaver(QStringLiteral("save"), full.file, full.program, QString(), 4096);
        if (qEnvironmentVariableIsSet("QUOREL_SHOW_SAVER"))
            qInfo().noquote() << run.output;
        QVERIFY2(run.finished, qPrintable(run.output));
        QVERIFY2(run.output.contains(QLatin1String("done failed")), qPrintable(run.output));
        QCOMPARE(storedRows(full.file), mBefore);
        for (const QString& file : visibleFiles(full.net))
            QVERIFY2(file == QLatin1String("n.velk") || file == QLatin1String("n.velk-journal"), qPrintable(file));
    }

    void aSecondProcessOpeningDuringSavesGetsAnAnswer()
    {
        CaseFolder shared(mDir.path(), QStringLiteral("shared"), mStored);
        QProcess saver;
        saver.setProcessChannelMode(QProcess::MergedChannels);
        saver.start(QStringLiteral(NETFILE_SAVER),
                    {QStringLiteral("saveloop"), shared.file, shared.program, QString(), QStringLiteral("0")});
        QVERIFY(saver.waitForStarted(30000));
        QString output;
        while (!output.contains(QLatin1String("saved")) && saver.state() != QProcess::NotRunning) {
            saver.waitForReadyRead(1000);
            output += QString::fromUtf8(saver.readAll());
        }
        QVERIFY2(output.contains(QLatin1String("saved")), qPrintable(output));

        // This process opens the same file again and again while the other saves.
        int opened = 0;
        int refused = 0;
        QStringList reasons;
        QStringList whole;
        for (int i = 0; i < 12; ++i) {
            auto view = std::make_unique<GraphicsView>();
            gpView = view.get();
            gpScene = new GraphicsScene;
            gpScene->attachView(view.get());
            {
                OpenFileWatcherWindow window(nullptr);
                if (window.openFileByPath(gDB, shared.file, -1)) {
                    ++opened;
                    // An opening that succeeds has the whole network, never a part.
                    if (whole.isEmpty())
                        whole = registries();
                    QCOMPARE(registries(), whole);
                } else {
                    ++refused;
                    reasons << window.lastErrorText();
                    QVERIFY2(!window.lastErrorText().isEmpty(), "refused without a reason");
                }
            }
            SceneRecords records;
            records.take();
            gpScene->removeRelations();
            gpScene->releaseItems();
            gpScene->netSelf()->removeNet();
            delete gpScene;
            gpScene = nullptr;
            gpView = nullptr;
            closeNetworkFile();
            gNet.removeNet();
            Net::releaseNet();
            output += QString::fromUtf8(saver.readAll());
        }
        ::kill(pid_t(saver.processId()), SIGKILL);
        saver.waitForFinished(30000);
        output += QString::fromUtf8(saver.readAll());
        qInfo("while saving elsewhere: %d openings, %d refused (%s)", opened, refused,
              qPrintable(reasons.join(QLatin1String("; "))));
        // Whatever the second process did, the saver never failed for it and the file is whole.
        QVERIFY2(!output.contains(QLatin1String("save failed")) || output.contains(QLatin1String("lock")) ||
                     output.contains(QLatin1String("busy")),
                 qPrintable(output.right(2000)));
        const QStringList rows = storedRows(shared.file);
        QVERIFY(!rows.isEmpty());
        QVERIFY(!rows.first().startsWith(QLatin1String("(does not open")));
    }

private:
    QTemporaryDir mDir;
    QString mStored;
    QStringList mBefore;
};

QUOREL_TEST_MAIN(TestInterruptedSaves)
#include "tst_InterruptedSaves.moc"
