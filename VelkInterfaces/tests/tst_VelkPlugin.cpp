#include "VelkInterfaces/plugin/VelkPlugin.h"

#include "tests/common/QuorelTest.h"

class TestVelkPlugin : public QObject
{
    Q_OBJECT

private slots:
    void setLibrarySplitsThePath_data();
    void setLibrarySplitsThePath();
    void setWorkspaceKeepsTheTextAsGiven();
    void defaultPluginOffersNoHooks();
    void copyKeepsTheLibraryAndConfiguration();
    void setConfigPropertyChangesOneKey();
};

void TestVelkPlugin::setLibrarySplitsThePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("workspace");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("forward slashes")
        << "/opt/quorel/velkplugins/libSignals.so" << "/opt/quorel/velkplugins/"
        << "libSignals.so" << "libSignals" << "so";
    QTest::newRow("backslashes in the folder")
        << "C:\\quorel\\velkplugins\\Signals.dll" << "C:/quorel/velkplugins/"
        << "Signals.dll" << "Signals" << "dll";
    QTest::newRow("mixed separators")
        << "D:/quorel\\plugins/sub\\Demo.dll" << "D:/quorel/plugins/sub/"
        << "Demo.dll" << "Demo" << "dll";
    QTest::newRow("no folder") << "Signals.dll" << "./" << "Signals.dll" << "Signals" << "dll";
    QTest::newRow("several dots")
        << "/plugins/a.first.dll" << "/plugins/" << "a.first.dll" << "a" << "dll";
    QTest::newRow("library in the root folder")
        << "/libRoot.so" << "/" << "libRoot.so" << "libRoot" << "so";
    QTest::newRow("no suffix") << "/plugins/Plain" << "/plugins/" << "Plain" << "Plain" << "";
}

void TestVelkPlugin::setLibrarySplitsThePath()
{
    QFETCH(QString, path);
    QFETCH(QString, workspace);
    QFETCH(QString, fileName);
    QFETCH(QString, baseName);
    QFETCH(QString, suffix);

    VelkPlugin plugin;
    plugin.setLibrary(path);

    QCOMPARE(plugin.library(), path);
    QCOMPARE(plugin.workspace(), workspace);
    QVERIFY(!plugin.workspace().contains(QLatin1Char('\\')));
    QCOMPARE(plugin.pluginFileName(), fileName);
    QCOMPARE(plugin.pluginFileBaseName(), baseName);
    QCOMPARE(plugin.pluginFileSuffix(), suffix);
}

void TestVelkPlugin::setWorkspaceKeepsTheTextAsGiven()
{
    VelkPlugin plugin;
    plugin.setLibrary(QStringLiteral("/plugins/libDemo.so"));
    plugin.setWorkspace(QStringLiteral("C:\\work"));
    QCOMPARE(plugin.workspace(), QStringLiteral("C:\\work"));
    QCOMPARE(plugin.pluginFileName(), QStringLiteral("libDemo.so"));
}

void TestVelkPlugin::defaultPluginOffersNoHooks()
{
    VelkPlugin plugin;
    QCOMPARE(plugin.name(), QStringLiteral("defaultPlugin"));
    QCOMPARE(plugin.projName(), QStringLiteral("defaultPlugin"));
    QVERIFY(plugin.description().isEmpty());
    QVERIFY(plugin.category().isEmpty());
    QVERIFY(plugin.version().isEmpty());
    QVERIFY(plugin.uuid().isEmpty());
    QVERIFY(plugin.library().isEmpty());
    QVERIFY(plugin.workspace().isEmpty());
    QVERIFY(plugin.quorelDir().isEmpty());
    QVERIFY(plugin.quorelConfig().isEmpty());
    QVERIFY(plugin.isChecked());
    QVERIFY(!plugin.customerGui());
    QVERIFY(!plugin.customerNet());
    QVERIFY(!plugin.customerSimulator());

    // The project name follows a renamed plug-in.
    plugin.name() = QStringLiteral("renamed");
    QCOMPARE(plugin.projName(), QStringLiteral("renamed"));
}

void TestVelkPlugin::copyKeepsTheLibraryAndConfiguration()
{
    VelkPlugin original(QStringLiteral("Demo"), QStringLiteral("d"), QStringLiteral("c"),
                        QStringLiteral("2.1"), QStringLiteral("u-1"));
    original.setLibrary(QStringLiteral("/plugins/libDemo.so"));
    original.setQuorelDir(QStringLiteral("/opt/quorel"));
    original.setConfigProperty(QStringLiteral("__language"), QStringLiteral("zh_CN"));

    VelkPlugin assigned;
    assigned = original;
    for (VelkPlugin copy : {VelkPlugin(original), assigned}) {
        QCOMPARE(copy.name(), QStringLiteral("Demo"));
        QCOMPARE(copy.version(), QStringLiteral("2.1"));
        QCOMPARE(copy.uuid(), QStringLiteral("u-1"));
        QCOMPARE(copy.workspace(), QStringLiteral("/plugins/"));
        QCOMPARE(copy.pluginFileBaseName(), QStringLiteral("libDemo"));
        QCOMPARE(copy.quorelDir(), QStringLiteral("/opt/quorel"));
        QCOMPARE(copy.quorelConfig().value(QStringLiteral("__language")).toString(),
                 QStringLiteral("zh_CN"));
    }

    // A copy is independent of its original.
    VelkPlugin copy(original);
    copy.name() = QStringLiteral("Other");
    copy.setConfigProperty(QStringLiteral("__language"), QStringLiteral("en_US"));
    QCOMPARE(original.name(), QStringLiteral("Demo"));
    QCOMPARE(original.quorelConfig().value(QStringLiteral("__language")).toString(),
             QStringLiteral("zh_CN"));
}

void TestVelkPlugin::setConfigPropertyChangesOneKey()
{
    VelkPlugin plugin;
    plugin.setQuorelConfig(QJsonObject{{QStringLiteral("a"), 1}, {QStringLiteral("b"), true}});

    plugin.setConfigProperty(QStringLiteral("a"), 5);
    plugin.setConfigProperty(QStringLiteral("c"), QStringLiteral("new"));

    const QJsonObject expected{{QStringLiteral("a"), 5},
                               {QStringLiteral("b"), true},
                               {QStringLiteral("c"), QStringLiteral("new")}};
    QCOMPARE(plugin.quorelConfig(), expected);

    // A new configuration replaces the old one whole.
    plugin.setQuorelConfig(QJsonObject{{QStringLiteral("d"), 0}});
    QCOMPARE(plugin.quorelConfig().keys(), QStringList{QStringLiteral("d")});
}

QUOREL_TEST_MAIN(TestVelkPlugin)
#include "tst_VelkPlugin.moc"
