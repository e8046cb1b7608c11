#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/config/CallDbResult.h"

#include <QtCore/QList>
#include <QtCore/QString>

class Connector;
class ConnectorArea;
class GuideArrow;
class Link;
class LinkType;
class QSqlDatabase;
class BusLine;
class BusStation;
class CrossWalkSignalLamp;
class DecisionPoint;
class DeparturePoint;
class Routing;
class RoutingFLowRatio;
class RoutingFlowByInterval;
class QSqlQuery;
class SignalController;
class SignalLamp;
class VehicleComposition;
class VehicleType;
struct LCStruct;
struct VehicleConsDetail;
template <class Key, class T> class QHash;
class VehicleDetector;
class VehicleQueueCounter;
class VehicleTravelDetector;
class VehicleDrivInfoCollector;
class ReduceSpeedArea;
class AccidentZone;
class RoadWorkZone;
class LimitedZone;
class Reconstruction;
struct LayerDbInfo;
class PedestrianRectArea;
class PedestrianEllipseArea;
class PedestrianTriangleArea;
class PedestrianFanShapeArea;
class PedestrianPolygonArea;
class PedestrianSideWalk;
class PedestrianCrossWalk;
class PedestrianQueueRegion;
class PedestrianGateGroup;
class PedestrianType;
class PedestrianComposition;
class PedestrianPathStartPoint;
class PedestrianDecisionPoint;
class PedestrianPathMiddlePoint;
class PedestrianPathEndPoint;
class PedestrianPathData;
class PedestrianPathStartPointConfigInfo;
class PedestrianDecisionPointConfigInfo;
class PedestrianTravelDetector;
class PedestrianModelParam;
class PedestrianRegionEvaluationParam;
class PedestrianHeatmapParam;

class DriveFollowedModelParam;
class DriveFollowedModelParamOVM;
class DriveFollowedModelParamWiedemann74;
class DriveFollowedModelParamWiedemann99;
class DriveLaneChangedModelParam;
class Logger;
class QPointF;
class SimulateConfiguration;

// Storage of the multi-network schema (stored version 6): one file or
// database holds several networks and every network table carries the
// network id. All members are static and take the connection and the network
// id; every statement is restricted to that network. Records returned by
// pointer are new and owned by the caller; writers never take ownership.
// Failures come back as false, null or empty results and are recorded in
// DBTools::mlCallDbResult or in mlCallDbResult here; nothing is shown.
class VELK_DB_EXPORT DBTools_V6
{
public:
    DBTools_V6() = delete;

    // Failed statements recorded by the checks of this class, oldest first.
    static QList<CallDbResult> mlCallDbResult;

    // The next free id of a table of the network schema within network netId:
    // blocks of 100 reserved in IDGenerater (SQLite), a sequence per table
    // (PostgreSQL). False with id -1 for a name outside the schema (no
    // statement runs), false with id 0 when no block could be reserved.
    static bool getIDByTableName(QSqlDatabase& db, long netId, QString tableName, long& id);
    // Gives an id back: on SQLite it is the next one handed out; always true.
    static bool setIDByTableName(QSqlDatabase& db, long netId, QString tableName, long id);
    // Statement check: false, recorded here, when the query failed.
    static bool validateQuery(QSqlQuery& query);
    // Connection check; on SQLite also that the file has IDGenerater.
    static bool validateDatabase(QSqlDatabase& db);
    // Opens path as the default SQLite connection and checks it.
    static bool openDatabaseForBackup(QSqlDatabase& db, QString path, bool unused);

    // Id tables shared with the single-network storage: whether a name is one
    // of the network schema's id sequences (only these reach SQL), the id
    // column of a table, and a draw from a PostgreSQL sequence (the table's
    // own, else the shared one).
    static bool isIdTable(const QString& tableName);
    static QString idColumnName(const QString& tableName);
    static bool nextSequenceId(QSqlDatabase& db, const QString& tableName, long& id);

    // Detectors, zones, layers and the pedestrian network.
    // Detectors: one writer, id lister and reader per kind. Id listers answer
    // true (a failed statement lists nothing); a missing queue counter or data
    // collector reads as the class defaults.
    static bool insertVehicleDetector(QSqlDatabase& db, long netId, VehicleDetector* detector, bool ownTransaction);
    static bool insertVehicleQueueCounter(QSqlDatabase& db, long netId, VehicleQueueCounter* counter, bool ownTransaction);
    static bool insertVehicleTravelDetector(QSqlDatabase& db, long netId, VehicleTravelDetector* detector, bool ownTransaction);
    static bool insertDrivInfoCollector(QSqlDatabase& db, long netId, VehicleDrivInfoCollector collector, bool ownTransaction);
    static bool selectVehicleDetectorIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static bool selectVehicleQueueCounterIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static bool selectVehicleTravelDetectorIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static bool selectVehicleDrivInfoCollectorIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static VehicleDetector* selectVehicleDetector(QSqlDatabase& db, long netId, long id);
    static VehicleQueueCounter* selectVehicleQueueCounter(QSqlDatabase& db, long netId, long id);
    static VehicleTravelDetector* selectVehicleTravelDetector(QSqlDatabase& db, long netId, long id);
    static VehicleDrivInfoCollector selectVehicleDrivInfoCollector(QSqlDatabase& db, long netId, long id);
    // Reduced-speed areas, road-event zones (written by their scene items) and layers.
    static bool insertReduceSpeedArea(QSqlDatabase& db, long netId, ReduceSpeedArea* area, bool ownTransaction);
    static bool insertLayerInfo(QSqlDatabase& db, long netId, LayerDbInfo info, bool ownTransaction);
    static bool selectReduceSpeedAreaIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static bool selectAccidentZoneIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static bool selectRoadWorkZoneIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static bool selectLimitedZoneIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static bool selectReconstructionIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static bool selectLayerConfigInfoIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static ReduceSpeedArea* selectReduceSpeedArea(QSqlDatabase& db, long netId, long id);
    static AccidentZone* selectAccidentZone(QSqlDatabase& db, long netId, long id);
    static RoadWorkZone* selectRoadWorkZone(QSqlDatabase& db, long netId, long id);
    static LimitedZone* selectLimitedZone(QSqlDatabase& db, long netId, long id);
    static Reconstruction* selectReconstruction(QSqlDatabase& db, long netId, long id);
    static LayerDbInfo* selectLayerConfigInfo(QSqlDatabase& db, long netId, long id);
    // Pedestrian areas, walks, stair regions and gate groups; geometry as data-stream blobs.
    static bool insertRectPedestrianArea(QSqlDatabase& db, long netId, PedestrianRectArea area, bool ownTransaction);
    static bool selectPedestrianRectAreaIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static PedestrianRectArea* selectPedestrianRectArea(QSqlDatabase& db, long netId, long id);
    static bool insertEllipsePedestrianArea(QSqlDatabase& db, long netId, PedestrianEllipseArea area, bool ownTransaction);
    static bool selectPedestrianEllipseAreaIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static PedestrianEllipseArea* selectPedestrianEllipseArea(QSqlDatabase& db, long netId, long id);
    static bool insertTrianglePedestrianArea(QSqlDatabase& db, long netId, PedestrianTriangleArea area, bool ownTransaction);
    static bool selectPedestrianTriangleAreaIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static PedestrianTriangleArea* selectPedestrianTriangleArea(QSqlDatabase& db, long netId, long id);
    static bool insertFanShapePedestrianArea(QSqlDatabase& db, long netId, PedestrianFanShapeArea area, bool ownTransaction);
    static bool selectPedestrianFanShapeAreaIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static PedestrianFanShapeArea* selectPedestrianFanShapeArea(QSqlDatabase& db, long netId, long id);
    static bool insertPolygonPedestrianArea(QSqlDatabase& db, long netId, PedestrianPolygonArea area, bool ownTransaction);
    static bool selectPedestrianPolygonAreaIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static PedestrianPolygonArea* selectPedestrianPolygonArea(QSqlDatabase& db, long netId, long id);
    static bool insertSideWalkPedestrianArea(QSqlDatabase& db, long netId, PedestrianSideWalk area, bool ownTransaction);
    static bool selectPedestrianSideWalkIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static PedestrianSideWalk* selectPedestrianSideWalk(QSqlDatabase& db, long netId, long id);
    static bool insertCrossWalkPedestrianArea(QSqlDatabase& db, long netId, PedestrianCrossWalk area, bool ownTransaction);
    static bool selectPedestrianCrossWalkIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static PedestrianCrossWalk* selectPedestrianCrossWalk(QSqlDatabase& db, long netId, long id);
    static bool insertPedestrianQueueRegion(QSqlDatabase& db, long netId, PedestrianQueueRegion area, bool ownTransaction);
    static bool selectPedestrianQueueRegionIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static PedestrianQueueRegion* selectPedestrianQueueRegion(QSqlDatabase& db, long netId, long id);
    static bool insertPedestrianGateGroup(QSqlDatabase& db, long netId, PedestrianGateGroup area, bool ownTransaction);
    static bool selectPedestrianGateGroupIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static PedestrianGateGroup* selectPedestrianGateGroup(QSqlDatabase& db, long netId, long id);
    // Pedestrian types, compositions, path points, paths, configurations, detectors, settings.
    static bool insertPedestrianType(QSqlDatabase& db, long netId, PedestrianType record, bool ownTransaction);
    static bool selectPedestrianTypeIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static PedestrianType* selectPedestrianType(QSqlDatabase& db, long netId, long id);
    static bool insertPedestrianComposition(QSqlDatabase& db, long netId, PedestrianComposition record, bool ownTransaction);
    static bool selectPedestrianCompositionIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static PedestrianComposition* selectPedestrianComposition(QSqlDatabase& db, long netId, long id);
    static bool insertPedestrianPathStartPoint(QSqlDatabase& db, long netId, PedestrianPathStartPoint record, bool ownTransaction);
    static bool selectPedestrianPathStartPointIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static PedestrianPathStartPoint* selectPedestrianPathStartPoint(QSqlDatabase& db, long netId, long id);
    static bool insertPedestrianDecisionPoint(QSqlDatabase& db, long netId, PedestrianDecisionPoint record, bool ownTransaction);
    static bool selectPedestrianDecisionPointIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static PedestrianDecisionPoint* selectPedestrianDecisionPoint(QSqlDatabase& db, long netId, long id);
    static bool insertPedestrianPathMiddlePoint(QSqlDatabase& db, long netId, PedestrianPathMiddlePoint record, bool ownTransaction);
    static bool selectPedestrianPathMiddlePointIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static PedestrianPathMiddlePoint* selectPedestrianPathMiddlePoint(QSqlDatabase& db, long netId, long id);
    static bool insertPedestrianPathEndPoint(QSqlDatabase& db, long netId, PedestrianPathEndPoint record, bool ownTransaction);
    static bool selectPedestrianPathEndPointIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static PedestrianPathEndPoint* selectPedestrianPathEndPoint(QSqlDatabase& db, long netId, long id);
    static bool insertPedestrianPath(QSqlDatabase& db, long netId, PedestrianPathData record, bool ownTransaction);
    static bool selectPedestrianPathIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static PedestrianPathData* selectPedestrianPath(QSqlDatabase& db, long netId, long id);
    static bool insertPedestrianPathStartPointConfigInfo(QSqlDatabase& db, long netId, PedestrianPathStartPointConfigInfo record, bool ownTransaction);
    static bool selectPedestrianPathStartPointConfigInfoIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static PedestrianPathStartPointConfigInfo* selectPedestrianPathStartPointConfigInfo(QSqlDatabase& db, long netId, long id);
    static bool insertPedestrianDecisionPointConfigInfo(QSqlDatabase& db, long netId, PedestrianDecisionPointConfigInfo record, bool ownTransaction);
    static bool selectPedestrianDecisionPointConfigInfoIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static PedestrianDecisionPointConfigInfo* selectPedestrianDecisionPointConfigInfo(QSqlDatabase& db, long netId, long id);
    static bool insertPedestrianTravelDetector(QSqlDatabase& db, long netId, PedestrianTravelDetector* detector, bool ownTransaction);
    static bool selectPedestrianTravelDetectorIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static PedestrianTravelDetector* selectPedestrianTravelDetector(QSqlDatabase& db, long netId, long id);
    static bool insertPedestrianModelParam(QSqlDatabase& db, long netId, PedestrianModelParam param, bool ownTransaction);
    static PedestrianModelParam* selectPedestrianModelParam(QSqlDatabase& db, long netId);
    static bool insertPedestrianRegionEvaluationParam(QSqlDatabase& db, long netId, PedestrianRegionEvaluationParam param, bool ownTransaction);
    static PedestrianRegionEvaluationParam* selectPedestrianRegionEvaluationParam(QSqlDatabase& db, long netId);
    static bool insertPedestrianHeatmapParam(QSqlDatabase& db, long netId, const PedestrianHeatmapParam& param, bool ownTransaction);
    static PedestrianHeatmapParam* selectPedestrianHeatmapParam(QSqlDatabase& db, long netId);
    // Links, lanes, connectors, connector areas and guide arrows of network netId.
    static bool insertLink(QSqlDatabase& db, long netId, Link* link, bool ownTransaction);
    static bool selectLinkIDs(QSqlDatabase& db, long netId, QList<long>& ids);
    static Link* selectLinkByID(QSqlDatabase& db, long netId, long linkId);
    static bool selectLinkType(QSqlDatabase& db, long netId, QList<LinkType>& linkTypes);
    static bool insertConnector(QSqlDatabase& db, long netId, Connector* connector, bool ownTransaction);
    static bool selectConnectorIDs(QSqlDatabase& db, long netId, QList<long>& ids);
    static Connector* selectConnectorByID(QSqlDatabase& db, long netId, long connectorId);
    static bool insertConnectorArea(QSqlDatabase& db, long netId, ConnectorArea* area, bool ownTransaction);
    static bool selectConnectorAreaIDs(QSqlDatabase& db, long netId, QList<long>& ids);
    static ConnectorArea* selectConnectorAreaByID(QSqlDatabase& db, long netId, long areaId);
    static bool insertGuideArrow(QSqlDatabase& db, long netId, GuideArrow* arrow, bool ownTransaction);
    static bool selectGuideArrowIDs(QSqlDatabase& db, long netId, QList<long>& ids);
    static GuideArrow* selectGuideArrowByID(QSqlDatabase& db, long netId, long arrowId);

    // Signal control, decision points and routings, vehicle demand, bus lines.
    static bool insertTrafficLight(QSqlDatabase& db, long netId, SignalController* controller, bool ownTransaction);
    static bool insertSignalLamp(QSqlDatabase& db, long netId, SignalLamp* lamp, bool ownTransaction);
    static bool insertCrossWalkTrafficLight(QSqlDatabase& db, long netId, CrossWalkSignalLamp* lamp, bool ownTransaction);
    static bool selectTrafficLights(QSqlDatabase& db, long netId, QList<long>& ids);
    static bool selectSignalGroupIDs(QSqlDatabase& db, long netId, QList<long>& ids);
    static bool selectSignalLampIDs(QSqlDatabase& db, long netId, QList<long>& ids);
    static bool selectCrossWalkTrafficLightIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static SignalController* selectTrafficLightByID(QSqlDatabase& db, long netId, long id);
    static SignalController* selectSignalGroupByID(QSqlDatabase& db, long netId, long groupId);
    static SignalLamp* selectSignalLampByID(QSqlDatabase& db, long netId, long id);
    static CrossWalkSignalLamp* selectCrossWalkTrafficLight(QSqlDatabase& db, long netId, long id);
    static bool insertDecisionPoint(QSqlDatabase& db, long netId, DecisionPoint* point, bool ownTransaction);
    static bool insertRouting(QSqlDatabase& db, long netId, Routing* routing, bool ownTransaction);
    static bool insertRoutingFlowRatio(QSqlDatabase& db, long netId, long startTime, RoutingFlowByInterval* interval,
                                       bool ownTransaction);
    static bool insertRoutingLaneConnector(QSqlDatabase& db, long netId, long routingId, long connId, long laneId1, long laneId2, bool ownTransaction);
    static bool selectDecisionPointIDs(QSqlDatabase& db, long netId, QList<long>& ids);
    static DecisionPoint* selectDecisionPointByID(QSqlDatabase& db, long netId, long id);
    static bool selectRoutingIDs(QSqlDatabase& db, long netId, long deciPointId, QList<long>& ids);
    static Routing* selectRoutingByID(QSqlDatabase& db, long netId, long id);
    static bool selectRoutingPartitionByID(QSqlDatabase& db, long netId, QList<RoutingFLowRatio*>& ratios, long routingId);
    static QList<LCStruct*> selectRoutingLaneConnector(QSqlDatabase& db, long netId, long routingId, long connId);
    static bool insertVehicleType(QSqlDatabase& db, long netId, VehicleType type, bool ownTransaction);
    static bool insertVehicleConstitutent(QSqlDatabase& db, long netId, VehicleComposition composition, bool ownTransaction);
    static bool insertVehicleConsDetail(QSqlDatabase& db, long netId, VehicleConsDetail detail, bool ownTransaction);
    static bool insertDeparturePoint(QSqlDatabase& db, long netId, DeparturePoint point, bool ownTransaction);
    static bool selectVehicleType(QSqlDatabase& db, long netId, QHash<long, VehicleType>& types);
    static bool selectVehicleConstitutent(QSqlDatabase& db, long netId, QHash<long, VehicleComposition>& compositions);
    static VehicleComposition selectVehicleComposition(QSqlDatabase& db, long netId, long code);
    static QList<VehicleConsDetail> selectVehicleConsDetail(QSqlDatabase& db, long netId, long code);
    static bool selectDeparturePointIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static DeparturePoint* selectDeparturePoint(QSqlDatabase& db, long netId, QHash<long, VehicleComposition>& compositions, long id);
    static bool insertBusLine(QSqlDatabase& db, long netId, BusLine* line, bool ownTransaction);
    static bool insertBusStation(QSqlDatabase& db, long netId, BusStation* station, bool ownTransaction);
    static BusLine* selectBusLine(QSqlDatabase& db, long netId, long id);
    static bool selectBusLineIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static BusStation* selectBusStation(QSqlDatabase& db, long netId, long id);
    static bool selectBusStationIds(QSqlDatabase& db, long netId, QList<long>& ids);
    // Network record and settings, driving-model parameters and change log
    // of network netId.
    static bool insertNet(QSqlDatabase& db, long netId, QString name, QPointF center, QString sourceType,
                          QString backgroundUrl, QString otherAttrsJson, bool isDefault, bool ownTransaction);
    static bool updateNet(QSqlDatabase& db, long netId, QString name, QString sourceUrl, QString sourceType,
                          QString backgroundUrl, double centerX, double centerY, QString description,
                          QString otherAttrsJson, bool isDefault, bool ownTransaction);
    static bool removeNetData(QSqlDatabase& db, long netId, bool ownTransaction);
    // The current network's display switches into every Configuration row.
    static bool updateConfigIfShowBackgroundMap(QSqlDatabase& db, bool ownTransaction);
    static bool updateConfigIfShowGrid(QSqlDatabase& db, bool ownTransaction);
    static bool saveConfiguration(QSqlDatabase& db, long netId, bool ownTransaction);
    static bool saveNetDisplayConfig(QSqlDatabase& db, long netId, QPointF backgroundMapPos, QPointF viewCenter,
                                     double viewScale, bool ownTransaction);
    static bool saveSimuConfiguration(QSqlDatabase& db, long netId, SimulateConfiguration& config,
                                      bool ownTransaction);
    static bool selectSimuConfiguration(QSqlDatabase& db, long netId, SimulateConfiguration& config);
    static bool selectDriveFollowedModelParam(QSqlDatabase& db, long netId, DriveFollowedModelParam& motor,
                                              DriveFollowedModelParam& nonMotor);
    static bool selectDriveFollowedModelParamOVM(QSqlDatabase& db, long netId, DriveFollowedModelParamOVM& param);
    static bool selectDriveFollowedModelParamWiedemann74(QSqlDatabase& db, long netId,
                                                         DriveFollowedModelParamWiedemann74& param);
    static bool selectDriveFollowedModelParamWiedemann99(QSqlDatabase& db, long netId,
                                                         DriveFollowedModelParamWiedemann99& param);
    static bool selectDriveLaneChangedModelParam(QSqlDatabase& db, long netId, DriveLaneChangedModelParam& param);
    static bool saveDriveFollowedModelParam(QSqlDatabase& db, long netId, DriveFollowedModelParam& param,
                                            bool ownTransaction);
    static bool saveDriveFollowedModelParamOVM(QSqlDatabase& db, long netId, DriveFollowedModelParamOVM& param,
                                               bool ownTransaction);
    static bool saveDriveFollowedModelParamWiedemann74(QSqlDatabase& db, long netId,
                                                       DriveFollowedModelParamWiedemann74& param, bool ownTransaction);
    static bool saveDriveFollowedModelParamWiedemann99(QSqlDatabase& db, long netId,
                                                       DriveFollowedModelParamWiedemann99& param, bool ownTransaction);
    static bool saveDriveLaneChangedModelParam(QSqlDatabase& db, long netId, DriveLaneChangedModelParam& param,
                                               bool ownTransaction);
    static bool logInfo(QSqlDatabase& db, long netId, Logger& logger);
    static bool logInfo(QSqlDatabase& db, long netId, QString operation, QString operDate, long installId);
    static bool logInfoWithPlugin(QSqlDatabase& db, long netId, QString operation, QString operDate, long installId,
                                  QString pluginName, QString pluginVersion, QString pluginUuid,
                                  QString pluginFileName, QString pluginValiCode);
    static bool selectLogger(QSqlDatabase& db, long netId, QList<Logger>& list);
};
