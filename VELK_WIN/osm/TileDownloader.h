#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QPixmap>

// The options of a 3D-scene download. The main window passes them through
// unread; their fields belong to the map import.
class OsmSceneDownloadOptions
{
};

// The map import's downloader as the main window sees it: the two calls that
// start an import and the signals through which its results come back. The
// import itself (tiles, base map, road data, 3D scene) implements the calls;
// the window starts imports only through this seam.
class VELK_WIN_EXPORT TileDownloader : public QObject
{
    Q_OBJECT

public:
    explicit TileDownloader(QObject* parent = nullptr);
    ~TileDownloader() override;

    // Starts, asynchronously, the tile download, the optional base map, the
    // road data and its conversion for the box.
    virtual void downTilesByLonLatZoomLevel(double lon1, double lat1, double lon2, double lat2, int parseLevel,
                                            QString tilePath, QString baseMapPath, bool bDownBaseMap, int zoomLevel,
                                            bool force, bool bCreateOsm3D) = 0;
    // Starts, asynchronously, the 3D-scene download of the box.
    virtual void downOsmSceneByLonLat(double lon1, double lat1, double lon2, double lat2, QString saveDataPath,
                                      OsmSceneDownloadOptions options) = 0;
    // Closes the import's progress dialog (set to its maximum first).
    virtual void finishOsmImportProgress() = 0;

    // The configured tile server ("tianditu", "openstreetmap" or "auto"
    // before resolving) and the user's access key; the main window sets both
    // from its configuration. The key is only handed on, never logged.
    QString osmServerName() const { return mOsmServerName; }
    void setOsmServerName(const QString& name) { mOsmServerName = name; }
    QString geoApiKey() const { return mGeoApiKey; }
    void setGeoApiKey(const QString& key) { mGeoApiKey = key; }

public slots:
    // Settles the server name (a known name as it is, any other by probing)
    // and emits forResolvedOsmServerNameChanged with the result.
    virtual void resolveOsmServerName() = 0;

signals:
    void forSendVelkLonLat(double lon1, double lat1, double lon2, double lat2, int parseLevel, bool bCreateBaseMap,
                           QString tilePath, QString baseMapPath, double scale);
    void forSendVelkBaseMap(QPixmap pixMap);
    void forSendTaskPro(int pro, int size);
    void forSendShowOsmIine(bool bShow);
    void forSendOsmFinish(bool bSucess);
    void forSendOsmSceneFinish(bool bSuccess, QString sceneJsonPath, QString rawJsonPath, int buildingCount,
                               int areaCount, int terrainTileCount, QString errMsg);
    void forResolvedOsmServerNameChanged(QString osmServerName);

protected:
    QString mOsmServerName = QStringLiteral("auto");
    QString mGeoApiKey;
};
