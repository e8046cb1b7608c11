-- The network record, the network-wide settings rows, the driving-model
-- parameters and the change log, with the rows a new network starts with.

CREATE TABLE Net (
    NetId Bigint NOT NULL,
    name Varchar(128) NOT NULL,
    sourceUrl Varchar(256),
    sourceType Varchar(64) NOT NULL DEFAULT 'QUOREL',
    backgroundUrl Varchar(256),
    centerX NUMBER(12, 6) DEFAULT 0,
    centerY NUMBER(12, 6) DEFAULT 0,
    otherAttrsJson VARBINARY(102400),
    PRIMARY KEY (NetId)
);

INSERT INTO Net (NetId, name, sourceType, centerX, centerY, otherAttrsJson)
    VALUES (0, 'Net001', 'QUOREL', 0, 0, '{}');

CREATE TABLE Configuration (
    sceneWidth Numeric(10,2),
    sceneHeight Numeric(10,2),
    scale Numeric(10,2),
    backgroundMap IMAGE,
    showBackgroundMap Char(1),
    showGrid Char(1),
    saveDate DATETIME,
    scaleFactor Numeric(6, 2) NOT NULL DEFAULT 1.0
);

INSERT INTO Configuration (sceneWidth, sceneHeight, scale, backgroundMap, showBackgroundMap, showGrid,
                           saveDate, scaleFactor)
    VALUES (5000, 5000, 1, NULL, 'T', 'T', '2023-02-02 00:00:00', 1);

CREATE TABLE NetDisplayConfig (
    backgroundmapposx Numeric(15, 5) NOT NULL,
    backgroundmapposy Numeric(15, 5) NOT NULL,
    centerx Numeric(15, 5) NOT NULL,
    centery Numeric(15, 5),
    scale Numeric(15, 5) NOT NULL,
    otherAttrsJson Varchar(102400) NOT NULL
);

INSERT INTO NetDisplayConfig (backgroundmapposx, backgroundmapposy, centerx, centery, scale, otherAttrsJson)
    VALUES (0, 0, 0, 0, 1, '{}');

CREATE TABLE SimulateConfiguration (
    simuTimeInterval Integer NOT NULL,
    recordTrace Char(1) NOT NULL DEFAULT 'F',
    recordPedestrianTrace INTEGER NOT NULL DEFAULT 0,
    vehiCollectDataInterval Integer NOT NULL DEFAULT 0,
    vehiQueueDataInterval Integer NOT NULL DEFAULT 0,
    vehiTravelDataInterval Integer NOT NULL DEFAULT 0,
    acceMultiples Integer NOT NULL DEFAULT 1,
    simuAccuracy Integer NOT NULL DEFAULT 20,
    randSeed Integer NOT NULL DEFAULT 0
);

INSERT INTO SimulateConfiguration (simuTimeInterval, recordTrace, recordPedestrianTrace, vehiCollectDataInterval,
                                   vehiQueueDataInterval, vehiTravelDataInterval, acceMultiples, simuAccuracy,
                                   randSeed)
    VALUES (3600, 'F', 0, 0, 0, 0, 1, 20, 0);

CREATE TABLE DriveFollowedModelParam (
    modelParamID Bigint NOT NULL,
    maxAcce Numeric(6,2) NOT NULL,
    safeTimeInterval Numeric(6,2) NOT NULL,
    desireDece Numeric(6,2) NOT NULL,
    spaceBetween Numeric(6,2) NOT NULL,
    alfa Numeric(6,2) NOT NULL,
    beit Numeric(6,2) NOT NULL,
    CONSTRAINT PK_DRIVEFOLLOWEDMODELPARAM PRIMARY KEY (modelParamID)
);

INSERT INTO DriveFollowedModelParam (modelParamID, maxAcce, safeTimeInterval, desireDece, spaceBetween, alfa, beit)
    VALUES (1, 5, 1.5, 2, 2, 4, 2), (2, 3, 1.5, 1.5, 0.5, 4, 2);

CREATE TABLE DriveFollowedModelParamOVM (
    modelParamID BIGINT NOT NULL,
    hc Numeric(12, 2) NOT NULL,
    alpha Numeric(12, 2) NOT NULL,
    CONSTRAINT PK_DriveFollowedModelParamOVM PRIMARY KEY (modelParamID)
);

INSERT INTO DriveFollowedModelParamOVM (modelParamID, hc, alpha) VALUES (1, 13.0, 0.4);

CREATE TABLE DriveFollowedModelParamWiedemann74 (
    modelParamID BIGINT NOT NULL,
    AXAdd Numeric(12, 2) NOT NULL,
    AXMult Numeric(12, 2) NOT NULL,
    BXAdd Numeric(12, 2) NOT NULL,
    BXMult Numeric(12, 2) NOT NULL,
    EXAdd Numeric(12, 2) NOT NULL,
    EXMult Numeric(12, 2) NOT NULL,
    OPDVAdd Numeric(12, 2) NOT NULL,
    OPDVMult Numeric(12, 2) NOT NULL,
    CX Numeric(12, 2) NOT NULL,
    BNULLMult Numeric(12, 2) NOT NULL,
    BMAXadd Numeric(12, 2) NOT NULL,
    BMINadd Numeric(12, 2) NOT NULL,
    CONSTRAINT PK_DriveFollowedModelParamWiedemann74 PRIMARY KEY (modelParamID)
);

INSERT INTO DriveFollowedModelParamWiedemann74 VALUES
    (1, 1.25, 2.5, 2.0, 1.0, 1.5, 0.55, 1.5, 1.5, 40.0, 0.1, 3.5, -20.0);

CREATE TABLE DriveFollowedModelParamWiedemann99 (
    modelParamID BIGINT NOT NULL,
    CC0 Numeric(12, 2) NOT NULL,
    CC1 Numeric(12, 2) NOT NULL,
    CC2 Numeric(12, 2) NOT NULL,
    CC3 Numeric(12, 2) NOT NULL,
    CC4 Numeric(12, 2) NOT NULL,
    CC5 Numeric(12, 2) NOT NULL,
    CC6 Numeric(12, 2) NOT NULL,
    BNULLmult Numeric(12, 2) NOT NULL,
    BMAXadd Numeric(12, 2) NOT NULL,
    BMINadd Numeric(12, 2) NOT NULL,
    CONSTRAINT PK_DriveFollowedModelParamWiedemann99 PRIMARY KEY (modelParamID)
);

INSERT INTO DriveFollowedModelParamWiedemann99 VALUES
    (1, 2.5, 2.0, 4.0, -8.0, -0.35, 0.35, 11.44, 0.1, 3.5, -20.0);

CREATE TABLE DriveLaneChangedModelParam (
    paramName VARCHAR(255) PRIMARY KEY NOT NULL,
    paramValue VARCHAR(255) NOT NULL,
    paramGroupID INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE Logger (
    logID Bigint NOT NULL,
    appVersionName Varchar(32) NOT NULL,
    appVersionDate Varchar(32) NOT NULL,
    installId Bigint,
    pluginUuid Varchar(256),
    pluginName Varchar(32),
    pluginFileName Varchar(64),
    pluginVersion Varchar(32),
    pluginValiCode Varchar(256),
    operation Varchar(256) NOT NULL,
    operDate Char(14) NOT NULL,
    PRIMARY KEY (logID)
);
