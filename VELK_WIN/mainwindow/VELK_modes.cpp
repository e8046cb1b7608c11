// VELK: the editing modes (one map tool at a time on the network view), the
// window's and the view's key bindings, the hint boxes and the undo history.

#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/editors/accident/AccidentZoneEditor.h"
#include "VELK_WIN/editors/bus/BusStationEditor.h"

#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/maptools/control/GMapToolAddDeciPoint.h"
#include "VELK_WIN/maptools/control/GMapToolAddDeparturePoint.h"
#include "VELK_WIN/maptools/control/GMapToolAddRouting.h"
#include "VELK_WIN/maptools/edit/GMapToolEditDrivInfoCollecter.h"
#include "VELK_WIN/maptools/edit/GMapToolEditQueueCounter.h"
#include "VELK_WIN/maptools/edit/GMapToolEditReduceSpeedArea.h"
#include "VELK_WIN/maptools/edit/GMapToolEditSignalLamp.h"
#include "VELK_WIN/maptools/edit/GMapToolEditVehicleTravelDetector.h"
#include "VELK_WIN/maptools/edit/GMapToolGuideArrow.h"
#include "VELK_WIN/maptools/edit/GMapToolRun.h"
#include "VELK_WIN/maptools/control/GMapToolDeleteRoute.h"
#include "VELK_WIN/maptools/road/GMapToolAddConnector.h"
#include "VELK_WIN/maptools/road/GMapToolAddLink.h"
#include "VELK_WIN/maptools/road/GMapToolAddVertex.h"
#include "VELK_WIN/maptools/bus/GMapToolEditBusLine.h"
#include "VELK_WIN/maptools/bus/GMapToolEditBusStation.h"
#include "VELK_WIN/maptools/interaction/GMapToolInteractionSetting.h"
#include "VELK_WIN/maptools/scale/GMapToolScale.h"
#include "VELK_WIN/maptools/signal/GMapToolEditVehicleDetector.h"
#include "VELK_WIN/maptools/zones/GMapToolEditAccidentZone.h"
#include "VELK_WIN/maptools/road/GMapToolCutLink.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_DB/records/config/SimulateConfiguration.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/edit/CopyTools.h"
#include "VELK_NET/edit/ModifiedItem.h"
#include "VELK_NET/edit/OneOper.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GRouting.h"
#include "VELK_NET/scene/GBackgroundMap.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "VELK_SIMU/engine/EngineGlobals.h"
#include "VELK_SIMU/engine/RunControl.h"
#include "VELK_SIMU/supervisor/VehicleSupervisor.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsItemGroup>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace VELKModes {

constexpr int kNoticeTitle = 475;       // "提示信息"
constexpr int kContactText = 492;
constexpr int kContactTitle = 493;      // "联系方式"
constexpr int kDragHint = 552;          // "Ctrl+鼠标左键为拖曳路网"
constexpr int kCopyHint = 553;          // "Ctrl+鼠标右键为复制路网"
// The history menu lists at most this many operations.
constexpr int kHistoryEntries = 20;

// The menu text of an undo record.
QString historyText(const OneOper* oper)
{
    if (oper->mlModifiedItem.isEmpty())
        return oper->mOperName + QStringLiteral("[operId]:") + QString::number(oper->mId);
    return oper->mOperName + QLatin1Char(':') + QString::number(oper->mlModifiedItem.last()->mId);
}

} // namespace VELKModes

void VELK::createMapTools()
{
    // Created once, given their actions; every tool but the measuring one
    // joins the list the run control switches.
    mpCalcDistanceTool = new GMapToolCalcDistance;
    mpCalcDistanceTool->setAction(ui.actionCalcDistance);
    mpAddLinkTool = new GMapToolAddLink;
    mpAddLinkTool->setAction(ui.actionCreateGLink);
    mlMapTools.append(mpAddLinkTool);
    mpAddVertexTool = new GMapToolAddVertex;
    mpAddVertexTool->setAction(ui.actionAddVertex);
    mlMapTools.append(mpAddVertexTool);
    mpAddConnectorTool = new GMapToolAddConnector;
    mpAddConnectorTool->setAction(ui.actionCreateConnector);
    mlMapTools.append(mpAddConnectorTool);
    mpDeleteRouteTool = new GMapToolDeleteRoute(mpDecisionPointModify);
    mpDeleteRouteTool->setAction(ui.actionDeleteRoute);
    mlMapTools.append(mpDeleteRouteTool);
    mpAddDeciPointTool = new GMapToolAddDeciPoint;
    mpAddDeciPointTool->setAction(ui.actionNewDeciPoint);
    mlMapTools.append(mpAddDeciPointTool);
    mpAddDeparturePointTool = new GMapToolAddDeparturePoint(mpDeparturePointEditor);
    mpAddDeparturePointTool->setAction(ui.actionNewDeparturePoint);
    mlMapTools.append(mpAddDeparturePointTool);
    createRouteAndElementTools();
    createObjectMapTools();
}

// ---- Object tools: zones, detectors, scale, buses ----

void VELK::createObjectMapTools()
{
    mpScaleTool = new GMapToolScale;
    mpScaleTool->setAction(ui.actionCalculateScale);
    mlMapTools.append(mpScaleTool);
    mpEditVehicleDetectorTool = new GMapToolEditVehicleDetector(mpVehicleDetectorEditor);
    mpEditVehicleDetectorTool->setAction(ui.actionDetectorEditor);
    mlMapTools.append(mpEditVehicleDetectorTool);
    mpEditAccidentZoneTool = new GMapToolEditAccidentZone;
    mpEditAccidentZoneTool->setAction(ui.actionAccidentZone);
    mpEditAccidentZoneTool->setEditorOpener(
        [this](GAccidentZone* zone, bool isNew) { return openAccidentZoneEditor(zone, isNew); });
    mlMapTools.append(mpEditAccidentZoneTool);
    mpEditBusStationTool = new GMapToolEditBusStation;
    mpEditBusStationTool->setAction(ui.actionBusStation);
    mpEditBusStationTool->setEditorOpener(
        [this](GBusStation* station, bool isNew) { return openBusStationEditor(station, isNew); });
    mlMapTools.append(mpEditBusStationTool);
    mpEditBusLineTool = new GMapToolEditBusLine;
    mpEditBusLineTool->setAction(ui.actionBusLine);
    mlMapTools.append(mpEditBusLineTool);
    gpGMapToolEditBusLine = mpEditBusLineTool;
    mpInteractionSettingTool = new GMapToolInteractionSetting;
    mpInteractionSettingTool->setAction(ui.actionInteractionSetting);
    mlMapTools.append(mpInteractionSettingTool);
    // An accident zone the view asks to edit goes to the same editor.
    if (mpView) {
        connect(mpView, &GraphicsView::forCustomerObjectEditor, this, [this](CustomerGraphicsObject* object) {
            if (object && object->type() == GAccidentZone::kType)
                openAccidentZoneEditor(static_cast<GAccidentZone*>(object), false);
        });
    }
}

bool VELK::openAccidentZoneEditor(GAccidentZone* zone, bool isNew)
{
    return zone && mpAccidentZoneEditor && mpAccidentZoneEditor->openWindow(zone, isNew);
}

bool VELK::openBusStationEditor(GBusStation* station, bool isNew)
{
    if (!station || !gpBusStationEditor)
        return false;
    gpBusStationEditor->openWindow(station, isNew);
    return true;
}

void VELK::editBusStationMode()
{
    switchMapTool(mpEditBusStationTool, Qt::ArrowCursor, true);
}

void VELK::editBusLineMode()
{
    switchMapTool(mpEditBusLineTool, Qt::ArrowCursor, true);
}

void VELK::editInteractionMode()
{
    QObject* trigger = sender();
    mpInteractionSettingTool->initSettingDialog(this);
    switchMapTool(mpInteractionSettingTool, Qt::ArrowCursor, false);
    if (trigger && trigger == ui.actionSetInteractionRelationship)
        mpInteractionSettingTool->switchSettingDialog();
}

void VELK::editDetectorMode()
{
    switchMapTool(mpEditVehicleDetectorTool, Qt::ArrowCursor, true);
}

void VELK::editAccidentZoneMode()
{
    switchMapTool(mpEditAccidentZoneTool, Qt::ArrowCursor, false);
}

void VELK::calculateSaceMode()
{
    switchMapTool(mpScaleTool, Qt::CrossCursor, true);
}

// ---- end of object tools ----

// ---- Route, element editing and link cutting tools ----

void VELK::createRouteAndElementTools()
{
    mpAddRoutingTool = new GMapToolAddRouting(mpDecisionPointModify);
    mpAddRoutingTool->setAction(ui.actionNewRoute);
    mlMapTools.append(mpAddRoutingTool);
    mpEditDrivInfoCollecterTool = new GMapToolEditDrivInfoCollecter(mpVehicleDrivInfoCollecterEditor);
    mpEditDrivInfoCollecterTool->setAction(ui.actionDrivInfoCollecter);
    mlMapTools.append(mpEditDrivInfoCollecterTool);
    mpEditQueueCounterTool = new GMapToolEditQueueCounter(mpVehicleQueueCounterEditor);
    mpEditQueueCounterTool->setAction(ui.actionQueueCounter);
    mlMapTools.append(mpEditQueueCounterTool);
    mpEditTravelDetectorTool = new GMapToolEditVehicleTravelDetector(mpVehicleTravelDetectorEditor);
    mpEditTravelDetectorTool->setAction(ui.actionTravelDetector);
    mlMapTools.append(mpEditTravelDetectorTool);
    mpEditReduceSpeedAreaTool = new GMapToolEditReduceSpeedArea(mpReduceSpeedAreaEditor);
    mpEditReduceSpeedAreaTool->setAction(ui.actionReduceSpeedArea);
    mlMapTools.append(mpEditReduceSpeedAreaTool);
    mpEditSignalLampTool = new GMapToolEditSignalLamp(mpCreatSignalLamp, mpCreateCrossWalkSignalLamp);
    mpEditSignalLampTool->setAction(ui.actionSignalLamp);
    mlMapTools.append(mpEditSignalLampTool);
    mpGuideArrowTool = new GMapToolGuideArrow;
    mpGuideArrowTool->setAction(ui.actionGudeArrowEditor);
    mlMapTools.append(mpGuideArrowTool);
    // The form has no action of its own for the run-mode tool.
    mpRunTool = new GMapToolRun;
    mlMapTools.append(mpRunTool);
    mpCutLinkTool = new GMapToolCutLink;
    mpCutLinkTool->setAction(ui.actionCutGLink);
    mlMapTools.append(mpCutLinkTool);
}

void VELK::addRouteMode()
{
    switchMapTool(mpAddRoutingTool, Qt::ArrowCursor, true);
}

void VELK::editDrivInfoCollecterMode()
{
    switchMapTool(mpEditDrivInfoCollecterTool, Qt::ArrowCursor, true);
}

void VELK::editQueueCounterMode()
{
    switchMapTool(mpEditQueueCounterTool, Qt::ArrowCursor, true);
}

void VELK::editTravelDetectorMode()
{
    switchMapTool(mpEditTravelDetectorTool, Qt::ArrowCursor, true);
}

void VELK::editReduceSpeedAreaMode()
{
    switchMapTool(mpEditReduceSpeedAreaTool, Qt::ArrowCursor, true);
}

void VELK::editSignalLampMode()
{
    switchMapTool(mpEditSignalLampTool, Qt::ArrowCursor, true);
}

void VELK::editGuideArrowMode()
{
    switchMapTool(mpGuideArrowTool, Qt::ArrowCursor, true);
}

void VELK::cutLinkMode()
{
    switchMapTool(mpCutLinkTool, Qt::ArrowCursor, true);
}

// ---- end of route, element editing and link cutting tools ----

void VELK::switchMapTool(GMapTool* tool, Qt::CursorShape cursor, bool bReport)
{
    if (!mpView)
        return;
    if (GMapTool* current = mpView->mapTool())
        current->deactivate();
    checkToolButtons(false);
    mpView->setMapTool(tool);
    tool->activate();
    mpView->setCursor(cursor);
    if (bReport)
        messageToolButton(sender());
}

void VELK::calcDistanceMode()
{
    switchMapTool(mpCalcDistanceTool, Qt::ArrowCursor, true);
}

void VELK::addLinkMode()
{
    switchMapTool(mpAddLinkTool, Qt::ArrowCursor, true);
}

void VELK::addVertexMode()
{
    // The new tool must not act on the item the last click picked.
    if (mpView)
        mpView->setCurrentItem(nullptr);
    switchMapTool(mpAddVertexTool, Qt::ArrowCursor, true);
}

void VELK::editVertex()
{
    addVertexMode();
}

void VELK::addConnectorMode()
{
    switchMapTool(mpAddConnectorTool, Qt::ArrowCursor, true);
}

void VELK::deleteRouteMode()
{
    switchMapTool(mpDeleteRouteTool, Qt::CrossCursor, true);
}

void VELK::addDeciPointMode()
{
    switchMapTool(mpAddDeciPointTool, Qt::ArrowCursor, true);
}

void VELK::addDeparturePointMode()
{
    switchMapTool(mpAddDeparturePointTool, Qt::ArrowCursor, true);
}

void VELK::nullGMapTool()
{
    nullGMapTool(true);
}

void VELK::nullGMapTool(bool type)
{
    Q_UNUSED(type) // the 3D model's buttons are reset by the 3D model when it is built
    if (!mpView)
        return;
    if (GMapTool* current = mpView->mapTool())
        current->deactivate();
    checkToolButtons(false);
    mpView->setMapTool(nullptr);
    mpView->setDragMode(QGraphicsView::NoDrag);
    mpView->setCursor(Qt::ArrowCursor);
    messageToolButton(sender());
}

void VELK::panMode()
{
    reapplyPressedPointRoutes();
    checkToolButtons(false);
    if (mpView) {
        if (GMapTool* current = mpView->mapTool())
            current->deactivate();
        mpView->setMapTool(nullptr);
        mpView->setCursor(Qt::OpenHandCursor);
        mpView->setDragMode(QGraphicsView::ScrollHandDrag);
    }
    ui.actionPan->setChecked(true);
    messageToolButton(sender());
}

void VELK::keyReleaseEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool ctrl = event->modifiers() == Qt::ControlModifier;
    Configuration* config = gNet.config();
    if (ctrl && key == Qt::Key_B && config) {
        config->showBackgroundMap = !config->showBackgroundMap;
        DBTools::updateConfigIfShowBackgroundMap(gDB, true);
        if (gpScene && gpScene->backgroundMap())
            gpScene->backgroundMap()->setVisible(config->showBackgroundMap);
    } else if (ctrl && key == Qt::Key_G && config) {
        config->showGrid = !config->showGrid;
        DBTools::updateConfigIfShowGrid(gDB, true);
        if (gpScene && gpScene->gridGroup())
            gpScene->gridGroup()->setVisible(config->showGrid);
    } else if (ctrl && key == Qt::Key_A) {
        if (gpScene && gpScene->scene()) {
            QPainterPath path;
            path.addRect(gpScene->scene()->sceneRect());
            gpScene->scene()->setSelectionArea(path, Qt::IntersectsItemShape);
        }
    } else if (key == Qt::Key_L) {
        gNetDisplayConfig.mbLink_Id_DispOrNot = !gNetDisplayConfig.mbLink_Id_DispOrNot;
        gNetDisplayConfig.mbConn_Name_DispOrNot = !gNetDisplayConfig.mbConn_Name_DispOrNot;
        if (gpScene && gpScene->scene())
            gpScene->scene()->update();
    } else if (key == Qt::Key_Space && mpRunControl && mpRunControl->isRunning()) {
        if (gSimuConfig.isPauseAll())
            runMode();
        else if (gSimuConfig.mbStepMode)
            runStepMode();
        else
            pauseMode();
    }
}

void VELK::doKeyReleased(Qt::Modifier modifier, Qt::Key key)
{
    if (mpRunControl && mpRunControl->isRunning())
        return;
    const bool undoKey = (modifier == Qt::CTRL && key == Qt::Key_Backspace) || key == Qt::Key_Z;
    if (undoKey && doOperBack() && gpScene)
        gNet = *gpScene->netSelf();
}

bool VELK::doOperBack()
{
    if (mpView)
        mpView->clearRecentItemList();
    if (!gpScene)
        return false;
    // Vehicle items must not enter or leave the scene while it is restored.
    disconnect(&gVehicleSupervisor, &VehicleSupervisor::forAddItemToScene, gpScene, &GraphicsScene::doSafeAddItem);
    disconnect(&gVehicleSupervisor, &VehicleSupervisor::forRemoveItemFromScene, gpScene,
               &GraphicsScene::doSafeRemoveItem);
    CopyTools tools;
    const bool undone = tools.restoreIncrement();
    {
        connect(&gVehicleSupervisor, &VehicleSupervisor::forAddItemToScene, gpScene, &GraphicsScene::doSafeAddItem,
                Qt::QueuedConnection);
        connect(&gVehicleSupervisor, &VehicleSupervisor::forRemoveItemFromScene, gpScene,
                &GraphicsScene::doSafeRemoveItem, Qt::QueuedConnection);
    }
    return undone;
}

void VELK::checkOperInfo()
{
    if (ui.operInfoToolBar->actions().isEmpty() || !mpOperInfoButton || !mpOperInfoButton->menu() || !gpScene)
        return;
    QMenu* menu = mpOperInfoButton->menu();
    menu->clear();
    const QList<OneOper*>& opers = gpScene->mlOneOper;
    const int first = opers.size() > VELKModes::kHistoryEntries ? opers.size() - VELKModes::kHistoryEntries : 0;
    QAction* above = nullptr;
    for (int i = first; i < opers.size(); ++i) {
        const int operId = opers.at(i)->mId;
        QAction* entry = new QAction(VELKModes::historyText(opers.at(i)), menu);
        // Newest on top.
        menu->insertAction(above, entry);
        above = entry;
        connect(entry, &QAction::triggered, this, [this, operId] {
            // Undo one by one down to the chosen record.
            while (gpScene && !gpScene->mlOneOper.isEmpty()) {
                const int before = gpScene->mlOneOper.size();
                const bool chosen = gpScene->mlOneOper.last()->mId == operId;
                doOperBack();
                // A record the undo could not take off ends the walk too.
                if (chosen || gpScene->mlOneOper.size() >= before)
                    break;
            }
        });
    }
}

void VELK::actionCopy()
{
    UiPrompt::information(nullptr, uiTextTable()[VELKModes::kNoticeTitle], uiTextTable()[VELKModes::kCopyHint]);
}

void VELK::actionMove()
{
    UiPrompt::information(nullptr, uiTextTable()[VELKModes::kNoticeTitle], uiTextTable()[VELKModes::kDragHint]);
}

void VELK::contectWayMode()
{
    UiPrompt::information(this, uiTextTable()[VELKModes::kContactTitle], uiTextTable()[VELKModes::kContactText]);
    if (mpView)
        mpView->setCursor(Qt::ArrowCursor);
}
