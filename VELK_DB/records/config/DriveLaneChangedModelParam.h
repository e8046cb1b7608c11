#pragma once

#include "VELK_DB/VELK_DB_export.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The lane-change model parameters: all rows of table DriveLaneChangedModelParam
// (paramName, paramValue, paramGroupID). The stored name of a member is its path
// of member names joined by dots, e.g. "freelyParam.desiredSpeedDown.speed".
class VELK_DB_EXPORT DriveLaneChangedModelParam
{
public:
    // A support point of the free lane change: a speed and its threshold, km/h.
    struct SpeedThreshold
    {
        int speed;
        int threshold;
    };
    // Start of a mandatory lane-change phase. Mode 0: multiple of the desired
    // speed in m/s; 1: multiple of the vehicle length; 2: a fixed length in m.
    struct StartValue
    {
        double value;
        int mode;
    };
    // Accepted gap: baseGap + reactionTime·Δv + 0.5·Δv² / desiredDecel  [m].
    struct GapSet
    {
        double baseGap;        // m; may be negative
        double reactionTime;   // s
        double desiredDecel;   // largest acceptable deceleration, m/s²
    };

    struct FreelyParam
    {
        SpeedThreshold desiredSpeedDown{20, 5};
        SpeedThreshold desiredSpeedUp{80, 20};
        SpeedThreshold frontVehSpeedDown{20, 5};
        SpeedThreshold frontVehSpeedUp{80, 20};
    };
    struct ForceParam
    {
        double searchStartValue = 15.0;
        int searchStartMode = 0;
        double forceStartValue = 3.0;
        int forceStartMode = 0;
        double directStartValue = 2.0;
        int directStartMode = 1;
    };
    struct IntervalParam
    {
        GapSet freelyFront{2.0, 0.6, 3.0};
        GapSet freelyRear{2.0, 0.6, 3.0};
        GapSet mandatoryFront{0.5, 0.4, 4.5};
        GapSet mandatoryRear{0.5, 0.4, 4.5};
        GapSet forceFront{-1.0, 0.2, 6.0};
        GapSet forceRear{-1.0, 0.2, 6.0};
    };
    struct TraceParam
    {
        double desiredTime = 4.5;   // desired duration of a lane change, s
    };
    struct FollowReductionFactorParam
    {
        double oldLaneFrontFactor = 0.55;
        double newLaneFrontFactor = 0.7;
        double forcePointFactor = 0.8;
    };

    // The 36 stored names in declared order.
    static const QStringList& storedNames();
    // The member's value as stored: integers in decimal, doubles in the shortest
    // text that reads back to the same double ("15", "0.6", "-1"). Empty for an
    // unknown name.
    QString storedValue(const QString& name) const;
    // Sets the member of that stored name from its text (text that is not a
    // number gives 0); false, and nothing changed, for any other name.
    bool setStoredValue(const QString& name, const QString& text);

    FreelyParam freelyParam;
    ForceParam forceParam;
    IntervalParam intervalParam;
    TraceParam traceParam;
    FollowReductionFactorParam followReductionFactorParam;
};
