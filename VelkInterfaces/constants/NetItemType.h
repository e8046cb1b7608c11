#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"

// The type number that each kind of network scene item reports from type().
// Every value is QGraphicsItem::UserType (65536) plus a fixed offset; the scene
// registries, editing tools, loaders, engine worker kinds and plug-in hooks tell
// item kinds apart by them. The class is never instantiated for its data.
//
// Declaration order is part of the published interface and is not the order of
// value in two places (GReconstructionType before GLimitedZoneType,
// GFlowerfedType before G3DpointType).
class VELKINTERFACES_EXPORT NetItemType
{
private:
    // QGraphicsItem::UserType; checked against Qt in NetItemType.cpp.
    static constexpr int UserTypeBase = 65536;

public:
    static constexpr int GVertexType = UserTypeBase + 1;
    static constexpr int GLinkType = UserTypeBase + 2;
    static constexpr int GLaneType = UserTypeBase + 3;
    static constexpr int GConnectorType = UserTypeBase + 4;
    static constexpr int GLaneConnectorType = UserTypeBase + 5;
    static constexpr int GDecisionType = UserTypeBase + 6;
    static constexpr int GDeparturePointType = UserTypeBase + 7;
    static constexpr int GVehicleType = UserTypeBase + 8;
    static constexpr int GSignalLampType = UserTypeBase + 9;
    static constexpr int GVehicleDrivInfoCollecterType = UserTypeBase + 10;
    static constexpr int GVehicleQueueCounterType = UserTypeBase + 11;
    static constexpr int GVehicleTravelDetectorType = UserTypeBase + 12;
    static constexpr int GReduceSpeedAreaType = UserTypeBase + 13;
    static constexpr int GBusStationType = UserTypeBase + 14;
    static constexpr int GBusLineType = UserTypeBase + 15;
    static constexpr int GGuideArrowType = UserTypeBase + 16;
    static constexpr int GConnectorAreaType = UserTypeBase + 17;
    static constexpr int GLinkCenterType = UserTypeBase + 18;
    static constexpr int GVehicleDetectorType = UserTypeBase + 19;
    static constexpr int GRectPedestrianAreaType = UserTypeBase + 20;
    static constexpr int GEllipsePedestrianAreaType = UserTypeBase + 21;
    static constexpr int GTrianglePedestrianAreaType = UserTypeBase + 22;
    static constexpr int GFanShapePedestrianAreaType = UserTypeBase + 23;
    static constexpr int GPolygonPedestrianAreaType = UserTypeBase + 24;
    static constexpr int GSideWalkPedestrianAreaType = UserTypeBase + 25;
    static constexpr int GCrossWalkPedestrianAreaType = UserTypeBase + 26;
    static constexpr int GStairRegionAreaType = UserTypeBase + 27;
    static constexpr int GPedestrianGateGroupType = UserTypeBase + 28;
    static constexpr int GPedestrianGateType = UserTypeBase + 29;
    static constexpr int GPedestrianPathPointType = UserTypeBase + 30;
    static constexpr int GPedestrianPathStartPointType = UserTypeBase + 31;
    static constexpr int GPedestrianPathEndPointType = UserTypeBase + 32;
    // Not drawn; only path planning uses it.
    static constexpr int GPedestrianPathVirtualPointType = UserTypeBase + 33;
    static constexpr int GPedestrianPathType = UserTypeBase + 34;
    static constexpr int GCrossWalkTrafficLightType = UserTypeBase + 35;
    static constexpr int GPedestrianDecisionPointType = UserTypeBase + 36;
    static constexpr int GPedestrianTravelDetectorType = UserTypeBase + 37;

    // A lane and a lane connector as plain objects; no scene item reports these.
    static constexpr int LaneType = UserTypeBase + 101;
    static constexpr int LaneConnectorType = UserTypeBase + 102;

    static constexpr int GRsuType = UserTypeBase + 1001;
    static constexpr int GRoadWorkZoneType = UserTypeBase + 1002;
    static constexpr int GAccidentZoneType = UserTypeBase + 1003;
    static constexpr int GReconstructionType = UserTypeBase + 1005;
    static constexpr int GLimitedZoneType = UserTypeBase + 1004;

    static constexpr int GTollLane = UserTypeBase + 2001;
    static constexpr int GTollPoint = UserTypeBase + 2002;
    static constexpr int GTollDeciPoint = UserTypeBase + 2003;
    // Editing-tool kinds: adding / removing a route of a toll decision point.
    static constexpr int GTollAddRouting = UserTypeBase + 2004;
    static constexpr int GTollDelRouting = UserTypeBase + 2005;

    static constexpr int GEvaluateAreaType = UserTypeBase + 1050;
    static constexpr int GJunctionType = UserTypeBase + 4001;

    static constexpr int GParkingGarageOffroad = UserTypeBase + 30000;
    static constexpr int GParkingRegion = UserTypeBase + 30001;
    static constexpr int GParkingStall = UserTypeBase + 30002;
    static constexpr int GParkingDeciPoint = UserTypeBase + 30003;
    // Editing-tool kinds: adding / removing a route of a parking decision point.
    static constexpr int GAddParkingDeciRouter = UserTypeBase + 30004;
    static constexpr int GDelParkingDeciRouter = UserTypeBase + 30005;

    static constexpr int GLimitLane = UserTypeBase + 40001;
    static constexpr int GNetText = UserTypeBase + 40002;
    static constexpr int GNetImage = UserTypeBase + 40003;

    static constexpr int GFlowerfedType = UserTypeBase + 50005;
    static constexpr int G3DpointType = UserTypeBase + 50004;
    static constexpr int GBaseSurfaceType = UserTypeBase + 50006;
};
