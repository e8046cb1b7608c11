-- The frame of every single-network file: the version row, the id sequences,
-- the historical tables that nothing reads, and the tables whose rows only
-- the schema upgrade and the default content write.

CREATE TABLE DbVersion (
    versionId Bigint NOT NULL,
    appVersion Varchar(32) NOT NULL,
    updateContent Varchar(1024) NOT NULL,
    updateSql Text NOT NULL,
    updateDate Varchar(8) NOT NULL,
    CONSTRAINT PK_DBVERSION PRIMARY KEY (versionId)
);

INSERT INTO DbVersion (versionId, appVersion, updateContent, updateSql, updateDate) VALUES (
    5, 'EmptyNet_V1.00.05', '增加表VehiTraceOption，设置车辆轨迹输出选项',
    'CREATE TABLE VehicleTraceOption (' || char(13) || char(10)
    || '    recordTrace Char(1) NOT NULL,' || char(13) || char(10)
    || '    startTime Char(1) NOT NULL,' || char(13) || char(10)
    || '    endTime Char(1) NOT NULL,' || char(13) || char(10)
    || '    acce Char(1) NOT NULL,' || char(13) || char(10)
    || '    timeIntervalToFront Char(1) NOT NULL,' || char(13) || char(10)
    || '    distToFront Char(1) NOT NULL,' || char(13) || char(10)
    || '    timeInterval Char(1) NOT NULL,' || char(13) || char(10)
    || '    distance Char(1) NOT NULL,' || char(13) || char(10)
    || '    delay Char(1) NOT NULL,' || char(13) || char(10)
    || '    roadId Char(1) NOT NULL,' || char(13) || char(10)
    || '    laneIdOrNumber Char(1) NOT NULL,' || char(13) || char(10)
    || '    linkOrConnector Char(1) NOT NULL,' || char(13) || char(10)
    || '    vehiIdFront Char(1) NOT NULL,' || char(13) || char(10)
    || '    vehiSpeedFront Char(1) NOT NULL' || char(13) || char(10)
    || ')',
    '20200503');

-- One row per id sequence, ID the highest id handed out; no key by design.
CREATE TABLE IDGenerater (
    TableName VARCHAR(32) NOT NULL,
    ID Bigint NOT NULL
);

INSERT INTO IDGenerater (TableName, ID) VALUES
    ('Vertex', 0), ('Link', 0), ('Lane', 0), ('Connector', 0), ('LaneConnector', 0),
    ('DecisionPoint', 0), ('DeparturePoint', 0), ('BusLine', 0), ('BusStation', 0),
    ('DepartureInterval', 0), ('DriveFollowModelParam', 2), ('Node', 0), ('ReduceSpeedArea', 0),
    ('ReduceSpeedInterval', 0), ('Routing', 0), ('SignalGroup', 0), ('SignalPhase', 0),
    ('VehicleConstitutent', 1), ('VehicleDrivInfoCollecter', 0), ('VehicleQueueCounter', 0),
    ('VehicleTravelDetector', 0), ('General', 0), ('SignalLamp', 0), ('BusStationLine', 0),
    ('EventArea', 0), ('ParkingLot', 0), ('RoutingFLowRatio', 0), ('GuideArrow', 0),
    ('VehicleDetector', 0), ('Net', 0), ('ChangeLaneModelParam', 3), ('Rsu', 0),
    ('RoadWorkZone', 0), ('AccidentZone', 0), ('LimitedZone', 0), ('ConnectorArea', 0),
    ('Reconstruction', 0), ('TrafficLight', 0), ('SignalPlan', 0), ('NweSignalPhase', 0),
    ('SignalMainLine', 0), ('PedestrianType', 4), ('PedestrianComposition', 1), ('LayerId', 1),
    ('ParkingRegion', 0), ('ParkingStall', 0), ('ParkingRouting', 0), ('ParkingDecisionPoint', 0),
    ('TollLane', 0), ('TollPoint', 0), ('TollRouting', 0), ('TollDecisionPoint', 0);

CREATE TABLE LimitLaneChange (
    ID bigint NOT NULL,
    linkId bigint NOT NULL,
    laneId bigint NOT NULL,
    CONSTRAINT PK_LimitLaneChange PRIMARY KEY (ID)
);

CREATE TABLE LimitLaneChangeDetail (
    ID bigint NOT NULL,
    limitLaneEntityId bigint NOT NULL,
    location Numeric(12, 2) NOT NULL,
    length Numeric(12, 2) NOT NULL,
    distToLeft Numeric(12, 2) NOT NULL,
    distToRight Numeric(12, 2) NOT NULL,
    allowForcedChange int NOT NULL,
    direction int NOT NULL,
    CONSTRAINT PK_LimitLaneChangeDetail PRIMARY KEY (ID)
);

CREATE TABLE PassengerArriving (
    passengerID Bigint NOT NULL,
    stationLineID Bigint NOT NULL,
    startTime Bigint NOT NULL,
    endTime Bigint NOT NULL,
    passengerCount Integer NOT NULL,
    CONSTRAINT PK_PASSENGERARRIVING PRIMARY KEY (passengerID),
    CONSTRAINT FK_PASSENGE_R28_BUSSTATI FOREIGN KEY (stationLineID)
        REFERENCES BusStationLine (stationLineID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE RoadType (
    RoadTypeCode Varchar(32) NOT NULL,
    RoadTypeName Varchar(32) NOT NULL,
    CONSTRAINT PK_ROADTYPE PRIMARY KEY (RoadTypeCode)
);

CREATE TABLE Vehicle (
    VehiID Bigint NOT NULL,
    VehicleTypeCode Varchar(32) NOT NULL,
    Length Numeric(6,2) NULL,
    Wdth Numeric(6,2) NULL,
    Color Varchar(32) NULL,
    DesirSpeed Numeric(6,2) NULL,
    MaxSpeed Numeric(6,2) NULL,
    MaxAcce Numeric(6,2) NULL,
    DesirAcce Numeric(6,2) NULL,
    MaxDece Numeric(6,2) NULL,
    DesireDece Numeric(6,2) NULL,
    DesirDrivSide Char(1) NULL,
    DriverType Char(1) NULL,
    CONSTRAINT PK_VEHICLE PRIMARY KEY (VehiID),
    CONSTRAINT FK_VEHICLE_RELATIONS_VEHICLET FOREIGN KEY (VehicleTypeCode)
        REFERENCES VehicleType (VehicleTypeCode) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE VehicleDriving (
    VehiDrivID Bigint NOT NULL,
    VehiID Bigint NOT NULL,
    RoutingID Bigint NOT NULL,
    LocationType Integer NOT NULL,
    LaneID Bigint NOT NULL,
    VertexID Bigint NOT NULL,
    EndVertexID Bigint NOT NULL,
    ActionType Integer NOT NULL,
    X Numeric(10) NOT NULL,
    Y Numeric(10) NOT NULL,
    Z Numeric(10) NULL,
    VehiDrivDistance Numeric(10) NULL,
    VehiDrivTime Numeric(10) NULL,
    VehiStopTime Numeric(10) NULL,
    VehiStopFreq Numeric(10) NULL,
    VehiFrontVehiID Bigint NULL,
    VehiRearVehiID Bigint NULL,
    VehiPassengerNum Numeric(3) NULL,
    VehiDistFront Numeric(6) NULL,
    VehiHeadwayFront Numeric(6) NULL,
    VehiDistanceRear Numeric(6) NULL,
    VehiHeadwaytoRear Numeric(6) NULL,
    VehiDistLLaneFront Numeric(6) NULL,
    VehiSpeedLLaneFront Numeric(6) NULL,
    VehiDistLLaneRear Numeric(6) NULL,
    VehiSpeedLLaneRear Numeric(6) NULL,
    VehiDistRLaneFront Numeric(6) NULL,
    VehiSpeedRLaneFront Numeric(6) NULL,
    VehiDistRLaneRear Numeric(6) NULL,
    VehiSpeedRLaneRear Numeric(6) NULL,
    VehiFrontVisibleDist Numeric(6) NULL,
    VehiRearVisibleDist Numeric(6) NULL,
    VehiAcceptSafetyDist Numeric(6) NULL,
    VehiAcceptSafetyHeadway Numeric(6) NULL,
    VehiCrossCritGap Numeric(6) NULL,
    CONSTRAINT PK_VEHICLEDRIVING PRIMARY KEY (VehiDrivID),
    CONSTRAINT FK_VEHICLED_RELATIONS_VEHICLE FOREIGN KEY (VehiID)
        REFERENCES Vehicle (VehiID) ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_VEHICLED_RELATIONS_ROUTING FOREIGN KEY (RoutingID)
        REFERENCES Routing (routingID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

-- Vehicle-trace flags: one row of "F", written with a new network, read by nothing.
CREATE TABLE VehicleTraceOption (
    recordTrace Char(1) NOT NULL,
    startTime Char(1) NOT NULL,
    endTime Char(1) NOT NULL,
    acce Char(1) NOT NULL,
    timeIntervalToFront Char(1) NOT NULL,
    distToFront Char(1) NOT NULL,
    timeInterval Char(1) NOT NULL,
    distance Char(1) NOT NULL,
    delay Char(1) NOT NULL,
    roadId Char(1) NOT NULL,
    laneIdOrNumber Char(1) NOT NULL,
    linkOrConnector Char(1) NOT NULL,
    vehiIdFront Char(1) NOT NULL,
    vehiSpeedFront Char(1) NOT NULL
);

INSERT INTO VehicleTraceOption VALUES ('F', 'F', 'F', 'F', 'F', 'F', 'F', 'F', 'F', 'F', 'F', 'F', 'F', 'F');

-- Parameters of an earlier lane-change model, kept with their three rows.
CREATE TABLE ChangeLaneModelParam (
    modelParamID Bigint NOT NULL,
    headBeit0 Numeric(12,6) NOT NULL,
    headBeit1Coef Numeric(12,6) NOT NULL,
    headBeit2Coef Numeric(12,6) NOT NULL,
    headBeit3Coef Numeric(12,6) NOT NULL,
    headBeit4Coef Numeric(12,6) NOT NULL,
    headRandParam Numeric(12,6) NOT NULL,
    headDistParam Numeric(12,6) NOT NULL,
    lagBeit0 Numeric(12,6) NOT NULL,
    lagBeit1Coef Numeric(12,6) NOT NULL,
    lagBeit2Coef Numeric(12,6) NOT NULL,
    lagBeit3Coef Numeric(12,6) NOT NULL,
    lagBeit4Coef Numeric(12,6) NOT NULL,
    lagRandParam Numeric(12,6) NOT NULL,
    lagDistParam Numeric(12,6) NOT NULL,
    PRIMARY KEY (modelParamID)
);

INSERT INTO ChangeLaneModelParam VALUES
    (1, 1, 0.1553, 0.2175, 0.1553, 0, 1, 0.008, 1.5, 0.0932, 0.2796, 0.1864, 0, 1.5, 0.008),
    (2, 1, 0.0932, 0.1864, 0.1243, 0.0621, 1, 0.008, 1.5, 0.0621, 0.2175, 0.1553, 0.0621, 1.5, 0.008),
    (3, 0.5, 0.0621, 0.1553, 0.0932, 0.031, 0.5, 0.008, 1, 0.3107, 0.1864, 0.1243, 0.031, 1, 0.008);

-- Roadside units: created by the schema upgrade as well; nothing reads them.
CREATE TABLE Rsu (
    rsuID Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    roadID Bigint NOT NULL,
    roadName Varchar(32) NULL,
    roadType Varchar(32) NOT NULL,
    detectDist Numeric(9, 2) NOT NULL,
    x Numeric(15, 5) NOT NULL,
    y Numeric(15, 5) NOT NULL,
    z Numeric(9, 2) NOT NULL,
    angle Numeric(9, 2) NOT NULL,
    CONSTRAINT PK_RSU PRIMARY KEY (rsuID)
);
