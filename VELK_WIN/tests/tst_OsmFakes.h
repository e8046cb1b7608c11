#pragma once

// Stand-ins for a map-import test: a downloader that records the requests
// instead of downloading, and a public dispatch model that records what the
// window asks of the 3D scene.

#include "VELK_WIN/osm/TileDownloader.h"

#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/model/IVelkModel.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

namespace OsmTest {

// Records the requests instead of downloading; a resolve answers the
// configured name as it is.
class FakeDownloader : public TileDownloader
{
public:
    void downTilesByLonLatZoomLevel(double lon1, double lat1, double lon2, double lat2, int parseLevel,
                                    QString tilePath, QString baseMapPath, bool bDownBaseMap, int zoomLevel,
                                    bool force, bool bCreateOsm3D) override
    {
        roads.append(QVariantList{lon1, lat1, lon2, lat2, parseLevel, tilePath, baseMapPath, bDownBaseMap, zoomLevel,
                                  force, bCreateOsm3D});
    }
    void downOsmSceneByLonLat(double lon1, double lat1, double lon2, double lat2, QString saveDataPath,
                              OsmSceneDownloadOptions options) override
    {
        Q_UNUSED(options);
        scenes.append(QVariantList{lon1, lat1, lon2, lat2, saveDataPath});
    }
    void finishOsmImportProgress() override { ++progressClosed; }
    void resolveOsmServerName() override
    {
        resolved.append(mOsmServerName);
        emit forResolvedOsmServerNameChanged(mOsmServerName);
    }
    QList<QVariantList> roads;
    QList<QVariantList> scenes;
    QStringList resolved;
    int progressClosed = 0;
};

// The public dispatch model: counts the requests to forget a 3D scene and
// keeps the scenes it was handed, answering with a set error text.
class CountingModel : public IVelkModel
{
public:
    void clearOsmSceneCache() override { ++cleared; }
    bool loadOsmSceneFromJson(const QString& scenePath, QString* error, bool switchTo3D) override
    {
        loaded.append(scenePath);
        switched.append(switchTo3D);
        if (error)
            *error = answer;
        return answer.isEmpty();
    }
    int cleared = 0;
    QStringList loaded;
    QList<bool> switched;
    QString answer;
};

// Installs the counting model for one test.
class PubModel
{
public:
    PubModel()
        : mpPrevious(gpPubModel)
    {
        gpPubModel = &model;
    }
    ~PubModel() { gpPubModel = mpPrevious; }
    CountingModel model;

private:
    IVelkModel* mpPrevious;
};

} // namespace OsmTest
