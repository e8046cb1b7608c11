#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"
#include "VelkInterfaces/online/OnlineZoneRecords.h"

#include <QtCore/QList>
#include <QtCore/QString>

class ISection;
class ILaneObject;
class IAccidentZoneInterval;

// View of an accident zone with its time intervals.
class VELKINTERFACES_EXPORT IAccidentZone
{
public:
    IAccidentZone() = default;
    virtual ~IAccidentZone();

    virtual long id() = 0;
    virtual QString name() = 0;
    virtual double location(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double zoneLength(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual ISection* section() = 0;
    virtual long roadId() = 0;
    virtual QString roadType() = 0;
    virtual QList<ILaneObject*> laneObjects() = 0;
    virtual double limitedSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double controlLength(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual IAccidentZoneInterval* addAccidentZoneInterval(Online::DynaAccidentZoneIntervalParam param) = 0;
    virtual void removeAccidentZoneInterval(long id) = 0;
    virtual bool updateAccidentZoneInterval(Online::DynaAccidentZoneIntervalParam param) = 0;
    virtual QList<IAccidentZoneInterval*> accidentZoneIntervals() = 0;
    virtual IAccidentZoneInterval* findAccidentZoneIntervalById(long id) = 0;
    virtual IAccidentZoneInterval* findAccidentZoneIntervalByStartTime(long startTime) = 0;
};
