-- The pedestrian network of a file with several networks (the templates of
-- application releases 4 and 4.1): types, compositions, areas, walks, gates,
-- queues, paths, their configurations, detectors and settings. Every table
-- ends with the network id, which is part of its key.

CREATE TABLE PedestrianType (
    pedestrianTypeCode Bigint NOT NULL,
    pedestrianTypeName Varchar(32) NULL,
    radius Float NOT NULL,
    radiusStandardDeviation Float NOT NULL,
    desiredSpeed Float NOT NULL,
    desiredSpeedStandardDeviation Float NOT NULL,
    weight Float NOT NULL,
    weightStandardDeviation Float NOT NULL,
    netId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANTYPE PRIMARY KEY (pedestrianTypeCode, netId)
);

CREATE TABLE PedestrianComposition (
    compositionCode Bigint NOT NULL,
    compositionName Varchar(32) NULL,
    compositionDetail Blob NULL,
    netId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANCOMPOSITION PRIMARY KEY (compositionCode, netId)
);

CREATE TABLE PedestrianRectArea (
    pedestrianRectAreaId Bigint NOT NULL,
    layerId Bigint NOT NULL DEFAULT -1,
    name Varchar(32) NULL,
    color Varchar(32) NOT NULL,
    isObstacle INTEGER NOT NULL,
    isBoardingArea INTEGER NOT NULL DEFAULT 0,
    isAlightingArea INTEGER NOT NULL DEFAULT 0,
    expectSpeedFactor Float NOT NULL,
    rect Blob NOT NULL,
    pos Blob NOT NULL,
    elevation Float NOT NULL,
    rotation Float NOT NULL,
    netId Bigint NOT NULL DEFAULT 0,
    isEvaluationArea INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANRECTAREA PRIMARY KEY (pedestrianRectAreaId, netId)
);

CREATE TABLE PedestrianEllipseArea (
    pedestrianEllipseAreaId Bigint NOT NULL,
    layerId Bigint NOT NULL DEFAULT -1,
    name Varchar(32) NULL,
    color Varchar(32) NOT NULL,
    isObstacle INTEGER NOT NULL,
    isBoardingArea NUMERIC NOT NULL DEFAULT 0,
    isAlightingArea INTEGER NOT NULL DEFAULT 0,
    expectSpeedFactor Float NOT NULL,
    rect Blob NOT NULL,
    pos Blob NOT NULL,
    elevation Float NOT NULL,
    rotation Float NOT NULL,
    netId Bigint NOT NULL DEFAULT 0,
    isEvaluationArea INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANELLIPSEAREA PRIMARY KEY (pedestrianEllipseAreaId, netId)
);

CREATE TABLE PedestrianTriangleArea (
    pedestrianTriangleAreaId Bigint NOT NULL,
    layerId Bigint NOT NULL DEFAULT -1,
    name Varchar(32) NULL,
    color Varchar(32) NOT NULL,
    isObstacle INTEGER NOT NULL,
    isBoardingArea INTEGER NOT NULL DEFAULT 0,
    isAlightingArea INTEGER NOT NULL DEFAULT 0,
    expectSpeedFactor Float NOT NULL,
    rect Blob NOT NULL,
    pos Blob NOT NULL,
    elevation Float NOT NULL,
    rotation Float NOT NULL,
    netId Bigint NOT NULL DEFAULT 0,
    isEvaluationArea INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANTRIANGLEAREA PRIMARY KEY (pedestrianTriangleAreaId, netId)
);

CREATE TABLE PedestrianFanShapeArea (
    pedestrianFanShapeAreaId Bigint NOT NULL,
    layerId Bigint NOT NULL DEFAULT -1,
    name Varchar(32) NULL,
    color Varchar(32) NOT NULL,
    isObstacle INTEGER NOT NULL,
    isBoardingArea INTEGER NOT NULL DEFAULT 0,
    isAlightingArea INTEGER NOT NULL DEFAULT 0,
    expectSpeedFactor Float NOT NULL,
    r1 Float NOT NULL,
    r2 Float NOT NULL,
    startAngle Float NOT NULL,
    sweepAngle Float NOT NULL,
    pos Blob NOT NULL,
    elevation Float NOT NULL,
    rotation Float NOT NULL,
    netId Bigint NOT NULL DEFAULT 0,
    isEvaluationArea INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANFANSHAPEAREA PRIMARY KEY (pedestrianFanShapeAreaId, netId)
);

CREATE TABLE PedestrianPolygonArea (
    pedestrianPolygonAreaId Bigint NOT NULL,
    layerId Bigint NOT NULL DEFAULT -1,
    name Varchar(32) NULL,
    color Varchar(32) NOT NULL,
    isObstacle INTEGER NOT NULL,
    isBoardingArea INTEGER NOT NULL DEFAULT 0,
    isAlightingArea INTEGER NOT NULL DEFAULT 0,
    expectSpeedFactor Float NOT NULL,
    polygon Blob NOT NULL,
    pos Blob NOT NULL,
    elevation Float NOT NULL,
    rotation Float NOT NULL,
    netId Bigint NOT NULL DEFAULT 0,
    isEvaluationArea INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANPOLYGONAREA PRIMARY KEY (pedestrianPolygonAreaId, netId)
);

CREATE TABLE PedestrianSideWalk (
    pedestrianSideWalkId Bigint NOT NULL,
    layerId Bigint NOT NULL DEFAULT -1,
    name Varchar(32) NULL,
    color Varchar(32) NOT NULL,
    expectSpeedFactor Float NOT NULL,
    mainControlPoints Blob NOT NULL,
    leftControlPoints Blob NOT NULL,
    rightControlPoints Blob NOT NULL,
    width Float NOT NULL,
    pos Blob NOT NULL,
    elevation Float NOT NULL,
    rotation Float NOT NULL,
    netId Bigint NOT NULL DEFAULT 0,
    isEvaluationArea INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANSIDEWALK PRIMARY KEY (pedestrianSideWalkId, netId)
);

CREATE TABLE PedestrianCrossWalk (
    pedestrianCrossWalkId Bigint NOT NULL,
    layerId Bigint NOT NULL DEFAULT -1,
    name Varchar(32) NULL,
    color Varchar(32) NOT NULL,
    expectSpeedFactor Float NOT NULL,
    startPoint Blob NOT NULL,
    endPoint Blob NOT NULL,
    width Float NOT NULL,
    redLightSpeedFactor Float NOT NULL,
    crossWalkAngle Float NOT NULL,
    pos Blob NOT NULL,
    elevation Float NOT NULL,
    rotation Float NOT NULL,
    netId Bigint NOT NULL DEFAULT 0,
    isEvaluationArea INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANCROSSWALK PRIMARY KEY (pedestrianCrossWalkId, netId)
);

CREATE TABLE PedestrianGateGroup (
    pedestrianGateGroupId Bigint NOT NULL,
    layerId Bigint NOT NULL DEFAULT -1,
    name Varchar(32) NULL,
    color Varchar(32) NOT NULL,
    startPoint Blob NOT NULL,
    endPoint Blob NOT NULL,
    width Float NOT NULL,
    gateWidth Float NOT NULL,
    gateInterval Float NOT NULL,
    queueLength Float NOT NULL,
    serviceTime Float NOT NULL,
    stopPosRatio Float NOT NULL,
    gateNumber Integer NOT NULL,
    hideIn3D INTEGER NOT NULL,
    pos Blob NOT NULL,
    elevation Float NOT NULL,
    rotation Float NOT NULL,
    netId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANGATEGROUP PRIMARY KEY (pedestrianGateGroupId, netId)
);

CREATE TABLE PedestrianQueueRegion (
    pedestrianQueueRegionId Bigint NOT NULL,
    layerId Bigint NOT NULL DEFAULT -1,
    endLayerId Bigint NOT NULL,
    name Varchar(32) NULL,
    stairType Bigint NOT NULL,
    color Varchar(32) NOT NULL,
    startPoint Blob NOT NULL,
    endPoint Blob NOT NULL,
    width Float NOT NULL,
    startConnectionAreaLength Float NOT NULL,
    endConnectionAreaLength Float NOT NULL,
    transmissionSpeed Float NOT NULL,
    headroom Float NOT NULL,
    clearWidth Float NOT NULL,
    showOnTop INTEGER NOT NULL,
    pos Blob NOT NULL,
    elevation Float NOT NULL,
    rotation Float NOT NULL,
    netId Bigint NOT NULL DEFAULT 0,
    isEvaluationArea INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANQUEUEREGION PRIMARY KEY (pedestrianQueueRegionId, netId)
);

CREATE TABLE PedestrianPathStartPoint (
    pedestrianPathStartPointId Bigint NOT NULL,
    areaId Bigint NOT NULL,
    name VARCHAR(32) NULL,
    pos Blob NOT NULL,
    netId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANPATHSTARTPOINT PRIMARY KEY (pedestrianPathStartPointId, netId)
);

CREATE TABLE PedestrianDecisionPoint (
    pedestrianDecisionPointId Bigint NOT NULL,
    areaId Bigint NOT NULL,
    name VARCHAR(32) NULL,
    pos Blob NOT NULL,
    netId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANDECISIONPOINT PRIMARY KEY (pedestrianDecisionPointId, netId)
);

CREATE TABLE PedestrianPathEndPoint (
    pedestrianPathEndPointId Bigint NOT NULL,
    areaId Bigint NOT NULL,
    pos Blob NOT NULL,
    netId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANPATHENDPOINT PRIMARY KEY (pedestrianPathEndPointId, netId)
);

CREATE TABLE PedestrianPathMiddlePoint (
    pedestrianPathMiddlePointId Bigint NOT NULL,
    areaId Bigint NOT NULL,
    pos Blob NOT NULL,
    netId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANPATHMIDDLEPOINT PRIMARY KEY (pedestrianPathMiddlePointId, netId)
);

CREATE TABLE PedestrianPath (
    pedestrianPathId Bigint NOT NULL,
    pedestrianPathStartPointId Bigint NOT NULL,
    pedestrianPathEndPointId Bigint NOT NULL,
    pedestrianPathMiddlePointIds Blob NULL,
    netId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANPATH PRIMARY KEY (pedestrianPathId, netId),
    CONSTRAINT FK_PDPATH_END FOREIGN KEY (pedestrianPathEndPointId, netId)
        REFERENCES PedestrianPathEndPoint (pedestrianPathEndPointId, netId) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE PedestrianPathStartPointConfigInfo (
    pedestrianPathStartPointId Bigint NOT NULL,
    configInfo Blob NULL,
    netId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANPATHSTARTPOINTCONFIGINFO PRIMARY KEY (pedestrianPathStartPointId, netId),
    CONSTRAINT FK_PEDESTRIANPATHSTARTPOINTCONFIGINFO_START FOREIGN KEY (pedestrianPathStartPointId, netId)
        REFERENCES PedestrianPathStartPoint (pedestrianPathStartPointId, netId)
);

CREATE TABLE PedestrianDecisionPointConfigInfo (
    pedestrianDecisionPointId Bigint NOT NULL,
    configInfo Blob NULL,
    netId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANDECISIONPOINTCONFIGINFO PRIMARY KEY (pedestrianDecisionPointId, netId),
    CONSTRAINT FK_PEDESTRIANDECISIONPOINTCONFIGINFO_START FOREIGN KEY (pedestrianDecisionPointId, netId)
        REFERENCES PedestrianDecisionPoint (pedestrianDecisionPointId, netId)
);

CREATE TABLE PedestrianTravelDetector (
    pedestrianTravelDetectorId Bigint NOT NULL,
    name VARCHAR(32) NULL,
    startRegionId Bigint NOT NULL,
    endRegionId Bigint NOT NULL,
    startRecordTime Bigint NOT NULL,
    endRecordTime Bigint NOT NULL,
    dataInterval Bigint NOT NULL,
    startPosX Real NOT NULL,
    startPosY Real NOT NULL,
    endPosX Real NOT NULL,
    endPosY Real NOT NULL,
    netId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANTRAVELDETECTOR PRIMARY KEY (pedestrianTravelDetectorId, netId)
);

CREATE TABLE PedestrianModelParam (
    maxSpeed Float NOT NULL,
    maxAcce Float NOT NULL,
    reachFinalTargetRadius Float NOT NULL,
    reachMiddleTargetRadius Float NOT NULL,
    reachTempTargetRadius Float NOT NULL,
    detectNewTargetIntervalWhenReachTemp Float NOT NULL,
    detectNewTargetIntervalWhenDetouring Float NOT NULL,
    meshSideLength Float NOT NULL,
    repulsiveForceStartStandard Float NOT NULL,
    densityTooHighStandard INTEGER NOT NULL,
    netId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANMODELPARAM PRIMARY KEY (netId)
);

CREATE TABLE PedestrianHeatmapConfigInfo (
    startRecordTime Bigint NOT NULL DEFAULT 1,
    endRecordTime Bigint NOT NULL DEFAULT 3600,
    dataIntervalTime Bigint NOT NULL DEFAULT 300,
    enableHeatmap INTEGER NOT NULL DEFAULT 0,
    enableGlobalHeatmap INTEGER NOT NULL DEFAULT 0,
    useLatestAggregation INTEGER NOT NULL DEFAULT 1,
    heatmapVisualizationType INTEGER NOT NULL DEFAULT 0,
    autoCalcHeatmapColor INTEGER NOT NULL DEFAULT 1,
    trafficHeatmapColorConfig Blob NULL,
    densityHeatmapColorConfig Blob NULL,
    speedHeatmapColorConfig Blob NULL,
    netId Bigint NOT NULL DEFAULT 0
);

CREATE TABLE PedestrianRegionEvaluationConfigInfo (
    startRecordTime Bigint NOT NULL DEFAULT 1,
    endRecordTime Bigint NOT NULL DEFAULT 3600,
    dataIntervalTime Bigint NOT NULL DEFAULT 300,
    recordTrafficFlow INTEGER NOT NULL DEFAULT 0,
    recordTrafficDensity INTEGER NOT NULL DEFAULT 0,
    recordTrafficSpeed INTEGER NOT NULL DEFAULT 0,
    enableGlobalEvaluation INTEGER NOT NULL DEFAULT 0,
    netId Bigint NOT NULL DEFAULT 0
);

CREATE TABLE LayerInfo (
    id Bigint NOT NULL,
    name Varchar(32) NULL,
    height Float NOT NULL,
    visible INTEGER NOT NULL,
    locked INTEGER NOT NULL,
    netId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_LAYER PRIMARY KEY (id, netId)
);

CREATE TABLE CrossWalkTrafficLight (
    crossWalkTrafficLightId Bigint NOT NULL,
    name VARCHAR(32) NULL,
    signalPhaseId Bigint NOT NULL,
    crossWalkId Bigint NOT NULL,
    pos Blob NOT NULL,
    direction Blob NOT NULL,
    trafficLightId INT NULL,
    signalPhaseIDs Varchar(256) NULL,
    netId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_CROSSWALKTRAFFICLIGHT PRIMARY KEY (crossWalkTrafficLightId, netId)
);
