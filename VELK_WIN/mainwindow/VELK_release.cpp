#include "VELK_WIN/mainwindow/VELK.h"
#include "VELK_WIN/maptools/bus/GMapToolEditBusLine.h"

#include "VELK_WIN/loading/DB6NetSelectorWindow.h"
#include "VELK_WIN/settings/CustomTabWidget.h"
#include "VELK_WIN/editors/accident/AccidentZoneEditor.h"
#include "VELK_WIN/editors/bus/BusLineEditor.h"
#include "VELK_WIN/editors/bus/BusLineProperties.h"
#include "VELK_WIN/editors/bus/BusStationEditor.h"
#include "VELK_WIN/editors/search/ItemSelected.h"
#include "VELK_WIN/editors/connector/ConnectorEditor.h"
#include "VELK_WIN/editors/connector/ConnectorProperties.h"
#include "VELK_WIN/editors/link/LinkEditor.h"
#include "VELK_WIN/editors/link/LinkModify.h"
#include "VELK_WIN/editors/link/LinkProperties.h"
#include "VELK_WIN/editors/traffic/DecisionPointModify.h"
#include "VELK_WIN/editors/traffic/DecisionPointProperties.h"
#include "VELK_WIN/editors/traffic/DeparturePointEditor.h"
#include "VELK_WIN/editors/traffic/DecisionPointEditor.h"
#include "VELK_WIN/editors/arrow/GuideArrowEditor.h"
#include "VELK_WIN/editors/detector/VehicleDrivInfoCollecterProperties.h"
#include "VELK_WIN/editors/detector/VehicleQueueCounterProperties.h"
#include "VELK_WIN/editors/detector/VehicleTravelDetectorProperties.h"
#include "VELK_WIN/editors/settings/VehicleDrivingProperties.h"
#include "VELK_WIN/editors/vertex/VertexEditor.h"
#include "VELK_WIN/panels/LogDockWidget.h"
#include "VELK_WIN/editors/detector/VehicleDrivInfoCollecterEditor.h"
#include "VELK_WIN/editors/detector/VehicleQueueCounterEditor.h"
#include "VELK_WIN/editors/detector/VehicleTravelDetectorEditor.h"
#include "VELK_WIN/editors/settings/SimulateBaseInfo.h"
#include "VELK_WIN/editors/settings/SimulateConfigurationEditor.h"
#include "VELK_WIN/editors/settings/VehicleConsEditor.h"
#include "VELK_WIN/editors/settings/VehicleTypeEditor.h"
#include "VELK_WIN/editors/signal/CreatSignalControlScheme.h"
#include "VELK_WIN/editors/signal/CreatSignalLamp.h"
#include "VELK_WIN/editors/signal/CreateCrossWalkSignalLamp.h"
#include "VELK_WIN/editors/signal/SignalLampEditor.h"
#include "VELK_WIN/editors/signal/VehicleDetectorEditor.h"
#include "VELK_WIN/editors/speedarea/ReduceSpeedAreaEditor.h"
#include "VELK_WIN/panels/ConfigJsonSettingDialog.h"
#include "VELK_WIN/panels/DisplayConfigurationEditor.h"
#include "VELK_WIN/panels/HelpAboutWindow.h"
#include "VELK_WIN/panels/NetDisplayEditor.h"
#include "VELK_WIN/maptools/control/GMapToolAddDeciPoint.h"
#include "VELK_WIN/maptools/road/GMapToolAddLink.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/common/RecordPools.h"
#include "VELK_NET/scene/GMapTool.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/RunControl.h"
#include "VELK_SIMU/vehicle/GVehicle.h"
#include "VELK_SIMU/vehicle/SpeedAndPosition.h"
#include "VELK_SIMU/vehicle/VehicleTrace.h"
#include "VelkInterfaces/VelkInterface.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStatusBar>

namespace VELKRelease {

template <class Window>
void deleteWindow(Window*& window)
{
    delete window;
    window = nullptr;
}

void closeAllConnections()
{
    gDB.close();
    for (const QString& strName : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(strName);
}

// The engine's per-run records, in their order. The lanes' point pool is
// emptied after the scene (see releaseAll).
void emptyEnginePools()
{
    gSpeedAndPosition.releaseAll();
    gVehicleTraceMemPool.releaseAll();
    gGVehicleMemPool.releaseAll();
    gLampStatusMemPool.releaseAll();
}

} // namespace VELKRelease

void VELK::doReleaseAll()
{
    releaseAll();
}

void VELK::releaseAll()
{
    if (mbReleased)
        return;
    // The interface first: nothing reaches the window through it from here on.
    VelkInterface* pRoot = gpVelkInterface;
    gpVelkInterface = nullptr;
    delete pRoot;
    MessageSeam::setHandler(std::move(mPreviousMessageHandler));
    mPreviousMessageHandler = MessageSeam::Handler();
    // The extension models go here with their framework.

    if (gpScene)
        QObject::disconnect(gpScene, nullptr, nullptr, nullptr);
    if (gpView)
        QObject::disconnect(gpView, nullptr, nullptr, nullptr);

    // A run still going is stopped before anything it uses goes away.
    if (mpRunControl && mpRunControl->isRunning())
        stopSimu();
    VELKRelease::closeAllConnections();
    const QString strDatabase = gDB.databaseName();
    DBTools::encryptFile(gDB, strDatabase);
    VELKRelease::closeAllConnections();
    VELKRelease::emptyEnginePools();
    releaseDrivingTask();

    releaseEditWindows();
    releasePropertyWindows();
    releaseMapTools();
    releaseSatusBar();
    releasePlugins();

    // The records of the open network go with the scene's release.
    gNet.removeNet();
    if (gpScene) {
        GraphicsScene* pScene = gpScene;
        pScene->releaseSelf();
        GraphicsScene::releaseBackupInfo();
        gpScene = nullptr;
        delete pScene;
    }
    // Lanes give their centre points back while the scene goes: the pool
    // frees its blocks only after that, not with the engine's pools above.
    gPointMemPool.releaseAll();
    GraphicsView* pView = mpView;
    mpView = nullptr;
    if (gpView == pView)
        gpView = nullptr;
    // Out of the tabs first: a page leaving the tabs while it is destroyed
    // would make the tab widget show and resize the other page meanwhile.
    if (pView && mpMainTabWidget) {
        const int nTab = mpMainTabWidget->indexOf(pView);
        if (nTab >= 0)
            mpMainTabWidget->removeTab(nTab);
        pView->setParent(nullptr);
    }
    delete pView;
    mbReleased = true;
}

void VELK::releaseEditWindows()
{
    // Editor windows and the engine's simulators are deleted here, in their
    // order, with the parts that create them.
    delete gpDB6NetSelectorWindow; // clears the global
    delete gpLinkEditor;   // clears the global itself
    delete mpLinkModify;
    mpLinkModify = nullptr;
    // Parentless: it would outlive the application otherwise.
    delete gpConnectorEditor;
    delete mpDeparturePointEditor;
    mpDeparturePointEditor = nullptr;
    delete mpDecisionPointModify;
    mpDecisionPointModify = nullptr;
    delete gpDecisionPointEditor;
    gpDecisionPointEditor = nullptr;
    delete mpAccidentZoneEditor;
    mpAccidentZoneEditor = nullptr;
    delete gpBusLineEditor;   // clears the global
    delete gpBusStationEditor;   // clears the global
    delete gpItemSelected;       // clears the global

    // Windows with the main window as parent go now too, so nothing they
    // reach is released before them.
    VELKRelease::deleteWindow(mpSimulateConfigurationEditor);
    VELKRelease::deleteWindow(mpSimulateBaseInfo);
    VELKRelease::deleteWindow(mpVehicleTypeEditor);
    VELKRelease::deleteWindow(mpVehicleConsEditor);
    VELKRelease::deleteWindow(mpVehicleDrivInfoCollecterEditor);
    VELKRelease::deleteWindow(mpVehicleQueueCounterEditor);
    VELKRelease::deleteWindow(mpVehicleTravelDetectorEditor);
    VELKRelease::deleteWindow(mpReduceSpeedAreaEditor);
    VELKRelease::deleteWindow(mpCreatSignalControlScheme);
    VELKRelease::deleteWindow(mpVehicleDetectorEditor);
    VELKRelease::deleteWindow(mpCreatSignalLamp);
    VELKRelease::deleteWindow(mpCreateCrossWalkSignalLamp);
    VELKRelease::deleteWindow(mpSignalLampEditor);
    VELKRelease::deleteWindow(mpConfigJsonSettingDialog);
    VELKRelease::deleteWindow(mpNetDisplayEditor);
    VELKRelease::deleteWindow(mpDisplayConfigurationEditor);
    VELKRelease::deleteWindow(mpHelpAboutWindow);
    delete gpVertexEditor;     // clears the global
    delete gpGuideArrowEditor; // clears the global
    // The log dock goes with its widget.
    VELKRelease::deleteWindow(mpLogDockWidget);
}

void VELK::releasePropertyWindows()
{
    delete mpLinkProperties;
    mpLinkProperties = nullptr;
    // Parentless, like the connector editor.
    delete mpConnectorProperties;
    mpConnectorProperties = nullptr;
    delete mpDecisionPointProperties;
    mpDecisionPointProperties = nullptr;
    delete mpBusLineProperties;
    mpBusLineProperties = nullptr;
    // The vehicle window is parentless; the detector windows go with it.
    VELKRelease::deleteWindow(mpVehicleDrivingProperties);
    VELKRelease::deleteWindow(mpVehicleDrivInfoCollecterProperties);
    VELKRelease::deleteWindow(mpVehicleQueueCounterProperties);
    VELKRelease::deleteWindow(mpVehicleTravelDetectorProperties);
}

void VELK::releaseMapTools()
{
    // The view lets go of its tool while the scene the tool touches is alive.
    if (mpView && mpView->mapTool())
        mpView->unsetMapTool(mpView->mapTool());
    delete mpCalcDistanceTool;
    mpCalcDistanceTool = nullptr;
    mpAddLinkTool = nullptr;
    mpAddVertexTool = nullptr;
    mpAddConnectorTool = nullptr;
    mpDeleteRouteTool = nullptr;
    mpAddDeciPointTool = nullptr;
    mpAddDeparturePointTool = nullptr;
    mpEditVehicleDetectorTool = nullptr;
    mpEditAccidentZoneTool = nullptr;
    mpScaleTool = nullptr;
    mpEditBusStationTool = nullptr;
    mpEditBusLineTool = nullptr;
    mpInteractionSettingTool = nullptr;
    gpGMapToolEditBusLine = nullptr;
    mpAddRoutingTool = nullptr;
    mpEditDrivInfoCollecterTool = nullptr;
    mpEditQueueCounterTool = nullptr;
    mpEditTravelDetectorTool = nullptr;
    mpEditReduceSpeedAreaTool = nullptr;
    mpEditSignalLampTool = nullptr;
    mpGuideArrowTool = nullptr;
    mpRunTool = nullptr;
    mpCutLinkTool = nullptr;
    const QList<GMapTool*> tools = mlMapTools;
    for (GMapTool* pTool : tools) {
        if (mlMapTools.removeAll(pTool) > 0)
            delete pTool;
    }
    mlMapTools.clear();
}

void VELK::releaseSatusBar()
{
    QWidget* const widgets[] = {mpZoomLabel,         mpZoomEdit,   mpMousePosLabel,    mpMousePosEdit,
                                mpRunProgressLabel,  mpRunInfoEdit, mpStatusProgressBar};
    for (QWidget* pWidget : widgets) {
        if (pWidget)
            ui.statusBar->removeWidget(pWidget);
    }
    for (QWidget* pWidget : widgets)
        delete pWidget;
    mpZoomLabel = nullptr;
    mpZoomEdit = nullptr;
    mpMousePosLabel = nullptr;
    mpMousePosEdit = nullptr;
    mpRunProgressLabel = nullptr;
    mpRunInfoEdit = nullptr;
    mpStatusProgressBar = nullptr;
}
