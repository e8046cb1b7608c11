// VELK: the single editor and property windows of network elements and the
// slots that open them for the element the view names.

#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/editors/connector/ConnectorEditor.h"
#include "VELK_WIN/editors/connector/ConnectorProperties.h"
#include "VELK_WIN/editors/link/LinkEditor.h"
#include "VELK_WIN/editors/link/LinkModify.h"
#include "VELK_WIN/editors/link/LinkProperties.h"
#include "VELK_WIN/editors/traffic/DecisionPointEditor.h"
#include "VELK_WIN/editors/traffic/DecisionPointModify.h"
#include "VELK_WIN/editors/traffic/DecisionPointProperties.h"
#include "VELK_WIN/editors/traffic/DepartureDistributionEditor.h"
#include "VELK_WIN/editors/traffic/DeparturePointEditor.h"

#include "VELK_NET/items/road/GLink.h"
#include "VELK_WIN/maptools/control/GMapToolAddDeciPoint.h"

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
