#pragma once

#include "VELK_NET/VELK_NET_export.h"

class GRouting;
class Link;
class QGraphicsItem;

// What a lane connector needs to know of routings and bus lines, whose items
// are built in a later stage of the library. Those items fill the entries once,
// at library load; an unset entry answers "no": the routing is not selected,
// the bus line does not run through the links.
struct VELK_NET_EXPORT GLaneConnectorSeams
{
    // Whether the routing is selected (its last selectGLinkAndGConnector value).
    bool (*routingSelected)(GRouting* routing) = nullptr;
    // Whether the bus-line item's record lists both link records.
    bool (*busLineHoldsLinks)(QGraphicsItem* busLine, const Link* fromLink, const Link* toLink) = nullptr;
};

// The process-wide entries (one instance in VELK_NET).
VELK_NET_EXPORT GLaneConnectorSeams& laneConnectorSeams();
