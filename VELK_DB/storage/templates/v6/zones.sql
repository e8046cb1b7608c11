-- Detectors, reduced-speed areas and road-event zones of a file with several
-- networks. The zone tables carry the columns the zone items write.

CREATE TABLE VehicleDetector (
    NetId Bigint NOT NULL,
    vehicleDetectorId Bigint NOT NULL,
    signalGroupID Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    phaseNumber Integer NOT NULL,
    roadId Bigint NOT NULL,
    roadType Varchar(32) NOT NULL,
    laneNumber Integer NOT NULL,
    toLaneNumber Integer NULL,
    length Numeric(9,4) NOT NULL,
    distToTerminal Numeric(9,4) NOT NULL,
    type Varchar(32) NOT NULL,
    maxGreen Integer NOT NULL,
    CONSTRAINT PK_VEHICLEDETECTOR PRIMARY KEY (NetId, vehicleDetectorId),
    CONSTRAINT FK_VEHICLED_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE DetectorVehiType (
    NetId Bigint NOT NULL,
    vehicleDetectorId Bigint NOT NULL,
    vehicleTypeCode Bigint NOT NULL,
    CONSTRAINT PK_DETECTORVEHITYPE PRIMARY KEY (NetId, vehicleDetectorId, vehicleTypeCode),
    CONSTRAINT FK_DETECTOR_DETECTORV_VEHICLED FOREIGN KEY (NetId, vehicleDetectorId)
        REFERENCES VehicleDetector (NetId, vehicleDetectorId) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE VehicleDrivInfoCollecter (
    NetId Bigint NOT NULL,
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
    CONSTRAINT PK_VEHICLEDRIVINFOCOLLECTER PRIMARY KEY (NetId, collecterID),
    CONSTRAINT FK_VEHICLEDRIV_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE VehicleQueueCounter (
    NetId Bigint NOT NULL,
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
    CONSTRAINT PK_VEHICLEQUEUECOUNTER PRIMARY KEY (NetId, QueueCounterID),
    CONSTRAINT FK_VEHICLEQ_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE VehicleTravelDetector (
    NetId Bigint NOT NULL,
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
    CONSTRAINT PK_VEHICLETRAVELDETECTOR PRIMARY KEY (NetId, detectorId),
    CONSTRAINT FK_VEHICLETR_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE ReduceSpeedArea (
    NetId Bigint NOT NULL,
    reduceSpeedAreaID Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    location Numeric(9,2) NOT NULL,
    areaLength Numeric(9,2) NOT NULL,
    roadID Bigint NOT NULL,
    laneNumber Integer NOT NULL,
    toLaneNumber Integer NOT NULL,
    CONSTRAINT PK_REDUCESPEEDAREA PRIMARY KEY (NetId, reduceSpeedAreaID),
    CONSTRAINT FK_REDUCESP_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE ReduceSpeedInterval (
    NetId Bigint NOT NULL,
    intervalID Bigint NOT NULL,
    reduceSpeedAreaID Bigint NOT NULL,
    startTime Integer NOT NULL,
    endTime Integer NOT NULL,
    CONSTRAINT PK_REDUCESPEEDINTERVAL PRIMARY KEY (NetId, intervalID),
    CONSTRAINT FK_REDUCESP_R27_REDUCESP FOREIGN KEY (NetId, reduceSpeedAreaID)
        REFERENCES ReduceSpeedArea (NetId, reduceSpeedAreaID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

-- Keyed by network and id: networks sharing ids keep their own rows.
CREATE TABLE ReduceSpeedVehiType (
    NetId Bigint NOT NULL,
    reduceSpeedVehiTypeId Bigint NOT NULL,
    vehicleTypeCode Bigint NOT NULL,
    reduceSpeedAreaID Bigint NOT NULL,
    avgSpeed Numeric(6,2) NOT NULL,
    speedSD Numeric(6,2) NOT NULL,
    reduceSpeedIntervalId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_REDUCESPEEDVEHITYPE PRIMARY KEY (NetId, reduceSpeedVehiTypeId)
);

CREATE TABLE AccidentZone (
    netId Bigint NOT NULL,
    accidentZoneId Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    location Float NOT NULL,
    zoneLength Float NOT NULL,
    roadId Bigint NOT NULL,
    roadType Varchar(32) NOT NULL,
    duration BIGINT NOT NULL DEFAULT 0,
    startTime BIGINT NOT NULL DEFAULT 0,
    limitedSpeed Numeric(9,3) NOT NULL DEFAULT 10.0,
    controlLength Numeric(9,3) NOT NULL DEFAULT 50.0,
    CONSTRAINT PK_ACCIDENTZONE PRIMARY KEY (netId, accidentZoneId)
);

CREATE TABLE AccidentZoneWithLane (
    netId Bigint NOT NULL,
    accidentZoneId Bigint NOT NULL,
    laneNumber Integer NOT NULL,
    toLaneNumber Integer NOT NULL,
    CONSTRAINT PK_ACCIDENTZONEWITHLANE PRIMARY KEY (netId, accidentZoneId, laneNumber, toLaneNumber),
    CONSTRAINT FK_ACCIDENT_R_32_ACCIDENT FOREIGN KEY (netId, accidentZoneId)
        REFERENCES AccidentZone (netId, accidentZoneId)
);

CREATE TABLE RoadWorkZone (
    netId Bigint NOT NULL,
    roadWorkZoneId BIGINT NOT NULL,
    name VARCHAR(32) NOT NULL,
    location Numeric(12,2) NOT NULL,
    zoneLength Numeric(12,2) NOT NULL,
    limitSpeed Numeric(12,2) NOT NULL,
    roadID BIGINT NOT NULL,
    roadName VARCHAR(32) NOT NULL,
    roadType VARCHAR(32) NOT NULL,
    borrowed INTEGER NOT NULL DEFAULT 0,
    upCautionLength Numeric(9,3) NOT NULL DEFAULT 0,
    upTransitionLength Numeric(9,3) NOT NULL DEFAULT 0,
    upBufferLength Numeric(9,3) NOT NULL DEFAULT 0,
    downTransitionLength Numeric(9,3) NOT NULL DEFAULT 0,
    downTerminationLength Numeric(9,3) NOT NULL DEFAULT 0,
    dispUpCautionLogo INTEGER NOT NULL DEFAULT 0,
    dispUpTransitionLogo INTEGER NOT NULL DEFAULT 0,
    dispBufferLogo INTEGER NOT NULL DEFAULT 0,
    dispDownTransitionLogo INTEGER NOT NULL DEFAULT 0,
    dispTerminationLogo INTEGER NOT NULL DEFAULT 0,
    duration BIGINT NOT NULL DEFAULT 0,
    startTime BIGINT NOT NULL DEFAULT 0,
    roadWorkZoneStartName VARCHAR(32) NOT NULL DEFAULT '',
    confluenceName VARCHAR(32) NOT NULL DEFAULT '',
    limitedSpeedName VARCHAR(32) NOT NULL DEFAULT '',
    driveName VARCHAR(32) NOT NULL DEFAULT '',
    fenceName VARCHAR(32) NOT NULL DEFAULT '',
    roadWorkZoneEndName VARCHAR(32) NOT NULL DEFAULT '',
    removeLimitedSpeedName VARCHAR(32) NOT NULL DEFAULT '',
    createCPUTime BIGINT NOT NULL DEFAULT 0,
    workZoneSceneType INTEGER NOT NULL DEFAULT 1,
    CONSTRAINT PK_RoadWorkZone PRIMARY KEY (netId, roadWorkZoneId)
);

CREATE TABLE RoadWorkZoneWithLane (
    netId Bigint NOT NULL,
    roadWorkZoneId Bigint NOT NULL,
    laneNumber Integer NOT NULL,
    toLaneNumber Integer NOT NULL,
    CONSTRAINT PK_ROADWOKZONEWITHLANE PRIMARY KEY (netId, roadWorkZoneId, laneNumber, toLaneNumber),
    CONSTRAINT FK_ROADWOKZ_R_31_ROADWORK FOREIGN KEY (netId, roadWorkZoneId)
        REFERENCES RoadWorkZone (netId, roadWorkZoneId)
);

CREATE TABLE LimitedZone (
    NetId Bigint NOT NULL,
    limitedZoneId Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    location Float NOT NULL,
    zoneLength Float NOT NULL,
    limitSpeed Float NOT NULL,
    roadId Bigint NOT NULL,
    roadType Varchar(32) NOT NULL,
    CONSTRAINT PK_LIMITEDZONE PRIMARY KEY (NetId, limitedZoneId)
);

CREATE TABLE LimitedZoneWithLane (
    NetId Bigint NOT NULL,
    limitedZoneId Bigint NOT NULL,
    laneNumber Integer NOT NULL,
    toLaneNumber Integer NOT NULL,
    CONSTRAINT PK_LIMITEDZONEWITHLANE PRIMARY KEY (NetId, limitedZoneId, laneNumber, toLaneNumber),
    CONSTRAINT FK_LIMITEDZ_R_63_LIMITEDZ FOREIGN KEY (NetId, limitedZoneId)
        REFERENCES LimitedZone (NetId, limitedZoneId) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE Reconstruction (
    NetId BIGINT NOT NULL,
    reconstructionId BIGINT NOT NULL,
    roadWorkZoneId BIGINT NOT NULL,
    limitedZoneId BIGINT NOT NULL,
    passagewayLength Numeric(9,3) NOT NULL,
    R Numeric(12,3) NOT NULL,
    V Numeric(12,3) NOT NULL,
    phih Numeric(12,3) NOT NULL,
    ih Numeric(12,3) NOT NULL,
    Da Numeric(12,3) NOT NULL,
    Dn Numeric(12,3) NOT NULL,
    Dc Numeric(12,3) NOT NULL,
    length Numeric(12,3) NOT NULL,
    startDateTime BIGINT NOT NULL,
    endDateTime BIGINT NOT NULL,
    borrowedNum Integer NOT NULL,
    CONSTRAINT PK_RECONSTRUCTION PRIMARY KEY (NetId, reconstructionId),
    CONSTRAINT FK_RECONSTR_R60_ROADWORK FOREIGN KEY (NetId, roadWorkZoneId)
        REFERENCES RoadWorkZone (netId, roadWorkZoneId) ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_RECONSTR_R61_ROADWORK FOREIGN KEY (NetId, limitedZoneId)
        REFERENCES LimitedZone (NetId, limitedZoneId) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE PassagewayLanePoint (
    NetId Bigint NOT NULL,
    passagewayLanePointId Bigint NOT NULL,
    reconstructionId Bigint NOT NULL,
    laneId Bigint NOT NULL,
    status Integer NOT NULL,
    x Numeric(12,3) NOT NULL,
    y Numeric(12,3) NOT NULL,
    z Numeric(12,3) NOT NULL,
    number Integer NOT NULL,
    CONSTRAINT PK_PASSAGEWAYLANEPOINT PRIMARY KEY (NetId, passagewayLanePointId),
    CONSTRAINT FK_PASSAGEW_R62_RECONSTR FOREIGN KEY (NetId, reconstructionId)
        REFERENCES Reconstruction (NetId, reconstructionId) ON UPDATE RESTRICT ON DELETE RESTRICT
);
