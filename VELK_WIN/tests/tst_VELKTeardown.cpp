#include "VELK_NET/common/RecordPools.h"
#include "VELK_NET/items/pedestrian/LayerManager.h"
#include "VELK_NET/scene/GMapTool.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/vehicle/SpeedAndPosition.h"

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

        // Nodes of the engine's pools and of the lanes' point pool, all given back.
        gSpeedAndPosition.give(gSpeedAndPosition.take());
        gLampStatusMemPool.give(gLampStatusMemPool.take());
        gPointMemPool.give(gPointMemPool.take());
        QVERIFY(gSpeedAndPosition.blockCount() > 0);
        QVERIFY(gLampStatusMemPool.blockCount() > 0);
        QVERIFY(gPointMemPool.blockCount() > 0);
        QPointer<LayerManager> layers(gpLayerManager);
        QVERIFY(layers);

        // Teardown before any network was opened finds no database to close.
        QVERIFY(QMetaObject::invokeMethod(window.get(), "doReleaseAll"));
        QCOMPARE(gSpeedAndPosition.blockCount(), 0);
        QCOMPARE(gLampStatusMemPool.blockCount(), 0);
        QCOMPARE(gPointMemPool.blockCount(), 0);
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
        // The layer manager goes with the window.
        QVERIFY(layers.isNull());
        QVERIFY(!gpLayerManager);
    }

    void theWindowShowsEveryBoxUntilItIsReleased()
    {
        int nEarlier = 0;
        MessageSeam::setHandler([&nEarlier](const MessageSeam::Message&) {
            ++nEarlier;
            return int(QMessageBox::Ok);
        });
        auto window = makeWindow();
        MessageRecorder recorder(QMessageBox::Cancel);
        MessageSeam::Message message;
        message.text = QStringLiteral("from a library");
        message.icon = QMessageBox::Warning;
        message.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        QCOMPARE(MessageSeam::exec(message), int(QMessageBox::Cancel));
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages.first().kind, UiPrompt::Kind::Warning);
        QCOMPARE(recorder.messages.first().text, message.text);
        QCOMPARE(nEarlier, 0);

        // Released: the handler from before the window shows the boxes again.
        VELKTestAccess::releaseAll(*window);
        QCOMPARE(MessageSeam::exec(message), int(QMessageBox::Ok));
        QCOMPARE(nEarlier, 1);
        QCOMPARE(recorder.messages.size(), 1);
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
