#include "VELK_WIN/VelkWinExports.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/plugins/PluginManager.h"
#include "VELK_WIN/plugins/PluginManagerWindow.h"

#include "tst_VELK_fixture.h"

#include <QtCore/QLibrary>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace ShellTest;

namespace {

const QString kAccepting = QStringLiteral(SHELL_ACCEPTING_PLUGIN);
const QString kRefusing = QStringLiteral(SHELL_REFUSING_PLUGIN);

QString pluginFolder()
{
    return FileHelper::appDir() + QStringLiteral("velkplugins");
}

QString pluginPath(const QString& strFileName)
{
    return pluginFolder() + QLatin1Char('/') + strFileName;
}

QStringList journalOf(const QString& strPath)
{
    QLibrary library(strPath);
    auto journal = reinterpret_cast<QStringList* (*)()>(library.resolve("shellTestJournal"));
    return journal ? *journal() : QStringList();
}

template <typename T>
T* part(const PluginManagerWindow& window, const char* pName)
{
    return window.findChild<T*>(QLatin1String(pName));
}

QStringList tableRows(const PluginManagerWindow& window)
{
    QStringList rows;
    const QTableWidget* pTable = part<QTableWidget>(window, "twPluginList");
    for (int nRow = 0; nRow < pTable->rowCount(); ++nRow) {
        QStringList cells;
        for (int nColumn = 0; nColumn < 3; ++nColumn)
            cells << (pTable->item(nRow, nColumn) ? pTable->item(nRow, nColumn)->text() : QString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

class TestVELKPlugins : public QObject
{
    Q_OBJECT

private:
    // The plug-in folder holds exactly these files (copies of the test plug-ins).
    void placePlugins(const QMap<QString, QString>& files)
    {
        QDir(pluginFolder()).removeRecursively();
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            QVERIFY(copyLibrary(it.value(), pluginFolder(), it.key()));
    }

private slots:
    void init() { resetProcess(); }
    void cleanup() { resetProcess(); }

    void theConfiguredLibraryIsLoaded()
    {
        placePlugins({{"libFerrolinPlugin.so", kAccepting}, {"libZentV2X.so", kAccepting}});
        writeConfig(QJsonObject{{"__pluginlibpath", pluginPath(QStringLiteral("libFerrolinPlugin.so"))}});
        const auto window = makeWindow();
        StdoutCapture capture;
        window->loadPlugins();
        const QStringList lines = capture.text().split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("loadPlugin: %1").arg(pluginPath(QStringLiteral("libFerrolinPlugin.so"))));
        QVERIFY(lines.contains(QStringLiteral("loadPlugin end")));
        QVERIFY(gpVelkPlugin);
        QCOMPARE(gpVelkPlugin->name(), QStringLiteral("Ferrolin"));
        // The plug-in menu is not filled in this case.
        QVERIFY(!window->form().actionFerrolin->isEnabled());
        QVERIFY(!window->form().actionZentV2X->isEnabled());

        // A plug-in that is already current is kept.
        VelkPlugin* pCurrent = gpVelkPlugin;
        window->loadPlugins();
        QCOMPARE(gpVelkPlugin, pCurrent);
    }

    void theRegistryDefaultChecksItsSwitch()
    {
        placePlugins({{"libFerrolinPlugin.so", kAccepting}});
        UserRegistry::open()->setValue(QStringLiteral("__pluginlibpath"), pluginPath(QStringLiteral("libFerrolinPlugin.so")));
        const auto window = makeWindow();
        window->loadPlugins();
        const VELKClass& ui = window->form();
        QVERIFY(gpVelkPlugin);
        QVERIFY(ui.actionFerrolin->isEnabled());
        QVERIFY(ui.actionFerrolin->isChecked());
        for (QAction* pOther : {ui.actionZentV2X, ui.actionDuomix, ui.actionTester})
            QVERIFY(!pOther->isEnabled());

        // Unchecking clears the default; checking again makes it the default.
        MessageRecorder recorder;
        ui.actionFerrolin->trigger();
        QVERIFY(PluginManager::defaultPluginPath().isEmpty());
        QCOMPARE(recorder.texts(), QStringList{uiTextTable()[392]});
        ui.actionFerrolin->trigger();
        QCOMPARE(PluginManager::defaultPluginPath(), pluginPath(QStringLiteral("libFerrolinPlugin.so")));
        QCOMPARE(recorder.texts().last(), uiTextTable()[384].arg(QStringLiteral("轨道及机场交通")));
        // The plug-in that runs does not change before the next start.
        QCOMPARE(gpVelkPlugin->name(), QStringLiteral("Ferrolin"));
    }

    void titleShowsTheCurrentPlugin_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("withPlugin");
        QTest::addColumn<QString>("expected");
        QTest::newRow("adds the plug-in") << "QUOREL--net1" << true << "QUOREL(plugin:host)--net1";
        QTest::newRow("added once") << "QUOREL(plugin:host)--net1" << true << "QUOREL(plugin:host)--net1";
        QTest::newRow("removed without a plug-in") << "QUOREL(plugin:host)--net1" << false << "QUOREL--net1";
        QTest::newRow("no network part") << "QUOREL" << true << "QUOREL";
        QTest::newRow("separator at the start") << "--net1" << true << "--net1";
        QTest::newRow("only the first separator counts") << "QUOREL--a--b" << true << "QUOREL(plugin:host)--a--b";
    }

    void titleShowsTheCurrentPlugin()
    {
        QFETCH(QString, title);
        QFETCH(bool, withPlugin);
        QFETCH(QString, expected);
        const auto window = makeWindow();
        VelkPlugin plugin(QStringLiteral("host"));
        gpVelkPlugin = withPlugin ? &plugin : nullptr;
        window->setWindowTitle(title);
        window->doVelkPluginChanged();
        QCOMPARE(window->windowTitle(), expected);
        gpVelkPlugin = nullptr;
    }

    void pluginsHandedOverByAHost()
    {
        const auto window = makeWindow();
        auto* pFirst = new VelkPlugin(QStringLiteral("host"));
        VelkPlugin second(QStringLiteral("host"));
        gJsonConfig = QJsonObject{{"marker", "window"}};
        MessageRecorder recorder;
        QVERIFY(gpVelkInterface->loadPluginFromMem(pFirst));
        QCOMPARE(gpVelkPlugin, pFirst);
        QCOMPARE(pFirst->quorelConfig().value(QStringLiteral("marker")).toString(), QStringLiteral("window"));
        QVERIFY(!window->loadCppPluginFromMem(&second));
        QCOMPARE(gpVelkPlugin, pFirst);
        QCOMPARE(recorder.texts(), QStringList{uiTextTable()[546]});
        QCOMPARE(recorder.messages.first().kind, UiPrompt::Kind::Critical);
        QVERIFY(recorder.messages.first().title.isEmpty());
    }

    void aHostChoosesThePluginToLoad()
    {
        placePlugins({{"libFerrolinPlugin.so", kAccepting}});
        const auto window = makeWindow();
        QString strMethod = QStringLiteral("ping");
        QList<void*> args;
        window->doCallPluginMethod(strMethod, args);   // no plug-in: nothing happens

        setDefaultPlugin("FerrolinPlugin");
        QVERIFY(QMetaObject::invokeMethod(window.get(), "doLoadPlugin"));
        QVERIFY(gpVelkPlugin);
        QCOMPARE(gpVelkPlugin->name(), QStringLiteral("Ferrolin"));
        window->doCallPluginMethod(strMethod, args);
        QCOMPARE(journalOf(pluginPath(QStringLiteral("libFerrolinPlugin.so"))).last(), QStringLiteral("callMethod ping 0"));
        setDefaultPlugin("");
    }

    void pluginManagerWindow()
    {
        placePlugins({{"libFerrolinPlugin.so", kAccepting}, {"libZentV2X.so", kAccepting},
                      {"libRefusingPlugin.so", kRefusing}});
        UserRegistry::open()->setValue(QStringLiteral("__pluginlibpath"), pluginPath(QStringLiteral("libZentV2X.so")));
        const auto window = makeWindow();
        window->pluginManager()->listCppPlugins(pluginFolder());
        window->form().actionPluginManager->trigger();
        PluginManagerWindow* pPlugins = window->pluginManagerWindow();
        QVERIFY(pPlugins->isVisible());
        QCOMPARE(tableRows(*pPlugins), QStringList({"FerrolinPlugin|轨道及机场交通|否", "RefusingPlugin||否",
                                                    "ZentV2X|车路协同|是"}));
        QCOMPARE(part<QLabel>(*pPlugins, "lblDescription")->text(), QStringLiteral("车路协同"));
        QVERIFY(part<QPushButton>(*pPlugins, "btnLoad")->isHidden());
        QVERIFY(part<QPushButton>(*pPlugins, "btnSetDefault")->isEnabled());

        MessageRecorder recorder;
        part<QPushButton>(*pPlugins, "btnSetDefault")->click();   // nothing selected
        QCOMPARE(recorder.texts(), QStringList{uiTextTable()[385]});
        QCOMPARE(recorder.messages.last().kind, UiPrompt::Kind::Warning);

        part<QTableWidget>(*pPlugins, "twPluginList")->selectRow(1);
        QCOMPARE(pPlugins->selectedPluginName(), QStringLiteral("RefusingPlugin"));
        part<QPushButton>(*pPlugins, "btnSetDefault")->click();
        QCOMPARE(recorder.texts().last(), uiTextTable()[384].arg(QString()));
        QCOMPARE(tableRows(*pPlugins).value(1), QStringLiteral("RefusingPlugin||是"));

        pPlugins->setDefault(QStringLiteral("ZentV2X"));
        QCOMPARE(recorder.texts().last(), QStringLiteral("插件\"车路协同\"已设为默认插件，请重启QUOREL！"));

        // Clearing leaves the table until the next refresh.
        part<QPushButton>(*pPlugins, "btnReomoe")->click();
        QCOMPARE(recorder.texts().last(), uiTextTable()[392]);
        QVERIFY(PluginManager::defaultPluginPath().isEmpty());
        QVERIFY(part<QLabel>(*pPlugins, "lblDescription")->text().isEmpty());
        QCOMPARE(tableRows(*pPlugins).value(2), QStringLiteral("ZentV2X|车路协同|是"));

        // A default outside the program folder is shown as none.
        const QString strOutside = QDir::tempPath() + QStringLiteral("/libZentV2X.so");
        UserRegistry::open()->setValue(QStringLiteral("__pluginlibpath"), strOutside);
        pPlugins->refreshPluginList();
        QCOMPARE(tableRows(*pPlugins).value(2), QStringLiteral("ZentV2X|车路协同|否"));
        QVERIFY(part<QLabel>(*pPlugins, "lblDescription")->text().isEmpty());
    }
};

QUOREL_TEST_MAIN(TestVELKPlugins)
#include "tst_VELKPlugins.moc"
