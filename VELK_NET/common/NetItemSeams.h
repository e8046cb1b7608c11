#pragma once

#include "VELK_NET/VELK_NET_export.h"

class GConnector;
class GDecisionPoint;
class GLaneConnector;
class GRouting;
class GSignalLamp;
class GraphicsScene;
class ILaneObject;
class ILaneConnector;

// A connector's section id is its record id plus this offset.
constexpr long kConnectorSectionIdOffset = 10000000;

// What the registries and the scene need of item kinds whose classes are built
// in a later stage of the library (connectors, lane connectors, decision points,
// routings). Each of those items fills its entries once, at library load, before
// any item of its kind exists. An unset entry answers "unknown": key -1 and no
// end links, so such items are listed but never hashed or mapped.
struct VELK_NET_EXPORT NetItemSeams
{
    // IConnector::sectionId(): the connector's id plus 10000000.
    long (*connectorSectionId)(GConnector* connector) = nullptr;
    // The record ids of the links wrapped by the connector's from-link and
    // to-link items; false when either item is unset or has no record.
    bool (*connectorEndLinkIds)(GConnector* connector, int& fromLinkId, int& toLinkId) = nullptr;
    // The lane connector's interface (its id is the LaneConnector record id).
    ILaneConnector* (*laneConnectorInterface)(GLaneConnector* laneConnector) = nullptr;
    long (*decisionPointId)(GDecisionPoint* decisionPoint) = nullptr;
    long (*routingId)(GRouting* routing) = nullptr;
    // Deletes an undo backup (ModifiedItem::mpBackup) of an item type.
    void (*deleteBackup)(int itemType, void* backup) = nullptr;
};

// The process-wide entries (one instance in VELK_NET).
VELK_NET_EXPORT NetItemSeams& netItemSeams();
