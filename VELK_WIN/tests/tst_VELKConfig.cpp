#include "VELK_WIN/mainwindow/RunOutputConfig.h"

#include "tst_VELK_fixture.h"

#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

using namespace ShellTest;

namespace {

const QStringList kToolBarKeys{"__showtoolbar_file",       "__showtoolbar_operinfo",  "__showtoolbar_oper",
                               "__showtoolbar_netedit",    "__showtoolbar_pedestrian", "__showtoolbar_netconfig",
                               "__showtoolbar_simu"};

QList<QToolBar*> toolBarsOf(const VELK& window)
{
    const VELKClass& ui = window.form();
    return {ui.fileToolBar, ui.operInfoToolBar, ui.operToolBar, ui.netToolBar, ui.pedestrianToolBar,
            ui.systemToolBar, ui.simuToolBar};
}

QList<QAction*> togglesOf(const VELK& window)
{
    const VELKClass& ui = window.form();
    return {ui.actionToolFile, ui.actionToolOperInfo, ui.actionToolOper, ui.actionToolNetEdit,
            ui.actionToolPedestrian, ui.actionToolNetConfig, ui.actionToolSimu};
}

// Visible as a shown window would show it (the window itself is not shown).
QList<bool> shownToolBars(const VELK& window)
{
    QList<bool> shown;
    for (QToolBar* pToolBar : toolBarsOf(window))
        shown << !pToolBar->isHidden();
    return shown;
}

} // namespace

class TestVELKConfig : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetProcess(); }
    void cleanup() { resetProcess(); }

    void aMissingFileIsCreatedWithTheDefaults()
    {
        const auto window = makeWindow();
        const QJsonObject written = readConfig();
        QStringList keys = written.keys();
        QStringList expected = kToolBarKeys
                               + QStringList{"__recentopen", "__recordtrace", "__tracedirpath", "__traceheader",
                                             "__recordsignallampstatus", "__signallampstatusdirpath",
                                             "__signallampstatusheader", "osm_map_server", "__models_actived"};
        keys.sort();
        expected.sort();
        QCOMPARE(keys, expected);
        QCOMPARE(written.value(QStringLiteral("osm_map_server")).toString(), QStringLiteral("auto"));
        QCOMPARE(written.value(QStringLiteral("__recentopen")).toArray().size(), 0);
        QCOMPARE(written.value(QStringLiteral("__traceheader")).toString(), RunOutputConfig::defaultTraceHeader());
        QCOMPARE(written.value(QStringLiteral("__tracedirpath")).toString(),
                 FileHelper::appDir() + QStringLiteral("SimuResult"));
        QCOMPARE(RunOutputConfig::parseActiveModels(written.value(QStringLiteral("__models_actived")).toString()),
                 RunOutputConfig::switchableModels());
        for (const QString& strKey : kToolBarKeys)
            QVERIFY2(written.value(strKey).toBool(), qPrintable(strKey));
        QCOMPARE(shownToolBars(*window), QList<bool>({true, true, true, true, true, true, true}));
    }

    void toolBarsAtStart_data()
    {
        QTest::addColumn<QJsonObject>("stored");
        QTest::addColumn<QList<bool>>("shown");   // in the order of kToolBarKeys
        QTest::addColumn<QJsonObject>("rewritten");   // keys expected in the file afterwards
        QTest::newRow("three hidden stay hidden")
            << QJsonObject{{"__showtoolbar_file", true}, {"__showtoolbar_operinfo", true}, {"__showtoolbar_oper", false},
                           {"__showtoolbar_netedit", false}, {"__showtoolbar_pedestrian", false},
                           {"__showtoolbar_netconfig", true}, {"__showtoolbar_simu", true}}
            << QList<bool>{true, true, false, false, false, true, true}
            << QJsonObject{{"__showtoolbar_oper", false}, {"__showtoolbar_netedit", false}};
        QTest::newRow("four hidden are all shown again")
            << QJsonObject{{"__showtoolbar_file", true}, {"__showtoolbar_operinfo", false}, {"__showtoolbar_oper", false},
                           {"__showtoolbar_netedit", false}, {"__showtoolbar_pedestrian", false},
                           {"__showtoolbar_netconfig", true}, {"__showtoolbar_simu", true}}
            << QList<bool>{true, true, true, true, true, true, true}
            << QJsonObject{{"__showtoolbar_operinfo", true}, {"__showtoolbar_oper", true},
                           {"__showtoolbar_netedit", true}, {"__showtoolbar_pedestrian", true}};
        QTest::newRow("the file tool bar is always shown")
            << QJsonObject{{"__showtoolbar_file", false}} << QList<bool>{true, true, true, true, true, true, true}
            << QJsonObject{{"__showtoolbar_file", true}, {"__showtoolbar_simu", true}};
    }

    void toolBarsAtStart()
    {
        QFETCH(QJsonObject, stored);
        QFETCH(QList<bool>, shown);
        QFETCH(QJsonObject, rewritten);
        stored.insert(QStringLiteral("__dbuser"), QStringLiteral("kept"));
        writeConfig(stored);
        const auto window = makeWindow();
        QCOMPARE(shownToolBars(*window), shown);
        const QList<QAction*> toggles = togglesOf(*window);
        for (int i = 0; i < toggles.size(); ++i)
            QCOMPARE(toggles.at(i)->isChecked(), shown.at(i));
        const QJsonObject written = readConfig();
        for (auto it = rewritten.constBegin(); it != rewritten.constEnd(); ++it)
            QCOMPARE(written.value(it.key()), it.value());
        QCOMPARE(written.value(QStringLiteral("__dbuser")).toString(), QStringLiteral("kept"));
    }

    void mapServerAndUnchangedFiles()
    {
        QJsonObject stored{{"osm_map_server", "   "}};
        for (const QString& strKey : kToolBarKeys)
            stored.insert(strKey, true);
        writeConfig(stored);
        makeWindow();
        QCOMPARE(readConfig().value(QStringLiteral("osm_map_server")).toString(), QStringLiteral("auto"));

        // A complete file is read and not rewritten.
        resetProcess();
        stored.insert(QStringLiteral("osm_map_server"), QStringLiteral(" tianditu"));
        writeConfig(stored);
        const QByteArray before = readFile(appConfigPath());
        makeWindow();
        QCOMPARE(readFile(appConfigPath()), before);
    }

    void unparsedFileIsKept()
    {
        const QByteArray broken("{\"__dbpassword\": \"secret\", \"__showtoolbar_oper\": fal");
        writeFile(appConfigPath(), broken);
        const auto window = makeWindow();
        QCOMPARE(readFile(appConfigPath()), broken);
        QCOMPARE(readFile(appConfigPath() + QStringLiteral(".unparsed")), broken);
        // The window runs on the built-in defaults.
        QCOMPARE(shownToolBars(*window), QList<bool>({true, true, true, true, true, true, true}));
    }

    void recentNetworks()
    {
        const QString strFirst = FileHelper::appDir() + QStringLiteral("first.velk");
        const QString strSecond = FileHelper::appDir() + QStringLiteral("second.velk");
        writeFile(strFirst, "n");
        writeFile(strSecond, "n");
        writeConfig(QJsonObject{{"__recentopen", QJsonArray{QJsonObject{{"__netfilepath", strFirst}},
                                                            QJsonObject{{"__netfilepath", "/deleted.velk"}},
                                                            QJsonObject{{"__netfilepath", strSecond}}}},
                                {"__dbname", "kept"}});
        const auto window = makeWindow();
        const QList<QAction*> entries = window->form().menuRecentOpen->actions();
        QCOMPARE(entries.size(), 4);
        QCOMPARE(entries.at(0)->text(), strFirst);
        QCOMPARE(entries.at(1)->text(), strSecond);
        QVERIFY(entries.at(2)->isSeparator());
        QCOMPARE(entries.at(3), window->form().actionClearRecent);
        QCOMPARE(VELKTestAccess::recentActions(*window).keys(), QStringList({strFirst, strSecond}));

        // Saving keeps every other key and drops the deleted network.
        auto* pOther = new QAction(QStringLiteral("not a network"), window->form().menuRecentOpen);
        window->form().menuRecentOpen->addAction(pOther);
        VELKTestAccess::saveConfigRecentOpen(*window);
        const QJsonObject written = readConfig();
        QCOMPARE(written.value(QStringLiteral("__dbname")).toString(), QStringLiteral("kept"));
        QCOMPARE(written.value(QStringLiteral("__recentopen")).toArray(),
                 QJsonArray({QJsonObject{{"__netfilepath", strFirst}}, QJsonObject{{"__netfilepath", strSecond}}}));
    }

    void toolBarSwitchesAreSaved()
    {
        writeConfig(QJsonObject{{"__dbhost", "db.local"}});
        const auto window = makeWindow({QStringLiteral("QUOREL")});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const VELKClass& ui = window->form();

        // Choosing a checked toggle in the view menu unchecks it.
        QVERIFY(ui.actionToolNetEdit->isChecked());
        ui.actionToolNetEdit->trigger();
        QVERIFY(!ui.netToolBar->isVisible());
        QCOMPARE(readConfig().value(QStringLiteral("__showtoolbar_netedit")), QJsonValue(false));

        ui.actionToolFile->trigger();
        QVERIFY(!ui.fileToolBar->isVisible());
        QCOMPARE(readConfig().value(QStringLiteral("__showtoolbar_file")), QJsonValue(true));

        // The whole configuration is written, the file's keys and the arguments included.
        const QJsonObject written = readConfig();
        QCOMPARE(written.value(QStringLiteral("__dbhost")).toString(), QStringLiteral("db.local"));
        QVERIFY(written.contains(QStringLiteral("argv")));
        QCOMPARE(gJsonConfig.value(QStringLiteral("__showtoolbar_netedit")), QJsonValue(false));

        // The view menu shows the tool bars' real state when it opens.
        ui.simuToolBar->hide();
        emit ui.viewMenu->aboutToShow();
        QVERIFY(!ui.actionToolSimu->isChecked());
        QVERIFY(!ui.actionToolFile->isChecked());
        QVERIFY(ui.actionToolOper->isChecked());
    }

    void configurationPropertiesAndRegistry()
    {
        const auto window = makeWindow();
        gJsonConfig = QJsonObject{{"__workerkey", "3"}};
        window->setConfigProperty(QStringLiteral("__workerkey"), QVariant());
        window->setConfigProperty(QStringLiteral("__workerkey"), QVariant::fromValue(nullptr));
        QCOMPARE(gJsonConfig.value(QStringLiteral("__workerkey")).toString(), QStringLiteral("3"));
        window->setConfigProperty(QStringLiteral("__workerkey"), 5);
        QCOMPARE(gJsonConfig.value(QStringLiteral("__workerkey")), QJsonValue(5));
        QVERIFY(!QFileInfo(appConfigPath()).exists() || !readConfig().contains(QStringLiteral("__workerkey")));

        QVERIFY(!window->readDataFromReg(QStringLiteral("dbFilePath")).isValid());
        window->writeDataToReg(QStringLiteral("dbFilePath"), QStringLiteral("/nets/a.velk"));
        QCOMPARE(window->readDataFromReg(QStringLiteral("dbFilePath")).toString(), QStringLiteral("/nets/a.velk"));
    }
};

QUOREL_TEST_MAIN(TestVELKConfig)
#include "tst_VELKConfig.moc"
