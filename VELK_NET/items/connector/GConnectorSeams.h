#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QHash>
#include <QtCore/QList>

class GBusLine;
class GLaneConnector;
class GraphicsScene;
class ILaneObject;
class GDecisionPoint;
class GLink;
class GReduceSpeedArea;
class GRouting;
class GSignalLamp;
class GVehicleDrivInfoCollector;
class GVehicleQueueCounter;
class GVehicleTravelDetector;
class ISection;

// What a connector needs of the item kinds that pass through it or stand on it
// and whose classes come in a later stage of this library (routings, decision
// points, bus lines, lamps, detectors, reduced-speed areas). Each of those
// kinds fills its entries once, at library load. An unset entry answers
// "none": no routing passes, no item stands on the connector, nothing is
// selected.
struct VELK_NET_EXPORT GConnectorSeams
{
    // One of the routing's route pieces holds `from` immediately followed by `to`.
    bool (*routingRunsFromTo)(GRouting* routing, GLink* from, GLink* to) = nullptr;
    // The routings of a decision point, the decision point a routing belongs
    // to, and whether a decision point is selected in the view.
    QList<GRouting*> (*decisionPointRoutings)(GDecisionPoint* decisionPoint) = nullptr;
    GDecisionPoint* (*routingDecisionPoint)(GRouting* routing) = nullptr;
    bool (*decisionPointSelected)(GDecisionPoint* decisionPoint) = nullptr;
    // Record id of a bus line. Unset: two bus line items are the same line
    // only when they are the same item.
    long (*busLineId)(GBusLine* busLine) = nullptr;
    // A lamp whose record's laneID and toLaneID are these lane ids, and its re-placing.
    bool (*signalLampJoinsLanes)(GSignalLamp* lamp, long fromLaneId, long toLaneId) = nullptr;
    void (*adjustSignalLamp)(GSignalLamp* lamp) = nullptr;
    // A reduced-speed area's record roadID, and the recomputation of its end points.
    long (*reduceSpeedAreaRoadId)(GReduceSpeedArea* area) = nullptr;
    void (*reduceSpeedAreaCalcTerminalVertex)(GReduceSpeedArea* area) = nullptr;
    // The road section each detector stands on, and its re-placing.
    ISection* (*drivInfoCollectorRoad)(GVehicleDrivInfoCollector* collector) = nullptr;
    void (*adjustDrivInfoCollector)(GVehicleDrivInfoCollector* collector) = nullptr;
    ISection* (*queueCounterRoad)(GVehicleQueueCounter* counter) = nullptr;
    void (*adjustQueueCounter)(GVehicleQueueCounter* counter) = nullptr;
    ISection* (*travelDetectorRoad)(GVehicleTravelDetector* detector) = nullptr;
    void (*adjustTravelDetector)(GVehicleTravelDetector* detector) = nullptr;

    // One kind of item that can stand on a lane connector (signal lamps,
    // detectors, reduced-speed areas), keyed by item type: after a connector
    // rebuilt its lane connectors the scene moves such items onto the lane
    // connector now joining the same lane numbers, or takes them out when
    // there is none.
    struct OnLaneConnectorKind
    {
        // The scene's list of the kind (the item pointers are its elements).
        QList<void*> (*items)(GraphicsScene* scene) = nullptr;
        ILaneObject* (*laneObject)(void* item) = nullptr;
        // Puts the item on the lane connector and updates what its record
        // names of it; `adjust` re-places it there.
        void (*reattach)(void* item, GLaneConnector* laneConnector) = nullptr;
        void (*adjust)(void* item) = nullptr;
        // Takes the item out of the scene, kept for undo.
        void (*remove)(GraphicsScene* scene, void* item) = nullptr;
    };
    QHash<int, OnLaneConnectorKind> onLaneConnector;
};

// The process-wide entries (one instance in VELK_NET).
VELK_NET_EXPORT GConnectorSeams& connectorSeams();

// A scene list as the untyped list of OnLaneConnectorKind::items; each element
// is the item's own pointer, so the kind's entries cast it straight back.
template <class T>
QList<void*> onLaneConnectorItems(const QList<T*>& list)
{
    QList<void*> items;
    items.reserve(list.size());
    for (T* item : list)
        items.append(item);
    return items;
}
