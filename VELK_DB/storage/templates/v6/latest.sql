-- Tables of the current release's template only.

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
