// GConnectorArea: what links learn of junction areas at library load (joining
// their connectors into areas and making new ones) and the restart of the ids
// of record-less areas when the scene is reset for a new network.

#include "VELK_NET/items/area/GConnectorArea.h"

#include "VELK_DB/records/road/Connector.h"
#include "VELK_DB/records/road/ConnectorArea.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/common/NetItemSeams.h"
#include "VELK_NET/items/area/ConnectorAreaIndex.h"
#include "VELK_NET/items/connector/GConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_NET/items/road/GLinkSeams.h"

namespace {

// The connector joins the area's list; with a record on both sides the
// records learn of each other as well (the connector's record takes the
// area's id). The lane connectors follow at the area's next unitGConnectors.
void addConnector(GConnectorArea* area, GConnector* connector)
{
    if (!area || !connector || area->mlGConnector.contains(connector))
        return;
    area->mlGConnector.append(connector);
    if (ConnectorArea* record = area->mpConnectorArea) {
        if (Connector* connectorRecord = connector->mpConnector) {
            if (!record->mlConnector.contains(connectorRecord))
                record->mlConnector.append(connectorRecord);
            // The id is what a save stores: without it the connector would be
            // stored outside any area and joined anew at every opening.
            connectorRecord->connAreaId = record->connAreaId;
            connectorRecord->mpConnectorArea = record;
        }
    }
    connector->mpGConnectorArea = area;
}

// A record for a new area, when the open network file keeps areas and hands
// out an id for one; null otherwise (the area then lives without record).
ConnectorArea* newAreaRecord()
{
    if (!gDB.isOpen() || !DBTools::hasTable(gDB, QStringLiteral("ConnectorArea")))
        return nullptr;
    long id = 0;
    if (!DBTools::getIDByTableName(gDB, QStringLiteral("ConnectorArea"), id) || id < 1)
        return nullptr;
    auto* record = new ConnectorArea;
    record->connAreaId = id;
    record->name = QString::number(id);
    return record;
}

GConnectorArea* createArea(GConnector* connector)
{
    if (!connector)
        return nullptr;
    ConnectorArea* record = newAreaRecord();
    GConnectorArea* area = record ? new GConnectorArea(record, nullptr) : new GConnectorArea();
    addConnector(area, connector);
    for (GLaneConnector* laneConnector : connector->mlGLaneConnector)
        laneConnector->setParentItem(area);
    return area;
}

const bool kWired = [] {
    GLinkSeams::AreaJoin& areas = linkSeams().areas;
    areas.areaItem = [](GConnectorArea* area) -> QGraphicsItem* { return area; };
    areas.areaCentre = [](GConnectorArea* area) { return area->centerPoint(UnitOfMeasure::Default); };
    areas.areaPolygon = [](GConnectorArea* area) { return area->mPolygon; };
    areas.areaHasConnector = [](GConnectorArea* area, GConnector* connector) {
        return area->mlGConnector.contains(connector);
    };
    areas.addConnector = &addConnector;
    areas.unite = [](GConnectorArea* area, bool adjust) {
        area->unitGConnectors();
        if (adjust)
            area->adjust();
    };
    areas.createArea = &createArea;
    areas.areasMeeting = &ConnectorAreaIndex::meeting;
    areas.childlessAreas = &ConnectorAreaIndex::childless;
    areas.areaMeets = [](GConnectorArea* area, GConnector* connector, const QPolygonF& polygon) {
        return area->meetsPolygon(connector, polygon);
    };
    return true;
}();

} // namespace
