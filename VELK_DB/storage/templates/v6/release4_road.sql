-- Vehicle-class limits on links and connectors, which the release-4
-- templates add to the road tables.

CREATE TABLE LinkLimitVehicle (
    NetId Bigint NOT NULL,
    LinkID Bigint NOT NULL,
    VehicleTypeCode Bigint NOT NULL,
    CONSTRAINT PK_LIMITVEHICLE PRIMARY KEY (NetId, LinkID, VehicleTypeCode)
);

CREATE TABLE ConnectorLimitVehicle (
    NetId Bigint NOT NULL,
    ConnID Bigint NOT NULL,
    VehicleTypeCode Bigint NOT NULL,
    CONSTRAINT PK_CONNECTORLIMITVEHICLE PRIMARY KEY (NetId, VehicleTypeCode, ConnID)
);
