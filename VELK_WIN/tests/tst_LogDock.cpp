#include "VELK_WIN/panels/LogDockWidget.h"

#include "VELK_DB/log/VelkLogger.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <memory>
#include <thread>

namespace {

const QDateTime kNoon(QDate(2026, 3, 4), QTime(12, 34, 56));

// Five entries, one per kind of case the filter must tell apart.
void addFixtureEntries(LogDockWidget& dock)
{
    dock.appendLog(0, QStringLiteral("alpha ready"), kNoon, QStringLiteral("NET"));
    dock.appendLog(1, QStringLiteral("Beta STARTED"), kNoon, QStringLiteral("SIMU"));
    dock.appendLog(2, QStringLiteral("gamma slow"), kNoon, QStringLiteral("DB"));
    dock.appendLog(3, QStringLiteral("delta failed"), kNoon, QStringLiteral("WIN"));
    dock.appendLog(7, QStringLiteral("odd level"), kNoon, QStringLiteral("X"));
    dock.processPendingLogs();
}

QStringList shownLines(LogDockWidget& dock)
{
    auto* list = dock.findChild<QListWidget*>(QStringLiteral("listLogConsole"));
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

QString labelText(LogDockWidget& dock, const char* name)
{
    return dock.findChild<QLabel*>(QLatin1String(name))->text();
}

} // namespace

class TestLogDock : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        UiPrompt::setFileAnswerer({});
        UiPrompt::setMessageAnswerer({});
    }

    void dockHoldsTheWidget()
    {
        auto dock = std::make_unique<LogDockWidget>();
        QDockWidget* pDock = dock->dock();
        QCOMPARE(pDock->widget(), dock.get());
        QCOMPARE(pDock->windowTitle(), uiTextTable()[306]);
        QCOMPARE(pDock->allowedAreas(), Qt::AllDockWidgetAreas);
        QVERIFY(pDock->features().testFlag(QDockWidget::DockWidgetClosable));
        QVERIFY(pDock->features().testFlag(QDockWidget::DockWidgetMovable));
        QVERIFY(pDock->features().testFlag(QDockWidget::DockWidgetFloatable));

        // Deleting the widget takes its dock along; deleting the dock takes the widget.
        QPointer<QDockWidget> watchDock(pDock);
        dock.reset();
        QVERIFY(watchDock.isNull());

        auto* second = new LogDockWidget;
        QPointer<LogDockWidget> watchWidget(second);
        delete second->dock();
        QVERIFY(watchWidget.isNull());
    }

    void keepsAtMostFiveThousandButCountsAll()
    {
        LogDockWidget dock;
        for (int i = 0; i < LogDockWidget::kMaxKeptEntries + 1; ++i)
            dock.appendLog(i % 2 ? 1 : 3, QStringLiteral("entry %1").arg(i), kNoon, QStringLiteral("T"));
        QCOMPARE(dock.keptEntries().size(), 0);   // nothing before the tick
        dock.processPendingLogs();
        QCOMPARE(dock.keptEntries().size(), LogDockWidget::kMaxKeptEntries);
        QCOMPARE(dock.keptEntries().first().message, QStringLiteral("entry 1"));
        QCOMPARE(dock.levelCount(1) + dock.levelCount(3), LogDockWidget::kMaxKeptEntries + 1);
        QCOMPARE(labelText(dock, "labelTotalCount"), QStringLiteral("总计: 5000 条"));
        QCOMPARE(labelText(dock, "labelStatistics"), QStringLiteral("D:0  I:2500  W:0  E:2501  C:0"));
        QCOMPARE(labelText(dock, "labelDisplayCount"), QStringLiteral("显示: 5000 条"));
        QVERIFY(QRegularExpression(QStringLiteral("^最后更新: \\d\\d:\\d\\d:\\d\\d$"))
                    .match(labelText(dock, "labelTimestamp"))
                    .hasMatch());
    }

    void filterShowsMatchingLines_data()
    {
        QTest::addColumn<int>("levelIndex");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("lines");
        const QStringList all = {
            QStringLiteral("[12:34:56] NET alpha ready"), QStringLiteral("[12:34:56] SIMU Beta STARTED"),
            QStringLiteral("[12:34:56] DB gamma slow"), QStringLiteral("[12:34:56] WIN delta failed"),
            QStringLiteral("[12:34:56] X odd level")};
        QTest::newRow("all levels, no search") << 0 << QString() << all;
        QTest::newRow("warning only") << 3 << QString() << QStringList{all[2]};
        QTest::newRow("critical: none") << 5 << QString() << QStringList();
        QTest::newRow("lower-case search finds mixed case") << 0 << QStringLiteral("beta started")
                                                            << QStringList{all[1]};
        QTest::newRow("search in the category") << 0 << QStringLiteral("simu") << QStringList{all[1]};
        QTest::newRow("level and search together") << 4 << QStringLiteral("alpha") << QStringList();
        QTest::newRow("odd level shown under all only") << 0 << QStringLiteral("odd") << QStringList{all[4]};
    }

    void filterShowsMatchingLines()
    {
        QFETCH(int, levelIndex);
        QFETCH(QString, search);
        QFETCH(QStringList, lines);
        LogDockWidget dock;
        addFixtureEntries(dock);
        dock.findChild<QComboBox*>(QStringLiteral("comboLogLevel"))->setCurrentIndex(levelIndex);
        dock.findChild<QLineEdit*>(QStringLiteral("editSearch"))->setText(search);
        // The view follows at the next tick, even with nothing pending.
        dock.processPendingLogs();
        QCOMPARE(shownLines(dock), lines);
        QCOMPARE(labelText(dock, "labelDisplayCount"), QStringLiteral("显示: %1 条").arg(lines.size()));
        // Counted entries: the level outside 0 to 4 is counted nowhere.
        QCOMPARE(labelText(dock, "labelStatistics"), QStringLiteral("D:1  I:1  W:1  E:1  C:0"));
    }

    void levelWordSetsTheFilter_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("filter");
        QTest::newRow("lower case") << QStringLiteral("warning") << 2;
        QTest::newRow("inside other text") << QStringLiteral("[Critical]") << 4;
        QTest::newRow("debug is looked for first") << QStringLiteral("ERROR or DEBUG") << 0;
        QTest::newRow("no word: all levels") << QStringLiteral("fatal") << 5;
    }

    void levelWordSetsTheFilter()
    {
        QFETCH(QString, word);
        QFETCH(int, filter);
        LogDockWidget dock;
        dock.on_boxLogType_editTextChanged(word);
        QCOMPARE(dock.levelFilter(), filter);
    }

    void lineColourFollowsItsTag_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("bold");
        QTest::newRow("error tag") << 1 << QStringLiteral("[ERROR] disk") << QStringLiteral("#ff0000") << false;
        QTest::newRow("critical tag is bold") << 1 << QStringLiteral("[CRITICAL] x") << QStringLiteral("#880000")
                                              << true;
        QTest::newRow("first tag in list order wins") << 3 << QStringLiteral("[WARNING] then [DEBUG]")
                                                      << QStringLiteral("#808080") << false;
        QTest::newRow("tag compared with case") << 3 << QStringLiteral("[error] x") << QString() << false;
    }

    void lineColourFollowsItsTag()
    {
        QFETCH(int, level);
        QFETCH(QString, message);
        QFETCH(QString, colour);
        QFETCH(bool, bold);
        LogDockWidget dock;
        dock.appendLog(level, message, kNoon, QStringLiteral("C"));
        dock.processPendingLogs();
        QListWidgetItem* item = dock.findChild<QListWidget*>(QStringLiteral("listLogConsole"))->item(0);
        QVERIFY(item);
        if (colour.isEmpty())
            QVERIFY(item->data(Qt::ForegroundRole).isNull());
        else
            QCOMPARE(item->foreground().color().name(), colour);
        QCOMPARE(item->font().bold(), bold);
    }

    void clearEmptiesEverything()
    {
        LogDockWidget dock;
        addFixtureEntries(dock);
        dock.appendLog(2, QStringLiteral("pending"), kNoon, QStringLiteral("P"));
        dock.findChild<QPushButton*>(QStringLiteral("btnLogClear"))->click();
        QCOMPARE(dock.keptEntries().size(), 0);
        QCOMPARE(dock.pendingCount(), 0);
        QCOMPARE(shownLines(dock), QStringList());
        QCOMPARE(labelText(dock, "labelStatistics"), QStringLiteral("D:0  I:0  W:0  E:0  C:0"));
        QCOMPARE(labelText(dock, "labelTotalCount"), QStringLiteral("总计: 0 条"));
    }

    void exportWritesEveryKeptEntry_data()
    {
        QTest::addColumn<bool>("withEntries");
        QTest::addColumn<QStringList>("body");
        QTest::newRow("no entries: header only") << false << QStringList();
        QTest::newRow("all entries whatever the filter")
            << true
            << QStringList{QStringLiteral("[2026-03-04 12:34:56] NET alpha ready"),
                           QStringLiteral("[2026-03-04 12:34:56] SIMU Beta STARTED"),
                           QStringLiteral("[2026-03-04 12:34:56] DB gamma slow"),
                           QStringLiteral("[2026-03-04 12:34:56] WIN delta failed"),
                           QStringLiteral("[2026-03-04 12:34:56] X odd level")};
    }

    void exportWritesEveryKeptEntry()
    {
        QFETCH(bool, withEntries);
        QFETCH(QStringList, body);
        QTemporaryDir dir;
        const QString strFile = dir.filePath(QStringLiteral("log.csv"));
        LogDockWidget dock;
        if (withEntries)
            addFixtureEntries(dock);
        dock.findChild<QComboBox*>(QStringLiteral("comboLogLevel"))->setCurrentIndex(3);
        dock.processPendingLogs();

        UiPrompt::FileRequest request;
        UiPrompt::setFileAnswerer([&](const UiPrompt::FileRequest& r) {
            request = r;
            return strFile;
        });
        QList<UiPrompt::Message> boxes;
        UiPrompt::setMessageAnswerer([&](const UiPrompt::Message& box) {
            boxes << box;
            return int(QMessageBox::Ok);
        });
        dock.findChild<QPushButton*>(QStringLiteral("btnExportLog"))->click();

        QCOMPARE(request.kind, UiPrompt::ChooserKind::SaveFile);
        QCOMPARE(request.caption, QStringLiteral("导出日志"));
        QCOMPARE(request.dir, QString());
        QCOMPARE(request.filter, QStringLiteral("文本文件 (*.txt);;CSV文件 (*.csv);;所有文件 (*)"));
        QFile file(strFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
        QCOMPARE(lines.takeLast(), QString());   // the last line end
        QCOMPARE(lines.size(), 5 + body.size());
        QCOMPARE(lines[0], QStringLiteral("=== QUOREL 日志导出 ==="));
        QVERIFY2(QRegularExpression(QStringLiteral("^导出时间: \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                     .match(lines[1])
                     .hasMatch(),
                 qPrintable(lines[1]));
        QCOMPARE(lines[2], QStringLiteral("总条数: %1").arg(body.size()));
        QCOMPARE(lines[3], QString(32, QLatin1Char('=')));
        QCOMPARE(lines[4], QString());
        QCOMPARE(lines.mid(5), body);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("成功"));
        QCOMPARE(boxes[0].text, QStringLiteral("日志导出成功！"));
    }

    void exportCancelledOrUnwritable_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("chooser cancelled: nothing") << true;
        QTest::newRow("file cannot be written: warning only") << false;
    }

    void exportCancelledOrUnwritable()
    {
        QFETCH(bool, cancel);
        QTemporaryDir dir;
        const QString strFile = dir.filePath(QStringLiteral("missing/folder/log.txt"));
        LogDockWidget dock;
        addFixtureEntries(dock);
        UiPrompt::setFileAnswerer([&](const UiPrompt::FileRequest&) { return cancel ? QString() : strFile; });
        QList<UiPrompt::Message> boxes;
        UiPrompt::setMessageAnswerer([&](const UiPrompt::Message& box) {
            boxes << box;
            return int(QMessageBox::Ok);
        });
        dock.on_btnExportLog_clicked();
        QVERIFY(!QFile::exists(strFile));
        if (cancel) {
            QCOMPARE(boxes.size(), 0);
            return;
        }
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].kind, UiPrompt::Kind::Warning);
        QCOMPARE(boxes[0].title, QStringLiteral("错误"));
        QCOMPARE(boxes[0].text, QStringLiteral("无法打开文件进行写入"));
        QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void processLoggerRecordsReachTheDockFromAnyThread()
    {
        auto dock = std::make_unique<LogDockWidget>();
        std::thread worker([] {
            VelkLogger::instance().write(WARNING, "VELK_SIMU", __FILE__, __LINE__, "run", QString(),
                                         QStringLiteral("lane 3 blocked"));
        });
        worker.join();
        QTRY_COMPARE(dock->keptEntries().size(), 1);
        const LogEntry entry = dock->keptEntries().first();
        QCOMPARE(entry.level, 2);
        QCOMPARE(entry.category, QStringLiteral("VELK_SIMU"));
        QCOMPARE(entry.message, QStringLiteral("lane 3 blocked"));
        QCOMPARE(shownLines(*dock).size(), 1);

        // A record queued just before the widget goes is dropped with it.
        VelkLogger::instance().write(ERROR, "VELK_SIMU", __FILE__, __LINE__, "run", QString(),
                                     QStringLiteral("late"));
        dock.reset();
        QCoreApplication::processEvents();
        VelkLogger::instance().write(ERROR, "VELK_SIMU", __FILE__, __LINE__, "run", QString(),
                                     QStringLiteral("after"));
        QCoreApplication::processEvents();
    }
};

QUOREL_TEST_MAIN(TestLogDock)
#include "tst_LogDock.moc"
