#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VELK_NET/api/NetInterfaceBaseImpl.h"

class GLink;
class VELK;

// The network side of the programming interface as the user interface hosts
// it: every network operation is the network library's (NetInterfaceBaseImpl);
// this class adds what needs the main window (not owned; may be null) or the
// window library's editors: opening and saving the network, the scene size,
// and the creation of links and connectors through the link and connector
// editors (gpLinkEditor, gpConnectorEditor), which work without window or view.
// A creation answers null when its editor is missing. GUI thread, except
// openNetFle for a Java host, which posts the opening to the GUI thread.
class VELK_WIN_EXPORT NetInterfaceApp : public NetInterfaceBaseImpl
{
public:
    explicit NetInterfaceApp(VELK* mainWindow);
    ~NetInterfaceApp() override;

    // Opens the file through the main window; with a Java host ("__secdevlang"
    // "java") the opening is queued to the application's thread.
    void openNetFle(QString path) override;
    // The main window's save into the current file; its real result (false
    // without a window or when the save fails or is refused).
    bool saveRoadNet() override;
    // Keeps the size in the network configuration when both sides are
    // positive (sceneWidth and sceneHeigth then answer it), sets the scene
    // rectangle from the configuration and fits the view to the network.
    void setSceneSize(double width, double height, UnitOfMeasure unit = Default) override;

    // A link made without addToScene belongs to the caller: neither it nor
    // its lanes stand in the scene's registries.
    // Flat link of laneCount lanes 3.5 m wide.
    ILink* createLink(QList<QPointF> points, int laneCount, QString name, bool addToScene,
                      UnitOfMeasure unit = Default) override;
    // One lane per width; the lanes follow the heights of the points.
    ILink* createLink3DWithLaneWidth(QList<QVector3D> points, QList<double> laneWidths, QString name,
                                     bool addToScene, UnitOfMeasure unit = Default) override;
    ILink* createLink3DWithLanesWidth(QList<QVector3D> points, QList<double> laneWidths, QString name,
                                      bool addToScene, UnitOfMeasure unit = Default) override;
    // Lanes from their "left", "center" and "right" lines, ordered from the
    // link's right edge to its left; all lists of equal length.
    ILink* createLink3DWithLanePoints(QList<QVector3D> centerPoints,
                                      QList<QMap<QString, QList<QVector3D>>> lanesWithPoints, QString name,
                                      bool addToScene, UnitOfMeasure unit = Default) override;
    // Lane numbers count from 1. Without addToScene the connector waits with
    // the scene's removed connectors (GraphicsScene::restoreGConnector).
    IConnector* createConnector(long fromLinkId, long toLinkId, QList<int> fromLaneNumbers,
                                QList<int> toLaneNumbers, QString name, bool addToScene) override;

private:
    // Name and scene handling shared by the 3D creations.
    ILink* finishLink(GLink* link, QString name, bool addToScene);

    VELK* mpMainWindow = nullptr;
};
