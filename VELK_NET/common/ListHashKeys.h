#pragma once

#include "VELK_NET/VELK_NET_export.h"

class GConnector;
class GDecisionPoint;
class GLane;
class GLaneConnector;
class GLink;
class GRouting;

// The key under which each registry element kind is hashed (element not null):
// a link's and a connector's section id, the record id of lanes, lane
// connectors, decision points and routings. ListHash calls these unqualified,
// so a test may add an overload for an element type of its own.
VELK_NET_EXPORT long listHashKeyOf(GLink* item);
VELK_NET_EXPORT long listHashKeyOf(GLane* item);
VELK_NET_EXPORT long listHashKeyOf(GConnector* item);
VELK_NET_EXPORT long listHashKeyOf(GLaneConnector* item);
VELK_NET_EXPORT long listHashKeyOf(GDecisionPoint* item);
VELK_NET_EXPORT long listHashKeyOf(GRouting* item);
