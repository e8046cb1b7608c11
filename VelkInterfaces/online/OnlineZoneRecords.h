#pragma once

// Plain records of road events and speed restrictions that a plug-in, the
// online service or the AI assistant creates or changes through the network
// interface. Lane numbers count from 0 on the record's road; a list of lane
// numbers names a run of adjacent lanes, and a non-empty list of "to" lane
// numbers gives, entry by entry, the downstream lane of each lane connector on a
// connector (an empty one means the road is a link). Lengths and positions are
// metres along the road unless the operation takes a unit, speeds km/h, times s.

#include "VelkInterfaces/VelkInterfaces_export.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

namespace Online {

// True for a run of adjacent lane numbers in any order: not empty, none below
// 0, no repeats and no gaps.
VELKINTERFACES_EXPORT bool isAdjacentLaneRun(const QList<int>& laneNumbers);

// Argument of createAccidentZone and updateAccidentZone.
struct VELKINTERFACES_EXPORT DynaAccidentZoneParam
{
    int id = 0; // used by updates, ignored on creation
    int roadId = 0;
    QString name;
    double location = 1.0;
    double length = 0.0;
    QList<int> laneNumbers;   // must not be empty
    QList<int> toLaneNumbers; // when not empty, one per entry of laneNumbers
    int startTime = 0; // s; a running simulation uses its current time instead
    int duration = 0;  // s
    bool needStayed = true;
    double limitSpeed = 0.0;    // km/h; 0 or less keeps the zone's default
    double controlLength = 0.0; // used when greater than 10
    int level = 0;
    int needRescue = -1; // negative: not stated
    int rescueTime = 0;  // s
    int waitTimeBeforeRescue = 60; // s

    bool isOnLink() const { return toLaneNumbers.isEmpty(); }
    bool appliesLimitSpeed() const { return limitSpeed > 0.0; }
    bool appliesControlLength() const { return controlLength > 10.0; }
    bool isValid(QString* error = nullptr) const;
};

// One time interval of an accident zone. Holds length before location, the
// opposite order of the zone record.
struct VELKINTERFACES_EXPORT DynaAccidentZoneIntervalParam
{
    int id = -1; // -1 for a new interval
    int accidentZoneId = -1;
    int startTime = 0;
    int endTime = 0; // greater than startTime
    double length = 0.0;
    double location = 0.0;
    double limitedSpeed = 0.0; // km/h
    double controlLength = 0.0;
    QList<int> laneNumbers;

    bool isValid(QString* error = nullptr) const;
};

// Argument of createRoadWorkZone and updateRoadWorkZone.
struct VELKINTERFACES_EXPORT DynaRoadWorkZoneParam
{
    // Sign positions of a work area; logoIndexes has one entry per position.
    static constexpr int LogoSlotCount = 7;

    int id = -1; // used by updates
    int roadId = -1;
    QString name;
    double location = 1.0;
    double length = 50.0;
    double limitSpeed = 50.0; // km/h
    int startTime = 0;   // s, negative is refused; a running simulation uses its current time
    int duration = 3600; // s, negative is refused
    // Control area: all five -1 (none given) or all zero or more.
    double upCautionLength = -1.0;
    double upTransitionLength = -1.0;
    double upBufferLength = -1.0;
    double downTransitionLength = -1.0;
    double downTerminationLength = -1.0;
    QList<int> laneNumbers; // must not be empty, adjacent, in range
    QList<int> toLaneNumbers;
    // Per sign position, the index of the sign in that position's catalogue.
    QList<int> logoIndexes = QList<int>{0, 0, 0, 0, 0, 0, 0};
    qint64 userTag = 0; // carried with the record; not read by the system
    bool generateControlArea = false;

    bool isOnLink() const { return toLaneNumbers.isEmpty(); }
    // All five control-area lengths are exactly -1.
    bool hasNoControlArea() const;
    // No control area given, or the five control lengths and the work-area
    // length all zero or more; any other mix is an illegal length.
    bool hasLegalLengths() const;
    // Exactly LogoSlotCount indexes, none below 0 and, where a catalogue size
    // is given for the position, below it.
    bool hasLegalLogoIndexes(const QList<int>& catalogueSizes = QList<int>()) const;
    // Lanes, times, lengths and sign indexes; sizes of the sign catalogues
    // are checked when given.
    bool isValid(QString* error = nullptr, const QList<int>& catalogueSizes = QList<int>()) const;
};

// Argument of createLimitedZone and updateLimitedZone.
struct VELKINTERFACES_EXPORT DynaLimitedZoneParam
{
    int id = -1; // used by updates
    QString name;
    double location = 1.0;
    double length = 50.0;
    double limitSpeed = 50.0; // km/h
    int roadId = -1;
    QString roadType; // "link" or "connector"
    QList<int> laneNumbers;
    QList<int> toLaneNumbers;
    int duration = 3600; // s

    bool isOnLink() const { return toLaneNumbers.isEmpty(); }
    bool isValid(QString* error = nullptr) const;
};

// A median-opening reconstruction of a road work zone. -1 in a geometric field
// means the value is not given.
struct VELKINTERFACES_EXPORT DynaReconstructionParam
{
    int id = -1;
    int roadWorkZoneId = -1;
    int beBorrowedLinkId = -1;
    double passagewayLength = -1.0; // -1 lets the system compute it
    double passagewayLimitedSpeed = 15.0; // km/h
    int borrowedNum = 1;
    double turnRadius = -1.0;
    double designSpeed = -1.0; // km/h
    double frictionCoeff = -1.0;
    double superelevation = -1.0;
    double vehicleCenterOffset = -1.0;
    double laneWidth = -1.0;
    double medianWidth = -1.0;
    int limitedZoneId = -1;
};

// Speed of one vehicle type in one interval of a reduced-speed area.
struct VELKINTERFACES_EXPORT DynaReduceSpeedVehiTypeParam
{
    int id = -1;
    int reduceSpeedAreaId = -1;
    int reduceSpeedIntervalId = -1;
    int vehiTypeCode = -1; // -1 not given; else greater than 0
    double averageSpeed = 0.0; // km/h, 0 to 300
    double speedSd = 0.0;      // km/h

    bool isValid(QString* error = nullptr) const;
};

// One time interval of a reduced-speed area.
struct VELKINTERFACES_EXPORT DynaReduceSpeedIntervalParam
{
    int id = -1;
    int reduceSpeedAreaId = -1;
    int startTime = 0;
    int endTime = 0; // greater than startTime
    QList<DynaReduceSpeedVehiTypeParam> reduceSpeedVehicleTypeParams;

    void setReduceSpeedVehicleTypeParams(QList<DynaReduceSpeedVehiTypeParam> list)
    {
        reduceSpeedVehicleTypeParams = std::move(list);
    }
    // The interval and every per-type entry.
    bool isValid(QString* error = nullptr) const;
};

// Argument of createReduceSpeedArea and updateReduceSpeedArea.
struct VELKINTERFACES_EXPORT DynaReduceSpeedAreaParam
{
    int id = -1; // used by updates
    QString name;
    double location = 0.0; // m
    double length = 0.0;   // m
    int roadId = -1;
    int laneNumber = -1;   // from 0; must be zero or more
    int toLaneNumber = -1; // negative: the road is a link
    QList<DynaReduceSpeedIntervalParam> reduceSpeedIntervalParams;

    void setReduceSpeedIntervalParams(QList<DynaReduceSpeedIntervalParam> list)
    {
        reduceSpeedIntervalParams = std::move(list);
    }
    bool isOnLink() const { return toLaneNumber < 0; }
    // The lane and every interval.
    bool isValid(QString* error = nullptr) const;
};

} // namespace Online
