// The entry points of a map import: the request is checked and normalised,
// the window prepared, and the work handed to the downloader, which reports
// back through its signals.
#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/settings/CustomTabWidget.h"

#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/model/IVelkModel.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QUrl>
#include <QtQuick/QQuickView>
#include <QtWidgets/QAction>

#include <cmath>

namespace VELKOsmImport {

constexpr char kOsmNoDownloader[] = "TileDownloader 未初始化。";
constexpr char kOsmImportRunning[] = "路网正在构建中，不可执行当前操作";
constexpr char kOsmBoxTooSmall[] = "经纬度范围过小，请提供有效区域。";
constexpr char kOsmOnlineMapPage[] = "qrc:/Resources/qml/qml/tiledownpage.qml";
constexpr double kOsmMinBoxDegrees = 1e-8;
constexpr int kOsmMinParseLevel = 1;
constexpr int kOsmMaxParseLevel = 3;
constexpr int kOsmDefaultZoomLevel = 16;
constexpr int kOsmMinZoomLevel = 12;
constexpr int kOsmMaxZoomLevel = 19;
constexpr int kOsmOnlineMapTab = 0;
constexpr int kOsmNetworkTab = 1;
constexpr int kOsmNoticeTitle = 475;
constexpr int kOsmImportRunningText = 547;

void refuse(QString* pErrMsg, const char* text)
{
    if (pErrMsg)
        *pErrMsg = QString::fromUtf8(text);
}

// Trimmed and cleaned; empty gives the program folder's "osm" + sub folder.
QString importFolder(const QString& path, const QString& strSub)
{
    QString strPath = path.trimmed();
    if (strPath.isEmpty()) {
        const QString strOsm = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/osm"));
        strPath = QDir::cleanPath(strOsm + strSub);
    }
    return QDir::cleanPath(strPath);
}

QString withTrailingSlash(QString strPath)
{
    if (!strPath.endsWith(QLatin1Char('/')))
        strPath += QLatin1Char('/');
    return strPath;
}

} // namespace VELKOsmImport

bool VELK::startOsmImportByBounds(double lon1, double lat1, double lon2, double lat2, int parseLevel,
                                  QString tilePath, QString baseMapPath, bool bDownBaseMap, int zoomLevel,
                                  bool force, QString* pErrMsg, bool bCreateOsm3D, int nOsm3DSceneMode)
{
    using namespace VELKOsmImport;
    // The requested mode has no effect: a 3D scene is built exactly when asked for.
    Q_UNUSED(nOsm3DSceneMode);
    if (!mpTileDownloader) {
        refuse(pErrMsg, kOsmNoDownloader);
        return false;
    }
    if (!mbPrevIsFinish) {
        refuse(pErrMsg, kOsmImportRunning);
        return false;
    }
    tilePath = withTrailingSlash(importFolder(tilePath, QStringLiteral("/tiles")));
    baseMapPath = withTrailingSlash(importFolder(baseMapPath, QStringLiteral("/tiles_out")));
    parseLevel = qBound(kOsmMinParseLevel, parseLevel, kOsmMaxParseLevel);
    if (zoomLevel <= 0)
        zoomLevel = kOsmDefaultZoomLevel;
    zoomLevel = qBound(kOsmMinZoomLevel, zoomLevel, kOsmMaxZoomLevel);

    mnOsm3DSceneMode = bCreateOsm3D ? 1 : 0;
    mbPrevIsFinish = false;
    if (gpPubModel)
        gpPubModel->clearOsmSceneCache();
    clearPersistedOsmSceneMetadata(bCreateOsm3D
                                       ? QStringLiteral("new OSM import started; waiting for regenerated 3D scene")
                                       : QStringLiteral("new OSM import started without 3D scene generation"));
    closeNet();
    mpTileDownloader->downTilesByLonLatZoomLevel(lon1, lat1, lon2, lat2, parseLevel, tilePath, baseMapPath,
                                                 bDownBaseMap, zoomLevel, force, bCreateOsm3D);
    return true;
}

bool VELK::startOsmSceneImportByBounds(double lon1, double lat1, double lon2, double lat2, QString saveDataPath,
                                       const OsmSceneDownloadOptions& options, QString* pErrMsg)
{
    using namespace VELKOsmImport;
    if (!mpTileDownloader) {
        refuse(pErrMsg, kOsmNoDownloader);
        return false;
    }
    if (std::abs(lon2 - lon1) < kOsmMinBoxDegrees || std::abs(lat2 - lat1) < kOsmMinBoxDegrees) {
        refuse(pErrMsg, kOsmBoxTooSmall);
        return false;
    }
    saveDataPath = importFolder(saveDataPath, QStringLiteral("/osm_data"));
    mnOsm3DSceneMode = 1;
    if (gpPubModel)
        gpPubModel->clearOsmSceneCache();
    clearPersistedOsmSceneMetadata(QStringLiteral("new OSM 3D scene import started"));
    mpTileDownloader->downOsmSceneByLonLat(lon1, lat1, lon2, lat2, saveDataPath, options);
    return true;
}

void VELK::showOsmInline(bool bShow)
{
    using namespace VELKOsmImport;
    if (!mbShowOnlineMap || !mpMainTabWidget)
        return;
    if (bShow) {
        ensureOsmOnlineMapLoaded();
        mpMainTabWidget->setCurrentIndex(kOsmOnlineMapTab);
        ui.actionRun->setEnabled(false);
    } else {
        mpMainTabWidget->setCurrentIndex(kOsmNetworkTab);
        ui.actionRun->setEnabled(true);
    }
    SimuInterface* pSimu = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
    if (pSimu && pSimu->isRunning())
        ui.actionRun->setEnabled(false);
}

void VELK::showOsmInline()
{
    showOsmInline(false);
}

void VELK::ensureOsmOnlineMapLoaded()
{
    if (!mbShowOnlineMap || mbOsmPageLoaded || !mpOsmQuickView)
        return;
    mpOsmQuickView->setSource(QUrl(QLatin1String(VELKOsmImport::kOsmOnlineMapPage)));
    mbOsmPageLoaded = true;
}

void VELK::setTileDownloader(TileDownloader* downloader)
{
    if (mpTileDownloader)
        disconnect(mpTileDownloader, nullptr, this, nullptr);
    mpTileDownloader = downloader;
    if (!downloader)
        return;
    connect(downloader, &TileDownloader::forSendTaskPro, this, &VELK::doSendTaskPro, Qt::QueuedConnection);
    connect(downloader, &TileDownloader::forSendShowOsmIine, this, qOverload<bool>(&VELK::showOsmInline),
            Qt::QueuedConnection);
    connect(downloader, &TileDownloader::forSendOsmFinish, this, &VELK::setPrevIsFinishFlag, Qt::QueuedConnection);
    connect(downloader, &TileDownloader::forSendOsmSceneFinish, this, &VELK::doOsmSceneFinished,
            Qt::QueuedConnection);
    connect(downloader, &TileDownloader::forSendVelkLonLat, this, &VELK::doSendVelkLonLat, Qt::QueuedConnection);
    connect(downloader, &TileDownloader::forSendVelkBaseMap, this, &VELK::doSetOsmBaseMap, Qt::QueuedConnection);
    connect(downloader, &TileDownloader::forResolvedOsmServerNameChanged, this,
            &VELK::onResolvedOsmServerNameChanged, Qt::QueuedConnection);
    // The configured server (blank: "auto") and the user's key, then the
    // server resolved, as at start-up.
    const QString strServer = gJsonConfig.value(QStringLiteral("osm_map_server")).toString().trimmed();
    downloader->setOsmServerName(strServer.isEmpty() ? QStringLiteral("auto") : strServer);
    downloader->setGeoApiKey(gJsonConfig.value(QStringLiteral("__geoapikey")).toString());
    downloader->resolveOsmServerName();
}

void VELK::doSendTaskPro(int pro, int size)
{
    emit forPythonTaskPro(pro, size);
}

void VELK::doDownTiles(double lon1, double lat1, double lon2, double lat2, int parseLevel, QString tilePath,
                       QString baseMapPath, bool bDownBaseMap, int zoomLevel, bool force, bool bCreateOsm3D,
                       int nOsm3DSceneMode)
{
    using namespace VELKOsmImport;
    QString strError;
    if (startOsmImportByBounds(lon1, lat1, lon2, lat2, parseLevel, tilePath, baseMapPath, bDownBaseMap, zoomLevel,
                               force, &strError, bCreateOsm3D, nOsm3DSceneMode))
        return;
    if (strError.isEmpty())
        strError = uiTextTable()[kOsmImportRunningText];
    UiPrompt::warning(this, uiTextTable()[kOsmNoticeTitle], strError, QMessageBox::Ok);
}
