// Saving around edits, runs and leaving: the automatic save while editing
// and before a fresh run,
// closing the window (resume, stop, offer to save, Cancel keeps it) and the
// exit command (stop the run when confirmed, offer to save, quit with 0).
#include "VELK_DB/records/config/AutoSaveSettings.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/engine/RunControl.h"
#include "VELK_WIN/common/UiPrompt.h"

#include "tst_RunNetwork_fixture.h"
#include "tst_VELK_fixture.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtSql/QSqlQuery>

using namespace ShellTest;
using namespace RunFixture;

Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

constexpr int kNotExited = 7;

// Links stored in the network file (the fixture's link is built in memory only).
int storedLinks(const QString& path)
{
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("leaving-reader"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("select count(*) from Link")) && query.next())
                count = query.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("leaving-reader"));
    return count;
}

// Answers the boxes by their text and records them.
class Answers
{
public:
    Answers()
    {
        UiPrompt::setMessageAnswerer([this](const UiPrompt::Message& box) {
            texts << box.text;
            if (onAsk)
                onAsk();
            return int(box.text == QStringLiteral("是否保存数据") ? save : stop);
        });
    }
    ~Answers() { UiPrompt::setMessageAnswerer({}); }
    QMessageBox::StandardButton save = QMessageBox::No;
    QMessageBox::StandardButton stop = QMessageBox::No;
    QStringList texts;
    std::function<void()> onAsk;
};

// Runs exitApp inside the application's own event loop: its exit code, or
// kNotExited. The application loop (not a local one) is used, since only it
// clears the quitting state that an exit leaves for later loops.
int runExitApp(VELK& window)
{
    QTimer::singleShot(0, &window, [&window]() { window.exitApp(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, []() { QCoreApplication::exit(kNotExited); });
    guard.start(1500);
    return QCoreApplication::exec();
}

} // namespace

class TestVELKLeaving : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetProcess();
        gNetDisplayConfig.mbSimuRunning = false;
        writeConfig(QJsonObject{{"__writesimuresult", false}});
    }
    void cleanup()
    {
        gbAutoSave = true;
        gAutoSaveStep = 50;
        gAutoSaveInterval = 0.0;
        gSimuConfig.inital();
        gSimuConfig.setPauseAll(false);
        gNetDisplayConfig.mbSimuRunning = false;
        ghVehicleType.clear();
        ghVehicleComposition.clear();
        resetProcess();
    }

    void autoSaveBeforeFreshRun_data()
    {
        QTest::addColumn<bool>("autoSave");
        QTest::addColumn<bool>("stepCommand");
        QTest::addColumn<int>("links");
        QTest::newRow("run command with auto-save") << true << false << 1;
        QTest::newRow("run command without auto-save") << false << false << 0;
        QTest::newRow("step command never saves") << true << true << 0;
    }

    void autoSaveBeforeFreshRun()
    {
        QFETCH(bool, autoSave);
        QFETCH(bool, stepCommand);
        QFETCH(int, links);
        RunNetwork net;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error), qPrintable(error));
        fastSettings(0);
        gbAutoSave = autoSave;
        QCOMPARE(storedLinks(net.path()), 0);
        if (stepCommand)
            window->runStepMode();
        else
            window->runMode();
        QVERIFY(window->runControl()->isRunning());
        window->stopMode();
        QCOMPARE(storedLinks(net.path()), links);
    }

    void autoSaveWhileEditing_data()
    {
        QTest::addColumn<bool>("autoSave");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<int>("lastCount");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("secondsSince");
        QTest::addColumn<bool>("saved");
        // Step 10 operations, interval 5 minutes.
        QTest::newRow("exactly the step: not yet") << true << "edit" << 0 << 10 << 360 << false;
        QTest::newRow("one past the step, interval passed") << true << "edit" << 0 << 11 << 360 << true;
        QTest::newRow("5 min 59 s is 5 minutes: not yet") << true << "edit" << 0 << 11 << 359 << false;
        QTest::newRow("undone operations count too") << true << "edit" << 20 << 9 << 360 << true;
        QTest::newRow("auto-save off") << false << "edit" << 0 << 11 << 360 << false;
        QTest::newRow("temporary network") << true << "net.tmp" << 0 << 11 << 360 << false;
    }

    // The check after a mouse position; a save updates the bookkeeping.
    void autoSaveWhileEditing()
    {
        QFETCH(bool, autoSave);
        QFETCH(QString, stem);
        QFETCH(int, lastCount);
        QFETCH(int, count);
        QFETCH(int, secondsSince);
        QFETCH(bool, saved);
        RunNetwork net;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error, stem), qPrintable(error));
        gbAutoSave = autoSave;
        gAutoSaveStep = 10;
        gAutoSaveInterval = 5;
        for (int k = 0; k < count; ++k)
            gpScene->mlOneOper.append(new OneOper(QStringLiteral("moved")));
        const qint64 last = VELKTestAccess::lastAutoSaveTime(*window);
        VELKTestAccess::lastAutoSaveOperCount(*window) = lastCount;
        const qint64 now = last + secondsSince;
        QCOMPARE(window->autoSaveIfDue(now), saved);
        QCOMPARE(storedLinks(net.path()), saved ? 1 : 0);
        QCOMPARE(VELKTestAccess::lastAutoSaveTime(*window), saved ? now : last);
        QCOMPARE(VELKTestAccess::lastAutoSaveOperCount(*window), saved ? count : lastCount);
    }

    // The view's mouse notice shows the position and runs the check.
    void mouseNoticeShowsAndChecks()
    {
        RunNetwork net;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error), qPrintable(error));
        gAutoSaveStep = 0;
        gpScene->mlOneOper.append(new OneOper(QStringLiteral("moved")));
        VELKTestAccess::lastAutoSaveTime(*window) -= 120;
        QString text = QStringLiteral("鼠标位置 :1.00, 2.00");
        window->doShowMouseXY(text);
        QCOMPARE(storedLinks(net.path()), 1);
        QCOMPARE(VELKTestAccess::lastAutoSaveOperCount(*window), 1);
    }

    void closeOffersToSave_data()
    {
        QTest::addColumn<bool>("edits");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("links");
        QTest::newRow("nothing edited: no question") << false << QMessageBox::Cancel << true << 0;
        QTest::newRow("Yes saves") << true << QMessageBox::Yes << true << 1;
        QTest::newRow("No closes unsaved") << true << QMessageBox::No << true << 0;
        QTest::newRow("Cancel keeps the window") << true << QMessageBox::Cancel << false << 0;
    }

    void closeOffersToSave()
    {
        QFETCH(bool, edits);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, closed);
        QFETCH(int, links);
        RunNetwork net;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error), qPrintable(error));
        if (edits)
            gpScene->mlOneOper.append(new OneOper(QStringLiteral("moved")));
        Answers answers;
        answers.save = answer;
        int closeEvents = 0;
        connect(window.get(), &VELK::forCloseEvent, this, [&]() { ++closeEvents; });
        VELKTestAccess::markShown(*window);
        window->show();
        QCOMPARE(window->close(), closed);
        QCOMPARE(answers.texts, edits ? QStringList{QStringLiteral("是否保存数据")} : QStringList());
        QCOMPARE(window->isVisible(), !closed);
        QCOMPARE(closeEvents, closed ? 1 : 0);
        QCOMPARE(storedLinks(net.path()), links);
    }

    // A paused run is resumed, then stopped before the question comes. One
    // worker and no vehicles: while the window sleeps, events the engine posts
    // pile up in Qt's (uninstrumented) queue, which the thread sanitizer would
    // report for two posting workers.
    void closeStopsPausedRunFirst()
    {
        RunNetwork net;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error, QStringLiteral("runnet"), false), qPrintable(error));
        fastSettings(0);
        gSimuConfig.mThreadCount = 1;
        gbAutoSave = false;
        window->runMode();
        QVERIFY(serveUntil([]() { return gSimuConfig.batchNumber() > 3; }));
        window->pauseMode();
        QVERIFY(gSimuConfig.isPauseAll());
        gpScene->mlOneOper.append(new OneOper(QStringLiteral("moved")));
        QStringList events;
        connect(window.get(), &VELK::forFinishedSimu, this, [&]() { events << QStringLiteral("stopped"); });
        Answers answers;
        answers.onAsk = [&]() { events << QStringLiteral("asked"); };
        const long pausedAt = gSimuConfig.batchNumber();
        VELKTestAccess::markShown(*window);
        window->show();
        QVERIFY(window->close());
        QCOMPARE(events, (QStringList{"stopped", "asked"}));
        QVERIFY(!gNetDisplayConfig.mbSimuRunning);
        // Resumed for its last second.
        QVERIFY(gSimuConfig.batchNumber() > pausedAt || !gSimuConfig.isPauseAll());
    }

    void exitApp_data()
    {
        QTest::addColumn<bool>("run");
        QTest::addColumn<QMessageBox::StandardButton>("stopAnswer");
        QTest::addColumn<bool>("edits");
        QTest::addColumn<QMessageBox::StandardButton>("saveAnswer");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("links");
        QTest::newRow("nothing going, nothing edited") << false << QMessageBox::No << false << QMessageBox::No << 0 << 0;
        QTest::newRow("going run, No: nothing happens") << true << QMessageBox::No << false << QMessageBox::No
                                                         << kNotExited << 0;
        QTest::newRow("going run, Yes: stopped and left") << true << QMessageBox::Yes << false << QMessageBox::No << 0
                                                           << 0;
        QTest::newRow("edits, Yes: saved and left") << false << QMessageBox::No << true << QMessageBox::Yes << 0 << 1;
        QTest::newRow("edits, No: left unsaved") << false << QMessageBox::No << true << QMessageBox::No << 0 << 0;
        QTest::newRow("edits, Cancel: stays") << false << QMessageBox::No << true << QMessageBox::Cancel << kNotExited
                                              << 0;
    }

    void exitApp()
    {
        QFETCH(bool, run);
        QFETCH(QMessageBox::StandardButton, stopAnswer);
        QFETCH(bool, edits);
        QFETCH(QMessageBox::StandardButton, saveAnswer);
        QFETCH(int, exitCode);
        QFETCH(int, links);
        RunNetwork net;
        auto window = makeWindow();
        QString error;
        QVERIFY2(net.build(error), qPrintable(error));
        fastSettings(0);
        gbAutoSave = false;
        if (run)
            window->runMode();
        if (edits)
            gpScene->mlOneOper.append(new OneOper(QStringLiteral("moved")));
        Answers answers;
        answers.stop = stopAnswer;
        answers.save = saveAnswer;
        QCOMPARE(runExitApp(*window), exitCode);
        QStringList asked;
        if (run)
            asked << QStringLiteral("仿真尚未结束，是否停止？");
        if (edits)
            asked << QStringLiteral("是否保存数据");
        QCOMPARE(answers.texts, asked);
        QCOMPARE(window->runControl()->isRunning(), run && stopAnswer != QMessageBox::Yes);
        QCOMPARE(storedLinks(net.path()), links);
        if (window->runControl()->isRunning())
            window->stopMode();
    }
};

QUOREL_TEST_MAIN(TestVELKLeaving)
#include "tst_VELKLeaving.moc"
