#include "VELK_NET/scene/GMapTool.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"

#include "tst_VELK_fixture.h"

#include <QtCore/QLibrary>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace ShellTest;

class TestVELKTeardown : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetProcess(); }
    void cleanup() { resetProcess(); }

    void releasedOnceInOrder()
    {
        const QString strPlugin = FileHelper::appDir() + QStringLiteral("velkplugins/libFerrolinPlugin.so");
        QVERIFY(copyLibrary(QStringLiteral(SHELL_ACCEPTING_PLUGIN), FileHelper::appDir() + QStringLiteral("velkplugins"),
                            QStringLiteral("libFerrolinPlugin.so")));
        writeConfig(QJsonObject{{"__pluginlibpath", strPlugin}});
        auto window = makeWindow();
        QPointer<QObject> root(gpVelkInterface);
        window->loadPlugins();
        QVERIFY(gpVelkPlugin);

        auto* pTool = new GMapTool;
        QPointer<GMapTool> tool(pTool);
        VELKTestAccess::mapTools(*window) << pTool << pTool << nullptr;

        // Teardown before any network was opened finds no database to close.
        QVERIFY(QMetaObject::invokeMethod(window.get(), "doReleaseAll"));
        QVERIFY(VELKTestAccess::isReleased(*window));
        QVERIFY(root.isNull());
        QVERIFY(!gpVelkInterface);
        QVERIFY(!gpVelkPlugin);
        QVERIFY(!gpScene);
        QVERIFY(!gpView);
        QVERIFY(tool.isNull());
        QVERIFY(VELKTestAccess::mapTools(*window).isEmpty());
        QVERIFY(!window->pluginManager());
        QVERIFY(!window->pluginManagerWindow());
        QVERIFY(!window->findChild<QLineEdit*>(QStringLiteral("mpZoomEdit")));
        QVERIFY(!window->findChild<QLabel*>(QStringLiteral("mpRunProgressLabel")));
        QVERIFY(window->findChild<QLabel*>(QStringLiteral("mpStatusMessageLabel")));

        QLibrary library(strPlugin);
        auto journal = reinterpret_cast<QStringList* (*)()>(library.resolve("shellTestJournal"));
        QVERIFY(journal);
        QCOMPARE(journal()->mid(journal()->size() - 2),
                 QStringList({QStringLiteral("unload current=self"), QStringLiteral("deleted")}));

        // The second release (the destructor) does nothing.
        const int nJournal = journal()->size();
        window.reset();
        QCOMPARE(journal()->size(), nJournal);
    }

    void aNewWindowAfterTheFirstIsGone()
    {
        makeWindow();
        QVERIFY(!gpVelkInterface);
        const auto window = makeWindow();
        QVERIFY(gpVelkInterface);
        QCOMPARE(gpVelkInterface->guiInterface()->mainWindow(), static_cast<QMainWindow*>(window.get()));
    }
};

QUOREL_TEST_MAIN(TestVELKTeardown)
#include "tst_VELKTeardown.moc"
