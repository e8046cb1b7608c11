#pragma once

#include "VELK_DB/VELK_DB_export.h"
#include "VelkInterfaces/views/IAccidentZoneInterval.h"

#include <QtCore/QList>
#include <QtCore/QString>

class AccidentZone;
struct AccidentZoneVariableParam;

// One time interval of an accident zone (a row of table AccidentZoneInterval)
// with the zone parameters that hold during it. Owns its parameter block; a
// copy gets a block of its own and is not yet applied.
class VELK_DB_EXPORT AccidentZoneInterval : public IAccidentZoneInterval
{
public:
    AccidentZoneInterval();
    AccidentZoneInterval(const AccidentZoneInterval& other);
    AccidentZoneInterval& operator=(const AccidentZoneInterval& other);
    ~AccidentZoneInterval() override;

    long intervalId() override;
    long accidentZoneId() override;
    long startTime() override;
    long endTime() override;
    // Scene units; Metric converts with the network scale. -1 without a parameter block.
    double length(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double location(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    // Scene units per second × 3.6; with Metric also × scale, which gives km/h.
    double limitedSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    double controlLength(UnitOfMeasure unit = UnitOfMeasure::Default) override;
    QList<int> laneNumbers() override;

    // Takes the zone's current extent, speed, control length and lane numbers.
    void setVariableAZParam(AccidentZone* zone);

    // Lane numbers as stored in column lAccidentZoneWithLaneNumber: a compact JSON array.
    static QList<int> jsonStringToList(const QString& text);
    static QString listToJsonString(const QList<int>& list);

    int intervalID = 0;
    int accidentZoneID = 0;
    // Simulation seconds (columns startTime and endTime; the names startTime()
    // and endTime() belong to the view operations).
    int mStartTime = 0;
    int mEndTime = 0;
    AccidentZoneVariableParam* param = nullptr;
    bool applied = false;
};
