#include "tst_NetFiles_fixture.h"

#include "VELK_WIN/common/UiTextTable.h"

#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/pedestrian/TGraphicsRectItem.h"
#include "VELK_NET/items/zones/GReconstruction.h"
#include "VELK_DB/records/zones/Reconstruction.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

using namespace NetFilesTest;

namespace {

const QString kCopyWord = QStringLiteral("副本");

void touch(const QString& path, const QDateTime& modified, const QByteArray& content = QByteArray("x"))
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

QStringList namesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

} // namespace

class TestNetFiles : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QDir(FileHelper::backupDir()).removeRecursively();
        QDir(FileHelper::tempDir()).removeRecursively();
    }

    // ---- Saving -----------------------------------------------------------------------

    void saveWritesTheSceneOnceAndReadsBack_data()
    {
        QTest::addColumn<long>("version");
        QTest::newRow("single-network file") << 5L;
        QTest::newRow("multi-network file") << 6L;
    }
    void saveWritesTheSceneOnceAndReadsBack()
    {
        QFETCH(long, version);
        QTemporaryDir dir;
        Session session;
        const QString path = dir.filePath(QStringLiteral("a.velk"));
        QVERIFY(session.open(path, version));
        QVERIFY(session.addLink(QStringLiteral("north"), 0));
        QVERIFY(session.addLink(QStringLiteral("south"), 50));
        const QVariant netsBefore = scalar(path, QStringLiteral("select count(*) from Net"));

        QVERIFY(gpSaveDataWatcherWindow);
        QVERIFY(gpSaveDataWatcherWindow->saveNet(false));
        // A second save replaces what the first wrote.
        QVERIFY(gpSaveDataWatcherWindow->saveNet(false));

        QCOMPARE(storedLinkNames(path, gNet.netId), (QStringList{"north", "south"}));
        // A multi-network file keeps one copy of the network however often it is saved.
        QCOMPARE(scalar(path, QStringLiteral("select count(*) from Net")).toInt(),
                 std::max(1, netsBefore.toInt()));
    }

    void aFailingKindRollsTheWholeSaveBack_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("failedStep");
        QTest::addColumn<QString>("reportEnd");
        QTest::newRow("links refused") << "Link"
                                       << "insertLink"
                                       << "refused Unable to fetch row";
        // The settings record that fails and every later one are listed, without a step name.
        QTest::newRow("network settings refused")
            << "Configuration"
            << ""
            << "Failed to save configuration\r\nFailed to save net display config\r\n"
               "Failed to save simulation configuration";
    }
    void aFailingKindRollsTheWholeSaveBack()
    {
        QFETCH(QString, table);
        QFETCH(QString, failedStep);
        QFETCH(QString, reportEnd);
        QTemporaryDir dir;
        Session session;
        const QString path = dir.filePath(QStringLiteral("a.velk"));
        QVERIFY(session.open(path, 5));
        QVERIFY(session.addLink(QStringLiteral("kept"), 0));
        QVERIFY(gpSaveDataWatcherWindow->saveNet(false));
        QVERIFY(session.addLink(QStringLiteral("added"), 50));

        QSqlQuery trigger(gDB);
        QVERIFY2(trigger.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                  .arg(table)),
                 qPrintable(trigger.lastError().text()));
        ShellTest::MessageRecorder boxes(QMessageBox::Yes);
        QVERIFY(!gpSaveDataWatcherWindow->saveNet(false));

        // Nothing of the failed save reached the file: the earlier save is intact.
        QCOMPARE(storedLinkNames(path, gNet.netId), QStringList{"kept"});
        QCOMPARE(boxes.messages.size(), 2);
        if (!failedStep.isEmpty())
            QVERIFY2(boxes.messages.at(0).text.startsWith(QStringLiteral("Failed operation: %1\n").arg(failedStep)),
                     qPrintable(boxes.messages.at(0).text));
        QVERIFY2(boxes.messages.at(0).text.endsWith(reportEnd), qPrintable(boxes.messages.at(0).text));
        QCOMPARE(boxes.messages.at(0).title, uiTextTable()[434]);
        QCOMPARE(boxes.messages.at(1).text, uiTextTable()[437]);
    }

    void aFailedSaveWithoutPopupsShowsNothing()
    {
        QTemporaryDir dir;
        Session session;
        QVERIFY(session.open(dir.filePath(QStringLiteral("a.velk")), 5));
        QVERIFY(session.addLink(QStringLiteral("x"), 0));
        QSqlQuery(gDB).exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Link BEGIN SELECT RAISE(ABORT, 'no'); END"));
        gJsonConfig.insert(QStringLiteral("__allowspopup"), false);
        ShellTest::MessageRecorder boxes;
        QVERIFY(!gpSaveDataWatcherWindow->saveNet(false));
        QVERIFY(boxes.messages.isEmpty());
    }


    void aReconstructionWithoutBorrowingIsWrittenAndNotMadeToBorrow()
    {
        QTemporaryDir dir;
        Session session;
        QVERIFY(session.open(dir.filePath(QStringLiteral("a.velk")), 5));
        QVERIFY(session.addLink(QStringLiteral("road"), 0));
        auto* record = new Reconstruction;
        record->reconstructionId = 51;
        auto* reconstruction = new GReconstruction(record, true);
        gpScene->addCustomerItem(reconstruction);

        session.window->processBeforeUpdateToDB6();
        QVERIFY(!reconstruction->mbRevertedForSave);
        QVERIFY(gpSaveDataWatcherWindow->saveNet(false));
        QVERIFY(!reconstruction->isLanesBorrowed());
        QCOMPARE(scalar(dir.filePath(QStringLiteral("a.velk")), QStringLiteral("select count(*) from Reconstruction"))
                     .toInt(),
                 1);
    }

    // ---- Save-as and copies -----------------------------------------------------------------

    void saveAsMovesToTheTargetAndKeepsTheOpenFile()
    {
        QTemporaryDir dir;
        Session session;
        const QString path = dir.filePath(QStringLiteral("a.velk"));
        QVERIFY(session.open(path, 5));
        QVERIFY(session.addLink(QStringLiteral("first"), 0));
        QVERIFY(gpSaveDataWatcherWindow->saveNet(false));
        QVERIFY(session.addLink(QStringLiteral("second"), 50));
        // The chosen name exists already: the copy goes beside it.
        const QString chosen = dir.filePath(QStringLiteral("b.velk"));
        touch(chosen, QDateTime::currentDateTime(), "occupied");
        ChooserAnswer chooser(chosen);
        ShellTest::MessageRecorder boxes;

        session.window->saveAs();

        const QString target = dir.filePath(QStringLiteral("b-") + kCopyWord + QStringLiteral("1.velk"));
        QCOMPARE(storedLinkNames(target, gNet.netId), (QStringList{"first", "second"}));
        QCOMPARE(storedLinkNames(path, gNet.netId), QStringList{"first"});
        QCOMPARE(QFile(chosen).size(), qint64(8));
        QCOMPARE(gDB.databaseName(), target);
        // The safety copy has taken the open file's place; nothing is left beside it.
        QCOMPARE(namesIn(dir.path()), (QStringList{"a.velk", "b-" + kCopyWord + "1.velk", "b.velk"}));
        // The open file is listed as it is saved, the target once it is open.
        QCOMPARE(VELKTestAccess::recentActions(*session.window).keys(), (QStringList{path, target}));
        QVERIFY(boxes.messages.isEmpty());
    }

    void copiesNeverOverwriteAndNeverOpenToOthers_data()
    {
        QTest::addColumn<int>("sourceMode");
        QTest::addColumn<int>("expectedMode");
        QTest::newRow("private file") << 0600 << 0600;
        QTest::newRow("readable by all") << 0644 << 0644;
        QTest::newRow("writable by all") << 0666 << 0664;
        QTest::newRow("read-only file") << 0400 << 0600;
    }
    void copiesNeverOverwriteAndNeverOpenToOthers()
    {
        QFETCH(int, sourceMode);
        QFETCH(int, expectedMode);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("s.velk"));
        touch(source, QDateTime::currentDateTime(), "content");
        QVERIFY(::chmod(QFile::encodeName(source).constData(), mode_t(sourceMode)) == 0);

        const QString target = dir.filePath(QStringLiteral("t.velk"));
        QVERIFY(SaveDataWatcherWindow::copyFileSafely(source, target));
        QCOMPARE(int(modeOf(target)), expectedMode);
        QCOMPARE(QFile(target).size(), qint64(7));

        touch(source, QDateTime::currentDateTime(), "changed content");
        QVERIFY(!SaveDataWatcherWindow::copyFileSafely(source, target));
        QCOMPARE(QFile(target).size(), qint64(7));
        QCOMPARE(namesIn(dir.path()), (QStringList{"s.velk", "t.velk"}));
    }

    void nextFreeCopyPathCountsUp_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free name") << QStringList{} << "n.velk"
                                   << "n.velk";
        QTest::newRow("taken name") << QStringList{"n.velk"} << "n.velk" << "n-" + kCopyWord + "1.velk";
        QTest::newRow("first copy taken") << QStringList{"n.velk", "n-" + kCopyWord + "1.velk"} << "n.velk"
                                          << "n-" + kCopyWord + "2.velk";
        QTest::newRow("two suffixes") << QStringList{"n.b.velk"} << "n.b.velk" << "n-" + kCopyWord + "1.b.velk";
    }
    void nextFreeCopyPathCountsUp()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, asked);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        for (const QString& name : existing)
            touch(dir.filePath(name), QDateTime::currentDateTime());
        QCOMPARE(SaveDataWatcherWindow::nextFreeCopyPath(dir.filePath(asked)), dir.filePath(expected));
    }


    void aSavedTemporaryNetworkOffersACopy_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("occupied");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("copy to a new file") << "copy" << false << QStringList{};
        QTest::newRow("dialog cancelled") << "" << false << QStringList{};
        QTest::newRow("name taken") << "copy" << true << QStringList{uiTextTable()[451]};
    }
    void aSavedTemporaryNetworkOffersACopy()
    {
        QFETCH(QString, answer);
        QFETCH(bool, occupied);
        QFETCH(QStringList, boxes);
        QTemporaryDir dir;
        Session session;
        session.window->createTmpNetFile();
        const QString temporary = gDB.databaseName();
        QVERIFY(session.addLink(QStringLiteral("drawn"), 0));
        const QString target = answer.isEmpty() ? QString() : dir.filePath(answer) + QStringLiteral(".velk");
        if (occupied)
            touch(target, QDateTime::currentDateTime(), "occupied");
        ChooserAnswer chooser(answer.isEmpty() ? QString() : dir.filePath(answer));
        ShellTest::MessageRecorder shown;

        gpSaveDataWatcherWindow->saveData();

        // The temporary network is saved in every case.
        QCOMPARE(storedLinkNames(temporary, gNet.netId), QStringList{"drawn"});
        QCOMPARE(chooser.requests.first().caption, uiTextTable()[449]);
        QCOMPARE(shown.texts(), boxes);
        const bool bCopied = !answer.isEmpty() && !occupied;
        QCOMPARE(gDB.databaseName(), bCopied ? target : temporary);
        if (bCopied)
            QCOMPARE(storedLinkNames(target, gNet.netId), QStringList{"drawn"});
        if (occupied)
            QCOMPARE(QFile(target).size(), qint64(8));
    }

    // ---- Backups -------------------------------------------------------------------------

    void backupsBelongOnlyToTheirOwnFile_data()
    {
        QTest::addColumn<QString>("netFile");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("expected");
        const QStringList present{"a_20260101000000.backup", "ba_20260101000000.backup", "a_2026.backup",
                                  "a_20260101000000.backup.old", "a.velk_20260101000000.backup",
                                  "a_20260102000000.BACKUP"};
        QTest::newRow("a.velk") << "a.velk" << present
                                << QStringList{"a_20260101000000.backup", "a_20260102000000.BACKUP"};
        QTest::newRow("ba.velk") << "ba.velk" << present << QStringList{"ba_20260101000000.backup"};
        QTest::newRow("a.b.velk has the base name a")
            << "a.b.velk" << present << QStringList{"a_20260101000000.backup", "a_20260102000000.BACKUP"};
    }
    void backupsBelongOnlyToTheirOwnFile()
    {
        QFETCH(QString, netFile);
        QFETCH(QStringList, present);
        QFETCH(QStringList, expected);
        QVERIFY(QDir().mkpath(FileHelper::backupDir()));
        QDateTime when = QDateTime::currentDateTime().addDays(-1);
        for (const QString& name : present) {
            touch(FileHelper::backupDir() + QLatin1Char('/') + name, when);
            when = when.addSecs(60);
        }
        QStringList found;
        for (const QString& path : VELK::backupsOf(QStringLiteral("/nets/") + netFile))
            found << QFileInfo(path).fileName();
        QCOMPARE(found, expected);
    }

    void saveKeepsTenBackupsAndDropsTheOldest()
    {
        QTemporaryDir dir;
        Session session;
        const QString path = dir.filePath(QStringLiteral("a.velk"));
        QVERIFY(session.open(path, 5));
        QVERIFY(session.addLink(QStringLiteral("x"), 0));
        const QString folder = FileHelper::backupDir();
        QVERIFY(QDir().mkpath(folder));
        const QDateTime start = QDateTime::currentDateTime().addDays(-2);
        QStringList own;
        for (int i = 0; i < 10; ++i) {
            own << QStringLiteral("a_202601010000%1.backup").arg(i, 2, 10, QLatin1Char('0'));
            touch(folder + QLatin1Char('/') + own.last(), start.addSecs(60 * i));
        }
        // Another file's backup that an older containment test would have counted, and deleted.
        touch(folder + QStringLiteral("/ba_20250101000000.backup"), start.addDays(-30));

        ShellTest::MessageRecorder boxes;
        session.window->saveNetData(false, false);

        const QStringList backups = VELK::backupsOf(path);
        QCOMPARE(backups.size(), 10);
        QVERIFY(!QFileInfo::exists(folder + QLatin1Char('/') + own.first()));
        for (int i = 1; i < 10; ++i)
            QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + own.at(i)));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/ba_20250101000000.backup")));
        // The new backup is the file as it was before this save, under its time.
        const QString newest = QFileInfo(backups.last()).fileName();
        QVERIFY2(!own.contains(newest), qPrintable(newest));
        QVERIFY(QRegularExpression(QStringLiteral("^a_[0-9]{14}\\.backup$")).match(newest).hasMatch());
        QVERIFY(!(modeOf(backups.last()) & S_IWOTH));
        // No partial copy is left behind.
        QCOMPARE(namesIn(folder).size(), 11);
        QVERIFY(scalar(path, QStringLiteral("select count(*) from Logger where operation = 'log'")).toInt() >= 1);
    }

    // ---- Temporary networks ---------------------------------------------------------------

    void temporaryNetworksStayInTheProcessFolder()
    {
        Session session;
        const QString shared = FileHelper::tempDir();
        const QString other = shared + QStringLiteral("/other-instance");
        QVERIFY(QDir().mkpath(other));
        touch(shared + QStringLiteral("/Net001.tmp"), QDateTime::currentDateTime());
        touch(other + QStringLiteral("/Net001.tmp"), QDateTime::currentDateTime());
        const QString own = VELK::tempNetFolder();
        QVERIFY(QDir().mkpath(own));
        touch(own + QStringLiteral("/Net002.tmp"), QDateTime::currentDateTime());

        session.window->createTmpNetFile();

        const QString created = own + QStringLiteral("/Net001.tmp");
        QCOMPARE(gDB.databaseName(), created);
        QCOMPARE(namesIn(own), QStringList{"Net001.tmp"});
        QVERIFY(QFileInfo::exists(shared + QStringLiteral("/Net001.tmp")));
        QVERIFY(QFileInfo::exists(other + QStringLiteral("/Net001.tmp")));
        QCOMPARE(session.window->readDataFromReg(QStringLiteral("dbFilePath")).toString(), created);
        // Temporary networks never enter the recent list.
        QVERIFY(VELKTestAccess::recentActions(*session.window).isEmpty());
    }

    void savingATemporaryNetworkAsksForAFileAndMakesNoBackup()
    {
        QTemporaryDir dir;
        Session session;
        session.window->createTmpNetFile();
        const QString temporary = gDB.databaseName();
        QVERIFY(session.addLink(QStringLiteral("drawn"), 0));
        const QString target = dir.filePath(QStringLiteral("kept"));
        ChooserAnswer chooser(target);
        ShellTest::MessageRecorder boxes;

        session.window->saveNetData(false, false);

        QCOMPARE(chooser.requests.size(), 1);
        QCOMPARE(chooser.requests.first().caption, uiTextTable()[450]);
        QCOMPARE(chooser.requests.first().dir,
                 FileHelper::dataDir() + QStringLiteral("/Net001-") + kCopyWord + QStringLiteral(".velk"));
        QCOMPARE(gDB.databaseName(), target + QStringLiteral(".velk"));
        QCOMPARE(storedLinkNames(target + QStringLiteral(".velk"), gNet.netId), QStringList{"drawn"});
        QVERIFY(QFileInfo::exists(temporary));
        QVERIFY(VELK::backupsOf(temporary).isEmpty());
        QCOMPARE(scalar(target + QStringLiteral(".velk"),
                        QStringLiteral("select count(*) from Logger where operation = 'log'"))
                     .toInt(),
                 0);
    }

    // ---- Conversion to the multi-network schema --------------------------------------------

    void conversionWritesANewVersion6File_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("with suffix") << "n.velk"
                                     << "n_ver6.velk";
        QTest::newRow("without suffix") << "x"
                                        << "x_ver6.velk";
    }
    void conversionWritesANewVersion6File()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        Session session;
        const QString path = dir.filePath(name);
        QVERIFY(session.open(path, 5));
        QVERIFY(session.addLink(QStringLiteral("road"), 0));
        QVERIFY(gpSaveDataWatcherWindow->saveNet(false));
        const QByteArray before = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        session.window->setWindowTitle(QStringLiteral("QUOREL--") + path);

        session.window->updateToDB6();

        const QString converted = dir.filePath(expected);
        QCOMPARE(gDB.databaseName(), converted);
        QCOMPARE(scalar(converted, QStringLiteral("select versionId from DbVersion")).toInt(), 6);
        QCOMPARE(storedLinkNames(converted, gNet.netId), QStringList{"road"});
        QVERIFY(scalar(converted, QStringLiteral("select count(*) from Logger where operation = 'updateToDBVer6'"))
                    .toInt() == 1);
        QCOMPARE(session.window->windowTitle(), QStringLiteral("QUOREL--") + converted);
        QCOMPARE(session.window->readDataFromReg(QStringLiteral("dbFilePath")).toString(), converted);
        // Nothing half-written is left, and the old file is as it was.
        QStringList both{expected, name};
        both.sort();
        QCOMPARE(namesIn(dir.path()), both);
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), before);
    }

    void aConversionTargetThatCannotBeMadeLeavesTheOldFileOpen()
    {
        QTemporaryDir dir;
        Session session;
        const QString path = dir.filePath(QStringLiteral("n.velk"));
        QVERIFY(session.open(path, 5));
        // A folder where the new file would be written.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral(".n_ver6.velk.converting"))));
        ShellTest::MessageRecorder boxes;

        session.window->updateToDB6();

        QCOMPARE(gDB.databaseName(), path);
        QVERIFY(gDB.isOpen());
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("n_ver6.velk"))));
        QVERIFY(boxes.messages.isEmpty());
    }

    void aVersion6FileIsNotConvertedAgain()
    {
        QTemporaryDir dir;
        Session session;
        QVERIFY(session.open(dir.filePath(QStringLiteral("m.velk")), 6));
        ShellTest::MessageRecorder boxes;
        session.window->updateToDB6();
        QCOMPARE(boxes.texts(), QStringList{uiTextTable()[537].arg(DBTools::dbVer())});
        QCOMPARE(namesIn(dir.path()), QStringList{"m.velk"});
    }


    // ---- Opening, closing, new networks ------------------------------------------------------

    void theSaveQuestionComesWhereTheCommandAsksIt_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("asked");
        QTest::newRow("new file with edits") << "newFile"
                                             << "edits" << true;
        QTest::newRow("new file with a pedestrian area") << "newFile"
                                                         << "pedestrian area" << true;
        QTest::newRow("new file over an edited temporary network") << "newFile"
                                                                   << "temporary with edits" << false;
        QTest::newRow("open with a pedestrian area") << "openDbFile"
                                                     << "pedestrian area" << true;
        QTest::newRow("close with edits") << "closeNet"
                                          << "edits" << true;
        QTest::newRow("close with a pedestrian area") << "closeNet"
                                                      << "pedestrian area" << false;
        QTest::newRow("recent network with edits") << "openRecentNet"
                                                   << "edits" << true;
        QTest::newRow("recent network with a pedestrian area") << "openRecentNet"
                                                               << "pedestrian area" << false;
    }
    void theSaveQuestionComesWhereTheCommandAsksIt()
    {
        QFETCH(QString, command);
        QFETCH(QString, situation);
        QFETCH(bool, asked);
        QTemporaryDir dir;
        Session session;
        if (situation.startsWith(QLatin1String("temporary")))
            session.window->createTmpNetFile();
        else
            QVERIFY(session.open(dir.filePath(QStringLiteral("a.velk")), 5));
        if (situation.contains(QLatin1String("edits")))
            gpScene->appendOper(new OneOper(QStringLiteral("edit")));
        else
            gpScene->mlRectArea.append(new TGraphicsRectItem(QLineF(0, 0, 10, 10)));
        const QString other = dir.filePath(QStringLiteral("b.velk"));
        QVERIFY(session.window->createNetFileWithResource(other, 5, true));
        ChooserAnswer chooser;
        ShellTest::MessageRecorder boxes(QMessageBox::No);
        QSignalSpy before(session.window.get(), &VELK::signalBeforeOpenNet);

        if (command == QLatin1String("openRecentNet")) {
            QAction recent(other);
            session.window->openRecentNet(&recent);
        } else {
            QVERIFY(QMetaObject::invokeMethod(session.window.get(), qPrintable(command)));
        }

        QCOMPARE(boxes.texts().contains(uiTextTable()[476]), asked);
        QCOMPARE(before.count(), 1);
    }

    void openingTakesOnlyNetworkFiles_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("opened");
        QTest::newRow("network file") << "c.velk" << true << true;
        QTest::newRow("backup") << "c_20260101000000.backup" << true << true;
        QTest::newRow("other last suffix") << "c.velk.txt" << true << false;
        QTest::newRow("cancelled") << "" << false << false;
    }
    void openingTakesOnlyNetworkFiles()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, exists);
        QFETCH(bool, opened);
        QTemporaryDir dir;
        Session session;
        const QString start = dir.filePath(QStringLiteral("a.velk"));
        QVERIFY(session.open(start, 5));
        const QString path = chosen.isEmpty() ? QString() : dir.filePath(chosen);
        if (exists)
            QVERIFY(session.window->createNetFileWithResource(path, 5, true));
        ChooserAnswer chooser(path);
        ShellTest::MessageRecorder boxes;

        session.window->openDbFile();

        QCOMPARE(gDB.databaseName(), opened ? path : start);
        QVERIFY(boxes.messages.isEmpty());
        QCOMPARE(chooser.requests.size(), 1);
        QCOMPARE(chooser.requests.first().caption, uiTextTable()[496]);
    }

    void aMissingFileIsReportedAndStillHandedOn()
    {
        QTemporaryDir dir;
        Session session;
        QVERIFY(session.open(dir.filePath(QStringLiteral("a.velk")), 5));
        ChooserAnswer chooser(dir.filePath(QStringLiteral("gone.velk")));
        ShellTest::MessageRecorder boxes;
        session.window->openDbFile();
        QCOMPARE(boxes.texts(), QStringList{uiTextTable()[497]});
        QCOMPARE(session.window->startNetFilePath(), dir.filePath(QStringLiteral("gone.velk")));
    }

    void aServerNetworkComesFromTheConfigurationWhenNoneIsGiven_data()
    {
        QTest::addColumn<QJsonValue>("configured");
        QTest::addColumn<long>("given");
        QTest::addColumn<long>("expected");
        QTest::newRow("configured id") << QJsonValue(7) << -1L << 7L;
        QTest::newRow("nothing configured") << QJsonValue(QJsonValue::Undefined) << -1L << -1L;
        QTest::newRow("given id wins") << QJsonValue(7) << 3L << 3L;
    }
    void aServerNetworkComesFromTheConfigurationWhenNoneIsGiven()
    {
        QFETCH(QJsonValue, configured);
        QFETCH(long, given);
        QFETCH(long, expected);
        Session session;
        if (!configured.isUndefined())
            gJsonConfig.insert(QStringLiteral("__netid"), configured);
        long netId = given;
        session.window->openPostgreSql(netId);
        QCOMPARE(netId, expected);
    }

    void aNewFileIsCreatedLoggedAndListed()
    {
        QTemporaryDir dir;
        Session session;
        QVERIFY(session.open(dir.filePath(QStringLiteral("a.velk")), 5));
        const QString chosen = dir.filePath(QStringLiteral("fresh"));
        ChooserAnswer chooser(chosen);
        ShellTest::MessageRecorder boxes;

        session.window->newFile();

        const QString created = chosen + QStringLiteral(".velk");
        QCOMPARE(gDB.databaseName(), created);
        QCOMPARE(session.window->readDataFromReg(QStringLiteral("dbFilePath")).toString(), created);
        QCOMPARE(scalar(created, QStringLiteral("select count(*) from Logger where operation = 'create'")).toInt(), 1);
        QVERIFY(VELKTestAccess::recentActions(*session.window).contains(created));
        QCOMPARE(chooser.requests.first().caption, uiTextTable()[477]);
    }

    // ---- Recent networks -------------------------------------------------------------------

    void theRecentListHoldsEachNetworkOnceNewestFirst()
    {
        QTemporaryDir dir;
        Session session;
        const QString a = dir.filePath(QStringLiteral("a.velk"));
        const QString b = dir.filePath(QStringLiteral("b.velk"));
        QVERIFY(session.window->createNetFileWithResource(b, 5, true));
        QVERIFY(session.open(a, 5));
        session.window->afterChangeNetFile(false);
        QVERIFY(session.reopen(b));
        session.window->afterChangeNetFile(false);
        QVERIFY(session.reopen(a));
        session.window->afterChangeNetFile(false);

        QStringList menu;
        for (QAction* action : session.window->form().menuRecentOpen->actions()) {
            if (action->text().endsWith(QLatin1String(".velk")))
                menu << action->text();
        }
        QCOMPARE(menu, (QStringList{a, b}));
        QJsonArray stored = ShellTest::readConfig().value(QStringLiteral("__recentopen")).toArray();
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.at(0).toObject().value(QStringLiteral("__netfilepath")).toString(), a);

        // A recent entry whose file is gone leaves the menu; a fixed action stays.
        QVERIFY(QFile::remove(b));
        QAction* gone = VELKTestAccess::recentActions(*session.window).value(b);
        QVERIFY(gone);
        session.window->openRecentNet(gone);
        QVERIFY(!VELKTestAccess::recentActions(*session.window).contains(b));
        session.window->openRecentNet(session.window->form().actionClearRecent);
        QVERIFY(session.window->form().menuRecentOpen->actions().contains(session.window->form().actionClearRecent));

        session.window->clearRecentNet();
        QVERIFY(VELKTestAccess::recentActions(*session.window).isEmpty());
        QCOMPARE(ShellTest::readConfig().value(QStringLiteral("__recentopen")).toArray().size(), 0);
    }
};

QUOREL_TEST_MAIN(TestNetFiles)
#include "tst_NetFiles.moc"
