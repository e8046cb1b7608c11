#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerGui.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"

#include "platform/velksupport/NativeLibrary.h"
#include "tests/common/QuorelTest.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonObject>
#include <QtCore/QLibrary>
#include <QtCore/QStringList>
#include <QtWidgets/QAction>

#include <memory>

namespace {

using IdentityFunction = const char* (*)();
using ClassFactory = VelkPlugin* (*)(VelkInterface*);

// The test plug-in is built beside the test programs, not in the program folder.
QString testPluginPath()
{
    return NativeLibrary::pathInFolder(QCoreApplication::applicationDirPath(),
                                       QStringLiteral("QuorelTestPlugin.dll"));
}

QStringList journalOf(VelkPlugin* plugin)
{
    QStringList journal;
    plugin->callMethod(QStringLiteral("journal"), {&journal});
    return journal;
}

} // namespace

class TestPluginLibrary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsTheIdentityFunctions_data();
    void exportsTheIdentityFunctions();
    void factoryRefusesWithoutRootInterface();
    void hostLifeCycleAndHooks();
    void pluginCanRefuseToRun();
    void cleanupTestCase();

private:
    // Loads the plug-in as the host does; null when the factory refuses.
    VelkPlugin* createAndInit(const QJsonObject& config);

    QLibrary mLibrary;
    ClassFactory mFactory = nullptr;
    std::unique_ptr<VelkInterface> mRoot;
};

void TestPluginLibrary::initTestCase()
{
    QCOMPARE(NativeLibrary::fileName(QStringLiteral("QuorelTestPlugin.dll")),
             QStringLiteral("libQuorelTestPlugin.so"));
    mRoot = std::make_unique<VelkInterface>();
    mLibrary.setFileName(testPluginPath());
    QVERIFY2(mLibrary.load(), qPrintable(mLibrary.errorString()));
    mFactory = reinterpret_cast<ClassFactory>(mLibrary.resolve("classFactory"));
    QVERIFY(mFactory);
}

void TestPluginLibrary::exportsTheIdentityFunctions_data()
{
    QTest::addColumn<QByteArray>("symbol");
    QTest::addColumn<QString>("text");
    QTest::newRow("name") << QByteArray("name") << "QuorelTestPlugin";
    QTest::newRow("description") << QByteArray("description") << "plug-in of the interface tests";
    QTest::newRow("category") << QByteArray("category") << "test";
    QTest::newRow("version") << QByteArray("version") << "1.0.0";
}

void TestPluginLibrary::exportsTheIdentityFunctions()
{
    QFETCH(QByteArray, symbol);
    QFETCH(QString, text);
    // Unmangled names: what the host resolves to tell a plug-in from any library.
    const auto function = reinterpret_cast<IdentityFunction>(mLibrary.resolve(symbol.constData()));
    QVERIFY(function);
    QCOMPARE(QString::fromUtf8(function()), text);
}

void TestPluginLibrary::factoryRefusesWithoutRootInterface()
{
    QVERIFY(!mFactory(nullptr));
}

VelkPlugin* TestPluginLibrary::createAndInit(const QJsonObject& config)
{
    VelkPlugin* plugin = mFactory(mRoot.get());
    if (!plugin)
        return nullptr;
    gpVelkPlugin = plugin;
    plugin->setLibrary(mLibrary.fileName().replace(QLatin1Char('\\'), QLatin1Char('/')));
    plugin->setQuorelDir(QuorelTest::sandbox()->appDir());
    plugin->setQuorelConfig(config);
    plugin->init();
    gpVelkPlugin = nullptr;
    return plugin;
}

void TestPluginLibrary::hostLifeCycleAndHooks()
{
    VelkPlugin* plugin = createAndInit(QJsonObject());
    QVERIFY(plugin);
    int destroyed = 0;
    plugin->callMethod(QStringLiteral("watchDestruction"), {&destroyed});

    QCOMPARE(plugin->name(), QStringLiteral("QuorelTestPlugin"));
    QCOMPARE(plugin->projName(), QStringLiteral("QuorelTestPlugin"));
    QCOMPARE(plugin->pluginFileName(), QStringLiteral("libQuorelTestPlugin.so"));
    QCOMPARE(plugin->pluginFileBaseName(), QStringLiteral("libQuorelTestPlugin"));
    QCOMPARE(plugin->pluginFileSuffix(), QStringLiteral("so"));
    QCOMPARE(plugin->workspace(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    QVERIFY(plugin->isChecked());
    // During init() the plug-in was the current one and already knew its library.
    QCOMPARE(journalOf(plugin),
             QStringList{QStringLiteral("init libQuorelTestPlugin.so current=yes")});

    // The hook objects are the plug-in's own, the same at every request.
    CustomerGui* gui = plugin->customerGui();
    QVERIFY(gui);
    QCOMPARE(plugin->customerGui(), gui);
    const QList<QAction*> actions = gui->actions();
    QCOMPARE(actions.size(), 1);
    QVERIFY(actions.first()->isCheckable());
    QCOMPARE(gui->actions(), actions);

    CustomerNet* net = plugin->customerNet();
    QVERIFY(net);
    QCOMPARE(plugin->customerNet(), net);
    QString filter = QStringLiteral("QUOREL (*.tess)");
    QVERIFY(net->netFileSuffix(filter));
    QCOMPARE(filter, QStringLiteral("测试路网 (*.tnet)"));
    QCOMPARE(net->customerTableDDL().keys(), QStringList{QStringLiteral("TestPluginData")});
    double minDist = 1.0;
    QVERIFY(net->curvatureMinDist(65538, 0, minDist));
    QCOMPARE(minDist, 2.0);
    int labelKind = 1;
    double fontSize = 5.0;
    net->labelNameAndFont(65540, 3, labelKind, fontSize);
    QCOMPARE(labelKind, 0);
    QCOMPARE(fontSize, 5.0);
    QVERIFY(net->isPermitForCustDraw());
    QVERIFY(net->isDrawLaneCenterLine(4));
    QVERIFY(!net->isDrawLaneCenterLine(5));
    QVERIFY(net->isDrawLinkCenterLine(5));
    net->afterLoadNet();

    CustomerSimulator* simulator = plugin->customerSimulator();
    QVERIFY(simulator);
    QCOMPARE(plugin->customerSimulator(), simulator);
    bool create = true;
    simulator->beforeCreateGVehiclesForBusLine(nullptr, create);
    QVERIFY(!create);
    bool keepDriving = true;
    QVERIFY(simulator->nextPoint(nullptr, keepDriving));
    QVERIFY(!keepDriving);
    double acce = 0.5;
    UnitOfMeasure unit = Metric;
    QVERIFY(!simulator->calcAcce(nullptr, acce));
    QCOMPARE(acce, 0.5);
    QVERIFY(simulator->calcAcce(nullptr, acce, &unit));
    QCOMPARE(acce, 2.0);
    QCOMPARE(unit, Metric);
    // The script-host variant leaves the lane-connector choice to the engine.
    int anyObject = 0;
    QVERIFY(!simulator->candidateLaneConnector(
        nullptr, reinterpret_cast<ILaneConnector*>(&anyObject)));
    simulator->afterStep(nullptr);

    // Release: the host makes the plug-in current, unloads and deletes it.
    gpVelkPlugin = plugin;
    plugin->unload();
    const QStringList journal = journalOf(plugin);
    delete plugin;
    gpVelkPlugin = nullptr;
    QCOMPARE(destroyed, 1);
    const QStringList expected{QStringLiteral("init libQuorelTestPlugin.so current=yes"),
                               QStringLiteral("afterLoadNet"), QStringLiteral("afterStep"),
                               QStringLiteral("unload")};
    QCOMPARE(journal, expected);
}

void TestPluginLibrary::pluginCanRefuseToRun()
{
    VelkPlugin* plugin = createAndInit(QJsonObject{{QStringLiteral("accept"), false}});
    QVERIFY(plugin);
    int destroyed = 0;
    plugin->callMethod(QStringLiteral("watchDestruction"), {&destroyed});

    QVERIFY(!plugin->isChecked());
    plugin->unload();
    const QStringList journal = journalOf(plugin);
    delete plugin;
    QCOMPARE(destroyed, 1);
    QCOMPARE(journal.count(QStringLiteral("unload")), 1);
    QVERIFY(!gpVelkPlugin);
}

void TestPluginLibrary::cleanupTestCase()
{
    // Plug-in libraries stay loaded once loaded, as in the host.
    gpVelkPlugin = nullptr;
    mRoot.reset();
}

QUOREL_TEST_MAIN(TestPluginLibrary)
#include "tst_PluginLibrary.moc"
