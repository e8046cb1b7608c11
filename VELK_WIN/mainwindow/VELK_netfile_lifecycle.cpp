#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/settings/CustomTabWidget.h"

#include "VELK_DB/storage/DBTools.h"
#include "VELK_DB/storage_v6/DBTools_V6.h"
#include "VELK_NET/api/NetInterfaceBaseImpl.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/RunControl.h"
#include "VELK_SIMU/engine/VehicleDrivingTask.h"
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"
#include "VelkInterfaces/NetInterface.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerNet.h"
#include "platform/velksupport/FileHelper.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QAction>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

namespace VELKNetLifecycle {

constexpr int kNoticeTitle = 475;
constexpr int kSaveQuestion = 476;
constexpr int kNewFileCaption = 477;
constexpr int kOpenFileCaption = 496;
constexpr int kFileMissing = 497;
constexpr int kNetworkName = 541;
constexpr int kStopRunQuestion = 536;
// Time a resumed run is given to wind down before the window stops it.
constexpr unsigned long kCloseSettleMs = 1000;
constexpr int kLastTemporaryNumber = 99;
constexpr int kOnlineMapPage = 0;
constexpr int kModellingPage = 1;
constexpr char kDefaultNetworkName[] = "QUOREL";
constexpr char kNetFilter[] = "QUOREL Files (*.velk)";
constexpr char kOpenFilter[] = "QUOREL Files (*.velk);;QUOREL Files (*.backup)";
constexpr char kRegistryPath[] = "dbFilePath";
constexpr char kMaxNetIdConnection[] = "VELKNewNetMaxId";

bool isInside(const QString& strPath, const QString& strFolder)
{
    const QString strCanonical = QFileInfo(strPath).canonicalFilePath();
    const QString strRoot = QFileInfo(strFolder).canonicalFilePath();
    return !strCanonical.isEmpty() && !strRoot.isEmpty() &&
           (strCanonical == strRoot || strCanonical.startsWith(strRoot + QLatin1Char('/')));
}

// The open network as the network interface names it; the scene library's
// rule when the interface gives no name.
QString currentNetText()
{
    NetInterface* pNet = gpVelkInterface ? gpVelkInterface->netInterface() : nullptr;
    const QString strText = pNet ? pNet->netFilePath() : QString();
    return strText.isEmpty() ? NetInterfaceBaseImpl().netFilePath() : strText;
}

} // namespace VELKNetLifecycle

QString VELK::tempNetFolder()
{
    return QStringLiteral("%1/%2").arg(FileHelper::tempDir()).arg(QCoreApplication::applicationPid());
}

bool VELK::hasUnsavedEdits() const
{
    return gpScene && !gpScene->mlOneOper.isEmpty();
}

bool VELK::pedestrianAreasExist() const
{
    return gpScene && (!gpScene->mlRectArea.isEmpty() || !gpScene->mlEllipseArea.isEmpty() ||
                       !gpScene->mlTriangleArea.isEmpty() || !gpScene->mlFanShapeArea.isEmpty() ||
                       !gpScene->mlPolygonArea.isEmpty() || !gpScene->mlSideWalk.isEmpty() ||
                       !gpScene->mlCrossWalk.isEmpty());
}

int VELK::offerToSave(QMessageBox::StandardButtons buttons)
{
    using namespace VELKNetLifecycle;
    DBTools::updateIds(gDB, true);
    const int answer = UiPrompt::custom(this, uiTextTable()[kNoticeTitle], uiTextTable()[kSaveQuestion], buttons);
    if (answer == QMessageBox::Yes)
        saveNetData(false, true);
    return answer;
}

void VELK::clearStatusFields()
{
    if (mpRunInfoEdit)
        mpRunInfoEdit->clear();
    if (mpMousePosEdit)
        mpMousePosEdit->clear();
    if (mpZoomEdit)
        mpZoomEdit->clear();
}

void VELK::stopRunBeforeOpen(bool bWhenStepped)
{
    using namespace VELKNetLifecycle;
    VehicleDrivingManagerTask* pManager = runManager();
    const bool bRunning = bWhenStepped ? gSimuConfig.batchNumber() > 0 : (pManager && pManager->isRunning());
    if (!bRunning)
        return;
    if (SimuInterface* pSimu = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr)
        pSimu->stopSimu();
    if ((pManager = runManager()))
        pManager->setDynaSetted(false);
}

QString VELK::fileFilter(const QString& strDefault) const
{
    QString strFilter;
    CustomerNet* pCustomerNet = gpVelkPlugin ? gpVelkPlugin->customerNet() : nullptr;
    if (pCustomerNet && pCustomerNet->netFileSuffix(strFilter))
        return strFilter;
    return strDefault;
}

void VELK::fileDialogStart(QString& strDir, QString& strSelectedFilter)
{
    using namespace VELKNetLifecycle;
    const QFileInfo last(readDataFromReg(QLatin1String(kRegistryPath)).toString());
    if (last.isFile()) {
        strDir = last.absolutePath();
        strSelectedFilter =
            QStringLiteral("QUOREL Files (*.%1)").arg(last.suffix().isEmpty() ? QStringLiteral("*") : last.suffix());
    }
    // Temporary networks live in a folder of their own below the temporary
    // folder; a dialog never starts there.
    if (strDir.isEmpty() || strDir.toLower().endsWith(QLatin1String("temp")) ||
        isInside(strDir, FileHelper::tempDir()))
        strDir = FileHelper::dataDir();
}

QString VELK::askNetworkName()
{
    using namespace VELKNetLifecycle;
    // No text box where no one could answer it.
    const QString strPlatform = QGuiApplication::platformName();
    if (!UiPrompt::popupsAllowed() || strPlatform == QLatin1String("offscreen") ||
        strPlatform == QLatin1String("minimal"))
        return QString();
    bool bAccepted = false;
    const QString strName = QInputDialog::getText(this, uiTextTable()[kNoticeTitle], uiTextTable()[kNetworkName],
                                                  QLineEdit::Normal, QLatin1String(kDefaultNetworkName), &bAccepted);
    return bAccepted ? strName : QString();
}

void VELK::newFile()
{
    using namespace VELKNetLifecycle;
    QObject* pSender = sender();
    emit signalBeforeOpenNet();
    // A temporary network is discarded without asking.
    if ((hasUnsavedEdits() || pedestrianAreasExist()) && !gDB.databaseName().contains(QLatin1String(".tmp")))
        offerToSave();

    if (gDB.driverName() == QLatin1String("QPSQL")) {
        bool bHasRow = false;
        long nMax = 0;
        {
            QSqlDatabase copy = QSqlDatabase::cloneDatabase(gDB, QLatin1String(kMaxNetIdConnection));
            if (copy.open()) {
                QSqlQuery query(copy);
                bHasRow = query.exec(QStringLiteral("select max(NetId) from Net")) && query.next();
                if (bHasRow)
                    nMax = long(query.value(0).toLongLong());
            }
            copy.close();
        }
        QSqlDatabase::removeDatabase(QLatin1String(kMaxNetIdConnection));
        if (!bHasRow)
            return;
        QString strName = askNetworkName();
        if (strName.isEmpty())
            strName = QLatin1String(kDefaultNetworkName);
        long nId = nMax + 1;
        const Net defaults;
        DBTools_V6::insertNet(gDB, nId, strName, QPointF(0, 0), defaults.sourceType, defaults.backgroundUrl,
                              QString(), false, true);
        const QJsonValue language = gJsonConfig.value(QStringLiteral("__language"));
        DBTools::initDictionary(gDB, nId, !language.isUndefined() && language.toString() != QLatin1String("zh_CN"));
        DBTools::selectNetById(gDB, nId);
        openPostgreSql(nId);
    } else if (createNetFile(uiTextTable()[kNewFileCaption])) {
        DBTools::logInfo(gDB, gNet.netId, QStringLiteral("create"), logTime(), installationId());
        afterChangeNetFile(true);
    }
    if (pSender)
        messageToolButton(pSender);
}

bool VELK::createNetFile(QString caption)
{
    using namespace VELKNetLifecycle;
    if (mpView) {
        mpView->setCursor(Qt::ArrowCursor);
        mpView->setDragMode(QGraphicsView::NoDrag);
    }
    QString strDir;
    QString strSelected;
    fileDialogStart(strDir, strSelected);
    QString strPath = UiPrompt::saveFileName(this, caption, strDir, fileFilter(QLatin1String(kNetFilter)),
                                             strSelected.isEmpty() ? nullptr : &strSelected);
    if (strPath.isEmpty())
        return false;
    strPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(strPath).suffix().isEmpty())
        strPath += QStringLiteral(".velk");
    const bool bCreated = createNetFileWithResource(strPath, 5, false);
    if (bCreated) {
        if (gpScene)
            gpScene->init();
        loadNetFileSilently(strPath);
        if (mbShowOnlineMap && mpMainTabWidget) {
            mpMainTabWidget->setCurrentIndex(kModellingPage);
            SimuInterface* pSimu = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
            ui.actionRun->setEnabled(!(pSimu && pSimu->isRunning()));
        }
    }
    return bCreated;
}

bool VELK::createNetFileWithResource(QString path, long version, bool bNoRegistry)
{
    using namespace VELKNetLifecycle;
    NetInterfaceBaseImpl maker;
    const bool bCreated = maker.createEmptyNetFile(path, version);
    if (bCreated && !bNoRegistry)
        writeDataToReg(QLatin1String(kRegistryPath), path);
    return bCreated;
}

void VELK::createTmpNetFile()
{
    using namespace VELKNetLifecycle;
    // Only this process's own temporary networks are cleared: another
    // instance keeps its open network.
    const QString strFolder = tempNetFolder();
    QDir folder(strFolder);
    folder.mkpath(QStringLiteral("."));
    for (const QString& strFile : folder.entryList(QDir::Files | QDir::Hidden))
        folder.remove(strFile);

    QString strPath;
    for (int i = 1; i <= kLastTemporaryNumber && strPath.isEmpty(); ++i) {
        const QString strCandidate = QStringLiteral("%1/Net%2.tmp").arg(strFolder).arg(i, 3, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(strCandidate))
            strPath = strCandidate;
    }
    if (strPath.isEmpty())
        strPath = strFolder + QStringLiteral("/Net.tmp");
    NetInterfaceBaseImpl maker;
    if (!maker.createEmptyNetFile(strPath, 1))
        return;
    writeDataToReg(QLatin1String(kRegistryPath), strPath);
    loadNetFileSilently(strPath);
    DBTools::logInfo(gDB, gNet.netId, QStringLiteral("create"), logTime(), installationId());
}

void VELK::openDbFile()
{
    using namespace VELKNetLifecycle;
    emit signalBeforeOpenNet();
    if (hasUnsavedEdits() || pedestrianAreasExist())
        offerToSave();
    if (mpView) {
        mpView->setCursor(Qt::WaitCursor);
        mpView->setDragMode(QGraphicsView::NoDrag);
    }
    if (DBTools::mDbDriver == QLatin1String("QPSQL")) {
        showServerNetSelector();
        return;
    }
    QString strDir;
    QString strSelected;
    fileDialogStart(strDir, strSelected);
    const QString strPath = UiPrompt::openFileName(this, uiTextTable()[kOpenFileCaption], strDir,
                                                   fileFilter(QLatin1String(kOpenFilter)),
                                                   strSelected.isEmpty() ? nullptr : &strSelected);
    const QStringList parts = strPath.split(QLatin1Char('.'));
    if (!parts.isEmpty() && parts.last() != QLatin1String("velk") && parts.last() != QLatin1String("backup")) {
        if (mpView)
            mpView->setCursor(Qt::ArrowCursor);
        return;
    }
    if (!QFileInfo::exists(strPath))
        UiPrompt::custom(this, uiTextTable()[kNoticeTitle], uiTextTable()[kFileMissing],
                         QMessageBox::Ok | QMessageBox::Cancel);
    if (strPath.isEmpty())
        return;
    stopRunBeforeOpen(true);
    if (gpScene) {
        gpScene->init();
        gNet = *gpScene->netSelf();
    }
    mNetFilePath = strPath;
    openFileByPath();
}

void VELK::openFileByPath(QString netFilePath)
{
    using namespace VELKNetLifecycle;
    if (!netFilePath.isEmpty()) {
        stopRunBeforeOpen(false);
        if (gpScene)
            gpScene->init();
        mNetFilePath = netFilePath;
        openFileByPath();
        writeDataToReg(QLatin1String(kRegistryPath), netFilePath);
    }
    if (mpView)
        mpView->setCursor(Qt::ArrowCursor);
}

void VELK::openFileByPath()
{
    using namespace VELKNetLifecycle;
    QElapsedTimer elapsed;
    elapsed.start();
    openNetFileInteractive(mNetFilePath);
    doVelkPluginChanged();
    emit forOpenNetFile();
    if (mbShowOnlineMap && mpMainTabWidget) {
        mpMainTabWidget->setCurrentIndex(kModellingPage);
        SimuInterface* pSimu = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
        ui.actionRun->setEnabled(!(pSimu && pSimu->isRunning()));
    }
    // After the current event, so the network is in place when the 3D model asks.
    QTimer::singleShot(0, this, [this]() { loadPersistedOsmSceneIfNeeded(); });
    writeDataToReg(QLatin1String(kRegistryPath), mNetFilePath);
    afterChangeNetFile(false);
    if (mpView)
        mpView->setCursor(Qt::ArrowCursor);
    qDebug().noquote() << "Open net file duration (ms): " << elapsed.elapsed();
}

void VELK::doLoadNetFileByPath(QString const& netFilePath)
{
    mNetFilePath = netFilePath;
    openFileByPath();
}

void VELK::openPostgreSql(long& netId)
{
    const QJsonValue configured = gJsonConfig.value(QStringLiteral("__netid"));
    // A null value configures nothing (it would read as network 0).
    if (netId < 0 && !configured.isUndefined() && !configured.isNull())
        netId = long(configured.toVariant().toLongLong());
    openServerNetInteractive(netId);
    doVelkPluginChanged();
}

void VELK::openRecentNet(QAction* action)
{
    if (!action)
        return;
    const QString strText = action->text();
    if (QFileInfo(strText).isFile()) {
        emit signalBeforeOpenNet();
        if (hasUnsavedEdits())
            offerToSave();
        openFileByPath(strText);
        return;
    }
    // Only a recent entry leaves the menu; its fixed actions stay.
    QAction* pEntry = mRecentNetActions.value(strText);
    if (!pEntry)
        return;
    if (mpTopRecentAction == pEntry) {
        const QList<QAction*> menuActions = ui.menuRecentOpen->actions();
        mpTopRecentAction = menuActions.value(menuActions.indexOf(pEntry) + 1);
    }
    ui.menuRecentOpen->removeAction(pEntry);
    mRecentNetActions.remove(strText);
    pEntry->deleteLater();
}

void VELK::closeNet()
{
    using namespace VELKNetLifecycle;
    emit signalBeforeOpenNet();
    if (hasUnsavedEdits())
        offerToSave();
    if (mbShowOnlineMap && mpMainTabWidget) {
        ui.actionRun->setEnabled(false);
        ensureOsmOnlineMapLoaded();
        mpMainTabWidget->setCurrentIndex(kOnlineMapPage);
    }
    if (mpView) {
        mpView->setCursor(Qt::WaitCursor);
        mpView->setDragMode(QGraphicsView::NoDrag);
    }
    if (gpScene)
        gpScene->init();
    clearStatusFields();
    createTmpNetFile();
}

void VELK::clearRecentNet()
{
    for (QAction* pAction : mRecentNetActions) {
        ui.menuRecentOpen->removeAction(pAction);
        pAction->deleteLater();
    }
    mpTopRecentAction = ui.menuRecentOpen->actions().value(0);
    mRecentNetActions.clear();
    saveConfigRecentOpen();
}

void VELK::afterChangeNetFile(bool bResetDisplay)
{
    Q_UNUSED(bResetDisplay);
    const QString strText = VELKNetLifecycle::currentNetText();
    if (!strText.isEmpty()) {
        QAction* pAction = mRecentNetActions.value(strText);
        if (!pAction) {
            pAction = new QAction(strText, ui.menuRecentOpen);
            ui.menuRecentOpen->insertAction(mpTopRecentAction, pAction);
            mRecentNetActions.insert(strText, pAction);
        }
        if (pAction != mpTopRecentAction) {
            ui.menuRecentOpen->removeAction(pAction);
            ui.menuRecentOpen->insertAction(mpTopRecentAction, pAction);
            mpTopRecentAction = pAction;
        }
    }
    saveConfigRecentOpen();
    clearStatusFields();
    if (gpScene)
        gpScene->update();
}

void VELK::openCurrNetDir()
{
    const QFileInfo file(VELKNetLifecycle::currentNetText());
    if (file.isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(file.absolutePath()));
}

bool VELK::drivingWorkerRunning() const
{
    if (!mpRunControl)
        return false;
    for (VehicleDrivingTask* task : mpRunControl->drivingTasks()) {
        if (task && task->isRunning())
            return true;
    }
    return false;
}

void VELK::closeEvent(QCloseEvent* event)
{
    using namespace VELKNetLifecycle;
    if (gSimuConfig.isPauseAll() && mpRunControl && mpRunControl->isRunning())
        startSimu(false);
    QThread::msleep(kCloseSettleMs);
    if (drivingWorkerRunning())
        stopMode();
    if (hasUnsavedEdits() || pedestrianAreasExist()) {
        if (offerToSave(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) == QMessageBox::Cancel) {
            // The window stays: nobody is told it closes.
            event->ignore();
            return;
        }
    }
    emit forCloseEvent();
    QMainWindow::closeEvent(event);
}

void VELK::exitApp()
{
    using namespace VELKNetLifecycle;
    if (drivingWorkerRunning()) {
        if (UiPrompt::custom(this, uiTextTable()[kNoticeTitle], uiTextTable()[kStopRunQuestion],
                             QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        stopSimu();
    }
    if (hasUnsavedEdits() || pedestrianAreasExist()) {
        if (offerToSave(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) == QMessageBox::Cancel)
            return;
    }
    QCoreApplication::exit(0);
}
