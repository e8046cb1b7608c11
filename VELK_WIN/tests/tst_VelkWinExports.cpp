#include "VELK_WIN/VelkWinExports.h"

#include "tst_VELK_fixture.h"

#include <QtCore/QProcess>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>

using namespace ShellTest;

class TestVelkWinExports : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetProcess(); }
    void cleanup()
    {
        resetProcess();
        FileHelper::setBaseDirPath(QuorelTest::sandbox()->appDir());
    }

    void libraryName()
    {
        const char* pName = name();
        QCOMPARE(QByteArray(pName), QByteArray("VELK_WIN"));
        std::unique_ptr<QWidget> window(classFactory(false));
        QCOMPARE(name(), pName);
        QCOMPARE(QByteArray(pName), QByteArray("VELK_WIN"));
    }

    void windowFactories()
    {
        std::unique_ptr<QWidget> hidden(classFactory(false));
        QVERIFY(qobject_cast<VELK*>(hidden.get()));
        QVERIFY(!hidden->isVisible());
        QCOMPARE(quorelIFace(), gpVelkInterface);
        QCOMPARE(zorlIFace(), gpVelkInterface);
        hidden.reset();
        QVERIFY(!quorelIFace());

        std::unique_ptr<QWidget> shown(classFactory(true));
        QVERIFY(shown->isVisible());
        QVERIFY(shown->windowState() & Qt::WindowMaximized);
        shown.reset();

        char strProgram[] = "QUOREL";
        char strNet[] = "/nets/a.velk";
        char* args[] = {strProgram, strNet, nullptr};
        std::unique_ptr<QWidget> withArgs(classFactoryWithArgv(args, 2));
        QCOMPARE(qobject_cast<VELK*>(withArgs.get())->startNetFilePath(), QStringLiteral("/nets/a.velk"));
        QVERIFY(!withArgs->isVisible());

        VelkPlugin plugin(QStringLiteral("current"));
        gpVelkPlugin = &plugin;
        QCOMPARE(quorelPlugin(), &plugin);
        QCOMPARE(zorlPlugin(), &plugin);
        gpVelkPlugin = nullptr;
    }

    void configFactory_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("empty text") << QByteArray("");
        QTest::newRow("an array") << QByteArray("[1, 2]");
        QTest::newRow("broken text") << QByteArray("{\"a\":");
        QTest::newRow("an object") << QByteArray("{\"__language\": \"en\"}");
    }

    void configFactory()
    {
        QFETCH(QByteArray, json);
        writeConfig(QJsonObject{{"__dbuser", "from the file"}});
        std::unique_ptr<QWidget> window(classFactoryWithConfig(json.constData()));
        QVERIFY(qobject_cast<VELK*>(window.get()));
        // Not an embedding start: the process configuration comes from the file.
        QCOMPARE(gJsonConfig.value(QStringLiteral("__dbuser")).toString(), QStringLiteral("from the file"));
        QVERIFY(!gJsonConfig.contains(QStringLiteral("__language")));
    }

    void screenOfThisProcess()
    {
        int nWidth = 0;
        int nHeight = 0;
        int nPixelWidth = 0;
        int nPixelHeight = 0;
        double dScale = 0.0;
        QVERIFY(ScreenHelperWin::screenPropties(nWidth, nHeight, nPixelWidth, nPixelHeight, dScale));
        QVERIFY(nWidth > 0 && nHeight > 0);
        QCOMPARE(dScale, double(nPixelWidth) / nWidth);
    }

    void embeddingHostWithItsOwnApplication()
    {
        QuorelFactory factory;
        QCOMPARE(factory.language(), QStringLiteral("VELK_WIN_Java"));
        QTemporaryDir workspace;
        auto* pPlugin = new VelkPlugin(QStringLiteral("host"));
        VelkInterface* pRoot = factory.build(pPlugin, QJsonObject{{"__secdevlang", "Python"},
                                                                  {"__workspace", workspace.path() + "\\sub"}});
        QVERIFY(pRoot);
        QCOMPARE(pRoot, gpVelkInterface);
        QCOMPARE(factory.language(), QStringLiteral("python"));
        QCOMPARE(FileHelper::appDir(), workspace.path() + QStringLiteral("/sub/"));
        QCOMPARE(gpVelkPlugin, pPlugin);
        QCOMPARE(UserRegistry::open()->value(QStringLiteral("monitorScale")).toDouble(), 1.0);
        auto* pWindow = qobject_cast<VELK*>(pRoot->guiInterface()->mainWindow());
        QVERIFY(pWindow && pWindow->isVisible() && pWindow->isEmbedded());
        // A host that is not java may not open the plug-in manager.
        QVERIFY(!pWindow->form().actionPluginManager->isEnabled());

        const QuorelFactory copy = factory;
        QCOMPARE(copy.language(), QStringLiteral("python"));
        delete pWindow;
        QVERIFY(!gpVelkInterface);
    }

    void javaHostRunsTheEventLoopInBuild()
    {
        QTemporaryDir workspace;
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), workspace.filePath(QStringLiteral("config")));
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(EMBED_PROBE), {workspace.path()});
        QVERIFY(probe.waitForFinished(60000));
        QCOMPARE(probe.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines, QStringList({"plugin init with application yes", "language java", "root returned, plug-in current",
                                     "application after build gone"}));
    }
};

QUOREL_TEST_MAIN(TestVelkWinExports)
#include "tst_VelkWinExports.moc"
