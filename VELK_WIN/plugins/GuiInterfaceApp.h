#pragma once

#include "VELK_WIN/VELK_WIN_export.h"
#include "VelkInterfaces/GuiInterface.h"

class VELK;

// The GUI interface handed to plug-ins, models, embedding hosts and the lower
// libraries: most operations pass straight to the main window; the window's
// geometry, message boxes, the tab widget, the screen scaling, new tool bars
// and dock widgets are answered here. The pedestrian actions, the layer action
// and the pedestrian model parameters stay at the interface's defaults
// (null), as do loadPlugins and releasePlugins (nothing). The main
// window is not owned and outlives this object. GUI thread only.
class VELK_WIN_EXPORT GuiInterfaceApp final : public GuiInterface
{
public:
    explicit GuiInterfaceApp(VELK* mainWindow);

    QMainWindow* mainWindow() override;
    double winWidth() override;
    double winHeight() override;
    double winY() override;
    int execCustomMessageBox(QString title, QString text, QFlags<QMessageBox::StandardButton> buttons,
                             QWidget* parent) override;
    QTabWidget* mainTabWidget() override;
    double screenScaling() override;
    QToolBar* addToolBar(const QString& name) override;
    QToolBar* insertToolBar(QToolBar* pBefore, const QString& name) override;
    QAction* addWidgetToToolBar(QWidget* pWidget) override;
    void addDockWidgetToMainWindow(Qt::DockWidgetArea area, QDockWidget* pDockWidget) override;
    void removeDockWidgetFromMainWindow(QDockWidget* pDockWidget) override;

    // Passed to the main window.
    double winX() override;
    QMenuBar* menuBar() override;
    QMenu* fileMenu() override;
    QMenu* viewMenu() override;
    QMenu* netMenu() override;
    QMenu* editorMenu() override;
    QMenu* simuMenu() override;
    QMenu* aboutMenu() override;
    QMenu* menu3D() override;
    QMenu* routingMenu() override;
    QMenu* pluginMenu() override;
    QMenu* evalMenu() override;
    QToolBar* fileToolBar() override;
    QToolBar* operToolBar() override;
    QToolBar* netToolBar() override;
    QToolBar* pedestrianToolBar() override;
    QToolBar* systemToolBar() override;
    QToolBar* simuToolBar() override;
    QStatusBar* statusBar() override;
    void checkToolButtons(bool bChecked, QAction* pExcept) override;
    void checkToolButtons(bool bChecked) override;
    QAction* actionNewFile() override;
    QAction* actionOpenFile() override;
    QAction* actionClose() override;
    QAction* actionCloseAll() override;
    QAction* actionSave() override;
    QAction* actionSaveOther() override;
    QAction* actionExit() override;
    QAction* actionSelectRectangle() override;
    QAction* actionCalcDistance() override;
    QAction* actionZoomIn() override;
    QAction* actionZoomOut() override;
    QAction* actionZoomFullExtent() override;
    QAction* actionNullGMapTool() override;
    QAction* actionPan() override;
    QAction* actionRun() override;
    QAction* actionStop() override;
    QAction* actionPause() override;
    QAction* actionBusLine() override;
    QAction* actionBusStation() override;
    QAction* actionSignalGroup() override;
    QAction* actionSignalLamp() override;
    QAction* actionVehicleType() override;
    QAction* actionVehicleComposition() override;
    QAction* actionChangeLaneParam() override;
    QAction* actionTracingParam() override;
    QAction* actionSetInteractionRelationship() override;
    QAction* actionConfigInteractionParam() override;
    QAction* actionInteractionSetting() override;
    QAction* actionDrivInfoCollecter() override;
    QAction* actionQueueCounter() override;
    QAction* actionTravelDetector() override;
    QAction* actionSimuConfig() override;
    QAction* actionEvalPubtrans() override;
    QAction* actionSelectAllGLink() override;
    QAction* actionSelectAllGConnector() override;
    QAction* actionSelectAllGBusLine() override;
    QAction* actionSelectAllGDeciPoint() override;
    QAction* actionSelectAllGBusStation() override;
    QAction* actionDispConfig() override;
    QAction* actionPluginManager() override;
    void setActionTriggered(QAction* pAction) override;
    QAction* actionTriggered() override;

private:
    VELK* mpMainWindow = nullptr;
};
