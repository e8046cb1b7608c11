#pragma once

#include "VelkInterfaces/VelkInterfaces_export.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"

#include <QtCore/QList>

// One time interval of an accident zone.
class VELKINTERFACES_EXPORT IAccidentZoneInterval
{
public:
    IAccidentZoneInterval() = default;
    virtual ~IAccidentZoneInterval();

    virtual long intervalId() = 0;
    virtual long accidentZoneId() = 0;
    virtual long startTime() = 0;
    virtual long endTime() = 0;
    virtual double length(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double location(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double limitedSpeed(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual double controlLength(UnitOfMeasure unit = UnitOfMeasure::Default) = 0;
    virtual QList<int> laneNumbers() = 0;
};
