#include "VELK_WIN/plugins/GuiInterfaceApp.h"

#include "VELK_WIN/common/ScreenScaling.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/mainwindow/VELK.h"
#include "VELK_WIN/settings/CustomTabWidget.h"

#include "VELK_NET/api/NetApiScene.h"
#include "VELK_NET/scene/GraphicsView.h"

#include <QtWidgets/QDockWidget>
#include <QtWidgets/QToolBar>

GuiInterfaceApp::GuiInterfaceApp(VELK* mainWindow)
    : mpMainWindow(mainWindow)
{
}

QMainWindow* GuiInterfaceApp::mainWindow()
{
    return mpMainWindow;
}

double GuiInterfaceApp::winWidth()
{
    return mpMainWindow->width();
}

double GuiInterfaceApp::winHeight()
{
    return mpMainWindow->height();
}

double GuiInterfaceApp::winY()
{
    return mpMainWindow->y();
}

int GuiInterfaceApp::execCustomMessageBox(QString title, QString text, QFlags<QMessageBox::StandardButton> buttons,
                                          QWidget* parent)
{
    // No box before the main view exists or after it was released.
    if (!gpView)
        return 0;
    // The display end of the message seam (its fallback without a handler),
    // so it shows the box rather than going back into the seam.
    MessageSeam::Message message;
    message.title = title;
    message.text = text;
    message.buttons = buttons;
    message.parent = parent;
    return UiPrompt::present(message);
}

QTabWidget* GuiInterfaceApp::mainTabWidget()
{
    return mpMainWindow->centralTabWidget();
}

double GuiInterfaceApp::screenScaling()
{
    return gScreenScaling;
}

QToolBar* GuiInterfaceApp::addToolBar(const QString& name)
{
    auto* pToolBar = new QToolBar(mpMainWindow);
    pToolBar->setObjectName(name);
    mpMainWindow->QMainWindow::addToolBar(Qt::TopToolBarArea, pToolBar);
    return pToolBar;
}

QToolBar* GuiInterfaceApp::insertToolBar(QToolBar* pBefore, const QString& name)
{
    auto* pToolBar = new QToolBar(mpMainWindow);
    pToolBar->setObjectName(name);
    mpMainWindow->QMainWindow::insertToolBar(pBefore, pToolBar);
    return pToolBar;
}

QAction* GuiInterfaceApp::addWidgetToToolBar(QWidget* pWidget)
{
    Q_UNUSED(pWidget);
    return nullptr;
}

void GuiInterfaceApp::addDockWidgetToMainWindow(Qt::DockWidgetArea area, QDockWidget* pDockWidget)
{
    mpMainWindow->QMainWindow::addDockWidget(area, pDockWidget);
}

void GuiInterfaceApp::removeDockWidgetFromMainWindow(QDockWidget* pDockWidget)
{
    mpMainWindow->QMainWindow::removeDockWidget(pDockWidget);
}

void GuiInterfaceApp::drawGrid()
{
    NetApiScene::setSceneRectByConfig();
    if (gpView)
        gpView->viewShowGrid();
    if (mpMainWindow)
        mpMainWindow->zoomFullExtent();
}

double GuiInterfaceApp::winX()
{
    return mpMainWindow->winX();
}

QMenuBar* GuiInterfaceApp::menuBar()
{
    return mpMainWindow->menuBar();
}

QMenu* GuiInterfaceApp::fileMenu()
{
    return mpMainWindow->fileMenu();
}

QMenu* GuiInterfaceApp::viewMenu()
{
    return mpMainWindow->viewMenu();
}

QMenu* GuiInterfaceApp::netMenu()
{
    return mpMainWindow->netMenu();
}

QMenu* GuiInterfaceApp::editorMenu()
{
    return mpMainWindow->editorMenu();
}

QMenu* GuiInterfaceApp::simuMenu()
{
    return mpMainWindow->simuMenu();
}

QMenu* GuiInterfaceApp::aboutMenu()
{
    return mpMainWindow->aboutMenu();
}

QMenu* GuiInterfaceApp::menu3D()
{
    return mpMainWindow->menu3D();
}

QMenu* GuiInterfaceApp::routingMenu()
{
    return mpMainWindow->routingMenu();
}

QMenu* GuiInterfaceApp::pluginMenu()
{
    return mpMainWindow->pluginMenu();
}

QMenu* GuiInterfaceApp::evalMenu()
{
    return mpMainWindow->evalMenu();
}

QToolBar* GuiInterfaceApp::fileToolBar()
{
    return mpMainWindow->fileToolBar();
}

QToolBar* GuiInterfaceApp::operToolBar()
{
    return mpMainWindow->operToolBar();
}

QToolBar* GuiInterfaceApp::netToolBar()
{
    return mpMainWindow->netToolBar();
}

QToolBar* GuiInterfaceApp::pedestrianToolBar()
{
    return mpMainWindow->pedestrianToolBar();
}

QToolBar* GuiInterfaceApp::systemToolBar()
{
    return mpMainWindow->systemToolBar();
}

QToolBar* GuiInterfaceApp::simuToolBar()
{
    return mpMainWindow->simuToolBar();
}

QStatusBar* GuiInterfaceApp::statusBar()
{
    return mpMainWindow->statusBar();
}

void GuiInterfaceApp::checkToolButtons(bool bChecked, QAction* pExcept)
{
    mpMainWindow->checkToolButtons(bChecked, pExcept);
}

void GuiInterfaceApp::checkToolButtons(bool bChecked)
{
    mpMainWindow->checkToolButtons(bChecked);
}

QAction* GuiInterfaceApp::actionNewFile()
{
    return mpMainWindow->actionNewFile();
}

QAction* GuiInterfaceApp::actionOpenFile()
{
    return mpMainWindow->actionOpenFile();
}

QAction* GuiInterfaceApp::actionClose()
{
    return mpMainWindow->actionClose();
}

QAction* GuiInterfaceApp::actionCloseAll()
{
    return mpMainWindow->actionCloseAll();
}

QAction* GuiInterfaceApp::actionSave()
{
    return mpMainWindow->actionSave();
}

QAction* GuiInterfaceApp::actionSaveOther()
{
    return mpMainWindow->actionSaveOther();
}

QAction* GuiInterfaceApp::actionExit()
{
    return mpMainWindow->actionExit();
}

QAction* GuiInterfaceApp::actionSelectRectangle()
{
    return mpMainWindow->actionSelectRectangle();
}

QAction* GuiInterfaceApp::actionCalcDistance()
{
    return mpMainWindow->actionCalcDistance();
}

QAction* GuiInterfaceApp::actionZoomIn()
{
    return mpMainWindow->actionZoomIn();
}

QAction* GuiInterfaceApp::actionZoomOut()
{
    return mpMainWindow->actionZoomOut();
}

QAction* GuiInterfaceApp::actionZoomFullExtent()
{
    return mpMainWindow->actionZoomFullExtent();
}

QAction* GuiInterfaceApp::actionNullGMapTool()
{
    return mpMainWindow->actionNullGMapTool();
}

QAction* GuiInterfaceApp::actionPan()
{
    return mpMainWindow->actionPan();
}

QAction* GuiInterfaceApp::actionRun()
{
    return mpMainWindow->actionRun();
}

QAction* GuiInterfaceApp::actionStop()
{
    return mpMainWindow->actionStop();
}

QAction* GuiInterfaceApp::actionPause()
{
    return mpMainWindow->actionPause();
}

QAction* GuiInterfaceApp::actionBusLine()
{
    return mpMainWindow->actionBusLine();
}

QAction* GuiInterfaceApp::actionBusStation()
{
    return mpMainWindow->actionBusStation();
}

QAction* GuiInterfaceApp::actionSignalGroup()
{
    return mpMainWindow->actionSignalGroup();
}

QAction* GuiInterfaceApp::actionSignalLamp()
{
    return mpMainWindow->actionSignalLamp();
}

QAction* GuiInterfaceApp::actionVehicleType()
{
    return mpMainWindow->actionVehicleType();
}

QAction* GuiInterfaceApp::actionVehicleComposition()
{
    return mpMainWindow->actionVehicleComposition();
}

QAction* GuiInterfaceApp::actionChangeLaneParam()
{
    return mpMainWindow->actionChangeLaneParam();
}

QAction* GuiInterfaceApp::actionTracingParam()
{
    return mpMainWindow->actionTracingParam();
}

QAction* GuiInterfaceApp::actionSetInteractionRelationship()
{
    return mpMainWindow->actionSetInteractionRelationship();
}

QAction* GuiInterfaceApp::actionConfigInteractionParam()
{
    return mpMainWindow->actionConfigInteractionParam();
}

QAction* GuiInterfaceApp::actionInteractionSetting()
{
    return mpMainWindow->actionInteractionSetting();
}

QAction* GuiInterfaceApp::actionDrivInfoCollecter()
{
    return mpMainWindow->actionDrivInfoCollecter();
}

QAction* GuiInterfaceApp::actionQueueCounter()
{
    return mpMainWindow->actionQueueCounter();
}

QAction* GuiInterfaceApp::actionTravelDetector()
{
    return mpMainWindow->actionTravelDetector();
}

QAction* GuiInterfaceApp::actionSimuConfig()
{
    return mpMainWindow->actionSimuConfig();
}

QAction* GuiInterfaceApp::actionEvalPubtrans()
{
    return mpMainWindow->actionEvalPubtrans();
}

QAction* GuiInterfaceApp::actionSelectAllGLink()
{
    return mpMainWindow->actionSelectAllGLink();
}

QAction* GuiInterfaceApp::actionSelectAllGConnector()
{
    return mpMainWindow->actionSelectAllGConnector();
}

QAction* GuiInterfaceApp::actionSelectAllGBusLine()
{
    return mpMainWindow->actionSelectAllGBusLine();
}

QAction* GuiInterfaceApp::actionSelectAllGDeciPoint()
{
    return mpMainWindow->actionSelectAllGDeciPoint();
}

QAction* GuiInterfaceApp::actionSelectAllGBusStation()
{
    return mpMainWindow->actionSelectAllGBusStation();
}

QAction* GuiInterfaceApp::actionDispConfig()
{
    return mpMainWindow->actionDispConfig();
}

QAction* GuiInterfaceApp::actionPluginManager()
{
    return mpMainWindow->actionPluginManager();
}

void GuiInterfaceApp::setActionTriggered(QAction* pAction)
{
    mpMainWindow->setActionTriggered(pAction);
}

QAction* GuiInterfaceApp::actionTriggered()
{
    return mpMainWindow->actionTriggered();
}
