#include "VELK_WIN/plugins/GuiInterfaceApp.h"
#include "VELK_WIN/plugins/NetInterfaceApp.h"
#include "VELK_WIN/plugins/SimuInterfaceApp.h"
#include "VELK_WIN/plugins/VelkInterfaceApp.h"

#include "tst_VELK_fixture.h"

using namespace ShellTest;

class TestVelkInterfaceApp : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetProcess(); }
    void cleanup() { resetProcess(); }

    void workerKey_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<int>("expected");
        QTest::newRow("key absent") << QJsonObject() << -1;
        QTest::newRow("key null") << QJsonObject{{"__workerkey", QJsonValue()}} << -1;
        QTest::newRow("text 7") << QJsonObject{{"__workerkey", "7"}} << 7;
        QTest::newRow("text -3") << QJsonObject{{"__workerkey", "-3"}} << -3;
        QTest::newRow("number 7 is not text") << QJsonObject{{"__workerkey", 7}} << 0;
        QTest::newRow("text that is not a number") << QJsonObject{{"__workerkey", "seven"}} << 0;
    }

    void workerKey()
    {
        QFETCH(QJsonObject, config);
        QFETCH(int, expected);
        gJsonConfig = config;
        VelkInterfaceApp root(nullptr, nullptr, nullptr, nullptr);
        QCOMPARE(root.workerKey(), expected);
    }

    void configurationIsACopyAndChangesGoThroughTheWindow()
    {
        const auto window = makeWindow();
        VelkInterface* pRoot = gpVelkInterface;
        gJsonConfig = QJsonObject{{"__pluginlibpath", "a"}};
        QJsonObject config = pRoot->config();
        config.insert(QStringLiteral("__pluginlibpath"), QStringLiteral("b"));
        QCOMPARE(gJsonConfig.value(QStringLiteral("__pluginlibpath")).toString(), QStringLiteral("a"));

        pRoot->setConfigProperty(QStringLiteral("__pluginlibpath"), QVariant());
        QCOMPARE(gJsonConfig.value(QStringLiteral("__pluginlibpath")).toString(), QStringLiteral("a"));
        pRoot->setConfigProperty(QStringLiteral("__pluginlibpath"), QStringLiteral("c"));
        QCOMPARE(gJsonConfig.value(QStringLiteral("__pluginlibpath")).toString(), QStringLiteral("c"));
    }

    void pluginsFromHostsAndTheirRelease()
    {
        const auto window = makeWindow();
        VelkInterface* pRoot = gpVelkInterface;
        auto* pPlugin = new VelkPlugin(QStringLiteral("host"));
        QVERIFY(pRoot->loadPluginFromMem(pPlugin));
        QCOMPARE(gpVelkPlugin, pPlugin);
        pRoot->releasePlugins();
        QVERIFY(!gpVelkPlugin);
        QVERIFY(!window->pluginManager());
        // Without the manager a second plug-in is refused.
        MessageRecorder recorder;
        VelkPlugin late(QStringLiteral("late"));
        QVERIFY(!pRoot->loadPluginFromMem(&late));
    }

    void theThreeInterfacesBelongToTheRoot()
    {
        const auto window = makeWindow();
        VelkInterface* pRoot = gpVelkInterface;
        QVERIFY(dynamic_cast<GuiInterfaceApp*>(pRoot->guiInterface()));
        QVERIFY(dynamic_cast<NetInterfaceApp*>(pRoot->netInterface()));
        auto* pSimu = dynamic_cast<SimuInterfaceApp*>(pRoot->simuInterface());
        QVERIFY(pSimu);
        QPointer<QObject> simu(pSimu);
        // The same pointers for every caller.
        QCOMPARE(pRoot->simuInterface(), static_cast<SimuInterface*>(pSimu));
        QVERIFY(!pSimu->isRunning());
        window->doReleaseAll();
        QVERIFY(simu.isNull());
    }
};

QUOREL_TEST_MAIN(TestVelkInterfaceApp)
#include "tst_VelkInterfaceApp.moc"
