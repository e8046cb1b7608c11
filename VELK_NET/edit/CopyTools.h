#pragma once

#include "VELK_NET/VELK_NET_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointF>

class AccidentZone;
class BusLine;
class BusStation;
class Connector;
class DecisionPoint;
class DeparturePoint;
class DriveFollowedModelParam;
class GAccidentZone;
class GBusLine;
class GBusStation;
class GConnector;
class GDecisionPoint;
class GDeparturePoint;
class GGuideArrow;
class GLink;
class GReconstruction;
class GReduceSpeedArea;
class GRoadWorkZone;
class GRouting;
class GSignalLamp;
class GVehicleDrivInfoCollector;
class GVehicleQueueCounter;
class GVehicleTravelDetector;
class GVertex;
class GraphicsScene;
class GuideArrow;
class Link;
class LinkType;
class Net;
class ReduceSpeedArea;
class RoadWorkZone;
class Routing;
class SignalLamp;
class SimulateConfiguration;
class TGraphicsCrossWalkItem;
class TGraphicsEllipseItem;
class TGraphicsFanShapeItem;
class TGraphicsPedestrianDecisionPoint;
class TGraphicsPedestrianGateGroup;
class TGraphicsPedestrianPathEndPoint;
class TGraphicsPedestrianPathPoint;
class TGraphicsPedestrianPathStartPoint;
class TGraphicsPolygonItem;
class TGraphicsQueueRegionItem;
class TGraphicsRectItem;
class TGraphicsSideWalkItem;
class TGraphicsTriangleItem;
class Vertex;
class VehicleComposition;
class VehicleDetector;
class VehicleDrivInfoCollector;
class VehicleQueueCounter;
class VehicleTravelDetector;
class VehicleType;
struct ModifiedItem;

// One copied source object of a paste: the id of the source and of its copy.
struct VELK_NET_EXPORT ItemCopied
{
    ItemCopied(long oldId, long newId, int itemType) : oldId(oldId), newId(newId), itemType(itemType) {}

    long oldId;
    long newId;
    int itemType;   // GLink, GLane or GConnector item type
};

// Copying network parts under fresh ids (into gNet and gpScene), duplicating
// a scene under unchanged ids, moving and rescaling links and connectors, and
// undoing the newest editing operation. A short-lived value: each caller
// makes one on its stack for one operation. GUI thread only, while no
// simulation runs.
//
// Ownership: a copied link or connector belongs to the network once entered
// in its registries; every other copied record is returned to the caller.
class VELK_NET_EXPORT CopyTools
{
public:
    // ---- record copies under fresh ids (null: not copied) ----
    Link* copyLink(Link* link, Net& net);
    Connector* copyConnector(Connector* connector, Net& net);
    AccidentZone* copyAccidentZone(AccidentZone* zone, Net& net);
    RoadWorkZone* copyRoadWorkZone(RoadWorkZone* zone, Net& net);
    BusStation* copyBusStation(BusStation* station, Net& net);
    DecisionPoint* copyDecisionPoint(DecisionPoint* point, Net& net);
    DeparturePoint* copyDeparturePoint(DeparturePoint* point, Net& net);
    GuideArrow* copyGuideArrow(GuideArrow* arrow, Net& net);
    ReduceSpeedArea* copyReduceSpeedArea(ReduceSpeedArea* area, Net& net);
    VehicleDrivInfoCollector* copyVehicleDrivInfoCollector(VehicleDrivInfoCollector* collector, Net& net);
    VehicleQueueCounter* copyVehicleQueueCounter(VehicleQueueCounter* counter, Net& net);

    // Kept for the interface: these copy nothing.
    BusLine* copyBusLine(BusLine* line);
    Routing* copyRouting(Routing* routing, Net& net);
    SignalLamp* copySignalLamp(SignalLamp* lamp);
    VehicleDetector* copyVehicleDetector(VehicleDetector* detector, Net& net);
    VehicleTravelDetector* copyVehicleTravelDetector(VehicleTravelDetector* detector, Net& net);
    bool copyDriveFollowedModelParam(DriveFollowedModelParam& a, DriveFollowedModelParam& b,
                                     DriveFollowedModelParam& c, DriveFollowedModelParam& d);
    bool copyLinkType(QList<LinkType>& source, QList<LinkType>& target);
    bool copySimuConfiguration(SimulateConfiguration& source, SimulateConfiguration& target);
    bool copyVehicleConstitutent(QHash<long, VehicleComposition>& source, QHash<long, VehicleComposition>& target);
    bool copyVehicleType(QHash<long, VehicleType>& source, QHash<long, VehicleType>& target);
    void copyNet(Net* source, Net* target);

    // ---- record copies under unchanged ids into another scene ----
    Link* copyLink(Link* link, GraphicsScene* target);
    Connector* copyConnector(Connector* connector, GraphicsScene* target);
    AccidentZone* copyAccidentZone(AccidentZone* zone, GraphicsScene* target);
    RoadWorkZone* copyRoadWorkZone(RoadWorkZone* zone, GraphicsScene* target);
    BusStation* copyBusStation(BusStation* station, GraphicsScene* target);
    BusLine* copyBusLine(BusLine* line, GraphicsScene* target);
    DecisionPoint* copyDecisionPoint(DecisionPoint* point, GraphicsScene* target);
    DeparturePoint* copyDeparturePoint(DeparturePoint* point, GraphicsScene* target);
    GuideArrow* copyGuideArrow(GuideArrow* arrow, GraphicsScene* target);
    ReduceSpeedArea* copyReduceSpeedArea(ReduceSpeedArea* area, GraphicsScene* target);
    SignalLamp* copySignalLamp(SignalLamp* lamp, GraphicsScene* target);
    VehicleDrivInfoCollector* copyVehicleDrivInfoCollector(VehicleDrivInfoCollector* collector, GraphicsScene* target);
    VehicleQueueCounter* copyVehicleQueueCounter(VehicleQueueCounter* counter, GraphicsScene* target);
    VehicleTravelDetector* copyVehicleTravelDetector(VehicleTravelDetector* detector, GraphicsScene* target);
    // Duplicates the source scene's network and supported items into target.
    void copyScene(GraphicsScene* source, GraphicsScene* target);

    // ---- item copies and paste ----
    // Pastes the items filed in source's registries into gpScene, shifted by
    // offset, as one undo record; the new items are selected.
    void copyNetByScene(GraphicsScene* source, QPointF offset, bool addToScene);
    void copyCurrNet(QPointF offset, bool addToScene);
    QByteArray copyBackgroundMap();
    GLink* copyGLink(GLink* link, Net& net, QPointF offset, bool addToScene);
    GConnector* copyGConnector(GConnector* connector, Net& net, QPointF offset, bool adjustAreas, bool addToScene);
    GGuideArrow* copyGGuideArrow(GGuideArrow* arrow, Net& net, QPointF offset, bool addToScene);
    GDeparturePoint* copyGDeparturePoint(GDeparturePoint* point, Net& net, QPointF offset, bool addToScene);
    GDecisionPoint* copyGDecisionPoint(GDecisionPoint* point, Net& net, QPointF offset, bool addToScene);
    GBusStation* copyGBusStation(GBusStation* station, Net& net, QPointF offset, bool addToScene);
    GRoadWorkZone* copyGRoadWorkZone(GRoadWorkZone* zone, Net& net, QPointF offset, bool addToScene);
    GAccidentZone* copyGAccidentZone(GAccidentZone* zone, Net& net, QPointF offset, bool addToScene);
    GReduceSpeedArea* copyGReduceSpeedArea(GReduceSpeedArea* area, Net& net, QPointF offset, bool addToScene);
    GVehicleDrivInfoCollector* copyGVehicleDrivInfoCollector(GVehicleDrivInfoCollector* collector, Net& net,
                                                             QPointF offset, bool addToScene);
    GVehicleQueueCounter* copyGVehicleQueueCounter(GVehicleQueueCounter* counter, Net& net, QPointF offset,
                                                   bool addToScene);
    TGraphicsRectItem* copyTGraphicsRectItem(TGraphicsRectItem* item, Net& net, QPointF offset, bool addToScene);
    TGraphicsEllipseItem* copyTGraphicsEllipseItem(TGraphicsEllipseItem* item, Net& net, QPointF offset,
                                                   bool addToScene);
    TGraphicsTriangleItem* copyTGraphicsTriangleItem(TGraphicsTriangleItem* item, Net& net, QPointF offset,
                                                     bool addToScene);
    TGraphicsFanShapeItem* copyTGraphicsFanShapeItem(TGraphicsFanShapeItem* item, Net& net, QPointF offset,
                                                     bool addToScene);
    TGraphicsPolygonItem* copyTGraphicsPolygonItem(TGraphicsPolygonItem* item, Net& net, QPointF offset,
                                                   bool addToScene);
    TGraphicsSideWalkItem* copyTGraphicsSideWalkItem(TGraphicsSideWalkItem* item, Net& net, QPointF offset,
                                                     bool addToScene);
    TGraphicsCrossWalkItem* copyTGraphicsCrossWalkItem(TGraphicsCrossWalkItem* item, Net& net, QPointF offset,
                                                       bool addToScene);
    TGraphicsQueueRegionItem* copyTGraphicsQueueRegionItem(TGraphicsQueueRegionItem* item, Net& net,
                                                           QPointF offset, bool addToScene);
    TGraphicsPedestrianGateGroup* copyTGraphicsPedestrianGateGroup(TGraphicsPedestrianGateGroup* item, Net& net,
                                                                   QPointF offset, bool addToScene);

    // ---- moving and rescaling (scene units; nothing stored, nothing recorded) ----
    // A false flag makes a link or connector move a no-op.
    void moveGLink(GLink* link, QPointF offset, bool bMove);
    void moveGLinks(QList<GLink*> links, QPointF offset, bool bMove);
    void moveGConnector(GConnector* connector, QPointF offset, bool bMove);
    void moveCurrNet(QPointF offset, bool bMove);
    // A connector after its links moved by offset: moved along when both its
    // links are among movedLinks; otherwise its stored lane-connector points
    // no longer fit and are dropped, so it is recalculated from the lanes.
    void moveConnectorWithLinks(GConnector* connector, const QList<GLink*>& movedLinks, QPointF offset);
    // Coordinates are divided by factor; a factor that is not a finite
    // positive number is refused and nothing changes.
    void zoomGLink(GLink* link, double factor);
    void zoomGConnector(GConnector* connector, double factor);
    // Shifts the stored point of vertex (element i of every point array of
    // the link and its lanes) by (dx, dy) and sets its z.
    void syncLinkLaneJsonPointsByVertex(GLink* link, Vertex* vertex, double dx, double dy, double z);

    // ---- undo ----
    // Reverses the newest undo record of gpScene; false when there is none or
    // it is empty.
    bool restoreIncrement();
    GVertex* restoreGVertex(ModifiedItem* entry);
    GLink* restoreGLink(ModifiedItem* entry);
    GConnector* restoreGConnector(ModifiedItem* entry);
    GDecisionPoint* restoreGDecisionPoint(ModifiedItem* entry);
    GDeparturePoint* restoreGDeparturePoint(ModifiedItem* entry);
    GSignalLamp* restoreGSignalLamp(ModifiedItem* entry);
    GVehicleDrivInfoCollector* restoreGVehicleDrivInfoCollector(ModifiedItem* entry);
    GVehicleQueueCounter* restoreGVehicleQueueCounter(ModifiedItem* entry);
    GVehicleTravelDetector* restoreGTravelDetector(ModifiedItem* entry);
    GReduceSpeedArea* restoreGReduceSpeedArea(ModifiedItem* entry);
    GBusStation* restoreGBusStation(ModifiedItem* entry);
    GBusLine* restoreGBusLine(ModifiedItem* entry);
    GGuideArrow* restoreGGuideArrow(ModifiedItem* entry);
    GRouting* restoreGRouting(ModifiedItem* entry);
    GRoadWorkZone* restoreGRoadWorkZone(ModifiedItem* entry);
    GAccidentZone* restoreGAccidentZone(ModifiedItem* entry);
    GReconstruction* restoreGReconstruction(ModifiedItem* entry);
    void restoreCustomerItem(ModifiedItem* entry);
    TGraphicsRectItem* restoreTGraphicsRectItem(ModifiedItem* entry);
    TGraphicsEllipseItem* restoreTGraphicsEllipseItem(ModifiedItem* entry);
    TGraphicsTriangleItem* restoreTGraphicsTriangleItem(ModifiedItem* entry);
    TGraphicsFanShapeItem* restoreTGraphicsFanShapeItem(ModifiedItem* entry);
    TGraphicsPolygonItem* restoreTGraphicsPolygonItem(ModifiedItem* entry);
    TGraphicsSideWalkItem* restoreTGraphicsSideWalkItem(ModifiedItem* entry);
    TGraphicsCrossWalkItem* restoreTGraphicsCrossWalkItem(ModifiedItem* entry);
    TGraphicsQueueRegionItem* restoreTGraphicsQueueRegionItem(ModifiedItem* entry);
    TGraphicsPedestrianGateGroup* restoreTGraphicsPedestrianGateGroup(ModifiedItem* entry);
    TGraphicsPedestrianPathPoint* restoreTGraphicsPedestrianPathPoint(ModifiedItem* entry);
    TGraphicsPedestrianPathStartPoint* restoreTGraphicsPedestrianPathStartPoint(ModifiedItem* entry);
    TGraphicsPedestrianPathEndPoint* restoreTGraphicsPedestrianPathEndPoint(ModifiedItem* entry);
    TGraphicsPedestrianDecisionPoint* restoreTGraphicsPedestrianDecisionPoint(ModifiedItem* entry);
    void restorePedestrianPath(ModifiedItem* entry);
    void restorePedestrianTravelDetector(ModifiedItem* entry);
    void restoreTGraphicsTrafficLightItem(ModifiedItem* entry);
    void restoreLayerInfo(ModifiedItem* entry);

    QList<ItemCopied> mlItemCopied;   // source id -> copy id, per kind, of the paste under way

private:
    // The copy of a source object of a kind, through the map; -1 when absent.
    long copiedId(long oldId, int itemType) const;
};

// Always false: no scene of this library is built for graphics output alone.
VELK_NET_EXPORT bool sceneIsForGraphics();
