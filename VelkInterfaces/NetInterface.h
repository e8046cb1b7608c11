#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"
#include "VelkInterfaces/views/GuideArrowType.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVector>

class QByteArray;
class QGraphicsScene;
class QGraphicsView;
class QJsonObject;
class QPointF;
class QPolygonF;
class QRectF;
class QVector3D;

class CustomerGraphicsObject;
class IAccidentZone;
class IBusLine;
class IBusStation;
class IBusStationLine;
class IConnector;
class IConnectorArea;
class ICrosswalkSignalLamp;
class IDecisionPoint;
class IDispatchPoint;
class IEvaluateArea;
class IGuidArrow;
class IJunction;
class ILane;
class ILaneConnector;
class ILimitedZone;
class ILink;
class IParkingDecisionPoint;
class IParkingRegion;
class IParkingRouting;
class IPedestrianCrossWalkRegion;
class IPedestrianEllipseRegion;
class IPedestrianFanShapeRegion;
class IPedestrianPath;
class IPedestrianPathPoint;
class IPedestrianPolygonRegion;
class IPedestrianRectRegion;
class IPedestrianRegion;
class IPedestrianSideWalkRegion;
class IPedestrianStairRegion;
class IPedestrianTriangleRegion;
class IReconstruction;
class IReduceSpeedArea;
class IRoadNet;
class IRoadWorkZone;
class IRouting;
class ISection;
class ISignalController;
class ISignalLamp;
class ISignalPhase;
class ISignalPlan;
class ITollDecisionPoint;
class ITollLane;
class ITollRouting;
class ITrafficLightMainline;
class IVehicleDrivInfoCollector;
class IVehicleQueueCounter;
class IVehicleTravelDetector;

// A plain value record of one pedestrian type.
struct IPedestrianType;

struct _Connector;
struct _DecisionPoint;
struct _Lane;
struct _Link;
struct _RoutingFLowRatio;
struct _VehicleDrivInfoCollector;
struct _VehicleQueueCounter;
struct _VehicleType;

// One junction of a coordinated main line; a record of the database library,
// which this library cannot include. It only ever crosses this interface
// inside a list, so the declaration is enough here.
struct Mainline;

namespace Online {
struct CallResult;
struct ColorInterval;
struct CrossPoint;
struct DynaAccidentZoneParam;
struct DynaLimitedZoneParam;
struct DynaReconstructionParam;
struct DynaReduceSpeedAreaParam;
struct DynaRoadWorkZoneParam;
struct Location;
struct PassengerArrivings;
struct VehiComposition;
struct VehicleCompositionList;
namespace Intersection {
struct ConnectorAreaIntersectionParam;
struct IntersectionParam;
}
namespace Junction {
struct FlowTimeInterval;
struct FlowTurning;
struct JunctionDetail;
struct TurnningBaseInfo;
}
namespace ParkingLot {
struct DynaParkingRegion;
struct DynaParkingTimeDis;
}
namespace Pedestrian {
struct LayerInfo;
struct PedestrianComposition;
struct PedestrianDecisionPointConfigInfo;
struct PedestrianPathStartPointConfigInfo;
}
namespace TollStation {
struct DynaTollLane;
struct DynaTollParkingTimeDis;
}
} // namespace Online

// The network half of the programming interface, reached through
// gpVelkInterface->netInterface(): plug-ins, extension models, the AI tools
// and the engine query, create, change and remove every object of the open
// network through it.
//
// Every operation has a default body that answers an empty value (null,
// false, 0, an empty list or record) unless noted; implementations override
// what they answer. Creating operations return null on failure; removing and
// updating operations that answer bool return false on failure.
//
// Objects returned by pointer belong to the scene or to the network record
// and stay valid only while the network that returned them is open; callers
// never delete them. Lists and records are copies. Lengths, distances and
// points are in scene units, or metres when the unit argument is Metric.
//
// Plug-ins are built against the order of these virtual operations: never
// reorder, insert or remove one.
class VELKINTERFACES_EXPORT NetInterface
{
public:
    NetInterface() = default;
    NetInterface(const NetInterface&) = default;
    NetInterface& operator=(const NetInterface&) = default;
    virtual ~NetInterface();

    // Network file
    virtual void openNetFle(QString path);
    virtual void openNetByNetId(long netId);
    virtual bool saveRoadNet();
    // Database name, followed by ", NetId:" and the network id for a server
    // database; empty while no network database is open.
    virtual QString netFilePath();

    // Network record, scene and view
    virtual IRoadNet* roadNet();
    virtual double roadNetArea();
    virtual QGraphicsScene* graphicsScene();
    virtual QGraphicsView* graphicsView();
    // Metres per scene unit; 1.0 when the network has no configuration.
    virtual double sceneScale();
    virtual void setSceneSize(double width, double height, UnitOfMeasure unit = Default);
    virtual double sceneWidth(UnitOfMeasure unit = Default);
    virtual double sceneHeigth(UnitOfMeasure unit = Default);
    virtual QByteArray backgroundMap();
    // Sets the scale (metres per scene unit) and rescales the network items.
    virtual void setPixelRatio(double scale);
    virtual void setBackgroundMapVisible(bool visible);
    virtual void setNetGridVisible(bool visible);

    // Import mode: the storage layer gives ids from memory
    virtual void beginImportData();
    virtual void endImportData();

    // Links, lanes and connectors
    virtual QList<ISection*> sections();
    virtual QList<long> linkIds();
    virtual int linkCount();
    virtual QList<ILink*> links();
    virtual QList<Online::VehicleCompositionList> vehicleCompositions();
    virtual ILink* findLink(long id);
    virtual ILane* findLane(long id);
    virtual ILaneConnector* findLaneConnector(long fromLaneId, long toLaneId);
    virtual ILaneConnector* findLaneConnector(long id);
    virtual QList<long> connectorIds();
    virtual int connectorCount();
    virtual QList<IConnector*> connectors();
    virtual IConnector* findConnector(long id);
    virtual IConnectorArea* findConnectorArea(long id);
    virtual IConnector* findConnectorByLinkIds(long fromLinkId, long toLinkId);

    // Guide arrows
    virtual int guidArrowCount();
    virtual QList<long> guidArrowIds();
    virtual QList<IGuidArrow*> guidArrows();
    virtual IGuidArrow* findGuidArrow(long id);

    // Signal lamps, phases, controllers and plans
    virtual int signalLampCount();
    virtual QList<long> signalLampIds();
    virtual QList<ISignalLamp*> signalLamps();
    virtual ISignalLamp* findSignalLamp(long id);
    virtual ISignalPhase* findSignalPhase(long id);
    virtual int signalControllerCount();
    virtual QList<long> signalControllerIds();
    virtual QList<ISignalController*> signalControllers();
    virtual ISignalController* findSignalControllerById(long id);
    virtual ISignalController* findSignalControllerByName(QString name);
    virtual int signalPlanCount();
    virtual QList<long> signalPlanIds();
    virtual QList<ISignalPlan*> signalPlans();
    virtual ISignalPlan* findSignalPlanById(long id);
    virtual ISignalPlan* findSignalPlanByName(QString name);

    // Arterial coordination and signal optimisation
    virtual QList<int> ITrafficLightMainlineIds();
    virtual QList<ITrafficLightMainline*> ITrafficLightMainlines();
    virtual ITrafficLightMainline* findITrafficLightMainlines(long id);
    // Null on an error, with the reason in errorText.
    virtual ITrafficLightMainline* createITrafficLightMainline(int number, QString name, QList<Mainline> mainlines, QString& errorText);
    virtual bool delTrafficLightMainline(int id);
    // Single-junction optimisation: null on an error, with the reason in errorText.
    virtual ISignalPlan* caleSignalControlOptimization(ISignalPlan* plan, int minCycle, int maxCycle, QList<int> flows, int type, QString& errorText);
    // Green-band optimisation: false on an error, with the reason in errorText.
    virtual bool arterialTrafficSignalOptimization(int mainLineId, QString& errorText, double minCycle, double maxCycle, double bandRatio, int directionType, QList<double> speeds1, QList<double> speeds2);

    // Dispatch points, decision points and detectors
    virtual QList<IDispatchPoint*> dispatchPoints();
    virtual IDispatchPoint* findDispatchPoint(long id);
    virtual QList<IDecisionPoint*> decisionPoints();
    virtual IDecisionPoint* findDecisionPoint(long id);
    virtual QList<IVehicleDrivInfoCollector*> vehiInfoCollectors();
    virtual IVehicleDrivInfoCollector* findVehiInfoCollector(long id);
    virtual QList<IVehicleQueueCounter*> vehiQueueCounters();
    virtual IVehicleQueueCounter* findVehiQueueCounter(long id);
    virtual QList<IVehicleTravelDetector*> vehiTravelDetectors();
    virtual IVehicleTravelDetector* findVehiTravelDetector(long id);

    // Routes, bus lines and stations, connector areas
    virtual IRouting* findRouting(long id);
    virtual QList<IBusLine*> buslines();
    virtual IBusLine* findBusline(long id);
    virtual IBusLine* findBuslineByFirstLinkId(long linkId);
    virtual QList<IBusStation*> busStations();
    virtual IBusStation* findBusStation(long id);
    virtual QList<IBusStationLine*> findBusStationLineByStationId(long stationId);
    virtual QList<IConnectorArea*> allConnectorArea();

    // Geometry
    virtual QList<QPointF> laneCenterPoints(long laneId, UnitOfMeasure unit = Default);
    virtual QList<QPointF> linkCenterPoints(long linkId, UnitOfMeasure unit = Default);
    virtual bool judgeLinkToCross(long linkId);
    virtual QList<Online::CrossPoint> crossPoints(ILaneConnector* laneConnector);

    // Ids, network attributes and empty network files
    // Next id of the named table; -1 when the storage layer gives none.
    virtual long getIDByItemName(QString tableName);
    virtual IRoadNet* netAttrs();
    virtual IRoadNet* setNetAttrs(QString name, QString sourceType, QPointF centerPoint, QString backgroundUrl, QJsonObject otherAttrs, UnitOfMeasure unit = Default);
    // A version above 5 gives a multi-network file.
    virtual bool createEmptyNetFile(QString path, long version);

    // Links
    // Links need at least two centre-line points; addToScene is handed on to
    // the link builder.
    virtual ILink* createLink(QList<QPointF> points, int laneCount, QString name, bool addToScene, UnitOfMeasure unit = Default);
    virtual ILink* createLink3D(QList<QVector3D> points, int laneCount, QString name, bool addToScene, UnitOfMeasure unit = Default);
    virtual ILink* createLinkWithLaneWidth(QList<QPointF> points, QList<double> laneWidths, QString name, bool addToScene, UnitOfMeasure unit = Default);
    // Same as createLinkWithLaneWidth; both names are kept for plug-ins.
    virtual ILink* createLinkWithLanesWidth(QList<QPointF> points, QList<double> laneWidths, QString name, bool addToScene, UnitOfMeasure unit = Default);
    virtual ILink* createLink3DWithLanesWidth(QList<QVector3D> points, QList<double> laneWidths, QString name, bool addToScene, UnitOfMeasure unit = Default);
    // Same as createLink3DWithLanesWidth; both names are kept for plug-ins.
    virtual ILink* createLink3DWithLaneWidth(QList<QVector3D> points, QList<double> laneWidths, QString name, bool addToScene, UnitOfMeasure unit = Default);
    // One map per lane, with its "left", "center" and "right" point lists.
    virtual ILink* createLink3DWithLanePoints(QList<QVector3D> centerPoints, QList<QMap<QString, QList<QVector3D>>> lanesWithPoints, QString name, bool addToScene, UnitOfMeasure unit = Default);
    virtual ILink* createLink3DWithLanePointsAndAttrs(QList<QVector3D> centerPoints, QList<QMap<QString, QList<QVector3D>>> lanesWithPoints, QList<QString> laneTypes, QList<QJsonObject> laneAttrs, QString name, bool addToScene, UnitOfMeasure unit = Default);
    virtual void removeLink(ILink* link);
    virtual ILink* updateLink(_Link link, QList<_Lane> lanes, QList<QPointF> points, UnitOfMeasure unit = Default);
    virtual void updateLinkV3z(ILink* link, QList<double> elevations, UnitOfMeasure unit = Default);
    virtual void updateLink3DWithPoints(ILink* link, QList<QVector3D> points, UnitOfMeasure unit = Default);
    virtual void updateLinkAndLane3DWithPoints(ILink* link, QList<QVector3D> centerPoints, QList<QMap<QString, QList<QVector3D>>> lanesWithPoints, UnitOfMeasure unit = Default);

    // Connectors and lane connectors
    // An empty name becomes "<fromLinkId>-<toLinkId>".
    virtual IConnector* createConnector(long fromLinkId, long toLinkId, QList<int> fromLaneNumbers, QList<int> toLaneNumbers, QString name, bool addToScene);
    virtual IConnector* createConnector3DWithPoints(long fromLinkId, long toLinkId, QList<int> fromLaneNumbers, QList<int> toLaneNumbers, QList<QMap<QString, QList<QVector3D>>> laneConnectorsWithPoints, QString name, bool addToScene, UnitOfMeasure unit = Default);
    virtual void removeConnector(IConnector* connector);
    virtual IConnector* updateConnector(_Connector connector);
    virtual ILaneConnector* createLaneConnector(IConnector* connector, long fromLaneId, long toLaneId);
    virtual bool removeLaneConnector(ILaneConnector* laneConnector);

    // Guide arrows and dispatch points
    virtual IGuidArrow* createGuidArrow(ILane* lane, double length, double distToTerminal, Online::GuideArrowType arrowType, UnitOfMeasure unit = Default);
    virtual void removeGuidArrow(IGuidArrow* arrow);
    virtual IDispatchPoint* createDispatchPoint(ILink* link, QString name, bool addToScene);
    virtual bool removeDispatchPoint(IDispatchPoint* point);

    // Vehicle types and compositions
    virtual QList<_VehicleType> vehicleTypes();
    virtual bool createVehicleType(_VehicleType vehicleType);
    // The new composition id; implementations answer -1 on failure.
    virtual long createVehicleComposition(QString name, QList<Online::VehiComposition> compositions);
    virtual bool updateVehicleComposition(long id, QList<Online::VehiComposition> compositions);
    virtual bool removeVehicleComposition(long id);

    // Decision points and routes
    virtual IDecisionPoint* createDecisionPoint(ILink* link, double distance, QString name, UnitOfMeasure unit = Default);
    virtual bool removeDecisionPoint(IDecisionPoint* point);
    virtual IRouting* createDeciRouting(IDecisionPoint* point, QList<ILink*> links);
    virtual bool removeDeciRouting(IDecisionPoint* point, IRouting* routing);
    virtual IDecisionPoint* updateDecipointPoint(_DecisionPoint decisionPoint, QList<_RoutingFLowRatio> flowRatios);
    virtual bool updateRouting(IRouting* routing, QList<ILink*> links);
    virtual bool updateRoutingLaneConnector(IRouting* routing, IConnector* connector, QList<long> fromLaneIds, QList<long> toLaneIds);

    // Detectors
    virtual IVehicleDrivInfoCollector* createVehiCollectorOnLink(ILane* lane, double distance, UnitOfMeasure unit = Default);
    virtual IVehicleDrivInfoCollector* createVehiCollectorOnConnector(ILaneConnector* laneConnector, double distance, UnitOfMeasure unit = Default);
    virtual IVehicleDrivInfoCollector* updateVehiCollector(_VehicleDrivInfoCollector collector);
    virtual bool removeVehiCollector(IVehicleDrivInfoCollector* collector);
    virtual IVehicleQueueCounter* createVehiQueueCounterOnLink(ILane* lane, double distance, UnitOfMeasure unit = Default);
    virtual IVehicleQueueCounter* createVehiQueueCounterOnConnector(ILaneConnector* laneConnector, double distance, UnitOfMeasure unit = Default);
    virtual IVehicleQueueCounter* updateVehiQueueCounter(_VehicleQueueCounter counter);
    virtual bool removeVehiQueueCounter(IVehicleQueueCounter* counter);
    virtual QList<IVehicleTravelDetector*> createVehicleTravelDetector_link2link(ILink* fromLink, ILink* toLink, double fromDistance, double toDistance, UnitOfMeasure unit = Default);
    virtual QList<IVehicleTravelDetector*> createVehicleTravelDetector_link2conn(ILink* fromLink, ILaneConnector* toLaneConnector, double fromDistance, double toDistance, UnitOfMeasure unit = Default);
    virtual QList<IVehicleTravelDetector*> createVehicleTravelDetector_conn2link(ILaneConnector* fromLaneConnector, ILink* toLink, double fromDistance, double toDistance, UnitOfMeasure unit = Default);
    virtual QList<IVehicleTravelDetector*> createVehicleTravelDetector_conn2conn(ILaneConnector* fromLaneConnector, ILaneConnector* toLaneConnector, double fromDistance, double toDistance, UnitOfMeasure unit = Default);
    virtual bool removeVehicleTravelDetector(IVehicleTravelDetector* detector);

    // Signal control
    virtual ISignalPhase* createSignalPlanSignalPhase(ISignalPlan* plan, QString name, QList<Online::ColorInterval> colorIntervals);
    virtual void removeSignalPhase(ISignalPlan* plan, long phaseId);
    virtual ISignalLamp* createSignalLamp(ISignalPhase* phase, QString name, long fromLaneId, long toLaneId, double distance);
    virtual bool removeSignalLamp(ISignalLamp* lamp);
    virtual ISignalLamp* createTrafficSignalLamp(ISignalController* controller, QString name, long fromLaneId, long toLaneId, double distance);
    virtual ISignalController* createSignalController(QString name);
    virtual bool removeSignalController(ISignalController* controller);
    virtual ISignalPlan* createSignalPlan(ISignalController* controller, QString name, int cycleTime, int phaseDifference, int startTime, int endTime);
    virtual bool removeSignalPlan(ISignalPlan* plan);
    virtual bool removePhase(ISignalPhase* phase);
    virtual void removeSignalPhaseFromLamp(int phaseId, ISignalLamp* lamp);
    virtual void addSignalPhaseToLamp(int phaseId, ISignalLamp* lamp);
    virtual void addCrossWalkSignalPhaseToLamp(int phaseId, ICrosswalkSignalLamp* lamp);
    virtual void transferSignalPhase(ISignalPhase* fromPhase, ISignalPhase* toPhase, ISignalLamp* lamp);

    // Bus lines and stations
    virtual IBusLine* createBusLine(QList<ILink*> links);
    virtual bool removeBusLine(IBusLine* line);
    virtual IBusStation* createBusStation(ILane* lane, double length, double distance, QString name, UnitOfMeasure unit = Default);
    virtual bool removeBusStation(IBusStation* station);
    virtual bool addBusStationToLine(IBusLine* line, IBusStation* station);
    virtual bool removeBusStationFromLine(IBusLine* line, IBusStation* station);
    virtual bool editBusStationBasicInformation(IBusLine* line, IBusStation* station, int parkingTime, double getOutPercent, double getOnTimePerPerson, double getOutTimePerPerson);
    virtual bool editBusStation(IBusLine* line, IBusStation* station, QList<Online::PassengerArrivings> arrivals);

    // Reduced-speed areas
    virtual IReduceSpeedArea* createReduceSpeedArea(Online::DynaReduceSpeedAreaParam param);
    virtual void removeReduceSpeedArea(IReduceSpeedArea* area);
    virtual bool updateReduceSpeedArea(Online::DynaReduceSpeedAreaParam param);
    virtual QList<IReduceSpeedArea*> reduceSpeedAreas();
    virtual IReduceSpeedArea* findReduceSpeedArea(long id);

    // Id sequences, routes and plug-in items
    // True by default.
    virtual bool initSequence(QString tableName);
    virtual IRouting* shortestRouting(ILink* from, ILink* to);
    virtual IRouting* createRouting(QList<ILink*> links);
    virtual double angleToItem(double angle);
    virtual void addCustomerItem(CustomerGraphicsObject* item);
    virtual void removeCustomerItem(CustomerGraphicsObject* item);

    // Spatial grid and locating points on sections
    // The cell size is clamped to 1..100 scene units.
    virtual void buildNetGrid(double cellSize, UnitOfMeasure unit = Default);
    virtual QList<ISection*> findSectionOn1Cell(QPointF point, UnitOfMeasure unit = Default);
    virtual QList<ISection*> findSectionOn4Cell(QPointF point, UnitOfMeasure unit = Default);
    virtual QList<ISection*> findSectionOn9Cell(QPointF point, UnitOfMeasure unit = Default);
    virtual QList<Online::Location> locateOnSections(QPointF point, QList<ISection*> sections, double maxDistance, UnitOfMeasure unit = Default);
    // n chooses how many grid cells around the point are searched.
    virtual QList<Online::Location> locateOnCrid(QPointF point, int n, UnitOfMeasure unit = Default);

    // Extent
    virtual QRectF boundingRect();

    // Road work zones, accident zones and limited zones
    virtual IRoadWorkZone* createRoadWorkZone(Online::DynaRoadWorkZoneParam param, UnitOfMeasure unit = Default);
    virtual bool updateRoadWorkZone(Online::DynaRoadWorkZoneParam param, UnitOfMeasure unit = Default);
    virtual void removeRoadWorkZone(IRoadWorkZone* zone);
    virtual QList<IRoadWorkZone*> roadWorkZones();
    virtual IRoadWorkZone* findRoadWorkZone(long id);
    virtual IAccidentZone* createAccidentZone(Online::DynaAccidentZoneParam param);
    virtual void removeAccidentZone(IAccidentZone* zone);
    virtual bool updateAccidentZone(Online::DynaAccidentZoneParam param);
    virtual QList<IAccidentZone*> accidentZones();
    virtual IAccidentZone* findAccidentZone(long id);
    virtual ILimitedZone* createLimitedZone(Online::DynaLimitedZoneParam param, UnitOfMeasure unit = Default);
    virtual bool updateLimitedZone(Online::DynaLimitedZoneParam param, UnitOfMeasure unit = Default);
    virtual void removeLimitedZone(ILimitedZone* zone);
    virtual QList<ILimitedZone*> limitedZones();
    virtual ILimitedZone* findLimitedZone(long id);

    // Moving links
    virtual void moveLinks(QList<ILink*> links, QPointF offset, UnitOfMeasure unit = Default);

    // Median-opening reconstructions
    virtual IReconstruction* createReconstruction(Online::DynaReconstructionParam param, UnitOfMeasure unit = Default);
    virtual bool updateReconStruction(Online::DynaReconstructionParam param, UnitOfMeasure unit = Default);
    virtual void removeReconstruction(IReconstruction* reconstruction);
    virtual QList<IReconstruction*> reconstructions();
    virtual IReconstruction* findReconstruction(long id);
    virtual double reCalcPassagewayLength(Online::DynaReconstructionParam param, UnitOfMeasure unit = Default);

    // Pedestrian types, compositions and layers
    virtual QList<IPedestrianType> pedestrianTypes();
    virtual QList<Online::Pedestrian::PedestrianComposition> pedestrianCompositions();
    virtual QList<Online::Pedestrian::LayerInfo> layerInfos();

    // Pedestrian objects
    virtual QList<IPedestrianRegion*> pedestrianRegions();
    virtual QList<IPedestrianRectRegion*> pedestrianRectRegions();
    virtual QList<IPedestrianEllipseRegion*> pedestrianEllipseRegions();
    virtual QList<IPedestrianTriangleRegion*> pedestrianTriangleRegions();
    virtual QList<IPedestrianFanShapeRegion*> pedestrianFanShapeRegions();
    virtual QList<IPedestrianPolygonRegion*> pedestrianPolygonRegions();
    virtual QList<IPedestrianSideWalkRegion*> pedestrianSideWalkRegions();
    virtual QList<IPedestrianCrossWalkRegion*> pedestrianCrossWalkRegions();
    virtual QList<IPedestrianStairRegion*> pedestrianStairRegions();
    virtual QList<IPedestrianPathPoint*> pedestrianPathStartPoints();
    virtual QList<IPedestrianPathPoint*> pedestrianPathEndPoints();
    virtual QList<IPedestrianPathPoint*> pedestrianPathDecisionPoints();
    virtual QList<IPedestrianPath*> pedestrianPaths();
    virtual QList<ICrosswalkSignalLamp*> crosswalkSignalLamps();
    virtual IPedestrianRegion* findPedestrianRegion(long id);
    virtual IPedestrianRectRegion* findPedestrianRectRegion(long id);
    virtual IPedestrianEllipseRegion* findPedestrianEllipseRegion(long id);
    virtual IPedestrianTriangleRegion* findPedestrianTriangleRegion(long id);
    virtual IPedestrianFanShapeRegion* findPedestrianFanShapeRegion(long id);
    virtual IPedestrianPolygonRegion* findPedestrianPolygonRegion(long id);
    virtual IPedestrianSideWalkRegion* findPedestrianSideWalkRegion(long id);
    virtual IPedestrianCrossWalkRegion* findPedestrianCrossWalkRegion(long id);
    virtual IPedestrianStairRegion* findPedestrianStairRegion(long id);
    virtual IPedestrianPathPoint* findPedestrianPathStartPoint(long id);
    virtual IPedestrianPathPoint* findPedestrianPathEndPoint(long id);
    virtual IPedestrianPathPoint* findPedestrianDecisionPoint(long id);
    virtual IPedestrianPathPoint* findPedestrianPathMiddlePoint(long id);
    virtual IPedestrianPath* findPedestrianPath(long id);
    virtual ICrosswalkSignalLamp* findCrosswalkSignalLamp(long id);

    // Pedestrian generation and routing settings, compositions and layers
    virtual Online::Pedestrian::PedestrianPathStartPointConfigInfo findPedestrianStartPointConfigInfo(long id);
    virtual Online::Pedestrian::PedestrianDecisionPointConfigInfo findPedestrianDecisionPointConfigInfo(long id);
    virtual long createPedestrianComposition(QString name, QMap<int, double> shares);
    virtual bool updatePedestrianComposition(long id, QMap<int, double> shares);
    virtual bool removePedestrianComposition(long id);
    // The default answers a fresh layer record: "图层", height 0, visible,
    // unlocked, no regions.
    virtual Online::Pedestrian::LayerInfo addLayerInfo(QString name, double height, bool visible, bool locked);
    virtual void removeLayerInfo(long id);
    virtual bool updateLayerInfo(long id, QString name, double height, bool visible, bool locked);
    virtual bool updatePedestrianStartPointConfigInfo(Online::Pedestrian::PedestrianPathStartPointConfigInfo info);
    virtual bool updatePedestrianDecisionPointConfigInfo(Online::Pedestrian::PedestrianDecisionPointConfigInfo info);

    // Creating and removing pedestrian objects
    virtual IPedestrianRectRegion* createPedestrianRectRegion(QPointF p1, QPointF p2);
    virtual void removePedestrianRectRegion(IPedestrianRectRegion* region);
    virtual IPedestrianEllipseRegion* createPedestrianEllipseRegion(QPointF p1, QPointF p2);
    virtual void removePedestrianEllipseRegion(IPedestrianEllipseRegion* region);
    virtual IPedestrianTriangleRegion* createPedestrianTriangleRegion(QPointF p1, QPointF p2);
    virtual void removePedestrianTriangleRegion(IPedestrianTriangleRegion* region);
    virtual IPedestrianFanShapeRegion* createPedestrianFanShapeRegion(QPointF p1, QPointF p2);
    virtual void removePedestrianFanShapeRegion(IPedestrianFanShapeRegion* region);
    virtual IPedestrianPolygonRegion* createPedestrianPolygonRegion(QPolygonF polygon);
    virtual void removePedestrianPolygonRegion(IPedestrianPolygonRegion* region);
    virtual IPedestrianSideWalkRegion* createPedestrianSideWalkRegion(QList<QPointF> points);
    virtual void removePedestrianSideWalkRegion(IPedestrianSideWalkRegion* region);
    virtual IPedestrianCrossWalkRegion* createPedestrianCrossWalkRegion(QPointF p1, QPointF p2);
    virtual void removePedestrianCrossWalkRegion(IPedestrianCrossWalkRegion* region);
    virtual IPedestrianStairRegion* createPedestrianStairRegion(QPointF p1, QPointF p2);
    virtual void removePedestrianStairRegion(IPedestrianStairRegion* region);
    virtual IPedestrianPathPoint* createPedestrianPathStartPoint(QPointF point);
    virtual void removePedestrianPathStartPoint(IPedestrianPathPoint* point);
    virtual IPedestrianPathPoint* createPedestrianPathEndPoint(QPointF point);
    virtual void removePedestrianPathEndPoint(IPedestrianPathPoint* point);
    virtual IPedestrianPathPoint* createPedestrianDecisionPoint(QPointF point);
    virtual void removePedestrianDecisionPoint(IPedestrianPathPoint* point);
    virtual IPedestrianPath* createPedestrianPath(IPedestrianPathPoint* start, IPedestrianPathPoint* end, QList<QPointF> middlePoints);
    virtual void removePedestrianPath(IPedestrianPath* path);
    virtual ICrosswalkSignalLamp* createCrossWalkSignalLamp(ISignalController* controller, QString name, long crosswalkId, QPointF position, bool positive);
    virtual void removeCrossWalkSignalLamp(ICrosswalkSignalLamp* lamp);

    // Conflict-area interaction settings
    virtual QList<Online::Intersection::ConnectorAreaIntersectionParam> getIntersectionRelationshipParam();
    // Keys are four comma-separated integers: the from- and to-lane ids of two
    // crossing lane connectors. True by default.
    virtual bool setIntersectionRelationshipParam(QHash<QString, Online::Intersection::IntersectionParam> params);
    virtual int getInitialPriorityType(QString key);
    // -1 when no connector area holds the connector.
    virtual long getAreaIdByConnectorId(long connectorId);

    // Toll and parking objects
    virtual QList<ITollLane*> tollLanes();
    virtual QList<ITollDecisionPoint*> tollDecisionPoints();
    virtual QList<IParkingRegion*> parkingRegions();
    virtual QList<IParkingDecisionPoint*> parkingDecisionPoints();
    virtual ITollLane* findTollLane(long id);
    virtual ITollDecisionPoint* findTollDecisionPoint(long id);
    virtual IParkingRegion* findParkingRegion(long id);
    virtual IParkingDecisionPoint* findParkingDecisionPoint(long id);
    virtual ITollRouting* findTollRouing(long id);
    virtual IParkingRouting* findParkingRouing(long id);
    virtual void removeTollLane(ITollLane* lane);
    virtual void removeTollDecisionPoint(ITollDecisionPoint* decisionPoint);
    virtual void removeParkingRegion(IParkingRegion* region);
    virtual void removeParkingDecisionPoint(IParkingDecisionPoint* decisionPoint);
    virtual void removeTollRouting(ITollRouting* routing);
    virtual void removeParkingRouting(IParkingRouting* routing);
    virtual void removeTollLaneById(long id);
    virtual void removeTollDecisionPointById(long id);
    virtual void removeParkingRegionById(long id);
    virtual void removeParkingDecisionPointById(long id);
    virtual void removeTollRoutingById(long id);
    virtual void removeParkingRoutingById(long id);
    virtual ITollLane* createTollLane(const Online::TollStation::DynaTollLane& lane);
    virtual IParkingRegion* createParkingRegion(const Online::ParkingLot::DynaParkingRegion& region);
    virtual ITollLane* updateTollLane(const Online::TollStation::DynaTollLane& lane);
    virtual IParkingRegion* updateParkingRegion(const Online::ParkingLot::DynaParkingRegion& region);
    virtual ITollDecisionPoint* createTollDecisionPoint(ILink* link, double distance, QString name);
    virtual ITollRouting* createTollRouting(ITollDecisionPoint* decisionPoint, ITollLane* lane);
    virtual IParkingDecisionPoint* createParkingDecisionPoint(ILink* link, double distance, QString name);
    virtual IParkingRouting* createParkingRouting(IParkingDecisionPoint* decisionPoint, IParkingRegion* region);

    // Service-time and parking-time distributions
    virtual QList<Online::TollStation::DynaTollParkingTimeDis> tollParkingTimeDis();
    // Answer the distribution as stored; by default a record with id -1.
    virtual Online::TollStation::DynaTollParkingTimeDis createTollParkingTimeDis(const Online::TollStation::DynaTollParkingTimeDis& dis);
    virtual void removeTollParkingTimeDis(long id);
    virtual Online::TollStation::DynaTollParkingTimeDis updateTollParkingTimeDis(const Online::TollStation::DynaTollParkingTimeDis& dis);
    virtual QList<Online::ParkingLot::DynaParkingTimeDis> parkingTimeDis();
    virtual Online::ParkingLot::DynaParkingTimeDis createParkingTimeDis(const Online::ParkingLot::DynaParkingTimeDis& dis);
    virtual void removeParkingTimeDis(long id);
    virtual Online::ParkingLot::DynaParkingTimeDis updateParkingTimeDis(const Online::ParkingLot::DynaParkingTimeDis& dis);

    // Junctions
    virtual IJunction* createJunction(QPointF corner1, QPointF corner2, QString name);
    virtual IJunction* findJunction(long id);
    virtual QList<IJunction*> getAllJunctions();
    virtual bool removeJunction(long id);
    virtual bool updateJunctionName(long id, QString name);
    virtual Online::Junction::JunctionDetail getJunctionDetail(long id);
    virtual QList<Online::Junction::JunctionDetail> getJunctionDetails(const QList<long>& ids);
    // The result carries success and an error text.
    virtual Online::CallResult updateJunctionTurnInfo(long junctionId, const QList<Online::Junction::TurnningBaseInfo>& turnings);
    virtual Online::CallResult updateJunctionSignalController(long junctionId, long signalControllerId);

    // Evaluation areas and emissions
    virtual IEvaluateArea* createEvaluateArea(QPointF corner1, QPointF corner2, QString name);
    virtual IEvaluateArea* findEvaluateArea(long id);
    virtual QList<IEvaluateArea*> getAllEvaluateAreas();
    virtual bool removeEvaluateArea(long id);
    virtual bool updateEvaluateAreaName(long id, QString name);
    virtual QJsonObject getEmissionsConfig();
    virtual bool updateEmissionsConfig(QJsonObject config);
    // Per series name, the time series of each lane by lane id.
    virtual QHash<QString, QHash<long, QVector<QPointF>>> getEmissions(QString kind);
    virtual QHash<QString, QHash<QString, QVector<QPointF>>> getEmissionsByLane(QString kind);
    virtual QJsonObject getEmissionsHeatMapData(long time);

    // Flow time intervals, turn flows and static paths
    virtual QList<Online::Junction::FlowTimeInterval> getFlowTimeIntervals();
    virtual Online::Junction::FlowTimeInterval addFlowTimeInterval();
    virtual bool deleteFlowTimeInterval(long id);
    virtual Online::Junction::FlowTimeInterval updateFlowTimeInterval(long id, long startTime, long endTime);
    virtual QList<Online::Junction::FlowTurning> getJunctionFlows(long junctionId);
    virtual bool updateFlow(long timeId, long junctionId, long turnId, long inputFlow);
    virtual bool updateFlowAlgorithmParams(double theta, double bprA, double bprB, long maxIterateNum);
    virtual QMap<QPair<long, long>, QVector<QList<ILink*>>> buildAndApplyPaths(long n);
    virtual void reSetDeciPoint();
    virtual void reSetLaneConnector(IRouting* routing);
    virtual QHash<long, QList<Online::Junction::FlowTurning>> calculateFlows();

    // Screen recording
    // Records the main window with ffmpeg into "video_<start time>.mkv" in the
    // folder; answers a status text.
    virtual QString Recordvideo(QString folder);
    // Waits at most 30 s for the recorder to end; answers a status text.
    virtual QString stopScreenRecording();
};
