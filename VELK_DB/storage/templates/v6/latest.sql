-- Tables of the template of application release 4.1 only.

CREATE TABLE AccidentZoneInterval (
    NetId Bigint NOT NULL,
    intervalID Bigint NOT NULL,
    accidentZoneID Bigint NOT NULL,
    startTime Bigint NOT NULL,
    endTime Bigint NOT NULL,
    zoneLength Numeric(9,3) NOT NULL,
    location Numeric(9,3) NOT NULL,
    limitedSpeed Numeric(9,2) NOT NULL,
    controlLength Numeric(9,2) NOT NULL,
    lAccidentZoneWithLaneNumber TEXT NOT NULL,
    CONSTRAINT PK_ACCIDENTZONEINTERVAL PRIMARY KEY (NetId, intervalID),
    CONSTRAINT FK_ACCIDENTZONEINTERVAL_ACCIDENTZONE FOREIGN KEY (NetId, accidentZoneID)
        REFERENCES AccidentZone (netId, accidentZoneId)
);

CREATE TABLE V2xConfig (
    netId Bigint NOT NULL,
    v2xConfigId Bigint NOT NULL,
    param Varchar(32) NOT NULL,
    description Varchar(128) NOT NULL,
    value Varchar(32) NOT NULL,
    CONSTRAINT PK_V2XCONFIG PRIMARY KEY (netId, v2xConfigId)
);

-- The emissions and annotation models' tables carry no network id; each
-- model creates a missing one itself, in this same layout, when a network is
-- loaded.

CREATE TABLE EmissionVehicle (vehicleTypeCode BIGINT PRIMARY KEY, EmVehicle TEXT NOT NULL);

-- Default emission class of each of the 13 vehicle types a new network has.
INSERT INTO EmissionVehicle (vehicleTypeCode, EmVehicle) VALUES
    (1, '小轿车(国六)'), (2, '大客车(国六)'), (3, '大客车(国六)'), (4, '厢式货车(国六)'),
    (5, '无排放/绿色车型'), (6, '无排放/绿色车型'), (7, '无排放/绿色车型'), (8, '厢式货车(国六)'),
    (9, '挂车(国六)'), (10, 'SUV-MPV(国六)'), (11, '宽体机(国六)'), (12, '窄体机(国六)'),
    (13, '挂车(国六)');

CREATE TABLE EvaluateArea (
    evaluateAreaID BIGINT PRIMARY KEY,
    name TEXT NOT NULL,
    X1 Numeric(15, 5) NOT NULL,
    Y1 Numeric(15, 5) NOT NULL,
    X2 Numeric(15, 5) NOT NULL,
    Y2 Numeric(15, 5) NOT NULL
);

CREATE TABLE NetText (
    ID bigint NOT NULL,
    fontSize Numeric(6, 2) NOT NULL,
    frontColor bigint NOT NULL,
    frontFamily VARCHAR(100) NULL,
    text VARCHAR(256) NULL,
    angle int NULL DEFAULT 0,
    posX Numeric(12, 2) NOT NULL,
    posY Numeric(12, 2) NOT NULL,
    ZValue Numeric(12, 2) NULL DEFAULT 0,
    CONSTRAINT PK_NETTEXT PRIMARY KEY (ID)
);

CREATE TABLE NetImage (
    ID bigint NOT NULL,
    angle int NULL DEFAULT 0,
    topLeftX Numeric(12, 2) NOT NULL,
    topLeftY Numeric(12, 2) NOT NULL,
    bottomRightX Numeric(12, 2) NOT NULL,
    bottomRightY Numeric(12, 2) NOT NULL,
    imgPath VARCHAR(256) NULL,
    ZValue Numeric(12, 2) NULL DEFAULT 0,
    CONSTRAINT PK_NETIMAGE PRIMARY KEY (ID)
);
