#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QList>
#include <QtCore/QString>

class AccidentZoneInterval;
struct AccidentZoneWithLane;

// One row of table AccidentZone: a stretch of a link or connector whose lanes
// are blocked for a time. Owns its lane entries and intervals; copies are deep.
// Lengths in scene units, speeds in scene units per second, times in seconds.
class VELK_DB_EXPORT AccidentZone
{
public:
    // Speed limit 20 km/h and control length 50 m at the scale in force now.
    AccidentZone();
    AccidentZone(const AccidentZone& other);
    AccidentZone(AccidentZone&& other) noexcept;
    // Takes copies of the other's lane entries and intervals; the ones held
    // before are retired: they stay alive until this zone is destroyed.
    AccidentZone& operator=(const AccidentZone& other);
    AccidentZone& operator=(AccidentZone&& other) noexcept;
    ~AccidentZone();

    // The stored duration when above 0, otherwise the duration of the accident level.
    long duration() const;
    // The stored choice when not negative, otherwise true for level 3.
    bool needRescue() const;
    bool isOnLink() const;

    // Appends the interval and takes ownership; with takeZoneParams the interval
    // first takes the zone's current parameters.
    void insertInterval(AccidentZoneInterval* interval, bool takeZoneParams);
    // Makes the interval's parameters and lanes the zone's current ones and marks it applied.
    void setVariableParamByInterval(AccidentZoneInterval* interval);

    int accidentZoneId = 0;
    QString name;
    float location = 0.0f;
    float zoneLength = 0.0f;
    int roadId = 0;
    QString roadType = QStringLiteral("link");   // "link" or "connector"
    double limitedSpeed = 0.0;
    QList<AccidentZoneInterval*> intervals;      // owned
    QList<AccidentZoneWithLane*> lanes;          // owned
    int level = 0;                               // not stored
    int startTime = 0;
    // Column duration; duration() gives the effective value.
    int mDuration = 3600;
    // 1 rescue needed, 0 not, negative: by the level (needRescue()); not stored.
    int mNeedRescue = -1;
    int waitTimeBeforeRescue = 60;               // not stored
    int rescueTime = 60;                         // not stored
    double controlLength = 0.0;

private:
    void copyValuesFrom(const AccidentZone& other);

    QList<AccidentZoneInterval*> mRetiredIntervals;
    QList<AccidentZoneWithLane*> mRetiredLanes;
};
