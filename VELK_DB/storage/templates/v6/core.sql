-- The frame of every file that holds several networks: the version row, the
-- network table, the per-network id sequences, settings, driving-model
-- parameters and change log. Every network table carries the network id and
-- keys its rows by it; the templates hold no network yet.

CREATE TABLE DbVersion (
    versionId Bigint NOT NULL,
    appVersion Varchar(32) NOT NULL,
    updateContent Varchar(1024) NOT NULL,
    updateSql Text NOT NULL,
    updateDate Varchar(8) NOT NULL,
    CONSTRAINT PK_DBVERSION PRIMARY KEY (versionId)
);

INSERT INTO DbVersion (versionId, appVersion, updateContent, updateSql, updateDate)
    VALUES (6, '6', '同一路网文件或数据库可以保存多个路网', '', '20230202');

CREATE TABLE Net (
    NetId Bigint NOT NULL,
    name Varchar(128) NOT NULL,
    sourceUrl Varchar(256) NULL,
    sourceType Varchar(64) NOT NULL,
    backgroundUrl Varchar(256) NULL,
    centerX Numeric(12,6) NOT NULL,
    centerY Numeric(12,6) NOT NULL,
    caption Varchar(10240) NULL,
    otherAttrsJson Varchar(102400) NULL,
    isDefault Varchar(1) NOT NULL,
    CONSTRAINT PK_NET PRIMARY KEY (NetId)
);

CREATE TABLE IDGenerater (
    NetId Bigint NOT NULL,
    TableName Varchar(64) NOT NULL,
    ID Bigint NOT NULL,
    CONSTRAINT PK_IDGENERATER PRIMARY KEY (NetId, TableName),
    CONSTRAINT FK_IDGENERA_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE Configuration (
    NetId Bigint NOT NULL,
    sceneWidth Numeric(10,2) NULL,
    sceneHeight Numeric(10,2) NULL,
    scale Numeric(10,2) NOT NULL,
    backgroundMap Blob NULL,
    showBackgroundMap Char(1) NULL,
    showGrid Char(1) NULL,
    saveDate Date NULL,
    scaleFactor Numeric(6,2) NULL DEFAULT 1.0,
    CONSTRAINT FK_CONFIGUR_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

-- The display settings of each network (one row per network, no key).
CREATE TABLE NetDisplayConfig (
    backgroundmapposx Numeric(15,5) NOT NULL,
    backgroundmapposy Numeric(15,5) NOT NULL,
    centerx Numeric(15,5) NOT NULL,
    centery Numeric(15,5) NULL,
    scale Numeric(15,5) NOT NULL,
    otherAttrsJson Varchar(102400) NOT NULL,
    netId Bigint NOT NULL DEFAULT 0
);

CREATE TABLE SimulateConfiguration (
    NetId Bigint NOT NULL,
    simuTimeInterval Integer NOT NULL,
    recordTrace Char(1) NOT NULL DEFAULT 'F',
    vehiCollectDataInterval Integer NOT NULL DEFAULT 0,
    vehiQueueDataInterval Integer NOT NULL DEFAULT 0,
    vehiTravelDataInterval Integer NOT NULL DEFAULT 0,
    acceMultiples Integer NOT NULL DEFAULT 1,
    simuAccuracy Integer NOT NULL DEFAULT 20,
    randSeed Integer NOT NULL DEFAULT 0,
    recordPedestrianTrace Integer NOT NULL DEFAULT 0,
    CONSTRAINT FK_SIMULATE_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE VehicleTraceOption (
    NetId Bigint NOT NULL,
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
    vehiSpeedFront Char(1) NOT NULL,
    CONSTRAINT FK_VEHICLET_TRACE_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE DriveFollowedModelParam (
    NetId Bigint NOT NULL,
    modelParamID Bigint NOT NULL,
    maxAcce Numeric(6,2) NOT NULL,
    safeTimeInterval Numeric(6,2) NOT NULL,
    desireDece Numeric(6,2) NOT NULL,
    spaceBetween Numeric(6,2) NOT NULL,
    alfa Numeric(6,2) NOT NULL,
    beit Numeric(6,2) NOT NULL,
    CONSTRAINT PK_DRIVEFOLLOWEDMODELPARAM PRIMARY KEY (NetId, modelParamID),
    CONSTRAINT FK_DRIVEFOL_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE DriveFollowedModelParamOVM (
    NetId Bigint NOT NULL,
    modelParamID Bigint NOT NULL,
    hc Numeric(12,2) NOT NULL,
    alpha Numeric(12,2) NOT NULL,
    CONSTRAINT PK_DriveFollowedModelParamOVM PRIMARY KEY (NetId, modelParamID)
);

CREATE TABLE DriveFollowedModelParamWiedemann74 (
    NetId Bigint NOT NULL,
    modelParamID Bigint NOT NULL,
    AXAdd Numeric(12,2) NOT NULL,
    AXMult Numeric(12,2) NOT NULL,
    BXAdd Numeric(12,2) NOT NULL,
    BXMult Numeric(12,2) NOT NULL,
    EXAdd Numeric(12,2) NOT NULL,
    EXMult Numeric(12,2) NOT NULL,
    OPDVAdd Numeric(12,2) NOT NULL,
    OPDVMult Numeric(12,2) NOT NULL,
    CX Numeric(12,2) NOT NULL,
    BNULLMult Numeric(12,2) NOT NULL,
    BMAXadd Numeric(12,2) NOT NULL,
    BMINadd Numeric(12,2) NOT NULL,
    CONSTRAINT PK_DriveFollowedModelParamWiedemann74 PRIMARY KEY (NetId, modelParamID)
);

CREATE TABLE DriveFollowedModelParamWiedemann99 (
    NetId Bigint NOT NULL,
    modelParamID Bigint NOT NULL,
    CC0 Numeric(12,2) NOT NULL,
    CC1 Numeric(12,2) NOT NULL,
    CC2 Numeric(12,2) NOT NULL,
    CC3 Numeric(12,2) NOT NULL,
    CC4 Numeric(12,2) NOT NULL,
    CC5 Numeric(12,2) NOT NULL,
    CC6 Numeric(12,2) NOT NULL,
    BNULLmult Numeric(12,2) NOT NULL,
    BMAXadd Numeric(12,2) NOT NULL,
    BMINadd Numeric(12,2) NOT NULL,
    CONSTRAINT PK_DriveFollowedModelParamWiedemann99 PRIMARY KEY (NetId, modelParamID)
);

-- Parameters of an earlier lane-change model; nothing reads them.
CREATE TABLE ChangeLaneModelParam (
    NetId Bigint NOT NULL,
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
    CONSTRAINT PK_CHANGELANEMODELPARAM PRIMARY KEY (NetId, modelParamID),
    CONSTRAINT FK_CHANGELA_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE Logger (
    NetId Bigint NOT NULL,
    logID Bigint NOT NULL,
    appVersionName Varchar(32) NOT NULL,
    appVersionDate Varchar(32) NOT NULL,
    installId Bigint NULL,
    pluginUuid Varchar(256) NULL,
    pluginName Varchar(32) NULL,
    pluginFileName Varchar(64) NULL,
    pluginVersion Varchar(32) NULL,
    pluginValiCode Varchar(256) NULL,
    operation Varchar(256) NOT NULL,
    operDate Char(14) NOT NULL,
    CONSTRAINT PK_LOGGER PRIMARY KEY (NetId, logID),
    CONSTRAINT FK_LOGGER_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

