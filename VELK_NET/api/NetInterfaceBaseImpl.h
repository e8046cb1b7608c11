#pragma once

#include "VELK_NET/VELK_NET_export.h"
#include "VelkInterfaces/NetInterface.h"

#include <QtCore/QSharedPointer>

class QProcess;

// The network half of the programming interface over the live network: the
// scene gpScene, the view gpView, the network record gNet and the storage
// connection gDB. It keeps no network state of its own. The user-interface
// library derives its network implementation from it and supplies the core
// creation operations (createLink3DWithLaneWidth, createLink3DWithLanesWidth,
// createLink3DWithLanePoints, createConnector), which answer null here.
//
// Rules of every operation: the metric unit (2) means metres, divided by the
// network scale before use; failure is reported by the result (null, an
// empty list, false, -1 for ids) and, where an operation says so, by a
// message box through the GUI half of the root interface or a critical log
// line. Operations run on the caller's thread (the GUI thread). Operations
// that call other operations of the interface call them virtually.
//
// Edits that rebuild or free objects the engine's workers read (link, lane
// and connector updates and removals, moving links, rescaling, routing and
// composition updates) never run while the workers drive: they are refused
// where their contract refuses them during a run, and otherwise handed to
// the engine to run between two steps (SimuEditGate).
class VELK_NET_EXPORT NetInterfaceBaseImpl : public virtual NetInterface
{
public:
    NetInterfaceBaseImpl();
    // Copies share one recorder process.
    NetInterfaceBaseImpl(const NetInterfaceBaseImpl& other);
    NetInterfaceBaseImpl& operator=(const NetInterfaceBaseImpl& other);
    ~NetInterfaceBaseImpl() override;

    // Network frame
    QString netFilePath() override;
    IRoadNet* roadNet() override;
    IRoadNet* netAttrs() override;
    QGraphicsScene* graphicsScene() override;
    QGraphicsView* graphicsView() override;
    QByteArray backgroundMap() override;
    void beginImportData() override;
    void endImportData() override;
    QList<long> linkIds() override;
    int linkCount() override;
    QList<ILink*> links() override;
    QList<long> connectorIds() override;
    int connectorCount() override;
    QList<IConnector*> connectors() override;
    QList<QPointF> laneCenterPoints(long laneId, UnitOfMeasure unit = Default) override;
    QList<QPointF> linkCenterPoints(long linkId, UnitOfMeasure unit = Default) override;
    bool judgeLinkToCross(long linkId) override;
    // Only id sequences of the network file: any other name gives -1 (or
    // false) and reaches no SQL.
    long getIDByItemName(QString tableName) override;
    bool initSequence(QString tableName) override;
    double angleToItem(double angle) override;
    void addCustomerItem(CustomerGraphicsObject* item) override;
    void removeCustomerItem(CustomerGraphicsObject* item) override;
    QRectF boundingRect() override;

    // Links, connectors and lanes
    ILink* findLink(long id) override;
    ILane* findLane(long id) override;
    ILaneConnector* findLaneConnector(long fromLaneId, long toLaneId) override;
    ILaneConnector* findLaneConnector(long id) override;
    IConnector* findConnector(long id) override;
    IConnector* findConnectorByLinkIds(long fromLinkId, long toLinkId) override;
    QList<IConnectorArea*> allConnectorArea() override;
    IConnectorArea* findConnectorArea(long id) override;
    QList<Online::CrossPoint> crossPoints(ILaneConnector* laneConnector) override;
    ILink* createLink3D(QList<QVector3D> points, int laneCount, QString name, bool addToScene,
                        UnitOfMeasure unit = Default) override;
    ILink* createLinkWithLaneWidth(QList<QPointF> points, QList<double> laneWidths, QString name, bool addToScene,
                                   UnitOfMeasure unit = Default) override;
    ILink* createLinkWithLanesWidth(QList<QPointF> points, QList<double> laneWidths, QString name, bool addToScene,
                                    UnitOfMeasure unit = Default) override;
    ILink* createLink3DWithLanesWidth(QList<QVector3D> points, QList<double> laneWidths, QString name,
                                      bool addToScene, UnitOfMeasure unit = Default) override;
    ILink* createLink3DWithLaneWidth(QList<QVector3D> points, QList<double> laneWidths, QString name,
                                     bool addToScene, UnitOfMeasure unit = Default) override;
    ILink* createLink3DWithLanePoints(QList<QVector3D> centerPoints,
                                      QList<QMap<QString, QList<QVector3D>>> lanesWithPoints, QString name,
                                      bool addToScene, UnitOfMeasure unit = Default) override;
    ILink* createLink3DWithLanePointsAndAttrs(QList<QVector3D> centerPoints,
                                              QList<QMap<QString, QList<QVector3D>>> lanesWithPoints,
                                              QList<QString> laneTypes, QList<QJsonObject> laneAttrs, QString name,
                                              bool addToScene, UnitOfMeasure unit = Default) override;
    IConnector* createConnector(long fromLinkId, long toLinkId, QList<int> fromLaneNumbers,
                                QList<int> toLaneNumbers, QString name, bool addToScene) override;
    IConnector* createConnector3DWithPoints(long fromLinkId, long toLinkId, QList<int> fromLaneNumbers,
                                            QList<int> toLaneNumbers,
                                            QList<QMap<QString, QList<QVector3D>>> laneConnectorsWithPoints,
                                            QString name, bool addToScene, UnitOfMeasure unit = Default) override;
    ILaneConnector* createLaneConnector(IConnector* connector, long fromLaneId, long toLaneId) override;
    bool removeLaneConnector(ILaneConnector* laneConnector) override;
    // Without an undo record and without a question.
    void removeLink(ILink* link) override;
    void removeConnector(IConnector* connector) override;
    void moveLinks(QList<ILink*> links, QPointF offset, UnitOfMeasure unit = Default) override;

    // Thin the break points of a new link or of new lane connectors in place:
    // points closer than the break-point spacing (1 m, or what the plug-in's
    // curvatureMinDist answers) are dropped, ends never.
    void checkBreakPointsForCreateGLink(QList<QVector3D>& centerPoints,
                                        QList<QMap<QString, QList<QVector3D>>>& lanesWithPoints);
    void checkBreakPointsForCreateGConnector(QList<QMap<QString, QList<QVector3D>>>& laneConnectorsWithPoints);

    // Link and connector updates, sections
    QList<ISection*> sections() override;
    void updateLink3DWithPoints(ILink* link, QList<QVector3D> points, UnitOfMeasure unit = Default) override;
    void updateLinkAndLane3DWithPoints(ILink* link, QList<QVector3D> centerPoints,
                                       QList<QMap<QString, QList<QVector3D>>> lanesWithPoints,
                                       UnitOfMeasure unit = Default) override;
    void updateLinkV3z(ILink* link, QList<double> elevations, UnitOfMeasure unit = Default) override;
    // Attributes, lanes (matched by id) and plane geometry; null for an unknown link.
    ILink* updateLink(_Link link, QList<_Lane> lanes, QList<QPointF> points, UnitOfMeasure unit = Default) override;
    IConnector* updateConnector(_Connector connector) override;

    // Empty network file and screen recording
    // Writes the template into a temporary file beside the target and renames
    // it over the target only when complete; false when no template can be
    // read or the target cannot be written (an existing file then stays).
    bool createEmptyNetFile(QString path, long version) override;
    // Starts ffmpeg (found on the search path) recording the main window's
    // screen area into "video_<yyyyMMdd-HHmmss>.mkv" in the folder. Answers
    // "正在录制" when it started, "" otherwise (nothing is written then).
    QString Recordvideo(QString folder) override;
    // Asks the recorder to finish ("q"), waits up to 30 s; "录制结束".
    QString stopScreenRecording() override;

    // Spatial grid (gNetGrid)
    void buildNetGrid(double cellSize, UnitOfMeasure unit = Default) override;
    QList<ISection*> findSectionOn1Cell(QPointF point, UnitOfMeasure unit = Default) override;
    QList<ISection*> findSectionOn4Cell(QPointF point, UnitOfMeasure unit = Default) override;
    QList<ISection*> findSectionOn9Cell(QPointF point, UnitOfMeasure unit = Default) override;
    QList<Online::Location> locateOnSections(QPointF point, QList<ISection*> sections, double refDist,
                                             UnitOfMeasure unit = Default) override;
    QList<Online::Location> locateOnCrid(QPointF point, int n, UnitOfMeasure unit = Default) override;

    // Decision points, routings, dispatch points, guide arrows, vehicle types and compositions
    IDecisionPoint* createDecisionPoint(ILink* link, double distance, QString name,
                                        UnitOfMeasure unit = Default) override;
    // A routing of no decision point, under a counter id, not shown.
    IRouting* createRouting(QList<ILink*> links) override;
    IRouting* createDeciRouting(IDecisionPoint* point, QList<ILink*> links) override;
    bool removeDeciRouting(IDecisionPoint* point, IRouting* routing) override;
    // Its routings go with it.
    bool removeDecisionPoint(IDecisionPoint* point) override;
    QList<IDecisionPoint*> decisionPoints() override;
    IDecisionPoint* findDecisionPoint(long id) override;
    // Only routings of a decision point.
    IRouting* findRouting(long id) override;
    IDispatchPoint* createDispatchPoint(ILink* link, QString name, bool addToScene) override;
    QList<IDispatchPoint*> dispatchPoints() override;
    IDispatchPoint* findDispatchPoint(long id) override;
    bool removeDispatchPoint(IDispatchPoint* point) override;
    IGuidArrow* createGuidArrow(ILane* lane, double length, double distToTerminal, Online::GuideArrowType arrowType,
                                UnitOfMeasure unit = Default) override;
    void removeGuidArrow(IGuidArrow* arrow) override;
    int guidArrowCount() override;
    QList<long> guidArrowIds() override;
    QList<IGuidArrow*> guidArrows() override;
    IGuidArrow* findGuidArrow(long id) override;
    bool createVehicleType(_VehicleType vehicleType) override;
    long createVehicleComposition(QString name, QList<Online::VehiComposition> compositions) override;

    // Decision point, routing and flow-ratio changes
    IDecisionPoint* updateDecipointPoint(_DecisionPoint decisionPoint, QList<_RoutingFLowRatio> flowRatios) override;
    bool updateRouting(IRouting* routing, QList<ILink*> links) override;
    bool updateRoutingLaneConnector(IRouting* routing, IConnector* connector, QList<long> fromLaneIds,
                                    QList<long> toLaneIds) override;
    // A free routing (createRouting) along the shortest path; null without one.
    IRouting* shortestRouting(ILink* from, ILink* to) override;

    // Detectors
    IVehicleDrivInfoCollector* createVehiCollectorOnLink(ILane* lane, double distance,
                                                         UnitOfMeasure unit = Default) override;
    IVehicleDrivInfoCollector* createVehiCollectorOnConnector(ILaneConnector* laneConnector, double distance,
                                                              UnitOfMeasure unit = Default) override;
    IVehicleQueueCounter* createVehiQueueCounterOnLink(ILane* lane, double distance,
                                                       UnitOfMeasure unit = Default) override;
    IVehicleQueueCounter* createVehiQueueCounterOnConnector(ILaneConnector* laneConnector, double distance,
                                                            UnitOfMeasure unit = Default) override;
    // The start item, then the end item; empty when either end has no road.
    QList<IVehicleTravelDetector*> createVehicleTravelDetector_link2link(ILink* fromLink, ILink* toLink,
                                                                         double fromDistance, double toDistance,
                                                                         UnitOfMeasure unit = Default) override;
    QList<IVehicleTravelDetector*> createVehicleTravelDetector_link2conn(ILink* fromLink,
                                                                         ILaneConnector* toLaneConnector,
                                                                         double fromDistance, double toDistance,
                                                                         UnitOfMeasure unit = Default) override;
    QList<IVehicleTravelDetector*> createVehicleTravelDetector_conn2link(ILaneConnector* fromLaneConnector,
                                                                         ILink* toLink, double fromDistance,
                                                                         double toDistance,
                                                                         UnitOfMeasure unit = Default) override;
    QList<IVehicleTravelDetector*> createVehicleTravelDetector_conn2conn(ILaneConnector* fromLaneConnector,
                                                                         ILaneConnector* toLaneConnector,
                                                                         double fromDistance, double toDistance,
                                                                         UnitOfMeasure unit = Default) override;
    IVehicleDrivInfoCollector* findVehiInfoCollector(long id) override;
    IVehicleQueueCounter* findVehiQueueCounter(long id) override;
    // The start item of the detector.
    IVehicleTravelDetector* findVehiTravelDetector(long id) override;
    QList<IVehicleDrivInfoCollector*> vehiInfoCollectors() override;
    QList<IVehicleQueueCounter*> vehiQueueCounters() override;
    // Start items only.
    QList<IVehicleTravelDetector*> vehiTravelDetectors() override;
    IVehicleDrivInfoCollector* updateVehiCollector(_VehicleDrivInfoCollector collector) override;
    IVehicleQueueCounter* updateVehiQueueCounter(_VehicleQueueCounter counter) override;
    bool removeVehiCollector(IVehicleDrivInfoCollector* collector) override;
    bool removeVehiQueueCounter(IVehicleQueueCounter* counter) override;
    bool removeVehicleTravelDetector(IVehicleTravelDetector* detector) override;

    // Vehicle types and compositions
    QList<_VehicleType> vehicleTypes() override;
    // Compositions in ascending code.
    QList<Online::VehicleCompositionList> vehicleCompositions() override;
    bool updateVehicleComposition(long id, QList<Online::VehiComposition> compositions) override;
    // Refused (false) while a simulation runs.
    bool removeVehicleComposition(long id) override;

    // Arterial main lines
    // The number and name are not used: a main line takes a new id as its name.
    ITrafficLightMainline* createITrafficLightMainline(int number, QString name, QList<Mainline> mainlines,
                                                       QString& errorText) override;
    QList<int> ITrafficLightMainlineIds() override;
    QList<ITrafficLightMainline*> ITrafficLightMainlines() override;
    ITrafficLightMainline* findITrafficLightMainlines(long id) override;
    bool delTrafficLightMainline(int id) override;

    // Bus lines and stations
    IBusLine* createBusLine(QList<ILink*> links) override;
    IBusStation* createBusStation(ILane* lane, double length, double distance, QString name,
                                  UnitOfMeasure unit = Default) override;
    bool addBusStationToLine(IBusLine* line, IBusStation* station) override;
    bool removeBusStationFromLine(IBusLine* line, IBusStation* station) override;
    bool editBusStationBasicInformation(IBusLine* line, IBusStation* station, int parkingTime,
                                        double getOutPercent, double getOnTimePerPerson,
                                        double getOutTimePerPerson) override;
    bool editBusStation(IBusLine* line, IBusStation* station, QList<Online::PassengerArrivings> arrivals) override;
    bool removeBusStation(IBusStation* station) override;
    bool removeBusLine(IBusLine* line) override;
    QList<IBusLine*> buslines() override;
    IBusLine* findBusline(long id) override;
    IBusLine* findBuslineByFirstLinkId(long linkId) override;
    QList<IBusStation*> busStations() override;
    IBusStation* findBusStation(long id) override;
    QList<IBusStationLine*> findBusStationLineByStationId(long stationId) override;

    // Signal controllers, plans, phases and lamps
    ISignalController* createSignalController(QString name) override;
    ISignalPlan* createSignalPlan(ISignalController* controller, QString name, int cycleTime, int phaseDifference,
                                  int startTime, int endTime) override;
    ISignalPhase* createSignalPlanSignalPhase(ISignalPlan* plan, QString name,
                                              QList<Online::ColorInterval> colorIntervals) override;
    ISignalLamp* createSignalLamp(ISignalPhase* phase, QString name, long fromLaneId, long toLaneId,
                                  double distance) override;
    ISignalLamp* createTrafficSignalLamp(ISignalController* controller, QString name, long fromLaneId,
                                         long toLaneId, double distance) override;
    void addSignalPhaseToLamp(int phaseId, ISignalLamp* lamp) override;
    void removeSignalPhaseFromLamp(int phaseId, ISignalLamp* lamp) override;
    void transferSignalPhase(ISignalPhase* fromPhase, ISignalPhase* toPhase, ISignalLamp* lamp) override;
    // Refused (false) while a simulation runs, as removeSignalPhase,
    // removeSignalPlan and removeSignalController are.
    bool removePhase(ISignalPhase* phase) override;
    void removeSignalPhase(ISignalPlan* plan, long phaseId) override;
    bool removeSignalPlan(ISignalPlan* plan) override;
    bool removeSignalController(ISignalController* controller) override;
    // Always false: callers look the lamp up again.
    bool removeSignalLamp(ISignalLamp* lamp) override;
    ISignalLamp* findSignalLamp(long id) override;
    ISignalPhase* findSignalPhase(long id) override;
    ISignalController* findSignalControllerById(long id) override;
    ISignalController* findSignalControllerByName(QString name) override;
    ISignalPlan* findSignalPlanById(long id) override;
    ISignalPlan* findSignalPlanByName(QString name) override;
    int signalControllerCount() override;
    QList<long> signalControllerIds() override;
    QList<ISignalController*> signalControllers() override;
    int signalLampCount() override;
    QList<long> signalLampIds() override;
    QList<ISignalLamp*> signalLamps() override;
    int signalPlanCount() override;
    QList<long> signalPlanIds() override;
    QList<ISignalPlan*> signalPlans() override;
    // Cross-walk lamps: one per direction of a cross walk; the position in metres.
    ICrosswalkSignalLamp* createCrossWalkSignalLamp(ISignalController* controller, QString name, long crosswalkId,
                                                    QPointF position, bool positive) override;
    void addCrossWalkSignalPhaseToLamp(int phaseId, ICrosswalkSignalLamp* lamp) override;
    QList<ICrosswalkSignalLamp*> crosswalkSignalLamps() override;
    ICrosswalkSignalLamp* findCrosswalkSignalLamp(long id) override;
    void removeCrossWalkSignalLamp(ICrosswalkSignalLamp* lamp) override;

    // Pedestrian types, compositions, layers, regions and path points. Regions
    // and points are created by the derived implementations; removals never
    // ask, and only a triangle's leaves an undo record.
    QList<IPedestrianType> pedestrianTypes() override;
    QList<Online::Pedestrian::PedestrianComposition> pedestrianCompositions() override;
    QList<Online::Pedestrian::LayerInfo> layerInfos() override;
    Online::Pedestrian::LayerInfo addLayerInfo(QString name, double height, bool visible, bool locked) override;
    void removeLayerInfo(long id) override;
    QList<IPedestrianRegion*> pedestrianRegions() override;
    QList<IPedestrianRectRegion*> pedestrianRectRegions() override;
    QList<IPedestrianEllipseRegion*> pedestrianEllipseRegions() override;
    QList<IPedestrianTriangleRegion*> pedestrianTriangleRegions() override;
    QList<IPedestrianFanShapeRegion*> pedestrianFanShapeRegions() override;
    QList<IPedestrianPolygonRegion*> pedestrianPolygonRegions() override;
    QList<IPedestrianSideWalkRegion*> pedestrianSideWalkRegions() override;
    QList<IPedestrianCrossWalkRegion*> pedestrianCrossWalkRegions() override;
    QList<IPedestrianStairRegion*> pedestrianStairRegions() override;
    QList<IPedestrianPathPoint*> pedestrianPathStartPoints() override;
    QList<IPedestrianPathPoint*> pedestrianPathEndPoints() override;
    QList<IPedestrianPathPoint*> pedestrianPathDecisionPoints() override;
    // Any region kind, stairs and gate groups included; an earlier kind wins on a shared id.
    IPedestrianRegion* findPedestrianRegion(long id) override;
    IPedestrianRectRegion* findPedestrianRectRegion(long id) override;
    IPedestrianEllipseRegion* findPedestrianEllipseRegion(long id) override;
    IPedestrianTriangleRegion* findPedestrianTriangleRegion(long id) override;
    IPedestrianFanShapeRegion* findPedestrianFanShapeRegion(long id) override;
    IPedestrianPolygonRegion* findPedestrianPolygonRegion(long id) override;
    IPedestrianSideWalkRegion* findPedestrianSideWalkRegion(long id) override;
    IPedestrianCrossWalkRegion* findPedestrianCrossWalkRegion(long id) override;
    IPedestrianStairRegion* findPedestrianStairRegion(long id) override;
    IPedestrianPathPoint* findPedestrianPathStartPoint(long id) override;
    IPedestrianPathPoint* findPedestrianPathEndPoint(long id) override;
    IPedestrianPathPoint* findPedestrianDecisionPoint(long id) override;
    void removePedestrianRectRegion(IPedestrianRectRegion* region) override;
    void removePedestrianEllipseRegion(IPedestrianEllipseRegion* region) override;
    void removePedestrianTriangleRegion(IPedestrianTriangleRegion* region) override;
    void removePedestrianFanShapeRegion(IPedestrianFanShapeRegion* region) override;
    void removePedestrianPolygonRegion(IPedestrianPolygonRegion* region) override;
    void removePedestrianSideWalkRegion(IPedestrianSideWalkRegion* region) override;
    void removePedestrianCrossWalkRegion(IPedestrianCrossWalkRegion* region) override;
    void removePedestrianStairRegion(IPedestrianStairRegion* region) override;
    void removePedestrianPathStartPoint(IPedestrianPathPoint* point) override;
    void removePedestrianPathEndPoint(IPedestrianPathPoint* point) override;
    void removePedestrianDecisionPoint(IPedestrianPathPoint* point) override;

    // Reduced-speed areas (lane numbers from 0; lengths in metres)
    IReduceSpeedArea* createReduceSpeedArea(Online::DynaReduceSpeedAreaParam param) override;
    void removeReduceSpeedArea(IReduceSpeedArea* area) override;
    QList<IReduceSpeedArea*> reduceSpeedAreas() override;
    IReduceSpeedArea* findReduceSpeedArea(long id) override;
    bool updateReduceSpeedArea(Online::DynaReduceSpeedAreaParam param) override;

    // Road-event zones (lengths in metres unless a unit is given)
    IAccidentZone* createAccidentZone(Online::DynaAccidentZoneParam param) override;
    void removeAccidentZone(IAccidentZone* zone) override;
    bool updateAccidentZone(Online::DynaAccidentZoneParam param) override;
    QList<IAccidentZone*> accidentZones() override;
    IAccidentZone* findAccidentZone(long id) override;
    ILimitedZone* createLimitedZone(Online::DynaLimitedZoneParam param, UnitOfMeasure unit = Default) override;
    bool updateLimitedZone(Online::DynaLimitedZoneParam param, UnitOfMeasure unit = Default) override;
    void removeLimitedZone(ILimitedZone* zone) override;
    QList<ILimitedZone*> limitedZones() override;
    ILimitedZone* findLimitedZone(long id) override;
    IRoadWorkZone* createRoadWorkZone(Online::DynaRoadWorkZoneParam param, UnitOfMeasure unit = Default) override;
    bool updateRoadWorkZone(Online::DynaRoadWorkZoneParam param, UnitOfMeasure unit = Default) override;
    void removeRoadWorkZone(IRoadWorkZone* zone) override;
    QList<IRoadWorkZone*> roadWorkZones() override;
    IRoadWorkZone* findRoadWorkZone(long id) override;
    // Only for a zone on a link that starts at once; lengths in metres, speeds in km/h.
    IReconstruction* createReconstruction(Online::DynaReconstructionParam param, UnitOfMeasure unit = Default) override;
    bool updateReconStruction(Online::DynaReconstructionParam param, UnitOfMeasure unit = Default) override;
    void removeReconstruction(IReconstruction* reconstruction) override;
    QList<IReconstruction*> reconstructions() override;
    IReconstruction* findReconstruction(long id) override;
    double reCalcPassagewayLength(Online::DynaReconstructionParam param, UnitOfMeasure unit = Default) override;

    // Scene attributes
    double sceneScale() override;
    double sceneWidth(UnitOfMeasure unit = Default) override;
    double sceneHeigth(UnitOfMeasure unit = Default) override;
    void setSceneSize(double width, double height, UnitOfMeasure unit = Default) override;
    void setPixelRatio(double scale) override;
    double roadNetArea() override;
    IRoadNet* setNetAttrs(QString name, QString sourceType, QPointF centerPoint, QString backgroundUrl,
                          QJsonObject otherAttrs, UnitOfMeasure unit = Default) override;
    void setBackgroundMapVisible(bool visible) override;
    void setNetGridVisible(bool visible) override;
    // False without a layer manager or for an unknown layer id.
    bool updateLayerInfo(long id, QString name, double height, bool visible, bool locked) override;

protected:
    // Input lengths in metres (unit 2) divided by the network scale (1 when
    // it is not positive); any other unit is taken as scene units. 3D points
    // are divided in single precision, the rest in double.
    static double metricToScene(double value, UnitOfMeasure unit);
    static QPointF metricToScene(const QPointF& point, UnitOfMeasure unit);
    static QList<QVector3D> metricToScene(const QList<QVector3D>& points, UnitOfMeasure unit);
    static QList<double> metricToScene(const QList<double>& values, UnitOfMeasure unit);
    static QList<QMap<QString, QList<QVector3D>>> metricToScene(
        const QList<QMap<QString, QList<QVector3D>>>& lanesWithPoints, UnitOfMeasure unit);

private:
    QSharedPointer<QProcess> mpRecordProcess;
};
