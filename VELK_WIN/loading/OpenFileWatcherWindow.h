#pragma once

#include "VELK_NET/scene/IRoadNetLoader.h"
#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPedestrianNetContext;
class QSqlDatabase;
class TGraphicsPedestrianPathPoint;

// The open-file window: reads a stored network (file or server database)
// into the live scene, kind by kind, and shows the progress of the load. The
// items it makes belong to the scene; the records it hands over belong to
// their new owner (a global table, the layer manager or the pedestrian model).
class VELK_WIN_EXPORT OpenFileWatcherWindow : public QDialog, public IRoadNetLoader
{
    Q_OBJECT
public:
    explicit OpenFileWatcherWindow(QWidget* parent);
    ~OpenFileWatcherWindow() override;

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
};
