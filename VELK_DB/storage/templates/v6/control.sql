-- Signal control, route choice, demand and public transport of a file with
-- several networks. Controllers, plans and their phases are keyed by network
-- and id, so that networks sharing ids never replace each other's rows.

CREATE TABLE TrafficLight (
    TrafficLightId INTEGER NOT NULL,
    name VARCHAR(32) NULL,
    netId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_TRAFFICLIGHT PRIMARY KEY (netId, TrafficLightId)
);

CREATE TABLE SignalPlan (
    SignalPlanId INTEGER NOT NULL,
    name VARCHAR(32) NOT NULL,
    cycle INTEGER NOT NULL,
    startTime INTEGER NOT NULL,
    endTime INTEGER NOT NULL,
    TrafficLightId INTEGER NULL,
    phasedifference INTEGER NOT NULL,
    netId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_SIGNALPLAN PRIMARY KEY (netId, SignalPlanId)
);

CREATE TABLE NweSignalPhase (
    NweSignalPhaseId INTEGER NOT NULL,
    name VARCHAR(32) NULL,
    lsignalLampsId VARCHAR NULL,
    SignalPlanId INTEGER NULL,
    netId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_NWESIGNALPHASE PRIMARY KEY (netId, NweSignalPhaseId)
);

CREATE TABLE SignalMainLine (
    SignalMainLineId INTEGER NOT NULL,
    name VARCHAR(32) NOT NULL,
    Mainlines VARCHAR(102400) NULL,
    netId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_SIGNALMAINLINE PRIMARY KEY (netId, SignalMainLineId)
);

CREATE TABLE SignalGroup (
    NetId Bigint NOT NULL,
    signalGroupID Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    timeLength Integer NOT NULL,
    startTime Bigint NOT NULL,
    endTime Bigint NOT NULL,
    CONSTRAINT PK_SIGNALGROUP PRIMARY KEY (NetId, signalGroupID),
    CONSTRAINT FK_SIGNALGR_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE SignalPhase (
    NetId Bigint NOT NULL,
    signalPhaseID Bigint NOT NULL,
    signalGroupID Bigint NOT NULL,
    serialNumber Integer NOT NULL,
    name Varchar(32) NOT NULL,
    CONSTRAINT PK_SIGNALPHASE PRIMARY KEY (NetId, signalPhaseID),
    CONSTRAINT FK_SIGNALPH_R16_SIGNALGR FOREIGN KEY (NetId, signalGroupID)
        REFERENCES SignalGroup (NetId, signalGroupID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

-- Colour steps of controller phases and of signal-group phases; no key.
CREATE TABLE SignalColor (
    NetId Bigint NOT NULL,
    signalPhaseID Bigint NOT NULL,
    serialNumber Integer NOT NULL,
    color Varchar(32) NOT NULL,
    timeLength Integer NOT NULL
);
CREATE INDEX idx_SignalColorSignalPhaseID ON SignalColor (NetId, signalPhaseID);

CREATE TABLE SignalLamp (
    NetId Bigint NOT NULL,
    signalLampID Bigint NOT NULL,
    signalPhaseID Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    laneID Bigint NOT NULL,
    toLaneID Bigint NULL,
    x Numeric(12,2) NOT NULL,
    y Numeric(12,2) NOT NULL,
    z Numeric(12,2) NOT NULL,
    TrafficLightId INT NULL,
    signalPhaseIDs Varchar(256) NULL,
    CONSTRAINT PK_SIGNALLAMP PRIMARY KEY (NetId, signalLampID)
);

CREATE TABLE DecisionPoint (
    NetId Bigint NOT NULL,
    deciPointID Bigint NOT NULL,
    linkID Bigint NOT NULL,
    deciPointName Varchar(32) NULL,
    X Numeric(15,5) NOT NULL,
    Y Numeric(15,5) NOT NULL,
    Z Numeric(15,5) NOT NULL,
    CONSTRAINT PK_DECISIONPOINT PRIMARY KEY (NetId, deciPointID),
    CONSTRAINT FK_DECISION_RELATIONS_LINK FOREIGN KEY (NetId, linkID) REFERENCES Link (NetId, linkID)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE Routing (
    NetId Bigint NOT NULL,
    routingID Bigint NOT NULL,
    deciPointID Bigint NOT NULL,
    routingName Varchar(32) NULL,
    proportion Numeric(6,2) NULL,
    CONSTRAINT PK_ROUTING PRIMARY KEY (NetId, routingID),
    CONSTRAINT FK_ROUTING_RELATIONS_DECISION FOREIGN KEY (NetId, deciPointID)
        REFERENCES DecisionPoint (NetId, deciPointID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE RoutingLink (
    NetId Bigint NOT NULL,
    routingID Bigint NOT NULL,
    linkID Bigint NOT NULL,
    num1 Integer NOT NULL,
    num2 Integer NOT NULL,
    CONSTRAINT PK_ROUTINGLINK PRIMARY KEY (routingID, NetId, linkID, num1),
    CONSTRAINT FK_ROUTINGL_RELATIONS_ROUTING FOREIGN KEY (NetId, routingID)
        REFERENCES Routing (NetId, routingID) ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_ROUTINGL_RELATIONS_LINK FOREIGN KEY (NetId, linkID)
        REFERENCES Link (NetId, linkID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE RoutingFLowRatio (
    NetId Bigint NOT NULL,
    RoutingFLowRatioID Bigint NOT NULL,
    routingID Bigint NOT NULL,
    startDateTime Integer NOT NULL,
    endDateTime Integer NOT NULL,
    ratio Numeric(9,2) NOT NULL,
    CONSTRAINT PK_ROUTINGFLOWRATIO PRIMARY KEY (NetId, RoutingFLowRatioID),
    CONSTRAINT FK_ROUTINGF_R32_ROUTING FOREIGN KEY (NetId, routingID)
        REFERENCES Routing (NetId, routingID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE RoutingLaneConnector (
    NetId Bigint NOT NULL,
    routingID Bigint NOT NULL,
    connID Bigint NOT NULL,
    laneID1 Bigint NOT NULL,
    laneID2 Bigint NOT NULL,
    CONSTRAINT PK_ROUTINGLANECONNECTOR PRIMARY KEY (NetId, routingID, connID, laneID1, laneID2)
);

CREATE TABLE VehicleType (
    NetId Bigint NOT NULL,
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
    CONSTRAINT PK_VEHICLETYPE PRIMARY KEY (NetId, vehicleTypeCode),
    CONSTRAINT FK_VEHICLET_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE VehicleConstitutent (
    NetId Bigint NOT NULL,
    vehicleConsCode Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    IsDefault Char(1) NOT NULL,
    CONSTRAINT PK_VEHICLECONSTITUTENT PRIMARY KEY (NetId, vehicleConsCode),
    CONSTRAINT FK_VEHICLEC_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE VehicleConsDetail (
    NetId Bigint NOT NULL,
    vehicleConsCode Bigint NOT NULL,
    vehicleTypeCode Bigint NOT NULL,
    proportion Numeric(6,2) NOT NULL,
    CONSTRAINT PK_VEHICLECONSDETAIL PRIMARY KEY (NetId, vehicleTypeCode, vehicleConsCode),
    CONSTRAINT FK_VEHICLEC_VEHICLECO_VEHICLET FOREIGN KEY (NetId, vehicleTypeCode)
        REFERENCES VehicleType (NetId, vehicleTypeCode) ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_VEHICLEC_VEHICLECO_VEHICLEC FOREIGN KEY (NetId, vehicleConsCode)
        REFERENCES VehicleConstitutent (NetId, vehicleConsCode) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE DeparturePoint (
    NetId Bigint NOT NULL,
    departurePointID Bigint NOT NULL,
    linkID Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    CONSTRAINT PK_DEPARTUREPOINT PRIMARY KEY (NetId, departurePointID),
    CONSTRAINT FK_DEPARTUR_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_DEPARTUR_RELATIONS_LINK FOREIGN KEY (NetId, linkID) REFERENCES Link (NetId, linkID)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE DepartureInterval (
    NetId Bigint NOT NULL,
    departureIntervalD Bigint NOT NULL,
    departurePointID Bigint NOT NULL,
    interval Integer NOT NULL,
    vehiCount Integer NOT NULL,
    vehiCons Integer NOT NULL,
    CONSTRAINT PK_DEPARTUREINTERVAL PRIMARY KEY (NetId, departureIntervalD),
    CONSTRAINT FK_DEPARTUR_R26_DEPARTUR FOREIGN KEY (NetId, departurePointID)
        REFERENCES DeparturePoint (NetId, departurePointID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE BusStation (
    NetId Bigint NOT NULL,
    busStationID Bigint NOT NULL,
    linkID Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    laneNumber Integer NOT NULL,
    x Numeric(15,5) NOT NULL,
    y Numeric(15,5) NOT NULL,
    length Numeric(9,2) NOT NULL,
    type Varchar(32) NOT NULL,
    CONSTRAINT PK_BUSSTATION PRIMARY KEY (NetId, busStationID),
    CONSTRAINT FK_BUSSTATI_R23_LINK FOREIGN KEY (NetId, linkID) REFERENCES Link (NetId, linkID)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE BusLine (
    NetId Bigint NOT NULL,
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
    CONSTRAINT PK_BUSLINE PRIMARY KEY (NetId, busLineID),
    CONSTRAINT FK_BUSLINE_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE BusLineRoad (
    NetId Bigint NOT NULL,
    busLineID Bigint NOT NULL,
    roadID Bigint NOT NULL,
    serialNumber Integer NOT NULL,
    CONSTRAINT PK_BUSLINEROAD PRIMARY KEY (NetId, busLineID, roadID, serialNumber),
    CONSTRAINT FK_BUSLINER_R22_BUSLINE FOREIGN KEY (NetId, busLineID) REFERENCES BusLine (NetId, busLineID)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE BusStationLine (
    NetId Bigint NOT NULL,
    stationLineID Bigint NOT NULL,
    busStationID Bigint NOT NULL,
    busLineID Bigint NOT NULL,
    parkingTime Integer NOT NULL,
    getOnTimePerson Numeric(6,2) NOT NULL,
    getOutTimePerson Numeric(6,2) NOT NULL,
    leavingPercent Numeric(6,2) NOT NULL,
    CONSTRAINT PK_BUSSTATIONLINE PRIMARY KEY (NetId, stationLineID),
    CONSTRAINT FK_BUSSTATI_R24_BUSSTATI FOREIGN KEY (NetId, busStationID)
        REFERENCES BusStation (NetId, busStationID) ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_BUSSTATI_R25_BUSLINE FOREIGN KEY (NetId, busLineID)
        REFERENCES BusLine (NetId, busLineID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE BusStationPassengerArriving (
    NetId Bigint NOT NULL,
    passengerArrivingID Bigint NOT NULL,
    stationLineID Bigint NOT NULL,
    startTime Bigint NOT NULL,
    endTime Bigint NOT NULL,
    passengerCount Integer NOT NULL,
    CONSTRAINT PK_BUSSTATIONPASSENGERARRIVING PRIMARY KEY (NetId, passengerArrivingID),
    CONSTRAINT FK_BUSSTATI_R28_BUSSTATI FOREIGN KEY (NetId, stationLineID)
        REFERENCES BusStationLine (NetId, stationLineID) ON UPDATE RESTRICT ON DELETE RESTRICT
);

-- Historical tables that nothing reads.
CREATE TABLE Passenger (
    NetId Bigint NOT NULL,
    PassengerID Bigint NOT NULL,
    stationLineID Bigint NOT NULL,
    arrivingTime Bigint NOT NULL,
    CONSTRAINT PK_PASSENGER PRIMARY KEY (NetId, PassengerID),
    CONSTRAINT FK_PASSENGE_R29_BUSSTATI FOREIGN KEY (NetId, stationLineID)
        REFERENCES BusStationLine (NetId, stationLineID) ON UPDATE RESTRICT ON DELETE RESTRICT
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
    CONSTRAINT PK_VEHICLE PRIMARY KEY (VehiID)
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
    CONSTRAINT PK_VEHICLEDRIVING PRIMARY KEY (VehiDrivID)
);
