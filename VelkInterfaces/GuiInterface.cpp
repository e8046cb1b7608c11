#include "VelkInterfaces/GuiInterface.h"

QMainWindow* GuiInterface::mainWindow()
{
    return nullptr;
}

double GuiInterface::winWidth()
{
    return 0.0;
}

double GuiInterface::winHeight()
{
    return 0.0;
}

double GuiInterface::winX()
{
    return 0.0;
}

double GuiInterface::winY()
{
    return 0.0;
}

int GuiInterface::execCustomMessageBox(QString title, QString text, QFlags<QMessageBox::StandardButton> buttons, QWidget* parent)
{
    return 0;
}

QTabWidget* GuiInterface::mainTabWidget()
{
    return nullptr;
}

double GuiInterface::screenScaling()
{
    return 0.0;
}

QMenuBar* GuiInterface::menuBar()
{
    return nullptr;
}

QMenu* GuiInterface::fileMenu()
{
    return nullptr;
}

QMenu* GuiInterface::viewMenu()
{
    return nullptr;
}

QMenu* GuiInterface::netMenu()
{
    return nullptr;
}

QMenu* GuiInterface::editorMenu()
{
    return nullptr;
}

QMenu* GuiInterface::simuMenu()
{
    return nullptr;
}

QMenu* GuiInterface::aboutMenu()
{
    return nullptr;
}

QMenu* GuiInterface::menu3D()
{
    return nullptr;
}

QMenu* GuiInterface::routingMenu()
{
    return nullptr;
}

QMenu* GuiInterface::pluginMenu()
{
    return nullptr;
}

QMenu* GuiInterface::evalMenu()
{
    return nullptr;
}

QToolBar* GuiInterface::fileToolBar()
{
    return nullptr;
}

QToolBar* GuiInterface::operToolBar()
{
    return nullptr;
}

QToolBar* GuiInterface::netToolBar()
{
    return nullptr;
}

QToolBar* GuiInterface::pedestrianToolBar()
{
    return nullptr;
}

QToolBar* GuiInterface::systemToolBar()
{
    return nullptr;
}

QToolBar* GuiInterface::simuToolBar()
{
    return nullptr;
}

QToolBar* GuiInterface::addToolBar(const QString& name)
{
    return nullptr;
}

QToolBar* GuiInterface::insertToolBar(QToolBar* pBefore, const QString& name)
{
    return nullptr;
}

QAction* GuiInterface::addWidgetToToolBar(QWidget* pWidget)
{
    return nullptr;
}

void GuiInterface::checkToolButtons(bool bChecked, QAction* pExcept) {}

void GuiInterface::checkToolButtons(bool bChecked) {}

QStatusBar* GuiInterface::statusBar()
{
    return nullptr;
}

QAction* GuiInterface::actionNewFile()
{
    return nullptr;
}

QAction* GuiInterface::actionOpenFile()
{
    return nullptr;
}

QAction* GuiInterface::actionClose()
{
    return nullptr;
}

QAction* GuiInterface::actionCloseAll()
{
    return nullptr;
}

QAction* GuiInterface::actionSave()
{
    return nullptr;
}

QAction* GuiInterface::actionSaveOther()
{
    return nullptr;
}

QAction* GuiInterface::actionExit()
{
    return nullptr;
}

QAction* GuiInterface::actionSelectRectangle()
{
    return nullptr;
}

QAction* GuiInterface::actionCalcDistance()
{
    return nullptr;
}

QAction* GuiInterface::actionZoomIn()
{
    return nullptr;
}

QAction* GuiInterface::actionZoomOut()
{
    return nullptr;
}

QAction* GuiInterface::actionZoomFullExtent()
{
    return nullptr;
}

QAction* GuiInterface::actionNullGMapTool()
{
    return nullptr;
}

QAction* GuiInterface::actionPan()
{
    return nullptr;
}

QAction* GuiInterface::actionRun()
{
    return nullptr;
}

QAction* GuiInterface::actionStop()
{
    return nullptr;
}

QAction* GuiInterface::actionPause()
{
    return nullptr;
}

QAction* GuiInterface::actionBusLine()
{
    return nullptr;
}

QAction* GuiInterface::actionBusStation()
{
    return nullptr;
}

QAction* GuiInterface::actionSignalGroup()
{
    return nullptr;
}

QAction* GuiInterface::actionSignalLamp()
{
    return nullptr;
}

QAction* GuiInterface::actionVehicleType()
{
    return nullptr;
}

QAction* GuiInterface::actionVehicleComposition()
{
    return nullptr;
}

QAction* GuiInterface::actionChangeLaneParam()
{
    return nullptr;
}

QAction* GuiInterface::actionTracingParam()
{
    return nullptr;
}

QAction* GuiInterface::actionSetInteractionRelationship()
{
    return nullptr;
}

QAction* GuiInterface::actionConfigInteractionParam()
{
    return nullptr;
}

QAction* GuiInterface::actionInteractionSetting()
{
    return nullptr;
}

QAction* GuiInterface::actionPedestrianModelParam()
{
    return nullptr;
}

QAction* GuiInterface::actionDrivInfoCollecter()
{
    return nullptr;
}

QAction* GuiInterface::actionQueueCounter()
{
    return nullptr;
}

QAction* GuiInterface::actionTravelDetector()
{
    return nullptr;
}

QAction* GuiInterface::actionSimuConfig()
{
    return nullptr;
}

QAction* GuiInterface::actionEvalPubtrans()
{
    return nullptr;
}

QAction* GuiInterface::actionSelectAllGLink()
{
    return nullptr;
}

QAction* GuiInterface::actionSelectAllGConnector()
{
    return nullptr;
}

QAction* GuiInterface::actionSelectAllGBusLine()
{
    return nullptr;
}

QAction* GuiInterface::actionSelectAllGDeciPoint()
{
    return nullptr;
}

QAction* GuiInterface::actionSelectAllGBusStation()
{
    return nullptr;
}

QAction* GuiInterface::actionDispConfig()
{
    return nullptr;
}

QAction* GuiInterface::actionPluginManager()
{
    return nullptr;
}

QAction* GuiInterface::actionPedestrianType()
{
    return nullptr;
}

QAction* GuiInterface::actionPedestrianComposition()
{
    return nullptr;
}

QAction* GuiInterface::actionRectPdArea()
{
    return nullptr;
}

QAction* GuiInterface::actionEllipsePdArea()
{
    return nullptr;
}

QAction* GuiInterface::actionTrianglePdArea()
{
    return nullptr;
}

QAction* GuiInterface::actionFanShapePdArea()
{
    return nullptr;
}

QAction* GuiInterface::actionPolygonArea()
{
    return nullptr;
}

QAction* GuiInterface::actionSideWalk()
{
    return nullptr;
}

QAction* GuiInterface::actionCrossWalk()
{
    return nullptr;
}

QAction* GuiInterface::actionQueueRegionArea()
{
    return nullptr;
}

QAction* GuiInterface::actionPedestrianGenerator()
{
    return nullptr;
}

QAction* GuiInterface::actionPedestrianPathEndPoint()
{
    return nullptr;
}

QAction* GuiInterface::actionPedestrianPath()
{
    return nullptr;
}

QAction* GuiInterface::actionPedestrianDecisionPoint()
{
    return nullptr;
}

QAction* GuiInterface::actionPedestrianGateGroup()
{
    return nullptr;
}

QAction* GuiInterface::actionLayer()
{
    return nullptr;
}

void GuiInterface::setActionTriggered(QAction* pAction) {}

QAction* GuiInterface::actionTriggered()
{
    return nullptr;
}

void GuiInterface::addDockWidgetToMainWindow(Qt::DockWidgetArea area, QDockWidget* pDockWidget) {}

void GuiInterface::removeDockWidgetFromMainWindow(QDockWidget* pDockWidget) {}

void GuiInterface::drawGrid() {}

void GuiInterface::loadPlugins() {}

void GuiInterface::releasePlugins() {}
