-- Road geometry of a file with several networks: vertices, nodes, links,
-- lanes, link types, connectors, lane connectors, connector areas and guide
-- arrows, each row keyed by its network.

CREATE TABLE Vertex (
    NetId Bigint NOT NULL,
    vertexID Bigint NOT NULL,
    x Numeric(15,5) NOT NULL,
    y Numeric(15,5) NOT NULL,
    z Numeric(15,5) NOT NULL,
    CONSTRAINT PK_VERTEX PRIMARY KEY (NetId, vertexID),
    CONSTRAINT FK_VERTEX_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE Node (
    NetId Bigint NOT NULL,
    nodeID Bigint NOT NULL,
    vertexID Bigint NOT NULL,
    nodeName Varchar(32) NULL,
    CONSTRAINT PK_NODE PRIMARY KEY (NetId, nodeID),
    CONSTRAINT FK_NODE_RELATIONS_VERTEX FOREIGN KEY (NetId, vertexID) REFERENCES Vertex (NetId, vertexID)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE Link (
    NetId Bigint NOT NULL,
    linkID Bigint NOT NULL,
    StartNodeID Bigint NOT NULL,
    EndNodeID Bigint NOT NULL,
    linkName Varchar(256) NULL,
    roadId Bigint NOT NULL,
    laneNumber Numeric(3) NOT NULL,
    laneWidth Numeric(6,2) NOT NULL,
    laneColor Varchar(32) NOT NULL,
    linkType Varchar(32) NOT NULL,
    length Numeric(9,2) NOT NULL,
    curvature Numeric(4,2) NULL,
    nonLinearCoefficient Numeric(4,2) NULL,
    linkSaturationFlow Numeric(6) NULL,
    linkTrafficFlow Numeric(6) NULL,
    desiredSpeed Numeric(6,2) NOT NULL,
    limitSpeed Numeric(6,2) NULL,
    minSpeed Numeric(6,2) NOT NULL,
    addValue Numeric(6,2) NULL,
    centerLinePointsJson Varchar(102400) NULL,
    leftBreakPointsJson Varchar(102400) NULL,
    rightBreakPointsJson Varchar(102400) NULL,
    otherAttrsJson Varchar(102400) NULL,
    CONSTRAINT PK_LINK PRIMARY KEY (NetId, linkID),
    CONSTRAINT FK_LINK_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_LINK_R3_NODE FOREIGN KEY (NetId, StartNodeID) REFERENCES Node (NetId, nodeID)
        ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_LINK_R4_NODE FOREIGN KEY (NetId, EndNodeID) REFERENCES Node (NetId, nodeID)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE LinkVertex (
    NetId Bigint NOT NULL,
    linkID Bigint NOT NULL,
    vertexID Bigint NOT NULL,
    num Numeric(6) NOT NULL,
    CONSTRAINT PK_LINKVERTEX PRIMARY KEY (NetId, linkID, vertexID, num),
    CONSTRAINT FK_LINKVERT_A13_VERTEX FOREIGN KEY (NetId, vertexID) REFERENCES Vertex (NetId, vertexID)
        ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_LINKVERT_A13_LINK FOREIGN KEY (NetId, linkID) REFERENCES Link (NetId, linkID)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE Lane (
    NetId Bigint NOT NULL,
    laneID Bigint NOT NULL,
    linkID Bigint NOT NULL,
    serialNumber Numeric(3) NOT NULL,
    width Numeric(6,2) NOT NULL,
    expectTravelDirection Varchar(32) NULL,
    actionType Varchar(32) NULL,
    centerLinePointsJson Varchar(102400) NULL,
    leftBreakPointsJson Varchar(102400) NULL,
    rightBreakPointsJson Varchar(102400) NULL,
    otherAttrsJson Varchar(102400) NULL,
    CONSTRAINT PK_LANE PRIMARY KEY (NetId, laneID),
    CONSTRAINT FK_LANE_R2_LINK FOREIGN KEY (NetId, linkID) REFERENCES Link (NetId, linkID)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE INDEX idx_LaneLinkID ON Lane (NetId, linkID);

CREATE TABLE LinkType (
    NetId Bigint NOT NULL,
    linkTypeID Bigint NOT NULL,
    typeName Varchar(32) NOT NULL,
    trafficCapacity Integer NOT NULL,
    trafficSpeed Numeric(6,2) NOT NULL,
    limitSpeed Numeric(6,2) NOT NULL,
    minSpeed Numeric(6,2) NOT NULL,
    desiredSpeed Numeric(6,2) NULL,
    CONSTRAINT PK_LINKTYPE PRIMARY KEY (NetId, linkTypeID),
    CONSTRAINT FK_LINKTYPE_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE LinkFenceMiddle (
    NetId Bigint NOT NULL,
    linkID1 Bigint NOT NULL,
    linkID2 Bigint NOT NULL,
    CONSTRAINT PK_LINKFENCEMIDDLE PRIMARY KEY (NetId, linkID1, linkID2)
);

CREATE TABLE LaneLimitVehicle (
    NetId Bigint NOT NULL,
    LaneID Bigint NOT NULL,
    VehicleTypeCode Bigint NOT NULL,
    CONSTRAINT PK_LANELIMITVEHICLE PRIMARY KEY (NetId, LaneID, VehicleTypeCode)
);

CREATE TABLE Connector (
    NetId Bigint NOT NULL,
    connID Bigint NOT NULL,
    StartlinkID Bigint NOT NULL,
    EndlinkID Bigint NOT NULL,
    connName Varchar(256) NOT NULL,
    roadId Bigint NOT NULL,
    length Numeric(9,2) NULL,
    curvature Numeric(4,2) NULL,
    nonLinearCoefficient Numeric(4,2) NULL,
    color Varchar(32) NULL,
    desiredSpeed Numeric(6,2) NOT NULL,
    limitSpeed Numeric(6,2) NULL,
    leftBreakPointsJson Varchar(102400) NULL,
    rightBreakPointsJson Varchar(102400) NULL,
    otherAttrsJson Varchar(102400) NULL,
    CONSTRAINT PK_CONNECTOR PRIMARY KEY (NetId, connID),
    CONSTRAINT FK_CONNECTO_NET FOREIGN KEY (NetId) REFERENCES Net (NetId)
        ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_CONNECTO_R6_LINK FOREIGN KEY (NetId, StartlinkID) REFERENCES Link (NetId, linkID)
        ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_CONNECTO_R5_LINK FOREIGN KEY (NetId, EndlinkID) REFERENCES Link (NetId, linkID)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

CREATE TABLE LaneConnector (
    NetId Bigint NOT NULL,
    laneConnId Bigint NOT NULL,
    connID Bigint NOT NULL,
    startLaneID Bigint NOT NULL,
    endLaneID Bigint NULL,
    weight Integer NULL,
    centerLinePointsJson Varchar(102400) NULL,
    leftBreakPointsJson Varchar(102400) NULL,
    rightBreakPointsJson Varchar(102400) NULL,
    otherAttrsJson Varchar(102400) NULL,
    CONSTRAINT PK_LANECONNECTOR PRIMARY KEY (NetId, laneConnId),
    CONSTRAINT FK_LANECONN_A4_LANE FOREIGN KEY (NetId, startLaneID) REFERENCES Lane (NetId, laneID)
        ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_LANECONN_A3_LANE FOREIGN KEY (NetId, endLaneID) REFERENCES Lane (NetId, laneID)
        ON UPDATE RESTRICT ON DELETE RESTRICT,
    CONSTRAINT FK_LANECONN_LANECONNE_CONNECTO FOREIGN KEY (NetId, connID) REFERENCES Connector (NetId, connID)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);

-- Keyed by network and area: two networks of one file may both hold area 1.
CREATE TABLE ConnectorArea (
    connAreaId Bigint NOT NULL,
    name Varchar(32) NOT NULL,
    netId Bigint NOT NULL DEFAULT 0,
    CONSTRAINT PK_CONNECTORAREA PRIMARY KEY (netId, connAreaId)
);

CREATE TABLE GuideArrow (
    NetId Bigint NOT NULL,
    guideArrowId Bigint NOT NULL,
    laneID Bigint NOT NULL,
    length Numeric(6,2) NOT NULL,
    distToTerminal Numeric(6,2) NOT NULL,
    arrowType Integer NOT NULL,
    CONSTRAINT PK_GUIDEARROW PRIMARY KEY (NetId, guideArrowId),
    CONSTRAINT FK_GuideArrow_R2_Lane FOREIGN KEY (NetId, laneID) REFERENCES Lane (NetId, laneID)
        ON UPDATE RESTRICT ON DELETE RESTRICT
);
