#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VELK_DB/records/config/CallDbResult.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

class LinkType;
class PedestrianComposition;
class PedestrianType;
class QSqlQuery;
class BusLine;
class BusStation;
class CrossWalkSignalLamp;
class DecisionPoint;
class DeparturePoint;
class RoutingFLowRatio;
class RoutingFlowByInterval;
class SignalController;
class SignalLamp;
class TrafficLightMainline;
class VehicleComposition;
class VehicleType;
struct VehicleConsDetail;
class QVariant;
class Routing;
class Vertex;
class Connector;
class ConnectorArea;
class GuideArrow;
class Link;
class LinkType;
class QJsonObject;
struct LCStruct;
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
class Net;
class QPointF;
class SimulateConfiguration;

// The storage layer of network files and databases. Holds no data of its own
// beyond the static state below; every operation is static and takes the
// connection first.
class VELK_DB_EXPORT DBTools : public QObject
{
public:
    DBTools();
    ~DBTools() override;

    // The schema version of the open database; 6 or more is the multi-network
    // schema, in which every table carries the column NetId.
    static int dbVer();
    static void setDbVersion(int version);

    // Qt SQL driver of the open database: "QSQLITE" or "QPSQL".
    static QString mDbDriver;
    // Failed database calls collected so far, oldest first.
    static QList<CallDbResult> mlCallDbResult;

    // The next free id of a network-file table (unique within the network);
    // false when the table is not one of the network file's (id -1, no SQL) or
    // when no id can be drawn (a failed block reservation leaves id 0).
    // Multi-network files are served by DBTools_V6.
    static bool getIDByTableName(QSqlDatabase& db, QString tableName, long& id);
    // The raw backgroundMap column of the network's Configuration row (the
    // row of netId in the multi-network schema); empty without a row.
    static QByteArray selectBackgroundMap(QSqlDatabase& db, long netId);
    // Storage frame: connection settings, opening, checks and schema utilities.
    static QString mDbHost;
    static int mDbPort;
    static QString mDbName;
    static QString mDbUser;
    static QString mDbPassword;
    // Network id -> id-sequence name -> cached free ids / highest id reserved.
    static QHash<long, QHash<QString, QList<long>>> mhId;
    static QHash<long, QHash<QString, long>> mhNetMaxId;
    // Loading caches; their Parts say who owns the records.
    static QHash<long, QList<Vertex*>> mhLinkVertex;
    static QHash<long, Routing*> mhRouting;
    static QHash<long, QHash<long, QList<LCStruct*>>> mhRoutingLC;
    // Keys of the file-head scrambling, read from the configuration when the
    // library loads (an obfuscation of the file head, not a protection).
    static QString encryptKey1;
    static QString encryptKey1_ver2;
    static QString encryptKey2;
    static QString encryptKey2_ver2;

    // Opens the network file at path (SQLite) or the configured server
    // database (PostgreSQL) into db, checks, upgrades and classifies it.
    static bool openDatabase(QSqlDatabase& db, QString path, bool clearIdCache);
    // Connection check; failures are recorded in mlCallDbResult.
    static bool validateDatabase(QSqlDatabase& db);
    // Statement check right after exec(); failures are recorded.
    static bool validateQuery(QSqlQuery& query);
    // Writes every collected failure as one critical message.
    static void logError(QSqlDatabase& db);
    // versionId of the first DbVersion row; 0 without a row.
    static long selectDbVersion(QSqlDatabase& db);
    // Whether the stored enumeration words are English (sets gSpecialWords).
    static void judgeIsInter(QSqlDatabase& db);
    // Table names and primary keys of the SQLite file, read once.
    static void metadata(QSqlDatabase& db);
    static QHash<QString, QString> tablePK();
    static bool hasTable(QSqlDatabase& db, QString tableName);
    static bool tableHasField(QSqlDatabase& db, QString tableName, QString fieldName);
    static bool tableHasFieldValue(QSqlDatabase& db, QString tableName, QString fieldName, QVariant value);
    // Adds the missing columns; false when a column could not be added.
    static bool alterTable(QSqlDatabase& db, QString tableName, QStringList fieldNames,
                           QStringList fieldTypes, QStringList defaultValues);
    static bool checkConstraint(QSqlDatabase& db, QString sql);
    static bool vacuumDb(QSqlDatabase& db);

    // File-head scrambling (toggles: applying one twice restores the file).
    static bool encryptDecryptFile(QSqlDatabase& db, QString path, QString key);
    static bool encryptDecryptFile(QSqlDatabase& db, QString path);
    static bool encryptDecryptFileByKey1(QSqlDatabase& db, QString path, int version);
    static bool encryptDecryptFileByKey2(QSqlDatabase& db, QString path, int version);
    // Re-stores the head of a readable network file; the file's connection
    // may already be closed. A file noted as scrambled at rest gets the
    // toggles it was opened with back; any other the key of mDbVer.
    static bool encryptFile(QSqlDatabase& db, QString path);
    // Notes the key variants (1, 2) whose toggles made the file at path open,
    // so that encryptFile stores it as it was found; an empty list forgets it.
    static void noteScrambledAtRest(const QString& path, const QList<int>& variants);

    // Switches db from the open network file to the configured export server
    // and empties network 1 there.
    static bool transToPostgreSql(QSqlDatabase& db);

    // Schema upgrade, default content and legacy files.
    // Brings an SQLite network file to the current schema; additive and
    // repeatable, failures only logged. Called by openDatabase.
    static void updateDatabase(QSqlDatabase& db);
    // Default rows of network netId (English or Chinese stored words) in a
    // database whose tables carry NetId; false when a check failed.
    static bool initDictionary(QSqlDatabase& db, long netId, bool english);
    // True for a version-1 file (its misspelled "Nnumber" columns).
    static bool hasErrorFieldName(QSqlDatabase& db);
    // Adds to a version-1 file what the version-2 readers expect.
    static void updateDatabase1x(QSqlDatabase& db);
    // Converts the stored words of a single-network file to English.
    static void updateZhToEn(QSqlDatabase& db);
    // Creates the loaded plug-in's missing tables with their id sequences.
    static void createPluginTables(QSqlDatabase& db);
    // Whether the stored CREATE text of an SQLite table contains text
    // (LIKE, ASCII case ignored); false for a missing table.
    static bool tableSqlContains(QSqlDatabase& db, const QString& tableName, const QString& text);
    // Detectors, zones, layers and the pedestrian network (caller owns returned records).
    // Detectors: one writer, id lister and reader per kind. Id listers list only
    // detectors whose roads exist; a missing queue counter or data collector
    // reads as the class defaults.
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
    // Signal control: controllers with plans, phases and colours, vehicle and
    // cross-walk lamps, main lines. Controllers read are registered in gNet.
    static bool insertTrafficLight(QSqlDatabase& db, long netId, SignalController* controller, bool ownTransaction);
    static bool insertSignalLamp(QSqlDatabase& db, long netId, SignalLamp* lamp, bool ownTransaction);
    static bool insertCrossWalkTrafficLight(QSqlDatabase& db, long netId, CrossWalkSignalLamp* lamp, bool ownTransaction);
    static bool insertTrafficLightMainline(QSqlDatabase& db, long netId, TrafficLightMainline* mainline, bool ownTransaction);
    static bool selectTrafficLights(QSqlDatabase& db, long netId, QList<long>& ids);
    static SignalController* selectTrafficLightByID(QSqlDatabase& db, long netId, long id);
    static bool selectSignalGroupIDs(QSqlDatabase& db, long netId, QList<long>& ids);
    static SignalController* selectSignalGroupByID(QSqlDatabase& db, long netId, long groupId);
    static bool selectSignalLampIDs(QSqlDatabase& db, long netId, QList<long>& ids);
    static SignalLamp* selectSignalLampByID(QSqlDatabase& db, long netId, long id);
    static bool selectCrossWalkTrafficLightIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static CrossWalkSignalLamp* selectCrossWalkTrafficLight(QSqlDatabase& db, long netId, long id);
    static bool selectMainlineIDs(QSqlDatabase& db, long netId, QList<long>& ids);
    static TrafficLightMainline* selectTrafficLightMainlineByID(QSqlDatabase& db, long netId, long id);
    // Decision points and routings; the loader fills mhRouting and mhRoutingLC first.
    static bool insertDecisionPoint(QSqlDatabase& db, long netId, DecisionPoint* point, bool ownTransaction);
    static bool insertRouting(QSqlDatabase& db, long netId, Routing* routing, bool ownTransaction);
    static bool insertRoutingFlowRatio(QSqlDatabase& db, long netId, long startTime, RoutingFlowByInterval* interval, bool ownTransaction);
    static bool insertRoutingLaneConnector(QSqlDatabase& db, long netId, long routingId, long connId, long laneId1, long laneId2, bool ownTransaction);
    static bool selectDecisionPointIDs(QSqlDatabase& db, long netId, QList<long>& ids);
    static DecisionPoint* selectDecisionPointByID(QSqlDatabase& db, long netId, long id);
    static bool selectRoutingIDs(QSqlDatabase& db, long netId, long deciPointId, QList<long>& ids);
    static Routing* selectRoutingByID(QSqlDatabase& db, long netId, long id);
    static bool selectRoutingPartitionByID(QSqlDatabase& db, long netId, QList<RoutingFLowRatio*>& ratios, long routingId);
    static void selectRoutings(QSqlDatabase& db, long netId);
    static void selectRoutingLCs(QSqlDatabase& db, long netId);
    static QList<LCStruct*> selectRoutingLaneConnector(QSqlDatabase& db, long netId, long routingId, long connId);
    // Vehicle types, compositions and departure points.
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
    // Bus stations and lines with their stops and passenger arrivals.
    static bool insertBusStation(QSqlDatabase& db, long netId, BusStation* station, bool ownTransaction);
    static bool insertBusLine(QSqlDatabase& db, long netId, BusLine* line, bool ownTransaction);
    static bool selectBusStationIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static BusStation* selectBusStation(QSqlDatabase& db, long netId, long id);
    static bool selectBusLineIds(QSqlDatabase& db, long netId, QList<long>& ids);
    static BusLine* selectBusLine(QSqlDatabase& db, long netId, long id);
private:
    // Steps shared by the control writers and readers: whether the database
    // holds several networks (the call then goes to DBTools_V6), a statement
    // run with its check, and the ending of a writer's own transaction.
    static bool controlIsMultiNetwork(QSqlDatabase& db);
    static bool controlExecChecked(QSqlQuery& query);
    static bool controlFinishTransaction(QSqlDatabase& db, bool ownTransaction, bool result);
    // Appends the first column of every row as an id; false (recorded) when the statement fails.
    static bool controlAppendIds(QSqlDatabase& db, const QString& sql, QList<long>& ids);
    // The same with values bound to the statement's "?" placeholders in order.
    static bool controlAppendIds(QSqlDatabase& db, const QString& sql, QList<long>& ids,
                                 const QList<QVariant>& values);
public:
    // Links, lanes and vertices. Readers hand out heap records that the
    // caller owns and enter links and lanes in gNet.
    static bool insertLink(QSqlDatabase& db, long netId, Link* link, bool ownTransaction);
    static bool insertLinks(QSqlDatabase& db, long netId, QList<Link*>& links, bool ownTransaction);
    static bool selectLinkIDs(QSqlDatabase& db, long netId, QList<long>& ids);
    static Link* selectLinkByID(QSqlDatabase& db, long netId, long linkId);
    static QList<Link*> selectLinks(QSqlDatabase& db, long netId);
    static bool selectLinkType(QSqlDatabase& db, long netId, QList<LinkType>& linkTypes);
    // Appends every link's vertices to mhLinkVertex (which owns them).
    static bool selectLinksVertex(QSqlDatabase& db, long netId);
    // "x,y;x,y..." of a point-list object.
    static QString breakPoints(QJsonObject object);
    static bool checkLinkVertex(QSqlDatabase& db, long linkId, long vertexId);
    static bool checkNodeVertex(QSqlDatabase& db, long nodeId, long vertexId);

    // Connectors, connector areas and guide arrows. The connector reader
    // needs the links and lanes already in gNet and enters the connector there.
    static bool insertConnector(QSqlDatabase& db, long netId, Connector* connector, bool ownTransaction);
    static bool insertConnectors(QSqlDatabase& db, long netId, QList<Connector*>& connectors,
                                 bool ownTransaction);
    static bool selectConnectorIDs(QSqlDatabase& db, long netId, QList<long>& ids);
    static Connector* selectConnectorByID(QSqlDatabase& db, long netId, long connectorId);
    static bool insertConnectorArea(QSqlDatabase& db, long netId, ConnectorArea* area, bool ownTransaction);
    static bool insertConnectorAreas(QSqlDatabase& db, long netId, QList<ConnectorArea*> areas,
                                     bool ownTransaction);
    static bool selectConnectorAreaIDs(QSqlDatabase& db, long netId, QList<long>& ids);
    static ConnectorArea* selectConnectorAreaByID(QSqlDatabase& db, long netId, long areaId);
    static QList<ConnectorArea*> selectConnectorAreas(QSqlDatabase& db, long netId);
    // Whether every connector belongs to a connector area.
    static bool checkConnectorArea(QSqlDatabase& db, long netId);
    static bool insertGuideArrow(QSqlDatabase& db, long netId, GuideArrow* arrow, bool ownTransaction);
    static bool selectGuideArrowIDs(QSqlDatabase& db, long netId, QList<long>& ids);
    static GuideArrow* selectGuideArrowByID(QSqlDatabase& db, long netId, long arrowId);

    // The 14 flag columns of VehicleTraceOption, in table order.
    static const QStringList& vehicleTraceOptionColumns();
    // Id generator. Safe from several threads: one lock, and a connection
    // of the calling thread's own when db belongs to another thread.
    static bool setIDByTableName(QSqlDatabase& db, QString tableName, long id);
    static bool getID(QSqlDatabase& db, long& id);
    static QString getIDName(QString tableName);
    static long getMaxID(QSqlDatabase& db, long netId, QString tableName);
    static bool getMaxIdByAllTables(QSqlDatabase& db, long& id, QString schema);
    static bool initSequence(QSqlDatabase& db, QString schema);
    static void setImporting(bool importing);
    static bool updateIds(QSqlDatabase& db, bool ownTransaction);
    // Blocks of 100 ids held in memory (the configuration's "__cacheid",
    // read at opening), or one id at a time.
    static void setCachedId(bool cached);

    // Network record and network-wide settings. selectNetById and
    // selectNetIdByName fill gNet and return it (null without a row).
    static bool insertNet(QSqlDatabase& db, long netId, QString name, QPointF center, QString sourceType,
                          QString backgroundUrl, QString otherAttrsJson, bool ownTransaction);
    static bool insertNet(QSqlDatabase& db, long netId, QString name, QPointF center, QString sourceType,
                          QString backgroundUrl, QJsonObject otherAttrs, bool ownTransaction);
    static bool insertNet(QSqlDatabase& db, bool ownTransaction);
    static bool updateNet(QSqlDatabase& db, long netId, QString name, QPointF center, QString sourceType,
                          QString backgroundUrl, QJsonObject otherAttrs, bool ownTransaction);
    static bool updateNet(QSqlDatabase& db, long netId, bool ownTransaction);
    static bool removeNetData(QSqlDatabase& db, long netId, bool ownTransaction);
    static bool saveConfiguration(QSqlDatabase& db, long netId, bool ownTransaction);
    static bool updateConfigIfShowBackgroundMap(QSqlDatabase& db, bool ownTransaction);
    static bool updateConfigIfShowGrid(QSqlDatabase& db, bool ownTransaction);
    static bool saveNetDisplayConfig(QSqlDatabase& db, long netId, QPointF backgroundMapPos, QPointF viewCenter,
                                     double viewScale, bool ownTransaction);
    static bool saveSimuConfiguration(QSqlDatabase& db, long netId, SimulateConfiguration& config,
                                      bool ownTransaction);
    static bool selectSimuConfiguration(QSqlDatabase& db, long netId, SimulateConfiguration& config);
    static long selectMaxNetId(QSqlDatabase& db);
    static Net* selectNetById(QSqlDatabase& db, long netId);
    static bool selectNetId(QSqlDatabase& db, long netId);
    static Net* selectNetIdByName(QSqlDatabase& db, QString name);
    static QList<Net> selectNets(QSqlDatabase& db);

    // Driving-model parameters: readers fill the caller's records and keep
    // what the database lacks.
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

    // Change log (table Logger).
    static bool logInfo(QSqlDatabase& db, long netId, Logger logger);
    static bool logInfo(QSqlDatabase& db, long netId, QString operation, QString operDate, long installId);
    static bool logInfoWithPlugin(QSqlDatabase& db, long netId, QString operation, QString operDate, long installId,
                                  QString pluginName, QString pluginVersion, QString pluginUuid,
                                  QString pluginFileName, QString pluginValiCode);
    static bool selectLogger(QSqlDatabase& db, long netId, QList<Logger>& list);
    // Record families add their storage operations above this line.

private:
    static int mDbVer;
    static bool mbCachedId;
    static bool mbImporting;
    static bool mbLinkHasRoadId;
    static bool mbConnectorHasAreaId;
    static QStringList mlTableName;
    static QHash<QString, QString> mhTablePK;

    // Makes db the default connection with the current settings and opens it.
    static void connectTo(QSqlDatabase& db);
    // Reads the scrambling keys from the configuration once.
    static void loadScrambleKeys();
};

// The connection of the open network file or database.
extern VELK_DB_EXPORT QSqlDatabase gDB;
// Second connection, used by the backup of the multi-network storage.
extern VELK_DB_EXPORT QSqlDatabase gDBForBackup;
// Path of the open network file (kept by the main window).
extern VELK_DB_EXPORT QString gsDbPath;
// Link types of the loaded network and the font families offered by the GUI.
extern VELK_DB_EXPORT QList<LinkType> glLinkType;
extern VELK_DB_EXPORT QStringList glFontFamilies;
// Pedestrian types and compositions of the loaded network, by id.
extern VELK_DB_EXPORT QHash<long, PedestrianType> ghPedestrianType;
extern VELK_DB_EXPORT QHash<long, PedestrianComposition> ghPedestrianComposition;
