-- Detectors, reduced-speed areas, road-event zones, layers and the pedestrian
-- network of a single-network file, with the default layer, pedestrian types,
-- composition and walking-model parameters.

CREATE TABLE VehicleDetector (
    vehicleDetectorId Bigint NOT NULL,
    signalGroupID Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    phaseNumber Integer NOT NULL,
    roadId Bigint NOT NULL,
    roadType Varchar(32) NOT NULL,
    laneNumber Integer NOT NULL,
    toLaneNumber Integer with null,
    length Numeric(9,4) NOT NULL,
    distToTerminal Numeric(9,4) NOT NULL,
    type Varchar(32) NOT NULL,
    maxGreen Integer NOT NULL,
    CONSTRAINT PK_VEHICLEDETECTOR PRIMARY KEY (vehicleDetectorId),
    CONSTRAINT FK_VEHICLED_R_33_SIGNALGR FOREIGN KEY (signalGroupID)
        REFERENCES SignalGroup (signalGroupID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE DetectorVehiType (
    vehicleDetectorId Bigint NOT NULL,
    vehicleTypeCode Bigint NOT NULL,
    CONSTRAINT PK_DETECTORVEHITYPE PRIMARY KEY (vehicleDetectorId, vehicleTypeCode),
    CONSTRAINT FK_DETECTOR_DETECTORV_VEHICLED FOREIGN KEY (vehicleDetectorId)
        REFERENCES VehicleDetector (vehicleDetectorId) ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_DETECTOR_DETECTORV_VEHICLET FOREIGN KEY (vehicleTypeCode)
        REFERENCES VehicleType (vehicleTypeCode) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE VehicleQueueCounter (
    QueueCounterID Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    roadID Bigint NOT NULL,
    laneNumber Integer NOT NULL,
    toLaneNumber Integer NOT NULL,
    x Numeric(15,5) NOT NULL,
    y Numeric(15,5) NOT NULL,
    z Numeric(9,2) NULL,
    speedLowLimit Numeric(6,2) NOT NULL,
    speedUpLimit Numeric(6,2) NOT NULL,
    maxDistInterval Numeric(9,2) NOT NULL,
    maxQueueLength Numeric(9,2) NOT NULL,
    startTime Integer NOT NULL,
    endTime Integer NOT NULL,
    distance Numeric(9,2) NOT NULL,
    dataInterval Integer NOT NULL,
    countInterval Integer NOT NULL,
    CONSTRAINT PK_VEHICLEQUEUECOUNTER PRIMARY KEY (QueueCounterID)
);

CREATE TABLE VehicleTravelDetector (
    detectorId Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    startRoadId Bigint NOT NULL,
    start_laneNumber Integer NULL,
    start_toLaneNumber Integer NULL,
    startDist Numeric(9,2) NOT NULL,
    startX Numeric(15,5) NOT NULL,
    startY Numeric(15,5) NOT NULL,
    teminalRoadId Bigint NOT NULL,
    teminal_laneNumber Integer NULL,
    teminal_toLaneNumber Integer NULL,
    teminalDist Numeric(9,2) NOT NULL,
    teminalX Numeric(15,5) NOT NULL,
    teminalY Numeric(15,5) NOT NULL,
    startTime Integer NOT NULL,
    endTime Integer NOT NULL,
    dataInterval Integer NOT NULL,
    shortestDistance Numeric(12,2) NOT NULL,
    CONSTRAINT PK_VEHICLETRAVELDETECTOR PRIMARY KEY (detectorId)
);

CREATE TABLE VehicleDrivInfoCollecter (
    collecterID Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    roadID Bigint NOT NULL,
    laneNumber Integer NOT NULL,
    toLaneNumber Integer NOT NULL,
    x Numeric(15,5) NOT NULL,
    y Numeric(15,5) NOT NULL,
    z Numeric(9,2) NOT NULL,
    distance Numeric(9,2) NULL,
    dataInterval Integer NOT NULL,
    startTime Integer NOT NULL,
    endTime Integer NOT NULL,
    CONSTRAINT PK_VEHICLEDRIVINFOCOLLECTER PRIMARY KEY (collecterID)
);

CREATE TABLE ReduceSpeedArea (
    reduceSpeedAreaID Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    location Numeric(9,2) NOT NULL,
    areaLength Numeric(9,2) NOT NULL,
    roadID Bigint NOT NULL,
    laneNumber Integer NOT NULL,
    toLaneNumber Integer NOT NULL,
    CONSTRAINT PK_REDUCESPEEDAREA PRIMARY KEY (reduceSpeedAreaID)
);

CREATE TABLE ReduceSpeedInterval (
    intervalID Bigint NOT NULL,
    reduceSpeedAreaID Bigint NOT NULL,
    startTime Integer NOT NULL,
    endTime Integer NOT NULL,
    CONSTRAINT PK_REDUCESPEEDINTERVAL PRIMARY KEY (intervalID),
    CONSTRAINT FK_REDUCESP_R27_REDUCESP FOREIGN KEY (reduceSpeedAreaID)
        REFERENCES ReduceSpeedArea (reduceSpeedAreaID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE ReduceSpeedVehiType (
    reduceSpeedVehiTypeId Bigint NOT NULL,
    vehicleTypeCode Bigint NOT NULL,
    reduceSpeedAreaID Bigint NOT NULL,
    avgSpeed Numeric(6, 2) NOT NULL,
    speedSD Numeric(6, 2) NOT NULL,
    reduceSpeedIntervalId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_REDUCESPEEDVEHITYPE PRIMARY KEY (reduceSpeedVehiTypeId),
    CONSTRAINT FK_REDUCESP_REDUCESPE_VEHICLET FOREIGN KEY (vehicleTypeCode)
        REFERENCES VehicleType (vehicleTypeCode) ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_REDUCESP_REDUCESPE_INTERVAL FOREIGN KEY (reduceSpeedIntervalId)
        REFERENCES ReduceSpeedInterval (reduceSpeedIntervalId) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE AccidentZone (
    accidentZoneId Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    location Float NOT NULL,
    zoneLength Float NOT NULL,
    roadId Bigint NOT NULL,
    roadType Varchar(32) NOT NULL,
    duration BIGINT NOT NULL DEFAULT 0,
    startTime BIGINT NOT NULL DEFAULT 0,
    limitedSpeed Numeric(9, 3) NOT NULL DEFAULT 10.0,
    controlLength Numeric(9, 3) NOT NULL DEFAULT 50.0,
    CONSTRAINT PK_ACCIDENTZONE PRIMARY KEY (accidentZoneId)
);

CREATE TABLE AccidentZoneInterval (
    intervalID Bigint NOT NULL,
    accidentZoneID Bigint NOT NULL,
    startTime Bigint NOT NULL,
    endTime Bigint NOT NULL,
    zoneLength Numeric(9, 3) NOT NULL,
    location Numeric(9, 3) NOT NULL,
    limitedSpeed Numeric(9, 2) NOT NULL,
    controlLength Numeric(9, 2) NOT NULL,
    lAccidentZoneWithLaneNumber TEXT NOT NULL,
    CONSTRAINT PK_ACCIDENTZONEINTERVAL PRIMARY KEY (intervalID),
    CONSTRAINT FK_ACCIDENTZONEINTERVAL_ACCIDENTZONE FOREIGN KEY (accidentZoneID)
        REFERENCES AccidentZone (accidentZoneId)
);

CREATE TABLE AccidentZoneWithLane (
    accidentZoneId Bigint NOT NULL,
    laneNumber Integer NOT NULL,
    toLaneNumber Integer NOT NULL,
    CONSTRAINT PK_ACCIDENTZONEWITHLANE PRIMARY KEY (accidentZoneId, laneNumber, toLaneNumber),
    CONSTRAINT FK_ACCIDENT_R_32_ACCIDENT FOREIGN KEY (accidentZoneId)
        REFERENCES AccidentZone (accidentZoneId)
);

CREATE TABLE RoadWorkZone (
    roadWorkZoneId BIGINT NOT NULL,
    name VARCHAR(32) NOT NULL,
    location Numeric(12, 2) NOT NULL,
    zoneLength Numeric(12, 2) NOT NULL,
    limitSpeed Numeric(12, 2) NOT NULL,
    roadID BIGINT NOT NULL,
    roadName VARCHAR(32) NULL,
    roadType VARCHAR(32) NOT NULL,
    borrowed INTEGER NOT NULL,
    upCautionLength Numeric(9, 3) NOT NULL,
    upTransitionLength Numeric(9, 3) NOT NULL,
    upBufferLength Numeric(9, 3) NOT NULL,
    downTransitionLength Numeric(9, 3) NOT NULL,
    downTerminationLength Numeric(9, 3) NOT NULL,
    dispUpCautionLogo INTEGER NOT NULL,
    dispUpTransitionLogo INTEGER NOT NULL,
    dispBufferLogo INTEGER NOT NULL,
    dispDownTransitionLogo INTEGER NOT NULL,
    dispTerminationLogo INTEGER NOT NULL,
    duration BIGINT NOT NULL,
    startTime BIGINT NOT NULL,
    roadWorkZoneStartName VARCHAR(32) NOT NULL,
    confluenceName VARCHAR(32) NOT NULL,
    limitedSpeedName VARCHAR(32) NOT NULL,
    driveName VARCHAR(32) NOT NULL,
    fenceName VARCHAR(32) NOT NULL,
    roadWorkZoneEndName VARCHAR(32) NOT NULL,
    removeLimitedSpeedName VARCHAR(32) NOT NULL,
    createCPUTime BIGINT NOT NULL,
    workZoneSceneType INTEGER NOT NULL DEFAULT 1,
    CONSTRAINT PK_RoadWorkZone PRIMARY KEY (roadWorkZoneId)
);

CREATE TABLE RoadWorkZoneWithLane (
    roadWorkZoneId Bigint NOT NULL,
    laneNumber Integer NOT NULL,
    toLaneNumber Integer NOT NULL,
    CONSTRAINT PK_ROADWOKZONEWITHLANE PRIMARY KEY (roadWorkZoneId, laneNumber, toLaneNumber),
    CONSTRAINT FK_ROADWOKZ_R_31_ROADWORK FOREIGN KEY (roadWorkZoneId)
        REFERENCES RoadWorkZone (roadWorkZoneId)
);

CREATE TABLE LimitedZone (
    limitedZoneId Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    location Float NOT NULL,
    zoneLength Float NOT NULL,
    limitSpeed Float NOT NULL,
    roadId Bigint NOT NULL,
    roadType Varchar(32) NOT NULL,
    CONSTRAINT PK_LIMITEDZONE PRIMARY KEY (limitedZoneId)
);

CREATE TABLE LimitedZoneWithLane (
    limitedZoneId Bigint NOT NULL,
    laneNumber Integer NOT NULL,
    toLaneNumber Integer NOT NULL,
    CONSTRAINT PK_LIMITEDZONEWITHLANE PRIMARY KEY (limitedZoneId, laneNumber, toLaneNumber),
    CONSTRAINT FK_LIMITEDZ_R_63_LIMITEDZ FOREIGN KEY (limitedZoneId)
        REFERENCES LimitedZone (limitedZoneId) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE Reconstruction (
    reconstructionId BIGINT NOT NULL,
    roadWorkZoneId BIGINT NOT NULL,
    limitedZoneId BIGINT NOT NULL,
    passagewayLength Numeric(9, 3) NOT NULL,
    R Numeric(12, 3) NOT NULL,
    V Numeric(12, 3) NOT NULL,
    phih Numeric(12, 3) NOT NULL,
    ih Numeric(12, 3) NOT NULL,
    Da Numeric(12, 3) NOT NULL,
    Dn Numeric(12, 3) NOT NULL,
    Dc Numeric(12, 3) NOT NULL,
    length Numeric(12, 3) NOT NULL,
    startDateTime BIGINT NOT NULL,
    endDateTime BIGINT NOT NULL,
    borrowedNum Integer NOT NULL,
    CONSTRAINT PK_RECONSTRUCTION PRIMARY KEY (reconstructionId),
    CONSTRAINT FK_RECONSTR_R60_ROADWORK FOREIGN KEY (roadWorkZoneId)
        REFERENCES RoadWorkZone (roadWorkZoneId) ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_RECONSTR_R61_ROADWORK FOREIGN KEY (limitedZoneId)
        REFERENCES LimitedZone (limitedZoneId) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE PassagewayLanePoint (
    passagewayLanePointId Bigint NOT NULL,
    reconstructionId Bigint NOT NULL,
    laneId Bigint NOT NULL,
    status Integer NOT NULL,
    x Numeric(12, 3) NOT NULL,
    y Numeric(12, 3) NOT NULL,
    z Numeric(12, 3) NOT NULL,
    number Integer NOT NULL,
    CONSTRAINT PK_PASSAGEWAYLANEPOINT PRIMARY KEY (passagewayLanePointId),
    CONSTRAINT FK_PASSAGEW_R62_RECONSTR FOREIGN KEY (reconstructionId)
        REFERENCES Reconstruction (reconstructionId) ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_PASSAGEW_R63_LANE FOREIGN KEY (laneId)
        REFERENCES Lane (laneID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE LayerInfo (
    id Bigint NOT NULL,
    name Varchar(32) NULL,
    height Float NOT NULL,
    visible INTEGER NOT NULL,
    locked INTEGER NOT NULL,
    CONSTRAINT PK_LAYER PRIMARY KEY (id)
);

INSERT INTO LayerInfo (id, name, height, visible, locked) VALUES (1, '基础1', 0.0, 1, 0);

CREATE TABLE PedestrianRectArea (
    pedestrianRectAreaId Bigint NOT NULL,
    name Varchar(32) NULL,
    color Varchar(32) NOT NULL,
    isObstacle INTEGER NOT NULL,
    expectSpeedFactor Float NOT NULL,
    rect Blob NOT NULL,
    pos Blob NOT NULL,
    rotation Float NOT NULL,
    isBoardingArea INTEGER NOT NULL DEFAULT 0,
    isAlightingArea INTEGER NOT NULL DEFAULT 0,
    elevation Float NOT NULL DEFAULT 0,
    layerId Bigint NOT NULL DEFAULT -1,
    isEvaluationArea INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANRECTAREA PRIMARY KEY (pedestrianRectAreaId)
);

CREATE TABLE PedestrianEllipseArea (
    pedestrianEllipseAreaId Bigint NOT NULL,
    name Varchar(32) NULL,
    color Varchar(32) NOT NULL,
    isObstacle INTEGER NOT NULL,
    expectSpeedFactor Float NOT NULL,
    rect Blob NOT NULL,
    pos Blob NOT NULL,
    rotation Float NOT NULL,
    isBoardingArea INTEGER NOT NULL DEFAULT 0,
    isAlightingArea INTEGER NOT NULL DEFAULT 0,
    elevation Float NOT NULL DEFAULT 0,
    layerId Bigint NOT NULL DEFAULT -1,
    isEvaluationArea INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANELLIPSEAREA PRIMARY KEY (pedestrianEllipseAreaId)
);

CREATE TABLE PedestrianTriangleArea (
    pedestrianTriangleAreaId Bigint NOT NULL,
    name Varchar(32) NULL,
    color Varchar(32) NOT NULL,
    isObstacle INTEGER NOT NULL,
    expectSpeedFactor Float NOT NULL,
    rect Blob NOT NULL,
    pos Blob NOT NULL,
    rotation Float NOT NULL,
    isBoardingArea INTEGER NOT NULL DEFAULT 0,
    isAlightingArea INTEGER NOT NULL DEFAULT 0,
    elevation Float NOT NULL DEFAULT 0,
    layerId Bigint NOT NULL DEFAULT -1,
    isEvaluationArea INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANTRIANGLEAREA PRIMARY KEY (pedestrianTriangleAreaId)
);

CREATE TABLE PedestrianFanShapeArea (
    pedestrianFanShapeAreaId Bigint NOT NULL,
    name Varchar(32) NULL,
    color Varchar(32) NOT NULL,
    isObstacle INTEGER NOT NULL,
    expectSpeedFactor Float NOT NULL,
    r1 Float NOT NULL,
    r2 Float NOT NULL,
    startAngle Float NOT NULL,
    sweepAngle Float NOT NULL,
    pos Blob NOT NULL,
    rotation Float NOT NULL,
    isBoardingArea INTEGER NOT NULL DEFAULT 0,
    isAlightingArea INTEGER NOT NULL DEFAULT 0,
    elevation Float NOT NULL DEFAULT 0,
    layerId Bigint NOT NULL DEFAULT -1,
    isEvaluationArea INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANFANSHAPEAREA PRIMARY KEY (pedestrianFanShapeAreaId)
);

CREATE TABLE PedestrianPolygonArea (
    pedestrianPolygonAreaId Bigint NOT NULL,
    name Varchar(32) NULL,
    color Varchar(32) NOT NULL,
    isObstacle INTEGER NOT NULL,
    expectSpeedFactor Float NOT NULL,
    polygon Blob NOT NULL,
    pos Blob NOT NULL,
    rotation Float NOT NULL,
    isBoardingArea INTEGER NOT NULL DEFAULT 0,
    isAlightingArea INTEGER NOT NULL DEFAULT 0,
    elevation Float NOT NULL DEFAULT 0,
    layerId Bigint NOT NULL DEFAULT -1,
    isEvaluationArea INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANPOLYGONAREA PRIMARY KEY (pedestrianPolygonAreaId)
);

CREATE TABLE PedestrianSideWalk (
    pedestrianSideWalkId Bigint NOT NULL,
    name Varchar(32) NULL,
    color Varchar(32) NOT NULL,
    expectSpeedFactor Float NOT NULL,
    mainControlPoints Blob NOT NULL,
    leftControlPoints Blob NOT NULL,
    rightControlPoints Blob NOT NULL,
    width Float NOT NULL,
    pos Blob NOT NULL,
    rotation Float NOT NULL,
    elevation Float NOT NULL DEFAULT 0,
    layerId Bigint NOT NULL DEFAULT -1,
    isEvaluationArea INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANSIDEWALK PRIMARY KEY (pedestrianSideWalkId)
);

CREATE TABLE PedestrianCrossWalk (
    pedestrianCrossWalkId Bigint NOT NULL,
    name Varchar(32) NULL,
    color Varchar(32) NOT NULL,
    expectSpeedFactor Float NOT NULL,
    startPoint Blob NOT NULL,
    endPoint Blob NOT NULL,
    width Float NOT NULL,
    redLightSpeedFactor Float NOT NULL,
    crossWalkAngle Float NOT NULL,
    pos Blob NOT NULL,
    rotation Float NOT NULL,
    elevation Float NOT NULL DEFAULT 0,
    layerId Bigint NOT NULL DEFAULT -1,
    isEvaluationArea INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANCROSSWALK PRIMARY KEY (pedestrianCrossWalkId)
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
    isEvaluationArea INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_PEDESTRIANQUEUEREGION PRIMARY KEY (pedestrianQueueRegionId)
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
    CONSTRAINT PK_PEDESTRIANGATEGROUP PRIMARY KEY (pedestrianGateGroupId)
);

CREATE TABLE PedestrianType (
    pedestrianTypeCode Bigint NOT NULL,
    templateCode Bigint NOT NULL DEFAULT 1,
    pedestrianTypeName Varchar(32) NULL,
    radius Float NOT NULL,
    radiusStandardDeviation Float NOT NULL,
    desiredSpeed Float NOT NULL,
    desiredSpeedStandardDeviation Float NOT NULL,
    weight Float NOT NULL,
    weightStandardDeviation Float NOT NULL,
    CONSTRAINT PK_PEDESTRIANTYPE PRIMARY KEY (pedestrianTypeCode)
);

INSERT INTO PedestrianType (pedestrianTypeCode, templateCode, pedestrianTypeName, radius,
    radiusStandardDeviation, desiredSpeed, desiredSpeedStandardDeviation, weight,
    weightStandardDeviation) VALUES
    (1, 1, '男士', 0.35, 0.05, 1.2, 0.2, 65.0, 15.0),
    (2, 2, '女士', 0.35, 0.05, 1.2, 0.2, 50.0, 15.0),
    (3, 3, '老人', 0.35, 0.05, 1.0, 0.2, 55.0, 15.0),
    (4, 4, '儿童', 0.25, 0.05, 1.0, 0.2, 30.0, 15.0);

-- compositionDetail: a count and (type code, share) pairs in data-stream form.
CREATE TABLE PedestrianComposition (
    compositionCode Bigint NOT NULL,
    compositionName Varchar(32) NULL,
    compositionDetail Blob NULL,
    CONSTRAINT PK_PEDESTRIANCOMPOSITION PRIMARY KEY (compositionCode)
);

INSERT INTO PedestrianComposition (compositionCode, compositionName, compositionDetail) VALUES
    (1, '默认', X'00000004000000014039000000000000000000024039000000000000000000034039000000000000000000044039000000000000');

CREATE TABLE PedestrianPathStartPoint (
    pedestrianPathStartPointId Bigint NOT NULL,
    areaId Bigint NOT NULL,
    name VARCHAR(32) NULL,
    pos Blob NOT NULL,
    CONSTRAINT PK_PEDESTRIANPATHSTARTPOINT PRIMARY KEY (pedestrianPathStartPointId)
);

CREATE TABLE PedestrianDecisionPoint (
    pedestrianDecisionPointId Bigint NOT NULL,
    areaId Bigint NOT NULL,
    name VARCHAR(32) NULL,
    pos Blob NOT NULL,
    CONSTRAINT PK_PEDESTRIANDECISIONPOINT PRIMARY KEY (pedestrianDecisionPointId)
);

CREATE TABLE PedestrianPathMiddlePoint (
    pedestrianPathMiddlePointId Bigint NOT NULL,
    areaId Bigint NOT NULL,
    pos Blob NOT NULL,
    CONSTRAINT PK_PEDESTRIANPATHMIDDLEPOINT PRIMARY KEY (pedestrianPathMiddlePointId)
);

CREATE TABLE PedestrianPathEndPoint (
    pedestrianPathEndPointId Bigint NOT NULL,
    areaId Bigint NOT NULL,
    pos Blob NOT NULL,
    CONSTRAINT PK_PEDESTRIANPATHENDPOINT PRIMARY KEY (pedestrianPathEndPointId)
);

CREATE TABLE PedestrianPath (
    pedestrianPathId Bigint NOT NULL,
    pedestrianPathStartPointId Bigint NOT NULL,
    pedestrianPathEndPointId Bigint NOT NULL,
    pedestrianPathMiddlePointIds Blob NULL,
    CONSTRAINT PK_PEDESTRIANPATH PRIMARY KEY (pedestrianPathId),
    CONSTRAINT FK_PDPATH_END FOREIGN KEY (pedestrianPathEndPointId)
        REFERENCES PedestrianPathEndPoint (pedestrianPathEndPointId) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE PedestrianPathStartPointConfigInfo (
    pedestrianPathStartPointId Bigint NOT NULL,
    configInfo Blob NULL,
    CONSTRAINT PK_PEDESTRIANPATHSTARTPOINTCONFIGINFO PRIMARY KEY (pedestrianPathStartPointId),
    CONSTRAINT FK_PEDESTRIANPATHSTARTPOINTCONFIGINFO_START FOREIGN KEY (pedestrianPathStartPointId)
        REFERENCES PedestrianPathStartPoint (pedestrianPathStartPointId)
);

CREATE TABLE PedestrianDecisionPointConfigInfo (
    pedestrianDecisionPointId Bigint NOT NULL,
    configInfo Blob NULL,
    CONSTRAINT PK_PEDESTRIANDECISIONPOINTCONFIGINFO PRIMARY KEY (pedestrianDecisionPointId),
    CONSTRAINT FK_PEDESTRIANDECISIONPOINTCONFIGINFO_START FOREIGN KEY (pedestrianDecisionPointId)
        REFERENCES PedestrianDecisionPoint (pedestrianDecisionPointId)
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
    CONSTRAINT PK_PEDESTRIANTRAVELDETECTOR PRIMARY KEY (pedestrianTravelDetectorId)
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
    densityTooHighStandard INTEGER NOT NULL
);

INSERT INTO PedestrianModelParam (maxSpeed, maxAcce, reachFinalTargetRadius,
    reachMiddleTargetRadius, reachTempTargetRadius, detectNewTargetIntervalWhenReachTemp,
    detectNewTargetIntervalWhenDetouring, meshSideLength, repulsiveForceStartStandard,
    densityTooHighStandard) VALUES (3.0, 5.0, 2.0, 4.0, 15.0, 0.5, 2.5, 0.5, 4.0, 7);

CREATE TABLE PedestrianRegionEvaluationConfigInfo (
    startRecordTime Bigint NOT NULL DEFAULT 1,
    endRecordTime Bigint NOT NULL DEFAULT 3600,
    dataIntervalTime Bigint NOT NULL DEFAULT 300,
    recordTrafficFlow INTEGER NOT NULL DEFAULT 0,
    recordTrafficDensity INTEGER NOT NULL DEFAULT 0,
    recordTrafficSpeed INTEGER NOT NULL DEFAULT 0,
    enableGlobalEvaluation INTEGER NOT NULL DEFAULT 0
);
