-- Road geometry of a single-network file: links, lanes, vertices, nodes, lane
-- limits, link types, connectors, lane connectors, connector areas and guide
-- arrows, with the ten default link types.

CREATE TABLE Vertex (
    VertexID Bigint NOT NULL,
    X Numeric(15, 5) NOT NULL,
    Y Numeric(15, 5) NOT NULL,
    Z Numeric(15, 5) NOT NULL,
    PRIMARY KEY (VertexID)
);

CREATE TABLE Node (
    nodeID Bigint NOT NULL,
    vertexID Bigint NOT NULL,
    nodeName Varchar(32) NULL,
    CONSTRAINT PK_NODE PRIMARY KEY (nodeID),
    CONSTRAINT FK_NODE_RELATIONS_VERTEX FOREIGN KEY (vertexID) REFERENCES Vertex (VertexID)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE Link (
    LinkID Bigint NOT NULL,
    NetId BIGINT NOT NULL ON CONFLICT IGNORE DEFAULT 0,
    StartNodeID Bigint NOT NULL,
    EndNodeID Bigint NOT NULL,
    LinkName Varchar(32) NULL,
    laneNumber Numeric(3) NOT NULL,
    LaneWidth Numeric(6,2) NOT NULL,
    LaneColor Varchar(32) NOT NULL,
    LinkType Varchar(32) NOT NULL,
    Length Numeric(9,2) NOT NULL,
    Curvature Numeric(4,2) NULL,
    NonLinearCoefficient Numeric(4,2) NULL,
    LinkSaturationFlow Numeric(6) NULL,
    LinkTrafficFlow Numeric(6) NULL,
    DesiredSpeed Numeric(6,2) NOT NULL,
    LimitSpeed Numeric(6,2) NULL,
    MinSpeed Numeric(6,2) NOT NULL,
    AddValue Numeric(6,2) NULL,
    centerLinePointsJson VARBINARY(102400) NULL,
    leftBreakPointsJson VARBINARY(102400) NULL,
    rightBreakPointsJson VARBINARY(102400) NULL,
    otherAttrsJson VARBINARY(102400) NULL,
    autoZ Char(1) NULL DEFAULT 'T',
    PRIMARY KEY (LinkID),
    CONSTRAINT FK_LINK_R3_NODE FOREIGN KEY (StartNodeID) REFERENCES Node (nodeID)
        ON DELETE RESTRICT ON UPDATE RESTRICT,
    CONSTRAINT FK_LINK_R4_NODE FOREIGN KEY (EndNodeID) REFERENCES Node (nodeID)
        ON DELETE RESTRICT ON UPDATE RESTRICT
);

CREATE TABLE Lane (
    LaneID Bigint NOT NULL,
    LinkID Bigint NOT NULL,
    SerialNumber Numeric(3) NOT NULL,
    Width Numeric(6,2) NOT NULL,
    ExpectTravelDirection Varchar(32) NULL,
    ActionType Varchar(32) NULL,
    centerLinePointsJson VARBINARY(102400) NULL,
    leftBreakPointsJson VARBINARY(102400) NULL,
    rightBreakPointsJson VARBINARY(102400) NULL,
    otherAttrsJson VARBINARY(102400) NULL,
    emergencyLane INT NULL DEFAULT 0,
    PRIMARY KEY (LaneID),
    CONSTRAINT FK_LANE_R2_LINK FOREIGN KEY (LinkID) REFERENCES Link (LinkID)
        ON DELETE RESTRICT ON UPDATE RESTRICT
);

CREATE INDEX idx_LaneLinkID ON Lane (linkID);

CREATE INDEX idx_LaneSerialNumber ON Lane (serialNumber);

CREATE TABLE LinkVertex (
    LinkID Bigint NOT NULL,
    VertexID Bigint NOT NULL,
    Num Numeric(6) NULL,
    CONSTRAINT PK_LINKVERTEX PRIMARY KEY (LinkID, VertexID),
    CONSTRAINT FK_LINKVERT_A13_VERTEX FOREIGN KEY (VertexID) REFERENCES Vertex (VertexID)
        ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_LINKVERT_A13_LINK FOREIGN KEY (LinkID) REFERENCES Link (LinkID)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE LaneLimitChange (
    id Bigint NOT NULL,
    name VARCHAR(32) NULL,
    laneId Bigint NOT NULL,
    location Numeric(12, 2) NOT NULL,
    length Numeric(12, 2) NOT NULL,
    distToLeft Numeric(6, 2) NOT NULL,
    distToRight Numeric(6, 2) NOT NULL,
    allowForcedChange BOOL NOT NULL,
    fullLane BOOL NOT NULL,
    direction INT NOT NULL
);

CREATE TABLE LaneLimitSpeed (
    id Bigint NOT NULL,
    laneId Bigint NOT NULL,
    maxSpeed Numeric(12, 2) NOT NULL,
    minSpeed Numeric(12, 2) NOT NULL,
    vehicleTypeCode INT NOT NULL
);

CREATE TABLE LaneLimitVehicle (
    LaneID Bigint NOT NULL,
    VehicleTypeCode Varchar(32) NOT NULL,
    CONSTRAINT PK_LANELIMITVEHICLE PRIMARY KEY (LaneID, VehicleTypeCode),
    CONSTRAINT FK_LANELIMI_A8_LANE FOREIGN KEY (LaneID) REFERENCES Lane (LaneID)
        ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_LANELIMI_A7_VEHICLET FOREIGN KEY (VehicleTypeCode) REFERENCES VehicleType (VehicleTypeCode)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE LinkType (
    linkTypeID Bigint NOT NULL,
    typeName Varchar(32) NOT NULL,
    trafficCapacity Integer NOT NULL,
    trafficSpeed Numeric(6,2) NOT NULL,
    limitSpeed Numeric(6,2) NOT NULL,
    minSpeed Numeric(6,2) NOT NULL,
    desiredSpeed Numeric(6,2) NULL,
    PRIMARY KEY (linkTypeID)
);

CREATE TABLE LinkFenceMiddle (
    Link1ID Bigint NOT NULL,
    Link2ID Bigint NOT NULL,
    CONSTRAINT PK_LINKFENCEMIDDLE PRIMARY KEY (Link1ID, Link2ID),
    CONSTRAINT FK_LINKFENC_A2_LINK FOREIGN KEY (Link1ID) REFERENCES Link (LinkID)
        ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_LINKFENC_A1_LINK FOREIGN KEY (Link2ID) REFERENCES Link (LinkID)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE LinkLimitVehicle (
    LinkID Bigint NOT NULL,
    VehicleTypeCode Varchar(32) NOT NULL,
    CONSTRAINT PK_LIMITVEHICLE PRIMARY KEY (LinkID, VehicleTypeCode),
    CONSTRAINT FK_LIMITVEH_A10_LINK FOREIGN KEY (LinkID) REFERENCES Link (LinkID)
        ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_LIMITVEH_A9_VEHICLET FOREIGN KEY (VehicleTypeCode) REFERENCES VehicleType (VehicleTypeCode)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE Connector (
    ConnID Bigint NOT NULL,
    StartLinkID Bigint NOT NULL,
    EndLinkID Bigint NOT NULL,
    ConnName Varchar(32) NOT NULL,
    Length Numeric(9,2) NULL,
    Curvature Numeric(4,2) NULL,
    NonLinearCoefficient Numeric(4,2) NULL,
    Color Varchar(32) NULL,
    DesiredSpeed Numeric(6,2) NOT NULL,
    LimitSpeed Numeric(6,2) NULL,
    leftBreakPointsJson VARBINARY(102400) NULL,
    rightBreakPointsJson VARBINARY(102400) NULL,
    otherAttrsJson VARBINARY(102400) NULL,
    ext1 Numeric(6, 2) NULL DEFAULT 0,
    ext2 Numeric(6, 2) NULL DEFAULT 0,
    extSize BIGINT NULL DEFAULT 0,
    connAreaId Bigint NOT NULL DEFAULT 0,
    PRIMARY KEY (ConnID),
    CONSTRAINT FK_CONNECTO_R6_LINK FOREIGN KEY (StartLinkID) REFERENCES Link (LinkID)
        ON DELETE RESTRICT ON UPDATE RESTRICT,
    CONSTRAINT FK_CONNECTO_R5_LINK FOREIGN KEY (EndLinkID) REFERENCES Link (LinkID)
        ON DELETE RESTRICT ON UPDATE RESTRICT
);

CREATE TABLE LaneConnector (
    StartLaneID Bigint NOT NULL,
    EndLaneID Bigint NOT NULL,
    connID Bigint NOT NULL,
    weight Integer NULL,
    centerLinePointsJson VARBINARY(102400) NULL,
    leftBreakPointsJson VARBINARY(102400) NULL,
    rightBreakPointsJson VARBINARY(102400) NULL,
    otherAttrsJson VARBINARY(102400) NULL,
    PRIMARY KEY (StartLaneID, EndLaneID, connID),
    CONSTRAINT FK_LANECONN_A4_LANE FOREIGN KEY (StartLaneID) REFERENCES Lane (LaneID)
        ON DELETE RESTRICT ON UPDATE RESTRICT,
    CONSTRAINT FK_LANECONN_A3_LANE FOREIGN KEY (EndLaneID) REFERENCES Lane (LaneID)
        ON DELETE RESTRICT ON UPDATE RESTRICT,
    CONSTRAINT FK_LANECONN_LANECONNE_CONNECTO FOREIGN KEY (connID) REFERENCES Connector (ConnID)
        ON DELETE RESTRICT ON UPDATE RESTRICT
);

CREATE TABLE ConnectorLimitVehicle (
    ConnID Bigint NOT NULL,
    VehicleTypeCode Varchar(32) NOT NULL,
    CONSTRAINT PK_CONNECTORLIMITVEHICLE PRIMARY KEY (VehicleTypeCode, ConnID),
    CONSTRAINT FK_CONNECTO_A6_VEHICLET FOREIGN KEY (VehicleTypeCode) REFERENCES VehicleType (VehicleTypeCode)
        ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_CONNECTO_A5_CONNECTO FOREIGN KEY (ConnID) REFERENCES Connector (ConnID)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE ConnectorArea (
    connAreaId Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    CONSTRAINT PK_CONNECTORAREA PRIMARY KEY (connAreaId)
);

CREATE TABLE GuideArrow (
    guideArrowID Bigint NOT NULL,
    laneID Bigint NOT NULL,
    length Numeric(6,2) NOT NULL,
    distToTerminal Numeric(6,2) NOT NULL,
    arrowType INT NOT NULL,
    CONSTRAINT PK_LANE PRIMARY KEY (guideArrowID),
    CONSTRAINT FK_GuideArrow_R2_Lane FOREIGN KEY (laneID) REFERENCES Lane (LaneID)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

INSERT INTO LinkType (linkTypeID, typeName, trafficCapacity, trafficSpeed, limitSpeed, minSpeed, desiredSpeed) VALUES
    (1, '城市主干道', 1600, 60, 80, 40, 60),
    (2, '城市次干道', 1200, 40, 60, 20, 40),
    (3, '城市支路', 900, 30, 40, 10, 30),
    (4, '高速路', 2200, 100, 120, 60, 100),
    (5, '城市快速路', 1600, 60, 80, 40, 60),
    (6, '匝道', 0, 30, 40, 20, NULL),
    (7, '公交专用道', 0, 40, 60, 20, NULL),
    (8, '非机动车道', 0, 20, 30, 5, NULL),
    (9, '机非共享车道', 0, 20, 30, 5, NULL),
    (10, '人行道', 0, 5, 8, 1, NULL);
