#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/plugins/GuiInterfaceApp.h"
#include "VELK_WIN/settings/CustomTabWidget.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_NET/items/pedestrian/LayerManager.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VelkInterfaces/GuiInterface.h"

#include "tst_VELK_fixture.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QMenu>

using namespace ShellTest;

Q_DECLARE_METATYPE(std::function<void()>)

class TestVELK : public QObject
{
    Q_OBJECT

private:
    QString mExistingNet;

private slots:
    void initTestCase()
    {
        mExistingNet = FileHelper::appDir() + QStringLiteral("nets/existing.velk");
        QDir().mkpath(FileHelper::appDir() + QStringLiteral("nets"));
        writeFile(mExistingNet, "network");
    }

    void init() { resetProcess(); }
    void cleanup() { resetProcess(); }

    void networkToOpen_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QJsonObject>("file");          // config.json; empty: none
        QTest::addColumn<QJsonObject>("loadedBefore");  // gJsonConfig before construction
        QTest::addColumn<QString>("expected");          // %1: the existing network file

        const QJsonObject sqlite{{"__dbdriver", "QSQLITE"}};
        const QJsonObject sqliteWithNet{{"__dbdriver", "QSQLITE"}, {"__netfilepath", "%1"}};
        QTest::newRow("windows path with back slashes") << QStringList{"QUOREL", "D:\\nets\\a.velk"} << sqlite
                                                        << QJsonObject() << "D:/nets/a.velk";
        QTest::newRow("named path") << QStringList{"QUOREL", "netFilePath:nets/a.velk"} << sqlite << QJsonObject()
                                    << "nets/a.velk";
        QTest::newRow("named path with a drive splits in three") << QStringList{"QUOREL", "netFilePath:D:/a.velk"}
                                                                 << sqlite << QJsonObject() << "";
        QTest::newRow("two parts joined by &") << QStringList{"QUOREL", "a.velk&b"} << sqlite << QJsonObject() << "";
        QTest::newRow("command line wins over the configured file") << QStringList{"QUOREL", "b.velk"}
                                                                     << sqliteWithNet << QJsonObject() << "b.velk";
        QTest::newRow("the configured file without an argument") << QStringList{"QUOREL"} << sqliteWithNet
                                                                  << QJsonObject() << "%1";
        QTest::newRow("a configured file that does not exist") << QStringList{"QUOREL"}
                                                                << QJsonObject{{"__netfilepath", "/gone.velk"}}
                                                                << QJsonObject() << "";
        QTest::newRow("a loaded configuration names an existing file") << QStringList{"QUOREL", "b.velk"}
                                                                        << QJsonObject() << sqliteWithNet << "%1";
        QTest::newRow("server storage keeps the plain argument as it is")
            << QStringList{"QUOREL", "D:\\nets\\a.velk"} << QJsonObject{{"__dbdriver", "QPSQL"}} << QJsonObject()
            << "D:\\nets\\a.velk";
        QTest::newRow("no arguments at all") << QStringList() << QJsonObject() << QJsonObject() << "";
    }

    void networkToOpen()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QJsonObject, file);
        QFETCH(QJsonObject, loadedBefore);
        QFETCH(QString, expected);
        const auto filled = [this](QString strText) {
            return strText.replace(QLatin1String("%1"), mExistingNet);
        };
        const auto withNet = [&filled](QJsonObject object) {
            if (object.contains(QStringLiteral("__netfilepath")))
                object.insert(QStringLiteral("__netfilepath"), filled(object.value(QStringLiteral("__netfilepath")).toString()));
            return object;
        };
        if (!file.isEmpty())
            writeConfig(withNet(file));
        gJsonConfig = withNet(loadedBefore);
        const auto window = makeWindow(arguments);
        QCOMPARE(window->startNetFilePath(), filled(expected));
    }

    void readingAddsNoKeyButTheArguments()
    {
        const QJsonObject file{{"__dbdriver", "QSQLITE"}, {"__dbhost", "db.local"}, {"__dbport", 6543},
                               {"__dbname", "nets"}, {"__dbuser", "planner"}, {"__dbpassword", "s3cret"}};
        writeConfig(file);
        const auto window = makeWindow({QStringLiteral("QUOREL"), QStringLiteral("a.velk")});
        QJsonObject expected = file;
        expected.insert(QStringLiteral("argv"), QJsonArray{"QUOREL", "a.velk"});
        QCOMPARE(gJsonConfig, expected);
        QCOMPARE(DBTools::mDbHost, QStringLiteral("db.local"));
        QCOMPARE(DBTools::mDbPort, 6543);
        QCOMPARE(DBTools::mDbName, QStringLiteral("nets"));
        QCOMPARE(DBTools::mDbUser, QStringLiteral("planner"));
        QCOMPARE(DBTools::mDbPassword, QStringLiteral("s3cret"));
        // None of the keys the file lacked were written back either.
        const QJsonObject written = readConfig();
        for (const char* pKey : {"__language", "__todb6", "__netfilepath", "argv"})
            QVERIFY2(!written.contains(QLatin1String(pKey)), pKey);
    }

    void refreshSwitches_data()
    {
        QTest::addColumn<bool>("embedded");
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<bool>("smooth");
        QTest::addColumn<bool>("frameRate");
        QTest::newRow("smooth refresh missing") << false << QJsonObject{{"__dbdriver", "QSQLITE"}} << false << false;
        QTest::newRow("smooth refresh null") << false << QJsonObject{{"__enablerefreshsmooth", QJsonValue()}} << true
                                             << false;
        QTest::newRow("both switched on") << false
                                          << QJsonObject{{"__enablerefreshsmooth", true}, {"__displayrefreshrate", true}}
                                          << true << true;
        QTest::newRow("an embedding host's empty configuration") << true << QJsonObject() << true << false;
        QTest::newRow("an embedding host's configuration") << true << QJsonObject{{"__displayrefreshrate", true}}
                                                           << false << true;
    }

    void refreshSwitches()
    {
        QFETCH(bool, embedded);
        QFETCH(QJsonObject, config);
        QFETCH(bool, smooth);
        QFETCH(bool, frameRate);
        if (!embedded)
            writeConfig(config);
        const auto window = makeWindow(QStringList(), embedded, config);
        QCOMPARE(window->isRefreshSmooth(), smooth);
        QCOMPARE(window->isDisplayRefreshRate(), frameRate);
        QCOMPARE(window->isEmbedded(), embedded);
        if (embedded)
            QCOMPARE(gJsonConfig, config);
    }

    void languageFlagOfTheWordDictionary()
    {
        writeConfig(QJsonObject{{"__language", "en"}});
        makeWindow();
        QVERIFY(gSpecialWords.mbLangIsNotZh);
        writeConfig(QJsonObject{{"__language", "zh_CN"}});
        resetProcess();
        writeConfig(QJsonObject{{"__language", "zh_CN"}});
        makeWindow();
        QVERIFY(!gSpecialWords.mbLangIsNotZh);
    }

    void screenScaling_data()
    {
        QTest::addColumn<QVariant>("monitorScale");
        QTest::addColumn<double>("scaling");
        QTest::newRow("missing") << QVariant() << 1.0;
        QTest::newRow("2.0") << QVariant(2.0) << 1.5;
        QTest::newRow("below 1") << QVariant(0.8) << 1.0;
        QTest::newRow("exactly 1") << QVariant(1.0) << 1.0;
    }

    void screenScaling()
    {
        QFETCH(QVariant, monitorScale);
        QFETCH(double, scaling);
        if (monitorScale.isValid())
            UserRegistry::open()->setValue(QStringLiteral("monitorScale"), monitorScale);
        gScreenScaling = 7.0;
        const auto window = makeWindow();
        QCOMPARE(gScreenScaling, scaling);
    }

    void theRootInterfaceIsPublishedOnce()
    {
        const auto window = makeWindow();
        VelkInterface* pRoot = gpVelkInterface;
        QVERIFY(pRoot);
        QCOMPARE(pRoot->guiInterface()->mainWindow(), static_cast<QMainWindow*>(window.get()));
        QVERIFY(dynamic_cast<GuiInterfaceApp*>(pRoot->guiInterface()));
        QVERIFY(pRoot->netInterface());
        QVERIFY(pRoot->simuInterface());
        QCOMPARE(gpView, static_cast<GraphicsView*>(window->centralTabWidget()->widget(1)));
        QVERIFY(gpScene);
        QCOMPARE(gpScene->scene(), gpView->scene());
        QCOMPARE(window->windowTitle(), QStringLiteral("QUOREL"));
    }

    void anExistingRootIsKept()
    {
        auto* pHostRoot = new VelkInterface;
        QPointer<VelkInterface> guard(pHostRoot);
        gpVelkInterface = pHostRoot;
        {
            const auto window = makeWindow();
            QCOMPARE(gpVelkInterface, pHostRoot);
            QVERIFY(!pHostRoot->guiInterface());
        }
        // The window's teardown takes the published root with it.
        QVERIFY(!gpVelkInterface);
        QVERIFY(guard.isNull());
    }

    void initialActionStates_data()
    {
        QTest::addColumn<bool>("embedded");
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<QStringList>("docFiles");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");

        const QStringList alwaysDisabled{"actionPause", "actionStop", "actionStepSimu"};
        QTest::newRow("plain start") << false << QJsonObject() << QStringList()
                                     << QStringList{"actionPluginManager"}
                                     << QStringList{"action3DSet", "actionDetectorEditor", "actionUpdateToDB6",
                                                    "actionCreateSnapshot", "actionLoadSnapshot", "actionApiHandbook",
                                                    "actionPyApiHandBook"}
                                     << QStringList{"actionSaveOther", "actionPluginManager", "actionRun"}
                                     << alwaysDisabled;
        QTest::newRow("conversion switched on, handbooks present")
            << false << QJsonObject{{"__todb6", true}}
            << QStringList{"QUOREL C++ API使用说明书.pdf", "QUOREL Python API使用说明书.pdf"}
            << QStringList{"actionUpdateToDB6", "actionApiHandbook", "actionPyApiHandBook"} << QStringList()
            << QStringList() << alwaysDisabled;
        QTest::newRow("a handbook name before the pdf mark does not count")
            << false << QJsonObject() << QStringList{"pdfC++ API使用说明书.txt"} << QStringList()
            << QStringList{"actionApiHandbook"} << QStringList() << QStringList();
        QTest::newRow("an embedding host that is not java") << true << QJsonObject{{"__secdevlang", "python"}}
                                                             << QStringList() << QStringList() << QStringList()
                                                             << QStringList() << QStringList{"actionPluginManager"};
        QTest::newRow("an embedding java host") << true << QJsonObject{{"__secdevlang", "java"}} << QStringList()
                                                << QStringList() << QStringList()
                                                << QStringList{"actionPluginManager"} << QStringList();
    }

    void initialActionStates()
    {
        QFETCH(bool, embedded);
        QFETCH(QJsonObject, config);
        QFETCH(QStringList, docFiles);
        QFETCH(QStringList, visible);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        const QString strDocDir = FileHelper::docDir();
        for (const QString& strName : QDir(strDocDir).entryList(QDir::Files))
            QFile::remove(strDocDir + QLatin1Char('/') + strName);
        for (const QString& strName : docFiles)
            writeFile(strDocDir + QLatin1Char('/') + strName, "handbook");
        if (!embedded)
            writeConfig(config);
        const auto window = makeWindow(QStringList(), embedded, config);
        const auto action = [&window](const QString& strName) {
            auto* pAction = window->findChild<QAction*>(strName);
            if (!pAction)
                qFatal("no action %s", qPrintable(strName));
            return pAction;
        };
        for (const QString& strName : visible)
            QVERIFY2(action(strName)->isVisible(), qPrintable(strName));
        for (const QString& strName : hidden)
            QVERIFY2(!action(strName)->isVisible(), qPrintable(strName));
        for (const QString& strName : enabled)
            QVERIFY2(action(strName)->isEnabled(), qPrintable(strName));
        for (const QString& strName : disabled)
            QVERIFY2(!action(strName)->isEnabled(), qPrintable(strName));
        QVERIFY(!window->form().signalMenu->actions().contains(window->form().actionSignalGroup));
    }

    void centralTabs_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("runEnabled");
        QTest::newRow("no language key") << QJsonObject() << 2 << 1 << true;
        QTest::newRow("chinese") << QJsonObject{{"__language", "zh_CN"}} << 2 << 1 << true;
        QTest::newRow("english opens on the online map") << QJsonObject{{"__language", "en"}} << 2 << 0 << false;
        QTest::newRow("without the online map") << QJsonObject{{"__showonlinemap", false}, {"__language", "en"}} << 1
                                                << 0 << true;
    }

    void centralTabs()
    {
        QFETCH(QJsonObject, config);
        QFETCH(int, tabs);
        QFETCH(int, current);
        QFETCH(bool, runEnabled);
        writeConfig(config);
        const auto window = makeWindow();
        CustomTabWidget* pTabs = window->centralTabWidget();
        QCOMPARE(window->centralWidget(), static_cast<QWidget*>(pTabs));
        QCOMPARE(pTabs->count(), tabs);
        QCOMPARE(pTabs->currentIndex(), current);
        QCOMPARE(pTabs->tabText(tabs - 1), QStringLiteral("建模界面"));
        if (tabs == 2)
            QCOMPARE(pTabs->tabText(0), QStringLiteral("在线地图"));
        QCOMPARE(window->form().actionRun->isEnabled(), runEnabled);
    }

    void sceneRectFromTheConfiguration_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRectF>("rect");
        QTest::newRow("whole steps get one step more") << 5000.0 << 3000.0 << 1.0 << QRectF(-2550, -1550, 5100, 3100);
        QTest::newRow("rounded up to a step") << 4980.0 << 4980.0 << 1.0 << QRectF(-2500, -2500, 5000, 5000);
        QTest::newRow("steps of 50 m in scene units") << 5000.0 << 5000.0 << 2.0 << QRectF(-1275, -1275, 2550, 2550);
    }

    void sceneRectFromTheConfiguration()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, scale);
        QFETCH(QRectF, rect);
        Configuration* pConfig = gNet.config();
        Configuration before(nullptr);
        before.copy(*pConfig);
        pConfig->sceneWidth = width;
        pConfig->sceneHeight = height;
        pConfig->scale = scale;
        const auto restore = qScopeGuard([&] { pConfig->copy(before); });
        const auto window = makeWindow();
        QCOMPARE(gpScene->scene()->sceneRect(), rect);

        // Drawing the grid takes the configuration again.
        pConfig->sceneWidth = 1000.0;
        pConfig->sceneHeight = 1000.0;
        pConfig->scale = 1.0;
        gpVelkInterface->guiInterface()->drawGrid();
        QCOMPARE(gpScene->scene()->sceneRect(), QRectF(-550, -550, 1100, 1100));
    }

    // The window owns the layer manager; the engine's supervisor hands
    // vehicle items to the scene only through the event loop.
    void layersAndQueuedVehicleItems()
    {
        const auto window = makeWindow();
        QVERIFY(gpLayerManager);
        QCOMPARE(gpLayerManager->parent(), static_cast<QObject*>(window.get()));
        auto* pItem = new QGraphicsRectItem(0, 0, 4, 2);
        const auto free = qScopeGuard([pItem] {
            if (pItem->scene())
                pItem->scene()->removeItem(pItem);
            delete pItem;
        });
        emit gVehicleSupervisor.forAddItemToScene(pItem);
        QVERIFY(!pItem->scene());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCOMPARE(pItem->scene(), gpScene->scene());
        emit gVehicleSupervisor.forRemoveItemFromScene(pItem);
        QCOMPARE(pItem->scene(), gpScene->scene());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QVERIFY(!pItem->scene());
    }

    // Drawing the grid makes one grid again and fits the view to the
    // network, or to the whole scene while the network is empty.
    void drawGridRebuildsAndZooms()
    {
        const auto window = makeWindow();
        // A window never shown lays out nothing: the viewport gets its size here.
        gpView->resize(400, 300);
        gpView->viewport()->resize(400, 300);
        const auto gridCount = [] {
            int n = 0;
            for (QGraphicsItem* pItem : gpScene->scene()->items()) {
                if (!pItem->parentItem() && pItem->type() == QGraphicsItemGroup::Type)
                    ++n;
            }
            return n;
        };
        const auto visible = [] { return gpView->mapToScene(gpView->viewport()->rect()).boundingRect(); };

        gpVelkInterface->guiInterface()->drawGrid();
        QVERIFY(gpScene->gridGroup());
        QCOMPARE(gridCount(), 1);
        const QRectF sceneRect = gpScene->sceneRect();
        QVERIFY2(visible().contains(sceneRect.adjusted(1, 1, -1, -1)), "an empty network shows the whole scene");

        auto* pItem = new QGraphicsRectItem(100, 100, 20, 10);
        gpScene->scene()->addItem(pItem);
        const auto free = qScopeGuard([pItem] {
            if (pItem->scene())
                pItem->scene()->removeItem(pItem);
            delete pItem;
        });
        gpVelkInterface->guiInterface()->drawGrid();
        QCOMPARE(gridCount(), 1);
        QVERIFY(visible().contains(pItem->sceneBoundingRect()));
        QVERIFY2(visible().width() < sceneRect.width() / 4, "the view shows the network, not the scene");
    }

    void timersAndStamp()
    {
        const auto window = makeWindow();
        auto* pUpkeep = window->findChild<QTimer*>(QStringLiteral("mpUpkeepTimer"));
        QVERIFY(pUpkeep && pUpkeep->isActive());
        QCOMPARE(pUpkeep->interval(), 50);
        QVERIFY(!window->findChild<QTimer*>(QStringLiteral("mpVehiInfoTimer"))->isActive());
        QVERIFY(!window->findChild<QTimer*>(QStringLiteral("mpVehiRefreshTimer"))->isActive());
        QVERIFY(QDateTime::fromString(window->startStamp(), QStringLiteral("yyyyMMddhhmmss")).isValid());
    }
};

QUOREL_TEST_MAIN(TestVELK)
#include "tst_VELK.moc"
