#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/common/ConfigFile.h"

#include "VELK_NET/scene/GraphicsView.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QTimer>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

namespace VELKConnections {

// A connection made by the names of its signal and slot. The sender is the
// window's child of that object name, "gpView" for the network view, or the
// window itself when empty; the receiver is the window. A row whose sender,
// signal or slot does not exist in this build is not connected: the part of
// the interface that brings it completes the wiring.
struct NamedConnection
{
    const char* sender;
    const char* signal;
    const char* slot;
    Qt::ConnectionType type = Qt::AutoConnection;
};

// In connection order.
const NamedConnection kNamedConnections[] = {
    {"actionOperBack", "triggered()", "doOperBack()"},
    {"viewMenu", "aboutToShow()", "checkToolBarStatus()"},
    {"actionNewFile", "triggered()", "newFile()"},
    {"actionOpenFile", "triggered()", "openDbFile()"},
    {"actionSave", "triggered()", "saveNetData()"},
    {"actionSaveOther", "triggered()", "saveAs()"},
    {"actionExpToPostgreSql", "triggered()", "expToPostgreSql()"},
    {"menuRecentOpen", "triggered(QAction*)", "openRecentNet(QAction*)"},
    {"actionClearRecent", "triggered()", "clearRecentNet()"},
    {"actionClose", "triggered()", "closeNet()"},
    {"actionOpenTheDir", "triggered()", "openCurrNetDir()"},
    {"actionConfigJsonSetting", "triggered()", "openConfigJsonSettingDialog()"},
    {"mpMainTabWidget", "tabBarClicked(int)", "onTabWidgetClicked(int)"},
    {"actionLogWidget", "triggered()", "openLogWidget()"},
    {"actionEditConfig", "triggered()", "editConfig()"},
    {"actionDispConfig", "triggered()", "editDispConfig()"},
    {"actionEvaluation", "triggered()", "editEvaluationConfig()"},
    {"actionVehiQueueChart", "triggered()", "vehiQueueChart()"},
    {"actionVehiTravelChart", "triggered()", "vehiTravelChart()"},
    {"actionPedestrianTravelChart", "triggered()", "pedestrianTravelChart()"},
    {"actionPedestrianRegionEvaluationChart", "triggered()", "pedestrianRegionEvaluationChart()"},
    {"actionPedestrianRegionEvaluationParam", "triggered()", "pedestrianRegionEvaluationParam()"},
    {"actionPedestrianHeatmapParam", "triggered()", "pedestrianHeatmapParam()"},
    {"actionVehiDrivinfoChart", "triggered()", "vehiDrivinfoChart()"},
    {"actionBusLineChart", "triggered()", "busLineChart()"},
    {"actionHeatMapSTC", "triggered()", "heatMapSTCChart()"},
    {"actionUpdateToDB6", "triggered()", "updateToDB6()"},
    {"actionExpNetStruct", "triggered()", "doExportNetStructure()"},
    {"actionCopy", "triggered()", "actionCopy()"},
    {"actionMove", "triggered()", "actionMove()"},
    {"actionZoomIn", "triggered()", "zoomIn()"},
    {"actionZoomOut", "triggered()", "zoomOut()"},
    {"actionZoomFullExtent", "triggered()", "zoomFullExtent()"},
    {"actionCalcDistance", "triggered()", "calcDistanceMode()"},
    {"actionCreateGLink", "triggered()", "addLinkMode()"},
    {"actionCutGLink", "triggered()", "cutLinkMode()"},
    {"actionAddVertex", "triggered()", "addVertexMode()"},
    {"actionCreateConnector", "triggered()", "addConnectorMode()"},
    {"actionDeleteRoute", "triggered()", "deleteRouteMode()"},
    {"actionGudeArrowEditor", "triggered()", "editGuideArrowMode()"},
    {"actionNewDeciPoint", "triggered()", "addDeciPointMode()"},
    {"actionNewRoute", "triggered()", "addRouteMode()"},
    {"actionCalculateScale", "triggered()", "calculateSaceMode()"},
    {"actionNullGMapTool", "triggered()", "nullGMapTool()"},
    {"actionPan", "triggered()", "panMode()"},
    {"actionSelectRectangle", "triggered()", "selectRanctangleMode()"},
    {"actionRun", "triggered()", "runMode()"},
    {"actionStepSimu", "triggered()", "runStepMode()"},
    {"actionPause", "triggered()", "pauseMode()"},
    {"actionStop", "triggered()", "stopMode()"},
    {"actionCreateSnapshot", "triggered()", "createSnapshot()"},
    {"actionLoadSnapshot", "triggered()", "loadSnapshot()"},
    {"actionNewDeparturePoint", "triggered()", "addDeparturePointMode()"},
    {"actionRunInfo", "triggered()", "simuBaseInfo()"},
    {"actionSignalGroup", "triggered()", "signalGroupManage()"},
    {"action_signalControlScheme", "triggered()", "creatSignalcontrolscheme()"},
    {"action_SignalControlOptimization", "triggered()", "SignalControlOptimization()"},
    {"action_EditMainline", "triggered()", "SignalEditMainline()"},
    {"action_EditMainlineAdministrationparameter", "triggered()", "EditMainlineAdministrationparameterWidget()"},
    {"actionSignalLamp", "triggered()", "editSignalLampMode()"},
    {"actionVehicleType", "triggered()", "editVehicleTypeMode()"},
    {"actionVehiDistributeModel", "triggered()", "editVehiDistriModelMode()"},
    {"actionVehicleConstitutent", "triggered()", "editVehicleConsMode()"},
    {"actionTracingParam", "triggered()", "editDriveFollowedParamMode()"},
    {"actionLaneChangeParam", "triggered()", "editDriveLaneChangedParamMode()"},
    {"actionSetInteractionRelationship", "triggered()", "editInteractionMode()"},
    {"actionConfigInteractionParam", "triggered()", "editInteractionParamMode()"},
    {"actionPedestrianModelParam", "triggered()", "editPedestrianModelParamMode()"},
    {"actionDrivInfoCollecter", "triggered()", "editDrivInfoCollecterMode()"},
    {"actionQueueCounter", "triggered()", "editQueueCounterMode()"},
    {"actionTravelDetector", "triggered()", "editTravelDetectorMode()"},
    {"actionDetectorEditor", "triggered()", "editDetectorMode()"},
    {"actionReduceSpeedArea", "triggered()", "editReduceSpeedAreaMode()"},
    {"actionAccidentZone", "triggered()", "editAccidentZoneMode()"},
    {"actionInteractionSetting", "triggered()", "editInteractionMode()"},
    {"actionPedestrianType", "triggered()", "editPedestrianTypeMode()"},
    {"actionPedestrianComposition", "triggered()", "editPedestrianCompositionMode()"},
    {"actionPedestrianDistributeModel", "triggered()", "editPedestrianDistriModelMode()"},
    {"actionRectPdArea", "triggered()", "addPedestrianRectArea()"},
    {"actionEllipsePdArea", "triggered()", "addPedestrianEllipseArea()"},
    {"actionTrianglePdArea", "triggered()", "addPedestrianTriangleArea()"},
    {"actionFanShapePdArea", "triggered()", "addPedestrianFanShapeArea()"},
    {"actionPolygonArea", "triggered()", "addPedestrianPolygonArea()"},
    {"actionSideWalk", "triggered()", "addPedestrianSideWalkArea()"},
    {"actionCrossWalk", "triggered()", "addPedestrianCrossWalkArea()"},
    {"actionQueueRegionArea", "triggered()", "addPedestrianQueueRegionArea()"},
    {"actionPedestrianGenerator", "triggered()", "addPedestrianGenerator()"},
    {"actionPedestrianPathEndPoint", "triggered()", "addPedestrianPathEndPoint()"},
    {"actionPedestrianPath", "triggered()", "addPedestrianPath()"},
    {"actionPedestrianDecisionPoint", "triggered()", "addPedestrianDecisionPoint()"},
    {"actionPedestrianGateGroup", "triggered()", "addPedestrianGateGroup()"},
    {"actionLayer", "triggered()", "toggleLayerManagePage()"},
    {"actionSimuConfig", "triggered()", "simuConfigMode()"},
    {"actionBusStation", "triggered()", "editBusStationMode()"},
    {"actionElementDisplay", "triggered()", "editElementDisplayMode()"},
    {"actionVehicleTrace", "triggered()", "editVehicleTraceOptionsMode()"},
    {"actionLampColor", "triggered()", "editLampColorOptionsMode()"},
    {"actionBusLine", "triggered()", "editBusLineMode()"},
    {"actionSelectAllGLink", "triggered()", "selectAllGLinkMode()"},
    {"actionSelectAllGConnector", "triggered()", "selectAllGConnectorMode()"},
    {"actionSelectAllGDeciPoint", "triggered()", "selectAllGDeciPointMode()"},
    {"actionSelectAllGBusStation", "triggered()", "selectAllGBusStationMode()"},
    {"actionSelectAllGBusLine", "triggered()", "selectAllGBusLineMode()"},
    {"actionHelpAbout", "triggered()", "helpAboutMode()"},
    {"actionUserHandbook", "triggered()", "userHandbookMode()"},
    {"actionApiHandbook", "triggered()", "apiHandbookMode()"},
    {"actionPyApiHandBook", "triggered()", "pyApiHandbookMode()"},
    {"actionContactWay", "triggered()", "contectWayMode()"},
    {"actionPluginManager", "triggered()", "pluginManagerMode()"},
    {"actionExit", "triggered()", "exitApp()"},
    {"actionOfficialWebsite", "triggered()", "doActionOfficialWebsite()"},
    {"action_QUOREL_Platform", "triggered()", "doAction_QUOREL_Platform()"},
    {"actionSecondDevOnlineDoc", "triggered()", "doActionSecondDevOnlineDoc()"},
    {"", "forNewFile()", "newFile()"},
    {"", "forCloseWindow()", "doCloseWindow()", Qt::QueuedConnection},
    {"gpView", "forItemSelected(QList<QGraphicsItem*> &)", "doItemSelected(QList<QGraphicsItem*> &)"},
    {"gpView", "forShowViewScale(qreal)", "doShowViewScale(qreal)"},
    {"gpView", "forDeparturePointEditorOpen(GDeparturePoint*)", "doDeparturePointEditorOpen(GDeparturePoint*)"},
    {"gpView", "forDecisionPointModifyOpen(GDecisionPoint*)", "doDecisionPointModifyOpen(GDecisionPoint*)"},
    {"gpView", "forSignalLampEditor(GSignalLamp*)", "doSignalLampEditor(GSignalLamp*)"},
    {"gpView", "forTGraphicsTrafficLightEditor(TGraphicsTrafficLightItem*)", "doTGraphicsTrafficLightEditor(TGraphicsTrafficLightItem*)"},
    {"gpView", "forConnectorEditor(GConnector*)", "doConnectorEditor(GConnector*)"},
    {"gpView", "forLinkModify(GLink*)", "doLinkModify(GLink*)"},
    {"gpView", "forVehicleDrivInfoCollecterEditor(GVehicleDrivInfoCollector*)", "doVehicleDrivInfoCollecterEditor(GVehicleDrivInfoCollector*)"},
    {"gpView", "forVehicleQueueCounterEditor(GVehicleQueueCounter*)", "doVehicleQueueCounterEditor(GVehicleQueueCounter*)"},
    {"gpView", "forVehicleTravelDetectorEditor(GVehicleTravelDetector*)", "doVehicleTravelDetectorEditor(GVehicleTravelDetector*)"},
    {"gpView", "forVehicleDetectorEditor(GVehicleDetector*)", "doVehicleDetectorEditor(GVehicleDetector*)"},
    {"gpView", "forVertexEditor(GVertex*)", "doVertexEditor(GVertex*)"},
    {"gpView", "forReduceSpeedAreaEditor(GReduceSpeedArea*)", "doReduceSpeedAreaEditor(GReduceSpeedArea*)"},
    {"gpView", "forBusStationEditor(GBusStation*)", "doBusStationEditor(GBusStation*)"},
    {"gpView", "forBusLineEditor(GBusLine*)", "doBusLineEditor(GBusLine*)"},
    {"gpView", "forPedestrianPathStartPointEditor(TGraphicsPedestrianPathStartPoint*)", "doPedestrianPathStartPointEditor(TGraphicsPedestrianPathStartPoint*)"},
    {"gpView", "forPedestrianDecisionPointEditor(TGraphicsPedestrianDecisionPoint*)", "doPedestrianDecisionPointEditor(TGraphicsPedestrianDecisionPoint*)"},
    {"gpView", "forPedestrianRegionEditor(IGraphicsRegionItem*)", "doPedestrianRegionEditor(IGraphicsRegionItem*)"},
    {"gpView", "forPedestrianTravelDetectorEditor(QGraphicsItem*)", "doPedestrianTravelDetectorEditor(QGraphicsItem*)"},
    {"gpView", "forPedestrianGateEditor(TGraphicsPedestrianGate*)", "doPedestrianGateEditor(TGraphicsPedestrianGate*)"},
    {"gpView", "forGuideArrowEditor(GGuideArrow*)", "doGuideArrowEditor(GGuideArrow*)"},
    {"gpView", "forShowMouseXY(QString&)", "doShowMouseXY(QString&)"},
    {"gpView", "forConnectorProperties(GConnector*)", "doConnectorProperties(GConnector*)"},
    {"gpView", "forLinkProperties(GLink*)", "doLinkProperties(GLink*)"},
    {"gpView", "forBusLineProperties(GBusLine*)", "doBusLineProperties(GBusLine*)"},
    {"gpView", "forDecisionPointProperties(GDecisionPoint*)", "doDecisionPointProperties(GDecisionPoint*)"},
    {"gpView", "forVehicleDrivingProperties(IVehicle*)", "doVehicleDrivingProperties(IVehicle*)"},
    {"gpView", "forVehicleDrivInfoCollecterProperties(GVehicleDrivInfoCollector*)", "doVehicleDrivInfoCollecterProperties(GVehicleDrivInfoCollector*)"},
    {"gpView", "forVehicleQueueCounterProperties(GVehicleQueueCounter*)", "doVehicleQueueCounterProperties(GVehicleQueueCounter*)"},
    {"gpView", "forVehicleTravelDetectorProperties(GVehicleTravelDetector*)", "doVehicleTravelDetectorProperties(GVehicleTravelDetector*)"},
    {"gpView", "forKeyReleased(Qt::Modifier, Qt::Key)", "doKeyReleased(Qt::Modifier, Qt::Key)"},
    {"mpUpkeepTimer", "timeout()", "doUpkeepTimer()"},
    {"mpVehiInfoTimer", "timeout()", "doVehiInfoTimer()"},
    {"mpVehiRefreshTimer", "timeout()", "doVehiRefreshTimer()"},
};

// A tool bar with its view-menu toggle and its configuration key.
struct ToolBarKey
{
    QAction* VELKClass::*toggle;
    QToolBar* VELKClass::*toolBar;
    const char* key;
};

// Toggles in connection order.
const ToolBarKey kToolBarToggles[] = {
    {&VELKClass::actionToolFile, &VELKClass::fileToolBar, "__showtoolbar_file"},
    {&VELKClass::actionToolOper, &VELKClass::operToolBar, "__showtoolbar_oper"},
    {&VELKClass::actionToolNetEdit, &VELKClass::netToolBar, "__showtoolbar_netedit"},
    {&VELKClass::actionToolOperInfo, &VELKClass::operInfoToolBar, "__showtoolbar_operinfo"},
    {&VELKClass::actionToolNetConfig, &VELKClass::systemToolBar, "__showtoolbar_netconfig"},
    {&VELKClass::actionToolSimu, &VELKClass::simuToolBar, "__showtoolbar_simu"},
    {&VELKClass::actionToolPedestrian, &VELKClass::pedestrianToolBar, "__showtoolbar_pedestrian"},
};

QMetaMethod findMethod(const QObject* pObject, const char* pSignature, bool bSignal)
{
    const QByteArray normalized = QMetaObject::normalizedSignature(pSignature);
    const QMetaObject* pMeta = pObject->metaObject();
    const int nIndex = bSignal ? pMeta->indexOfSignal(normalized.constData()) : pMeta->indexOfSlot(normalized.constData());
    return nIndex < 0 ? QMetaMethod() : pMeta->method(nIndex);
}

} // namespace VELKConnections

using namespace VELKConnections;

void VELK::createConnections()
{
    connectByName();
    connectToolBarToggles();
}

void VELK::connectByName()
{
    for (const NamedConnection& row : kNamedConnections) {
        const QString strSender = QLatin1String(row.sender);
        QObject* pSender = this;
        if (strSender == QLatin1String("gpView"))
            pSender = gpView;
        else if (!strSender.isEmpty())
            pSender = findChild<QObject*>(strSender);
        if (!pSender)
            continue;
        const QMetaMethod signal = findMethod(pSender, row.signal, true);
        const QMetaMethod slot = findMethod(this, row.slot, false);
        if (signal.isValid() && slot.isValid())
            connect(pSender, signal, this, slot, row.type);
    }
}

void VELK::connectToolBarToggles()
{
    for (const ToolBarKey& row : kToolBarToggles) {
        QAction* pToggle = ui.*row.toggle;
        QToolBar* pToolBar = ui.*row.toolBar;
        connect(pToggle, &QAction::triggered, pToggle, [pToggle, pToolBar] { pToolBar->setVisible(pToggle->isChecked()); });
    }
    for (const ToolBarKey& row : kToolBarToggles) {
        QToolBar* pToolBar = ui.*row.toolBar;
        const QString strKey = QLatin1String(row.key);
        // The file tool bar is always kept: its key is always written true.
        const bool bAlwaysShown = row.toolBar == &VELKClass::fileToolBar;
        connect(pToolBar, &QToolBar::visibilityChanged, pToolBar, [this, pToolBar, strKey, bAlwaysShown] {
            writeToolBarKey(strKey, bAlwaysShown || pToolBar->isVisible());
        });
    }
}

void VELK::writeToolBarKey(const QString& key, bool bVisible)
{
    QJsonObject config = gJsonConfig;
    config.insert(key, bVisible);
    gJsonConfig = config;
    ConfigFile::writeConfig(config);
}

void VELK::restoreToolBarVisibility(QJsonObject& config, const QString& key, QAction* action, QToolBar* toolBar,
                                    bool bForce, bool bShowAll, bool& bChanged)
{
    const bool bPresent = config.contains(key);
    bool bVisible = bPresent ? config.value(key).toBool(true) : true;
    if (bForce && bShowAll)
        bVisible = true;
    if (!bPresent || config.value(key).toBool(true) != bVisible) {
        config.insert(key, bVisible);
        bChanged = true;
    }
    action->setChecked(bVisible);
    toolBar->setVisible(bVisible);
}
