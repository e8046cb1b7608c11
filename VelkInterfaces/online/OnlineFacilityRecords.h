#pragma once

// Plain records of the extension models' objects as the network and simulation
// interfaces exchange them: parking regions and assignments, toll lanes, points,
// assignments and service times, junctions with turnings and flows, conflict
// point settings of connector areas, and pedestrian compositions, layers,
// generation settings and states. Lengths and positions are metres along the
// road, times seconds, unless a field says otherwise. Interface pointers
// belong to the scene; a record never owns them.
//
// Records that their producers always fill whole are plain aggregates; their
// numbers start at zero rather than indeterminate.

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QVector2D>
#include <QtGui/QVector3D>

class IConnector;
class IJunction;
class ILink;
class IPedestrianRegion;
class IRouting;

namespace Online {

namespace ParkingLot {

// One stall of a parking region.
struct VELKINTERFACES_EXPORT DynaParkingStall
{
    // Ignored when a region is created from the record (the new region's id is used).
    int parkingRegionId = 0;
    int parkingStallType = 0;
    double parkingStallLength = 0.0;
    double parkingStallWidth = 0.0;
    double location = 0.0;
};

// A roadside parking region (createParkingRegion, updateParkingRegion).
struct VELKINTERFACES_EXPORT DynaParkingRegion
{
    int id = 0;
    QString name;
    double location = 0.0;
    double length = 0.0;
    int roadId = 0; // link id
    int laneNumber = 0;
    int findParkingStallStrategy = -1;
    int parkingStallPos = -1;
    int arrangeType = 0;
    int firstAttract = 0;
    int midAttract = 0;
    int lastAttract = 0;
    double menaValue = 0.0; // mean of the parking-time distribution
    double variance = 1.0;
    double parkingSpeed = 5.0; // m/s
    double joinGap = 5.0;      // s
    int parkingType = 0;
    int attract = 0;
    int startTime = 0;
    int endTime = 999999;
    QList<DynaParkingStall> stalls;
};

// One item of a parking-duration distribution.
struct VELKINTERFACES_EXPORT DynaParkingParkTime
{
    int parkingTimeDisId = 0;
    int time = 0; // s
    double prop = 0.0;
};

// A parking-duration distribution.
struct VELKINTERFACES_EXPORT DynaParkingTimeDis
{
    int id = -1;
    QString name;
    QList<DynaParkingParkTime> items;
};

// One row of the parking-parameter table.
struct VELKINTERFACES_EXPORT DynaParkRegionVehicleDisDetail
{
    int parkingRoutingId = 0;
    int parkingRegionId = 0;
    int vehicleType = 1;
    double prop = 0.0; // percent
    int parkingTimeDisId = 0;
    // With no free stall: 1 queue and wait, 2 give up parking.
    int parkingSelection = 0;
};

// The parking shares of one time interval of a route.
struct VELKINTERFACES_EXPORT DynaRoutingDisVehicleInfo
{
    int startTime = 0;
    int endTime = 0;
    QList<DynaParkRegionVehicleDisDetail> details;
};

// The parking assignment along one route through a parking decision point.
struct VELKINTERFACES_EXPORT DynaParkDisInfo
{
    // Null in the single entry listed when no route passes the point.
    IRouting* pRouting = nullptr;
    QList<DynaRoutingDisVehicleInfo> vehicleDisInfos;
};

} // namespace ParkingLot

namespace TollStation {

// A toll point of a toll lane.
struct VELKINTERFACES_EXPORT DynaTollPoint
{
    int id = 0;
    int tollLaneId = 0;
    int timeDisId = 0;
    double location = 0.0;
    int tollType = -1; // electronic or manual
    bool enabled = false;
};

// A toll lane (createTollLane, updateTollLane).
struct VELKINTERFACES_EXPORT DynaTollLane
{
    int id = 0;
    QString name;
    double location = 0.0;
    double length = 0.0;
    int roadId = 0;
    int laneNumber = 0;
    double tollLaneLength = 0.0;
    int limitSpeedDisId = 0;
    int startTime = 0;
    int endTime = 0;
    QList<DynaTollPoint> tollPoints;
};

// Electronic-toll share of one toll route and lane, 0 to 1.
struct VELKINTERFACES_EXPORT DynaTollEtcConfig
{
    int tollRoutingId = 0;
    int tollLaneId = 0;
    double etcRatio = 0.0;
};

// Share of one vehicle type sent along a toll route to a toll lane.
struct VELKINTERFACES_EXPORT DynaTollVehicleDisDetail
{
    int tollRoutingId = 0;
    int tollLaneId = 0;
    double prop = 0.0;
};

struct VELKINTERFACES_EXPORT DynaTollVehicleDis
{
    int vehicleCode = 0;
    QList<DynaTollVehicleDisDetail> details;
};

// One time interval of a route through a toll decision point.
struct VELKINTERFACES_EXPORT DynaTollIntervalInfo
{
    int startTime = 0;
    int endTime = 0;
    QList<DynaTollEtcConfig> etcConfigs;
    QList<DynaTollVehicleDis> vehicleDis;
};

// The toll assignment along one route through a toll decision point.
struct VELKINTERFACES_EXPORT DynaTollDisInfo
{
    // Null in the single entry listed when no route passes the point.
    IRouting* pRouting = nullptr;
    QList<DynaTollIntervalInfo> intervalInfos;
};

// A stop time at a manual toll point with its share.
struct VELKINTERFACES_EXPORT DynaTollTimeDisDetail
{
    double time = 0.0; // s
    double prop = 0.0;
};

// A passing speed at an electronic toll point with its share.
struct VELKINTERFACES_EXPORT DynaTollSpeedDisDetail
{
    double limitSpeed = 0.0; // km/h
    double prop = 0.0;
};

struct VELKINTERFACES_EXPORT DynaTollParkingTime
{
    int vehicleType = 0;
    QList<DynaTollTimeDisDetail> timeDisDetails;
    QList<DynaTollSpeedDisDetail> speedDisDetails;
};

// A toll service-time distribution.
struct VELKINTERFACES_EXPORT DynaTollParkingTimeDis
{
    int id = 0;
    QString name;
    QList<DynaTollParkingTime> items;
};

} // namespace TollStation

namespace Junction {

struct VELKINTERFACES_EXPORT FlowTimeInterval
{
    int timeId = 0;
    int startTime = 0;
    int endTime = 0;
};

// One turning of a junction.
struct VELKINTERFACES_EXPORT TurnningBaseInfo
{
    int turningId = 0;
    int turningNum = 0;
    QString name;
    ILink* pFromLink = nullptr;
    ILink* pToLink = nullptr;
    QString direction;
    QString turnType;
    QList<IConnector*> connectors;
};

// The flow of one turning in one period.
struct VELKINTERFACES_EXPORT FlowTurning
{
    IJunction* pJunction = nullptr;
    FlowTimeInterval timeInterval;
    TurnningBaseInfo turning;
    int inputFlow = 0;
    int realFlow = 0;
    double relativeError = 0.0;
};

struct VELKINTERFACES_EXPORT JunctionFlow
{
    int junctionId = 0;
    QList<FlowTurning> flowTurnings;
};

// A pedestrian crossing inside a junction area.
struct VELKINTERFACES_EXPORT PedestrianCrosswalkInfo
{
    int crosswalkId = 0;
    QString name;
    QString directionCode; // decimal code of the crossing's direction
    QList<QPointF> polygon;
};

// getJunctionDetail.
struct VELKINTERFACES_EXPORT JunctionDetail
{
    int junctionId = 0;
    QString name;
    QList<int> linkIds;
    QList<int> connectorIds;
    QList<TurnningBaseInfo> turnings;
    QList<int> signalControlIds;
    int signalControlId = 0;
    QList<PedestrianCrosswalkInfo> crosswalks;
    QList<QPointF> polygon;
};

} // namespace Junction

namespace Intersection {

// True for a cross-point key: four unsigned decimal integers (ASCII digits)
// separated by single commas, nothing else (no blank, sign or line end). The
// pairs are (from-lane id, to-lane id) of the two lane connectors in ascending
// order.
VELKINTERFACES_EXPORT bool isCrossPointKey(const QString& key);

// The setting of one cross point.
struct VELKINTERFACES_EXPORT IntersectionParam
{
    bool dontCare = false;
    // 0 first has priority, 1 first yields, 2 conflict ignored, 3 equal right of way.
    int priorityType = 3;
    QString interactionSolutionName;
};

// The cross-point settings of one connector area.
struct VELKINTERFACES_EXPORT ConnectorAreaIntersectionParam
{
    int connectorAreaId = 0;
    QPointF centerPoint; // scene units
    QHash<QString, IntersectionParam> params; // keyed by cross-point key
};

} // namespace Intersection

namespace Pedestrian {

struct VELKINTERFACES_EXPORT PedestrianComposition
{
    int compositionCode = 0;
    QString name;
    QMap<int, double> compositionDetail; // pedestrian type code to share
};

// A pedestrian layer (addLayerInfo, layerInfos).
struct VELKINTERFACES_EXPORT LayerInfo
{
    int id = 0;
    QString name = QStringLiteral("图层");
    double height = 0.0;
    bool visible = true;
    bool locked = false;
    QList<IPedestrianRegion*> regions;
};

// One generation interval of a pedestrian path start point.
struct VELKINTERFACES_EXPORT GenPedestrianInfo
{
    int timeInterval = 0; // s
    int pedestrianCount = 0;
    int compositionCode = -1;
};

// One distribution interval over paths.
struct VELKINTERFACES_EXPORT PedestrianTrafficDistributionInfo
{
    int timeInterval = 0; // s
    QMap<int, int> pathRatios; // path id to relative weight
};

struct VELKINTERFACES_EXPORT PedestrianPathStartPointConfigInfo
{
    int pedestrianPathStartPointId = 0;
    QList<GenPedestrianInfo> genPedestrianInfos;
    QList<PedestrianTrafficDistributionInfo> trafficDistributionInfos;
};

struct VELKINTERFACES_EXPORT PedestrianDecisionPointConfigInfo
{
    int pedestrianDecisionPointId = 0;
    // Incoming path id to its distribution intervals over the onward paths.
    QMap<int, QList<PedestrianTrafficDistributionInfo>> pathDistributions;
};

// The current state of one pedestrian (getPedestriansStatusByRegionId).
struct VELKINTERFACES_EXPORT PedestrianStatus
{
    int pedestrianId = 0;
    QPointF pos;            // m
    double elevation = 0.0; // m
    QVector2D speedVector;  // m/s
    QVector2D acceleration; // m/s²
    QVector2D direction;    // heading = angle of the line from the origin to it
    int pedestrianType = 0;
    QVector3D auxVector;
    double radius = 0.0; // m
};

} // namespace Pedestrian

} // namespace Online
