-- Tables of the parking and toll models in a file with several networks (the
-- templates of application releases 4 and 4.1). They carry no network id:
-- their rows belong to the database as a whole, and each model creates a
-- missing one itself when a network is loaded, in this same layout.

CREATE TABLE ParkingRegion (
    ID bigint NOT NULL,
    NAME varchar(32) NULL,
    linkID bigint NOT NULL,
    laneNumber bigint NOT NULL,
    location Numeric(12, 2) NOT NULL,
    length Numeric(12, 2) NOT NULL,
    findParkingStallStrategy bigint DEFAULT -1,
    parkingStallPos bigint DEFAULT -1,
    arrangeType bigint DEFAULT -1,
    firstAttract int DEFAULT -1,
    midAttract int DEFAULT -1,
    lastAttract int DEFAULT -1,
    menaValue Numeric(12, 2) NOT NULL,
    variance Numeric(12, 2) NOT NULL,
    parkingSpeed Numeric(12, 2) NOT NULL,
    joinGap Numeric(12, 2) NOT NULL,
    parkingType int DEFAULT -1,
    attract int DEFAULT -1,
    startTime bigint DEFAULT -1,
    endTime bigint DEFAULT -1,
    chargeType int DEFAULT -1,
    price Numeric(12, 2) NOT NULL,
    CONSTRAINT PK_ParkingRegion PRIMARY KEY (ID)
);

CREATE TABLE ParkingStall (
    ID bigint NOT NULL,
    parkingGarageID bigint NOT NULL,
    linkID bigint NOT NULL,
    parkingStallPos bigint DEFAULT -1,
    parkingStallArrangeType bigint DEFAULT -1,
    parkingStallType int NOT NULL,
    parkingStallLength Numeric(12, 2) NOT NULL,
    parkingStallWidth Numeric(12, 2) NOT NULL,
    location Numeric(12, 2) NOT NULL,
    length Numeric(12, 2) NOT NULL,
    laneNumber bigint NOT NULL,
    identity Bigint DEFAULT -1,
    CONSTRAINT PK_ParkingStall PRIMARY KEY (ID, parkingGarageID)
);

CREATE TABLE ParkingGarageParkTimeDis (
    ID bigint NOT NULL,
    NAME varchar(32) NULL,
    CONSTRAINT PK_ParkingTimeDis PRIMARY KEY (ID)
);

CREATE TABLE ParkingGarageParkTime (
    ParkingTimeDisID bigint NOT NULL,
    time bigint NOT NULL,
    prop Numeric(12, 2) NOT NULL
);

CREATE TABLE ParkingDecisionPoint (
    id Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    linkID Bigint NOT NULL,
    X Numeric(15, 5) DEFAULT 0,
    Y Numeric(15, 5) DEFAULT 0,
    Z Numeric(15, 5) DEFAULT 0,
    location Numeric(15, 5) NOT NULL,
    allowMultipleParking Bigint DEFAULT 0,
    CONSTRAINT PK_PARKINGDECISIONPOINT PRIMARY KEY (id),
    CONSTRAINT FK_PARKINGDECISION_RELATIONS_LINK FOREIGN KEY (linkID)
        REFERENCES Link (linkID) ON DELETE RESTRICT ON UPDATE RESTRICT
);

CREATE TABLE ParkingRouting (
    ID Bigint NOT NULL,
    parkingDeciPointID Bigint NOT NULL,
    parkingGarageID Bigint NOT NULL,
    CONSTRAINT PK_PARKINGROUTING PRIMARY KEY (ID),
    CONSTRAINT FK_PARKINGROUTING_RELATIONS_DECISION FOREIGN KEY (parkingDeciPointID)
        REFERENCES ParkingDecisionPoint (ID) ON DELETE RESTRICT ON UPDATE RESTRICT,
    CONSTRAINT FK_PARKINGROUTING_RELATIONS_ROADSIDEPARKINGGARAGE FOREIGN KEY (parkingGarageID)
        REFERENCES ParkingRegion (ID) ON DELETE RESTRICT ON UPDATE RESTRICT
);

CREATE TABLE ParkingRoutingLink (
    routingID Bigint NOT NULL,
    linkID Bigint NOT NULL,
    num1 Integer NOT NULL,
    num2 Integer NOT NULL,
    CONSTRAINT PK_PARKINGROUTINGLINK PRIMARY KEY (routingID, linkID, num1),
    CONSTRAINT FK_PARKINGROUTINGL_RELATIONS_LINK FOREIGN KEY (linkID)
        REFERENCES Link (linkID) ON DELETE RESTRICT ON UPDATE RESTRICT,
    CONSTRAINT FK_PARKINGROUTINGL_RELATIONS_ROUTING FOREIGN KEY (routingID)
        REFERENCES ParkingRouting (id) ON DELETE RESTRICT ON UPDATE RESTRICT
);

CREATE TABLE ParkingRoutingLaneConnector (
    routingID Bigint NOT NULL,
    connID Bigint NOT NULL,
    laneID1 Bigint NOT NULL,
    laneID2 Bigint NOT NULL,
    CONSTRAINT PK_ROUTINGLANECONNECTOR PRIMARY KEY (connID, routingID, laneID1, laneID2),
    CONSTRAINT FK_ROUTINGL_ROUTINGLA_CONNECTO FOREIGN KEY (connID)
        REFERENCES Connector (connID) ON DELETE RESTRICT ON UPDATE RESTRICT,
    CONSTRAINT FK_ROUTINGL_ROUTINGLA_ROUTING FOREIGN KEY (routingID)
        REFERENCES ParkingRouting (ID) ON DELETE RESTRICT ON UPDATE RESTRICT,
    CONSTRAINT FK_ROUTINGL_ROUTINGLA_FromLANE FOREIGN KEY (laneID2)
        REFERENCES Lane (laneID) ON DELETE RESTRICT ON UPDATE RESTRICT,
    CONSTRAINT FK_ROUTINGL_ROUTINGLA_ToLANE FOREIGN KEY (laneID1)
        REFERENCES Lane (laneID) ON DELETE RESTRICT ON UPDATE RESTRICT
);

CREATE TABLE ParkingParam (
    staticPathTimeID bigint NOT NULL,
    parkingDeciPointID bigint NOT NULL,
    routingID bigint NOT NULL,
    parkingRoutingID bigint NOT NULL,
    parkingGarageID bigint NOT NULL,
    vehicleType bigint NOT NULL,
    prop Numeric(12, 2) NOT NULL,
    parkingTimeDisId bigint NOT NULL,
    parkingSelection bigint NOT NULL
);

CREATE TABLE StaticPathTime (
    id bigint NOT NULL,
    parkingDeciPointID bigint NOT NULL,
    routingID bigint NOT NULL,
    startTime bigint NOT NULL,
    endTime bigint NOT NULL
);

CREATE TABLE TollLane (
    ID bigint NOT NULL,
    NAME varchar(32) NULL,
    tollStationID bigint NOT NULL,
    roadID bigint NOT NULL,
    laneNumber bigint NOT NULL,
    laneID bigint NOT NULL,
    toLaneNumber bigint NULL DEFAULT -1,
    location Numeric(12, 2) NOT NULL,
    length Numeric(12, 2) NOT NULL,
    tollLaneLength Numeric(12, 2) NOT NULL,
    limitSpeed Numeric(12, 2) NOT NULL,
    isOnLink int NOT NULL,
    ENABLED int NOT NULL,
    startSimSec bigint NOT NULL,
    endSimSec bigint NOT NULL,
    limitSpeedDisId Bigint NULL DEFAULT 1,
    CONSTRAINT PK_TollLane PRIMARY KEY (ID)
);

CREATE TABLE TollPoint (
    ID bigint NOT NULL,
    tollLaneId bigint NOT NULL,
    timeDisId bigint NOT NULL,
    tollType int NOT NULL,
    location Numeric(12, 2) NOT NULL,
    length Numeric(12, 2) NOT NULL,
    ENABLED int NOT NULL,
    identity Bigint NULL DEFAULT -1,
    CONSTRAINT PK_TollPoint PRIMARY KEY (ID, tollLaneId)
);

CREATE TABLE TollParkingTimeDis (
    ID bigint NOT NULL,
    NAME varchar(32) NULL,
    CONSTRAINT PK_TollParkingTimeDis PRIMARY KEY (ID)
);

CREATE TABLE TollParkingTime (
    ID bigint NOT NULL,
    ParkingTimeDisID bigint NOT NULL,
    vehicleType bigint NOT NULL,
    time Numeric(15, 5) NOT NULL,
    CONSTRAINT PK_TollParkingTime PRIMARY KEY (ID, ParkingTimeDisID)
);

CREATE TABLE TimeDisDetail (
    tollParkingTimeId bigint NOT NULL,
    time Numeric(15, 5) NOT NULL,
    prop Numeric(15, 5) NOT NULL
);

CREATE TABLE SpeedDisDetail (
    tollParkingTimeId bigint NOT NULL,
    limitSpeed Numeric(15, 5) NOT NULL,
    prop Numeric(15, 5) NOT NULL
);

CREATE TABLE TollDecisionPoint (
    id Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    linkID Bigint NOT NULL,
    X Numeric(15, 5) DEFAULT 0,
    Y Numeric(15, 5) DEFAULT 0,
    Z Numeric(15, 5) DEFAULT 0,
    location Numeric(15, 5) NOT NULL,
    CONSTRAINT PK_TOLLDECISIONPOINT PRIMARY KEY (id),
    CONSTRAINT FK_TOLLDECISION_RELATIONS_LINK FOREIGN KEY (linkID)
        REFERENCES Link (linkID) ON DELETE RESTRICT ON UPDATE RESTRICT
);

CREATE TABLE TollRouting (
    ID Bigint NOT NULL,
    tollDeciPointID Bigint NOT NULL,
    tollLaneID Bigint NOT NULL,
    tollStationID Bigint NOT NULL,
    proportion Numeric(6, 2) NULL,
    CONSTRAINT PK_TOLLROUTING PRIMARY KEY (ID),
    CONSTRAINT FK_TOLLROUTING_RELATIONS_DECISION FOREIGN KEY (tollDeciPointID)
        REFERENCES TollDecisionPoint (ID) ON DELETE RESTRICT ON UPDATE RESTRICT,
    CONSTRAINT FK_TOLLROUTING_RELATIONS_TOLLLANE FOREIGN KEY (tollLaneID)
        REFERENCES TollLane (ID) ON DELETE RESTRICT ON UPDATE RESTRICT
);

CREATE TABLE TollRoutingLink (
    routingID Bigint NOT NULL,
    linkID Bigint NOT NULL,
    num1 Integer NOT NULL,
    num2 Integer NOT NULL,
    CONSTRAINT PK_TOLLROUTINGLINK PRIMARY KEY (routingID, linkID, num1),
    CONSTRAINT FK_TOLLROUTINGL_RELATIONS_LINK FOREIGN KEY (linkID)
        REFERENCES Link (linkID) ON DELETE RESTRICT ON UPDATE RESTRICT,
    CONSTRAINT FK_TOLLROUTINGL_RELATIONS_ROUTING FOREIGN KEY (routingID)
        REFERENCES TollRouting (id) ON DELETE RESTRICT ON UPDATE RESTRICT
);

CREATE TABLE TollRoutingLaneConnector (
    routingID Bigint NOT NULL,
    connID Bigint NOT NULL,
    laneID1 Bigint NOT NULL,
    laneID2 Bigint NOT NULL,
    CONSTRAINT PK_ROUTINGLANECONNECTOR PRIMARY KEY (connID, routingID, laneID1, laneID2),
    CONSTRAINT FK_ROUTINGL_ROUTINGLA_CONNECTO FOREIGN KEY (connID)
        REFERENCES Connector (connID) ON DELETE RESTRICT ON UPDATE RESTRICT,
    CONSTRAINT FK_ROUTINGL_ROUTINGLA_ROUTING FOREIGN KEY (routingID)
        REFERENCES TollRouting (ID) ON DELETE RESTRICT ON UPDATE RESTRICT,
    CONSTRAINT FK_ROUTINGL_ROUTINGLA_FromLANE FOREIGN KEY (laneID2)
        REFERENCES Lane (laneID) ON DELETE RESTRICT ON UPDATE RESTRICT,
    CONSTRAINT FK_ROUTINGL_ROUTINGLA_ToLANE FOREIGN KEY (laneID1)
        REFERENCES Lane (laneID) ON DELETE RESTRICT ON UPDATE RESTRICT
);

CREATE TABLE StaticPathToTollEtcConfig (
    tollDeciPointID Bigint NOT NULL,
    routingID Bigint NOT NULL,
    startTime Bigint NOT NULL,
    endTime Bigint NOT NULL,
    tollRoutingID Bigint NOT NULL,
    tollStationID Bigint NOT NULL,
    tollLaneID Bigint NOT NULL,
    etcRatio Numeric(6, 2) NULL
);

CREATE TABLE StaticPathVehicleDisDetail (
    staticPathVehicleDisID Bigint NOT NULL,
    tollRoutingID Bigint NOT NULL,
    tollLaneID Bigint NOT NULL,
    tollStationID Bigint NOT NULL,
    prop Numeric(6, 2) NULL
);

CREATE TABLE StaticPathVehicleDis (
    id Bigint NOT NULL,
    routingID Bigint NOT NULL,
    tollDeciPointID Bigint NOT NULL,
    startTime Bigint NOT NULL,
    endTime Bigint NOT NULL,
    vehicleCode Bigint NOT NULL
);
