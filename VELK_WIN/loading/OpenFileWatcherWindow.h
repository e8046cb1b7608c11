#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include "VELK_NET/scene/IRoadNetLoader.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class CreateGItemThread;
class IPedestrianNetContext;
class QGraphicsItem;
class QLabel;
class QProgressBar;
class QSqlDatabase;
class TGraphicsPedestrianPathPoint;
class VELK;

// The small modal progress window through which a stored network (a network
// file or a server database) becomes the items of the live scene gpScene.
// One window serves one open: the caller creates it, calls one entry and
// destroys it. The loading sequence runs on the GUI thread and needs neither
// a shown window nor a main window (null parent): the console runner and the
// tests use it that way.
//
// The creators read one stored record each and build its item. Plain creators
// file the item in the scene's registry; the Safe ones only build it (and
// make the relations that have locks of their own), for pool threads, and
// hand it to the caller, who registers it on the GUI thread.
class VELK_WIN_EXPORT OpenFileWatcherWindow : public QDialog, public IRoadNetLoader
{
    Q_OBJECT

public:
    explicit OpenFileWatcherWindow(QWidget* parent = nullptr);
    ~OpenFileWatcherWindow() override;

    // ---- Entries ------------------------------------------------------------
    // Interactive open: shows the window and opens the file 100 ms later in
    // its modal loop. Answers whether a network was loaded; an empty path
    // loads nothing (server databases are opened elsewhere).
    bool openWindow(QString path, long netId, bool bCenter);
    // Loads network netId of db again, by the storage driver: the loading
    // sequence for a network file (true when loaded), the server-database
    // open for "QPSQL" (true: it reports failures itself); false for a
    // negative id or another driver. The window is not shown.
    bool openWindowForRecover(QSqlDatabase& db, long netId, bool bCenter);
    // Silent open of a network file; answers whether it was loaded (the
    // reason of a failure is in lastErrorText()).
    bool openFileByPath(QSqlDatabase& db, QString path, long netId);
    // The loading sequence, parallel variant.
    bool openFileMultiThread(QSqlDatabase& db, int netIdHint);

    // Why the last entry failed; empty after a success.
    QString lastErrorText() const { return mLastErrorText; }
    QString path() const { return mPath; }
    long netId() const { return mNetId; }
    QLabel* titleLabel() const { return mpLblTitle; }
    QLabel* messageLabel() const { return mpLblMessage; }
    QProgressBar* progressBar() const { return mpProgressBar; }

    // ---- Creators of the bulk kinds ------------------------------------------
    GLink* createGLink(QSqlDatabase& db, long netId, long id, bool bAddToScene) override;
    GGuideArrow* createGGuideArrow(QSqlDatabase& db, long netId, long id, bool bAddToScene) override;
    GConnector* createGConnector(QSqlDatabase& db, long netId, long id, bool bAddToScene) override;
    GDecisionPoint* createGDecisionPoint(QSqlDatabase& db, long netId, long id, bool bAddToScene) override;
    GDeparturePoint* createGDeparturePoint(QSqlDatabase& db, long netId, long id, bool bAddToScene) override;
    GVehicleDrivInfoCollector* createGVehicleDrivInfoCollecter(QSqlDatabase& db, long netId, long id,
                                                              bool bAddToScene) override;
    GVehicleQueueCounter* createGVehicleQueueCounter(QSqlDatabase& db, long netId, long id,
                                                     bool bAddToScene) override;
    GVehicleTravelDetector* createGVehicleTravelDetector(QSqlDatabase& db, long netId, long id,
                                                         bool bAddToScene) override;
    GReduceSpeedArea* createGReduceSpeedArea(QSqlDatabase& db, long netId, long id, bool bAddToScene) override;
    GBusStation* createGBusStation(QSqlDatabase& db, long netId, long id, bool bAddToScene) override;
    GBusLine* createGBusLine(QSqlDatabase& db, long netId, long id, bool bAddToScene) override;

    GLink* createGLinkSafe(QSqlDatabase& db, long netId, long id);
    GGuideArrow* createGGuideArrowSafe(QSqlDatabase& db, long netId, long id);
    GConnector* createGConnectorSafe(QSqlDatabase& db, long netId, long id);
    GDecisionPoint* createGDecisionPointSafe(QSqlDatabase& db, long netId, long id);
    GDeparturePoint* createGDeparturePointSafe(QSqlDatabase& db, long netId, long id);
    GVehicleDrivInfoCollector* createGVehicleDrivInfoCollecterSafe(QSqlDatabase& db, long netId, long id);
    GVehicleQueueCounter* createGVehicleQueueCounterSafe(QSqlDatabase& db, long netId, long id);
    GVehicleTravelDetector* createGVehicleTravelDetectorSafe(QSqlDatabase& db, long netId, long id);
    GReduceSpeedArea* createGReduceSpeedAreaSafe(QSqlDatabase& db, long netId, long id);
    GBusStation* createGBusStationSafe(QSqlDatabase& db, long netId, long id);
    GBusLine* createGBusLineSafe(QSqlDatabase& db, long netId, long id);

    // ---- Creators of the kinds made on the GUI thread only --------------------
    void createGVehicleDetector(QSqlDatabase& db, long netId, long id);
    void createGAccidentZone(QSqlDatabase& db, long netId, long id);
    void createGLimitedZone(QSqlDatabase& db, long netId, long id);
    // These two read through gDB and gNet's network, as their records are
    // only ever read from the open network.
    void createGRoadWorkZone(QSqlDatabase& db, long netId, long id);
    void createGReconstruction(QSqlDatabase& db, long netId, long id);

    // ---- Bulk creation --------------------------------------------------------
    // The items of one kind through the Safe creators (runs on a pool thread
    // with a connection of its own); each item already belongs to the GUI thread.
    QList<QGraphicsItem*> createItems(QSqlDatabase& db, int kind, const QList<long>& ids);
    // Thread-pool path: chunks at the same time on the global pool, each
    // through a clone of db opened, used and removed in its own task; the
    // GUI thread files every item. False when a clone does not open (the
    // items made by the other chunks are filed all the same).
    bool createItemsMultiThread(QSqlDatabase& db, int kind, QList<long> ids);
    // Chunk-object path: chunks one after the other on the GUI thread, each
    // through a clone of db. False when a clone does not open.
    bool createItemsByThread(QSqlDatabase& db, int kind, int chunkSize, QList<long> ids);
    void createThreadForCreateItems(int count);
    void createThreadForCreateItems(int chunkSize, int total);
    QList<QGraphicsItem*> waitForThreadsQuit(int total);
    void releaseThreadForCreateItems();
    void disConnectForThreads();
    const QList<CreateGItemThread*>& chunkObjects() const { return mlThreads; }

    // The name of the clone of chunk i.
    static QString cloneName(int chunk);

    // pedestrian, layer and background loaders
    // Each creator reads record `id` of network `netId` from `db` on the GUI
    // thread; a missing record or referent creates nothing and every read
    // record that nothing takes over is released before the creator returns.
    void createGPedestrianRectArea(QSqlDatabase& db, long netId, long id);
    void createGPedestrianEllipseArea(QSqlDatabase& db, long netId, long id);
    void createGPedestrianTriangleArea(QSqlDatabase& db, long netId, long id);
    void createGPedestrianFanShapeArea(QSqlDatabase& db, long netId, long id);
    void createGPedestrianPolygonArea(QSqlDatabase& db, long netId, long id);
    void createGPedestrianSideWalk(QSqlDatabase& db, long netId, long id);
    void createGPedestrianCrossWalk(QSqlDatabase& db, long netId, long id);
    void createGPedestrianGateGroup(QSqlDatabase& db, long netId, long id);
    void createGPedestrianQueueRegion(QSqlDatabase& db, long netId, long id);
    // The lamp of a cross walk already in the scene.
    void createGCrossWalkTrafficLight(QSqlDatabase& db, long netId, long id);
    // Path points need the pedestrian model (its registered network context)
    // and their area in the scene.
    void createPedestrianPathStartPoint(QSqlDatabase& db, long netId, long id);
    void createPedestrianDecisionPoint(QSqlDatabase& db, long netId, long id);
    void createPedestrianPathEndPoint(QSqlDatabase& db, long netId, long id);
    // The middle point, in no scene list: the caller keeps it by id for the
    // paths. Null when nothing was made.
    TGraphicsPedestrianPathPoint* createPedestrianPathMiddlePoint(QSqlDatabase& db, long netId, long id);
    // A path from start (or decision) point to end point through those of its
    // middle points that `middlePoints` holds, handed to the pedestrian model.
    void createPedestrianPath(QSqlDatabase& db, long netId, long id,
                              const QHash<long, TGraphicsPedestrianPathPoint*>& middlePoints);
    void createPedestrianType(QSqlDatabase& db, long netId, long id);
    void createPedestrianComposition(QSqlDatabase& db, long netId, long id);
    void createPedestrianDecisionPointConfigInfo(QSqlDatabase& db, long netId, long id);
    void createPedestrianPathStartPointConfigInfo(QSqlDatabase& db, long netId, long id);
    void createPedestrianTravelDetector(QSqlDatabase& db, long netId, long id);
    // Enters a stored layer into the layer manager, replacing one of that id.
    void createLayerInfo(QSqlDatabase& db, long netId, long id);
    // For a network without stored layers: one layer with a new id of "LayerId"
    // (drawn through gDB), named text 378 followed by that id. False, and no
    // layer, without a layer manager or when no id could be drawn.
    bool createDefaultLayerInfo();
    // Configuration, scene rectangle, background picture and grid of the network.
    void loadBackgroundMap(QSqlDatabase& db, long netId);
    // Scrambles the head of the network file at `path`, or restores a
    // scrambled one; false when the schema has no key for it or the file
    // cannot be processed.
    bool encryptFile(QString path);
    // end of pedestrian, layer and background loaders

public slots:
    // Closes the database open before and loads the window's network from
    // the server database; a failure is reported with the storage error.
    void openPostgreSql();
    // The interactive file open that openWindow runs.
    void openFileByKey();
    void addItemToScene(QGraphicsItem* pItem);
    // Connected to the finished signal of a QFutureWatcher of a list of
    // items: adds the future's first result to the Qt scene.
    void addItemsToScene();

signals:
    void forLoadedNetFile();
    void signalCloseWindow();
    void forThreadCreateGItems();

private:
    // The loading sequence; runs the parallel variant when so configured.
    bool openFile(QSqlDatabase& db, int netIdHint);
    bool runSequence(QSqlDatabase& db, int netIdHint, bool parallel);
    bool openAndChooseNetwork(QSqlDatabase& db, int netIdHint, bool notZh);
    using IdReader = bool (*)(QSqlDatabase&, long, QList<long>&);
    using InlineCreator = void (OpenFileWatcherWindow::*)(QSqlDatabase&, long, long);
    // False when a bulk kind could not be read through its connections.
    bool createKinds(QSqlDatabase& db, bool parallel);
    bool createBulkKind(QSqlDatabase& db, int kind, int title, bool parallel, IdReader reader);
    void createInline(QSqlDatabase& db, int title, IdReader reader, InlineCreator creator, bool setRange);
    void createConnectorAreas(QSqlDatabase& db, bool parallel);
    void sortLinksAndZRange();
    void relateLinksAndBusLines();
    void applyRunSettings();
    void restoreView();
    // Hands the routing records and lane pairs of the loading caches to the
    // routings that use them and frees the rest.
    void releaseRoutingCaches();

    // Pedestrian types and compositions, layers, pedestrian settings, areas,
    // path points, paths and their configurations, in the loading order.
    void loadPedestrianKinds(QSqlDatabase& db);
    void upgradeVersionOneFile(QSqlDatabase& db);
    void centreOnMainWindow();

    // The interactive open's attempts, undoing the file-head scramble when
    // the file does not open as stored.
    bool loadWithScrambleAttempts(const QString& path);
    // Empties the scene for the next network (GraphicsScene::init) and frees
    // the records that the released items of stations, reduced-speed areas
    // and vehicle detectors leave behind (those items do not own them).
    void resetScene();
    // Closes db and forgets every named connection, keeping the file head.
    void closePrevious(QSqlDatabase& db);

    void setTitleText(int row);
    void setMessageText(const QString& text);
    void setProgressRange(int minimum, int maximum);
    void setProgressValue(int value);
    void showProgress(int created, int total);
    QString storageErrorText() const;

    // Files one item made by a Safe creator, on the GUI thread.
    void admitSafeItem(QGraphicsItem* item);

    QLabel* mpLblTitle = nullptr;
    QLabel* mpLblMessage = nullptr;
    QProgressBar* mpProgressBar = nullptr;
    VELK* mpVelk = nullptr;
    QString mPath;
    long mNetId = -1;
    QString mEntryName;
    QString mLastErrorText;
    bool mbLoaded = false;
    QList<CreateGItemThread*> mlThreads;
    // Shared routing lane-pair cache of the Safe decision-point creators.
    QMutex mRoutingLCLock;
};
