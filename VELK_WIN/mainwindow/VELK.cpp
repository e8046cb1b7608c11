#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/common/ConfigFile.h"
#include "VELK_WIN/common/NetPathArgument.h"
#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/mainwindow/CrashDump.h"
#include "VELK_WIN/loading/DB6NetSelectorWindow.h"
#include "VELK_WIN/mainwindow/SaveDataWatcherWindow.h"
#include "VELK_WIN/plugins/GuiInterfaceApp.h"
#include "VELK_WIN/plugins/NetInterfaceApp.h"
#include "VELK_WIN/plugins/PluginManager.h"
#include "VELK_WIN/plugins/PluginManagerWindow.h"
#include "VELK_WIN/plugins/SimuInterfaceApp.h"
#include "VELK_WIN/plugins/VelkInterfaceApp.h"
#include "VELK_WIN/settings/CustomTabWidget.h"

#include "VELK_DB/log/AppVersionManager.h"
#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/api/NetApiScene.h"
#include "VELK_NET/scene/GBackgroundMap.h"
#include "VELK_NET/items/pedestrian/LayerManager.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "platform/velksupport/DmpHelper.h"
#include "platform/velksupport/FileHelper.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonValue>
#include <QtCore/QTextCodec>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickView>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QMenu>

namespace VELKConstruction {

constexpr char kWindowTitle[] = "QUOREL";
constexpr int kScreenHeightReserve = 80;
constexpr int kUpkeepIntervalMs = 50;
constexpr int kOnlineMapTab = 849;
constexpr int kNetworkTab = 850;
constexpr int kCppHandbook = 488;
constexpr int kPythonHandbook = 489;

} // namespace VELKConstruction

using namespace VELKConstruction;
using namespace NetPathArgument;

VELK::VELK(char** argv, int argc, QWidget* parent, Qt::WindowFlags flags, bool embedded, QJsonObject config)
    : QMainWindow(parent, flags)
    , GuiInterface()
    , mbEmbedded(embedded)
    , mDefaultPlugin(QStringLiteral("defaultPlugin"))
{
    // Every modal box of the process, the libraries' too, is shown by the window.
    mPreviousMessageHandler = MessageSeam::setHandler(&UiPrompt::present);
    mpOsmQuickView = new QQuickView();
    mLastAutoSaveTime = QDateTime::currentSecsSinceEpoch();

    const QVariant monitorScale = readDataFromReg(QStringLiteral("monitorScale"));
    gScreenScaling = screenScalingFor(monitorScale.isValid() ? monitorScale.toDouble() : 1.0);

    ui.setupUi(this);
    setWindowTitle(QLatin1String(kWindowTitle));
    readConfiguration(argv, argc, config);

    if (const QScreen* pScreen = QGuiApplication::primaryScreen())
        resize(pScreen->size().width(), pScreen->size().height() - kScreenHeightReserve);
    createViewAndScene();

    checkableToolButtons();
    createStatusBar();
    NetApiScene::setSceneRectByConfig();
    // The editor, property and chart windows and the engine's simulators are
    // created here, once and hidden, as their parts of the interface arrive.
    createEditWindows();
    createMapTools();
    gNetDisplayConfig.init();

    setInitialActionStates();
    readReleaseHistory();
    // The one save progress window (gpSaveDataWatcherWindow), hidden until a save.
    new SaveDataWatcherWindow(this);
    // The network selector of a server database holding several networks.
    gpDB6NetSelectorWindow = new DB6NetSelectorWindow();
    connect(gpDB6NetSelectorWindow, &DB6NetSelectorWindow::forOpenPostgreSql, this, &VELK::openPostgreSql);
    mpPluginManager = new PluginManager(this);
    mpPluginManagerWindow = new PluginManagerWindow(mpPluginManager, this);

    mpUpkeepTimer = new QTimer(this);
    mpUpkeepTimer->setObjectName(QStringLiteral("mpUpkeepTimer"));
    mpVehiInfoTimer = new QTimer(this);
    mpVehiInfoTimer->setObjectName(QStringLiteral("mpVehiInfoTimer"));
    mpVehiRefreshTimer = new QTimer(this);
    mpVehiRefreshTimer->setObjectName(QStringLiteral("mpVehiRefreshTimer"));
    createRunControl();
    mStartStamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));

    createInterfaces();
    createOnlineMapPage(config);
    mpTopRecentAction = ui.menuRecentOpen->actions().value(0);
    initConfigV4();
    createCentralTabs();

    createConnections();
    mpUpkeepTimer->start(kUpkeepIntervalMs);
    ui.signalMenu->removeAction(ui.actionSignalGroup);
    initToolButton();
    mLastAutoSaveTime = QDateTime::currentSecsSinceEpoch();
}

VELK::~VELK()
{
    releaseAll();
    // A container owns the page's view; without the page nothing does.
    if (!mpOsmContainer)
        delete mpOsmQuickView;
}

void VELK::readConfiguration(char** argv, int argc, const QJsonObject& config)
{
    const PathArgument argument = pathArgument(argv, argc);
    if (mbEmbedded)
        gJsonConfig = config;
    mNetFilePath = argument.plain;

    if (!gJsonConfig.isEmpty() || mbEmbedded) {
        if (gJsonConfig.isEmpty()) {
            // An embedding host that passed an empty object.
            mbRefreshSmooth = true;
            mbDisplayRefreshRate = false;
            return;
        }
        takeStorageSettings(gJsonConfig);
        const QJsonValue netFile = gJsonConfig.value(QStringLiteral("__netfilepath"));
        if (isSqliteDriver() && namesExistingFile(netFile))
            mNetFilePath = netFile.toString();
        if (ConfigFile::holdsTrue(gJsonConfig, QStringLiteral("__opendump")))
            DmpHelper::setupDump();
    } else {
        gJsonConfig = FileHelper::readConfigFile();
        if (argv) {
            QJsonArray arguments;
            QTextCodec* pCodec = QTextCodec::codecForLocale();
            for (int i = 0; i < argc; ++i)
                arguments.append(pCodec->toUnicode(argv[i] ? argv[i] : ""));
            gJsonConfig.insert(QStringLiteral("argv"), arguments);
        }
        takeStorageSettings(gJsonConfig);
        if (isSqliteDriver())
            mNetFilePath = networkFileOf(argv, argc, gJsonConfig);
        if (ConfigFile::holdsTrue(gJsonConfig, QStringLiteral("__opendump")))
            installCrashDump(FileHelper::appDir() + QStringLiteral("Crash"),
                             ConfigFile::holdsTrue(gJsonConfig, QStringLiteral("__fulldump")));
    }

    const QJsonValue smooth = gJsonConfig.value(QStringLiteral("__enablerefreshsmooth"));
    mbRefreshSmooth = smooth.isNull() ? true : smooth.toBool(false);
    mbDisplayRefreshRate = gJsonConfig.value(QStringLiteral("__displayrefreshrate")).toBool(false);
    const QJsonValue language = gJsonConfig.value(QStringLiteral("__language"));
    if (!language.isUndefined())
        gSpecialWords.setLangIsNotZh(language.toString() != QLatin1String("zh_CN"));
}

void VELK::createViewAndScene()
{
    mpView = new GraphicsView(this, nullptr);
    gpView = mpView;
    gpScene = new GraphicsScene(nullptr);
    gpScene->attachView(mpView);
    if (QGraphicsScene* pScene = gpScene->scene())
        pScene->setItemIndexMethod(QGraphicsScene::NoIndex);
    mpView->setCacheMode(QGraphicsView::CacheBackground);
    mpView->setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    mpView->setRenderHint(QPainter::Antialiasing, true);
    mpView->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    mpView->setAttribute(Qt::WA_MouseTracking, true);

    // The layers of the pedestrian network; the window owns the manager.
    gpLayerManager = new LayerManager(this);
    // Vehicle items are made on engine threads; they enter and leave the
    // scene only on the GUI thread, through these queued connections.
    connect(&gVehicleSupervisor, &VehicleSupervisor::forAddItemToScene, gpScene, &GraphicsScene::doSafeAddItem,
            Qt::QueuedConnection);
    connect(&gVehicleSupervisor, &VehicleSupervisor::forRemoveItemFromScene, gpScene,
            &GraphicsScene::doSafeRemoveItem, Qt::QueuedConnection);
}

void VELK::setInitialActionStates()
{
    ui.actionPluginManager->setVisible(true);
    ui.action3DSet->setVisible(false);
    ui.actionDetectorEditor->setVisible(false);
    ui.actionUpdateToDB6->setVisible(ConfigFile::holdsTrue(gJsonConfig, QStringLiteral("__todb6")));
    ui.actionCreateSnapshot->setVisible(false);
    ui.actionLoadSnapshot->setVisible(false);
    ui.actionSaveOther->setEnabled(true);
    ui.actionPause->setEnabled(false);
    ui.actionStop->setEnabled(false);
    ui.actionStepSimu->setEnabled(false);

    if (docFilePath(uiTextTable()[kCppHandbook]).isEmpty())
        ui.actionApiHandbook->setVisible(false);
    if (docFilePath(uiTextTable()[kPythonHandbook]).isEmpty())
        ui.actionPyApiHandBook->setVisible(false);
    if (mbEmbedded && gJsonConfig.value(QStringLiteral("__secdevlang")).toString() != QLatin1String("java"))
        ui.actionPluginManager->setEnabled(false);
}

void VELK::readReleaseHistory()
{
    const AppVersionManager history;
    mAppVersion = history.mlAppVersions.isEmpty() ? AppVersion() : history.mlAppVersions.last();
    mAppVersionName = mAppVersion.msVersionName;
    mAppVersionDate = mAppVersion.msVersionDate;
    if (mAppVersionName.indexOf(QLatin1String("V1.0")) > 0) {
        ui.actionVehiQueueChart->setVisible(false);
        ui.actionVehiTravelChart->setVisible(false);
        ui.actionVehiDrivinfoChart->setVisible(false);
        ui.actionBusLineChart->setVisible(false);
    } else if (mAppVersionName.indexOf(QLatin1String("V2.2.0")) > 0) {
        ui.actionApiHandbook->setVisible(false);
        ui.actionPyApiHandBook->setVisible(false);
    }
    if (mAppVersionName.indexOf(QLatin1String("V4.")) > 0) {
        ui.actionZentV2X->setVisible(false);
        ui.actionFerrolin->setVisible(false);
        ui.actionTester->setVisible(false);
    }
}

void VELK::createInterfaces()
{
    if (gpVelkInterface)
        return;
    auto* pGui = new GuiInterfaceApp(this);
    auto* pNet = new NetInterfaceApp(this);
    auto* pSimu = new SimuInterfaceApp(this);
    gpVelkInterface = new VelkInterfaceApp(this, pGui, pNet, pSimu);
}

void VELK::createOnlineMapPage(const QJsonObject& config)
{
    mpOsmContext = nullptr;
    if (!mbShowOnlineMap)
        return;
    mpOsmContext = mpOsmQuickView->rootContext();
    const QString strAppDir = mbEmbedded ? config.value(QStringLiteral("__workspace")).toString()
                                         : QCoreApplication::applicationDirPath();
    mpOsmContext->setContextProperty(QStringLiteral("appDirPath"), strAppDir);
}

void VELK::createCentralTabs()
{
    // The page's own context properties and its source come with the map-tile
    // download part; the container is the page's place in the tabs.
    if (mbShowOnlineMap) {
        mpOsmQuickView->setResizeMode(QQuickView::SizeRootObjectToView);
        mpOsmContainer = QWidget::createWindowContainer(mpOsmQuickView, this);
    }
    mpMainTabWidget = new CustomTabWidget(mpView, mpOsmContext, nullptr);
    mpMainTabWidget->setObjectName(QStringLiteral("mpMainTabWidget"));
    setCentralWidget(mpMainTabWidget);
    if (mbShowOnlineMap)
        mpMainTabWidget->addTab(mpOsmContainer, uiTextTable()[kOnlineMapTab]);
    mpMainTabWidget->addTab(mpView, uiTextTable()[kNetworkTab]);

    if (mbShowOnlineMap) {
        const QJsonValue language = gJsonConfig.value(QStringLiteral("__language"));
        if (!language.isUndefined() && !language.isNull() && language.toString() != QLatin1String("zh_CN")) {
            ui.actionRun->setEnabled(false);
            mpMainTabWidget->setCurrentIndex(0);
        } else {
            ui.actionRun->setEnabled(true);
            mpMainTabWidget->setCurrentIndex(1);
        }
        SimuInterface* pSimu = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
        if (pSimu && pSimu->isRunning())
            ui.actionRun->setEnabled(false);
    }
}

QString VELK::docFilePath(QString strName)
{
    const QFileInfoList entries = QDir(FileHelper::docDir()).entryInfoList(QDir::NoFilter, QDir::Name | QDir::IgnoreCase);
    QString strPath;
    for (const QFileInfo& entry : entries) {
        if (!entry.isFile())
            continue;
        const QString strFileName = entry.fileName();
        if (strFileName.toLower().indexOf(QLatin1String("pdf")) >= 2 && strFileName.contains(strName))
            strPath = entry.filePath();
    }
    return strPath;
}

void VELK::zoomFullExtent()
{
    if (!mpView || !gpScene || !gpScene->scene())
        return;
    const QGraphicsItem* pGrid = gpScene->gridGroup();
    const QGraphicsItem* pBaseMap = gpScene->backgroundMap();
    QRectF extent;
    const QList<QGraphicsItem*> items = gpScene->scene()->items();
    for (const QGraphicsItem* pItem : items) {
        if (pItem->parentItem() || pItem == pGrid || pItem == pBaseMap || !pItem->isVisible())
            continue;
        extent |= pItem->sceneBoundingRect();
    }
    // An empty network shows the whole scene.
    if (extent.isEmpty())
        extent = gpScene->sceneRect();
    if (!extent.isEmpty())
        mpView->fitInView(extent, Qt::KeepAspectRatio);
}
