#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QPolygonF>

class GBusLine;
class GConnector;
class GConnectorArea;
class GDecisionPoint;
class GLink;
class GRouting;
class GVertex;
class IConnector;
class ILaneObject;
class QGraphicsItem;

// What a link needs of the items that stand on it or next to it: connectors,
// connector areas, decision points, routings, bus lines and the items placed on
// its lanes. Their classes are built in later stages of the library; each kind
// fills its entries once, at library load, before any item of its kind exists.
// An unset entry answers "none": no connector interface, nothing stands on the
// link, nothing to re-place.
struct VELK_NET_EXPORT GLinkSeams
{
    // One lane entry of a road work or accident zone record: the lane number
    // (0-based) and the target lane number (negative when the entry is a lane,
    // not a lane connector).
    struct ZoneLaneEntry
    {
        int laneNumber = -1;
        int targetLaneNumber = -1;
    };

    // One kind of item placed on a link, its lanes or its connectors (departure
    // points, signal lamps, collectors, queue counters, travel detectors,
    // reduced-speed areas, bus stations, guide arrows, road-event zones). The
    // item pointer is the element of the scene's list of that kind.
    struct AttachedKind
    {
        // Whether the item stands on the link as its kind relates to links:
        // lamps by their record's lane id among the link's lanes, collectors on
        // the link, queue counters and travel detectors by their section,
        // stations by their link, arrows by their lane's link, reduced-speed
        // areas and zones by the link id their record names.
        bool (*standsOn)(void* item, GLink* link) = nullptr;
        // Whether it stands on the connector (collectors, travel detectors).
        bool (*standsOnConnector)(void* item, GConnector* connector) = nullptr;
        // A signal lamp whose record names a target lane (it stands on a lane connector).
        bool (*onLaneConnector)(void* item) = nullptr;
        // Re-places the item on its road.
        void (*adjust)(void* item) = nullptr;
        // Recomputes its end handles (reduced-speed areas, bus stations, zones).
        void (*calcTeminalVertex)(void* item) = nullptr;
        // The item in the scene (for its z value).
        QGraphicsItem* (*graphicsItem)(void* item) = nullptr;
        // Road-event zones (the item pointer is the CustomerGraphicsObject*):
        // whether the zone's record lies on the link (by its link id), the lane
        // entries of the record in order, and (road work zones) the zone's list
        // of lane objects, which the link points at its current lane items
        // after it rebuilt them.
        bool (*onLink)(void* item, GLink* link) = nullptr;
        QList<ZoneLaneEntry> (*laneEntries)(void* item) = nullptr;
        QList<ILaneObject*>* (*laneObjects)(void* item) = nullptr;
        // Points the item's lane reference at the link's current lane items
        // (after the link rebuilt its lanes): reduced-speed areas.
        void (*relinkLanes)(void* item, GLink* link) = nullptr;
    };

    // Connectors.
    IConnector* (*connectorInterface)(GConnector* connector) = nullptr;
    QGraphicsItem* (*connectorItem)(GConnector* connector) = nullptr;

    // Connector areas, for joining a link's connectors into junction areas.
    struct AreaJoin
    {
        // The area in the scene (z value, bounding rectangle, child items).
        QGraphicsItem* (*areaItem)(GConnectorArea* area) = nullptr;
        QPointF (*areaCentre)(GConnectorArea* area) = nullptr;
        QPolygonF (*areaPolygon)(GConnectorArea* area) = nullptr;
        bool (*areaHasConnector)(GConnectorArea* area, GConnector* connector) = nullptr;
        // Appends the connector to the area's connectors and, when the area has
        // a record, its record to the area record's connectors and the area to
        // the connector's record; the connector's area becomes the area.
        void (*addConnector)(GConnectorArea* area, GConnector* connector) = nullptr;
        // Joins the area's connectors anew (unitGConnectors); with `adjust` the
        // area then re-places itself.
        void (*unite)(GConnectorArea* area, bool adjust) = nullptr;
        // A new area holding the connector (its area, in its connectors, its
        // lane connectors as child items): with a record when the network file
        // has a "ConnectorArea" table and gives an id for it, else without.
        GConnectorArea* (*createArea)(GConnector* connector) = nullptr;
        // The first and last points of the connector's centre line; false when it has none.
        bool (*connectorEnds)(GConnector* connector, QPointF& first, QPointF& last) = nullptr;
        QPolygonF (*connectorPolygon)(GConnector* connector) = nullptr;
        // Every live area whose scene bounding rectangle can intersect the
        // rectangle (more may come, none that does is missing), in no order.
        QVector<GConnectorArea*> (*areasMeeting)(const QRectF& rect) = nullptr;
        // Every live area without child items, in no order.
        QVector<GConnectorArea*> (*childlessAreas)() = nullptr;
        // Whether the area's outline and the connector's polygon overlap (the
        // same answer as clipping the one by the other), possibly remembered.
        bool (*areaMeets)(GConnectorArea* area, GConnector* connector, const QPolygonF& polygon) = nullptr;
    };
    AreaJoin areas;

    // Decision points.
    GLink* (*decisionPointLink)(GDecisionPoint* point) = nullptr;
    QGraphicsItem* (*decisionPointItem)(GDecisionPoint* point) = nullptr;
    // Distance of the decision point from its link's start, scene pixels.
    double (*decisionPointDistance)(GDecisionPoint* point) = nullptr;
    GVertex* (*decisionPointFromVertex)(GDecisionPoint* point) = nullptr;
    GVertex* (*decisionPointToVertex)(GDecisionPoint* point) = nullptr;
    void (*setDecisionPointVertices)(GDecisionPoint* point, GVertex* from, GVertex* to) = nullptr;
    // Recomputes the position ratio between its two handles.
    void (*calculateScaleFromToPos)(GDecisionPoint* point) = nullptr;
    void (*adjustDecisionPoint)(GDecisionPoint* point) = nullptr;
    int (*decisionPointRoutingCount)(GDecisionPoint* point) = nullptr;

    // Routings.
    GDecisionPoint* (*routingDecisionPoint)(GRouting* routing) = nullptr;
    bool (*routingSelected)(GRouting* routing) = nullptr;
    // The link items of each route piece, in driving order.
    QList<QList<GLink*>> (*routingPieces)(GRouting* routing) = nullptr;

    // Bus lines.
    QGraphicsItem* (*busLineItem)(GBusLine* line) = nullptr;
    long (*busLineId)(GBusLine* line) = nullptr;
    QString (*busLineName)(GBusLine* line) = nullptr;
    // Link record ids of the line record's route, in order.
    QList<long> (*busLineRouteLinkIds)(GBusLine* line) = nullptr;
    // The line's link items, in order.
    QList<GLink*> (*busLineLinks)(GBusLine* line) = nullptr;

    // Items placed on links, by item type (NetItemType).
    QHash<int, AttachedKind> attached;
};

// The process-wide entries (one instance in VELK_NET).
VELK_NET_EXPORT GLinkSeams& linkSeams();
