// VELK: the single editor and property windows of network elements and the
// slots that open them for the element the view names.

#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/editors/accident/AccidentZoneEditor.h"
#include "VELK_WIN/editors/bus/BusLineEditor.h"
#include "VELK_WIN/editors/bus/BusLineProperties.h"
#include "VELK_WIN/editors/bus/BusStationEditor.h"
#include "VELK_WIN/editors/connector/ConnectorEditor.h"
#include "VELK_WIN/editors/search/ItemSelected.h"
#include "VELK_WIN/editors/connector/ConnectorProperties.h"
#include "VELK_WIN/editors/link/LinkEditor.h"
#include "VELK_WIN/editors/link/LinkModify.h"
#include "VELK_WIN/editors/link/LinkProperties.h"
#include "VELK_WIN/editors/traffic/DecisionPointEditor.h"
#include "VELK_WIN/editors/traffic/DecisionPointModify.h"
#include "VELK_WIN/editors/traffic/DecisionPointProperties.h"
#include "VELK_WIN/editors/traffic/DepartureDistributionEditor.h"
#include "VELK_WIN/editors/traffic/DeparturePointEditor.h"
#include "VELK_WIN/editors/arrow/GuideArrowEditor.h"
#include "VELK_WIN/editors/detector/VehicleDrivInfoCollecterEditor.h"
#include "VELK_WIN/editors/detector/VehicleDrivInfoCollecterProperties.h"
#include "VELK_WIN/editors/detector/VehicleQueueCounterEditor.h"
#include "VELK_WIN/editors/detector/VehicleQueueCounterProperties.h"
#include "VELK_WIN/editors/detector/VehicleTravelDetectorEditor.h"
#include "VELK_WIN/editors/detector/VehicleTravelDetectorProperties.h"
#include "VELK_WIN/editors/settings/SimulateBaseInfo.h"
#include "VELK_WIN/editors/settings/SimulateConfigurationEditor.h"
#include "VELK_WIN/editors/settings/VehicleConsEditor.h"
#include "VELK_WIN/editors/settings/VehicleDrivingProperties.h"
#include "VELK_WIN/editors/settings/VehicleTypeEditor.h"
#include "VELK_WIN/editors/signal/CreatSignalControlScheme.h"
#include "VELK_WIN/editors/signal/CreatSignalLamp.h"
#include "VELK_WIN/editors/signal/CreateCrossWalkSignalLamp.h"
#include "VELK_WIN/editors/signal/SignalLampEditor.h"
#include "VELK_WIN/editors/signal/VehicleDetectorEditor.h"
#include "VELK_WIN/editors/speedarea/ReduceSpeedAreaEditor.h"
#include "VELK_WIN/editors/vertex/VertexEditor.h"
#include "VELK_WIN/panels/ConfigJsonSettingDialog.h"
#include "VELK_WIN/panels/DisplayConfigurationEditor.h"
#include "VELK_WIN/panels/HelpAboutWindow.h"
#include "VELK_WIN/panels/LogDockWidget.h"
#include "VELK_WIN/panels/NetDisplayEditor.h"

#include "VELK_DB/records/config/NetDisplayConfig.h"
#include "VELK_NET/items/bus/GBusLine.h"
#include "VELK_NET/items/bus/GBusStation.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/control/GDecisionPoint.h"
#include "VELK_NET/items/control/GDeparturePoint.h"
#include "VELK_NET/items/control/GReduceSpeedArea.h"
#include "VELK_NET/items/detector/GVehicleDrivInfoCollector.h"
#include "VELK_NET/items/detector/GVehicleQueueCounter.h"
#include "VELK_NET/items/detector/GVehicleTravelDetector.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/items/signal/GSignalLamp.h"
#include "VELK_NET/items/zones/GAccidentZone.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/items/road/GLink.h"
#include "VELK_WIN/maptools/control/GMapToolAddDeciPoint.h"
#include "VELK_SIMU/vehicle/GVehicle.h"

#include <QtWidgets/QAction>
#include <QtWidgets/QDockWidget>

void VELK::createEditWindows()
{
    gpLinkEditor = new LinkEditor(this);
    mpLinkModify = new LinkModify(this);
    mpLinkProperties = new LinkProperties(this);
    gpConnectorEditor = new ConnectorEditor;
    // Parentless: deleted with the edit windows, before the application ends.
    mpConnectorProperties = new ConnectorProperties;
    mpDeparturePointEditor = new DeparturePointEditor(this);
    mpDecisionPointModify = new DecisionPointModify(this);
    mpDecisionPointProperties = new DecisionPointProperties(this);
    // The new-decision-point dialog has no parent; deleted with the edit windows.
    gpDecisionPointEditor = new DecisionPointEditor;
    mpAccidentZoneEditor = new AccidentZoneEditor(this);
    gpBusLineEditor = new BusLineEditor(this);
    mpBusLineProperties = new BusLineProperties(this);
    gpBusStationEditor = new BusStationEditor(this);
    gpItemSelected = new ItemSelected(this);
    registerSearchOpeners();

    mpSimulateConfigurationEditor = new SimulateConfigurationEditor(this);
    connect(mpSimulateConfigurationEditor, &SimulateConfigurationEditor::simulateConfigChanged, this,
            &VELK::doSimuConfigChanged);
    mpSimulateBaseInfo = new SimulateBaseInfo(this);
    mpVehicleTypeEditor = new VehicleTypeEditor(this);
    mpVehicleConsEditor = new VehicleConsEditor(this);
    // Parentless; deleted with the property windows.
    mpVehicleDrivingProperties = new VehicleDrivingProperties;

    mpVehicleDrivInfoCollecterEditor = new VehicleDrivInfoCollecterEditor(this);
    mpVehicleDrivInfoCollecterProperties = new VehicleDrivInfoCollecterProperties(this);
    mpVehicleQueueCounterEditor = new VehicleQueueCounterEditor(this);
    mpVehicleQueueCounterProperties = new VehicleQueueCounterProperties(this);
    mpVehicleTravelDetectorEditor = new VehicleTravelDetectorEditor(this);
    mpVehicleTravelDetectorProperties = new VehicleTravelDetectorProperties(this);
    mpReduceSpeedAreaEditor = new ReduceSpeedAreaEditor(this);

    // A window of its own beside the main window; deleted with the edit windows.
    mpCreatSignalControlScheme = new CreatSignalControlScheme;
    mpVehicleDetectorEditor = new VehicleDetectorEditor(this);
    mpCreatSignalLamp = new CreatSignalLamp(this);
    mpCreateCrossWalkSignalLamp = new CreateCrossWalkSignalLamp(this);
    // Parentless; deleted with the edit windows.
    mpSignalLampEditor = new SignalLampEditor;

    // Map tools reach these two through their globals; both clear them when deleted.
    gpVertexEditor = new VertexEditor(nullptr);
    gpGuideArrowEditor = new GuideArrowEditor(nullptr);

    mpConfigJsonSettingDialog = new ConfigJsonSettingDialog(this);
    connect(mpConfigJsonSettingDialog, &ConfigJsonSettingDialog::osmMapServerChosen, this,
            &VELK::applyConfiguredOsmMapServer);
    // The log dock owns its dock widget; the widget itself has no parent.
    mpLogDockWidget = new LogDockWidget;
    mpNetDisplayEditor = new NetDisplayEditor;
    mpDisplayConfigurationEditor = new DisplayConfigurationEditor(this);
    mpHelpAboutWindow = new HelpAboutWindow(this);
}

void VELK::doLinkModify(GLink* link)
{
    if (mpLinkModify && link)
        mpLinkModify->openWindow(link);
}

void VELK::doLinkProperties(GLink* link)
{
    if (mpLinkProperties && link && link->mpLink)
        mpLinkProperties->display(link->mpLink);
}

void VELK::doConnectorEditor(GConnector* connector)
{
    if (gpConnectorEditor && connector)
        gpConnectorEditor->openEditorWindow(connector);
}

void VELK::doConnectorProperties(GConnector* connector)
{
    if (mpConnectorProperties && connector)
        mpConnectorProperties->display(connector);
}

void VELK::doDeparturePointEditorOpen(GDeparturePoint* point)
{
    if (mpDeparturePointEditor && point)
        mpDeparturePointEditor->openWindow(point);
}

void VELK::doDecisionPointModifyOpen(GDecisionPoint* point)
{
    if (mpDecisionPointModify && point)
        mpDecisionPointModify->openWindow(point);
}

void VELK::doDecisionPointProperties(GDecisionPoint* point)
{
    if (mpDecisionPointProperties && point)
        mpDecisionPointProperties->display(point);
}

void VELK::editVehiDistriModelMode()
{
    DepartureDistributionEditor::editVehicleDistribution(this);
}

void VELK::editPedestrianDistriModelMode()
{
    DepartureDistributionEditor::editPedestrianDistribution(this);
}

void VELK::doVertexEditor(GVertex* vertex)
{
    if (gpVertexEditor && vertex)
        gpVertexEditor->openWindow(vertex);
}

void VELK::doGuideArrowEditor(GGuideArrow* arrow)
{
    if (gpGuideArrowEditor && arrow)
        gpGuideArrowEditor->openWindow(arrow);
}

void VELK::doVehicleDrivingProperties(IVehicle* item)
{
    // Only a vehicle item opens the window; any other object opens nothing.
    GVehicle* pVehicle = GVehicle::iToGVehicle(item);
    if (mpVehicleDrivingProperties && pVehicle && pVehicle->type() == GVehicle::kType)
        mpVehicleDrivingProperties->openWindow(pVehicle);
}

void VELK::doVehicleDrivInfoCollecterEditor(GVehicleDrivInfoCollector* collector)
{
    if (mpVehicleDrivInfoCollecterEditor && collector)
        mpVehicleDrivInfoCollecterEditor->openWindow(collector);
}

void VELK::doVehicleDrivInfoCollecterProperties(GVehicleDrivInfoCollector* collector)
{
    if (mpVehicleDrivInfoCollecterProperties && collector)
        mpVehicleDrivInfoCollecterProperties->openWindow(collector);
}

void VELK::doVehicleQueueCounterEditor(GVehicleQueueCounter* counter)
{
    if (mpVehicleQueueCounterEditor && counter)
        mpVehicleQueueCounterEditor->openWindow(counter, false);
}

void VELK::doVehicleQueueCounterProperties(GVehicleQueueCounter* counter)
{
    if (mpVehicleQueueCounterProperties && counter)
        mpVehicleQueueCounterProperties->openWindow(counter);
}

void VELK::doVehicleTravelDetectorEditor(GVehicleTravelDetector* detector)
{
    if (mpVehicleTravelDetectorEditor && detector)
        mpVehicleTravelDetectorEditor->openWindow(detector, false);
}

void VELK::doVehicleTravelDetectorProperties(GVehicleTravelDetector* detector)
{
    if (mpVehicleTravelDetectorProperties && detector)
        mpVehicleTravelDetectorProperties->openWindow(detector);
}

void VELK::doReduceSpeedAreaEditor(GReduceSpeedArea* area)
{
    if (mpReduceSpeedAreaEditor && area)
        mpReduceSpeedAreaEditor->openWindow(area, false);
}

void VELK::doVehicleDetectorEditor(GVehicleDetector* detector)
{
    if (mpVehicleDetectorEditor && detector)
        mpVehicleDetectorEditor->openWindow(detector, false);
}

void VELK::doSignalLampEditor(GSignalLamp* lamp)
{
    if (mpCreatSignalLamp && lamp)
        mpCreatSignalLamp->openWindow(lamp);
}

void VELK::doTGraphicsTrafficLightEditor(TGraphicsTrafficLightItem* light)
{
    if (mpCreateCrossWalkSignalLamp && light)
        mpCreateCrossWalkSignalLamp->openWindow(light);
}

void VELK::doBusLineEditor(GBusLine* line)
{
    // Existing lines only; the line tool opens new ones itself.
    if (gpBusLineEditor && line)
        gpBusLineEditor->openWindow(line, false);
}

void VELK::doBusLineProperties(GBusLine* line)
{
    if (mpBusLineProperties && line)
        mpBusLineProperties->display(line);
}

void VELK::doBusStationEditor(GBusStation* station)
{
    // Existing stations only; the station tool opens new ones itself.
    if (gpBusStationEditor && station)
        gpBusStationEditor->openWindow(station, false);
}

void VELK::registerSearchOpeners()
{
    ItemSelected* search = gpItemSelected;
    if (!search)
        return;
    auto add = [search](int type, auto open) {
        search->setOpener(type, [open](QGraphicsItem* item) { open(item); });
    };
    add(GLink::kType, [this](QGraphicsItem* item) { doLinkModify(static_cast<GLink*>(item)); });
    add(GConnector::kType, [this](QGraphicsItem* item) { doConnectorEditor(static_cast<GConnector*>(item)); });
    add(GDecisionPoint::kType,
        [this](QGraphicsItem* item) { doDecisionPointModifyOpen(static_cast<GDecisionPoint*>(item)); });
    add(GDeparturePoint::kType,
        [this](QGraphicsItem* item) { doDeparturePointEditorOpen(static_cast<GDeparturePoint*>(item)); });
    add(GSignalLamp::kType, [this](QGraphicsItem* item) { doSignalLampEditor(static_cast<GSignalLamp*>(item)); });
    add(GVehicleDrivInfoCollector::kType, [this](QGraphicsItem* item) {
        doVehicleDrivInfoCollecterEditor(static_cast<GVehicleDrivInfoCollector*>(item));
    });
    add(GVehicleQueueCounter::kType, [this](QGraphicsItem* item) {
        doVehicleQueueCounterEditor(static_cast<GVehicleQueueCounter*>(item));
    });
    add(GVehicleTravelDetector::kType, [this](QGraphicsItem* item) {
        doVehicleTravelDetectorEditor(static_cast<GVehicleTravelDetector*>(item));
    });
    add(GReduceSpeedArea::kType,
        [this](QGraphicsItem* item) { doReduceSpeedAreaEditor(static_cast<GReduceSpeedArea*>(item)); });
    add(GBusStation::kType, [this](QGraphicsItem* item) { doBusStationEditor(static_cast<GBusStation*>(item)); });
    add(GBusLine::kType, [this](QGraphicsItem* item) { doBusLineEditor(static_cast<GBusLine*>(item)); });
    // The search opens a cross-walk lamp in the lamp placing window, not in
    // the cross-walk lamp dialog that a double click in the view opens.
    add(TGraphicsTrafficLightItem::kType, [this](QGraphicsItem* item) {
        if (auto* light = dynamic_cast<TGraphicsTrafficLightItem*>(item); light && mpSignalLampEditor)
            mpSignalLampEditor->openWindow(light);
    });
    add(GAccidentZone::kType, [this](QGraphicsItem* item) {
        if (mpAccidentZoneEditor)
            mpAccidentZoneEditor->openWindow(static_cast<GAccidentZone*>(item), false);
    });
}

void VELK::doItemSelected(QList<QGraphicsItem*>& items)
{
    if (gpItemSelected)
        gpItemSelected->openWindow(items, 0);
}

namespace VELKOpeners {

template <typename List>
QList<QGraphicsItem*> itemsOf(const List& list)
{
    QList<QGraphicsItem*> items;
    for (auto* item : list)
        items.append(item);
    return items;
}

} // namespace VELKOpeners

void VELK::doListDeparturePoint()
{
    QList<QGraphicsItem*> items =
        gpScene ? VELKOpeners::itemsOf(gpScene->mlGDeparturePoint) : QList<QGraphicsItem*>();
    if (gpItemSelected)
        gpItemSelected->openWindow(items, 1);
}

void VELK::creatSignalcontrolscheme()
{
    if (mpCreatSignalControlScheme)
        mpCreatSignalControlScheme->openWindow();
}

void VELK::editVehicleTypeMode()
{
    if (mpVehicleTypeEditor)
        mpVehicleTypeEditor->openWindow();
    messageToolButton(sender());
}

void VELK::editVehicleConsMode()
{
    if (mpVehicleConsEditor)
        mpVehicleConsEditor->openWindow();
    messageToolButton(sender());
}

void VELK::openConfigJsonSettingDialog()
{
    if (mpConfigJsonSettingDialog)
        mpConfigJsonSettingDialog->openWindow();
    messageToolButton(sender());
}

void VELK::openLogWidget()
{
    QDockWidget* pDock = mpLogDockWidget ? mpLogDockWidget->dock() : nullptr;
    if (pDock) {
        if (pDock->isHidden()) {
            QMainWindow::addDockWidget(Qt::BottomDockWidgetArea, pDock);
            pDock->show();
        } else {
            pDock->close();
        }
    }
    messageToolButton(sender());
}

void VELK::toggleLayerManagePage()
{
    if (!mpSidePanelDock || gNetDisplayConfig.mbSimuRunning)
        return;
    // Its own hidden flag: the dock counts as shown while the window is hidden too.
    mpSidePanelDock->setVisible(mpSidePanelDock->isHidden());
    ui.actionLayer->setChecked(!mpSidePanelDock->isHidden());
}

void VELK::editElementDisplayMode()
{
    if (mpNetDisplayEditor)
        mpNetDisplayEditor->openWindow();
}

void VELK::editDispConfig()
{
    if (mpDisplayConfigurationEditor)
        mpDisplayConfigurationEditor->openWindow();
    messageToolButton(sender());
}

void VELK::helpAboutMode()
{
    if (mpHelpAboutWindow)
        mpHelpAboutWindow->openWindow();
}
