#include "console/ConsoleControlCentre.h"

#include "VELK_WIN/common/NetPathArgument.h"
#include "VELK_WIN/loading/OpenFileWatcherWindow.h"
#include "VELK_WIN/plugins/PluginManager.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/CallDbResult.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/api/NetInterfaceBaseImpl.h"
#include "VELK_NET/common/RecordPools.h"
#include "VELK_NET/items/pedestrian/LayerManager.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/RunControl.h"
#include "VELK_SIMU/engine/SimuInterfaceBaseImpl.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/SpeedAndPosition.h"
#include "VELK_SIMU/vehicle/VehicleTrace.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/VelkPlugin.h"
#include "platform/velksupport/FileHelper.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtSql/QSqlDatabase>

#include <cstdio>
#include <vector>

namespace {

// Far above any speed-up a user sets: the run's pacing sleep never triggers.
constexpr int kConsoleUnpacedSpeedUp = 1000000;

void consoleOut(const QString& strLine)
{
    std::fputs(qUtf8Printable(strLine + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

void consoleErr(const QString& strLine)
{
    std::fputs(qUtf8Printable(QStringLiteral("QUOREL: ") + strLine + QLatin1Char('\n')), stderr);
    std::fflush(stderr);
}

} // namespace

// The simulation interface a plug-in or the loading sequence reaches: the
// runner's own run commands.
class ConsoleSimuInterface : public SimuInterfaceBaseImpl
{
public:
    explicit ConsoleSimuInterface(ConsoleControlCentre* centre) : mpCentre(centre) {}

    void startSimu() override { mpCentre->startSimu(); }
    void stepSimu() override { mpCentre->stepSimu(); }
    void pauseSimu() override { mpCentre->pauseSimu(); }
    void stopSimu() override { mpCentre->stopSimu(true); }
    bool isRunning() override { return mpCentre->isRunning(); }
    bool isPausing() override { return mpCentre->isPausing(); }

private:
    ConsoleControlCentre* mpCentre;
};

// The root interface of a console process: the configuration, the network
// interface and the runner's simulation interface; no GUI interface.
class ConsoleRoot : public VelkInterface
{
public:
    explicit ConsoleRoot(ConsoleControlCentre* centre) : mSimu(centre) {}

    QJsonObject config() override { return gJsonConfig; }
    void setConfigProperty(QString key, QVariant value) override
    {
        gJsonConfig.insert(key, QJsonValue::fromVariant(value));
    }
    NetInterface* netInterface() override { return &mNet; }
    SimuInterface* simuInterface() override { return &mSimu; }

private:
    NetInterfaceBaseImpl mNet;
    ConsoleSimuInterface mSimu;
};

ConsoleControlCentre::ConsoleControlCentre(bool single)
    : mbSingle(single)
{
    if (QCoreApplication* pApp = QCoreApplication::instance())
        connect(pApp, &QCoreApplication::aboutToQuit, this, &ConsoleControlCentre::onQuit);
}

ConsoleControlCentre::~ConsoleControlCentre()
{
    releaseEnvironment();
}

QStringList ConsoleControlCentre::networkArguments(const QStringList& arguments)
{
    static const QStringList kLauncherOptions = {QStringLiteral("-c"), QStringLiteral("--console"),
                                                 QStringLiteral("--attach"), QStringLiteral("--single")};
    QStringList result;
    for (int i = 0; i < arguments.size(); ++i) {
        if (i > 0 && kLauncherOptions.contains(arguments.at(i)))
            continue;
        result.append(arguments.at(i));
    }
    return result;
}

void ConsoleControlCentre::prepareEnvironment()
{
    if (mbPrepared)
        return;
    mbPrepared = true;
    if (gJsonConfig.isEmpty())
        gJsonConfig = FileHelper::readConfigFile();
    NetPathArgument::takeStorageSettings(gJsonConfig);
    gpScene = new GraphicsScene(nullptr);
    gpLayerManager = new LayerManager(this);
    // Vehicle items come and go on the GUI thread, as in the window.
    connect(&gVehicleSupervisor, &VehicleSupervisor::forAddItemToScene, gpScene, &GraphicsScene::doSafeAddItem,
            Qt::QueuedConnection);
    connect(&gVehicleSupervisor, &VehicleSupervisor::forRemoveItemFromScene, gpScene,
            &GraphicsScene::doSafeRemoveItem, Qt::QueuedConnection);
    mpRoot = new ConsoleRoot(this);
    gpVelkInterface = mpRoot;
    mpRun = std::make_unique<RunControl>();
    connect(mpRun.get(), &RunControl::overtime, this, &ConsoleControlCentre::onRunArrived);
}

void ConsoleControlCentre::releaseEnvironment()
{
    if (!mbPrepared)
        return;
    mbPrepared = false;
    if (mpRun) {
        mpRun->release();
        mpRun.reset();
    }
    if (gpVelkInterface == mpRoot)
        gpVelkInterface = nullptr;
    delete mpRoot;
    mpRoot = nullptr;
    if (mpPlugins) {
        mpPlugins->releasePlugins();
        mpPlugins.reset();
    }
    QObject::disconnect(&gVehicleSupervisor, nullptr, gpScene, nullptr);
    const QString strDatabase = gDB.databaseName();
    gDB.close();
    for (const QString& strName : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(strName);
    if (!strDatabase.isEmpty())
        DBTools::encryptFile(gDB, strDatabase);
    gSpeedAndPosition.releaseAll();
    gVehicleTraceMemPool.releaseAll();
    gGVehicleMemPool.releaseAll();
    gLampStatusMemPool.releaseAll();
    // The records of the open network go with the scene's release.
    gNet.removeNet();
    if (GraphicsScene* pScene = gpScene) {
        pScene->releaseSelf();
        GraphicsScene::releaseBackupInfo();
        gpScene = nullptr;
        delete pScene;
    }
    // Lanes give their points back while the scene goes.
    gPointMemPool.releaseAll();
    delete gpLayerManager;
    gpLayerManager = nullptr;
}

void ConsoleControlCentre::loadPlugins(QString strFolder)
{
    prepareEnvironment();
    if (!mpPlugins)
        mpPlugins = std::make_unique<PluginManager>(nullptr);
    mpPlugins->loadCppPlugins(strFolder);
}

void ConsoleControlCentre::loadPlugin(QString strPath)
{
    if (QFileInfo(strPath).isDir()) {
        loadPlugins(strPath);
        return;
    }
    prepareEnvironment();
    if (!mpPlugins)
        mpPlugins = std::make_unique<PluginManager>(nullptr);
    if (VelkPlugin* pPlugin = mpPlugins->loadCppPlugin(strPath))
        gpVelkPlugin = pPlugin;
}

void ConsoleControlCentre::openFile()
{
    prepareEnvironment();
    const QStringList arguments = networkArguments(QCoreApplication::arguments());
    std::vector<QByteArray> bytes;
    std::vector<char*> argv;
    for (const QString& strArgument : arguments)
        bytes.push_back(strArgument.toLocal8Bit());
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(bytes.size());

    msNetPath = NetPathArgument::networkFileOf(argv.data(), argc, gJsonConfig);
    if (msNetPath.isEmpty()) {
        fail(QStringLiteral("no network file given (an argument or \"__netfilepath\")"), NoNetwork);
        return;
    }
    if (!QFileInfo(msNetPath).isFile()) {
        fail(QStringLiteral("network file not found: %1").arg(msNetPath), NoNetwork);
        return;
    }
    {
        OpenFileWatcherWindow window(nullptr);
        mbOpened = window.openFileByPath(gDB, msNetPath, -1);
    }
    if (!mbOpened) {
        QString strMessage = QStringLiteral("cannot open the network file %1").arg(msNetPath);
        if (!DBTools::mlCallDbResult.isEmpty())
            strMessage += QStringLiteral(" (%1)").arg(DBTools::mlCallDbResult.last().errorText);
        fail(strMessage, NoNetwork);
        return;
    }
    consoleOut(QStringLiteral("network opened: %1").arg(msNetPath));
    // One pass: start once the event loop runs, unless the launcher's own
    // start (or the loading's) came first.
    if (mbSingle)
        QTimer::singleShot(0, this, [this] {
            if (!mbStarted)
                startSimu();
        });
}

void ConsoleControlCentre::startSimu()
{
    if (!mbOpened || mbLeaving || !mpRun)
        return;
    if (mpRun->isRunning()) {
        if (mpRun->isPaused())
            mpRun->start();
        return;
    }
    if (mbStarted) {
        // A run already went by: the console runs a network once.
        return;
    }
    if (mbSingle && gSimuConfig.mSimuTimeInterval <= 0) {
        fail(QStringLiteral("the network has no simulation duration; set one or \"__simutimeinterval\""),
             NotRunnable);
        return;
    }
    mbStarted = true;
    RunControl::applyConfigSwitches(gJsonConfig);
    gSimuConfig.setAcceMultiples(kConsoleUnpacedSpeedUp);
    consoleOut(QStringLiteral("simulating %1 s at %2 steps a second, seed %3")
                   .arg(gSimuConfig.mSimuTimeInterval)
                   .arg(gSimuConfig.mSimuAccuracy)
                   .arg(gSimuConfig.mRandSeed));
    mpRun->start();
    if (!mpRun->isRunning()) {
        fail(QStringLiteral("the run did not start"), NotRunnable);
        return;
    }
    emit startedSimu();
}

void ConsoleControlCentre::stepSimu()
{
    if (mbOpened && !mbLeaving && mpRun) {
        mbStarted = true;
        mpRun->step();
    }
}

void ConsoleControlCentre::pauseSimu()
{
    if (mpRun && mpRun->isRunning()) {
        mpRun->pause();
        emit pausedSimu();
    }
}

void ConsoleControlCentre::stopSimu(bool)
{
    if (!mpRun || !mpRun->isRunning())
        return;
    mpRun->stop();
    const bool bWritten = reportResults();
    emit stoppedSimu();
    if (mbSingle)
        leave(bWritten ? Finished : ResultsFailed);
}

void ConsoleControlCentre::setStopSimuFlags()
{
    stopSimu(true);
}

void ConsoleControlCentre::cleanInStopSimu()
{
}

bool ConsoleControlCentre::isRunning() const
{
    return mpRun && mpRun->isRunning();
}

bool ConsoleControlCentre::isPausing() const
{
    return mpRun && mpRun->isPaused();
}

void ConsoleControlCentre::doStartSimu()
{
    startSimu();
}

void ConsoleControlCentre::doStopSimu(bool stopDS)
{
    stopSimu(stopDS);
}

void ConsoleControlCentre::doStopSimuAfterClean(bool stopDS)
{
    cleanInStopSimu();
    stopSimu(stopDS);
}

void ConsoleControlCentre::onRunArrived()
{
    stopSimu(true);
}

void ConsoleControlCentre::onQuit()
{
    // SIGINT or SIGTERM during a run: keep what was simulated.
    if (mpRun && mpRun->isRunning()) {
        mpRun->stop();
        reportResults();
    }
    releaseEnvironment();
}

bool ConsoleControlCentre::reportResults()
{
    const QString& strFolder = mpRun->lastResultFolder();
    if (!strFolder.isEmpty())
        consoleOut(QStringLiteral("results: %1").arg(strFolder));
    if (!mpRun->lastResultsWritten()) {
        consoleErr(QStringLiteral("some result files could not be written in %1").arg(strFolder));
        return false;
    }
    return true;
}

void ConsoleControlCentre::fail(const QString& strMessage, int nCode)
{
    consoleErr(strMessage);
    leave(nCode);
}

void ConsoleControlCentre::leave(int nCode)
{
    if (mbLeaving)
        return;
    mbLeaving = true;
    // Queued: openFile runs before the launcher enters the event loop.
    QTimer::singleShot(0, QCoreApplication::instance(), [nCode] { QCoreApplication::exit(nCode); });
}

extern "C" Q_DECL_EXPORT IControlCentre* classFactoryWithSingleSimulation(int single)
{
    return new ConsoleControlCentre(single != 0);
}
