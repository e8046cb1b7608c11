#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/mainwindow/MenuScrollableProxyStyle.h"

#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VelkInterfaces/SimuInterface.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/model/IModelGui.h"
#include "VelkInterfaces/model/IVelkModel.h"
#include "VelkInterfaces/plugin/CustomerGui.h"

#include <QtWidgets/QAction>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace VELKActions {

constexpr int kUndoMenuTitle = 851;
constexpr int kTriggeredActionHint = 473;

// The editing-mode actions, made checkable by checkableToolButtons.
QAction* VELKClass::*const kModeActions[] = {
    &VELKClass::actionPan, &VELKClass::actionSelectRectangle, &VELKClass::actionCalculateScale,
    &VELKClass::actionAddVertex, &VELKClass::actionCreateGLink, &VELKClass::actionCreateConnector,
    &VELKClass::actionDeleteRoute, &VELKClass::actionNewDeciPoint, &VELKClass::actionNewRoute,
    &VELKClass::actionGudeArrowEditor, &VELKClass::actionRun, &VELKClass::actionStepSimu,
    &VELKClass::actionNewDeparturePoint, &VELKClass::actionSignalLamp, &VELKClass::actionDrivInfoCollecter,
    &VELKClass::actionQueueCounter, &VELKClass::actionTravelDetector, &VELKClass::actionDetectorEditor,
    &VELKClass::actionReduceSpeedArea, &VELKClass::actionBusStation, &VELKClass::actionBusLine,
    &VELKClass::actionCutGLink, &VELKClass::actionAccidentZone, &VELKClass::actionInteractionSetting,
    &VELKClass::actionRectPdArea, &VELKClass::actionEllipsePdArea, &VELKClass::actionTrianglePdArea,
    &VELKClass::actionFanShapePdArea, &VELKClass::actionPolygonArea, &VELKClass::actionSideWalk,
    &VELKClass::actionCrossWalk, &VELKClass::actionQueueRegionArea, &VELKClass::actionPedestrianGenerator,
    &VELKClass::actionPedestrianPath, &VELKClass::actionPedestrianPathEndPoint,
    &VELKClass::actionPedestrianDecisionPoint, &VELKClass::actionPedestrianGateGroup, &VELKClass::actionLayer,
};

// The actions whose checked state checkToolButtons sets, in order.
QAction* VELKClass::*const kResetActions[] = {
    &VELKClass::actionPan, &VELKClass::actionSelectRectangle, &VELKClass::actionCalcDistance,
    &VELKClass::actionCalculateScale, &VELKClass::actionAddVertex, &VELKClass::actionCreateGLink,
    &VELKClass::actionCreateConnector, &VELKClass::actionDeleteRoute, &VELKClass::actionNewDeciPoint,
    &VELKClass::actionNewRoute, &VELKClass::actionGudeArrowEditor, &VELKClass::actionRun,
    &VELKClass::actionStepSimu, &VELKClass::actionNewDeparturePoint, &VELKClass::actionSignalLamp,
    &VELKClass::actionDrivInfoCollecter, &VELKClass::actionQueueCounter, &VELKClass::actionTravelDetector,
    &VELKClass::actionDetectorEditor, &VELKClass::actionReduceSpeedArea, &VELKClass::actionBusStation,
    &VELKClass::actionBusLine, &VELKClass::actionCutGLink, &VELKClass::actionAccidentZone,
    &VELKClass::actionInteractionSetting, &VELKClass::actionRectPdArea, &VELKClass::actionEllipsePdArea,
    &VELKClass::actionTrianglePdArea, &VELKClass::actionFanShapePdArea, &VELKClass::actionPolygonArea,
    &VELKClass::actionSideWalk, &VELKClass::actionCrossWalk, &VELKClass::actionQueueRegionArea,
    &VELKClass::actionPedestrianGenerator, &VELKClass::actionPedestrianPath,
    &VELKClass::actionPedestrianPathEndPoint, &VELKClass::actionPedestrianDecisionPoint,
    &VELKClass::actionPedestrianGateGroup, &VELKClass::action_signalControlScheme,
};

// The view menu's tool-bar toggles with their tool bars.
struct ToolBarToggle
{
    QAction* VELKClass::*toggle;
    QToolBar* VELKClass::*toolBar;
};

const ToolBarToggle kToolBarToggles[] = {
    {&VELKClass::actionToolFile, &VELKClass::fileToolBar},
    {&VELKClass::actionToolOperInfo, &VELKClass::operInfoToolBar},
    {&VELKClass::actionToolOper, &VELKClass::operToolBar},
    {&VELKClass::actionToolNetEdit, &VELKClass::netToolBar},
    {&VELKClass::actionToolNetConfig, &VELKClass::systemToolBar},
    {&VELKClass::actionToolSimu, &VELKClass::simuToolBar},
    {&VELKClass::actionToolPedestrian, &VELKClass::pedestrianToolBar},
};

void setAllChecked(const QList<QAction*>& actions, bool bChecked, const QAction* pKeep)
{
    for (QAction* pAction : actions) {
        if (pAction != pKeep)
            pAction->setChecked(bChecked);
    }
}

} // namespace VELKActions

using namespace VELKActions;

QMainWindow* VELK::mainWindow()
{
    return this;
}

double VELK::winWidth()
{
    return width();
}

double VELK::winHeight()
{
    return height();
}

double VELK::winX()
{
    return x();
}

double VELK::winY()
{
    return y();
}

QMenuBar* VELK::menuBar()
{
    return ui.menuBar;
}

QMenu* VELK::fileMenu()
{
    return ui.fileMenu;
}

QMenu* VELK::viewMenu()
{
    return ui.viewMenu;
}

QMenu* VELK::netMenu()
{
    return ui.netMenu;
}

QMenu* VELK::editorMenu()
{
    return ui.editorMenu;
}

QMenu* VELK::simuMenu()
{
    return ui.simuMenu;
}

QMenu* VELK::aboutMenu()
{
    return ui.aboutMenu;
}

QMenu* VELK::menu3D()
{
    return ui.menu3D;
}

QMenu* VELK::routingMenu()
{
    return ui.menuRouting;
}

QMenu* VELK::pluginMenu()
{
    return ui.pluginMenu;
}

QMenu* VELK::evalMenu()
{
    return ui.evalMenu;
}

QToolBar* VELK::fileToolBar()
{
    return ui.fileToolBar;
}

QToolBar* VELK::operToolBar()
{
    return ui.operToolBar;
}

QToolBar* VELK::netToolBar()
{
    return ui.netToolBar;
}

QToolBar* VELK::pedestrianToolBar()
{
    return ui.pedestrianToolBar;
}

QToolBar* VELK::systemToolBar()
{
    return ui.systemToolBar;
}

QToolBar* VELK::simuToolBar()
{
    return ui.simuToolBar;
}

QStatusBar* VELK::statusBar()
{
    return ui.statusBar;
}

QAction* VELK::actionNewFile()
{
    return ui.actionNewFile;
}

QAction* VELK::actionOpenFile()
{
    return ui.actionOpenFile;
}

QAction* VELK::actionClose()
{
    return ui.actionClose;
}

QAction* VELK::actionCloseAll()
{
    return ui.actionCloseAll;
}

QAction* VELK::actionSave()
{
    return ui.actionSave;
}

QAction* VELK::actionSaveOther()
{
    return ui.actionSaveOther;
}

QAction* VELK::actionExit()
{
    return ui.actionExit;
}

QAction* VELK::actionSelectRectangle()
{
    return ui.actionSelectRectangle;
}

QAction* VELK::actionCalcDistance()
{
    return ui.actionCalcDistance;
}

QAction* VELK::actionZoomIn()
{
    return ui.actionZoomIn;
}

QAction* VELK::actionZoomOut()
{
    return ui.actionZoomOut;
}

QAction* VELK::actionZoomFullExtent()
{
    return ui.actionZoomFullExtent;
}

QAction* VELK::actionNullGMapTool()
{
    return ui.actionNullGMapTool;
}

QAction* VELK::actionPan()
{
    return ui.actionPan;
}

QAction* VELK::actionRun()
{
    return ui.actionRun;
}

QAction* VELK::actionStop()
{
    return ui.actionStop;
}

QAction* VELK::actionPause()
{
    return ui.actionPause;
}

QAction* VELK::actionBusLine()
{
    return ui.actionBusLine;
}

QAction* VELK::actionBusStation()
{
    return ui.actionBusStation;
}

QAction* VELK::actionSignalGroup()
{
    return ui.actionSignalGroup;
}

QAction* VELK::actionSignalLamp()
{
    return ui.actionSignalLamp;
}

QAction* VELK::actionVehicleType()
{
    return ui.actionVehicleType;
}

QAction* VELK::actionVehicleComposition()
{
    return ui.actionVehicleConstitutent;
}

QAction* VELK::actionChangeLaneParam()
{
    return ui.actionChangeLaneParam;
}

QAction* VELK::actionTracingParam()
{
    return ui.actionTracingParam;
}

QAction* VELK::actionSetInteractionRelationship()
{
    return ui.actionSetInteractionRelationship;
}

QAction* VELK::actionConfigInteractionParam()
{
    return ui.actionConfigInteractionParam;
}

QAction* VELK::actionInteractionSetting()
{
    return ui.actionInteractionSetting;
}

QAction* VELK::actionPedestrianModelParam()
{
    return ui.actionPedestrianModelParam;
}

QAction* VELK::actionDrivInfoCollecter()
{
    return ui.actionDrivInfoCollecter;
}

QAction* VELK::actionQueueCounter()
{
    return ui.actionQueueCounter;
}

QAction* VELK::actionTravelDetector()
{
    return ui.actionTravelDetector;
}

QAction* VELK::actionSimuConfig()
{
    return ui.actionSimuConfig;
}

QAction* VELK::actionEvalPubtrans()
{
    return ui.actionBusLineChart;
}

QAction* VELK::actionSelectAllGLink()
{
    return ui.actionSelectAllGLink;
}

QAction* VELK::actionSelectAllGConnector()
{
    return ui.actionSelectAllGConnector;
}

QAction* VELK::actionSelectAllGBusLine()
{
    return ui.actionSelectAllGBusLine;
}

QAction* VELK::actionSelectAllGDeciPoint()
{
    return ui.actionSelectAllGDeciPoint;
}

QAction* VELK::actionSelectAllGBusStation()
{
    return ui.actionSelectAllGBusStation;
}

QAction* VELK::actionDispConfig()
{
    return ui.actionDispConfig;
}

QAction* VELK::actionPluginManager()
{
    return ui.actionPluginManager;
}

QAction* VELK::actionPedestrianType()
{
    return ui.actionPedestrianType;
}

QAction* VELK::actionPedestrianComposition()
{
    return ui.actionPedestrianComposition;
}

QAction* VELK::actionRectPdArea()
{
    return ui.actionRectPdArea;
}

QAction* VELK::actionEllipsePdArea()
{
    return ui.actionEllipsePdArea;
}

QAction* VELK::actionTrianglePdArea()
{
    return ui.actionTrianglePdArea;
}

QAction* VELK::actionFanShapePdArea()
{
    return ui.actionFanShapePdArea;
}

QAction* VELK::actionPolygonArea()
{
    return ui.actionPolygonArea;
}

QAction* VELK::actionSideWalk()
{
    return ui.actionSideWalk;
}

QAction* VELK::actionCrossWalk()
{
    return ui.actionCrossWalk;
}

QAction* VELK::actionQueueRegionArea()
{
    return ui.actionQueueRegionArea;
}

QAction* VELK::actionPedestrianGenerator()
{
    return ui.actionPedestrianGenerator;
}

QAction* VELK::actionPedestrianPathEndPoint()
{
    return ui.actionPedestrianPathEndPoint;
}

QAction* VELK::actionPedestrianPath()
{
    return ui.actionPedestrianPath;
}

QAction* VELK::actionPedestrianDecisionPoint()
{
    return ui.actionPedestrianDecisionPoint;
}

QAction* VELK::actionPedestrianGateGroup()
{
    return ui.actionPedestrianGateGroup;
}

QAction* VELK::actionLayer()
{
    return ui.actionLayer;
}

QAction* VELK::actionAddVertex()
{
    return ui.actionAddVertex;
}

QAction* VELK::actionCalculateScale()
{
    return ui.actionCalculateScale;
}

QAction* VELK::actionDeciPoint()
{
    return ui.actionNewDeciPoint;
}

void VELK::setActionTriggered(QAction* pAction)
{
    mpActionTriggered = pAction;
}

QAction* VELK::actionTriggered()
{
    return mpActionTriggered;
}

void VELK::addDockWidgetToMainWindow(Qt::DockWidgetArea area, QDockWidget* pDockWidget)
{
    QMainWindow::addDockWidget(area, pDockWidget);
}

void VELK::removeDockWidgetFromMainWindow(QDockWidget* pDockWidget)
{
    QMainWindow::removeDockWidget(pDockWidget);
}

void VELK::checkableToolButtons()
{
    for (QAction* VELKClass::*action : kModeActions)
        (ui.*action)->setCheckable(true);
}

void VELK::checkToolButtons(bool bChecked)
{
    if (mpView)
        mpView->setDragMode(QGraphicsView::NoDrag);
    for (QAction* VELKClass::*action : kResetActions)
        (ui.*action)->setChecked(bChecked);
    if (gpVelkPlugin && gpVelkPlugin->customerGui())
        setAllChecked(gpVelkPlugin->customerGui()->actions(), bChecked, nullptr);
    if (gpPubModel && gpPubModel->modelGui())
        setAllChecked(gpPubModel->modelGui()->actions(), bChecked, nullptr);
    if (gpScene) {
        const ListHash<GDecisionPoint*> points = gpScene->mlGDecisionPoint;
        for (GDecisionPoint* pPoint : points) {
            if (!pPoint->isSelected())
                continue;
            pPoint->setSelected(false);
            for (GRouting* pRouting : qAsConst(pPoint->mlGRouting))
                pRouting->selectGLinkAndGConnector(false);
        }
    }
    if (mpView)
        mpView->setCurrentItem(nullptr);
}

void VELK::checkToolButtons(bool bChecked, QAction* pKeep)
{
    if (mpView)
        mpView->setDragMode(QGraphicsView::NoDrag);
    for (QAction* VELKClass::*action : kResetActions)
        (ui.*action)->setChecked(bChecked);
    if (gpVelkPlugin && gpVelkPlugin->customerGui())
        setAllChecked(gpVelkPlugin->customerGui()->actions(), bChecked, pKeep);
    if (gpPubModel && gpPubModel->modelGui()) {
        for (QAction* pAction : gpPubModel->modelGui()->actions()) {
            if (pAction == pKeep)
                messageToolButton(static_cast<QObject*>(pKeep));
            else
                pAction->setChecked(bChecked);
        }
    }
    if (gpScene) {
        const ListHash<GDecisionPoint*> points = gpScene->mlGDecisionPoint;
        for (GDecisionPoint* pPoint : points) {
            pPoint->setSelected(false);
            for (GRouting* pRouting : qAsConst(pPoint->mlGRouting))
                pRouting->selectGLinkAndGConnector(false);
        }
    }
    if (mpView)
        mpView->setCurrentItem(nullptr);
}

void VELK::checkToolBarStatus()
{
    for (const ToolBarToggle& pair : kToolBarToggles)
        (ui.*pair.toggle)->setChecked((ui.*pair.toolBar)->isVisible());
}

void VELK::initToolButton()
{
    const QList<QAction*> oldActions = ui.operInfoToolBar->actions();
    for (QAction* pAction : oldActions)
        ui.operInfoToolBar->removeAction(pAction);

    mpOperInfoButton = new QToolButton(this);
    mpOperInfoButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto* pMenu = new QMenu(mpOperInfoButton);
    auto* pStyle = new MenuScrollableProxyStyle();
    pStyle->setParent(pMenu);
    pMenu->setStyle(pStyle);
    mpOperInfoButton->setMenu(pMenu);
    mpOperInfoButton->setDefaultAction(ui.actionOperBack);
    ui.operInfoToolBar->addWidget(mpOperInfoButton);
    // The undo history fills the menu when it opens.
    if (metaObject()->indexOfSlot("checkOperInfo()") >= 0)
        connect(pMenu, SIGNAL(aboutToShow()), this, SLOT(checkOperInfo()));

    pMenu->setTitle(uiTextTable()[kUndoMenuTitle]);
    pMenu->setIcon(ui.actionOperBack->icon());
    editorMenu()->insertMenu(actionCalcDistance(), pMenu);
}

void VELK::messageToolButton(QObject* sender)
{
    auto* pAction = qobject_cast<QAction*>(sender);
    if (mpStatusMessageLabel) {
        if (pAction && pAction->isCheckable())
            mpStatusMessageLabel->setText(uiTextTable()[kTriggeredActionHint].arg(pAction->toolTip()));
        else
            mpStatusMessageLabel->setText(QString());
    }
    setActionTriggered(pAction);
}

void VELK::messageToolButton(QString text)
{
    ui.statusBar->showMessage(text, 0);
}

void VELK::onTabWidgetClicked(int index)
{
    if (index == 0)
        ensureOsmOnlineMapLoaded();
    ui.actionRun->setEnabled(index != 0);
    SimuInterface* pSimu = gpVelkInterface ? gpVelkInterface->simuInterface() : nullptr;
    if (pSimu && pSimu->isRunning())
        ui.actionRun->setEnabled(false);
}
