#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QString>
#include <QtCore/qnamespace.h>
#include <QtWidgets/QMessageBox>

class QAction;
class QDockWidget;
class QMainWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QWidget;

// Access of plug-ins and models to the main window: geometry, menus, tool
// bars, actions, dock areas, message boxes and plug-in loading. Reached
// through gpVelkInterface->guiInterface(). Everything returned belongs to the
// main window; callers add entries but never delete them.
// The class has no virtual destructor, so an implementation is deleted
// through its own type, never through a GuiInterface pointer.
class VELKINTERFACES_EXPORT GuiInterface
{
public:
    virtual QMainWindow* mainWindow();
    virtual double winWidth();
    virtual double winHeight();
    virtual double winX();
    virtual double winY();
    virtual int execCustomMessageBox(QString title, QString text, QFlags<QMessageBox::StandardButton> buttons, QWidget* parent);
    virtual QTabWidget* mainTabWidget();
    virtual double screenScaling();
    virtual QMenuBar* menuBar();
    virtual QMenu* fileMenu();
    virtual QMenu* viewMenu();
    virtual QMenu* netMenu();
    virtual QMenu* editorMenu();
    virtual QMenu* simuMenu();
    virtual QMenu* aboutMenu();
    virtual QMenu* menu3D();
    virtual QMenu* routingMenu();
    virtual QMenu* pluginMenu();
    virtual QMenu* evalMenu();
    virtual QToolBar* fileToolBar();
    virtual QToolBar* operToolBar();
    virtual QToolBar* netToolBar();
    virtual QToolBar* pedestrianToolBar();
    virtual QToolBar* systemToolBar();
    virtual QToolBar* simuToolBar();
    virtual QToolBar* addToolBar(const QString& name);
    virtual QToolBar* insertToolBar(QToolBar* pBefore, const QString& name);
    virtual QAction* addWidgetToToolBar(QWidget* pWidget);
    virtual void checkToolButtons(bool bChecked, QAction* pExcept);
    virtual void checkToolButtons(bool bChecked);
    virtual QStatusBar* statusBar();
    virtual QAction* actionNewFile();
    virtual QAction* actionOpenFile();
    virtual QAction* actionClose();
    virtual QAction* actionCloseAll();
    virtual QAction* actionSave();
    virtual QAction* actionSaveOther();
    virtual QAction* actionExit();
    virtual QAction* actionSelectRectangle();
    virtual QAction* actionCalcDistance();
    virtual QAction* actionZoomIn();
    virtual QAction* actionZoomOut();
    virtual QAction* actionZoomFullExtent();
    virtual QAction* actionNullGMapTool();
    virtual QAction* actionPan();
    virtual QAction* actionRun();
    virtual QAction* actionStop();
    virtual QAction* actionPause();
    virtual QAction* actionBusLine();
    virtual QAction* actionBusStation();
    virtual QAction* actionSignalGroup();
    virtual QAction* actionSignalLamp();
    virtual QAction* actionVehicleType();
    virtual QAction* actionVehicleComposition();
    virtual QAction* actionChangeLaneParam();
    virtual QAction* actionTracingParam();
    virtual QAction* actionSetInteractionRelationship();
    virtual QAction* actionConfigInteractionParam();
    virtual QAction* actionInteractionSetting();
    virtual QAction* actionPedestrianModelParam();
    virtual QAction* actionDrivInfoCollecter();
    virtual QAction* actionQueueCounter();
    virtual QAction* actionTravelDetector();
    virtual QAction* actionSimuConfig();
    virtual QAction* actionEvalPubtrans();
    virtual QAction* actionSelectAllGLink();
    virtual QAction* actionSelectAllGConnector();
    virtual QAction* actionSelectAllGBusLine();
    virtual QAction* actionSelectAllGDeciPoint();
    virtual QAction* actionSelectAllGBusStation();
    virtual QAction* actionDispConfig();
    virtual QAction* actionPluginManager();
    virtual QAction* actionPedestrianType();
    virtual QAction* actionPedestrianComposition();
    virtual QAction* actionRectPdArea();
    virtual QAction* actionEllipsePdArea();
    virtual QAction* actionTrianglePdArea();
    virtual QAction* actionFanShapePdArea();
    virtual QAction* actionPolygonArea();
    virtual QAction* actionSideWalk();
    virtual QAction* actionCrossWalk();
    virtual QAction* actionQueueRegionArea();
    virtual QAction* actionPedestrianGenerator();
    virtual QAction* actionPedestrianPathEndPoint();
    virtual QAction* actionPedestrianPath();
    virtual QAction* actionPedestrianDecisionPoint();
    virtual QAction* actionPedestrianGateGroup();
    virtual QAction* actionLayer();
    virtual void setActionTriggered(QAction* pAction);
    virtual QAction* actionTriggered();
    virtual void addDockWidgetToMainWindow(Qt::DockWidgetArea area, QDockWidget* pDockWidget);
    virtual void removeDockWidgetFromMainWindow(QDockWidget* pDockWidget);
    virtual void drawGrid();
    virtual void loadPlugins();
    virtual void releasePlugins();
};
