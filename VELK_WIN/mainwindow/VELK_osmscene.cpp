// What the main window does with the results of a map import: the network
// rescaled to the import's scale, the stitched picture kept as background,
// the tile server announced to the online map page, and the imported 3D
// scene remembered in the network record so that reopening finds it again.
#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/CopyTools.h"
#include "VELK_NET/items/area/GConnectorArea.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/scene/GBackgroundMap.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/model/IVelkModel.h"
#include "platform/velksupport/FileHelper.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QReadWriteLock>
#include <QtCore/QSet>
#include <QtQml/QQmlContext>

#include <cmath>

namespace VELKOsmScene {

constexpr char kSceneKey[] = "osm3d_scene";
constexpr int kSceneVersion = 1;
constexpr int kSceneMode = 1;
// Scales closer than this are the same scale: the geometry stays.
constexpr double kScaleTolerance = 0.00001;

QString cleanScenePath(const QString& path)
{
    const QString strTrimmed = path.trimmed();
    return strTrimmed.isEmpty() ? QString() : QDir::toNativeSeparators(QDir::cleanPath(strTrimmed));
}

bool isSceneFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// The folder without the trailing separator FileHelper::appDir() gives.
QString programFolder()
{
    return QDir::cleanPath(FileHelper::appDir());
}

// path relative to folder, or empty when it lies outside (starts with "..").
QString relativeInside(const QString& folder, const QString& path)
{
    const QString strRelative = QDir(folder).relativeFilePath(path);
    if (strRelative.isEmpty() || strRelative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(strRelative))
        return QString();
    return QDir::toNativeSeparators(strRelative);
}

// A relative path stored in the record, joined to its root folder. Only a
// file whose canonical path stays inside the canonical root is answered, so
// a record cannot point the 3D model at a file elsewhere through "..".
QString insideRoot(const QString& root, const QString& relative)
{
    const QString strRelative = QDir::fromNativeSeparators(relative.trimmed());
    if (root.isEmpty() || strRelative.isEmpty() || QDir::isAbsolutePath(strRelative))
        return QString();
    const QString strRoot = QFileInfo(root).canonicalFilePath();
    if (strRoot.isEmpty())
        return QString();
    const QString strJoined = QDir::cleanPath(strRoot + QLatin1Char('/') + strRelative);
    const QString strCanonical = QFileInfo(strJoined).canonicalFilePath();
    const QString strPrefix = strRoot.endsWith(QLatin1Char('/')) ? strRoot : strRoot + QLatin1Char('/');
    if (strCanonical.isEmpty() || !strCanonical.startsWith(strPrefix) || !QFileInfo(strCanonical).isFile())
        return QString();
    return strCanonical;
}

QJsonObject otherAttrsRoot()
{
    return QJsonDocument::fromJson(gNet.otherAttrsJson.toUtf8()).object();
}

// The scene's links in its order and, once each, the connectors of their
// incoming and outgoing sets.
void collectRescaled(QList<GLink*>& links, QList<GConnector*>& connectors)
{
    links = gpScene->mlGLink.toList();
    QSet<GConnector*> seen;
    for (GLink* link : qAsConst(links)) {
        if (!link)
            continue;
        for (const ListHash<GConnector*>* set : {&link->mlFromGConnector, &link->mlToGConnector}) {
            for (GConnector* connector : set->toList()) {
                if (connector && !seen.contains(connector)) {
                    seen.insert(connector);
                    connectors.append(connector);
                }
            }
        }
    }
}

} // namespace VELKOsmScene

void VELK::doSendVelkLonLat(double lon1, double lat1, double lon2, double lat2, int parseLevel, bool bCreateBaseMap,
                            QString tilePath, QString baseMapPath, double newScale)
{
    using namespace VELKOsmScene;
    gNet.mbBackgroundUpdating = true;
    Configuration* config = gNet.config();
    const double oldScale = config->scale;
    if (std::abs(newScale - oldScale) > kScaleTolerance) {
        // The factor divides coordinates: a scale that is not a positive
        // number (new or old) would wreck the geometry or keep a scale that
        // no longer fits it, so such a change is refused.
        if (!(newScale > 0.0) || !std::isfinite(newScale) || !(oldScale > 0.0) || !std::isfinite(oldScale)) {
            qWarning().noquote() << "OpenStreetMap: network scale not changed, invalid scale:" << oldScale << "->"
                                 << newScale;
        } else if (gpScene) {
            config->scale = newScale;
            if (mpView)
                mpView->setBatchOperation(true);
            QList<GLink*> links;
            QList<GConnector*> connectors;
            collectRescaled(links, connectors);
            const double factor = newScale / oldScale;
            CopyTools tools;
            for (GLink* link : qAsConst(links))
                tools.zoomGLink(link, factor);
            for (GConnector* connector : qAsConst(connectors)) {
                if (gpScene->mlGLink.containsItem(connector->mpFromGLink)
                    && gpScene->mlGLink.containsItem(connector->mpToGLink))
                    tools.zoomGConnector(connector, factor);
                else
                    // No moved links: the stored lane-connector points are
                    // dropped and the shape recomputed from its links.
                    tools.moveConnectorWithLinks(connector, QList<GLink*>(), QPointF());
            }
            const QSet<GConnector*> rescaled(connectors.cbegin(), connectors.cend());
            for (GConnectorArea* area : qAsConst(gpScene->mlGConnectorArea)) {
                if (!area)
                    continue;
                for (GConnector* connector : qAsConst(area->mlGConnector)) {
                    if (rescaled.contains(connector)) {
                        area->zoomPolygon(factor);
                        break;
                    }
                }
            }
            if (mpView)
                mpView->setBatchOperation(false);
            gpScene->setSceneRectByConfig();
        } else {
            config->scale = newScale;
        }
    }
    nullGMapTool(true);
    gNet.mbBackgroundUpdating = false;
    emit forPythonOsmInfo(lon1, lat1, lon2, lat2, parseLevel, bCreateBaseMap, tilePath, baseMapPath);
}

void VELK::doSetOsmBaseMap(QPixmap pixMap)
{
    GBackgroundMap* map = gpScene ? gpScene->backgroundMap() : nullptr;
    Configuration* config = gNet.config();
    gNet.mbBackgroundUpdating = true;
    {
        // The picture is replaced under the item's write lock, like every
        // change of the background.
        QWriteLocker locker(map ? &map->imageLock() : nullptr);
        if (map)
            map->setPixmap(pixMap);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        (map ? map->pixmap() : pixMap).save(&buffer, "JPG");
        config->backgroundMap = bytes;
        if (map)
            map->setVisible(config->showBackgroundMap);
    }
    gNet.mbBackgroundUpdating = false;
}

void VELK::applyConfiguredOsmMapServer(const QString& server)
{
    if (!mpTileDownloader)
        return;
    mpTileDownloader->setOsmServerName(server);
    mpTileDownloader->resolveOsmServerName();
}

void VELK::onResolvedOsmServerNameChanged(const QString& strOsmServerName)
{
    if (mbShowOnlineMap && mpOsmContext)
        mpOsmContext->setContextProperty(QStringLiteral("osmServerName"), strOsmServerName);
}

bool VELK::storeOsmOtherAttrs(const QJsonObject& root)
{
    gNet.otherAttrsJson = QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
    return DBTools::updateNet(gDB, gNet.netId, gNet.name, QPointF(gNet.centerX, gNet.centerY), gNet.sourceType,
                              gNet.backgroundUrl, root, true);
}

void VELK::persistOsmSceneMetadata(const QString& sceneJsonPath, const QString& rawJsonPath, int buildingCount,
                                   int areaCount, int terrainTileCount)
{
    using namespace VELKOsmScene;
    const QString strScene = cleanScenePath(sceneJsonPath);
    if (!isSceneFile(strScene)) {
        qWarning().noquote() << "OpenStreetMap: skip persisting OSM 3D scene metadata, scene JSON missing:"
                             << strScene;
        return;
    }
    if (mnOsm3DSceneMode != kSceneMode)
        return;
    QJsonObject root = otherAttrsRoot();
    QJsonObject scene{{QStringLiteral("version"), kSceneVersion},
                      {QStringLiteral("enabled"), true},
                      {QStringLiteral("mode"), kSceneMode},
                      {QStringLiteral("allow_generated_fallback"), true},
                      {QStringLiteral("scene_json_path"), strScene},
                      {QStringLiteral("raw_json_path"), cleanScenePath(rawJsonPath)},
                      {QStringLiteral("building_count"), buildingCount},
                      {QStringLiteral("area_count"), areaCount},
                      {QStringLiteral("terrain_tile_count"), terrainTileCount},
                      {QStringLiteral("updated_at_ms"), QString::number(QDateTime::currentMSecsSinceEpoch())}};
    const QString strAppRelative = relativeInside(programFolder(), strScene);
    if (!strAppRelative.isEmpty())
        scene.insert(QStringLiteral("scene_json_app_relative_path"), strAppRelative);
    if (!mNetFilePath.trimmed().isEmpty()) {
        const QString strNetRelative = relativeInside(QFileInfo(mNetFilePath.trimmed()).absolutePath(), strScene);
        if (!strNetRelative.isEmpty())
            scene.insert(QStringLiteral("scene_json_net_relative_path"), strNetRelative);
    }
    root.insert(QLatin1String(kSceneKey), scene);
    if (storeOsmOtherAttrs(root))
        qDebug().noquote() << "OpenStreetMap: persisted OSM 3D scene metadata. mode =" << kSceneMode
                           << "sceneJson =" << strScene;
    else
        qWarning().noquote() << "OpenStreetMap: failed to persist OSM 3D scene metadata to Net.otherAttrsJson.";
}

void VELK::clearPersistedOsmSceneMetadata(const QString& reason)
{
    using namespace VELKOsmScene;
    QJsonObject root = otherAttrsRoot();
    if (!root.contains(QLatin1String(kSceneKey)))
        return;
    root.remove(QLatin1String(kSceneKey));
    if (storeOsmOtherAttrs(root))
        qDebug().noquote() << "OpenStreetMap: cleared stale OSM 3D scene metadata."
                           << "reason =" << reason;
    else
        qWarning().noquote() << "OpenStreetMap: failed to clear stale OSM 3D scene metadata.";
}

QString VELK::resolvePersistedOsmScenePath(const QJsonObject& scene) const
{
    using namespace VELKOsmScene;
    // The stored absolute path names no root folder: it is taken canonical,
    // and only when it names a file.
    const QString strAbsolute = cleanScenePath(scene.value(QStringLiteral("scene_json_path")).toString());
    if (isSceneFile(strAbsolute))
        return QFileInfo(strAbsolute).canonicalFilePath();
    const QString strAppPath =
        insideRoot(programFolder(), scene.value(QStringLiteral("scene_json_app_relative_path")).toString());
    if (!strAppPath.isEmpty())
        return strAppPath;
    if (mNetFilePath.trimmed().isEmpty())
        return QString();
    return insideRoot(QFileInfo(mNetFilePath.trimmed()).absolutePath(),
                      scene.value(QStringLiteral("scene_json_net_relative_path")).toString());
}

void VELK::loadPersistedOsmSceneIfNeeded()
{
    using namespace VELKOsmScene;
    const QJsonObject scene = otherAttrsRoot().value(QLatin1String(kSceneKey)).toObject();
    const bool bRemembered = scene.value(QStringLiteral("enabled")).toBool(false)
                             && scene.value(QStringLiteral("mode")).toInt(0) == kSceneMode;
    if (!bRemembered) {
        if (gpPubModel)
            gpPubModel->clearOsmSceneCache();
        return;
    }
    const QString strPath = resolvePersistedOsmScenePath(scene);
    if (strPath.isEmpty()) {
        qWarning().noquote() << "OpenStreetMap: persisted OSM 3D scene JSON is missing, skip auto load.";
        if (gpPubModel)
            gpPubModel->clearOsmSceneCache();
        return;
    }
    if (!gpPubModel) {
        qWarning().noquote()
            << "OpenStreetMap: VELK 3D model is not available, skip persisted OSM 3D scene auto load.";
        return;
    }
    mnOsm3DSceneMode = kSceneMode;
    QString strError;
    const bool bLoaded = gpPubModel->loadOsmSceneFromJson(strPath, &strError, false);
    // A model not yet initialised or suspended keeps the scene for later.
    const bool bDeferred = strError.contains(QLatin1String("not initialized"), Qt::CaseInsensitive)
                           || strError.contains(QLatin1String("suspended"), Qt::CaseInsensitive);
    if (!bLoaded && !strError.isEmpty() && !bDeferred)
        qWarning().noquote() << "OpenStreetMap: failed to cache persisted OSM 3D scene:" << strError;
    else
        qDebug().noquote() << "OpenStreetMap: cached persisted OSM 3D scene for manual 3D switch. mode ="
                           << kSceneMode << "sceneJson =" << strPath;
}

void VELK::doOsmSceneFinished(bool bSuccess, QString sceneJsonPath, QString rawJsonPath, int buildingCount,
                              int areaCount, int terrainTileCount, QString errMsg)
{
    if (mpTileDownloader)
        mpTileDownloader->finishOsmImportProgress();
    emit forOsmSceneImportFinished(bSuccess, sceneJsonPath, rawJsonPath, buildingCount, areaCount, terrainTileCount,
                                   errMsg);
    if (!bSuccess || sceneJsonPath.trimmed().isEmpty()) {
        if (!errMsg.trimmed().isEmpty())
            qWarning().noquote() << "OpenStreetMap: skip caching OSM 3D scene:" << errMsg;
        return;
    }
    persistOsmSceneMetadata(sceneJsonPath, rawJsonPath, buildingCount, areaCount, terrainTileCount);
    if (gpPubModel) {
        QString strError;
        if (!gpPubModel->loadOsmSceneFromJson(sceneJsonPath, &strError, false) && !strError.isEmpty())
            qWarning().noquote() << "OpenStreetMap: failed to cache OSM 3D scene for manual 3D switch:" << strError;
    }
    if (buildingCount < 1)
        qWarning().noquote() << "OpenStreetMap: generated OSM 3D scene has no building objects."
                             << "sceneJson =" << sceneJsonPath;
    qDebug().noquote() << "OpenStreetMap: OSM 3D scene is ready for manual 3D loading:" << sceneJsonPath;
}
