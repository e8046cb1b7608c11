-- Signal control, route choice, demand and public transport tables of a
-- single-network file, with the default vehicle types and composition.

CREATE TABLE TrafficLight (
    TrafficLightId INTEGER PRIMARY KEY AUTOINCREMENT,
    name VARCHAR(32) NULL
);

CREATE TABLE SignalPlan (
    SignalPlanId INTEGER PRIMARY KEY,
    name VARCHAR(32) NOT NULL,
    cycle INTEGER NOT NULL,
    startTime INTEGER NOT NULL,
    endTime INTEGER NOT NULL,
    TrafficLightId INTEGER NULL,
    phasedifference INTEGER NOT NULL
);

CREATE TABLE NweSignalPhase (
    NweSignalPhaseId INTEGER PRIMARY KEY,
    name VARCHAR(32) NULL,
    lsignalLampsId VARCHAR NULL,
    SignalPlanId INTEGER NULL
);

CREATE TABLE SignalGroup (
    signalGroupID Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    timeLength Integer NOT NULL,
    startTime Bigint NOT NULL,
    endTime Bigint NOT NULL,
    CONSTRAINT PK_SIGNALGROUP PRIMARY KEY (signalGroupID)
);

CREATE TABLE SignalPhase (
    signalPhaseID Bigint NOT NULL,
    signalGroupID Bigint NOT NULL,
    serialNumber Integer NOT NULL,
    name Varchar(32) NOT NULL,
    CONSTRAINT PK_SIGNALPHASE PRIMARY KEY (signalPhaseID),
    CONSTRAINT FK_SIGNALPH_R16_SIGNALGR FOREIGN KEY (signalGroupID)
        REFERENCES SignalGroup (signalGroupID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE SignalColor (
    signalPhaseID Bigint NOT NULL,
    serialNumber Integer NOT NULL,
    color Varchar(32) NOT NULL,
    timeLength Integer NOT NULL,
    CONSTRAINT FK_SIGNALCO_R19_SIGNALPH FOREIGN KEY (signalPhaseID)
        REFERENCES SignalPhase (signalPhaseID) ON DELETE RESTRICT ON UPDATE RESTRICT
);
CREATE INDEX idx_SignalColorSerialNumber ON SignalColor (serialNumber);
CREATE INDEX idx_SignalColorSignalPhaseID ON SignalColor (signalPhaseID);

CREATE TABLE SignalLamp (
    signalLampID Bigint NOT NULL,
    signalPhaseID Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    laneID Bigint NOT NULL,
    toLaneID Bigint with null,
    x Numeric(12,2) NOT NULL,
    y Numeric(12,2) NOT NULL,
    z Numeric(12,2) NOT NULL,
    TrafficLightId INT NULL,
    signalPhaseIDs Varchar(256) NULL,
    CONSTRAINT PK_SIGNALLAMP PRIMARY KEY (signalLampID),
    CONSTRAINT FK_SIGNALLA_R17_SIGNALPH FOREIGN KEY (signalPhaseID)
        REFERENCES SignalPhase (signalPhaseID) ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_SIGNALLA_R18_LANE FOREIGN KEY (laneID)
        REFERENCES Lane (laneID) ON UPDATE RESTRICT ON DELETE RESTRICT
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
    CONSTRAINT PK_CROSSWALKTRAFFICLIGHT PRIMARY KEY (crossWalkTrafficLightId)
);

CREATE TABLE SignalMainLine (
    SignalMainLineId INTEGER PRIMARY KEY,
    name VARCHAR(32) NOT NULL,
    Mainlines VARCHAR(102400) NULL
);

CREATE TABLE DecisionPoint (
    deciPointID Bigint NOT NULL,
    deciPointName Varchar(32) NULL,
    linkID Bigint NOT NULL,
    X Numeric(15,5) NOT NULL,
    Y Numeric(15,5) NOT NULL,
    Z Numeric(15,5) NOT NULL,
    randomRatio Numeric(15, 5) NOT NULL DEFAULT 1.00,
    CONSTRAINT PK_DECISIONPOINT PRIMARY KEY (deciPointID),
    CONSTRAINT FK_DECISION_RELATIONS_LINK FOREIGN KEY (linkID)
        REFERENCES Link (linkID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE Routing (
    routingID Bigint NOT NULL,
    deciPointID Bigint NOT NULL,
    routingName Varchar(32) NULL,
    proportion Numeric(6,2) NULL,
    CONSTRAINT PK_ROUTING PRIMARY KEY (routingID),
    CONSTRAINT FK_ROUTING_RELATIONS_DECISION FOREIGN KEY (deciPointID)
        REFERENCES DecisionPoint (deciPointID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE RoutingLink (
    routingID Bigint NOT NULL,
    linkID Bigint NOT NULL,
    num1 Integer NOT NULL,
    num2 Integer NOT NULL,
    CONSTRAINT PK_ROUTINGLINK PRIMARY KEY (routingID, linkID, num1),
    CONSTRAINT FK_ROUTINGL_RELATIONS_LINK FOREIGN KEY (linkID)
        REFERENCES Link (linkID) ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_ROUTINGL_RELATIONS_ROUTING FOREIGN KEY (routingID)
        REFERENCES Routing (routingID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE RoutingLaneConnector (
    routingID Bigint NOT NULL,
    connID Bigint NOT NULL,
    laneID1 Bigint NOT NULL,
    laneID2 Bigint NOT NULL,
    CONSTRAINT PK_ROUTINGLANECONNECTOR PRIMARY KEY (connID, routingID, laneID1, laneID2),
    CONSTRAINT FK_ROUTINGL_ROUTINGLA_CONNECTO FOREIGN KEY (connID)
        REFERENCES Connector (connID) ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_ROUTINGL_ROUTINGLA_ROUTING FOREIGN KEY (routingID)
        REFERENCES Routing (routingID) ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_ROUTINGL_ROUTINGLA_LANE FOREIGN KEY (laneID2)
        REFERENCES Lane (laneID) ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_ROUTINGL_ROUTINGLA_LANE FOREIGN KEY (laneID1)
        REFERENCES Lane (laneID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE RoutingFLowRatio (
    RoutingFLowRatioID Bigint NOT NULL,
    routingID Bigint NOT NULL,
    startDateTime Integer NOT NULL,
    endDateTime Integer NOT NULL,
    ratio Numeric(9,2) NOT NULL,
    CONSTRAINT PK_ROUTINGFLOWRATIO PRIMARY KEY (RoutingFLowRatioID),
    CONSTRAINT FK_ROUTINGF_R32_ROUTING FOREIGN KEY (routingID)
        REFERENCES Routing (routingID) ON UPDATE RESTRICT ON DELETE RESTRICT
);
CREATE INDEX idx_RoutingFlowRatioRoutingID ON RoutingFLowRatio (routingID);
CREATE INDEX idx_RoutingFlowRatioEndDateTime ON RoutingFLowRatio (endDateTime);

CREATE TABLE VehicleType (
    vehicleTypeCode Bigint NOT NULL,
    vehicleTypeName Varchar(32) NOT NULL,
    Length Numeric(6,2) NULL,
    lengthSD Numeric(6,2) NULL,
    width Numeric(6,2) NULL,
    widthSD Numeric(6,2) NULL,
    avgSpeed Numeric(6,2) NULL,
    speedSD Numeric(6,2) NULL,
    maxSpeed Numeric(6,2) NULL,
    avgAcce Numeric(6,2) NULL,
    acceSD Numeric(6,2) NULL,
    maxAcce Numeric(6,2) NULL,
    avgDece Numeric(6,2) NULL,
    deceSD Numeric(6,2) NULL,
    maxDece Numeric(6,2) NULL,
    commercialVehicle INTEGER NULL DEFAULT 0,
    maxPassengerCapacity INTEGER NULL DEFAULT 1,
    initialPassengerCount INTEGER NULL DEFAULT 1,
    vehicleTypeCodeBase Bigint DEFAULT 0 NOT NULL,
    CONSTRAINT PK_VEHICLETYPE PRIMARY KEY (vehicleTypeCode)
);

CREATE TABLE VehicleConstitutent (
    vehicleConsCode Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    IsDefault Char(1) NOT NULL,
    CONSTRAINT PK_VEHICLECONSTITUTENT PRIMARY KEY (vehicleConsCode)
);

CREATE TABLE VehicleConsDetail (
    vehicleConsCode Bigint NOT NULL,
    vehicleTypeCode Bigint NOT NULL,
    proportion Numeric(6,2) NOT NULL,
    CONSTRAINT PK_VEHICLECONSDETAIL PRIMARY KEY (vehicleTypeCode, vehicleConsCode),
    CONSTRAINT FK_VEHICLEC_VEHICLECO_VEHICLET FOREIGN KEY (vehicleTypeCode)
        REFERENCES VehicleType (vehicleTypeCode) ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_VEHICLEC_VEHICLECO_VEHICLEC FOREIGN KEY (vehicleConsCode)
        REFERENCES VehicleConstitutent (vehicleConsCode) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE [DeparturePoint] (
    [departurePointID] Bigint NOT NULL,
    [linkID] Bigint NOT NULL,
    [name] Varchar(32) NOT NULL,
    CONSTRAINT [sqlite_autoindex_DeparturePoint_1] PRIMARY KEY ([departurePointID]),
    CONSTRAINT [FK_DEPARTUR_RELATIONS_LINK] FOREIGN KEY ([linkID])
        REFERENCES [Link] ([linkID]) ON DELETE RESTRICT ON UPDATE RESTRICT
);

CREATE TABLE DepartureInterval (
    departureIntervalD Bigint NOT NULL,
    departurePointID Bigint NOT NULL,
    interval Integer NOT NULL,
    vehiCount Integer NOT NULL,
    vehiCons Integer NOT NULL,
    CONSTRAINT PK_DEPARTUREINTERVAL PRIMARY KEY (departureIntervalD),
    CONSTRAINT FK_DEPARTUR_R26_DEPARTUR FOREIGN KEY (departurePointID)
        REFERENCES DeparturePoint (departurePointID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE BusStation (
    busStationID Bigint NOT NULL,
    linkID Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    laneNumber Integer NOT NULL,
    x Numeric(15,5) NOT NULL,
    y Numeric(15,5) NOT NULL,
    length Numeric(9,2) NOT NULL,
    type Varchar(32) NOT NULL,
    CONSTRAINT PK_BUSSTATION PRIMARY KEY (busStationID),
    CONSTRAINT FK_BUSSTATI_R23_LINK FOREIGN KEY (linkID)
        REFERENCES Link (linkID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE BusLine (
    busLineID Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    length Numeric(9,2) NULL,
    dischargeFreq Integer NOT NULL,
    dischargeStartTime Integer NOT NULL,
    dischargeEndTime Integer NOT NULL,
    startX Numeric(15,5) NOT NULL,
    startY Numeric(15,5) NOT NULL,
    endX Numeric(15,5) NOT NULL,
    endY Numeric(15,5) NOT NULL,
    desirSpeed Numeric(6,2) NOT NULL,
    speedSD Numeric(6,2) NOT NULL,
    passCountAtStartTime Integer NOT NULL,
    CONSTRAINT PK_BUSLINE PRIMARY KEY (busLineID)
);

CREATE TABLE BusLineRoad (
    busLineID Bigint NOT NULL,
    serialNumber Integer NOT NULL,
    roadID Bigint NOT NULL,
    CONSTRAINT PK_BUSLINEROAD PRIMARY KEY (busLineID, serialNumber),
    CONSTRAINT FK_BUSLINER_R22_BUSLINE FOREIGN KEY (busLineID)
        REFERENCES BusLine (busLineID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE BusStationLine (
    stationLineID Bigint NOT NULL,
    busStationID Bigint NOT NULL,
    busLineID Bigint NOT NULL,
    parkingTime Integer NOT NULL,
    getOnTimePerson Numeric(6,2) NOT NULL,
    getOutTimePerson Numeric(6,2) NOT NULL,
    leavingPercent Numeric(6,2) NOT NULL,
    CONSTRAINT PK_BUSSTATIONLINE PRIMARY KEY (stationLineID),
    CONSTRAINT FK_BUSSTATI_R24_BUSSTATI FOREIGN KEY (busStationID)
        REFERENCES BusStation (busStationID) ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_BUSSTATI_R25_BUSLINE FOREIGN KEY (busLineID)
        REFERENCES BusLine (busLineID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE BusStationPassengerArriving (
    passengerArrivingID Bigint NOT NULL,
    stationLineID Bigint NOT NULL,
    startTime Bigint NOT NULL,
    endTime Bigint NOT NULL,
    passengerCount Integer NOT NULL,
    CONSTRAINT PK_BUSSTATIONPASSENGERARRIVING PRIMARY KEY (passengerArrivingID),
    CONSTRAINT FK_BUSSTATI_R28_BUSSTATI FOREIGN KEY (stationLineID)
        REFERENCES BusStationLine (stationLineID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

-- Built-in vehicle types (Chinese stored words) and the default composition.
INSERT INTO VehicleType (vehicleTypeCode, vehicleTypeName, Length, lengthSD, width, widthSD, avgSpeed, speedSD, maxSpeed, avgAcce, acceSD, maxAcce, avgDece, deceSD, maxDece, commercialVehicle, maxPassengerCapacity, initialPassengerCount) VALUES (1, '小客车', 4.5, 0.5, 2, 0.2, 80, 10, 120, 4, 0.5, 5.5, 6, 0.5, 7.5, 0, 1, 1);
INSERT INTO VehicleType (vehicleTypeCode, vehicleTypeName, Length, lengthSD, width, widthSD, avgSpeed, speedSD, maxSpeed, avgAcce, acceSD, maxAcce, avgDece, deceSD, maxDece, commercialVehicle, maxPassengerCapacity, initialPassengerCount) VALUES (2, '大客车', 12, 0.6, 2.5, 0.25, 60, 5, 100, 3, 0.5, 5, 5, 0.5, 7.5, 0, 1, 1);
INSERT INTO VehicleType (vehicleTypeCode, vehicleTypeName, Length, lengthSD, width, widthSD, avgSpeed, speedSD, maxSpeed, avgAcce, acceSD, maxAcce, avgDece, deceSD, maxDece, commercialVehicle, maxPassengerCapacity, initialPassengerCount) VALUES (3, '公交车', 12, 0.6, 2.5, 0.25, 50, 5, 70, 3, 0.5, 5, 5, 0.5, 7.5, 0, 1, 1);
INSERT INTO VehicleType (vehicleTypeCode, vehicleTypeName, Length, lengthSD, width, widthSD, avgSpeed, speedSD, maxSpeed, avgAcce, acceSD, maxAcce, avgDece, deceSD, maxDece, commercialVehicle, maxPassengerCapacity, initialPassengerCount) VALUES (4, '货车', 8, 2, 2.5, 0.25, 80, 5, 100, 2.5, 0.4, 4.5, 4, 0.5, 5.5, 0, 1, 1);
INSERT INTO VehicleType (vehicleTypeCode, vehicleTypeName, Length, lengthSD, width, widthSD, avgSpeed, speedSD, maxSpeed, avgAcce, acceSD, maxAcce, avgDece, deceSD, maxDece, commercialVehicle, maxPassengerCapacity, initialPassengerCount) VALUES (5, '电动车', 2.5, 0.15, 0.7, 0.07, 25, 5, 40, 3.5, 0.5, 1.9, 5, 1, 2.3, 0, 1, 1);
INSERT INTO VehicleType (vehicleTypeCode, vehicleTypeName, Length, lengthSD, width, widthSD, avgSpeed, speedSD, maxSpeed, avgAcce, acceSD, maxAcce, avgDece, deceSD, maxDece, commercialVehicle, maxPassengerCapacity, initialPassengerCount) VALUES (6, '自行车', 1.8, 0.15, 0.6, 0.06, 12, 2, 15, 3.5, 0.5, 1.5, 5, 1, 1.7, 0, 1, 1);
INSERT INTO VehicleType (vehicleTypeCode, vehicleTypeName, Length, lengthSD, width, widthSD, avgSpeed, speedSD, maxSpeed, avgAcce, acceSD, maxAcce, avgDece, deceSD, maxDece, commercialVehicle, maxPassengerCapacity, initialPassengerCount) VALUES (7, '行人', 0.5, 0.1, 0.5, 0.05, 4.5, 1, 6, 3, 1, 4, 9, 3, 12, 0, 1, 1);
INSERT INTO VehicleType (vehicleTypeCode, vehicleTypeName, Length, lengthSD, width, widthSD, avgSpeed, speedSD, maxSpeed, avgAcce, acceSD, maxAcce, avgDece, deceSD, maxDece, commercialVehicle, maxPassengerCapacity, initialPassengerCount) VALUES (8, '工程车', 8.8, 0, 3, 0, 50, 5, 70, 2.5, 0.4, 4, 4, 0.5, 5.5, 0, 1, 1);
INSERT INTO VehicleType (vehicleTypeCode, vehicleTypeName, Length, lengthSD, width, widthSD, avgSpeed, speedSD, maxSpeed, avgAcce, acceSD, maxAcce, avgDece, deceSD, maxDece, commercialVehicle, maxPassengerCapacity, initialPassengerCount) VALUES (9, '消防车', 10.2, 0, 3, 0, 60, 10, 80, 4, 0.5, 5, 6, 0.5, 7.5, 0, 1, 1);
INSERT INTO VehicleType (vehicleTypeCode, vehicleTypeName, Length, lengthSD, width, widthSD, avgSpeed, speedSD, maxSpeed, avgAcce, acceSD, maxAcce, avgDece, deceSD, maxDece, commercialVehicle, maxPassengerCapacity, initialPassengerCount) VALUES (10, '救护车', 5.8, 0, 2.5, 0, 60, 10, 80, 4, 0.5, 5.5, 6, 0.5, 7.5, 0, 1, 1);
INSERT INTO VehicleType (vehicleTypeCode, vehicleTypeName, Length, lengthSD, width, widthSD, avgSpeed, speedSD, maxSpeed, avgAcce, acceSD, maxAcce, avgDece, deceSD, maxDece, commercialVehicle, maxPassengerCapacity, initialPassengerCount) VALUES (11, '大型飞机', 40, 0, 17.2, 0, 120, 20, 300, 4, 0.5, 5.5, 6, 0.5, 7.5, 0, 1, 1);
INSERT INTO VehicleType (vehicleTypeCode, vehicleTypeName, Length, lengthSD, width, widthSD, avgSpeed, speedSD, maxSpeed, avgAcce, acceSD, maxAcce, avgDece, deceSD, maxDece, commercialVehicle, maxPassengerCapacity, initialPassengerCount) VALUES (12, '小型飞机', 23.7, 0, 12.2, 0, 120, 20, 300, 4, 0.5, 5.5, 6, 0.5, 7.5, 0, 1, 1);
INSERT INTO VehicleType (vehicleTypeCode, vehicleTypeName, Length, lengthSD, width, widthSD, avgSpeed, speedSD, maxSpeed, avgAcce, acceSD, maxAcce, avgDece, deceSD, maxDece, commercialVehicle, maxPassengerCapacity, initialPassengerCount) VALUES (13, '重型货车', 16, 2, 2.5, 0.25, 60, 5, 100, 2.5, 0.4, 4.5, 4, 0.5, 5.5, 0, 1, 1);

INSERT INTO VehicleConstitutent (vehicleConsCode, name, IsDefault) VALUES (1, '默认', 'F');
INSERT INTO VehicleConsDetail (vehicleConsCode, vehicleTypeCode, proportion) VALUES (1, 1, 90);
INSERT INTO VehicleConsDetail (vehicleConsCode, vehicleTypeCode, proportion) VALUES (1, 2, 10);
