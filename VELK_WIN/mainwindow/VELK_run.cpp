// The window's run commands: run, single step, pause and stop around the
// engine's run control, with the vetoes, the action states of each run state
// and the stop sequence.
#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/settings/SimulateConfigurationEditor.h"
#include "VELK_WIN/settings/CustomTabWidget.h"

#include "VELK_DB/records/config/AutoSaveSettings.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/config/SimulateConfiguration.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_NET/items/road/GLinkCenterLine.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/items/zones/GLimitedZone.h"
#include "VELK_NET/items/zones/GRoadWorkZone.h"
#include "VELK_NET/scene/GMapTool.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/RunControl.h"
#include "VELK_SIMU/engine/VehicleDrivingManagerTask.h"
#include "VELK_SIMU/engine/VehicleDrivingTask.h"
#include "VelkInterfaces/model/IModelGui.h"
#include "VelkInterfaces/model/IVelkModel.h"
#include "VelkInterfaces/VelkInterface.h"
#include "VelkInterfaces/plugin/CustomerSimulator.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QTimer>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

namespace VELKRun {

constexpr int kNoPauseTitle = 480;
constexpr int kNoPauseText = 479;
constexpr int kThreadRestarted = 529;
constexpr int kThreadFinished = 530;
// Data collectors observe this far, metres, at low and at normal accuracy.
constexpr double kObserveRangeLowAccuracy = 50.0;
constexpr double kObserveRangeNormal = 30.0;
constexpr int kLowAccuracy = 5;

QList<QAction*> modelGuiActions()
{
    if (gpPubModel && gpPubModel->modelGui())
        return gpPubModel->modelGui()->actions();
    return {};
}

CustomerSimulator* pluginSimulator()
{
    return gpVelkPlugin ? gpVelkPlugin->customerSimulator() : nullptr;
}

// Links and connectors draw without an item cache while a run goes.
void rechooseCacheModes(bool bRepaint)
{
    if (!gpScene)
        return;
    for (GLink* link : gpScene->mlGLink) {
        if (link->mpCenterLine) {
            link->mpCenterLine->cusSetCacheMode();
            if (bRepaint)
                link->mpCenterLine->update();
        }
    }
    for (GConnector* connector : gpScene->mlGConnector) {
        connector->cusSetCacheMode();
        if (bRepaint)
            connector->update();
    }
}

} // namespace VELKRun

void VELK::createRunControl()
{
    mpRunControl = new RunControl(this);
    // The engine reports the end of the duration from its thread; a run
    // that the window stopped already is not stopped twice.
    connect(mpRunControl, &RunControl::overtime, this, [this]() {
        if (gNetDisplayConfig.mbSimuRunning)
            stopMode();
    });
    connect(mpRunControl, &RunControl::threadFinished, this, [this](long id) { doThreadFinished(id); });
    connect(mpRunControl, &RunControl::parallelSimu, this, &VELK::doParallelSimu);
}

IVehicleDrivingManagerTask* VELK::vehicleDrivingManagerTask()
{
    return mpRunControl ? mpRunControl->vehicleDrivingManagerTask() : nullptr;
}

QList<IVehicleDrivingTask*> VELK::vehicleDrivingTasks()
{
    return mpRunControl ? mpRunControl->vehicleDrivingTasks() : QList<IVehicleDrivingTask*>();
}

void VELK::setPauseValue(bool pause)
{
    if (pause != gSimuConfig.isPauseAll())
        gSimuConfig.setPauseAll(pause);
}

void VELK::pauseSimu()
{
    if (!gSimuConfig.isPauseAll())
        gSimuConfig.setPauseAll(true);
}

void VELK::processBeforeStartSimu()
{
    if (!gpScene)
        return;
    // With a plug-in the flags keep their values: it may add such items during the run.
    if (!gpVelkPlugin) {
        bool bEventZone = false;
        for (CustomerGraphicsObject* item : gpScene->mlCustomerItem) {
            const int type = item ? item->type() : 0;
            if (type == GRoadWorkZone::kType || type == GAccidentZone::kType || type == GLimitedZone::kType)
                bEventZone = true;
        }
        gpScene->mbHasEventZone = bEventZone;
        gpScene->mbHasReduceSpeedArea = !gpScene->mlGReduceSpeedArea.isEmpty();
        bool bVirtual = false;
        for (GLane* lane : gpScene->mlGLane)
            bVirtual = bVirtual || lane->virtualLaneCount() > 0;
        gpScene->mbHasVirtualLane = bVirtual;
    }
    for (GLaneConnector* laneConnector : gpScene->mlGLaneConnector)
        laneConnector->calcNeighborGLaneConnector();
    const double scale = gNet.config()->scale;
    const double metres =
        gSimuConfig.mSimuAccuracy < VELKRun::kLowAccuracy ? VELKRun::kObserveRangeLowAccuracy : VELKRun::kObserveRangeNormal;
    // A scale of 0 would give an infinite range: the collectors keep theirs.
    if (scale > 0.0) {
        for (GVehicleDrivInfoCollector* collector : gpScene->mlGVehicleDrivInfoCollector)
            collector->mdRange = metres / scale;
    }
}

void VELK::resetMapTool()
{
    if (mpView) {
        if (GMapTool* tool = mpView->mapTool())
            tool->deactivate();
    }
    checkToolButtons(false);
}

void VELK::setRunActions(bool bStep)
{
    for (GMapTool* tool : qAsConst(mlMapTools)) {
        if (tool && tool->action())
            tool->action()->setEnabled(!tool->isEditTool());
    }
    QList<QAction*> disabled{ui.actionNewFile, ui.actionOpenFile, ui.actionSave, ui.actionEditConfig,
                             ui.actionCalculateScale};
    if (!bStep) {
        for (QAction* action : VELKRun::modelGuiActions())
            action->setEnabled(false);
        disabled << ui.actionSaveOther << ui.actionRun << ui.actionStepSimu << ui.actionInteractionSetting
                 << ui.actionLayer << ui.actionOperBack << ui.action_signalControlScheme
                 << ui.action_SignalControlOptimization;
        ui.menuRecentOpen->setEnabled(false);
        ui.menuMainlineSignalControl->setEnabled(false);
        if (mpMainTabWidget && mpMainTabWidget->count() > 1)
            mpMainTabWidget->setTabEnabled(0, false);
        ui.actionPause->setEnabled(true);
        ui.actionStop->setEnabled(true);
    }
    for (QAction* action : qAsConst(disabled))
        action->setEnabled(false);
    if (mpSimulateConfigurationEditor)
        mpSimulateConfigurationEditor->setSimuRunning(true);
}

void VELK::setStopActions()
{
    for (GMapTool* tool : qAsConst(mlMapTools)) {
        if (tool && tool->action())
            tool->action()->setEnabled(tool->isEditTool());
    }
    for (QAction* action : VELKRun::modelGuiActions())
        action->setEnabled(true);
    const QList<QAction*> enabled{ui.actionNewFile,          ui.actionOpenFile,
                                  ui.actionSave,             ui.actionSaveOther,
                                  ui.actionEditConfig,       ui.actionCalculateScale,
                                  ui.actionRun,              ui.actionSimuConfig,
                                  ui.actionInteractionSetting, ui.actionLayer,
                                  ui.actionOperBack,         ui.action_signalControlScheme,
                                  ui.action_SignalControlOptimization};
    for (QAction* action : enabled)
        action->setEnabled(true);
    ui.menuRecentOpen->setEnabled(true);
    ui.menuMainlineSignalControl->setEnabled(true);
    if (mpMainTabWidget && mpMainTabWidget->count() > 1)
        mpMainTabWidget->setTabEnabled(0, true);
    ui.actionStepSimu->setEnabled(false);
    ui.actionPause->setEnabled(false);
    ui.actionStop->setEnabled(false);
    if (mpSimulateConfigurationEditor)
        mpSimulateConfigurationEditor->setSimuRunning(false);
}

void VELK::runMode()
{
    if (!mpRunControl)
        return;
    gSimuConfig.mbStepMode = false;
    mScrollContents = 0;
    if (GDecisionPoint* point = GDecisionPoint::spGDecisionPoint) {
        for (GRouting* routing : point->mlGRouting)
            routing->selectGLinkAndGConnector(false);
    }
    const bool bPaused = gSimuConfig.isPauseAll();
    const bool bStepStarted = mpRunControl->isStepStarted();
    if (!bPaused && !bStepStarted) {
        // A fresh run starts from a saved network when auto-save is on.
        if (gbAutoSave)
            saveNetData(false, false);
        processBeforeStartSimu();
        if (!RunControl::startAllowed()) {
            stopMode();
            return;
        }
    }
    emit forStartSimu();
    mbStarting = true;
    resetMapTool();
    setRunActions(false);
    if (mpView)
        mpView->setFocus(Qt::OtherFocusReason);
    messageToolButton(sender());

    if (bStepStarted) {
        // The first run command after a step start only ends the step mode;
        // a paused run stays paused until the next run command.
        mpRunControl->clearStepStarted();
    } else if (!gNetDisplayConfig.mbSimuRunning || bPaused) {
        startSimu(false);
    }

    gNetDisplayConfig.mbSimuRunning = true;
    mbStarting = false;
    emit forStartedSimu();
    resetMapTool();
    if (mpView) {
        mpView->setMapTool(nullptr);
        mpView->setDragMode(QGraphicsView::NoDrag);
        mpView->setCursor(Qt::ArrowCursor);
    }
    messageToolButton(sender());
    VELKRun::rechooseCacheModes(false);
}

void VELK::runStepMode()
{
    if (!mpRunControl)
        return;
    mScrollContents = 0;
    const bool bPaused = gSimuConfig.isPauseAll();
    const bool bStepStarted = mpRunControl->isStepStarted();
    if (!bPaused && !bStepStarted) {
        if (!RunControl::startAllowed()) {
            stopMode();
            return;
        }
    }
    emit forStartSimu();
    mbStarting = true;
    resetMapTool();
    setRunActions(true);
    if (GraphicsView* view = mpView)
        view->setFocus(Qt::OtherFocusReason);
    messageToolButton(sender());

    // One more step is released in every state; a stopped run starts in step
    // mode and a paused one resumes in it.
    startSimu(true);

    gNetDisplayConfig.mbSimuRunning = true;
    mbStarting = false;
    emit forStartedSimu();
    resetMapTool();
    if (mpView) {
        mpView->setMapTool(nullptr);
        mpView->setDragMode(QGraphicsView::NoDrag);
        mpView->setCursor(Qt::ArrowCursor);
    }
    messageToolButton(sender());
}

void VELK::startSimu(bool bStep)
{
    const bool bFresh = !mpRunControl->isRunning();
    if (bFresh || gSimuConfig.isPauseAll())
        ++mnRunCount;
    if (bFresh)
        startDisplay();
    if (bStep)
        mpRunControl->step();
    else
        mpRunControl->start();
}

void VELK::pauseMode()
{
    auto* manager = mpRunControl ? mpRunControl->manager() : nullptr;
    if (manager && manager->isDynaSetted()) {
        MessageSeam::Message message;
        message.title = uiTextTable()[VELKRun::kNoPauseTitle];
        message.text = uiTextTable()[VELKRun::kNoPauseText];
        message.icon = QMessageBox::Warning;
        message.parent = this;
        MessageSeam::exec(message);
        return;
    }
    resetMapTool();
    if (mpView)
        mpView->setCursor(Qt::ArrowCursor);
    for (GMapTool* tool : qAsConst(mlMapTools)) {
        if (tool && tool->action())
            tool->action()->setEnabled(!tool->isEditTool());
    }
    ui.actionRun->setEnabled(true);
    ui.actionStepSimu->setEnabled(true);
    ui.actionPause->setEnabled(false);
    ui.actionStop->setEnabled(false);
    pauseSimu();
    if (CustomerSimulator* hooks = VELKRun::pluginSimulator())
        hooks->afterPause();
    messageToolButton(sender());
    resetMapTool();
    if (mpView) {
        mpView->setMapTool(nullptr);
        mpView->setDragMode(QGraphicsView::NoDrag);
        mpView->setCursor(Qt::ArrowCursor);
    }
    messageToolButton(sender());
}

void VELK::stopMode()
{
    const int duration = gSimuConfig.mSimuTimeInterval;
    const bool bFinishedByDuration =
        duration > 0 && gSimuConfig.simuTimeIntervalWithAcceMutiples() >= duration * 1000.0;
    mbStopping = true;
    gNetDisplayConfig.mbSimuRunning = false;
    stopSimu();
    VELKRun::rechooseCacheModes(true);
    resetMapTool();
    setStopActions();
    messageToolButton(sender());
    mbStopping = false;
    emit forFinishedSimu();
    resetMapTool();
    if (mpView) {
        mpView->setMapTool(nullptr);
        mpView->setDragMode(QGraphicsView::NoDrag);
        mpView->setCursor(Qt::ArrowCursor);
    }
    const QJsonValue exitKey = gJsonConfig.value(QStringLiteral("__exitAfterSimuIntervalArrived"));
    if (bFinishedByDuration && exitKey.toBool(false)) {
        qInfo().noquote() << QStringLiteral("Finish Simu, Exit App");
        QCoreApplication::quit();
    }
}

void VELK::stopSimu()
{
    checkIfStop();
    mpVehiRefreshTimer->stop();
    mpVehiInfoTimer->stop();
    // The engine's stop writes the result files once; the window adds none.
    if (mpRunControl)
        mpRunControl->stop();
    if (gSimuConfig.isPauseAll())
        gSimuConfig.setPauseAll(false);
}

void VELK::checkIfStop()
{
    // The run control asks the manager to stop and waits for it and every
    // driving worker, serving the GUI's events in 10 ms slices meanwhile.
    if (mpRunControl)
        mpRunControl->joinThreads();
}

void VELK::releaseDrivingTask()
{
    checkIfStop();
    if (mpRunControl)
        mpRunControl->release();
}

void VELK::checkIfReStartSimu()
{
    if (!VELKRun::pluginSimulator() || mbStarting || mbStopping || !mpRunControl)
        return;
    for (VehicleDrivingTask* task : mpRunControl->drivingTasks()) {
        if (task->isRunning())
            return;
    }
    if (mpRunControl->manager() && mpRunControl->manager()->isRunning())
        return;
    runMode();
}

void VELK::doStartSimu()
{
    runMode();
}

void VELK::doStopSimu()
{
    stopMode();
}

void VELK::doThreadNotRunning(const long& id)
{
    if (!mpRunControl || id < 0 || id >= mpRunControl->drivingTasks().size())
        return;
    VehicleDrivingTask* task = mpRunControl->drivingTasks().at(int(id));
    if (task->stopped())
        return;
    task->start();
    if (mpStatusMessageLabel)
        mpStatusMessageLabel->setText(uiTextTable()[VELKRun::kThreadRestarted].arg(id));
}

void VELK::doThreadFinished(const long& id)
{
    mProcessLog += QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                   + QStringLiteral("  ") + uiTextTable()[VELKRun::kThreadFinished].arg(id);
}

void VELK::emitForCloseWindow()
{
    emit forCloseWindow();
}

void VELK::doCloseWindow()
{
    close();
    QCoreApplication::quit();
}
