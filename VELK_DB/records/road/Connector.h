#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/demand/VehicleType.h"
#include "VelkInterfaces/records/_Connector.h"

#include <QtCore/QList>

class ConnectorArea;
class Lane;
class LaneConnector;
class Link;

// One row of table Connector: joins the end of the from link to the start of
// the to link, lane by lane through its lane connectors; lengths in scene
// units, speeds in km/h. The connector owns its lane connectors (not its
// links, not its area), so a plain copy (which would share them) is
// disabled: use Net::copyConnector / Net::copyConnectorTo.
class VELK_DB_EXPORT Connector : public _Connector
{
public:
    Connector(long id, Link* fromLink, Link* toLink);
    ~Connector();

    Connector(const Connector&) = delete;
    Connector& operator=(const Connector&) = delete;

    // Partial update: only the fields the structure gives are taken; connID,
    // ext1, ext2 and extSize never are.
    void operator=(const _Connector& values);

    // Hands the list over to new lane connectors (the connector owns them).
    // The replaced ones stay alive with the connector: scene items kept for
    // undo may still refer to them.
    void replaceLaneConnectors(const QList<LaneConnector*>& laneConnectors);
    // Takes one lane connector out of the list, kept alive the same way.
    void retireLaneConnector(LaneConnector* laneConnector);
    // Whether the connector frees this lane connector (in its list or retired).
    bool keepsLaneConnector(const LaneConnector* laneConnector) const;

    Link* mpFromLink = nullptr;                 // not owned
    Link* mpToLink = nullptr;                   // not owned
    QList<LaneConnector*> mlLaneConnector;      // owned
    QList<VehicleType> mlLimitVehicle;          // types barred from the connector
    ConnectorArea* mpConnectorArea = nullptr;   // not owned; set by the area's item

private:
    friend class Net;

    // Records a copy into this connector made for it: lane connectors it
    // replaced (scene items may still refer to them), links it had to create
    // because the connector had none, and the link-less lanes its copied lane
    // connectors join. All die with the connector.
    QList<LaneConnector*> mlRetiredLaneConnector;
    QList<Link*> mlOwnedLink;
    QList<Lane*> mlOwnedLane;
};
